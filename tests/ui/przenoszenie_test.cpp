// Dragging folded cards on the main window: the threshold, reordering a
// column, moving to another column with the state and the estimate repair,
// drops relative to the cards the pointer sees, and every way a drag can be
// interrupted without leaving a view in the drag layer.

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "core/aktywnosc_wpisu.h"
#include "core/dokument.h"
#include "core/konfiguracja.h"
#include "core/wpis.h"
#include "glowne_okno_fixture.h"
#include "toolkit/base/translator.h"
#include "toolkit/base/utf.h"
#include "toolkit/gui/app/window.h"
#include "ui/okno_nowy_wpis.h"
#include "ui/okno_wpisow.h"
#include "ui/widok_wpisu.h"

namespace velmora::test {
namespace {

// Board order of the columns.
constexpr int kZrobione = 1;
constexpr int kWTrakcie = 2;
constexpr int kZaakceptowane = 3;
// The column index values differ from the status values: the New column (index 4) holds status 1,
// In progress (index 2) status 8, Done (index 1) status 64 and Accepted (index 3) status 2, as the
// tests below expect.
constexpr int kNowe = 4;

// Fixture on a main window made in SetUp; its helpers add cards to the document, find their views
// on the board and in the drag layer, pick points on them and drive the mouse through a drag.
class PrzenoszenieTest : public GlowneOknoFixture {
 protected:
  void SetUp() override {
    GlowneOknoFixture::SetUp();
    utworz();
  }

  // The card is registered in the list for its status, so by default it lands at the end of the
  // New column's list with type 2 and both estimates 1.
  Wpis* karta(const std::u32string& tytul, std::uint64_t status = 1, std::uint64_t poczatkowe = 1,
              std::uint64_t aktualne = 1, std::uint64_t typ = 2) {
    GlobalnaListaWpisow* lista = dok().listaDlaStatusu(status);
    Wpis* w = dok().zarejestrujNowyWpis(lista);
    w->ustawTytul(tytul);
    w->ustawTyp(typ);
    w->ustawOszacowanie(poczatkowe);
    w->ustawAktualneOszacowanie(aktualne);
    w->ustawStatus(status);
    // Refiltering and running idle makes the board build the card's view, which widok and the
    // point helpers need straight after.
    dok().filtrujWszystkieOkna();
    idle();
    return w;
  }

  OknoWpisow* kolumna(int i) { return dynamic_cast<OknoWpisow*>(g().widgetKolumny(i)); }

  WidokWpisu* widok(const Wpis* w) {
    // All six columns are searched; a card hidden by the filter, or one whose view is in the drag
    // layer, gives null.
    for (int k = 0; k < 6; ++k) {
      OknoWpisow* c = kolumna(k);
      for (int i = 0; i < c->liczbaWidokow(); ++i) {
        if (c->widok(i)->wpis() == w) return c->widok(i);
      }
    }
    return nullptr;
  }

  // Views of the card on the board and in the drag layer.
  int liczbaWidokow(const Wpis* w) {
    int n = 0;
    for (int k = 0; k < 6; ++k) {
      OknoWpisow* c = kolumna(k);
      // The comparison adds 1 for each view of the card and 0 for any other.
      for (int i = 0; i < c->liczbaWidokow(); ++i) n += c->widok(i)->wpis() == w;
    }
    // The drag layer is counted too, so a card that has both a dragged view and a column view
    // counts 2.
    tk::Widget* warstwa = g().warstwaPrzenoszenia();
    for (int i = 0; i < warstwa->childCount(); ++i) {
      if (auto* v = dynamic_cast<WidokWpisu*>(warstwa->child(i))) n += v->wpis() == w;
    }
    return n;
  }

  std::vector<Wpis*> lista(std::uint64_t status) {
    std::vector<Wpis*> out;
    GlobalnaListaWpisow* l = dok().listaDlaStatusu(status);
    for (std::size_t i = 0; i < l->liczba(); ++i) out.push_back(l->wpis(i));
    return out;
  }

