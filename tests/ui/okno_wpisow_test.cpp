// The board column on a loaded project: pages of 20 cards, the page bar, the
// caption counts and the in-progress alert, the view reuse across refilters
// and the lookups that drag and drop and the move commands rely on.

#include <SDL.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/dokument.h"
#include "core/flagi_wpisu_kody.h"
#include "core/wpis.h"
#include "support/glowne_okno_testowe.h"
#include "support/test_data.h"
#include "toolkit/base/utf.h"
#include "toolkit/gui/widgets/buttons.h"
#include "toolkit/gui/widgets/edit_line.h"
#include "toolkit/gui/widgets/label.h"
#include "ui/akcje.h"
#include "ui/kontrolki.h"
#include "ui/lista_widokow_kart.h"
#include "ui/okno_wpisow.h"
#include "ui/widok_wpisu.h"
#include "ui_fixture.h"

namespace velmora {
namespace {

std::string sciezkaDanych(const std::string& nazwa) {
  return (test::testDataFolder() / "okno_wpisow" / nazwa).string();
}

// The six columns side by side over one project, as the main window holds
// them, handed to the project through the main-window double.
class Tablica {
 public:
  struct Opis {
    const char* id;
    const char* klucz;
    std::uint64_t kod;
  };
  static constexpr std::array<Opis, 6> kOpisy{
      {{"oknoWpisowArchiwum", "STORYLISTWIN_TITLE_ARCHIVE", LISTA_ARCHIWUM},
       {"oknoWpisowZrobione", "STORYLISTWIN_TITLE_DONE", LISTA_ZROBIONE},
       {"oknoWpisowWTrakcie", "STORYLISTWIN_TITLE_IN_PROGRESS", LISTA_W_TRAKCIE},
       {"oknoWpisowZaakceptowane", "STORYLISTWIN_TITLE_ACCEPTED", LISTA_ZAAKCEPTOWANE},
       {"oknoWpisowNowe", "STORYLISTWIN_TITLE_NEW", LISTA_NOWE},
       {"oknoWpisowUsuniete", "STORYLISTWIN_TITLE_DELETED", LISTA_USUNIETE}}};

  Tablica() : dokument(&okno) {}

  std::unique_ptr<tk::Widget> zbuduj() {
    auto pasek = std::make_unique<PasekOkienWpisow>("pasek");
    pasek->setLayoutWidth(tk::kFill);
    pasek->setLayoutHeight(tk::kFill);
    for (std::size_t i = 0; i < kOpisy.size(); ++i) {
      auto* k = pasek->add(
          std::make_unique<OknoWpisow>(kOpisy[i].id, kOpisy[i].klucz, *dokument.listaDlaStatusu(kOpisy[i].kod)));
      kolumny[i] = k->handle();
      okno.ustawKolumne(kOpisy[i].kod, k);
    }
    dokument.ustawFiltr(U"", 63);
    dokument.filtrujWszystkieOkna();
    return pasek;
  }

  OknoWpisow* kolumna(std::uint64_t kod) const {
    for (std::size_t i = 0; i < kOpisy.size(); ++i) {
      if (kOpisy[i].kod == kod) return static_cast<OknoWpisow*>(kolumny[i].get());
    }
    return nullptr;
  }

  // Before the project: its constructor already asks for the columns.
  test::GlowneOknoTestowe okno;
  std::array<tk::WidgetHandle<>, 6> kolumny;
  Dokument dokument;
};

class OknoWpisowTest : public test::UiFixture {
 protected:
  // The columns go with the window in UiFixture::TearDown; the project must
  // not reach them meanwhile.
  void TearDown() override {
    tablica_.okno.usunKolumny();
    test::UiFixture::TearDown();
  }

  // The window is destroyed by TearDown, before the project goes.
  tk::Window* otworz(int szerokosc = 1400, int wysokosc = 800, const std::string& plik = "tablica.velm") {
    okno_ = open(tablica_.zbuduj(), szerokosc, wysokosc);
    std::vector<std::u32string> ostrzezenia;
    tablica_.dokument.wczytajZPliku(sciezkaDanych(plik), ostrzezenia);
    for (const auto& o : ostrzezenia) ADD_FAILURE() << tk::toUtf8(o);
    idle();
    return okno_;
  }

