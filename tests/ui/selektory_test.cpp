// The card type buttons, the estimate buttons and the state chooser of the
// card windows: values shown for every flag, the change signals (once per real
// change, by the user or the program, nested in call order), and the three
// drawn at two densities (TK_RENDER_DIR: selectors-96.png, selectors-144.png).

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/base/translator.h"
#include "toolkit/gui/theme/theme.h"
#include "toolkit/gui/widgets/combo_box.h"
#include "ui/kontrolki.h"
#include "ui/przyciski_oszacowania_wpisu.h"
#include "ui/przyciski_typu_wpisu.h"
#include "ui/wybor_statusu.h"
#include "ui_fixture.h"

namespace velmora::test {
namespace {

// Flag values in button row order: kTypy starts with 2, the default type, and kPunkty lists the
// estimate flags whose buttons carry the icons for 0, 1, 2, 3, 5 and 8.
constexpr std::uint64_t kTypy[] = {2, 1, 4, 8, 16, 32};
constexpr std::uint64_t kPunkty[] = {2, 4, 8, 16, 32, 64};

// The three selectors in one window, as a card window stacks them.
class SelektoryTest : public UiFixture {
 protected:
  // Each call opens a new window with three new selectors; moznaOdznaczyc goes only to the
  // estimate group.
  void zbuduj(bool moznaOdznaczyc) {
    auto korzen = std::make_unique<VerticalLayoutWithKeyTracking>();
    korzen->setMargins(tk::Insets(4, 4, 4, 4));
    typy = korzen->add(std::make_unique<PrzyciskiTypuWpisu>());
    oszacowania = korzen->add(std::make_unique<PrzyciskiOszacowaniaWpisu>(moznaOdznaczyc));
    statusy = korzen->add(std::make_unique<WyborStatusu>());
    okno = open(std::move(korzen), 320, 200);
  }

  // Records every estimate signal with what the group showed at that moment.
  void sluchajOszacowan() {
    // Assigning the member replaces the previous connection, so each scenario listens only to its
    // own group.
    polaczenieOszacowan = oszacowania->zmienionoOszacowanie.connect([this](std::uint64_t o) {
      sygnalyOszacowania.push_back(o);
      EXPECT_EQ(oszacowania->oszacowanie(), o) << "the group must show the value before it signals";
    });
  }

  // The point flags whose buttons are checked, in row order.
  std::vector<std::uint64_t> zaznaczonePunkty() const {
    // An estimate of 1 has no button of its own, so it shows as no checked button.
    std::vector<std::uint64_t> z;
    for (std::uint64_t p : kPunkty) {
      if (oszacowania->przycisk(p)->isChecked()) z.push_back(p);
    }
    return z;
  }
  std::vector<std::uint64_t> zaznaczoneTypy() const {
    std::vector<std::uint64_t> z;
    for (std::uint64_t t : kTypy) {
      if (typy->przycisk(t)->isChecked()) z.push_back(t);
    }
    return z;
  }

