// The project window: what it shows of the project, what OK writes back (and
// only then marks the project modified), the ways to leave without applying,
// and the rules of the limit field. With TK_RENDER_DIR set, both tabs are
// written as project-info-<tab>-<dpi>.png.

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/aktywnosc.h"
#include "core/aktywnosc_projektu.h"
#include "core/dokument.h"
#include "core/interfejsy_widokow.h"
#include "core/ustawienia_projektu.h"
#include "support/glowne_okno_testowe.h"
#include "toolkit/base/translator.h"
#include "toolkit/base/utf.h"
#include "toolkit/gui/theme/theme.h"
#include "toolkit/gui/widgets/buttons.h"
#include "toolkit/gui/widgets/check_box.h"
#include "toolkit/gui/widgets/edit_box.h"
#include "toolkit/gui/widgets/edit_line.h"
#include "toolkit/gui/widgets/group_box.h"
#include "toolkit/gui/widgets/label.h"
#include "ui/kontrolki.h"
#include "ui/okno_o_projekcie.h"
#include "ui_fixture.h"

namespace velmora::test {
namespace {

// Records what the window hands to the In progress column.
class KolumnaWToku : public InterfejsKolumnyWpisow {
 public:
  void zniszczWszystkieWidoki() override {}
  // Of the overridden methods, only this one records anything, so `limity` shows whether OK passed
  // a limit to the column and which one; the others do nothing.
  void ustawLimitWpisow(std::uint32_t limit) override { limity.push_back(limit); }
  void ustawWpisy(const std::vector<Wpis*>&) override {}
  void odswiezStrone() override {}
  void ustawStylNaglowka(std::uint64_t) override {}
  // Every limit passed, in call order; empty means OK never touched the column.
  std::vector<std::uint32_t> limity;
};

// Each test starts from a shown 300x200 parent window and a project made by `nowyDokument`; the
// project window itself is built only on the first `okno()` call.
class OknoOProjekcieTest : public UiFixture {
 public:
  void SetUp() override {
    UiFixture::SetUp();
    nowyDokument();
    rodzic_ = tk::Window::create(U"main", nullptr, 0, 300, 200);
    rodzic_->show();
    idle();
  }
  // A fresh, unmodified project named "Board" with a limit of 3.
  void nowyDokument() {
    // The window was built from the previous document, so it is dropped before that document is
    // replaced; the next `okno()` call builds it against the new one.
    okno_.reset();
    dokument_ = std::make_unique<Dokument>(&tablica_);
    // Registers the recorder as the column for the In progress list's status code, so a limit
    // applied on OK lands in `wToku_.limity`.
    tablica_.ustawKolumne(dokument_->listaWToku.kodStatusu(), &wToku_);
    // Case loops call this once per case, so limits recorded by an earlier case must not carry
    // over.
    wToku_.limity.clear();
    dokument_->ustawNazwe(U"Board");
    dokument_->ustawOpis(U"Notes\nover two lines");
    dokument_->limitWpisowWToku = 3;
    // The setters above must leave the project unmodified, or every later check of
    // `zmodyfikowany()` would start from a dirty state.
    ASSERT_FALSE(dokument_->zmodyfikowany());
    // Baseline for `noweAktywnosci`, so only activities added by the window are counted.
    aktywnosciNaPoczatku_ = dokument_->aktywnosci.liczba();
  }
  void TearDown() override {
    // Restores the language that `CaptionFollowsTheLanguageOnRetitle` switches to "pl", so later
    // tests see English captions again.
    tk::Translator::instance().setLanguage("en");
    // The window goes before the fixture's teardown and before the document it was built from.
    okno_.reset();
    UiFixture::TearDown();
    dokument_.reset();
  }

