#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "ui/szablon_widoku_wpisu.h"

namespace tk {
class MultiLineLabel;
}

namespace velmora {

class DolnyPasekIkonSzablonuWpisu;
class GornyPasekIkonSzablonuWpisu;
class OknoWpisow;

// The compact card: icon bar, a bold "#number: title" line and, while the
// card has checklist items, the checklist progress. Its popup menu expands
// the card, runs the card commands and moves the card within its column.
class SzablonWidokuWpisuZwiniety : public SzablonWidokuWpisu {
 public:
  SzablonWidokuWpisuZwiniety(Wpis* wpis, WidokWpisu* widok);

  void zmienionoTytul(const std::u32string& tytul) override;
  void zmienionoNumer(std::uint64_t numer) override;
  void zmienionoTyp(std::uint64_t typ) override;
  void zmienionoOszacowanie(std::uint64_t oszacowanie) override;
  void zmienionoAktualneOszacowanie(std::uint64_t oszacowanie) override;
  void zmienionoStatus(std::uint64_t status) override;
  void zmienionoOpis(const std::u32string& opis) override;
  void zmienionoDateUtworzenia(const DataCzas& data) override;
  void zmienionoDateModyfikacji(const DataCzas& data) override;
  void dodanoKomentarz(Komentarz& komentarz) override;
  void dodanoElementListyKontrolnej(ElementListyKontrolnej& element) override;
  void przesunietoElementListyKontrolnejWGore(ElementListyKontrolnej& element) override;
  void przesunietoElementListyKontrolnejWDol(ElementListyKontrolnej& element) override;
  void zmienionoElementListyKontrolnej(ElementListyKontrolnej& element) override;
  void usunietoElementListyKontrolnej(ElementListyKontrolnej& element) override;
  void dodanoLink(Link& link) override;
  void wstawionoLink(Link& link, std::size_t indeks) override;
  void odswiezKomentarze() override;
  void usunietoLink(Link& link) override;
  void zmienionoLink(Link& link) override;
  void przeniesionoLinkPrzed(Link& link, Link& wzgledem) override;
  void przeniesionoLinkZa(Link& link, Link& wzgledem) override;
  void przetlumacz() override;
  void zapomnijWpis() override;

  // Reorder the card within its column's (filtered) cards, over all pages.
  // The project is not marked modified; nothing to do does nothing.
  virtual void przesunNaPoczatek();
  virtual void przesunWGore();
  virtual void przesunWDol();
  virtual void przesunNaKoniec();
  virtual void odswiezLinki();

  // The popup menu's commands; false for an action not on the menu.
  bool onAkcjaMenu(const tk::Action& akcja);

  tk::MultiLineLabel* linijkaTytulu() const { return twTytul_; }
  GornyPasekIkonSzablonuWpisu* gornyPasek() const { return gornyPasek_; }
  // Null until the card has had a checklist item.
  DolnyPasekIkonSzablonuWpisu* dolnyPasek() const { return dolnyPasek_; }

 private:
  void ustawTytulLinii(std::uint64_t numer, const std::u32string& tytul);
  // The column that shows the card, or null when the view is not in one.
  OknoWpisow* oknoWpisow() const;
  // Moves the card next to the target within its list and has the column
  // show its cards again.
  void przesunWzgledem(Wpis* cel, bool przed);
  // Creates the bottom bar as the last child.
  void dodajDolnyPasek();

  GornyPasekIkonSzablonuWpisu* gornyPasek_ = nullptr;
  tk::MultiLineLabel* twTytul_ = nullptr;
  DolnyPasekIkonSzablonuWpisu* dolnyPasek_ = nullptr;
};

}  // namespace velmora
