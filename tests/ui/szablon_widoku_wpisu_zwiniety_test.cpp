/*
 * Tests the folded card view template: its title line and how that line follows the card's number
 * and title, the popup menu's entries and their order, which commands are enabled, the copies to
 * the clipboard, moves in a plain, filtered or paged column, and the fresh template built on
 * expand and fold. Most tests make cards with nowaKarta, show the column with pokazKolumne, find a
 * card's view with widokKarty and pick a menu entry by its English label with wybierz. kolejnosc
 * then gives the titles in list order, which each move test compares.
 */
#include <memory>
#include <string>
#include <vector>

#include "core/konfiguracja.h"
#include "toolkit/base/utf.h"
#include "toolkit/gui/widgets/label.h"
#include "toolkit/gui/widgets/layouts.h"
#include "ui/akcje.h"
#include "ui/szablon_widoku_wpisu_zwiniety.h"
#include "widok_wpisu_fixture.h"

namespace velmora::test {
namespace {

// Adds a four-card setup and a cast to the folded template on top of the card view fixture.
class SzablonZwinietyTest : public WidokWpisuFixture {
 protected:
  // Cards A, B, C, D at the end of the New list, shown in the column.
  OknoWpisow* czteryKarty() {
    // Clearing first matters when a test calls TearDown and SetUp in a loop; without it the new
    // cards would be appended, and karta(0) would still return a card from an earlier round.
    karty_.clear();
    for (const char32_t* t : {U"A", U"B", U"C", U"D"}) karty_.push_back(nowaKarta(t));
    return pokazKolumne();
  }
  // No bounds check: valid only for 0 to 3 after czteryKarty.
  Wpis* karta(int i) const { return karty_[std::size_t(i)]; }

  static SzablonWidokuWpisuZwiniety* zwiniety(WidokWpisu* widok) {
    // Null when the view holds another template, such as the expanded one, so callers assert
    // before using the result.
    return dynamic_cast<SzablonWidokuWpisuZwiniety*>(widok->szablon());
  }

