#pragma once

// The add-link window of one card: a web address, or a file or folder by its
// absolute path or by its path relative to the project file.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "ui/okno_bazowe.h"

namespace tk {
class Button;
class EditLine;
class HorizontalLayout;
class ImageWidget;
class MultiLineLabel;
class RadioButton;
class TextLabel;
class Widget;
}  // namespace tk

namespace velmora {

// The card header of the add-link and add-file windows: type and estimate
// icons, number and title. Filled once, when the window is built.
struct NaglowekKarty {
  tk::WidgetHandle<tk::HorizontalLayout> rzad;
  tk::WidgetHandle<tk::ImageWidget> typ;
  tk::WidgetHandle<tk::ImageWidget> oszacowanie;
  tk::WidgetHandle<tk::MultiLineLabel> numerITytul;

  // The tooltip keys of the estimates 0, 1, 2, 3, 5 and 8 points.
  using KluczeOszacowan = std::array<const char*, 6>;

  void zbuduj(tk::Widget& rodzic);
  void wypelnij(const Wpis& wpis, const KluczeOszacowan& klucze);
};

// A vertical gap of so many device-independent units.
void dodajOdstep(tk::Widget& rodzic, int wysokosc);

// The target of the add-link and add-file windows: its title "twTytulCel",
// the centred editor "elCel" with the choose button "btWybierzCel" beside
// it, then the error line "twBlad", hidden.
struct PoleCelu {
  tk::WidgetHandle<tk::TextLabel> tytul;
  tk::WidgetHandle<tk::EditLine> cel;
  tk::WidgetHandle<tk::Button> wybierz;
  tk::WidgetHandle<tk::TextLabel> blad;

  void zbuduj(tk::Widget& rodzic, const char* kluczTytulu, std::function<void()> naZmiane,
              std::function<void()> naWybor);
};

// What the validation of a typed path tests: a relative text is where the
// link will look for it, in the project file's folder (ending in '/').
std::string sciezkaWFolderzeProjektu(const std::u32string& tekst, const std::string& folderPliku);

class OknoDodajLink : public OknoKarty {
 public:
  // Builds the window at once; pokaz() shows it. Neither the project nor the
  // card is owned.
  OknoDodajLink(int szerokosc, int wysokosc, tk::Window* rodzic, Dokument& dokument, Wpis* wpis);

  // Builds the window again when it was closed, validates, shows it.
  void pokaz() override;

  // The kind the radio buttons select (1, 2, 4, 8 or 16).
  std::uint64_t wybranyTyp() const;

 private:
  void zbudujZawartosc(VerticalLayoutWithKeyTracking& korzen) override;
  void poZbudowaniu() override;
  void ustawNaglowek();
  void zmienionoRodzaj();
  void sprawdzCel();
  void wybierzCel();
  void onWybranoCel(int akcja, const std::string& sciezka);
  void onOK();
  void pokazBlad(const char* klucz);

  NaglowekKarty naglowek_;
  tk::WidgetHandle<tk::TextLabel> twRodzajLinku_;
  tk::WidgetHandle<tk::HorizontalLayout> rzadRodzaju_;
  tk::WidgetHandle<tk::RadioButton> rbLinkWWW_;
  tk::WidgetHandle<tk::RadioButton> rbLinkDoPliku_;
  tk::WidgetHandle<tk::RadioButton> rbLinkDoFolderu_;
  tk::WidgetHandle<tk::TextLabel> twTytulCel_;
  tk::WidgetHandle<tk::EditLine> elCel_;
  tk::WidgetHandle<tk::Button> btWybierzCel_;
  tk::WidgetHandle<tk::TextLabel> twBlad_;
  tk::WidgetHandle<tk::HorizontalLayout> rzadFormySciezki_;
  tk::WidgetHandle<tk::RadioButton> rbSciezkaAbsolutna_;
  tk::WidgetHandle<tk::RadioButton> rbSciezkaRelatywna_;
  tk::WidgetHandle<tk::TextLabel> twTytulWyswietlanaNazwa_;
  tk::WidgetHandle<tk::EditLine> elWyswietlanaNazwa_;
  tk::WidgetHandle<tk::HorizontalLayout> rzadPrzyciskow_;
  tk::WidgetHandle<tk::Button> btAnuluj_;
  tk::WidgetHandle<tk::Button> btOK_;
};

}  // namespace velmora
