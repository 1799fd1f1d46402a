// The about window, the licence viewer and the technologies window: their
// texts, buttons and pages, Escape, and building afresh after a close.

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/konfiguracja.h"
#include "toolkit/base/platform.h"
#include "toolkit/base/translator.h"
#include "toolkit/base/utf.h"
#include "toolkit/gui/theme/units.h"
#include "toolkit/gui/widgets/buttons.h"
#include "toolkit/gui/widgets/edit_box.h"
#include "toolkit/gui/widgets/label.h"
#include "toolkit/gui/widgets/string_list.h"
#include "toolkit/gui/widgets/url_button.h"
#include "ui/glowne_okno.h"
#include "ui/okno_licencja.h"
#include "ui/okno_o_programie.h"
#include "ui/okno_technologie.h"
#include "ui_fixture.h"

namespace velmora::test {
namespace {

// Platform stub: it records each target passed to openWithDefaultProgram instead of opening it,
// and reports success. The other services do nothing.
class Przegladarka : public tk::PlatformServices {
 public:
  std::string userDataFolder(const std::string&, const std::string&) override { return {}; }
  bool openWithDefaultProgram(const std::string& cel) override {
    otwarte.push_back(cel);
    return true;
  }
  void setClipboardText(const std::string&) override {}
  std::vector<std::string> otwarte;
};

// The main window, noting which parent it was given for the two windows.
class GlowneOknoNasluch : public GlowneOkno {
 public:
  using GlowneOkno::GlowneOkno;
  // These two overrides only record the parent they were given, so tests can compare lists of
  // parents instead of opening windows.
  void pokazInformacjeLicencyjne(tk::Window* rodzic) override { licencje.push_back(rodzic); }
  void pokazTechnologie(tk::Window* rodzic) override { technologie.push_back(rodzic); }
  std::vector<tk::Window*> licencje;
  std::vector<tk::Window*> technologie;
};

class OknoOProgramieTest : public UiFixture {
 public:
  void SetUp() override {
    UiFixture::SetUp();
    // The stub is installed before the main window is built, so every open request goes through
    // it.
    tk::setPlatform(&przegladarka_);
    glowne_ = std::make_unique<GlowneOknoNasluch>(900, 500, std::vector<std::string>{"/usr/bin/velmora"});
    idle();
  }
  // Teardown runs in reverse order: the main window is destroyed and disposed before the platform
  // pointer is cleared.
  void TearDown() override {
    glowne_.reset();
    idle();
    UiFixture::TearDown();
    tk::setPlatform(nullptr);
  }

  tk::Window* rodzic() { return glowne_->okno(); }

  template <typename T>
  static T* znajdz(tk::Window* okno, const char* id) {
    // dynamic_cast gives null when the id exists but belongs to another type. A null window also
    // gives null.
    return okno ? dynamic_cast<T*>(okno->mainWidget()->findById(id)) : nullptr;
  }