 private:
  // The vector only points at the cards and never deletes them.
  std::vector<Wpis*> karty_;
};

TEST_F(SzablonZwinietyTest, TitleLineShowsNumberAndTitleAndFollowsBoth) {
  Wpis* wpis = nowaKarta(U"Login screen");
  wpis->ustawNumer(12);
  // A view built directly with an empty id, outside any column.
  WidokWpisu widok({}, wpis);
  auto* szablon = zwiniety(&widok);
  ASSERT_NE(szablon, nullptr);
  tk::MultiLineLabel* tytul = szablon->linijkaTytulu();
  ASSERT_NE(tytul, nullptr);
  EXPECT_EQ(widok.findById("twTytul"), tytul);
  EXPECT_EQ(tytul->text(), U"#12: Login screen");
  EXPECT_EQ(tytul->style().font.weight, 900);

  wpis->ustawTytul(U"Logout");
  EXPECT_EQ(tytul->text(), U"#12: Logout");
  wpis->ustawNumer(7);
  EXPECT_EQ(tytul->text(), U"#7: Logout");
  // Refreshes that the title line does not show leave it alone.
  wpis->ustawOpis(U"opis");
  wpis->ustawTyp(1);
  EXPECT_EQ(tytul->text(), U"#7: Logout");
}

TEST_F(SzablonZwinietyTest, PopupMenuListsTheCardCommandsInOrder) {
  Wpis* wpis = nowaKarta(U"Karta");
  WidokWpisu widok({}, wpis);
  const tk::PopupMenuRef& menu = widok.szablon()->popupMenu();
  ASSERT_NE(menu, nullptr);
  // A zero id marks a separator, which the menu holds as a null action.
  struct Pozycja {
    int id;  // 0: separator
    const char* klucz;
  };
  const std::vector<Pozycja> oczekiwane = {
      {AKCJA_ROZWIN_WPIS, "FOLDED_CARD_TEMPL_POPUP_EXPAND"},
      {0, nullptr},
      {AKCJA_EDYTUJ_WPIS, "FOLDED_CARD_TEMPL_POPUP_EDIT"},
      {0, nullptr},
      {AKCJA_WPIS_W_GORE, "FOLDED_CARD_TEMPL_POPUP_MOVE_UP"},
      {AKCJA_WPIS_W_DOL, "FOLDED_CARD_TEMPL_POPUP_MOVE_DOWN"},
      {0, nullptr},
      {AKCJA_WPIS_NA_POCZATEK, "FOLDED_CARD_TEMPL_POPUP_MOVE_TO_THE_BEGINNING"},
      {AKCJA_WPIS_NA_KONIEC, "FOLDED_CARD_TEMPL_POPUP_MOVE_TO_THE_END"},
      {0, nullptr},
      {AKCJA_DODAJ_LINK, "FOLDED_CARD_TEMPL_POPUP_ADD_LINK"},
      {AKCJA_DODAJ_PLIK, "FOLDED_CARD_TEMPL_POPUP_ADD_FILE"},
      {AKCJA_DODAJ_KOMENTARZ, "FOLDED_CARD_TEMPL_POPUP_ADD_COMMENT"},
      {0, nullptr},
      {AKCJA_KOPIUJ_WPIS, "FOLDED_CARD_TEMPL_POPUP_COPY_TO_CLIPBOARD"},
      {AKCJA_KOPIUJ_TYTUL, "FOLDED_CARD_TEMPL_POPUP_COPY_TITLE_TO_CLIPBOARD"},
      {AKCJA_KOPIUJ_OPIS, "FOLDED_CARD_TEMPL_POPUP_COPY_DESCRIPTION_TO_CLIPBOARD"},
      {0, nullptr},
      {AKCJA_POKAZ_AKTYWNOSCI, "FOLDED_CARD_TEMPL_POPUP_SHOW_ACTIVITY_LOG"},
  };
  // The size is checked first so that indexing items() in the loop stays in range.
  ASSERT_EQ(menu->size(), oczekiwane.size());
  for (std::size_t i = 0; i < oczekiwane.size(); ++i) {
    const tk::ActionRef& a = menu->items()[i];
    if (oczekiwane[i].id == 0) {
      EXPECT_EQ(a, nullptr) << i;
      continue;
    }
    ASSERT_NE(a, nullptr) << i;
    EXPECT_EQ(a->id(), oczekiwane[i].id) << i;
    EXPECT_EQ(a->label().keyName(), oczekiwane[i].klucz) << i;
    // None of the folded card's menu entries carries a keyboard shortcut.
    EXPECT_FALSE(a->accelerator().has_value()) << i;
  }

  // The dispatcher answers exactly the menu's ids.
  auto* szablon = zwiniety(&widok);
  // Folding and creating a card are not in this menu, so the dispatcher reports them as not
  // handled.
  EXPECT_FALSE(szablon->onAkcjaMenu(tk::Action(AKCJA_ZWIN_WPIS, "")));
  EXPECT_FALSE(szablon->onAkcjaMenu(tk::Action(AKCJA_NOWY_WPIS, "")));
  EXPECT_TRUE(szablon->onAkcjaMenu(tk::Action(AKCJA_EDYTUJ_WPIS, "")));
}

TEST_F(SzablonZwinietyTest, CopyDescriptionIsOfferedOnlyWhileTheCardHasOne) {
  OknoWpisow* kolumna = czteryKarty();
  // The first card was made without a description.
  WidokWpisu* widok = widokKarty(*kolumna, karta(0));
  ASSERT_NE(widok, nullptr);

  tk::PopupMenuView* menu = otworzMenu(widok);
  ASSERT_NE(menu, nullptr);
  int i = pozycja(*menu, U"Copy description to clipboard");
  ASSERT_GE(i, 0);
  // Only the description copy is greyed out, and only while the description is empty.
  EXPECT_FALSE(menu->item(i).enabled);
  for (const char32_t* inne : {U"Expand card", U"Move up", U"Move to the end", U"Copy title to clipboard"}) {
    const int j = pozycja(*menu, inne);
    ASSERT_GE(j, 0) << tk::toUtf8(inne);
    EXPECT_TRUE(menu->item(j).enabled) << tk::toUtf8(inne);
  }
  // Escape closes the popup. The zero overlay count confirms it, so the next otworzMenu builds the
  // menu afresh and sees the new description.
  key(okno(), SDLK_ESCAPE);
  ASSERT_EQ(okno()->overlayCount(), 0);

  karta(0)->ustawOpis(U"Now it has one");
  menu = otworzMenu(widok);
  ASSERT_NE(menu, nullptr);
  i = pozycja(*menu, U"Copy description to clipboard");
  EXPECT_TRUE(menu->item(i).enabled);
}

TEST_F(SzablonZwinietyTest, CopyCommandsPutTheCardsTextsOnTheClipboard) {
  OknoWpisow* kolumna = czteryKarty();
  Wpis* wpis = karta(2);
  wpis->ustawNumer(7);
  wpis->ustawTytul(U"Fix");
  // Polish letters and a newline show that the text reaches the clipboard unchanged through the
  // UTF-8 conversion.
  wpis->ustawOpis(U"Zażółć\ngęślą jaźń");
  WidokWpisu* widok = widokKarty(*kolumna, wpis);
  ASSERT_NE(widok, nullptr);

  // doTekstu is called when the array is built, after the number, title and description are set,
  // so it gives the card's full text.
  const struct {
    const char32_t* pozycja;
    std::u32string tekst;
  } przypadki[] = {
      {U"Copy title to clipboard", U"#7: Fix"},
      {U"Copy description to clipboard", U"Zażółć\ngęślą jaźń"},
      {U"Copy card content to clipboard", wpis->doTekstu()},
  };
  for (const auto& p : przypadki) {
    // Cleared before each pick, so each case expects exactly one text.
    schowek().teksty.clear();
    ASSERT_TRUE(wybierz(widok, p.pozycja)) << tk::toUtf8(p.pozycja);
    EXPECT_EQ(schowek().teksty, std::vector<std::string>{tk::toUtf8(p.tekst)}) << tk::toUtf8(p.pozycja);
  }
  // Copying never marks the project as modified.
  EXPECT_FALSE(dokument().zmodyfikowany());
}

TEST_F(SzablonZwinietyTest, MoveCommandsReorderTheColumnWithoutMarkingTheProjectModified) {
  // For example, "Move up" on card 2 (C) swaps it with B, so A B C D becomes A C B D. "Move down"
  // on card 1 (B) gives the same order.
  const struct {
    int karta;
    const char32_t* pozycja;
    std::vector<std::u32string> kolejnosc;
  } przypadki[] = {
      {2, U"Move up", {U"A", U"C", U"B", U"D"}},
      {1, U"Move down", {U"A", U"C", U"B", U"D"}},
      {2, U"Move to the beginning", {U"C", U"A", U"B", U"D"}},
      {1, U"Move to the end", {U"A", U"C", U"D", U"B"}},
      // Nothing to do: first card up or to the beginning, last card down or to the end.
      {0, U"Move up", {U"A", U"B", U"C", U"D"}},
      {0, U"Move to the beginning", {U"A", U"B", U"C", U"D"}},
      {3, U"Move down", {U"A", U"B", U"C", U"D"}},
      {3, U"Move to the end", {U"A", U"B", U"C", U"D"}},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(tk::toUtf8(p.pozycja) + " on card " + std::to_string(p.karta));
    // Rebuilding the fixture gives each case a fresh document with A B C D, so the moves do not
    // add up.
    TearDown();
    SetUp();
    OknoWpisow* kolumna = czteryKarty();
    Wpis* wpis = karta(p.karta);
    // The modification date and the activity count are taken before the move to show that
    // reordering touches neither.
    const DataCzas zmieniona = wpis->dataModyfikacji();
    const std::size_t aktywnosci = dokument().aktywnosci.liczba();
    ASSERT_TRUE(wybierz(widokKarty(*kolumna, wpis), p.pozycja));
    EXPECT_EQ(kolejnosc(), p.kolejnosc);
    // The column shows the new order.
    ASSERT_EQ(kolumna->liczbaWidokow(), 4);
    // The views must follow the list: each view's card title matches the expected order.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(kolumna->widok(i)->wpis()->tytul(), p.kolejnosc[std::size_t(i)]);
    EXPECT_FALSE(dokument().zmodyfikowany());
    EXPECT_EQ(wpis->dataModyfikacji(), zmieniona);
    EXPECT_EQ(dokument().aktywnosci.liczba(), aktywnosci);
  }
}

TEST_F(SzablonZwinietyTest, MovesStepOverCardsTheFilterHides) {
  nowaKarta(U"alpha");
  Wpis* b = nowaKarta(U"hidden");
  Wpis* c = nowaKarta(U"alpha gamma");
  // Only the two cards containing "alpha" get views; "hidden" stays in the list without one.
  dokument().ustawFiltr(U"alpha", 63);
  OknoWpisow* kolumna = pokazKolumne();
  ASSERT_EQ(kolumna->liczbaWidokow(), 2);
  ASSERT_EQ(widokKarty(*kolumna, b), nullptr);

  // "alpha gamma" moves up past the hidden card to just before "alpha". Moving it down then swaps
  // it back with "alpha" only, and the hidden card stays last.
  ASSERT_TRUE(wybierz(widokKarty(*kolumna, c), U"Move up"));
  EXPECT_EQ(kolejnosc(), (std::vector<std::u32string>{U"alpha gamma", U"alpha", U"hidden"}));

  ASSERT_TRUE(wybierz(widokKarty(*kolumna, c), U"Move down"));
  EXPECT_EQ(kolejnosc(), (std::vector<std::u32string>{U"alpha", U"alpha gamma", U"hidden"}));
}

TEST_F(SzablonZwinietyTest, MoveToTheBeginningFromTheSecondPageStaysOnIt) {
  std::vector<Wpis*> karty;
  for (int i = 1; i <= 25; ++i) karty.push_back(nowaKarta(tk::fromUtf8("K" + std::to_string(i))));
  OknoWpisow* kolumna = pokazKolumne();
  kolumna->pokazStrone(2);
  // Running the loop lets the column build the views of the page it switched to.
  idle();
  ASSERT_EQ(kolumna->biezacaStrona(), 2u);
  // K23 is shown on the second page.
  WidokWpisu* widok = widokKarty(*kolumna, karty[22]);
  ASSERT_NE(widok, nullptr);

  // The card goes to index 0 of the list, but the column stays on page 2. The card's view
  // therefore leaves this page and appears first, still folded, on page 1.
  ASSERT_TRUE(wybierz(widok, U"Move to the beginning"));
  EXPECT_EQ(kolumna->biezacaStrona(), 2u);
  EXPECT_EQ(dokument().listaNowych.wpis(0), karty[22]);
  EXPECT_EQ(widokKarty(*kolumna, karty[22]), nullptr);
  kolumna->pokazStrone(1);
  idle();
  ASSERT_GT(kolumna->liczbaWidokow(), 0);
  EXPECT_EQ(kolumna->widok(0)->wpis(), karty[22]);
  EXPECT_TRUE(kolumna->widok(0)->czyZwiniety());
}

// This view sits in a plain vertical layout, not in a column. The move commands are still
// accepted, but the list order stays A, B.
TEST_F(SzablonZwinietyTest, MovesOfAViewOutsideAColumnDoNothing) {
  Wpis* a = nowaKarta(U"A");
  nowaKarta(U"B");
  auto widok = std::make_unique<WidokWpisu>(std::string{}, a);
  WidokWpisu* w = widok.get();
  auto ramka = std::make_unique<tk::VerticalLayout>();
  ramka->add(std::move(widok));
  open(std::move(ramka));
  for (const char32_t* p : {U"Move down", U"Move to the end"}) ASSERT_TRUE(wybierz(w, p));
  EXPECT_EQ(kolejnosc(), (std::vector<std::u32string>{U"A", U"B"}));
}

TEST_F(SzablonZwinietyTest, ExpandAndFoldEachBuildAFreshTemplate) {
  OknoWpisow* kolumna = czteryKarty();
  WidokWpisu* widok = widokKarty(*kolumna, karta(1));
  ASSERT_NE(widok, nullptr);
  SzablonWidokuWpisu* stary = widok->szablon();
  // The handle lets the test see when the old template has been destroyed.
  const tk::WidgetHandle<> uchwyt = stary->handle();

  ASSERT_TRUE(wybierz(widok, U"Expand card"));
  EXPECT_NE(widok->szablon(), stary);
  EXPECT_FALSE(widok->czyZwiniety());
  // The view holds only the new template, not the old one beside it.
  EXPECT_EQ(widok->childCount(), 1);
  idle();
  // The old template is gone once the loop has run.
  EXPECT_FALSE(uchwyt);
  stary = widok->szablon();

  // The title changes while the card is expanded. The template built on fold must show the new
  // title with the card's number, which is 2 here.
  karta(1)->ustawTytul(U"Zmieniony");
  widok->zwin();
  EXPECT_NE(widok->szablon(), stary);
  EXPECT_EQ(widok->childCount(), 1);
  EXPECT_TRUE(widok->czyZwiniety());
  EXPECT_EQ(zwiniety(widok)->linijkaTytulu()->text(), U"#2: Zmieniony");
}

}  // namespace
}  // namespace velmora::test
