// The settings window: its three choosers, what loading shows, what OK
// stores and applies (and only what changed), Cancel and Default settings.

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "core/konfiguracja.h"
#include "core/wpis.h"
#include "glowne_okno_fixture.h"
#include "toolkit/base/translator.h"
#include "toolkit/base/utf.h"
#include "toolkit/gui/app/application.h"
#include "toolkit/gui/theme/theme.h"
#include "toolkit/gui/theme/units.h"
#include "toolkit/gui/widgets/check_box.h"
#include "toolkit/gui/widgets/combo_box.h"
#include "ui/okno_edytuj_wpis.h"
#include "ui/okno_konfiguracja.h"
#include "ui/okno_wpisow.h"
#include "ui/widok_wpisu.h"
#include "ui/wybor_dpi.h"
#include "ui/wybor_fonta.h"
#include "ui/wybor_rozmiaru_fonta.h"

namespace velmora::test {
namespace {

// Every test opens the main window. SetUp counts theme-change signals, and TearDown restores the
// language, DPI and font size, so the OK of one test does not carry over into the next.
class OknoKonfiguracjaTest : public GlowneOknoFixture {
 protected:
  void SetUp() override {
    GlowneOknoFixture::SetUp();
    utworz();
    polaczenie_ = tk::themeChangedSignal().connect([this] { ++odswiezenia_; });
    // The starting DPI override is kept for two uses: to restore it later and to seed the
    // configuration, so an OK without changes sees no DPI change.
    dpiNaPoczatku_ = tk::dpiOverride();
    // The fixture draws at a fixed DPI; the configuration says so too.
    konfiguracja().dpi = dpiNaPoczatku_;
  }
  void TearDown() override {
    // The connection is dropped first, so restoring the theme below raises no counter.
    polaczenie_.reset();
    tk::Application& app = tk::Application::instance();
    app.setLanguage("en");
    app.setDpiOverride(dpiNaPoczatku_);
    // 10 is the size the size chooser starts at.
    app.setThemeFontSize(tk::makeScaledFontSize(10));
    GlowneOknoFixture::TearDown();
  }

  OknoKonfiguracja& otworz() {
    g().pokazKonfiguracje();
    idle();
    // Returns the window object, which outlives its tk::Window. w() reads null once the window has
    // closed.
    return *g().oknoKonfiguracja();
  }
  tk::Window* w() { return g().oknoKonfiguracja()->okno(); }
  template <typename T = tk::Widget>
  T* w(const char* id) {
    // Gives null after a close, so lookups made then return null instead of reading a window that
    // is gone.
    return w() ? w()->mainWidget()->findById<T>(id) : nullptr;
  }
  void ok() {
    click(w("btOK"));
    // Idle lets the close from OK and any theme change take effect before the checks.
    idle();
  }

