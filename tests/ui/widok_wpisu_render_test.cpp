// Cards of every type in a column, drawn at two densities and in the three
// colourings. With TK_RENDER_DIR set the pictures are written there as
// card-<colouring>-<dpi>.png.

#include <cstdint>
#include <string>
#include <vector>

#include "core/konfiguracja.h"
#include "toolkit/gui/graphics/image.h"
#include "toolkit/gui/theme/theme.h"
#include "ui/lista_widokow_kart.h"
#include "widok_wpisu_fixture.h"

namespace velmora::test {
namespace {

// The shared fixture, with no changes.
class WidokWpisuRenderTest : public WidokWpisuFixture {};

// The image is stored row by row, width pixels per row, so (x, y) is at index y * width + x; there
// is no bounds check, so callers keep x and y inside the image.
std::uint32_t piksel(const tk::Image& obraz, int x, int y) { return obraz.pixels()[y * obraz.width() + x]; }

TEST_F(WidokWpisuRenderTest, CardsOfEveryTypeAreDrawnInTheirColours) {
  const struct {
    KoloryWpisow kolory;
    const char* nazwa;
  } kolorowania[] = {{KoloryWpisow::DOMYSLNE, "default"},
                     {KoloryWpisow::WG_TYPU_STONOWANE, "toned"},
                     {KoloryWpisow::WG_TYPU_INTENSYWNE, "intensive"}};
  // One card per type code, 1 to 32, each with its own title.
  const struct {
    std::uint64_t typ;
    const char32_t* tytul;
  } karty[] = {{1, U"Crash when the project file is read-only"},
               {2, U"Login screen"},
               {4, U"Build on the new compiler"},
               {8, U"Release 1.3"},
               {16, U"Ask the users about the filter"},
               {32, U"First public beta: every column pages and the in-progress alert"}};
  // The cards are made once; each density and colouring shows them in a fresh column window.
  for (const auto& k : karty) nowaKarta(k.tytul)->ustawTyp(k.typ);

  for (int dpi : {96, 144}) {
    for (const auto& kol : kolorowania) {
      const std::string nazwa = std::string("card-") + kol.nazwa + "-" + std::to_string(dpi);
      SCOPED_TRACE(nazwa);
      // The colouring is set in the configuration before themeChanged, so the column is drawn with
      // it.
      konfiguracja().koloryWpisow = kol.kolory;
      app().setDpiOverride(dpi);
      tk::themeChanged();
      OknoWpisow* kolumna = pokazKolumne(300, 760);
      ASSERT_EQ(kolumna->liczbaWidokow(), 6);
      const tk::Image obraz = render(okno(), nazwa);

      // Each card's box is drawn: its left edge strip differs from the empty
      // list below the cards, and the cards differ from each other only when
      // coloured by type.
      const tk::Rect ostatni = kolumna->widok(5)->rect();
      const tk::Rect obszar = kolumna->przewijacz()->boxRect();
      // At least 20 px of empty list lies below the last card, so the background sample 10 px
      // below it falls in that empty area.
      ASSERT_LT(ostatni.bottom() + 20, obszar.bottom());
      const std::uint32_t tlo = piksel(obraz, ostatni.x + 10, ostatni.bottom() + 10);
      std::vector<std::uint32_t> kolory;
      for (int i = 0; i < 6; ++i) {
        WidokWpisu* w = kolumna->widok(i);
        EXPECT_GT(w->rect().h, 0) << i;
        const tk::Rect b = w->boxRect();
        // Each card is sampled 3 px inside its box's right edge at half its height.
        kolory.push_back(piksel(obraz, b.right() - 3, b.y + b.h / 2));
        EXPECT_NE(kolory.back(), tlo) << i;
      }
      // The checked pairs must all differ; with the default colouring the cards share one colour,
      // so this comes out false.
      const bool rozne = kolory[0] != kolory[1] && kolory[1] != kolory[2] && kolory[0] != kolory[3];
      EXPECT_EQ(rozne, kol.kolory != KoloryWpisow::DOMYSLNE);
      okno()->close();
      idle();
    }
  }
}

TEST_F(WidokWpisuRenderTest, TheTitleLineGrowsWithTheDensity) {
  nowaKarta(U"Login screen");
  std::vector<int> wysokosci;
  for (int dpi : {96, 144}) {
    app().setDpiOverride(dpi);
    tk::themeChanged();
    OknoWpisow* kolumna = pokazKolumne(300, 300);
    ASSERT_EQ(kolumna->liczbaWidokow(), 1);
    wysokosci.push_back(kolumna->widok(0)->findById("twTytul")->rect().h);
    okno()->close();
    idle();
  }
  // At 144 DPI, 1.5 times 96, the title line must be more than 6/5 as tall; with integer division
  // a 20 px line at 96 needs more than 24 px.
  EXPECT_GT(wysokosci[1], wysokosci[0] * 6 / 5);
}

TEST_F(WidokWpisuRenderTest, PopupMenuOfACardWithoutDescription) {
  nowaKarta(U"Login screen");
  // The second card has a description; the first, whose menu is opened, has none.
  nowaKarta(U"Release 1.3")->ustawOpis(U"Tag, build, upload");
  for (int dpi : {96, 144}) {
    app().setDpiOverride(dpi);
    tk::themeChanged();
    OknoWpisow* kolumna = pokazKolumne(300, 460);
    tk::PopupMenuView* menu = otworzMenu(kolumna->widok(0));
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->itemCount(), 19);
    // With no description to copy, that menu item is disabled.
    EXPECT_FALSE(menu->item(pozycja(*menu, U"Copy description to clipboard")).enabled);
    render(okno(), "card-menu-" + std::to_string(dpi));
    okno()->close();
    idle();
  }
}

}  // namespace
}  // namespace velmora::test
