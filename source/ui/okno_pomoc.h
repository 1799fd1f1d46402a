#pragma once

// The help window: the page titles of the help language on the left, the
// chosen page on the right in a pane that scrolls both ways and keeps the page
// at least 580 pixels wide, a Close button below. The main window keeps one
// object for the run; the pages are read once, when it is made, and closing
// the window keeps them for the next build.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/strona_pomocy.h"
#include "toolkit/gui/widgets/scroll_area.h"
#include "ui/okno_bazowe.h"

namespace tk {
class Button;
class HorizontalLayout;
class StringList;
class StringListAdapter;
class VerticalLayout;
}  // namespace tk

namespace velmora {

class GlowneOkno;

// The page pane. The page is measured at the width the pane shows, never
// narrower than kMinimalnaSzerokosc, and at its natural height for that width;
// the pane's own minimum size does not depend on the page.
class ScrollWidgetPomocy : public tk::ScrollArea {
 public:
  // Device pixels: they do not follow the DPI setting.
  static constexpr int kMinimalnaSzerokosc = 580;
  static constexpr int kWysokoscZastepcza = 200;

  ScrollWidgetPomocy(std::string id, tk::ScrollBarMode poziomy, tk::ScrollBarMode pionowy);

  // A placeholder of 580 x 200 until the page is measured for the real width.
  void computeScrollArea() override;
  // Brings the offsets back within the page and updates the bars.
  virtual void odswiezPrzewijanie();

  // The width a page is laid out at when `dostepna` is free for it.
  static int szerokoscStrony(int dostepna);

 protected:
  int onMeasureMinHeight(int width) override;
  void layoutContent(const tk::Rect& area) override;

 private:
  // Measures the content for a page width; answers its size.
  tk::Size zmierzStrone(int szerokosc);
};

class OknoPomoc : public OknoBazowe {
 public:
  // Caption, icon, flags and the size the program opens it with.
  static Opis opis();

  static constexpr int kLiczbaStron = 14;

  // A page text by resource id ("pomoc_pl_01"), or nothing when there is no
  // such page. The default reads the program's embedded resources.
  using ZrodloStron = std::function<std::optional<std::string>(const std::string& id)>;

  // Reads the page table and builds the window with page 0 shown; pokaz()
  // shows it. Neither window is owned.
  OknoPomoc(int szerokosc, int wysokosc, tk::Window* rodzic, GlowneOkno* glowneOkno, ZrodloStron zrodlo = {});

  using OknoBazowe::pokaz;
  // Builds the window when it is not open, then shows and raises it; an open
  // window keeps its page, selection and scroll position.
  virtual void pokaz(tk::Window* rodzic);
  // Removes and destroys every widget of the shown page.
  virtual void wyczyscStrone();
  // Appends the pages of every language, in table order, skipping those that
  // are missing. Runs once, from the constructor.
  virtual void wypelnijStrony();
  // Picks the help language (the configured one when it has pages, else "en")
  // and lists its page titles.
  virtual void wypelnijMenu();
  // Retitles; an open window lists the new language and shows its page 0.
  virtual void zmienionoJezyk();
  // Renders page `indeks` of the help language and scrolls to its top; an
  // index out of range leaves the page area empty.
  void pokazStrone(std::uint32_t indeks);

  const std::map<std::string, std::vector<Strona>>& strony() const { return strony_; }
  const std::string& jezyk() const { return jezyk_; }
  // The pages of the help language (none when it has no entry).
  const std::vector<Strona>& aktualneStrony() const;
  GlowneOkno* glowneOkno() const { return glowneOkno_; }

  // Valid while the window exists, else null.
  tk::StringList* menuPomocy() const { return menuPomocy_.get(); }
  ScrollWidgetPomocy* przewijacz() const { return przewijacz_.get(); }
  tk::VerticalLayout* zawartoscStrony() const { return zawartoscStrony_.get(); }
  tk::Button* btZamknij() const { return btZamknij_.get(); }

  // The resource id of the page at table position `pozycja` (1 based).
  static std::string idStrony(const std::string& jezyk, int pozycja);

 private:
  void zbudujZawartosc(VerticalLayoutWithKeyTracking& korzen) override;
  void poZbudowaniu() override;
  bool onWybranoStrone(int indeks);
  // Selects item 0 and shows page 0 when the help language has pages.
  void pokazPierwszaStrone();

  GlowneOkno* glowneOkno_;
  ZrodloStron zrodlo_;
  std::map<std::string, std::vector<Strona>> strony_;
  std::string jezyk_ = "en";

  // Valid while the window exists.
  tk::WidgetHandle<VerticalLayoutWithKeyTracking> ukladGlowny_;
  tk::WidgetHandle<tk::HorizontalLayout> ukladPoziomy_;
  tk::WidgetHandle<ScrollWidgetPomocy> przewijacz_;
  tk::WidgetHandle<tk::VerticalLayout> zawartoscStrony_;
  tk::WidgetHandle<tk::StringList> menuPomocy_;
  tk::WidgetHandle<tk::HorizontalLayout> ukladPrzyciskow_;
  tk::WidgetHandle<tk::Button> btZamknij_;
};

}  // namespace velmora