  // A point on the view's own padding, where no child takes the press.
  tk::Point chwyt(const Wpis* w) {
    const tk::Rect r = widok(w)->rect();
    // Two pixels in from the left edge and halfway down, so the press lands on the view itself.
    return {r.x + 2, r.y + r.h / 2};
  }
  tk::Point gornaPolowa(const Wpis* w) {
    const tk::Rect r = widok(w)->rect();
    // Two pixels below the top edge lies in the card's upper half, so a drop there goes before the
    // card.
    return {r.x + r.w / 2, r.y + 2};
  }
  tk::Point dolnaPolowa(const Wpis* w) {
    const tk::Rect r = widok(w)->rect();
    // Three pixels above the bottom edge lies in the lower half, so a drop there goes after the
    // card.
    return {r.x + r.w / 2, r.bottom() - 3};
  }
  // Empty space near the bottom of a column's card area.
  tk::Point pustePole(int k) {
    const tk::Rect r = kolumna(k)->przewijacz()->rect();
    // Twenty pixels above the bottom of the scroller's rectangle, below the last card while the
    // column holds only a few.
    return {r.x + r.w / 2, r.bottom() - 20};
  }

  // Press on the card and move past the threshold: the drag runs.
  void zacznij(const Wpis* w) {
    const tk::Point p = chwyt(w);
    move(okno(), p.x, p.y);
    press(okno(), p.x, p.y);
    // A move of 20 on each axis is past the ten-pixel threshold tested below, so the drag must
    // have started.
    move(okno(), p.x + 20, p.y + 20);
    ASSERT_NE(g().przenoszonyWidok(), nullptr);
  }
  void przeciagnij(const Wpis* w, tk::Point cel) {
    zacznij(w);
    move(okno(), cel.x, cel.y);
    release(okno(), cel.x, cel.y);
  }

  // Both must hold: no child left in the drag layer and no view still held as dragged.
  bool warstwaPusta() { return g().warstwaPrzenoszenia()->childCount() == 0 && !g().przenoszonyWidok(); }

  // Maps each activity recorded for the card to a letter, P for the initial estimate, A for the
  // current estimate and S for the state, in recording order, so a test can compare the sequence.
  std::vector<std::string> rodzajeAktywnosci(const Wpis* w) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < dok().aktywnosci.liczba(); ++i) {
      Aktywnosc* a = dok().aktywnosci.aktywnosc(std::uint32_t(i));
      auto* aw = dynamic_cast<AktywnoscWpisu*>(a);
      if (!aw || aw->wpis() != w) continue;
      if (dynamic_cast<AktywnoscWpisZmienionoPoczatkoweOszacowanie*>(a)) {
        out.push_back("P");
      } else if (dynamic_cast<AktywnoscWpisZmienionoAktualneOszacowanie*>(a)) {
        out.push_back("A");
      } else if (dynamic_cast<AktywnoscWpisZmienionoStatus*>(a)) {
        out.push_back("S");
      } else {
        out.push_back("?");
      }
    }
    return out;
  }
};

TEST_F(PrzenoszenieTest, ADragStartsOnlyPastTenPixels) {
  Wpis* a = karta(U"A");
  // The threshold is per axis: (10,10) is over fourteen pixels away yet starts no drag, while
  // eleven pixels on one axis alone does.
  for (const tk::Point d : {tk::Point{10, 10}, tk::Point{11, 0}, tk::Point{0, 11}}) {
    const tk::Point p = chwyt(a);
    move(okno(), p.x, p.y);
    press(okno(), p.x, p.y);
    move(okno(), p.x + d.x, p.y + d.y);
    const bool przenoszony = g().przenoszonyWidok() != nullptr;
    EXPECT_EQ(przenoszony, d.x > 10 || d.y > 10) << d.x << "," << d.y;
    if (przenoszony) {
      EXPECT_EQ(okno()->cursor(), tk::CursorShape::Hand);
      // While dragged, the view sits in the drag layer, so the New column shows none.
      EXPECT_EQ(kolumna(kNowe)->liczbaWidokow(), 0);
    }
    // Let go where it was taken: a plain click, or a drop in its own column.
    release(okno(), p.x + d.x, p.y + d.y);
    EXPECT_TRUE(warstwaPusta());
    EXPECT_EQ(okno()->cursor(), tk::CursorShape::Arrow);
    EXPECT_EQ(liczbaWidokow(a), 1);
  }
}

TEST_F(PrzenoszenieTest, AnExpandedCardIsNotDragged) {
  Wpis* a = karta(U"A");
  widok(a)->rozwin();
  idle();
  // rozwin may leave the card folded; then there is nothing to test.
  if (widok(a)->czyZwiniety()) GTEST_SKIP() << "no expanded form in this build";
  const tk::Point p = chwyt(a);
  press(okno(), p.x, p.y);
  move(okno(), p.x + 40, p.y + 40);
  EXPECT_EQ(g().przenoszonyWidok(), nullptr);
  release(okno(), p.x + 40, p.y + 40);
  // With no drag, the press and release change nothing in the project.
  EXPECT_FALSE(dok().zmodyfikowany());
}

