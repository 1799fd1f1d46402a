/*
 * GoogleTest UI checks for the checklist part of an expanded entry view: the add panel, ticking,
 * inline editing, cancelling, key-release handling, moving, copying, deleting, menus left open on
 * stale items, and a card detached from its list. Each test builds the view through the fixture's
 * rozwinieta, drives it with simulated clicks, keys and idle(), then compares the model texts
 * (teksty) with the view texts (tekstyWidokow). It also checks how many activity records appeared
 * and the fixture counter oznaczenia, which tests reset to zero before the step they measure.
 * ostatniRekord inspects the newest record.
 */
#include <SDL.h>

#include <string>
#include <vector>

#include "core/aktywnosc_wpisu.h"
#include "core/dokument.h"
#include "core/globalna_lista_wpisow.h"
#include "rozwiniety_fixture.h"
#include "toolkit/base/utf.h"
#include "toolkit/gui/widgets/buttons.h"
#include "toolkit/gui/widgets/check_box.h"
#include "ui/akcje.h"
#include "ui/edytor_w_karcie.h"
#include "ui/panel_dodaj_element_listy_kontrolnej.h"

namespace velmora::test {
namespace {

using ListaKontrolnaWidoki = RozwinietyFixture;

// The record is the last one, of the kind, for the card, stamped with the
// card's modification date.
template <typename T>
T* ostatniRekord(RozwinietyFixture& f) {
  // dynamic_cast yields null when the newest activity is of another kind, so a wrong kind fails
  // here and returns null; callers ASSERT_NE before dereferencing.
  auto* a = dynamic_cast<T*>(f.ostatniaAktywnosc());
  EXPECT_NE(a, nullptr);
  if (a) {
    // The date comparison runs only after a successful cast, so a null result is never
    // dereferenced.
    EXPECT_EQ(a->dataUtworzenia(), f.karta->dataModyfikacji());
  }
  return a;
}

TEST_F(ListaKontrolnaWidoki, AddPanelAddsAtTheEndOfAnEmptyAndOfAFilledChecklist) {
  // The same scenario runs twice, from an empty checklist and from two items, so appending at the
  // end is checked both with and without existing entries.
  for (const std::vector<std::u32string>& poczatek : {std::vector<std::u32string>{}, {U"pierwszy", U"drugi"}}) {
    // Tags failures with the starting size, 0 or 2.
    SCOPED_TRACE(poczatek.size());
    SzablonWidokuWpisuRozwiniety* s = rozwinieta(poczatek);
    PanelDodajElementListyKontrolnej* panel = s->panelDodawania();
    tk::Widget* dodaj = s->findById("btnDodajElementListyKontrolnej");
    // Before the click the panel is hidden; clicking swaps the add button for the panel, focuses
    // its editor and leaves OK disabled because the editor is empty.
    EXPECT_FALSE(panel->isVisible());
    click(dodaj);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_FALSE(dodaj->isVisible());
    EXPECT_TRUE(panel->edytor()->hasFocus());
    EXPECT_FALSE(panel->przyciskOK()->isEnabled());

    // Baseline so only records created by this add are counted.
    const std::uint32_t przed = liczbaAktywnosci();
    // Blanks are kept as typed; the panel stays open and empty for the next.
    type(okno(), U"  nowy  ");
    EXPECT_TRUE(panel->przyciskOK()->isEnabled());
    key(okno(), SDLK_RETURN);
    std::vector<std::u32string> oczekiwane = poczatek;
    oczekiwane.push_back(U"  nowy  ");
    // Model and views must agree; from the two-item start the expected list is pierwszy, drugi,
    // then the spaced text.
    EXPECT_EQ(teksty(), oczekiwane);
    EXPECT_EQ(tekstyWidokow(), oczekiwane);
    EXPECT_EQ(liczbaAktywnosci(), przed + 1);
    auto* a = ostatniRekord<AktywnoscWpisDodanoElementListyKontrolnej>(*this);
    ASSERT_NE(a, nullptr);
    // One applied change is expected to raise the counter by exactly one.
    EXPECT_EQ(oznaczenia, 1);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(panel->edytor()->text().empty());
    EXPECT_FALSE(panel->przyciskOK()->isEnabled());
    // The title shows ticked/total; nothing is ticked, so from the two-item start it reads
    // Checklist (0/3):.
    EXPECT_EQ(tekst("twListaKontrolnaTytul"),
              U"Checklist (0/" + tk::fromUtf8(std::to_string(oczekiwane.size())) + U"):");

    // OK adds the typed item and closes the panel.
    type(okno(), U"ostatni");
    // Unlike Enter, the OK button closes the panel after adding and brings the add button back.
    click(panel->przyciskOK());
    oczekiwane.push_back(U"ostatni");
    EXPECT_EQ(teksty(), oczekiwane);
    EXPECT_EQ(tekstyWidokow(), oczekiwane);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(dodaj->isVisible());
    EXPECT_EQ(oznaczenia, 2);
  }
}

// Enter keeps the panel open, so three entries typed in a row are appended as a, b, c in that
// order.
TEST_F(ListaKontrolnaWidoki, EnterThreeTimesAddsThreeInOrderAndBlanksAreRefused) {
  SzablonWidokuWpisuRozwiniety* s = rozwinieta();
  PanelDodajElementListyKontrolnej* panel = s->panelDodawania();
  click(s->findById("btnDodajElementListyKontrolnej"));
  for (const char32_t* t : {U"a", U"b", U"c"}) {
    type(okno(), t);
    key(okno(), SDLK_RETURN);
  }
  EXPECT_EQ(teksty(), (std::vector<std::u32string>{U"a", U"b", U"c"}));
  EXPECT_EQ(oznaczenia, 3);

  const std::uint32_t przed = liczbaAktywnosci();
  // Space, tab, space counts as blank: OK stays disabled, Enter adds nothing, no record appears
  // and the text is left in the editor rather than cleared.
  type(okno(), U" \t ");
  EXPECT_FALSE(panel->przyciskOK()->isEnabled());
  key(okno(), SDLK_RETURN);
  EXPECT_EQ(teksty().size(), 3u);
  EXPECT_EQ(liczbaAktywnosci(), przed);
  EXPECT_EQ(panel->edytor()->text(), U" \t ");

  // Escape discards the text and closes; opening again starts empty.
  key(okno(), SDLK_ESCAPE);
  EXPECT_FALSE(panel->isVisible());
  EXPECT_TRUE(s->findById("btnDodajElementListyKontrolnej")->isVisible());
  click(s->findById("btnDodajElementListyKontrolnej"));
  EXPECT_TRUE(panel->edytor()->text().empty());
  EXPECT_TRUE(panel->edytor()->hasFocus());
  EXPECT_EQ(teksty().size(), 3u);
}

TEST_F(ListaKontrolnaWidoki, TickingRecordsThePreviousStateOnceWithOneTime) {
  // Item b is ticked during setup, then the counter is reset so only the view's own clicks are
  // measured; the title starts at 1/3.
  rozwinieta({U"a", U"b", U"c"});
  element(1)->ustawZaznaczenie(true);
  oznaczenia = 0;
  const std::uint32_t przed = liczbaAktywnosci();
  EXPECT_EQ(tekst("twListaKontrolnaTytul"), U"Checklist (1/3):");

  // Clicking the first check box ticks both model and widget and creates one record with old state
  // false and new state true, giving 2/3.
  click(widokElementu(0)->poleWyboru());
  EXPECT_TRUE(element(0)->zaznaczony());
  EXPECT_TRUE(widokElementu(0)->poleWyboru()->isChecked());
  EXPECT_EQ(liczbaAktywnosci(), przed + 1);
  auto* a = ostatniRekord<AktywnoscWpisZmienionoZaznaczenieElementListyKontrolnej>(*this);
  ASSERT_NE(a, nullptr);
  EXPECT_FALSE(a->stareZaznaczenie());
  EXPECT_TRUE(a->noweZaznaczenie());
  EXPECT_EQ(oznaczenia, 1);
  EXPECT_EQ(tekst("twListaKontrolnaTytul"), U"Checklist (2/3):");

  // Unticking creates the reverse record, whose old state is true.
  click(widokElementu(0)->poleWyboru());
  EXPECT_FALSE(element(0)->zaznaczony());
  a = ostatniRekord<AktywnoscWpisZmienionoZaznaczenieElementListyKontrolnej>(*this);
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->stareZaznaczenie());
  EXPECT_EQ(oznaczenia, 2);

