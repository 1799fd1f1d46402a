#pragma once

// The activity log: the project's history or one card's, 25 records a page,
// oldest first, narrowed by six card-type toggles, ten kind toggles and a
// text filter. Modal over the main window, so the records cannot change while
// it is open. The main window keeps one object for the run.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/lista_aktywnosci.h"
#include "ui/okno_bazowe.h"

namespace tk {
class Button;
class EditLine;
class HorizontalLayout;
class ImageCheckButton;
struct KeyEvent;
class TextLabel;
class Widget;
}  // namespace tk

namespace velmora {

class AbstrakcyjnaListaAktywnosci;
class Aktywnosc;
class DigitEditLine;
class Dokument;
class WidokAktywnosci;
class WidokListyAktywnosci;
class Wpis;

class OknoAktywnosci : public OknoBazowe {
 public:
  // Caption, icon, flags and the size the program opens it with.
  static Opis opis();

  static constexpr std::uint32_t kRozmiarStrony = 25;
  static constexpr std::size_t kLiczbaPrzelacznikow = 16;

  // Builds the window at once; it is shown by pokaz(). Neither the parent nor
  // the document is owned.
  OknoAktywnosci(int szerokosc, int wysokosc, tk::Window* rodzic, Dokument& dokument);
  ~OknoAktywnosci() override;

  virtual void pokazWszystkieAktywnosci();
  virtual void pokazAktywnosciWpisu(Wpis* wpis);
  // Reads the filter widgets, rebuilds the filtered records, shows page 1.
  virtual void filtruj();
  virtual void przeliczLiczbeStron();
  virtual void odswiezStrone();
  // Shows page n (clamped to the last; 0 changes nothing).
  virtual void wypelnijStrone(std::uint32_t n);
  virtual void usunWszystkieWiersze();
  virtual void usunWiersz(int indeks, int liczba);
  virtual void wstawWierszZa(std::unique_ptr<WidokAktywnosci> nowy, WidokAktywnosci* za);
  virtual void dodajWiersz(std::unique_ptr<WidokAktywnosci> wiersz);
  virtual void wstawWiersz(std::unique_ptr<WidokAktywnosci> wiersz, int indeks);
  virtual void odswiezNawigacje();

  bool onKlawiszNumeruStrony(const tk::KeyEvent& e);
  bool onFokusNumeruStrony(bool zyskany);
  bool onPoprzedniaStrona();
  bool onNastepnaStrona();

  std::uint32_t liczbaStron() const { return liczbaStron_; }
  std::uint32_t biezacaStrona() const { return biezacaStrona_; }
  const ListaAktywnosci& przefiltrowane() const { return przefiltrowane_; }
  const AbstrakcyjnaListaAktywnosci* zrodlo() const { return zrodlo_; }
  std::uint64_t maskaTypowWpisu() const { return maskaTypowWpisu_; }
  std::uint64_t maskaTypowAktywnosci() const { return maskaTypowAktywnosci_; }
  const std::u32string& tekstFiltra() const { return tekstFiltra_; }

  // The filter words: the text split at white space, no empty words.
  static std::vector<std::u32string> slowaFiltra(const std::u32string& tekst);

 private:
  void zbudujZawartosc(VerticalLayoutWithKeyTracking& korzen) override;
  // A window opened again filters afresh.
  void zamknieto() override { zapomnijWyniki(); }
  void filtrujPoZmianie();
  int liczbaWierszy() const;
  WidokAktywnosci* wiersz(int indeks) const;
  void ustawTekstNumeru(std::uint32_t n);
  void zapomnijWyniki();

  // The results of the last filterings of this opening, newest last. Typing
  // on narrows a result (only its records need testing) and a deleted letter
  // goes back to one; the records cannot change while the window is open.
  struct WynikFiltra {
    std::vector<std::u32string> slowa;
    std::uint64_t maskaTypowWpisu = 0;
    std::uint64_t maskaTypowAktywnosci = 0;
    std::vector<Aktywnosc*> aktywnosci;
  };
  static constexpr std::size_t kZapamietaneWyniki = 8;
  const WynikFiltra* najwezszyObejmujacy(const std::vector<std::u32string>& slowa) const;
  std::vector<WynikFiltra> wyniki_;
  // The source and its length the results were taken from.
  const AbstrakcyjnaListaAktywnosci* zrodloWynikow_ = nullptr;
  std::uint32_t liczbaZrodlaWynikow_ = 0;
  Dokument& dokument_;
  std::uint32_t liczbaStron_ = 1;
  std::uint32_t biezacaStrona_ = 0;
  ListaAktywnosci przefiltrowane_;
  const AbstrakcyjnaListaAktywnosci* zrodlo_ = nullptr;
  std::u32string tekstFiltra_;
  std::uint64_t maskaTypowWpisu_ = 0;
  std::uint64_t maskaTypowAktywnosci_ = 0;

  // Valid while the window exists.
  tk::WidgetHandle<tk::EditLine> elFiltr_;
  std::array<tk::WidgetHandle<tk::ImageCheckButton>, kLiczbaPrzelacznikow> przelaczniki_;
  tk::WidgetHandle<WidokListyAktywnosci> lista_;
  tk::WidgetHandle<tk::HorizontalLayout> nawigacja_;
  tk::WidgetHandle<DigitEditLine> elNumerStrony_;
  tk::WidgetHandle<tk::TextLabel> twLiczbaStron_;
  tk::WidgetHandle<tk::Button> btPoprzednia_;
  tk::WidgetHandle<tk::Button> btNastepna_;
  // The records' texts follow the language. Last: it goes first.
  tk::Connection polaczenieJezyka_;
};

}  // namespace velmora