  Przegladarka przegladarka_;
  std::unique_ptr<GlowneOknoNasluch> glowne_;
};

// Page texts for the technologies window.
const std::vector<std::string> kStrony = {
    "SDL2\nSimple DirectMedia Layer\nhttps://www.libsdl.org\nFirst line\n\nThird line, after an empty one",
    "One line only",
    "",
    "Two\r\nlines",
};

TEST_F(OknoOProgramieTest, EscapeClosesEachWindowOnReleaseAndShowingAgainBuildsItAfresh) {
  OknoOProgramie oProgramie(500, 300, rodzic(), glowne_.get());
  OknoLicencji licencja(600, 500, rodzic(), glowne_.get(), "pl", "en");
  OknoTechnologie technologie(800, 600, rodzic(), glowne_.get(), kStrony);
  // Each row holds how to read one window, how to show it and its expected English caption, so the
  // loop runs the same checks on all three.
  const struct {
    const char* nazwa;
    std::function<tk::Window*()> okno;
    std::function<void()> pokaz;
    const char32_t* tytul;
  } okna[] = {
      {"about", [&] { return oProgramie.okno(); }, [&] { oProgramie.pokaz(); }, U"About program"},
      {"licence", [&] { return licencja.okno(); }, [&] { licencja.pokaz(rodzic()); }, U"Licensing Information"},
      {"technologies", [&] { return technologie.okno(); }, [&] { technologie.pokaz(rodzic()); }, U"Technologies used"},
  };
  for (const auto& o : okna) {
    SCOPED_TRACE(o.nazwa);
    o.pokaz();
    idle();
    tk::Window* w = o.okno();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isOpen());
    EXPECT_EQ(w->caption(), o.tytul);
    EXPECT_EQ(w->parent(), rodzic());
    // All three windows share this separator line above their buttons.
    EXPECT_NE(w->mainWidget()->findById("liniaPrzedNawigacja"), nullptr);
    keyDown(w, SDLK_ESCAPE);
    EXPECT_EQ(o.okno(), w);
    // After key down, the window is still open and still the same window.
    EXPECT_TRUE(isOpenWindow(w));
    keyUp(w, SDLK_ESCAPE);
    EXPECT_EQ(o.okno(), nullptr);
    EXPECT_FALSE(isOpenWindow(w));
    // Showing again after Escape must build and open a new window.
    o.pokaz();
    idle();
    ASSERT_NE(o.okno(), nullptr);
    EXPECT_TRUE(o.okno()->isOpen());
  }
  // The technologies window starts again on its first page.
  tk::Window* w = technologie.okno();
  auto* menu = znajdz<tk::StringList>(w, "_menu");
  ASSERT_NE(menu, nullptr);
  // Clicks the middle of row 3: x is the menu centre, and y is the row top plus half a row height.
  click(w, centre(menu).x, menu->itemRect(3).y + menu->itemHeight() / 2);
  EXPECT_EQ(menu->selectedIndex(), 3);
  // Page 3 is "Two\r\nlines". The CRLF is one break, so the entry is "Two" and the heading is
  // "lines".
  EXPECT_EQ(znajdz<tk::TextLabel>(w, "_nazwaTechnologii")->text(), U"lines");
  technologie.zamknij();
  idle();
  EXPECT_EQ(technologie.okno(), nullptr);
  technologie.pokaz(rodzic());
  idle();
  w = technologie.okno();
  // After a close and a new show, the selection is back on page 0 with that page's heading.
  EXPECT_EQ(znajdz<tk::StringList>(w, "_menu")->selectedIndex(), 0);
  EXPECT_EQ(znajdz<tk::TextLabel>(w, "_nazwaTechnologii")->text(), U"Simple DirectMedia Layer");
}

TEST_F(OknoOProgramieTest, TheAboutWindowNamesTheProgramAndOpensItsAddresses) {
  OknoOProgramie o(500, 300, rodzic(), glowne_.get());
  o.pokaz();
  idle();
  tk::Window* w = o.okno();
  render(w, "about-96");
  EXPECT_EQ(znajdz<tk::TextLabel>(w, "_twTytulNazwaProgramu")->text(), U"Velmora");
  EXPECT_EQ(znajdz<tk::TextLabel>(w, "_twWersjaProgramu")->text(), U"1.2.2");
  EXPECT_EQ(znajdz<tk::TextLabel>(w, "_twTworca")->text(), OknoOProgramie::kTworca);
  // The program name uses a larger font than the version line, compared by line height.
  EXPECT_GT(znajdz<tk::TextLabel>(w, "_twTytulNazwaProgramu")->font().lineHeight(),
            znajdz<tk::TextLabel>(w, "_twWersjaProgramu")->font().lineHeight());
  auto* strona = znajdz<tk::UrlButton>(w, "_urlStronyAplikacji");
  EXPECT_EQ(tk::toUtf8(strona->text()), Konfiguracja::adresStronyTekst);
  EXPECT_EQ(strona->padding().l, 0);
  click(strona);
  ASSERT_EQ(przegladarka_.otwarte.size(), 1u);
  EXPECT_EQ(przegladarka_.otwarte[0], Konfiguracja::adresStronyLink);

  const struct {
    const char* jezyk;
    bool polska;
  } jezyki[] = {{"pl", true}, {"en", false}, {"", false}, {"PL", false}};
  for (const auto& j : jezyki) {
    SCOPED_TRACE(j.jezyk);
    konfiguracja().jezyk = j.jezyk;
    przegladarka_.otwarte.clear();
    // The language is read from the configuration at click time: the window stays the same while
    // the language changes between clicks.
    click(znajdz<tk::Widget>(w, "_btListaZmian"));
    ASSERT_EQ(przegladarka_.otwarte.size(), 1u);
    EXPECT_EQ(przegladarka_.otwarte[0], konfiguracja().adresListyZmian());
    EXPECT_EQ(przegladarka_.otwarte[0].find("/pl/") != std::string::npos, j.polska);
  }

  click(znajdz<tk::Widget>(w, "_btInformacjeLicencyjne"));
  // The licence request carries the about window's parent, which is the main window.
  EXPECT_EQ(glowne_->licencje, std::vector<tk::Window*>{rodzic()});

  tk::Translator::instance().setLanguage("pl");
  // After the translator switches to Polish, przetlumacz sets the caption and the button texts
  // again.
  o.przetlumacz();
  EXPECT_EQ(w->caption(), U"O programie");
  EXPECT_EQ(znajdz<tk::Button>(w, "_btListaZmian")->text(), U"Lista zmian");

  click(znajdz<tk::Widget>(w, "_btOK"));
  EXPECT_EQ(o.okno(), nullptr);
  o.przetlumacz();  // no window: nothing to retitle
}

TEST_F(OknoOProgramieTest, TheLicenceViewerShowsTheTextOfTheConfiguredLanguage) {
  const struct {
    const char* jezyk;
    const char32_t* tekst;
  } przypadki[] = {{"pl", U"Umowa licencyjna"},
                   {"en", U"Licence agreement"},
                   {"", U"Licence agreement"},
                   {"de", U"Licence agreement"}};
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.jezyk);
    konfiguracja().jezyk = p.jezyk;
    // The constructor takes the Polish text before the English one. A new viewer is made for each
    // case.
    OknoLicencji o(600, 500, rodzic(), glowne_.get(), "Umowa licencyjna", "Licence agreement");
    o.pokaz(rodzic());
    idle();
    auto* eb = znajdz<tk::EditBox>(o.okno(), "_ebLicencja");
    ASSERT_NE(eb, nullptr);
    EXPECT_EQ(eb->text(), p.tekst);
    EXPECT_TRUE(eb->isReadOnly());
    EXPECT_EQ(eb->styleId(), "EDIT_BOX_LICENCJE");
    EXPECT_EQ(znajdz<tk::TextLabel>(o.okno(), "_twLicencjaTytul")->text(), U"Velmora license:");
  }

  konfiguracja().jezyk = "en";
  OknoLicencji o(600, 500, rodzic(), glowne_.get(), "Umowa licencyjna", "Licence agreement");
  // The button asks for the technologies over the parent the viewer was last shown with.
  tk::Window* drugi = tk::Window::create(U"other", nullptr, 0, 200, 100);
  o.pokaz(drugi);
  idle();
  EXPECT_EQ(o.okno()->parent(), rodzic());  // built before: the window stays where it was
  click(znajdz<tk::Widget>(o.okno(), "_btUzyteTechnologie"));
  // The technologies request names drugi, the parent last passed to pokaz, even though the window
  // is still a child of the main window.
  EXPECT_EQ(glowne_->technologie, std::vector<tk::Window*>{drugi});

  konfiguracja().jezyk = "pl";
  tk::Translator::instance().setLanguage("pl");
  // zmienionoJezyk reloads the text for the configured language and retitles the window through
  // the translator.
  o.zmienionoJezyk();
  EXPECT_EQ(znajdz<tk::EditBox>(o.okno(), "_ebLicencja")->text(), U"Umowa licencyjna");
  EXPECT_EQ(o.okno()->caption(), U"Informacje licencyjne");

  click(znajdz<tk::Widget>(o.okno(), "_btZamknij"));
  EXPECT_EQ(o.okno(), nullptr);
  o.zmienionoJezyk();  // no window: nothing happens
  o.pokaz(drugi);
  idle();
  // After a close, the next pokaz builds a new window under the parent given now.
  EXPECT_EQ(o.okno()->parent(), drugi);
}

