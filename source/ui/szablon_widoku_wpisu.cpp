/*
 * Holds the shared helpers and the card commands carried by both forms of a card view. Commands
 * reach the board through the card's main window, which is looked up from the card on each call,
 * and they open that window's card dialogs. The link and file commands first require the project
 * to be saved to a file. wykonajWspolnaKomende maps popup action ids to these commands, and
 * onActionState decides only the copy-description action. Every command does nothing once the card
 * is forgotten (null wpis_).
 */
#include "ui/szablon_widoku_wpisu.h"

#include "core/dokument.h"
#include "core/wpis.h"
#include "toolkit/base/platform.h"
#include "toolkit/base/utf.h"
#include "ui/akcje.h"
#include "ui/glowne_okno.h"
#include "ui/okno_dodaj_komentarz.h"
#include "ui/okno_dodaj_link.h"
#include "ui/okno_dodaj_plik_do_fstore.h"
#include "ui/okno_edytuj_wpis.h"

namespace velmora {

void kopiujDoSchowka(const std::u32string& tekst) { tk::platform().setClipboardText(tk::toUtf8(tekst)); }

void ostemplujZmianeKarty(Wpis& wpis, Dokument& dokument, const DataCzas& teraz) {
  wpis.ustawDateModyfikacji(teraz);
  // The card's date comes first, then the project is flagged as modified.
  dokument.oznaczZmodyfikowany();
}

bool maTresc(const std::u32string& tekst) {
  // An empty string has no characters to test, so it counts as having no content, just like a
  // string of white space only.
  for (char32_t c : tekst) {
    if (!tk::isWhiteSpace(c)) return true;
  }
  return false;
}

SzablonWidokuWpisu::SzablonWidokuWpisu(Wpis* wpis, WidokWpisu* widok) : wpis_(wpis), widok_(widok) {
  setLayoutWidth(tk::kFill);
}

GlowneOkno* SzablonWidokuWpisu::glowneOkno() const {
  if (!wpis_) return nullptr;
  // The cast gives null when the card's window is not a GlowneOkno, and the commands that need it
  // then do nothing.
  return dynamic_cast<GlowneOkno*>(wpis_->glowneOkno());
}

bool SzablonWidokuWpisu::sprawdzPlikProjektu() const {
  GlowneOkno* okno = glowneOkno();
  Dokument* dokument = wpis_ ? wpis_->dokument() : nullptr;
  if (!okno || !dokument) return false;
  // A project with a file passes silently; the error box is shown only when there is none.
  if (dokument->maPlik()) return true;
  okno->pokazBlad(
      tk::TrText::key("EXPANDED_STORY_TEMPL_LINKS_FUNCTIONALITY_NEED_PROJECT_BE_SAVED_ON_DISK_ERROR_MESSAGE"));
  return false;
}

void SzablonWidokuWpisu::edytuj() {
  if (GlowneOkno* okno = glowneOkno()) okno->oknaEdycjiWpisu().pokazDla(wpis_);
}

void SzablonWidokuWpisu::dodajLink() {
  if (!sprawdzPlikProjektu()) return;
  // sprawdzPlikProjektu returns true only when a window exists, so glowneOkno() is not null here.
  glowneOkno()->oknaDodawaniaLinkow().pokazDla(wpis_);
}

void SzablonWidokuWpisu::dodajPlik() {
  if (!sprawdzPlikProjektu()) return;
  // A store that is a link takes no file: told before the window asks for one.
  if (const std::u32string odmowa = OknoDodajPlikDoFStore::odmowaDlaDowiazania(*wpis_->dokument()); !odmowa.empty()) {
    glowneOkno()->pokazBladTlumaczony(odmowa);
    return;
  }
  glowneOkno()->oknaDodawaniaPlikow().pokazDla(wpis_);
}

void SzablonWidokuWpisu::dodajKomentarz() {
  if (GlowneOkno* okno = glowneOkno()) okno->oknaDodawaniaKomentarza().pokazDla(wpis_);
}

void SzablonWidokuWpisu::kopiujWpis() {
  if (wpis_) kopiujDoSchowka(wpis_->doTekstu());
}

void SzablonWidokuWpisu::kopiujTytul() {
  if (wpis_) kopiujDoSchowka(wpis_->numerJakoTekst() + U": " + wpis_->tytul());
}

void SzablonWidokuWpisu::kopiujOpis() {
  if (wpis_) kopiujDoSchowka(wpis_->opis());
}

void SzablonWidokuWpisu::pokazAktywnosci() {
  if (GlowneOkno* okno = glowneOkno()) okno->pokazAktywnosciWpisu(wpis_);
}

// Returns true for every id it handles, even when the command itself did nothing because there is
// no window or no card.
bool SzablonWidokuWpisu::wykonajWspolnaKomende(int id) {
  switch (id) {
    case AKCJA_EDYTUJ_WPIS:
      edytuj();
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

bool SzablonWidokuWpisu::onActionState(tk::Action& akcja) {
  // Every other action returns false, so this template leaves its state unset.
  if (akcja.id() != AKCJA_KOPIUJ_OPIS) return false;
  akcja.setVisible(true);
  // A forgotten card or an empty description keeps the action visible but disabled.
  akcja.setEnabled(wpis_ && !wpis_->opis().empty());
  return true;
}

}  // namespace velmora