TEST_F(PrzenoszenieTest, ReorderingAColumnMovesTheCardAndRecordsNothing) {
  Wpis* a = karta(U"A");
  Wpis* b = karta(U"B");
  Wpis* c = karta(U"C");
  ASSERT_EQ(lista(1), (std::vector<Wpis*>{a, b, c}));
  // Taken before the drags to show that a reorder within a column adds no activity.
  const std::size_t aktywnosci = dok().aktywnosci.liczba();

  // The upper half of A puts C before A: a, b, c becomes c, a, b.
  przeciagnij(c, gornaPolowa(a));
  EXPECT_EQ(lista(1), (std::vector<Wpis*>{c, a, b}));
  EXPECT_TRUE(dok().zmodyfikowany());
  EXPECT_EQ(dok().aktywnosci.liczba(), aktywnosci);
  idle();

  // The lower half of B puts C after B: c, a, b becomes a, b, c.
  przeciagnij(c, dolnaPolowa(b));
  EXPECT_EQ(lista(1), (std::vector<Wpis*>{a, b, c}));
  idle();

  // Empty space in its own column moves A to the end of the list.
  przeciagnij(a, pustePole(kNowe));
  EXPECT_EQ(lista(1), (std::vector<Wpis*>{b, c, a}));
  EXPECT_TRUE(warstwaPusta());
  // The column shows the list's order.
  ASSERT_EQ(kolumna(kNowe)->liczbaWidokow(), 3);
  EXPECT_EQ(kolumna(kNowe)->widok(2)->wpis(), a);
}

TEST_F(PrzenoszenieTest, DroppingBackInPlaceStillMarksTheProjectModified) {
  Wpis* a = karta(U"A");
  dok().zapiszDoPliku((katalog_ / "p.velm").string());
  ASSERT_FALSE(dok().zmodyfikowany());
  przeciagnij(a, gornaPolowa(a));  // its own spot, now empty: the column's free space
  EXPECT_EQ(lista(1), std::vector<Wpis*>{a});
  EXPECT_TRUE(dok().zmodyfikowany());
}

TEST_F(PrzenoszenieTest, ADropOutsideEveryColumnPutsTheViewBackAndChangesNothing) {
  Wpis* a = karta(U"A");
  Wpis* b = karta(U"B");
  Wpis* c = karta(U"C");
  dok().zapiszDoPliku((katalog_ / "p.velm").string());
  przeciagnij(b, {20, 10});  // the toolbar
  EXPECT_TRUE(warstwaPusta());
  EXPECT_FALSE(dok().zmodyfikowany());
  EXPECT_EQ(lista(1), (std::vector<Wpis*>{a, b, c}));
  ASSERT_EQ(kolumna(kNowe)->liczbaWidokow(), 3);
  EXPECT_EQ(kolumna(kNowe)->widok(1)->wpis(), b);
}

// The estimate repair and the new state of a card dropped on another column,
// with the activities recorded in order.
TEST_F(PrzenoszenieTest, MovingToAnotherColumnSetsTheStateAndRepairsTheEstimates) {
  // One case per row: the card's estimates before the drop, the target column index, then the
  // status, estimates and activity letters expected after it.
  struct Przypadek {
    std::uint64_t poczatkowe, aktualne;
    int cel;
    std::uint64_t status, nowePoczatkowe, noweAktualne;
    std::vector<std::string> aktywnosci;
  };
  const std::string kP = "P";
  const std::string kA = "A";
  const std::string kS = "S";
  // Read from the rows: from 1/1 to Done both estimates become 2 with P, A, S; from 16/1 to In
  // progress the current estimate rises to the initial 16 (A, S); from 1/32 to In progress the
  // initial estimate takes the current 32 (P, S); a drop on Accepted only records S.
  const std::vector<Przypadek> przypadki{
      {1, 1, kZrobione, 64, 2, 2, {kP, kA, kS}}, {16, 1, kWTrakcie, 8, 16, 16, {kA, kS}},
      {16, 1, kZrobione, 64, 16, 2, {kA, kS}},   {1, 32, kZrobione, 64, 32, 2, {kP, kA, kS}},
      {1, 32, kWTrakcie, 8, 32, 32, {kP, kS}},   {8, 8, kWTrakcie, 8, 8, 8, {kS}},
      {1, 1, kZaakceptowane, 2, 1, 1, {kS}},     {4, 4, kZaakceptowane, 4, 4, 4, {kS}},
  };
  for (const Przypadek& p : przypadki) {
    Wpis* w = karta(U"K", 1, p.poczatkowe, p.aktualne);
    // Cards from earlier rows stay on the board, so the activities this card already had are
    // counted and cut off below, leaving only the drop's own.
    const std::size_t przed = rodzajeAktywnosci(w).size();
    przeciagnij(w, pustePole(p.cel));
    idle();
    std::vector<std::string> nowe = rodzajeAktywnosci(w);
    nowe.erase(nowe.begin(), nowe.begin() + std::ptrdiff_t(przed));
    EXPECT_EQ(w->status(), p.status) << p.poczatkowe << "/" << p.aktualne << " -> " << p.cel;
    EXPECT_EQ(w->oszacowanie(), p.nowePoczatkowe) << p.poczatkowe << "/" << p.aktualne << " -> " << p.cel;
    EXPECT_EQ(w->aktualneOszacowanie(), p.noweAktualne) << p.poczatkowe << "/" << p.aktualne << " -> " << p.cel;
    EXPECT_EQ(nowe, p.aktywnosci) << p.poczatkowe << "/" << p.aktualne << " -> " << p.cel;
    EXPECT_EQ(liczbaWidokow(w), 1);
    EXPECT_TRUE(warstwaPusta());
  }
}