TEST_F(OknoOProgramieTest, PageTextsSplitIntoEntryHeadingAddressAndLicenceLines) {
  using L = std::vector<std::u32string>;
  const struct {
    std::string tekst;
    const char32_t* wpis;
    const char32_t* naglowek;
    const char32_t* adres;
    L licencja;
  } przypadki[] = {
      {"", U"unknown", U"unknown", U"", {}},
      {"Only", U"Only", U"", U"", {}},
      {"A\nB", U"A", U"B", U"", {}},
      {"A\nB\nhttps://x", U"A", U"B", U"https://x", {}},
      {"A\r\nB\rC\nD\vE\fF", U"A", U"B", U"C", L{U"D", U"E", U"F"}},
      {"A\xC2\x85"
       "B\xE2\x80\xA8"
       "C\xE2\x80\xA9"
       "D",
       U"A", U"B", U"C", L{U"D"}},
      {"A\nB\nC\nfirst\n\n\nlast\n", U"A", U"B", U"C", L{U"first", U"", U"", U"last", U""}},
      {"\n\n", U"", U"", U"", {}},
      {"A\n\r\nC", U"A", U"", U"C", {}},
  };
  // CRLF counts as one break, while a lone CR, LF, VT and FF each break. So "A\n\r\nC" has an
  // empty heading, and a trailing LF leaves a final empty licence line. The byte-escaped row must
  // split into the same four parts.
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.tekst);
    // A page is parsed from its text alone, with no window.
    const OknoTechnologie::Strona s(p.tekst);
    EXPECT_EQ(s.wpis, p.wpis);
    EXPECT_EQ(s.naglowek, p.naglowek);
    EXPECT_EQ(s.adres, p.adres);
    EXPECT_EQ(s.licencja, p.licencja);
  }
}