  OknoWpisow* kolumna(std::uint64_t kod) const { return tablica_.kolumna(kod); }
  GlobalnaListaWpisow& lista(std::uint64_t kod) { return *tablica_.dokument.listaDlaStatusu(kod); }
  std::u32string naglowek(std::uint64_t kod) const { return kolumna(kod)->etykietaTytulu()->text(); }

  // The cards shown, top to bottom.
  static std::vector<Wpis*> pokazane(const OknoWpisow& k) {
    std::vector<Wpis*> w;
    for (int i = 0; i < k.liczbaWidokow(); ++i) w.push_back(k.widok(i)->wpis());
    return w;
  }
  // Every view has its content measured and the views stand one below the other.
  static bool ulozone(const OknoWpisow& k) {
    for (int i = 0; i < k.liczbaWidokow(); ++i) {
      const WidokWpisu* w = k.widok(i);
      if (w->childCount() == 0 || w->child(0)->rect().h <= 0 ||
          !w->rect().contains(w->child(0)->rect().x, w->child(0)->rect().y))
        return false;
      if (i > 0 && w->rect().y < k.widok(i - 1)->rect().bottom()) return false;
    }
    return true;
  }
  static std::vector<WidokWpisu*> widoki(const OknoWpisow& k) {
    std::vector<WidokWpisu*> w;
    for (int i = 0; i < k.liczbaWidokow(); ++i) w.push_back(k.widok(i));
    return w;
  }
  // Cards [od, do) of a list.
  std::vector<Wpis*> karty(std::uint64_t kod, std::size_t od, std::size_t doIndeksu) {
    std::vector<Wpis*> w;
    for (std::size_t i = od; i < doIndeksu; ++i) w.push_back(lista(kod).wpis(i));
    return w;
  }

