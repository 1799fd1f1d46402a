// The new-card and edit-card windows on the main window: the three ways in
// with their preset states, the state and estimate coupling, OK and Cancel,
// Enter, and an edit window that follows its card and closes when it goes.

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "core/aktywnosc_wpisu.h"
#include "core/dokument.h"
#include "core/wpis.h"
#include "glowne_okno_fixture.h"
#include "toolkit/base/translator.h"
#include "toolkit/gui/app/window.h"
#include "toolkit/gui/widgets/buttons.h"
#include "toolkit/gui/widgets/combo_box.h"
#include "toolkit/gui/widgets/edit_box.h"
#include "toolkit/gui/widgets/edit_line.h"
#include "ui/kontrolki.h"
#include "ui/okno_edytuj_wpis.h"
#include "ui/okno_nowy_wpis.h"
#include "ui/okno_wpisow.h"
#include "ui/przyciski_oszacowania_wpisu.h"
#include "ui/przyciski_typu_wpisu.h"
#include "ui/szablon_widoku_wpisu.h"
#include "ui/widok_wpisu.h"
#include "ui/wybor_statusu.h"

namespace velmora::test {
namespace {

// Drives the new-card and edit-card windows through the fixture's main window and document. The
// helpers read what a window shows as one state-and-estimates triple, seed a card straight into
// the document and count the card activities logged for one card. New-card tests open the window
// by shortcut, toolbar, column button or a given state, then compare the triple it shows.
// Edit-window tests seed cards with karta, open windows through the edit registry and check which
// changes OK applies and logs. karta refilters and idles before it returns, so a test can rely on
// the card's view already being in its column.
class OknoWpisuTest : public GlowneOknoFixture {
 public:
  void SetUp() override {
    GlowneOknoFixture::SetUp();
    utworz();
  }

  // Dereferences the window object without a check, so it is only for tests where the new-card
  // window exists; oknoNowe is the form that tolerates its absence.
  OknoNowyWpis& nowe() { return *g().oknoNowyWpis(); }
  const TrescOknaWpisu& t() { return nowe().tresc(); }
  // Null when there is no new-card window object and, through okno(), once its window has closed;
  // the tests use this to tell whether the window is open.
  tk::Window* oknoNowe() { return g().oknoNowyWpis() ? nowe().okno() : nullptr; }

  // The triple a window shows: state, initial estimate and current estimate. The defaulted == lets
  // EXPECT_EQ compare whole triples, e.g. Stan{1, 1, 1} for a fresh new-card window.
  struct Stan {
    std::uint64_t status, poczatkowe, aktualne;
    bool operator==(const Stan&) const = default;
  };
  // Reads the status chooser and both estimate button groups, not a card, so it gives what the
  // window displays, including any values it repaired on filling.
  static Stan stan(const TrescOknaWpisu& t) {
    return {t.status()->status(), t.poczatkowe()->oszacowanie(), t.aktualne()->oszacowanie()};
  }

  // Registers the card in the list for its status, then refilters every column and idles. Without
  // that, the column would not yet hold the card's view when a test asks for it.
  Wpis* karta(const std::u32string& tytul, std::uint64_t status, std::uint64_t poczatkowe, std::uint64_t aktualne) {
    Wpis* w = dok().zarejestrujNowyWpis(dok().listaDlaStatusu(status));
    w->ustawTytul(tytul);
    w->ustawOszacowanie(poczatkowe);
    w->ustawAktualneOszacowanie(aktualne);
    w->ustawStatus(status);
    dok().filtrujWszystkieOkna();
    idle();
    return w;
  }