  // A change made elsewhere shows without a record of the view's own.
  const std::uint32_t teraz = liczbaAktywnosci();
  // Ticking in the model directly: the check box follows but no record appears. Items 1 and 2 are
  // now ticked and item 0 is not, so the title stays 2/3.
  element(2)->ustawZaznaczenie(true);
  EXPECT_TRUE(widokElementu(2)->poleWyboru()->isChecked());
  EXPECT_EQ(liczbaAktywnosci(), teraz);
  EXPECT_EQ(tekst("twListaKontrolnaTytul"), U"Checklist (2/3):");
}

// The inline editor exists only after Edit is chosen from the item menu; it then replaces the
// check box, takes focus and holds the current text.
TEST_F(ListaKontrolnaWidoki, InlineEditAppliesRealChangesOnly) {
  rozwinieta({U"stary"});
  WidokElementuListyKontrolnej* w = widokElementu(0);
  EXPECT_EQ(w->edytor(), nullptr);
  ASSERT_TRUE(wybierzDlaElementu(w, U"Edit"));
  ASSERT_NE(w->edytor(), nullptr);
  EXPECT_EQ(w->edytor()->id(), "_elNazwa");
  EXPECT_TRUE(w->edytuje());
  EXPECT_FALSE(w->poleWyboru()->isVisible());
  EXPECT_TRUE(w->edytor()->hasFocus());
  EXPECT_EQ(w->edytor()->text(), U"stary");

  struct Przypadek {
    const char* nazwa;
    std::u32string tekst;  // typed over the whole text
    bool ok;               // OK button, else Enter
    std::u32string wynik;
    bool zapis;
  };
  // Each case gives the typed text, OK or Enter, the resulting text and whether a record is
  // expected. Unchanged and blank-only input leave the text and record nothing; any difference,
  // even only surrounding spaces, is applied verbatim and recorded.
  const std::vector<Przypadek> przypadki = {
      {"unchanged, OK", U"stary", true, U"stary", false},
      {"blanks only, Enter", U"   ", false, U"stary", false},
      {"changed, Enter", U"nowy", false, U"nowy", true},
      {"only the blanks around it changed, OK", U" nowy ", true, U" nowy ", true},
  };
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    // Editing is reopened each case, and idle() lets the editor settle before input; counters are
    // then reset per case.
    w->rozpocznijEdycje();
    idle();
    oznaczenia = 0;
    const std::uint32_t przed = liczbaAktywnosci();
    // Kept for checking the record's old text; in the last case it is nowy, the result of the
    // previous case.
    const std::u32string poprzedni = element(0)->tekst();
    w->edytor()->setText(p.tekst);
    // OK is enabled exactly when maTresc reports content, so the blank-only case has it disabled.
    EXPECT_EQ(w->przyciskOK()->isEnabled(), maTresc(p.tekst));
    if (p.ok) {
      // The OK path calls commit and then end directly instead of clicking the button.
      w->zatwierdzEdycje();
      w->zakonczEdycje();
    } else {
      key(okno(), SDLK_RETURN);
    }
    EXPECT_FALSE(w->edytuje());
    EXPECT_TRUE(w->poleWyboru()->isVisible());
    EXPECT_EQ(element(0)->tekst(), p.wynik);
    EXPECT_EQ(w->poleWyboru()->text(), p.wynik);
    EXPECT_EQ(liczbaAktywnosci(), przed + (p.zapis ? 1 : 0));
    EXPECT_EQ(oznaczenia, p.zapis ? 1 : 0);
    if (p.zapis) {
      // In the last case the record must read old nowy, new " nowy ".
      auto* a = ostatniRekord<AktywnoscWpisZmienionoTrescElementListyKontrolnej>(*this);
      ASSERT_NE(a, nullptr);
      EXPECT_EQ(a->staryTekst(), poprzedni);
      EXPECT_EQ(a->nowyTekst(), p.wynik);
    }
  }
}