TEST_F(OknoOProgramieTest, TheTechnologiesWindowShowsThePageChosenInItsList) {
  OknoTechnologie o(800, 600, rodzic(), glowne_.get(), kStrony);
  ASSERT_EQ(o.strony().size(), kStrony.size());
  o.pokaz(rodzic());
  idle();
  tk::Window* w = o.okno();
  auto* menu = znajdz<tk::StringList>(w, "_menu");
  auto* naglowek = znajdz<tk::TextLabel>(w, "_nazwaTechnologii");
  auto* adres = znajdz<tk::UrlButton>(w, "_urlTechnologii");
  auto* licencja = znajdz<tk::EditBox>(w, "_ebLicencja");
  // Four entries, where the empty page is listed as "unknown".
  ASSERT_EQ(menu->adapter().count(), 4);
  EXPECT_EQ(menu->adapter().item(0), U"SDL2");
  EXPECT_EQ(menu->adapter().item(1), U"One line only");
  EXPECT_EQ(menu->adapter().item(2), U"unknown");
  EXPECT_EQ(znajdz<tk::TextLabel>(w, "_opisOkna")->text(), U"Technologies used in Velmora and theirs licenses:");
  EXPECT_EQ(znajdz<tk::TextLabel>(w, "twWWW")->text(), U"WWW:");
  EXPECT_EQ(naglowek->style().font.weight, 900);
  EXPECT_TRUE(licencja->isReadOnly());
  // The menu takes less than half of the window's width.
  EXPECT_LT(menu->rect().w, w->mainWidget()->rect().w / 2);

  // Page 0, shown at once: inner empty lines kept, one LF between lines.
  EXPECT_EQ(menu->selectedIndex(), 0);
  EXPECT_EQ(naglowek->text(), U"Simple DirectMedia Layer");
  EXPECT_EQ(adres->text(), U"https://www.libsdl.org");
  // Licence lines are joined with a single LF.
  EXPECT_EQ(licencja->text(), U"First line\n\nThird line, after an empty one");
  click(adres);
  EXPECT_EQ(przegladarka_.otwarte, std::vector<std::string>{"https://www.libsdl.org"});

  const struct {
    int indeks;
    const char32_t* naglowek;
  } wybory[] = {{1, U""}, {2, U"unknown"}, {3, U"lines"}};
  for (const auto& wyb : wybory) {
    SCOPED_TRACE(wyb.indeks);
    click(w, centre(menu).x, menu->itemRect(wyb.indeks).y + menu->itemHeight() / 2);
    EXPECT_EQ(naglowek->text(), wyb.naglowek);
    EXPECT_EQ(adres->text(), U"");
    EXPECT_EQ(licencja->text(), U"");
  }
  // An empty address opens nothing; pages outside the list are ignored.
  click(adres);
  // The count stays at 1 from the earlier click.
  EXPECT_EQ(przegladarka_.otwarte.size(), 1u);
  // Indices 4 and -1 are out of range and leave page 3 shown.
  o.pokazStrone(4);
  o.pokazStrone(-1);
  EXPECT_EQ(naglowek->text(), U"lines");

  tk::Translator::instance().setLanguage("pl");
  // A language change rebuilds the list and goes back to page 0.
  o.zmienionoJezyk();
  EXPECT_EQ(menu->adapter().count(), 4);
  EXPECT_EQ(menu->selectedIndex(), 0);
  EXPECT_EQ(naglowek->text(), U"Simple DirectMedia Layer");
  EXPECT_EQ(w->caption(), tk::tr("TECH_WIN_TITLE"));

  click(znajdz<tk::Widget>(w, "_btZamknij"));
  EXPECT_EQ(o.okno(), nullptr);
  // With the window closed, both calls must do nothing.
  o.zmienionoJezyk();
  o.pokazStrone(0);
}