  OknoOProjekcie& okno() {
    // Built once and kept after closing; `okno().okno()` then returns nullptr while this object
    // survives, and `pokaz()` opens a new toolkit window.
    if (!okno_) okno_ = std::make_unique<OknoOProjekcie>(700, 500, rodzic_, *dokument_);
    return *okno_;
  }
  // The window shown; its widgets are looked up by id.
  tk::Window* pokaz() {
    okno().pokaz();
    idle();
    // The toolkit window, not the `OknoOProjekcie` object; tests compare it across steps to see
    // whether the same window is still open.
    return okno().okno();
  }
  template <class T>
  T* w(const std::string& id) {
    tk::Window* o = okno().okno();
    // Yields nullptr when no window is open, the id is absent, or the widget is of another type.
    return o ? dynamic_cast<T*>(o->mainWidget()->findById(id)) : nullptr;
  }
  // The beginning and end buttons of a list's row, by the row's label id.
  std::pair<tk::RadioButton*, tk::RadioButton*> para(const std::string& idEtykiety) {
    tk::Widget* etykieta = w<tk::Widget>(idEtykiety);
    tk::Widget* tabela = etykieta->parent();
    // The label and its buttons are siblings in one table: the label is followed by a widget
    // holding beginning (child 0) and end (child 1), so a label in the last slot cannot match.
    for (int i = 0; i + 1 < tabela->childCount(); ++i) {
      if (tabela->child(i) == etykieta) {
        tk::Widget* p = tabela->child(i + 1);
        return {dynamic_cast<tk::RadioButton*>(p->child(0)), dynamic_cast<tk::RadioButton*>(p->child(1))};
      }
    }
    // Label not found among its parent's children; callers that assert on `first` catch this.
    return {nullptr, nullptr};
  }
  void klik(const std::string& id) {
    tk::Widget* b = w<tk::Widget>(id);
    // `ASSERT_NE` only returns from `klik`, and the id in the message names the missing widget.
    ASSERT_NE(b, nullptr) << id;
    click(b);
  }
  std::uint32_t noweAktywnosci() const { return dokument_->aktywnosci.liczba() - aktywnosciNaPoczatku_; }

  // Declared before `tablica_`, which holds its address, so it is built first and destroyed last.
  KolumnaWToku wToku_;
  // No column until the first project is made; then only In progress.
  GlowneOknoTestowe tablica_;
  std::unique_ptr<Dokument> dokument_;
  tk::Window* rodzic_ = nullptr;
  std::unique_ptr<OknoOProjekcie> okno_;
  std::uint32_t aktywnosciNaPoczatku_ = 0;
};

// Row order used by the `naKoncu` table below: index 0 is the New list whose position the Cancel
// test checks, index 3 the one "position only" clicks.
const char* const kEtykietyList[] = {"_twListaKartNoweTytul",     "_twListaKartZaakceptowaneTytul",
                                     "_twListaKartWTrakcieTytul", "_twListaKartZrobioneTytul",
                                     "_twListaKartArchiwumTytul", "_twListaKartUsunieteTytul"};

TEST_F(OknoOProjekcieTest, ShowsTheProjectAndOkWithoutEditsChangesNothing) {
  tk::Window* o = pokaz();
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->caption(), U"About project");
  EXPECT_EQ(w<tk::EditLine>("_elNazwaProjektu")->text(), U"Board");
  EXPECT_EQ(w<tk::EditBox>("_ebOpisProjektu")->text(), U"Notes\nover two lines");
  EXPECT_EQ(w<DigitEditLine>("_delOgraniczenieKartWTrakcie")->text(), U"3");
  // A new project: the first three lists insert at the end, the others at the beginning.
  const bool naKoncu[] = {true, true, true, false, false, false};
  for (int i = 0; i < 6; ++i) {
    auto [poczatek, koniec] = para(kEtykietyList[i]);
    ASSERT_NE(poczatek, nullptr) << i;
    EXPECT_EQ(poczatek->isChecked(), !naKoncu[i]) << i;
    EXPECT_EQ(koniec->isChecked(), naKoncu[i]) << i;
  }
  // `negacja` maps true to 0 and false to 1.
  EXPECT_EQ(okno().negacja(true), 0u);
  EXPECT_EQ(okno().negacja(false), 1u);

