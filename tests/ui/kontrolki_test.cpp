// The shared custom controls, measured and driven headless with the dark theme.

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "toolkit/base/utf.h"
#include "toolkit/gui/widgets/label.h"
#include "ui/kontrolki.h"
#include "ui_fixture.h"

namespace velmora {
namespace {

using test::UiFixture;

// Fixture with nothing of its own: each TEST_F on it gets UiFixture's setup, and the first test
// pins down what that setup provides, since later text and pixel checks rest on it.
class Kontrolki : public UiFixture {};

// Baseline of the fixture: the dark theme, English texts (the key resolves to "Warnings"), 96 dpi,
// a configuration object in place, and nothing logged while setting up.
TEST_F(Kontrolki, OprawaMaCiemnyMotywIAngielskieTeksty) {
  EXPECT_EQ(tk::currentTheme().id(), "theme_ciemny");
  EXPECT_EQ(tk::tr("WARNINGS_WIN_TITLE"), U"Warnings");
  EXPECT_EQ(tk::dpiInUse(), 96);
  ASSERT_NE(velmora::konfiguracja(), nullptr);
  EXPECT_TRUE(logged().empty());
}

// ---- CheckButton

TEST_F(Kontrolki, CheckButtonUstawieniaIPrzelaczaniePrzedSygnalemKlikniecia) {
  // The button is built from a translation key, so its text() is the translated "Warnings", not
  // the key.
  auto przycisk = std::make_unique<CheckButton>("cb", "WARNINGS_WIN_TITLE");
  CheckButton* cb = przycisk.get();
  EXPECT_EQ(cb->styleId(), "BUTTON_CHECK_TRANSPARENT");
  EXPECT_EQ(cb->margins(), tk::Insets(2, 2, 2, 2));
  EXPECT_EQ(cb->text(), U"Warnings");

  std::vector<std::string> przebieg;
  // checkChanged is connected as well as clicked so one trace records the order of both signals.
  const tk::Connection polaczenie =
      cb->checkChanged.connect([&](tk::Widget*, bool z) { przebieg.push_back(z ? "zaznaczony" : "odznaczony"); });
  // The handler reads the check state, so the trace shows whether the state had already flipped
  // when clicked fired.
  const tk::Connection polaczenie2 = cb->clicked.connect([&](tk::Widget* w) {
    przebieg.push_back(std::string("klik:") + (w->isChecked() ? "1" : "0"));
    return true;
  });
  // open takes ownership of the button; cb stays usable because the window now holds it.
  tk::Window* okno = open(std::move(przycisk));
  click(cb);
  click(cb);
  // Each click toggles first, then emits clicked with the new state, so the trace alternates and
  // the button ends unchecked.
  EXPECT_EQ(przebieg, (std::vector<std::string>{"zaznaczony", "klik:1", "odznaczony", "klik:0"}));
  EXPECT_FALSE(cb->isChecked());
  // Rendered after the second click, so the image shows the unchecked button.
  render(okno, "kontrolki_check_button");
}

// With no clicked listener the click falls through to the attached action: the button checks and
// actionTriggered fires once.
TEST_F(Kontrolki, CheckButtonBezSluchaczaUruchamiaAkcje) {
  auto przycisk = std::make_unique<CheckButton>("cb", "WARNINGS_WIN_TITLE");
  CheckButton* cb = przycisk.get();
  int wykonania = 0;
  cb->setAction(std::make_shared<tk::Action>(4242, "WARNINGS_WIN_TITLE"));
  const tk::Connection polaczenie = cb->actionTriggered.connect([&](tk::Widget*, const tk::Action& a) {
    // Adds one only for a trigger carrying this action's id 4242, so a trigger of any other action
    // leaves the count at zero.
    wykonania += a.id() == 4242;
    return true;
  });
  open(std::move(przycisk));
  click(cb);
  EXPECT_TRUE(cb->isChecked());
  EXPECT_EQ(wykonania, 1);
}

// ---- FlatImageButton

TEST_F(Kontrolki, FlatImageButtonUstawienia) {
  auto korzen = std::make_unique<tk::VerticalLayout>();
  // The button sits in a layout, so its wrap-sized rect comes from a real layout pass rather than
  // from the window's size.
  FlatImageButton* fb = korzen->add(std::make_unique<FlatImageButton>("fb", "blad_kol"));
  EXPECT_EQ(fb->styleId(), "TOOLBAR_BUTTON");
  EXPECT_EQ(fb->alignment(), tk::kAlignLeft | tk::kAlignTop);
  EXPECT_FALSE(fb->isFocusable());
  EXPECT_EQ(fb->layoutWidth(), tk::kWrap);
  EXPECT_EQ(fb->layoutHeight(), tk::kWrap);
  EXPECT_EQ(fb->image(), "blad_kol");
  int klikniecia = 0;
  // The pre-increment makes the result always true, so the handler both counts the click and
  // reports it handled.
  const tk::Connection polaczenie = fb->clicked.connect([&](tk::Widget*) { return ++klikniecia > 0; });
  tk::Window* okno = open(std::move(korzen));
  // Its size is its image plus the style's padding and margins, whatever the window.
  EXPECT_LT(fb->rect().w, 100);
  EXPECT_GT(fb->rect().w, 4);
  EXPECT_LT(fb->rect().h, 100);
  click(fb);
  EXPECT_EQ(klikniecia, 1);
  // The button is not focusable, so clicking it leaves no widget focused.
  EXPECT_EQ(okno->focusedWidget(), nullptr);
}

// ---- ImageRadioButton

// Three radio buttons, a check button beside them and a second group elsewhere.
class GrupaRadiowa : public UiFixture {
 protected:
  // Builds one row with r0, r1, r2 and a checked CheckButton, plus a second row with a checked
  // radio button; only the three radio buttons get listeners.
  void SetUp() override {
    UiFixture::SetUp();
    auto korzen = std::make_unique<tk::VerticalLayout>();
    auto* rzad = korzen->add(std::make_unique<tk::HorizontalLayout>());
    for (const char* id : {"r0", "r1", "r2"})
      przyciski.push_back(rzad->add(std::make_unique<ImageRadioButton>(id, "blad_kol")));
    obcy = rzad->add(std::make_unique<CheckButton>("obcy", "WARNINGS_WIN_TITLE"));
    // Checked before the tests, so a group that wrongly reached this button would visibly uncheck
    // it.
    obcy->setChecked(true);
    auto* drugi = korzen->add(std::make_unique<tk::HorizontalLayout>());
    inny = drugi->add(std::make_unique<ImageRadioButton>("inny", "blad_kol"));
    // Checked in the other row for the same reason: a click in the first row must leave it
    // checked.
    inny->setChecked(true);
    for (ImageRadioButton* b : przyciski) {
      // The connections are kept in polaczenia for the fixture's lifetime, so the listeners
      // outlive SetUp.
      polaczenia.push_back(
          b->checkChanged.connect([this](tk::Widget* w, bool z) { sygnaly.emplace_back(w->id(), z); }));
      polaczenia.push_back(b->clicked.connect([this](tk::Widget*) { return ++klikniecia > 0; }));
    }
    okno = open(std::move(korzen));
    // Signals raised while the window opens are dropped, so each test sees only the ones it
    // causes.
    sygnaly.clear();
  }

