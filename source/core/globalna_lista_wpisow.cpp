/*
 * Owns the cards of one board list in display order and reports every change in their count
 * through zmienionoLiczbeWpisow. Two caches hang off the vector: an id-to-card map and the
 * concatenated filter text with per-card byte-pair masks. zmieniono marks both stale on insertion,
 * removal and clearing, moves mark them stale without a notification, and each cache is rebuilt on
 * its next read. The estimate sums and type count walk the cards directly, each time.
 */
#include "core/globalna_lista_wpisow.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/dokument.h"
#include "core/narzedzia.h"
#include "core/przesuwanie.h"
#include "toolkit/base/translator.h"
#include "toolkit/base/utf.h"

namespace velmora {

GlobalnaListaWpisow::~GlobalnaListaWpisow() {
  // Clearing first lets listeners still hear the count 0; only then are they dropped.
  wyczysc();
  zmienionoLiczbeWpisow.clear();
}

void GlobalnaListaWpisow::zmieniono() {
  // Both caches depend on which cards are present, so every count change marks them stale before
  // listeners run.
  indeksIdAktualny_ = false;
  tekstDoFiltraAktualny_ = false;
  zmienionoLiczbeWpisow(static_cast<std::uint64_t>(wpisy_.size()));
}

void GlobalnaListaWpisow::dodaj(std::unique_ptr<Wpis> wpis, PozycjaWstawiania pozycja) {
  if (!wpis) return;
  Wpis* w = wpis.get();
  // Insertion at the top shifts every card down one place. The card learns its list before
  // listeners are told.
  if (pozycja == PozycjaWstawiania::POCZATEK) {
    wpisy_.insert(wpisy_.begin(), std::move(wpis));
  } else {
    wpisy_.push_back(std::move(wpis));
  }
  w->ustawListe(this);
  zmieniono();
}

std::unique_ptr<Wpis> GlobalnaListaWpisow::usun(Wpis* wpis) {
  const auto i = indeks(wpis);
  // A card not in the list returns null and sends no notification.
  if (i < 0) return nullptr;
  // The card is moved out before the erase, so the erased slot is already empty and the card
  // survives with the caller.
  std::unique_ptr<Wpis> wyjety = std::move(wpisy_[static_cast<std::size_t>(i)]);
  wpisy_.erase(wpisy_.begin() + i);
  zmieniono();
  return wyjety;
}

std::ptrdiff_t GlobalnaListaWpisow::indeks(const Wpis* wpis) const {
  if (!wpis) return -1;
  for (std::size_t i = 0; i < wpisy_.size(); ++i) {
    if (wpisy_[i].get() == wpis) return static_cast<std::ptrdiff_t>(i);
  }
  return -1;
}

void GlobalnaListaWpisow::przesunPrzed(Wpis* wpis, Wpis* wzgledem) {
  const auto a = indeks(wpis);
  const auto b = indeks(wzgledem);
  if (a < 0 || b < 0) return;
  przesunPrzedWWektorze(wpisy_, static_cast<std::size_t>(a), static_cast<std::size_t>(b));
  // The count is unchanged, so nothing is notified. But the order decides which card of a repeated
  // id is found, and where each card's filter text starts.
  indeksIdAktualny_ = false;
  tekstDoFiltraAktualny_ = false;
}

void GlobalnaListaWpisow::przesunZa(Wpis* wpis, Wpis* wzgledem) {
  const auto a = indeks(wpis);
  const auto b = indeks(wzgledem);
  if (a < 0 || b < 0) return;
  przesunZaWWektorze(wpisy_, static_cast<std::size_t>(a), static_cast<std::size_t>(b));
  indeksIdAktualny_ = false;
  tekstDoFiltraAktualny_ = false;
}

void GlobalnaListaWpisow::wyczysc() {
  // Cards end in order, top first.
  std::vector<std::unique_ptr<Wpis>> konczace;
  // The list is emptied before any card ends, so a card being destroyed already finds wpisy_
  // empty.
  konczace.swap(wpisy_);
  // Each card is reset in turn from the front, so the top card ends first; the vector then goes
  // out of scope empty of cards.
  for (auto& w : konczace) w.reset();
  zmieniono();
}

void GlobalnaListaWpisow::przejmij(GlobalnaListaWpisow& inna) {
  // The self check keeps wyczysc from destroying the cards that were to be taken.
  if (&inna == this) return;
  wyczysc();
  wpisy_.swap(inna.wpisy_);
  // Every card taken over is pointed at this list, then both lists notify their new counts.
  for (auto& w : wpisy_) w->ustawListe(this);
  inna.zmieniono();
  zmieniono();
}

Wpis* GlobalnaListaWpisow::utworzWpis(std::uint64_t id, std::uint64_t numer) {
  auto wpis = std::make_unique<Wpis>(id, *this);
  Wpis* w = wpis.get();
  // The project settings choose the top or the bottom for this list; the number is set only after
  // the insertion.
  dodaj(std::move(wpis), dokument_.ustawienia.pozycjaWstawiania(*this));
  w->ustawNumer(numer);
  return w;
}

Wpis* GlobalnaListaWpisow::znajdz(std::uint64_t id) const {
  if (!indeksIdAktualny_) {
    indeksId_.clear();
    indeksId_.reserve(wpisy_.size());
    // From the bottom up, so that the top-most card of an id wins.
    for (auto it = wpisy_.rbegin(); it != wpisy_.rend(); ++it) indeksId_[(*it)->id()] = it->get();
    indeksIdAktualny_ = true;
  }
  auto it = indeksId_.find(id);
  return it == indeksId_.end() ? nullptr : it->second;
}

nlohmann::json GlobalnaListaWpisow::zapiszDoJSON() const {
  return drzewoZapisu([this](PisarzJson& p) { zapisz(p); });
}

void GlobalnaListaWpisow::zapisz(PisarzJson& p) const {
  // The list saves as a bare array of cards, with no counters of its own.
  p.otworzTablice();
  for (const auto& w : wpisy_) w->zapisz(p);
  p.zamknijTablice();
}

void GlobalnaListaWpisow::wczytajZJSON(const WezelJson& tablica, std::vector<std::u32string>& ostrzezenia,
                                       Dokument& dokument) {
  if (!tablica.czyTablica()) return;
  // Items that are not objects, lack a name, or name anything other than "story" are skipped with
  // a warning.
  for (const auto& element : tablica) {
    if (!element.czyObiekt()) {
      ostrzezenia.push_back(tk::tr("STORYGLIST_JSON_LOAD_ERROR_UNEXPECTED_ELEMENT_TYPE"));
      continue;
    }
    std::string nazwa;
    if (!Narzedzia::odczytajTekst(element, "name", nazwa)) {
      ostrzezenia.push_back(tk::tr("STORYGLIST_JSON_LOAD_ERROR_NO_NAME_OBJECT"));
      continue;
    }
    if (nazwa != "story") {
      ostrzezenia.push_back(
          tk::fill(tk::tr("STORYGLIST_JSON_LOAD_ERROR_INVALID_NAME_OBJECT_VALUE_%s"), {tk::fromUtf8(nazwa)}));
      continue;
    }
    std::uint64_t id = 0;
    if (!Narzedzia::odczytajLiczbeDluga(element, "id", id)) {
      // A missing id is drawn from the document's counter only when that counter was read from the
      // file; otherwise the card is skipped.
      if (!dokument.daneWczytywania().wczytanoMaxIdWpisu()) {
        ostrzezenia.push_back(tk::tr("STORYGLIST_JSON_LOAD_ERROR_NO_STORY_ID"));
        continue;
      }
      id = dokument.nastepnyIdWpisu();
      const std::string tekst = std::to_string(id);
      ostrzezenia.push_back(tk::fill(tk::tr("STORYGLIST_JSON_LOAD_ERROR_NO_STORY_ID_SET_TO_%s"),
                                     {std::u32string(tekst.begin(), tekst.end())}));
    }
    auto wpis = std::make_unique<Wpis>(id, *this);
    Wpis* w = wpis.get();
    // Loaded cards always go to the bottom to keep file order, whatever the project's insertion
    // setting. Each card is added before it reads itself, so its list is set during zJSON.
    dodaj(std::move(wpis), PozycjaWstawiania::KONIEC);
    w->zJSON(element, ostrzezenia, dokument);
  }
}

std::int64_t GlobalnaListaWpisow::sumaOszacowan() const {
  std::int64_t suma = 0;
  for (const auto& w : wpisy_) suma += punktyOszacowania(w->oszacowanie());
  return suma;
}

std::int64_t GlobalnaListaWpisow::sumaAktualnychOszacowan() const {
  std::int64_t suma = 0;
  for (const auto& w : wpisy_) suma += punktyOszacowania(w->aktualneOszacowanie());
  return suma;
}

std::int64_t GlobalnaListaWpisow::sumaMaksymalnychOszacowan() const {
  std::int64_t suma = 0;
  // Per card, the larger of the initial and current points is added.
  for (const auto& w : wpisy_) {
    suma += std::max(punktyOszacowania(w->oszacowanie()), punktyOszacowania(w->aktualneOszacowanie()));
  }
  return suma;
}

std::int64_t GlobalnaListaWpisow::sumaPozostalychOszacowan() const { return sumaAktualnychOszacowan(); }

std::int64_t GlobalnaListaWpisow::sumaWykonanychOszacowan() const {
  std::int64_t suma = 0;
  for (const auto& w : wpisy_) {
    const std::int64_t poczatkowe = punktyOszacowania(w->oszacowanie());
    const std::int64_t aktualne = punktyOszacowania(w->aktualneOszacowanie());
    // Only a fall adds anything: initial 8 and current 3 add 5, while a current above the initial
    // adds 0.
    if (aktualne < poczatkowe) suma += poczatkowe - aktualne;
  }
  return suma;
}

std::int64_t GlobalnaListaWpisow::liczbaWpisowTypu(std::uint64_t maskaTypow) const {
  std::int64_t n = 0;
  // A card counts when its type shares any bit with the mask; a mask of 0 counts none.
  for (const auto& w : wpisy_) n += (w->typ() & maskaTypow) != 0 ? 1 : 0;
  return n;
}

int GlobalnaListaWpisow::kazdy(const std::function<int(Wpis&)>& odwiedz) const {
  for (const auto& w : wpisy_) {
    if (int wynik = odwiedz(*w)) return wynik;
  }
  return 0;
}

std::array<std::uint64_t, 4> GlobalnaListaWpisow::paryBajtow(const char* tekst, std::size_t dlugosc) {
  std::array<std::uint64_t, 4> bity{};
  // Each adjacent byte pair is hashed to h = (previous*31 + current) & 255, and bit h is set (word
  // h >> 6, bit h & 63). For "ab", 97*31 + 98 = 3105, and 3105 & 255 = 33, so word 0, bit 33. A
  // text under two bytes sets no bit. A collision can only let a card through, never rule one out.
  for (std::size_t i = 1; i < dlugosc; ++i) {
    const unsigned h = (static_cast<unsigned char>(tekst[i - 1]) * 31u + static_cast<unsigned char>(tekst[i])) & 255u;
    bity[h >> 6] |= std::uint64_t{1} << (h & 63);
  }
  return bity;
}

const GlobalnaListaWpisow::TekstDoFiltra& GlobalnaListaWpisow::tekstDoFiltra() const {
  if (!tekstDoFiltraAktualny_) {
    std::size_t rozmiar = 0;
    // The size is summed first, the newline included, so the text is allocated once.
    for (const auto& w : wpisy_) rozmiar += w->tekstDoFiltra().size() + 1;
    auto& t = tekstDoFiltra_;
    t.tekst.clear();
    t.tekst.reserve(rozmiar);
    t.poczatki.clear();
    t.poczatki.reserve(wpisy_.size() + 1);
    t.pary.clear();
    t.pary.reserve(wpisy_.size());
    for (const auto& w : wpisy_) {
      t.poczatki.push_back(t.tekst.size());
      const std::string& tekst = w->tekstDoFiltra();
      t.tekst += tekst;
      t.tekst += '\n';
      // The pairs come from the card's text without its newline, so no pair spans two cards.
      t.pary.push_back(paryBajtow(tekst.data(), tekst.size()));
    }
    // With n cards, poczatki holds n + 1 entries, and card i spans poczatki[i] up to poczatki[i +
    // 1] - 1, the newline excluded. For texts "ab" and "c", tekst is "ab\nc\n" and poczatki is {0,
    // 3, 5}.
    t.poczatki.push_back(t.tekst.size());  // the end, after the last card
    tekstDoFiltraAktualny_ = true;
  }
  return tekstDoFiltra_;
}

std::uint64_t GlobalnaListaWpisow::najwiekszeId() const {
  std::uint64_t n = 0;
  // Linear scan over the cards; it does not read any counter.
  for (const auto& w : wpisy_) n = std::max(n, w->id());
  return n;
}

std::uint64_t GlobalnaListaWpisow::najwiekszyNumer() const {
  std::uint64_t n = 0;
  for (const auto& w : wpisy_) n = std::max(n, w->numer());
  return n;
}

}  // namespace velmora
