#include "core/zapis_pliku.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <vector>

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

// Raises the error for a file of this mode unless it is a regular file.
void sprawdzRodzaj(mode_t tryb, const std::string& sciezka) {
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

// The names mkstemp makes from the pattern ".name.XXXXXX".
bool czyNazwaTymczasowa(std::string_view nazwa, std::string_view przedrostek) {
  if (nazwa.size() != przedrostek.size() + 6 || !nazwa.starts_with(przedrostek)) return false;
  for (char c : nazwa.substr(przedrostek.size())) {
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

// Removes the temporary files of earlier saves of this target that no live
// writer holds: a writer keeps its file locked until it has renamed it, so a
// lock that can be taken at once belongs to a save that died.
void usunPorzuconeTymczasowe(const fs::path& folder, const std::string& przedrostek) {
  DIR* katalog = ::opendir(folder.c_str());
  if (!katalog) return;
  std::vector<std::string> kandydaci;
  while (const dirent* wpis = ::readdir(katalog)) {
    if (czyNazwaTymczasowa(wpis->d_name, przedrostek)) kandydaci.emplace_back(wpis->d_name);
  }
  ::closedir(katalog);
  for (const std::string& nazwa : kandydaci) {
    const std::string sciezka = (folder / nazwa).string();
    const int fd = ::open(sciezka.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat otwarty {};
    struct stat podNazwa {};
    // Only the very file locked here goes, and only a regular one.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &otwarty) == 0 && S_ISREG(otwarty.st_mode) &&
        otwarty.st_nlink > 0 && ::lstat(sciezka.c_str(), &podNazwa) == 0 && podNazwa.st_dev == otwarty.st_dev &&
        podNazwa.st_ino == otwarty.st_ino) {
      ::unlink(sciezka.c_str());
    }
    ::close(fd);
  }
}

// A new temporary file for the pattern, locked. A cleaner of another save may
// remove the file between its creation and the lock; then another is made.
// Where the file system has no locks the file stays unlocked, and no cleaner
// can take it either.
int utworzTymczasowy(const std::string& wzor, std::string& nazwaPliku, const std::string& sciezka) {
  for (int proba = 0;; ++proba) {
    std::vector<char> nazwa(wzor.begin(), wzor.end());
    nazwa.push_back('\0');
    const int fd = ::mkostemp(nazwa.data(), O_CLOEXEC);
    if (fd < 0) blad(errno, sciezka);
    nazwaPliku.assign(nazwa.data());
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
      const int kod = errno;
      ::unlink(nazwaPliku.c_str());
      ::close(fd);
      blad(kod, sciezka);
    }
    if (st.st_nlink > 0) return fd;
    ::close(fd);
    if (proba >= 8) blad(EAGAIN, sciezka);
  }
}

}  // namespace

const std::error_category& kategoriaRodzajuPliku() {
  static const KategoriaRodzajuPliku kategoria;
  return kategoria;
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
  cel_ = cel.string();
  folder_ = folder.string();
  const std::string przedrostek = "." + cel.filename().string() + ".";
  usunPorzuconeTymczasowe(folder, przedrostek);

  fd_ = utworzTymczasowy((folder / (przedrostek + "XXXXXX")).string(), tymczasowy_, sciezka);

  struct stat stary {};
  mode_t tryb;
  if (::stat(cel_.c_str(), &stary) == 0) {
    tryb = stary.st_mode & 07777;
    if (::fchown(fd_, stary.st_uid, stary.st_gid) != 0) {
      // Only the owner or root may give a file away; the content matters more.
    }
  } else {
    const mode_t maska = ::umask(0);
    ::umask(maska);
    tryb = 0666 & ~maska;
  }
  if (::fchmod(fd_, tryb) != 0) porzuc(errno);
}

BezpiecznyZapis::~BezpiecznyZapis() {
  if (fd_ >= 0) {
    ::unlink(tymczasowy_.c_str());
    ::close(fd_);
  }
}

void BezpiecznyZapis::porzuc(int kod) {
  if (fd_ >= 0) {
    ::unlink(tymczasowy_.c_str());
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

void BezpiecznyZapis::zatwierdz() {
  if (fd_ < 0) blad(EBADF, sciezka_);
  if (::fsync(fd_) != 0) porzuc(errno);
  // The lock is held through the rename, so that no cleaner takes the file
  // for a dead save's in the meantime.
  if (::rename(tymczasowy_.c_str(), cel_.c_str()) != 0) porzuc(errno);
  const int zamkniety = ::close(fd_);
  const int kod = errno;
  fd_ = -1;
  // Make the rename itself durable.
  const int katalog = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (katalog >= 0) {
    ::fsync(katalog);
    ::close(katalog);
  }
  // The data was flushed before the rename; a late close error is reported all the same.
  if (zamkniety != 0) blad(kod, sciezka_);
}

void zapiszPlikBezpiecznie(const std::string& sciezka, std::string_view tresc) {
  BezpiecznyZapis zapis(sciezka);
  zapis.pisz(tresc);
  zapis.zatwierdz();
}

std::string czytajCalyPlik(const std::string& sciezka, std::size_t zapas) {
  // The type is known before the open: opening a FIFO for reading waits for a
  // writer, and a socket cannot be opened at all.
  struct stat st {};
  if (::stat(sciezka.c_str(), &st) != 0) blad(errno, sciezka);
  sprawdzRodzaj(st.st_mode, sciezka);
  // Non-blocking, in case the file was swapped for something else since.
  const int fd = ::open(sciezka.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) blad(errno, sciezka);
  if (::fstat(fd, &st) != 0) {
    const int kod = errno;
    ::close(fd);
    blad(kod, sciezka);
  }
  try {
    sprawdzRodzaj(st.st_mode, sciezka);
  } catch (...) {
    ::close(fd);
    throw;
  }
  std::string wynik;
  wynik.reserve(static_cast<std::size_t>(std::max<off_t>(st.st_size, 0)) + zapas);
  char bufor[65536];
  for (;;) {
    const ssize_t n = ::read(fd, bufor, sizeof bufor);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int kod = errno;
      ::close(fd);
      blad(kod, sciezka);
    }
    if (n == 0) break;
    wynik.append(bufor, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return wynik;
}

}  // namespace velmora