  klik("_btOK");
  EXPECT_FALSE(isOpenWindow(o));
  // Closing by OK also releases the toolkit window, so `okno()` reports none.
  EXPECT_EQ(okno().okno(), nullptr);
  EXPECT_EQ(noweAktywnosci(), 0u);
  EXPECT_FALSE(dokument_->zmodyfikowany());
  // An unedited limit is not pushed to the column.
  EXPECT_TRUE(wToku_.limity.empty());
}

TEST_F(OknoOProjekcieTest, OkAppliesOnlyWhatDiffers) {
  struct Przypadek {
    const char* nazwa;
    std::function<void(OknoOProjekcieTest&)> edycja;
    std::uint32_t aktywnosci;
    bool zmodyfikowany;
    std::vector<std::uint32_t> limityKolumny;
    std::u32string nazwaPo, opisPo;
    std::uint32_t limitPo;
  };
  auto limit = [](const char32_t* t) {
    return [t](OknoOProjekcieTest& f) { f.w<DigitEditLine>("_delOgraniczenieKartWTrakcie")->setText(t); };
  };
  const std::u32string opis = U"Notes\nover two lines";
  // Cases show that OK compares final field values with the project: a name typed and set back,
  // "003", an empty or blank field, text with a letter and 2147483648 (one past the largest signed
  // 32-bit value) all change nothing, while limit and position edits mark the project modified
  // without adding an activity.
  const std::vector<Przypadek> przypadki = {
      {"name",
       [](OknoOProjekcieTest& f) { f.w<tk::EditLine>("_elNazwaProjektu")->setText(U"Roadmap"); },
       1,
       true,
       {},
       U"Roadmap",
       opis,
       3},
      {"name edited back",
       [](OknoOProjekcieTest& f) {
         // Setting a different name and then the original one leaves the field equal to the
         // project, so OK must see no change.
         f.w<tk::EditLine>("_elNazwaProjektu")->setText(U"Other");
         f.w<tk::EditLine>("_elNazwaProjektu")->setText(U"Board");
       },
       0,
       false,
       {},
       U"Board",
       opis,
       3},
      {"description",
       [](OknoOProjekcieTest& f) { f.w<tk::EditBox>("_ebOpisProjektu")->setText(U""); },
       1,
       true,
       {},
       U"Board",
       U"",
       3},
      {"limit", limit(U"12"), 0, true, {12}, U"Board", opis, 12},
      {"limit removed by 0", limit(U"0"), 0, true, {0}, U"Board", opis, 0},
      {"limit equal", limit(U"003"), 0, false, {}, U"Board", opis, 3},
      {"limit cleared", limit(U""), 0, false, {}, U"Board", opis, 3},
      {"limit blanks only", limit(U"  "), 0, false, {}, U"Board", opis, 3},
      {"limit pasted text", limit(U"12a"), 0, false, {}, U"Board", opis, 3},
      {"limit beyond 32 bits signed", limit(U"2147483648"), 0, false, {}, U"Board", opis, 3},
      {"limit largest", limit(U"2147483647"), 0, true, {2147483647u}, U"Board", opis, 2147483647u},
      {"position only",
       [](OknoOProjekcieTest& f) { f.click(f.para("_twListaKartZrobioneTytul").second); },
       0,
       true,
       {},
       U"Board",
       opis,
       3},
  };
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    // Each case gets a fresh document, window and recorder, so the expectations are absolute
    // rather than cumulative.
    nowyDokument();

    pokaz();
    // The Settings tab holds the limit and the positions.
    w<tk::TabWidget>("_tabsZakladki")->setCurrentIndex(1);
    idle();
    p.edycja(*this);
    // Lets the edits settle before OK reads the fields.
    idle();
    klik("_btOK");
    EXPECT_EQ(okno().okno(), nullptr);
    EXPECT_EQ(noweAktywnosci(), p.aktywnosci);
    EXPECT_EQ(dokument_->zmodyfikowany(), p.zmodyfikowany);
    EXPECT_EQ(wToku_.limity, p.limityKolumny);
    EXPECT_EQ(dokument_->nazwa(), p.nazwaPo);
    EXPECT_EQ(dokument_->opis(), p.opisPo);
    // A rejected limit leaves the stored 3, and 0 is stored as-is, matching the value pushed to
    // the column.
    EXPECT_EQ(dokument_->limitWpisowWToku, p.limitPo);
  }
}