TEST_F(OknoOProgramieTest, TheProgramListsTheLibrariesItIsBuiltWith) {
  // With no page list given, the window uses the program's own pages. Each must have a heading and
  // an address starting with "http".
  OknoTechnologie o(800, 600, rodzic(), glowne_.get());
  std::vector<std::u32string> wpisy;
  for (const auto& s : o.strony()) {
    wpisy.push_back(s->wpis);
    EXPECT_FALSE(s->naglowek.empty()) << tk::toUtf8(s->wpis);
    EXPECT_EQ(s->adres.rfind(U"http", 0), 0u) << tk::toUtf8(s->wpis);
  }
  // The entries must include each of these five libraries.
  for (const char32_t* nazwa : {U"SDL2", U"FreeType", U"zlib", U"libpng", U"pugixml"}) {
    EXPECT_NE(std::find(wpisy.begin(), wpisy.end(), nazwa), wpisy.end()) << tk::toUtf8(nazwa);
  }
  o.pokaz(rodzic());
  idle();
  const tk::Image obraz = render(o.okno(), "technologies-96");
  EXPECT_GT(obraz.width(), 0);
}

// The shared libraries the program's executable names, from its dynamic section.
std::vector<std::string> bibliotekiProgramu() {
  // Without the build directory variable the list is empty, and the tests' ASSERT_GE then reports
  // it.
  const char* katalog = std::getenv("VELMORA_BUILD_DIR");
  std::vector<std::string> wynik;
  if (!katalog) return wynik;
  // readelf -d prints the dynamic section, and its errors are discarded.
  const std::string polecenie = std::string("readelf -d '") + katalog + "/source/app/velmora' 2>/dev/null";
  FILE* p = popen(polecenie.c_str(), "r");
  if (!p) return wynik;
  char linia[512];
  // fgets reads at most 511 characters per line.
  while (std::fgets(linia, sizeof linia, p)) {
    const std::string l = linia;
    const std::size_t a = l.find("Shared library: [");
    if (a == std::string::npos) continue;
    const std::size_t b = l.find(']', a);
    // 17 is the length of "Shared library: [". So a line holding "Shared library: [libfoo.so.1]"
    // gives "libfoo.so.1".
    wynik.push_back(l.substr(a + 17, b - a - 17));
  }
  pclose(p);
  return wynik;
}

TEST_F(OknoOProgramieTest, EveryLibraryTheProgramLinksHasAPageWithItsLicence) {
  const std::vector<std::string> biblioteki = bibliotekiProgramu();
  ASSERT_GE(biblioteki.size(), 5u) << "readelf found no libraries in the velmora executable";
  OknoTechnologie o(800, 600, rodzic(), glowne_.get());
  for (const std::string& b : biblioteki) {
    // A sanitizer build links the sanitizer runtimes; a shipped program never does.
    if (b.rfind("libasan.", 0) == 0 || b.rfind("libubsan.", 0) == 0 || b.rfind("liblsan.", 0) == 0 ||
        b.rfind("libtsan.", 0) == 0)
      continue;
    // Maps a shared library's name to its page entry, or null when no page is known for it.
    const char* wpis = OknoTechnologie::stronaBiblioteki(b);
    ASSERT_NE(wpis, nullptr) << b << " has no technology page";
    const auto strona = std::find_if(o.strony().begin(), o.strony().end(),
                                     [&](const auto& s) { return s->wpis == tk::fromUtf8(wpis); });
    ASSERT_NE(strona, o.strony().end()) << wpis;
    // More than 10 lines of licence for the page of each linked library.
    EXPECT_GT((*strona)->licencja.size(), 10u) << wpis << " shows no licence text";
  }
  // Header-only, so no shared library names it.
  EXPECT_EQ(OknoTechnologie::stronaBiblioteki("libnothing.so.1"), nullptr);
  // Every page, linked or not, must carry a licence.
  for (const auto& s : o.strony()) EXPECT_GT(s->licencja.size(), 10u) << tk::toUtf8(s->wpis);
}

