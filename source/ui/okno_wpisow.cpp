/*
 * Shows one column of cards (Wpis) taken from a vector set by ustawWpisy, split into pages with a
 * navigation bar, and keeps the column's caption in step with the global card count and an
 * optional limit. pokazStrone reconciles the existing card views (WidokWpisu) with the cards of
 * the requested page, keeping views that are still there and inserting or removing the rest. When
 * anything changed, it lays out the scroll area at once. The caption and the page count come from
 * ustawWpisy, ustawTytul and the count signal of GlobalnaListaWpisow, and odswiezNawigacje hides
 * the bar when there is only one page. ScrollWidgetWpisow measures the card list at the width left
 * after margins, padding and the vertical bar.
 */
#include "ui/okno_wpisow.h"

#include <algorithm>
#include <limits>

#include "core/globalna_lista_wpisow.h"
#include "core/wpis.h"
#include "toolkit/base/logger.h"
#include "toolkit/base/translator.h"
#include "toolkit/gui/app/application.h"
#include "toolkit/gui/app/events.h"
#include "toolkit/gui/app/window.h"
#include "toolkit/gui/widgets/buttons.h"
#include "toolkit/gui/widgets/edit_line.h"
#include "toolkit/gui/widgets/label.h"
#include "ui/kontrolki.h"
#include "ui/lista_widokow_kart.h"
#include "ui/widok_wpisu.h"

