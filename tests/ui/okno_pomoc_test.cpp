// The help window on fixture pages of its own (tests/data/pomoc): the widgets
// that each markup line gives, the page pane's width rule, the page list by
// language, closing and reopening, and pages that are not what they should be.

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "support/test_data.h"
#include "toolkit/base/resources.h"
#include "toolkit/base/utf.h"
#include "toolkit/gui/widgets/buttons.h"
#include "toolkit/gui/widgets/image_widget.h"
#include "toolkit/gui/widgets/label.h"
#include "toolkit/gui/widgets/layouts.h"
#include "toolkit/gui/widgets/string_list.h"
#include "ui/okno_pomoc.h"
#include "ui_fixture.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

fs::path folderStron() { return test::testDataFolder() / "pomoc"; }

// The fixture pages by id; the ids without a file are missing pages.
std::optional<std::string> stronaTestowa(const std::string& id) {
  // Binary mode hands the page bytes over unchanged, so a page's line endings and any stray bytes
  // reach the parser exactly as they are in the file.
  std::ifstream in(folderStron() / (id + ".txt"), std::ios::binary);
  // A missing or unreadable file gives nullopt. The tests below rely on nullopt meaning that no
  // such page exists.
  if (!in) return std::nullopt;
  std::ostringstream s;
  // Streaming rdbuf() copies the whole file, with no per-line reading and no stop at an empty
  // line.
  s << in.rdbuf();
  return s.str();
}

// One English page made of the given text, nothing else.
OknoPomoc::ZrodloStron jednaStrona(std::string tekst) {
  // The lambda owns a moved copy of the text, so it stays valid after the caller's string is gone.
  // Every id other than pomoc_en_01 gives nullopt, so the window gets exactly one English page and
  // no Polish ones.
  return [tekst = std::move(tekst)](const std::string& id) -> std::optional<std::string> {
    if (id == "pomoc_en_01") return tekst;
    return std::nullopt;
  };
}

// Copies the list adapter's items in index order, so a whole page list can be compared against an
// expected vector in one check.
std::vector<std::u32string> pozycje(tk::StringList* lista) {
  std::vector<std::u32string> out;
  for (int i = 0; i < lista->adapter().count(); ++i) out.push_back(lista->adapter().item(i));
  return out;
}

// Every help window in these tests is built over one shared parent window, which the fixture opens
// on first use.
class OknoPomocTest : public test::UiFixture {
 public:
  // The fixture pages' left picture: coloured bands in a white frame, so that
  // a person sees where it lies (the program's help pictures are flat).
  void SetUp() override {
    // The base fixture's SetUp runs first, before the picture is registered.
    test::UiFixture::SetUp();
    // The static holds the picture bytes. Its lambda runs once per process, and every later test
    // reuses the same string.
    static const std::string wzor = [] {
      std::ifstream in(folderStron() / "pomoc_wzor.png", std::ios::binary);
      std::ostringstream s;
      s << in.rdbuf();
      return s.str();
    }();
    // An assertion in SetUp ends the test at once if the picture file is missing or empty.
    ASSERT_FALSE(wzor.empty());
    // The resource registry is process-wide, like the static above. The find check keeps a second
    // test from adding the entry again; the entry gives a file name, the bytes and a group name.
    if (!tk::ResourceRegistry::instance().find("pomoc_wzor"))
      tk::ResourceRegistry::instance().add({{"pomoc_wzor.png", wzor, "help_img"}});
  }

  // Opens an empty widget as the main window on first call only. Every help window in a test then
  // shares it as parent.
  tk::Window* glowne() {
    if (!glowne_) glowne_ = open(std::make_unique<tk::Widget>());
    return glowne_;
  }
  // By default the pages come from the fixture folder. The window is 1320 by 600, it is shown over
  // the main window, and idle() runs so the tests see it after it has been shown.
  std::unique_ptr<OknoPomoc> utworz(OknoPomoc::ZrodloStron zrodlo = stronaTestowa) {
    auto p = std::make_unique<OknoPomoc>(1320, 600, glowne(), nullptr, std::move(zrodlo));
    p->pokaz(glowne());
    idle();
    return p;
  }
  // The text of the first widget of the shown page, when it is a label.
  static std::u32string pierwszyTekst(const OknoPomoc& p) {
    // Gives an empty string when there is no page content or the page has no widgets.
    if (!p.zawartoscStrony() || p.zawartoscStrony()->childCount() == 0) return {};
    // When the first widget is not a TextLabel, the cast gives null and the function returns an
    // empty string.
    auto* l = dynamic_cast<tk::TextLabel*>(p.zawartoscStrony()->child(0));
    return l ? l->text() : std::u32string();
  }

