// The help window's entry points as the main window calls them.

#include <SDL.h>

#include <memory>

#include "ui/okno_pomoc.h"
#include "ui_fixture.h"

namespace velmora {
namespace {

class OknoPomocTest : public test::UiFixture {};

TEST_F(OknoPomocTest, PokazBudujeRazZamkniecieZapominaIPonownePokazBudujeNowe) {
  tk::Window* glowne = open(std::make_unique<tk::Widget>());
  OknoPomoc pomoc(1320, 600, glowne, nullptr);
  EXPECT_EQ(pomoc.okno(), nullptr);
  pomoc.zamknij();

  pomoc.pokaz(glowne);
  idle();
  tk::Window* pierwsze = pomoc.okno();
  ASSERT_NE(pierwsze, nullptr);
  EXPECT_TRUE(pierwsze->isOpen());
  EXPECT_EQ(pierwsze->caption(), U"Help");
  EXPECT_EQ(pierwsze->parent(), glowne);
  EXPECT_FALSE(pierwsze->isModal());
  pomoc.pokaz(glowne);
  EXPECT_EQ(pomoc.okno(), pierwsze);

  key(pierwsze, SDLK_ESCAPE);
  EXPECT_EQ(pomoc.okno(), nullptr);
  EXPECT_FALSE(isOpenWindow(pierwsze));

  pomoc.pokaz(glowne);
  idle();
  ASSERT_NE(pomoc.okno(), nullptr);
  EXPECT_TRUE(pomoc.okno()->isOpen());
  pomoc.zamknij();
  idle();
  EXPECT_EQ(pomoc.okno(), nullptr);
}

TEST_F(OknoPomocTest, ZmianaJezykaZmieniaTytulAStronaZostaje) {
  tk::Window* glowne = open(std::make_unique<tk::Widget>());
  OknoPomoc pomoc(1320, 600, glowne, nullptr);
  pomoc.pokaz(glowne);
  pomoc.pokazStrone(3);
  app().setLanguage("pl");
  const std::u32string polski = tk::tr("HELP_WIN_TITLE");
  EXPECT_NE(pomoc.okno()->caption(), polski);
  pomoc.zmienionoJezyk();
  EXPECT_EQ(pomoc.okno()->caption(), polski);
  EXPECT_EQ(pomoc.strona(), 3);
  app().setLanguage("en");
  pomoc.przetlumacz();
  EXPECT_EQ(pomoc.okno()->caption(), U"Help");
}

TEST_F(OknoPomocTest, ZniszczenieObiektuZamykaJegoOkno) {
  tk::Window* glowne = open(std::make_unique<tk::Widget>());
  tk::Window* okno = nullptr;
  {
    OknoPomoc pomoc(1320, 600, glowne, nullptr);
    pomoc.pokaz(glowne);
    okno = pomoc.okno();
  }
  idle();
  EXPECT_FALSE(isOpenWindow(okno));
}

}  // namespace
}  // namespace velmora