TEST_F(ListaKontrolnaWidoki, CancelAndEscapeRestoreTheTextAndChangeNothing) {
  rozwinieta({U"tekst"});
  WidokElementuListyKontrolnej* w = widokElementu(0);
  const std::uint32_t przed = liczbaAktywnosci();
  // Both the Cancel button and Escape must leave edit mode, restore the editor to tekst and,
  // across both rounds, create no record.
  for (bool escape : {false, true}) {
    SCOPED_TRACE(escape ? "Escape" : "Cancel");
    w->rozpocznijEdycje();
    idle();
    type(okno(), U" dopisany");
    // Typing appends to the existing text, so the editor holds "tekst dopisany".
    EXPECT_EQ(w->edytor()->text(), U"tekst dopisany");
    if (escape) {
      key(okno(), SDLK_ESCAPE);
    } else {
      click(w->przyciskAnuluj());
    }
    EXPECT_FALSE(w->edytuje());
    EXPECT_EQ(w->edytor()->text(), U"tekst");
    EXPECT_EQ(w->poleWyboru()->text(), U"tekst");
    EXPECT_EQ(element(0)->tekst(), U"tekst");
  }
  EXPECT_EQ(liczbaAktywnosci(), przed);
  EXPECT_EQ(oznaczenia, 0);
}

