// Activity rows and the list that scrolls them: what a row shows for each
// kind of record, its Copy button, and how the list measures and scrolls.
// With TK_RENDER_DIR set, the list is also written as activities-<dpi>.png.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/aktywnosc.h"
#include "core/dokument.h"
#include "core/komentarz.h"
#include "core/link.h"
#include "core/lista_kontrolna.h"
#include "core/wpis.h"
#include "support/glowne_okno_testowe.h"
#include "toolkit/base/platform.h"
#include "toolkit/base/translator.h"
#include "toolkit/base/utf.h"
#include "toolkit/gui/theme/theme.h"
#include "toolkit/gui/widgets/buttons.h"
#include "toolkit/gui/widgets/image_widget.h"
#include "toolkit/gui/widgets/label.h"
#include "ui/widok_aktywnosci.h"
#include "ui/widok_listy_aktywnosci.h"
#include "ui_fixture.h"

namespace velmora::test {
namespace {

// A record of a kind this program does not know, as a newer version might
// write it: every text is its own, so the row can be checked against it.
const RodzajAktywnosci kObcyRodzaj{TypAktywnosci::WPIS_DODANO, "", "", "ikona_aktywn_wpis_nowy"};

// A record whose typ() returns whatever code it was built with while its kind stays kObcyRodzaj,
// so a row can be checked against codes that no known record produces; each text method returns a
// fixed string the tests compare against, and the JSON methods do nothing.
class ObcaAktywnosc : public Aktywnosc {
 public:
  // Every instance is built from the same kind; only the stored code differs between instances.
  explicit ObcaAktywnosc(std::uint64_t kod) : Aktywnosc(kObcyRodzaj), kod_(kod) {}
  // Returning the stored code lets one class stand for any code: 0, codes with two bits set such
  // as 3 or 512 | 64, and bits above the highest known code, 65536.
  std::uint64_t typ() const override { return kod_; }
  std::u32string typJakoTekst() const override { return U"Unknown"; }
  std::u32string staraWartoscJakoTekst() const override { return U"old"; }
  std::u32string nowaWartoscJakoTekst() const override { return U"new"; }
  std::u32string krotkiOpis() const override { return {}; }
  std::string nazwaIkony() const override { return "ikona_aktywn_wpis_nowy"; }
  std::u32string tekstElementu() const override { return U"#?: it"; }
  std::u32string tekstPodelementu() const override { return U"a part"; }
  std::u32string jakoTekst() const override { return U"whole text"; }
  std::u32string dataJakoTekst() const override { return U"today"; }
  // Matches any filter and any range.
  bool pasujeDoFiltra(const std::vector<std::u32string>&, std::uint64_t, std::uint64_t) const override { return true; }
  void zapiszDane(PisarzJson&) const override {}
  bool wczytajDaneZJSON(const WezelJson&, std::vector<std::u32string>&, Dokument&) override { return true; }

 private:
  // The code typ() reports, set once at construction.
  std::uint64_t kod_;
};

// Each test gets a fresh document on a main-window double, a recording clipboard installed as the
// platform, and one card titled "Login screen" for the records to refer to.
class WidokAktywnosciTest : public UiFixture {
 public:
  void SetUp() override {
    UiFixture::SetUp();
    dokument_ = std::make_unique<Dokument>(&tablica_);
    // With the recording clipboard as the platform, a Copy click lands in schowek_.teksty, where
    // the tests read it.
    tk::setPlatform(&schowek_);
    wpis_ = dokument_->zarejestrujNowyWpis(&dokument_->listaNowych);
    wpis_->ustawTytul(U"Login screen");
  }
  void TearDown() override {
    // The base teardown runs first, so windows showing rows close before the document holding
    // their records goes; the platform is unset last.
    UiFixture::TearDown();
    dokument_.reset();
    tk::setPlatform(nullptr);
  }

  // The document's activity list, which every record in these tests is added to.
  GlobalnaListaAktywnosci& aktywnosci() { return dokument_->aktywnosci; }