 private:
  // Stays null until glowne() first opens the main window; after that it points to the same window
  // for the rest of the fixture's life.
  tk::Window* glowne_ = nullptr;
};

// ---- the markup, one line at a time

enum class Klasa { Naglowek, Akapit, Obraz };

// One markup line together with the widget class, text, alignment, weight and layout width it must
// produce.
struct Przypadek {
  const char* opis;
  std::u32string linia;
  Klasa klasa;
  std::u32string tekst;  // text, or image id
  // The whole alignment bit mask is compared, so an extra flag fails the case.
  std::uint32_t wyrownanie;
  int grubosc;    // font weight (labels)
  int szerokosc;  // layout width
};

TEST_F(OknoPomocTest, KazdaLiniaZnacznikowDajeSwojWidget) {
  // Heading levels 1 to 3 give weight-900 labels: level 1 is centred and levels 2 and 3 sit left,
  // with the spaces around the text trimmed. C pictures fill the width and L pictures wrap at the
  // top left. Every other line, level 4 included, is a weight-400 paragraph kept verbatim. Empty
  // and whitespace-only lines become a single space.
  const Przypadek przypadki[] = {
      {"naglowek 1", U"##TYT#1#Wstęp", Klasa::Naglowek, U"Wstęp", tk::kAlignCenter, 900, tk::kFill},
      {"naglowek 2", U"  ##TYT#2#Wizualizacja  ", Klasa::Naglowek, U"Wizualizacja", tk::kAlignLeft, 900, tk::kFill},
      {"naglowek 3", U"##TYT#3#Trzeci", Klasa::Naglowek, U"Trzeci", tk::kAlignLeft, 900, tk::kFill},
      {"obraz na srodku", U"##IMG#C#doc_int_filter", Klasa::Obraz, U"doc_int_filter", tk::kAlignCenter, 0, tk::kFill},
      {"obraz z lewej", U"##IMG#L#doc_int_filter", Klasa::Obraz, U"doc_int_filter", tk::kAlignLeft | tk::kAlignTop, 0,
       tk::kWrap},
      {"akapit", U"Zwykły akapit.", Klasa::Akapit, U"Zwykły akapit.", tk::kAlignLeft | tk::kAlignVCenter, 400,
       tk::kFill},
      {"punkt listy", U"- punkt", Klasa::Akapit, U"- punkt", tk::kAlignLeft | tk::kAlignVCenter, 400, tk::kFill},
      {"pusta linia", U"", Klasa::Akapit, U" ", tk::kAlignLeft | tk::kAlignVCenter, 400, tk::kFill},
      {"same odstepy", U" \t\u00A0", Klasa::Akapit, U" ", tk::kAlignLeft | tk::kAlignVCenter, 400, tk::kFill},
      {"poziom 4 to akapit", U"##TYT#4#x", Klasa::Akapit, U"##TYT#4#x", tk::kAlignLeft | tk::kAlignVCenter, 400,
       tk::kFill},
  };
  // Each case builds a fresh window around a one-page source.
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.opis);
    // The page's first line "Tytuł" is its title and gives no widget, so the line under test must
    // give the page's only child.
    auto pomoc = utworz(jednaStrona("Tytuł\n" + tk::toUtf8(p.linia) + "\n"));
    ASSERT_EQ(pomoc->zawartoscStrony()->childCount(), 1);
    tk::Widget* w = pomoc->zawartoscStrony()->child(0);
    // Widgets built from markup carry no id.
    EXPECT_TRUE(w->id().empty());
    EXPECT_EQ(w->alignment(), p.wyrownanie);
    EXPECT_EQ(w->layoutWidth(), p.szerokosc);
    switch (p.klasa) {
      case Klasa::Naglowek: {
        auto* l = dynamic_cast<tk::TextLabel*>(w);
        // A heading must be a single-line label. Being a MultiLineLabel fails, even though the
        // TextLabel cast succeeds.
        ASSERT_TRUE(l && !dynamic_cast<tk::MultiLineLabel*>(w));
        EXPECT_EQ(l->text(), p.tekst);
        EXPECT_EQ(l->style().font.weight, p.grubosc);
        break;
      }
      case Klasa::Akapit: {
        auto* l = dynamic_cast<tk::MultiLineLabel*>(w);
        ASSERT_TRUE(l);
        EXPECT_EQ(l->text(), p.tekst);
        EXPECT_EQ(l->style().font.weight, p.grubosc);
        // Every paragraph case expects a maxLines of 0.
        EXPECT_EQ(l->maxLines(), 0);
        break;
      }
      case Klasa::Obraz: {
        auto* o = dynamic_cast<tk::ImageWidget*>(w);
        ASSERT_TRUE(o);
        // The image widget holds its id as UTF-8, so the expected UTF-32 id is converted before
        // the comparison.
        EXPECT_EQ(o->image(), tk::toUtf8(p.tekst));
        // A positive measured height rules out a picture widget that takes no space.
        EXPECT_GT(o->measuredHeight(), 0);
        break;
      }
    }
  }
}

