#pragma once

// The main window's board: the project labels and the filter row, the six
// columns with their show/hide buttons, and the drag layer with card drag
// and drop (glowne_okno_przenoszenie.cpp).

#include <array>
#include <cstdint>
#include <memory>

#include "toolkit/gui/graphics/geometry.h"
#include "toolkit/gui/widgets/widget.h"

namespace tk {
class EditLine;
class FrameLayout;
class ImageCheckButton;
class TextLabel;
struct MouseEvent;
}  // namespace tk

namespace velmora {

class Dokument;
class GlowneOkno;
class OknoWpisow;
class WidokWpisu;

class TablicaGlownegoOkna {
 public:
  // Builds nothing; neither is owned.
  TablicaGlownegoOkna(GlowneOkno& glowne, Dokument& dokument);
  TablicaGlownegoOkna(const TablicaGlownegoOkna&) = delete;
  TablicaGlownegoOkna& operator=(const TablicaGlownegoOkna&) = delete;

  // ---- building, in the main window's order
  // The drag layer above the main column, filling the frame.
  void budujWarstwePrzenoszenia(tk::FrameLayout& rama);
  // The label pair, the filter button and editor and the type toggles.
  void budujWierszFiltra(tk::Widget& wiersz);
  // The columns into the strip, their show/hide buttons onto the toolbar row.
  void budujKolumny(tk::Widget& pasek, tk::Widget& wierszNarzedzi);
  // ---- filter, language, style, visibility
  // Hands the type toggles and the filter text to the project and refills the board.
  void filtruj();
  // After a change of a filter widget, unless only the button filters.
  void filtrujPoZmianie();
  // The column captions and their card views, Archive first.
  void przetlumacz();
  void odswiezStylWpisow();
  // Shows or removes a column (index in board order, Archive 0 .. Deleted 5).
  void aktualizujWidocznoscList(int kolumna, bool pokazana);

  // The column of a list's state code, null for none or once gone.
  OknoWpisow* kolumnaListy(std::uint64_t kodListy) const;
  // The column in board order (Archive 0 .. Deleted 5), null while none.
  OknoWpisow* kolumna(int indeks) const;
  // Null before building and after taking down.
  tk::TextLabel* nazwaProjektu() const { return nazwaProjektu_.get(); }
  tk::TextLabel* postepProjektu() const { return postepProjektu_.get(); }

  // ---- card drag and drop
  // The drag layer's mouse handler: answers every event as handled.
  bool naMysz(const tk::MouseEvent& zdarzenie);
  // The first shown column containing the point, New first; null for none.
  OknoWpisow* kolumnaPodPunktem(int x, int y) const;
  // Ends any drag as a drop outside every column: the view goes back to its
  // column at the index it left; nothing changes in the project.
  void przerwijPrzenoszenie();
  // The view in the drag layer, null while no drag runs.
  WidokWpisu* przenoszonyWidok() const;
  tk::Widget* warstwaPrzenoszenia() const { return warstwaPrzenoszenia_.get(); }

 private:
  void upusc(int x, int y);
  void upuscWInnejKolumnie(std::unique_ptr<WidokWpisu> widok, OknoWpisow* zrodlo, OknoWpisow* cel, int x, int y);
  void zapomnijPrzenoszenie();
  int indeksKolumny(const OknoWpisow* kolumna) const;

  GlowneOkno& glowne_;
  Dokument& dokument_;

  tk::WidgetHandle<tk::TextLabel> nazwaProjektu_;
  tk::WidgetHandle<tk::TextLabel> postepProjektu_;
  tk::WidgetHandle<tk::EditLine> filtrTekstowy_;
  // Bug, feature, infrastructure, release, other, milestone.
  std::array<tk::WidgetHandle<tk::ImageCheckButton>, 6> przelacznikiTypow_{};
  std::array<tk::WidgetHandle<OknoWpisow>, 6> kolumny_{};
  std::array<tk::WidgetHandle<>, 6> przyciskiKolumn_{};
  tk::WidgetHandle<> warstwaPrzenoszenia_;

  // Drag state: a left press taken on a folded card (tracking), then past the
  // threshold the view lives in the drag layer (dragging).
  bool wcisniety_ = false;
  bool przenoszenie_ = false;
  tk::WidgetHandle<WidokWpisu> trzymany_;
  tk::WidgetHandle<OknoWpisow> kolumnaZrodlowa_;
  int indeksZrodlowy_ = -1;
  tk::Point punktWcisniecia_{};
  tk::Point przesuniecieChwytu_{};
  tk::Point odleglosci_{};
};

}  // namespace velmora
