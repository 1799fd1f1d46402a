#include "core/zapis_pliku.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>

#include "core/pliki/wpis_tymczasowy.h"

namespace velmora {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void blad(int kod, const std::string& sciezka) {
  throw std::system_error(kod, std::generic_category(), sciezka);
}

class KategoriaRodzajuPliku final : public std::error_category {
 public:
  const char* name() const noexcept override { return "file type"; }
  std::string message(int kod) const override {
    switch (static_cast<BladRodzajuPliku>(kod)) {
      case BladRodzajuPliku::KOLEJKA:
        return "Is a named pipe (FIFO), not a regular file";
      case BladRodzajuPliku::URZADZENIE:
        return "Is a device, not a regular file";
      case BladRodzajuPliku::GNIAZDO:
        return "Is a socket, not a regular file";
      case BladRodzajuPliku::INNY:
        break;
    }
    return "Not a regular file";
  }
};

// A rename needs only the folder's permission, so a file its user may not
// write is refused before anything is made, as writing it in place would be.
// Root passes, as with any write; a file that is not there yet passes too,
// and so does a link that is to be replaced.
void sprawdzPrawoZapisu(const pliki::TrzymanyFolder& folder, const std::string& nazwa, const std::string& sciezka) {
  struct stat st {};
  if (::fstatat(folder.fd(), nazwa.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || S_ISLNK(st.st_mode)) return;
  if (::faccessat(folder.fd(), nazwa.c_str(), W_OK, AT_EACCESS) != 0 && errno == EACCES) blad(EACCES, sciezka);
}

// A new temporary file beside the target, locked. A cleaner of another save
// may remove the file between its creation and the lock; then another is
// made. Where the file system has no locks the file stays unlocked, and no
// cleaner can take it either.
int utworzTymczasowy(const pliki::TrzymanyFolder& folder, const std::string& nazwaCelu, std::string& nazwaPliku,
                     const std::string& sciezka) {
  for (int proba = 0;; ++proba) {
    nazwaPliku = pliki::nazwaTymczasowegoPliku(nazwaCelu);
    const int fd = ::openat(folder.fd(), nazwaPliku.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
      if (errno == EEXIST && proba < 64) continue;
      blad(errno, sciezka);
    }
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
      const int kod = errno;
      folder.usunPlik(nazwaPliku);
      ::close(fd);
      blad(kod, sciezka);
    }
    if (st.st_nlink > 0) {
      pliki::oznaczPlik(fd);
      return fd;
    }
    ::close(fd);
    if (proba >= 64) blad(EAGAIN, sciezka);
  }
}

}  // namespace

const std::error_category& kategoriaRodzajuPliku() {
  static const KategoriaRodzajuPliku kategoria;
  return kategoria;
}

void sprawdzRodzajPliku(mode_t tryb, const std::string& sciezka) {
  if (S_ISREG(tryb)) return;
  if (S_ISDIR(tryb)) blad(EISDIR, sciezka);
  BladRodzajuPliku rodzaj = BladRodzajuPliku::INNY;
  if (S_ISFIFO(tryb))
    rodzaj = BladRodzajuPliku::KOLEJKA;
  else if (S_ISCHR(tryb) || S_ISBLK(tryb))
    rodzaj = BladRodzajuPliku::URZADZENIE;
  else if (S_ISSOCK(tryb))
    rodzaj = BladRodzajuPliku::GNIAZDO;
  throw std::system_error(static_cast<int>(rodzaj), kategoriaRodzajuPliku(), sciezka);
}

BezpiecznyZapis::BezpiecznyZapis(const std::string& sciezka) : sciezka_(sciezka) {
  fs::path cel(sciezka);
  std::error_code ec;
  if (fs::is_symlink(cel, ec)) {
    fs::path wskazany = fs::weakly_canonical(cel, ec);
    if (!ec) cel = wskazany;
  }
  fs::path folder = cel.parent_path();
  if (folder.empty()) folder = ".";
  nazwa_ = cel.filename().string();
  folder_ = pliki::TrzymanyFolder::sprobuj(folder.string(), true);
  if (!folder_) blad(errno, sciezka);
  przygotuj();
}

BezpiecznyZapis::BezpiecznyZapis(const pliki::TrzymanyFolder& folder, const std::string& nazwa,
                                 const std::string& sciezka)
    : sciezka_(sciezka), folder_(folder.kopia()), nazwa_(nazwa) {
  przygotuj();
}

void BezpiecznyZapis::przygotuj() {
  sprawdzPrawoZapisu(*folder_, nazwa_, sciezka_);
  // What killed runs left here goes first, whatever it was made for.
  pliki::usunPorzucone(*folder_);

  fd_ = utworzTymczasowy(*folder_, nazwa_, tymczasowy_, sciezka_);
  struct stat nowy {};
  if (::fstat(fd_, &nowy) != 0) porzuc(errno);
  urzadzenie_ = nowy.st_dev;
  wezel_ = nowy.st_ino;

  // The mode and owner of the file that is there; a link being replaced
  // gives nothing of its target.
  const std::optional<struct stat> stary = folder_->stan(nazwa_);
  mode_t tryb;
  if (stary && S_ISREG(stary->st_mode)) {
    tryb = stary->st_mode & 07777;
    if (::fchown(fd_, stary->st_uid, stary->st_gid) != 0) {
      // Only the owner or root may give a file away; the content matters more.
    }
  } else {
    tryb = 0666 & ~pliki::biezacaMaska();
  }
  if (::fchmod(fd_, tryb) != 0) porzuc(errno);
}

BezpiecznyZapis::~BezpiecznyZapis() {
  if (fd_ >= 0) {
    folder_->usunPlik(tymczasowy_);
    ::close(fd_);
  }
}