  // One record of every known kind, in code order.
  std::vector<Aktywnosc*> kazdyRodzaj() {
    GlobalnaListaAktywnosci& a = aktywnosci();
    // One fixed local time, so every record carries the same date; the dereference relies on
    // zCzasuLokalnego giving a value for this valid date.
    const DataCzas t = *DataCzas::zCzasuLokalnego(2026, 12, 15, 7, 30, 5);
    // The checklist element, comment and link are made before the records because several records
    // below refer to them.
    ElementListyKontrolnej* element = wpis_->listaKontrolna().dodajElement(U"Write the tests");
    Komentarz* komentarz = dokument_->komentarze.utworzKomentarz(wpis_, U"Looks good to me");
    Link* link = dokument_->linki.utworzLink(wpis_, wartosc(TypLinku::ADRES_WWW), U"https://example.org", U"Mock-up");
    // The order of these calls is the order of the cases in ARowShowsWhatTheRecordSaysForEachKind,
    // which pairs entry i with record i; the list tests also count on these 17 records, such as
    // child(5) and child(16).
    return {a.dodajWpisDodano(t, wpis_),
            a.dodajZmienionoTyp(t, wpis_, 2, 4),
            a.dodajZmienionoTytul(t, wpis_, U"Login", U"Login screen"),
            a.dodajZmienionoOpis(t, wpis_, U"", U"A longer description\nover two lines"),
            a.dodajZmienionoPoczatkoweOszacowanie(t, wpis_, 1, 8),
            a.dodajZmienionoStatus(t, wpis_, 1, 8),
            a.dodajDodanoKomentarz(t, wpis_, komentarz),
            a.dodajProjektZmienionoNazwe(t, U"Old board", U"New board"),
            a.dodajProjektZmienionoOpis(t, U"", U"About the board"),
            a.dodajDodanoElementListyKontrolnej(t, wpis_, element),
            a.dodajZmienionoTrescElementuListyKontrolnej(t, wpis_, element, U"Write tests", U"Write the tests"),
            a.dodajZmienionoZaznaczenieElementuListyKontrolnej(t, wpis_, element, false, true),
            a.dodajUsunietoElementListyKontrolnej(t, wpis_, element),
            a.dodajDodanoLink(t, wpis_, link),
            a.dodajUsunietoLink(t, wpis_, link),
            a.dodajZmienionoNazweLinku(t, wpis_, link, U"Sketch", U"Mock-up"),
            a.dodajZmienionoAktualneOszacowanie(t, wpis_, 8, 16)};
  }

  static std::u32string tekst(tk::Widget& w, const std::string& id) {
    // Looks up the widget by id and reads it only if it is a TextLabel.
    const auto* l = dynamic_cast<const tk::TextLabel*>(w.findById(id));
    return l ? l->text() : U"<none>";
  }

  // The ids of the value widgets, in the order the row holds them.
  static std::vector<std::string> wartosci(WidokAktywnosci& w) {
    // The date label is the anchor: the value widgets are the siblings that follow it in its
    // parent.
    const tk::Widget* etykieta = w.findById("_twData");
    const tk::Widget* kolumna = etykieta->parent();
    std::vector<std::string> ids;
    // Set after the date label is passed, so the label and everything before it are left out.
    bool poDacie = false;
    for (int i = 0; i < kolumna->childCount(); ++i) {
      const tk::Widget* c = kolumna->child(i);
      // A sibling without an id is recorded as "|", so its place among the values is still
      // checked; a row with both values gives "|", old title, old text, "|", new title, new text.
      if (poDacie) ids.push_back(c->id().empty() ? "|" : c->id());
      if (c == etykieta) poDacie = true;
    }
    // Empty when nothing follows the date label.
    return ids;
  }