TEST_F(OknoPomocTest, StronaFiksturyKolejnoscWidgetowIObrazWysrodkowany) {
  auto pomoc = utworz();
  tk::VerticalLayout* z = pomoc->zawartoscStrony();
  // Lines 1 onward of the fixture page, one widget each.
  ASSERT_EQ(z->childCount(), int(Strona(tk::fromUtf8(*stronaTestowa("pomoc_en_01"))).linie.size()) - 1);
  // The fixture page's heading is its first widget.
  EXPECT_EQ(pierwszyTekst(*pomoc), U"Fixture help");
  // Children 4 and 6 are the fixture page's centred and left pictures. These positions depend on
  // the line order in pomoc_en_01.txt.
  auto* srodek = dynamic_cast<tk::ImageWidget*>(z->child(4));
  auto* lewy = dynamic_cast<tk::ImageWidget*>(z->child(6));
  ASSERT_TRUE(srodek && lewy);
  // The centred picture spans the page; the left one keeps its own width at the left edge.
  EXPECT_EQ(srodek->rect().w, z->contentRect().w);
  // The left picture keeps its own size. Here it stays below half the page width and starts at the
  // content's left edge.
  EXPECT_LT(lewy->rect().w, z->contentRect().w / 2);
  EXPECT_EQ(lewy->rect().x, z->contentRect().x);
}

// ---- the page pane

TEST_F(OknoPomocTest, SzerokoscStronyNigdyPonizej580) {
  // Each case maps an available width to the page width laid out. 581, 580 and 900 pass through
  // unchanged, while 400, 0 and −25 all floor at 580.
  const struct {
    int dostepna, strona;
  } przypadki[] = {{581, 581}, {580, 580}, {400, 580}, {0, 580}, {-25, 580}, {900, 900}};
  // The available width is streamed into the failure message, so a failing row can be told apart
  // from the others.
  for (const auto& p : przypadki) EXPECT_EQ(ScrollWidgetPomocy::szerokoscStrony(p.dostepna), p.strona) << p.dostepna;
}

// Builds the page pane on its own in a window, with no help window around it, so its width rule
// can be measured directly.
class PanelStrony : public OknoPomocTest {
 public:
  // A pane alone in a window, holding a page of `linie` lines of text, and
  // sized so that its viewport is `klient` pixels wide.
  ScrollWidgetPomocy* panel(int klient, const std::vector<std::unique_ptr<tk::Widget>>* = nullptr) {
    // Both scroll bars are always shown, so the vertical bar's width is part of every layout and
    // can be subtracted exactly below.
    auto p = std::make_unique<ScrollWidgetPomocy>("_sw", tk::ScrollBarMode::Always, tk::ScrollBarMode::Always);
    auto strona = std::make_unique<tk::VerticalLayout>();
    strona->setLayoutWidth(tk::kFill);
    // Three fill-width wrapping paragraphs make the page's height depend on the width it is laid
    // out at.
    for (int i = 0; i < 3; ++i) {
      auto l = std::make_unique<tk::MultiLineLabel>(std::string(), U"Akapit strony, który zawija się na szerokości.");
      l->setLayoutWidth(tk::kFill);
      strona->add(std::move(l));
    }
    // The raw pointer stays valid because the pane takes ownership of the page through setContent
    // and keeps it for the window's life.
    strona_ = strona.get();
    p->setContent(std::move(strona));
    ScrollWidgetPomocy* w = p.get();
    // The window first opens at klient + 50 wide, only so the bar and frame widths can be read
    // from a real layout.
    okno_ = open(std::move(p), klient + 50, 300);
    const int pasek = w->verticalScrollBarWidth();
    // Frame is what the pane adds beyond its viewport and bar. For example, a 450-wide pane with a
    // 420 viewport and a 12 bar gives a frame of 18, so for klient 400 the window becomes 400 + 12
    // + 18 = 430 and the viewport exactly 400.
    const int ramka = w->rect().w - w->viewport().w - pasek;
    okno_->setRect(INT32_MIN, INT32_MIN, klient + pasek + ramka, 300);
    // The resize is applied by idle() and a render before the pane is handed back.
    idle();
    okno_->render();
    return w;
  }
  tk::VerticalLayout* strona_ = nullptr;
  tk::Window* okno_ = nullptr;
};

