// The main window: what it builds, its caption and labels, the board filter,
// the column toggles, the message boxes and the order of its teardown.

#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "core/flagi_wpisu_kody.h"
#include "glowne_okno_fixture.h"
#include "toolkit/base/translator.h"
#include "toolkit/base/utf.h"
#include "toolkit/gui/dialogs/toolkit_strings.h"
#include "ui/kontrolki.h"
#include "ui/okno_wpisow.h"

namespace velmora::test {
namespace {

using GlowneOknoTest = GlowneOknoFixture;

// Ids of the direct children in order, with an empty string for a child that has no id.
std::vector<std::string> idDzieci(const tk::Widget* w) {
  std::vector<std::string> ids;
  for (int i = 0; i < w->childCount(); ++i) ids.push_back(w->child(i)->id());
  return ids;
}

TEST_F(GlowneOknoTest, BudujeOknoWKolejnosci) {
  utworz();
  // A fresh window with no file shows "Unknown" as its project path.
  EXPECT_EQ(okno()->caption(), U"Velmora - Unknown");
  EXPECT_EQ(okno()->mainWidget(), &g());
  // The board first, the drag layer above it, the busy layer (hidden) on top.
  ASSERT_EQ(g().childCount(), 3);
  EXPECT_EQ(g().child(1)->id(), "warstwaPrzenoszenia");
  EXPECT_EQ(g().child(1)->childCount(), 0);
  EXPECT_EQ(g().child(2)->id(), "warstwaZajetosci");
  EXPECT_FALSE(g().child(2)->isVisible());

  // The toolbar is found as the parent of its first button.
  tk::Widget* narzedzia = widget("ibNowyProjekt")->parent();
  // The entry with no id is an unnamed child between the help button and the column toggles.
  EXPECT_EQ(idDzieci(narzedzia),
            (std::vector<std::string>{"ibNowyProjekt", "ibWczytajProjekt", "ibZapiszProjekt", "ibZapiszProjektJako",
                                      "ibOProjekcie", "ibStatystyki", "ibAktywnosci", "ibNowyWpis", "ibKonfiguracja",
                                      "ibOProgramie", "ibPomoc", "", "cbPokazArchiwum", "cbPokazZrobione",
                                      "cbPokazWTrakcie", "cbPokazZaakceptowane", "cbPokazNowe", "cbPokazUsuniete"}));
  EXPECT_EQ(widget("ibZapiszProjekt")->tooltip().resolve(), U"Save project (Ctrl+S)");
  EXPECT_EQ(widget("ibNowyWpis")->margins().l, 8);
  EXPECT_EQ(widget("ibStatystyki")->margins().l, 2);

  tk::Widget* pasek = widget("oknoWpisowArchiwum")->parent();
  EXPECT_NE(dynamic_cast<PasekOkienWpisow*>(pasek), nullptr);
  EXPECT_EQ(idDzieci(pasek),
            (std::vector<std::string>{"oknoWpisowArchiwum", "oknoWpisowZrobione", "oknoWpisowWTrakcie",
                                      "oknoWpisowZaakceptowane", "oknoWpisowNowe", "oknoWpisowUsuniete"}));
  // Archive and Deleted start hidden, their buttons unchecked.
  const std::vector<std::pair<const char*, const char*>> kolumny{
      {"oknoWpisowArchiwum", "cbPokazArchiwum"}, {"oknoWpisowZrobione", "cbPokazZrobione"},
      {"oknoWpisowWTrakcie", "cbPokazWTrakcie"}, {"oknoWpisowZaakceptowane", "cbPokazZaakceptowane"},
      {"oknoWpisowNowe", "cbPokazNowe"},         {"oknoWpisowUsuniete", "cbPokazUsuniete"}};
  // Indexes 0 and 5 are the Archive and Deleted columns.
  for (std::size_t i = 0; i < kolumny.size(); ++i) {
    SCOPED_TRACE(kolumny[i].first);
    const bool pokazana = i != 0 && i != 5;
    EXPECT_EQ(widget(kolumny[i].first)->isVisible(), pokazana);
    EXPECT_EQ(widget<CheckButton>(kolumny[i].second)->isChecked(), pokazana);
    // widgetKolumny uses the same index order as the children of the column bar.
    EXPECT_EQ(g().widgetKolumny(int(i)), widget(kolumny[i].first));
  }
  // Each list code reaches its column.
  for (const auto& [kod, id] :
       std::vector<std::pair<std::uint64_t, const char*>>{{STATUS_ZARCHIWIZOWANY, "oknoWpisowArchiwum"},
                                                          {STATUS_ZAKONCZONY, "oknoWpisowZrobione"},
                                                          {STATUS_ROZPOCZETY, "oknoWpisowWTrakcie"},
                                                          {STATUS_DO_DOSTARCZENIA, "oknoWpisowWTrakcie"},
                                                          {STATUS_DO_OSZACOWANIA, "oknoWpisowZaakceptowane"},
                                                          {STATUS_NIEROZPOCZETY, "oknoWpisowZaakceptowane"},
                                                          {STATUS_NOWY, "oknoWpisowNowe"},
                                                          {STATUS_USUNIETY, "oknoWpisowUsuniete"}}) {
    EXPECT_EQ(dynamic_cast<tk::Widget*>(g().kolumnaWpisow(kod)), widget(id)) << kod;
  }
  // A code that matches none of the statuses gives no column.
  EXPECT_EQ(g().kolumnaWpisow(512), nullptr);

  EXPECT_EQ(widget<tk::TextLabel>("twNazwaProjektu")->text(), U"Project name:");
  EXPECT_EQ(widget<tk::TextLabel>("twPostepProjektu")->text(), U"Project progress:");
  // The filter is in the project from the start.
  EXPECT_EQ(dok().maskaTypowFiltra(), 63u);
  EXPECT_EQ(dok().tekstFiltra(), U"");
  // Nothing to save yet.
  EXPECT_FALSE(widget("ibZapiszProjekt")->isOwnEnabled());
}

// The window system knows the smallest size, so that no window manager
// shrinks the window below it.
TEST_F(GlowneOknoTest, NajmniejszyRozmiarPodanySystemowiOkien) {
  utworz();
  int w = 0;
  int h = 0;
  SDL_GetWindowMinimumSize(okno()->sdlWindow(), &w, &h);
  EXPECT_EQ(w, kMinimalnaSzerokoscOkna);
  EXPECT_EQ(h, kMinimalnaWysokoscOkna);
  EXPECT_EQ(okno()->minimumSize(), (tk::Size{kMinimalnaSzerokoscOkna, kMinimalnaWysokoscOkna}));
}

// A "*" before the path marks unsaved changes. Saving removes it and disables the save button, and
// nowyProjekt goes back to "Unknown".
TEST_F(GlowneOknoTest, TytulIdzieZaSciezkaIZmodyfikowaniem) {
  utworz();
  dok().oznaczZmodyfikowany();
  EXPECT_EQ(okno()->caption(), U"Velmora - *Unknown");
  EXPECT_TRUE(widget("ibZapiszProjekt")->isOwnEnabled());
  const std::string sciezka = (katalog_ / "tablica.velm").string();
  dok().zapiszDoPliku(sciezka);
  EXPECT_EQ(okno()->caption(), U"Velmora - " + tk::fromUtf8(sciezka));
  EXPECT_FALSE(widget("ibZapiszProjekt")->isOwnEnabled());
  dok().oznaczZmodyfikowany();
  EXPECT_EQ(okno()->caption(), U"Velmora - *" + tk::fromUtf8(sciezka));
  dok().nowyProjekt();
  EXPECT_EQ(okno()->caption(), U"Velmora - Unknown");
}

TEST_F(GlowneOknoTest, NazwaProjektuObcietaDoCzterdziestuZnakow) {
  utworz();
  struct Przypadek {
    std::u32string nazwa;
    std::u32string etykieta;
  };
  // An empty name still keeps the blank after the label.
  for (const Przypadek& p : {
           // 14 characters of the label text and blank, 26 of the name, then "...".
           Przypadek{U"abcdefghijklmnopqrstuvwxyz123456789", U"Project name: abcdefghijklmnopqrstuvwxyz..."},
           Przypadek{U"abcdefghijklmnopqrstuvwxyz", U"Project name: abcdefghijklmnopqrstuvwxyz"},
           Przypadek{U"Zażółć gęślą jaźń", U"Project name: Zażółć gęślą jaźń"},
           Przypadek{U"", U"Project name: "},
       }) {
    dok().ustawNazwe(p.nazwa);
    EXPECT_EQ(widget<tk::TextLabel>("twNazwaProjektu")->text(), p.etykieta);
  }
}

TEST_F(GlowneOknoTest, WczytanaTablicaPokazujePostepINazwe) {
  utworz({"/usr/bin/velmora", kopia("tablica_40.velm")});
  EXPECT_EQ(liczbaKart(), 42u);
  // Done 8 and Archive 3 of the 38 cards outside Deleted.
  EXPECT_EQ(widget<tk::TextLabel>("twPostepProjektu")->text(), U"Project progress: 28.95% (11/38)");
  EXPECT_EQ(widget<tk::TextLabel>("twNazwaProjektu")->text(), U"Project name: Velmora 1.3 development bo...");
  // The first page of New holds the 12 cards.
  auto* nowe = widget<OknoWpisow>("oknoWpisowNowe");
  EXPECT_EQ(nowe->liczbaWidokow(), 12);
  dok().nowyProjekt();
  // An empty project shows 0.00% for 0/0 instead of dividing by zero.
  EXPECT_EQ(nowe->liczbaWidokow(), 0);
  EXPECT_EQ(widget<tk::TextLabel>("twPostepProjektu")->text(), U"Project progress: 0.00% (0/0)");
}

TEST_F(GlowneOknoTest, FiltrTypowITekstu) {
  utworz({"/usr/bin/velmora", kopia("tablica_40.velm")});
  auto przefiltrowane = [this] {
    std::size_t n = 0;
    for (auto* l : {&dok().listaArchiwum, &dok().listaZrobionych, &dok().listaWToku, &dok().listaZaakceptowanych,
                    &dok().listaNowych, &dok().listaUsunietych})
      n += dok().przefiltrowane(*l).size();
    return n;
  };
  ASSERT_EQ(przefiltrowane(), 42u);
  const std::vector<const char*> przelaczniki{
      "icbFiltrPokazFunkcjonalnosci", "icbFiltrPokazBledy", "icbFiltrPokazInfrastrukture",
      "icbFiltrPokazWydanie",         "icbFiltrPokazInne",  "icbFiltrPokazKamienMilowy"};
  // Clearing the Bugs toggle takes 1 off the mask, so 63 becomes 62.
  click(widget(przelaczniki[1]));
  EXPECT_EQ(dok().maskaTypowFiltra(), 62u);
  // Clearing the other five toggles empties the mask, and then no card passes.
  for (std::size_t i = 0; i < przelaczniki.size(); ++i) {
    if (i != 1) click(widget(przelaczniki[i]));
  }
  EXPECT_EQ(dok().maskaTypowFiltra(), 0u);
  EXPECT_EQ(przefiltrowane(), 0u);
  // Clicking all six again sets every bit, and all 42 cards pass.
  for (const char* id : przelaczniki) click(widget(id));
  EXPECT_EQ(przefiltrowane(), 42u);

  auto* edytor = widget<tk::EditLine>("elFiltrTekstowy");
  // Blanks only: no words.
  edytor->setText(U"   ");
  EXPECT_EQ(przefiltrowane(), 42u);
  // Letter case makes no difference; the editor keeps what was typed.
  edytor->setText(U"RELEASE");
  // The word matches some cards but not all, so the text filter really narrows the board.
  const std::size_t wydania = przefiltrowane();
  EXPECT_GT(wydania, 0u);
  EXPECT_LT(wydania, 42u);
  edytor->setText(U"release");
  EXPECT_EQ(przefiltrowane(), wydania);
  EXPECT_EQ(edytor->text(), U"release");
}

TEST_F(GlowneOknoTest, FiltrTylkoPoKliknieciuCzekaNaPrzycisk) {
  // Set before the window is built.
  konfiguracja().filtrujTylkoPoKliknieciu = true;
  utworz({"/usr/bin/velmora", kopia("tablica_40.velm")});
  // Neither the text nor the toggle reaches the document until the filter button is clicked.
  widget<tk::EditLine>("elFiltrTekstowy")->setText(U"nothing-matches-this");
  click(widget("icbFiltrPokazBledy"));
  EXPECT_EQ(dok().maskaTypowFiltra(), 63u);
  EXPECT_EQ(dok().tekstFiltra(), U"");
  EXPECT_EQ(dok().przefiltrowane(dok().listaNowych).size(), 12u);
  click(widget("ibFiltruj"));
  EXPECT_EQ(dok().maskaTypowFiltra(), 62u);
  EXPECT_EQ(dok().tekstFiltra(), U"nothing-matches-this");
  EXPECT_TRUE(dok().przefiltrowane(dok().listaNowych).empty());
}

TEST_F(GlowneOknoTest, PrzyciskiKolumnPokazujaIUkrywajaKolumny) {
  utworz();
  tk::Widget* archiwum = widget("oknoWpisowArchiwum");
  tk::Widget* zrobione = widget("oknoWpisowZrobione");
  // Width of one column while the four default columns share the board.
  const int szerokoscCzterech = zrobione->rect().w;
  click(widget("cbPokazArchiwum"));
  EXPECT_TRUE(archiwum->isVisible());
  EXPECT_TRUE(widget<CheckButton>("cbPokazArchiwum")->isChecked());
  // Five columns share the width now.
  EXPECT_LT(zrobione->rect().w, szerokoscCzterech);
  EXPECT_EQ(archiwum->rect().w, zrobione->rect().w);
  // From the program the button follows.
  g().aktualizujWidocznoscList(1, false);
  idle();
  EXPECT_FALSE(zrobione->isVisible());
  EXPECT_FALSE(widget<CheckButton>("cbPokazZrobione")->isChecked());
}

TEST_F(GlowneOknoTest, KomunikatyIBledy) {
  utworz();
  g().pokazBlad(tk::TrText::key("UNKNOWN_FILE_NAME"));
  tk::Window* blad = oknoOTytule(U"Error");
  ASSERT_NE(blad, nullptr);
  EXPECT_EQ(tekstKomunikatu(blad), U"Unknown");
  EXPECT_NE(blad->mainWidget()->findById("ACTION_OK"), nullptr);
  EXPECT_EQ(blad->mainWidget()->findById("ACTION_CANCEL"), nullptr);
  odpowiedz(blad, "ACTION_OK");
  EXPECT_EQ(oknoOTytule(U"Error"), nullptr);

  g().pokazBladTlumaczony(U"Dysk pełny");
  EXPECT_EQ(tekstKomunikatu(oknoOTytule(U"Error")), U"Dysk pełny");
  zamknijBledy();

  int wybrane = 0;
  // Cancel, No and Yes, with index 0 as the default. The callback records the chosen action and
  // returns true.
  g().pokazKomunikatZAkcjami(U"Delete?", U"Really?", {tk::kActionCancel, tk::kActionNo, tk::kActionYes}, 0, [&](int a) {
    wybrane = a;
    return true;
  });
  odpowiedz(oknoOTytule(U"Delete?"), "ACTION_YES");
  EXPECT_EQ(wybrane, tk::kActionYes);

  // With the window gone the boxes have nowhere to go.
  okno()->close();
  idle();
  ASSERT_EQ(g().okno(), nullptr);
  g().pokazKomunikat(U"t", U"x");
  g().pokazBlad(U"x");
  EXPECT_EQ(oknoOTytule(U"t"), nullptr);
  EXPECT_EQ(oknoOTytule(U"Error"), nullptr);
}

TEST_F(GlowneOknoTest, ZmianaJezykaLabelkiTakTytulDopieroPoPowiadomieniu) {
  utworz({"/usr/bin/velmora", kopia("tablica_40.velm")});
  dok().nowyProjekt();
  dok().ustawNazwe(U"X");
  tk::Translator::instance().setLanguage("pl");
  // The labels are rebuilt on this notice, but the caption stays as it was.
  g().zmienionoJezyk();
  idle();
  EXPECT_EQ(widget<tk::TextLabel>("twNazwaProjektu")->text(), tk::tr("MAINWIN_TEXTWGET_TITLE_PROJECT_NAME") + U" X");
  EXPECT_NE(widget<tk::TextLabel>("twNazwaProjektu")->text(), U"Project name: X");
  // The column captions follow at once.
  const std::u32string naglowek = widget<OknoWpisow>("oknoWpisowZrobione")->etykietaTytulu()->text();
  EXPECT_EQ(naglowek.rfind(tk::tr("STORYLISTWIN_TITLE_DONE"), 0), 0u) << tk::toUtf8(naglowek);
  EXPECT_NE(tk::tr("STORYLISTWIN_TITLE_DONE"), U"Done");
  EXPECT_EQ(okno()->caption(), U"Velmora - Unknown");
  // The next document change rebuilds the caption, now in Polish.
  dok().oznaczZmodyfikowany();
  EXPECT_EQ(okno()->caption(), U"Velmora - *Nieznany");
  // Restores English so that later tests read English texts.
  tk::Translator::instance().setLanguage("en");
}

TEST_F(GlowneOknoTest, ZamkniecieNiszczyWidokiPrzedDokumentem) {
  // With cards on every page: a view outliving its card would be caught by the sanitizers.
  utworz({"/usr/bin/velmora", kopia("tablica_40.velm")});
  // Shows Archive and Deleted so that every column holds card views at teardown.
  click(widget("cbPokazArchiwum"));
  click(widget("cbPokazUsuniete"));
  ASSERT_GT(widget<OknoWpisow>("oknoWpisowArchiwum")->liczbaWidokow(), 0);
  glowne_.reset();
  idle();
  // Either no window is left or the remaining one is closed.
  EXPECT_TRUE(app().windows().empty() || !app().windows().front()->isOpen());

  // Also after the window was closed by the user first.
  utworz({"/usr/bin/velmora", kopia("tablica_40.velm")});
  // The user-style close goes first, then the object is destroyed.
  okno()->requestClose();
  idle();
  EXPECT_EQ(g().okno(), nullptr);
  glowne_.reset();
  idle();
}

}  // namespace
}  // namespace velmora::test

