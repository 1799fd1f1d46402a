#include "core/pliki/wpis_tymczasowy.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <random>

namespace velmora::pliki {

namespace {

// Random characters from `alfabet` for a temporary name.
std::string losowe(std::size_t ile, std::string_view alfabet) {
  static thread_local std::mt19937_64 los{
      std::random_device{}() ^ static_cast<std::uint64_t>(::getpid()) << 32 ^
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())};
  std::string wynik(ile, '0');
  for (char& c : wynik) c = alfabet[los() % alfabet.size()];
  return wynik;
}

constexpr std::string_view kSzesnastkowe = "0123456789abcdef";
constexpr std::string_view kAlfanumeryczne = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

// FNV-1a 64: the same in every run and version, as names on disk rely on it.
std::string skrotNazwy(std::string_view nazwa) {
  std::uint64_t h = 0xcbf29ce484222325u;
  for (char c : nazwa) {
    h ^= static_cast<unsigned char>(c);
    h *= 0x100000001b3u;
  }
  std::string wynik(16, '0');
  for (int i = 15; i >= 0; --i, h >>= 4) wynik[static_cast<std::size_t>(i)] = kSzesnastkowe[h & 15u];
  return wynik;
}

// ".name.velmora-tmp." for a temporary name with `przyrostek` random
// characters after it. A long name's form has the hash after the marker: a
// plain name never has hex digits and a dot there, so no other target's
// plain form can look the same.
std::string rdzen(std::string_view nazwaCelu, std::size_t przyrostek) {
  const std::size_t dodatek = 1 + kFormaTymczasowa.size() + przyrostek;
  if (nazwaCelu.size() + dodatek <= NAME_MAX) return "." + std::string(nazwaCelu) + std::string(kFormaTymczasowa);
  const std::size_t miejsce = NAME_MAX - dodatek - 17;
  return "." + std::string(poczatekNazwy(nazwaCelu, miejsce)) + std::string(kFormaTymczasowa) + skrotNazwy(nazwaCelu) +
         ".";
}

bool zAlfabetu(std::string_view tekst, std::string_view alfabet) {
  return std::all_of(tekst.begin(), tekst.end(), [alfabet](char c) { return alfabet.find(c) != alfabet.npos; });
}

bool czyForma(std::string_view nazwa, std::string_view nazwaCelu, std::size_t przyrostek, std::string_view alfabet) {
  if (nazwaCelu.empty()) return false;
  const std::string r = rdzen(nazwaCelu, przyrostek);
  return nazwa.size() == r.size() + przyrostek && nazwa.starts_with(r) && zAlfabetu(nazwa.substr(r.size()), alfabet);
}

// The form for a target of any name: the plain one for the target its name
// holds, or the long one with a hash.
bool czyFormaJakiegos(std::string_view nazwa, std::size_t h, std::string_view alfabet) {
  const std::size_t n = nazwa.size();
  const std::size_t z = kFormaTymczasowa.size();
  if (n < 2 + z + h || nazwa[0] != '.' || !zAlfabetu(nazwa.substr(n - h), alfabet)) return false;
  if (nazwa.substr(n - h - z, z) == kFormaTymczasowa)
    return czyForma(nazwa, nazwa.substr(1, n - h - z - 1), h, alfabet);
  return n >= 1 + z + 17 + h && nazwa[n - h - 1] == '.' && zAlfabetu(nazwa.substr(n - h - 17, 16), kSzesnastkowe) &&
         nazwa.substr(n - h - 17 - z, z) == kFormaTymczasowa;
}

std::string trescZnaku(std::uint64_t wezel) { return "inode " + std::to_string(wezel); }

// The inode a sign names: "inode N", or the older "device:inode".
std::optional<std::uint64_t> wezelZnaku(std::string_view znak) {
  if (znak.starts_with("inode ")) {
    znak.remove_prefix(6);
  } else if (const auto dwukropek = znak.find(':'); dwukropek != znak.npos) {
    std::uint64_t urzadzenie = 0;
    const auto [k, b] = std::from_chars(znak.data(), znak.data() + dwukropek, urzadzenie);
    if (b != std::errc() || k != znak.data() + dwukropek) return std::nullopt;
    znak.remove_prefix(dwukropek + 1);
  } else {
    return std::nullopt;
  }
  std::uint64_t wezel = 0;
  const auto [k, b] = std::from_chars(znak.data(), znak.data() + znak.size(), wezel);
  if (znak.empty() || b != std::errc() || k != znak.data() + znak.size()) return std::nullopt;
  return wezel;
}

constexpr std::string_view kPierwszaLiniaZnakuFolderu = "velmora temporary folder\n";

std::string trescZnakuFolderu(std::uint64_t wezel) {
  return std::string(kPierwszaLiniaZnakuFolderu) + trescZnaku(wezel) + "\n";
}

// The inode a folder's sign names: "inode N", or the older "folder D:N".
std::optional<std::uint64_t> wezelZnakuFolderu(std::string_view tresc) {
  if (!tresc.starts_with(kPierwszaLiniaZnakuFolderu) || !tresc.ends_with('\n')) return std::nullopt;
  tresc.remove_prefix(kPierwszaLiniaZnakuFolderu.size());
  tresc.remove_suffix(1);
  if (tresc.starts_with("folder ")) {
    tresc.remove_prefix(7);
    if (tresc.find(':') == tresc.npos) return std::nullopt;
  } else if (!tresc.starts_with("inode ")) {
    return std::nullopt;
  }
  return wezelZnaku(tresc);
}

// The lock a live run holds on its entry, taken at once where it died.
bool wolny(int fd) { return ::flock(fd, LOCK_EX | LOCK_NB) == 0; }

}  // namespace

