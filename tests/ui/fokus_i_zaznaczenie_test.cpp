// Where the keyboard focus is and what is selected, as a user sees it: Tab
// in reading order, the first field focused, a visible focus frame, the
// list's current row, the selection's contrast, chords, and windows that
// open at the top of their text and keep their layout still.

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/dokument.h"
#include "core/wpis.h"
#include "glowne_okno_fixture.h"
#include "toolkit/base/utf.h"
#include "toolkit/gui/app/window.h"
#include "toolkit/gui/graphics/image.h"
#include "toolkit/gui/widgets/buttons.h"
#include "toolkit/gui/widgets/check_box.h"
#include "toolkit/gui/widgets/edit_box.h"
#include "toolkit/gui/widgets/edit_line.h"
#include "toolkit/gui/widgets/label.h"
#include "toolkit/gui/widgets/layouts.h"
#include "toolkit/gui/widgets/string_list.h"
#include "ui/listy_okien_wpisu.h"
#include "ui/okno_dodaj_komentarz.h"
#include "ui/okno_dodaj_link.h"
#include "ui/okno_dodaj_plik_do_fstore.h"
#include "ui/okno_edytuj_wpis.h"
#include "ui/okno_licencja.h"
#include "ui/okno_nowy_wpis.h"
#include "ui/okno_o_projekcie.h"
#include "ui/okno_technologie.h"
#include "ui/przyciski_oszacowania_wpisu.h"
#include "ui/przyciski_typu_wpisu.h"
#include "ui/wybor_statusu.h"