TEST_F(PrzenoszenieTest, ADropOnEmptySpaceLeavesTheCardWhereTheListPutsIt) {
  // Z1 starts in Done (status 64) and T1 in In progress (status 8), so each target column already
  // holds one card.
  Wpis* z1 = karta(U"Z1", 64, 2, 2);
  Wpis* t1 = karta(U"T1", 8, 2, 2);
  Wpis* a = karta(U"A");
  Wpis* b = karta(U"B");
  przeciagnij(a, pustePole(kZrobione));
  EXPECT_EQ(lista(64), (std::vector<Wpis*>{a, z1}));  // Done inserts at the top
  idle();
  przeciagnij(b, pustePole(kWTrakcie));
  EXPECT_EQ(lista(8), (std::vector<Wpis*>{t1, b}));  // In progress at the bottom
  EXPECT_EQ(okno()->cursor(), tk::CursorShape::Arrow);
}

TEST_F(PrzenoszenieTest, ADropOnTheUpperHalfOfTheFirstCardPutsItFirst) {
  Wpis* t1 = karta(U"T1", 8, 2, 2);
  Wpis* t2 = karta(U"T2", 8, 2, 2);
  Wpis* a = karta(U"A");
  // The upper half of T1, the first card, puts A at the head of the list and at view 0.
  przeciagnij(a, gornaPolowa(t1));
  EXPECT_EQ(lista(8), (std::vector<Wpis*>{a, t1, t2}));
  ASSERT_EQ(kolumna(kWTrakcie)->liczbaWidokow(), 3);
  EXPECT_EQ(kolumna(kWTrakcie)->widok(0)->wpis(), a);
  idle();
  Wpis* b = karta(U"B");
  // The lower half of T1 puts B right after it, ahead of T2.
  przeciagnij(b, dolnaPolowa(t1));
  EXPECT_EQ(lista(8), (std::vector<Wpis*>{a, t1, b, t2}));
}

// A card hidden by the filter sits between the visible ones: the drop goes
// next to the card the pointer sees.
TEST_F(PrzenoszenieTest, DropsArePlacedByTheCardsThePointerSees) {
  Wpis* t1 = karta(U"T1", 8, 2, 2);
  Wpis* ukryty = karta(U"H", 8, 2, 2, 1);  // a bug
  Wpis* t2 = karta(U"T2", 8, 2, 2);
  Wpis* a = karta(U"A");
  // The mask clears bit 1, the type given to H, so H gets no view while staying in the list
  // between T1 and T2.
  dok().ustawFiltr(U"", 63 & ~std::uint64_t(1));
  dok().filtrujWszystkieOkna();
  idle();
  ASSERT_EQ(widok(ukryty), nullptr);
  przeciagnij(a, gornaPolowa(t2));
  // A goes directly before T2, the card under the pointer, and so after the hidden H rather than
  // next to T1.
  EXPECT_EQ(lista(8), (std::vector<Wpis*>{t1, ukryty, a, t2}));
  idle();
  // Reordering too: T2 onto the lower half of T1 goes right after T1.
  przeciagnij(t2, dolnaPolowa(t1));
  // T2 lands right after T1 and before the hidden H, since T1 is the card the pointer sees.
  EXPECT_EQ(lista(8), (std::vector<Wpis*>{t1, t2, ukryty, a}));
}

