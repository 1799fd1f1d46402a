/*
 * Holds folders open by descriptor and reaches their entries only through *at calls on one checked
 * name, with O_NOFOLLOW and O_CLOEXEC. Only otworz and sprobuj resolve a path; the path kept with
 * each folder is text for error messages. Each operation comes in two forms. One raises
 * std::system_error through bladSystemu. The other returns nothing, false or an empty descriptor
 * with errno left set. Helpers also give the process umask and the path an open descriptor has
 * now.
 */
#include "core/pliki/trzymany_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace velmora::pliki {

// The code is taken as an errno value in the generic category, and the path becomes the prefix of
// what().
void bladSystemu(int kod, const std::string& sciezka) {
  throw std::system_error(kod, std::generic_category(), sciezka);
}

// fd_ is -1 after every call, so a second call returns 0 and never closes again; an interrupted
// close is reported as success.
int Deskryptor::zamknij() noexcept {
  if (fd_ < 0) return 0;
  const int wynik = ::close(fd_);
  fd_ = -1;
  return wynik == 0 || errno == EINTR ? 0 : errno;
}

// A failed duplicate yields -1, which callers test as an empty descriptor.
Deskryptor Deskryptor::kopia() const { return Deskryptor(::fcntl(fd_, F_DUPFD_CLOEXEC, 0)); }

std::optional<Tozsamosc> tozsamosc(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return std::nullopt;
  return Tozsamosc::z(st);
}

// Returns empty where the /proc link cannot be read, where the result fills the whole PATH_MAX
// buffer (it may be cut), or where it is not an absolute path.
std::string sciezkaOtwartego(int fd) {
  std::string sciezka(PATH_MAX, '\0');
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  const ssize_t n = ::readlink(link.c_str(), sciezka.data(), sciezka.size());
  if (n <= 0 || static_cast<std::size_t>(n) >= sciezka.size() || sciezka[0] != '/') return {};
  sciezka.resize(static_cast<std::size_t>(n));
  // A folder removed since says so after its name.
  if (sciezka.size() > 10 && sciezka.compare(sciezka.size() - 10, 10, " (deleted)") == 0) return {};
  return sciezka;
}

namespace {

// The umask as the process started with it: read before any thread runs,
// for where /proc is not mounted. Setting it to read it would give every
// other thread's new files 0666 and 0777 for that moment.
const mode_t kMaskaNaStarcie = [] {
  // Reading the umask this way needs setting it, so it is done once, during static initialization.
  const mode_t maska = ::umask(022);
  ::umask(maska);
  return maska;
}();

}  // namespace

// The live value from /proc is preferred, as the umask may have changed since start.
mode_t biezacaMaska() {
  const int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
  if (fd >= 0) {
    char bufor[4096];
    std::size_t n = 0;
    for (;;) {
      // One byte is kept free for the terminator; reading stops at end of file, error or 4095
      // bytes, and an Umask line past that falls back to the start value.
      const ssize_t r = ::read(fd, bufor + n, sizeof bufor - 1 - n);
      if (r < 0 && errno == EINTR) continue;
      if (r <= 0) break;
      n += static_cast<std::size_t>(r);
      if (n == sizeof bufor - 1) break;
    }
    ::close(fd);
    bufor[n] = '\0';
    // "Umask:\t0022", on kernels since 4.7.
    if (const char* linia = std::strstr(bufor, "\nUmask:")) {
      char* koniec = nullptr;
      // linia points at the newline, so +7 skips "\nUmask:"; strtoul skips the tab and reads
      // octal, e.g. "0022" gives 022, and only permission bits are kept.
      const unsigned long maska = std::strtoul(linia + 7, &koniec, 8);
      // Where no digit follows, koniec stays at the start and the start value is used.
      if (koniec != linia + 7) return static_cast<mode_t>(maska & 0777);
    }
  }
  return kMaskaNaStarcie;
}

// "a/b//" becomes "a/b", while "/" and "//" both become "/", so child paths never read "a//x".
std::string bezSeparatora(std::string sciezka) {
  while (sciezka.size() > 1 && sciezka.back() == '/') sciezka.pop_back();
  return sciezka;
}

// "..." and ".a" pass; "a/b", "." and ".." do not.
bool czyJednaNazwa(std::string_view nazwa) {
  return !nazwa.empty() && nazwa != "." && nazwa != ".." && nazwa.find('/') == std::string_view::npos;
}