namespace velmora::test {
namespace {

double luminance(tk::Color c) {
  auto lin = [](int v) {
    const double s = v / 255.0;
    // Near black the curve is a straight line and above that a power law. For example, v = 10
    // gives s ≈ 0.0392, which is at most 0.04045, so the result is s / 12.92 ≈ 0.00304.
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * lin(c.red()) + 0.7152 * lin(c.green()) + 0.0722 * lin(c.blue());
}

// Gives the contrast ratio of two colours, from 1 for equal luminance up to 21 for white against
// black ((1 + 0.05) / (0 + 0.05)). Taking max and min makes the argument order irrelevant.
double contrast(tk::Color a, tk::Color b) {
  const double x = luminance(a), y = luminance(b);
  return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

// Compares only red, green and blue, so two pixels that differ only in alpha count as the same.
bool sameRgb(tk::Color a, tk::Color b) { return a.red() == b.red() && a.green() == b.green() && a.blue() == b.blue(); }

class FokusTest : public GlowneOknoFixture {
 public:
  // Builds the main window, then adds one card titled "Logowanie" to the New list for the per-card
  // windows to open for. It reruns the board filter and lets the event loop settle before each
  // test body.
  void SetUp() override {
    GlowneOknoFixture::SetUp();
    utworz();
    wpis_ = dok().zarejestrujNowyWpis(&dok().listaNowych);
    wpis_->ustawTytul(U"Logowanie");
    dok().filtrujWszystkieOkna();
    idle();
  }

  // The widgets Tab visits from the current focus until it comes back.
  static std::vector<tk::Widget*> obiegTab(FokusTest& f, tk::Window* w) {
    std::vector<tk::Widget*> out;
    tk::Widget* start = w->focusedWidget();
    // Capped at 200 presses so that a cycle which never returns to the starting widget ends
    // instead of hanging. When the cycle closes, the starting widget is the last element.
    for (int i = 0; i < 200; ++i) {
      f.key(w, SDLK_TAB);
      out.push_back(w->focusedWidget());
      if (w->focusedWidget() == start) break;
    }
    return out;
  }

  // The card registered in SetUp; the per-card windows are opened for it through pokazDla.
  Wpis* wpis_ = nullptr;
};

TEST_F(FokusTest, TabInTheNewCardWindowVisitsTheChoosersBeforeTheButtons) {
  g().pokazNowyWpis(1);
  idle();
  tk::Window* w = g().oknoNowyWpis()->okno();
  const TrescOknaWpisu& t = g().oknoNowyWpis()->tresc();
  // The window opens in the title field, and the Tab cycle must come back to it as its last stop.
  ASSERT_EQ(w->focusedWidget(), t.tytul());
  type(w, U"Title");  // OK is a Tab stop only while enabled
  const std::vector<tk::Widget*> obieg = obiegTab(*this, w);
  ASSERT_EQ(obieg.back(), t.tytul());
  // Index of the widget's first occurrence in the cycle, or obieg.size() when Tab never reaches
  // it.
  auto pozycja = [&](const tk::Widget* x) { return std::find(obieg.begin(), obieg.end(), x) - obieg.begin(); };
  const auto anuluj = pozycja(t.anuluj()), ok = pozycja(t.ok());
  EXPECT_EQ(ok, anuluj + 1) << "Cancel, then OK on the same row";
  // Wrapping from OK leads back to the top row, the type buttons and the title.
  EXPECT_TRUE(t.typ()->contains(obieg[std::size_t(ok + 1)])) << obieg[std::size_t(ok + 1)]->id();
  for (const tk::Widget* grupa :
       {static_cast<const tk::Widget*>(t.status()), static_cast<const tk::Widget*>(t.poczatkowe()),
        static_cast<const tk::Widget*>(t.aktualne()), static_cast<const tk::Widget*>(t.opis())}) {
    // Counts how many of this group's stops come before Cancel; each group needs at least one.
    int przed = 0;
    for (std::ptrdiff_t i = 0; i < anuluj; ++i) przed += grupa->contains(obieg[std::size_t(i)]);
    EXPECT_GT(przed, 0) << grupa->id() << " comes before Cancel";
  }
  // Row by row: every stop lies no higher than the one before, except at the wrap.
  for (std::size_t i = 1; i + 1 < obieg.size(); ++i) {
    // The step right after OK is the wrap back to the top row, which may move upward.
    if (obieg[i - 1] == t.ok()) continue;
    // The centre of each stop must not be above the top of the previous stop. For example, a
    // previous y of 40 and a current y of 38 with h 20 gives a centre of 48, which passes as the
    // same row.
    EXPECT_GE(obieg[i]->rect().y + obieg[i]->rect().h / 2, obieg[i - 1]->rect().y) << obieg[i]->id();
  }
}

// Every Tab stop of the main window and the type and estimate buttons of the
// new-card window show a focus frame where Tab put them.
TEST_F(FokusTest, EveryTabStopShowsTheFocus) {
  // Renders one reference picture before any Tab, then after each Tab counts how many pixels along
  // the top edge of the focused box differ from it. More than half the box width must change.
  auto sprawdz = [&](tk::Window* w, int ile) {
    const tk::Image bez = render(w, "bez_fokusu");
    for (int i = 0; i < ile; ++i) {
      key(w, SDLK_TAB);
      tk::Widget* f = w->focusedWidget();
      ASSERT_NE(f, nullptr);
      if (dynamic_cast<tk::TextEditor*>(f)) continue;  // an editor's frame is its own
      const tk::Image z = render(w, "fokus");
      const tk::Rect b = f->boxRect();
      int rozne = 0;
      // Only the top row of boxRect is sampled, from b.x up to right() - 1.
      for (int x = b.x; x < b.right(); ++x) rozne += !sameRgb(bez.color(x, b.y), z.color(x, b.y));
      EXPECT_GT(rozne, b.w / 2) << f->id() << " at " << i;
    }
  };
  sprawdz(okno(), 30);
  auto pola = std::make_unique<tk::VerticalLayout>();
  pola->add(std::make_unique<tk::CheckBox>("cbPole", tk::TrText(U"Check box")));
  pola->add(std::make_unique<tk::RadioButton>("rbPole", tk::TrText(U"Radio button")));
  // A scratch window with one check box and one radio button covers both kinds of toggle.
  sprawdz(open(std::move(pola), 200, 100), 2);
  g().pokazNowyWpis(1);
  idle();
  tk::Window* nowe = g().oknoNowyWpis()->okno();
  // With the focus cleared, the reference render has no frame and the first Tab starts the cycle
  // from nothing.
  nowe->setFocus(nullptr);
  sprawdz(nowe, 16);
  // A click on a control focuses it without the frame; Tab shows it again.
  tk::Widget* przycisk = g().oknoNowyWpis()->tresc().typ()->child(1);
  click(przycisk);
  EXPECT_EQ(nowe->focusedWidget(), przycisk);
  EXPECT_FALSE(nowe->focusVisible());
  key(nowe, SDLK_TAB);
  EXPECT_TRUE(nowe->focusVisible());
}

TEST_F(FokusTest, EachWindowOpensInItsFirstField) {
  // The ASSERTs inside the lambda return only from the lambda, so later windows are still checked.
  auto naPoczatku = [&](tk::Window* w, const std::string& id) {
    ASSERT_NE(w, nullptr) << id;
    ASSERT_NE(w->focusedWidget(), nullptr) << id;
    EXPECT_EQ(w->focusedWidget()->id(), id);
  };
  g().pokazOProjekcie();
  idle();
  naPoczatku(g().oknoOProjekcie()->okno(), "_elNazwaProjektu");
  // The comment window starts in its multi-line edit box, unlike the link, file and edit windows,
  // which start in an edit line.
  naPoczatku(g().oknaDodawaniaKomentarza().pokazDla(wpis_)->okno(), "ebTrescKomentarza");
  idle();
  naPoczatku(g().oknaDodawaniaLinkow().pokazDla(wpis_)->okno(), "elCel");
  idle();
  naPoczatku(g().oknaDodawaniaPlikow().pokazDla(wpis_)->okno(), "elCel");
  idle();
  naPoczatku(g().oknaEdycjiWpisu().pokazDla(wpis_)->okno(), "elTytul");
  idle();
  g().pokazNowyWpis(1);
  idle();
  naPoczatku(g().oknoNowyWpis()->okno(), "elTytul");
}

TEST_F(FokusTest, TheErrorLineKeepsItsSpaceSoTheFieldsBelowStayPut) {
  // Creates an empty file in the test temp folder so the target field gets a path that exists.
  const std::string plik = ::testing::TempDir() + "/fokus_zrodlo.txt";
  std::fclose(std::fopen(plik.c_str(), "w"));
  const std::u32string poprawny = tk::fromUtf8(plik);
  for (const char* okno : {"link", "plik"}) {
    SCOPED_TRACE(okno);
    tk::Window* w = std::string(okno) == "link" ? g().oknaDodawaniaLinkow().pokazDla(wpis_)->okno()
                                                : g().oknaDodawaniaPlikow().pokazDla(wpis_)->okno();
    idle();
    auto* cel = w->mainWidget()->findById<tk::EditLine>("elCel");
    auto* blad = w->mainWidget()->findById("twBlad");
    auto* nazwa = w->mainWidget()->findById("elWyswietlanaNazwa");
    ASSERT_TRUE(cel && blad && nazwa);
    cel->setText(poprawny);
    idle();
    // Position of the display-name field while no error is shown, the reference for both later
    // states.
    const tk::Rect bezBledu = nazwa->rect();
    // An empty target must show the error line without pushing the name field down.
    cel->setText(U"");
    idle();
    EXPECT_TRUE(blad->isVisible()) << "an empty target is an error";
    EXPECT_EQ(nazwa->rect(), bezBledu);
    cel->setText(poprawny);
    idle();
    EXPECT_FALSE(blad->isVisible());
    EXPECT_EQ(nazwa->rect(), bezBledu);
    // Closed so that the next iteration opens its window fresh.
    w->close();
    idle();
  }
}

TEST_F(FokusTest, LicenceTextsOpenAtTheirTop) {
  // Three header lines plus 300 numbered lines, long enough to need a vertical scrollbar in both
  // windows.
  std::string dluga = "Long\nA long licence\nhttps://example.org";
  for (int i = 0; i < 300; ++i) dluga += "\nline " + std::to_string(i);
  OknoTechnologie t(800, 400, okno(), &g(), {dluga, dluga});
  t.pokaz(okno());
  idle();
  auto* tekst = t.okno()->mainWidget()->findById<tk::EditBox>("_ebLicencja");
  ASSERT_TRUE(tekst && tekst->verticalBarShown());
  EXPECT_EQ(tekst->scrollOffset(), 0);
  // Switching to the second page must also leave its text scrolled to the top.
  t.pokazStrone(1);
  idle();
  EXPECT_EQ(tekst->scrollOffset(), 0);

  OknoLicencji l(600, 300, okno(), &g(), dluga, dluga);
  l.pokaz(okno());
  idle();
  auto* licencja = l.okno()->mainWidget()->findById<tk::EditBox>("_ebLicencja");
  ASSERT_TRUE(licencja && licencja->verticalBarShown());
  EXPECT_EQ(licencja->scrollOffset(), 0);
}

// The technologies list with the focus: the selected row alone looks focused,
// the other rows as when the list has no focus.
TEST_F(FokusTest, OnlyTheCurrentRowOfAFocusedListLooksFocused) {
  OknoTechnologie t(800, 400, okno(), &g(), {"A", "B", "C"});
  t.pokaz(okno());
  idle();
  tk::Window* w = t.okno();
  auto* lista = w->mainWidget()->findById<tk::StringList>("_menu");
  // With three entries the first row is selected when the window opens.
  ASSERT_EQ(lista->selectedIndex(), 0);
  w->setFocus(nullptr);
  const tk::Image bez = render(w, "lista_bez_fokusu");
  w->setFocus(lista);
  const tk::Image z = render(w, "lista_z_fokusem");
  // Picks a point 4 px inside the right edge of a row, at half its height, which is likely clear
  // of the row's text.
  auto punkt = [&](int wiersz) {
    const tk::Rect r = lista->itemRect(wiersz);
    return tk::Point(r.right() - 4, r.y + r.h / 2);
  };
  // Rows 1 and 2 must render pixel-identical with and without focus on the list.
  for (int wiersz : {1, 2}) {
    const tk::Point p = punkt(wiersz);
    EXPECT_TRUE(sameRgb(bez.color(p.x, p.y), z.color(p.x, p.y))) << "row " << wiersz;
  }
  const tk::Point wybrany = punkt(0), inny = punkt(1);
  EXPECT_FALSE(sameRgb(z.color(wybrany.x, wybrany.y), z.color(inny.x, inny.y))) << "the selected row stands out";
  // The selected row stands out even when the list has no focus.
  EXPECT_FALSE(sameRgb(bez.color(wybrany.x, wybrany.y), bez.color(inny.x, inny.y)));
}

TEST_F(FokusTest, TheSelectionStandsOutFromTheField) {
  g().pokazNowyWpis(1);
  idle();
  tk::Window* w = g().oknoNowyWpis()->okno();
  tk::EditLine* tytul = g().oknoNowyWpis()->tresc().tytul();
  // Types into the title field, which has the focus when the window opens. The ten blanks give a
  // wide selected run with no glyphs in it.
  type(w, U"a          b");
  for (bool fokus : {true, false}) {
    SCOPED_TRACE(fokus);
    // The whole text is selected again before each render.
    tytul->selectAll();
    w->setFocus(fokus ? static_cast<tk::Widget*>(tytul) : nullptr);
    const tk::Image obraz = render(w, "zaznaczenie");
    const tk::Rect c = tytul->contentRect();
    const int srodek = c.y + c.h / 2;
    // Samples at the width of "a" plus five blanks from the content's left edge, inside the
    // selected blanks, so the pixel is selection background.
    const tk::Color zaznaczenie = obraz.color(c.x + tytul->font().textWidth(U"a     "), srodek);
    // Samples 3 px inside the right edge, past the text, where the unselected field background
    // shows.
    const tk::Color pole = obraz.color(c.right() - 3, srodek);
    EXPECT_GE(contrast(zaznaczenie, pole), 3.0);
  }
}

// Ctrl down, Enter down, Ctrl up, Enter up in the description: Ctrl+Enter.
TEST_F(FokusTest, ACtrlEnterChordCountsByWhatWasHeldWhenEnterWentDown) {
  g().pokazNowyWpis(1);
  idle();
  tk::Window* w = g().oknoNowyWpis()->okno();
  // Gives the card a title so that it can be accepted.
  type(w, U"Chord");
  w->setFocus(g().oknoNowyWpis()->tresc().opis());
  const std::size_t przed = dok().listaNowych.liczba();
  // Ctrl goes down first, and Enter goes down while Ctrl is held. Ctrl is then released before
  // Enter comes up.
  keyDown(w, SDLK_LCTRL, tk::kModCtrl);
  keyDown(w, SDLK_RETURN, tk::kModCtrl);
  keyUp(w, SDLK_LCTRL, 0);
  keyUp(w, SDLK_RETURN, 0);
  // The window pointer may already be gone, so it is checked before okno() is called.
  EXPECT_EQ(g().oknoNowyWpis() ? g().oknoNowyWpis()->okno() : nullptr, nullptr);
  EXPECT_EQ(dok().listaNowych.liczba(), przed + 1);
}

}  // namespace
}  // namespace velmora::test