TEST_F(PanelStrony, WaskiKlientPrzewijaStroneO180) {
  ScrollWidgetPomocy* p = panel(400);
  // The page floors at 580 on a 400 viewport, so the horizontal range is 580 − 400 = 180. An
  // offset of 10000 clamps to 180.
  ASSERT_EQ(p->viewport().w, 400);
  EXPECT_EQ(p->contentSize().w, 580);
  EXPECT_EQ(strona_->rect().w, 580);
  EXPECT_EQ(p->contentSize().w - p->viewport().w, 180);
  // Scrolling to the right end shows the last 180 pixels, and no further.
  p->setScrollOffset({10000, 0});
  EXPECT_EQ(p->scrollOffset().x, 180);
}

TEST_F(PanelStrony, SzerokiKlientUkladaStroneNaSwojejSzerokosci) {
  ScrollWidgetPomocy* p = panel(900);
  ASSERT_EQ(p->viewport().w, 900);
  // At 900 the page takes the viewport's width, so there is no horizontal range and a 50 offset
  // clamps back to 0.
  EXPECT_EQ(p->contentSize().w, 900);
  EXPECT_EQ(strona_->rect().w, 900);
  p->setScrollOffset({50, 0});
  EXPECT_EQ(p->scrollOffset().x, 0);
}

TEST_F(PanelStrony, KrotkaStronaWracaNaGoreAZastepczyRozmiarNieMierzy) {
  ScrollWidgetPomocy* p = panel(700);
  // Three paragraphs at 700 wide are shorter than the viewport.
  EXPECT_LT(p->contentSize().h, p->viewport().h);
  p->setScrollOffset({0, 500});
  // After an offset past the end, refreshing the scroll state brings a page shorter than the
  // viewport back to the origin.
  p->odswiezPrzewijanie();
  EXPECT_EQ(p->scrollOffset(), tk::Point());
  // The page's measured size is recorded so it can be shown unchanged after computeScrollArea.
  const tk::Size zmierzona{strona_->measuredWidth(), strona_->measuredHeight()};
  p->computeScrollArea();
  // computeScrollArea reports 580 by 200 here and does not re-measure the page: its measured width
  // and height stay as recorded.
  EXPECT_EQ(p->contentSize(), (tk::Size{580, 200}));
  EXPECT_EQ(strona_->measuredWidth(), zmierzona.w);
  EXPECT_EQ(strona_->measuredHeight(), zmierzona.h);
  // The pane's own minimum does not grow with the page.
  for (int i = 0; i < 50; ++i) strona_->add(std::make_unique<tk::MultiLineLabel>(std::string(), U"więcej"));
  // The pane's minimum height is taken before the relayout, then compared after it.
  const int przed = p->measuredMinHeight();
  idle();
  okno_->render();
  EXPECT_EQ(p->measuredMinHeight(), przed);
  // The page now scrolls vertically, yet the pane's minimum height has not grown with it.
  EXPECT_GT(p->contentSize().h, p->viewport().h);
}

TEST_F(OknoPomocTest, ObrazSzerszyNizStronaPrzewijaWBokZamiastObcinac) {
  auto pomoc = utworz();
  // Page 2 is the fixture's "A wide picture" page. Its picture is at least 1080 wide, more than
  // the 900-wide window.
  pomoc->pokazStrone(2);
  pomoc->okno()->setRect(INT32_MIN, INT32_MIN, 900, 600);
  idle();
  pomoc->okno()->render();
  ScrollWidgetPomocy* p = pomoc->przewijacz();
  auto* obraz = dynamic_cast<tk::ImageWidget*>(pomoc->zawartoscStrony()->child(1));
  ASSERT_TRUE(obraz);
  // The picture keeps its width instead of being shrunk to the page, so the content grows to hold
  // it and scrolls sideways.
  ASSERT_GE(obraz->rect().w, 1080);
  EXPECT_GE(p->contentSize().w, obraz->rect().w);
  EXPECT_GT(p->contentSize().w, p->viewport().w);
  // An offset far past the end clamps to contentSize − viewport, which brings the picture's right
  // edge into the viewport.
  p->setScrollOffset({100000, 0});
  // The right edge of the picture comes into view.
  EXPECT_EQ(p->scrollOffset().x, p->contentSize().w - p->viewport().w);
  EXPECT_LE(obraz->rect().right(), p->viewport().right());
  // Even beside the wide picture, the viewport is still no narrower than the 580 floor.
  EXPECT_GE(p->viewport().w, 580);
}