  GlowneOknoTestowe tablica_;  // no board
  // Collects each text put on the clipboard, in order.
  SchowekTestowy schowek_;
  std::unique_ptr<Dokument> dokument_;
  // The card the records are about; set in SetUp.
  Wpis* wpis_ = nullptr;
};

// Expected siblings after the date when a record shows an old and a new value: an unnamed widget,
// the old title and text, another unnamed widget, then the new title and text.
const std::vector<std::string> kObieWartosci = {"|", "_twTytulPoprzedniaWartosc", "_mtwPoprzedniaWartosc",
                                                "|", "_twTytulNowaWartosc",       "_mtwNowaWartosc"};
// A single new value stands alone after one unnamed widget, with no title.
const std::vector<std::string> kTylkoNowa = {"|", "_mtwNowaWartPoj"};
// Likewise for a record that shows only its old value.
const std::vector<std::string> kTylkoStara = {"|", "_mtwPoprzWartPoj"};

TEST_F(WidokAktywnosciTest, ARowShowsWhatTheRecordSaysForEachKind) {
  // One case per record from kazdyRodzaj, in the same order: the code typ() must report, whether a
  // Subelement line is expected, and the expected widgets after the date.
  const struct {
    std::uint64_t kod;
    bool podelement;
    std::vector<std::string> wartosci;
  } przypadki[] = {
      {1, false, {}},
      {2, false, kObieWartosci},
      {4, false, kObieWartosci},
      {8, false, kObieWartosci},
      {16, false, kObieWartosci},
      {32, false, kObieWartosci},
      {64, false, kTylkoNowa},
      {128, false, kObieWartosci},
      {256, false, kObieWartosci},
      {512, true, kTylkoNowa},
      {1024, true, kObieWartosci},
      {2048, true, kObieWartosci},
      {4096, true, kTylkoStara},
      {8192, true, kTylkoNowa},
      {16384, true, kTylkoStara},
      {32768, true, kObieWartosci},
      {65536, false, kObieWartosci},
  };
  const std::vector<Aktywnosc*> rekordy = kazdyRodzaj();
  // Stops the test if the table and kazdyRodzaj differ in length, before the loop indexes both.
  ASSERT_EQ(rekordy.size(), std::size(przypadki));
  for (std::size_t i = 0; i < rekordy.size(); ++i) {
    Aktywnosc& a = *rekordy[i];
    const auto& p = przypadki[i];
    SCOPED_TRACE(p.kod);
    // Checks the pairing by code first, so a reordered kazdyRodzaj fails here rather than on some
    // later field.
    ASSERT_EQ(a.typ(), p.kod);
    // The row is built but never opened in a window; only its children and their texts and styles
    // are checked.
    WidokAktywnosci w("", a);
    EXPECT_EQ(&w.aktywnosc(), &a);
    EXPECT_EQ(w.styleId(), "DOCK_WINDOW");

    const auto* ikona = dynamic_cast<const tk::ImageWidget*>(w.findById("_imgTypAktywnosci"));
    ASSERT_NE(ikona, nullptr);
    EXPECT_EQ(ikona->image(), a.nazwaIkony());
    // rfind starting at position 0 can only match at the start, so this checks that the icon name
    // begins with "ikona_aktywn_".
    EXPECT_EQ(ikona->image().rfind("ikona_aktywn_", 0), 0u);
    // The header joins the record's number text and type text with ": ".
    EXPECT_EQ(tekst(w, "_twNumerAktywnosci"), a.numerJakoTekst() + U": " + a.typJakoTekst());
    EXPECT_EQ(tekst(w, "_mtwElement"), U"Element: " + a.tekstElementu());
    EXPECT_EQ(tekst(w, "_twData"), U"Date: " + a.dataJakoTekst());
    // In this table the Subelement line is expected only for the codes 512 to 32768.
    EXPECT_EQ(w.findById("_twPodelement") != nullptr, p.podelement);
    if (p.podelement) {
      EXPECT_EQ(tekst(w, "_twPodelement"), U"Subelement: " + a.tekstPodelementu());
      EXPECT_FALSE(a.tekstPodelementu().empty());
    }
    EXPECT_EQ(wartosci(w), p.wartosci);
    // Comparing against the shared vectors picks the branch: two values check titles and texts, a
    // single value checks its text.
    if (p.wartosci == kObieWartosci) {
      EXPECT_EQ(tekst(w, "_twTytulPoprzedniaWartosc"), U"Old value:");
      EXPECT_EQ(tekst(w, "_twTytulNowaWartosc"), U"New value:");
      EXPECT_EQ(tekst(w, "_mtwPoprzedniaWartosc"), a.staraWartoscJakoTekst());
      EXPECT_EQ(tekst(w, "_mtwNowaWartosc"), a.nowaWartoscJakoTekst());
      // Both value titles are bold, at weight 900, like the header.
      EXPECT_EQ(w.findById("_twTytulPoprzedniaWartosc")->style().font.weight, 900);
      EXPECT_EQ(w.findById("_twTytulNowaWartosc")->style().font.weight, 900);
    } else if (p.wartosci == kTylkoNowa) {
      EXPECT_EQ(tekst(w, "_mtwNowaWartPoj"), a.nowaWartoscJakoTekst());
      EXPECT_FALSE(a.nowaWartoscJakoTekst().empty());
      // Of the single new values, only code 64, the comment record, is italic; codes 512 and 8192
      // are not.
      EXPECT_EQ(w.findById("_mtwNowaWartPoj")->style().font.italic, p.kod == 64);
    } else if (p.wartosci == kTylkoStara) {
      EXPECT_EQ(tekst(w, "_mtwPoprzWartPoj"), a.staraWartoscJakoTekst());
      EXPECT_FALSE(a.staraWartoscJakoTekst().empty());
    }
    EXPECT_EQ(w.findById("_twNumerAktywnosci")->style().font.weight, 900);

    auto* kopiuj = dynamic_cast<tk::Button*>(w.findById("btKopiuj"));
    ASSERT_NE(kopiuj, nullptr);
    EXPECT_EQ(kopiuj->text(), U"Copy");
    EXPECT_EQ(kopiuj->tooltip().resolve(), U"Copy to clipboard");
    // The button never takes focus, so a click leaves focus where it was.
    EXPECT_FALSE(kopiuj->isFocusable());
    EXPECT_EQ(kopiuj->margins(), tk::Insets(2, 1, 2, 1));
  }
}

// Code 0, code 3 (two known bits at once) and 131072 (above the highest known code) get no
// Subelement line; adding a bit that has one alone, 1024 or 512, brings it in.
TEST_F(WidokAktywnosciTest, UnknownKindsShowNoValuesAndASubElementOnlyForItsBits) {
  const struct {
    std::uint64_t kod;
    bool podelement;
  } przypadki[] = {{0, false}, {3, false}, {131072, false}, {131072 | 1024, true}, {512 | 64, true}};
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.kod);
    ObcaAktywnosc a(p.kod);
    WidokAktywnosci w("", a);
    // Even for an unknown code the header uses typJakoTekst.
    EXPECT_EQ(tekst(w, "_twNumerAktywnosci"), a.numerJakoTekst() + U": Unknown");
    EXPECT_EQ(tekst(w, "_mtwElement"), U"Element: #?: it");
    EXPECT_EQ(w.findById("_twPodelement") != nullptr, p.podelement);
    // No value widgets follow the date for any unknown code, even though the old and new texts
    // here are non-empty.
    EXPECT_TRUE(wartosci(w).empty());
  }
}

