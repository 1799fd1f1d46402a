#include "core/magazyn_zapisu_jako.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <new>
#include <stdexcept>
#include <system_error>

#include <xxhash.h>

#include <fmt/format.h>

#include "core/dokument.h"
#include "core/narzedzia.h"
#include "core/zapis_pliku.h"
#include "toolkit/base/logger.h"
#include "toolkit/base/translator.h"
#include "toolkit/base/utf.h"

namespace velmora {

namespace fs = std::filesystem;

SkrotTresci::SkrotTresci() : stan_(XXH3_createState()) {
  if (!stan_ || XXH3_64bits_reset(stan_) != XXH_OK) {
    XXH3_freeState(stan_);
    throw std::bad_alloc();
  }
}

SkrotTresci::~SkrotTresci() { XXH3_freeState(stan_); }

void SkrotTresci::dodaj(std::string_view bajty) { XXH3_64bits_update(stan_, bajty.data(), bajty.size()); }

std::uint64_t SkrotTresci::wynik() const { return XXH3_64bits_digest(stan_); }

namespace {

// The mark a Save As puts in the store it copies; it goes once the project
// file is in place. Its first line is what tells it from a file of the user's;
// the next name the project it was copied for and the project file written
// with it: the file's name beside the store, a hash of its content and its
// size, which a copy of the folder, a restore from a backup, a file replaced
// by a copy of itself and another disk all keep, and its device and inode,
// which an edit in place, a rename and another extension keep.
constexpr std::string_view kMagiaZnacznika = "velmora unfinished save as\n";
constexpr std::string_view kProjektZnacznika = "project ";
constexpr std::string_view kNazwaZnacznika = "name ";
// A value that holds a control character (the project file's uuid is
// anybody's text) goes under these, with those bytes and '%' as %XX, so
// that nothing of it can start a line of its own.
constexpr std::string_view kProjektZnacznikaZakodowany = "project% ";
constexpr std::string_view kNazwaZnacznikaZakodowana = "name% ";
// The uuid only tells the older forms apart: it is cut, so that the mark
// stays short enough to be read whole.
constexpr std::size_t kNajdluzszyProjektZnacznika = 256;
constexpr std::string_view kSkrotZnacznika = "content xxh3-64 ";
constexpr std::string_view kRozmiarZnacznika = "size ";
// Marks of older versions named the file by device and inode alone.
constexpr std::string_view kWezelZnacznika = "file ";

struct Tozsamosc {
  std::uint64_t urzadzenie = 0;
  std::uint64_t wezel = 0;
  bool operator==(const Tozsamosc&) const = default;
};

Tozsamosc tozsamosc(const struct stat& st) {
  return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

// The file a project was opened from (through a link, the file itself).
std::optional<Tozsamosc> tozsamoscPliku(const std::string& sciezka) {
  struct stat st {};
  if (sciezka.empty() || ::stat(sciezka.c_str(), &st) != 0) return std::nullopt;
  return tozsamosc(st);
}

// The project file a mark names by its name.
struct PlikZnacznika {
  std::string nazwa;  // beside the store
  std::uint64_t skrot = 0;
  std::optional<std::uint64_t> rozmiar;
};

bool sterujacy(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }

// One line of the mark: the key and the value as it is, or the encoded key
// and the value with its control characters and '%' as %XX.
std::string liniaZnacznika(std::string_view klucz, std::string_view kluczZakodowany, std::string_view wartosc,
                           std::size_t najwiecej = std::string_view::npos) {
  std::string wynik;
  if (std::none_of(wartosc.begin(), wartosc.end(), sterujacy)) {
    wynik = std::string(klucz) + std::string(poczatekNazwy(wartosc, najwiecej));
  } else {
    std::string zakodowana;
    for (char c : wartosc) {
      const std::string znak =
          sterujacy(c) || c == '%' ? fmt::format("%{:02X}", static_cast<unsigned char>(c)) : std::string(1, c);
      if (zakodowana.size() + znak.size() > najwiecej) break;
      zakodowana += znak;
    }
    wynik = std::string(kluczZakodowany) + zakodowana;
  }
  return wynik + "\n";
}

// The value of an encoded line; nothing where it is not well formed.
std::optional<std::string> odkoduj(std::string_view zakodowana) {
  std::string wynik;
  for (std::size_t i = 0; i < zakodowana.size(); ++i) {
    if (zakodowana[i] != '%') {
      wynik += zakodowana[i];
      continue;
    }
    unsigned bajt = 0;
    if (i + 2 >= zakodowana.size()) return std::nullopt;
    const auto [koniec, blad] = std::from_chars(zakodowana.data() + i + 1, zakodowana.data() + i + 3, bajt, 16);
    if (blad != std::errc() || koniec != zakodowana.data() + i + 3) return std::nullopt;
    wynik += static_cast<char>(bajt);
    i += 2;
  }
  return wynik;
}

std::string trescZnacznika(const std::string& uuid, const std::string& nazwa, const PlikZapisuJako& plik) {
  return fmt::format(
      "{}{}{}{}{:016x}\n{}{}\n{}{}:{}\n"
      "A Save As put this file storage folder here and did not finish; the next Save As to this name "
      "sets it aside, and opening the project saved with it keeps it.\n",
      kMagiaZnacznika,
      liniaZnacznika(kProjektZnacznika, kProjektZnacznikaZakodowany, uuid, kNajdluzszyProjektZnacznika),
      liniaZnacznika(kNazwaZnacznika, kNazwaZnacznikaZakodowana, nazwa), kSkrotZnacznika, plik.skrot, kRozmiarZnacznika,
      plik.rozmiar, kWezelZnacznika, plik.urzadzenie, plik.wezel);
}

// What a mark says.
struct Znacznik {
  std::string projekt;
  std::optional<PlikZnacznika> plik;
  std::optional<Tozsamosc> wezel;
};

// The name a project file has in its folder, as a mark names it.
std::string nazwaWFolderze(const std::string& sciezkaPliku) { return fs::path(sciezkaPliku).filename().string(); }

std::optional<Tozsamosc> czytajWezel(std::string_view l) {
  unsigned long long u = 0;
  unsigned long long w = 0;
  char koniec = 0;
  if (std::sscanf(std::string(l).c_str(), "%llu:%llu%c", &u, &w, &koniec) != 2) return std::nullopt;
  return Tozsamosc{u, w};
}

// The mark in the folder open as `fd`: a regular file, not a link, with the
// first line.
std::optional<Znacznik> czytajZnacznik(int fd) {
  const std::optional<std::string> caly = czytajKrotkiPlik(fd, kZnacznikZapisuJako, 4096);
  if (!caly) return std::nullopt;
  std::string_view tresc = *caly;
  if (!tresc.starts_with(kMagiaZnacznika)) return std::nullopt;
  tresc.remove_prefix(kMagiaZnacznika.size());
  Znacznik z;
  const auto linia = [&tresc]() {
    const auto koniec = tresc.find('\n');
    const std::string_view l = tresc.substr(0, koniec);
    tresc.remove_prefix(koniec == std::string_view::npos ? tresc.size() : koniec + 1);
    return l;
  };
  if (std::string_view l = linia(); l.starts_with(kProjektZnacznika)) {
    z.projekt = l.substr(kProjektZnacznika.size());
  } else if (l.starts_with(kProjektZnacznikaZakodowany)) {
    z.projekt = odkoduj(l.substr(kProjektZnacznikaZakodowany.size())).value_or("");
  }
  std::string_view l = linia();
  std::optional<std::string> nazwa;
  if (l.starts_with(kNazwaZnacznika)) {
    nazwa = std::string(l.substr(kNazwaZnacznika.size()));
  } else if (l.starts_with(kNazwaZnacznikaZakodowana)) {
    // A name that cannot be read names no file: the store is no file's.
    nazwa = odkoduj(l.substr(kNazwaZnacznikaZakodowana.size())).value_or("");
  }
  if (nazwa) {
    std::string_view skrot = linia();
    std::uint64_t wartosc = 0;
    if (!skrot.starts_with(kSkrotZnacznika)) return z;
    skrot.remove_prefix(kSkrotZnacznika.size());
    const auto [koniec, blad] = std::from_chars(skrot.data(), skrot.data() + skrot.size(), wartosc, 16);
    if (skrot.size() != 16 || blad != std::errc() || koniec != skrot.data() + skrot.size()) return z;
    z.plik = PlikZnacznika{*nazwa, wartosc, std::nullopt};
    // The size and the device and inode, in this version's marks.
    for (l = linia(); !l.empty(); l = linia()) {
      if (l.starts_with(kRozmiarZnacznika)) {
        const std::string_view r = l.substr(kRozmiarZnacznika.size());
        std::uint64_t rozmiar = 0;
        const auto [k, b] = std::from_chars(r.data(), r.data() + r.size(), rozmiar);
        if (b == std::errc() && k == r.data() + r.size() && !r.empty()) z.plik->rozmiar = rozmiar;
      } else if (l.starts_with(kWezelZnacznika)) {
        z.wezel = czytajWezel(l.substr(kWezelZnacznika.size()));
      } else {
        break;
      }
    }
  } else if (l.starts_with(kWezelZnacznika)) {
    z.wezel = czytajWezel(l.substr(kWezelZnacznika.size()));
  }
  return z;
}

// Takes the mark out of a store (a regular file with the first line only),
// and the sign of the temporary folder it was, where a Save As was killed
// right after putting it in place.
void usunZnacznik(int fd, const std::string& magazyn) {
  if (!czytajZnacznik(fd)) return;
  usunZnakTymczasowegoFolderu(fd);
  if (::unlinkat(fd, kZnacznikZapisuJako, 0) != 0 && errno != ENOENT) {
    tk::logWarning("cannot remove " + (fs::path(magazyn) / kZnacznikZapisuJako).string() + ": " + std::strerror(errno));
    return;
  }
  ::fsync(fd);
}

// A folder's path without its trailing separator.
fs::path bezSeparatora(fs::path folder) {
  if (!folder.has_filename()) folder = folder.parent_path();
  return folder;
}

// What the check of a marked store tells of the file its mark names: it is
// in place (the store is finished, that file's), it is known not to be, or
// nothing can be told, which keeps the store as it is.
enum class Ocena { NIE, GOTOWY, NIE_WIADOMO };

bool inny(const struct timespec& a, const struct timespec& b) { return a.tv_sec != b.tv_sec || a.tv_nsec != b.tv_nsec; }

// The file of the mark's name in the folder open as `folder`. Only a regular
// file reached without a link is opened, and only as much of it read as a
// project file can be; a file that cannot be read or changes meanwhile
// tells nothing.
Ocena ocenPlik(int folder, const std::string& nazwaMagazynu, const PlikZnacznika& plik,
               const std::optional<Tozsamosc>& wezel) {
  const std::string& n = plik.nazwa;
  if (n.empty() || n == "." || n == ".." || n.size() > NAME_MAX || n.find('/') != std::string::npos ||
      !Dokument::czyMagazynNazwy(n, nazwaMagazynu)) {
    return Ocena::NIE;
  }
  struct stat st {};
  if (::fstatat(folder, n.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
    return errno == ENOENT ? Ocena::NIE : Ocena::NIE_WIADOMO;
  }
  if (wezel && tozsamosc(st) == *wezel) return Ocena::GOTOWY;
  if (!S_ISREG(st.st_mode)) return Ocena::NIE_WIADOMO;
  const auto rozmiar = static_cast<std::uint64_t>(st.st_size);
  if (plik.rozmiar && rozmiar != *plik.rozmiar) return Ocena::NIE;
  if (rozmiar > kNajwiekszyCzytanyPlik) return Ocena::NIE_WIADOMO;
  const int fd = ::openat(folder, n.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return Ocena::NIE_WIADOMO;
  struct stat otwarty {};
  Ocena wynik = Ocena::NIE_WIADOMO;
  if (::fstat(fd, &otwarty) == 0 && S_ISREG(otwarty.st_mode) && tozsamosc(otwarty) == tozsamosc(st) &&
      otwarty.st_size == st.st_size) {
    SkrotTresci skrot;
    std::vector<char> bufor(std::size_t{1} << 20);
    std::uint64_t przeczytano = 0;
    bool blad = false;
    // One byte past the size tells a file that grew.
    while (przeczytano <= rozmiar) {
      const std::size_t ile =
          static_cast<std::size_t>(std::min<std::uint64_t>(bufor.size(), rozmiar + 1 - przeczytano));
      const ssize_t r = ::read(fd, bufor.data(), ile);
      if (r < 0 && errno == EINTR) continue;
      if (r < 0) blad = true;
      if (r <= 0) break;
      skrot.dodaj(std::string_view(bufor.data(), static_cast<std::size_t>(r)));
      przeczytano += static_cast<std::uint64_t>(r);
    }
    struct stat po {};
    const bool zmieniony = ::fstat(fd, &po) != 0 || po.st_size != otwarty.st_size ||
                           inny(po.st_mtim, otwarty.st_mtim) || inny(po.st_ctim, otwarty.st_ctim);
    if (!blad && !zmieniony && przeczytano == rozmiar) wynik = skrot.wynik() == plik.skrot ? Ocena::GOTOWY : Ocena::NIE;
  }
  ::close(fd);
  return wynik;
}

// The older form names the file by device and inode alone: it is in place
// where any name beside the store that maps to it is that file.
Ocena szukajWezla(int folder, const std::string& nazwaMagazynu, const Tozsamosc& wezel) {
  const std::optional<std::vector<std::string>> nazwy = nazwyWFolderze(folder);
  if (!nazwy) return Ocena::NIE_WIADOMO;
  for (const std::string& nazwa : *nazwy) {
    if (!Dokument::czyMagazynNazwy(nazwa, nazwaMagazynu)) continue;
    struct stat st {};
    if (::fstatat(folder, nazwa.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && tozsamosc(st) == wezel) {
      return Ocena::GOTOWY;
    }
  }
  return Ocena::NIE;
}

// The mark of the store open as `fd`, checked against the files beside it
// and the project file being opened (when one is).
Ocena ocenZnacznik(int fd, const std::string& nazwaMagazynu, const Znacznik& z,
                   const std::optional<Tozsamosc>& otwierany) {
  if (otwierany && z.wezel && *otwierany == *z.wezel) return Ocena::GOTOWY;
  if (!z.plik && !z.wezel) return Ocena::NIE;
  // Wherever the folder is now.
  const int folder = ::openat(fd, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return Ocena::NIE_WIADOMO;
  const Ocena wynik =
      z.plik ? ocenPlik(folder, nazwaMagazynu, *z.plik, z.wezel) : szukajWezla(folder, nazwaMagazynu, *z.wezel);
  ::close(folder);
  return wynik;
}

}  // namespace

// A store left by a Save As that did not finish, held locked (exclusively,
// as a live Save As holds its own) from its check until this object goes:
// no other run can take it meanwhile, and what is later set aside is
// confirmed to be this very folder.
class Pozostalosc {
 public:
  explicit Pozostalosc(const fs::path& magazyn) : nazwa_(magazyn.filename().string()) {
    // A real folder, never one reached through a link.
    fd_ = ::open(magazyn.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd_ < 0) return;
    zablokowana_ = ::flock(fd_, LOCK_EX | LOCK_NB) != 0;
    std::optional<Znacznik> z = czytajZnacznik(fd_);
    oznaczona_ = z.has_value();
    if (z) znacznik_ = std::move(*z);
    if (zablokowana_ || !oznaczona_) {
      ::close(fd_);
      fd_ = -1;
    }
  }
  ~Pozostalosc() {
    if (fd_ >= 0) ::close(fd_);
  }
  Pozostalosc(const Pozostalosc&) = delete;
  Pozostalosc& operator=(const Pozostalosc&) = delete;

  // Marked, and no live run holds it.
  bool jest() const { return fd_ >= 0; }
  // Marked, but a live run holds it.
  bool wUzyciu() const { return oznaczona_ && zablokowana_; }
  const Znacznik& znacznik() const { return znacznik_; }
  int fd() const { return fd_; }
  // Still marked (an open of its project or a save takes the mark away).
  bool nadalOznaczona() const { return jest() && czytajZnacznik(fd_).has_value(); }
  // Whether the Save As that made it died after its file was in place, so
  // that the store is that file's (whichever name it is looked at from), or
  // is known not to have, or nothing can be told.
  Ocena ocena(const std::optional<Tozsamosc>& otwierany = std::nullopt) const {
    return jest() ? ocenZnacznik(fd_, nazwa_, znacznik_, otwierany) : Ocena::NIE;
  }

 private:
  std::string nazwa_;
  int fd_ = -1;
  bool zablokowana_ = false;
  bool oznaczona_ = false;
  Znacznik znacznik_;
};

namespace {

// A new empty folder beside the store, named for the user to find:
// "x_fstore (unfinished Save As 2026-12-16 17.30.05)". No project file maps
// to it (a store's name ends in "_fstore"), and no cleaner takes it.
std::string nowyFolderOdlozony(const fs::path& magazyn) {
  const std::time_t teraz = std::time(nullptr);
  std::tm czas{};
  ::localtime_r(&teraz, &czas);
  char data[32];
  std::strftime(data, sizeof data, "%Y-%m-%d %H.%M.%S", &czas);
  const std::string nazwa = magazyn.filename().string();
  for (int n = 1; n <= 1000; ++n) {
    const std::string przyrostek =
        std::string(" (unfinished Save As ") + data + (n > 1 ? ", " + std::to_string(n) : "") + ")";
    const fs::path sciezka =
        magazyn.parent_path() / (std::string(poczatekNazwy(nazwa, NAME_MAX - przyrostek.size())) + przyrostek);
    if (::mkdir(sciezka.c_str(), 0700) == 0) return sciezka.string();
    if (errno != EEXIST) throw std::system_error(errno, std::generic_category(), sciezka.string());
  }
  throw std::system_error(EEXIST, std::generic_category(), magazyn.string());
}

// Renames, never over anything that is there; on a file system without the
// flag, only where nothing is.
bool przeniesBezZastapienia(const std::string& z, const std::string& na) {
  if (::renameat2(AT_FDCWD, z.c_str(), AT_FDCWD, na.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  struct stat st {};
  return ::lstat(na.c_str(), &st) != 0 && errno == ENOENT && ::rename(z.c_str(), na.c_str()) == 0;
}

// Sets the leftover open as `fd` aside: it is renamed over a new empty folder
// of the visible form (a plain rename, which every file system has) and its
// mark goes. Returns where it is now; empty when it held nothing but its
// mark, which then goes whole; nothing when what stands there is not the
// leftover (checked before the rename, and after it, when it is put back).
// Raises where it cannot be moved.
std::optional<std::string> odlozPozostalosc(int fd, const fs::path& magazyn,
                                            const std::function<void()>& poPrzeniesieniu) {
  if (!czyToSamo(magazyn.string(), fd)) return std::nullopt;
  const std::string obok = nowyFolderOdlozony(magazyn);
  if (::rename(magazyn.c_str(), obok.c_str()) != 0) {
    const int kod = errno;
    ::rmdir(obok.c_str());
    throw std::system_error(kod, std::generic_category(), magazyn.string());
  }
  if (!czyToSamo(obok, fd)) {
    // Something else stood there by now: it goes back as it was.
    if (!przeniesBezZastapienia(obok, magazyn.string())) {
      tk::logError("cannot put back " + magazyn.string() + " from " + obok + ": " + std::strerror(errno));
    }
    return std::nullopt;
  }
  if (poPrzeniesieniu) poPrzeniesieniu();
  usunZnakTymczasowegoFolderu(fd);
  if (::unlinkat(fd, kZnacznikZapisuJako, 0) != 0 && errno != ENOENT) {
    tk::logWarning("cannot remove " + (fs::path(obok) / kZnacznikZapisuJako).string() + ": " + std::strerror(errno));
  }
  ::fsync(fd);
  const bool pusty = ::rmdir(obok.c_str()) == 0;
  utrwalFolder(magazyn.parent_path().string());
  if (pusty) return std::string();
  tk::logInfo("set aside " + magazyn.string() + " as " + obok + ": a Save As put it there and did not finish");
  return obok;
}

std::string tekstOdlozenia(const std::string& magazyn, const std::string& gdzie) {
  return tk::toUtf8(
      tk::fill(tk::tr("DOCUMENT_FILESTORE_%s_SET_ASIDE_AS_%s"), {tk::fromUtf8(magazyn), tk::fromUtf8(gdzie)}));
}

// What a marked store comes to when its project opens, or a file is about
// to be copied into it.
enum class Decyzja { PRZYJMIJ, ZOSTAW, ODLOZ };

// A finished store is never set aside: the one made with this very file
// loses its mark (no later Save As to this name may take it), another
// name's keeps it, and so does one of which nothing can be told. A store
// marked for anything else is a copy whose Save As never finished: it is set
// aside, so that the project opens as it was saved, without it.
Decyzja decyduj(const Znacznik& z, Ocena ocena, const std::string& sciezkaPliku, const std::string& uuid,
                const std::optional<Tozsamosc>& otwierany) {
  if (ocena == Ocena::NIE_WIADOMO) return Decyzja::ZOSTAW;
  const bool tenPlik = otwierany && z.wezel && *otwierany == *z.wezel;
  if (z.plik) {
    if (ocena != Ocena::GOTOWY) return Decyzja::ODLOZ;
    return tenPlik || z.plik->nazwa == nazwaWFolderze(sciezkaPliku) ? Decyzja::PRZYJMIJ : Decyzja::ZOSTAW;
  }
  // The older forms: the project's uuid, with the file's device and inode.
  const bool tenProjekt = !uuid.empty() && z.projekt == uuid;
  if (tenProjekt && (!z.wezel || tenPlik)) return Decyzja::PRZYJMIJ;
  return ocena == Ocena::GOTOWY ? Decyzja::ZOSTAW : Decyzja::ODLOZ;
}

// The mark held by the live Save As that wrote it, or none.
bool znacznikTrzymany(int fd) {
  const int plik = ::openat(fd, kZnacznikZapisuJako, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (plik < 0) return false;
  const bool trzymany = ::flock(plik, LOCK_EX | LOCK_NB) != 0;
  ::close(plik);
  return trzymany;
}

}  // namespace

MagazynZapisuJako::MagazynZapisuJako(const std::string& magazyn, const std::string& sciezkaPliku, bool zMagazynem,
                                     Etap etap)
    : magazyn_(magazyn), sciezkaPliku_(sciezkaPliku), zMagazynem_(zMagazynem), etap_(std::move(etap)) {
  std::error_code ec;
  if (fs::exists(fs::symlink_status(magazyn_, ec))) {
    pozostalosc_ = std::make_unique<Pozostalosc>(magazyn_);
    if (!pozostalosc_->jest() || pozostalosc_->ocena() != Ocena::NIE) {
      pozostalosc_.reset();
      if (zMagazynem_) throw std::system_error(EEXIST, std::generic_category(), magazyn_);
    }
  }
}

MagazynZapisuJako::~MagazynZapisuJako() {
  if (znacznik_ >= 0) ::close(znacznik_);
}

bool MagazynZapisuJako::kopiuje() const { return kopia_ != nullptr; }

std::vector<std::string> MagazynZapisuJako::skopiuj(const std::string& zrodlo,
                                                    const std::function<void()>& podczasZapisu) {
  std::vector<std::string> pominiete;
  if (zMagazynem_) {
    kopia_ = std::make_unique<TymczasowyFolder>(magazyn_);
    // Whatever stands at the names of the copy's own files (a link to a file
    // of the user's, in a project received from elsewhere) stays behind.
    Narzedzia::kopiujFolder(zrodlo, kopia_->sciezka(), &pominiete, podczasZapisu, magazyn_,
                            {kZnacznikZapisuJako, kZnakTymczasowegoFolderu});
    etap(EtapZapisuJako::SKOPIOWANO);
  } else {
    usunPorzuconeFoldery(magazyn_);
  }
  return pominiete;
}

void MagazynZapisuJako::oznacz(const std::string& uuid, const PlikZapisuJako& plik) {
  if (!kopia_) return;
  // Made new in the very folder held, following no link: nothing but this
  // mark is ever written.
  const std::string sciezka = (fs::path(kopia_->sciezka()) / kZnacznikZapisuJako).string();
  znacznik_ = utworzPlikW(kopia_->fd(), kZnacznikZapisuJako, trescZnacznika(uuid, nazwaWFolderze(sciezkaPliku_), plik),
                          sciezka);
  // Held before the folder goes in place, so that no plain save sees it free;
  // a file system without locks leaves it unheld, as it does the folder.
  if (::flock(znacznik_, LOCK_EX | LOCK_NB) != 0)
    tk::logWarning("cannot lock " + sciezka + ": " + std::strerror(errno));
  if (::fsync(znacznik_) != 0) throw std::system_error(errno, std::generic_category(), sciezka);
  ::fsync(kopia_->fd());
}

void MagazynZapisuJako::postawNaMiejscu() {
  if (!kopia_) return;
  const auto zajety = [this] { return std::system_error(EEXIST, std::generic_category(), magazyn_); };
  if (pozostalosc_) {
    // Its project saved meanwhile: the store is that project's now.
    if (!pozostalosc_->nadalOznaczona()) throw zajety();
    const std::optional<std::string> gdzie =
        odlozPozostalosc(pozostalosc_->fd(), magazyn_, [this] { etap(EtapZapisuJako::WYMIENIONO); });
    if (!gdzie) throw zajety();
    odlozona_ = *gdzie;
    etap(EtapZapisuJako::ODSUNIETO_POZOSTALOSC);
  }
  kopia_->przeniesNaMiejsce();
  utrwalFolder(fs::path(magazyn_).parent_path().string());
  etap(EtapZapisuJako::MAGAZYN_NA_MIEJSCU);
}

void MagazynZapisuJako::plikNaMiejscu() noexcept {
  if (!kopia_) return;
  kopia_->zachowaj();
  usunZnacznik(kopia_->fd(), magazyn_);
}

std::string MagazynZapisuJako::wycofaj() noexcept {
  // A leftover set aside stays where the user sees it.
  if (!odlozona_.empty()) tk::logWarning("the Save As failed; " + tekstOdlozenia(magazyn_, odlozona_));
  // A copy that never stood at the store's name goes with its object.
  if (!kopia_ || !kopia_->naMiejscu()) return {};
  // One that did may hold what others put into it by now: it is set aside
  // as a leftover is, and only if it still stands there; whatever else
  // stands at the store's name is not this run's to touch.
  kopia_->zachowaj();
  try {
    const std::optional<std::string> gdzie = odlozPozostalosc(kopia_->fd(), magazyn_, {});
    if (!gdzie) {
      tk::logError("the Save As failed; " + magazyn_ +
                   " is no longer its copy of the file storage folder, left as it is");
      return {};
    }
    if (gdzie->empty()) return {};
    tk::logWarning("the Save As failed; its copy of the file storage folder " + magazyn_ + " was set aside as " +
                   *gdzie);
    return tk::toUtf8(tk::fill(tk::tr("DOCUMENT_SAVE_AS_FAILED_FILESTORE_%s_SET_ASIDE_AS_%s"),
                               {tk::fromUtf8(magazyn_), tk::fromUtf8(*gdzie)}));
  } catch (const std::exception& e) {
    tk::logError("the Save As failed; its copy of the file storage folder stays at " + magazyn_ + ": " + e.what());
  }
  return {};
}

void MagazynZapisuJako::zakoncz(std::string& ostrzezenie, std::string& uwaga) {
  if (!kopia_ && !pozostalosc_) zapisanoPlik(magazyn_);
  if (!pozostalosc_) return;
  if (!kopia_) {
    try {
      odlozona_ = odlozPozostalosc(pozostalosc_->fd(), magazyn_, {}).value_or("");
    } catch (const std::exception& e) {
      // The leftover stays where it is; opening the file sets it aside.
      const std::string blad = e.what();
      ostrzezenie += (ostrzezenie.empty() ? "" : "; ") + blad;
      tk::logWarning("saved, but cannot set aside the unfinished Save As's file storage folder: " + blad);
    }
  }
  etap(EtapZapisuJako::USUWANIE_POZOSTALOSCI);
  if (!odlozona_.empty()) uwaga = tekstOdlozenia(magazyn_, odlozona_);
}

bool MagazynZapisuJako::zajety(const std::string& magazyn) {
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(magazyn, ec))) return false;
  // The store of the file at that name is that project's, marked or not.
  const Pozostalosc p(magazyn);
  return !p.jest() || p.ocena() != Ocena::NIE;
}

bool MagazynZapisuJako::czyPozostalosc(const std::string& magazyn) {
  const Pozostalosc p(bezSeparatora(magazyn));
  return p.jest() && p.ocena() == Ocena::NIE;
}

void MagazynZapisuJako::przyjmijOtwarty(const std::string& magazyn, const std::string& sciezkaPliku,
                                        const std::string& uuid, std::vector<std::u32string>& ostrzezenia) {
  try {
    const Pozostalosc p(magazyn);
    if (p.wUzyciu()) {
      // A live Save As replaces it, or gives it up if this project saves first.
      tk::logInfo("the file storage folder " + magazyn + " is being replaced by a Save As");
      return;
    }
    if (!p.jest()) return;
    const std::optional<Tozsamosc> otwierany = tozsamoscPliku(sciezkaPliku);
    switch (decyduj(p.znacznik(), p.ocena(otwierany), sciezkaPliku, uuid, otwierany)) {
      case Decyzja::PRZYJMIJ:
        usunZnacznik(p.fd(), magazyn);
        return;
      case Decyzja::ZOSTAW:
        return;
      case Decyzja::ODLOZ:
        break;
    }
    const std::optional<std::string> gdzie = odlozPozostalosc(p.fd(), magazyn, {});
    if (gdzie && !gdzie->empty()) ostrzezenia.push_back(tk::fromUtf8(tekstOdlozenia(magazyn, *gdzie)));
  } catch (const std::exception& e) {
    tk::logWarning(std::string("cannot set aside an unfinished Save As's file storage folder: ") + e.what());
  }
}

void MagazynZapisuJako::zapisanoPlik(const std::string& magazyn) {
  const int fd = ::open(magazyn.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return;
  if (!znacznikTrzymany(fd)) usunZnacznik(fd, magazyn);
  ::close(fd);
}

DodanieDoMagazynu::DodanieDoMagazynu(const std::string& magazyn, const std::string& sciezkaPliku,
                                     const std::string& uuid) {
  const fs::path m = bezSeparatora(magazyn);
  const std::optional<Tozsamosc> otwierany = tozsamoscPliku(sciezkaPliku);
  for (int proba = 0;; ++proba) {
    // Anything that keeps changing under the check is left to the user.
    if (proba >= 16) throw std::system_error(EBUSY, std::generic_category(), m.string());
    int fd = ::open(m.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) {
      // Made here and then held as any other: a Save As's store never lands on it.
      fs::create_directories(m.parent_path());
      if (::mkdir(m.c_str(), 0777) != 0 && errno != EEXIST) {
        throw std::system_error(errno, std::generic_category(), m.string());
      }
      continue;
    }
    if (fd < 0) {
      // A link, which no Save As ever takes, is used as it is; anything else
      // fails where the copy goes.
      if (errno == ELOOP || errno == ENOTDIR) return;
      throw std::system_error(errno, std::generic_category(), m.string());
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const int kod = errno;
      ::close(fd);
      if (kod != EWOULDBLOCK) throw std::system_error(kod, std::generic_category(), m.string());
      throw std::runtime_error(
          tk::toUtf8(tk::fill(tk::tr("DOCUMENT_FILESTORE_%s_BEING_REPLACED_BY_SAVE_AS"), {tk::fromUtf8(m.string())})));
    }
    if (!czyToSamo(m.string(), fd)) {
      ::close(fd);
      continue;
    }
    const std::optional<Znacznik> z = czytajZnacznik(fd);
    Decyzja decyzja = Decyzja::ZOSTAW;
    if (z) {
      decyzja = decyduj(*z, ocenZnacznik(fd, m.filename().string(), *z, otwierany), sciezkaPliku, uuid, otwierany);
    }
    if (decyzja == Decyzja::PRZYJMIJ) usunZnacznik(fd, m.string());
    if (decyzja != Decyzja::ODLOZ) {
      fd_ = fd;
      return;
    }
    std::optional<std::string> gdzie;
    try {
      gdzie = odlozPozostalosc(fd, m, {});
    } catch (...) {
      ::close(fd);
      throw;
    }
    ::close(fd);
    if (gdzie && !gdzie->empty()) {
      ostrzezenie_ += (ostrzezenie_.empty() ? "" : "; ") + tekstOdlozenia(m.string(), *gdzie);
    }
  }
}

DodanieDoMagazynu::~DodanieDoMagazynu() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace velmora