  // Check states of r0, r1, r2 in that order, the form every expectation compares against.
  std::vector<bool> stany() const {
    std::vector<bool> s;
    for (ImageRadioButton* b : przyciski) s.push_back(b->isChecked());
    return s;
  }

  std::vector<ImageRadioButton*> przyciski;
  CheckButton* obcy = nullptr;
  ImageRadioButton* inny = nullptr;
  tk::Window* okno = nullptr;
  // Pairs of button id and new check state, in the order checkChanged fired.
  std::vector<std::pair<std::string, bool>> sygnaly;
  // Counts clicked on the three radio buttons only.
  int klikniecia = 0;
  std::vector<tk::Connection> polaczenia;
};

// Same style and margins as CheckButton, checkable, and moznaOdznaczyc starts false.
TEST_F(GrupaRadiowa, UstawieniaPrzycisku) {
  EXPECT_EQ(przyciski[0]->styleId(), "BUTTON_CHECK_TRANSPARENT");
  EXPECT_EQ(przyciski[0]->margins(), tk::Insets(2, 2, 2, 2));
  EXPECT_TRUE(przyciski[0]->isCheckable());
  EXPECT_FALSE(przyciski[0]->moznaOdznaczyc);
}

// Clicking r2 after r0 unchecks r0, yet only newly checked buttons signal: there is no ("r0",
// false) entry.
TEST_F(GrupaRadiowa, KlikniecieZaznaczaJedenISygnalizujeTylkoOn) {
  click(przyciski[0]);
  EXPECT_EQ(stany(), (std::vector<bool>{true, false, false}));
  click(przyciski[2]);
  EXPECT_EQ(stany(), (std::vector<bool>{false, false, true}));
  using S = std::vector<std::pair<std::string, bool>>;
  EXPECT_EQ(sygnaly, (S{{"r0", true}, {"r2", true}}));
  EXPECT_EQ(klikniecia, 2);
  // Other widgets of the parent and buttons of another parent are not the group.
  EXPECT_TRUE(obcy->isChecked());
  EXPECT_TRUE(inny->isChecked());
  render(okno, "kontrolki_grupa_radiowa");
}

// With moznaOdznaczyc false, a click on the already checked r1 keeps it checked and emits no
// checkChanged, while clicked still fires, giving two clicks.
TEST_F(GrupaRadiowa, KlikniecieZaznaczonegoZaleznieOdMoznaOdznaczyc) {
  click(przyciski[1]);
  sygnaly.clear();
  click(przyciski[1]);
  EXPECT_EQ(stany(), (std::vector<bool>{false, true, false}));
  EXPECT_TRUE(sygnaly.empty());
  EXPECT_EQ(klikniecia, 2);

  // Once every button may uncheck, a click on checked r1 unchecks it, leaving the group with none
  // checked and one signal.
  for (ImageRadioButton* b : przyciski) b->moznaOdznaczyc = true;
  click(przyciski[1]);
  EXPECT_EQ(stany(), (std::vector<bool>{false, false, false}));
  using S = std::vector<std::pair<std::string, bool>>;
  EXPECT_EQ(sygnaly, (S{{"r1", false}}));
  // An unchecked button of such a group still checks on a click.
  click(przyciski[0]);
  EXPECT_EQ(stany(), (std::vector<bool>{true, false, false}));
}

// setChecked from code clears the neighbours like a click does, again without a signal for the
// cleared button; it returns true only when the state changed, and it never emits clicked.
TEST_F(GrupaRadiowa, ZaznaczenieWKodzieOdznaczaSasiadowJednymSygnalem) {
  przyciski[0]->setChecked(true);
  przyciski[2]->setChecked(true);
  EXPECT_EQ(stany(), (std::vector<bool>{false, false, true}));
  using S = std::vector<std::pair<std::string, bool>>;
  EXPECT_EQ(sygnaly, (S{{"r0", true}, {"r2", true}}));
  sygnaly.clear();
  EXPECT_FALSE(przyciski[2]->setChecked(true));
  EXPECT_TRUE(sygnaly.empty());
  EXPECT_TRUE(przyciski[2]->setChecked(false));
  EXPECT_EQ(sygnaly, (S{{"r2", false}}));
  EXPECT_EQ(klikniecia, 0);
}

// Plain TEST with no fixture: a button without a parent has no group, so odznaczPozostale has
// nothing to clear and setChecked still signals once.
TEST(ImageRadioButtonBezRodzica, OdznaczPozostaleNicNieRobi) {
  ImageRadioButton b("sam", "blad_kol");
  b.odznaczPozostale();
  int sygnaly = 0;
  const tk::Connection polaczenie = b.checkChanged.connect([&](tk::Widget*, bool) { ++sygnaly; });
  EXPECT_TRUE(b.setChecked(true));
  EXPECT_EQ(sygnaly, 1);
}

// ---- HorizontalLine, LiniaPrzedNawigacja

constexpr tk::Color kKolorLinii = tk::Color::rgb(0x73, 0x6E, 0x82);

// One line class, built through the HorizontalLine base so one loop covers both, and the margins
// its constructor is expected to set.
struct PrzypadekLinii {
  const char* nazwa;
  std::function<std::unique_ptr<HorizontalLine>()> utworz;
  tk::Insets marginesy;
};

// Function-local static built once and shared by both line tests.
const std::vector<PrzypadekLinii>& przypadkiLinii() {
  static const std::vector<PrzypadekLinii> p{
      {"HorizontalLine", [] { return std::make_unique<HorizontalLine>("linia"); }, {1, 4, 1, 4}},
      {"LiniaPrzedNawigacja",
       [] { return std::make_unique<LiniaPrzedNawigacja>("liniaPrzedNawigacja"); },
       {4, 6, 4, 4}},
  };
  return p;
}

// The content is at least 10 wide and exactly 1 high: width takes whatever is offered, and height
// stays the same for any offer. With margins {1, 4, 1, 4} (left, top, right, bottom) and padding
// p, the height is 1 + 8 + p.vertical().
TEST_F(Kontrolki, LinieMierzaDziesiecNaJedenZMarginesami) {
  for (const PrzypadekLinii& p : przypadkiLinii()) {
    SCOPED_TRACE(p.nazwa);
    std::unique_ptr<HorizontalLine> linia = p.utworz();
    EXPECT_EQ(linia->margins(), p.marginesy);
    EXPECT_EQ(linia->layoutWidth(), tk::kFill);
    EXPECT_FALSE(linia->isClickable());
    EXPECT_FALSE(linia->isFocusable());
    EXPECT_FALSE(linia->tracksHover());
    const tk::Insets pad = linia->padding();
    EXPECT_EQ(linia->measureMinWidth(), 10 + p.marginesy.horizontal() + pad.horizontal());
    EXPECT_EQ(linia->measureWidth(300), 300);
    EXPECT_EQ(linia->measureMinHeight(5), 1 + p.marginesy.vertical() + pad.vertical());
    EXPECT_EQ(linia->measureMinHeight(3000), 1 + p.marginesy.vertical() + pad.vertical());
    EXPECT_EQ(linia->measureHeight(500), 1 + p.marginesy.vertical() + pad.vertical());
  }
}

// Lays each line out between two labels in a 200×80 window and checks its one-pixel row on the
// rendered image.
TEST_F(Kontrolki, LiniaRysowanaWGornymRzedzieTresciAUkrytaWcale) {
  for (const PrzypadekLinii& p : przypadkiLinii()) {
    SCOPED_TRACE(p.nazwa);
    auto korzen = std::make_unique<tk::VerticalLayout>();
    korzen->setLayoutWidth(tk::kFill);
    korzen->add(std::make_unique<tk::TextLabel>("nad", tk::TrText(U"above")));
    HorizontalLine* linia = korzen->add(p.utworz());
    korzen->add(std::make_unique<tk::TextLabel>("pod", tk::TrText(U"below")));
    tk::Window* okno = open(std::move(korzen), 200, 80);
    const tk::Rect tresc = linia->contentRect();
    ASSERT_EQ(tresc.h, 1);
    EXPECT_EQ(tresc.y, linia->rect().y + p.marginesy.t + linia->padding().t);
    EXPECT_EQ(tresc.x, linia->rect().x + p.marginesy.l + linia->padding().l);

    tk::Image obraz = render(okno, std::string("kontrolki_") + p.nazwa);
    // right() is one past the last column, so right() - 1 is the last pixel of the line and
    // right() the first one outside it.
    for (int x : {tresc.x, tresc.x + tresc.w / 2, tresc.right() - 1})
      EXPECT_EQ(obraz.color(x, tresc.y), kKolorLinii) << x;
    EXPECT_NE(obraz.color(tresc.x - 1, tresc.y), kKolorLinii);
    EXPECT_NE(obraz.color(tresc.right(), tresc.y), kKolorLinii);
    EXPECT_NE(obraz.color(tresc.x, tresc.y - 1), kKolorLinii);
    EXPECT_NE(obraz.color(tresc.x, tresc.y + 1), kKolorLinii);

    // Invisible keeps the line's place, so the content rect is unchanged while nothing is drawn.
    linia->setVisibility(tk::Visibility::Invisible);
    idle();
    // Rendered again without a name, to read the hidden state's pixels.
    obraz = okno->render();
    EXPECT_EQ(linia->contentRect(), tresc);
    EXPECT_NE(obraz.color(tresc.x + tresc.w / 2, tresc.y), kKolorLinii);
    // Closed and idled so each case's window is gone before the next one opens.
    okno->close();
    idle();
  }
}

// ---- DigitEditLine

struct PrzypadekWpisywania {
  // Text in the editor before typing.
  const char32_t* poczatek;
  // Select all before typing, so the typed text would replace the selection.
  bool zaznaczWszystko;
  // Text of the single Text key event.
  const char32_t* wpisane;
  // Editor text expected afterwards.
  const char32_t* wynik;
  // Expected return of onKey: true when the editor swallows the event.
  bool pochloniete;
};

// Feeds each case as one Text key event straight to onKey. A single non-digit, or a digit past
// seven characters, is swallowed with the text unchanged; a mixed text like "3x4" is refused
// whole, while an all-digit text of several characters is inserted whole even past seven.
TEST_F(Kontrolki, DigitEditLinePrzyjmujeTylkoCyfryDoSiedmiuZnakow) {
  const PrzypadekWpisywania przypadki[] = {
      {U"", false, U"5", U"5", true},
      {U"123456", false, U"7", U"1234567", true},
      {U"1234567", false, U"8", U"1234567", true},
      // A selection that typing would replace does not help.
      {U"1234567", true, U"8", U"1234567", true},
      {U"12", false, U"a", U"12", true},
      {U"12", false, U"-", U"12", true},
      {U"12", false, U" ", U"12", true},
      {U"12", false, U"\u0663", U"12", true},  // an Arabic-Indic digit
      {U"12", false, U"3x4", U"12", true},
      // Several characters at once pass whole, past seven.
      {U"123456", false, U"789", U"123456789", true},
      {U"1234567", false, U"", U"1234567", true},
      // An empty typed text goes to the base editor, which ignores it.
      {U"12", false, U"", U"12", false},
  };
  // One editor is reused; setText resets it for every case.
  auto edytor = std::make_unique<DigitEditLine>("de", U"");
  DigitEditLine* de = edytor.get();
  open(std::move(edytor));
  for (const PrzypadekWpisywania& p : przypadki) {
    // The trace shows start text and typed text, converted to UTF-8 for gtest.
    SCOPED_TRACE(tk::toUtf8(std::u32string(p.poczatek) + U" + " + p.wpisane));
    de->setText(std::u32string(p.poczatek));
    if (p.zaznaczWszystko) de->selectAll();
    tk::KeyEvent e;
    e.action = tk::KeyAction::Text;
    e.text = p.wpisane;
    EXPECT_EQ(de->onKey(e), p.pochloniete);
    EXPECT_EQ(de->text(), p.wynik);
  }
}

// The default constructor gives an empty id and text; focus is set and idled before typing so the
// window delivers keys to the editor.
TEST_F(Kontrolki, DigitEditLineKasowanieZnowuPozwalaPisacAPisanePoJednymDajeSiedem) {
  auto edytor = std::make_unique<DigitEditLine>();
  DigitEditLine* de = edytor.get();
  EXPECT_TRUE(de->id().empty());
  EXPECT_TRUE(de->text().empty());
  tk::Window* okno = open(std::move(edytor));
  de->setFocus();
  idle();
  // One character per type call, so the seven-character limit applies to each, and "8", "9", "0"
  // are dropped.
  for (char32_t c : std::u32string(U"1234567890")) type(okno, std::u32string(1, c));
  EXPECT_EQ(de->text(), U"1234567");
  key(okno, SDLK_BACKSPACE);
  EXPECT_EQ(de->text(), U"123456");
  type(okno, U"9");
  EXPECT_EQ(de->text(), U"1234569");
  key(okno, SDLK_HOME);
  key(okno, SDLK_DELETE);
  type(okno, U"0");
  // "1234569", Home, Delete removes the "1", leaving six characters, so typing "0" fits and lands
  // at the start: "0234569".
  EXPECT_EQ(de->text(), U"0234569");
  // Pasting is not filtered, also past seven characters.
  app().setClipboardText(U"x1");
  key(okno, SDLK_END);
  key(okno, SDLK_v, tk::kModCtrl);
  // End, then Ctrl+V appends the clipboard's "x1" unfiltered, giving nine characters.
  EXPECT_EQ(de->text(), U"0234569x1");
  // Text from the program is not checked.
  de->setText(tk::TrText(U"abc-12345678"));
  EXPECT_EQ(de->text(), U"abc-12345678");
}

// In a 120-wide editor, 40 eights overflow and scroll; a shorter text set afterwards must start
// from offset 0.
TEST_F(Kontrolki, DigitEditLineKrotkiTekstZawszeOdPierwszegoZnaku) {
  auto korzen = std::make_unique<tk::VerticalLayout>();
  DigitEditLine* de = korzen->add(std::make_unique<DigitEditLine>("de", U""));
  de->setLayoutWidth(120);
  tk::Window* okno = open(std::move(korzen));
  const int widoczna = de->visibleWidth();
  ASSERT_GT(widoczna, 40);

  de->setText(std::u32string(40, U'8'));
  idle();
  ASSERT_GT(de->textWidth(), widoczna);
  const int przewiniecie = de->scrollOffset();
  EXPECT_GT(przewiniecie, 0);
  render(okno, "kontrolki_digit_edit_line_dlugi");

  // A text that fits, with its end left of the old offset: the plain editor
  // rule would keep part of it scrolled away.
  std::u32string krotki;
  while (de->font().textWidth(krotki + U"8") < widoczna * 9 / 10) krotki += U'8';
  // Guards the premise: the short text ends before the right edge of the old scrolled view, so an
  // offset of 0 comes from setText itself.
  ASSERT_LT(de->font().textWidth(krotki), przewiniecie + widoczna);
  de->setText(krotki);
  EXPECT_EQ(de->scrollOffset(), 0);
  // A text given by translation key, resolved to "Warnings", also starts from the first character.
  de->setText(tk::TrText::key("WARNINGS_WIN_TITLE"));
  EXPECT_EQ(de->text(), U"Warnings");
  EXPECT_EQ(de->scrollOffset(), 0);
}

// ---- VerticalLayoutWithKeyTracking

TEST_F(Kontrolki, SledzenieKlawiszyDajeListenerowiKlawiszeNieobsluzonePrzezFokus) {
  // The tracking layout reports keyTracking() true from its constructor.
  auto korzen = std::make_unique<VerticalLayoutWithKeyTracking>();
  EXPECT_TRUE(korzen->keyTracking());
  std::vector<std::string> kto;
  // Builds a listener that reacts only to Escape key-up, records its name, and returns obsluz to
  // say whether it handled the key.
  auto sluchacz = [&kto](const std::string& nazwa, bool obsluz) {
    return [&kto, nazwa, obsluz](tk::Widget*, const tk::KeyEvent& e) {
      if (!e.isUp() || e.key != SDLK_ESCAPE) return false;
      kto.push_back(nazwa);
      return obsluz;
    };
  };
  VerticalLayoutWithKeyTracking* k = korzen.get();
  auto* rzad = korzen->add(std::make_unique<tk::HorizontalLayout>());
  tk::EditLine* edytor = rzad->add(std::make_unique<tk::EditLine>("e", U"abc"));
  auto* ukryty = korzen->add(std::make_unique<VerticalLayoutWithKeyTracking>());
  // Hidden tracking layout whose listener would claim the key; the traces show it is never asked.
  ukryty->setVisible(false);
  const tk::Connection polaczenie = ukryty->key.connect(sluchacz("ukryty", true));
  // Plain VerticalLayout, not tracking: its listener never appears in any trace, though the
  // tracking layout nested in it does.
  auto* zwykly = korzen->add(std::make_unique<tk::VerticalLayout>());
  zwykly->add(std::make_unique<tk::TextLabel>("t", tk::TrText(U"x")));
  const tk::Connection polaczenie2 = zwykly->key.connect(sluchacz("zwykly", true));
  auto* zagniezdzony = zwykly->add(std::make_unique<VerticalLayoutWithKeyTracking>());
  zagniezdzony->add(std::make_unique<tk::TextLabel>("t2", tk::TrText(U"y")));
  bool zagniezdzonyObsluguje = false;
  const tk::Connection polaczenie3 = zagniezdzony->key.connect(
      [&](tk::Widget* w, const tk::KeyEvent& e) { return sluchacz("zagniezdzony", zagniezdzonyObsluguje)(w, e); });
  const tk::Connection polaczenie4 = k->key.connect(sluchacz("korzen", true));
  tk::Window* okno = open(std::move(korzen));
  edytor->setFocus();
  idle();

  // The focused editor does not take Escape, so the key goes to the tracking layouts and stops at
  // the root's listener, which handles it.
  key(okno, SDLK_ESCAPE);
  // Depth first from the root: the root asks for tracking itself.
  EXPECT_EQ(kto, (std::vector<std::string>{"korzen"}));

  // The root's listener leaves it: the nested tracking layout comes next.
  kto.clear();
  // assign replaces the root's listener with one that records the key but declines it.
  k->key.assign(sluchacz("korzen", false));
  zagniezdzonyObsluguje = true;
  key(okno, SDLK_ESCAPE);
  EXPECT_EQ(kto, (std::vector<std::string>{"korzen", "zagniezdzony"}));

  // A key the focused editor takes never reaches them.
  kto.clear();
  // The editor's escape handler now returns true and consumes the key before any tracking layout
  // sees it.
  const tk::Connection polaczenie5 = edytor->escape.connect([](tk::Widget*) { return true; });
  key(okno, SDLK_ESCAPE);
  EXPECT_TRUE(kto.empty());
}

// ---- equal-width strips

// A child that records how it is measured and laid out.
class Sonda : public tk::Widget {
 public:
  // Fills its width; the minimum width and height given here are the content sizes reported in
  // every pass.
  Sonda(int minSzer, int minWys) : minSzer_(minSzer), minWys_(minWys) { setLayoutWidth(tk::kFill); }
  // Layout is requested so the next pass measures again with the new height.
  void ustawMinWysokosc(int h) {
    minWys_ = h;
    requestLayout();
  }
  // Every width offered to onMeasureWidth, in order.
  std::vector<int> oferty;
  // Number of onLayout calls, used to show a hidden child is not laid out.
  int ulozenia = 0;