TEST_F(ListaKontrolnaWidoki, TheKeyThatOpenedAnEditorDoesNotAlsoActOnRelease) {
  SzablonWidokuWpisuRozwiniety* s = rozwinieta({U"a"});
  WidokElementuListyKontrolnej* w = widokElementu(0);
  // The editor opens inside a key-down it never saw (a key handler elsewhere).
  w->rozpocznijEdycje();
  idle();
  w->edytor()->setText(U"b");
  keyUp(okno(), SDLK_RETURN);
  EXPECT_TRUE(w->edytuje());
  EXPECT_EQ(element(0)->tekst(), U"a");
  keyUp(okno(), SDLK_ESCAPE);
  EXPECT_TRUE(w->edytuje());
  // A key pressed and released in the editor acts.
  key(okno(), SDLK_RETURN);
  EXPECT_FALSE(w->edytuje());
  EXPECT_EQ(element(0)->tekst(), U"b");

  PanelDodajElementListyKontrolnej* panel = s->panelDodawania();
  // The add panel follows the same rule: a bare Return release adds nothing and an Escape release
  // leaves the panel open.
  panel->otworz();
  idle();
  type(okno(), U"c");
  keyUp(okno(), SDLK_RETURN);
  EXPECT_EQ(teksty().size(), 1u);
  keyUp(okno(), SDLK_ESCAPE);
  EXPECT_TRUE(panel->isVisible());
  // With a modifier held, Enter is not OK.
  key(okno(), SDLK_RETURN, tk::kModShift);
  EXPECT_EQ(teksty().size(), 1u);
  key(okno(), SDLK_RETURN);
  // Plain Return then appends c after b.
  EXPECT_EQ(teksty(), (std::vector<std::u32string>{U"b", U"c"}));
}