  Tablica tablica_;
  tk::Window* okno_ = nullptr;
};

TEST_F(OknoWpisowTest, ALoadedProjectShowsTwentyCardsAPageInTheRightColumns) {
  otworz();
  struct Przypadek {
    std::uint64_t kod;
    std::size_t liczba;
    std::uint32_t strony;
    const char32_t* naglowek;
  };
  const Przypadek przypadki[] = {
      {256, 0, 1, U"Archive (0/0)"},   {64, 20, 1, U"Done (20/20)"}, {8, 5, 1, U"In progress (5/5) allowed: 4"},
      {2, 21, 2, U"Accepted (21/21)"}, {1, 45, 3, U"New (45/45)"},   {128, 1, 1, U"Deleted (1/1)"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.kod);
    OknoWpisow* k = kolumna(p.kod);
    EXPECT_EQ(lista(p.kod).liczba(), p.liczba);
    EXPECT_EQ(k->liczbaStron(), p.strony);
    EXPECT_EQ(k->biezacaStrona(), 1u);
    EXPECT_EQ(k->etykietaLiczbyStron()->text(), std::u32string(1, U'0' + p.strony));
    EXPECT_EQ(k->edytorStrony()->text(), U"1");
    EXPECT_EQ(naglowek(p.kod), p.naglowek);
    EXPECT_EQ(pokazane(*k), karty(p.kod, 0, std::min<std::size_t>(p.liczba, 20)));
    // One page: the bar takes no space.
    EXPECT_EQ(k->pasekNawigacji()->visibility(), p.strony == 1 ? tk::Visibility::Gone : tk::Visibility::Visible);
    for (WidokWpisu* w : widoki(*k)) {
      EXPECT_TRUE(w->czyZwiniety());
      EXPECT_EQ(dynamic_cast<ListaWidokowKart*>(w->parent())->oknoWpisow(), k);
    }
  }

  OknoWpisow* nowe = kolumna(1);
  EXPECT_TRUE(ulozone(*nowe));
  nowe->pokazStrone(2);
  EXPECT_EQ(pokazane(*nowe), karty(1, 20, 40));
  // The new views are laid out at once: the hit test finds them before the
  // window's next pass, and that pass keeps them measured.
  EXPECT_TRUE(ulozone(*nowe));
  EXPECT_EQ(nowe->widokWPunkcie(centre(nowe->widok(1)).x, centre(nowe->widok(1)).y), nowe->widok(1));
  idle();
  EXPECT_TRUE(ulozone(*nowe));
  EXPECT_EQ(nowe->edytorStrony()->text(), U"2");
  nowe->pokazStrone(3);
  EXPECT_EQ(pokazane(*nowe), karty(1, 40, 45));
  EXPECT_EQ(nowe->edytorStrony()->text(), U"3");
  // Beyond the last page: the last one.
  nowe->pokazStrone(9);
  EXPECT_EQ(nowe->biezacaStrona(), 3u);
  EXPECT_EQ(pokazane(*nowe), karty(1, 40, 45));
  idle();
  // Only the page's views are left once the removed ones are destroyed.
  EXPECT_EQ(nowe->listaWidokow()->childCount(), 5);
}

TEST_F(OknoWpisowTest, AColumnHiddenWhileItsPagesChangeShowsThemMeasuredWhenShown) {
  okno_ = open(tablica_.zbuduj(), 1400, 800);
  OknoWpisow* k = kolumna(1);
  k->setVisible(false);
  idle();
  std::vector<std::u32string> ostrzezenia;
  tablica_.dokument.wczytajZPliku(sciezkaDanych("tablica.velm"), ostrzezenia);
  k->pokazStrone(2);
  idle();
  k->setVisible(true);
  idle();
  EXPECT_EQ(pokazane(*k), karty(1, 20, 40));
  EXPECT_TRUE(ulozone(*k));
}

TEST_F(OknoWpisowTest, PageButtonsFollowThePage) {
  tk::Window* okno = otworz();
  OknoWpisow* k = kolumna(1);
  struct Krok {
    const char* przycisk;
    std::uint32_t strona;
    bool poprzedniaWlaczona;
    bool nastepnaWlaczona;
  };
  const Krok kroki[] = {
      {nullptr, 1, false, true},
      {"btNastepnaStrona", 2, true, true},
      {"btNastepnaStrona", 3, true, false},
      {"btNastepnaStrona", 3, true, false},
      {"btPoprzedniaStrona", 2, true, true},
      {"btPoprzedniaStrona", 1, false, true},
  };
  for (const auto& krok : kroki) {
    if (krok.przycisk) {
      // A disabled button takes no click, so drive the handlers directly there.
      auto* b = k->findById<tk::Button>(krok.przycisk);
      if (b->isEnabled()) {
        click(b);
      } else if (b == k->przyciskNastepnaStrona()) {
        EXPECT_TRUE(k->onNastepnaStrona(b));
      } else {
        EXPECT_TRUE(k->onPoprzedniaStrona(b));
      }
    }
    SCOPED_TRACE(krok.strona);
    EXPECT_EQ(k->biezacaStrona(), krok.strona);
    EXPECT_EQ(k->edytorStrony()->text(), std::u32string(1, U'0' + krok.strona));
    EXPECT_EQ(k->przyciskPoprzedniaStrona()->isOwnEnabled(), krok.poprzedniaWlaczona);
    EXPECT_EQ(k->przyciskNastepnaStrona()->isOwnEnabled(), krok.nastepnaWlaczona);
    EXPECT_TRUE(k->edytorStrony()->isOwnEnabled());
  }
  render(okno, "okno_wpisow_strona_1_z_3");
  EXPECT_TRUE(ulozone(*k));
}

TEST_F(OknoWpisowTest, PageEditorJumpsOnReturnAndRestoresTheNumberOtherwise) {
  tk::Window* okno = otworz();
  OknoWpisow* k = kolumna(1);
  tk::EditLine* edytor = k->edytorStrony();
  click(edytor);
  ASSERT_TRUE(edytor->hasFocus());

  struct Przypadek {
    const char32_t* tekst;  // set as it would arrive by paste or typing
    std::uint32_t strona;
    const char32_t* poReturn;
  };
  const Przypadek przypadki[] = {
      {U"2", 2, U"2"},
      {U"7", 3, U"3"},  // clamped to the last page
      {U"1", 1, U"1"},
      {U"", 1, U"1"},  // empty: the current number again
      {U"3", 3, U"3"},
      {U"0", 3, U"0"},                     // nothing happens and the 0 stays until the focus goes
      {U"2x", 3, U"3"},                    // not a number (pasted)
      {U"99999999999999999999", 3, U"3"},  // saturates, then clamps
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(std::string(p.tekst, p.tekst + std::char_traits<char32_t>::length(p.tekst)));
    edytor->setText(std::u32string(p.tekst));
    keyDown(okno, SDLK_RETURN);
    keyUp(okno, SDLK_RETURN);
    EXPECT_EQ(k->biezacaStrona(), p.strona);
    EXPECT_EQ(edytor->text(), p.poReturn);
    EXPECT_TRUE(edytor->hasFocus());
  }

  // Typed through the editor: digits pass, the rest never reaches the text.
  edytor->setText(std::u32string());
  type(okno, U"2");
  type(okno, U"a");
  EXPECT_EQ(edytor->text(), U"2");
  key(okno, SDLK_RETURN);
  EXPECT_EQ(k->biezacaStrona(), 2u);

  // A number typed without Return is dropped when the focus leaves.
  edytor->setText(std::u32string());
  type(okno, U"3");
  okno->setFocus(nullptr);
  idle();
  EXPECT_EQ(edytor->text(), U"2");
  EXPECT_EQ(k->biezacaStrona(), 2u);
}

TEST_F(OknoWpisowTest, CaptionCountsAndTheInProgressAlertFollowChanges) {
  otworz();
  OknoWpisow* wToku = kolumna(8);
  auto styl = [&] { return wToku->stylTytulu(); };
  EXPECT_EQ(wToku->limitWpisow(), 4u);
  EXPECT_EQ(styl(), "DOCK_WINDOW_CAPTION_ALERT");  // 5 cards over a limit of 4

  // A card leaves: four is not over the limit.
  Wpis* karta = lista(8).wpis(0);
  karta->ustawStatus(64);
  EXPECT_EQ(styl(), "DOCK_WINDOW_CAPTION");
  EXPECT_EQ(naglowek(8), U"In progress (4/4) allowed: 4");
  EXPECT_EQ(naglowek(64), U"Done (21/21)");
  EXPECT_EQ(kolumna(64)->liczbaStron(), 2u);

  // Back again: the count notification switches the style at once.
  karta->ustawStatus(16);
  EXPECT_EQ(styl(), "DOCK_WINDOW_CAPTION_ALERT");
  EXPECT_EQ(naglowek(8), U"In progress (5/5) allowed: 4");

  // The count is the list's, whatever the filter shows; the caption shows both.
  tablica_.dokument.ustawFiltr(U"odd", 63);
  tablica_.dokument.filtrujWszystkieOkna();
  EXPECT_EQ(naglowek(8), U"In progress (3/5) allowed: 4");
  EXPECT_EQ(naglowek(1), U"New (23/45)");
  EXPECT_EQ(kolumna(1)->liczbaStron(), 2u);
  EXPECT_EQ(styl(), "DOCK_WINDOW_CAPTION_ALERT");
  tablica_.dokument.ustawFiltr(U"nothing matches this", 63);
  tablica_.dokument.filtrujWszystkieOkna();
  EXPECT_EQ(naglowek(1), U"New (0/45)");
  EXPECT_EQ(kolumna(1)->liczbaWidokow(), 0);
  EXPECT_EQ(kolumna(1)->edytorStrony()->text(), U"1");
  EXPECT_EQ(kolumna(1)->pasekNawigacji()->visibility(), tk::Visibility::Gone);

  // No limit never alerts.
  wToku->ustawLimitWpisow(0);
  EXPECT_EQ(styl(), "DOCK_WINDOW_CAPTION");
  EXPECT_EQ(naglowek(8), U"In progress (0/5)");
  wToku->ustawLimitWpisow(5);
  EXPECT_EQ(styl(), "DOCK_WINDOW_CAPTION");
  wToku->ustawLimitWpisow(4);
  EXPECT_EQ(styl(), "DOCK_WINDOW_CAPTION_ALERT");

  // Another language: the caption is built again in it.
  tk::Translator::instance().setLanguage("pl");
  wToku->przetlumacz();
  EXPECT_EQ(naglowek(8), U"W trakcie (0/5) dozwolone: 4");
  idle();
  EXPECT_EQ(kolumna(1)->findById<tk::TextLabel>("twTytulStrona")->text(), U"Strona");
  EXPECT_EQ(kolumna(1)->przyciskDodaj()->text(), U"Dodaj kartę");
}

TEST_F(OknoWpisowTest, ALimitThatIsNegativeAsASigned32BitNumberIsNoLimit) {
  otworz();
  OknoWpisow* wToku = kolumna(8);
  struct Przypadek {
    std::uint32_t podany;
    std::uint32_t limit;
    const char32_t* naglowek;
    const char* styl;
  };
  const Przypadek przypadki[] = {
      {0xFFFFFFFFu, 0, U"In progress (5/5)", "DOCK_WINDOW_CAPTION"},
      {0x80000000u, 0, U"In progress (5/5)", "DOCK_WINDOW_CAPTION"},
      {3, 3, U"In progress (5/5) allowed: 3", "DOCK_WINDOW_CAPTION_ALERT"},
      {0xFFFFFFF0u, 0, U"In progress (5/5)", "DOCK_WINDOW_CAPTION"},
      {0x7FFFFFFFu, 0x7FFFFFFFu, U"In progress (5/5) allowed: 2147483647", "DOCK_WINDOW_CAPTION"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.podany);
    wToku->ustawLimitWpisow(p.podany);
    EXPECT_EQ(wToku->limitWpisow(), p.limit);
    EXPECT_EQ(naglowek(8), p.naglowek);
    EXPECT_EQ(wToku->stylTytulu(), p.styl);
  }

  // The same from a project file that holds -1 as an unsigned 32-bit number.
  std::vector<std::u32string> ostrzezenia;
  tablica_.dokument.wczytajZPliku(sciezkaDanych("limit_4294967295.velm"), ostrzezenia);
  EXPECT_EQ(wToku->limitWpisow(), 0u);
  EXPECT_EQ(naglowek(8), U"In progress (5/5)");
  EXPECT_EQ(wToku->stylTytulu(), "DOCK_WINDOW_CAPTION");
}

TEST_F(OknoWpisowTest, ViewsOfCardsThatStayOnThePageAreKept) {
  otworz();
  OknoWpisow* k = kolumna(1);
  GlobalnaListaWpisow& nowe = lista(1);
  const std::vector<WidokWpisu*> przed = widoki(*k);
  Wpis* w1 = nowe.wpis(0);
  Wpis* w2 = nowe.wpis(1);
  Wpis* w5 = nowe.wpis(4);

  // A refilter that changes nothing keeps every view.
  tablica_.dokument.filtrujOknoWpisu(&nowe);
  EXPECT_EQ(widoki(*k), przed);

  // The page's first card is now the third view: the two above it go, the
  // others stay, and the cards new on the page get new views at the end.
  w1->ustawStatus(2);
  w2->ustawStatus(2);
  const std::vector<WidokWpisu*> po = widoki(*k);
  ASSERT_EQ(po.size(), 20u);
  EXPECT_EQ(std::vector<WidokWpisu*>(po.begin(), po.begin() + 18),
            std::vector<WidokWpisu*>(przed.begin() + 2, przed.end()));
  EXPECT_EQ(pokazane(*k), karty(1, 0, 20));

  // A card moved to the top keeps its view (it is found first); the cards
  // it jumped over get new ones.
  const std::vector<WidokWpisu*> a = widoki(*k);
  Wpis* pierwsza = nowe.wpis(0);
  nowe.przesunPrzed(w5, pierwsza);
  tablica_.dokument.filtrujOknoWpisu(&nowe);
  std::vector<WidokWpisu*> b = widoki(*k);
  EXPECT_EQ(pokazane(*k), karty(1, 0, 20));
  EXPECT_EQ(b[0], a[2]);  // w5 was the third view after the two cards left
  for (int i = 1; i <= 2; ++i) EXPECT_NE(b[i], a[i - 1]) << i;
  for (int i = 3; i < 20; ++i) EXPECT_EQ(b[i], a[i]) << i;

  // A card moved below the others loses its view and gets a new one.
  nowe.przesunZa(w5, nowe.wpis(3));
  tablica_.dokument.filtrujOknoWpisu(&nowe);
  const std::vector<WidokWpisu*> c = widoki(*k);
  EXPECT_EQ(pokazane(*k), karty(1, 0, 20));
  EXPECT_EQ(c[0], b[1]);
  EXPECT_EQ(c[2], b[3]);
  EXPECT_NE(c[3], b[0]);
  EXPECT_EQ(c[4], b[4]);
  idle();
}

TEST_F(OknoWpisowTest, LookupsSeeEveryPageAndOnlyTheCardsTheFilterLets) {
  otworz();
  OknoWpisow* k = kolumna(1);
  GlobalnaListaWpisow& nowe = lista(1);
  EXPECT_EQ(k->pierwszyWpis(), nowe.wpis(0));
  EXPECT_EQ(k->ostatniWpis(), nowe.wpis(44));
  EXPECT_EQ(k->wpisPrzed(nowe.wpis(0)), nullptr);
  EXPECT_EQ(k->wpisZa(nowe.wpis(44)), nullptr);
  EXPECT_EQ(k->wpisZa(nowe.wpis(19)), nowe.wpis(20));  // across the page end
  EXPECT_EQ(k->wpisPrzed(lista(2).wpis(0)), nullptr);  // another column's card

  // "odd" keeps cards 1, 3, 5 ... (indices 0, 2, 4 ...).
  tablica_.dokument.ustawFiltr(U"odd", 63);
  tablica_.dokument.filtrujWszystkieOkna();
  EXPECT_EQ(k->wpisZa(nowe.wpis(0)), nowe.wpis(2));
  EXPECT_EQ(k->wpisPrzed(nowe.wpis(2)), nowe.wpis(0));
  EXPECT_EQ(k->wpisZa(nowe.wpis(1)), nullptr);  // hidden by the filter
  EXPECT_EQ(k->ostatniWpis(), nowe.wpis(44));

  EXPECT_EQ(k->indeksWidoku(k->widok(3)), 3);
  EXPECT_EQ(k->indeksWidoku(kolumna(2)->widok(0)), -1);
  EXPECT_EQ(k->ostatniWidok(), k->widok(k->liczbaWidokow() - 1));
  EXPECT_EQ(kolumna(256)->ostatniWidok(), nullptr);
  EXPECT_EQ(kolumna(256)->pierwszyWpis(), nullptr);
}

TEST_F(OknoWpisowTest, ViewsAreDetachedAndPutBackOrRemovedAfterTheEvent) {
  otworz();
  OknoWpisow* k = kolumna(64);
  const std::vector<WidokWpisu*> v = widoki(*k);

  // Detached: out of the list, alive, handed to the caller (a drag does this).
  std::unique_ptr<WidokWpisu> w = k->odlaczWidokNa(2);
  ASSERT_EQ(w.get(), v[2]);
  EXPECT_EQ(k->liczbaWidokow(), 19);
  EXPECT_EQ(k->indeksWidoku(v[2]), -1);
  EXPECT_EQ(k->odlaczWidokNa(19), nullptr);
  EXPECT_EQ(k->odlaczWidok(v[2]), nullptr);

  struct Przypadek {
    int gdzie;  // -1: after v[5] (wstawWidokZa), -2: at the top (wstawWidokZa without one), else wstawWidok
    int indeks;
  };
  const Przypadek przypadki[] = {{0, 0}, {-1, 5}, {-2, 0}, {40, 19}};
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.gdzie);
    if (p.gdzie == -1) {
      k->wstawWidokZa(std::move(w), v[5]);
    } else if (p.gdzie == -2) {
      k->wstawWidokZa(std::move(w), nullptr);
    } else {
      k->wstawWidok(std::move(w), p.gdzie);
    }
    EXPECT_EQ(k->indeksWidoku(v[2]), p.indeks);
    EXPECT_EQ(k->liczbaWidokow(), 20);
    w = k->odlaczWidok(v[2]);
  }
  k->dodajWidok(std::move(w));
  EXPECT_EQ(k->ostatniWidok(), v[2]);