TEST_F(WidokAktywnosciTest, CopyPutsTheWholeRecordOnTheClipboardEvenScrolledHalfAway) {
  const std::vector<Aktywnosc*> rekordy = kazdyRodzaj();
  // Both scroll bars are always shown, so the viewport's size does not change with the content.
  auto lista = std::make_unique<WidokListyAktywnosci>("_widokListyAktywnosci", tk::ScrollBarMode::Always,
                                                      tk::ScrollBarMode::Always);
  WidokListyAktywnosci* l = lista.get();
  for (Aktywnosc* a : rekordy) l->dodajWidok(std::make_unique<WidokAktywnosci>("", *a));
  // The window takes the list; l stays usable while the window is open.
  tk::Window* okno = open(std::move(lista), 500, 300);
  // One child of tresc per added row, 17 in all.
  ASSERT_EQ(l->tresc()->childCount(), 17);

  // Row 6 at the bottom edge of the viewport: only its top strip, with the
  // button, can be seen.
  auto* wiersz = static_cast<WidokAktywnosci*>(l->tresc()->child(5));
  tk::Widget* kopiuj = wiersz->findById("btKopiuj");
  // The row's top in content coordinates: its y minus the content's y.
  const int gora = wiersz->rect().y - l->tresc()->rect().y;
  // Puts the viewport's bottom 10 px below the button's bottom: with the row's top at 600, a
  // button height of 24 and a viewport 250 tall, the offset is 384 and content 384 to 634 is
  // shown, the row's top 34 px.
  l->setScrollOffset({0, gora + kopiuj->rect().h + 10 - l->viewport().h});
  // Lets layout apply the new offset before any rect is read.
  idle();
  ASSERT_GT(wiersz->rect().bottom(), l->viewport().bottom());
  // Some of the button must still be visible, so the click lands on it.
  ASSERT_FALSE(kopiuj->visibleRect().empty());
  click(kopiuj);
  ASSERT_EQ(schowek_.teksty.size(), 1u);
  // The clipboard gets the UTF-8 form of the record's whole jakoTekst, not just the part on
  // screen.
  EXPECT_EQ(schowek_.teksty[0], tk::toUtf8(rekordy[5]->jakoTekst()));
  EXPECT_NE(schowek_.teksty[0].find('\n'), std::string::npos);
  // The click is handled: the button keeps no focus, and the window stays as it was.
  EXPECT_NE(okno->focusedWidget(), kopiuj);
}