  PrzyciskiTypuWpisu* typy = nullptr;
  PrzyciskiOszacowaniaWpisu* oszacowania = nullptr;
  WyborStatusu* statusy = nullptr;
  tk::Window* okno = nullptr;
  std::vector<std::uint64_t> sygnalyOszacowania;
  tk::Connection polaczenieOszacowan;
};

// A new row shows type 2, estimate 1 with nothing checked and the first state, and has no
// listeners connected.
TEST_F(SelektoryTest, NoweSelektoryPokazujaFunkcjonalnoscDoOszacowaniaINowy) {
  zbuduj(false);
  EXPECT_EQ(typy->typ(), 2u);
  EXPECT_EQ(zaznaczoneTypy(), (std::vector<std::uint64_t>{2}));
  EXPECT_EQ(oszacowania->oszacowanie(), 1u);
  EXPECT_TRUE(zaznaczonePunkty().empty());
  EXPECT_FALSE(oszacowania->moznaOdznaczyc());
  EXPECT_EQ(statusy->status(), 1u);
  EXPECT_EQ(statusy->lista()->selectedIndex(), 0);
  EXPECT_EQ(statusy->lista()->id(), "cbStatus");
  EXPECT_TRUE(oszacowania->zmienionoOszacowanie.empty());
  EXPECT_TRUE(statusy->zmienionoStatus.empty());
}

TEST_F(SelektoryTest, PrzyciskiTypuIchIdentyfikatoryIkonyIPodpowiedzi) {
  zbuduj(false);
  const struct {
    const char* id;
    const char* ikona;
    const char32_t* podpowiedz;
  } oczekiwane[] = {{"irbFunkcjonalnosc", "funkcjonalnosc_kol", U"Feature"},
                    {"irbBlad", "blad_kol", U"Bug"},
                    {"irbInfrastruktura", "infrastruktura_kol", U"Infrastructure"},
                    {"irbWydanie", "wydanie_kol", U"Release"},
                    {"irbInne", "inne_kol", U"Other"},
                    {"irbKamienMilowy", "milestone_kol", U"Milestone"}};
  // The buttons are the row's only six children, in kTypy order.
  ASSERT_EQ(typy->childCount(), 6);
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    auto* b = dynamic_cast<ImageRadioButton*>(typy->child(i));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b, typy->przycisk(kTypy[i]));
    EXPECT_EQ(b->id(), oczekiwane[i].id);
    EXPECT_EQ(b->image(), oczekiwane[i].ikona);
    // The tooltip holds a translation key, resolved on each read, so it follows the language as
    // tested further down.
    EXPECT_TRUE(b->tooltip().isKey());
    EXPECT_EQ(b->tooltip().resolve(), oczekiwane[i].podpowiedz);
    EXPECT_EQ(b->padding(), tk::Insets(6, 6, 6, 6));
    EXPECT_FALSE(b->moznaOdznaczyc);
    EXPECT_TRUE(b->isEnabled());
  }
}

TEST_F(SelektoryTest, PrzyciskiOszacowaniaIchIkonyPodpowiedziIMoznaOdznaczyc) {
  for (bool moznaOdznaczyc : {false, true}) {
    SCOPED_TRACE(moznaOdznaczyc);
    zbuduj(moznaOdznaczyc);
    // The six icons follow the point values, matched to kPunkty in order: point 5 belongs to flag
    // 32 and point 8 to flag 64.
    const char* ikony[] = {"oszacowanie_edycja_00_kol", "oszacowanie_edycja_01_kol", "oszacowanie_edycja_02_kol",
                           "oszacowanie_edycja_03_kol", "oszacowanie_edycja_05_kol", "oszacowanie_edycja_08_kol"};
    const char* punkty[] = {"0", "1", "2", "3", "5", "8"};
    ASSERT_EQ(oszacowania->childCount(), 6);
    for (int i = 0; i < 6; ++i) {
      SCOPED_TRACE(i);
      auto* b = dynamic_cast<ImageRadioButton*>(oszacowania->child(i));
      ASSERT_NE(b, nullptr);
      EXPECT_EQ(b, oszacowania->przycisk(kPunkty[i]));
      EXPECT_EQ(b->image(), ikony[i]);
      EXPECT_EQ(b->tooltip().keyName(), std::string("ESTIMATION_SELECT_BUTTONS_") + punkty[i] + "_TOOLTIP");
      EXPECT_EQ(b->padding(), tk::Insets(6, 6, 6, 6));
      EXPECT_EQ(b->moznaOdznaczyc, moznaOdznaczyc);
      EXPECT_TRUE(b->isEnabled());
    }
    // Closed so the next pass can build its own window.
    okno->close();
    idle();
  }
}

TEST_F(SelektoryTest, UstawTypZaznaczaJedenPrzyciskAInneWartosciNicNieZmieniaja) {
  zbuduj(false);
  // Each flag in turn must be the only checked button and the value typ returns.
  for (std::uint64_t t :
       {std::uint64_t{32}, std::uint64_t{1}, std::uint64_t{8}, std::uint64_t{4}, std::uint64_t{16}, std::uint64_t{2}}) {
    SCOPED_TRACE(t);
    typy->ustawTyp(t);
    EXPECT_EQ(typy->typ(), t);
    EXPECT_EQ(zaznaczoneTypy(), (std::vector<std::uint64_t>{t}));
  }
  typy->ustawTyp(16);
  // Zero, two bits set, the bit after the last type, all six bits and a far bit are each ignored,
  // leaving type 16 shown.
  for (std::uint64_t zla :
       {std::uint64_t{0}, std::uint64_t{3}, std::uint64_t{64}, std::uint64_t{63}, std::uint64_t{1} << 40}) {
    SCOPED_TRACE(zla);
    typy->ustawTyp(zla);
    EXPECT_EQ(typy->typ(), 16u);
    EXPECT_EQ(zaznaczoneTypy(), (std::vector<std::uint64_t>{16}));
  }
}