  int odswiezenia_ = 0;
  int dpiNaPoczatku_ = 0;
  tk::Connection polaczenie_;
};

TEST_F(OknoKonfiguracjaTest, ChoosersOfferTheirListsAndMapValuesToEntries) {
  WyborDPI dpi;
  // 14 entries. Entry 0 is the screen-DPI choice, with the current screen DPI in its text, and
  // entry 13 is 600.
  ASSERT_EQ(dpi.lista()->itemCount(), 14);
  EXPECT_EQ(dpi.lista()->itemText(0), U"Use screen DPI (" + tk::fromUtf8(std::to_string(tk::screenDpi())) + U")");
  EXPECT_EQ(dpi.lista()->itemText(13), U"600");
  const struct {
    int dany, wybrany;
  } dpiPrzypadki[] = {{0, 0}, {72, 72}, {96, 96}, {227, 227}, {600, 600}, {97, 0}, {-5, 0}};
  for (const auto& p : dpiPrzypadki) {
    dpi.ustawDPI(p.dany);
    EXPECT_EQ(dpi.dpi(), p.wybrany) << p.dany;
  }

  WyborRozmiaruFonta rozmiar;
  // 20 sizes, starting on 10. Listed sizes such as 6, 16, 18 and 36 are kept, while 17, 35, 0 and
  // 100 fall back to 10.
  ASSERT_EQ(rozmiar.lista()->itemCount(), 20);
  EXPECT_EQ(rozmiar.rozmiar(), 10);
  const struct {
    int dany, wybrany;
  } rozmiary[] = {{6, 6}, {16, 16}, {18, 18}, {36, 36}, {17, 10}, {35, 10}, {0, 10}, {100, 10}};
  for (const auto& p : rozmiary) {
    rozmiar.ustawRozmiar(p.dany);
    EXPECT_EQ(rozmiar.rozmiar(), p.wybrany) << p.dany;
  }

  WyborFonta font;
  ASSERT_GE(font.liczbaPozycji(), 1);
  EXPECT_EQ(font.nazwaPozycji(0), "Default");
  EXPECT_TRUE(font.czyDomyslny());
  // The faces after "Default" must be in sorted order. The loop starts at 2, so "Default" itself
  // is never compared.
  for (int i = 2; i < font.liczbaPozycji(); ++i) EXPECT_LE(font.nazwaPozycji(i - 1), font.nazwaPozycji(i));
  // A machine may have no face besides the default, so choosing entry 1 is checked only when it
  // exists.
  if (font.liczbaPozycji() > 1) {
    font.wybierzPozycje(1);
    EXPECT_FALSE(font.czyDomyslny());
    EXPECT_EQ(font.nazwaFonta(), font.nazwaPozycji(1));
  }
}

TEST_F(OknoKonfiguracjaTest, ShowingLoadsTheConfigurationAndOkWithoutChangesAppliesNothing) {
  Konfiguracja& k = konfiguracja();
  k.dzialaniePoUruchomieniu = DzialaniePoUruchomieniu::WYBRANY_PROJEKT;
  k.plikDoOtwarcia = "/home/u/plan.velm";
  k.rozmiarFonta = 18;
  k.koloryWpisow = KoloryWpisow::WG_TYPU_INTENSYWNE;
  k.pokazCoPodKursorem = true;
  otworz();
  ASSERT_NE(w(), nullptr);
  EXPECT_TRUE(w()->isModal());
  EXPECT_EQ(w()->caption(), U"Settings");
  EXPECT_TRUE(w<tk::RadioButton>("rbUruchamianieWybranyProjekt")->isChecked());
  EXPECT_EQ(w<tk::EditLine>("elWybranyProjekt")->text(), U"/home/u/plan.velm");
  EXPECT_TRUE(w<tk::RadioButton>("rbJezykAngielski")->isChecked());
  EXPECT_TRUE(w<tk::RadioButton>("rbKoloryWpisowZalezneOdTypuIntensywne")->isChecked());
  EXPECT_EQ(g().oknoKonfiguracja()->wyborRozmiaru()->rozmiar(), 18);
  EXPECT_TRUE(w<tk::CheckBox>("cbPrzyPrzeciaganiuPokazCoJestPodKursorem")->isChecked());
  EXPECT_FALSE(w<tk::CheckBox>("cbFiltrujPoWcisnieciuPrzyciskuFiltruj")->isChecked());

  // The configuration is captured as text before OK. An equal text afterwards means OK stored
  // nothing, and zero theme signals mean nothing was applied.
  const std::string przed = k.doTekstu();
  // okno() here is the main window; its caption must stay the same after an OK without changes.
  const std::u32string tytul = okno()->caption();
  odswiezenia_ = 0;
  ok();
  EXPECT_EQ(w(), nullptr);
  EXPECT_EQ(odswiezenia_, 0);
  EXPECT_EQ(k.doTekstu(), przed);
  EXPECT_EQ(okno()->caption(), tytul);
}

TEST_F(OknoKonfiguracjaTest, EscapeLeavesTheWindowOpenAndCancelStoresNothing) {
  otworz();
  // Unlike windows built on the shared base, Escape on release leaves this window open.
  keyDown(w(), SDLK_ESCAPE);
  keyUp(w(), SDLK_ESCAPE);
  idle();
  ASSERT_NE(w(), nullptr);
  const std::string przed = konfiguracja().doTekstu();
  // The radio choice and Default settings change only the widgets. Cancel must leave the stored
  // configuration text as it was.
  click(w("rbUruchamianiePustyProjekt"));
  click(w("btUstawieniaDomyslne"));
  click(w("btAnuluj"));
  idle();
  EXPECT_EQ(w(), nullptr);
  EXPECT_EQ(konfiguracja().doTekstu(), przed);
}

TEST_F(OknoKonfiguracjaTest, SwitchingTheLanguageRetitlesTheBoardAndAnOpenEditWindow) {
  // A card and its open edit window exist first, so the test can see the language switch reach
  // windows other than the settings one.
  Wpis* wpis = dok().zarejestrujNowyWpis(&dok().listaNowych);
  wpis->ustawTytul(U"Karta");
  dok().filtrujWszystkieOkna();
  OknoEdytujWpis* edycja = g().oknaEdycjiWpisu().pokazDla(wpis);
  idle();
  ASSERT_NE(edycja->okno(), nullptr);
  EXPECT_EQ(edycja->okno()->caption(), U"Edit kanban card");

  otworz();
  click(g().oknoKonfiguracja()->rbPolski());
  ok();
  EXPECT_EQ(konfiguracja().jezyk, "pl");
  EXPECT_EQ(tk::Translator::instance().language(), "pl");
  EXPECT_EQ(edycja->okno()->caption(), U"Edytuj kartę");
  const std::u32string naglowek = widget<OknoWpisow>("oknoWpisowNowe")->etykietaTytulu()->text();
  // rfind at position 0 checks that the column heading starts with the Polish name; the heading
  // may carry more text after it.
  EXPECT_EQ(naglowek.rfind(U"Nowe", 0), 0u) << tk::toUtf8(naglowek);
  // Shown again, the window itself speaks Polish.
  otworz();
  EXPECT_EQ(w()->caption(), U"Konfiguracja");
  EXPECT_TRUE(g().oknoKonfiguracja()->rbPolski()->isChecked());
}

TEST_F(OknoKonfiguracjaTest, AFontSizeChangeGrowsTheText) {
  Wpis* wpis = dok().zarejestrujNowyWpis(&dok().listaNowych);
  wpis->ustawTytul(U"Karta");
  dok().filtrujWszystkieOkna();
  idle();
  // Height of the first card's title label, or 0 when the column or the card is missing, so the
  // ASSERT_GT below catches a missing card.
  auto wysokoscKarty = [&] {
    auto* kolumna = widget<OknoWpisow>("oknoWpisowNowe");
    return kolumna && kolumna->liczbaWidokow() ? kolumna->widok(0)->findById("twTytul")->rect().h : 0;
  };
  const int przed = wysokoscKarty();
  ASSERT_GT(przed, 0);
  otworz();
  g().oknoKonfiguracja()->wyborRozmiaru()->ustawRozmiar(20);
  odswiezenia_ = 0;
  ok();
  EXPECT_EQ(konfiguracja().rozmiarFonta, 20);
  EXPECT_EQ(tk::Application::instance().themeFontSize(), tk::makeScaledFontSize(20));
  // Exactly one theme refresh for the size change.
  EXPECT_EQ(odswiezenia_, 1);
  // Going from 10 to 20 points, the title must grow by more than half its height. For example, a
  // height of 16 pixels must become more than 24.
  EXPECT_GT(wysokoscKarty(), przed * 3 / 2);
}

TEST_F(OknoKonfiguracjaTest, AColouringChangeRestylesTheCards) {
  Wpis* wpis = dok().zarejestrujNowyWpis(&dok().listaNowych);
  wpis->ustawTytul(U"Karta");
  dok().filtrujWszystkieOkna();
  idle();
  auto styl = [&] { return widget<OknoWpisow>("oknoWpisowNowe")->widok(0)->styleId(); };
  const std::string przed = styl();
  otworz();
  click(w("rbKoloryWpisowZalezneOdTypuStonowane"));
  ok();
  EXPECT_EQ(konfiguracja().koloryWpisow, KoloryWpisow::WG_TYPU_STONOWANE);
  // The card's style is whatever the configuration names for the card's type under the new
  // colouring, and it differs from the style before.
  EXPECT_EQ(styl(), konfiguracja().nazwaStyluWidokuWpisu(wpis->typ()));
  EXPECT_NE(styl(), przed);
}

TEST_F(OknoKonfiguracjaTest, ValuesThatCannotBeAppliedAreClampedOrDropped) {
  // 600 is offered but beyond what the toolkit takes: 500 is what is in force and stored.
  otworz();
  g().oknoKonfiguracja()->wyborDPI()->ustawDPI(600);
  odswiezenia_ = 0;
  ok();
  // The chooser held 600, but the value stored and the value in force are both 500. Reopening then
  // shows 500 as chosen.
  EXPECT_EQ(konfiguracja().dpi, 500);
  EXPECT_EQ(tk::dpiOverride(), 500);
  EXPECT_EQ(odswiezenia_, 1);
  otworz();
  EXPECT_EQ(g().oknoKonfiguracja()->wyborDPI()->dpi(), 500);
  click(w("btAnuluj"));
  idle();

  // A face this machine does not have goes back to the default list on showing.
  konfiguracja().nazwaFonta = "No Such Face 123";
  // Both the stored name and the face in force are set to the unknown face before the window is
  // shown.
  tk::Application::instance().setThemeFontFace("No Such Face 123");
  odswiezenia_ = 0;
  otworz();
  // Showing the window alone clears the stored name, puts the default face list in force, sends
  // one theme refresh and leaves the chooser on Default.
  EXPECT_TRUE(konfiguracja().nazwaFonta.empty());
  EXPECT_EQ(tk::Application::instance().themeFontFace(), std::string(Konfiguracja::domyslneFonty));
  EXPECT_EQ(odswiezenia_, 1);
  EXPECT_TRUE(g().oknoKonfiguracja()->wyborFonta()->czyDomyslny());
}

TEST_F(OknoKonfiguracjaTest, DefaultSettingsShowTheDefaultsAndOkStoresThem) {
  Konfiguracja& k = konfiguracja();
  k.dzialaniePoUruchomieniu = DzialaniePoUruchomieniu::NOWY_PROJEKT;
  k.plikDoOtwarcia = "/x.velm";
  k.filtrujTylkoPoKliknieciu = true;
  otworz();
  // Default settings changes only the widgets; the stored values change only after OK.
  click(w("btUstawieniaDomyslne"));
  EXPECT_TRUE(w<tk::RadioButton>("rbUruchamianieOstatniProjekt")->isChecked());
  EXPECT_EQ(w<tk::EditLine>("elWybranyProjekt")->text(), U"");
  EXPECT_FALSE(w<tk::CheckBox>("cbFiltrujPoWcisnieciuPrzyciskuFiltruj")->isChecked());
  ok();
  EXPECT_EQ(k.dzialaniePoUruchomieniu, DzialaniePoUruchomieniu::OSTATNI_PROJEKT);
  EXPECT_TRUE(k.plikDoOtwarcia.empty());
  EXPECT_FALSE(k.filtrujTylkoPoKliknieciu);
}

TEST_F(OknoKonfiguracjaTest, ThePathIsStoredWhateverTheStartMode) {
  otworz();
  click(w("rbUruchamianiePustyProjekt"));
  // A path typed while the empty-project start is chosen is still stored.
  w<tk::EditLine>("elWybranyProjekt")->setText(U"/srv/board.velm");
  click(w("cbFiltrujPoWcisnieciuPrzyciskuFiltruj"));
  ok();
  EXPECT_EQ(konfiguracja().dzialaniePoUruchomieniu, DzialaniePoUruchomieniu::NOWY_PROJEKT);
  EXPECT_EQ(konfiguracja().plikDoOtwarcia, "/srv/board.velm");
  EXPECT_TRUE(konfiguracja().filtrujTylkoPoKliknieciu);
}

}  // namespace
}  // namespace velmora::test