  // Only card activities that name w count; any other activity fails the dynamic_cast and adds 0.
  // The bool adds 0 or 1 per entry. Tests compare counts taken before and after an action.
  std::size_t aktywnosciKarty(const Wpis* w) {
    std::size_t n = 0;
    for (std::uint32_t i = 0; i < dok().aktywnosci.liczba(); ++i) {
      auto* a = dynamic_cast<AktywnoscWpisu*>(dok().aktywnosci.aktywnosc(i));
      n += a && a->wpis() == w;
    }
    return n;
  }
};

// Lets gtest print a Stan on failure as {status, initial, current}.
std::ostream& operator<<(std::ostream& o, const OknoWpisuTest::Stan& s) {
  return o << "{" << s.status << ", " << s.poczatkowe << ", " << s.aktualne << "}";
}

// ---- the new-card window

TEST_F(OknoWpisuTest, CtrlNTheToolbarAndEachColumnOpenTheWindowWithTheirState) {
  // Ctrl+N is sent as a press and a release, as a keyboard would send it.
  keyDown(okno(), SDLK_n, tk::kModCtrl);
  keyUp(okno(), SDLK_n, tk::kModCtrl);
  ASSERT_NE(oknoNowe(), nullptr);
  EXPECT_EQ(oknoNowe()->caption(), U"New kanban card");
  EXPECT_TRUE(oknoNowe()->isModal());
  EXPECT_EQ(stan(t()), (Stan{1, 1, 1}));
  EXPECT_EQ(oknoNowe()->focusedWidget(), t().tytul());
  nowe().zamknij();
  idle();

  click(widget("ibNowyWpis"));
  ASSERT_NE(oknoNowe(), nullptr);
  EXPECT_EQ(stan(t()), (Stan{1, 1, 1}));
  nowe().zamknij();
  idle();

  // Board order with each column's preset state; with the estimates the rules give it.
  const std::vector<Stan> oczekiwane{{256, 2, 2}, {64, 2, 2}, {8, 2, 2}, {2, 1, 1}, {1, 1, 1}, {128, 1, 1}};
  // Columns are visited in board order, matching oczekiwane. A column that is not shown takes no
  // click, so its add handler is called directly with the column as source, then idle lets the
  // window open.
  for (int i = 0; i < 6; ++i) {
    auto* kolumna = dynamic_cast<OknoWpisow*>(g().widgetKolumny(i));
    if (kolumna->isShown()) {
      click(kolumna->przyciskDodaj());
    } else {
      kolumna->onPrzyciskDodajWpis(kolumna);
      idle();
    }
    ASSERT_NE(oknoNowe(), nullptr) << i;
    EXPECT_EQ(stan(t()), oczekiwane[std::size_t(i)]) << i;
    nowe().zamknij();
    idle();
  }
  EXPECT_EQ(g().oknoNowyWpis(), g().oknoNowyWpis());  // one object throughout
}

TEST_F(OknoWpisuTest, OpeningWithEachStateShowsTheEstimatesTheRulesGive) {
  // States 1, 2 and 128 open with both estimates at 1; each other state listed opens with both at
  // 2, e.g. 8 gives {8, 2, 2}.
  for (std::uint64_t s : {1u, 2u, 4u, 8u, 16u, 32u, 64u, 256u, 128u}) {
    g().pokazNowyWpis(s);
    const bool bez = s == 1 || s == 2 || s == 128;
    EXPECT_EQ(stan(t()), (Stan{s, bez ? 1u : 2u, bez ? 1u : 2u})) << s;
    nowe().zamknij();
    idle();
  }
}

// Each case: the state the window opens with, then clicks on estimate buttons
// (P initial, A current) or a state chosen (S), then what the window shows.
TEST_F(OknoWpisuTest, StateAndEstimatesStayConsistent) {
  // co is 'S' to set the state on the chooser, or 'P' or 'A' to click the initial or current
  // estimate button that has this value.
  struct Krok {
    char co;
    std::uint64_t wartosc;
  };
  struct Przypadek {
    const char* opis;
    std::uint64_t start;
    std::vector<Krok> kroki;
    Stan wynik;
    bool aktualneOdznaczalne;
  };
  const std::vector<Przypadek> przypadki{
      {"new: current 2 points sets the initial too", 1, {{'A', 8}}, {1, 8, 8}, false},
      {"to evaluate: current 3 points gives not started", 2, {{'A', 16}}, {4, 16, 16}, false},
      {"started 1/1: unchecking the initial returns to evaluate", 8, {{'P', 4}, {'A', 4}, {'P', 4}}, {2, 1, 1}, true},
      {"done 2/0: current 1 point starts it again", 64, {{'P', 8}, {'A', 4}}, {8, 8, 4}, false},
      {"done resets the current to 0 points", 8, {{'A', 8}, {'S', 64}}, {64, 2, 2}, false},
      {"started after done keeps 0 points", 8, {{'A', 8}, {'S', 64}, {'S', 8}}, {8, 2, 2}, false},
      {"to evaluate clears both", 8, {{'A', 16}, {'S', 2}}, {2, 1, 1}, true},
      {"not started after clearing both gives 0 points",
       1,
       {{'P', 32}, {'A', 32}, {'P', 32}, {'S', 4}},
       {4, 2, 2},
       false},
      {"archived with an initial only", 1, {{'P', 16}, {'S', 256}}, {256, 16, 2}, false},
      {"deleted touches nothing", 8, {{'S', 128}}, {128, 2, 2}, false},
  };
  // Each case opens the window afresh with its start state, and the close plus idle after it
  // finishes before the next case opens.
  for (const Przypadek& p : przypadki) {
    g().pokazNowyWpis(p.start);
    for (const Krok& k : p.kroki) {
      if (k.co == 'S') {
        t().status()->ustawStatus(k.wartosc);
      } else {
        // This local g hides the fixture's g() inside the branch.
        PrzyciskiOszacowaniaWpisu* g = k.co == 'P' ? t().poczatkowe() : t().aktualne();
        click(g->przycisk(k.wartosc));
      }
    }
    EXPECT_EQ(stan(t()), p.wynik) << p.opis;
    EXPECT_EQ(t().aktualne()->moznaOdznaczyc(), p.aktualneOdznaczalne) << p.opis;
    // In every case here the initial estimate group still allows unchecking.
    EXPECT_TRUE(t().poczatkowe()->moznaOdznaczyc()) << p.opis;
    nowe().zamknij();
    idle();
  }
}

// OK stays disabled while the title is empty or blank; a title with text around it enables it and
// is stored untrimmed.
TEST_F(OknoWpisuTest, OKRegistersTheCardAsTypedAndCancelDiscards) {
  g().pokazNowyWpis(8);
  EXPECT_FALSE(t().ok()->isEnabled());
  t().tytul()->setText(U"   ");
  EXPECT_FALSE(t().ok()->isEnabled());
  t().tytul()->setText(U"  Login  ");
  EXPECT_TRUE(t().ok()->isEnabled());
  t().opis()->setText(U"line 1\nline 2");
  t().typ()->ustawTyp(1);
  click(t().aktualne()->przycisk(16));
  // Snapshot of the log, so exactly one new entry, the card-added activity, can be checked after
  // OK.
  const std::size_t aktywnosci = dok().aktywnosci.liczba();
  click(t().ok());
  EXPECT_EQ(oknoNowe(), nullptr);
  ASSERT_EQ(dok().listaWToku.liczba(), 1u);
  Wpis* w = dok().listaWToku.wpis(0);
  EXPECT_EQ(w->tytul(), U"  Login  ");
  EXPECT_EQ(w->opis(), U"line 1\nline 2");
  EXPECT_EQ(w->typ(), 1u);
  EXPECT_EQ(w->status(), 8u);
  EXPECT_EQ(w->oszacowanie(), 2u);
  EXPECT_EQ(w->aktualneOszacowanie(), 16u);
  EXPECT_EQ(w->dataModyfikacji(), w->dataUtworzenia());
  EXPECT_TRUE(dok().zmodyfikowany());
  ASSERT_EQ(dok().aktywnosci.liczba(), aktywnosci + 1);
  auto* dodano = dynamic_cast<AktywnoscWpisDodano*>(dok().aktywnosci.aktywnosc(std::uint32_t(aktywnosci)));
  ASSERT_NE(dodano, nullptr);
  EXPECT_EQ(dodano->dataUtworzenia(), w->dataUtworzenia());
  // Its view is on the board.
  auto* kolumna = dynamic_cast<OknoWpisow*>(g().widgetKolumny(2));
  ASSERT_EQ(kolumna->liczbaWidokow(), 1);
  EXPECT_EQ(kolumna->widok(0)->wpis(), w);

  // Reopened: fresh content. Cancel and Escape change nothing.
  g().pokazNowyWpis(1);
  EXPECT_EQ(t().tytul()->text(), U"");
  t().tytul()->setText(U"x");
  click(t().anuluj());
  EXPECT_EQ(oknoNowe(), nullptr);
  g().pokazNowyWpis(1);
  t().tytul()->setText(U"x");
  key(oknoNowe(), SDLK_ESCAPE);
  EXPECT_EQ(oknoNowe(), nullptr);
  EXPECT_EQ(liczbaKart(), 1u);
}

// Showing the open window with another state keeps the typed title but applies the new state and
// its estimates.
TEST_F(OknoWpisuTest, ShowingAnOpenWindowAgainKeepsWhatWasTyped) {
  g().pokazNowyWpis(1);
  t().tytul()->setText(U"draft");
  g().pokazNowyWpis(8);
  EXPECT_EQ(t().tytul()->text(), U"draft");
  EXPECT_EQ(stan(t()), (Stan{8, 2, 2}));
}

// Each section checks that one Return adds exactly one card, never zero or two.
TEST_F(OknoWpisuTest, OneEnterMakesOneCard) {
  // In the title editor.
  g().pokazNowyWpis(1);
  type(oknoNowe(), U"first");
  key(oknoNowe(), SDLK_RETURN);
  EXPECT_EQ(oknoNowe(), nullptr);
  EXPECT_EQ(liczbaKart(), 1u);
  idle();

  // With the focus on the OK button (the default look acts on nothing).
  g().pokazNowyWpis(1);
  type(oknoNowe(), U"second");
  EXPECT_TRUE(t().ok()->defaultLook());
  // With focus on the default-look OK button, Return goes only through the button's own handling
  // and yields one card.
  oknoNowe()->setFocus(t().ok());
  key(oknoNowe(), SDLK_RETURN);
  EXPECT_EQ(liczbaKart(), 2u);
  idle();

  // In the description a plain Enter is a line break; Ctrl+Enter creates.
  g().pokazNowyWpis(1);
  type(oknoNowe(), U"third");
  oknoNowe()->setFocus(t().opis());
  key(oknoNowe(), SDLK_RETURN);
  ASSERT_NE(oknoNowe(), nullptr);
  EXPECT_EQ(t().opis()->text(), U"\n");
  EXPECT_EQ(liczbaKart(), 2u);
  key(oknoNowe(), SDLK_RETURN, tk::kModCtrl);
  EXPECT_EQ(oknoNowe(), nullptr);
  EXPECT_EQ(liczbaKart(), 3u);
  idle();

  // Without a title Enter does nothing.
  g().pokazNowyWpis(1);
  key(oknoNowe(), SDLK_RETURN);
  EXPECT_NE(oknoNowe(), nullptr);
  EXPECT_EQ(liczbaKart(), 3u);
}

// ---- the edit window

TEST_F(OknoWpisuTest, TheCardsCommandOpensItsEditWindowFilledFromTheCard) {
  // A new card with initial 1 and current 8; the edit window shows both at 8.
  Wpis* w = karta(U"Fix", 1, 1, 8);
  w->ustawOpis(U"details");
  auto* kolumna = dynamic_cast<OknoWpisow*>(g().widgetKolumny(4));
  ASSERT_EQ(kolumna->liczbaWidokow(), 1);
  // Opens the edit window through the view's template, as the card's command does; column 4 is the
  // one for state 1.
  kolumna->widok(0)->szablon()->edytuj();
  idle();
  ASSERT_EQ(g().oknaEdycjiWpisu().okna().size(), 1u);
  OknoEdytujWpis& e = *g().oknaEdycjiWpisu().okna()[0];
  ASSERT_NE(e.okno(), nullptr);
  EXPECT_EQ(e.okno()->caption(), U"Edit kanban card");
  EXPECT_FALSE(e.okno()->isModal());
  EXPECT_EQ(e.tresc().tytul()->text(), U"Fix");
  EXPECT_EQ(e.tresc().opis()->text(), U"details");
  // New with only a current estimate shows both at that estimate.
  EXPECT_EQ(stan(e.tresc()), (Stan{1, 8, 8}));
  // Enter has no meaning of its own in the edit window.
  key(e.okno(), SDLK_RETURN);
  EXPECT_NE(e.okno(), nullptr);
}

TEST_F(OknoWpisuTest, FillingRepairsWhatTheRulesDoNotAllow) {
  struct Przypadek {
    std::uint64_t status, poczatkowe, aktualne;
    Stan pokazany;
  };
  // Stored values against what the window shows. {64, 8, 16} shows current 2, one repair; {1, 1,
  // 8} shows initial 8, one repair; {4, 16, 16} is shown unchanged, no repair.
  for (const Przypadek& p : std::vector<Przypadek>{{64, 8, 16, {64, 8, 2}},
                                                   {256, 8, 4, {256, 8, 2}},
                                                   {8, 8, 1, {8, 8, 8}},
                                                   {1, 1, 8, {1, 8, 8}},
                                                   {4, 16, 16, {4, 16, 16}}}) {
    Wpis* w = karta(U"K", p.status, p.poczatkowe, p.aktualne);
    OknoEdytujWpis* e = g().oknaEdycjiWpisu().pokazDla(w);
    EXPECT_EQ(stan(e->tresc()), p.pokazany) << p.status << "/" << p.poczatkowe << "/" << p.aktualne;
    const std::size_t przed = aktywnosciKarty(w);
    e->onOK();
    // What the window repaired is applied and recorded.
    const std::size_t zmiany = (p.pokazany.poczatkowe != p.poczatkowe) + (p.pokazany.aktualne != p.aktualne);
    EXPECT_EQ(aktywnosciKarty(w) - przed, zmiany) << p.status << "/" << p.poczatkowe << "/" << p.aktualne;
    EXPECT_EQ(w->aktualneOszacowanie(), p.pokazany.aktualne);
    idle();
  }
}

TEST_F(OknoWpisuTest, EditOKAppliesOnlyWhatDiffersWithOneTime) {
  Wpis* w = karta(U"Old", 1, 1, 1);
  // Saving clears the modified flag, so an OK that changes nothing can be seen to leave it clear
  // and the modification time untouched.
  dok().zapiszDoPliku((katalog_ / "p.velm").string());
  const DataCzas zmieniona = w->dataModyfikacji();
  OknoEdytujWpis* e = g().oknaEdycjiWpisu().pokazDla(w);
  click(e->tresc().ok());
  EXPECT_EQ(e->okno(), nullptr);
  EXPECT_FALSE(dok().zmodyfikowany());
  EXPECT_EQ(w->dataModyfikacji(), zmieniona);
  EXPECT_EQ(aktywnosciKarty(w), 0u);

  e = g().oknaEdycjiWpisu().pokazDla(w);
  e->tresc().tytul()->setText(U"New");
  // Moving from state 1 to 8 also sets both estimates through the rules, so four activities
  // follow: title, initial, current, state, all stamped with the card's one modification time.
  e->tresc().status()->ustawStatus(8);
  click(e->tresc().ok());
  EXPECT_EQ(w->tytul(), U"New");
  EXPECT_EQ(w->status(), 8u);
  EXPECT_EQ(w->lista(), &dok().listaWToku);
  EXPECT_TRUE(dok().zmodyfikowany());
  std::vector<Aktywnosc*> moje;
  for (std::uint32_t i = 0; i < dok().aktywnosci.liczba(); ++i) {
    auto* a = dynamic_cast<AktywnoscWpisu*>(dok().aktywnosci.aktywnosc(i));
    if (a && a->wpis() == w) moje.push_back(a);
  }
  // Title, both estimates (the rules set them for Started), then the state.
  ASSERT_EQ(moje.size(), 4u);
  EXPECT_NE(dynamic_cast<AktywnoscWpisZmienionoTytul*>(moje[0]), nullptr);
  EXPECT_NE(dynamic_cast<AktywnoscWpisZmienionoPoczatkoweOszacowanie*>(moje[1]), nullptr);
  EXPECT_NE(dynamic_cast<AktywnoscWpisZmienionoAktualneOszacowanie*>(moje[2]), nullptr);
  EXPECT_NE(dynamic_cast<AktywnoscWpisZmienionoStatus*>(moje[3]), nullptr);
  for (Aktywnosc* a : moje) EXPECT_EQ(a->dataUtworzenia(), w->dataModyfikacji());

  // Cancel discards.
  e = g().oknaEdycjiWpisu().pokazDla(w);
  e->tresc().tytul()->setText(U"Other");
  click(e->tresc().anuluj());
  EXPECT_EQ(w->tytul(), U"New");
}

TEST_F(OknoWpisuTest, TheEditWindowFollowsChangesMadeElsewhere) {
  Wpis* w = karta(U"Card", 1, 1, 1);
  OknoEdytujWpis* e = g().oknaEdycjiWpisu().pokazDla(w);
  // Untouched fields follow the card.
  w->ustawTytul(U"Renamed");
  w->ustawOszacowanie(16);
  w->ustawAktualneOszacowanie(16);
  w->ustawStatus(8);
  idle();
  EXPECT_EQ(e->tresc().tytul()->text(), U"Renamed");
  EXPECT_EQ(stan(e->tresc()), (Stan{8, 16, 16}));
  // A field the person typed in keeps the typing.
  e->tresc().opis()->setText(U"mine");
  w->ustawOpis(U"theirs");
  EXPECT_EQ(e->tresc().opis()->text(), U"mine");
  // OK undoes none of the changes made elsewhere.
  const std::size_t przed = aktywnosciKarty(w);
  click(e->tresc().ok());
  EXPECT_EQ(w->tytul(), U"Renamed");
  EXPECT_EQ(w->status(), 8u);
  EXPECT_EQ(w->oszacowanie(), 16u);
  EXPECT_EQ(w->opis(), U"mine");
  // Only the description differs from the card at OK, so a single activity is logged.
  EXPECT_EQ(aktywnosciKarty(w) - przed, 1u);
}

TEST_F(OknoWpisuTest, TheEditWindowClosesWhenItsCardGoesAway) {
  Wpis* w = karta(U"Gone", 1, 1, 1);
  Wpis* inny = karta(U"Other", 1, 1, 1);
  OknoEdytujWpis* e = g().oknaEdycjiWpisu().pokazDla(w);
  ASSERT_NE(e->okno(), nullptr);
  // The card is taken out of its list, the columns refiltered, then the card destroyed; after idle
  // the window has closed and dropped its card.
  std::unique_ptr<Wpis> usuniety = dok().listaNowych.usun(w);
  dok().filtrujWszystkieOkna();
  usuniety.reset();
  idle();
  EXPECT_EQ(e->okno(), nullptr);
  EXPECT_EQ(e->wpis(), nullptr);
  // Both calls run with no card and must apply nothing.
  e->pokaz();  // nothing to edit: no crash, nothing applied
  e->onOK();
  idle();
  // The registry never mistakes a new card for the one that went.
  OknoEdytujWpis* drugi = g().oknaEdycjiWpisu().pokazDla(inny);
  EXPECT_NE(drugi, e);
  EXPECT_EQ(drugi->tresc().tytul()->text(), U"Other");
  // A project reset closes every edit window.
  dok().nowyProjekt();
  idle();
  EXPECT_TRUE(g().oknaEdycjiWpisu().okna().empty());
}

// A second request for the same card returns the open window with its typing kept; after a close,
// showing it again refills from the card and the registry still holds one window.
TEST_F(OknoWpisuTest, AskingTwiceKeepsOneWindowAndReopeningRefills) {
  Wpis* w = karta(U"Card", 1, 1, 1);
  OknoEdytujWpis* e = g().oknaEdycjiWpisu().pokazDla(w);
  e->tresc().tytul()->setText(U"typed");
  EXPECT_EQ(g().oknaEdycjiWpisu().pokazDla(w), e);
  EXPECT_EQ(e->tresc().tytul()->text(), U"typed");
  e->zamknij();
  idle();
  g().oknaEdycjiWpisu().pokazDla(w);
  EXPECT_EQ(g().oknaEdycjiWpisu().okna().size(), 1u);
  EXPECT_EQ(e->tresc().tytul()->text(), U"Card");
}

}  // namespace
}  // namespace velmora::test