TEST_F(SelektoryTest, KlikniecieTypuZmieniaGoAZaznaczonegoNieOdznacza) {
  zbuduj(false);
  click(typy->przycisk(8));
  EXPECT_EQ(typy->typ(), 8u);
  // With moznaOdznaczyc false, a second click on the checked button leaves it checked.
  click(typy->przycisk(8));
  EXPECT_EQ(zaznaczoneTypy(), (std::vector<std::uint64_t>{8}));
  click(typy->przycisk(1));
  EXPECT_EQ(zaznaczoneTypy(), (std::vector<std::uint64_t>{1}));
}

TEST_F(SelektoryTest, TypBezZaznaczonegoPrzyciskuRzucaPrzetlumaczonyKomunikat) {
  zbuduj(false);
  // Only the program can leave the row without a checked button.
  typy->przycisk(2)->setChecked(false);
  try {
    typy->typ();
    FAIL() << "no exception";
  } catch (const std::exception& e) {
    // The language is English here, so the message is compared with its English text.
    EXPECT_STREQ(e.what(), "No card type selected!");
  }
  // Setting a valid type recovers the row from the empty state.
  typy->ustawTyp(4);
  EXPECT_EQ(typy->typ(), 4u);
}

// One step on the estimate group and what it must cause.
struct KrokOszacowania {
  // Klik clicks the button for wartosc, Ustaw calls the setter with it, and MoznaOdznaczyc
  // switches the flag on when wartosc is nonzero.
  enum Rodzaj { Klik, Ustaw, MoznaOdznaczyc } rodzaj;
  std::uint64_t wartosc;  // the button clicked, the value set, or the flag
  std::vector<std::uint64_t> sygnaly;
  // The estimate expected after the step, where 1 means no button is checked.
  std::uint64_t potem;
};