namespace {

// The name as a C string, refused unless it is one plain name.
std::string nazwaC(std::string_view nazwa) {
  // An empty result always means refusal, as a valid name is never empty.
  if (!czyJednaNazwa(nazwa)) {
    errno = EINVAL;
    return {};
  }
  return std::string(nazwa);
}

constexpr int kFolder = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

}  // namespace

TrzymanyFolder TrzymanyFolder::otworz(const std::string& sciezka, bool przezDowiazanie) {
  std::optional<TrzymanyFolder> f = sprobuj(sciezka, przezDowiazanie);
  if (!f) bladSystemu(errno, sciezka);
  return std::move(*f);
}

std::optional<TrzymanyFolder> TrzymanyFolder::sprobuj(const std::string& sciezka, bool przezDowiazanie) {
  // An empty path means the current folder.
  const std::string s = sciezka.empty() ? std::string(".") : bezSeparatora(sciezka);
  // Only O_NOFOLLOW is dropped, so O_DIRECTORY still refuses a link to anything but a folder.
  const int fd = ::open(s.c_str(), przezDowiazanie ? (kFolder & ~O_NOFOLLOW) : kFolder);
  if (fd < 0) return std::nullopt;
  return TrzymanyFolder(Deskryptor(fd), s);
}

TrzymanyFolder TrzymanyFolder::kopia() const {
  Deskryptor d = fd_.kopia();
  if (!d) bladSystemu(errno, sciezka_);
  return TrzymanyFolder(std::move(d), sciezka_);
}

std::string TrzymanyFolder::sciezkaDo(std::string_view nazwa) const {
  // Avoids "//x" for entries of the root.
  if (sciezka_ == "/") return "/" + std::string(nazwa);
  return sciezka_ + "/" + std::string(nazwa);
}

std::optional<TrzymanyFolder> TrzymanyFolder::sprobujFolder(std::string_view nazwa) const {
  const std::string n = nazwaC(nazwa);
  if (n.empty()) return std::nullopt;
  // A link named nazwa is refused by O_NOFOLLOW and a non-folder by O_DIRECTORY.
  const int fd = ::openat(this->fd(), n.c_str(), kFolder);
  if (fd < 0) return std::nullopt;
  return TrzymanyFolder(Deskryptor(fd), sciezkaDo(n));
}

TrzymanyFolder TrzymanyFolder::folder(std::string_view nazwa) const {
  std::optional<TrzymanyFolder> f = sprobujFolder(nazwa);
  // The error names the intended child path with errno from sprobujFolder, EINVAL for a name that
  // is not plain.
  if (!f) bladSystemu(errno, sciezkaDo(nazwa));
  return std::move(*f);
}

