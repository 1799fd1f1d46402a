// Comment boxes and the comments section that holds them: what a box shows,
// its Copy button, and the order of boxes in the section. With TK_RENDER_DIR
// set, a section is also written as comments-<dpi>.png.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/dokument.h"
#include "core/komentarz.h"
#include "core/wpis.h"
#include "support/glowne_okno_testowe.h"
#include "toolkit/base/platform.h"
#include "toolkit/base/translator.h"
#include "toolkit/base/utf.h"
#include "toolkit/gui/theme/theme.h"
#include "toolkit/gui/widgets/buttons.h"
#include "toolkit/gui/widgets/label.h"
#include "ui/lista_komentarzy.h"
#include "ui/widok_komentarza.h"
#include "ui_fixture.h"

namespace velmora::test {
namespace {

// Each test gets a fresh document, the recording clipboard as the platform and one card that
// comments are made on.
class WidokKomentarzaTest : public UiFixture {
 public:
  void SetUp() override {
    UiFixture::SetUp();
    dokument_ = std::make_unique<Dokument>(&tablica_);
    tk::setPlatform(&schowek_);
    wpis_ = dokument_->zarejestrujNowyWpis(&dokument_->listaNowych);
    wpis_->ustawTytul(U"Login screen");
  }
  void TearDown() override {
    // English is restored first, as some tests here switch to Polish.
    tk::Translator::instance().setLanguage("en");
    UiFixture::TearDown();
    dokument_.reset();
    tk::setPlatform(nullptr);
  }

  // Each comment gets a fixed number, 7 unless given, and a fixed creation time, so its texts are
  // predictable: number 12 shows as "#C:12" and the time as "2024.03.05 14:02:09".
  Komentarz* komentarz(const std::u32string& tekst, std::uint64_t numer = 7) {
    Komentarz* k = dokument_->komentarze.utworzKomentarz(wpis_, tekst);
    k->ustawNumer(numer);
    // The dereference relies on zCzasuLokalnego giving a value for this valid date.
    k->ustawDateUtworzenia(*DataCzas::zCzasuLokalnego(2024, 3, 5, 14, 2, 9));
    return k;
  }

  static std::u32string tekst(tk::Widget& w, const std::string& id) {
    const auto* l = dynamic_cast<const tk::TextLabel*>(w.findById(id));
    return l ? l->text() : U"<none>";
  }

