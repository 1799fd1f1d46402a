// The load-warnings window: its build, the numbered list and its lifecycle.

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "toolkit/gui/widgets/buttons.h"
#include "toolkit/gui/widgets/edit_box.h"
#include "toolkit/gui/widgets/label.h"
#include "ui/kontrolki.h"
#include "ui/okno_ostrzezen.h"
#include "ui_fixture.h"

namespace velmora {
namespace {

// Each test builds its own `OknoOstrzezen` with this 800x600 main window as parent and checks
// whether the main window gets blocked.
class OknoOstrzezenTest : public test::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    glowne = open(std::make_unique<tk::Widget>(), 800, 600);
  }

  static tk::EditBox* edytor(const OknoOstrzezen& o) {
    // Dereferences `o.okno()`, so use these helpers only while the window exists.
    return o.okno()->mainWidget()->findById<tk::EditBox>("_ebOstrzezenia");
  }
  static tk::Button* ok(const OknoOstrzezen& o) { return o.okno()->mainWidget()->findById<tk::Button>("_btOK"); }

  tk::Window* glowne = nullptr;
};

TEST_F(OknoOstrzezenTest, KonstrukcjaBudujeOknoBezPokazywania) {
  OknoOstrzezen o(650, 400, glowne);
  tk::Window* okno = o.okno();
  ASSERT_NE(okno, nullptr);
  // Construction builds the window but leaves it closed, so the parent stays unblocked until
  // `pokaz`.
  EXPECT_FALSE(okno->isOpen());
  EXPECT_EQ(okno->caption(), U"Warnings");
  EXPECT_EQ(okno->icon(), "o_programie");
  EXPECT_EQ(okno->parent(), glowne);
  // Exactly these two flags, no others.
  EXPECT_EQ(okno->flags(), unsigned(tk::kWindowModal | tk::kWindowGrowToContent));
  EXPECT_FALSE(app().isBlocked(glowne));

  tk::Widget* korzen = okno->mainWidget();
  ASSERT_NE(dynamic_cast<VerticalLayoutWithKeyTracking*>(korzen), nullptr);
  EXPECT_EQ(korzen->margins(), tk::Insets(4, 4, 4, 4));
  // Three text labels, the editor, the line before navigation, and the button row.
  ASSERT_EQ(korzen->childCount(), 6);
  const std::u32string etykiety[] = {U"There was errors/warnings while project file loading.",
                                     U"File is loaded but some informations may have lost.",
                                     U"If you have project file backup maybe you should use it."};
  for (int i = 0; i < 3; ++i) {
    auto* t = dynamic_cast<tk::TextLabel*>(korzen->child(i));
    ASSERT_NE(t, nullptr);
    // All three labels share one id.
    EXPECT_EQ(t->id(), "_twInformacjaOOstrzezeniach");
    EXPECT_EQ(t->text(), etykiety[i]);
  }
  EXPECT_EQ(korzen->child(3), edytor(o));
  EXPECT_TRUE(edytor(o)->text().empty());
  EXPECT_FALSE(edytor(o)->isReadOnly());
  EXPECT_NE(edytor(o)->popupMenu(), nullptr);
  EXPECT_NE(dynamic_cast<LiniaPrzedNawigacja*>(korzen->child(4)), nullptr);
  EXPECT_EQ(korzen->child(4)->id(), "liniaPrzedNawigacja");
  // OK sits inside the button row, not directly under the root.
  EXPECT_EQ(ok(o)->parent(), korzen->child(5));
  EXPECT_EQ(ok(o)->text(), tk::tr("BUTTON_OK"));
}

struct PrzypadekListy {
  const char* nazwa;
  std::vector<std::u32string> ostrzezenia;
  std::u32string tekst;
};

// Each warning becomes "Warning i:", its own text with any line breaks kept, then a blank line;
// numbering starts at 0 and an empty list leaves the editor empty.
TEST_F(OknoOstrzezenTest, OstrzezeniaNumerowaneOdZeraKazdeZDwiemaLiniami) {
  const PrzypadekListy przypadki[] = {
      {"one", {U"Card 7 has no state."}, U"Warning 0:\nCard 7 has no state.\n\n"},
      {"two, one with line breaks of its own",
       {U"first\nsecond line", U"third"},
       U"Warning 0:\nfirst\nsecond line\n\nWarning 1:\nthird\n\n"},
      {"none", {}, U""},
  };
  for (const PrzypadekListy& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    OknoOstrzezen o(650, 400, glowne);
    o.pokazOstrzezenia(p.ostrzezenia);
    // Filling the list does not open the window.
    EXPECT_FALSE(o.okno()->isOpen());
    EXPECT_EQ(edytor(o)->text(), p.tekst);
  }
}