void BezpiecznyZapis::porzuc(int kod) {
  if (fd_ >= 0) {
    folder_->usunPlik(tymczasowy_);
    ::close(fd_);
    fd_ = -1;
  }
  blad(kod, sciezka_);
}

void BezpiecznyZapis::pisz(std::string_view tresc) {
  if (fd_ < 0) blad(EBADF, sciezka_);
  const char* dane = tresc.data();
  std::size_t zostalo = tresc.size();
  while (zostalo > 0) {
    const ssize_t n = ::write(fd_, dane, zostalo);
    if (n < 0) {
      if (errno == EINTR) continue;
      porzuc(errno);
    }
    dane += n;
    zostalo -= static_cast<std::size_t>(n);
  }
  zapisano_ += tresc.size();
}

void BezpiecznyZapis::ustawTrybICzasy(mode_t tryb, const struct timespec (&czasy)[2]) {
  if (fd_ < 0) blad(EBADF, sciezka_);
  if (::fchmod(fd_, tryb & 07777) != 0 || ::futimens(fd_, czasy) != 0) porzuc(errno);
}

void BezpiecznyZapis::utrwal() {
  if (fd_ < 0) blad(EBADF, sciezka_);
  if (utrwalony_) return;
  if (::fsync(fd_) != 0) porzuc(errno);
  utrwalony_ = true;
}

void BezpiecznyZapis::zatwierdz(const std::function<void()>& poPrzemianowaniu) {
  utrwal();
  // The lock is held through the rename, so that no cleaner takes the file
  // for a dead save's in the meantime.
  if (!folder_->zastap(tymczasowy_, *folder_, nazwa_)) porzuc(errno);
  if (poPrzemianowaniu) poPrzemianowaniu();
  // The file's sign goes once no cleaner can take it for a temporary file.
  pliki::zdejmijZnakPliku(fd_);
  // The file is in place from here on; the data was flushed before the rename.
  if (::close(fd_) != 0) bladPoZatwierdzeniu_ = errno;
  fd_ = -1;
  // Make the rename itself durable.
  if (const int kod = folder_->utrwal(); kod != 0 && bladPoZatwierdzeniu_ == 0) bladPoZatwierdzeniu_ = kod;
}

void zapiszPlikBezpiecznie(const std::string& sciezka, std::string_view tresc) {
  BezpiecznyZapis zapis(sciezka);
  zapis.pisz(tresc);
  zapis.zatwierdz();
  // Those who cannot show a warning are told of a late error as before.
  if (zapis.bladPoZatwierdzeniu() != 0) blad(zapis.bladPoZatwierdzeniu(), sciezka);
}

std::string czytajCalyPlik(const std::string& sciezka, std::size_t zapas) {
  // The type is known before the open: opening a FIFO for reading waits for a
  // writer, and a socket cannot be opened at all.
  struct stat st {};
  if (::stat(sciezka.c_str(), &st) != 0) blad(errno, sciezka);
  sprawdzRodzajPliku(st.st_mode, sciezka);
  // Non-blocking, in case the file was swapped for something else since.
  const int fd = ::open(sciezka.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) blad(errno, sciezka);
  const struct Zamknij {
    int fd;
    ~Zamknij() { ::close(fd); }
  } zamknij{fd};
  if (::fstat(fd, &st) != 0) blad(errno, sciezka);
  sprawdzRodzajPliku(st.st_mode, sciezka);
  const std::uint64_t rozmiar = static_cast<std::uint64_t>(std::max<off_t>(st.st_size, 0));
  const std::uint64_t zajete = static_cast<std::uint64_t>(std::max<blkcnt_t>(st.st_blocks, 0)) * 512;
  // A file that takes less room than its size may have holes (an archive
  // unpacked with them kept): only its data is read then, each hole giving
  // one NUL byte. The fast parser refuses any NUL and the JSON library ends
  // the text at its first, so the file loads or fails as the whole run of
  // NULs would have it.
  const bool dziury = zajete < rozmiar;
  std::string wynik;
  wynik.reserve(static_cast<std::size_t>(dziury ? zajete : rozmiar) + zapas);
  char bufor[65536];
  // Reads up to `ile` bytes more from the file's offset; false at its end.
  const auto czytaj = [&](std::uint64_t ile) {
    while (ile > 0) {
      const ssize_t n = ::read(fd, bufor, static_cast<std::size_t>(std::min<std::uint64_t>(ile, sizeof bufor)));
      if (n < 0) {
        if (errno == EINTR) continue;
        blad(errno, sciezka);
      }
      if (n == 0) return false;
      wynik.append(bufor, static_cast<std::size_t>(n));
      ile -= static_cast<std::uint64_t>(n);
    }
    return true;
  };
  if (!dziury) {
    czytaj(UINT64_MAX);
    return wynik;
  }
  off_t poz = 0;
  for (;;) {
    const off_t dane = ::lseek(fd, poz, SEEK_DATA);
    if (dane < 0 && errno == ENXIO) {
      // No data up to the end: a hole there, unless the data reached it.
      if (static_cast<std::uint64_t>(poz) < rozmiar) wynik += '\0';
      break;
    }
    // A file system that cannot tell its holes gives the rest as it is.
    if (dane < 0) {
      czytaj(UINT64_MAX);
      break;
    }
    if (dane > poz) wynik += '\0';
    const off_t dziura = ::lseek(fd, dane, SEEK_HOLE);
    if (dziura < 0) {
      czytaj(UINT64_MAX);
      break;
    }
    if (::lseek(fd, dane, SEEK_SET) < 0) blad(errno, sciezka);
    if (!czytaj(static_cast<std::uint64_t>(dziura - dane))) break;
    poz = dziura;
  }
  return wynik;
}

}  // namespace velmora
