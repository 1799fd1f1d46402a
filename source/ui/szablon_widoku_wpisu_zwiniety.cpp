#include "ui/szablon_widoku_wpisu_zwiniety.h"

#include <memory>
#include <string>

#include "core/dokument.h"
#include "core/globalna_lista_wpisow.h"
#include "core/wpis.h"
#include "toolkit/gui/widgets/label.h"
#include "ui/akcje.h"
#include "ui/lista_widokow_kart.h"
#include "ui/okno_wpisow.h"
#include "ui/widok_wpisu.h"

namespace velmora {

namespace {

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

  // The top icon bar (type, estimate, indicators, workflow buttons) goes first.

  twTytul_ = add(std::make_unique<tk::MultiLineLabel>("twTytul"));
  twTytul_->setFontWeight(900);
  twTytul_->setLayoutWidth(tk::kFill);

  // The bottom icon bar with the checklist progress follows the title while
  // the card has checklist items.

  if (wpis) {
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

// The refreshes below feed the icon bars: type icon, estimate icon,
// workflow buttons, description, comment and link indicators, checklist
// progress. They have nothing to show until the bars are there.

void SzablonWidokuWpisuZwiniety::zmienionoTyp(std::uint64_t) {}

// The folded card shows only the current estimate.
void SzablonWidokuWpisuZwiniety::zmienionoOszacowanie(std::uint64_t) {}

void SzablonWidokuWpisuZwiniety::zmienionoAktualneOszacowanie(std::uint64_t) {}

void SzablonWidokuWpisuZwiniety::zmienionoStatus(std::uint64_t) {}

void SzablonWidokuWpisuZwiniety::zmienionoOpis(const std::u32string&) {}

void SzablonWidokuWpisuZwiniety::zmienionoDateUtworzenia(const DataCzas&) {}

void SzablonWidokuWpisuZwiniety::zmienionoDateModyfikacji(const DataCzas&) {}

void SzablonWidokuWpisuZwiniety::dodanoKomentarz(Komentarz&) {}

void SzablonWidokuWpisuZwiniety::dodanoElementListyKontrolnej(ElementListyKontrolnej&) {}

void SzablonWidokuWpisuZwiniety::przesunietoElementListyKontrolnejWGore(ElementListyKontrolnej&) {}

void SzablonWidokuWpisuZwiniety::przesunietoElementListyKontrolnejWDol(ElementListyKontrolnej&) {}

void SzablonWidokuWpisuZwiniety::zmienionoElementListyKontrolnej(ElementListyKontrolnej&) {}

void SzablonWidokuWpisuZwiniety::usunietoElementListyKontrolnej(ElementListyKontrolnej&) {}

void SzablonWidokuWpisuZwiniety::dodanoLink(Link&) {}

void SzablonWidokuWpisuZwiniety::wstawionoLink(Link&, std::size_t) {}

void SzablonWidokuWpisuZwiniety::odswiezKomentarze() {}

void SzablonWidokuWpisuZwiniety::usunietoLink(Link&) {}

void SzablonWidokuWpisuZwiniety::zmienionoLink(Link&) {}

void SzablonWidokuWpisuZwiniety::przeniesionoLinkPrzed(Link&, Link&) {}

void SzablonWidokuWpisuZwiniety::przeniesionoLinkZa(Link&, Link&) {}

void SzablonWidokuWpisuZwiniety::przetlumacz() { odswiezKomentarze(); }

void SzablonWidokuWpisuZwiniety::odswiezLinki() {}

// ---- moves

OknoWpisow* SzablonWidokuWpisuZwiniety::oknoWpisow() const {
  if (!widokWpisu()) return nullptr;
  auto* lista = dynamic_cast<ListaWidokowKart*>(widokWpisu()->parent());
  return lista ? lista->oknoWpisow() : nullptr;
}

void SzablonWidokuWpisuZwiniety::przesunWzgledem(Wpis* cel, bool przed) {
  Wpis* karta = wpis();
  if (!karta || !cel) return;
  GlobalnaListaWpisow* lista = karta->lista();
  if (!lista) return;
  if (przed) {
    lista->przesunPrzed(karta, cel);
  } else {
    lista->przesunZa(karta, cel);
  }
  if (Dokument* dokument = karta->dokument()) dokument->filtrujOknoWpisu(lista);
}

void SzablonWidokuWpisuZwiniety::przesunNaPoczatek() {
  OknoWpisow* okno = oknoWpisow();
  if (!okno || !wpis()) return;
  Wpis* cel = okno->pierwszyWpis();
  if (cel != wpis()) przesunWzgledem(cel, true);
}

void SzablonWidokuWpisuZwiniety::przesunWGore() {
  OknoWpisow* okno = oknoWpisow();
  if (!okno || !wpis()) return;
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
  if (cel != wpis()) przesunWzgledem(cel, false);
}

bool SzablonWidokuWpisuZwiniety::onAkcjaMenu(const tk::Action& akcja) {
  switch (akcja.id()) {
    case AKCJA_ROZWIN_WPIS:
      if (widokWpisu()) widokWpisu()->rozwin();
      return true;
    case AKCJA_EDYTUJ_WPIS:
      edytuj();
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
    case AKCJA_DODAJ_LINK:
      dodajLink();
      return true;
    case AKCJA_DODAJ_PLIK:
      dodajPlik();
      return true;
    case AKCJA_DODAJ_KOMENTARZ:
      dodajKomentarz();
      return true;
    case AKCJA_KOPIUJ_WPIS:
      kopiujWpis();
      return true;
    case AKCJA_KOPIUJ_TYTUL:
      kopiujTytul();
      return true;
    case AKCJA_KOPIUJ_OPIS:
      kopiujOpis();
      return true;
    case AKCJA_POKAZ_AKTYWNOSCI:
      pokazAktywnosci();
      return true;
    default:
      return false;
  }
}

}  // namespace velmora