// Read from the scenarios: when uncheckable, a click on the checked button signals 1 and clears
// the group; a setter call with the value already shown, or with a value outside kPunkty, signals
// nothing; switching the flag changes only later clicks.
TEST_F(SelektoryTest, OszacowanieSygnalizujeRazNaKazdaPrawdziwaZmiane) {
  using K = KrokOszacowania;
  const struct {
    const char* nazwa;
    bool moznaOdznaczyc;
    std::vector<KrokOszacowania> kroki;
  } scenariusze[] = {
      {"clicks, not uncheckable",
       false,
       {{K::Klik, 4, {4}, 4}, {K::Klik, 4, {}, 4}, {K::Klik, 64, {64}, 64}, {K::Klik, 2, {2}, 2}}},
      {"clicks, uncheckable",
       true,
       {{K::Klik, 2, {2}, 2}, {K::Klik, 2, {1}, 1}, {K::Klik, 8, {8}, 8}, {K::Klik, 32, {32}, 32}}},
      {"setter",
       false,
       {{K::Ustaw, 4, {4}, 4},
        {K::Ustaw, 16, {16}, 16},
        {K::Ustaw, 16, {}, 16},
        {K::Ustaw, 1, {1}, 1},
        {K::Ustaw, 1, {}, 1},
        {K::Ustaw, 64, {64}, 64}}},
      {"values outside the table",
       true,
       {{K::Ustaw, 8, {8}, 8},
        {K::Ustaw, 0, {}, 8},
        {K::Ustaw, 3, {}, 8},
        {K::Ustaw, 128, {}, 8},
        {K::Ustaw, std::uint64_t{1} << 63, {}, 8}}},
      {"uncheckable switched",
       false,
       {{K::Klik, 8, {8}, 8},
        {K::MoznaOdznaczyc, 1, {}, 8},
        {K::Klik, 8, {1}, 1},
        {K::Klik, 16, {16}, 16},
        {K::MoznaOdznaczyc, 0, {}, 16},
        {K::Klik, 16, {}, 16},
        {K::Ustaw, 1, {1}, 1}}},
  };
  for (const auto& s : scenariusze) {
    SCOPED_TRACE(s.nazwa);
    zbuduj(s.moznaOdznaczyc);
    sluchajOszacowan();
    int nr = 0;
    for (const KrokOszacowania& k : s.kroki) {
      SCOPED_TRACE(nr++);
      // Cleared before each step so only that step's signals are compared.
      sygnalyOszacowania.clear();
      switch (k.rodzaj) {
        case K::Klik:
          click(oszacowania->przycisk(k.wartosc));
          break;
        case K::Ustaw:
          oszacowania->ustawOszacowanie(k.wartosc);
          break;
        case K::MoznaOdznaczyc:
          oszacowania->ustawMoznaOdznaczyc(k.wartosc != 0);
          EXPECT_EQ(oszacowania->moznaOdznaczyc(), k.wartosc != 0);
          // The group passes the flag on to each of its six buttons.
          for (std::uint64_t p : kPunkty) EXPECT_EQ(oszacowania->przycisk(p)->moznaOdznaczyc, k.wartosc != 0);
          break;
      }
      EXPECT_EQ(sygnalyOszacowania, k.sygnaly);
      EXPECT_EQ(oszacowania->oszacowanie(), k.potem);
      const std::vector<std::uint64_t> zaznaczone =
          k.potem == 1 ? std::vector<std::uint64_t>{} : std::vector<std::uint64_t>{k.potem};
      EXPECT_EQ(zaznaczonePunkty(), zaznaczone);
    }
    // Window closed and signals cleared; the next scenario's sluchajOszacowan replaces the
    // connection.
    okno->close();
    idle();
    sygnalyOszacowania.clear();
  }
}

TEST_F(SelektoryTest, UstawStatusWybieraPozycjeZTabeli) {
  zbuduj(false);
  const struct {
    std::uint64_t status;
    int indeks;
    const char32_t* tekst;
  } tabela[] = {{256, 7, U"Archived"},  {128, 8, U"Deleted"}, {2, 1, U"To evaluate"},
                {4, 2, U"Not started"}, {8, 3, U"Started"},   {16, 4, U"To verify"},
                {32, 5, U"To deliver"}, {64, 6, U"Done"},     {1, 0, U"New"}};
  ASSERT_EQ(statusy->lista()->itemCount(), 9);
  for (const auto& w : tabela) {
    SCOPED_TRACE(w.status);
    EXPECT_EQ(statusy->lista()->itemText(w.indeks), w.tekst);
    statusy->ustawStatus(w.status);
    EXPECT_EQ(statusy->lista()->selectedIndex(), w.indeks);
    EXPECT_EQ(statusy->status(), w.status);
  }
  statusy->ustawStatus(16);
  // Zero, two bits, a bit after the last state and all nine bits are ignored, keeping state 16.
  for (std::uint64_t zly : {std::uint64_t{0}, std::uint64_t{3}, std::uint64_t{512}, std::uint64_t{511}}) {
    statusy->ustawStatus(zly);
    EXPECT_EQ(statusy->status(), 16u) << zly;
  }
}

TEST_F(SelektoryTest, PozycjeIPodpowiedziIdaZaJezykiem) {
  zbuduj(false);
  // Archived is chosen so the selected item's text can be checked once the language changes.
  statusy->ustawStatus(256);
  tk::Translator::instance().setLanguage("pl");
  EXPECT_EQ(statusy->lista()->itemText(0), U"Nowy");
  EXPECT_EQ(statusy->lista()->itemText(statusy->lista()->selectedIndex()), U"Zarchiwizowany");
  EXPECT_NE(typy->przycisk(1)->tooltip().resolve(), U"Bug");
  tk::Translator::instance().setLanguage("en");
  EXPECT_EQ(statusy->lista()->itemText(0), U"New");
  EXPECT_EQ(typy->przycisk(1)->tooltip().resolve(), U"Bug");
}