std::optional<TrzymanyFolder> TrzymanyFolder::rodzic() const {
  // ".." is resolved from the held descriptor, so it gives the folder's present parent; the path
  // text, e.g. "/a/b/..", serves messages only.
  const int fd = ::openat(this->fd(), "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  return TrzymanyFolder(Deskryptor(fd), sciezka_ + "/..");
}

Deskryptor TrzymanyFolder::otworzPlik(std::string_view nazwa, int flagi) const {
  const std::string n = nazwaC(nazwa);
  if (n.empty()) return {};
  // Mode 0600 applies only where a caller passes O_CREAT; O_NOCTTY keeps a terminal opened here
  // from becoming the controlling one.
  return Deskryptor(::openat(fd(), n.c_str(), flagi | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600));
}

Deskryptor TrzymanyFolder::utworzPlik(std::string_view nazwa, mode_t tryb, int flagi) const {
  const std::string n = nazwaC(nazwa);
  if (n.empty()) bladSystemu(EINVAL, sciezkaDo(nazwa));
  // O_EXCL with O_CREAT fails with EEXIST on anything at the name, a dangling link included.
  const int fd = ::openat(this->fd(), n.c_str(), flagi | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, tryb);
  if (fd < 0) bladSystemu(errno, sciezkaDo(n));
  return Deskryptor(fd);
}

std::optional<std::string> TrzymanyFolder::czytajKrotki(std::string_view nazwa, std::size_t najwiecej) const {
  // O_NONBLOCK keeps a FIFO at the name from blocking the open; it is then refused as not regular.
  const Deskryptor plik = otworzPlik(nazwa, O_RDONLY | O_NONBLOCK);
  if (!plik) return std::nullopt;
  struct stat st {};
  if (::fstat(plik.fd(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  std::string tresc(najwiecej, '\0');
  std::size_t przeczytano = 0;
  while (przeczytano < najwiecej) {
    // Explicit offsets leave the descriptor's offset alone; a longer file yields only its first
    // najwiecej bytes, and najwiecej 0 yields an empty string.
    const ssize_t n =
        ::pread(plik.fd(), tresc.data() + przeczytano, najwiecej - przeczytano, static_cast<off_t>(przeczytano));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    przeczytano += static_cast<std::size_t>(n);
  }
  tresc.resize(przeczytano);
  return tresc;
}

std::vector<std::string> TrzymanyFolder::nazwy() const {
  // fdopendir gets a duplicate, because closedir closes what it was given and fd_ must stay open.
  Deskryptor kopia = fd_.kopia();
  if (!kopia) bladSystemu(errno, sciezka_);
  DIR* katalog = ::fdopendir(kopia.fd());
  if (!katalog) bladSystemu(errno, sciezka_);
  // closedir closes it from here on.
  kopia.oddaj();
  // The copy shares its offset with the held descriptor, which may have been read before.
  ::rewinddir(katalog);
  std::vector<std::string> wynik;
  for (;;) {
    // Cleared so that a null from readdir at the end is told from one after an error.
    errno = 0;
    const dirent* wpis = ::readdir(katalog);
    if (!wpis) break;
    const std::string_view n = wpis->d_name;
    if (n != "." && n != "..") wynik.emplace_back(n);
  }
  // Saved before closedir, which may change errno.
  const int kod = errno;
  ::closedir(katalog);
  if (kod != 0) bladSystemu(kod, sciezka_);
  return wynik;
}

bool TrzymanyFolder::utworzFolder(std::string_view nazwa, mode_t tryb) const {
  const std::string n = nazwaC(nazwa);
  return !n.empty() && ::mkdirat(fd(), n.c_str(), tryb) == 0;
}

std::optional<struct stat> TrzymanyFolder::stan(std::string_view nazwa) const {
  const std::string n = nazwaC(nazwa);
  struct stat st {};
  // A name that is not plain gives nothing with errno EINVAL.
  if (n.empty() || ::fstatat(fd(), n.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
  return st;
}

bool TrzymanyFolder::ten(std::string_view nazwa, int inny) const {
  const std::optional<struct stat> podNazwa = stan(nazwa);
  const std::optional<Tozsamosc> otwarty = pliki::tozsamosc(inny);
  // False where either lookup fails; otherwise their Tozsamosc values are compared.
  return podNazwa && otwarty && Tozsamosc::z(*podNazwa) == *otwarty;
}

bool TrzymanyFolder::przemianuj(std::string_view nazwa, const TrzymanyFolder& cel, std::string_view nowa) const {
  const std::string z = nazwaC(nazwa);
  const std::string na = nazwaC(nowa);
  if (z.empty() || na.empty()) return false;
  // RENAME_NOREPLACE makes the existence check and the rename one step.
  if (::renameat2(fd(), z.c_str(), cel.fd(), na.c_str(), RENAME_NOREPLACE) == 0) return true;
  // EINVAL or ENOSYS mean the flag or the call is not supported; other errors are reported as they
  // are.
  if (errno != EINVAL && errno != ENOSYS) return false;
  // Without the flag: only where nothing stands, which a lookup tells first.
  if (cel.stan(na)) {
    errno = EEXIST;
    return false;
  }
  return ::renameat(fd(), z.c_str(), cel.fd(), na.c_str()) == 0;
}

bool TrzymanyFolder::zastap(std::string_view nazwa, const TrzymanyFolder& cel, std::string_view nowa) const {
  const std::string z = nazwaC(nazwa);
  const std::string na = nazwaC(nowa);
  // A plain renameat replaces whatever stands at nowa.
  return !z.empty() && !na.empty() && ::renameat(fd(), z.c_str(), cel.fd(), na.c_str()) == 0;
}

bool TrzymanyFolder::usunPlik(std::string_view nazwa) const {
  const std::string n = nazwaC(nazwa);
  return !n.empty() && ::unlinkat(fd(), n.c_str(), 0) == 0;
}

bool TrzymanyFolder::usunFolder(std::string_view nazwa) const {
  const std::string n = nazwaC(nazwa);
  // AT_REMOVEDIR removes only an empty folder.
  return !n.empty() && ::unlinkat(fd(), n.c_str(), AT_REMOVEDIR) == 0;
}

int TrzymanyFolder::utrwal() const {
  // EINVAL, from a file system that cannot sync, counts as success.
  if (::fsync(fd()) == 0 || errno == EINVAL) return 0;
  return errno;
}

}  // namespace velmora::pliki
