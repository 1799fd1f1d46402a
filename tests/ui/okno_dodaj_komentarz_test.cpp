// The add-comment window of a card on the main window: the text it needs, OK
// with its record, and the ways out that change nothing.

#include <SDL.h>

#include "core/aktywnosc_wpisu.h"
#include "core/dokument.h"
#include "core/komentarz.h"
#include "core/wpis.h"
#include "glowne_okno_fixture.h"
#include "toolkit/base/utf.h"
#include "toolkit/gui/widgets/edit_box.h"
#include "ui/okno_dodaj_komentarz.h"

namespace velmora::test {
namespace {

// Every test starts with the main window built and one titled card in the new list. The counters
// record modification marks and the starting activity count, so bezZmian can compare against them.
class OknoDodajKomentarzTest : public GlowneOknoFixture {
 public:
  void SetUp() override {
    GlowneOknoFixture::SetUp();
    utworz();
    wpis_ = dok().zarejestrujNowyWpis(&dok().listaNowych);
    wpis_->ustawTytul(U"Logowanie");
    // Adds 1 only when the signal carries true, so a signal that the document is now clean does
    // not count.
    polaczenieOznaczen_ = dok().zmienionoZmodyfikowanieDokumentu.connect([this](bool z) { oznaczenia_ += z ? 1 : 0; });
    aktywnosci_ = dok().aktywnosci.liczba();
  }
  OknoDodajKomentarz* otworz() {
    // Idle after showing lets layout and focus settle before the test reads widgets or clicks
    // them.
    OknoDodajKomentarz* o = g().oknaDodawaniaKomentarza().pokazDla(wpis_);
    idle();
    return o;
  }
  // Nothing came of the window: no comment, no record, no mark.
  void bezZmian() {
    EXPECT_EQ(wpis_->liczbaKomentarzy(), 0u);
    EXPECT_EQ(dok().aktywnosci.liczba(), aktywnosci_);
    EXPECT_EQ(oznaczenia_, 0);
  }

  Wpis* wpis_ = nullptr;
  std::size_t aktywnosci_ = 0;
  int oznaczenia_ = 0;
  tk::Connection polaczenieOznaczen_;
};

TEST_F(OknoDodajKomentarzTest, OkNeedsTextAndAddsItAsTypedWithOneTime) {
  OknoDodajKomentarz* o = otworz();
  ASSERT_NE(o->okno(), nullptr);
  EXPECT_EQ(o->okno()->caption(), U"Add comment");
  tk::Widget* korzen = o->okno()->mainWidget();
  // The label joins "#", the card number and the title. For example, card 7 gives "#7: Logowanie".
  EXPECT_EQ(korzen->findById<tk::MultiLineLabel>("twNumerITytulWpisu")->text(),
            U"#" + tk::fromUtf8(std::to_string(wpis_->numer())) + U": Logowanie");
  EXPECT_FALSE(o->przyciskOK()->isEnabled());
  struct Przypadek {
    std::u32string tekst;
    bool ok;
  };
  // Text made only of whitespace, including no-break and em spaces, keeps OK disabled, and so does
  // empty text. Any visible character enables OK. The last case is the text that OK then adds.
  const Przypadek przypadki[] = {
      {U" ", false}, {U"\n\t \u00a0\u2003", false}, {U"x", true}, {U"", false}, {U"  Uwaga\n", true}};
  for (const Przypadek& p : przypadki) {
    o->edytor()->setText(p.tekst);
    EXPECT_EQ(o->przyciskOK()->isEnabled(), p.ok) << tk::toUtf8(p.tekst);
  }
  click(o->przyciskOK());
  ASSERT_EQ(wpis_->liczbaKomentarzy(), 1u);
  // The comment is stored exactly as typed: the leading spaces and the trailing newline are kept.
  EXPECT_EQ(wpis_->komentarz(0)->tekst(), U"  Uwaga\n");
  ASSERT_EQ(dok().aktywnosci.liczba(), aktywnosci_ + 1);
  auto* a = dynamic_cast<AktywnoscWpisDodanoKomentarz*>(dok().aktywnosci.aktywnosc(aktywnosci_));
  ASSERT_NE(a, nullptr);
  // Only one time is taken: the activity record's creation time equals the card's new modification
  // time.
  EXPECT_EQ(a->dataUtworzenia(), wpis_->dataModyfikacji());
  EXPECT_EQ(oznaczenia_, 1);
  // OK both adds the comment and closes the window.
  EXPECT_EQ(o->okno(), nullptr);

  // Shown again it comes back empty, OK disabled.
  o = otworz();
  EXPECT_EQ(o->edytor()->text(), U"");
  EXPECT_FALSE(o->przyciskOK()->isEnabled());
}

TEST_F(OknoDodajKomentarzTest, CancelAndEscapeOnReleaseCloseWithoutAComment) {
  OknoDodajKomentarz* o = otworz();
  o->edytor()->setText(U"porzucony");
  // Cancel is reached by its id, because the window offers no accessor for it.
  click(o->okno()->mainWidget()->findById("btAnuluj"));
  EXPECT_EQ(o->okno(), nullptr);
  bezZmian();

  o = otworz();
  EXPECT_EQ(o->edytor()->text(), U"");
  o->edytor()->setText(U"porzucony");
  tk::Window* w = o->okno();
  keyDown(w, SDLK_ESCAPE);
  EXPECT_NE(o->okno(), nullptr);  // only the release closes
  keyUp(w, SDLK_ESCAPE);
  // Idle lets the close started by the key release finish before okno() is read.
  idle();
  EXPECT_EQ(o->okno(), nullptr);
  bezZmian();
}

// In the multi-line editor, Return inserts a line break. The window stays open, and nothing is
// added or marked.
TEST_F(OknoDodajKomentarzTest, EnterIsALineBreakNotOk) {
  OknoDodajKomentarz* o = otworz();
  o->okno()->setFocus(o->edytor());
  type(o->okno(), U"a");
  key(o->okno(), SDLK_RETURN);
  type(o->okno(), U"b");
  EXPECT_NE(o->okno(), nullptr);
  EXPECT_EQ(o->edytor()->text(), U"a\nb");
  bezZmian();
}

}  // namespace
}  // namespace velmora::test
