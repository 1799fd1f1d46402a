// Every window of the program follows a language change: the captions and
// button texts of all open windows (the per-card ones for two cards) read in
// the new language after the switch in the configuration window, and in the
// old one again after switching back.

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/wpis.h"
#include "glowne_okno_fixture.h"
#include "toolkit/base/resources.h"
#include "toolkit/base/translator.h"
#include "toolkit/base/utf.h"
#include "toolkit/gui/dialogs/toolkit_strings.h"
#include "toolkit/gui/widgets/check_box.h"
#include "ui/okno_dodaj_komentarz.h"
#include "ui/okno_dodaj_link.h"
#include "ui/okno_dodaj_plik_do_fstore.h"
#include "ui/okno_edytuj_wpis.h"
#include "ui/okno_konfiguracja.h"
#include "ui/okno_ostrzezen.h"

namespace velmora::test {
namespace {

using Teksty = std::map<std::string, std::u32string>;

// For each English text of the program's and the toolkit's tables, the
// Polish texts of the keys that have it.
std::map<std::u32string, std::set<std::u32string>> polskieOdpowiedniki() {
  tk::Translator::Entries en;
  tk::Translator::Entries pl;
  for (const char* nazwa : {"en.ini", "pl.ini"}) {
    tk::Translator::Entries& cel = nazwa[0] == 'e' ? en : pl;
    tk::Translator::parseTable(*tk::toolkitStringTable(nazwa), cel);
    const tk::EmbeddedResource* zasob = tk::ResourceRegistry::instance().findFile(nazwa);
    if (zasob) tk::Translator::parseTable(zasob->data, cel);
  }
  std::map<std::u32string, std::set<std::u32string>> wynik;
  for (const auto& [klucz, tekst] : en) {
    if (auto it = pl.find(klucz); it != pl.end()) wynik[tekst].insert(it->second);
  }
  return wynik;
}

void zbierzPrzyciski(const tk::Widget& w, const std::string& sciezka, Teksty& teksty) {
  if (const auto* b = dynamic_cast<const tk::Button*>(&w)) teksty[sciezka] = b->text();
  if (const auto* c = dynamic_cast<const tk::CheckBox*>(&w)) teksty[sciezka] = c->text();
  for (int i = 0; i < w.childCount(); ++i) {
    const tk::Widget* dziecko = w.child(i);
    zbierzPrzyciski(*dziecko, sciezka + "/" + std::to_string(i) + ":" + dziecko->id(), teksty);
  }
}

class OknaProgramuTest : public GlowneOknoFixture {
 public:
  void TearDown() override {
    tk::Translator::instance().setLanguage("en");
    GlowneOknoFixture::TearDown();
  }

  // The captions and button texts of every open window but the main one,
  // by window (in creation order) and widget path.
  Teksty teksty() {
    Teksty t;
    int n = 0;
    for (const auto& w : app().windows()) {
      if (!w->isOpen() || w.get() == okno()) continue;
      char nazwa[16];
      std::snprintf(nazwa, sizeof nazwa, "%03d", n++);
      t[nazwa] = w->caption();
      if (w->mainWidget()) zbierzPrzyciski(*w->mainWidget(), nazwa, t);
    }
    return t;
  }

