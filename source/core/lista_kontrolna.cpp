/*
 * Stores a card's checklist as a vector of owned items and keeps the owning Wpis informed. Each
 * item setter and each add, move or removal calls a matching powiadomO method on that card once
 * the change is made. Items are found by pointer identity in a linear scan, so moving or removing
 * an item that is not in the list does nothing. Saving writes a JSON array of objects named
 * "chlistitem". Loading walks such an array, skips malformed entries with a translated warning,
 * and rebuilds each item through dodajElement, so the card also hears of every loaded item.
 */
#include "core/lista_kontrolna.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "core/narzedzia.h"
#include "core/uuid.h"
#include "core/wpis.h"
#include "toolkit/base/translator.h"
#include "toolkit/base/utf.h"

namespace velmora {

// A fresh uuid is drawn for every new item; loading may replace it with the stored one afterwards.
ElementListyKontrolnej::ElementListyKontrolnej(Wpis& wpis, std::u32string tekst)
    : tekst_(std::move(tekst)), uuid_(nowyUuid()), wpis_(wpis) {}

void ElementListyKontrolnej::ustawTekst(const std::u32string& tekst) {
  if (tekst == tekst_) return;
  tekst_ = tekst;
  wpis_.powiadomOZmianieElementuListyKontrolnej(*this);
}

void ElementListyKontrolnej::ustawZaznaczenie(bool zaznaczony) {
  if (zaznaczony == zaznaczony_) return;
  zaznaczony_ = zaznaczony;
  wpis_.powiadomOZmianieElementuListyKontrolnej(*this);
}

nlohmann::json ElementListyKontrolnej::zapiszDoJSON() const {
  return drzewoZapisu([this](PisarzJson& p) { zapisz(p); });
}

void ElementListyKontrolnej::zapisz(PisarzJson& p) const {
  p.otworzObiekt();
  p.pole("checked", zaznaczony_ ? "true" : "false");
  // The name field marks the object's kind; the list's loader skips any object whose name is not
  // "chlistitem".
  p.pole("name", "chlistitem");
  p.pole("text", tekst_);
  p.pole("uuid", uuid_);
  p.zamknijObiekt();
}

void ElementListyKontrolnej::wczytajZJSON(const WezelJson& obiekt, std::vector<std::u32string>& ostrzezenia,
                                          Dokument&) {
  std::string uuid;
  // Without a stored uuid, the item keeps the one drawn in the constructor.
  if (Narzedzia::odczytajTekst(obiekt, "uuid", uuid)) uuid_ = std::move(uuid);
  // The checked state is assigned here directly, so unlike ustawZaznaczenie the card is not told
  // of it.
  if (!Narzedzia::odczytajLogiczna(obiekt, "checked", zaznaczony_)) {
    ostrzezenia.push_back(tk::fill(tk::tr("CHECKLIST_JSON_LOAD_ERROR_NO_CHECK_VALUE_OBJECT_IN_ITEM_%s"), {tekst_}));
  }
}

std::size_t ListaKontrolna::liczbaZaznaczonych() const {
  std::size_t n = 0;
  for (const auto& e : elementy_) n += e->zaznaczony() ? 1 : 0;
  return n;
}

double ListaKontrolna::procentZaznaczonych() const {
  if (elementy_.empty()) return 100.0;
  // For example, 3 checked of 4 items gives 3 / 4 * 100 = 75.
  return static_cast<double>(liczbaZaznaczonych()) / static_cast<double>(elementy_.size()) * 100.0;
}

ElementListyKontrolnej* ListaKontrolna::znajdzPoUuid(const std::string& uuid) const {
  // The first match wins when loaded items share a uuid.
  for (const auto& e : elementy_) {
    if (e->uuid() == uuid) return e.get();
  }
  return nullptr;
}

ElementListyKontrolnej* ListaKontrolna::dodajElement(const std::u32string& tekst) {
  // The vector owns the item before the card is told, so the card's handler can already find it by
  // index or uuid.
  elementy_.push_back(std::make_unique<ElementListyKontrolnej>(wpis_, tekst));
  ElementListyKontrolnej* element = elementy_.back().get();
  wpis_.powiadomODodaniuElementuListyKontrolnej(*element);
  return element;
}

std::ptrdiff_t ListaKontrolna::indeks(const ElementListyKontrolnej* element) const {
  for (std::size_t i = 0; i < elementy_.size(); ++i) {
    if (elementy_[i].get() == element) return static_cast<std::ptrdiff_t>(i);
  }
  // Also -1 for a null pointer or an item of another list, since only addresses are compared.
  return -1;
}

void ListaKontrolna::przesunWGore(ElementListyKontrolnej* element) {
  const auto i = indeks(element);
  // Index 0 is already at the top and -1 is not in the list; both return without telling the card.
  if (i <= 0) return;
  std::swap(elementy_[static_cast<std::size_t>(i)], elementy_[static_cast<std::size_t>(i - 1)]);
  wpis_.powiadomOPrzesunieciuElementuWGore(*element);
}

void ListaKontrolna::przesunWDol(ElementListyKontrolnej* element) {
  const auto i = indeks(element);
  // With 3 items, index 2 gives 3 >= 3 and stays put, while index 1 swaps with 2.
  if (i < 0 || static_cast<std::size_t>(i) + 1 >= elementy_.size()) return;
  std::swap(elementy_[static_cast<std::size_t>(i)], elementy_[static_cast<std::size_t>(i + 1)]);
  wpis_.powiadomOPrzesunieciuElementuWDol(*element);
}

void ListaKontrolna::usunElement(ElementListyKontrolnej* element) {
  const auto i = indeks(element);
  if (i < 0) return;
  // Ownership is taken out first, so the item outlives the erase and the notification and is
  // destroyed when usuniety goes out of scope.
  std::unique_ptr<ElementListyKontrolnej> usuniety = std::move(elementy_[static_cast<std::size_t>(i)]);
  elementy_.erase(elementy_.begin() + i);
  wpis_.powiadomOUsunieciuElementuListyKontrolnej(*usuniety);
}

int ListaKontrolna::kazdy(const std::function<int(ElementListyKontrolnej&)>& odwiedz) const {
  for (const auto& e : elementy_) {
    // Stops at the first visitor that returns non-zero and passes that value back; 0 means every
    // item was visited.
    if (int wynik = odwiedz(*e)) return wynik;
  }
  return 0;
}

nlohmann::json ListaKontrolna::zapiszDoJSON() const {
  return drzewoZapisu([this](PisarzJson& p) { zapisz(p); });
}

void ListaKontrolna::zapisz(PisarzJson& p) const {
  p.otworzTablice();
  for (const auto& e : elementy_) e->zapisz(p);
  p.zamknijTablice();
}

void ListaKontrolna::wczytajZJSON(const WezelJson& tablica, std::vector<std::u32string>& ostrzezenia,
                                  Dokument& dokument) {
  // A value that is not an array is ignored without a warning, and the list stays as it was.
  if (!tablica.czyTablica()) return;
  for (const auto& element : tablica) {
    if (!element.czyObiekt()) {
      ostrzezenia.push_back(tk::tr("CHECKLIST_JSON_LOAD_ERROR_UNEXPECTED_ELEMENT_TYPE"));
      continue;
    }
    std::string nazwa;
    if (!Narzedzia::odczytajTekst(element, "name", nazwa)) {
      ostrzezenia.push_back(tk::tr("CHECKLIST_JSON_LOAD_ERROR_NO_NAME_OBJECT"));
      continue;
    }
    if (nazwa != "chlistitem") {
      ostrzezenia.push_back(
          tk::fill(tk::tr("CHECKLIST_JSON_LOAD_ERROR_INVALID_NAME_OBJECT_VALUE_%s"), {tk::fromUtf8(nazwa)}));
      continue;
    }
    std::u32string tekst;
    if (!Narzedzia::odczytajTekstUnicode(element, "text", tekst)) {
      // A missing text only warns: the item is still added, with empty text.
      ostrzezenia.push_back(tk::tr("CHECKLIST_JSON_LOAD_ERROR_NO_TEXT_OBJECT"));
    }
    // The card is told of the item before its uuid and checked state are read, so at that moment
    // it sees the item unchecked and with a newly drawn uuid.
    dodajElement(tekst)->wczytajZJSON(element, ostrzezenia, dokument);
  }
}

std::u32string ListaKontrolna::jakoTekst() const {
  std::u32string t;
  for (const auto& e : elementy_) {
    // A checked item "milk" gives the line " + milk \n"; an empty list gives an empty string.
    t += e->zaznaczony() ? U" + " : U" - ";
    t += e->tekst();
    t += U" \n";
  }
  return t;
}

}  // namespace velmora
