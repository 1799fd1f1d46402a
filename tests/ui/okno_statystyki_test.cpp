// The statistics window over the main window: its figures and bars for the
// 42-card board against values counted by hand from the file, an empty
// project's zeros, numbers free of the locale, the report export, and a
// window that fits the screen. With TK_RENDER_DIR set, both windows are
// written as statistics-<lang>-<dpi>.png and activity-log-<lang>-<dpi>.png.

#include <SDL.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "core/data_czas.h"
#include "core/dokument.h"
#include "core/narzedzia.h"
#include "glowne_okno_fixture.h"
#include "toolkit/base/translator.h"
#include "toolkit/base/utf.h"
#include "toolkit/gui/widgets/bar_chart.h"
#include "toolkit/gui/widgets/buttons.h"
#include "toolkit/gui/widgets/label.h"
#include "ui/okno_aktywnosci.h"
#include "ui/okno_statystyki.h"

namespace velmora::test {
namespace {

// Opens the statistics window through the main window and reads its widgets by id.
class OknoStatystykiTest : public GlowneOknoFixture {
 public:
  // Gives null when the main window made no statistics window or that window is closed.
  tk::Window* otworz() {
    g().pokazStatystyki();
    idle();
    return g().oknoStatystyki() ? g().oknoStatystyki()->okno() : nullptr;
  }
  // Looks a widget up by id in the statistics window's main widget. T lets callers ask for a label
  // or a chart directly.
  template <typename T = tk::Widget>
  T* w(const std::string& id) {
    return g().oknoStatystyki()->okno()->mainWidget()->findById<T>(id);
  }
  std::u32string wartosc(const std::string& id) {
    auto* l = w<tk::TextLabel>(id);
    return l ? l->text() : U"<none>";
  }
  // One bar's value and label. The defaulted == lets whole bar vectors be compared in one check.
  struct Slupek {
    double wartosc;
    std::u32string etykieta;
    bool operator==(const Slupek&) const = default;
  };
  std::vector<Slupek> slupki(const std::string& id) {
    std::vector<Slupek> out;
    auto* c = w<tk::SimpleBarChart>(id);
    // A missing chart gives an empty vector rather than a null dereference.
    for (int i = 0; c && i < c->barCount(); ++i) out.push_back({c->barValue(i), c->barLabel(i)});
    return out;
  }
};

struct Wartosc {
  const char* id;
  std::u32string tekst;
};

TEST_F(OknoStatystykiTest, FiguresOfTheBoardCountedByHand) {
  // The argument list is a program path and a copy of the 42-card board file, which the main
  // window opens.
  utworz({"/usr/bin/velmora", kopia("tablica_40.velm")});
  ASSERT_NE(otworz(), nullptr);
  // Archive 3, Done 8, In progress 6, Accepted 9, New 12, Deleted 4; the
  // deleted ones count nowhere else. Points: the larger of the two
  // estimates, done where the current one is below the initial one.
  const std::vector<Wartosc> wartosci{
      {"_twWartoscNazwaProjektu", U"Velmora 1.3 development board"},
      {"_twWartoscDataUtworzeniaProjektu", Narzedzia::dataNaTekst(*DataCzas::zSekundUnix(1765000000))},
      {"_twWartoscCalkowitaLiczbaWpisow", U"38"},
      {"_twWartoscProcentWykonaniaWgLiczbyWpisow", U"28.95% (11/38)"},
      {"_twWartoscProcentWykonaniaWgPunktowOszacowan", U"45.24% (38/84)"},
      {"_twWartoscLiczbaNaprawionychBledow", U"2/8"},
      {"_twWartoscLiczbaWykonanychFunkcjonalnosci", U"4/15"},
      {"_twWartoscLiczbaZakonczonychPracNadInfrastruktura", U"2/6"},
      {"_twWartoscLiczbaDostarczonychWydan", U"1/3"},
      {"_twWartoscLiczbaUkonczonychInnychZadan", U"1/4"},
      {"_twWartoscLiczbaOsiagnietychKamieniMilowych", U"1/2"},
  };
  // The id is streamed into the failure message, so a wrong figure can be traced to its widget.
  for (const Wartosc& x : wartosci) EXPECT_EQ(wartosc(x.id), x.tekst) << x.id;
  // The age and the averages follow the clock: two decimals with a full stop.
  const std::regex dwaMiejsca("[0-9]+\\.[0-9][0-9]");
  for (const char* id :
       {"_twWartoscCzasTrwaniaWDniach", "_twWartoscCzasTrwaniaWTygodniach", "_twWartoscCzasTrwaniaWMiesiacach",
        "_twWartoscSredniaDziennaLiczbaWykonanychWpisow", "_twWartoscSredniaDziennaLiczbaWykonanychPunktowOszacowan",
        "_twWartoscSredniaTygodniowaLiczbaWykonanychWpisow",
        "_twWartoscSredniaTygodniowaLiczbaWykonanychPunktowOszacowan",
        "_twWartoscSredniaMiesiecznaLiczbaWykonanychWpisow",
        "_twWartoscSredniaMiesiecznaLiczbaWykonanychPunktowOszacowan"}) {
    EXPECT_TRUE(std::regex_match(tk::toUtf8(wartosc(id)), dwaMiejsca)) << id << ": " << tk::toUtf8(wartosc(id));
  }
  // The bars come in status order, and each label is the status name, a newline, and the count in
  // brackets.
  EXPECT_EQ(slupki("_wykresLiczbaWpisowWgStatusu"), (std::vector<Slupek>{{3, U"Archived\n(3)"},
                                                                         {8, U"Done\n(8)"},
                                                                         {6, U"In progress\n(6)"},
                                                                         {9, U"Accepted\n(9)"},
                                                                         {12, U"New\n(12)"},
                                                                         {4, U"Deleted\n(4)"}}));
  // Open bars show open/total. For example, Bug has 8 cards with 2 fixed, so its bar is 6 and its
  // label reads 6/8; Feature has 15 with 4 done, so it shows 11/15.
  EXPECT_EQ(slupki("_wykresLiczbaOtwartychWpisowWgTypu"), (std::vector<Slupek>{{6, U"Bug\n(6/8)"},
                                                                               {11, U"Feature\n(11/15)"},
                                                                               {4, U"Infrastructure\n(4/6)"},
                                                                               {2, U"Release\n(2/3)"},
                                                                               {3, U"Other\n(3/4)"},
                                                                               {1, U"Milestone\n(1/2)"}}));
  EXPECT_EQ(slupki("_wykresLiczbaWpisowWgTypu"), (std::vector<Slupek>{{8, U"Bug\n(8)"},
                                                                      {15, U"Feature\n(15)"},
                                                                      {6, U"Infrastructure\n(6)"},
                                                                      {3, U"Release\n(3)"},
                                                                      {4, U"Other\n(4)"},
                                                                      {2, U"Milestone\n(2)"}}));
  // The OK button has the focus when the window opens.
  EXPECT_TRUE(w("_btOK")->hasFocus());

  // Escape closes; the next opening shows the board as it is then.
  keyDown(g().oknoStatystyki()->okno(), SDLK_ESCAPE);
  // Escape closes the window on release.
  keyUp(g().oknoStatystyki()->okno(), SDLK_ESCAPE);
  EXPECT_EQ(g().oknoStatystyki()->okno(), nullptr);
  // Moving one New card to Done raises the count done from 11 to 12 of 38: 12 / 38 = 31.58%.
  dok().przeniesWpis(dok().listaNowych.wpis(0), &dok().listaZrobionych);
  ASSERT_NE(otworz(), nullptr);
  EXPECT_EQ(wartosc("_twWartoscProcentWykonaniaWgLiczbyWpisow"), U"31.58% (12/38)");
}

TEST_F(OknoStatystykiTest, AnEmptyProjectShowsZerosAndBarsOfNoHeight) {
  utworz();
  ASSERT_NE(otworz(), nullptr);
  // With no cards, 0/0 is shown as 0.00% instead of a division by zero.
  for (const Wartosc& x : std::vector<Wartosc>{{"_twWartoscCalkowitaLiczbaWpisow", U"0"},
                                               {"_twWartoscProcentWykonaniaWgLiczbyWpisow", U"0.00% (0/0)"},
                                               {"_twWartoscProcentWykonaniaWgPunktowOszacowan", U"0.00% (0/0)"},
                                               {"_twWartoscLiczbaNaprawionychBledow", U"0/0"},
                                               {"_twWartoscLiczbaOsiagnietychKamieniMilowych", U"0/0"},
                                               {"_twWartoscSredniaDziennaLiczbaWykonanychWpisow", U"0.00"}}) {
    EXPECT_EQ(wartosc(x.id), x.tekst) << x.id;
  }
  for (const char* id :
       {"_wykresLiczbaWpisowWgStatusu", "_wykresLiczbaOtwartychWpisowWgTypu", "_wykresLiczbaWpisowWgTypu"}) {
    SCOPED_TRACE(id);
    auto* c = w<tk::SimpleBarChart>(id);
    // Each chart still has six bars and a drawing area of positive height, but every bar is zero
    // high.
    ASSERT_EQ(c->barCount(), 6);
    EXPECT_GT(c->chartRect().h, 0);
    for (int i = 0; i < 6; ++i) {
      EXPECT_EQ(c->barValue(i), 0.0);
      EXPECT_EQ(c->barRect(i).h, 0) << i;
    }
  }
  // Drawing them divides by nothing.
  render(g().oknoStatystyki()->okno(), "statistics-empty");
}

TEST_F(OknoStatystykiTest, TwoDecimalsWithAFullStop) {
  struct Przypadek {
    double v;
    std::u32string tekst;
  };
  // Values are rounded to two places, so 99.999 becomes 100.00 and 0.004 becomes 0.00. The sign is
  // kept, no thousands grouping is added, and NaN shows as 0.00.
  const std::vector<Przypadek> przypadki{
      {0, U"0.00"},        {42.857142, U"42.86"}, {28.947, U"28.95"},           {0.004, U"0.00"},
      {99.999, U"100.00"}, {-1.5, U"-1.50"},      {1234567.891, U"1234567.89"}, {std::nan(""), U"0.00"}};
  // The Polish locale writes a decimal comma, so this row shows the output ignores LC_NUMERIC.
  for (const char* locale : {"C", "pl_PL.UTF-8"}) {
    SCOPED_TRACE(locale);
    // The locale name is copied into a string because setlocale's returned pointer may be
    // overwritten by the next setlocale call.
    const std::string przed = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, locale)) {
      std::printf("locale %s is not installed: its row is skipped\n", locale);
      continue;
    }
    for (const Przypadek& p : przypadki) EXPECT_EQ(OknoStatystyki::dwaMiejsca(p.v), p.tekst) << p.v;
    // The old numeric locale is put back before the next locale row runs.
    std::setlocale(LC_NUMERIC, przed.c_str());
  }
}