bool przed(const struct timespec& a, const struct timespec& b) {
  return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

struct timespec teraz() {
  struct timespec t {};
  ::clock_gettime(CLOCK_REALTIME, &t);
  return t;
}

std::string_view poczatekNazwy(std::string_view nazwa, std::size_t bajty) {
  if (nazwa.size() <= bajty) return nazwa;
  std::size_t n = bajty;
  for (int i = 0; i < 3 && n > 0 && (static_cast<unsigned char>(nazwa[n]) & 0xC0) == 0x80; ++i) --n;
  return nazwa.substr(0, n);
}

std::string nazwaTymczasowegoPliku(std::string_view nazwaCelu) {
  return rdzen(nazwaCelu, kDlugoscPrzyrostkaPliku) + losowe(kDlugoscPrzyrostkaPliku, kSzesnastkowe);
}

std::string nazwaTymczasowegoFolderu(std::string_view nazwaCelu) {
  return rdzen(nazwaCelu, kDlugoscPrzyrostkaFolderu) + losowe(kDlugoscPrzyrostkaFolderu, kAlfanumeryczne);
}

bool czyNazwaTymczasowegoPliku(std::string_view nazwa, std::string_view nazwaCelu) {
  return czyForma(nazwa, nazwaCelu, kDlugoscPrzyrostkaPliku, kSzesnastkowe);
}

bool czyNazwaTymczasowegoFolderu(std::string_view nazwa, std::string_view nazwaCelu) {
  return czyForma(nazwa, nazwaCelu, kDlugoscPrzyrostkaFolderu, kAlfanumeryczne);
}

bool czyNazwaJakiegosTymczasowegoPliku(std::string_view nazwa) {
  return czyFormaJakiegos(nazwa, kDlugoscPrzyrostkaPliku, kSzesnastkowe);
}

bool czyNazwaJakiegosTymczasowegoFolderu(std::string_view nazwa) {
  return czyFormaJakiegos(nazwa, kDlugoscPrzyrostkaFolderu, kAlfanumeryczne);
}

void oznaczPlik(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return;
  const std::string znak = trescZnaku(st.st_ino);
  // A file system that keeps no such signs leaves the file as it was.
  ::fsetxattr(fd, kZnakPliku, znak.data(), znak.size(), 0);
}

bool czyPlikOznaczony(int fd, const struct stat& st) {
  char bufor[64];
  const ssize_t n = ::fgetxattr(fd, kZnakPliku, bufor, sizeof bufor);
  if (n >= 0) return wezelZnaku(std::string_view(bufor, static_cast<std::size_t>(n))) == st.st_ino;
  // Unsigned, or on a file system that keeps no signs (ENOTSUP): the form
  // alone may be the user's, so it is taken only empty (nothing is lost with it).
  return st.st_size == 0;
}

void zdejmijZnakPliku(int fd) { ::fremovexattr(fd, kZnakPliku); }

void oznaczFolder(const TrzymanyFolder& folder) {
  const std::optional<Tozsamosc> t = folder.tozsamosc();
  if (!t) bladSystemu(errno, folder.sciezka());
  const std::string tresc = trescZnakuFolderu(t->wezel);
  const Deskryptor plik = folder.utworzPlik(kZnakFolderu, 0666);
  for (std::size_t zapisano = 0; zapisano < tresc.size();) {
    const ssize_t n = ::write(plik.fd(), tresc.data() + zapisano, tresc.size() - zapisano);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) bladSystemu(n < 0 ? errno : EIO, folder.sciezkaDo(kZnakFolderu));
    zapisano += static_cast<std::size_t>(n);
  }
}