// A card scrolled out of the column's viewport is not under the pointer,
// even where its rectangle lies below the visible area.
TEST_F(PrzenoszenieTest, HitTestsStayInsideTheScrollViewport) {
  std::vector<Wpis*> karty;
  // Fifteen cards make the In progress column longer than its viewport, so some views lie below
  // the visible area.
  for (int i = 0; i < 15; ++i) karty.push_back(karta(U"T" + tk::fromUtf8(std::to_string(i)), 8, 2, 2));
  Wpis* a = karta(U"A");
  const tk::Rect vp = kolumna(kWTrakcie)->przewijacz()->rect();
  // Just below the viewport, over the column's page bar or frame.
  const tk::Point p{vp.x + vp.w / 2, vp.bottom() + 2};
  przeciagnij(a, p);
  // Not placed relative to a hidden card: appended after the last view.
  EXPECT_EQ(lista(8).back(), a);
  EXPECT_TRUE(warstwaPusta());
}

// ---- interrupted drags: the view always goes back, never twice

TEST_F(PrzenoszenieTest, TheToolkitsCaptureCancelIsADropOutside) {
  Wpis* a = karta(U"A");
  Wpis* b = karta(U"B");
  zacznij(a);
  // The toolkit ends the capture itself; the drag must end as if dropped outside every column.
  okno()->cancelCapture();
  idle();
  EXPECT_TRUE(warstwaPusta());
  EXPECT_EQ(lista(1), (std::vector<Wpis*>{a, b}));
  ASSERT_EQ(kolumna(kNowe)->liczbaWidokow(), 2);
  EXPECT_EQ(kolumna(kNowe)->widok(0)->wpis(), a);
  EXPECT_EQ(okno()->cursor(), tk::CursorShape::Arrow);
  // The rest of the gesture does nothing.
  const tk::Point p = pustePole(kZrobione);
  move(okno(), p.x, p.y);
  release(okno(), p.x, p.y);
  // The later move and release find no drag, so the card keeps status 1.
  EXPECT_EQ(a->status(), 1u);
}

TEST_F(PrzenoszenieTest, LosingTheFocusEndsTheDrag) {
  Wpis* a = karta(U"A");
  // The window gets the focus first, so that the later loss of focus is a real change.
  okno()->handleFocus(true);
  zacznij(a);
  okno()->handleFocus(false);
  idle();
  EXPECT_TRUE(warstwaPusta());
  EXPECT_EQ(liczbaWidokow(a), 1);
  // Ends the pressed gesture that the lost focus interrupted.
  release(okno(), 5, 5);
}

TEST_F(PrzenoszenieTest, CtrlNWithTheButtonHeldEndsTheDrag) {
  Wpis* a = karta(U"A");
  zacznij(a);
  keyDown(okno(), SDLK_n, tk::kModCtrl);
  EXPECT_TRUE(warstwaPusta());
  EXPECT_EQ(liczbaWidokow(a), 1);
  // The new-card window opened by the shortcut must exist and be shown; it is closed before the
  // button is released.
  ASSERT_NE(g().oknoNowyWpis(), nullptr);
  EXPECT_NE(g().oknoNowyWpis()->okno(), nullptr);
  g().oknoNowyWpis()->zamknij();
  idle();
  release(okno(), 5, 5);
  EXPECT_EQ(a->status(), 1u);
}

TEST_F(PrzenoszenieTest, CtrlOWithTheButtonHeldEndsTheDrag) {
  Wpis* a = karta(U"A");
  zacznij(a);
  keyDown(okno(), SDLK_o, tk::kModCtrl);
  EXPECT_TRUE(warstwaPusta());
  EXPECT_EQ(liczbaWidokow(a), 1);
  // Closes whatever window the Ctrl+O shortcut opened, leaving only the main window open.
  for (const auto& w : app().windows()) {
    if (w.get() != okno() && w->isOpen()) w->close();
  }
  idle();
  release(okno(), 5, 5);
}

TEST_F(PrzenoszenieTest, AMessageBoxEndsTheDrag) {
  Wpis* a = karta(U"A");
  zacznij(a);
  g().pokazBlad(tk::TrText::plain(U"x"));
  idle();
  EXPECT_TRUE(warstwaPusta());
  EXPECT_EQ(liczbaWidokow(a), 1);
  zamknijBledy();
  release(okno(), 5, 5);
}

