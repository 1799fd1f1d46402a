#include "core/zapis_pliku.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <climits>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <random>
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

// Random lower-case hex digits for a temporary file's name.
std::string losowyPrzyrostek() {
  static thread_local std::mt19937_64 los{
      std::random_device{}() ^ static_cast<std::uint64_t>(::getpid()) << 32 ^
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())};
  static constexpr char kCyfry[] = "0123456789abcdef";
  std::string wynik(kDlugoscPrzyrostkaTymczasowego, '0');
  for (char& c : wynik) c = kCyfry[los() & 15u];
  return wynik;
}

// FNV-1a 64: the same in every run and version, as names on disk rely on it.
std::string skrotNazwy(std::string_view nazwa) {
  std::uint64_t h = 0xcbf29ce484222325u;
  for (char c : nazwa) {
    h ^= static_cast<unsigned char>(c);
    h *= 0x100000001b3u;
  }
  static constexpr char kCyfry[] = "0123456789abcdef";
  std::string wynik(16, '0');
  for (int i = 15; i >= 0; --i, h >>= 4) wynik[static_cast<std::size_t>(i)] = kCyfry[h & 15u];
  return wynik;
}

// How a name and `przyrostek` more bytes fit in one name of at most NAME_MAX
// bytes: the name itself where it fits, else its beginning and the hash of
// the whole, so that a cleaner still knows the target.
std::string nazwaDoLimitu(std::string_view nazwa, std::size_t przyrostek, std::string_view odstep) {
  if (nazwa.size() + przyrostek <= NAME_MAX) return std::string(nazwa);
  const std::size_t miejsce = NAME_MAX - przyrostek - odstep.size() - 16;
  return std::string(poczatekNazwy(nazwa, miejsce)) + std::string(odstep) + skrotNazwy(nazwa);
}

// ".name.velmora-tmp." for a temporary name with `przyrostek` random
// characters after it. A long name's form has the hash after the marker: a
// plain name never has hex digits and a dot there, so no other target's
// plain form can look the same.
std::string rdzenTymczasowego(std::string_view nazwaCelu, std::size_t przyrostek) {
  const std::size_t dodatek = 1 + kZnacznikTymczasowego.size() + przyrostek;
  if (nazwaCelu.size() + dodatek <= NAME_MAX) return "." + std::string(nazwaCelu) + std::string(kZnacznikTymczasowego);
  const std::size_t miejsce = NAME_MAX - dodatek - 17;
  return "." + std::string(poczatekNazwy(nazwaCelu, miejsce)) + std::string(kZnacznikTymczasowego) +
         skrotNazwy(nazwaCelu) + ".";
}

