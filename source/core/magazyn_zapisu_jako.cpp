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

#include "core/narzedzia.h"
#include "core/pliki/kopia.h"
#include "core/pliki/nazwa_magazynu.h"
#include "core/pliki/trzymany_folder.h"
#include "core/pliki/wpis_tymczasowy.h"
#include "toolkit/base/logger.h"
#include "toolkit/base/translator.h"
#include "toolkit/base/utf.h"

namespace velmora {

namespace fs = std::filesystem;
using pliki::Deskryptor;
using pliki::Tozsamosc;
using pliki::TrzymanyFolder;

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

// The file a project was opened from (through a link, the file itself).
std::optional<Tozsamosc> tozsamoscPliku(const std::string& sciezka) {
  struct stat st {};
  if (sciezka.empty() || ::stat(sciezka.c_str(), &st) != 0) return std::nullopt;
  return Tozsamosc::z(st);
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
    wynik = std::string(klucz) + std::string(pliki::poczatekNazwy(wartosc, najwiecej));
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

// The mark in `magazyn`: a regular file, not a link, with the first line.
std::optional<Znacznik> czytajZnacznik(const TrzymanyFolder& magazyn) {
  const std::optional<std::string> caly = magazyn.czytajKrotki(kZnacznikZapisuJako, 4096);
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
void usunZnacznik(const TrzymanyFolder& magazyn) {
  if (!czytajZnacznik(magazyn)) return;
  pliki::zdejmijZnakFolderu(magazyn);
  if (!magazyn.usunPlik(kZnacznikZapisuJako) && errno != ENOENT) {
    tk::logWarning("cannot remove " + magazyn.sciezkaDo(kZnacznikZapisuJako) + ": " + std::strerror(errno));
    return;
  }
  magazyn.utrwal();
}

// The folder a store is in (held) and its name there; nothing (errno set)
// where that folder cannot be opened.
std::optional<TrzymanyFolder> folderMagazynu(const std::string& magazyn, std::string& nazwa) {
  const fs::path m(pliki::bezSeparatora(magazyn));
  nazwa = m.filename().string();
  const std::string rodzic = m.parent_path().string();
  return TrzymanyFolder::sprobuj(rodzic.empty() ? "." : rodzic, true);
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
Ocena ocenPlik(const TrzymanyFolder& folder, const std::string& nazwaMagazynu, const PlikZnacznika& plik,
               const std::optional<Tozsamosc>& wezel) {
  const std::string& n = plik.nazwa;
  if (!pliki::czyJednaNazwa(n) || n.size() > NAME_MAX || !pliki::czyMagazynNazwy(n, nazwaMagazynu)) {
    return Ocena::NIE;
  }
  const std::optional<struct stat> jest = folder.stan(n);
  if (!jest) return errno == ENOENT ? Ocena::NIE : Ocena::NIE_WIADOMO;
  const struct stat st = *jest;
  if (wezel && Tozsamosc::z(st) == *wezel) return Ocena::GOTOWY;
  if (!S_ISREG(st.st_mode)) return Ocena::NIE_WIADOMO;
  const auto rozmiar = static_cast<std::uint64_t>(st.st_size);
  if (plik.rozmiar && rozmiar != *plik.rozmiar) return Ocena::NIE;
  if (rozmiar > kNajwiekszyCzytanyPlik) return Ocena::NIE_WIADOMO;
  const Deskryptor plikFd = folder.otworzPlik(n, O_RDONLY | O_NONBLOCK);
  if (!plikFd) return Ocena::NIE_WIADOMO;
  const int fd = plikFd.fd();
  struct stat otwarty {};
  Ocena wynik = Ocena::NIE_WIADOMO;
  if (::fstat(fd, &otwarty) == 0 && S_ISREG(otwarty.st_mode) && Tozsamosc::z(otwarty) == Tozsamosc::z(st) &&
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
  return wynik;
}

// The older form names the file by device and inode alone: it is in place
// where any name beside the store that maps to it is that file.
Ocena szukajWezla(const TrzymanyFolder& folder, const std::string& nazwaMagazynu, const Tozsamosc& wezel) {
  std::vector<std::string> nazwy;
  try {
    nazwy = folder.nazwy();
  } catch (const std::system_error&) {
    return Ocena::NIE_WIADOMO;
  }
  for (const std::string& nazwa : nazwy) {
    if (!pliki::czyMagazynNazwy(nazwa, nazwaMagazynu)) continue;
    const std::optional<struct stat> st = folder.stan(nazwa);
    if (st && Tozsamosc::z(*st) == wezel) return Ocena::GOTOWY;
  }
  return Ocena::NIE;
}

// The mark of `magazyn`, checked against the files beside it and the
// project file being opened (when one is).
Ocena ocenZnacznik(const TrzymanyFolder& magazyn, const std::string& nazwaMagazynu, const Znacznik& z,
                   const std::optional<Tozsamosc>& otwierany) {
  if (otwierany && z.wezel && *otwierany == *z.wezel) return Ocena::GOTOWY;
  if (!z.plik && !z.wezel) return Ocena::NIE;
  // Wherever the folder is now.
  const std::optional<TrzymanyFolder> folder = magazyn.rodzic();
  if (!folder) return Ocena::NIE_WIADOMO;
  return z.plik ? ocenPlik(*folder, nazwaMagazynu, *z.plik, z.wezel) : szukajWezla(*folder, nazwaMagazynu, *z.wezel);
}

}  // namespace

// A store left by a Save As that did not finish, held locked (exclusively,
// as a live Save As holds its own) from its check until this object goes:
// no other run can take it meanwhile, and what is later set aside is
// confirmed to be this very folder.
class Pozostalosc {
 public:
  // `nazwa` in the held `rodzic`: a real folder, never one reached through a link.
  Pozostalosc(const TrzymanyFolder& rodzic, const std::string& nazwa) : nazwa_(nazwa) {
    std::optional<TrzymanyFolder> f = rodzic.sprobujFolder(nazwa);
    if (!f) return;
    zablokowana_ = ::flock(f->fd(), LOCK_EX | LOCK_NB) != 0;
    std::optional<Znacznik> z = czytajZnacznik(*f);
    oznaczona_ = z.has_value();
    if (z) znacznik_ = std::move(*z);
    if (!zablokowana_ && oznaczona_) folder_ = std::move(f);
  }
  // The same for the store at `magazyn`.
  explicit Pozostalosc(const std::string& magazyn) {
    std::string nazwa;
    const std::optional<TrzymanyFolder> rodzic = folderMagazynu(magazyn, nazwa);
    if (rodzic) *this = Pozostalosc(*rodzic, nazwa);
  }
  Pozostalosc(Pozostalosc&&) = default;
  Pozostalosc& operator=(Pozostalosc&&) = default;

  // Marked, and no live run holds it.
  bool jest() const { return folder_.has_value(); }
  // Marked, but a live run holds it.
  bool wUzyciu() const { return oznaczona_ && zablokowana_; }
  const Znacznik& znacznik() const { return znacznik_; }
  const TrzymanyFolder& folder() const { return *folder_; }
  // Still marked (an open of its project or a save takes the mark away).
  bool nadalOznaczona() const { return jest() && czytajZnacznik(*folder_).has_value(); }
  // Whether the Save As that made it died after its file was in place, so
  // that the store is that file's (whichever name it is looked at from), or
  // is known not to have, or nothing can be told.
  Ocena ocena(const std::optional<Tozsamosc>& otwierany = std::nullopt) const {
    return jest() ? ocenZnacznik(*folder_, nazwa_, znacznik_, otwierany) : Ocena::NIE;
  }

 private:
  std::string nazwa_;
  std::optional<TrzymanyFolder> folder_;
  bool zablokowana_ = false;
  bool oznaczona_ = false;
  Znacznik znacznik_;
};

namespace {

// A new empty folder beside the store in `rodzic`, named for the user to
// find: "x_fstore (unfinished Save As 2026-12-16 17.30.05)". No project file
// maps to it (a store's name ends in "_fstore"), and no cleaner takes it.
// Returns its name.
std::string nowyFolderOdlozony(const TrzymanyFolder& rodzic, const std::string& nazwa) {
  const std::time_t teraz = std::time(nullptr);
  std::tm czas{};
  ::localtime_r(&teraz, &czas);
  char data[32];
  std::strftime(data, sizeof data, "%Y-%m-%d %H.%M.%S", &czas);
  for (int n = 1; n <= 1000; ++n) {
    const std::string przyrostek =
        std::string(" (unfinished Save As ") + data + (n > 1 ? ", " + std::to_string(n) : "") + ")";
    const std::string obok = std::string(pliki::poczatekNazwy(nazwa, NAME_MAX - przyrostek.size())) + przyrostek;
    if (rodzic.utworzFolder(obok, 0700)) return obok;
    if (errno != EEXIST) pliki::bladSystemu(errno, rodzic.sciezkaDo(obok));
  }
  pliki::bladSystemu(EEXIST, rodzic.sciezkaDo(nazwa));
}

// Sets the leftover `pozostalosc`, at `nazwa` in `rodzic`, aside: it is
// renamed over a new empty folder of the visible form (a plain rename, which
// every file system has) and its mark goes. Returns where it is now; empty
// when it held nothing but its mark, which then goes whole; nothing when
// what stands there is not the leftover (checked before the rename, and
// after it, when it is put back). Raises where it cannot be moved.
std::optional<std::string> odlozPozostalosc(const TrzymanyFolder& pozostalosc, const TrzymanyFolder& rodzic,
                                            const std::string& nazwa, const std::function<void()>& poPrzeniesieniu) {
  if (!rodzic.ten(nazwa, pozostalosc.fd())) return std::nullopt;
  const std::string obok = nowyFolderOdlozony(rodzic, nazwa);
  if (!rodzic.zastap(nazwa, rodzic, obok)) {
    const int kod = errno;
    rodzic.usunFolder(obok);
    pliki::bladSystemu(kod, rodzic.sciezkaDo(nazwa));
  }
  if (!rodzic.ten(obok, pozostalosc.fd())) {
    // Something else stood there by now: it goes back as it was.
    if (!rodzic.przemianuj(obok, rodzic, nazwa)) {
      tk::logError("cannot put back " + rodzic.sciezkaDo(nazwa) + " from " + rodzic.sciezkaDo(obok) + ": " +
                   std::strerror(errno));
    }
    return std::nullopt;
  }
  if (poPrzeniesieniu) poPrzeniesieniu();
  pliki::zdejmijZnakFolderu(pozostalosc);
  if (!pozostalosc.usunPlik(kZnacznikZapisuJako) && errno != ENOENT) {
    tk::logWarning("cannot remove " + rodzic.sciezkaDo(obok) + "/" + kZnacznikZapisuJako + ": " + std::strerror(errno));
  }
  pozostalosc.utrwal();
  const bool pusty = rodzic.usunFolder(obok);
  rodzic.utrwal();
  if (pusty) return std::string();
  tk::logInfo("set aside " + rodzic.sciezkaDo(nazwa) + " as " + rodzic.sciezkaDo(obok) +
              ": a Save As put it there and did not finish");
  return rodzic.sciezkaDo(obok);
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
bool znacznikTrzymany(const TrzymanyFolder& magazyn) {
  const Deskryptor plik = magazyn.otworzPlik(kZnacznikZapisuJako, O_RDONLY | O_NONBLOCK);
  return plik && ::flock(plik.fd(), LOCK_EX | LOCK_NB) != 0;
}

}  // namespace

namespace {

std::error_code kodBledu(const std::exception& blad) {
  if (const auto* systemowy = dynamic_cast<const std::system_error*>(&blad)) return systemowy->code();
  return std::error_code(EIO, std::generic_category());
}

// The system's reason alone, without the entry it names (which may be the
// Save As's own temporary one); any other error's own text.
std::string powodBledu(const std::exception& blad) {
  const auto* systemowy = dynamic_cast<const std::system_error*>(&blad);
  if (!systemowy) return blad.what();
  const std::error_code& kod = systemowy->code();
  if (kod.category() == std::generic_category() || kod.category() == std::system_category()) {
    return Narzedzia::powodSystemowy(kod.value());
  }
  return kod.message();
}

}  // namespace

BladZapisuJako::BladZapisuJako(const std::exception& blad, const std::string& sciezkaPliku, const std::string& uwaga)
    : std::system_error(kodBledu(blad)),
      tekst_(uwaga.empty() ? std::string(blad.what()) : blad.what() + std::string("\n") + uwaga),
      komunikat_(
          tk::toUtf8(tk::fill(tk::tr("DOCUMENT_SAVE_AS_PROJECT_NOT_SAVED_AS_%s_BECAUSE_%s"),
                              {tk::fromUtf8(Narzedzia::doPokazania(sciezkaPliku)), tk::fromUtf8(powodBledu(blad))}))) {
  if (!uwaga.empty()) komunikat_ += "\n" + uwaga;
}

MagazynZapisuJako::MagazynZapisuJako(const std::string& magazyn, const std::string& sciezkaPliku, bool zMagazynem,
                                     Etap etap)
    : magazyn_(magazyn), sciezkaPliku_(sciezkaPliku), zMagazynem_(zMagazynem), etap_(std::move(etap)) {
  // A folder that cannot be opened is told by the project file's own save.
  rodzic_ = folderMagazynu(magazyn_, nazwa_);
  if (rodzic_ && rodzic_->stan(nazwa_)) {
    pozostalosc_ = std::make_unique<Pozostalosc>(*rodzic_, nazwa_);
    if (!pozostalosc_->jest() || pozostalosc_->ocena() != Ocena::NIE) {
      pozostalosc_.reset();
      if (zMagazynem_) throw std::system_error(EEXIST, std::generic_category(), magazyn_);
    }
  }
}

MagazynZapisuJako::~MagazynZapisuJako() = default;

bool MagazynZapisuJako::kopiuje() const { return kopia_ != nullptr; }

std::vector<std::string> MagazynZapisuJako::skopiuj(const std::string& zrodlo,
                                                    const std::function<void()>& podczasZapisu,
                                                    const TrzymanyFolder* przezDowiazanie) {
  std::vector<std::string> pominiete;
  if (!zMagazynem_) return pominiete;
  if (!rodzic_) rodzic_ = TrzymanyFolder::otworz(fs::path(magazyn_).parent_path().string(), true);
  const TrzymanyFolder z = przezDowiazanie ? przezDowiazanie->kopia() : TrzymanyFolder::otworz(zrodlo);
  kopia_ = std::make_unique<pliki::TymczasowyFolder>(*rodzic_, nazwa_);
  // Whatever stands at the names of the copy's own files (a link to a file
  // of the user's, in a project received from elsewhere) stays behind.
  pliki::OpcjeKopiiDrzewa opcje;
  opcje.postep = podczasZapisu;
  opcje.pominWKorzeniu = {kZnacznikZapisuJako, pliki::kZnakFolderu};
  opcje.celWBledach = magazyn_;
  pliki::kopiujDrzewo(z, kopia_->folder(), opcje, &pominiete);
  // The copy's own folder takes the source's mode too, and stays writable
  // to its owner: what the copy is for goes on writing in it.
  struct stat st {};
  if (::fstat(z.fd(), &st) != 0) pliki::bladSystemu(errno, z.sciezka());
  if (::fchmod(kopia_->fd(), (st.st_mode & 07777 & ~pliki::biezacaMaska()) | S_IWUSR) != 0) {
    pliki::bladSystemu(errno, magazyn_);
  }
  // One flush of the whole copy before anything is renamed into place.
  pliki::utrwalSystemPlikow(kopia_->folder(), magazyn_, podczasZapisu);
  etap(EtapZapisuJako::SKOPIOWANO);
  return pominiete;
}

void MagazynZapisuJako::oznacz(const std::string& uuid, const PlikZapisuJako& plik) {
  if (!kopia_) return;
  // Made new in the very folder held, following no link: nothing but this
  // mark is ever written.
  const std::string sciezka = kopia_->folder().sciezkaDo(kZnacznikZapisuJako);
  znacznik_ = kopia_->folder().utworzPlik(kZnacznikZapisuJako, 0666);
  const std::string tresc = trescZnacznika(uuid, nazwaWFolderze(sciezkaPliku_), plik);
  for (std::size_t zapisano = 0; zapisano < tresc.size();) {
    const ssize_t n = ::write(znacznik_.fd(), tresc.data() + zapisano, tresc.size() - zapisano);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) pliki::bladSystemu(n < 0 ? errno : EIO, sciezka);
    zapisano += static_cast<std::size_t>(n);
  }
  // Held before the folder goes in place, so that no plain save sees it free;
  // a file system without locks leaves it unheld, as it does the folder.
  if (::flock(znacznik_.fd(), LOCK_EX | LOCK_NB) != 0) {
    tk::logWarning("cannot lock " + sciezka + ": " + std::strerror(errno));
  }
  if (::fsync(znacznik_.fd()) != 0) pliki::bladSystemu(errno, sciezka);
  // The mark is on disk before the store can go in place, or the Save As stops.
  if (const int kod = kopia_->folder().utrwal(); kod != 0) pliki::bladSystemu(kod, kopia_->sciezka());
}

void MagazynZapisuJako::postawNaMiejscu() {
  if (!kopia_) return;
  const auto zajety = [this] { return std::system_error(EEXIST, std::generic_category(), magazyn_); };
  if (pozostalosc_) {
    // Its project saved meanwhile: the store is that project's now.
    if (!pozostalosc_->nadalOznaczona()) throw zajety();
    const std::optional<std::string> gdzie =
        odlozPozostalosc(pozostalosc_->folder(), *rodzic_, nazwa_, [this] { etap(EtapZapisuJako::WYMIENIONO); });
    if (!gdzie) throw zajety();
    odlozona_ = *gdzie;
    etap(EtapZapisuJako::ODSUNIETO_POZOSTALOSC);
  }
  kopia_->przeniesNaMiejsce();
  rodzic_->utrwal();
  etap(EtapZapisuJako::MAGAZYN_NA_MIEJSCU);
}

void MagazynZapisuJako::plikNaMiejscu() noexcept {
  if (!kopia_) return;
  kopia_->zachowaj();
  usunZnacznik(kopia_->folder());
}

std::string MagazynZapisuJako::wycofaj() noexcept {
  std::string uwaga;
  // A leftover set aside stays where the user sees it, and is told.
  if (!odlozona_.empty()) {
    uwaga = tekstOdlozenia(magazyn_, odlozona_);
    tk::logWarning("the Save As failed; " + uwaga);
  }
  // A copy that never stood at the store's name goes with its object.
  if (!kopia_ || !kopia_->naMiejscu()) return uwaga;
  const auto dodaj = [&uwaga](const std::string& tekst) { uwaga += (uwaga.empty() ? "" : "\n") + tekst; };
  // One that did may hold what others put into it by now: it is set aside
  // as a leftover is, and only if it still stands there; whatever else
  // stands at the store's name is not this run's to touch.
  kopia_->zachowaj();
  try {
    const std::optional<std::string> gdzie = odlozPozostalosc(kopia_->folder(), *rodzic_, nazwa_, {});
    if (!gdzie) {
      tk::logError("the Save As failed; " + magazyn_ +
                   " is no longer its copy of the file storage folder, left as it is");
      return uwaga;
    }
    if (gdzie->empty()) return uwaga;
    tk::logWarning("the Save As failed; its copy of the file storage folder " + magazyn_ + " was set aside as " +
                   *gdzie);
    dodaj(tk::toUtf8(tk::fill(tk::tr("DOCUMENT_SAVE_AS_FAILED_FILESTORE_%s_SET_ASIDE_AS_%s"),
                              {tk::fromUtf8(magazyn_), tk::fromUtf8(*gdzie)})));
  } catch (const std::exception& e) {
    tk::logError("the Save As failed; its copy of the file storage folder stays at " + magazyn_ + ": " + e.what());
  }
  return uwaga;
}

void MagazynZapisuJako::zakoncz(std::string& ostrzezenie, std::string& uwaga) {
  if (!kopia_ && !pozostalosc_) zapisanoPlik(magazyn_);
  if (!pozostalosc_) return;
  if (!kopia_) {
    try {
      odlozona_ = odlozPozostalosc(pozostalosc_->folder(), *rodzic_, nazwa_, {}).value_or("");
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
  std::string nazwa;
  const std::optional<TrzymanyFolder> rodzic = folderMagazynu(magazyn, nazwa);
  if (!rodzic || !rodzic->stan(nazwa)) return false;
  // The store of the file at that name is that project's, marked or not.
  const Pozostalosc p(*rodzic, nazwa);
  return !p.jest() || p.ocena() != Ocena::NIE;
}

bool MagazynZapisuJako::czyPozostalosc(const std::string& magazyn) {
  const Pozostalosc p(magazyn);
  return p.jest() && p.ocena() == Ocena::NIE;
}

void MagazynZapisuJako::przyjmijOtwarty(const std::string& magazyn, const std::string& sciezkaPliku,
                                        const std::string& uuid, std::vector<std::u32string>& ostrzezenia) {
  try {
    std::string nazwa;
    const std::optional<TrzymanyFolder> rodzic = folderMagazynu(magazyn, nazwa);
    if (!rodzic) return;
    const Pozostalosc p(*rodzic, nazwa);
    if (p.wUzyciu()) {
      // A live Save As replaces it, or gives it up if this project saves first.
      tk::logInfo("the file storage folder " + magazyn + " is being replaced by a Save As");
      return;
    }
    if (!p.jest()) return;
    const std::optional<Tozsamosc> otwierany = tozsamoscPliku(sciezkaPliku);
    switch (decyduj(p.znacznik(), p.ocena(otwierany), sciezkaPliku, uuid, otwierany)) {
      case Decyzja::PRZYJMIJ:
        usunZnacznik(p.folder());
        return;
      case Decyzja::ZOSTAW:
        return;
      case Decyzja::ODLOZ:
        break;
    }
    const std::optional<std::string> gdzie = odlozPozostalosc(p.folder(), *rodzic, nazwa, {});
    if (gdzie && !gdzie->empty()) ostrzezenia.push_back(tk::fromUtf8(tekstOdlozenia(magazyn, *gdzie)));
  } catch (const std::exception& e) {
    tk::logWarning(std::string("cannot set aside an unfinished Save As's file storage folder: ") + e.what());
  }
}

void MagazynZapisuJako::zapisanoPlik(const std::string& magazyn) {
  std::string nazwa;
  const std::optional<TrzymanyFolder> rodzic = folderMagazynu(magazyn, nazwa);
  if (!rodzic) return;
  const std::optional<TrzymanyFolder> m = rodzic->sprobujFolder(nazwa);
  if (m && !znacznikTrzymany(*m)) usunZnacznik(*m);
}

DodanieDoMagazynu::DodanieDoMagazynu(const std::string& magazyn, const std::string& sciezkaPliku,
                                     const std::string& uuid) {
  const std::string m = pliki::bezSeparatora(magazyn);
  std::string nazwa;
  rodzic_ = folderMagazynu(m, nazwa);
  if (!rodzic_) {
    // Made where missing, as the store below it is.
    std::error_code ec;
    fs::create_directories(fs::path(m).parent_path(), ec);
    rodzic_ = folderMagazynu(m, nazwa);
    if (!rodzic_) pliki::bladSystemu(errno, m);
  }
  const std::optional<Tozsamosc> otwierany = tozsamoscPliku(sciezkaPliku);
  for (int proba = 0;; ++proba) {
    // Anything that keeps changing under the check is left to the user.
    if (proba >= 16) pliki::bladSystemu(EBUSY, m);
    std::optional<TrzymanyFolder> f = rodzic_->sprobujFolder(nazwa);
    if (!f && errno == ENOENT) {
      // Made here and then held as any other: a Save As's store never lands on it.
      if (!rodzic_->utworzFolder(nazwa, 0777) && errno != EEXIST) pliki::bladSystemu(errno, m);
      continue;
    }
    if (!f) {
      // A link, which no Save As ever takes, is used as it is (a store on
      // another disk); anything else fails here.
      if (errno != ELOOP && errno != ENOTDIR) pliki::bladSystemu(errno, m);
      magazyn_ = TrzymanyFolder::otworz(m, true);
      return;
    }
    if (::flock(f->fd(), LOCK_EX | LOCK_NB) != 0) {
      const int kod = errno;
      if (kod != EWOULDBLOCK) pliki::bladSystemu(kod, m);
      throw std::runtime_error(
          tk::toUtf8(tk::fill(tk::tr("DOCUMENT_FILESTORE_%s_BEING_REPLACED_BY_SAVE_AS"), {tk::fromUtf8(m)})));
    }
    if (!rodzic_->ten(nazwa, f->fd())) continue;
    const std::optional<Znacznik> z = czytajZnacznik(*f);
    Decyzja decyzja = Decyzja::ZOSTAW;
    if (z) decyzja = decyduj(*z, ocenZnacznik(*f, nazwa, *z, otwierany), sciezkaPliku, uuid, otwierany);
    if (decyzja == Decyzja::PRZYJMIJ) usunZnacznik(*f);
    if (decyzja != Decyzja::ODLOZ) {
      magazyn_ = std::move(f);
      return;
    }
    const std::optional<std::string> gdzie = odlozPozostalosc(*f, *rodzic_, nazwa, {});
    if (gdzie && !gdzie->empty()) {
      ostrzezenie_ += (ostrzezenie_.empty() ? "" : "; ") + tekstOdlozenia(m, *gdzie);
    }
  }
}

DodanieDoMagazynu::~DodanieDoMagazynu() = default;

}  // namespace velmora
