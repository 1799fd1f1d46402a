/*
 * Drives the inline panel for typing new checklist items: an editor above a Cancel/OK row, where
 * OK is enabled only while the text holds more than white space. Enter and OK both go through
 * dodajElement, which appends the item to the card's checklist, records the activity, stamps the
 * card and then empties the editor. After that, OK hides the panel and Enter leaves it open.
 * Cancel and Escape clear the editor before hiding, and every close shows the add button again.
 */
#include "ui/panel_dodaj_element_listy_kontrolnej.h"

#include <memory>
#include <string>

#include "core/data_czas.h"
#include "core/dokument.h"
#include "core/lista_kontrolna.h"
#include "core/wpis.h"
#include "toolkit/gui/widgets/buttons.h"
#include "ui/edytor_w_karcie.h"
#include "ui/szablon_widoku_wpisu.h"

namespace velmora {

PanelDodajElementListyKontrolnej::PanelDodajElementListyKontrolnej(Wpis* wpis, tk::Widget* przyciskDodaj)
    : wpis_(wpis), przyciskDodaj_(przyciskDodaj) {
  setLayoutWidth(tk::kFill);

  elNazwa_ = add(std::make_unique<EdytorWKarcie>("_elNazwa"));
  // Each edit of the text re-checks whether OK may be pressed.
  elNazwa_->contentChanged.assign([this](tk::Widget*) { aktualizujOK(); });
  elNazwa_->enter.assign([this](tk::Widget*) {
    dodajElement();
    return true;
  });
  elNazwa_->escape.assign([this](tk::Widget*) {
    zamknij();
    return true;
  });

  auto rzad = std::make_unique<tk::HorizontalLayout>();
  rzad->setLayoutWidth(tk::kFill);
  btnAnuluj_ = rzad->add(std::make_unique<tk::Button>("_btnAnuluj", tk::TrText::key("BUTTON_CANCEL")));
  btnAnuluj_->clicked.assign([this](tk::Widget*) {
    zamknij();
    return true;
  });
  rzad->add(std::make_unique<tk::HSpacer>());
  btnOK_ = rzad->add(std::make_unique<tk::Button>(std::string(), tk::TrText::key("BUTTON_OK")));
  btnOK_->clicked.assign([this](tk::Widget*) {
    dodajElement();
    // No clearing here: a successful dodajElement has already emptied the editor, and OK cannot be
    // pressed without content.
    zamknijPanel(false);
    return true;
  });
  add(std::move(rzad));
  // Sets OK's first enabled state from whatever text the editor starts with.
  aktualizujOK();
}

void PanelDodajElementListyKontrolnej::otworz() {
  // Cleared again on opening, since the OK path closes without clearing.
  elNazwa_->setText(std::u32string());
  aktualizujOK();
  setVisibility(tk::Visibility::Visible);
  elNazwa_->setFocus();
}

void PanelDodajElementListyKontrolnej::zamknij() { zamknijPanel(true); }

void PanelDodajElementListyKontrolnej::zamknijPanel(bool wyczysc) {
  if (wyczysc) {
    elNazwa_->setText(std::u32string());
    aktualizujOK();
  }
  setVisibility(tk::Visibility::Gone);
  // The add button is optional; when it is null only the panel hides.
  if (przyciskDodaj_) przyciskDodaj_->setVisibility(tk::Visibility::Visible);
}

void PanelDodajElementListyKontrolnej::aktualizujOK() { btnOK_->setEnabled(maTresc(elNazwa_->text())); }

void PanelDodajElementListyKontrolnej::dodajElement() {
  // wpis_ is null after zapomnijWpis; then, or when the card has no document, nothing is added.
  Dokument* dokument = wpis_ ? wpis_->dokument() : nullptr;
  const std::u32string tekst = elNazwa_->text();
  if (!dokument || !maTresc(tekst)) return;
  // One timestamp serves both the activity record and the card's modification date, so the two
  // match.
  const DataCzas teraz = DataCzas::teraz();
  // The card reports the new item; the template appends its view.
  ElementListyKontrolnej* element = wpis_->listaKontrolna().dodajElement(tekst);
  dokument->aktywnosci.dodajDodanoElementListyKontrolnej(teraz, wpis_, element);
  ostemplujZmianeKarty(*wpis_, *dokument, teraz);
  elNazwa_->setText(std::u32string());
  aktualizujOK();
}

}  // namespace velmora