TEST_F(OknoOProjekcieTest, RenameRecordsOneActivityWithOldAndNewName) {
  std::vector<std::u32string> etykieta;
  const tk::Connection polaczenie =
      dokument_->zmienionoNazweProjektu.connect([&](const std::u32string& n) { etykieta.push_back(n); });
  pokaz();
  w<tk::EditLine>("_elNazwaProjektu")->setText(U"Roadmap 2027");
  w<tk::EditBox>("_ebOpisProjektu")->setText(U"New notes");
  klik("_btOK");

  ASSERT_EQ(noweAktywnosci(), 2u);
  // Activities are appended from the baseline in a fixed order: the name change first, then the
  // description change.
  auto* n = dynamic_cast<AktywnoscProjektu*>(dokument_->aktywnosci.aktywnosc(aktywnosciNaPoczatku_));
  auto* o = dynamic_cast<AktywnoscProjektu*>(dokument_->aktywnosci.aktywnosc(aktywnosciNaPoczatku_ + 1));
  ASSERT_NE(n, nullptr);
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(n->typ(), wartosc(TypAktywnosci::PROJEKT_ZMIENIONO_NAZWE));
  EXPECT_EQ(n->staraWartosc(), U"Board");
  EXPECT_EQ(n->nowaWartosc(), U"Roadmap 2027");
  EXPECT_EQ(o->typ(), wartosc(TypAktywnosci::PROJEKT_ZMIENIONO_OPIS));
  EXPECT_EQ(o->staraWartosc(), U"Notes\nover two lines");
  EXPECT_EQ(o->nowaWartosc(), U"New notes");
  // One time for the whole OK.
  EXPECT_EQ(n->dataUtworzenia(), o->dataUtworzenia());
  // The description change does not emit this signal.
  EXPECT_EQ(etykieta, std::vector<std::u32string>{U"Roadmap 2027"});
  EXPECT_TRUE(dokument_->zmodyfikowany());
}

TEST_F(OknoOProjekcieTest, CancelEscapeAndCloseControlDiscardTheEdits) {
  struct Przypadek {
    const char* nazwa;
    std::function<void(OknoOProjekcieTest&, tk::Window*)> wyjscie;
  };
  const std::vector<Przypadek> przypadki = {
      {"Cancel", [](OknoOProjekcieTest& f, tk::Window*) { f.klik("_btAnuluj"); }},
      {"Escape", [](OknoOProjekcieTest& f, tk::Window* o) { f.key(o, SDLK_ESCAPE); }},
      {"close control",
       [](OknoOProjekcieTest& f, tk::Window* o) {
         f.app().deliverCloseRequest(o);
         f.idle();
       }},
  };
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    tk::Window* o = pokaz();
    // Three kinds of edit: a text field, the limit, and the New list's position moved from its
    // default end to beginning.
    w<tk::EditLine>("_elNazwaProjektu")->setText(U"Discarded");
    w<DigitEditLine>("_delOgraniczenieKartWTrakcie")->setText(U"9");
    click(para("_twListaKartNoweTytul").first);
    // Shown again while open: the edits stay.
    okno().pokaz();
    idle();
    EXPECT_EQ(okno().okno(), o);
    EXPECT_EQ(w<tk::EditLine>("_elNazwaProjektu")->text(), U"Discarded");

    p.wyjscie(*this, o);
    EXPECT_FALSE(isOpenWindow(o));
    EXPECT_EQ(okno().okno(), nullptr);
    EXPECT_EQ(dokument_->nazwa(), U"Board");
    EXPECT_EQ(dokument_->limitWpisowWToku, 3u);
    // `KONIEC` is the New list's default, matching `naKoncu[0]`.
    EXPECT_EQ(dokument_->ustawienia.pozycjaNowych, PozycjaWstawiania::KONIEC);
    EXPECT_FALSE(dokument_->zmodyfikowany());
    EXPECT_EQ(noweAktywnosci(), 0u);

    // Built again from the project, not from the discarded edits.
    pokaz();
    EXPECT_EQ(w<tk::EditLine>("_elNazwaProjektu")->text(), U"Board");
    EXPECT_EQ(w<DigitEditLine>("_delOgraniczenieKartWTrakcie")->text(), U"3");
    EXPECT_TRUE(para("_twListaKartNoweTytul").second->isChecked());
    // Closed so the next case's `pokaz()` starts from a newly built window.
    okno().zamknij();
    idle();
  }
}