TEST_F(SelektoryTest, StatusSygnalizujeRazNaZmianeUzytkownikaIProgramu) {
  zbuduj(false);
  std::vector<std::uint64_t> sygnaly;
  const tk::Connection polaczenie = statusy->zmienionoStatus.connect([&](std::uint64_t s) {
    sygnaly.push_back(s);
    EXPECT_EQ(statusy->status(), s);
  });
  // Neither the value already shown nor a non-state value signals.
  statusy->ustawStatus(1);  // already shown
  statusy->ustawStatus(3);  // not a state
  EXPECT_TRUE(sygnaly.empty());
  statusy->ustawStatus(256);
  // Repeating 256 adds nothing, so only 256 and 128 are signalled.
  statusy->ustawStatus(256);
  statusy->ustawStatus(128);
  EXPECT_EQ(sygnaly, (std::vector<std::uint64_t>{256, 128}));

  // The user steps through the list with the keyboard; past the end nothing changes.
  sygnaly.clear();
  statusy->ustawStatus(32);
  okno->setFocus(statusy->lista());
  // From state 32 at index 5, DOWN goes to 64 and UP twice to 32 and then 16; the 32 signalled by
  // ustawStatus leads the expected list.
  keyDown(okno, SDLK_DOWN);
  keyDown(okno, SDLK_UP);
  keyDown(okno, SDLK_UP);
  EXPECT_EQ(sygnaly, (std::vector<std::uint64_t>{32, 64, 32, 16}));
  statusy->ustawStatus(128);
  sygnaly.clear();
  // 128 is the last item, index 8, so DOWN has nowhere to go.
  keyDown(okno, SDLK_DOWN);
  EXPECT_TRUE(sygnaly.empty());
  EXPECT_EQ(statusy->status(), 128u);
}

TEST_F(SelektoryTest, StatusBezWybranejPozycjiRzucaPrzetlumaczonyKomunikat) {
  zbuduj(false);
  // An index of -1 leaves the list with no selected item.
  statusy->lista()->setSelectedIndex(-1);
  try {
    statusy->status();
    FAIL() << "no exception";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "No card state selected!");
  }
}

TEST_F(SelektoryTest, SluchaczeWywolujaSieZagniezdzeniWKolejnosciWywolan) {
  zbuduj(true);
  std::vector<std::string> log;
  const tk::Connection polaczenie = statusy->zmienionoStatus.connect([&](std::uint64_t s) {
    log.push_back("state " + std::to_string(s) + " shown " + std::to_string(statusy->status()));
    if (s == 2) oszacowania->ustawOszacowanie(1);
    if (s == 8) oszacowania->ustawOszacowanie(16);
    log.push_back("state " + std::to_string(s) + " done");
  });
  const tk::Connection polaczenie2 = oszacowania->zmienionoOszacowanie.connect([&](std::uint64_t o) {
    log.push_back("estimate " + std::to_string(o) + " shown " + std::to_string(oszacowania->oszacowanie()));
    if (o == 16) statusy->ustawStatus(4);
    if (o == 1) statusy->ustawStatus(2);
    log.push_back("estimate " + std::to_string(o) + " done");
  });

  // The listeners nest: state 8 sets estimate 16, whose listener sets state 4, and each runs to
  // its end before the caller's line finishes; each shown value already equals the signalled one.
  statusy->ustawStatus(8);
  EXPECT_EQ(log, (std::vector<std::string>{"state 8 shown 8", "estimate 16 shown 16", "state 4 shown 4", "state 4 done",
                                           "estimate 16 done", "state 8 done"}));
  EXPECT_EQ(statusy->status(), 4u);
  EXPECT_EQ(oszacowania->oszacowanie(), 16u);

  // A click starts the same chain: unchecking the estimate sets the state
  // to evaluate, whose listener clears the (already clear) group again.
  log.clear();
  // With the group uncheckable, the click on the checked 16 clears it to 1; that listener sets
  // state 2, whose listener sets estimate 1 again, which is already shown and so signals nothing.
  click(oszacowania->przycisk(16));
  EXPECT_EQ(log,
            (std::vector<std::string>{"estimate 1 shown 1", "state 2 shown 2", "state 2 done", "estimate 1 done"}));
}