TEST_F(OknoStatystykiTest, ExportWritesTheReportWithTheDefaultExtension) {
  utworz({"/usr/bin/velmora", kopia("tablica_40.velm")});
  tk::Window* okno = otworz();
  ASSERT_NE(okno, nullptr);
  // Gives null unless exactly one "Export to ODT" dialog is open. That dialog must belong to the
  // statistics window; the name is then typed and saved.
  auto eksport = [&](const std::u32string& nazwa) -> tk::Window* {
    click(w("_btEksportujDoODT"));
    std::vector<tk::Window*> dialogi = windowsWithCaption(U"Export to ODT");
    if (dialogi.size() != 1u) return nullptr;
    EXPECT_EQ(dialogi[0]->parent(), okno);
    zapiszWDialogu(dialogi[0], nazwa);
    return dialogi[0];
  };
  ASSERT_NE(eksport(U"raport"), nullptr);
  // The typed name "raport" gets the .odt extension added.
  const fs::path plik = katalog_ / "raport.odt";
  ASSERT_TRUE(fs::exists(plik));
  // ODT files are ZIP archives, which begin with "PK".
  EXPECT_EQ(czytaj(plik).substr(0, 2), "PK");
  EXPECT_TRUE(windowsWithCaption(U"Export to ODT").empty());

  // The extension comes before the question: the question is about raport.odt.
  { std::ofstream(plik, std::ios::binary) << "old"; }
  ASSERT_NE(eksport(U"raport"), nullptr);
  tk::Window* pytanie = oknoOTytule(U"Confirm overwrite");
  ASSERT_NE(pytanie, nullptr);
  EXPECT_NE(tekstKomunikatu(pytanie).find(U"raport.odt"), std::u32string::npos);
  // Answering No leaves "old" in place. If the export dialog is still open, it is then cancelled.
  odpowiedz(pytanie, "ACTION_NO");
  EXPECT_EQ(czytaj(plik), "old");
  if (tk::Window* d = oknoOTytule(U"Export to ODT")) odpowiedz(d, "btAnuluj");
  ASSERT_NE(eksport(U"raport"), nullptr);
  // Answering Yes replaces the file with a new report.
  odpowiedz(oknoOTytule(U"Confirm overwrite"), "ACTION_YES");
  EXPECT_EQ(czytaj(plik).substr(0, 2), "PK");

  // A file that cannot be written: the error box on the statistics window, which stays.
  ASSERT_NE(eksport(U"brak/raport"), nullptr);
  tk::Window* blad = oknoOTytule(U"Error");
  ASSERT_NE(blad, nullptr);
  EXPECT_EQ(blad->parent(), okno);
  odpowiedz(blad, "ACTION_OK");
  EXPECT_EQ(g().oknoStatystyki()->okno(), okno);
  EXPECT_FALSE(fs::exists(katalog_ / "brak"));
}

