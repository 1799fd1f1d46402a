/*
 * Implements card links and the path helpers they use, working on UTF-32 text; a path with no '/'
 * counts as written on Windows, and its backslashes become separators. The constructor keeps a web
 * address as given and resolves absolute file and folder targets against the working directory. It
 * stores relative and file-store targets relative to the project folder or file store.
 * celDoOtwarcia turns the stored target back into something to open, and plikWFstore refuses store
 * targets that leave the store through "..", absolute paths or symbolic links. Deleting or
 * restoring a link removes it from or reinserts it into its card.
 */
#include "core/link.h"

#include <unistd.h>

#include <climits>
#include <filesystem>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "core/dokument.h"
#include "core/flagi_wpisu_kody.h"
#include "core/narzedzia.h"
#include "core/uuid.h"
#include "core/wpis.h"
#include "toolkit/base/logger.h"
#include "toolkit/base/platform.h"
#include "toolkit/base/translator.h"
#include "toolkit/base/utf.h"

namespace velmora {

namespace {

// What is written here separates with '/' only, what was written on Windows
// with '\\' only. In a path that holds a '/', a '\\' is part of a name: a file
// on this system may be called "a\\b.txt".
bool zWindows(std::u32string_view sciezka) { return sciezka.find(U'/') == std::u32string_view::npos; }

// A backslash counts only in paths judged to be Windows ones, so "a\\b" inside "/x/a\\b" stays one
// component.
bool czySeparator(char32_t c, bool windows) { return c == U'/' || (windows && c == U'\\'); }

std::u32string ukosnikiNaProste(std::u32string s) {
  if (!zWindows(s)) return s;
  for (char32_t& c : s) {
    if (c == U'\\') c = U'/';
  }
  return s;
}

// Splits on separators and drops empty pieces, so "/a//b/" and "a/b" both give {"a","b"}, and "/"
// gives nothing.
std::vector<std::u32string> skladniki(const std::u32string& sciezka) {
  std::vector<std::u32string> wynik;
  std::u32string biezacy;
  const bool windows = zWindows(sciezka);
  for (char32_t c : sciezka) {
    if (czySeparator(c, windows)) {
      if (!biezacy.empty()) wynik.push_back(std::move(biezacy));
      biezacy.clear();
    } else {
      biezacy += c;
    }
  }
  if (!biezacy.empty()) wynik.push_back(std::move(biezacy));
  return wynik;
}

std::u32string ostatniSkladnik(const std::u32string& sciezka) {
  auto s = skladniki(sciezka);
  return s.empty() ? std::u32string() : s.back();
}

// Empty when the link has no card or the card no document; otherwise, by flag, the store folder or
// the project file's folder.
std::u32string folderDokumentu(const Wpis* wpis, bool fstore) {
  const Dokument* d = wpis ? wpis->dokument() : nullptr;
  if (!d) return {};
  return tk::fromUtf8(fstore ? d->folderFstore() : d->folderPliku());
}

}  // namespace

bool czyPoprawnyTypLinku(std::uint64_t typ) {
  return typ == LINK_ADRES_WWW || typ == LINK_PLIK_BEZWZGLEDNY || typ == LINK_PLIK_WZGLEDNY ||
         typ == LINK_FOLDER_BEZWZGLEDNY || typ == LINK_FOLDER_WZGLEDNY || typ == LINK_PLIK_W_FSTORE;
}

bool czySciezkaBezwzgledna(const std::u32string& sciezka) {
  // Absolute means the first character is a separator: "C:\\x" starts with 'C' and counts as
  // relative.
  return !sciezka.empty() && czySeparator(sciezka[0], zWindows(sciezka));
}

bool rozwiazSciezke(const std::u32string& sciezka, const std::u32string& baza, std::u32string& wynik) {
  if (sciezka.empty()) {
    wynik.clear();
    return true;
  }
  if (czySciezkaBezwzgledna(sciezka)) {
    wynik = ukosnikiNaProste(sciezka);
    return true;
  }
  // A relative path with a base that is not absolute (an empty one included) cannot be resolved:
  // false, with wynik left untouched.
  if (!czySciezkaBezwzgledna(baza)) return false;
  wynik = ukosnikiNaProste(baza);
  if (wynik.back() != U'/') wynik += U'/';
  wynik += ukosnikiNaProste(sciezka);
  return true;
}

// Components are compared with letter case: on this system /Work and /work
// are different folders.
bool sciezkaWzgledna(const std::u32string& sciezka, const std::u32string& baza, std::u32string& wynik) {
  if (!czySciezkaBezwzgledna(sciezka)) {
    wynik = ukosnikiNaProste(sciezka);
    return true;
  }
  if (!czySciezkaBezwzgledna(baza)) return false;
  const auto s = skladniki(sciezka);
  const auto b = skladniki(baza);
  std::size_t wspolne = 0;
  while (wspolne < s.size() && wspolne < b.size() && s[wspolne] == b[wspolne]) ++wspolne;
  std::vector<std::u32string> czesci;
  for (std::size_t i = wspolne; i < b.size(); ++i) czesci.push_back(U"..");
  for (std::size_t i = wspolne; i < s.size(); ++i) czesci.push_back(s[i]);
  if (czesci.empty()) {
    wynik = U".";
    return true;
  }
  wynik.clear();
  for (std::size_t i = 0; i < czesci.size(); ++i) {
    if (i > 0) wynik += U'/';
    wynik += czesci[i];
  }
  return true;
}

bool sciezkiRowne(const std::u32string& a, const std::u32string& b) {
  // Equal after backslash normalisation, so "a\\b" equals "a/b"; normalising keeps the length, so
  // the size test can come first.
  return a.size() == b.size() && ukosnikiNaProste(a) == ukosnikiNaProste(b);
}

namespace {

namespace fs = std::filesystem;

[[noreturn]] void pozaFstore(const std::u32string& cel) {
  throw std::runtime_error(tk::toUtf8(tk::fill(tk::tr("LINK_ERROR_FILE_OUTSIDE_FILE_STORE_%s"), {cel})));
}

[[noreturn]] void nazwaZaDluga(const std::u32string& cel) {
  throw std::runtime_error(tk::toUtf8(tk::fill(tk::tr("LINK_ERROR_FILE_NAME_TOO_LONG_%s"), {cel})));
}

// A component or the whole path longer than the file system takes: every
// look-up of it fails, and the failure must not read as an escape.
bool zaDluga(const fs::path& magazyn, const fs::path& sciezka) {
  long nazwa = ::pathconf(magazyn.c_str(), _PC_NAME_MAX);
  if (nazwa <= 0) nazwa = NAME_MAX;
  if (sciezka.native().size() >= PATH_MAX) return true;
  for (const fs::path& skladnik : sciezka) {
    if (skladnik.native().size() > static_cast<std::size_t>(nazwa)) return true;
  }
  return false;
}

// The relative path lies strictly below its base.
bool ponizej(const fs::path& wzgledna) { return !wzgledna.empty() && *wzgledna.begin() != ".." && wzgledna != "."; }

bool dowiazanie(const fs::path& p) {
  std::error_code ec;
  // symlink_status does not follow the link; on error the status is not a link.
  return fs::is_symlink(fs::symlink_status(p, ec));
}

}  // namespace

std::string plikWFstore(const std::string& folderFstore, const std::u32string& cel) {
  if (cel.empty()) return {};
  std::string baza = folderFstore;
  while (baza.size() > 1 && baza.back() == '/') baza.pop_back();
  if (baza.empty() || baza[0] != '/') pozaFstore(cel);
  const fs::path magazyn = fs::path(baza).lexically_normal();
  const fs::path podany = fs::path(tk::toUtf8(ukosnikiNaProste(cel)));
  const fs::path wzgledna =
      podany.is_absolute() ? podany.lexically_normal().lexically_relative(magazyn) : podany.lexically_normal();
  if (!ponizej(wzgledna)) pozaFstore(cel);
  if (zaDluga(magazyn, magazyn / wzgledna)) nazwaZaDluga(cel);
  // Every folder from the store down to the file's own: none may be a link.
  fs::path biezaca = magazyn;
  if (dowiazanie(biezaca)) pozaFstore(cel);
  const fs::path plik = magazyn / wzgledna;
  for (auto it = wzgledna.begin(); it != wzgledna.end(); ++it) {
    // The last component is the file itself, checked separately because it may be a link.
    if (std::next(it) == wzgledna.end()) break;
    biezaca /= *it;
    if (dowiazanie(biezaca)) pozaFstore(cel);
  }
  // The file itself may be a link, as long as it points to a file in the store.
  if (dowiazanie(plik)) {
    std::error_code ec;
    // canonical fails on a dangling link, which is refused; where a working link points is checked
    // by the canonical comparison below.
    if (fs::canonical(plik, ec).empty() || ec) pozaFstore(cel);
  }
  std::error_code ec1, ec2;
  const fs::path kanonicznyMagazyn = fs::weakly_canonical(magazyn, ec1);
  const fs::path kanonicznyPlik = fs::weakly_canonical(plik, ec2);
  if (ec1 == std::errc::filename_too_long || ec2 == std::errc::filename_too_long) nazwaZaDluga(cel);
  // weakly_canonical resolves links in the existing part of the path, so a file reached through
  // one that leads out of the store ends up outside and is refused.
  if (ec1 || ec2 || !ponizej(kanonicznyPlik.lexically_relative(kanonicznyMagazyn))) pozaFstore(cel);
  return plik.string();
}

Link::Link(std::uint64_t id, Wpis* wpis, std::uint64_t typ, const DataCzas& data, const std::u32string& cel,
           const std::u32string& nazwa)
    : wpis_(wpis), id_(id), uuid_(nowyUuid()), dataUtworzenia_(data), typ_(typ) {
  switch (typ) {
    case LINK_ADRES_WWW:
      cel_ = cel;
      break;
    case LINK_PLIK_BEZWZGLEDNY:
    case LINK_FOLDER_BEZWZGLEDNY:
      // A relative target is joined to the working directory. This fails only when that directory
      // is not absolute, and then the target is kept with its slashes normalised.
      if (!rozwiazSciezke(cel, tk::fromUtf8(std::filesystem::current_path().string()), cel_)) {
        cel_ = ukosnikiNaProste(cel);
      }
      break;
    case LINK_PLIK_WZGLEDNY:
    case LINK_FOLDER_WZGLEDNY:
    case LINK_PLIK_W_FSTORE:
      // Kept as given when the project has no folder yet.
      if (!sciezkaWzgledna(cel, folderDokumentu(wpis, typ == LINK_PLIK_W_FSTORE), cel_)) cel_ = ukosnikiNaProste(cel);
      break;
    default:
      break;
  }
  // An unknown type gets no name. With a blank name, a web link shows its address and a file or
  // folder its last component, e.g. "doc.pdf" from "/x/doc.pdf".
  if (czyPoprawnyTypLinku(typ)) {
    if (!tk::trim(nazwa).empty()) {
      nazwa_ = nazwa;
    } else {
      nazwa_ = typ == LINK_ADRES_WWW ? cel_ : ostatniSkladnik(cel_);
    }
  }
  tk::logDebug("cel " + tk::toUtf8(cel_));
  tk::logDebug("nazwa " + tk::toUtf8(nazwa_));
}

void Link::ustawNazwe(const std::u32string& nazwa) {
  if (nazwa == nazwa_) return;
  nazwa_ = nazwa;
  if (wpis_) wpis_->powiadomOZmianieLinku(this);
}

void Link::ustawUsuniety(bool usuniety) {
  if (usuniety == usuniety_) return;
  usuniety_ = usuniety;
  if (!wpis_) return;
  if (usuniety_) {
    wpis_->usunLink(this);
  } else {
    const Dokument* d = wpis_->dokument();
    // A restored link goes back to its position in the document's link list, or to the end of the
    // card's links when there is no document.
    wpis_->wstawLink(this, d ? d->linki.pozycjaLinku(this) : wpis_->liczbaLinkow());
  }
}

std::u32string Link::celDoOtwarcia() const {
  std::u32string wynik;
  switch (typ_) {
    case LINK_ADRES_WWW: {
      std::size_t poczatek = 0;
      while (poczatek < cel_.size() && tk::isWhiteSpace(cel_[poczatek])) ++poczatek;
      wynik = cel_.substr(poczatek);
      if (wynik.rfind(U"http://", 0) != 0 && wynik.rfind(U"https://", 0) != 0) wynik.insert(0, U"http://");
      break;
    }
    case LINK_PLIK_BEZWZGLEDNY:
      wynik = cel_;
      break;
    case LINK_FOLDER_BEZWZGLEDNY: {
      std::size_t koniec = cel_.size();
      while (koniec > 0 && tk::isWhiteSpace(cel_[koniec - 1])) --koniec;
      wynik = cel_;
      // A folder target always ends in a separator; trailing blanks are looked past but kept, so
      // "/a/b " becomes "/a/b /".
      if (koniec == 0 || !czySeparator(cel_[koniec - 1], zWindows(cel_))) wynik += U'/';
      break;
    }
    case LINK_PLIK_WZGLEDNY:
    case LINK_FOLDER_WZGLEDNY:
      if (!rozwiazSciezke(cel_, folderDokumentu(wpis_, false), wynik)) wynik.clear();
      break;
    case LINK_PLIK_W_FSTORE:
      try {
        // Any refusal from plikWFstore gives an empty target, which otworz then does not open.
        wynik = tk::fromUtf8(plikWFstore(tk::toUtf8(folderDokumentu(wpis_, true)), cel_));
      } catch (const std::exception&) {
        wynik.clear();
      }
      break;
    default:
      break;
  }
  return wynik;
}

void Link::otworz() const {
  tk::logDebug("cel do otwarcia: " + tk::toUtf8(cel_));
  const std::u32string cel = celDoOtwarcia();
  // An opener given "-x" would take it for an option.
  if (cel.empty() || cel[0] == U'-') return;
  tk::platform().openWithDefaultProgram(tk::toUtf8(cel));
}

nlohmann::json Link::zapiszDoJSON() const {
  return drzewoZapisu([this](PisarzJson& p) { zapisz(p); });
}

void Link::zapisz(PisarzJson& p) const {
  p.otworzObiekt();
  p.pole("create_date", dataUtworzenia_.sekundyUnix32());
  p.pole("deleted", usuniety_ ? "true" : "false");
  p.pole("id", id_);
  p.pole("name", nazwa_);
  p.pole("number", numer_);
  p.pole("story_id", wpis_ ? wpis_->id() : std::uint64_t{0});
  p.pole("target", cel_);
  p.pole("type", typ_);
  p.pole("uuid", uuid_);
  p.zamknijObiekt();
}

void Link::wczytajZJSON(const WezelJson& obiekt, std::vector<std::u32string>&, Dokument& dokument) {
  // Only number, uuid and the deleted flag are read here; the flag goes through ustawUsuniety so
  // the card's link list agrees with it.
  if (!Narzedzia::odczytajLiczbeDluga(obiekt, "number", numer_)) numer_ = dokument.linki.nastepnyNumer();
  if (!Narzedzia::odczytajTekst(obiekt, "uuid", uuid_)) uuid_ = nowyUuid();
  bool usuniety = false;
  Narzedzia::odczytajLogiczna(obiekt, "deleted", usuniety);
  ustawUsuniety(usuniety);
}

}  // namespace velmora