  // Removed: out at once, destroyed after the event.
  const tk::WidgetHandle<> h0 = v[0]->handle(), h1 = v[1]->handle(), h3 = v[3]->handle();
  k->usunWidokNa(0);
  k->usunWidokiNa(0, 2);
  EXPECT_EQ(k->liczbaWidokow(), 17);
  EXPECT_EQ(k->widok(0), v[4]);
  EXPECT_TRUE(h0 && h1 && h3);
  idle();
  EXPECT_FALSE(h0 || h1 || h3);
}

TEST_F(OknoWpisowTest, HitTestCountsOnlyThePartOfAViewInsideTheScrollArea) {
  // A low window: the 20 cards of Done do not fit and the list scrolls.
  tk::Window* okno = otworz(1400, 400);
  OknoWpisow* k = kolumna(1);
  ScrollWidgetWpisow* przewijacz = k->przewijacz();
  const tk::Rect vp = przewijacz->viewport();
  ASSERT_GT(przewijacz->contentSize().h, vp.h);
  const int x = vp.x + vp.w / 2;

  EXPECT_EQ(k->widokWPunkcie(x, vp.y + 1), k->widok(0));
  // The view reaching below the viewport: not under the page bar.
  WidokWpisu* dolny = nullptr;
  for (WidokWpisu* w : widoki(*k)) {
    if (w->rect().y < vp.bottom() && w->rect().bottom() > vp.bottom()) dolny = w;
  }
  ASSERT_NE(dolny, nullptr);
  EXPECT_EQ(k->widokWPunkcie(x, vp.bottom() - 1), dolny);
  EXPECT_EQ(k->widokWPunkcie(x, vp.bottom()), nullptr);
  EXPECT_EQ(k->widokWPunkcie(x, vp.bottom() + 2), nullptr);

  // Scrolled down: the first view lies partly under the caption.
  przewijacz->setScrollOffset({0, k->widok(0)->rect().h / 2});
  idle();
  WidokWpisu* pierwszy = k->widok(0);
  ASSERT_LT(pierwszy->rect().y, vp.y);
  EXPECT_EQ(k->widokWPunkcie(x, vp.y - 1), nullptr);
  EXPECT_EQ(k->widokWPunkcie(x, pierwszy->rect().y), nullptr);
  EXPECT_EQ(k->widokWPunkcie(x, vp.y), pierwszy);
  // Every hit is a view whose box holds the point.
  for (int y = vp.y; y < vp.bottom(); y += 7) {
    WidokWpisu* w = k->widokWPunkcie(x, y);
    if (w) {
      EXPECT_TRUE(w->rect().contains(x, y));
    }
  }
  // Outside the column, and in a hidden column, nothing.
  EXPECT_EQ(k->widokWPunkcie(k->rect().right() + 5, vp.y + 1), nullptr);
  k->setVisible(false);
  idle();
  EXPECT_EQ(k->widokWPunkcie(x, vp.y + 1), nullptr);
  (void)okno;
}

