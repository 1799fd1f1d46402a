/*
 * Checks how a card view (WidokWpisu) passes the card's changes to its template and how it styles,
 * lays out and positions itself. The first test swaps in SzablonZapisujacy, which turns each
 * template callback into one text line in a vector owned by the test, so every change can be
 * compared with the exact lines it should produce. The other tests cover registering as the card's
 * observer over the view's life, choosing a style from the type and the configured colouring, the
 * upper-half hit test, moving the view, and what is left after the card is removed.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/komentarz.h"
#include "core/konfiguracja.h"
#include "core/link.h"
#include "core/lista_kontrolna.h"
#include "toolkit/base/utf.h"
#include "toolkit/gui/app/application.h"
#include "ui/szablon_widoku_wpisu_zwiniety.h"
#include "widok_wpisu_fixture.h"

namespace velmora::test {
namespace {

// A template that writes down every refresh it gets, with its argument.
class SzablonZapisujacy : public SzablonWidokuWpisu {
 public:
  // The record is held by reference, so the vector must outlive this template.
  SzablonZapisujacy(Wpis* wpis, WidokWpisu* widok, std::vector<std::string>& zapis)
      : SzablonWidokuWpisu(wpis, widok), zapis_(zapis) {}

  // Each override writes a fixed prefix and then the value, so the table's expected strings must
  // match exactly: a title of "Nowy" becomes "tytul Nowy".
  void zmienionoTytul(const std::u32string& t) override { z("tytul " + tk::toUtf8(t)); }
  void zmienionoNumer(std::uint64_t n) override { z("numer " + std::to_string(n)); }
  void zmienionoTyp(std::uint64_t t) override { z("typ " + std::to_string(t)); }
  void zmienionoOszacowanie(std::uint64_t o) override { z("oszacowanie " + std::to_string(o)); }
  void zmienionoAktualneOszacowanie(std::uint64_t o) override { z("aktualne " + std::to_string(o)); }
  void zmienionoStatus(std::uint64_t s) override { z("status " + std::to_string(s)); }
  void zmienionoOpis(const std::u32string& o) override { z("opis " + tk::toUtf8(o)); }
  // Dates are recorded as Unix seconds, so a date built from 1000 seconds is recorded as
  // "utworzono 1000".
  void zmienionoDateUtworzenia(const DataCzas& d) override { z("utworzono " + std::to_string(d.sekundyUnix())); }
  void zmienionoDateModyfikacji(const DataCzas& d) override { z("zmieniono " + std::to_string(d.sekundyUnix())); }
  void dodanoKomentarz(Komentarz& k) override { z("komentarz " + tk::toUtf8(k.tekst())); }
  void dodanoElementListyKontrolnej(ElementListyKontrolnej& e) override { z("element+ " + tk::toUtf8(e.tekst())); }
  void przesunietoElementListyKontrolnejWGore(ElementListyKontrolnej& e) override {
    z("element^ " + tk::toUtf8(e.tekst()));
  }
  void przesunietoElementListyKontrolnejWDol(ElementListyKontrolnej& e) override {
    z("elementv " + tk::toUtf8(e.tekst()));
  }
  void zmienionoElementListyKontrolnej(ElementListyKontrolnej& e) override { z("element~ " + tk::toUtf8(e.tekst())); }
  void usunietoElementListyKontrolnej(ElementListyKontrolnej& e) override { z("element- " + tk::toUtf8(e.tekst())); }
  void dodanoLink(Link& l) override { z("link+ " + tk::toUtf8(l.nazwa())); }
  // Both the link's name and its index are recorded: a restored link A2 placed first is recorded
  // as "link@ A2 0".
  void wstawionoLink(Link& l, std::size_t i) override { z("link@ " + tk::toUtf8(l.nazwa()) + " " + std::to_string(i)); }
  void odswiezKomentarze() override { z("odswiezKomentarze"); }
  void usunietoLink(Link& l) override { z("link- " + tk::toUtf8(l.nazwa())); }
  void zmienionoLink(Link& l) override { z("link~ " + tk::toUtf8(l.nazwa())); }
  // The moved link comes first and the link it was placed next to comes second, in both this
  // method and przeniesionoLinkZa.
  void przeniesionoLinkPrzed(Link& l, Link& w) override {
    z("link< " + tk::toUtf8(l.nazwa()) + " " + tk::toUtf8(w.nazwa()));
  }
  void przeniesionoLinkZa(Link& l, Link& w) override {
    z("link> " + tk::toUtf8(l.nazwa()) + " " + tk::toUtf8(w.nazwa()));
  }
  void przetlumacz() override { z("przetlumacz"); }

 private:
  void z(std::string s) { zapis_.push_back(std::move(s)); }
  std::vector<std::string>& zapis_;
};

// A view whose template the test may replace.
class WidokTestowy : public WidokWpisu {
 public:
  using WidokWpisu::ustawSzablon;
  using WidokWpisu::WidokWpisu;
};

class WidokWpisuTest : public WidokWpisuFixture {};

// One row of the change table: a name for the failure message, the action run on the document and
// card, and the record lines the action must produce, in order.
struct Zmiana {
  const char* nazwa;
  std::function<void(Dokument&, Wpis&)> zrob;
  std::vector<std::string> oczekiwane;
};

// The rows run in order against one card and build on each other's results, so inserting or
// reordering rows changes which element or link the later rows touch.
TEST_F(WidokWpisuTest, EveryChangeOfTheCardReachesTheTemplateWithItsValue) {
  Wpis* wpis = nowaKarta(U"Karta");
  // The card starts with checklist items a and b and with links A and B, all made before the view
  // exists.
  wpis->listaKontrolna().dodajElement(U"a");
  wpis->listaKontrolna().dodajElement(U"b");
  Link* pierwszy = dokument().linki.utworzLink(wpis, 1, U"https://a.example", U"A");
  Link* drugi = dokument().linki.utworzLink(wpis, 1, U"https://b.example", U"B");

  // A title set to the value it already has is still reported. The checklist goes a,b, then c is
  // added, then "up" moves element(1) (b) to the front, so "down" on element(0) moves b again and
  // leaves a,b,c. Element 0 is then a, which is renamed to "aa" and checked (both recorded as a
  // change of "aa"), and element 2, c, is removed. Link A is renamed A2 before the move rows,
  // which is why they print A2.
  const std::vector<Zmiana> zmiany = {
      {"title", [](Dokument&, Wpis& w) { w.ustawTytul(U"Nowy"); }, {"tytul Nowy"}},
      {"title unchanged", [](Dokument&, Wpis& w) { w.ustawTytul(w.tytul()); }, {"tytul Nowy"}},
      {"number", [](Dokument&, Wpis& w) { w.ustawNumer(42); }, {"numer 42"}},
      {"type", [](Dokument&, Wpis& w) { w.ustawTyp(1); }, {"typ 1"}},
      {"initial estimate", [](Dokument&, Wpis& w) { w.ustawOszacowanie(8); }, {"oszacowanie 8"}},
      {"current estimate", [](Dokument&, Wpis& w) { w.ustawAktualneOszacowanie(16); }, {"aktualne 16"}},
      {"state in the same list", [](Dokument&, Wpis& w) { w.ustawStatus(1); }, {"status 1"}},
      {"description", [](Dokument&, Wpis& w) { w.ustawOpis(U"Opis"); }, {"opis Opis"}},
      {"creation date",
       [](Dokument&, Wpis& w) { w.ustawDateUtworzenia(*DataCzas::zSekundUnix(1000)); },
       {"utworzono 1000"}},
      {"modification date",
       [](Dokument&, Wpis& w) { w.ustawDateModyfikacji(*DataCzas::zSekundUnix(2000)); },
       {"zmieniono 2000"}},
      {"comment", [](Dokument& d, Wpis& w) { d.komentarze.utworzKomentarz(&w, U"Uwaga"); }, {"komentarz Uwaga"}},
      {"checklist item added", [](Dokument&, Wpis& w) { w.listaKontrolna().dodajElement(U"c"); }, {"element+ c"}},
      {"checklist item up",
       [](Dokument&, Wpis& w) { w.listaKontrolna().przesunWGore(w.listaKontrolna().element(1)); },
       {"element^ b"}},
      {"checklist item down",
       [](Dokument&, Wpis& w) { w.listaKontrolna().przesunWDol(w.listaKontrolna().element(0)); },
       {"elementv b"}},
      {"checklist item text",
       [](Dokument&, Wpis& w) { w.listaKontrolna().element(0)->ustawTekst(U"aa"); },
       {"element~ aa"}},
      {"checklist item checked",
       [](Dokument&, Wpis& w) { w.listaKontrolna().element(0)->ustawZaznaczenie(true); },
       {"element~ aa"}},
      {"checklist item removed",
       [](Dokument&, Wpis& w) { w.listaKontrolna().usunElement(w.listaKontrolna().element(2)); },
       {"element- c"}},
      {"link added", [](Dokument& d, Wpis& w) { d.linki.utworzLink(&w, 1, U"https://c.example", U"C"); }, {"link+ C"}},
      {"link name", [pierwszy](Dokument&, Wpis&) { pierwszy->ustawNazwe(U"A2"); }, {"link~ A2"}},
      {"link before", [&](Dokument& d, Wpis&) { d.linki.przesunPrzed(drugi, pierwszy); }, {"link< B A2"}},
      {"link after", [&](Dokument& d, Wpis&) { d.linki.przesunZa(drugi, pierwszy); }, {"link> B A2"}},
      {"link deleted", [pierwszy](Dokument&, Wpis&) { pierwszy->ustawUsuniety(true); }, {"link- A2"}},
      {"link restored", [pierwszy](Dokument&, Wpis&) { pierwszy->ustawUsuniety(false); }, {"link@ A2 0"}},
  };

  // The record is declared before the view, so the view and its template are destroyed first and
  // the template's reference never outlives the vector.
  std::vector<std::string> zapis;
  WidokTestowy widok({}, wpis);
  widok.ustawSzablon(std::make_unique<SzablonZapisujacy>(wpis, &widok, zapis));
  // Pending work from the setup runs before the rows start; each row also clears the record, so
  // only its own callbacks count.
  idle();
  for (const Zmiana& z : zmiany) {
    zapis.clear();
    // Nothing idles between the change and the check, so the template must be called while the
    // change itself runs.
    z.zrob(dokument(), *wpis);
    EXPECT_EQ(zapis, z.oczekiwane) << z.nazwa;
  }

  zapis.clear();
  widok.przetlumacz();
  EXPECT_EQ(zapis, std::vector<std::string>{"przetlumacz"});
}

// The view registers as the card's only observer while it exists and unregisters when it is
// destroyed at the end of the inner scope.
TEST_F(WidokWpisuTest, RegistersWhileItLivesAndStartsFolded) {
  Wpis* wpis = nowaKarta(U"Karta");
  {
    WidokWpisu widok({}, wpis);
    EXPECT_EQ(wpis->liczbaObserwatorow(), 1u);
    EXPECT_EQ(widok.wpis(), wpis);
    EXPECT_TRUE(widok.czyZwiniety());
    ASSERT_NE(widok.szablon(), nullptr);
    // The template is the view's only child.
    EXPECT_EQ(widok.childCount(), 1);
    EXPECT_EQ(widok.child(0), widok.szablon());
    EXPECT_EQ(widok.layoutWidth(), tk::kFill);
    EXPECT_EQ(widok.layoutHeight(), tk::kWrap);
    // The padding is left 5 and top 3 on both sides, and the later tests rely on the left value 5.
    EXPECT_EQ(widok.padding(), (tk::Insets{5, 3, 5, 3}));
  }
  EXPECT_EQ(wpis->liczbaObserwatorow(), 0u);
}

// With no card the view still builds a template and keeps its id. Updates and copy commands then
// do nothing, which leaves the clipboard empty.
TEST_F(WidokWpisuTest, AViewWithoutACardHasTheDefaultStyleAndPassesNothingOn) {
  WidokWpisu widok("widok", nullptr);
  EXPECT_EQ(widok.id(), "widok");
  EXPECT_EQ(widok.styleId(), "WPIS_VIEW");
  EXPECT_EQ(widok.wpis(), nullptr);
  ASSERT_NE(widok.szablon(), nullptr);
  widok.zmienionoTytul(U"x");
  widok.szablon()->kopiujWpis();
  widok.szablon()->kopiujTytul();
  EXPECT_TRUE(schowek().teksty.empty());
}

// With DOMYSLNE every type gets the plain WPIS_VIEW. The other two colourings give each type its
// own style, ending in _30 for the subdued colouring and _90 for the intense one.
TEST_F(WidokWpisuTest, StyleFollowsTheTypeInTheConfiguredColouring) {
  const struct {
    KoloryWpisow kolory;
    std::uint64_t typ;
    const char* styl;
  } przypadki[] = {
      {KoloryWpisow::DOMYSLNE, 1, "WPIS_VIEW"},
      {KoloryWpisow::DOMYSLNE, 32, "WPIS_VIEW"},
      {KoloryWpisow::WG_TYPU_STONOWANE, 1, "WPIS_VIEW_BLAD_30"},
      {KoloryWpisow::WG_TYPU_STONOWANE, 2, "WPIS_VIEW_FUNK_30"},
      {KoloryWpisow::WG_TYPU_STONOWANE, 4, "WPIS_VIEW_INFR_30"},
      {KoloryWpisow::WG_TYPU_STONOWANE, 8, "WPIS_VIEW_WYDA_30"},
      {KoloryWpisow::WG_TYPU_STONOWANE, 16, "WPIS_VIEW_INNE_30"},
      {KoloryWpisow::WG_TYPU_STONOWANE, 32, "WPIS_VIEW_MILESTONE_30"},
      {KoloryWpisow::WG_TYPU_INTENSYWNE, 1, "WPIS_VIEW_BLAD_90"},
      {KoloryWpisow::WG_TYPU_INTENSYWNE, 2, "WPIS_VIEW_FUNK_90"},
      {KoloryWpisow::WG_TYPU_INTENSYWNE, 4, "WPIS_VIEW_INFR_90"},
      {KoloryWpisow::WG_TYPU_INTENSYWNE, 8, "WPIS_VIEW_WYDA_90"},
      {KoloryWpisow::WG_TYPU_INTENSYWNE, 16, "WPIS_VIEW_INNE_90"},
      {KoloryWpisow::WG_TYPU_INTENSYWNE, 32, "WPIS_VIEW_MILESTONE_90"},
  };
  Wpis* wpis = nowaKarta(U"Karta");
  WidokWpisu widok({}, wpis);
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.styl);
    // The colouring is set before the type changes, so the restyle that the type change triggers
    // reads the new colouring.
    konfiguracja().koloryWpisow = p.kolory;
    // A type change restyles at once; a new view takes the style from the start.
    wpis->ustawTyp(p.typ);
    EXPECT_EQ(widok.styleId(), p.styl);
    // A new temporary view on the same card must reach the same style from its constructor.
    EXPECT_EQ(WidokWpisu({}, wpis).styleId(), p.styl);
    // The card's own padding wins over the style's.
    EXPECT_EQ(widok.padding(), (tk::Insets{5, 3, 5, 3}));
  }

  // The state does not colour the card; a colouring change waits for ustawStyl.
  wpis->ustawStatus(1);
  // The last table row left type 32 with the intense colouring, so the state change keeps
  // MILESTONE_90.
  EXPECT_EQ(widok.styleId(), "WPIS_VIEW_MILESTONE_90");
  konfiguracja().koloryWpisow = KoloryWpisow::WG_TYPU_STONOWANE;
  EXPECT_EQ(widok.styleId(), "WPIS_VIEW_MILESTONE_90");
  // Only ustawStyl reads the configuration again; after it the subdued variant of the same type
  // applies.
  widok.ustawStyl();
  EXPECT_EQ(widok.styleId(), "WPIS_VIEW_MILESTONE_30");
  // The style's background is the one the theme gives the type.
  EXPECT_NE(widok.style().background, nullptr);
}

TEST_F(WidokWpisuTest, UpperHalfEndsAboveTheMiddle) {
  Wpis* wpis = nowaKarta(U"Karta");
  WidokWpisu widok({}, wpis);
  // The view spans y 100 to 139, so its middle is 100 + 40/2 = 120. Rows 99, 100 and 119 are in
  // the upper half and 120 and above are not. A y above the view, such as -5, also counts as
  // upper.
  widok.layout({10, 100, 200, 40});
  const struct {
    int y;
    bool gornaPolowa;
  } przypadki[] = {{99, true}, {100, true}, {119, true}, {120, false}, {139, false}, {500, false}, {-5, true}};
  for (const auto& p : przypadki) EXPECT_EQ(widok.czyWGornejPolowie(0, p.y), p.gornaPolowa) << p.y;
  // An odd height: the middle is truncated toward the top.
  widok.layout({10, 100, 200, 41});
  EXPECT_TRUE(widok.czyWGornejPolowie(0, 119));
  EXPECT_FALSE(widok.czyWGornejPolowie(0, 120));
}

TEST_F(WidokWpisuTest, SetPositionMovesTheViewAndKeepsItsSize) {
  Wpis* wpis = nowaKarta(U"Karta");
  // The group takes ownership of the view; w stays valid while the opened window holds the group.
  auto widok = std::make_unique<WidokWpisu>(std::string{}, wpis);
  WidokWpisu* w = widok.get();
  auto ramka = std::make_unique<tk::WidgetGroup>();
  ramka->add(std::move(widok));
  open(std::move(ramka));
  const tk::Rect przed = w->rect();
  // A zero height would make the size comparison below prove nothing, so layout must have given
  // the view a height.
  ASSERT_GT(przed.h, 0);
  w->ustawPozycje(37, 81);
  EXPECT_EQ(w->rect(), (tk::Rect{37, 81, przed.w, przed.h}));
  // The new position must survive the next layout pass as well as the direct call.
  idle();
  EXPECT_EQ(w->rect(), (tk::Rect{37, 81, przed.w, przed.h}));
  // The template starts after the view's left margin and the view's left padding of 5.
  EXPECT_EQ(w->szablon()->rect().x, 37 + w->margins().l + 5);
}

TEST_F(WidokWpisuTest, ACardThatGoesFirstLeavesTheViewWithoutIt) {
  Wpis* wpis = nowaKarta(U"Karta");
  WidokWpisu widok({}, wpis);
  // A new project removes the card while the view still exists. The view and its template then
  // both drop the card, copies put nothing on the clipboard, and the style falls back to
  // WPIS_VIEW.
  dokument().nowyProjekt();
  EXPECT_EQ(widok.wpis(), nullptr);
  EXPECT_EQ(widok.szablon()->wpis(), nullptr);
  widok.szablon()->kopiujWpis();
  widok.szablon()->kopiujOpis();
  EXPECT_TRUE(schowek().teksty.empty());
  widok.zwin();
  widok.ustawStyl();
  EXPECT_EQ(widok.styleId(), "WPIS_VIEW");
}

}  // namespace
}  // namespace velmora::test
