/*
 * Drives the expanded card template through the fixture's card (karta), column (kolumna) and view
 * (widok). Most tests change the card or the document directly, not through the template, then
 * read the template's labels and child views, usually after idle(). Other tests fold the card
 * through its button, its menu and a refilter, check which popup actions it leaves unhandled, and
 * use its delete and export buttons. The last test renders a full card in two languages at two
 * densities.
 */
#include <SDL.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/dokument.h"
#include "core/flagi_wpisu.h"
#include "core/globalna_lista_komentarzy.h"
#include "core/globalna_lista_linkow.h"
#include "core/link.h"
#include "rozwiniety_fixture.h"
#include "toolkit/base/translator.h"
#include "toolkit/base/utf.h"
#include "toolkit/gui/dialogs/toolkit_strings.h"
#include "toolkit/gui/widgets/edit_line.h"
#include "toolkit/gui/widgets/label.h"
#include "toolkit/gui/widgets/url_button.h"
#include "ui/akcje.h"
#include "ui/lista_komentarzy.h"
#include "ui/widok_linku.h"
#include "ui/widok_listy_linkow.h"

namespace velmora::test {
namespace {

namespace fs = std::filesystem;

class SzablonRozwiniety : public RozwinietyFixture {
 public:
  // The names the link views show, top to bottom; each view once.
  std::vector<std::u32string> nazwyLinkow() const {
    std::vector<std::u32string> n;
    WidokListyLinkow* lista = szablon()->listaLinkow();
    for (int i = 0; i < lista->childCount(); ++i) {
      n.push_back(static_cast<WidokLinku*>(lista->child(i))->przyciskLinku()->text());
    }
    return n;
  }
  using Nazwy = std::vector<std::u32string>;
};

TEST_F(SzablonRozwiniety, FollowsEveryChangeOfItsCardMadeElsewhere) {
  // The card starts with checklist items a and b and the title A.
  SzablonWidokuWpisuRozwiniety* s = rozwinieta({U"a", U"b"}, U"A");
  karta->ustawNumer(12);
  EXPECT_EQ(tekst("twTytul"), U"#12: A");
  karta->ustawTytul(U"B");
  EXPECT_EQ(tekst("twTytul"), U"#12: B");

  // The description and its separator line are hidden while the description is empty, and setting
  // it back to empty hides them again.
  EXPECT_FALSE(s->findById("twOpis")->isVisible());
  EXPECT_FALSE(s->findById("liniaPrzedOpisem")->isVisible());
  karta->ustawOpis(U"Opis karty");
  EXPECT_TRUE(s->findById("twOpis")->isVisible());
  EXPECT_TRUE(s->findById("liniaPrzedOpisem")->isVisible());
  EXPECT_EQ(tekst("twOpis"), U"Opis karty");
  karta->ustawOpis(U"");
  EXPECT_FALSE(s->findById("twOpis")->isVisible());

  // With no estimates set, both halves show the placeholder text.
  EXPECT_EQ(tekst("twOszacowanieWartosc"), U"To evaluate/To evaluate");
  karta->ustawOszacowanie(32);
  karta->ustawAktualneOszacowanie(16);
  EXPECT_EQ(tekst("twOszacowanieWartosc"), U"3/5");

  // The same local time is used for both dates, so both labels must read it in the form
  // year.month.day hour:minute:second.
  const DataCzas d = *DataCzas::zCzasuLokalnego(2024, 3, 5, 14, 2, 9);
  karta->ustawDateUtworzenia(d);
  karta->ustawDateModyfikacji(d);
  EXPECT_EQ(tekst("twDataUtworzeniaWartosc"), U"2024.03.05 14:02:09");
  EXPECT_EQ(tekst("twDataModyfikacjiWartosc"), U"2024.03.05 14:02:09");

  // Checklist changes made elsewhere.
  ElementListyKontrolnej* c = karta->listaKontrolna().dodajElement(U"c");
  EXPECT_EQ(tekstyWidokow(), (std::vector<std::u32string>{U"a", U"b", U"c"}));
  // Moving c up puts it between a and b, and the views follow that order.
  karta->listaKontrolna().przesunWGore(c);
  EXPECT_EQ(tekstyWidokow(), (std::vector<std::u32string>{U"a", U"c", U"b"}));
  c->ustawTekst(U"C");
  c->ustawZaznaczenie(true);
  EXPECT_EQ(tekstyWidokow(), (std::vector<std::u32string>{U"a", U"C", U"b"}));
  // The checklist title counts checked items out of all items: one of three here.
  EXPECT_EQ(tekst("twListaKontrolnaTytul"), U"Checklist (1/3):");
  karta->listaKontrolna().usunElement(c);
  // The view list is compared after removal only once pending events have run.
  idle();
  EXPECT_EQ(tekstyWidokow(), (std::vector<std::u32string>{U"a", U"b"}));
  EXPECT_EQ(tekst("twListaKontrolnaTytul"), U"Checklist (0/2):");

  // Comments: the list shows with the first one.
  EXPECT_EQ(tekst("twKomentarzeTytul"), U"Comments (0):");
  // The comment list stays hidden until the card has a comment.
  EXPECT_FALSE(s->listaKomentarzy()->isVisible());
  dokument().komentarze.utworzKomentarz(karta, U"pierwszy");
  EXPECT_TRUE(s->listaKomentarzy()->isVisible());
  EXPECT_EQ(s->listaKomentarzy()->tresc()->childCount(), 1);
  EXPECT_EQ(tekst("twKomentarzeTytul"), U"Comments (1):");

  // Links: a view per link in the card's order, each change shown once.
  Link* la = dokument().linki.utworzLink(karta, 1, U"a.org", U"A");
  Link* lb = dokument().linki.utworzLink(karta, 1, U"b.org", U"B");
  EXPECT_EQ(nazwyLinkow(), (Nazwy{U"A", U"B"}));
  EXPECT_EQ(tekst("twLinkiTytul"), U"Link (2):");
  la->ustawNazwe(U"A2");
  EXPECT_EQ(nazwyLinkow(), (Nazwy{U"A2", U"B"}));
  // przesunPrzed places B before A2, and przesunZa puts it back after A2.
  dokument().linki.przesunPrzed(lb, la);
  EXPECT_EQ(nazwyLinkow(), (Nazwy{U"B", U"A2"}));
  dokument().linki.przesunZa(lb, la);
  EXPECT_EQ(nazwyLinkow(), (Nazwy{U"A2", U"B"}));
  // A link marked deleted drops out of the view list after idle() and lowers the count. Unmarking
  // it restores it in its old place with no idle().
  la->ustawUsuniety(true);
  idle();
  EXPECT_EQ(nazwyLinkow(), (Nazwy{U"B"}));
  EXPECT_EQ(tekst("twLinkiTytul"), U"Link (1):");
  la->ustawUsuniety(false);  // comes back in its place
  EXPECT_EQ(nazwyLinkow(), (Nazwy{U"A2", U"B"}));
  EXPECT_EQ(tekst("twLinkiTytul"), U"Link (2):");

  // A state change within the list keeps the card expanded.
  karta->ustawStatus(2);
  // szablon() still returns the same template, so the status change neither rebuilt nor folded the
  // view.
  EXPECT_EQ(szablon(), s);
  EXPECT_EQ(tekst("twStatusWartosc"), tk::tr(kluczStatusuWpisu(2)));
}

TEST_F(SzablonRozwiniety, ListsTheCardsLinksWhenUnfoldedAndDropsThemWhenFolded) {
  // Link b is deleted before the column is even shown, so the first unfold must leave it out.
  karta = nowaKarta(U"Z linkami");
  dokument().linki.utworzLink(karta, 1, U"a.org", U"A");
  Link* b = dokument().linki.utworzLink(karta, 1, U"b.org", U"B");
  dokument().linki.utworzLink(karta, 1, U"c.org", U"C");
  b->ustawUsuniety(true);
  kolumna = pokazKolumne(360, 900);
  widok = widokKarty(*kolumna, karta);
  widok->rozwin();
  idle();
  EXPECT_EQ(nazwyLinkow(), (Nazwy{U"A", U"C"}));
  EXPECT_EQ(tekst("twLinkiTytul"), U"Link (2):");
  EXPECT_EQ(szablon()->listaLinkow()->id(), "");
  // Folded and unfolded again: the same views once, and changes while folded show.
  widok->zwin();
  idle();
  b->ustawUsuniety(false);
  widok->rozwin();
  idle();
  EXPECT_EQ(nazwyLinkow(), (Nazwy{U"A", U"B", U"C"}));
  dokument().linki.utworzLink(karta, 1, U"d.org", U"D");
  EXPECT_EQ(nazwyLinkow(), (Nazwy{U"A", U"B", U"C", U"D"}));
}

TEST_F(SzablonRozwiniety, FoldsFromItsButtonAndMenuAndStaysExpandedAcrossRefilters) {
  rozwinieta({}, U"Szukana");
  nowaKarta(U"Inna");
  // The view is the same object and still expanded after a refilter that keeps the card in the
  // column.
  dokument().ustawFiltr(U"szuk", 63);
  dokument().filtrujOknoNowych();
  idle();
  EXPECT_EQ(widokKarty(*kolumna, karta), widok);
  EXPECT_FALSE(widok->czyZwiniety());

  // Folding is tried twice, through the template's button and through the card menu entry.
  click(szablon()->findById("btnZwin"));
  EXPECT_TRUE(widok->czyZwiniety());
  widok->rozwin();
  idle();
  ASSERT_TRUE(wybierz(widok, U"Fold card"));
  EXPECT_TRUE(widok->czyZwiniety());

  // Filtered out and back: the card comes back folded.
  widok->rozwin();
  idle();
  // Filtering the card out and back in gives it a new view, which comes back folded.
  dokument().ustawFiltr(U"inna", 63);
  dokument().filtrujOknoNowych();
  dokument().ustawFiltr(U"", 63);
  dokument().filtrujOknoNowych();
  idle();
  EXPECT_TRUE(widokKarty(*kolumna, karta)->czyZwiniety());
}

TEST_F(SzablonRozwiniety, PopupLeavesTheMovesUnhandledAndGreysCopyDescription) {
  SzablonWidokuWpisuRozwiniety* s = rozwinieta();
  // The template returns false for the move and expand actions, leaving them to other handlers.
  for (int id :
       {AKCJA_WPIS_W_GORE, AKCJA_WPIS_W_DOL, AKCJA_WPIS_NA_POCZATEK, AKCJA_WPIS_NA_KONIEC, AKCJA_ROZWIN_WPIS}) {
    EXPECT_FALSE(s->onAkcjaMenu(tk::Action(id, "x"))) << id;
  }
  tk::PopupMenuView* menu = otworzMenu(widok);
  ASSERT_NE(menu, nullptr);
  // Copy description is greyed while the description is empty and enabled once one is set. Escape
  // closes each menu before the next one opens.
  EXPECT_FALSE(menu->item(pozycja(*menu, U"Copy description to clipboard")).enabled);
  key(okno(), SDLK_ESCAPE);
  karta->ustawOpis(U"opis");
  menu = otworzMenu(widok);
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->item(pozycja(*menu, U"Copy description to clipboard")).enabled);
  key(okno(), SDLK_ESCAPE);
}

TEST_F(SzablonRozwiniety, DeleteButtonMovesTheCardWithoutARecord) {
  rozwinieta();
  const DataCzas data = karta->dataModyfikacji();
  const std::uint32_t przed = liczbaAktywnosci();
  // The delete button gives the card status 128 and moves it to the deleted list. No activity is
  // recorded and the modification date stays the same, yet the document is marked modified.
  click(szablon()->findById("ibUsunWpis"));
  idle();
  EXPECT_EQ(karta->status(), 128u);
  EXPECT_EQ(karta->lista(), &dokument().listaUsunietych);
  EXPECT_EQ(liczbaAktywnosci(), przed);
  EXPECT_EQ(karta->dataModyfikacji(), data);
  EXPECT_TRUE(dokument().zmodyfikowany());
}

TEST_F(SzablonRozwiniety, TheExportDialogOutlivingItsCardViewCallsIntoNothing) {
  rozwinieta();
  const fs::path cel = fs::temp_directory_path() / "velmora_eksport_test";
  fs::create_directories(cel);
  // The card leaves the column in the first pass, so the second pass has no view until status 1
  // and a refilter bring it back.
  for (int akcja : {tk::kActionSave, tk::kActionCancel}) {
    SCOPED_TRACE(akcja);
    widok = widokKarty(*kolumna, karta);
    if (!widok) {
      karta->ustawStatus(1);
      dokument().filtrujOknoNowych();
      idle();
      widok = widokKarty(*kolumna, karta);
    }
    ASSERT_NE(widok, nullptr);
    widok->rozwin();
    idle();
    click(szablon()->findById("ibZapiszDoPDF"));
    std::vector<tk::Window*> dialogi = windowsWithCaption(U"Export to ODT");
    ASSERT_EQ(dialogi.size(), 1u);
    // The card leaves its column while the dialog is open.
    karta->ustawStatus(128);
    idle();
    EXPECT_EQ(widokKarty(*kolumna, karta), nullptr);
    if (akcja == tk::kActionSave) {
      auto* nazwa = dialogi[0]->mainWidget()->findById<tk::EditLine>("_name");
      ASSERT_NE(nazwa, nullptr);
      nazwa->setText(tk::fromUtf8((cel / "karta").string()));
      click(dialogi[0]->mainWidget()->findById("btOK"));
    } else {
      click(dialogi[0]->mainWidget()->findById("btAnuluj"));
    }
    idle();
    EXPECT_TRUE(windowsWithCaption(U"Export to ODT").empty());
    // Even the save pass leaves no karta.odt behind.
    EXPECT_FALSE(fs::exists(cel / "karta.odt"));
  }
  fs::remove_all(cel);
}

TEST_F(SzablonRozwiniety, ExportWritesTheCardWithTheDefaultExtension) {
  rozwinieta({U"punkt"}, U"Eksport");
  const fs::path cel = fs::temp_directory_path() / "velmora_eksport_zapis";
  fs::remove_all(cel);
  fs::create_directories(cel);
  click(szablon()->findById("ibZapiszDoPDF"));
  std::vector<tk::Window*> dialogi = windowsWithCaption(U"Export to ODT");
  ASSERT_EQ(dialogi.size(), 1u);
  auto* nazwa = dialogi[0]->mainWidget()->findById<tk::EditLine>("_name");
  ASSERT_NE(nazwa, nullptr);
  // The name is given without an extension, and the file appears as raport.odt.
  nazwa->setText(tk::fromUtf8((cel / "raport").string()));
  click(dialogi[0]->mainWidget()->findById("btOK"));
  idle();
  EXPECT_TRUE(fs::exists(cel / "raport.odt"));
  EXPECT_GT(fs::file_size(cel / "raport.odt"), 0u);
  fs::remove_all(cel);
}

// A full card at two densities in both languages; with TK_RENDER_DIR set the
// pictures are written there as card-expanded-<language>-<dpi>.png.
TEST_F(SzablonRozwiniety, PictureOfAFullCard) {
  for (const char* jezyk : {"en", "pl"}) {
    for (int dpi : {96, 144}) {
      const std::string nazwa = std::string("card-expanded-") + jezyk + "-" + std::to_string(dpi);
      SCOPED_TRACE(nazwa);
      tk::Translator::instance().setLanguage(jezyk);
      // The density and the theme are switched before the card is built, so the new card is laid
      // out at the new density.
      app().setDpiOverride(dpi);
      tk::themeChanged();
      karta = nowaKarta(U"Ekran logowania z pamiętaniem użytkownika");
      karta->ustawOpis(
          U"Użytkownik wpisuje nazwę i hasło; po trzech błędnych próbach konto jest blokowane na kwadrans, "
          U"a administrator dostaje wiadomość. Pole \"Zapamiętaj mnie\" trzyma sesję przez trzydzieści dni.");
      karta->ustawOszacowanie(32);
      karta->ustawAktualneOszacowanie(16);
      const char32_t* punkty[] = {U"Formularz", U"Sprawdzanie hasła po stronie serwera", U"Blokada konta",
                                  U"Wiadomość dla administratora", U"Testy"};
      for (const char32_t* t : punkty) karta->listaKontrolna().dodajElement(t);
      // Two of the five checklist items are checked.
      karta->listaKontrolna().element(0)->ustawZaznaczenie(true);
      karta->listaKontrolna().element(2)->ustawZaznaczenie(true);
      dokument().komentarze.utworzKomentarz(karta, U"Blokada na kwadrans wystarczy?");
      dokument().komentarze.utworzKomentarz(karta, U"Tak, tak mówi dział bezpieczeństwa.");
      dokument().linki.utworzLink(karta, 1, U"https://example.org/projekt/logowanie", U"Projekt ekranu");
      // This link has an empty name, yet it still gets a view, as the count of 2 below checks.
      dokument().linki.utworzLink(karta, 1, U"https://example.org/zasady-hasel", U"");
      kolumna = pokazKolumne(360, 1150);
      widok = widokKarty(*kolumna, karta);
      ASSERT_NE(widok, nullptr);
      widok->rozwin();
      idle();
      SzablonWidokuWpisuRozwiniety* s = szablon();
      render(okno(), nazwa);

      // Everything lies inside the card, and the card inside the column.
      const tk::Rect r = s->rect();
      // The card's bottom edge must not pass the column's scroller.
      EXPECT_LE(widok->rect().bottom(), kolumna->przewijacz()->rect().bottom());
      for (int i = 0; i < s->childCount(); ++i) {
        const tk::Rect c = s->child(i)->rect();
        // Hidden children may lie anywhere, so only visible ones must fit inside the card's left
        // and right edges.
        if (!s->child(i)->isVisible()) continue;
        EXPECT_GE(c.x, r.x) << i;
        EXPECT_LE(c.right(), r.right()) << i;
      }
      // The description wraps over more than one line.
      EXPECT_GT(s->findById("twOpis")->rect().h, 2 * s->findById("twDataUtworzeniaWartosc")->rect().h);
      EXPECT_EQ(s->listaLinkow()->childCount(), 2);
      // Status 128 takes the card out of the column, so the next picture's column holds only its
      // own new card.
      karta->ustawStatus(128);  // the next picture shows only its own card
      okno()->close();
      idle();
    }
  }
  // English is set back at the end, since the other tests compare English texts.
  tk::Translator::instance().setLanguage("en");
}

}  // namespace
}  // namespace velmora::test