TEST_F(WidokAktywnosciTest, ALanguageChangeRenamesOnlyTheValueTitles) {
  // A checklist text change, whose row has a Subelement line and both value titles.
  Aktywnosc* a = aktywnosci().dodajZmienionoTrescElementuListyKontrolnej(
      DataCzas::teraz(), wpis_, wpis_->listaKontrolna().dodajElement(U"x"), U"x", U"y");
  WidokAktywnosci w("", *a);
  // The language changes after the row is built and with no idle, so only texts that follow the
  // translator at once are expected to change.
  tk::Translator::instance().setLanguage("pl");
  // Subelement and Date keep their English prefixes, while the value titles and the button follow
  // the new language.
  EXPECT_EQ(tekst(w, "_twPodelement").substr(0, 11), U"Subelement:");
  EXPECT_EQ(tekst(w, "_twData").substr(0, 5), U"Date:");
  EXPECT_EQ(tekst(w, "_twTytulPoprzedniaWartosc"), U"Poprzednia wartość:");
  EXPECT_EQ(tekst(w, "_twTytulNowaWartosc"), U"Nowa wartość:");
  EXPECT_EQ(static_cast<tk::Button*>(w.findById("btKopiuj"))->text(), U"Kopiuj");
}

TEST_F(WidokAktywnosciTest, TheListScrollsInsteadOfGrowingAndKeepsRowsAtLeast230Wide) {
  const std::vector<Aktywnosc*> rekordy = kazdyRodzaj();
  // A record of code 3 shows no values; in the short-rows case all 17 rows show it, so each row
  // measures narrower than kMinimalnaSzerokosc.
  ObcaAktywnosc krotka(3);
  struct Przypadek {
    const char* nazwa;
    int szerokosc;
    tk::ScrollBarMode tryb;
    bool krotkieWiersze;
  };
  // A 150-wide window is narrower than kMinimalnaSzerokosc and a 600-wide one is wider; the long
  // narrow case keeps both bars always shown.
  for (const Przypadek p : {Przypadek{"short rows, narrow", 150, tk::ScrollBarMode::AsNeeded, true},
                            Przypadek{"long rows, narrow", 150, tk::ScrollBarMode::Always, false},
                            Przypadek{"long rows, wide", 600, tk::ScrollBarMode::AsNeeded, false}}) {
    SCOPED_TRACE(p.nazwa);
    auto lista = std::make_unique<WidokListyAktywnosci>("_widokListyAktywnosci", p.tryb, p.tryb);
    WidokListyAktywnosci* l = lista.get();
    for (Aktywnosc* a : rekordy) l->dodajWidok(std::make_unique<WidokAktywnosci>("", p.krotkieWiersze ? krotka : *a));
    // kWindowGrowToContent lets the window take what its content measures, so the list must not
    // ask for its rows' height.
    tk::Window* okno = open(std::move(lista), p.szerokosc, 250, tk::kWindowGrowToContent);

    // The window did not grow to the rows' height: the list's minimum is its frame.
    EXPECT_LE(okno->rect().h, 250);
    // The list's minimum height is only its margins plus padding; nothing of it comes from the
    // rows.
    EXPECT_EQ(l->measuredMinHeight(), l->margins().vertical() + l->padding().vertical());
    tk::Widget* tresc = l->tresc();
    // The last row ends more than three viewport heights into the content, so there is room to
    // scroll.
    EXPECT_GT(tresc->child(16)->rect().bottom() - tresc->rect().y, 3 * l->viewport().h);
    EXPECT_EQ(l->contentSize().h, tresc->rect().h);
    // Every row gets the content's full width.
    for (int i = 0; i < tresc->childCount(); ++i) EXPECT_EQ(tresc->child(i)->rect().w, tresc->rect().w) << i;
    // The widest minimum over the rows.
    const int minimumWierszy = tresc->measureMinWidth();
    if (p.krotkieWiersze) {
      ASSERT_LT(tresc->child(0)->measureMinWidth(), WidokListyAktywnosci::kMinimalnaSzerokosc);
      // Short rows are widened to kMinimalnaSzerokosc, not shrunk to a 150-wide window.
      EXPECT_EQ(tresc->rect().w, WidokListyAktywnosci::kMinimalnaSzerokosc);
    } else if (p.szerokosc < WidokListyAktywnosci::kMinimalnaSzerokosc) {
      // Rows whose lines cannot wrap keep the width of their longest line.
      EXPECT_GT(minimumWierszy, WidokListyAktywnosci::kMinimalnaSzerokosc);
      EXPECT_EQ(tresc->rect().w, minimumWierszy);
    } else {
      // When the window is wide enough, the content matches the viewport's width.
      EXPECT_EQ(tresc->rect().w, l->viewport().w);
    }
    // A horizontal scroll bar shows only in the 150-wide windows, where the content is wider than
    // the viewport.
    EXPECT_EQ(l->horizontalScrollBarHeight() > 0, p.szerokosc < WidokListyAktywnosci::kMinimalnaSzerokosc);
    // Each case shows a vertical bar, as the content is over three viewports tall.
    EXPECT_GT(l->verticalScrollBarWidth(), 0);

    // The wheel scrolls; removing most rows and refreshing brings the
    // position back within the shorter content.
    const tk::Point c = centre(l);
    // A large downward wheel step is expected to stop at the bottom: content height minus viewport
    // height.
    wheel(okno, c.x, c.y, -100);
    const int dol = l->contentSize().h - l->viewport().h;
    EXPECT_EQ(l->scrollOffset().y, dol);
    while (tresc->childCount() > 1) tresc->removeAt(1);
    // The rows were removed from tresc directly, so the list is told to recompute; the offset is
    // then clamped to the new bottom, or 0 when the remaining row fits.
    l->odswiezPrzewijanie();
    EXPECT_EQ(l->scrollOffset().y, std::max(0, l->contentSize().h - l->viewport().h));
    // With one row left the new bottom lies above the old one.
    EXPECT_LT(l->scrollOffset().y, dol);
    EXPECT_EQ(l->contentSize().h, tresc->rect().h);
    idle();
    // Each case closes its window, and idle lets the close finish before the next case opens one.
    okno->close();
    idle();
  }
}

