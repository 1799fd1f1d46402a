/*
 * Builds the expanded card widget and keeps it in step with its card. The constructor has zbuduj
 * create every child in display order. When there is a card, it then passes each current value
 * through the same zmieniono* handlers that later refreshes use, and fills the comments, checklist
 * and links. Each handler updates its own label, the top icon bar, and where needed the section
 * header count, which it reads back from the card. Deleting, exporting and the popup menu's fold
 * act here; other popup actions go to wykonajWspolnaKomende.
 */
#include "ui/szablon_widoku_wpisu_rozwiniety.h"

#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "core/dokument.h"
#include "core/flagi_wpisu.h"
#include "core/globalna_lista_wpisow.h"
#include "core/lista_kontrolna.h"
#include "core/narzedzia.h"
#include "core/obsluga_odt.h"
#include "core/wpis.h"
#include "toolkit/base/translator.h"
#include "toolkit/base/utf.h"
#include "toolkit/gui/dialogs/file_dialog.h"
#include "toolkit/gui/dialogs/message_box.h"
#include "toolkit/gui/widgets/buttons.h"
#include "toolkit/gui/widgets/label.h"
#include "ui/akcje.h"
#include "ui/gorny_pasek_ikon_szablonu_wpisu.h"
#include "ui/kontrolki.h"
#include "ui/lista_komentarzy.h"
#include "ui/panel_dodaj_element_listy_kontrolnej.h"
#include "ui/widok_elementu_listy_kontrolnej.h"
#include "ui/widok_komentarza.h"
#include "ui/widok_linku.h"
#include "ui/widok_listy_kontrolnej.h"
#include "ui/widok_listy_linkow.h"
#include "ui/widok_wpisu.h"

