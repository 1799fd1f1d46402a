#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "ui/szablon_widoku_wpisu.h"

namespace tk {
class Button;
class ImageButton;
class MultiLineLabel;
class TextLabel;
}  // namespace tk

namespace velmora {

class GornyPasekIkonSzablonuWpisu;
class HorizontalLine;
class ListaKomentarzy;
class PanelDodajElementListyKontrolnej;
class WidokListyKontrolnej;
class WidokListyLinkow;

// The whole card on the board: icon bar, title, description, the table of
// dates, state and estimates, the checklist with its add panel, the links and
// stored files, the comments and a row of card commands. It follows the card
// through the refreshes its view passes on and is dropped when the card is
// folded.
class SzablonWidokuWpisuRozwiniety : public SzablonWidokuWpisu {
 public:
  SzablonWidokuWpisuRozwiniety(Wpis* wpis, WidokWpisu* widok);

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
  // Appends a view per comment of the card; only the constructor calls it.
  void odswiezKomentarze() override;
  void usunietoLink(Link& link) override;
  void zmienionoLink(Link& link) override;
  void przeniesionoLinkPrzed(Link& link, Link& wzgledem) override;
  void przeniesionoLinkZa(Link& link, Link& wzgledem) override;
  // Only the comment indicator's tooltip: the headers and the estimates keep
  // their language until their next change.
  void przetlumacz() override;
  void zapomnijWpis() override;

  // Append only; the constructor calls each once.
  virtual void wypelnijListeKontrolna();
  virtual void wypelnijLinki();

  // The popup's commands; false for an action not on the menu.
  bool onAkcjaMenu(const tk::Action& akcja);
  // Asks for a file name and writes the card there as an OpenDocument text.
  void eksportujDoODT();
  // Moves the card to the Deleted list, without a question or a record.
  void usunWpis();

  GornyPasekIkonSzablonuWpisu* gornyPasek() const { return gornyPasek_; }
  WidokListyKontrolnej* listaKontrolna() const { return listaKontrolna_; }
  PanelDodajElementListyKontrolnej* panelDodawania() const { return panelDodawania_; }
  ListaKomentarzy* listaKomentarzy() const { return listaKomentarzy_; }
  WidokListyLinkow* listaLinkow() const { return listaLinkow_; }

 private:
  void zbuduj();
  void ustawTytulLinii(std::uint64_t numer, const std::u32string& tytul);
  void ustawOszacowania(std::uint64_t aktualne, std::uint64_t poczatkowe);
  void odswiezNaglowekListyKontrolnej();
  void odswiezNaglowekLinkow();
  void odswiezNaglowekKomentarzy();
  void dodajWidokKomentarza(Komentarz& komentarz);
  void naWynikEksportu(int akcja, const std::string& sciezka);

  GornyPasekIkonSzablonuWpisu* gornyPasek_ = nullptr;
  tk::MultiLineLabel* twTytul_ = nullptr;
  HorizontalLine* liniaPrzedOpisem_ = nullptr;
  tk::MultiLineLabel* twOpis_ = nullptr;
  tk::MultiLineLabel* twDataUtworzenia_ = nullptr;
  tk::MultiLineLabel* twDataModyfikacji_ = nullptr;
  tk::MultiLineLabel* twStatus_ = nullptr;
  tk::MultiLineLabel* twOszacowanie_ = nullptr;
  tk::TextLabel* twListaKontrolnaTytul_ = nullptr;
  WidokListyKontrolnej* listaKontrolna_ = nullptr;
  PanelDodajElementListyKontrolnej* panelDodawania_ = nullptr;
  tk::Button* btnDodajElement_ = nullptr;
  tk::TextLabel* twLinkiTytul_ = nullptr;
  WidokListyLinkow* listaLinkow_ = nullptr;
  tk::TextLabel* twKomentarzeTytul_ = nullptr;
  ListaKomentarzy* listaKomentarzy_ = nullptr;
};

}  // namespace velmora