// The build's CMake cache: a header-only library shows there as its package.
std::string pamiecCMake() {
  const char* katalog = std::getenv("VELMORA_BUILD_DIR");
  // Returns empty without the variable. A missing file also reads as empty, and the test's
  // ASSERT_FALSE catches it.
  if (!katalog) return {};
  std::ifstream plik(std::string(katalog) + "/CMakeCache.txt");
  return std::string(std::istreambuf_iterator<char>(plik), std::istreambuf_iterator<char>());
}

TEST_F(OknoOProgramieTest, EveryPageNamesALibraryTheProgramLoadsOrABuiltInHeaderLibrary) {
  const std::vector<std::string> biblioteki = bibliotekiProgramu();
  ASSERT_GE(biblioteki.size(), 5u) << "readelf found no libraries in the velmora executable";
  std::set<std::string> ladowane;
  // Keeps the stem before ".so". For example, "libfoo16.so.16" gives "libfoo16", so stems from the
  // page lists can be compared with it.
  for (const std::string& b : biblioteki) ladowane.insert(b.substr(0, b.find(".so")));
  // Header-only pages and the CMake package that brings each into the build.
  const std::map<std::string, std::string> naglowkowe = {{"JSON for Modern C++", "nlohmann_json_DIR:"}};
  const std::string pamiec = pamiecCMake();
  ASSERT_FALSE(pamiec.empty());
  OknoTechnologie o(800, 600, rodzic(), glowne_.get());
  for (const auto& s : o.strony()) {
    const std::string wpis = tk::toUtf8(s->wpis);
    const char* lista = OknoTechnologie::bibliotekiStrony(wpis);
    ASSERT_NE(lista, nullptr) << wpis;
    // An empty list marks a header-only page, which must be in the map with its package found in
    // the CMake cache.
    if (*lista == '\0') {
      ASSERT_EQ(naglowkowe.count(wpis), 1u) << wpis << " names no library";
      EXPECT_NE(pamiec.find(naglowkowe.at(wpis)), std::string::npos) << wpis << " is not in the build";
      continue;
    }
    bool ktoras = false;
    // The list is comma-separated, and the loop is satisfied when any one of its names is loaded.
    // For example, "liba,libb" checks "liba" and then "libb".
    std::string_view reszta = lista;
    while (!reszta.empty()) {
      const std::size_t przecinek = reszta.find(',');
      ktoras = ktoras || ladowane.count(std::string(reszta.substr(0, przecinek)));
      // When no comma is left, the rest becomes empty and the loop ends.
      reszta = przecinek == std::string_view::npos ? std::string_view() : reszta.substr(przecinek + 1);
    }
    EXPECT_TRUE(ktoras) << wpis << ": the program loads none of " << lista;
  }
}

TEST_F(OknoOProgramieTest, TheBuiltInLicenceIsMitWithAPolishTranslation) {
  const std::string en = tekstZasobu(OknoLicencji::kZasobEn);
  const std::string pl = tekstZasobu(OknoLicencji::kZasobPl);
  EXPECT_EQ(en.rfind("MIT License\n\nCopyright (c) 2026 The Velmora developers\n", 0), 0u);
  EXPECT_NE(en.find("THE SOFTWARE IS PROVIDED \"AS IS\""), std::string::npos);
  // The translation says first that the English text is the binding one.
  EXPECT_EQ(pl.rfind("Wiążący jest wyłącznie angielski tekst licencji", 0), 0u);
  EXPECT_NE(pl.find("Licencja MIT"), std::string::npos);
  EXPECT_NE(pl.find("The Velmora developers"), std::string::npos);
}

}  // namespace
}  // namespace velmora::test