TEST_F(OknoPomocTest, NowaStronaPokazujeSieOdGory) {
  auto pomoc = utworz();
  tk::Window* w = pomoc->okno();
  // At 600 by 300 the first page is taller than the viewport, so it can be scrolled down before
  // switching pages.
  w->setRect(INT32_MIN, INT32_MIN, 600, 300);
  idle();
  w->render();
  ScrollWidgetPomocy* p = pomoc->przewijacz();
  ASSERT_GT(p->contentSize().h, p->viewport().h);
  p->setScrollOffset({0, 1000});
  ASSERT_GT(p->scrollOffset().y, 0);
  // Showing a page puts the offset back at the origin, even when the shown page is the one already
  // displayed.
  pomoc->pokazStrone(0);
  idle();
  EXPECT_EQ(p->scrollOffset(), tk::Point());
  // The narrow pane keeps the page at its floor width; a resize re-wraps at the new width.
  EXPECT_LT(p->viewport().w, 580);
  EXPECT_EQ(p->contentSize().w, 580);
  const int wysokosc = p->contentSize().h;
  // Widening to 1320 wraps the page at the viewport's width, which is above the floor, so it gets
  // shorter and its width matches the viewport.
  w->setRect(INT32_MIN, INT32_MIN, 1320, 600);
  idle();
  w->render();
  EXPECT_LT(p->contentSize().h, wysokosc);
  EXPECT_EQ(p->contentSize().w, p->viewport().w);
}

// ---- the page list and the language

TEST_F(OknoPomocTest, ListaStronWedlugJezyka) {
  // Only lowercase "pl" and "en" are taken as they are. "de", "PL" and an empty setting all fall
  // back to English. The fixture has two Polish and three English pages.
  const struct {
    std::string skonfigurowany, jezyk;
    std::vector<std::u32string> tytuly;
  } przypadki[] = {
      {"pl", "pl", {U"Pomoc testowa", U"Druga strona"}},
      {"en", "en", {U"Fixture help", U"Second page", U"A wide picture"}},
      {"de", "en", {U"Fixture help", U"Second page", U"A wide picture"}},
      {"PL", "en", {U"Fixture help", U"Second page", U"A wide picture"}},
      {"", "en", {U"Fixture help", U"Second page", U"A wide picture"}},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.skonfigurowany);
    // The configured language is set before the window is built, so the chosen page table follows
    // it.
    konfiguracja().jezyk = p.skonfigurowany;
    auto pomoc = utworz();
    EXPECT_EQ(pomoc->jezyk(), p.jezyk);
    EXPECT_EQ(pozycje(pomoc->menuPomocy()), p.tytuly);
    // The first title is selected and its page is the one shown.
    EXPECT_EQ(pomoc->menuPomocy()->selectedIndex(), 0);
    EXPECT_EQ(pierwszyTekst(*pomoc), p.tytuly.front());
  }
}

TEST_F(OknoPomocTest, TabelaStronWKolejnosciIBezBrakujacych) {
  std::vector<std::string> pytane;
  // The source records every id it is asked for and then hands the request on to the fixture
  // pages.
  auto pomoc = utworz([&pytane](const std::string& id) {
    pytane.push_back(id);
    return stronaTestowa(id);
  });
  // 28 ids are asked for: pomoc_pl_01 to pomoc_pl_14, then pomoc_en_01 to pomoc_en_14, with
  // two-digit numbers. Only the ids with a file enter the tables: 2 Polish pages and 3 English
  // ones.
  ASSERT_EQ(pytane.size(), 28u);
  EXPECT_EQ(pytane.front(), "pomoc_pl_01");
  EXPECT_EQ(pytane[13], "pomoc_pl_14");
  EXPECT_EQ(pytane[14], "pomoc_en_01");
  EXPECT_EQ(pytane.back(), "pomoc_en_14");
  EXPECT_EQ(pomoc->strony().at("pl").size(), 2u);
  EXPECT_EQ(pomoc->strony().at("en").size(), 3u);
  // Closing and reopening reads nothing again and lists no page twice.
  for (int i = 0; i < 3; ++i) {
    pomoc->zamknij();
    idle();
    pomoc->pokaz(glowne());
    idle();
  }
  // Still 28 requests means the page tables are kept from the first read, and the list still holds
  // 3 titles with none repeated.
  EXPECT_EQ(pytane.size(), 28u);
  EXPECT_EQ(pomoc->menuPomocy()->adapter().count(), 3);
}