TEST_F(OknoOProjekcieTest, LimitFieldTakesDigitsOnlyAndShowsAnOutOfRangeLimitAsNone) {
  // A file limit that the column reads as no limit shows as 0, and an
  // untouched OK leaves the stored value alone.
  dokument_->limitWpisowWToku = 0x80000000u;
  pokaz();
  EXPECT_EQ(w<DigitEditLine>("_delOgraniczenieKartWTrakcie")->text(), U"0");
  // The field reads "0", yet OK leaves the stored value, the modified flag and the column
  // untouched.
  klik("_btOK");
  EXPECT_EQ(dokument_->limitWpisowWToku, 0x80000000u);
  EXPECT_FALSE(dokument_->zmodyfikowany());
  EXPECT_TRUE(wToku_.limity.empty());

  // Values up to 2147483647 pass through; larger ones show as 0.
  EXPECT_EQ(OknoOProjekcie::limitDoPokazania(0), 0u);
  EXPECT_EQ(OknoOProjekcie::limitDoPokazania(2147483647u), 2147483647u);
  EXPECT_EQ(OknoOProjekcie::limitDoPokazania(0xFFFFFFFFu), 0u);

  // Typing: letters are refused, digits go in.
  tk::Window* o = pokaz();
  w<tk::TabWidget>("_tabsZakladki")->setCurrentIndex(1);
  idle();
  auto* pole = w<DigitEditLine>("_delOgraniczenieKartWTrakcie");
  pole->setText(U"");
  click(pole);
  // "x" and "-" are refused keystroke by keystroke, so only the digits reach the field.
  type(o, U"x");
  type(o, U"4");
  type(o, U"-");
  type(o, U"2");
  EXPECT_EQ(pole->text(), U"42");
  klik("_btOK");
  EXPECT_EQ(dokument_->limitWpisowWToku, 42u);
  EXPECT_EQ(wToku_.limity, std::vector<std::uint32_t>{42});
  EXPECT_TRUE(dokument_->zmodyfikowany());
}

TEST_F(OknoOProjekcieTest, NoMainWindowColumnStillStoresTheLimit) {
  // A document with no main window has no column to notify.
  Dokument bezOkna(nullptr);
  OknoOProjekcie o(700, 500, rodzic_, bezOkna);
  o.pokaz();
  idle();
  dynamic_cast<DigitEditLine*>(o.okno()->mainWidget()->findById("_delOgraniczenieKartWTrakcie"))->setText(U"5");
  click(o.okno()->mainWidget()->findById("_btOK"));
  EXPECT_EQ(bezOkna.limitWpisowWToku, 5u);
  // OK still stores the limit and marks the project modified without a column.
  EXPECT_TRUE(bezOkna.zmodyfikowany());
}

TEST_F(OknoOProjekcieTest, CaptionFollowsTheLanguageOnRetitle) {
  tk::Window* o = pokaz();
  tk::Translator::instance().setLanguage("pl");
  // The caption changes only when `przetlumacz` is called, not on the language switch itself.
  okno().przetlumacz();
  EXPECT_EQ(o->caption(), U"O projekcie");
  okno().zamknij();
  idle();
  okno().przetlumacz();  // no window: nothing to do
  // Retranslating with no window does not build a new one.
  EXPECT_EQ(okno().okno(), nullptr);
}

TEST_F(OknoOProjekcieTest, PicturesOfBothTabs) {
  for (int dpi : {96, 144}) {
    SCOPED_TRACE(dpi);
    app().setDpiOverride(dpi);
    tk::themeChanged();
    // Dropped so the window is built again under the new DPI and theme.
    okno_.reset();
    tk::Window* o = pokaz();
    for (int tab : {0, 1}) {
      w<tk::TabWidget>("_tabsZakladki")->setCurrentIndex(tab);
      idle();
      // Names such as "project-info-settings-144".
      render(o, std::string("project-info-") + (tab ? "settings-" : "info-") + std::to_string(dpi));
      // The button row sits inside the window, below the tabs.
      const tk::Widget* ok = w<tk::Widget>("_btOK");
      EXPECT_LE(ok->rect().bottom(), o->mainWidget()->rect().bottom());
      EXPECT_GE(ok->rect().y, w<tk::Widget>("_tabsZakladki")->rect().bottom());
    }
    // The last row's end button must keep a visible width and stay within the position group box
    // at both DPIs.
    const tk::Widget* koniec = para("_twListaKartUsunieteTytul").second;
    EXPECT_GT(koniec->rect().w, 0);
    EXPECT_LE(koniec->rect().right(), w<tk::Widget>("gbPozycjaWstawianiaKart")->rect().right());
    okno().zamknij();
    idle();
  }
}

}  // namespace
}  // namespace velmora::test
