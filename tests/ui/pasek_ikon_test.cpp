// The card icon bars: indicators that follow every change of the card, the
// workflow buttons each state offers and the moves they make through the
// board, with the activities they record.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/aktywnosc.h"
#include "core/aktywnosc_wpisu.h"
#include "core/lista_kontrolna.h"
#include "pasek_ikon_fixture.h"
#include "toolkit/base/translator.h"
#include "toolkit/gui/widgets/buttons.h"
#include "toolkit/gui/widgets/image_widget.h"
#include "toolkit/gui/widgets/label.h"
#include "ui/dolny_pasek_ikon_szablonu_wpisu.h"

namespace velmora::test {
namespace {

// Empty subclass naming the suite; each test builds its cards and, where needed, the six-column
// board from the fixture.
class PasekIkonTest : public PasekIkonFixture {};

// Names in the same order as the widgets in widoczneGrupy; entry i names widget i, so the two
// lists must change together.
const char* const kGrupy[] = {"new",     "estimates", "start",    "finish", "verify",
                              "deliver", "archive",   "archived", "redo"};

// Which right-hand groups of the bar are visible, by the names above.
std::vector<std::string> widoczneGrupy(const GornyPasekIkonSzablonuWpisu& p) {
  // Every visible group is collected, not just the first, so tests that expect a one-name vector
  // also prove that no second group shows.
  const tk::Widget* grupy[] = {p.grupaNowego(),        p.tabelaOszacowan(),        p.przyciskRozpocznij(),
                               p.przyciskZakoncz(),    p.grupaWeryfikacji(),       p.grupaDostarczenia(),
                               p.przyciskArchiwizuj(), p.przyciskZarchiwizowany(), p.przyciskPrzywroc()};
  std::vector<std::string> nazwy;
  // 9 is the length of both this array and kGrupy.
  for (int i = 0; i < 9; ++i) {
    if (grupy[i]->visibility() == tk::Visibility::Visible) nazwy.emplace_back(kGrupy[i]);
  }
  return nazwy;
}

// Activity types in recorded order from index 0; callers drop the entries that existed before a
// step by erasing the first przed of them.
std::vector<std::uint64_t> typyAktywnosci(const Dokument& d) {
  std::vector<std::uint64_t> t;
  for (std::uint32_t i = 0; i < d.aktywnosci.liczba(); ++i) t.push_back(d.aktywnosci.aktywnosc(i)->typ());
  return t;
}

// Activity type codes for a state change, an initial-estimate change and a current-estimate
// change, compared with the output of typyAktywnosci.
constexpr std::uint64_t kStatus = wartosc(TypAktywnosci::WPIS_ZMIENIONO_STATUS);
constexpr std::uint64_t kPoczatkowe = wartosc(TypAktywnosci::WPIS_ZMIENIONO_POCZATKOWE_OSZACOWANIE);
constexpr std::uint64_t kAktualne = wartosc(TypAktywnosci::WPIS_ZMIENIONO_AKTUALNE_OSZACOWANIE);

// The bars here are built directly on a card, with no template and no window; the third argument
// picks folded (true) or expanded (false), told apart by which of rozwijacz and zwijacz exists.
TEST_F(PasekIkonTest, AFoldedCardsBarOffersExpandingAndAnExpandedCardsBarFolding) {
  Wpis* wpis = karta(1);
  GornyPasekIkonSzablonuWpisu zwiniety(wpis, nullptr, true);
  GornyPasekIkonSzablonuWpisu rozwiniety(wpis, nullptr, false);
  ASSERT_NE(zwiniety.findById("rozwijacz"), nullptr);
  EXPECT_EQ(zwiniety.findById("zwijacz"), nullptr);
  ASSERT_NE(rozwiniety.findById("zwijacz"), nullptr);
  EXPECT_EQ(rozwiniety.findById("rozwijacz"), nullptr);
  EXPECT_EQ(zwiniety.findById("rozwijacz")->tooltip().resolve(), U"Expand");
  EXPECT_EQ(rozwiniety.findById("zwijacz")->tooltip().resolve(), U"Fold");
  // Both handlers return true when called with a null sender.
  EXPECT_TRUE(zwiniety.naRozwin(nullptr));
  EXPECT_TRUE(rozwiniety.naZwin(nullptr));

  // Before the template's first refreshes: placeholders, every icon shown,
  // only the new-card buttons on the right.
  auto* typ = dynamic_cast<tk::ImageWidget*>(zwiniety.findById("typWpisu"));
  // Before any refresh the bar shows placeholder images rather than ones taken from the card.
  auto* osz = dynamic_cast<tk::ImageWidget*>(zwiniety.findById("imgOszacowanie"));
  ASSERT_TRUE(typ && osz);
  EXPECT_EQ(typ->image(), "funkcjonalnosc_kol");
  EXPECT_EQ(osz->image(), "oszacowanie_05_kol");
  for (const char* id : {"imgCzyJestOpis", "imgCzyJestKomentarz", "imgCzyJestLinkLubPlik"}) {
    EXPECT_TRUE(zwiniety.findById(id)->isVisible()) << id;
  }
  EXPECT_EQ(zwiniety.findById("imgCzyJestKomentarz")->tooltip().resolve(), U"Kanban card has comments (0)");
  EXPECT_EQ(widoczneGrupy(zwiniety), std::vector<std::string>{"new"});

  // Workflow buttons: no focus, the card buttons' margins, English labels.
  auto* akceptuj = dynamic_cast<tk::Button*>(zwiniety.findById("btnPrzyciskStatusNowyAkceptuj"));
  ASSERT_NE(akceptuj, nullptr);
  EXPECT_FALSE(akceptuj->isFocusable());
  EXPECT_EQ(akceptuj->text(), U"Accept");
  EXPECT_EQ(akceptuj->tooltip().resolve(), U"Accept card");
  const tk::Insets m = akceptuj->margins();
  // Margins are compared as left, top, right, bottom: 2 pixels on the sides, 1 above and below.
  EXPECT_EQ(std::vector<int>({m.l, m.t, m.r, m.b}), std::vector<int>({2, 1, 2, 1}));
}

// Each row changes the card or the document and then checks the same view, so this test covers
// live updates and not just the first build.
TEST_F(PasekIkonTest, IndicatorsFollowEveryChangeOfTheCard) {
  Wpis* wpis = karta(1);
  dokument().komentarze.utworzKomentarz(wpis, U"one");
  dokument().komentarze.utworzKomentarz(wpis, U"two");
  dokument().komentarze.utworzKomentarz(wpis, U"three");
  // The three comments are added before the board is shown, so the first checks see the view as
  // first built from the card.
  pokazTablice();
  WidokWpisu* w = widok(wpis);
  ASSERT_NE(w, nullptr);
  auto* szablon = dynamic_cast<SzablonWidokuWpisuZwiniety*>(w->szablon());
  ASSERT_NE(szablon, nullptr);
  // Images are looked up by id through the view on each call rather than held, so each check reads
  // the widgets the view has now.
  auto obraz = [&](const char* id) { return dynamic_cast<tk::ImageWidget*>(w->findById(id)); };

  // As built from the card: a new bug-free feature without estimate,
  // description or links, with three comments and no checklist.
  EXPECT_EQ(obraz("typWpisu")->image(), "funkcjonalnosc_kol");
  EXPECT_FALSE(obraz("imgOszacowanie")->isVisible());
  EXPECT_FALSE(obraz("imgCzyJestOpis")->isVisible());
  EXPECT_TRUE(obraz("imgCzyJestKomentarz")->isVisible());
  EXPECT_EQ(obraz("imgCzyJestKomentarz")->tooltip().resolve(), U"Kanban card has comments (3)");
  EXPECT_FALSE(obraz("imgCzyJestLinkLubPlik")->isVisible());
  EXPECT_EQ(szablon->dolnyPasek(), nullptr);

  // A row names the change, applies it to the document and card, and checks the view after the
  // change has been processed.
  struct Wiersz {
    const char* zmiana;
    std::function<void(Dokument&, Wpis&)> zrob;
    std::function<void()> sprawdz;
  };
  // Set by the "link" row and used by the "link deleted" row, so those rows must keep that order.
  Link* link = nullptr;
  // Rows run in order and build on one another: "two checked" relies on the three items from the
  // rows before it and gives 2 of 3, shown as 67%; "one removed" then drops the unchecked element
  // 1, leaving 2 of 2, or 100%.
  const Wiersz wiersze[] = {
      {"type bug", [](Dokument&, Wpis& k) { k.ustawTyp(1); },
       [&] {
         EXPECT_EQ(obraz("typWpisu")->image(), "blad_kol");
         EXPECT_EQ(obraz("typWpisu")->tooltip().keyName(), "STORY_TYPE_BUG");
       }},
      {"type milestone", [](Dokument&, Wpis& k) { k.ustawTyp(32); },
       [&] { EXPECT_EQ(obraz("typWpisu")->image(), "milestone_kol"); }},
      {"estimate 3", [](Dokument&, Wpis& k) { k.ustawAktualneOszacowanie(16); },
       [&] {
         EXPECT_TRUE(obraz("imgOszacowanie")->isVisible());
         EXPECT_EQ(obraz("imgOszacowanie")->image(), "oszacowanie_03_kol");
         EXPECT_EQ(obraz("imgOszacowanie")->tooltip().resolve(), U"Current estimation: 3");
       }},
      {"estimate 0", [](Dokument&, Wpis& k) { k.ustawAktualneOszacowanie(2); },
       [&] { EXPECT_FALSE(obraz("imgOszacowanie")->isVisible()); }},
      {"estimate 8", [](Dokument&, Wpis& k) { k.ustawAktualneOszacowanie(64); },
       [&] {
         EXPECT_TRUE(obraz("imgOszacowanie")->isVisible());
         EXPECT_EQ(obraz("imgOszacowanie")->tooltip().keyName(), "STORY_TEMPL_ICON_LINE_ESTIMATION_8_ICON_TOOLTIP");
       }},
      {"estimate to evaluate", [](Dokument&, Wpis& k) { k.ustawAktualneOszacowanie(1); },
       [&] { EXPECT_FALSE(obraz("imgOszacowanie")->isVisible()); }},
      {"initial estimate only", [](Dokument&, Wpis& k) { k.ustawOszacowanie(32); },
       [&] { EXPECT_FALSE(obraz("imgOszacowanie")->isVisible()); }},
      {"description", [](Dokument&, Wpis& k) { k.ustawOpis(U"Two fields and a button"); },
       [&] {
         EXPECT_TRUE(obraz("imgCzyJestOpis")->isVisible());
         EXPECT_EQ(obraz("imgCzyJestOpis")->tooltip().resolve(), U"Kanban card has description");
       }},
      {"description cleared", [](Dokument&, Wpis& k) { k.ustawOpis(U""); },
       [&] { EXPECT_FALSE(obraz("imgCzyJestOpis")->isVisible()); }},
      {"comment", [](Dokument& d, Wpis& k) { d.komentarze.utworzKomentarz(&k, U"four"); },
       [&] { EXPECT_EQ(obraz("imgCzyJestKomentarz")->tooltip().resolve(), U"Kanban card has comments (4)"); }},
      {"link", [&](Dokument& d, Wpis& k) { link = d.linki.utworzLink(&k, 1, U"https://a.example", U"A"); },
       [&] {
         EXPECT_TRUE(obraz("imgCzyJestLinkLubPlik")->isVisible());
         EXPECT_EQ(obraz("imgCzyJestLinkLubPlik")->tooltip().resolve(), U"Card has links or files (1)");
       }},
      {"second link", [](Dokument& d, Wpis& k) { d.linki.utworzLink(&k, 1, U"https://b.example", U"B"); },
       [&] { EXPECT_EQ(obraz("imgCzyJestLinkLubPlik")->tooltip().resolve(), U"Card has links or files (2)"); }},
      {"link deleted", [&](Dokument&, Wpis&) { link->ustawUsuniety(true); },
       [&] {
         EXPECT_TRUE(obraz("imgCzyJestLinkLubPlik")->isVisible());
         EXPECT_EQ(obraz("imgCzyJestLinkLubPlik")->tooltip().resolve(), U"Card has links or files (1)");
       }},
      {"last link deleted", [](Dokument&, Wpis& k) { k.link(0)->ustawUsuniety(true); },
       [&] { EXPECT_FALSE(obraz("imgCzyJestLinkLubPlik")->isVisible()); }},
      {"first checklist item", [](Dokument&, Wpis& k) { k.listaKontrolna().dodajElement(U"a"); },
       [&] {
         ASSERT_NE(szablon->dolnyPasek(), nullptr);
         // The lower bar is added as the template's last child when the first item appears.
         EXPECT_EQ(szablon->child(szablon->childCount() - 1), szablon->dolnyPasek());
         EXPECT_TRUE(szablon->dolnyPasek()->isVisible());
         EXPECT_EQ(szablon->dolnyPasek()->etykieta()->text(), U"0% (0/1)");
       }},
      {"two more items",
       [](Dokument&, Wpis& k) {
         k.listaKontrolna().dodajElement(U"b");
         k.listaKontrolna().dodajElement(U"c");
       },
       [&] { EXPECT_EQ(szablon->dolnyPasek()->etykieta()->text(), U"0% (0/3)"); }},
      {"two checked",
       [](Dokument&, Wpis& k) {
         // Elements 0 and 2 are checked, so element 1 is the only unchecked one.
         k.listaKontrolna().element(0)->ustawZaznaczenie(true);
         k.listaKontrolna().element(2)->ustawZaznaczenie(true);
       },
       [&] { EXPECT_EQ(szablon->dolnyPasek()->etykieta()->text(), U"67% (2/3)"); }},
      {"one removed", [](Dokument&, Wpis& k) { k.listaKontrolna().usunElement(k.listaKontrolna().element(1)); },
       [&] { EXPECT_EQ(szablon->dolnyPasek()->etykieta()->text(), U"100% (2/2)"); }},
      {"all removed",
       [](Dokument&, Wpis& k) {
         // Index 1 goes first, then index 0, so each index is still valid after the removal before
         // it.
         k.listaKontrolna().usunElement(k.listaKontrolna().element(1));
         k.listaKontrolna().usunElement(k.listaKontrolna().element(0));
       },
       [&] {
         ASSERT_NE(szablon->dolnyPasek(), nullptr);
         // Once the list is empty the lower bar stays but is hidden; the next row shows it again
         // with a fresh count.
         EXPECT_FALSE(szablon->dolnyPasek()->isVisible());
       }},
      {"item again", [](Dokument&, Wpis& k) { k.listaKontrolna().dodajElement(U"d"); },
       [&] {
         EXPECT_TRUE(szablon->dolnyPasek()->isVisible());
         EXPECT_EQ(szablon->dolnyPasek()->etykieta()->text(), U"0% (0/1)");
       }},
  };
  // Each row runs under its own trace name, so a failure reports which change broke.
  for (const Wiersz& wiersz : wiersze) {
    SCOPED_TRACE(wiersz.zmiana);
    wiersz.zrob(dokument(), *wpis);
    // idle lets the change reach the view before any check reads it.
    idle();
    // A change to the card must leave the same view in place; otherwise w and szablon, taken
    // before the loop, would point at a view no longer shown.
    ASSERT_EQ(widok(wpis), w);
    wiersz.sprawdz();
  }
}

// A card with one comment, one link and one checklist item, so all three indicators are present
// when the language changes.
TEST_F(PasekIkonTest, ALanguageChangeRetitlesOnlyTheCommentIndicator) {
  Wpis* wpis = karta(1);
  dokument().komentarze.utworzKomentarz(wpis, U"one");
  dokument().linki.utworzLink(wpis, 1, U"https://a.example", U"A");
  wpis->listaKontrolna().dodajElement(U"a");
  pokazTablice();
  WidokWpisu* w = widok(wpis);
  ASSERT_NE(w, nullptr);
  const std::u32string link = w->findById("imgCzyJestLinkLubPlik")->tooltip().resolve();
  const std::u32string komentarz = w->findById("imgCzyJestKomentarz")->tooltip().resolve();
  // The translator is switched for the whole application; przetlumacz then reapplies the texts to
  // this one view.
  tk::Translator::instance().setLanguage("pl");
  w->przetlumacz();
  // The comment tooltip carries its count, so it must be rebuilt in the new language and still
  // read "(1)".
  EXPECT_NE(w->findById("imgCzyJestKomentarz")->tooltip().resolve(), komentarz);
  EXPECT_NE(w->findById("imgCzyJestKomentarz")->tooltip().resolve().find(U"(1)"), std::u32string::npos);
  // The link tooltip, which also shows a count, is expected to keep the text it had before the
  // switch.
  EXPECT_EQ(w->findById("imgCzyJestLinkLubPlik")->tooltip().resolve(), link);
  // Keys follow the language by themselves.
  EXPECT_NE(w->findById("btnPrzyciskStatusNowyAkceptuj")->tooltip().resolve(), U"Accept card");
}

// One card per state on one board; each card's bar must show exactly its group, with each of that
// group's buttons shown and given width.
TEST_F(PasekIkonTest, EachStateShowsItsOneButtonGroup) {
  const struct {
    std::uint64_t status;
    const char* grupa;
    std::vector<const char*> przyciski;
  } stany[] = {
      {1, "new", {"btnPrzyciskStatusNowyAkceptuj", "btnPrzyciskStatusNowyOdrzuc"}},
      {2,
       "estimates",
       {"btnPrzyciskStatusDoOszacowania0", "btnPrzyciskStatusDoOszacowania1", "btnPrzyciskStatusDoOszacowania2",
        "btnPrzyciskStatusDoOszacowania3", "btnPrzyciskStatusDoOszacowania5", "btnPrzyciskStatusDoOszacowania8"}},
      {4, "start", {"btnPrzyciskStatusZaakceptowanyRozpocznij"}},
      {8, "finish", {"btnPrzyciskStatusRozpoczetyZakoncz"}},
      {16, "verify", {"btnPrzyciskStatusRozpoczetyWeryfPopraw", "btnPrzyciskStatusRozpoczetyWeryfZatwierdzone"}},
      {32, "deliver", {"btnPrzyciskStatusRozpoczetyDostarczPopraw", "btnPrzyciskStatusRozpoczetyDostarczDostarczone"}},
      {64, "archive", {"btnPrzyciskStatusZrobioneArchiwizuj"}},
      {128, "redo", {"btnPrzyciskStatusUsunietyPrzywroc"}},
      {256, "archived", {"btnPrzyciskStatusArchiwum"}},
  };
  std::vector<Wpis*> karty;
  for (const auto& s : stany) karty.push_back(karta(s.status));
  pokazTablice();
  for (std::size_t i = 0; i < karty.size(); ++i) {
    const auto& s = stany[i];
    SCOPED_TRACE(s.grupa);
    GornyPasekIkonSzablonuWpisu* p = pasek(widok(karty[i]));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(widoczneGrupy(*p), std::vector<std::string>{s.grupa});
    for (const char* id : s.przyciski) {
      tk::Widget* b = p->findById(id);
      ASSERT_NE(b, nullptr) << id;
      EXPECT_TRUE(b->isShown()) << id;
      EXPECT_GT(b->rect().w, 0) << id;
      // Only the archived state, 256, shows its button disabled; every other group's buttons can
      // be pressed.
      EXPECT_EQ(b->isEnabled(), s.status != 256) << id;
    }
  }
  // The estimate table is two rows of three, in the order 0 1 2 / 3 5 8;
  // grouped buttons share the group's width.
  GornyPasekIkonSzablonuWpisu* p = pasek(widok(karty[1]));
  // b0, b2 and b3 are enough to check the grid: 0 and 2 share a row with 2 to the right, and 3
  // starts the next row under 0.
  const tk::Rect b0 = p->findById("btnPrzyciskStatusDoOszacowania0")->rect();
  const tk::Rect b2 = p->findById("btnPrzyciskStatusDoOszacowania2")->rect();
  const tk::Rect b3 = p->findById("btnPrzyciskStatusDoOszacowania3")->rect();
  EXPECT_EQ(b0.y, b2.y);
  EXPECT_LT(b0.x, b2.x);
  EXPECT_EQ(b3.x, b0.x);
  EXPECT_GT(b3.y, b0.y);
  // The accept and reject buttons of a new card must have equal widths.
  GornyPasekIkonSzablonuWpisu* nowy = pasek(widok(karty[0]));
  EXPECT_EQ(nowy->findById("btnPrzyciskStatusNowyAkceptuj")->rect().w,
            nowy->findById("btnPrzyciskStatusNowyOdrzuc")->rect().w);

  // An unknown state changes nothing.
  p->aktualizujPrzyciski(3);
  EXPECT_EQ(widoczneGrupy(*p), std::vector<std::string>{"estimates"});
  p->aktualizujPrzyciski(0);
  EXPECT_EQ(widoczneGrupy(*p), std::vector<std::string>{"estimates"});
}

// One row per workflow button: the card's state and estimates before the click, the state and
// column it must reach, the activities recorded, the estimates after it and the group its new bar
// shows.
TEST_F(PasekIkonTest, WorkflowButtonsMoveTheCardThroughTheBoard) {
  // kolumna differs from cel where two states share a column: states 2 and 4 appear in column 2,
  // and states 8, 16 and 32 in column 8. "accept estimated" shows accept going to 4 when the card
  // already has estimate 16, and "delivered" and "archive estimated" show a current estimate other
  // than 2 being set to 2 with an extra kAktualne activity.
  const struct {
    const char* nazwa;
    std::uint64_t status;
    std::uint64_t oszacowanie;
    std::uint64_t aktualne;
    const char* przycisk;
    std::uint64_t cel;
    std::uint64_t kolumna;
    std::vector<std::uint64_t> aktywnosci;
    std::uint64_t noweOszacowanie;
    std::uint64_t noweAktualne;
    const char* grupa;
  } wiersze[] = {
      {"accept to evaluate", 1, 1, 1, "btnPrzyciskStatusNowyAkceptuj", 2, 2, {kStatus}, 1, 1, "estimates"},
      {"accept estimated", 1, 16, 16, "btnPrzyciskStatusNowyAkceptuj", 4, 2, {kStatus}, 16, 16, "start"},
      {"reject", 1, 1, 1, "btnPrzyciskStatusNowyOdrzuc", 128, 128, {kStatus}, 1, 1, "redo"},
      {"start", 4, 8, 8, "btnPrzyciskStatusZaakceptowanyRozpocznij", 8, 8, {kStatus}, 8, 8, "finish"},
      {"finish", 8, 8, 8, "btnPrzyciskStatusRozpoczetyZakoncz", 16, 8, {kStatus}, 8, 8, "verify"},
      {"verify improve", 16, 8, 8, "btnPrzyciskStatusRozpoczetyWeryfPopraw", 8, 8, {kStatus}, 8, 8, "finish"},
      {"approved", 16, 8, 8, "btnPrzyciskStatusRozpoczetyWeryfZatwierdzone", 32, 8, {kStatus}, 8, 8, "deliver"},
      {"deliver improve", 32, 8, 8, "btnPrzyciskStatusRozpoczetyDostarczPopraw", 8, 8, {kStatus}, 8, 8, "finish"},
      {"delivered",
       32,
       16,
       16,
       "btnPrzyciskStatusRozpoczetyDostarczDostarczone",
       64,
       64,
       {kStatus, kAktualne},
       16,
       2,
       "archive"},
      {"archive", 64, 16, 2, "btnPrzyciskStatusZrobioneArchiwizuj", 256, 256, {kStatus}, 16, 2, "archived"},
      {"archive estimated",
       64,
       16,
       32,
       "btnPrzyciskStatusZrobioneArchiwizuj",
       256,
       256,
       {kStatus, kAktualne},
       16,
       2,
       "archived"},
      {"redo", 128, 1, 1, "btnPrzyciskStatusUsunietyPrzywroc", 1, 1, {kStatus}, 1, 1, "new"},
      {"estimate 5",
       2,
       1,
       1,
       "btnPrzyciskStatusDoOszacowania5",
       4,
       2,
       {kPoczatkowe, kAktualne, kStatus},
       32,
       32,
       "start"},
      {"estimate 0",
       2,
       1,
       1,
       "btnPrzyciskStatusDoOszacowania0",
       4,
       2,
       {kPoczatkowe, kAktualne, kStatus},
       2,
       2,
       "start"},
  };
  for (const auto& w : wiersze) {
    SCOPED_TRACE(w.nazwa);
    // Each step on a board of its own, with nothing modified yet.
    zamknijTablice();
    // The project is reset before each row, with the board closed first so that no column still
    // shows the previous row's cards.
    dokument().nowyProjekt();
    Wpis* wpis = karta(w.status);
    wpis->ustawOszacowanie(w.oszacowanie);
    wpis->ustawAktualneOszacowanie(w.aktualne);
    // A fixed modification time of 1000 seconds lets the check after the click see that the step
    // touched the card.
    wpis->ustawDateModyfikacji(*DataCzas::zSekundUnix(1000));
    // The activity count is taken after the card is set up, so only what the click records is
    // compared.
    const std::uint32_t przed = dokument().aktywnosci.liczba();
    pokazTablice();
    WidokWpisu* stary = widok(wpis);
    ASSERT_NE(stary, nullptr);
    // The column before the click decides below whether the view must be the same one.
    const std::uint64_t staraKolumna = kodKolumnyKarty(wpis);
    tk::Widget* b = stary->findById(w.przycisk);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->isShown());

    // The click goes through the toolkit's event path, not straight to the handler.
    click(b);

    EXPECT_EQ(wpis->status(), w.cel);
    // The card must move to the document's list for its new state, not just change its status
    // value.
    EXPECT_EQ(wpis->lista(), dokument().listaDlaStatusu(w.cel));
    EXPECT_EQ(kodKolumnyKarty(wpis), w.kolumna);
    // Exactly one view of the card across all six columns: when the card moves, its old view must
    // go.
    EXPECT_EQ(liczbaWidokow(wpis), 1);
    WidokWpisu* nowy = widok(wpis);
    ASSERT_NE(nowy, nullptr);
    // A step within the same list keeps the view; a move builds a new one.
    if (w.kolumna == staraKolumna) {
      EXPECT_EQ(nowy, stary);
    }
    EXPECT_EQ(widoczneGrupy(*pasek(nowy)), std::vector<std::string>{w.grupa});
    EXPECT_EQ(wpis->oszacowanie(), w.noweOszacowanie);
    EXPECT_EQ(wpis->aktualneOszacowanie(), w.noweAktualne);
    EXPECT_NE(wpis->dataModyfikacji().sekundyUnix(), 1000);
    EXPECT_TRUE(dokument().zmodyfikowany());
    // At least one marking is required; this test does not fix how many, unlike the estimate test
    // below.
    EXPECT_GE(oznaczeniaOdOstatniego(), 1);

    std::vector<std::uint64_t> nowe = typyAktywnosci(dokument());
    // Activities that existed before the click are dropped, leaving only those of this step in
    // recorded order.
    nowe.erase(nowe.begin(), nowe.begin() + przed);
    EXPECT_EQ(nowe, w.aktywnosci);
    for (std::size_t i = przed; i < dokument().aktywnosci.liczba(); ++i) {
      auto* a = dynamic_cast<AktywnoscWpisu*>(dokument().aktywnosci.aktywnosc(static_cast<std::uint32_t>(i)));
      ASSERT_NE(a, nullptr);
      EXPECT_EQ(a->wpis(), wpis);
      // Every activity of one step has the same creation time as the first of them.
      EXPECT_EQ(a->dataUtworzenia(), dokument().aktywnosci.aktywnosc(przed)->dataUtworzenia()) << "one moment";
    }
    // The state activity holds the card as it was before the step.
    for (std::size_t i = przed; i < dokument().aktywnosci.liczba(); ++i) {
      // Only the state-change activities are checked here; estimate activities fail the cast and
      // are skipped.
      auto* a =
          dynamic_cast<AktywnoscWpisZmienionoStatus*>(dokument().aktywnosci.aktywnosc(static_cast<std::uint32_t>(i)));
      if (!a) continue;
      EXPECT_EQ(a->nowyStatus(), w.cel);
      // statusWpisu is the state before the step, nowyStatus the one it moved to.
      EXPECT_EQ(a->statusWpisu(), w.status);
    }
  }
}

// Pressing estimate 5 on a card in state 2 records three activities yet must mark the project
// modified just once.
TEST_F(PasekIkonTest, AnEstimateMarksTheProjectModifiedOnceAndShowsItsIcon) {
  Wpis* wpis = karta(2);
  pokazTablice();
  WidokWpisu* w = widok(wpis);
  ASSERT_NE(w, nullptr);
  click(w->findById("btnPrzyciskStatusDoOszacowania5"));
  EXPECT_EQ(oznaczeniaOdOstatniego(), 1);
  // The card goes to state 4, which shares column 2 with state 2, so its view stays the same.
  EXPECT_EQ(widok(wpis), w);
  auto* ikona = dynamic_cast<tk::ImageWidget*>(w->findById("imgOszacowanie"));
  EXPECT_TRUE(ikona->isVisible());
  EXPECT_EQ(ikona->image(), "oszacowanie_05_kol");
  EXPECT_EQ(ikona->tooltip().keyName(), "STORY_TEMPL_ICON_LINE_ESTIMATION_5_ICON_TOOLTIP");

  // A card already estimated: both estimates recorded even when unchanged,
  // the state stays.
  GornyPasekIkonSzablonuWpisu* p = pasek(w);
  tk::Widget* piec = p->findById("btnPrzyciskStatusDoOszacowania5");
  const std::uint32_t przed = dokument().aktywnosci.liczba();
  // The second press comes straight through the handler on a card already estimated at 5 and now
  // in state 4.
  EXPECT_TRUE(p->naOszacowanie(piec));
  EXPECT_EQ(dokument().aktywnosci.liczba(), przed + 2);
  EXPECT_EQ(wpis->status(), 4u);
  EXPECT_EQ(oznaczeniaOdOstatniego(), 1);
}

TEST_F(PasekIkonTest, AStepToTheStateTheCardHasDoesNothingButZeroTheEstimate) {
  Wpis* zrobiony = karta(64);
  zrobiony->ustawAktualneOszacowanie(16);
  Wpis* rozpoczety = karta(8);
  const DataCzas data = *DataCzas::zSekundUnix(1000);
  zrobiony->ustawDateModyfikacji(data);
  rozpoczety->ustawDateModyfikacji(data);
  pokazTablice();
  GornyPasekIkonSzablonuWpisu* p = pasek(widok(zrobiony));
  GornyPasekIkonSzablonuWpisu* q = pasek(widok(rozpoczety));
  ASSERT_TRUE(p && q);
  const std::uint32_t przed = dokument().aktywnosci.liczba();

  // The started card already has state 8, the state this step leads to, so nothing changes: no
  // date, no activity, no marking.
  EXPECT_TRUE(q->naRozpocznij(nullptr));
  EXPECT_EQ(rozpoczety->status(), 8u);
  EXPECT_EQ(rozpoczety->dataModyfikacji(), data);
  EXPECT_EQ(dokument().aktywnosci.liczba(), przed);
  EXPECT_EQ(oznaczeniaOdOstatniego(), 0);

  EXPECT_TRUE(p->naDostarczono(nullptr));  // done already: only the estimate goes to 0 points
  EXPECT_EQ(zrobiony->status(), 64u);
  // 2 is the current-estimate code the "estimate 0" row of the workflow table also ends with.
  EXPECT_EQ(zrobiony->aktualneOszacowanie(), 2u);
  ASSERT_EQ(dokument().aktywnosci.liczba(), przed + 1);
  EXPECT_EQ(dokument().aktywnosci.aktywnosc(przed)->typ(), kAktualne);
  EXPECT_NE(zrobiony->dataModyfikacji(), data);
  EXPECT_EQ(oznaczeniaOdOstatniego(), 1);

  // The date is reset so the next call can show it leaves the card untouched.
  zrobiony->ustawDateModyfikacji(data);
  EXPECT_TRUE(p->naDostarczono(nullptr));  // and then nothing at all
  EXPECT_EQ(dokument().aktywnosci.liczba(), przed + 1);
  EXPECT_EQ(oznaczeniaOdOstatniego(), 0);
  EXPECT_EQ(zrobiony->dataModyfikacji(), data);
}

TEST_F(PasekIkonTest, TheArchivedButtonIsDisabledAndDoesNothing) {
  Wpis* wpis = karta(256);
  pokazTablice();
  // The archived card's one button, shown but disabled per the state table above.
  tk::Widget* b = widok(wpis)->findById("btnPrzyciskStatusArchiwum");
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(b->isShown());
  EXPECT_FALSE(b->isEnabled());
  const std::uint32_t przed = dokument().aktywnosci.liczba();
  // A click on the disabled button must change no state, record no activity and mark nothing.
  click(b);
  EXPECT_EQ(wpis->status(), 256u);
  EXPECT_EQ(dokument().aktywnosci.liczba(), przed);
  EXPECT_EQ(oznaczeniaOdOstatniego(), 0);
}

TEST_F(PasekIkonTest, ACardInNoListChangesStateSilentlyAndTakesNoEstimate) {
  // A card built on the stack, outside the document's lists, and then detached with a null list.
  Wpis wpis(999, dokument().listaNowych, U"Loose card");
  wpis.ustawListe(nullptr);
  GornyPasekIkonSzablonuWpisu p(&wpis, nullptr, true);
  EXPECT_TRUE(p.naAkceptuj(nullptr));
  EXPECT_EQ(wpis.status(), 2u);
  // Without a list the estimate is not taken: oszacowanie stays 1 and the state stays 2.
  EXPECT_TRUE(p.naOszacowanie(p.findById("btnPrzyciskStatusDoOszacowania3")));
  EXPECT_EQ(wpis.oszacowanie(), 1u);
  EXPECT_EQ(wpis.status(), 2u);
  // Delivering still sets state 64 and the current estimate to 2, as for a card in a list.
  EXPECT_TRUE(p.naDostarczono(nullptr));
  EXPECT_EQ(wpis.status(), 64u);
  EXPECT_EQ(wpis.aktualneOszacowanie(), 2u);
  // Nothing was recorded for the loose card and the project was never marked, since no activity
  // exists at all.
  EXPECT_EQ(dokument().aktywnosci.liczba(), 0u);
  EXPECT_EQ(oznaczeniaOdOstatniego(), 0);

  // A bar whose card has gone does nothing.
  p.zapomnijWpis();
  EXPECT_TRUE(p.naPrzywroc(nullptr));
  EXPECT_EQ(wpis.status(), 64u);
}

}  // namespace
}  // namespace velmora::test
