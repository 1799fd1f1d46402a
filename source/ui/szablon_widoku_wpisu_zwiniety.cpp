/*
 * Builds the compact card: the top icon bar, a bold "#number: title" line and, only while the card
 * has checklist items, a bottom bar. Most change handlers just update the top bar, and many are
 * empty because the folded card shows nothing for those values. The bottom bar is created lazily
 * on the first checklist event and hidden when the checklist empties. Popup moves find the column
 * through the view's parent, ask it for a neighbouring card, reorder the card in its list and have
 * the document refilter that list's column.
 */
#include "ui/szablon_widoku_wpisu_zwiniety.h"

#include <memory>
#include <string>

#include "core/dokument.h"
#include "core/globalna_lista_wpisow.h"
#include "core/wpis.h"
#include "toolkit/gui/widgets/label.h"
#include "ui/akcje.h"
#include "ui/dolny_pasek_ikon_szablonu_wpisu.h"
#include "ui/gorny_pasek_ikon_szablonu_wpisu.h"
#include "ui/lista_widokow_kart.h"
#include "ui/okno_wpisow.h"
#include "ui/widok_wpisu.h"

namespace velmora {

namespace {

// Adds expand and four move actions to the common card actions; onAkcjaMenu handles those five
// itself.
tk::PopupMenuRef zbudujMenu() {
  auto menu = std::make_shared<tk::PopupMenu>();
  menu->add(AKCJA_ROZWIN_WPIS, "FOLDED_CARD_TEMPL_POPUP_EXPAND");
  menu->addSeparator();
  menu->add(AKCJA_EDYTUJ_WPIS, "FOLDED_CARD_TEMPL_POPUP_EDIT");
  menu->addSeparator();
  menu->add(AKCJA_WPIS_W_GORE, "FOLDED_CARD_TEMPL_POPUP_MOVE_UP");
  menu->add(AKCJA_WPIS_W_DOL, "FOLDED_CARD_TEMPL_POPUP_MOVE_DOWN");
  menu->addSeparator();
  menu->add(AKCJA_WPIS_NA_POCZATEK, "FOLDED_CARD_TEMPL_POPUP_MOVE_TO_THE_BEGINNING");
  menu->add(AKCJA_WPIS_NA_KONIEC, "FOLDED_CARD_TEMPL_POPUP_MOVE_TO_THE_END");
  menu->addSeparator();
  menu->add(AKCJA_DODAJ_LINK, "FOLDED_CARD_TEMPL_POPUP_ADD_LINK");
  menu->add(AKCJA_DODAJ_PLIK, "FOLDED_CARD_TEMPL_POPUP_ADD_FILE");
  menu->add(AKCJA_DODAJ_KOMENTARZ, "FOLDED_CARD_TEMPL_POPUP_ADD_COMMENT");
  menu->addSeparator();
  menu->add(AKCJA_KOPIUJ_WPIS, "FOLDED_CARD_TEMPL_POPUP_COPY_TO_CLIPBOARD");
  menu->add(AKCJA_KOPIUJ_TYTUL, "FOLDED_CARD_TEMPL_POPUP_COPY_TITLE_TO_CLIPBOARD");
  menu->add(AKCJA_KOPIUJ_OPIS, "FOLDED_CARD_TEMPL_POPUP_COPY_DESCRIPTION_TO_CLIPBOARD");
  menu->addSeparator();
  menu->add(AKCJA_POKAZ_AKTYWNOSCI, "FOLDED_CARD_TEMPL_POPUP_SHOW_ACTIVITY_LOG");
  return menu;
}

}  // namespace

SzablonWidokuWpisuZwiniety::SzablonWidokuWpisuZwiniety(Wpis* wpis, WidokWpisu* widok)
    : SzablonWidokuWpisu(wpis, widok) {
  setLayoutHeight(tk::kWrap);
  setLayoutWidth(tk::kFill);

  // The expanded template passes false for this flag.
  gornyPasek_ = add(std::make_unique<GornyPasekIkonSzablonuWpisu>(wpis, widok, true));

  twTytul_ = add(std::make_unique<tk::MultiLineLabel>("twTytul"));
  twTytul_->setFontWeight(900);
  twTytul_->setLayoutWidth(tk::kFill);

  // The bottom bar exists from the start only when there is at least one checklist item; otherwise
  // it waits for the first checklist event.
  if (wpis && wpis->listaKontrolna().liczba() > 0) dodajDolnyPasek();

  if (wpis) {
    // Sets the title line too, since zmienionoNumer reads the title from the card.
    zmienionoNumer(wpis->numer());
    zmienionoTyp(wpis->typ());
    zmienionoAktualneOszacowanie(wpis->aktualneOszacowanie());
    zmienionoStatus(wpis->status());
    zmienionoOpis(wpis->opis());
    odswiezKomentarze();
    odswiezLinki();
  }

  setPopupMenu(zbudujMenu());
  actionTriggered.assign([this](tk::Widget*, const tk::Action& akcja) { return onAkcjaMenu(akcja); });
}

void SzablonWidokuWpisuZwiniety::ustawTytulLinii(std::uint64_t numer, const std::u32string& tytul) {
  std::u32string tekst = U"#";
  // Each character of std::to_string is an ASCII digit, so widening it keeps the code point; for
  // example, 12 gives "#12".
  for (char c : std::to_string(numer)) tekst.push_back(static_cast<char32_t>(c));
  tekst += U": ";
  tekst += tytul;
  twTytul_->setText(tk::TrText::plain(std::move(tekst)));
}

void SzablonWidokuWpisuZwiniety::zmienionoTytul(const std::u32string& tytul) {
  if (wpis()) ustawTytulLinii(wpis()->numer(), tytul);
}

void SzablonWidokuWpisuZwiniety::zmienionoNumer(std::uint64_t numer) {
  if (wpis()) ustawTytulLinii(numer, wpis()->tytul());
}

void SzablonWidokuWpisuZwiniety::dodajDolnyPasek() {
  dolnyPasek_ = add(std::make_unique<DolnyPasekIkonSzablonuWpisu>(wpis(), widokWpisu()));
}

void SzablonWidokuWpisuZwiniety::zapomnijWpis() {
  SzablonWidokuWpisu::zapomnijWpis();
  gornyPasek_->zapomnijWpis();
  // The bottom bar may never have been created.
  if (dolnyPasek_) dolnyPasek_->zapomnijWpis();
}

void SzablonWidokuWpisuZwiniety::zmienionoTyp(std::uint64_t typ) { gornyPasek_->aktualizujTyp(typ); }

// The folded card shows only the current estimate.
void SzablonWidokuWpisuZwiniety::zmienionoOszacowanie(std::uint64_t) {}

void SzablonWidokuWpisuZwiniety::zmienionoAktualneOszacowanie(std::uint64_t oszacowanie) {
  gornyPasek_->aktualizujOszacowanie(oszacowanie);
}

void SzablonWidokuWpisuZwiniety::zmienionoStatus(std::uint64_t status) { gornyPasek_->aktualizujPrzyciski(status); }

void SzablonWidokuWpisuZwiniety::zmienionoOpis(const std::u32string& opis) { gornyPasek_->aktualizujOpis(opis); }

void SzablonWidokuWpisuZwiniety::zmienionoDateUtworzenia(const DataCzas&) {}

void SzablonWidokuWpisuZwiniety::zmienionoDateModyfikacji(const DataCzas&) {}

void SzablonWidokuWpisuZwiniety::dodanoKomentarz(Komentarz&) { gornyPasek_->aktualizujKomentarze(true); }

void SzablonWidokuWpisuZwiniety::dodanoElementListyKontrolnej(ElementListyKontrolnej&) {
  // The first event creates the bar and stops there. Later events refresh it and show it again,
  // since emptying the checklist hides it.
  if (!dolnyPasek_) {
    dodajDolnyPasek();
    return;
  }
  dolnyPasek_->aktualizujListeKontrolna();
  dolnyPasek_->setVisibility(tk::Visibility::Visible);
}

void SzablonWidokuWpisuZwiniety::przesunietoElementListyKontrolnejWGore(ElementListyKontrolnej&) {}

void SzablonWidokuWpisuZwiniety::przesunietoElementListyKontrolnejWDol(ElementListyKontrolnej&) {}

void SzablonWidokuWpisuZwiniety::zmienionoElementListyKontrolnej(ElementListyKontrolnej&) {
  if (!dolnyPasek_) {
    dodajDolnyPasek();
    return;
  }
  dolnyPasek_->aktualizujListeKontrolna();
}

void SzablonWidokuWpisuZwiniety::usunietoElementListyKontrolnej(ElementListyKontrolnej&) {
  if (!dolnyPasek_) {
    dodajDolnyPasek();
    return;
  }
  // With no items left, the bar is hidden rather than destroyed, so a later item reuses it.
  if (wpis() && wpis()->listaKontrolna().liczba() == 0) {
    dolnyPasek_->setVisibility(tk::Visibility::Gone);
  } else {
    dolnyPasek_->aktualizujListeKontrolna();
  }
}

// One added link is enough to turn the indicator on, so nothing is counted.
void SzablonWidokuWpisuZwiniety::dodanoLink(Link&) { gornyPasek_->aktualizujLinki(true); }

void SzablonWidokuWpisuZwiniety::wstawionoLink(Link&, std::size_t) { gornyPasek_->aktualizujLinki(true); }

void SzablonWidokuWpisuZwiniety::odswiezKomentarze() {
  gornyPasek_->aktualizujKomentarze(wpis() && wpis()->liczbaKomentarzy() > 0);
}

void SzablonWidokuWpisuZwiniety::usunietoLink(Link&) {
  gornyPasek_->aktualizujLinki(wpis() && wpis()->liczbaLinkow() > 0);
}

void SzablonWidokuWpisuZwiniety::zmienionoLink(Link&) {}

void SzablonWidokuWpisuZwiniety::przeniesionoLinkPrzed(Link&, Link&) {}

void SzablonWidokuWpisuZwiniety::przeniesionoLinkZa(Link&, Link&) {}

// Rebuilds the comment indicator so that it follows the new language.
void SzablonWidokuWpisuZwiniety::przetlumacz() { odswiezKomentarze(); }

void SzablonWidokuWpisuZwiniety::odswiezLinki() { gornyPasek_->aktualizujLinki(wpis() && wpis()->liczbaLinkow() > 0); }

// ---- moves

OknoWpisow* SzablonWidokuWpisuZwiniety::oknoWpisow() const {
  if (!widokWpisu()) return nullptr;
  // Only a view whose parent is a ListaWidokowKart belongs to a column. Any other parent gives
  // null, and the moves do nothing.
  auto* lista = dynamic_cast<ListaWidokowKart*>(widokWpisu()->parent());
  return lista ? lista->oknoWpisow() : nullptr;
}

void SzablonWidokuWpisuZwiniety::przesunWzgledem(Wpis* cel, bool przed) {
  Wpis* karta = wpis();
  // With no card or no target, the order stays unchanged.
  if (!karta || !cel) return;
  GlobalnaListaWpisow* lista = karta->lista();
  if (!lista) return;
  if (przed) {
    lista->przesunPrzed(karta, cel);
  } else {
    lista->przesunZa(karta, cel);
  }
  // Refilters the column showing this list so that the new order appears.
  if (Dokument* dokument = karta->dokument()) dokument->filtrujOknoWpisu(lista);
}

void SzablonWidokuWpisuZwiniety::przesunNaPoczatek() {
  OknoWpisow* okno = oknoWpisow();
  if (!okno || !wpis()) return;
  Wpis* cel = okno->pierwszyWpis();
  // A card already first is not moved before itself.
  if (cel != wpis()) przesunWzgledem(cel, true);
}

void SzablonWidokuWpisuZwiniety::przesunWGore() {
  OknoWpisow* okno = oknoWpisow();
  if (!okno || !wpis()) return;
  // The neighbour comes from the column, so the move follows its filtered order.
  przesunWzgledem(okno->wpisPrzed(wpis()), true);
}

void SzablonWidokuWpisuZwiniety::przesunWDol() {
  OknoWpisow* okno = oknoWpisow();
  if (!okno || !wpis()) return;
  przesunWzgledem(okno->wpisZa(wpis()), false);
}

void SzablonWidokuWpisuZwiniety::przesunNaKoniec() {
  OknoWpisow* okno = oknoWpisow();
  if (!okno || !wpis()) return;
  Wpis* cel = okno->ostatniWpis();
  // A card already last is not moved after itself.
  if (cel != wpis()) przesunWzgledem(cel, false);
}

bool SzablonWidokuWpisuZwiniety::onAkcjaMenu(const tk::Action& akcja) {
  // Expand and the four moves are handled here; every other id goes to the shared commands.
  switch (akcja.id()) {
    case AKCJA_ROZWIN_WPIS:
      if (widokWpisu()) widokWpisu()->rozwin();
      return true;
    case AKCJA_WPIS_W_GORE:
      przesunWGore();
      return true;
    case AKCJA_WPIS_W_DOL:
      przesunWDol();
      return true;
    case AKCJA_WPIS_NA_POCZATEK:
      przesunNaPoczatek();
      return true;
    case AKCJA_WPIS_NA_KONIEC:
      przesunNaKoniec();
      return true;
    default:
      return wykonajWspolnaKomende(akcja.id());
  }
}

}  // namespace velmora