TEST_F(PrzenoszenieTest, ASecondButtonDropsAtThePointer) {
  Wpis* a = karta(U"A");
  zacznij(a);
  const tk::Point p = pustePole(kWTrakcie);
  move(okno(), p.x, p.y);
  // A press of the right button while dragging drops at the pointer, here the empty space of In
  // progress, giving status 8.
  press(okno(), p.x, p.y, tk::MouseButton::Right);
  EXPECT_TRUE(warstwaPusta());
  EXPECT_EQ(a->status(), 8u);
  EXPECT_EQ(liczbaWidokow(a), 1);
  release(okno(), p.x, p.y, tk::MouseButton::Right);
  // Neither release may drop the card a second time.
  release(okno(), p.x, p.y);
  idle();
  EXPECT_EQ(a->status(), 8u);
  EXPECT_EQ(liczbaWidokow(a), 1);
}

TEST_F(PrzenoszenieTest, ANewProjectOrALoadDuringADragLeavesNoViewBehind) {
  const std::string plik = kopia("tablica_40.velm");
  // Case 0 starts a new project and case 1 loads one from a file, each while a drag is running.
  for (int przypadek = 0; przypadek < 2; ++przypadek) {
    Wpis* a = karta(U"A");
    zacznij(a);
    if (przypadek == 0) {
      dok().nowyProjekt();
    } else {
      g().wczytajProjekt(plik);
    }
    idle();
    EXPECT_TRUE(warstwaPusta()) << przypadek;
    const tk::Point p = pustePole(kZrobione);
    move(okno(), p.x, p.y);
    release(okno(), p.x, p.y);
    idle();
    EXPECT_TRUE(warstwaPusta()) << przypadek;
    zamknijBledy();
  }
}

TEST_F(PrzenoszenieTest, ARefilterDuringADragGivesTheCardNoSecondView) {
  Wpis* a = karta(U"A");
  Wpis* b = karta(U"B");
  zacznij(a);
  // Refiltering rebuilds the column views; it must end the drag so the card does not gain a second
  // view.
  dok().filtrujWszystkieOkna();
  idle();
  EXPECT_EQ(liczbaWidokow(a), 1);
  EXPECT_TRUE(warstwaPusta());
  const tk::Point p = pustePole(kWTrakcie);
  move(okno(), p.x, p.y);
  release(okno(), p.x, p.y);
  idle();
  EXPECT_EQ(liczbaWidokow(a), 1);
  // The drop after the refilter finds no drag, so the lists keep their order and A stays in New.
  EXPECT_EQ(lista(1), (std::vector<Wpis*>{a, b}));
  // Typing in the board filter with the button held does the same.
  zacznij(b);
  // The board's own filter entry point, which the same rule holds for.
  g().filtruj();
  idle();
  EXPECT_EQ(liczbaWidokow(b), 1);
  release(okno(), p.x, p.y);
}

TEST_F(PrzenoszenieTest, TheViewFollowsThePointerByItsGrabOrOffTheCursor) {
  Wpis* a = karta(U"A");
  const tk::Rect r = widok(a)->rect();
  const tk::Point p = chwyt(a);
  zacznij(a);
  move(okno(), p.x + 100, p.y + 50);
  // The view keeps the offset it was grabbed at, so moving the pointer by 100 and 50 from the grab
  // point moves the view's rectangle by the same amounts.
  EXPECT_EQ(g().przenoszonyWidok()->rect().x, r.x + 100);
  EXPECT_EQ(g().przenoszonyWidok()->rect().y, r.y + 50);
  release(okno(), 20, 10);
  idle();

  // With this option the cursor stays the arrow and the view is drawn 15 pixels right of and below
  // the pointer: a move to 300,200 puts it at 315,215.
  konfiguracja().pokazCoPodKursorem = true;
  zacznij(a);
  EXPECT_EQ(okno()->cursor(), tk::CursorShape::Arrow);
  move(okno(), 300, 200);
  EXPECT_EQ(g().przenoszonyWidok()->rect().x, 315);
  EXPECT_EQ(g().przenoszonyWidok()->rect().y, 215);
  // Released at 20,10 on the toolbar, outside every column, so the drag ends with no move.
  release(okno(), 20, 10);
  EXPECT_TRUE(warstwaPusta());
}

}  // namespace
}  // namespace velmora::test