 protected:
  int contentMinWidth() override { return minSzer_; }
  int contentMinHeight(int) override { return minWys_; }
  // Height does not depend on the width offered.
  int contentHeight(int) override { return minWys_; }
  int onMeasureWidth(int oferowana) override {
    oferty.push_back(oferowana);
    // Records the offer, then returns the base class's measurement unchanged.
    return tk::Widget::onMeasureWidth(oferowana);
  }
  void onLayout(const tk::Rect& r) override {
    ++ulozenia;
    tk::Widget::onLayout(r);
  }

 private:
  int minSzer_;
  int minWys_;
};

using FabrykaPaska = std::function<std::unique_ptr<PasekRownejSzerokosci>()>;

// Both strip classes, made through the shared base, so every strip test runs once for each.
const std::vector<std::pair<const char*, FabrykaPaska>>& paski() {
  static const std::vector<std::pair<const char*, FabrykaPaska>> p{
      {"PasekOkienWpisow", [] { return std::make_unique<PasekOkienWpisow>("pasek"); }},
      {"BalancedHLayout", [] { return std::make_unique<BalancedHLayout>(); }},
  };
  return p;
}

// All five passes, as the toolkit runs them.
void zmierzIUloz(tk::Widget& w, const tk::Rect& r) {
  // The passes in the order shown: min width, width at the rect's width, min height at the
  // measured width, height at the rect's height, then layout.
  w.measureMinWidth();
  w.measureWidth(r.w);
  w.measureMinHeight(w.measuredWidth());
  w.measureHeight(r.h);
  w.layout(r);
}

struct PrzypadekPaska {
  // Minimum widths of the children, one child each.
  std::vector<int> minSzerokosci;
  tk::Insets marginesy;
  // Width offered to the strip.
  int szerokosc;
  int oferta;  // offered to every child
};

// Each child gets the same share, laid left to right from the left margin, and any remainder stays
// empty at the right: 1000 / 3 gives 333 with one pixel left over. The minimum is widest child ×
// count + margins, 3 × 100 = 300. Below it, 250 gives 84, which fits 100 minus the 50 shortfall
// split three ways and truncated to 16.
TEST(PasekRownejSzerokosci, RownySzerokosciWKolejnosciDzieciResztaPustaZPrawej) {
  const PrzypadekPaska przypadki[] = {
      {{100, 100, 100}, {}, 1000, 333},
      {{50, 120, 80}, {}, 600, 200},
      // Margins and padding come off the offered width first.
      {{100, 100, 100}, {10, 2, 20, 2}, 1030, 333},
      // Below the total minimum: less than each child's minimum, rounded toward zero.
      {{100, 100, 100}, {}, 250, 84},
      {{100, 100, 100}, {}, 0, 0},
  };
  for (const auto& [nazwa, fabryka] : paski()) {
    for (const PrzypadekPaska& p : przypadki) {
      SCOPED_TRACE(std::string(nazwa) + " " + std::to_string(p.szerokosc));
      std::unique_ptr<PasekRownejSzerokosci> pasek = fabryka();
      pasek->setMargins(p.marginesy);
      // Padding is zeroed so only the margins offset the children.
      pasek->setPadding(tk::Insets(0, 0, 0, 0));
      std::vector<Sonda*> dzieci;
      for (int m : p.minSzerokosci) dzieci.push_back(pasek->add(std::make_unique<Sonda>(m, 20)));
      // The widest minimum, since the strip's minimum is that times the child count.
      const int maks = *std::max_element(p.minSzerokosci.begin(), p.minSzerokosci.end());
      EXPECT_EQ(pasek->measureMinWidth(), maks * 3 + p.marginesy.horizontal());
      zmierzIUloz(*pasek, tk::Rect(0, 0, p.szerokosc, 50));
      // The strip takes exactly the offered width, even below its minimum.
      EXPECT_EQ(pasek->measuredWidth(), p.szerokosc);
      int x = p.marginesy.l;
      for (Sonda* d : dzieci) {
        // Each child is measured once, with its share.
        EXPECT_EQ(d->oferty, std::vector<int>{p.oferta});
        EXPECT_EQ(d->rect(), tk::Rect(x, p.marginesy.t, p.oferta, 20));
        x += p.oferta;
      }
    }
  }
}

// Six 50-wide children share 600 as 100 each. With one Gone and one Invisible, both drop out: the
// four left get 600 / 4 = 150 and the minimum becomes 4 × 50 = 200.
TEST(PasekRownejSzerokosci, UkryteDzieciNieZajmujaMiejscaINieSaMierzone) {
  for (const auto& [nazwa, fabryka] : paski()) {
    SCOPED_TRACE(nazwa);
    std::unique_ptr<PasekRownejSzerokosci> pasek = fabryka();
    pasek->setPadding(tk::Insets(0, 0, 0, 0));
    std::vector<Sonda*> kolumny;
    for (int i = 0; i < 6; ++i) kolumny.push_back(pasek->add(std::make_unique<Sonda>(50, 30)));
    zmierzIUloz(*pasek, tk::Rect(0, 0, 600, 400));
    for (int i = 0; i < 6; ++i) EXPECT_EQ(kolumny[std::size_t(i)]->rect(), tk::Rect(i * 100, 0, 100, 30));

    kolumny[1]->setVisibility(tk::Visibility::Gone);
    kolumny[4]->setVisibility(tk::Visibility::Invisible);
    for (Sonda* k : kolumny) k->oferty.clear();
    // Layout count saved, so the next pass can be shown to skip the invisible child.
    const int ulozeniaUkrytej = kolumny[4]->ulozenia;
    pasek->requestLayout();
    zmierzIUloz(*pasek, tk::Rect(0, 0, 600, 400));
    EXPECT_EQ(pasek->measuredMinWidth(), 4 * 50);
    EXPECT_TRUE(kolumny[4]->oferty.empty());
    EXPECT_EQ(kolumny[4]->ulozenia, ulozeniaUkrytej);
    int x = 0;
    for (int i : {0, 2, 3, 5}) {
      EXPECT_EQ(kolumny[std::size_t(i)]->rect(), tk::Rect(x, 0, 150, 30)) << i;
      x += 150;
    }

    kolumny[1]->setVisibility(tk::Visibility::Visible);
    kolumny[4]->setVisibility(tk::Visibility::Visible);
    // Made visible again, the six children are back to 100 each.
    zmierzIUloz(*pasek, tk::Rect(0, 0, 600, 400));
    for (int i = 0; i < 6; ++i) EXPECT_EQ(kolumny[std::size_t(i)]->rect(), tk::Rect(i * 100, 0, 100, 30));

    // With every child invisible the minimum width is 0 and no child is laid out.
    for (Sonda* k : kolumny) k->setVisibility(tk::Visibility::Invisible);
    const int ulozenia = kolumny[0]->ulozenia;
    zmierzIUloz(*pasek, tk::Rect(0, 0, 600, 400));
    EXPECT_EQ(pasek->measuredMinWidth(), 0);
    EXPECT_EQ(kolumny[0]->ulozenia, ulozenia);
  }
}

// Margins top 3, bottom 5 add 8: the minimum height is the tallest child's 50 + 8 = 58. Children
// keep their own heights at the top margin and are not stretched even when the strip fills 300.
// The width is 200 / 2 = 100 each.
TEST(PasekRownejSzerokosci, WysokoscMinimalnaIdzieZaDziecmiKtoreNieSaRozciagane) {
  for (const auto& [nazwa, fabryka] : paski()) {
    SCOPED_TRACE(nazwa);
    std::unique_ptr<PasekRownejSzerokosci> pasek = fabryka();
    pasek->setPadding(tk::Insets(0, 0, 0, 0));
    pasek->setMargins(tk::Insets(0, 3, 0, 5));
    Sonda* niska = pasek->add(std::make_unique<Sonda>(10, 30));
    Sonda* wysoka = pasek->add(std::make_unique<Sonda>(10, 50));
    zmierzIUloz(*pasek, tk::Rect(0, 0, 200, 300));
    EXPECT_EQ(pasek->measuredMinHeight(), 50 + 8);
    // Wrapping its height, the strip is as tall as its tallest child; filling, as tall as offered.
    EXPECT_EQ(pasek->measuredHeight(), 50 + 8);
    EXPECT_EQ(niska->rect(), tk::Rect(0, 3, 100, 30));
    EXPECT_EQ(wysoka->rect(), tk::Rect(100, 3, 100, 50));
    pasek->setLayoutHeight(tk::kFill);
    zmierzIUloz(*pasek, tk::Rect(0, 0, 200, 300));
    EXPECT_EQ(pasek->measuredHeight(), 300);
    EXPECT_EQ(wysoka->rect(), tk::Rect(100, 3, 100, 50));
    // Back to wrap so the next pass measures the strip by its children again.
    pasek->setLayoutHeight(tk::kWrap);

    // Lowering the tall child to 20 makes the 30-high child the tallest: 30 + 8 = 38.
    wysoka->ustawMinWysokosc(20);
    zmierzIUloz(*pasek, tk::Rect(0, 0, 200, 300));
    EXPECT_EQ(pasek->measuredMinHeight(), 30 + 8);
    EXPECT_EQ(wysoka->rect(), tk::Rect(100, 3, 100, 20));
  }
}

// In a real 600×100 window, six filling labels each get a sixth of the strip's content width;
// hiding one makes five share it.
TEST_F(Kontrolki, PasekWOknieDajeKolumnomRowneSzerokosci) {
  auto pasek = std::make_unique<PasekOkienWpisow>("pasek");
  pasek->setLayoutWidth(tk::kFill);
  pasek->setLayoutHeight(tk::kFill);
  std::vector<tk::TextLabel*> kolumny;
  for (const char32_t* t : {U"Archive", U"Done", U"In progress", U"Accepted", U"New", U"Deleted"}) {
    auto* k = pasek->add(std::make_unique<tk::TextLabel>("k", tk::TrText(t)));
    k->setLayoutWidth(tk::kFill);
    k->setBackgroundColor(tk::Color::rgb(0x30, 0x30, 0x60));
    k->setMargins(tk::Insets(1, 1, 1, 1));
    kolumny.push_back(k);
  }
  PasekOkienWpisow* p = pasek.get();
  tk::Window* okno = open(std::move(pasek), 600, 100);
  const int szer = p->contentRect().w / 6;
  for (tk::TextLabel* k : kolumny) EXPECT_EQ(k->rect().w, szer);
  kolumny[2]->setVisible(false);
  // Idled so the layout reruns after the visibility change.
  idle();
  EXPECT_EQ(kolumny[3]->rect().w, p->contentRect().w / 5);
  render(okno, "kontrolki_pasek_okien_wpisow");
}

}  // namespace
}  // namespace velmora
