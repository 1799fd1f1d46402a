// The shared window base: building on demand, forgetting on close, Escape on
// release, retitling, and closing without handlers when the object goes.

#include <SDL.h>

#include <memory>
#include <string>

#include "toolkit/base/translator.h"
#include "toolkit/gui/widgets/label.h"
#include "ui/kontrolki.h"
#include "ui/okno_bazowe.h"
#include "ui_fixture.h"

namespace velmora::test {
namespace {

class OknoProbne : public OknoBazowe {
 public:
  // No parent, a resizable flag, a 300 by 200 size and 4-pixel insets on every side. The title is
  // given as a key, and the tests compare the caption with tk::tr of that key, so the caption
  // follows the active translation.
  explicit OknoProbne(tk::Window* rodzic)
      : OknoBazowe({"HELP_WIN_TITLE", "pomoc", tk::kWindowResizable, 300, 200, tk::Insets(4, 4, 4, 4)}, rodzic) {}
  using OknoBazowe::zbuduj;
  // Counts calls to zbudujZawartosc, so a test can tell a fresh build from reuse of the window
  // already built.
  int budowy = 0;
  int zapomniane = 0;
  int poBudowie = 0;
  tk::TextLabel* etykieta = nullptr;

 private:
  // Runs once per build. Keeping the label pointer lets the test see zapomnij clear it and a later
  // build set it again.
  void zbudujZawartosc(VerticalLayoutWithKeyTracking& korzen) override {
    ++budowy;
    etykieta = korzen.add(std::make_unique<tk::TextLabel>("_tw", U"x"));
  }
  void poZbudowaniu() override { ++poBudowie; }
  // Clears the label, because after a close the widgets it pointed into are gone; the count shows
  // how many closes reached the object.
  void zapomnij() override {
    ++zapomniane;
    etykieta = nullptr;
  }
};

class OknoBazoweTest : public UiFixture {};

// One object goes through show, show again, close and show: the build count goes 1, stays 1, then
// becomes 2.
TEST_F(OknoBazoweTest, BuildsOnShowForgetsOnCloseAndBuildsAgain) {
  OknoProbne okno(nullptr);
  EXPECT_EQ(okno.okno(), nullptr);
  okno.pokaz();
  ASSERT_NE(okno.okno(), nullptr);
  EXPECT_EQ(okno.okno()->caption(), tk::tr("HELP_WIN_TITLE"));
  EXPECT_EQ(okno.okno()->icon(), "pomoc");
  EXPECT_EQ(okno.budowy, 1);
  EXPECT_EQ(okno.poBudowie, 1);
  tk::Window* pierwsze = okno.okno();
  okno.pokaz();  // shown again: the same window
  EXPECT_EQ(okno.okno(), pierwsze);
  EXPECT_EQ(okno.budowy, 1);

  okno.zamknij();
  EXPECT_EQ(okno.okno(), nullptr);
  EXPECT_EQ(okno.zapomniane, 1);
  EXPECT_EQ(okno.etykieta, nullptr);
  // Idle between the close and the new show, so the closed window is disposed before another is
  // built.
  idle();
  okno.pokaz();
  EXPECT_EQ(okno.budowy, 2);
  EXPECT_NE(okno.etykieta, nullptr);
}

TEST_F(OknoBazoweTest, EscapeClosesOnReleaseOnly) {
  OknoProbne okno(nullptr);
  okno.pokaz();
  tk::Window* w = okno.okno();
  // Key down alone leaves the same window open; only the matching key up closes it.
  keyDown(w, SDLK_ESCAPE);
  EXPECT_EQ(okno.okno(), w);
  keyUp(w, SDLK_ESCAPE);
  EXPECT_EQ(okno.okno(), nullptr);
  idle();
}

TEST_F(OknoBazoweTest, RetitlesInTheCurrentLanguage) {
  OknoProbne okno(nullptr);
  // With no window built, retitling must neither fail nor build one.
  okno.przetlumacz();  // nothing open: nothing happens
  okno.pokaz();
  tk::Window* w = okno.okno();
  // Overwriting the caption first proves that przetlumacz sets it again from the key rather than
  // leaving whatever is there.
  w->setCaption(U"stale");
  okno.przetlumacz();
  EXPECT_EQ(w->caption(), tk::tr("HELP_WIN_TITLE"));
}

TEST_F(OknoBazoweTest, ObjectGoingAwayClosesItsWindowWithoutItsHandlers) {
  auto okno = std::make_unique<OknoProbne>(nullptr);
  okno->pokaz();
  tk::WindowHandle h = okno->okno()->handle();
  int zapomniane = -1;
  // The handler would set the counter to 0. If the counter stays -1, the window was closed without
  // running the handlers connected to closed.
  const tk::Connection polaczenie = okno->okno()->closed.connect([&](tk::Window*) { zapomniane = 0; });
  okno.reset();
  idle();
  // The handle reading null after idle shows that the window was really disposed, not merely
  // hidden.
  EXPECT_EQ(h.get(), nullptr);
  EXPECT_EQ(zapomniane, -1);
}

TEST_F(OknoBazoweTest, WindowDestroyedBehindTheObjectsBackReadsAsClosed) {
  OknoProbne okno(nullptr);
  okno.pokaz();
  // The application may dispose of a window without its close handlers.
  okno.okno()->closed.clear();
  // With the close handlers cleared, the object gets no notice of the close. okno() still reading
  // null afterwards shows that the object checks the window itself, and pokaz must then build a
  // new one.
  okno.okno()->close();
  idle();
  EXPECT_EQ(okno.okno(), nullptr);
  okno.pokaz();
  EXPECT_NE(okno.okno(), nullptr);
}

}  // namespace
}  // namespace velmora::test
