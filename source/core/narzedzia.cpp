#include "core/narzedzia.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <system_error>
#include <vector>

#include <fmt/format.h>

#include "core/magazyn_zapisu_jako.h"
#include "core/pliki/kopia.h"
#include "core/pliki/trzymany_folder.h"
#include "core/pliki/wpis_tymczasowy.h"
#include "core/zapis_pliku.h"
#include "toolkit/base/translator.h"
#include "toolkit/base/utf.h"

namespace velmora {

namespace fs = std::filesystem;

namespace {

// Raises the library's own error for a value that is not an object.
WezelJson znajdzCzlonek(const WezelJson& obiekt, const std::string& klucz) {
  if (!obiekt.czyObiekt()) obiekt.bladNieObiekt(klucz);
  return obiekt.znajdz(klucz);
}

template <typename T>
bool domyslnie(T& wynik, bool uzyjDomyslnej, const T& domyslna) {
  if (!uzyjDomyslnej) return false;
  wynik = domyslna;
  return true;
}

// A regular file (links followed), opened without blocking on a FIFO: its
// descriptor and state, or the error naming it.
pliki::Deskryptor otworzZrodlo(const std::string& zrodlo, struct stat& st) {
  auto blad = [&zrodlo](const char* co, int kod) {
    throw fs::filesystem_error(co, fs::path(zrodlo), std::error_code(kod, std::generic_category()));
  };
  pliki::Deskryptor we(::open(zrodlo.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!we) blad("cannot copy", errno);
  if (::fstat(we.fd(), &st) != 0) blad("cannot copy", errno);
  if (!S_ISREG(st.st_mode)) blad("not a regular file", EINVAL);
  return we;
}

// The folder a path is in, held; the file's name there.
pliki::TrzymanyFolder folderPliku(const std::string& sciezka, std::string& nazwa) {
  const fs::path p(sciezka);
  nazwa = p.filename().string();
  const std::string folder = p.parent_path().string();
  return pliki::TrzymanyFolder::otworz(folder.empty() ? "." : folder, true);
}

// The whole copy of the open file `we` over `nazwa` in `folder` through the
// safe writer, with the source's mode and times set before it goes in
// place; a link at that name is replaced, never written through.
void kopiujPrzezBezpiecznyZapis(int we, const struct stat& st, const std::string& zrodlo,
                                const pliki::TrzymanyFolder& folder, const std::string& nazwa, const std::string& cel) {
  BezpiecznyZapis zapis(folder, nazwa, cel);
  pliki::kopiujDane(we, st, zapis.fd(), {}, zrodlo, cel);
  const struct timespec czasy[2] = {st.st_atim, st.st_mtim};
  zapis.ustawTrybICzasy(pliki::trybKopii(st.st_mode, pliki::biezacaMaska()), czasy);
  zapis.zatwierdz();
}

// Absolute, normalised, with the links of the part that exists resolved.
fs::path rozwiazana(const std::string& sciezka) {
  std::error_code ec;
  fs::path p = fs::absolute(fs::path(Narzedzia::normalizujSciezke(sciezka)), ec);
  if (ec) return fs::path(sciezka).lexically_normal();
  fs::path r = fs::weakly_canonical(p, ec);
  if (ec) r = p.lexically_normal();
  while (!r.has_filename() && r.has_relative_path()) r = r.parent_path();
  return r;
}

}  // namespace

bool Narzedzia::odczytajTekst(const WezelJson& obiekt, const std::string& klucz, std::string& wynik, bool uzyjDomyslnej,
                              const std::string& domyslna) {
  wynik.clear();
  const WezelJson v = znajdzCzlonek(obiekt, klucz);
  if (v.czyTekst()) {
    wynik = v.tekst();
    return true;
  }
  return domyslnie(wynik, uzyjDomyslnej, domyslna);
}

bool Narzedzia::odczytajTekstUnicode(const WezelJson& obiekt, const std::string& klucz, std::u32string& wynik,
                                     bool uzyjDomyslnej, const std::u32string& domyslna) {
  wynik.clear();
  const WezelJson v = znajdzCzlonek(obiekt, klucz);
  if (v.czyTekst()) {
    tk::fromUtf8(v.tekst(), wynik);
    return true;
  }
  return domyslnie(wynik, uzyjDomyslnej, domyslna);
}

bool Narzedzia::odczytajLogiczna(const WezelJson& obiekt, const std::string& klucz, bool& wynik, bool uzyjDomyslnej,
                                 bool domyslna) {
  wynik = false;
  const WezelJson v = znajdzCzlonek(obiekt, klucz);
  if (v.czyTekst()) {
    wynik = v.tekst() == "true";
    return true;
  }
  return domyslnie(wynik, uzyjDomyslnej, domyslna);
}

bool Narzedzia::odczytajLiczbeDluga(const WezelJson& obiekt, const std::string& klucz, std::uint64_t& wynik,
                                    bool uzyjDomyslnej, std::uint64_t domyslna) {
  wynik = 0;
  const WezelJson v = znajdzCzlonek(obiekt, klucz);
  if (v.czyLiczbaBezZnaku()) {
    wynik = v.bityLiczby();
    return true;
  }
  if (v.czyLiczbaCalkowita()) return false;  // negative
  return domyslnie(wynik, uzyjDomyslnej, domyslna);
}

bool Narzedzia::odczytajLiczbe(const WezelJson& obiekt, const std::string& klucz, std::int32_t& wynik,
                               bool uzyjDomyslnej, std::int32_t domyslna) {
  wynik = 0;
  const WezelJson v = znajdzCzlonek(obiekt, klucz);
  if (v.czyLiczbaCalkowita()) {
    wynik = static_cast<std::int32_t>(static_cast<std::uint32_t>(v.bityLiczby() & 0xFFFFFFFFu));
    return true;
  }
  return domyslnie(wynik, uzyjDomyslnej, domyslna);
}

std::u32string Narzedzia::dataNaTekst(const DataCzas& data) {
  const CzasLokalny c = data.lokalnie();
  const std::string tekst =
      fmt::format("{}.{:02}.{:02} {:02}:{:02}:{:02}", c.rok, c.miesiac, c.dzien, c.godzina, c.minuta, c.sekunda);
  return std::u32string(tekst.begin(), tekst.end());
}

std::string Narzedzia::katalogDomowy() {
  if (const char* v = std::getenv("USERPROFILE")) return v;
  if (const char* v = std::getenv("HOME")) return v;
  return ".";
}

std::string Narzedzia::normalizujSciezke(const std::string& sciezka) {
  const bool bezwzgledna = !sciezka.empty() && (sciezka[0] == '/' || sciezka[0] == '\\');
  std::vector<std::string> segmenty;
  std::string segment;
  auto zamknij = [&] {
    if (segment.empty() || segment == ".") {
    } else if (segment == ".." && !segmenty.empty() && segmenty.back() != "..") {
      segmenty.pop_back();
    } else if (segment == ".." && bezwzgledna) {
      // Nothing above the root.
    } else {
      segmenty.push_back(segment);
    }
    segment.clear();
  };
  for (char c : sciezka) {
    if (c == '/' || c == '\\') {
      zamknij();
    } else {
      segment += c;
    }
  }
  zamknij();
  std::string wynik = bezwzgledna ? "/" : "";
  for (std::size_t i = 0; i < segmenty.size(); ++i) {
    if (i > 0) wynik += '/';
    wynik += segmenty[i];
  }
  return wynik;
}

bool Narzedzia::czyWewnatrz(const std::string& folder, const std::string& sciezka) {
  const fs::path f = rozwiazana(folder);
  const fs::path p = rozwiazana(sciezka);
  auto it = p.begin();
  for (const fs::path& skladnik : f) {
    if (it == p.end() || *it != skladnik) return false;
    ++it;
  }
  return true;
}

std::string Narzedzia::doPokazania(const std::string& sciezka) {
  std::string wynik;
  wynik.reserve(sciezka.size());
  for (const char c : sciezka) {
    const auto b = static_cast<unsigned char>(c);
    if (c == '\n') {
      wynik += "\\n";
    } else if (c == '\t') {
      wynik += "\\t";
    } else if (b < 0x20 || b == 0x7f) {
      wynik += fmt::format("\\x{:02X}", b);
    } else {
      wynik += c;
    }
  }
  return wynik;
}

std::string Narzedzia::powodSystemowy(int kod) {
  // The reasons a save is most often refused for.
  static const struct {
    int kod;
    const char* klucz;
  } kPowody[] = {{ENOSPC, "UTILS_SYSTEM_ERROR_ENOSPC"},
                 {EDQUOT, "UTILS_SYSTEM_ERROR_EDQUOT"},
                 {EROFS, "UTILS_SYSTEM_ERROR_EROFS"},
                 {EACCES, "UTILS_SYSTEM_ERROR_EACCES"},
                 {EPERM, "UTILS_SYSTEM_ERROR_EPERM"},
                 {EIO, "UTILS_SYSTEM_ERROR_EIO"},
                 {ENOENT, "UTILS_SYSTEM_ERROR_ENOENT"},
                 {EEXIST, "UTILS_SYSTEM_ERROR_EEXIST"},
                 {ENOTDIR, "UTILS_SYSTEM_ERROR_ENOTDIR"},
                 {EISDIR, "UTILS_SYSTEM_ERROR_EISDIR"},
                 {ENAMETOOLONG, "UTILS_SYSTEM_ERROR_ENAMETOOLONG"},
                 {ELOOP, "UTILS_SYSTEM_ERROR_ELOOP"},
                 {EBUSY, "UTILS_SYSTEM_ERROR_EBUSY"},
                 {EFBIG, "UTILS_SYSTEM_ERROR_EFBIG"}};
  for (const auto& p : kPowody) {
    if (p.kod == kod) return tk::toUtf8(tk::tr(p.klucz));
  }
  return std::strerror(kod);
}

std::string Narzedzia::tekstZmienionegoPodczasKopii(const std::string& sciezka) {
  return tk::toUtf8(tk::fill(tk::tr("UTILS_FILE_%s_CHANGED_WHILE_COPIED"), {tk::fromUtf8(doPokazania(sciezka))}));
}

void Narzedzia::kopiujFolder(const std::string& zrodlo, const std::string& cel, std::vector<std::string>* pominiete,
                             const std::function<void()>& poKazdym, const std::string& celWBledach,
                             const std::vector<std::string>& pominWKorzeniu) {
  const std::string z = normalizujSciezke(zrodlo);
  const std::string c = normalizujSciezke(cel);
  if (z.empty() || czyWewnatrz(z, c)) {
    throw std::runtime_error(tk::toUtf8(tk::tr("UTILS_CANT_SAVE_FOLDER_IN_ITS_SUBFOLDER")));
  }
  // The source itself may be reached through a link; what lies inside is not followed.
  struct stat st {};
  if (::stat(z.c_str(), &st) != 0) {
    throw fs::filesystem_error("cannot copy", fs::path(z), std::error_code(errno, std::generic_category()));
  }
  const std::string nazwaCelu = celWBledach.empty() ? c : normalizujSciezke(celWBledach);
  if (!S_ISDIR(st.st_mode)) {
    kopiujPlik(z, c);
    return;
  }
  fs::create_directories(fs::path(c));
  const pliki::TrzymanyFolder zrodlowy = pliki::TrzymanyFolder::otworz(z, true);
  const pliki::TrzymanyFolder docelowy = pliki::TrzymanyFolder::otworz(c, true);
  pliki::OpcjeKopiiDrzewa opcje;
  opcje.postep = poKazdym;
  opcje.pominWKorzeniu = pominWKorzeniu;
  opcje.celWBledach = nazwaCelu;
  opcje.zastepuj = true;
  pliki::kopiujDrzewo(zrodlowy, docelowy, opcje, pominiete);
  // The copy's own folder takes the source's mode too, but stays writable
  // to its owner.
  if (::fchmod(docelowy.fd(), (st.st_mode & 07777 & ~pliki::biezacaMaska()) | S_IWUSR) != 0) {
    pliki::bladSystemu(errno, nazwaCelu);
  }
  pliki::utrwalSystemPlikow(docelowy, nazwaCelu, poKazdym);
}

void Narzedzia::kopiujPlik(const std::string& zrodlo, const std::string& cel) {
  struct stat st {};
  const pliki::Deskryptor we = otworzZrodlo(zrodlo, st);
  try {
    std::string nazwa;
    const pliki::TrzymanyFolder folder = folderPliku(cel, nazwa);
    kopiujPrzezBezpiecznyZapis(we.fd(), st, zrodlo, folder, nazwa, cel);
  } catch (const fs::filesystem_error&) {
    throw;
  } catch (const std::system_error& e) {
    throw fs::filesystem_error("cannot write", fs::path(cel), e.code());
  }
}

namespace {

// The folder of `cel` inside the held store `magazyn` (whose path is
// `sciezkaMagazynu`), open: each folder below the store reached without
// following a link and, with `tworz`, made where missing. `nazwa` is the
// file's name in it.
pliki::TrzymanyFolder folderWMagazynie(const pliki::TrzymanyFolder& magazyn, const std::string& sciezkaMagazynu,
                                       const std::string& cel, std::string& nazwa, bool tworz) {
  const fs::path m = fs::path(pliki::bezSeparatora(sciezkaMagazynu)).lexically_normal();
  const fs::path wzgledna = fs::path(cel).lexically_normal().lexically_relative(m);
  if (wzgledna.empty() || *wzgledna.begin() == ".." || !wzgledna.has_filename() || wzgledna == ".") {
    throw fs::filesystem_error("cannot write", fs::path(cel), std::make_error_code(std::errc::invalid_argument));
  }
  pliki::TrzymanyFolder folder = magazyn.kopia();
  for (auto it = wzgledna.begin(); std::next(it) != wzgledna.end(); ++it) {
    const std::string krok = it->string();
    std::optional<pliki::TrzymanyFolder> pod = folder.sprobujFolder(krok);
    if (!pod && errno == ENOENT && tworz) {
      if (!folder.utworzFolder(krok, 0777) && errno != EEXIST) pliki::bladSystemu(errno, folder.sciezkaDo(krok));
      pod = folder.sprobujFolder(krok);
    }
    // A link (to anywhere) where a folder of the store should be.
    if (!pod) pliki::bladSystemu(errno, folder.sciezkaDo(krok));
    folder = std::move(*pod);
  }
  nazwa = wzgledna.filename().string();
  return folder;
}

}  // namespace

std::string Narzedzia::kopiujPlikDoMagazynu(const std::string& zrodlo, const std::string& cel,
                                            const std::string& magazyn, const std::string& plikProjektu,
                                            const std::string& uuid, const std::function<void()>& poSprawdzeniu) {
  // Nothing goes into a store that a Save As sets aside or puts in place:
  // held from its check to the end of the copy.
  const DodanieDoMagazynu dodanie(magazyn, plikProjektu, uuid);
  if (poSprawdzeniu) poSprawdzeniu();
  std::string nazwa;
  const pliki::TrzymanyFolder folder = folderWMagazynie(dodanie.magazyn(), magazyn, cel, nazwa, true);
  struct stat st {};
  const pliki::Deskryptor we = otworzZrodlo(zrodlo, st);
  // Until it is whole the copy lies in a locked temporary folder beside the
  // store, which the next save there removes if this run dies.
  const std::string nazwaMagazynu = fs::path(pliki::bezSeparatora(magazyn)).filename().string();
  pliki::TymczasowyFolder tymczasowy(dodanie.rodzic(), nazwaMagazynu);
  constexpr char kKopia[] = "kopia";
  try {
    const pliki::Deskryptor wy = tymczasowy.folder().utworzPlik(kKopia, 0600);
    pliki::kopiujDane(we.fd(), st, wy.fd(), {}, zrodlo, cel);
    // Mode, times and data are set and on disk before the copy counts.
    const struct timespec czasy[2] = {st.st_atim, st.st_mtim};
    // The copy is the user's: no setuid bit or world write of a sender's.
    if (::fchmod(wy.fd(), pliki::trybKopii(st.st_mode, pliki::biezacaMaska())) != 0 ||
        ::futimens(wy.fd(), czasy) != 0 || ::fsync(wy.fd()) != 0) {
      throw fs::filesystem_error("cannot write", fs::path(cel), std::error_code(errno, std::generic_category()));
    }
  } catch (const pliki::ZmienionyPodczasKopii& e) {
    throw std::runtime_error(tekstZmienionegoPodczasKopii(e.sciezka()));
  }
  if (tymczasowy.folder().zastap(kKopia, folder, nazwa)) {
    folder.utrwal();
    return dodanie.ostrzezenie();
  }
  const int kod = errno;
  if (kod != EXDEV) {
    throw fs::filesystem_error("cannot write", fs::path(cel), std::error_code(kod, std::generic_category()));
  }
  // The store is a link to another file system.
  try {
    kopiujPrzezBezpiecznyZapis(we.fd(), st, zrodlo, folder, nazwa, cel);
  } catch (const pliki::ZmienionyPodczasKopii& e) {
    throw std::runtime_error(tekstZmienionegoPodczasKopii(e.sciezka()));
  }
  return dodanie.ostrzezenie();
}

bool Narzedzia::usunPlikZMagazynu(const std::string& cel, const std::string& magazyn) {
  // No store, no folder on the way, or a link where a folder of the store
  // should be: there is no stored file of that name to remove (whatever a
  // link inside a received store points at stays).
  const auto brak = [](int kod) { return kod == ENOENT || kod == ENOTDIR || kod == ELOOP; };
  // The store as the add takes it (a link to another disk is used as it is),
  // each folder below it without following a link.
  const std::string m = pliki::bezSeparatora(magazyn);
  const std::optional<pliki::TrzymanyFolder> korzen = pliki::TrzymanyFolder::sprobuj(m, true);
  if (!korzen) {
    if (brak(errno)) return false;
    pliki::bladSystemu(errno, m);
  }
  std::string nazwa;
  std::optional<pliki::TrzymanyFolder> folder;
  try {
    folder = folderWMagazynie(*korzen, m, cel, nazwa, false);
  } catch (const std::system_error& e) {
    if (e.code().category() == std::generic_category() && brak(e.code().value())) return false;
    throw;
  }
  const std::optional<struct stat> st = folder->stan(nazwa);
  if (!st || !S_ISREG(st->st_mode)) return false;
  if (!folder->usunPlik(nazwa)) {
    if (errno == ENOENT) return false;
    throw fs::filesystem_error("cannot remove", fs::path(cel), std::error_code(errno, std::generic_category()));
  }
  folder->utrwal();
  return true;
}

}  // namespace velmora
