/*
 * Shows one link of a card as a clickable button with an icon for the link's kind. A popup offers
 * copy, rename, move and delete, and an inline name editor is built on the first rename. Renaming,
 * moving and deleting change the link or the document's link list, the card's modification date
 * and the document's modified flag; renames and deletes also go to the activity log. Links of the
 * stored-file kind are checked against the project's store folder before they open. On delete
 * their file may be removed too, after a question asked through the main window.
 */
#include "ui/widok_linku.h"

#include <filesystem>
#include <memory>
#include <stdexcept>

#include "core/data_czas.h"
#include "core/dokument.h"
#include "core/flagi_wpisu_kody.h"
#include "core/link.h"
#include "core/narzedzia.h"
#include "core/wpis.h"
#include "toolkit/base/logger.h"
#include "toolkit/base/utf.h"
#include "toolkit/gui/dialogs/toolkit_strings.h"
#include "toolkit/gui/widgets/buttons.h"
#include "toolkit/gui/widgets/edit_line.h"
#include "toolkit/gui/widgets/url_button.h"
#include "ui/akcje.h"
#include "ui/glowne_okno.h"
#include "ui/szablon_widoku_wpisu.h"

namespace velmora {

namespace fs = std::filesystem;

namespace {

// Blank after trimming counts as empty, so a name of spaces only is refused.
bool czyPusty(const std::u32string& tekst) { return tk::trim(tekst).empty(); }

// Files are deleted only from a store that is a folder of its own.
bool magazynJestDowiazaniem(const Wpis& wpis) {
  // No document means no store link, so the result is false.
  const Dokument* dokument = wpis.dokument();
  return dokument && dokument->dowiazanieMagazynu().has_value();
}

}  // namespace

const char* WidokLinku::ikonaTypuLinku(std::uint64_t typ) {
  switch (typ) {
    case LINK_PLIK_BEZWZGLEDNY:
      return "link_plik_absolutny";
    case LINK_PLIK_WZGLEDNY:
      return "link_plik_relatywny";
    case LINK_FOLDER_BEZWZGLEDNY:
      return "link_folder_absolutny";
    case LINK_FOLDER_WZGLEDNY:
      return "link_folder_relatywny";
    case LINK_PLIK_W_FSTORE:
      return "link_plik_w_fstore";
    // Any code not listed gets the web icon.
    default:
      return "link_www";
  }
}

WidokLinku::WidokLinku(std::string id, Wpis& wpis, Link& link)
    : tk::VerticalLayout(std::move(id)), wpis_(wpis), link_(link) {
  setLayoutWidth(tk::kFill);
  setLayoutHeight(tk::kWrap);
  setPadding(tk::Insets(0, 0, 0, 0));

  // Kept as a member and handed to both the view and the button, so both open the same menu.
  menu_ = std::make_shared<tk::PopupMenu>();
  menu_->add(AKCJA_KOPIUJ_NAZWE_LINKU, "EXPANDED_CARD_TEMPL_LINK_POPUP_COPY_NAME_TO_CLIPBOARD");
  menu_->add(AKCJA_KOPIUJ_SCIEZKE_LINKU, "EXPANDED_CARD_TEMPL_LINK_POPUP_COPY_PATH_TO_CLIPBOARD");
  menu_->add(AKCJA_EDYTUJ_NAZWE_LINKU, "EXPANDED_CARD_TEMPL_LINK_POPUP_EDIT_NAME");
  menu_->addSeparator();
  menu_->add(AKCJA_LINK_W_GORE, "EXPANDED_CARD_TEMPL_LINK_POPUP_MOVE_UP");
  menu_->add(AKCJA_LINK_W_DOL, "EXPANDED_CARD_TEMPL_LINK_POPUP_MOVE_DOWN");
  menu_->addSeparator();
  menu_->add(AKCJA_USUN_LINK, "EXPANDED_CARD_TEMPL_LINK_POPUP_DELETE");
  setPopupMenu(menu_);

  auto przycisk = std::make_unique<tk::UrlButton>("_urlLink", tk::TrText::plain(link_.nazwa()), std::string(),
                                                  ikonaTypuLinku(link_.typ()));
  // The tooltip shows the link's target; it is set once, and odswiez does not update it.
  przycisk->setTooltip(tk::TrText::plain(link_.cel()));
  przycisk->setLayoutWidth(tk::kFill);
  przycisk->setPopupMenu(menu_);
  przycisk->clicked.assign([this](tk::Widget*) {
    otworz();
    return true;
  });
  urlLink_ = add(std::move(przycisk));

  actionTriggered.assign([this](tk::Widget*, const tk::Action& akcja) { return onAkcjaMenu(akcja); });
}

// Null when the card has no window or the window is not a GlowneOkno.
GlowneOkno* WidokLinku::glowneOkno() const { return dynamic_cast<GlowneOkno*>(wpis_.glowneOkno()); }

void WidokLinku::odswiez() {
  // Only the name is refreshed; the icon and tooltip stay as they were built.
  if (urlLink_->text() != link_.nazwa()) urlLink_->setText(tk::TrText::plain(link_.nazwa()));
  if (elNazwa_ && elNazwa_->text() != link_.nazwa()) elNazwa_->setText(link_.nazwa());
}

bool WidokLinku::onAkcjaMenu(const tk::Action& akcja) {
  switch (akcja.id()) {
    case AKCJA_KOPIUJ_NAZWE_LINKU:
      kopiujDoSchowka(link_.nazwa());
      return true;
    case AKCJA_KOPIUJ_SCIEZKE_LINKU:
      kopiujDoSchowka(link_.cel());
      return true;
    case AKCJA_EDYTUJ_NAZWE_LINKU:
      edytujNazwe();
      return true;
    case AKCJA_LINK_W_GORE:
      przesunWGore();
      return true;
    case AKCJA_LINK_W_DOL:
      przesunWDol();
      return true;
    case AKCJA_USUN_LINK:
      usun();
      return true;
    default:
      return false;
  }
}

bool WidokLinku::onActionState(tk::Action& akcja) {
  // Unlike the checklist view, other actions are not passed to the base layout here.
  if (akcja.id() != AKCJA_LINK_W_GORE && akcja.id() != AKCJA_LINK_W_DOL) return false;
  const std::size_t n = wpis_.liczbaLinkow();
  // With no links the action is claimed, but its enabled state is left as it is.
  if (n == 0) return true;
  const Link* skrajny = akcja.id() == AKCJA_LINK_W_GORE ? wpis_.link(0) : wpis_.link(n - 1);
  akcja.setEnabled(skrajny != &link_);
  return true;
}

void WidokLinku::otworz() {
  // A stored file opens only inside the project's store: the target comes
  // from the project file, which anyone may have written.
  if (link_.typ() == LINK_PLIK_W_FSTORE) {
    Dokument* dokument = wpis_.dokument();
    try {
      // plikWFstore is called here only for its check, and an empty folder string is passed when
      // there is no document. A throw stops the open and shows the translated error.
      plikWFstore(dokument ? dokument->folderFstore() : std::string(), link_.cel());
    } catch (const std::exception& e) {
      if (GlowneOkno* okno = glowneOkno()) okno->pokazBladTlumaczony(tk::fromUtf8(e.what()));
      return;
    }
  }
  // Every other kind, and a stored file that passed the check, is opened by the link itself.
  link_.otworz();
}

void WidokLinku::przesunWGore() {
  const std::size_t n = wpis_.liczbaLinkow();
  Dokument* dokument = wpis_.dokument();
  if (n == 0 || wpis_.link(0) == &link_ || !dokument) return;
  const std::ptrdiff_t i = wpis_.indeksLinku(&link_);
  // An i below 1 means the link was not found or is already first. With links A, B, C and this one
  // at i = 2, it goes before B, giving A, C, B.
  if (i < 1) return;
  dokument->linki.przesunPrzed(&link_, wpis_.link(static_cast<std::size_t>(i - 1)));
  // Moves change the date and the modified flag but write no activity entry.
  wpis_.ustawDateModyfikacji(DataCzas::teraz());
  dokument->oznaczZmodyfikowany();
}

void WidokLinku::przesunWDol() {
  const std::size_t n = wpis_.liczbaLinkow();
  Dokument* dokument = wpis_.dokument();
  if (n == 0 || wpis_.link(n - 1) == &link_ || !dokument) return;
  const std::ptrdiff_t i = wpis_.indeksLinku(&link_);
  // With A, B, C and this one at i = 0, it goes after B, giving B, A, C; a link that is missing or
  // last stops here.
  if (i < 0 || static_cast<std::size_t>(i) + 1 >= n) return;
  dokument->linki.przesunZa(&link_, wpis_.link(static_cast<std::size_t>(i + 1)));
  wpis_.ustawDateModyfikacji(DataCzas::teraz());
  dokument->oznaczZmodyfikowany();
}

// ---- rename in place

void WidokLinku::pokazEdycjeNazwy() {
  if (elNazwa_) return;
  auto edytor = std::make_unique<tk::EditLine>("_elNazwa");
  edytor->setLayoutWidth(tk::kFill);
  edytor->contentChanged.assign([this](tk::Widget*) { aktualizujOK(); });
  // Enter saves, then closes the editor even when the save was refused.
  edytor->enter.assign([this](tk::Widget*) {
    zapiszNazwe();
    zamknijEdycjeNazwy();
    return true;
  });
  edytor->escape.assign([this](tk::Widget*) {
    anulujEdycjeNazwy();
    return true;
  });
  elNazwa_ = add(std::move(edytor));

  auto rzad = std::make_unique<tk::HorizontalLayout>();
  rzad->setLayoutWidth(tk::kFill);
  auto anuluj = std::make_unique<tk::Button>("_btnAnuluj", tk::TrText::key("BUTTON_CANCEL"));
  anuluj->clicked.assign([this](tk::Widget*) {
    anulujEdycjeNazwy();
    return true;
  });
  rzad->add(std::move(anuluj));
  rzad->add(std::make_unique<tk::HSpacer>());
  // OK has an empty id; it is reached through btOK_.
  auto ok = std::make_unique<tk::Button>("", tk::TrText::key("BUTTON_OK"));
  ok->clicked.assign([this](tk::Widget*) {
    zapiszNazwe();
    zamknijEdycjeNazwy();
    return true;
  });
  btOK_ = rzad->add(std::move(ok));
  rzadPrzyciskow_ = add(std::move(rzad));
}

void WidokLinku::edytujNazwe() {
  pokazEdycjeNazwy();
  elNazwa_->setText(link_.nazwa());
  elNazwa_->setVisible(true);
  elNazwa_->setFocus();
  rzadPrzyciskow_->setVisible(true);
  // The URL button is hidden while the editor and its buttons take its place.
  urlLink_->setVisible(false);
  // OK is set for the text just filled in, so an empty name starts with OK disabled.
  aktualizujOK();
}

void WidokLinku::aktualizujOK() {
  if (elNazwa_ && btOK_) btOK_->setEnabled(!czyPusty(elNazwa_->text()));
}

void WidokLinku::zapiszNazwe() {
  if (!elNazwa_) return;
  const std::u32string nowa = elNazwa_->text();
  Dokument* dokument = wpis_.dokument();
  // Nothing is saved for an unchanged name, a blank one or a card with no document; an accepted
  // name is stored as typed, not trimmed.
  if (nowa == link_.nazwa() || czyPusty(nowa) || !dokument) return;
  const DataCzas teraz = DataCzas::teraz();
  // The old name is copied before ustawNazwe for the log entry.
  const std::u32string stara = link_.nazwa();
  link_.ustawNazwe(nowa);
  dokument->aktywnosci.dodajZmienionoNazweLinku(teraz, &wpis_, &link_, stara, nowa);
  wpis_.ustawDateModyfikacji(teraz);
  dokument->oznaczZmodyfikowany();
}

void WidokLinku::anulujEdycjeNazwy() {
  if (!elNazwa_) return;
  elNazwa_->setText(link_.nazwa());
  aktualizujOK();
  zamknijEdycjeNazwy();
}

void WidokLinku::zamknijEdycjeNazwy() {
  if (elNazwa_) elNazwa_->setVisible(false);
  if (rzadPrzyciskow_) rzadPrzyciskow_->setVisible(false);
  // The null checks allow closing before the editor was ever built.
  urlLink_->setVisible(true);
}

// ---- delete

void WidokLinku::usun() {
  GlowneOkno* okno = glowneOkno();
  // The question needs the main window; without it nothing happens.
  if (!okno) return;
  // Where another link names the stored file, or the store is a link, Yes
  // deletes the link alone. A target the store refuses keeps the file
  // question: Yes then tells why.
  bool plikOdejdzie = link_.typ() == LINK_PLIK_W_FSTORE && !magazynJestDowiazaniem(wpis_);
  if (plikOdejdzie) {
    try {
      if (const Dokument* dokument = wpis_.dokument())
        plikOdejdzie = !dokument->linki.plikWFstoreUzywanyPrzezInne(link_);
    } catch (const std::exception&) {
    }
  }
  const char* pytanie = plikOdejdzie ? "EXPANDED_CARD_TEMPL_LINK_POPUP_DELETE_FILE_QUESTION"
                                     : "EXPANDED_CARD_TEMPL_LINK_POPUP_DELETE_LINK_QUESTION";
  // The view may be gone by the answer (the card folded, the link deleted).
  okno->pokazKomunikatZAkcjami(tk::TrText::key("MESSAGEBOX_TITLE_DELETE"), tk::TrText::key(pytanie),
                               {tk::kActionCancel, tk::kActionNo, tk::kActionYes}, 0,
                               [zywy = handle(), this](int akcja) {
                                 // A view that is gone answers true and reads nothing of this.
                                 if (!zywy) return true;
                                 return onPotwierdzonoUsuniecie(akcja);
                               });
}

bool WidokLinku::onPotwierdzonoUsuniecie(int akcja) {
  // No and Cancel both end here with nothing changed.
  if (akcja != tk::kActionYes) return true;
  Dokument* dokument = wpis_.dokument();
  // A second question for the same link finds it deleted already.
  if (!dokument || link_.usuniety()) return true;
  // In a store that is a link the file stays where it is.
  if (link_.typ() == LINK_PLIK_W_FSTORE && !magazynJestDowiazaniem(wpis_)) {
    try {
      // An empty path skips the file step, and the link is still deleted below.
      const std::string sciezka = plikWFstore(dokument->folderFstore(), link_.cel());
      if (!sciezka.empty()) {
        // A project edited or merged by hand may list one file from two
        // cards: the file stays for the other one.
        if (dokument->linki.plikWFstoreUzywanyPrzezInne(link_)) {
          tk::logDebug("plik zostaje, inne linki go wskazuja: " + sciezka);
        } else if (Narzedzia::usunPlikZMagazynu(sciezka, dokument->folderFstore())) {
          tk::logDebug("usuniety plik: " + sciezka);
        }
      }
    } catch (const std::exception& e) {
      if (GlowneOkno* okno = glowneOkno()) okno->pokazBladTlumaczony(tk::fromUtf8(e.what()));
      // A throw from the store stops the delete: the link stays and the error is shown.
      return true;
    }
  }
  const DataCzas teraz = DataCzas::teraz();
  // The card tells its views; this one may be taken out here.
  Wpis& wpis = wpis_;
  Link& link = link_;
  // The flag set here is what a later question for the same link sees through link_.usuniety().
  link.ustawUsuniety(true);
  dokument->aktywnosci.dodajUsunietoLink(teraz, &wpis, &link);
  wpis.ustawDateModyfikacji(teraz);
  dokument->oznaczZmodyfikowany();
  return true;
}

}  // namespace velmora
