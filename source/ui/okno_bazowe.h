#pragma once

// What every window of the program shares: it owns one toolkit window at a
// time, built on demand with its caption key, icon, flags and size, rooted in
// a layout that Escape (on release) closes; the window is forgotten when it
// closes and built again by the next pokaz(); a language change retitles it;
// the object going away closes its window without the close handlers (its
// widgets call back into the object).

#include <optional>
#include <string>
#include <utility>

#include "core/interfejsy_widokow.h"
#include "toolkit/gui/app/window.h"
#include "toolkit/gui/widgets/layouts.h"

namespace velmora {

class Dokument;
class VerticalLayoutWithKeyTracking;
class Wpis;

class OknoBazowe {
 public:
  struct Opis {
    std::string kluczTytulu;
    std::string ikona;
    unsigned flagi = 0;
    int szerokosc = 0;
    int wysokosc = 0;
    // The root's margins; the style's when unset.
    std::optional<tk::Insets> marginesy;
    // Releasing Escape anywhere in the window closes it.
    bool escapeZamyka = true;

    // The same description at another size (tests open windows at their own).
    Opis wRozmiarze(int w, int h) && {
      szerokosc = w;
      wysokosc = h;
      return std::move(*this);
    }
  };

  // Builds nothing: a subclass builds at construction (zbuduj) or on the first pokaz().
  OknoBazowe(Opis opis, tk::Window* rodzic);
  virtual ~OknoBazowe();
  OknoBazowe(const OknoBazowe&) = delete;
  OknoBazowe& operator=(const OknoBazowe&) = delete;

  // Builds the window when it is not open, then shows and raises it.
  virtual void pokaz();
  // Sets the caption again in the current language.
  virtual void przetlumacz();
  // Asks the window to close, when it is open.
  virtual void zamknij();

  // The window while it exists (built and not closed), else null.
  tk::Window* okno() const;
  tk::Window* rodzic() const { return rodzic_.get(); }

 protected:
  // Creates the toolkit window with its root, fills it through zbudujZawartosc
  // and sets the root as the window's main widget. Does not show it.
  void zbuduj();
  virtual void zbudujZawartosc(VerticalLayoutWithKeyTracking& korzen) = 0;
  // Runs once the root is the window's main widget.
  virtual void poZbudowaniu() {}
  // The window closed; its widgets are gone (the handles to them read null).
  virtual void zamknieto() {}
  // The caption in the current language.
  virtual std::u32string tytul() const;
  void ustawRodzica(tk::Window* rodzic) { rodzic_ = rodzic; }
  const Opis& opis() const { return opis_; }

 private:
  Opis opis_;
  tk::WindowHandle rodzic_;
  tk::WindowHandle okno_;
};

// A window that works on one card, kept in one of the per-card registries:
// the object stays bound to its card when its window closes. It watches the
// card for its whole life: when the card is destroyed the window closes and
// forgets it, so no window keeps a freed card and the registry never matches
// one.
class OknoKarty : public OknoBazowe, public CzesciowyObserwatorWpisu {
 public:
  // Neither the project nor the card is owned.
  OknoKarty(Opis opis, tk::Window* rodzic, Dokument& dokument, Wpis* wpis);

  // Null once the card has been destroyed.
  virtual Wpis* wpis() const { return wpis_; }
  Dokument& dokument() const { return dokument_; }

  void wpisZniszczony(Wpis& wpis) override;

 private:
  Dokument& dokument_;
  Wpis* wpis_;
};

}  // namespace velmora
