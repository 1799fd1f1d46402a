// Folded cards of every state with their icon bars, drawn at two densities.
// With TK_RENDER_DIR set the pictures are written there as card-bars-<dpi>.png.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "pasek_ikon_fixture.h"
#include "toolkit/gui/theme/theme.h"
#include "toolkit/gui/widgets/label.h"
#include "toolkit/gui/widgets/layouts.h"
#include "ui/dolny_pasek_ikon_szablonu_wpisu.h"

namespace velmora::test {
namespace {

// Empty subclass that only gives the render test its own suite name; all state and helpers come
// from PasekIkonFixture, though this test never calls pokazTablice and lays its cards out itself.
class PasekIkonRenderTest : public PasekIkonFixture {};

// The right-hand group the bar shows, or null.
tk::Widget* widocznaGrupa(const GornyPasekIkonSzablonuWpisu& p) {
  // The groups are tried in a fixed order and the first visible one is returned, so a second
  // visible group would go unnoticed here; the test only needs one group to measure its placement.
  for (tk::Widget* g :
       {p.grupaNowego(), p.tabelaOszacowan(), p.przyciskRozpocznij(), p.przyciskZakoncz(), p.grupaWeryfikacji(),
        p.grupaDostarczenia(), p.przyciskArchiwizuj(), p.przyciskZarchiwizowany(), p.przyciskPrzywroc()}) {
    if (g->isVisible()) return g;
  }
  return nullptr;
}

TEST_F(PasekIkonRenderTest, FoldedCardsOfEveryStateWithTheirBars) {
  // One row per card: its status, type and current-estimate codes, whether it gets a description,
  // and how many comments, links, checklist items and checked items it gets. The nine rows use the
  // status values 1, 2, 4 and so on up to 256, one each.
  const struct {
    std::uint64_t status;
    std::uint64_t typ;
    std::uint64_t aktualne;
    const char32_t* tytul;
    bool opis;
    int komentarze;
    int linki;
    int elementy;
    int zaznaczone;
  } karty[] = {
      {1, 1, 1, U"Crash when the project file is read-only", true, 2, 0, 0, 0},
      {2, 2, 1, U"Login screen", false, 0, 1, 0, 0},
      {4, 4, 16, U"Build on the new compiler", true, 0, 0, 3, 1},
      {8, 2, 32, U"Filter as one types", false, 1, 2, 4, 2},
      {16, 8, 4, U"Release 1.3", true, 3, 1, 0, 0},
      {32, 16, 64, U"Ask the users about the filter", false, 0, 0, 3, 3},
      {64, 32, 2, U"First public beta", true, 1, 1, 0, 0},
      {128, 1, 8, U"Duplicate of #3", false, 0, 0, 0, 0},
      {256, 2, 2, U"Old login dialog", false, 0, 0, 2, 2},
  };
  std::vector<Wpis*> wpisy;
  for (const auto& k : karty) {
    // karta puts each card in the new-cards list and sets its state; the cards are then shown
    // through bare WidokWpisu views, not through the board's columns.
    Wpis* w = karta(k.status, k.tytul);
    w->ustawTyp(k.typ);
    w->ustawAktualneOszacowanie(k.aktualne);
    if (k.opis) w->ustawOpis(U"Some words");
    for (int i = 0; i < k.komentarze; ++i) dokument().komentarze.utworzKomentarz(w, U"comment");
    for (int i = 0; i < k.linki; ++i)
      dokument().linki.utworzLink(w, 1, U"https://a.example/" + std::u32string(1, U'a' + i), U"A");
    for (int i = 0; i < k.elementy; ++i) w->listaKontrolna().dodajElement(U"item");
    // zaznaczone never exceeds elementy in the table, so every element(i) checked here exists.
    for (int i = 0; i < k.zaznaczone; ++i)
      w->listaKontrolna().element(static_cast<std::size_t>(i))->ustawZaznaczenie(true);
    wpisy.push_back(w);
  }

  std::vector<int> wysokosci;
  // The same cards are laid out again at each density; the DPI override and themeChanged come
  // before the window is built, so the new sizes apply from its first layout.
  for (int dpi : {96, 144}) {
    SCOPED_TRACE(dpi);
    app().setDpiOverride(dpi);
    tk::themeChanged();
    auto kolumna = std::make_unique<tk::VerticalLayout>();
    kolumna->setLayoutWidth(tk::kFill);
    kolumna->setLayoutHeight(tk::kFill);
    std::vector<WidokWpisu*> widoki;
    for (std::size_t i = 0; i < wpisy.size(); ++i) {
      widoki.push_back(kolumna->add(std::make_unique<WidokWpisu>("karta" + std::to_string(i), wpisy[i])));
    }
    tk::Window* okno = open(std::move(kolumna), 330, 1000);
    render(okno, "card-bars-" + std::to_string(dpi));
    for (std::size_t i = 0; i < widoki.size(); ++i) {
      SCOPED_TRACE(i);
      WidokWpisu* w = widoki[i];
      GornyPasekIkonSzablonuWpisu* p = pasek(w);
      ASSERT_NE(p, nullptr);
      const tk::Rect karta = w->boxRect();
      // 330 by 1000 pixels must hold all nine cards at 144 dpi as well, or the placement checks
      // below would measure clipped cards.
      ASSERT_LE(karta.bottom(), okno->rect().h) << "every card fits the window";
      tk::Widget* grupa = widocznaGrupa(*p);
      ASSERT_NE(grupa, nullptr);
      // The buttons stand inside the card, right of the icons, above the title.
      const tk::Rect g = grupa->rect();
      EXPECT_LE(g.right(), karta.right());
      EXPECT_GT(g.w, 0);
      EXPECT_GE(g.x, p->findById("imgCzyJestLinkLubPlik")->rect().right());
      const tk::Rect tytul = w->findById("twTytul")->rect();
      EXPECT_LE(p->rect().bottom(), tytul.y);
      auto* s = dynamic_cast<SzablonWidokuWpisuZwiniety*>(w->szablon());
      // The lower bar is built only for cards with checklist items; rows with elementy 0 expect a
      // null bar.
      EXPECT_EQ(s->dolnyPasek() != nullptr, karty[i].elementy > 0);
      if (s->dolnyPasek()) {
        EXPECT_GE(s->dolnyPasek()->rect().y, tytul.bottom());
        // One line high, the label filling it.
        EXPECT_LT(s->dolnyPasek()->rect().h, 2 * s->dolnyPasek()->etykieta()->measuredMinHeight());
        EXPECT_EQ(s->dolnyPasek()->etykieta()->rect().h, s->dolnyPasek()->contentRect().h);
        // The progress text sits at the card's right edge.
        EXPECT_GE(s->dolnyPasek()->etykieta()->rect().right() + 20, karta.right());
      }
    }
    // Only the first card's height is kept, one value per density, in the order 96 then 144.
    wysokosci.push_back(widoki[0]->rect().h);
    okno->close();
    idle();
  }
  // 144/96 scales by 1.5, so the 144-dpi card must be taller than 6/5 of the 96-dpi one; with
  // integer division a 100-pixel card at 96 dpi gives 120, and the taller card must exceed that.
  EXPECT_GT(wysokosci[1], wysokosci[0] * 6 / 5);
}

}  // namespace
}  // namespace velmora::test
