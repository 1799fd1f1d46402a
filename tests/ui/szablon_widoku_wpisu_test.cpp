// The card commands of both templates on the real main window: the link and
// file commands need a project saved on disk; a state change moves the card's
// view to the other column.

#include <string>

#include "glowne_okno_fixture.h"
#include "ui/okno_wpisow.h"
#include "ui/szablon_widoku_wpisu.h"
#include "ui/widok_wpisu.h"

namespace velmora::test {
namespace {

// Places one card (wpis_) on the real main window and finds its view by column name.
class SzablonWidokuWpisuTest : public GlowneOknoFixture {
 protected:
  // A new card shown in the New column, and its view.
  WidokWpisu* kartaNaTablicy(const std::u32string& tytul) {
    // The card is registered in the New list, then every column is refiltered, so its view appears
    // in oknoWpisowNowe after idle().
    wpis_ = dok().zarejestrujNowyWpis(&dok().listaNowych);
    wpis_->ustawTytul(tytul);
    dok().filtrujWszystkieOkna();
    idle();
    return widokW("oknoWpisowNowe");
  }
  WidokWpisu* widokW(const std::string& kolumna) {
    // Returns null when the column widget is missing or does not show wpis_.
    auto* okno = widget<OknoWpisow>(kolumna);
    if (!okno) return nullptr;
    for (int i = 0; i < okno->liczbaWidokow(); ++i) {
      if (okno->widok(i)->wpis() == wpis_) return okno->widok(i);
    }
    return nullptr;
  }
  // The number of open application windows, used to count how many windows a command opens.
  std::size_t liczbaOkien() { return app().windows().size(); }

  Wpis* wpis_ = nullptr;
};

TEST_F(SzablonWidokuWpisuTest, LinkAndFileCommandsNeedTheProjectOnDisk) {
  utworz();
  WidokWpisu* widok = kartaNaTablicy(U"Karta");
  ASSERT_NE(widok, nullptr);
  SzablonWidokuWpisu* szablon = widok->szablon();

  // Both commands are called through member pointers. Before the project is saved, each must show
  // the same error, which zamknijBledy then closes.
  for (auto polecenie : {&SzablonWidokuWpisu::dodajLink, &SzablonWidokuWpisu::dodajPlik}) {
    (szablon->*polecenie)();
    idle();
    tk::Window* blad = oknoOTytule(U"Error");
    ASSERT_NE(blad, nullptr);
    EXPECT_EQ(tekstKomunikatu(blad),
              U"The links & files functionality requires a project file stored on the disk. Please save project and "
              U"try again.");
    EXPECT_TRUE(zamknijBledy());
  }
  // The refused commands leave the document unmodified.
  EXPECT_FALSE(dok().zmodyfikowany());

  dok().zapiszDoPliku((katalog_ / "projekt.velm").string());
  ASSERT_TRUE(dok().maPlik());
  const std::size_t okna = liczbaOkien();
  szablon->dodajLink();
  szablon->dodajPlik();
  idle();
  EXPECT_EQ(oknoOTytule(U"Error"), nullptr);
  EXPECT_NE(oknoOTytule(U"Add link"), nullptr);
  EXPECT_NE(oknoOTytule(U"Add file to file store"), nullptr);
  // Once the project has a file, each command opens its own dialog: two new windows and no error.
  EXPECT_EQ(liczbaOkien(), okna + 2);
}

TEST_F(SzablonWidokuWpisuTest, EditAndCommentCommandsOpenOneWindowOfTheCardEach) {
  utworz();
  WidokWpisu* widok = kartaNaTablicy(U"Karta");
  ASSERT_NE(widok, nullptr);
  const std::size_t okna = liczbaOkien();
  // Each command is called twice. The count of okna + 2 rather than okna + 4 shows a repeat call
  // opens no second window.
  for (int raz = 0; raz < 2; ++raz) {
    widok->szablon()->edytuj();
    widok->szablon()->dodajKomentarz();
    idle();
  }
  EXPECT_NE(oknoOTytule(U"Edit kanban card"), nullptr);
  EXPECT_NE(oknoOTytule(U"Add comment"), nullptr);
  EXPECT_EQ(liczbaOkien(), okna + 2);
  EXPECT_FALSE(dok().zmodyfikowany());
}

TEST_F(SzablonWidokuWpisuTest, AStateChangeLeavesOnlyTheViewOfTheNewColumnRegistered) {
  utworz();
  WidokWpisu* stary = kartaNaTablicy(U"Karta");
  ASSERT_NE(stary, nullptr);
  const tk::WidgetHandle<> uchwyt = stary->handle();
  // The card starts with one observer, the view in the New column.
  EXPECT_EQ(wpis_->liczbaObserwatorow(), 1u);

  // Right after the change the old view and the new one both observe the card. After idle() the
  // old view is gone, only one observer is left, and the card sits folded in the Accepted column.
  wpis_->ustawStatus(4);
  // Both views are alive until the event ends.
  EXPECT_TRUE(uchwyt);
  EXPECT_EQ(wpis_->liczbaObserwatorow(), 2u);
  idle();
  EXPECT_FALSE(uchwyt);
  EXPECT_EQ(wpis_->liczbaObserwatorow(), 1u);
  EXPECT_EQ(widokW("oknoWpisowNowe"), nullptr);
  WidokWpisu* nowy = widokW("oknoWpisowZaakceptowane");
  ASSERT_NE(nowy, nullptr);
  EXPECT_TRUE(nowy->czyZwiniety());
}

}  // namespace
}  // namespace velmora::test