bool czyFolderOznaczony(const TrzymanyFolder& folder) {
  const std::optional<Tozsamosc> t = folder.tozsamosc();
  if (!t) return false;
  const std::optional<std::string> tresc = folder.czytajKrotki(kZnakFolderu, 128);
  return tresc && wezelZnakuFolderu(*tresc) == t->wezel;
}

void zdejmijZnakFolderu(const TrzymanyFolder& folder) {
  if (czyFolderOznaczony(folder)) folder.usunPlik(kZnakFolderu);
}

bool czyPorzuconyPlik(const TrzymanyFolder& folder, std::string_view nazwa, const struct timespec& poczatek) {
  if (!czyNazwaJakiegosTymczasowegoPliku(nazwa)) return false;
  const Deskryptor plik = folder.otworzPlik(nazwa, O_RDONLY | O_NONBLOCK);
  struct stat st {};
  // A live writer holds its file locked until it has renamed it.
  return plik && ::fstat(plik.fd(), &st) == 0 && S_ISREG(st.st_mode) && przed(st.st_mtim, poczatek) &&
         ::flock(plik.fd(), LOCK_SH | LOCK_NB) == 0 && czyPlikOznaczony(plik.fd(), st);
}

bool usunZawartosc(const TrzymanyFolder& folder) {
  // A folder copied read-only (0500) is emptied all the same: it is ours to remove.
  struct stat wlasny {};
  if (::fstat(folder.fd(), &wlasny) == 0 && (wlasny.st_mode & S_IRWXU) != S_IRWXU) {
    ::fchmod(folder.fd(), (wlasny.st_mode & 07777) | S_IRWXU);
  }
  std::vector<std::string> nazwy;
  try {
    nazwy = folder.nazwy();
  } catch (const std::system_error&) {
    return false;
  }
  // The sign goes last, and only once all else has gone: a run killed or
  // stopped half way leaves a folder the next cleaner still knows.
  const auto znak =
      std::stable_partition(nazwy.begin(), nazwy.end(), [](const std::string& n) { return n != kZnakFolderu; });
  bool wszystko = true;
  for (auto it = nazwy.begin(); it != nazwy.end(); ++it) {
    if (it == znak && !wszystko) break;
    const std::optional<struct stat> st = folder.stan(*it);
    if (!st) {
      wszystko = wszystko && errno == ENOENT;
      continue;
    }
    if (S_ISDIR(st->st_mode)) {
      const std::optional<TrzymanyFolder> pod = folder.sprobujFolder(*it);
      if (!pod || !usunZawartosc(*pod) || !folder.usunFolder(*it)) wszystko = false;
    } else if (!folder.usunPlik(*it) && errno != ENOENT) {
      wszystko = false;
    }
  }
  return wszystko;
}

namespace {

// The sign file of a run killed while it wrote it: alone in its folder, a
// regular file shorter than any sign. Nothing can be lost with it.
void usunNiedokonczonyZnak(const TrzymanyFolder& folder) {
  std::vector<std::string> nazwy;
  try {
    nazwy = folder.nazwy();
  } catch (const std::system_error&) {
    return;
  }
  if (nazwy.size() != 1 || nazwy[0] != kZnakFolderu) return;
  const std::optional<struct stat> st = folder.stan(kZnakFolderu);
  if (st && S_ISREG(st->st_mode) && static_cast<std::size_t>(st->st_size) < trescZnakuFolderu(0).size()) {
    folder.usunPlik(kZnakFolderu);
  }
}

}  // namespace

