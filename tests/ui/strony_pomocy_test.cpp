// Every built-in help page of both languages shown by the help window itself:
// the page list, and for every page line the widget the window makes of it,
// against the expected line kinds in tests/data/help_pages.

#include <string>
#include <vector>

#include "help_page_expectations.h"
#include "toolkit/base/resources.h"
#include "toolkit/base/utf.h"
#include "toolkit/gui/widgets/image_widget.h"
#include "toolkit/gui/widgets/label.h"
#include "toolkit/gui/widgets/layouts.h"
#include "toolkit/gui/widgets/string_list.h"
#include "ui/okno_pomoc.h"
#include "ui_fixture.h"

namespace velmora {
namespace {

// Opens one parent window for the help window and turns each page widget back into the line kind
// used by the expectation files.
class StronyPomocyTest : public test::UiFixture {
 protected:
  // Opens the parent window on the first call only, so both language passes of the test reuse the
  // same one.
  tk::Window* glowne() {
    if (!glowne_) glowne_ = open(std::make_unique<tk::Widget>());
    return glowne_;
  }

  // What the widget shows, in the expectation files' terms.
  static test::ExpectedLine rodzaj(tk::Widget* w) {
    // The centre test needs every bit of kAlignCenter, so an image with only one centring bit
    // counts as imgL. The image name goes into rest so it can be looked up among the embedded
    // resources later.
    if (auto* o = dynamic_cast<tk::ImageWidget*>(w)) {
      return {(o->alignment() & tk::kAlignCenter) == tk::kAlignCenter ? "imgC" : "imgL", false, o->image()};
    }
    if (auto* m = dynamic_cast<tk::MultiLineLabel*>(w)) {
      const std::string t = tk::toUtf8(m->text());
      // A label holding a single space stands for an empty line of the page. Text starting with "-
      // ", such as "- Save", counts as a list item.
      if (t == " ") return {"blank", false, ""};
      return {t.starts_with("- ") ? "item" : "text", false, t};
    }
    // All heading levels map to one kind because the widget does not say which level it is.
    if (auto* l = dynamic_cast<tk::TextLabel*>(w)) return {"heading", false, tk::toUtf8(l->text())};
    // An unknown widget type gives "?", which fails the kind comparison unless a file expects "?".
    return {"?", false, ""};
  }

 private:
  tk::Window* glowne_ = nullptr;
};

TEST_F(StronyPomocyTest, KazdaStronaObuJezykowPokazujeSieLiniaPoLinii) {
  for (const char* jezyk : {"pl", "en"}) {
    SCOPED_TRACE(jezyk);
    // The configuration and the translator are both switched before the window is built, and the
    // window's own language is then checked against them.
    konfiguracja().jezyk = jezyk;
    tk::Translator::instance().setLanguage(jezyk);
    OknoPomoc pomoc(1320, 700, glowne(), nullptr);
    pomoc.pokaz(glowne());
    idle();
    ASSERT_EQ(pomoc.jezyk(), jezyk);
    tk::StringList* menu = pomoc.menuPomocy();
    ASSERT_EQ(menu->adapter().count(), OknoPomoc::kLiczbaStron);

    // Pages are numbered from 1 for idStrony, while the page list and pokazStrone take the index p
    // - 1.
    for (int p = 1; p <= OknoPomoc::kLiczbaStron; ++p) {
      const std::string id = OknoPomoc::idStrony(jezyk, p);
      SCOPED_TRACE(id);
      std::size_t linie = 0;
      std::vector<test::ExpectedLine> oczekiwane;
      std::string blad;
      // The reader fills the line count and the per-line expectations; on failure blad holds the
      // reason that gets printed.
      ASSERT_TRUE(test::readHelpPageExpectations(id, linie, oczekiwane, blad)) << blad;
      ASSERT_EQ(oczekiwane.size(), linie);
      ASSERT_EQ(oczekiwane.front().kind, "title");
      // The page list holds the titles in table order.
      EXPECT_EQ(tk::toUtf8(menu->adapter().item(p - 1)), oczekiwane.front().rest);

      pomoc.pokazStrone(static_cast<std::uint32_t>(p - 1));
      idle();
      tk::VerticalLayout* z = pomoc.zawartoscStrony();
      // The body therefore has one child per line after the title, so a 10-line file needs 9
      // children.
      ASSERT_EQ(static_cast<std::size_t>(z->childCount()) + 1, linie);
      // Child i - 1 is compared with expectation i; messages print i + 1 so they match the file's
      // 1-based line numbers.
      for (std::size_t i = 1; i < linie; ++i) {
        const test::ExpectedLine got = rodzaj(z->child(static_cast<int>(i - 1)));
        const test::ExpectedLine& want = oczekiwane[i];
        const bool naglowek = want.kind == "h1" || want.kind == "h2" || want.kind == "h3";
        EXPECT_EQ(got.kind, naglowek ? "heading" : want.kind) << "line " << i + 1;
        // Only lines marked exact have their text compared; for the other lines only the kind is
        // checked.
        if (want.exact) {
          EXPECT_EQ(got.rest, want.rest) << "line " << i + 1;
        }
        EXPECT_EQ(got.rest.find_first_of("\t\r"), std::string::npos) << "line " << i + 1;
        if (got.kind == "imgC" || got.kind == "imgL") {
          // Every picture must be an embedded resource from help_img and must lay out with a
          // non-zero height.
          const tk::EmbeddedResource* e = tk::ResourceRegistry::instance().find(got.rest);
          ASSERT_NE(e, nullptr) << "line " << i + 1 << ": no picture " << got.rest;
          EXPECT_EQ(e->directory, "help_img");
          EXPECT_GT(z->child(static_cast<int>(i - 1))->measuredHeight(), 0) << got.rest;
        }
      }
      // Two pages of each language for a person to look at (TK_RENDER_DIR).
      if (p == 2 || p == 12) {
        EXPECT_GT(render(pomoc.okno(), "help-" + id).width(), 0);
      }
    }
  }
}

}  // namespace
}  // namespace velmora
