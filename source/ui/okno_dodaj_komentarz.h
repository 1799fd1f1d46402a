#pragma once

// The add-comment window of one card: which card the comment is for, the
// comment text, Cancel and OK. OK creates the comment, records it in the
// activity log and stamps the card, all with one time.

#include "ui/okno_bazowe.h"

namespace tk {
class Button;
class EditBox;
class ImageWidget;
class MultiLineLabel;
}  // namespace tk

namespace velmora {

class OknoDodajKomentarz : public OknoKarty {
 public:
  // Builds the window at once; pokaz() shows it. Neither the project nor the
  // card is owned.
  OknoDodajKomentarz(int szerokosc, int wysokosc, tk::Window* rodzic, Dokument& dokument, Wpis* wpis);

  // A closed window comes back empty, its header from the card's present values.
  void pokaz() override;

  // OK is enabled while the text holds more than white space.
  void aktualizujOK();
  void naOK();

  tk::EditBox* edytor() const { return ebTresc_.get(); }
  tk::Button* przyciskOK() const { return btOK_.get(); }

 private:
  void zbudujZawartosc(VerticalLayoutWithKeyTracking& korzen) override;
  void poZbudowaniu() override;
  void wypelnijNaglowek();

  tk::WidgetHandle<tk::ImageWidget> imgTyp_;
  tk::WidgetHandle<tk::ImageWidget> imgOszacowanie_;
  tk::WidgetHandle<tk::MultiLineLabel> twNumerITytul_;
  tk::WidgetHandle<tk::EditBox> ebTresc_;
  tk::WidgetHandle<tk::Button> btOK_;
};

}  // namespace velmora