TEST_F(WidokAktywnosciTest, PictureOfAListOfRows) {
  const std::vector<Aktywnosc*> rekordy = kazdyRodzaj();
  for (int dpi : {96, 144}) {
    SCOPED_TRACE(dpi);
    // The DPI override is set and the theme change signalled before the window opens, so it is
    // laid out at this density.
    app().setDpiOverride(dpi);
    tk::themeChanged();
    auto lista = std::make_unique<WidokListyAktywnosci>("_widokListyAktywnosci", tk::ScrollBarMode::Always,
                                                        tk::ScrollBarMode::Always);
    WidokListyAktywnosci* l = lista.get();
    // Codes 1, 2, 64, 1024 and 16384: no values, both values, a single new value, a Subelement
    // with both values, and a Subelement with a single old value.
    for (std::size_t i : {0, 1, 6, 10, 14}) l->dodajWidok(std::make_unique<WidokAktywnosci>("", *rekordy[i]));
    tk::Window* okno = open(std::move(lista), 520, 520);
    // The picture is written under this name when TK_RENDER_DIR is set; a non-zero width shows
    // something was drawn.
    const tk::Image obraz = render(okno, "activities-" + std::to_string(dpi));
    ASSERT_GT(obraz.width(), 0);

    // Rows do not overlap, and each leaves room for the labels it holds.
    for (int i = 1; i < l->tresc()->childCount(); ++i) {
      // Each row starts at or below the previous row's bottom.
      EXPECT_GE(l->tresc()->child(i)->rect().y, l->tresc()->child(i - 1)->rect().bottom()) << i;
    }
    // Row 1 holds the code 2 record, which shows both values.
    tk::Widget* wiersz = l->tresc()->child(1);
    const tk::Widget* nowa = wiersz->findById("_mtwNowaWartosc");
    // Its new value, a two-line text, ends inside the row's box, so the box is tall enough for it.
    EXPECT_LE(nowa->rect().bottom(), wiersz->boxRect().bottom());
    EXPECT_GT(nowa->rect().h, 0);
    okno->close();
    idle();
  }
}

}  // namespace
}  // namespace velmora::test