namespace velmora::test {
namespace {

// The board of about forty cards in both languages at two densities; with
// TK_RENDER_DIR set the pictures are written there (tools/screenshot-board).
TEST_F(GlowneOknoTest, ZrzutTablicy) {
  struct Przypadek {
    const char* jezyk;
    int dpi;
  };
  for (const Przypadek& p : {Przypadek{"en", 96}, Przypadek{"pl", 96}, Przypadek{"en", 144}, Przypadek{"pl", 144}}) {
    const std::string nazwa = std::string("board-") + p.jezyk + "-" + std::to_string(p.dpi);
    SCOPED_TRACE(nazwa);
    tk::Translator::instance().setLanguage(p.jezyk);
    // The DPI override and the theme refresh come before the window is built, so its metrics use
    // the new density.
    app().setDpiOverride(p.dpi);
    tk::themeChanged();
    utworz({"/usr/bin/velmora", kopia("tablica_40.velm")});
    // Size scales from 1600×900 at 96 dpi; at 144 dpi that is 2400×1350.
    g().zmienRozmiarOkna(1600 * p.dpi / 96, 900 * p.dpi / 96);
    idle();
    const tk::Image obraz = render(okno(), nazwa);
    EXPECT_EQ(obraz.width(), 1600 * p.dpi / 96);
    EXPECT_EQ(obraz.height(), 900 * p.dpi / 96);
    // The window is destroyed before the next case builds a new one.
    glowne_.reset();
    idle();
  }
  tk::Translator::instance().setLanguage("en");
}

}  // namespace
}  // namespace velmora::test
