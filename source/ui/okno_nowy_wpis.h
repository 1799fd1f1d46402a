#pragma once

// The two windows in which a person enters a card: the new-card window here
// and the edit window (okno_edytuj_wpis.h). Both show the same content and
// keep state and estimates consistent while the person edits.

#include <cstdint>
#include <functional>
#include <string>

#include "ui/okno_bazowe.h"

namespace tk {
class Button;
class EditBox;
class EditLine;
class Widget;
struct KeyEvent;
}  // namespace tk

namespace velmora {

class PrzyciskiOszacowaniaWpisu;
class PrzyciskiTypuWpisu;
class WyborStatusu;

// The content both card windows share: the type, state and two estimate
// selectors, the title and description editors and the Cancel / OK row, with
// the rules that couple state and estimates. The widgets belong to the
// window's tree; its handles read null once the window has closed.
class TrescOknaWpisu {
 public:
  // Label keys: card type, state, initial and current estimate, title, description.
  struct Klucze {
    const char* typ;
    const char* status;
    const char* poczatkowe;
    const char* aktualne;
    const char* tytul;
    const char* opis;
  };

  // Builds into the root; the coupling handlers are connected at once.
  void zbuduj(VerticalLayoutWithKeyTracking& korzen, const Klucze& klucze, std::function<void()> anuluj,
              std::function<void()> ok);
  bool zbudowana() const { return static_cast<bool>(tytul_); }

  // OK is enabled while the title, blanks stripped, is not empty; the answer
  // is that state.
  bool aktualizujOK();

  // The coupling rules; each changes the selectors only through their
  // setters, so a change made here runs the matching handler nested.
  void onZmienionoStatus(std::uint64_t status);
  void onZmienionoPoczatkoweOszacowanie(std::uint64_t oszacowanie);
  void onZmienionoAktualneOszacowanie(std::uint64_t oszacowanie);

  // While set, the handlers do nothing: the window shows the card's own
  // values, which need no repair.
  void wstrzymajReguly(bool wstrzymaj) { wstrzymane_ = wstrzymaj; }

  PrzyciskiTypuWpisu* typ() const { return typ_.get(); }
  WyborStatusu* status() const { return status_.get(); }
  PrzyciskiOszacowaniaWpisu* poczatkowe() const { return poczatkowe_.get(); }
  PrzyciskiOszacowaniaWpisu* aktualne() const { return aktualne_.get(); }
  tk::EditLine* tytul() const { return tytul_.get(); }
  tk::EditBox* opis() const { return opis_.get(); }
  tk::Button* anuluj() const { return anuluj_.get(); }
  tk::Button* ok() const { return ok_.get(); }

 private:
  tk::WidgetHandle<PrzyciskiTypuWpisu> typ_;
  tk::WidgetHandle<WyborStatusu> status_;
  tk::WidgetHandle<PrzyciskiOszacowaniaWpisu> poczatkowe_;
  tk::WidgetHandle<PrzyciskiOszacowaniaWpisu> aktualne_;
  tk::WidgetHandle<tk::EditLine> tytul_;
  tk::WidgetHandle<tk::EditBox> opis_;
  tk::WidgetHandle<tk::Button> anuluj_;
  tk::WidgetHandle<tk::Button> ok_;
  bool wstrzymane_ = false;
};

// The new-card window: modal over the main window, which keeps one object and
// opens it with a preset state. OK registers the card with the project.
class OknoNowyWpis : public OknoBazowe {
 public:
  // Caption, icon, flags and the size the program opens it with.
  static Opis opis();

  // Builds the window at once; pokaz() shows it. Neither is owned.
  OknoNowyWpis(int szerokosc, int wysokosc, tk::Window* rodzic, Dokument& dokument);

  // Opens the window (built afresh when it was closed) with that state chosen
  // and the title editor focused; an open window keeps what was typed.
  virtual void pokaz(std::uint64_t status);

  void aktualizujOK();
  void onOK();
  void onZmienionoStatus(std::uint64_t status) { tresc_.onZmienionoStatus(status); }
  void onZmienionoPoczatkoweOszacowanie(std::uint64_t e) { tresc_.onZmienionoPoczatkoweOszacowanie(e); }
  void onZmienionoAktualneOszacowanie(std::uint64_t e) { tresc_.onZmienionoAktualneOszacowanie(e); }

  const TrescOknaWpisu& tresc() const { return tresc_; }

 private:
  using OknoBazowe::pokaz;
  void zbudujZawartosc(VerticalLayoutWithKeyTracking& korzen) override;
  bool onKlawisz(const tk::KeyEvent& zdarzenie);

  Dokument& dokument_;
  TrescOknaWpisu tresc_;
  tk::Connection polaczenieKlawisza_;
};

}  // namespace velmora