namespace velmora {

namespace {

// Pairs each action id with a translation key. onAkcjaMenu handles only the fold action here and
// passes every other id to the shared command handler.
tk::PopupMenuRef zbudujMenu() {
  auto menu = std::make_shared<tk::PopupMenu>();
  menu->add(AKCJA_ZWIN_WPIS, "EXPANDED_STORY_TEMPL_POPUP_FOLD");
  menu->addSeparator();
  menu->add(AKCJA_EDYTUJ_WPIS, "EXPANDED_STORY_TEMPL_POPUP_EDIT");
  menu->addSeparator();
  menu->add(AKCJA_DODAJ_LINK, "EXPANDED_STORY_TEMPL_POPUP_ADD_LINK");
  menu->add(AKCJA_DODAJ_PLIK, "EXPANDED_STORY_TEMPL_POPUP_ADD_FILE");
  menu->add(AKCJA_DODAJ_KOMENTARZ, "EXPANDED_STORY_TEMPL_POPUP_ADD_COMMENT");
  menu->addSeparator();
  menu->add(AKCJA_KOPIUJ_WPIS, "EXPANDED_STORY_TEMPL_POPUP_COPY_TO_CLIPBOARD");
  menu->add(AKCJA_KOPIUJ_TYTUL, "EXPANDED_STORY_TEMPL_POPUP_COPY_TITLE_TO_CLIPBOARD");
  menu->add(AKCJA_KOPIUJ_OPIS, "EXPANDED_STORY_TEMPL_POPUP_COPY_DESCRIPTION_TO_CLIPBOARD");
  menu->addSeparator();
  menu->add(AKCJA_POKAZ_AKTYWNOSCI, "EXPANDED_STORY_TEMPL_POPUP_SHOW_ACTIVITY_LOG");
  return menu;
}

// Decimal digits of n as UTF-32 text, for example 42 gives U"42". std::to_string yields only
// ASCII, so the UTF-8 decoding cannot fail.
std::u32string liczbaJakoTekst(std::uint64_t n) { return tk::fromUtf8(std::to_string(n)); }

// "Checklist (2/5):" in the current language, as plain text.
tk::TrText naglowek(const char* klucz, const std::u32string& licznik) {
  return tk::TrText::plain(tk::tr(klucz) + U" (" + licznik + U"):");
}

// Nothing is caught here. Any exception from the export or the save reaches naWynikEksportu, which
// shows its message.
void zapiszWpisJakoODT(const Wpis& wpis, const std::string& sciezka) {
  ObslugaODT odt;
  odt.eksportujWpis(wpis);
  odt.zapiszPlik(sciezka);
}

// Builds a T from the id and hands its ownership to the parent through add. The returned raw
// pointer stays usable for as long as the parent keeps the child.
template <typename T>
T* dodajLinie(tk::Widget& rodzic, const char* id) {
  return rodzic.add(std::make_unique<T>(id));
}

// Full-width button that never takes keyboard focus, so clicking it leaves focus where it was.
tk::Button* dodajPrzycisk(tk::Widget& rodzic, const char* id, const char* klucz) {
  auto* b = rodzic.add(std::make_unique<tk::Button>(id, tk::TrText::key(klucz)));
  b->setLayoutWidth(tk::kFill);
  b->setFocusable(false);
  return b;
}

}  // namespace

// With a null card, only the layout and the menu are set up. The labels keep their defaults and
// the headers show "0".
SzablonWidokuWpisuRozwiniety::SzablonWidokuWpisuRozwiniety(Wpis* wpis, WidokWpisu* widok)
    : SzablonWidokuWpisu(wpis, widok) {
  setLayoutHeight(tk::kWrap);
  setLayoutWidth(tk::kFill);
  zbuduj();
  if (wpis) {
    // The title line is set here: zmienionoNumer reads the title from the card. zmienionoTytul is
    // therefore not needed at construction.
    zmienionoNumer(wpis->numer());
    zmienionoTyp(wpis->typ());
    zmienionoOszacowanie(wpis->oszacowanie());
    // Both estimate handlers rebuild the same "current/initial" text from the card. After this
    // call the details row shows both values, and the top bar shows the current one.
    zmienionoAktualneOszacowanie(wpis->aktualneOszacowanie());
    zmienionoStatus(wpis->status());
    zmienionoOpis(wpis->opis());
    zmienionoDateUtworzenia(wpis->dataUtworzenia());
    zmienionoDateModyfikacji(wpis->dataModyfikacji());
    // These fill routines only append views, so a second call would duplicate every comment, item
    // and link.
    odswiezKomentarze();
    wypelnijListeKontrolna();
    wypelnijLinki();
  }
  setPopupMenu(zbudujMenu());
  // Returns true when onAkcjaMenu handled the action, and false otherwise.
  actionTriggered.assign([this](tk::Widget*, const tk::Action& akcja) { return onAkcjaMenu(akcja); });
}

void SzablonWidokuWpisuRozwiniety::zbuduj() {
  // The folded template passes true for this flag.
  gornyPasek_ = add(std::make_unique<GornyPasekIkonSzablonuWpisu>(wpis(), widokWpisu(), false));

  twTytul_ = add(std::make_unique<tk::MultiLineLabel>("twTytul"));
  twTytul_->setMaxLines(50);
  twTytul_->setFontWeight(900);
  twTytul_->setLayoutWidth(tk::kFill);

  // Kept as a field so that zmienionoOpis can hide this line together with an empty description.
  liniaPrzedOpisem_ = dodajLinie<HorizontalLine>(*this, "liniaPrzedOpisem");
  twOpis_ = add(std::make_unique<tk::MultiLineLabel>("twOpis"));
  twOpis_->setLayoutWidth(tk::kFill);
  twOpis_->setMaxLines(500);

  dodajLinie<HorizontalLine>(*this, "liniaPrzedSzczegolami");
  // Two-column table. Each wiersz call adds a title label and then a value label, so one call
  // fills one row; only the value label is returned for later updates.
  auto* tabela = add(std::make_unique<tk::TableLayout>(2));
  tabela->setLayoutWidth(tk::kFill);
  auto wiersz = [tabela](const char* idEtykiety, const char* klucz, const char* idWartosci) {
    tabela->add(std::make_unique<tk::MultiLineLabel>(idEtykiety, tk::TrText::key(klucz)));
    auto* wartosc = tabela->add(std::make_unique<tk::MultiLineLabel>(idWartosci));
    wartosc->setLayoutWidth(tk::kFill);
    return wartosc;
  };
  twDataUtworzenia_ =
      wiersz("twDataUtworzeniaTytul", "EXPANDED_STORY_TEMPL_LABEL_CREATE_DATE_TITLE", "twDataUtworzeniaWartosc");
  twDataModyfikacji_ =
      wiersz("twDataModyfikacjiTytul", "EXPANDED_STORY_TEMPL_LABEL_MODIFY_DATE_TITLE", "twDataModyfikacjiWartosc");
  twStatus_ = wiersz("twStatusTytul", "EXPANDED_STORY_TEMPL_LABEL_STATE_TITLE", "twStatusWartosc");
  twOszacowanie_ = wiersz("twOszacowanieTytul", "EXPANDED_STORY_TEMPL_LABEL_ESTIMATION_TITLE", "twOszacowanieWartosc");

  // Checklist.
  dodajLinie<HorizontalLine>(*this, "liniaPrzedListaKontrolna");
  // Starts at "0". The constructor's fill routines replace it with the real count.
  twListaKontrolnaTytul_ = add(std::make_unique<tk::TextLabel>(
      "twListaKontrolnaTytul", naglowek("EXPANDED_STORY_TEMPL_LABEL_CHECKLIST_TITLE", U"0")));
  listaKontrolna_ = add(std::make_unique<WidokListyKontrolnej>());
  // The panel needs the button, which comes after it.
  auto przycisk = std::make_unique<tk::Button>("btnDodajElementListyKontrolnej",
                                               tk::TrText::key("EXPANDED_STORY_TEMPL_BTN_ADD_CHECKLIST_ITEM_TITLE"));
  // The Button is built before the panel but added after it. Moving the unique_ptr into add does
  // not move the Button object, so the raw pointer the panel holds stays valid.
  panelDodawania_ = add(std::make_unique<PanelDodajElementListyKontrolnej>(wpis(), przycisk.get()));
  // Gone until the add button opens it, so it takes no space.
  panelDodawania_->setVisibility(tk::Visibility::Gone);
  btnDodajElement_ = add(std::move(przycisk));
  btnDodajElement_->setLayoutWidth(tk::kFill);
  btnDodajElement_->setFocusable(false);
  // With no card, the click does nothing. Otherwise the panel opens and the button hides itself
  // while the panel is shown.
  btnDodajElement_->clicked.assign([this](tk::Widget*) {
    if (!wpis()) return true;
    panelDodawania_->otworz();
    btnDodajElement_->setVisibility(tk::Visibility::Gone);
    return true;
  });

  // Links and stored files.
  dodajLinie<HorizontalLine>(*this, "liniaPrzedLinkami");
  twLinkiTytul_ = add(std::make_unique<tk::TextLabel>(
      "twLinkiTytul", naglowek("EXPANDED_STORY_TEMPL_LABEL_LINKS_AND_FILES_TITLE", U"0")));
  // Fed by the refreshes below, not by a card of its own: the card reports
  // each change once, to the card view.
  listaLinkow_ = add(std::make_unique<WidokListyLinkow>());
  // Link and file buttons share one row, each set to fill the width.
  auto* rzadLinkow = add(std::make_unique<BalancedHLayout>());
  rzadLinkow->setLayoutWidth(tk::kFill);
  dodajPrzycisk(*rzadLinkow, "btnDodajLink", "EXPANDED_STORY_TEMPL_BTN_ADD_LINK_TITLE")
      ->clicked.assign([this](tk::Widget*) {
        dodajLink();
        return true;
      });
  dodajPrzycisk(*rzadLinkow, "btnDodajPlik", "EXPANDED_STORY_TEMPL_BTN_ADD_FILE_TITLE")
      ->clicked.assign([this](tk::Widget*) {
        dodajPlik();
        return true;
      });

  // Comments.
  dodajLinie<HorizontalLine>(*this, "liniaPrzedKomentarzami");
  twKomentarzeTytul_ = add(std::make_unique<tk::TextLabel>(
      "twKomentarzeTytul", naglowek("EXPANDED_STORY_TEMPL_LABEL_COMMENTS_TITLE", U"0")));
  listaKomentarzy_ = add(std::make_unique<ListaKomentarzy>());
  dodajPrzycisk(*this, "btnDodajKomentarz", "EXPANDED_STORY_TEMPL_BTN_ADD_COMMENT_TITLE")
      ->clicked.assign([this](tk::Widget*) {
        dodajKomentarz();
        return true;
      });
  dodajLinie<HorizontalLine>(*this, "liniaPoKomentarzach");

  // Card commands.
  auto* rzad = add(std::make_unique<tk::HorizontalLayout>());
  rzad->setLayoutWidth(tk::kFill);
  // One entry per image button. A pointer to a SzablonWidokuWpisu member converts implicitly to a
  // pointer to a member of this derived class, so base and own commands share one field.
  struct Obrazek {
    const char* id;
    const char* obraz;
    const char* podpowiedz;
    void (SzablonWidokuWpisuRozwiniety::*komenda)();
  };
  const Obrazek obrazki[] = {
      {"ibUsunWpis", "usun", "EXPANDED_STORY_TEMPL_BTN_DELETE_TOOLTIP", &SzablonWidokuWpisuRozwiniety::usunWpis},
      {"ibKopiujDoSchowka", "schowek", "EXPANDED_STORY_TEMPL_BTN_COPY_TO_CLIPBOARD_TOOLTIP",
       &SzablonWidokuWpisu::kopiujWpis},
      {"ibZapiszDoPDF", "plik_odt", "EXPANDED_STORY_TEMPL_BTN_EXPORT_TO_ODT_TOOLTIP",
       &SzablonWidokuWpisuRozwiniety::eksportujDoODT},
      {"ibAktywnosci", "aktywnosc", "EXPANDED_STORY_TEMPL_BTN_STORY_ACTIVITIES_TOOLTIP",
       &SzablonWidokuWpisu::pokazAktywnosci},
      {"ibEdytuj", "edycja", "EXPANDED_STORY_TEMPL_BTN_EDIT_STORY_TOOLTIP", &SzablonWidokuWpisu::edytuj},
  };
  // Each lambda copies the member pointer, so the local array can go out of scope once the loop
  // ends.
  for (const Obrazek& o : obrazki) {
    auto* b = rzad->add(std::make_unique<tk::ImageButton>(o.id, o.obraz));
    b->setLayoutWidth(tk::kFill);
    b->setFocusable(false);
    b->setTooltip(tk::TrText::key(o.podpowiedz));
    b->clicked.assign([this, komenda = o.komenda](tk::Widget*) {
      (this->*komenda)();
      return true;
    });
  }

  // Folds through the card view. Without a view, the click does nothing.
  auto* zwin = dodajPrzycisk(*this, "btnZwin", "EXPANDED_STORY_TEMPL_BTN_EDIT_STORY_TITLE");
  zwin->setTooltip(tk::TrText::key("EXPANDED_STORY_TEMPL_BTN_FOLD_TOOLTIP"));
  zwin->clicked.assign([this](tk::Widget*) {
    if (widokWpisu()) widokWpisu()->zwin();
    return true;
  });
}

// ---- refreshes

void SzablonWidokuWpisuRozwiniety::ustawTytulLinii(std::uint64_t numer, const std::u32string& tytul) {
  // For example, numer 7 and tytul "Login" give "#7: Login".
  twTytul_->setText(tk::TrText::plain(U"#" + liczbaJakoTekst(numer) + U": " + tytul));
}

void SzablonWidokuWpisuRozwiniety::zmienionoTytul(const std::u32string& tytul) {
  // The number comes from the card and the title from the argument. With no card, the line keeps
  // its old text.
  if (wpis()) ustawTytulLinii(wpis()->numer(), tytul);
}

void SzablonWidokuWpisuRozwiniety::zmienionoNumer(std::uint64_t numer) {
  if (wpis()) ustawTytulLinii(numer, wpis()->tytul());
}

void SzablonWidokuWpisuRozwiniety::zmienionoTyp(std::uint64_t typ) { gornyPasek_->aktualizujTyp(typ); }

void SzablonWidokuWpisuRozwiniety::ustawOszacowania(std::uint64_t aktualne, std::uint64_t poczatkowe) {
  // Shows "current/initial", each value translated from the key that kluczOszacowania picks. The
  // text is plain, so it stays in the language it was built in.
  twOszacowanie_->setText(
      tk::TrText::plain(tk::tr(kluczOszacowania(aktualne)) + U"/" + tk::tr(kluczOszacowania(poczatkowe))));
}

void SzablonWidokuWpisuRozwiniety::zmienionoOszacowanie(std::uint64_t oszacowanie) {
  // Only the initial estimate arrives here; the current one is read from the card.
  if (wpis()) ustawOszacowania(wpis()->aktualneOszacowanie(), oszacowanie);
}

void SzablonWidokuWpisuRozwiniety::zmienionoAktualneOszacowanie(std::uint64_t oszacowanie) {
  // The top bar shows only the current estimate.
  gornyPasek_->aktualizujOszacowanie(oszacowanie);
  if (wpis()) ustawOszacowania(oszacowanie, wpis()->oszacowanie());
}

void SzablonWidokuWpisuRozwiniety::zmienionoStatus(std::uint64_t status) {
  gornyPasek_->aktualizujPrzyciski(status);
  twStatus_->setText(tk::TrText::key(kluczStatusuWpisu(status)));
}

void SzablonWidokuWpisuRozwiniety::zmienionoOpis(const std::u32string& opis) {
  gornyPasek_->aktualizujOpis(opis);
  twOpis_->setText(tk::TrText::plain(opis));
  // An empty description hides both the separator line and the label. A non-empty one shows both
  // again.
  const bool widoczny = !opis.empty();
  liniaPrzedOpisem_->setVisible(widoczny);
  twOpis_->setVisible(widoczny);
}

void SzablonWidokuWpisuRozwiniety::zmienionoDateUtworzenia(const DataCzas& data) {
  twDataUtworzenia_->setText(tk::TrText::plain(Narzedzia::dataNaTekst(data)));
}

void SzablonWidokuWpisuRozwiniety::zmienionoDateModyfikacji(const DataCzas& data) {
  twDataModyfikacji_->setText(tk::TrText::plain(Narzedzia::dataNaTekst(data)));
}

void SzablonWidokuWpisuRozwiniety::dodajWidokKomentarza(Komentarz& komentarz) {
  // The empty string is the widget id, so comment views get no named id.
  listaKomentarzy_->dodajWidok(std::make_unique<WidokKomentarza>(std::string(), komentarz));
}

// The header count is read from the card, so the card must already hold the new comment when this
// runs.
void SzablonWidokuWpisuRozwiniety::dodanoKomentarz(Komentarz& komentarz) {
  dodajWidokKomentarza(komentarz);
  gornyPasek_->aktualizujKomentarze(true);
  listaKomentarzy_->setVisible(true);
  odswiezNaglowekKomentarzy();
}

void SzablonWidokuWpisuRozwiniety::odswiezKomentarze() {
  // A null card counts as zero comments. That hides the list and clears the top bar's comment
  // indicator.
  const std::size_t n = wpis() ? wpis()->liczbaKomentarzy() : 0;
  for (std::size_t i = 0; i < n; ++i) dodajWidokKomentarza(*wpis()->komentarz(i));
  gornyPasek_->aktualizujKomentarze(n > 0);
  listaKomentarzy_->setVisible(n > 0);
  odswiezNaglowekKomentarzy();
}

void SzablonWidokuWpisuRozwiniety::wypelnijListeKontrolna() {
  if (Wpis* karta = wpis()) {
    const ListaKontrolna& lista = karta->listaKontrolna();
    // One view per item, appended in the checklist's order.
    for (std::size_t i = 0; i < lista.liczba(); ++i) {
      listaKontrolna_->dodajWidok(
          std::make_unique<WidokElementuListyKontrolnej>(std::string(), *karta, *lista.element(i)));
    }
  }
  odswiezNaglowekListyKontrolnej();
}

void SzablonWidokuWpisuRozwiniety::wypelnijLinki() {
  if (Wpis* karta = wpis()) {
    for (std::size_t i = 0; i < karta->liczbaLinkow(); ++i) listaLinkow_->dodanoLink(*karta, *karta->link(i));
  }
  odswiezNaglowekLinkow();
  // The link indicator is on only while the card has at least one link.
  gornyPasek_->aktualizujLinki(wpis() && wpis()->liczbaLinkow() > 0);
}

// Without a card no view is added, but the header is still refreshed to "0/0".
void SzablonWidokuWpisuRozwiniety::dodanoElementListyKontrolnej(ElementListyKontrolnej& element) {
  if (Wpis* karta = wpis()) {
    listaKontrolna_->dodajWidok(std::make_unique<WidokElementuListyKontrolnej>(std::string(), *karta, element));
  }
  odswiezNaglowekListyKontrolnej();
}

void SzablonWidokuWpisuRozwiniety::przesunietoElementListyKontrolnejWGore(ElementListyKontrolnej& element) {
  // The item's address identifies its view in the list.
  listaKontrolna_->przesunWGore(&element);
}

void SzablonWidokuWpisuRozwiniety::przesunietoElementListyKontrolnejWDol(ElementListyKontrolnej& element) {
  listaKontrolna_->przesunWDol(&element);
}

void SzablonWidokuWpisuRozwiniety::zmienionoElementListyKontrolnej(ElementListyKontrolnej& element) {
  // Ticking or unticking changes the checked count, so the header is rebuilt as well.
  listaKontrolna_->odswiezWidok(&element);
  odswiezNaglowekListyKontrolnej();
}

void SzablonWidokuWpisuRozwiniety::usunietoElementListyKontrolnej(ElementListyKontrolnej& element) {
  listaKontrolna_->usunWidok(&element);
  odswiezNaglowekListyKontrolnej();
}

void SzablonWidokuWpisuRozwiniety::dodanoLink(Link& link) {
  // Turns the indicator on without counting, since an added link means at least one exists.
  gornyPasek_->aktualizujLinki(true);
  if (Wpis* karta = wpis()) listaLinkow_->dodanoLink(*karta, link);
  odswiezNaglowekLinkow();
}

void SzablonWidokuWpisuRozwiniety::wstawionoLink(Link& link, std::size_t indeks) {
  gornyPasek_->aktualizujLinki(true);
  // Places the view at indeks instead of appending it.
  if (Wpis* karta = wpis()) listaLinkow_->wstawionoLink(*karta, link, indeks);
  odswiezNaglowekLinkow();
}

void SzablonWidokuWpisuRozwiniety::usunietoLink(Link& link) {
  // The indicator and header come from the card's count. The card must already have dropped the
  // link, or the removed link is still counted.
  listaLinkow_->usunietoLink(link);
  odswiezNaglowekLinkow();
  gornyPasek_->aktualizujLinki(wpis() && wpis()->liczbaLinkow() > 0);
}

// The number of links is unchanged, so the header and indicator are left alone.
void SzablonWidokuWpisuRozwiniety::zmienionoLink(Link& link) { listaLinkow_->zmienionoLink(link); }

void SzablonWidokuWpisuRozwiniety::przeniesionoLinkPrzed(Link& link, Link& wzgledem) {
  listaLinkow_->przeniesionoLinkPrzed(link, wzgledem);
}

void SzablonWidokuWpisuRozwiniety::przeniesionoLinkZa(Link& link, Link& wzgledem) {
  listaLinkow_->przeniesionoLinkZa(link, wzgledem);
}

void SzablonWidokuWpisuRozwiniety::przetlumacz() {
  gornyPasek_->aktualizujKomentarze(wpis() && wpis()->liczbaKomentarzy() > 0);
}

void SzablonWidokuWpisuRozwiniety::zapomnijWpis() {
  // The base class forgets the card first, then the bar and the panel drop their references.
  SzablonWidokuWpisu::zapomnijWpis();
  gornyPasek_->zapomnijWpis();
  panelDodawania_->zapomnijWpis();
  // The item and link views refer to the card and its records: they go with it.
  while (listaKontrolna_->childCount() > 0) listaKontrolna_->child(0)->destroyLater();
  while (listaLinkow_->childCount() > 0) listaLinkow_->child(0)->destroyLater();
}

// ---- headers

void SzablonWidokuWpisuRozwiniety::odswiezNaglowekListyKontrolnej() {
  // "0/0" when there is no card. Two checked items out of five give "2/5".
  std::u32string licznik = U"0/0";
  if (wpis()) {
    const ListaKontrolna& lista = wpis()->listaKontrolna();
    licznik = liczbaJakoTekst(lista.liczbaZaznaczonych()) + U"/" + liczbaJakoTekst(lista.liczba());
  }
  twListaKontrolnaTytul_->setText(naglowek("EXPANDED_STORY_TEMPL_LABEL_CHECKLIST_TITLE", licznik));
}

void SzablonWidokuWpisuRozwiniety::odswiezNaglowekLinkow() {
  // Counts links and stored files together, since both live in the card's link list.
  twLinkiTytul_->setText(naglowek("EXPANDED_STORY_TEMPL_LABEL_LINKS_AND_FILES_TITLE",
                                  liczbaJakoTekst(wpis() ? wpis()->liczbaLinkow() : 0)));
}

void SzablonWidokuWpisuRozwiniety::odswiezNaglowekKomentarzy() {
  twKomentarzeTytul_->setText(
      naglowek("EXPANDED_STORY_TEMPL_LABEL_COMMENTS_TITLE", liczbaJakoTekst(wpis() ? wpis()->liczbaKomentarzy() : 0)));
}

// ---- commands

void SzablonWidokuWpisuRozwiniety::usunWpis() {
  Wpis* karta = wpis();
  // Without a card there is nothing to move.
  if (!karta) return;
  // Moves the card to the Deleted list: this template's view leaves its
  // column and lives on until the current event ends.
  karta->ustawStatus(wartosc(StatusWpisu::USUNIETY));
  // The document is marked modified only when the card belongs to a list.
  if (GlobalnaListaWpisow* lista = karta->lista()) lista->dokument().oznaczZmodyfikowany();
}

void SzablonWidokuWpisuRozwiniety::eksportujDoODT() {
  tk::Window* okno = window();
  // The dialog needs a parent window and a card. Missing either, the command does nothing.
  if (!okno || !wpis()) return;
  // Save dialog that asks before overwriting and lets the user create folders.
  tk::FileDialog dialog(
      tk::FileDialogKind::Save, okno, tk::TrText::key("EXPORTTOODTDLG_TITLE"),
      tk::kFileDialogModal | tk::kFileDialogResizable | tk::kFileDialogAskOverwrite | tk::kFileDialogAllowCreateFolder);
  dialog.addFilter(tk::TrText::key("FILEFILTER_ODT_TITLE"), "*.odt");
  dialog.addFilter(tk::TrText::key("FILEFILTER_ALL_FILES_TITLE"), "*");
  // Adds ".odt" when the chosen name has no extension.
  dialog.setDefaultExtension(".odt");
  dialog.setStartFolder(Narzedzia::katalogDomowy());
  // The card may be folded, moved or deleted while the dialog is open: the
  // answer then finds no template and does nothing.
  dialog.onResult([zywy = handle(), this](int akcja, const std::string& sciezka) {
    if (zywy) naWynikEksportu(akcja, sciezka);
  });
  // The result arrives later through the callback above, not as a return value here.
  dialog.show();
}

void SzablonWidokuWpisuRozwiniety::naWynikEksportu(int akcja, const std::string& sciezka) {
  // Only the save answer with a non-empty path writes the file, and only while the card is still
  // set.
  if (akcja != tk::kActionSave || sciezka.empty() || !wpis()) return;
  try {
    zapiszWpisJakoODT(*wpis(), sciezka);
  } catch (const std::exception& e) {
    // The exception's text is shown as the message. With no window, the error is dropped silently.
    if (tk::Window* okno = window()) {
      tk::messageBox(*okno, tk::TrText::key("MESSAGEBOX_TITLE_BUG"), tk::TrText::plain(tk::fromUtf8(e.what())),
                     {tk::kActionOk}, 0, {}, this);
    }
  }
}

bool SzablonWidokuWpisuRozwiniety::onAkcjaMenu(const tk::Action& akcja) {
  switch (akcja.id()) {
    case AKCJA_ZWIN_WPIS:
      if (widokWpisu()) widokWpisu()->zwin();
      return true;
    default:
      // Unknown ids come back as false from the shared handler.
      return wykonajWspolnaKomende(akcja.id());
  }
}

}  // namespace velmora