namespace velmora {

namespace {

// The narrowest the card list is measured at, and the scroll area's content
// size before each measuring pass.
constexpr int kMinimalnaSzerokoscListy = 230;
constexpr int kPoczatkowaWysokoscListy = 200;
// Key code compared with the event's key to recognise Return in the page number field.
constexpr int kKlawiszReturn = 13;

std::u32string liczbaJakoTekst(std::uint64_t liczba) {
  const std::string s = std::to_string(liczba);
  // The decimal digits are ASCII, so widening each char gives the same text in UTF-32.
  return std::u32string(s.begin(), s.end());
}

// Digits only; a number too large for 32 bits saturates (the page is clamped anyway).
bool odczytajNumer(const std::u32string& tekst, std::uint32_t& wynik) {
  if (tekst.empty()) return false;
  std::uint64_t n = 0;
  for (char32_t c : tekst) {
    if (c < U'0' || c > U'9') return false;
    // The value is capped at every digit, so "4294967299" reads as 4294967295. pokazStrone then
    // clamps it to the last page.
    n = std::min<std::uint64_t>(n * 10 + (c - U'0'), std::numeric_limits<std::uint32_t>::max());
  }
  wynik = static_cast<std::uint32_t>(n);
  return true;
}

}  // namespace

// ---- ScrollWidgetWpisow

ScrollWidgetWpisow::ScrollWidgetWpisow(std::string id, tk::ScrollBarMode poziomy, tk::ScrollBarMode pionowy)
    : tk::ScrollArea(std::move(id), poziomy, pionowy) {}

// The content size is reset to the minimum before each pass. onMeasureMinHeight then replaces it
// with the measured size of the list.
void ScrollWidgetWpisow::computeScrollArea() { setContentSize({kMinimalnaSzerokoscListy, kPoczatkowaWysokoscListy}); }

int ScrollWidgetWpisow::onMeasureMinHeight(int width) {
  if (tk::Widget* lista = content(); lista && lista->visibility() != tk::Visibility::Gone) {
    const tk::Insets m = margins();
    const tk::Insets p = padding();
    const int pasek = std::max(verticalScrollBarWidth(), reservedVerticalBarWidth());
    // The list gets the width left after margins, padding and the wider of the actual and reserved
    // vertical bar, but never less than 230. For example, 400 wide with 4+4 padding and a 12-pixel
    // bar gives 380.
    const int w = std::max(width - m.l - m.r - p.l - p.r - pasek, kMinimalnaSzerokoscListy);
    lista->measureMinWidth();
    const int szerokosc = lista->measureWidth(w);
    lista->measureMinHeight(szerokosc);
    const int wysokosc = lista->measureHeight(lista->measuredMinHeight());
    // The content size is set before the base measure runs, so that measure and the scroll bars
    // see the list's real extent.
    setContentSize({szerokosc, wysokosc});
  }
  return tk::ScrollArea::onMeasureMinHeight(width);
}

void ScrollWidgetWpisow::odswiezPrzewijanie() { clampAndUpdateScrollBars(); }

// ---- OknoWpisow

OknoWpisow::OknoWpisow(std::string id, std::string kluczTytulu, GlobalnaListaWpisow& lista)
    : ListaKart(std::move(id)), lista_(lista) {
  // The page size is fixed before the navigation is built, because ustawWpisy divides by it.
  rozmiarStrony_ = kRozmiarStrony;
  zbuduj();
  ustawStylNaglowka(lista_.liczba());
  // Every later change of the global count re-evaluates the alert style of the caption.
  polaczenieLiczby_ = lista_.zmienionoLiczbeWpisow.connect([this](std::uint64_t n) { ustawStylNaglowka(n); });
  // Page 0 means no page has been shown yet. odswiezStrone treats it as page 1.
  biezacaStrona_ = 0;
  ustawTytul(kluczTytulu);
}

OknoWpisow::~OknoWpisow() = default;

void OknoWpisow::zbuduj() {
  auto cialo = std::make_unique<tk::VerticalLayout>();

  auto przewijacz =
      std::make_unique<ScrollWidgetWpisow>("przewijaczWpisow", tk::ScrollBarMode::Always, tk::ScrollBarMode::Always);
  przewijacz->setLayoutWidth(tk::kFill);
  przewijacz->setLayoutHeight(tk::kFill);
  auto lista = std::make_unique<ListaWidokowKart>(*this);
  listaWidokow_ = lista.get();
  przewijacz->setContent(std::move(lista));
  przewijacz_ = cialo->add(std::move(przewijacz));

  auto pasek = std::make_unique<tk::HorizontalLayout>();
  pasek->setLayoutWidth(tk::kFill);
  pasek->setAlignment(tk::kAlignRight | tk::kAlignVCenter);
  pasek->add(
      std::make_unique<tk::TextLabel>("twTytulStrona", tk::TrText::key("STORYLISTWIN_NAVIGATION_LABEL_SITE_TITLE")));
  auto edytor = std::make_unique<DigitEditLine>("elNumerStrony", std::u32string());
  edytor->setPopupMenu(tk::EditLine::standardMenu());
  edytor->key.assign([this](tk::Widget* w, const tk::KeyEvent& e) { return onKlawiszNumeruStrony(w, e); });
  edytor->focusChanged.assign([this](tk::Widget* w, bool f) { return onFokusNumeruStrony(w, f); });
  edytorStrony_ = pasek->add(std::move(edytor));
  pasek->add(std::make_unique<tk::TextLabel>("twTytulZ", tk::TrText::key("STORYLISTWIN_NAVIGATION_LABEL_FROM_TITLE")));
  liczbaStronEtykieta_ = pasek->add(std::make_unique<tk::TextLabel>("twLiczbaStron", tk::TrText(U"1")));
  auto poprzednia = std::make_unique<tk::Button>("btPoprzedniaStrona", tk::TrText(U"<"));
  poprzednia->setFocusable(false);
  poprzednia->setTooltip(tk::TrText::key("STORYLISTWIN_NAVIGATION_PREV_BTN_TOOLTIP"));
  poprzednia->clicked.assign([this](tk::Widget* w) { return onPoprzedniaStrona(w); });
  poprzednia_ = pasek->add(std::move(poprzednia));
  auto nastepna = std::make_unique<tk::Button>("btNastepnaStrona", tk::TrText(U">"));
  nastepna->setFocusable(false);
  nastepna->setTooltip(tk::TrText::key("STORYLISTWIN_NAVIGATION_NEXT_BTN_TOOLTIP"));
  nastepna->clicked.assign([this](tk::Widget* w) { return onNastepnaStrona(w); });
  nastepna_ = pasek->add(std::move(nastepna));
  pasekNawigacji_ = cialo->add(std::move(pasek));

  ustawZawartosc(std::move(cialo));
}

void OknoWpisow::ustawLimitWpisow(std::uint32_t limit) {
  // The project file keeps a signed number: a negative one switches the limit off.
  if (static_cast<std::int32_t>(limit) < 0) limit = 0;
  if (limit == limit_) return;
  limit_ = limit;
  ustawStylNaglowka(lista_.liczba());
  odswiezNaglowek();
}

void OknoWpisow::ustawStylNaglowka(std::uint64_t liczbaWpisow) {
  // With a limit of 50, 51 cards switch the caption to the alert style. A limit of 0 never does.
  const bool alarm = limit_ != 0 && liczbaWpisow > limit_;
  const char* styl = alarm ? "DOCK_WINDOW_CAPTION_ALERT" : "DOCK_WINDOW_CAPTION";
  if (stylTytulu() != styl) ustawStylTytulu(styl);
}

void OknoWpisow::odswiezNaglowek() {
  // Gives "Title (shown/total)", for example "(12/340)", followed by the translated maximum text
  // and the limit when a limit is set. The label is only set when the text differs.
  std::u32string tekst = tk::tr(kluczTytulu_);
  tekst += U" (";
  tekst += liczbaJakoTekst(wpisy_.size());
  tekst += U"/";
  tekst += liczbaJakoTekst(lista_.liczba());
  tekst += U")";
  if (limit_ != 0) {
    tekst += U" ";
    tekst += tk::tr("CARDLISTWIN_MAX_ALLOWED_CARD_NUMBER");
    tekst += U" ";
    tekst += liczbaJakoTekst(limit_);
  }
  if (etykietaTytulu()->text() != tekst) etykietaTytulu()->setText(tk::TrText::plain(std::move(tekst)));
}

void OknoWpisow::przetlumacz() {
  odswiezNaglowek();
  // Each view translates itself after the caption.
  for (int i = 0; i < liczbaWidokow(); ++i) widok(i)->przetlumacz();
}

void OknoWpisow::odswiezStylWpisow() {
  for (int i = 0; i < liczbaWidokow(); ++i) widok(i)->ustawStyl();
}

void OknoWpisow::ustawTytul(const std::string& kluczTytulu) {
  kluczTytulu_ = kluczTytulu;
  odswiezNaglowek();
}

void OknoWpisow::ustawWpisy(const std::vector<Wpis*>& wpisy) {
  wpisy_ = wpisy;
  // Rounds up: a page size of 20 and 45 cards give 64/20 = 3 pages. No cards give 0 pages, which
  // is raised to 1. The views are not touched here.
  const std::size_t strony = (wpisy_.size() + rozmiarStrony_ - 1) / rozmiarStrony_;
  liczbaStron_ = static_cast<std::uint32_t>(std::max<std::size_t>(strony, 1));
  const std::u32string tekst = liczbaJakoTekst(liczbaStron_);
  if (liczbaStronEtykieta_->text() != tekst) liczbaStronEtykieta_->setText(tk::TrText::plain(tekst));
}

void OknoWpisow::odswiezStrone() {
  std::uint32_t n = biezacaStrona_;
  // Keeps the current page where possible. If cards were removed and page 3 no longer exists, the
  // last page is shown instead.
  if (n == 0) n = 1;
  if (n > liczbaStron_) n = liczbaStron_;
  pokazStrone(n);
  // Everything that changed lies inside the column; views that all stayed
  // repaint themselves where their cards changed.
  if (zmienionoWidoki_) repaint();
}

void OknoWpisow::ustawTekstEdytora(const std::u32string& tekst) {
  // Setting a text relayouts the window: skipped when nothing changes.
  if (edytorStrony_->text() != tekst) edytorStrony_->setText(tekst);
}

void OknoWpisow::pokazBiezacyNumerStrony() { ustawTekstEdytora(liczbaJakoTekst(biezacaStrona_)); }

void OknoWpisow::pokazStrone(std::uint32_t numer) {
  // Only the upper end is clamped here; page 0 is handled by the index check below.
  if (numer > liczbaStron_) numer = liczbaStron_;
  zmienionoWidoki_ = false;
  if (wpisy_.empty()) {
    // With no cards, all views go, the page is reported as 1 and the repaint flag is set only if
    // views existed.
    zmienionoWidoki_ = liczbaWidokow() > 0;
    odlaczWszystkieWidoki();
    biezacaStrona_ = 1;
    ustawTekstEdytora(U"1");
    odswiezNawigacje();
    return;
  }
  // Unsigned on purpose: page 0 wraps the first index past the last one.
  const std::uint32_t pierwszy = (numer - 1) * rozmiarStrony_;
  // Page 2 of 20 per page covers indexes 20 to 39. Page 3 with 45 cards covers 40 to 59, clamped
  // to 44.
  std::uint32_t ostatni = numer * rozmiarStrony_ - 1;
  const auto ostatniIndeks = static_cast<std::uint32_t>(wpisy_.size() - 1);
  if (ostatni > ostatniIndeks) ostatni = ostatniIndeks;
  if (ostatni < pierwszy) {
    tk::logDebug("Pierwszy indeks " + std::to_string(pierwszy) + " jest większy od ostatniego " +
                 std::to_string(ostatni));
    // Rejected before biezacaStrona_ is set, so the page number and the views stay as they were.
    return;
  }
  biezacaStrona_ = numer;
  pokazBiezacyNumerStrony();

  // Keep the views of cards still on the page, in their order; a card that
  // moved above views that stay gets a new view.
  std::vector<const WidokWpisu*> przed(static_cast<std::size_t>(liczbaWidokow()));
  for (int i = 0; i < liczbaWidokow(); ++i) przed[static_cast<std::size_t>(i)] = widok(i);
  auto znajdz = [this](const Wpis* wpis, int od) {
    for (int i = od; i < liczbaWidokow(); ++i) {
      if (widok(i)->wpis() == wpis) return i;
    }
    return -1;
  };
  int p = 0;
  for (std::uint32_t i = pierwszy; i <= ostatni; ++i) {
    Wpis* wpis = wpisy_[i];
    if (i == pierwszy) {
      // The page's first card is looked up among all views. Views before it are removed, and if it
      // has no view a new one is put at the front. For example, views A,B,C with page cards B,D,C:
      // A is removed.
      const int j = znajdz(wpis, 0);
      if (j >= 0) {
        if (j > 0) usunWidokiNa(0, j);
      } else {
        wstawWidok(std::make_unique<WidokWpisu>(std::string(), wpis), 0);
      }
      p = 0;
    } else {
      // Later cards are searched from the last placed view on. Views in between are removed, and a
      // missing card gets a new view after the last placed one. Continuing the example: D is
      // inserted at 1, C is found at 2, and the result is B,D,C.
      const int k = znajdz(wpis, p);
      if (k >= 0) {
        if (k > p + 1) usunWidokiNa(p + 1, k - p - 1);
      } else {
        wstawWidok(std::make_unique<WidokWpisu>(std::string(), wpis), p + 1);
      }
      ++p;
    }
  }
  const int naStronie = static_cast<int>(ostatni - pierwszy + 1);
  // Views left past the page's card count belong to cards no longer on the page and are removed.
  if (liczbaWidokow() > naStronie) usunWidokiNa(naStronie, liczbaWidokow() - naStronie);

  // Changed when the count differs or any position now holds another view. In the example A became
  // B, so the column is laid out.
  zmienionoWidoki_ = static_cast<int>(przed.size()) != liczbaWidokow();
  for (int i = 0; !zmienionoWidoki_ && i < liczbaWidokow(); ++i) {
    zmienionoWidoki_ = przed[static_cast<std::size_t>(i)] != widok(i);
  }

  // Measured and laid out now, in the place it has, so that the views are
  // placed (for the hit test) before the window's next layout pass; a hidden
  // column is laid out by the window when it is shown again. A page that
  // kept all its views in place needs neither (typing in the filter).
  if (zmienionoWidoki_) {
    przewijacz_->requestLayout();
    // Laid out only when the window exists and the scroll area is shown with a non-empty
    // rectangle. Otherwise only the layout request remains.
    if (window() && przewijacz_->isShown() && !przewijacz_->rect().empty()) {
      przewijacz_->measureAndLayout(przewijacz_->rect());
      przewijacz_->odswiezPrzewijanie();
    }
  }
  odswiezNawigacje();
}

void OknoWpisow::odswiezNawigacje() {
  // A single page hides the whole bar; the caption is still refreshed.
  if (liczbaStron_ == 1) {
    pasekNawigacji_->setVisibility(tk::Visibility::Gone);
    odswiezNaglowek();
    return;
  }
  pasekNawigacji_->setVisibility(tk::Visibility::Visible);
  odswiezNaglowek();
  // On the last page only "previous" is enabled, on the first only "next", and in between both.
  if (biezacaStrona_ == liczbaStron_) {
    nastepna_->setEnabled(false);
    poprzednia_->setEnabled(true);
  } else if (biezacaStrona_ == 1) {
    nastepna_->setEnabled(true);
    poprzednia_->setEnabled(false);
  } else {
    nastepna_->setEnabled(true);
    poprzednia_->setEnabled(true);
  }
  edytorStrony_->setEnabled(true);
}

void OknoWpisow::odlaczWszystkieWidoki() {
  while (liczbaWidokow() > 0) usunWidokNa(0);
}

void OknoWpisow::zniszczWszystkieWidoki() {
  while (liczbaWidokow() > 0) listaWidokow_->removeAt(0).reset();
}

// ---- the view list

int OknoWpisow::liczbaWidokow() const { return listaWidokow_->childCount(); }

// Every child of the view list is taken to be a WidokWpisu. Only WidokWpisu objects are inserted
// through the methods below.
WidokWpisu* OknoWpisow::widok(int indeks) const { return static_cast<WidokWpisu*>(listaWidokow_->child(indeks)); }

void OknoWpisow::usunWidokNa(int indeks) {
  if (indeks < 0 || indeks >= liczbaWidokow()) return;
  // The view leaves the list at once, but its destruction is handed to the application's
  // destroyLater.
  tk::Application::destroyLater(listaWidokow_->removeAt(indeks));
}

void OknoWpisow::usunWidokiNa(int indeks, int liczba) {
  // Always removes at the same index, since each removal shifts the following views down by one.
  for (int i = 0; i < liczba; ++i) usunWidokNa(indeks);
}

void OknoWpisow::wstawWidokZa(std::unique_ptr<WidokWpisu> widok, const WidokWpisu* poprzedni) {
  if (!widok) return;
  // With no views the new one is appended. With no predecessor it goes to the front. A predecessor
  // not in the list makes it the last view.
  if (liczbaWidokow() == 0) {
    dodajWidok(std::move(widok));
  } else if (!poprzedni) {
    wstawWidok(std::move(widok), 0);
  } else {
    const int i = indeksWidoku(poprzedni);
    if (i < 0) {
      dodajWidok(std::move(widok));
    } else {
      wstawWidok(std::move(widok), i + 1);
    }
  }
}

void OknoWpisow::dodajWidok(std::unique_ptr<WidokWpisu> widok) {
  if (widok) listaWidokow_->add(std::move(widok));
}

void OknoWpisow::wstawWidok(std::unique_ptr<WidokWpisu> widok, int indeks) {
  if (!widok) return;
  // The index is clamped to 0 through the view count, so an out-of-range index prepends or
  // appends.
  listaWidokow_->insert(std::clamp(indeks, 0, liczbaWidokow()), std::move(widok));
}

WidokWpisu* OknoWpisow::widokWPunkcie(int x, int y) const {
  if (!isShown()) return nullptr;
  for (int i = 0; i < liczbaWidokow(); ++i) {
    WidokWpisu* w = widok(i);
    if (!w->isVisible()) continue;
    // Clipped by the scroll viewport: a card scrolled under the caption or the
    // page bar is not under the pointer.
    tk::Rect r = w->rect();
    // The view's rectangle is cut by each ancestor's clip rectangle, up to the root.
    for (const tk::Widget* p = w->parent(); p; p = p->parent()) r = r.intersect(p->childClipRect());
    if (r.contains(x, y)) return w;
  }
  return nullptr;
}

int OknoWpisow::indeksWidoku(const WidokWpisu* widok) const { return widok ? listaWidokow_->indexOf(widok) : -1; }

std::unique_ptr<WidokWpisu> OknoWpisow::odlaczWidok(WidokWpisu* widok) { return odlaczWidokNa(indeksWidoku(widok)); }

std::unique_ptr<WidokWpisu> OknoWpisow::odlaczWidokNa(int indeks) {
  if (indeks < 0 || indeks >= liczbaWidokow()) return nullptr;
  std::unique_ptr<tk::Widget> w = listaWidokow_->removeAt(indeks);
  // The caller takes ownership of the detached view. An index out of range gives null.
  return std::unique_ptr<WidokWpisu>(static_cast<WidokWpisu*>(w.release()));
}

WidokWpisu* OknoWpisow::ostatniWidok() const { return liczbaWidokow() ? widok(liczbaWidokow() - 1) : nullptr; }

// ---- the column's cards

Wpis* OknoWpisow::wpisPrzed(const Wpis* wpis) const {
  tk::logDebug("liczba wpisow " + std::to_string(wpisy_.size()));
  const auto it = std::find(wpisy_.begin(), wpisy_.end(), wpis);
  // Null both for the first card and for a card not in this column.
  if (it == wpisy_.end() || it == wpisy_.begin()) return nullptr;
  return *(it - 1);
}

Wpis* OknoWpisow::wpisZa(const Wpis* wpis) const {
  const auto it = std::find(wpisy_.begin(), wpisy_.end(), wpis);
  // Null both for the last card and for a card not in this column.
  if (it == wpisy_.end() || it + 1 == wpisy_.end()) return nullptr;
  return *(it + 1);
}

Wpis* OknoWpisow::pierwszyWpis() const { return wpisy_.empty() ? nullptr : wpisy_.front(); }

Wpis* OknoWpisow::ostatniWpis() const { return wpisy_.empty() ? nullptr : wpisy_.back(); }

// ---- navigation bar

bool OknoWpisow::onPoprzedniaStrona(tk::Widget*) {
  if (biezacaStrona_ > 1) pokazStrone(biezacaStrona_ - 1);
  return true;
}

bool OknoWpisow::onNastepnaStrona(tk::Widget*) {
  if (biezacaStrona_ < liczbaStron_) pokazStrone(biezacaStrona_ + 1);
  return true;
}

bool OknoWpisow::onKlawiszNumeruStrony(tk::Widget*, const tk::KeyEvent& zdarzenie) {
  // Only a fresh Return press is handled. Repeats and other keys return false and go on to normal
  // editing.
  if (!zdarzenie.isDown() || zdarzenie.repeat || zdarzenie.key != kKlawiszReturn) return false;
  std::uint32_t numer = 0;
  if (odczytajNumer(edytorStrony_->text(), numer)) {
    pokazStrone(numer);
  } else {
    // Text that is not all digits, or is empty, is replaced by the current page number.
    pokazBiezacyNumerStrony();
  }
  return true;
}

bool OknoWpisow::onFokusNumeruStrony(tk::Widget*, bool fokus) {
  // Text that was typed but not confirmed with Return is undone when the field loses focus.
  if (!fokus) pokazBiezacyNumerStrony();
  return false;
}

}  // namespace velmora