TEST_F(OknoPomocTest, ZmianaJezykaPrzyOtwartymOknie) {
  auto pomoc = utworz();
  // The click lands 2 pixels inside the second item's rectangle, which selects the second page.
  click(pomoc->menuPomocy()->window(), pomoc->menuPomocy()->itemRect(1).x + 2, pomoc->menuPomocy()->itemRect(1).y + 2);
  ASSERT_EQ(pomoc->menuPomocy()->selectedIndex(), 1);
  ASSERT_EQ(pierwszyTekst(*pomoc), U"Second page");

  // Both the configured language and the application language are switched before the window is
  // told of the change.
  konfiguracja().jezyk = "pl";
  app().setLanguage("pl");
  pomoc->zmienionoJezyk();
  // The caption is the translation of HELP_WIN_TITLE, and the second check shows it is no longer
  // the English "Help".
  EXPECT_EQ(pomoc->okno()->caption(), tk::tr("HELP_WIN_TITLE"));
  EXPECT_NE(pomoc->okno()->caption(), U"Help");
  EXPECT_EQ(pozycje(pomoc->menuPomocy()), (std::vector<std::u32string>{U"Pomoc testowa", U"Druga strona"}));
  // After a language change, the selection goes back to the first page of the new table.
  EXPECT_EQ(pomoc->menuPomocy()->selectedIndex(), 0);
  EXPECT_EQ(pierwszyTekst(*pomoc), U"Pomoc testowa");
  EXPECT_EQ(pomoc->btZamknij()->text(), U"Zamknij");
}

TEST_F(OknoPomocTest, ZmianaJezykaPrzyZamknietymOknieDzialaPrzyNastepnymPokazaniu) {
  auto pomoc = utworz();
  pomoc->zamknij();
  idle();
  konfiguracja().jezyk = "pl";
  app().setLanguage("pl");
  pomoc->zmienionoJezyk();
  // No window is built while the help is closed, and the window's language stays "en" until the
  // next pokaz picks up "pl".
  EXPECT_EQ(pomoc->okno(), nullptr);
  EXPECT_EQ(pomoc->jezyk(), "en");
  pomoc->pokaz(glowne());
  idle();
  EXPECT_EQ(pomoc->jezyk(), "pl");
  EXPECT_EQ(pierwszyTekst(*pomoc), U"Pomoc testowa");
}

TEST_F(OknoPomocTest, WyborPozaZakresemNicNieZmienia) {
  auto pomoc = utworz();
  pomoc->pokazStrone(1);
  // With three English pages, 3 is one past the end, and 99 and −1 are also out of range.
  // itemSelected still reports true, but the page shown stays the same.
  for (int indeks : {3, 99, -1}) {
    EXPECT_TRUE(pomoc->menuPomocy()->itemSelected(pomoc->menuPomocy(), indeks));
    EXPECT_EQ(pierwszyTekst(*pomoc), U"Second page") << indeks;
  }
  // Index 2 is in range, so selecting it shows the third page.
  EXPECT_TRUE(pomoc->menuPomocy()->itemSelected(pomoc->menuPomocy(), 2));
  EXPECT_EQ(pierwszyTekst(*pomoc), U"A wide picture");
  // Out of range from the code: the page area empties, no scrolling.
  pomoc->pokazStrone(7);
  // An out-of-range index passed from code clears the page area instead of keeping the old page.
  EXPECT_EQ(pomoc->zawartoscStrony()->childCount(), 0);
}

// ---- closing and showing again

TEST_F(OknoPomocTest, EscapeZamykaDopieroPoPuszczeniu) {
  auto pomoc = utworz();
  tk::Window* w = pomoc->okno();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isOpen());
  // The window has the "Help" caption and "pomoc" icon, and it is a non-modal child of the main
  // window.
  EXPECT_EQ(w->caption(), U"Help");
  EXPECT_EQ(w->icon(), "pomoc");
  EXPECT_EQ(w->parent(), glowne());
  EXPECT_FALSE(w->isModal());
  // Escape closes also while the page list holds the focus.
  pomoc->menuPomocy()->setFocus();
  // Neither Escape key-down closes the window, nor does releasing another key. Only the release of
  // Escape does, and it works with the page list focused.
  keyDown(w, SDLK_ESCAPE);
  EXPECT_EQ(pomoc->okno(), w);
  keyDown(w, SDLK_ESCAPE, 0, true);
  EXPECT_EQ(pomoc->okno(), w);
  keyUp(w, SDLK_a);
  EXPECT_EQ(pomoc->okno(), w);
  keyUp(w, SDLK_ESCAPE);
  // Closing drops the window and the page content along with it.
  EXPECT_EQ(pomoc->okno(), nullptr);
  EXPECT_FALSE(isOpenWindow(w));
  EXPECT_EQ(pomoc->zawartoscStrony(), nullptr);
}