void usunPorzucone(const TrzymanyFolder& folder) {
  const struct timespec poczatek = teraz();
  std::vector<std::string> nazwy;
  try {
    nazwy = folder.nazwy();
  } catch (const std::system_error&) {
    return;
  }
  for (const std::string& nazwa : nazwy) {
    const bool plik = czyNazwaJakiegosTymczasowegoPliku(nazwa);
    if (!plik && !czyNazwaJakiegosTymczasowegoFolderu(nazwa)) continue;
    const Deskryptor wpis = folder.otworzPlik(nazwa, plik ? O_RDONLY | O_NONBLOCK : O_RDONLY | O_DIRECTORY);
    struct stat st {};
    // Only the very entry locked here goes.
    if (!wpis || ::fstat(wpis.fd(), &st) != 0 || !(plik ? S_ISREG(st.st_mode) : S_ISDIR(st.st_mode)) ||
        !przed(st.st_mtim, poczatek) || !wolny(wpis.fd()) || st.st_nlink == 0 || !folder.ten(nazwa, wpis.fd())) {
      continue;
    }
    if (plik) {
      if (czyPlikOznaczony(wpis.fd(), st)) folder.usunPlik(nazwa);
      continue;
    }
    // Through the folder held, never whatever has the name by then. One
    // without its sign goes only empty (a run killed before it signed it,
    // or while it was writing the sign), which rmdir alone checks.
    const std::optional<TrzymanyFolder> f = folder.sprobujFolder(nazwa);
    if (!f || f->tozsamosc() != tozsamosc(wpis.fd())) continue;
    if (czyFolderOznaczony(*f)) {
      if (usunZawartosc(*f) && folder.ten(nazwa, wpis.fd())) folder.usunFolder(nazwa);
      continue;
    }
    usunNiedokonczonyZnak(*f);
    folder.usunFolder(nazwa);
  }
}

namespace {

// A new folder for `cel` in `rodzic`, made private, opened, locked and signed.
TrzymanyFolder utworzTymczasowy(const TrzymanyFolder& rodzic, const std::string& cel, std::string& nazwa) {
  for (int proba = 0;; ++proba) {
    nazwa = nazwaTymczasowegoFolderu(cel);
    if (!rodzic.utworzFolder(nazwa, 0700)) {
      if (errno == EEXIST && proba < 64) continue;
      bladSystemu(errno, rodzic.sciezkaDo(cel));
    }
    std::optional<TrzymanyFolder> f = rodzic.sprobujFolder(nazwa);
    if (!f) {
      const int kod = errno;
      rodzic.usunFolder(nazwa);
      bladSystemu(kod, rodzic.sciezkaDo(cel));
    }
    // A cleaner of another run may take it between its making and the lock;
    // then another is made.
    while (::flock(f->fd(), LOCK_EX) != 0 && errno == EINTR) {
    }
    struct stat st {};
    if (::fstat(f->fd(), &st) == 0 && st.st_nlink > 0) {
      try {
        // The mode a folder made by mkdir would have had, set through the
        // folder held, not by its name.
        if (::fchmod(f->fd(), 0777 & ~biezacaMaska()) != 0) bladSystemu(errno, f->sciezka());
        oznaczFolder(*f);
      } catch (...) {
        if (usunZawartosc(*f) && rodzic.ten(nazwa, f->fd())) rodzic.usunFolder(nazwa);
        throw;
      }
      return std::move(*f);
    }
    if (proba >= 64) bladSystemu(EAGAIN, rodzic.sciezkaDo(cel));
  }
}

}  // namespace

TymczasowyFolder::TymczasowyFolder(const TrzymanyFolder& rodzic, std::string nazwaCelu)
    : rodzic_((usunPorzucone(rodzic), rodzic.kopia())),
      cel_(std::move(nazwaCelu)),
      folder_(utworzTymczasowy(rodzic_, cel_, nazwa_)) {}

namespace {

std::string folderCelu(const std::string& cel) {
  const std::string folder = std::filesystem::path(bezSeparatora(cel)).parent_path().string();
  return folder.empty() ? "." : folder;
}

}  // namespace

TymczasowyFolder::TymczasowyFolder(const std::string& cel)
    : TymczasowyFolder(TrzymanyFolder::otworz(folderCelu(cel), true),
                       std::filesystem::path(bezSeparatora(cel)).filename().string()) {}

TymczasowyFolder::~TymczasowyFolder() {
  // In place it is somebody's store; out of it, only the very folder made
  // here goes, whatever stands at its name by now.
  if (zachowany_ || naMiejscu() || !rodzic_.ten(nazwa_, folder_.fd())) return;
  if (usunZawartosc(folder_) && rodzic_.ten(nazwa_, folder_.fd())) rodzic_.usunFolder(nazwa_);
}

void TymczasowyFolder::przeniesNaMiejsce() {
  if (naMiejscu()) return;
  // Only the very folder made here goes in place, never one put at its name since.
  if (!rodzic_.ten(nazwa_, folder_.fd())) bladSystemu(ENOENT, sciezka());
  if (!rodzic_.przemianuj(nazwa_, rodzic_, cel_)) bladSystemu(errno, rodzic_.sciezkaDo(cel_));
  nazwa_ = cel_;
  // A store now: no cleaner may take it for a temporary folder, wherever it goes.
  zdejmijZnakFolderu(folder_);
}

}  // namespace velmora::pliki