TEST_F(OknoOstrzezenTest, PokazaneJestModalneADalszeOstrzezeniaDochodzaOdZera) {
  OknoOstrzezen o(650, 400, glowne);
  o.pokazOstrzezenia({U"a", U"b"});
  o.pokaz();
  idle();
  tk::Window* okno = o.okno();
  ASSERT_TRUE(okno->isOpen());
  EXPECT_TRUE(app().isBlocked(glowne));
  EXPECT_FALSE(app().isBlocked(okno));
  EXPECT_GE(okno->size().w, 650);
  EXPECT_GE(okno->size().h, 400);

  // A later call appends to the open window's text and numbers its warnings from 0 again.
  o.pokazOstrzezenia({U"c"});
  EXPECT_EQ(o.okno(), okno);
  EXPECT_EQ(edytor(o)->text(), U"Warning 0:\na\n\nWarning 1:\nb\n\nWarning 0:\nc\n\n");

  // The editor fills the width and what the other rows leave; OK takes the
  // right-hand share of its row.
  tk::Widget* korzen = okno->mainWidget();
  EXPECT_EQ(edytor(o)->rect().w, korzen->contentRect().w);
  int wysokosci = 0;
  for (int i = 0; i < korzen->childCount(); ++i) wysokosci += korzen->child(i)->rect().h;
  // The rows' heights add up to the content height, so the editor takes all the height the others
  // leave.
  EXPECT_EQ(wysokosci, korzen->contentRect().h);
  EXPECT_GT(ok(o)->rect().x, korzen->contentRect().x + korzen->contentRect().w / 3);
  EXPECT_EQ(ok(o)->rect().right(), korzen->contentRect().right());
  render(okno, "okno_ostrzezen");
}

TEST_F(OknoOstrzezenTest, ZamknieciePrzezEscapeOKIKrzyzykZapominaOkno) {
  enum class Jak { Escape, OK, Krzyzyk };
  for (Jak jak : {Jak::Escape, Jak::OK, Jak::Krzyzyk}) {
    // Traces 0, 1 and 2 for Escape, OK and the close control.
    SCOPED_TRACE(int(jak));
    OknoOstrzezen o(650, 400, glowne);
    o.pokazOstrzezenia({U"old"});
    o.pokaz();
    idle();
    tk::Window* okno = o.okno();
    switch (jak) {
      case Jak::Escape:
        // Only the release closes, wherever the focus is.
        edytor(o)->setFocus();
        keyDown(okno, SDLK_ESCAPE);
        EXPECT_TRUE(okno->isOpen());
        keyUp(okno, SDLK_ESCAPE);
        break;
      case Jak::OK:
        click(ok(o));
        break;
      case Jak::Krzyzyk:
        app().deliverCloseRequest(okno);
        idle();
        break;
    }
    // Each close path releases the toolkit window and unblocks the main window.
    EXPECT_EQ(o.okno(), nullptr);
    EXPECT_FALSE(isOpenWindow(okno));
    EXPECT_FALSE(app().isBlocked(glowne));
    // With no window, `przetlumacz` and `zamknij` do nothing and build no window.
    o.przetlumacz();
    o.zamknij();
    EXPECT_EQ(o.okno(), nullptr);

    // The next load lists only its own warnings.
    o.pokazOstrzezenia({U"new"});
    // Filling the list builds a new, closed window when none exists.
    ASSERT_NE(o.okno(), nullptr);
    EXPECT_EQ(edytor(o)->text(), U"Warning 0:\nnew\n\n");
    o.pokaz();
    idle();
    EXPECT_TRUE(o.okno()->isOpen());
    o.zamknij();
    idle();
  }
}

TEST_F(OknoOstrzezenTest, TytulPoZmianieJezykaDopieroPoPrzetlumacz) {
  OknoOstrzezen o(650, 400, glowne);
  o.pokaz();
  app().setLanguage("pl");
  const std::u32string polski = tk::tr("WARNINGS_WIN_TITLE");
  // Guards the test: if the two languages shared a caption, the checks below would prove nothing.
  ASSERT_NE(polski, U"Warnings");
  EXPECT_EQ(o.okno()->caption(), U"Warnings");
  o.przetlumacz();
  EXPECT_EQ(o.okno()->caption(), polski);
  // Warnings appended now use the word of the new language.
  o.pokazOstrzezenia({U"x"});
  // The header word comes from the current translation, so only warnings added after the switch
  // use it.
  EXPECT_EQ(edytor(o)->text(), tk::tr("WARNINGS_WIN_WARNINIG_TITLE") + U" 0:\nx\n\n");
  // Restored by hand, since this fixture has no teardown that resets the language.
  app().setLanguage("en");
}

// Destroying the object closes its open window and unblocks the main window.
TEST_F(OknoOstrzezenTest, ZniszczenieObiektuZamykaJegoOkno) {
  tk::Window* okno = nullptr;
  {
    OknoOstrzezen o(650, 400, glowne);
    o.pokaz();
    idle();
    okno = o.okno();
  }
  idle();
  EXPECT_FALSE(isOpenWindow(okno));
  EXPECT_FALSE(app().isBlocked(glowne));
}

}  // namespace
}  // namespace velmora
