/*
 * Runs the non-modal edit window of one card. The shared TrescOknaWpisu builds the fields with
 * this window's label keys, and wypelnij copies the card into them while recording those values in
 * znane_. onOK writes back each field that differs, logging an activity with the old and new value
 * before each setter. The zmieniono* handlers, called when the card changes elsewhere, update a
 * field only while its shown value still equals its entry in znane_, and always record the new
 * value there.
 */
#include "ui/okno_edytuj_wpis.h"

#include "core/data_czas.h"
#include "core/dokument.h"
#include "core/wpis.h"
#include "toolkit/gui/app/window.h"
#include "toolkit/gui/widgets/edit_box.h"
#include "toolkit/gui/widgets/edit_line.h"
#include "ui/kontrolki.h"
#include "ui/przyciski_oszacowania_wpisu.h"
#include "ui/przyciski_typu_wpisu.h"
#include "ui/wybor_statusu.h"

namespace velmora {

OknoEdytujWpis::OknoEdytujWpis(int szerokosc, int wysokosc, tk::Window* rodzic, Dokument& dokument, Wpis* wpis)
    : OknoKarty({"EDIT_STORY_WIN_TITLE", "wpis_edytuj", tk::kWindowResizable | tk::kWindowGrowToContent, szerokosc,
                 wysokosc, tk::Insets(4, 4, 4, 4)},
                rodzic, dokument, wpis) {
  zbuduj();
}

void OknoEdytujWpis::zbudujZawartosc(VerticalLayoutWithKeyTracking& korzen) {
  static constexpr TrescOknaWpisu::Klucze kKlucze{
      "EDIT_STORY_WIN_LABEL_STORY_TYPE_TITLE",           "EDIT_STORY_WIN_LABEL_STORY_STATE_TITLE",
      "EDIT_CARD_WIN_LABEL_CARD_START_ESTIMATION_TITLE", "EDIT_CARD_WIN_LABEL_CARD_CURRENT_ESTIMATION_TITLE",
      "EDIT_STORY_WIN_LABEL_STORY_NAME_TITLE",           "EDIT_STORY_WIN_LABEL_STORY_DESCRIPTION_TITLE"};
  // Cancel closes without writing anything; OK goes through onOK.
  tresc_.zbuduj(
      korzen, kKlucze, [this] { zamknij(); }, [this] { onOK(); });
  // Filling right after building means the fields hold the card's values before the first show.
  wypelnij();
}

void OknoEdytujWpis::wypelnij() {
  const Wpis* w = wpis();
  if (!w) return;
  // znane_ is recorded first, so each shown value starts equal to its entry and every field counts
  // as untouched.
  znane_ = {w->tytul(), w->opis(), w->typ(), w->status(), w->oszacowanie(), w->aktualneOszacowanie()};
  // The rules run while filling: the state still shows New while the
  // estimates are set, so a card with values the rules would not allow shows
  // them repaired (and OK then applies the repair).
  tresc_.tytul()->setText(znane_.tytul);
  tresc_.opis()->setText(znane_.opis);
  tresc_.poczatkowe()->ustawOszacowanie(znane_.poczatkowe);
  tresc_.aktualne()->ustawOszacowanie(znane_.aktualne);
  tresc_.status()->ustawStatus(znane_.status);
  tresc_.typ()->ustawTyp(znane_.typ);
}

void OknoEdytujWpis::aktualizujOK() { tresc_.aktualizujOK(); }

void OknoEdytujWpis::onOK() {
  // Nothing can be read from a window that is closed or not yet built.
  if (!okno() || !tresc_.zbudowana()) return;
  // A missing card closes the window; fields that aktualizujOK rejects leave it open for
  // correction.
  if (!wpis() || !tresc_.aktualizujOK()) {
    if (!wpis()) zamknij();
    return;
  }
  Wpis& w = *wpis();
  GlobalnaListaAktywnosci& aktywnosci = dokument().aktywnosci;
  const DataCzas teraz = DataCzas::teraz();
  // Read before any setter: a state change refilters the board, and the
  // window follows the card it changes.
  const std::u32string tytul = tresc_.tytul()->text();
  const std::u32string opis = tresc_.opis()->text();
  const std::uint64_t poczatkowe = tresc_.poczatkowe()->oszacowanie();
  const std::uint64_t aktualne = tresc_.aktualne()->oszacowanie();
  const std::uint64_t status = tresc_.status()->status();
  const std::uint64_t typ = tresc_.typ()->typ();
  bool zmieniono = false;
  if (tytul != w.tytul()) {
    // The activity is added before the setter so it still sees the card's old title; the same
    // order holds for each field below.
    aktywnosci.dodajZmienionoTytul(teraz, &w, w.tytul(), tytul);
    w.ustawTytul(tytul);
    zmieniono = true;
  }
  if (opis != w.opis()) {
    aktywnosci.dodajZmienionoOpis(teraz, &w, w.opis(), opis);
    w.ustawOpis(opis);
    zmieniono = true;
  }
  if (poczatkowe != w.oszacowanie()) {
    aktywnosci.dodajZmienionoPoczatkoweOszacowanie(teraz, &w, w.oszacowanie(), poczatkowe);
    w.ustawOszacowanie(poczatkowe);
    zmieniono = true;
  }
  if (aktualne != w.aktualneOszacowanie()) {
    aktywnosci.dodajZmienionoAktualneOszacowanie(teraz, &w, w.aktualneOszacowanie(), aktualne);
    w.ustawAktualneOszacowanie(aktualne);
    zmieniono = true;
  }
  if (status != w.status()) {
    aktywnosci.dodajZmienionoStatus(teraz, &w, w.status(), status);
    w.ustawStatus(status);
    zmieniono = true;
  }
  if (typ != w.typ()) {
    aktywnosci.dodajZmienionoTyp(teraz, &w, w.typ(), typ);
    w.ustawTyp(typ);
    zmieniono = true;
  }
  // Only a real change marks the project modified and stamps the card, so OK with nothing changed
  // leaves both untouched.
  if (zmieniono) {
    dokument().oznaczZmodyfikowany();
    w.ustawDateModyfikacji(teraz);
  }
  zamknij();
}

// ---- following the card

void OknoEdytujWpis::zmienionoTytul(const std::u32string& tytul) {
  // A title the person has edited is kept, while one still showing the last known value takes the
  // new one; either way znane_ follows the card, so later comparisons use the current value.
  if (tresc_.zbudowana() && tresc_.tytul()->text() == znane_.tytul) tresc_.tytul()->setText(tytul);
  znane_.tytul = tytul;
}

void OknoEdytujWpis::zmienionoOpis(const std::u32string& opis) {
  if (tresc_.zbudowana() && tresc_.opis()->text() == znane_.opis) tresc_.opis()->setText(opis);
  znane_.opis = opis;
}

void OknoEdytujWpis::zmienionoTyp(std::uint64_t typ) {
  if (tresc_.zbudowana() && tresc_.typ()->typ() == znane_.typ) tresc_.typ()->ustawTyp(typ);
  znane_.typ = typ;
}

// The card's own state and estimates need no repair: the rules rest while the
// window takes them over.
void OknoEdytujWpis::zmienionoStatus(std::uint64_t status) {
  if (tresc_.zbudowana() && tresc_.status()->status() == znane_.status) {
    // Suspending the rules stops the new state from adjusting the estimates, which come straight
    // from the card.
    tresc_.wstrzymajReguly(true);
    tresc_.status()->ustawStatus(status);
    tresc_.wstrzymajReguly(false);
  }
  znane_.status = status;
}

void OknoEdytujWpis::zmienionoOszacowanie(std::uint64_t oszacowanie) {
  if (tresc_.zbudowana() && tresc_.poczatkowe()->oszacowanie() == znane_.poczatkowe) {
    tresc_.wstrzymajReguly(true);
    tresc_.poczatkowe()->ustawOszacowanie(oszacowanie);
    // With the rules suspended, whether the current estimate may be unchecked is set directly:
    // only while the shown initial estimate is 1.
    tresc_.aktualne()->ustawMoznaOdznaczyc(tresc_.poczatkowe()->oszacowanie() == 1);
    tresc_.wstrzymajReguly(false);
  }
  znane_.poczatkowe = oszacowanie;
}

void OknoEdytujWpis::zmienionoAktualneOszacowanie(std::uint64_t oszacowanie) {
  if (tresc_.zbudowana() && tresc_.aktualne()->oszacowanie() == znane_.aktualne) {
    tresc_.wstrzymajReguly(true);
    tresc_.aktualne()->ustawOszacowanie(oszacowanie);
    tresc_.wstrzymajReguly(false);
  }
  znane_.aktualne = oszacowanie;
}

}  // namespace velmora
