/*
 * Shows help pages in a window with a title list beside a page pane that scrolls. The constructor
 * reads every page of each language in kJezyki through zrodlo_ into strony_, then builds the
 * window. After each build, poZbudowaniu picks the language, lists its titles and shows page 0.
 * Choosing a title clears the pane and turns the page's elements into widgets through
 * widgetElementu. ScrollWidgetPomocy sizes the page to the width it shows, never below its floor,
 * and scrolls whatever does not fit.
 */
#include "ui/okno_pomoc.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <utility>

#include "core/konfiguracja.h"
#include "toolkit/base/logger.h"
#include "toolkit/base/resources.h"
#include "toolkit/base/utf.h"
#include "toolkit/gui/widgets/buttons.h"
#include "toolkit/gui/widgets/image_widget.h"
#include "toolkit/gui/widgets/label.h"
#include "toolkit/gui/widgets/layouts.h"
#include "toolkit/gui/widgets/string_list.h"
#include "ui/kontrolki.h"

namespace velmora {

namespace {

// The languages of the page table, in the order they are read.
constexpr const char* kJezyki[] = {"pl", "en"};

// Copies the registered resource's data into a string. An unknown id gives nothing, which
// wypelnijStrony treats as a missing page.
std::optional<std::string> stronaZZasobow(const std::string& id) {
  const tk::EmbeddedResource* e = tk::ResourceRegistry::instance().find(id);
  if (!e) return std::nullopt;
  return std::string(e->data);
}

// Headings are bold (weight 900) and fill the width; only the first level is centered. Images load
// by the element's text taken as UTF-8, and centered images fill the width. Empty and text
// elements, and any kind not listed, fall through to a full-width multi-line label.
std::unique_ptr<tk::Widget> widgetElementu(const ElementStrony& e) {
  switch (e.rodzaj) {
    case RodzajElementu::Naglowek1:
    case RodzajElementu::Naglowek2:
    case RodzajElementu::Naglowek3: {
      auto w = std::make_unique<tk::TextLabel>(std::string(), tk::TrText::plain(e.tresc));
      w->setAlignment(e.rodzaj == RodzajElementu::Naglowek1 ? tk::kAlignCenter : tk::kAlignLeft);
      w->setFontWeight(900);
      w->setLayoutWidth(tk::kFill);
      return w;
    }
    case RodzajElementu::ObrazLewy:
      return std::make_unique<tk::ImageWidget>(std::string(), tk::toUtf8(e.tresc));
    case RodzajElementu::ObrazWysrodkowany: {
      auto w = std::make_unique<tk::ImageWidget>(std::string(), tk::toUtf8(e.tresc));
      w->setAlignment(tk::kAlignCenter);
      w->setLayoutWidth(tk::kFill);
      return w;
    }
    case RodzajElementu::Pusty:
    case RodzajElementu::Tekst:
      break;
  }
  auto w = std::make_unique<tk::MultiLineLabel>(std::string(), tk::TrText::plain(e.tresc));
  w->setLayoutWidth(tk::kFill);
  return w;
}

}  // namespace

// ---- ScrollWidgetPomocy

ScrollWidgetPomocy::ScrollWidgetPomocy(std::string id, tk::ScrollBarMode poziomy, tk::ScrollBarMode pionowy)
    : tk::ScrollArea(std::move(id), poziomy, pionowy) {}

// A placeholder, replaced by the real size once onMeasureMinHeight or layoutContent measures the
// page.
void ScrollWidgetPomocy::computeScrollArea() { setContentSize({kMinimalnaSzerokosc, kWysokoscZastepcza}); }

void ScrollWidgetPomocy::odswiezPrzewijanie() { clampAndUpdateScrollBars(); }

int ScrollWidgetPomocy::szerokoscStrony(int dostepna) { return std::max(dostepna, kMinimalnaSzerokosc); }

tk::Size ScrollWidgetPomocy::zmierzStrone(int szerokosc) {
  tk::Widget* c = content();
  if (!c || c->visibility() == tk::Visibility::Gone) return {};
  // A picture wider than the page widens it: the pane then scrolls sideways.
  const int w = c->measureWidth(std::max(szerokosc, c->measureMinWidth()));
  // The minimum height is measured at the chosen width first; the natural height is then asked for
  // with it.
  c->measureMinHeight(w);
  return {w, c->measureHeight(c->measuredMinHeight())};
}

int ScrollWidgetPomocy::onMeasureMinHeight(int width) {
  // Margins, padding and the vertical bar are taken from the offered width. With 8 pixels for
  // margins and padding and a 16-pixel bar, 700 leaves 676 for the page, while 400 leaves 376,
  // which is raised to 580.
  const int h = margins().horizontal() + padding().horizontal();
  setContentSize(zmierzStrone(szerokoscStrony(width - h - verticalScrollBarWidth())));
  return tk::ScrollArea::onMeasureMinHeight(width);
}

void ScrollWidgetPomocy::layoutContent(const tk::Rect& area) {
  // The toolkit lays the content out at the viewport's width; a narrow pane
  // keeps the page at its floor width instead and scrolls it.
  tk::ScrollArea::layoutContent(area);
  const int szerokosc = szerokoscStrony(viewport().w);
  // Already wide enough: the page measured earlier stands, and neither a new measurement nor a bar
  // update is needed.
  if (contentSize().w >= szerokosc) return;
  setContentSize(zmierzStrone(szerokosc));
  clampAndUpdateScrollBars();
}

// ---- OknoPomoc

OknoBazowe::Opis OknoPomoc::opis() {
  return {"HELP_WIN_TITLE",      "pomoc", tk::kWindowResizable | tk::kWindowGrowToContent, 1320, 600,
          tk::Insets(4, 4, 4, 4)};
}

OknoPomoc::OknoPomoc(int szerokosc, int wysokosc, tk::Window* rodzic, GlowneOkno* glowneOkno, ZrodloStron zrodlo)
    : OknoBazowe(opis().wRozmiarze(szerokosc, wysokosc), rodzic),
      glowneOkno_(glowneOkno),
      zrodlo_(zrodlo ? std::move(zrodlo) : ZrodloStron(stronaZZasobow)) {
  // Pages are read before the build, because poZbudowaniu needs them to fill the menu.
  wypelnijStrony();
  zbuduj();
}

std::string OknoPomoc::idStrony(const std::string& jezyk, int pozycja) {
  char numer[16];
  // Two digits with a leading zero: ("pl", 3) gives "pomoc_pl_03" and ("en", 14) gives
  // "pomoc_en_14".
  std::snprintf(numer, sizeof numer, "%02d", pozycja);
  return "pomoc_" + jezyk + "_" + numer;
}

void OknoPomoc::wypelnijStrony() {
  for (const char* jezyk : kJezyki) {
    for (int pozycja = 1; pozycja <= kLiczbaStron; ++pozycja) {
      // A language gets a map entry only when at least one of its pages exists, which lets
      // wypelnijMenu fall back to "en".
      if (std::optional<std::string> tekst = zrodlo_(idStrony(jezyk, pozycja)))
        strony_[jezyk].emplace_back(tk::fromUtf8(*tekst));
    }
  }
}

const std::vector<Strona>& OknoPomoc::aktualneStrony() const {
  // A static empty list, so the returned reference stays valid when the language has no entry.
  static const std::vector<Strona> brak;
  const auto it = strony_.find(jezyk_);
  return it == strony_.end() ? brak : it->second;
}

void OknoPomoc::pokaz(tk::Window* rodzic) {
  // The parent is updated before the base pokaz() runs.
  ustawRodzica(rodzic);
  OknoBazowe::pokaz();
}

void OknoPomoc::zbudujZawartosc(VerticalLayoutWithKeyTracking& korzen) {
  // The root already closes the window when Escape is released.
  ukladGlowny_ = &korzen;

  auto poziomy = std::make_unique<tk::HorizontalLayout>();
  poziomy->setLayoutWidth(tk::kFill);
  poziomy->setLayoutHeight(tk::kFill);
  ukladPoziomy_ = korzen.add(std::move(poziomy));

  auto menu = std::make_unique<tk::StringList>("_menuPomocy");
  menu->setLayoutWidth(tk::kWrap);
  menu->itemSelected.assign([this](tk::Widget*, int indeks) { return onWybranoStrone(indeks); });
  menuPomocy_ = ukladPoziomy_->add(std::move(menu));

  auto przewijacz = std::make_unique<ScrollWidgetPomocy>("_swPrzewijaczZawartosci", tk::ScrollBarMode::Always,
                                                         tk::ScrollBarMode::Always);
  przewijacz->setLayoutWidth(tk::kFill);
  przewijacz->setLayoutHeight(tk::kFill);
  przewijacz->setLayoutWeight(3);
  przewijacz_ = ukladPoziomy_->add(std::move(przewijacz));
  auto zawartosc = std::make_unique<tk::VerticalLayout>();
  zawartosc->setLayoutWidth(tk::kFill);
  zawartoscStrony_ = zawartosc.get();
  przewijacz_->setContent(std::move(zawartosc));

  const StopkaDialogu stopka = dodajStopkeDialogu(korzen, {{}, {"_btZamknij", "BUTTON_CLOSE", [this] { zamknij(); }}});
  btZamknij_ = stopka.przyciski[0];
  ukladPrzyciskow_ = stopka.rzad;
}

void OknoPomoc::poZbudowaniu() {
  // The menu comes first, because pokazPierwszaStrone uses the language that wypelnijMenu picks.
  wypelnijMenu();
  pokazPierwszaStrone();
}

void OknoPomoc::pokazPierwszaStrone() {
  if (aktualneStrony().empty()) return;
  menuPomocy_->setSelectedIndex(0);
  pokazStrone(0);
}

void OknoPomoc::wypelnijMenu() {
  if (!menuPomocy_) return;
  // Cleared first, so a rebuild or a language change does not list titles twice.
  menuPomocy_->adapter().clear();
  const Konfiguracja* k = konfiguracja();
  const std::string skonfigurowany = k ? k->jezyk : std::string();
  // A language that is not configured, or has no pages, falls back to "en". If "en" has no pages
  // either, the menu stays empty.
  jezyk_ = strony_.count(skonfigurowany) ? skonfigurowany : "en";
  for (const Strona& s : aktualneStrony()) menuPomocy_->adapter().add(s.tytul);
}

void OknoPomoc::zmienionoJezyk() {
  przetlumacz();
  // A closed window only retitles; its next build picks the language again in poZbudowaniu.
  if (!okno() || !menuPomocy_) return;
  wypelnijMenu();
  pokazPierwszaStrone();
}

bool OknoPomoc::onWybranoStrone(int indeks) {
  // A negative index becomes a huge unsigned value and is ignored, as is any index past the last
  // page. The selection is reported as handled either way.
  if (static_cast<std::uint32_t>(indeks) < aktualneStrony().size()) pokazStrone(static_cast<std::uint32_t>(indeks));
  return true;
}

void OknoPomoc::wyczyscStrone() {
  if (!zawartoscStrony_) return;
  while (zawartoscStrony_->childCount() > 0) zawartoscStrony_->removeAt(0);
}

void OknoPomoc::pokazStrone(std::uint32_t indeks) {
  if (tk::Logger::instance().enabled(tk::LogLevel::Debug)) tk::logDebug("Parsuj strone " + std::to_string(indeks));
  if (!zawartoscStrony_) return;
  // Cleared before the range check, so an invalid index leaves the pane empty instead of showing
  // the previous page.
  wyczyscStrone();
  const std::vector<Strona>& strony = aktualneStrony();
  if (indeks >= strony.size()) return;
  const std::vector<ElementStrony> elementy = strony[indeks].elementy();
  if (elementy.empty()) return;
  for (const ElementStrony& e : elementy) zawartoscStrony_->add(widgetElementu(e));
  // A small rectangle at the origin scrolls both bars back to the top-left corner of the new page.
  przewijacz_->makeContentRectVisible(tk::Rect(0, 0, 10, 10), true, true);
}

}  // namespace velmora
