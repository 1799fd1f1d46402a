/*
 * Keeps every link of the project in one owning vector and mirrors each insertion and move onto
 * the link's card, so the list order and each card's order agree. New links draw their id and
 * number from two counters that are checked before either advances. Loading reads the counters
 * before the items, so a saved link without an id can still be given one. The helpers above the
 * class turn a link into the absolute local file it names, and plikWFstoreUzywanyPrzezInne
 * compares those files by device and inode, or by normalised path when one cannot be stat'ed.
 */
#include "core/globalna_lista_linkow.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "core/dokument.h"
#include "core/licznik.h"
#include "core/narzedzia.h"
#include "core/przesuwanie.h"
#include "core/wpis.h"
#include "toolkit/base/translator.h"
#include "toolkit/base/utf.h"

namespace velmora {

namespace {

namespace fs = std::filesystem;

// The decimal digits are ASCII, so widening each byte to a char32_t gives the same text.
std::u32string liczbaJakoTekst(std::uint64_t n) {
  const std::string s = std::to_string(n);
  return std::u32string(s.begin(), s.end());
}

// The value of one hex digit, either case, or -1 for any other character.
int cyfraSzesnastkowa(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A '%' not followed by two hex digits stays as it is; "" where a NUL comes
// out, which no path holds.
std::string bezProcentow(const std::string& s) {
  std::string wynik;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // The test i + 2 < s.size() makes sure both digits exist, so a '%' in the last two places is
    // copied as it is.
    const int a = s[i] == '%' && i + 2 < s.size() ? cyfraSzesnastkowa(s[i + 1]) : -1;
    const int b = a >= 0 ? cyfraSzesnastkowa(s[i + 2]) : -1;
    // b is -1 both when a was not a digit and when only the second character fails, so "%zz" and
    // "%4z" are both copied unchanged.
    if (b < 0) {
      wynik += s[i];
      continue;
    }
    if (a == 0 && b == 0) return {};
    // For example "/a%20b" gives "/a b": a is 2, b is 0, the byte is 32, and i skips the two
    // digits.
    wynik += static_cast<char>(a * 16 + b);
    i += 2;
  }
  return wynik;
}

// The local file a web address names: a file: address of this machine
// (file:/p, file:///p or file://localhost/p), without its query and fragment
// and then percent-decoded, or a plain absolute path, which is what "Copy
// path" gives for a file. "" for any other address.
std::string plikZAdresu(const std::u32string& adres) {
  const std::u32string tekst = tk::trim(adres);
  constexpr std::u32string_view kSchemat = U"file:";
  // The scheme is matched without regard to case, so "FILE:" counts; anything else is taken as a
  // path and resolved against an empty base.
  if (tk::toLower(std::u32string_view(tekst).substr(0, kSchemat.size())) != kSchemat) {
    std::u32string wynik;
    if (!rozwiazSciezke(tekst, U"", wynik)) return {};
    return tk::toUtf8(wynik);
  }
  std::u32string_view reszta = std::u32string_view(tekst).substr(kSchemat.size());
  // The query and fragment are cut before decoding, so a "%3F" in a file name survives as '?' in
  // the path.
  reszta = reszta.substr(0, reszta.find_first_of(U"?#"));
  if (reszta.starts_with(U"//")) {
    reszta.remove_prefix(2);
    const std::size_t ukosnik = reszta.find(U'/');
    if (ukosnik == std::u32string_view::npos) return {};
    const std::u32string host = tk::toLower(reszta.substr(0, ukosnik));
    if (!host.empty() && host != U"localhost") return {};
    reszta.remove_prefix(ukosnik);
  }
  if (!reszta.starts_with(U'/')) return {};
  return bezProcentow(tk::toUtf8(reszta));
}

// The file a link names, absolute: "" for folder links, for addresses that
// name no local file and for a path with nothing to resolve it against. A
// store target is joined to the store without plikWFstore's checks: one that
// it refuses still names its file.
std::string plikWskazanyPrzez(const Link& link, const Dokument& dokument) {
  std::u32string baza;
  // Only the base differs per kind: none for an absolute path, the document's folder for a
  // relative one, the store folder for a store target. Web addresses go through plikZAdresu, and
  // any other kind names no file.
  switch (link.typ()) {
    case LINK_ADRES_WWW:
      return plikZAdresu(link.cel());
    case LINK_PLIK_BEZWZGLEDNY:
      break;
    case LINK_PLIK_WZGLEDNY:
      baza = tk::fromUtf8(dokument.folderPliku());
      break;
    case LINK_PLIK_W_FSTORE:
      baza = tk::fromUtf8(dokument.folderFstore());
      break;
    default:
      return {};
  }
  std::u32string wynik;
  if (!rozwiazSciezke(link.cel(), baza, wynik)) return {};
  return tk::toUtf8(wynik);
}

}  // namespace

GlobalnaListaLinkow::~GlobalnaListaLinkow() { wyczysc(); }

void GlobalnaListaLinkow::dodaj(std::unique_ptr<Link> link) {
  // A null link is ignored. The raw pointer is taken before the move empties the unique_ptr, and a
  // link without a card is kept in the list only.
  if (!link) return;
  Link* l = link.get();
  linki_.push_back(std::move(link));
  if (l->wpis()) l->wpis()->dodajLink(l);
}

Link* GlobalnaListaLinkow::utworzLink(Wpis* wpis, std::uint64_t typ, const std::u32string& cel,
                                      const std::u32string& nazwa) {
  // Both are checked before either moves: a refused record changes nothing.
  sprawdzLiczniki();
  // The id is drawn before the number; sprawdzLiczniki has already made sure neither draw can fail
  // halfway.
  const std::uint64_t id = nastepnyId();
  const std::uint64_t numer = nastepnyNumer();
  auto link = std::make_unique<Link>(id, wpis, typ, DataCzas::teraz(), cel, nazwa);
  link->ustawNumer(numer);
  Link* l = link.get();
  dodaj(std::move(link));
  return l;
}

Link* GlobalnaListaLinkow::znajdzLinkWpisu(const Wpis* wpis, std::uint64_t typ, const std::u32string& cel,
                                           bool pominUsuniete) const {
  // Returns the first match in list order.
  for (const auto& l : linki_) {
    if (pominUsuniete && l->usuniety()) continue;
    if (l->wpis() == wpis && l->typ() == typ && sciezkiRowne(l->cel(), cel)) return l.get();
  }
  return nullptr;
}

bool GlobalnaListaLinkow::plikWFstoreUzywanyPrzezInne(const Link& link) const {
  if (link.typ() != LINK_PLIK_W_FSTORE) return false;
  // plikWFstore may raise; an empty result means there is no store file to compare, so nothing
  // shares it.
  const std::string plik = plikWFstore(dokument_.folderFstore(), link.cel());
  if (plik.empty()) return false;
  struct stat wlasny {};
  const bool istnieje = ::stat(plik.c_str(), &wlasny) == 0;
  const fs::path normalny = fs::path(plik).lexically_normal();
  for (const auto& l : linki_) {
    // The link itself and deleted links are skipped; links of every card take part.
    if (l.get() == &link || l->usuniety()) continue;
    const std::string inny = plikWskazanyPrzez(*l, dokument_);
    if (inny.empty()) continue;
    // The same file by another name (a link, "..", another way to the store)
    // shows in the inode; a path that does not resolve is compared as a path.
    struct stat drugi {};
    // The inode comparison is used only when both files stat, which also catches hard links.
    // Otherwise the normalised paths are compared, so a file not yet on disk still matches by
    // spelling.
    if (istnieje && ::stat(inny.c_str(), &drugi) == 0) {
      if (drugi.st_dev == wlasny.st_dev && drugi.st_ino == wlasny.st_ino) return true;
    } else if (fs::path(inny).lexically_normal() == normalny) {
      return true;
    }
  }
  return false;
}

Link* GlobalnaListaLinkow::znajdz(std::uint64_t id) const {
  // Linear search; the first link with the id wins.
  for (const auto& l : linki_) {
    if (l->id() == id) return l.get();
  }
  return nullptr;
}

void GlobalnaListaLinkow::przejmij(GlobalnaListaLinkow& inna) {
  // The self check matters: without it wyczysc would empty this list and then the swap would take
  // nothing.
  if (&inna == this) return;
  wyczysc();
  linki_.swap(inna.linki_);
  maxId_ = inna.maxId_;
  maxNumer_ = inna.maxNumer_;
  // After the swap, the other list holds this list's emptied vector; clearing it also zeroes its
  // counters.
  inna.wyczysc();
}

void GlobalnaListaLinkow::wyczysc() {
  // Destroys every link, deleted ones included.
  linki_.clear();
  maxId_ = 0;
  maxNumer_ = 0;
}

nlohmann::json GlobalnaListaLinkow::zapiszDoJSON() const {
  // The tree is produced through zapisz, so the JSON tree and the streamed text carry the same
  // keys in the same order.
  return drzewoZapisu([this](PisarzJson& p) { zapisz(p); });
}

void GlobalnaListaLinkow::zapisz(PisarzJson& p) const {
  p.otworzObiekt();
  // The items come first, then both counters.
  p.kluczeWKolejnosci();
  p.klucz("items");
  p.otworzTablice();
  for (const auto& l : linki_) l->zapisz(p);
  p.zamknijTablice();
  p.pole("max_link_id", maxId_);
  p.pole("max_link_number", maxNumer_);
  p.zamknijObiekt();
}

void GlobalnaListaLinkow::wczytajZJSON(const WezelJson& sekcja, std::vector<std::u32string>& ostrzezenia,
                                       Dokument& dokument) {
  if (!sekcja.czyObiekt()) return;
  auto& dane = dokument.daneWczytywania();
  // The counters are read straight into maxId_ and maxNumer_. Whether each was found is kept in
  // the document's load data for later checks.
  dane.wczytanoMaxIdLinku = Narzedzia::odczytajLiczbeDluga(sekcja, "max_link_id", maxId_);
  dane.wczytanoMaxNumerLinku = Narzedzia::odczytajLiczbeDluga(sekcja, "max_link_number", maxNumer_);
  if (!dane.wczytanoMaxIdLinku) ostrzezenia.push_back(tk::tr("LINKGLIST_JSON_LOAD_ERROR_NO_MAX_LINK_ID"));
  if (!dane.wczytanoMaxNumerLinku) ostrzezenia.push_back(tk::tr("LINKGLIST_JSON_LOAD_ERROR_NO_MAX_LINK_NUMBER"));
  const WezelJson elementy = sekcja.znajdz("items");
  if (!elementy.czyTablica()) return;
  linki_.reserve(elementy.rozmiar());
  for (const WezelJson element : elementy) {
    if (!element.czyObiekt()) {
      ostrzezenia.push_back(tk::tr("LINKGLIST_JSON_LOAD_ERROR_UNEXPECTED_ELEMENT_TYPE"));
      continue;
    }
    std::uint64_t idWpisu = 0;
    if (!Narzedzia::odczytajLiczbeDluga(element, "story_id", idWpisu)) {
      ostrzezenia.push_back(tk::tr("LINKGLIST_JSON_LOAD_ERROR_NO_CARD_ID"));
      continue;
    }
    Wpis* wpis = dokument.znajdzWpis(idWpisu);
    // A link whose card is not in the document is dropped without a warning.
    if (!wpis) continue;
    std::uint64_t id = 0;
    if (!Narzedzia::odczytajLiczbeDluga(element, "id", id)) {
      // A missing id is filled from the counter only when the file supplied that counter;
      // otherwise a new id could collide with one read later, so the item is skipped.
      if (!dane.wczytanoMaxIdLinku) {
        ostrzezenia.push_back(tk::tr("LINKGLIST_JSON_LOAD_ERROR_NO_LINK_ID"));
        continue;
      }
      id = nastepnyId();
      ostrzezenia.push_back(
          tk::fill(tk::tr("LINKGLIST_JSON_LOAD_ERROR_NO_COMMENT_ID_SETTING_TO_%s"), {liczbaJakoTekst(id)}));
    }
    std::uint64_t typ = 0;
    if (!Narzedzia::odczytajLiczbeDluga(element, "type", typ)) {
      ostrzezenia.push_back(tk::tr("LINKGLIST_JSON_LOAD_ERROR_NO_LINK_TYPE_SKIPPING"));
      continue;
    }
    if (!czyPoprawnyTypLinku(typ)) {
      ostrzezenia.push_back(tk::tr("LINKGLIST_JSON_LOAD_ERROR_BAD_LINK_TYPE_SKIPPING"));
      continue;
    }
    std::u32string cel;
    if (!Narzedzia::odczytajTekstUnicode(element, "target", cel)) {
      ostrzezenia.push_back(tk::tr("LINKGLIST_JSON_LOAD_ERROR_NO_LINK_TARGET_SKIPPING"));
      continue;
    }
    std::u32string nazwa;
    // A missing name is read as a default and does not skip the link.
    Narzedzia::odczytajTekstUnicode(element, "name", nazwa, true, {});
    std::uint64_t sekundy = 0;
    std::optional<DataCzas> data;
    // create_date is unsigned seconds since the Unix epoch; without it the link is dated now.
    if (Narzedzia::odczytajLiczbeDluga(element, "create_date", sekundy)) data = DataCzas::zSekundUnixBezZnaku(sekundy);
    auto link = std::make_unique<Link>(id, wpis, typ, data ? *data : DataCzas::teraz(), cel, nazwa);
    Link* l = link.get();
    dodaj(std::move(link));
    // The link is added first, so it is already on its card when it reads its remaining fields.
    l->wczytajZJSON(element, ostrzezenia, dokument);
  }
}

std::ptrdiff_t GlobalnaListaLinkow::indeks(const Link* link) const {
  // Returns -1 for null or for a link not in this list.
  if (!link) return -1;
  for (std::size_t i = 0; i < linki_.size(); ++i) {
    if (linki_[i].get() == link) return static_cast<std::ptrdiff_t>(i);
  }
  return -1;
}

std::uint32_t GlobalnaListaLinkow::pozycjaLinku(const Link* link) const {
  std::uint32_t n = 0;
  // Counts across the whole list, so links of other cards in between do not count. For example,
  // with [A1, B2, C1 deleted, D1], D gets 1. A link not in the list gets the count of all its
  // card's live links.
  for (const auto& l : linki_) {
    if (l.get() == link) break;
    if (l->wpis() == link->wpis() && !l->usuniety()) ++n;
  }
  return n;
}

std::int32_t GlobalnaListaLinkow::poprzedniLink(const Link* link) const {
  // Returns a position in the whole list, not within the card. Earlier deleted links of the same
  // card still count. For a link not in the list, the search starts at the end.
  if (!link || link->usuniety()) return -1;
  const auto i = indeks(link);
  for (auto j = (i < 0 ? static_cast<std::ptrdiff_t>(linki_.size()) : i) - 1; j >= 0; --j) {
    if (linki_[static_cast<std::size_t>(j)]->wpis() == link->wpis()) return static_cast<std::int32_t>(j);
  }
  return -1;
}

void GlobalnaListaLinkow::przesunPrzed(Link* link, Link* wzgledem) {
  // Both links must be in this list and the moved link must have a card. The vector is reordered
  // first, then the card repeats the same move so both orders stay equal.
  if (!link || !link->wpis()) return;
  const auto a = indeks(link);
  const auto b = indeks(wzgledem);
  if (a < 0 || b < 0) return;
  przesunPrzedWWektorze(linki_, static_cast<std::size_t>(a), static_cast<std::size_t>(b));
  link->wpis()->przeniesLinkPrzed(link, wzgledem);
}

void GlobalnaListaLinkow::przesunZa(Link* link, Link* wzgledem) {
  if (!link || !link->wpis()) return;
  const auto a = indeks(link);
  const auto b = indeks(wzgledem);
  if (a < 0 || b < 0) return;
  przesunZaWWektorze(linki_, static_cast<std::size_t>(a), static_cast<std::size_t>(b));
  link->wpis()->przeniesLinkZa(link, wzgledem);
}

int GlobalnaListaLinkow::kazdy(const std::function<int(Link&)>& odwiedz) const {
  for (const auto& l : linki_) {
    // The first non-zero answer stops the walk and is returned; 0 means every link was visited.
    if (int wynik = odwiedz(*l)) return wynik;
  }
  return 0;
}

void GlobalnaListaLinkow::sprawdzLiczniki() const { sprawdzLicznikiRekordu(maxId_, maxNumer_); }

std::uint64_t GlobalnaListaLinkow::nastepnyId() { return nastepnyZLicznika(maxId_); }

std::uint64_t GlobalnaListaLinkow::nastepnyNumer() { return nastepnyZLicznika(maxNumer_); }

void GlobalnaListaLinkow::podniesLiczniki(std::uint64_t id, std::uint64_t numer) {
  // Only ever raises a counter, so calling it with values below the current ones changes nothing.
  maxId_ = std::max(maxId_, id);
  maxNumer_ = std::max(maxNumer_, numer);
}

}  // namespace velmora