  void wybierzJezyk(bool polski) {
    g().pokazKonfiguracje();
    idle();
    OknoKonfiguracja* konf = g().oknoKonfiguracja();
    ASSERT_NE(konf->okno(), nullptr);
    click(polski ? static_cast<tk::Widget*>(konf->rbPolski())
                 : konf->okno()->mainWidget()->findById("rbJezykAngielski"));
    click(konf->okno()->mainWidget()->findById("btOK"));
    idle();
  }
};

TEST_F(OknaProgramuTest, EveryOpenWindowFollowsTheLanguageBothWays) {
  // Its load warnings open the warnings window.
  utworz({"/usr/bin/velmora", kopia("z_ostrzezeniami.velm")});
  ASSERT_NE(g().oknoOstrzezen(), nullptr);
  std::vector<Wpis*> karty;
  for (const char32_t* tytul : {U"First", U"Second"}) {
    karty.push_back(dok().zarejestrujNowyWpis(&dok().listaNowych));
    karty.back()->ustawTytul(tytul);
  }
  dok().filtrujWszystkieOkna();

  g().pokazNowyWpis(1);
  g().pokazWszystkieAktywnosci();
  g().pokazOProjekcie();
  g().pokazOProgramie();
  g().pokazStatystyki();
  g().pokazPomoc();
  g().pokazInformacjeLicencyjne(nullptr);
  g().pokazTechnologie(nullptr);
  for (Wpis* karta : karty) {
    g().oknaEdycjiWpisu().pokazDla(karta);
    g().oknaDodawaniaKomentarza().pokazDla(karta);
    g().oknaDodawaniaLinkow().pokazDla(karta);
    g().oknaDodawaniaPlikow().pokazDla(karta);
  }
  idle();
  const Teksty angielskie = teksty();
  // Nine windows of the program (the configuration window closes with its
  // OK) and four per card, by caption key.
  const std::vector<std::pair<const char*, std::size_t>> okna{
      {"WARNINGS_WIN_TITLE", 1},      {"NEW_STORY_WIN_TITLE", 1},     {"ACTIVITY_LOG_WIN_TITLE", 1},
      {"ABOUT_PROJECT_WIN_TITLE", 1}, {"ABOUT_PROGRAM_WIN_TITLE", 1}, {"STATISTICS_WIN_TITLE", 1},
      {"HELP_WIN_TITLE", 1},          {"LICENSE_WIN_TITLE", 1},       {"TECH_WIN_TITLE", 1},
      {"EDIT_STORY_WIN_TITLE", 2},    {"ADD_COMMENT_WIN_TITLE", 2},   {"ADD_LINK_WIN_TITLE", 2},
      {"ADD_FILE_WIN_TITLE", 2},
  };
  auto sprawdzTytuly = [&] {
    std::size_t wszystkie = 0;
    for (const auto& [klucz, ile] : okna) {
      EXPECT_EQ(windowsWithCaption(tk::tr(klucz)).size(), ile) << klucz << " " << tk::toUtf8(tk::tr(klucz));
      wszystkie += ile;
    }
    EXPECT_EQ(std::count_if(app().windows().begin(), app().windows().end(),
                            [&](const auto& w) { return w->isOpen() && w.get() != okno(); }),
              std::ptrdiff_t(wszystkie));
  };
  sprawdzTytuly();

  wybierzJezyk(true);
  ASSERT_EQ(tk::Translator::instance().language(), "pl");
  sprawdzTytuly();
  const auto odpowiedniki = polskieOdpowiedniki();
  const Teksty polskie = teksty();
  ASSERT_EQ(polskie.size(), angielskie.size());
  int sprawdzone = 0;
  for (auto a = angielskie.begin(), p = polskie.begin(); a != angielskie.end(); ++a, ++p) {
    const auto it = odpowiedniki.find(a->second);
    // Names, numbers and texts of the same spelling in both languages.
    if (it == odpowiedniki.end() || it->second.count(a->second)) continue;
    ++sprawdzone;
    EXPECT_TRUE(it->second.count(p->second))
        << a->first << ": \"" << tk::toUtf8(p->second) << "\" is not Polish for \"" << tk::toUtf8(a->second) << "\"";
  }
  EXPECT_GT(sprawdzone, 50);

  // The configuration window itself, shown again, and back to English.
  g().pokazKonfiguracje();
  idle();
  EXPECT_EQ(g().oknoKonfiguracja()->okno()->caption(), tk::tr("CONFIG_WIN_TITLE"));
  EXPECT_EQ(g().oknoKonfiguracja()->okno()->mainWidget()->findById<tk::Button>("btOK")->text(), tk::tr("BUTTON_OK"));
  EXPECT_NE(tk::tr("CONFIG_WIN_TITLE"), U"Configuration");
  wybierzJezyk(false);
  ASSERT_EQ(tk::Translator::instance().language(), "en");
  sprawdzTytuly();
  EXPECT_EQ(teksty(), angielskie);
}

}  // namespace
}  // namespace velmora::test