TEST_F(OknoPomocTest, ZamknijZamykaAPonownePokazanieBudujeStrone0) {
  auto pomoc = utworz();
  tk::Window* pierwsze = pomoc->okno();
  // The first window's size is kept to compare against the reopened window.
  const tk::Size rozmiar = pierwsze->size();
  // The page is chosen through the handler and the index is set separately, so both the page shown
  // and the list agree on page 1.
  pomoc->menuPomocy()->itemSelected(pomoc->menuPomocy(), 1);
  pomoc->menuPomocy()->setSelectedIndex(1);
  // Showing an open window keeps its page and selection.
  pomoc->pokaz(glowne());
  idle();
  EXPECT_EQ(pomoc->okno(), pierwsze);
  EXPECT_EQ(pomoc->menuPomocy()->selectedIndex(), 1);
  EXPECT_EQ(pierwszyTekst(*pomoc), U"Second page");
  // The resize to 700 by 400 is made only to show that the reopened window gets the first size
  // back, not this one.
  pierwsze->setRect(INT32_MIN, INT32_MIN, 700, 400);
  idle();

  click(pomoc->btZamknij());
  EXPECT_EQ(pomoc->okno(), nullptr);
  EXPECT_FALSE(isOpenWindow(pierwsze));

  pomoc->pokaz(glowne());
  idle();
  ASSERT_NE(pomoc->okno(), nullptr);
  EXPECT_TRUE(pomoc->okno()->isOpen());
  // The reopened window returns to the original size and to page 0.
  EXPECT_EQ(pomoc->okno()->size(), rozmiar);
  EXPECT_EQ(pomoc->menuPomocy()->selectedIndex(), 0);
  EXPECT_EQ(pierwszyTekst(*pomoc), U"Fixture help");
  // Closing twice in a row must be harmless.
  pomoc->zamknij();
  pomoc->zamknij();
  idle();
  EXPECT_EQ(pomoc->okno(), nullptr);
  // Nothing to retitle or close while there is no window.
  pomoc->przetlumacz();
  pomoc->zamknij();
  pomoc->wyczyscStrone();
}

TEST_F(OknoPomocTest, ZniszczenieObiektuZamykaJegoOkno) {
  tk::Window* okno = nullptr;
  {
    auto pomoc = utworz();
    okno = pomoc->okno();
  }
  // idle() lets the window's closing finish after the object is destroyed, before the check.
  idle();
  EXPECT_FALSE(isOpenWindow(okno));
}

TEST_F(OknoPomocTest, BezStronPustaListaIPustaStrona) {
  // A source that gives no page at all still leaves the language at "en", the list empty with no
  // selection, and the page area empty.
  auto pomoc = utworz([](const std::string&) { return std::nullopt; });
  EXPECT_EQ(pomoc->jezyk(), "en");
  EXPECT_EQ(pomoc->menuPomocy()->adapter().count(), 0);
  EXPECT_EQ(pomoc->menuPomocy()->selectedIndex(), -1);
  EXPECT_EQ(pomoc->zawartoscStrony()->childCount(), 0);
  // Showing a page, changing the language and rendering must all keep the empty page area empty.
  pomoc->pokazStrone(0);
  pomoc->zmienionoJezyk();
  pomoc->okno()->render();
  EXPECT_EQ(pomoc->zawartoscStrony()->childCount(), 0);
}

// ---- pages that are not what they should be