// In a three-item list the first item cannot move up and the last cannot move down; Delete is
// enabled at each position checked.
TEST_F(ListaKontrolnaWidoki, MoveEntriesAreEnabledByPositionAndMovesRecordNothing) {
  rozwinieta({U"a", U"b", U"c"});
  struct Stan {
    int indeks;
    bool wGore, wDol;
  };
  for (const Stan& st : {Stan{0, false, true}, Stan{1, true, true}, Stan{2, true, false}}) {
    SCOPED_TRACE(st.indeks);
    tk::PopupMenuView* menu = menuElementu(widokElementu(st.indeks));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->item(pozycja(*menu, U"Move up")).enabled, st.wGore);
    EXPECT_EQ(menu->item(pozycja(*menu, U"Move down")).enabled, st.wDol);
    EXPECT_TRUE(menu->item(pozycja(*menu, U"Delete")).enabled);
    // Closes the menu so the next iteration can open another.
    key(okno(), SDLK_ESCAPE);
  }

  const std::uint32_t przed = liczbaAktywnosci();
  // The modification date is reset to a default DataCzas so the test can see that a move stamps
  // the card with a later date.
  karta->ustawDateModyfikacji(DataCzas());
  oznaczenia = 0;
  // Moving item 1 (b) up gives b, a, c; moves create no record but still raise the counter by one.
  ASSERT_TRUE(wybierzDlaElementu(widokElementu(1), U"Move up"));
  EXPECT_EQ(teksty(), (std::vector<std::u32string>{U"b", U"a", U"c"}));
  EXPECT_EQ(tekstyWidokow(), teksty());
  EXPECT_EQ(liczbaAktywnosci(), przed);
  EXPECT_EQ(oznaczenia, 1);
  EXPECT_GT(karta->dataModyfikacji(), DataCzas());
  // Item 1 is now a; moving it down gives b, c, a.
  ASSERT_TRUE(wybierzDlaElementu(widokElementu(1), U"Move down"));
  EXPECT_EQ(teksty(), (std::vector<std::u32string>{U"b", U"c", U"a"}));
  EXPECT_EQ(tekstyWidokow(), teksty());
  EXPECT_EQ(oznaczenia, 2);
  EXPECT_EQ(tekst("twListaKontrolnaTytul"), U"Checklist (0/3):");

  // The ends do nothing, and a single item can move nowhere.
  widokElementu(0)->onAkcjaMenu(tk::Action(AKCJA_ELEMENT_LISTY_KONTROLNEJ_W_GORE, "x"));
  widokElementu(2)->onAkcjaMenu(tk::Action(AKCJA_ELEMENT_LISTY_KONTROLNEJ_W_DOL, "x"));
  EXPECT_EQ(teksty(), (std::vector<std::u32string>{U"b", U"c", U"a"}));
  EXPECT_EQ(oznaczenia, 2);
}

TEST_F(ListaKontrolnaWidoki, SingleItemHasBothMovesDisabled) {
  rozwinieta({U"jedyny"});
  tk::PopupMenuView* menu = menuElementu(widokElementu(0));
  ASSERT_NE(menu, nullptr);
  EXPECT_FALSE(menu->item(pozycja(*menu, U"Move up")).enabled);
  EXPECT_FALSE(menu->item(pozycja(*menu, U"Move down")).enabled);
  key(okno(), SDLK_ESCAPE);
}

TEST_F(ListaKontrolnaWidoki, CopyPutsOnlyTheTextOnTheClipboard) {
  // The copied item contains a newline and is ticked; the clipboard receives just its text,
  // newline included, as one entry, with no record and no counter change.
  rozwinieta({U"pierwszy", U"dwie\nlinie"});
  element(1)->ustawZaznaczenie(true);
  oznaczenia = 0;
  const std::uint32_t przed = liczbaAktywnosci();
  ASSERT_TRUE(wybierzDlaElementu(widokElementu(1), U"Copy to clipboard"));
  EXPECT_EQ(schowek().teksty, (std::vector<std::string>{"dwie\nlinie"}));
  EXPECT_EQ(liczbaAktywnosci(), przed);
  EXPECT_EQ(oznaczenia, 0);
}

