/*
 * Owns the project's comments and hands out comment ids and numbers from two counters. New
 * comments come from utworzKomentarz and loaded ones from wczytajZJSON; both go through dodaj,
 * which also files each comment with its card. The list is written and read as an object of items
 * plus the two counters.
 */
#include "core/globalna_lista_komentarzy.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/dokument.h"
#include "core/licznik.h"
#include "core/narzedzia.h"
#include "core/wpis.h"
#include "toolkit/base/translator.h"

namespace velmora {

GlobalnaListaKomentarzy::~GlobalnaListaKomentarzy() { wyczysc(); }

// A null comment is ignored. The list takes ownership and the card gets only a raw pointer; a
// comment without a card is kept but filed nowhere.
void GlobalnaListaKomentarzy::dodaj(std::unique_ptr<Komentarz> komentarz) {
  if (!komentarz) return;
  Komentarz* k = komentarz.get();
  komentarze_.push_back(std::move(komentarz));
  if (k->wpis()) k->wpis()->dodajKomentarz(k);
}

Komentarz* GlobalnaListaKomentarzy::utworzKomentarz(Wpis* wpis, const std::u32string& tekst) {
  sprawdzLicznikiRekordu(maxId_, maxNumer_);
  // The id is taken before the number, each from its own counter.
  const std::uint64_t id = nastepnyId();
  const std::uint64_t numer = nastepnyNumer();
  auto komentarz = std::make_unique<Komentarz>(id, wpis, tekst);
  komentarz->ustawNumer(numer);
  // Live comments are stamped with the current time, while loaded ones get their fields from the
  // file instead.
  komentarz->ustawDateUtworzenia(DataCzas::teraz());
  Komentarz* k = komentarz.get();
  dodaj(std::move(komentarz));
  return k;
}

// This is a linear search in insertion order, so with a duplicate id the earlier comment is
// returned, and null comes back when nothing matches.
Komentarz* GlobalnaListaKomentarzy::znajdz(std::uint64_t id) const {
  for (const auto& k : komentarze_) {
    if (k->id() == id) return k.get();
  }
  return nullptr;
}

void GlobalnaListaKomentarzy::przejmij(GlobalnaListaKomentarzy& inna) {
  // This is the same hand-over as the activity list: clear, swap, copy the counters, then empty
  // the other.
  if (&inna == this) return;
  wyczysc();
  komentarze_.swap(inna.komentarze_);
  maxId_ = inna.maxId_;
  maxNumer_ = inna.maxNumer_;
  inna.wyczysc();
}

void GlobalnaListaKomentarzy::wyczysc() {
  komentarze_.clear();
  maxId_ = 0;
  maxNumer_ = 0;
}

nlohmann::json GlobalnaListaKomentarzy::zapiszDoJSON() const {
  return drzewoZapisu([this](PisarzJson& p) { zapisz(p); });
}

void GlobalnaListaKomentarzy::zapisz(PisarzJson& p) const {
  p.otworzObiekt();
  p.kluczeWKolejnosci();
  p.klucz("items");
  p.otworzTablice();
  for (const auto& k : komentarze_) k->zapisz(p);
  p.zamknijTablice();
  p.pole("max_comment_id", maxId_);
  p.pole("max_comment_number", maxNumer_);
  p.zamknijObiekt();
}

void GlobalnaListaKomentarzy::wczytajZJSON(const WezelJson& sekcja, std::vector<std::u32string>& ostrzezenia,
                                           Dokument& dokument) {
  // A section that is not an object changes nothing and adds no warning.
  if (!sekcja.czyObiekt()) return;
  auto& dane = dokument.daneWczytywania();
  dane.wczytanoMaxIdKomentarza = Narzedzia::odczytajLiczbeDluga(sekcja, "max_comment_id", maxId_);
  dane.wczytanoMaxNumerKomentarza = Narzedzia::odczytajLiczbeDluga(sekcja, "max_comment_number", maxNumer_);
  if (!dane.wczytanoMaxIdKomentarza) ostrzezenia.push_back(tk::tr("COMMENTGLIST_JSON_LOAD_ERROR_NO_MAX_COMMENT_ID"));
  if (!dane.wczytanoMaxNumerKomentarza) {
    ostrzezenia.push_back(tk::tr("COMMENTGLIST_JSON_LOAD_ERROR_NO_MAX_COMMENT_NUMBER"));
  }
  const WezelJson elementy = sekcja.znajdz("items");
  if (!elementy.czyTablica()) return;
  komentarze_.reserve(elementy.rozmiar());
  for (const WezelJson element : elementy) {
    if (!element.czyObiekt()) {
      ostrzezenia.push_back(tk::tr("COMMENTGLIST_JSON_LOAD_ERROR_UNEXPECTED_ELEMENT_TYPE"));
      continue;
    }
    std::uint64_t idWpisu = 0;
    // Without a story_id, a comment cannot be placed and is skipped.
    if (!Narzedzia::odczytajLiczbeDluga(element, "story_id", idWpisu)) {
      ostrzezenia.push_back(tk::tr("COMMENTGLIST_JSON_LOAD_ERROR_NO_STORY_ID"));
      continue;
    }
    std::uint64_t id = 0;
    if (!Narzedzia::odczytajLiczbeDluga(element, "id", id)) {
      // A missing id is replaced only when max_comment_id was read. The fresh id then comes from
      // that counter and is named in the warning.
      if (!dane.wczytanoMaxIdKomentarza) {
        ostrzezenia.push_back(tk::tr("COMMENTGLIST_JSON_LOAD_ERROR_NO_COMMENT_ID"));
        continue;
      }
      id = nastepnyId();
      const std::string tekst = std::to_string(id);
      ostrzezenia.push_back(tk::fill(tk::tr("COMMENTGLIST_JSON_LOAD_ERROR_NO_COMMENT_ID_SETTING_TO_%s"),
                                     {std::u32string(tekst.begin(), tekst.end())}));
    }
    Wpis* wpis = dokument.znajdzWpis(idWpisu);
    // A comment whose card is not found is dropped without a warning, and an id drawn above for it
    // stays spent.
    if (!wpis) continue;
    auto komentarz = std::make_unique<Komentarz>(id, wpis, std::u32string());
    Komentarz* k = komentarz.get();
    // The comment starts with empty text and is added and filed with its card before its own
    // fields are read from element.
    dodaj(std::move(komentarz));
    k->wczytajZJSON(element, ostrzezenia, dokument);
  }
}

// Stops at the first visitor that returns non-zero and passes that value on. A result of 0 means
// every comment was visited, or there were none.
int GlobalnaListaKomentarzy::kazdy(const std::function<int(Komentarz&)>& odwiedz) const {
  for (const auto& k : komentarze_) {
    if (int wynik = odwiedz(*k)) return wynik;
  }
  return 0;
}

std::uint64_t GlobalnaListaKomentarzy::nastepnyId() { return nastepnyZLicznika(maxId_); }

std::uint64_t GlobalnaListaKomentarzy::nastepnyNumer() { return nastepnyZLicznika(maxNumer_); }

// The counters only go up: with maxId_ at 5, id 3 leaves it at 5 and id 9 makes it 9. The two
// counters are raised independently.
void GlobalnaListaKomentarzy::podniesLiczniki(std::uint64_t id, std::uint64_t numer) {
  maxId_ = std::max(maxId_, id);
  maxNumer_ = std::max(maxNumer_, numer);
}

}  // namespace velmora