  GlowneOknoTestowe tablica_;  // no board
  SchowekTestowy schowek_;
  std::unique_ptr<Dokument> dokument_;
  Wpis* wpis_ = nullptr;
};

TEST_F(WidokKomentarzaTest, ShowsNumberTextAndDateInOrder) {
  Komentarz* k = komentarz(U"First line\nsecond line\nthird", 12);
  auto widok = std::make_unique<WidokKomentarza>("", *k);
  WidokKomentarza* w = widok.get();
  // The window takes the view; w stays usable until the window closes.
  tk::Window* okno = open(std::move(widok), 400, 300);

  EXPECT_EQ(&w->komentarz(), k);
  EXPECT_EQ(w->styleId(), "DOCK_WINDOW");
  EXPECT_EQ(tekst(*w, "twNumer"), U"#C:12");
  EXPECT_EQ(tekst(*w, "twTresc"), U"First line\nsecond line\nthird");
  EXPECT_EQ(tekst(*w, "twData"), U"2024.03.05 14:02:09");
  auto* tresc = dynamic_cast<tk::MultiLineLabel*>(w->findById("twTresc"));
  ASSERT_NE(tresc, nullptr);
  // One line per line of the text: two newlines give 3.
  EXPECT_EQ(tresc->lineCount(), 3);

  // Top to bottom: number, text, date, then the row with the button at the right.
  const tk::Widget* numer = w->findById("twNumer");
  const tk::Widget* data = w->findById("twData");
  const tk::Widget* przycisk = w->findById("btKopiuj");
  // Each part ends at or above the top of the next one down.
  EXPECT_LE(numer->rect().bottom(), tresc->rect().y);
  EXPECT_LE(tresc->rect().bottom(), data->rect().y);
  EXPECT_LE(data->rect().bottom(), przycisk->rect().y);
  // The button's right edge lines up with the date's.
  EXPECT_EQ(przycisk->rect().right(), data->rect().right());
  EXPECT_FALSE(przycisk->isFocusable());

  // The box never refreshes: a later change of the text stays unseen.
  k->ustawTekst(U"Edited elsewhere");
  // idle gives any pending update its chance, so the old text still showing means the box does not
  // refresh.
  idle();
  EXPECT_EQ(tekst(*w, "twTresc"), U"First line\nsecond line\nthird");
  okno->close();
  idle();
}

TEST_F(WidokKomentarzaTest, CopyPutsTheWholeCommentOnTheClipboardInTheCurrentLanguage) {
  Komentarz* k = komentarz(U"Looks good\nbut check the margins");
  auto widok = std::make_unique<WidokKomentarza>("", *k);
  WidokKomentarza* w = widok.get();
  tk::Window* okno = open(std::move(widok), 400, 300);
  auto* przycisk = dynamic_cast<tk::Button*>(w->findById("btKopiuj"));
  ASSERT_NE(przycisk, nullptr);

  struct Przypadek {
    const char* jezyk;
    std::u32string etykieta, podpowiedz, schowek;
  };
  // For each language: button label, tooltip, and the copied text, which is the number, the
  // comment's lines and the creation date under a translated prefix, each ending in a newline.
  for (const Przypadek& p : {
           Przypadek{"en", U"Copy", U"Copy to clipboard",
                     U"#C:7\nLooks good\nbut check the margins\nCreate date: 2024.03.05 14:02:09\n"},
           Przypadek{"pl", U"Kopiuj", U"Kopiuj do schowka",
                     U"#C:7\nLooks good\nbut check the margins\nData utworzenia: 2024.03.05 14:02:09\n"},
       }) {
    SCOPED_TRACE(p.jezyk);
    tk::Translator::instance().setLanguage(p.jezyk);
    // Lets the widgets take up the new language before they are read.
    idle();
    EXPECT_EQ(przycisk->text(), p.etykieta);
    EXPECT_EQ(przycisk->tooltip().resolve(), p.podpowiedz);
    // Emptied so each click's text is checked on its own.
    schowek_.teksty.clear();
    click(przycisk);
    // Exactly one text per click, in UTF-8.
    EXPECT_EQ(schowek_.teksty, std::vector<std::string>{tk::toUtf8(p.schowek)});
  }
  okno->close();
  idle();
}

TEST_F(WidokKomentarzaTest, SectionKeepsBoxesInTheOrderAdded) {
  auto lista = std::make_unique<ListaKomentarzy>();
  ListaKomentarzy* l = lista.get();
  // A new section has one child, its content holder, and no boxes in it yet.
  ASSERT_EQ(l->childCount(), 1);
  EXPECT_EQ(l->child(0), l->tresc());
  EXPECT_EQ(l->tresc()->childCount(), 0);
  tk::Window* okno = open(std::move(lista), 400, 500);

  std::vector<Komentarz*> komentarze;
  for (std::uint64_t i = 1; i <= 3; ++i) {
    // Comment i gets number i and the text "Comment i".
    komentarze.push_back(komentarz(U"Comment " + tk::fromUtf8(std::to_string(i)), i));
    l->dodajWidok(std::make_unique<WidokKomentarza>("", *komentarze.back()));
    idle();
    // idle lets the section lay out, and the count grows by one per box added.
    ASSERT_EQ(l->tresc()->childCount(), static_cast<int>(i));
  }
  for (int i = 0; i < 3; ++i) {
    auto* w = dynamic_cast<WidokKomentarza*>(l->tresc()->child(i));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(&w->komentarz(), komentarze[i]);
    EXPECT_GT(w->rect().h, 0);
    if (i > 0) {
      // Each box starts at or below the previous box's bottom, so they keep the order added
      // without overlapping.
      EXPECT_GE(w->rect().y, l->tresc()->child(i - 1)->rect().bottom()) << i;
    }
  }
  okno->close();
  idle();
}

TEST_F(WidokKomentarzaTest, PictureOfASection) {
  for (int dpi : {96, 144}) {
    SCOPED_TRACE(dpi);
    app().setDpiOverride(dpi);
    tk::themeChanged();
    auto lista = std::make_unique<ListaKomentarzy>();
    ListaKomentarzy* l = lista.get();
    l->dodajWidok(std::make_unique<WidokKomentarza>("", *komentarz(U"Short one", 1)));
    l->dodajWidok(std::make_unique<WidokKomentarza>(
        "", *komentarz(U"A longer comment that has to wrap inside the box because it does not fit on one line\n"
                       U"and a second paragraph",
                       2)));
    // Polish letters check that text outside ASCII is laid out and drawn.
    l->dodajWidok(std::make_unique<WidokKomentarza>("", *komentarz(U"Zażółć gęślą jaźń", 3)));
    tk::Window* okno = open(std::move(lista), 320, 420);
    const tk::Image obraz = render(okno, "comments-" + std::to_string(dpi));
    ASSERT_GT(obraz.width(), 0);
    for (int i = 0; i < l->tresc()->childCount(); ++i) {
      tk::Widget* w = l->tresc()->child(i);
      // Each box's Copy button stays inside the box, and no box reaches past the window's main
      // widget on the right.
      EXPECT_LE(w->findById("btKopiuj")->rect().bottom(), w->boxRect().bottom()) << i;
      EXPECT_LE(w->rect().right(), okno->mainWidget()->rect().right()) << i;
    }
    okno->close();
    idle();
  }
}

}  // namespace
}  // namespace velmora::test