TEST_F(SelektoryTest, ZniszczenieZwalniaSluchaczy) {
  // Both lambdas hold a copy of the pointer, so use_count shows whether the signals still keep
  // them.
  auto licznik = std::make_shared<int>(0);
  {
    // Held past the widgets: the signals' own destruction must let go.
    tk::Connection polaczenieOszacowania, polaczenieStatusu;
    PrzyciskiOszacowaniaWpisu grupa(false);
    WyborStatusu wybor;
    polaczenieOszacowania = grupa.zmienionoOszacowanie.connect([licznik](std::uint64_t) { ++*licznik; });
    polaczenieStatusu = wybor.zmienionoStatus.connect([licznik](std::uint64_t) { ++*licznik; });
    grupa.ustawOszacowanie(8);
    wybor.ustawStatus(64);
    EXPECT_EQ(*licznik, 2);
    // One owner here plus one copy in each of the two connected listeners.
    EXPECT_EQ(licznik.use_count(), 3);
  }
  // The widgets, declared after the connections, are destroyed before them, and their signals drop
  // both lambdas.
  EXPECT_EQ(licznik.use_count(), 1);
}

TEST_F(SelektoryTest, RysowaneWDwochGestosciach) {
  std::vector<int> szerokosci;
  for (int dpi : {96, 144}) {
    SCOPED_TRACE(dpi);
    // The theme is told of the change so that sizes are computed again at the new density before
    // the window is built.
    app().setDpiOverride(dpi);
    tk::themeChanged();
    zbuduj(true);
    typy->ustawTyp(1);
    oszacowania->ustawOszacowanie(8);
    statusy->ustawStatus(16);
    const tk::Image obraz = render(okno, "selectors-" + std::to_string(dpi));

    // Six buttons side by side in each row, none overlapping, inside the window.
    for (tk::Widget* rzad : {static_cast<tk::Widget*>(typy), static_cast<tk::Widget*>(oszacowania)}) {
      int prawa = 0;
      for (int i = 0; i < 6; ++i) {
        const tk::Rect r = rzad->child(i)->boxRect();
        EXPECT_GT(r.w, 12) << i;
        EXPECT_GT(r.h, 12) << i;
        // Each button's box starts at or after the right edge of the one before it, so none
        // overlap.
        EXPECT_GE(r.x, prawa) << i;
        EXPECT_LE(r.right(), obraz.width()) << i;
        prawa = r.right();
      }
    }
    const tk::Rect lista = statusy->lista()->boxRect();
    // The state list must lie below the estimate group and inside the image.
    EXPECT_GE(lista.y, oszacowania->rect().bottom());
    EXPECT_LE(lista.bottom(), obraz.height());
    EXPECT_GT(lista.w, 40);

    // A checked button is drawn differently from the same place unchecked.
    const auto piksele = [&](tk::Widget* b) {
      const tk::Rect r = b->boxRect();
      std::vector<std::uint32_t> p;
      for (int y = r.y; y < r.bottom(); ++y)
        for (int x = r.x; x < r.right(); ++x) p.push_back(obraz.pixels()[y * obraz.width() + x]);
      return p;
    };
    // Button 8 is checked in the first image; it is cleared with ustawOszacowanie(1) and the
    // window is drawn again, so the same rectangle can be compared unchecked.
    const std::vector<std::uint32_t> zaznaczony = piksele(oszacowania->przycisk(8));
    oszacowania->ustawOszacowanie(1);
    const tk::Image bez = okno->render();
    std::vector<std::uint32_t> odznaczony;
    const tk::Rect r = oszacowania->przycisk(8)->boxRect();
    for (int y = r.y; y < r.bottom(); ++y)
      for (int x = r.x; x < r.right(); ++x) odznaczony.push_back(bez.pixels()[y * bez.width() + x]);
    EXPECT_NE(zaznaczony, odznaczony);

    szerokosci.push_back(typy->child(0)->boxRect().w);
    okno->close();
    idle();
  }
  // The first type button must be wider at 144 dpi than at 96.
  EXPECT_GT(szerokosci[1], szerokosci[0]);
}

}  // namespace
}  // namespace velmora::test