TEST_F(OknoPomocTest, ZlaStronaPokazujeCoSieDa) {
  std::string dlugie = "T\n";
  // The title line is followed by 10000 lines, and every line where i % 7 == 0 is empty. Empty
  // lines become paragraphs too, so the page has 10000 widgets.
  for (int i = 0; i < 10000; ++i) dlugie += i % 7 == 0 ? "\n" : "Linia numer " + std::to_string(i) + "\n";
  // Each case gives a page text and the number of widgets it must give. A page with only a title,
  // or with nothing at all, gives none.
  const struct {
    const char* opis;
    std::string tekst;
    int widgety;
  } przypadki[] = {
      {"pusta strona", "", 0},
      {"sam tytul", "Tytul", 0},
      {"sam tytul z LF", "Tytul\n", 0},
      {"nieznany znacznik", "T\n##XYZ#1#cos\n##TYT#9#a\n", 2},
      {"obraz bez id", "T\n##IMG#C#\n##IMG#L#\n", 2},
      {"obraz z nieznanym id", "T\n##IMG#C#nie_ma\n##IMG#L#../../etc/passwd\n##IMG#C#a\xff\xfe\n", 3},
      {"naglowek bez tekstu", "T\n##TYT#1#\n##TYT#2#\n##TYT#3#   \n", 3},
      {"bardzo dlugie slowa", "T\n##TYT#1#" + std::string(5000, 'W') + "\n" + std::string(20000, 'x') + "\n", 2},
      {"zle bajty", "T\n\xc3\x28\xa0\xa1\n\xf0\x28\x8c\xbc\n", 2},
      {"znak zerowy", std::string("T\n\0abc\n", 7), 1},
      {"10000 linii", dlugie, 10000},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    auto pomoc = utworz(jednaStrona(p.tekst));
    // Lines that are not known markup, headings without text and pictures whose id is empty or
    // unknown each still give one widget.
    EXPECT_EQ(pomoc->zawartoscStrony()->childCount(), p.widgety);
    // Each page must render to a non-empty image.
    const tk::Image obraz = pomoc->okno()->render();
    EXPECT_FALSE(obraz.empty());
    // Whatever widens the page scrolls, and the pane keeps its floor width.
    EXPECT_GE(pomoc->przewijacz()->contentSize().w, pomoc->przewijacz()->viewport().w);
    // An offset of 1 << 30 on both axes is clamped, and the window is drawn again at that offset.
    pomoc->przewijacz()->setScrollOffset({1 << 30, 1 << 30});
    pomoc->okno()->render();
  }
}

// Random pages of markup pieces and stray bytes, drawn headless.
TEST_F(OknoPomocTest, LosoweStronyNieWywracajaOkna) {
  // The pieces mix valid and damaged markup, known picture ids, blanks, several line breaks and a
  // few single bytes. Random concatenation joins them into lines of any shape.
  const std::vector<std::string> kawalki{
      "##TYT#1#", "##TYT#2#",       "##TYT#3#",           "##IMG#L#", "##IMG#C#", "##tyt#1#", "##IMG#",
      "#",        "doc_int_filter", "doc_pl_dodaj_karte", " ",        "\t",       "\n",       "\r",
      "\r\n",     "\xe2\x80\xa8",   "\xc2\xa0",           "słowo",    "\xff",     "- ",       "W"};
  // The fixed seed gives the same pages on every run.
  std::mt19937 los(24);
  auto pomoc = utworz([&los, &kawalki](const std::string& id) -> std::optional<std::string> {
    // Only English ids get text, so there are no Polish pages. Each English page is made of 0 to
    // 399 random pieces.
    if (id.rfind("pomoc_en_", 0) != 0) return std::nullopt;
    std::string t;
    const int n = int(los() % 400);
    for (int i = 0; i < n; ++i) t += kawalki[los() % kawalki.size()];
    return t;
  });
  // All 14 English ids give a page, including a page whose text came out empty.
  ASSERT_EQ(pomoc->aktualneStrony().size(), 14u);
  for (std::uint32_t i = 0; i < 14; ++i) {
    pomoc->pokazStrone(i);
    idle();
    // The widget count must equal the number of elements the parsed page reports.
    const auto elementy = pomoc->aktualneStrony()[i].elementy();
    EXPECT_EQ(pomoc->zawartoscStrony()->childCount(), int(elementy.size()));
    pomoc->okno()->render();
  }
}

// ---- pictures for a person to look at (written when TK_RENDER_DIR is set)

TEST_F(OknoPomocTest, ObrazyOknaPoAngielskuIPolskuPrzy96I144Dpi) {
  for (const int dpi : {96, 144}) {
    for (const std::string jezyk : {"en", "pl"}) {
      SCOPED_TRACE(jezyk + " " + std::to_string(dpi));
      // The DPI override takes effect only after themeChanged. The language is then set in both
      // the application and the configuration before the window is built.
      app().setDpiOverride(dpi);
      tk::themeChanged();
      app().setLanguage(jezyk);
      konfiguracja().jezyk = jezyk;
      auto pomoc = utworz();
      // render names the picture by language and DPI, and writes it when TK_RENDER_DIR is set.
      const tk::Image obraz = render(pomoc->okno(), "okno_pomoc_" + jezyk + "_" + std::to_string(dpi));
      // The width scales with the DPI: 1320 × 144 / 96 = 1980 pixels at 144 DPI.
      EXPECT_EQ(obraz.width(), 1320 * dpi / 96);
      EXPECT_EQ(pomoc->okno()->caption(), tk::tr("HELP_WIN_TITLE"));
      // The floor width is in device pixels whatever the DPI.
      EXPECT_GE(pomoc->przewijacz()->contentSize().w, 580);
    }
  }
}

}  // namespace
}  // namespace velmora