// Both windows with the 42-card board, in both languages at two densities:
// inside a 1280 x 800 screen, the OK button reachable. Pictures for a person.
TEST_F(OknoStatystykiTest, BothWindowsFitTheScreenInBothLanguages) {
  SDL_Rect ekran{};
  // The usable bounds of display 0 are the screen both windows must fit in.
  ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &ekran), 0) << SDL_GetError();
  for (const char* jezyk : {"en", "pl"}) {
    for (int dpi : {96, 144}) {
      SCOPED_TRACE(std::string(jezyk) + " " + std::to_string(dpi));
      // The language, DPI and theme are set first. The main window is then destroyed and rebuilt
      // so it is created under them.
      tk::Translator::instance().setLanguage(jezyk);
      app().setDpiOverride(dpi);
      tk::themeChanged();
      glowne_.reset();
      idle();
      utworz({"/usr/bin/velmora", kopia("tablica_40.velm")});
      // A history for the log: every card added, some changed.
      const DataCzas t = *DataCzas::zCzasuLokalnego(2026, 12, 15, 9, 0, 0);
      for (auto* l : {&dok().listaNowych, &dok().listaZaakceptowanych, &dok().listaWToku, &dok().listaZrobionych}) {
        // Each card on the four lists gets an "added" entry and a status change from 1 to its
        // current status.
        l->kazdy([&](Wpis& k) {
          dok().aktywnosci.dodajWpisDodano(t, &k);
          dok().aktywnosci.dodajZmienionoStatus(t, &k, 1, k.status());
          return 0;
        });
      }
      // The log also records the project's rename from "Board" to its present name.
      dok().aktywnosci.dodajProjektZmienionoNazwe(t, U"Board", dok().nazwa());

      tk::Window* s = otworz();
      ASSERT_NE(s, nullptr);
      render(s, std::string("statistics-") + jezyk + "-" + std::to_string(dpi));
      EXPECT_LE(s->size().h, ekran.h);
      // No wider than asked (700 units) unless the screen has room for more.
      const int szerokosc = std::max(ekran.w, 700 * dpi / 96);
      EXPECT_LE(s->size().w, szerokosc);
      tk::Widget* ok = w("_btOK");
      // The OK button must be visible and lie wholly inside the window.
      EXPECT_GT(ok->visibleRect().h, 0);
      EXPECT_LE(ok->rect().bottom(), s->size().h);
      EXPECT_LE(ok->rect().right(), s->size().w);
      // Clicking OK closes the statistics window.
      click(ok);
      EXPECT_EQ(g().oknoStatystyki()->okno(), nullptr);

      // The activity log window must fit the same height and width limits.
      g().pokazWszystkieAktywnosci();
      tk::Window* a = g().oknoAktywnosci()->okno();
      ASSERT_NE(a, nullptr);
      idle();
      render(a, std::string("activity-log-") + jezyk + "-" + std::to_string(dpi));
      EXPECT_LE(a->size().h, ekran.h);
      EXPECT_LE(a->size().w, szerokosc);
      // The log window is closed and idle() runs, so the next round starts with no windows open.
      a->close();
      idle();
    }
  }
  // English is restored so later tests start in the default language.
  tk::Translator::instance().setLanguage("en");
}

}  // namespace
}  // namespace velmora::test