TEST_F(OknoWpisowTest, AProjectResetDestroysEveryViewAtOnce) {
  otworz();
  std::vector<tk::WidgetHandle<>> uchwyty;
  for (const auto& opis : Tablica::kOpisy) {
    for (WidokWpisu* w : widoki(*kolumna(opis.kod))) uchwyty.push_back(w->handle());
  }
  ASSERT_EQ(uchwyty.size(), 20u + 5u + 20u + 20u + 1u);
  tablica_.dokument.nowyProjekt();
  for (const auto& h : uchwyty) EXPECT_FALSE(h);
  for (const auto& opis : Tablica::kOpisy) {
    SCOPED_TRACE(opis.kod);
    EXPECT_EQ(kolumna(opis.kod)->liczbaWidokow(), 0);
    EXPECT_EQ(kolumna(opis.kod)->limitWpisow(), 0u);
  }
  EXPECT_EQ(naglowek(8), U"In progress (0/0)");
  EXPECT_EQ(kolumna(8)->stylTytulu(), "DOCK_WINDOW_CAPTION");
  idle();
}

TEST_F(OknoWpisowTest, AddButtonAndPopupItemAskForANewCard) {
  otworz();
  OknoWpisow* k = kolumna(2);
  std::vector<tk::Widget*> zrodla;
  k->dodajWpis.assign([&](tk::Widget* z) {
    zrodla.push_back(z);
    return true;
  });
  click(k->przyciskDodaj());
  EXPECT_TRUE(k->dispatchAction(tk::Action(AKCJA_NOWY_WPIS, "CARDLISTWIN_POPUP_ADD_CARD")));
  EXPECT_FALSE(k->dispatchAction(tk::Action(AKCJA_KOPIUJ_WPIS, "X")));
  ASSERT_EQ(zrodla.size(), 2u);
  EXPECT_EQ(zrodla[0], k->przyciskDodaj());
  EXPECT_EQ(zrodla[1], k);
  EXPECT_EQ(k->przyciskDodaj()->text(), U"Add card");
  ASSERT_TRUE(k->popupMenu());
  ASSERT_EQ(k->popupMenu()->size(), 1u);
  EXPECT_EQ(k->popupMenu()->items()[0]->id(), AKCJA_NOWY_WPIS);
  EXPECT_FALSE(k->przyciskDodaj()->isFocusable());
}

}  // namespace
}  // namespace velmora
