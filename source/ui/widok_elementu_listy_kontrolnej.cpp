/*
 * Shows one checklist item of a card as a check box that turns into an inline editor on demand. It
 * turns the user's ticks, edits, moves and deletes into changes on the item, the card's checklist
 * and the document's activity log. After its own changes the view does not copy the model's new
 * values into its widgets; odswiez, called from outside, brings the box and editor back in line,
 * and odswiezanie_ keeps that refresh from being taken for a user tick. The editor, its button row
 * and the OK and Cancel buttons exist only after the first pokazEdycje; after that they are hidden
 * and shown, never rebuilt.
 */
#include "ui/widok_elementu_listy_kontrolnej.h"

#include <memory>
#include <utility>

#include "core/data_czas.h"
#include "core/dokument.h"
#include "core/lista_kontrolna.h"
#include "core/wpis.h"
#include "toolkit/gui/widgets/buttons.h"
#include "toolkit/gui/widgets/check_box.h"
#include "ui/akcje.h"
#include "ui/edytor_w_karcie.h"
#include "ui/szablon_widoku_wpisu.h"

namespace velmora {

namespace {

// A fresh menu for each view; the view and its check box both get it, so a right click on either
// shows the same commands.
tk::PopupMenuRef zbudujMenu() {
  auto menu = std::make_shared<tk::PopupMenu>();
  menu->add(AKCJA_KOPIUJ_ELEMENT_LISTY_KONTROLNEJ, "EXPANDED_STORY_TEMPL_CHECKLIST_POPUP_COPY_TO_CLIPBOARD");
  menu->add(AKCJA_EDYTUJ_ELEMENT_LISTY_KONTROLNEJ, "EXPANDED_STORY_TEMPL_CHECKLIST_POPUP_EDIT");
  menu->addSeparator();
  menu->add(AKCJA_ELEMENT_LISTY_KONTROLNEJ_W_GORE, "EXPANDED_STORY_TEMPL_CHECKLIST_POPUP_MOVE_UP");
  menu->add(AKCJA_ELEMENT_LISTY_KONTROLNEJ_W_DOL, "EXPANDED_STORY_TEMPL_CHECKLIST_POPUP_MOVE_DOWN");
  menu->addSeparator();
  menu->add(AKCJA_USUN_ELEMENT_LISTY_KONTROLNEJ, "EXPANDED_STORY_TEMPL_CHECKLIST_POPUP_DELETE");
  return menu;
}

}  // namespace

WidokElementuListyKontrolnej::WidokElementuListyKontrolnej(std::string id, Wpis& wpis, ElementListyKontrolnej& element)
    : tk::VerticalLayout(std::move(id)), wpis_(wpis), element_(element) {
  setLayoutWidth(tk::kFill);
  setLayoutHeight(tk::kWrap);
  setPadding(tk::Insets(0, 0, 0, 0));

  tk::PopupMenuRef menu = zbudujMenu();
  setPopupMenu(menu);

  chbx_ = add(std::make_unique<tk::CheckBox>("_chbxElemListKontr", tk::TrText::plain(element_.tekst())));
  chbx_->setLayoutWidth(tk::kFill);
  chbx_->setChecked(element_.zaznaczony());
  chbx_->setPopupMenu(std::move(menu));
  // Without the odswiezanie_ check, odswiez's own setChecked would come back here and write the
  // item a second time.
  chbx_->checkChanged.assign([this](tk::Widget*, bool zaznaczony) {
    if (!odswiezanie_) naZmianeZaznaczenia(zaznaczony);
  });

  actionTriggered.assign([this](tk::Widget*, const tk::Action& akcja) { return onAkcjaMenu(akcja); });
}

bool WidokElementuListyKontrolnej::edytuje() const { return elNazwa_ && elNazwa_->isVisible(); }

bool WidokElementuListyKontrolnej::onActionState(tk::Action& akcja) {
  const ListaKontrolna& lista = wpis_.listaKontrolna();
  const bool pusta = lista.liczba() == 0;
  switch (akcja.id()) {
    case AKCJA_ELEMENT_LISTY_KONTROLNEJ_W_GORE:
      // With three items, the first one gets Move up disabled and Move down enabled; an empty list
      // disables both.
      akcja.setEnabled(!pusta && lista.element(0) != &element_);
      return true;
    case AKCJA_ELEMENT_LISTY_KONTROLNEJ_W_DOL:
      akcja.setEnabled(!pusta && lista.element(lista.liczba() - 1) != &element_);
      return true;
    default:
      return tk::VerticalLayout::onActionState(akcja);
  }
}

void WidokElementuListyKontrolnej::odswiez() {
  odswiezanie_ = true;
  // Each widget is set only when it differs from the item, so an unchanged item causes no updates.
  if (chbx_->isChecked() != element_.zaznaczony()) chbx_->setChecked(element_.zaznaczony());
  odswiezanie_ = false;
  if (chbx_->text() != element_.tekst()) chbx_->setText(tk::TrText::plain(element_.tekst()));
  // The editor is brought in line too, whether it is shown at the moment or hidden.
  if (elNazwa_ && elNazwa_->text() != element_.tekst()) elNazwa_->setText(element_.tekst());
}

void WidokElementuListyKontrolnej::naZmianeZaznaczenia(bool zaznaczony) {
  // The old value is read before the write, so the log entry can carry both.
  const bool poprzednie = element_.zaznaczony();
  // The card reports it back; the box already shows it.
  element_.ustawZaznaczenie(zaznaczony);
  Dokument* dokument = wpis_.dokument();
  // The item is updated even with no document; only the log entry and the card's stamp need one,
  // and an unchanged tick records nothing.
  if (!dokument || poprzednie == zaznaczony) return;
  // One time value serves both the log entry and the card's stamp, so the two match.
  const DataCzas teraz = DataCzas::teraz();
  dokument->aktywnosci.dodajZmienionoZaznaczenieElementuListyKontrolnej(teraz, &wpis_, &element_, poprzednie,
                                                                        zaznaczony);
  ostemplujZmianeKarty(wpis_, *dokument, teraz);
}

bool WidokElementuListyKontrolnej::onAkcjaMenu(const tk::Action& akcja) {
  switch (akcja.id()) {
    case AKCJA_KOPIUJ_ELEMENT_LISTY_KONTROLNEJ:
      kopiujDoSchowka(element_.tekst());
      return true;
    case AKCJA_EDYTUJ_ELEMENT_LISTY_KONTROLNEJ:
      rozpocznijEdycje();
      return true;
    case AKCJA_ELEMENT_LISTY_KONTROLNEJ_W_GORE:
      przesun(true);
      return true;
    case AKCJA_ELEMENT_LISTY_KONTROLNEJ_W_DOL:
      przesun(false);
      return true;
    case AKCJA_USUN_ELEMENT_LISTY_KONTROLNEJ:
      usun();
      return true;
    default:
      return false;
  }
}

void WidokElementuListyKontrolnej::przesun(bool wGore) {
  ListaKontrolna& lista = wpis_.listaKontrolna();
  // Same end test as onActionState, repeated so that a move from an outdated menu state does
  // nothing at the edge.
  if (lista.liczba() == 0) return;
  const ElementListyKontrolnej* skrajny = lista.element(wGore ? 0 : lista.liczba() - 1);
  if (skrajny == &element_) return;
  // The card reports the swap; the template moves this view.
  if (wGore) {
    lista.przesunWGore(&element_);
  } else {
    lista.przesunWDol(&element_);
  }
  // Moves are not written to the activity log; only the card's stamp records them, and only when
  // there is a document.
  if (Dokument* dokument = wpis_.dokument()) ostemplujZmianeKarty(wpis_, *dokument, DataCzas::teraz());
}

void WidokElementuListyKontrolnej::usun() {
  // Without a document nothing is removed, not even from the list.
  Dokument* dokument = wpis_.dokument();
  if (!dokument) return;
  const DataCzas teraz = DataCzas::teraz();
  // Logging and stamping come first because both take the item while it still exists.
  dokument->aktywnosci.dodajUsunietoElementListyKontrolnej(teraz, &wpis_, &element_);
  ostemplujZmianeKarty(wpis_, *dokument, teraz);
  // Destroys the item: nothing of it may be read after this line. This view
  // leaves the list at once and goes after the current event.
  wpis_.listaKontrolna().usunElement(&element_);
}

void WidokElementuListyKontrolnej::pokazEdycje() {
  if (elNazwa_) return;
  elNazwa_ = add(std::make_unique<EdytorWKarcie>("_elNazwa"));
  elNazwa_->contentChanged.assign([this](tk::Widget*) { aktualizujOK(); });
  elNazwa_->enter.assign([this](tk::Widget*) {
    zatwierdzIZakoncz();
    return true;
  });
  elNazwa_->escape.assign([this](tk::Widget*) {
    anulujEdycje();
    return true;
  });

  rzadPrzyciskow_ = add(std::make_unique<tk::HorizontalLayout>());
  rzadPrzyciskow_->setLayoutWidth(tk::kFill);
  btnAnuluj_ = rzadPrzyciskow_->add(std::make_unique<tk::Button>("_btnAnuluj", tk::TrText::key("BUTTON_CANCEL")));
  btnAnuluj_->clicked.assign([this](tk::Widget*) {
    anulujEdycje();
    return true;
  });
  rzadPrzyciskow_->add(std::make_unique<tk::HSpacer>());
  btnOK_ = rzadPrzyciskow_->add(std::make_unique<tk::Button>(std::string(), tk::TrText::key("BUTTON_OK")));
  btnOK_->clicked.assign([this](tk::Widget*) {
    zatwierdzIZakoncz();
    return true;
  });
}

void WidokElementuListyKontrolnej::rozpocznijEdycje() {
  pokazEdycje();
  elNazwa_->setText(element_.tekst());
  elNazwa_->setVisibility(tk::Visibility::Visible);
  rzadPrzyciskow_->setVisibility(tk::Visibility::Visible);
  // Gone rather than hidden, so the check box leaves no empty gap while the editor is open.
  chbx_->setVisibility(tk::Visibility::Gone);
  elNazwa_->setFocus();
}

void WidokElementuListyKontrolnej::zakonczEdycje() {
  if (!elNazwa_) return;
  elNazwa_->setVisibility(tk::Visibility::Gone);
  rzadPrzyciskow_->setVisibility(tk::Visibility::Gone);
  chbx_->setVisibility(tk::Visibility::Visible);
}

void WidokElementuListyKontrolnej::zatwierdzEdycje() {
  if (!elNazwa_) return;
  Dokument* dokument = wpis_.dokument();
  const std::u32string tekst = elNazwa_->text();
  // An edit is dropped when there is no document, when maTresc rejects the text or when the text
  // equals the current one; zatwierdzIZakoncz still closes the editor.
  if (!dokument || !maTresc(tekst) || tekst == element_.tekst()) return;
  // The old text is copied before ustawTekst so that the log entry gets both versions.
  const std::u32string poprzedni = element_.tekst();
  element_.ustawTekst(tekst);
  const DataCzas teraz = DataCzas::teraz();
  dokument->aktywnosci.dodajZmienionoTrescElementuListyKontrolnej(teraz, &wpis_, &element_, poprzedni, tekst);
  ostemplujZmianeKarty(wpis_, *dokument, teraz);
}

void WidokElementuListyKontrolnej::anulujEdycje() {
  if (!elNazwa_) return;
  elNazwa_->setText(element_.tekst());
  // OK is re-evaluated for the restored text.
  aktualizujOK();
  zakonczEdycje();
}

void WidokElementuListyKontrolnej::zatwierdzIZakoncz() {
  // Commit first, then close; a refused commit still closes the editor.
  zatwierdzEdycje();
  zakonczEdycje();
}

void WidokElementuListyKontrolnej::aktualizujOK() {
  // OK is enabled only while maTresc accepts the editor's text.
  if (elNazwa_ && btnOK_) btnOK_->setEnabled(maTresc(elNazwa_->text()));
}

}  // namespace velmora