TEST_F(ListaKontrolnaWidoki, DeleteRecordsOnceAndRemovesTheViewAfterTheMenuAction) {
  rozwinieta({U"a", U"b", U"c"});
  element(1)->ustawZaznaczenie(true);
  oznaczenia = 0;
  const std::uint32_t przed = liczbaAktywnosci();
  // The handle is taken before deletion so the test can see that the view was destroyed;
  // afterwards it evaluates false.
  tk::WidgetHandle<> usuwany = widokElementu(1)->handle();
  ASSERT_TRUE(wybierzDlaElementu(widokElementu(1), U"Delete"));
  EXPECT_FALSE(usuwany);
  EXPECT_EQ(teksty(), (std::vector<std::u32string>{U"a", U"c"}));
  EXPECT_EQ(tekstyWidokow(), teksty());
  EXPECT_EQ(liczbaAktywnosci(), przed + 1);
  auto* a = ostatniRekord<AktywnoscWpisUsunietoElementListyKontrolnej>(*this);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(oznaczenia, 1);
  // The ticked item was the one deleted, so the remaining a and c give 0/2.
  EXPECT_EQ(tekst("twListaKontrolnaTytul"), U"Checklist (0/2):");
}

TEST_F(ListaKontrolnaWidoki, AMenuLeftOpenOnAnItemDeletedElsewhereActsOnNothing) {
  rozwinieta({U"a", U"b"});
  tk::PopupMenuView* menu = menuElementu(widokElementu(0));
  ASSERT_NE(menu, nullptr);
  // The Delete position is read while the item still exists; after the outside removal and idle()
  // the menu overlay is still open.
  const int usun = pozycja(*menu, U"Delete");
  // Another window takes the item away while its menu is open.
  karta->listaKontrolna().usunElement(element(0));
  idle();
  ASSERT_EQ(okno()->overlayCount(), 1);
  const std::uint32_t przed = liczbaAktywnosci();
  // Choosing Delete on the stale menu must leave the other item alone: the list stays b and no
  // record appears.
  menu->choose(usun);
  idle();
  EXPECT_EQ(teksty(), (std::vector<std::u32string>{U"b"}));
  EXPECT_EQ(liczbaAktywnosci(), przed);

  // Folding the card while an item's menu is open: the same.
  menu = menuElementu(widokElementu(0));
  ASSERT_NE(menu, nullptr);
  const int edytuj = pozycja(*menu, U"Edit");
  widok->zwin();
  idle();
  // Folding may already have closed the overlay, so Edit is chosen only if it is still open;
  // either way the card must remain folded.
  if (okno()->overlayCount() > 0) menu->choose(edytuj);
  idle();
  EXPECT_TRUE(widok->czyZwiniety());
}

TEST_F(ListaKontrolnaWidoki, ACardWithoutAProjectChangesTheModelButRecordsNothing) {
  SzablonWidokuWpisuRozwiniety* s = rozwinieta({U"a", U"b"});
  ElementListyKontrolnej* e = element(0);
  GlobalnaListaWpisow* lista = karta->lista();
  // Detaching the card from its list; the list is restored at the end so the fixture's teardown
  // sees the original state.
  karta->ustawListe(nullptr);
  const std::uint32_t przed = liczbaAktywnosci();
  WidokElementuListyKontrolnej* we = widokElementu(0);
  // Ticking and moving still change the model, but no record is created.
  click(we->poleWyboru());
  EXPECT_TRUE(e->zaznaczony());
  we->onAkcjaMenu(tk::Action(AKCJA_ELEMENT_LISTY_KONTROLNEJ_W_DOL, "x"));
  // Moving down puts e at index 1.
  EXPECT_EQ(element(1), e);
  // Edit, add and delete do nothing at all.
  we->rozpocznijEdycje();
  we->edytor()->setText(U"zmieniony");
  we->zatwierdzEdycje();
  EXPECT_EQ(e->tekst(), U"a");
  s->panelDodawania()->otworz();
  s->panelDodawania()->edytor()->setText(U"nowy");
  s->panelDodawania()->dodajElement();
  we->onAkcjaMenu(tk::Action(AKCJA_USUN_ELEMENT_LISTY_KONTROLNEJ, "x"));
  // Two items remain, so neither the add nor the delete took effect.
  EXPECT_EQ(karta->listaKontrolna().liczba(), 2u);
  EXPECT_EQ(liczbaAktywnosci(), przed);
  EXPECT_EQ(oznaczenia, 0);
  karta->ustawListe(lista);
}

}  // namespace
}  // namespace velmora::test