// Lower-case hex digits only, as losowyPrzyrostek and skrotNazwy write them.
bool czySzesnastkowe(std::string_view tekst) {
  return std::all_of(tekst.begin(), tekst.end(),
                     [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

bool przed(const struct timespec& a, const struct timespec& b) {
  return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

enum class Rodzaj { PLIK, FOLDER };

std::string tozsamoscWTekscie(const struct stat& st) {
  return std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino);
}

// Whether a regular file of the temporary form open as `fd` is a writer's
// own: it carries the sign; or it is empty (its run died before it could
// sign it, and nothing is lost with it); or its file system keeps no such
// signs, where the exact form alone tells, as it always did.
bool czyPlikZapisu(int fd, const struct stat& st) {
  char bufor[64];
  const ssize_t n = ::fgetxattr(fd, kZnakTymczasowegoPliku, bufor, sizeof bufor);
  if (n >= 0) return std::string_view(bufor, static_cast<std::size_t>(n)) == tozsamoscWTekscie(st);
  if (errno == ENOTSUP) return true;
  return st.st_size == 0;
}

// Removes the temporary entries of earlier runs for this target in the
// folder open as `folder` that no live writer holds: a writer keeps its file
// (or folder) locked until it has renamed it, so a lock that can be taken at
// once belongs to a run that died. Only the exact name form counts, only
// regular files (or real folders with their sign), and only those last
// changed before this run began: the user's own look-alikes are never
// touched.
void usunPorzucone(int folder, bool (*czyNazwa)(std::string_view, std::string_view), const std::string& nazwaCelu,
                   Rodzaj rodzaj, const struct timespec& poczatek) {
  const std::optional<std::vector<std::string>> nazwy = nazwyWFolderze(folder);
  if (!nazwy) return;
  const bool foldery = rodzaj == Rodzaj::FOLDER;
  for (const std::string& nazwa : *nazwy) {
    if (!czyNazwa(nazwa, nazwaCelu)) continue;
    // Never through a link.
    const int fd = ::openat(folder, nazwa.c_str(),
                            (foldery ? O_DIRECTORY : O_NONBLOCK | O_NOCTTY) | O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat otwarty {};
    // Only the very entry locked here goes.
    if (::fstat(fd, &otwarty) == 0 && (foldery ? S_ISDIR(otwarty.st_mode) : S_ISREG(otwarty.st_mode)) &&
        przed(otwarty.st_mtim, poczatek) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 && otwarty.st_nlink > 0 &&
        czyToSamoW(folder, nazwa, fd)) {
      if (foldery) {
        // Through the folder held, never whatever has the name by then; what
        // cannot go now goes at a later save. One without its sign goes only
        // empty (a run killed before it signed it), which rmdir alone checks.
        if (!czyZnakTymczasowegoFolderu(fd) || (usunZawartosc(fd) && czyToSamoW(folder, nazwa, fd))) {
          ::unlinkat(folder, nazwa.c_str(), AT_REMOVEDIR);
        }
      } else if (czyPlikZapisu(fd, otwarty)) {
        ::unlinkat(folder, nazwa.c_str(), 0);
      }
    }
    ::close(fd);
  }
}

// A rename needs only the folder's permission, so a file its user may not
// write is refused before anything is made, as writing it in place would be.
// Root passes, as with any write; a file that is not there yet passes too,
// and so does a link that is to be replaced.
void sprawdzPrawoZapisu(int folder, const std::string& nazwa, const std::string& sciezka) {
  struct stat st {};
  if (::fstatat(folder, nazwa.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || S_ISLNK(st.st_mode)) return;
  if (::faccessat(folder, nazwa.c_str(), W_OK, AT_EACCESS) != 0 && errno == EACCES) blad(EACCES, sciezka);
}

// A new temporary file beside the target, locked. A cleaner of another save
// may remove the file between its creation and the lock; then another is
// made. Where the file system has no locks the file stays unlocked, and no
// cleaner can take it either.
int utworzTymczasowy(int folder, const std::string& nazwaCelu, std::string& nazwaPliku, const std::string& sciezka) {
  for (int proba = 0;; ++proba) {
    nazwaPliku = rdzenTymczasowego(nazwaCelu, kDlugoscPrzyrostkaTymczasowego) + losowyPrzyrostek();
    const int fd = ::openat(folder, nazwaPliku.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
      if (errno == EEXIST && proba < 64) continue;
      blad(errno, sciezka);
    }
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
      const int kod = errno;
      ::unlinkat(folder, nazwaPliku.c_str(), 0);
      ::close(fd);
      blad(kod, sciezka);
    }
    if (st.st_nlink > 0) {
      oznaczPlikTymczasowy(fd);
      return fd;
    }
    ::close(fd);
    if (proba >= 64) blad(EAGAIN, sciezka);
  }
}

}  // namespace

std::string_view poczatekNazwy(std::string_view nazwa, std::size_t bajty) {
  if (nazwa.size() <= bajty) return nazwa;
  std::size_t n = bajty;
  for (int i = 0; i < 3 && n > 0 && (static_cast<unsigned char>(nazwa[n]) & 0xC0) == 0x80; ++i) --n;
  return nazwa.substr(0, n);
}

bool czyNazwaTymczasowaZapisu(std::string_view nazwa, std::string_view nazwaCelu) {
  const std::string rdzen = rdzenTymczasowego(nazwaCelu, kDlugoscPrzyrostkaTymczasowego);
  return nazwa.size() == rdzen.size() + kDlugoscPrzyrostkaTymczasowego && nazwa.starts_with(rdzen) &&
         czySzesnastkowe(nazwa.substr(rdzen.size()));
}

namespace {

// The form of a temporary file of a save of any target: the plain one for
// the target its name holds, or the long one with a hash.
bool czyNazwaTymczasowaJakiegosZapisu(std::string_view nazwa) {
  const std::size_t n = nazwa.size();
  const std::size_t h = kDlugoscPrzyrostkaTymczasowego;
  const std::size_t z = kZnacznikTymczasowego.size();
  if (n < 2 + z + h || nazwa[0] != '.' || !czySzesnastkowe(nazwa.substr(n - h))) return false;
  if (nazwa.substr(n - h - z, z) == kZnacznikTymczasowego) {
    return czyNazwaTymczasowaZapisu(nazwa, nazwa.substr(1, n - h - z - 1));
  }
  return n >= 1 + z + 17 + h && nazwa[n - h - 1] == '.' && czySzesnastkowe(nazwa.substr(n - h - 17, 16)) &&
         nazwa.substr(n - h - 17 - z, z) == kZnacznikTymczasowego;
}

}  // namespace

bool czyPorzuconyPlikTymczasowy(const std::string& sciezka, const struct timespec& poczatek) {
  if (!czyNazwaTymczasowaJakiegosZapisu(fs::path(sciezka).filename().string())) return false;
  const int fd = ::open(sciezka.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  // A live writer holds its file locked until it has renamed it.
  const bool wynik = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && przed(st.st_mtim, poczatek) &&
                     ::flock(fd, LOCK_SH | LOCK_NB) == 0 && czyPlikZapisu(fd, st);
  ::close(fd);
  return wynik;
}

void oznaczPlikTymczasowy(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return;
  const std::string znak = tozsamoscWTekscie(st);
  // A file system that keeps no such signs leaves the file as it was.
  ::fsetxattr(fd, kZnakTymczasowegoPliku, znak.data(), znak.size(), 0);
}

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
  nazwa_ = cel.filename().string();
  folder_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder_ < 0) blad(errno, sciezka);
  przygotujLubZamknij();
}

BezpiecznyZapis::BezpiecznyZapis(int folder, const std::string& nazwa, const std::string& sciezka)
    : sciezka_(sciezka), nazwa_(nazwa) {
  folder_ = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
  if (folder_ < 0) blad(errno, sciezka);
  przygotujLubZamknij();
}

// A constructor that raises runs no destructor: the folder's descriptor goes here.
void BezpiecznyZapis::przygotujLubZamknij() {
  try {
    przygotuj();
  } catch (...) {
    ::close(folder_);
    folder_ = -1;
    throw;
  }
}

void BezpiecznyZapis::przygotuj() {
  sprawdzPrawoZapisu(folder_, nazwa_, sciezka_);
  struct timespec poczatek {};
  ::clock_gettime(CLOCK_REALTIME, &poczatek);
  usunPorzucone(folder_, &czyNazwaTymczasowaZapisu, nazwa_, Rodzaj::PLIK, poczatek);

  fd_ = utworzTymczasowy(folder_, nazwa_, tymczasowy_, sciezka_);
  struct stat nowy {};
  if (::fstat(fd_, &nowy) != 0) porzuc(errno);
  urzadzenie_ = nowy.st_dev;
  wezel_ = nowy.st_ino;

  // The mode and owner of the file that is there; a link being replaced
  // gives nothing of its target.
  struct stat stary {};
  mode_t tryb;
  if (::fstatat(folder_, nazwa_.c_str(), &stary, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(stary.st_mode)) {
    tryb = stary.st_mode & 07777;
    if (::fchown(fd_, stary.st_uid, stary.st_gid) != 0) {
      // Only the owner or root may give a file away; the content matters more.
    }
  } else {
    tryb = 0666 & ~biezacaMaska();
  }
  if (::fchmod(fd_, tryb) != 0) porzuc(errno);
}

BezpiecznyZapis::~BezpiecznyZapis() {
  if (fd_ >= 0) {
    ::unlinkat(folder_, tymczasowy_.c_str(), 0);
    ::close(fd_);
  }
  if (folder_ >= 0) ::close(folder_);
}

void BezpiecznyZapis::porzuc(int kod) {
  if (fd_ >= 0) {
    ::unlinkat(folder_, tymczasowy_.c_str(), 0);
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
  if (::renameat(folder_, tymczasowy_.c_str(), folder_, nazwa_.c_str()) != 0) porzuc(errno);
  if (poPrzemianowaniu) poPrzemianowaniu();
  // The file's sign goes once no cleaner can take it for a temporary file.
  ::fremovexattr(fd_, kZnakTymczasowegoPliku);
  // The file is in place from here on; the data was flushed before the rename.
  if (::close(fd_) != 0) bladPoZatwierdzeniu_ = errno;
  fd_ = -1;
  // Make the rename itself durable.
  if (::fsync(folder_) != 0 && errno != EINVAL && bladPoZatwierdzeniu_ == 0) bladPoZatwierdzeniu_ = errno;
}

namespace {

// The target without a trailing separator: a folder's path may end in one.
fs::path bezUkosnika(const std::string& cel) {
  fs::path p(cel);
  while (!p.has_filename() && p.has_relative_path()) p = p.parent_path();
  return p;
}

fs::path folderCelu(const fs::path& cel) {
  fs::path folder = cel.parent_path();
  return folder.empty() ? fs::path(".") : folder;
}

std::string szablonFolderu(const fs::path& cel) {
  return (folderCelu(cel) / (rdzenTymczasowego(cel.filename().string(), kDlugoscPrzyrostkaFolderu) +
                             std::string(kDlugoscPrzyrostkaFolderu, 'X')))
      .string();
}

// The mode a folder made by mkdir would have had (mkdtemp makes it private).
void nadajZwyklyTryb(const std::string& folder) { ::chmod(folder.c_str(), 0777 & ~biezacaMaska()); }

}  // namespace

bool czyNazwaTymczasowegoFolderu(std::string_view nazwa, std::string_view nazwaCelu) {
  if (nazwaCelu.empty()) return false;
  const std::string rdzen = rdzenTymczasowego(nazwaCelu, kDlugoscPrzyrostkaFolderu);
  if (nazwa.size() != rdzen.size() + kDlugoscPrzyrostkaFolderu || !nazwa.starts_with(rdzen)) return false;
  // mkdtemp's alphabet.
  for (char c : nazwa.substr(rdzen.size())) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
  }
  return true;
}

std::string szablonKopii(std::string_view nazwaCelu) {
  constexpr std::string_view kPrzyrostek = ".velmora-XXXXXX";
  return nazwaDoLimitu(nazwaCelu, kPrzyrostek.size(), ".") + std::string(kPrzyrostek);
}

void usunPorzuconeFoldery(const std::string& cel) {
  const fs::path c = bezUkosnika(cel);
  const std::string nazwaCelu = c.filename().string();
  if (nazwaCelu.empty()) return;
  struct timespec poczatek {};
  ::clock_gettime(CLOCK_REALTIME, &poczatek);
  const int folder = ::open(folderCelu(c).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return;
  usunPorzucone(folder, &czyNazwaTymczasowegoFolderu, nazwaCelu, Rodzaj::FOLDER, poczatek);
  ::close(folder);
}

namespace {

// The sign's content for the folder open as `fd`, empty when it cannot be told.
std::string trescZnaku(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return {};
  return "velmora temporary folder\nfolder " + tozsamoscWTekscie(st) + "\n";
}

// Writes the sign into the new folder open as `fd`.
void oznaczTymczasowy(int fd, const std::string& sciezka) {
  const std::string tresc = trescZnaku(fd);
  if (tresc.empty()) blad(errno, sciezka);
  ::close(utworzPlikW(fd, kZnakTymczasowegoFolderu, tresc, sciezka));
}

}  // namespace

bool czyZnakTymczasowegoFolderu(int fd) {
  const std::string oczekiwany = trescZnaku(fd);
  return !oczekiwany.empty() && czytajKrotkiPlik(fd, kZnakTymczasowegoFolderu, 128) == oczekiwany;
}

void usunZnakTymczasowegoFolderu(int fd) {
  if (czyZnakTymczasowegoFolderu(fd)) ::unlinkat(fd, kZnakTymczasowegoFolderu, 0);
}

void utrwalFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

TymczasowyFolder::TymczasowyFolder(const std::string& cel) {
  const fs::path c = bezUkosnika(cel);
  cel_ = c.string();
  usunPorzuconeFoldery(cel_);
  for (int proba = 0;; ++proba) {
    sciezka_ = szablonFolderu(c);
    if (!::mkdtemp(sciezka_.data())) blad(errno, cel_);
    nadajZwyklyTryb(sciezka_);
    fd_ = ::open(sciezka_.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd_ < 0) {
      const int kod = errno;
      ::rmdir(sciezka_.c_str());
      blad(kod, cel_);
    }
    // A cleaner of another run may take the folder between its making and
    // the lock; then another is made.
    while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
    }
    struct stat st {};
    if (::fstat(fd_, &st) == 0 && st.st_nlink > 0) {
      try {
        oznaczTymczasowy(fd_, cel_);
      } catch (...) {
        usunFolderJesliTen(sciezka_, fd_);
        ::close(fd_);
        fd_ = -1;
        throw;
      }
      return;
    }
    ::close(fd_);
    fd_ = -1;
    if (proba >= 64) blad(EAGAIN, cel_);
  }
}

TymczasowyFolder::~TymczasowyFolder() {
  if (fd_ < 0) return;
  // In place it is somebody's store; out of it, only the very folder made
  // here goes, whatever stands at its name by now.
  if (!zachowany_ && !naMiejscu()) usunFolderJesliTen(sciezka_, fd_);
  ::close(fd_);
}

void TymczasowyFolder::przeniesNaMiejsce() {
  if (sciezka_ == cel_) return;
  // Only the very folder made here goes in place, never one put at its name since.
  if (!czyToSamo(sciezka_, fd_)) blad(ENOENT, sciezka_);
  // Never over a folder that appeared in the meantime.
  if (::renameat2(AT_FDCWD, sciezka_.c_str(), AT_FDCWD, cel_.c_str(), RENAME_NOREPLACE) != 0) {
    int kod = errno;
    if (kod == EINVAL || kod == ENOSYS) {
      std::error_code e;
      kod = fs::exists(fs::symlink_status(cel_, e))         ? EEXIST
            : ::rename(sciezka_.c_str(), cel_.c_str()) == 0 ? 0
                                                            : errno;
    }
    if (kod != 0) blad(kod, cel_);
  }
  sciezka_ = cel_;
  // A store now: no cleaner may take it for a temporary folder, wherever it goes.
  usunZnakTymczasowegoFolderu(fd_);
}

mode_t biezacaMaska() {
  const mode_t maska = ::umask(0);
  ::umask(maska);
  return maska;
}

bool czyToSamo(const std::string& sciezka, int fd) { return czyToSamoW(AT_FDCWD, sciezka, fd); }

bool czyToSamoW(int folder, const std::string& nazwa, int fd) {
  struct stat podNazwa {};
  struct stat otwarty {};
  return ::fstatat(folder, nazwa.c_str(), &podNazwa, AT_SYMLINK_NOFOLLOW) == 0 && ::fstat(fd, &otwarty) == 0 &&
         podNazwa.st_dev == otwarty.st_dev && podNazwa.st_ino == otwarty.st_ino;
}

std::optional<std::vector<std::string>> nazwyWFolderze(int fd) {
  const int kopia = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (kopia < 0) return std::nullopt;
  DIR* katalog = ::fdopendir(kopia);
  if (!katalog) {
    ::close(kopia);
    return std::nullopt;
  }
  // The copy shares its offset with `fd`, which may have been read before.
  ::rewinddir(katalog);
  std::vector<std::string> nazwy;
  while (const dirent* wpis = ::readdir(katalog)) {
    const std::string_view n = wpis->d_name;
    if (n != "." && n != "..") nazwy.emplace_back(n);
  }
  ::closedir(katalog);
  return nazwy;
}

std::optional<std::string> czytajKrotkiPlik(int folder, const char* nazwa, std::size_t najwiecej) {
  const int fd = ::openat(folder, nazwa, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string tresc(najwiecej, '\0');
  struct stat st {};
  ssize_t n = -1;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) n = ::pread(fd, tresc.data(), najwiecej, 0);
  ::close(fd);
  if (n < 0) return std::nullopt;
  tresc.resize(static_cast<std::size_t>(n));
  return tresc;
}

int utworzPlikW(int folder, const char* nazwa, std::string_view tresc, const std::string& sciezka) {
  const int fd = ::openat(folder, nazwa, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) blad(errno, sciezka);
  for (std::size_t zapisano = 0; zapisano < tresc.size();) {
    const ssize_t n = ::write(fd, tresc.data() + zapisano, tresc.size() - zapisano);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int kod = n < 0 ? errno : EIO;
      ::close(fd);
      blad(kod, sciezka);
    }
    zapisano += static_cast<std::size_t>(n);
  }
  return fd;
}

bool usunZawartosc(int fd) {
  // A folder copied read-only (0500) is emptied all the same: it is ours to remove.
  struct stat wlasny {};
  if (::fstat(fd, &wlasny) == 0 && (wlasny.st_mode & S_IRWXU) != S_IRWXU) {
    ::fchmod(fd, (wlasny.st_mode & 07777) | S_IRWXU);
  }
  // The listing is read whole first: entries removed while reading could be skipped.
  std::optional<std::vector<std::string>> nazwy = nazwyWFolderze(fd);
  if (!nazwy) return false;
  // A temporary folder's sign goes last, and only once all else has gone: a
  // run killed or stopped half way leaves a folder the next cleaner still knows.
  const auto znak = std::stable_partition(nazwy->begin(), nazwy->end(),
                                          [](const std::string& n) { return n != kZnakTymczasowegoFolderu; });
  bool wszystko = true;
  for (auto it = nazwy->begin(); it != nazwy->end(); ++it) {
    const std::string& nazwa = *it;
    if (it == znak && !wszystko) break;
    struct stat st {};
    if (::fstatat(fd, nazwa.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      wszystko = wszystko && errno == ENOENT;
      continue;
    }
    if (S_ISDIR(st.st_mode)) {
      const int pod = ::openat(fd, nazwa.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      if (pod < 0) {
        wszystko = false;
        continue;
      }
      const bool pusty = usunZawartosc(pod);
      ::close(pod);
      if (!pusty || ::unlinkat(fd, nazwa.c_str(), AT_REMOVEDIR) != 0) wszystko = false;
    } else if (::unlinkat(fd, nazwa.c_str(), 0) != 0 && errno != ENOENT) {
      wszystko = false;
    }
  }
  return wszystko;
}

bool usunFolderJesliTen(const std::string& sciezka, int fd) {
  if (!czyToSamo(sciezka, fd)) return false;
  const bool pusty = usunZawartosc(fd);
  return pusty && czyToSamo(sciezka, fd) && ::rmdir(sciezka.c_str()) == 0;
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
