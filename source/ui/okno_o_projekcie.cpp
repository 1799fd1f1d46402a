/*
 * Edits the project's name, notes, in-progress limit and per-list insertion positions in a
 * resizable two-tab window bound to one Dokument. zbudujZawartosc fills every editor from the
 * document each time the window is built and keeps widget handles that onOK later reads back. onOK
 * compares each field with the document and logs name and notes changes as activities. It passes a
 * new limit to the board's in-progress column when that column is found, writes changed insertion
 * positions, marks the document modified once, and closes. Cancel closes without writing anything.
 */
#include "ui/okno_o_projekcie.h"

#include <SDL.h>

#include <cstdint>
#include <limits>
#include <memory>

#include "core/data_czas.h"
#include "core/dokument.h"
#include "core/interfejsy_widokow.h"
#include "core/ustawienia_projektu.h"
#include "toolkit/base/translator.h"
#include "toolkit/base/utf.h"
#include "toolkit/gui/theme/units.h"
#include "toolkit/gui/widgets/buttons.h"
#include "toolkit/gui/widgets/check_box.h"
#include "toolkit/gui/widgets/edit_box.h"
#include "toolkit/gui/widgets/edit_line.h"
#include "toolkit/gui/widgets/group_box.h"
#include "toolkit/gui/widgets/label.h"
#include "toolkit/gui/widgets/layouts.h"
#include "ui/kontrolki.h"

namespace velmora {

namespace {

// One row of the insertion-position table: the label's widget id and the translation key of its
// caption.
struct Wiersz {
  const char* idEtykiety;
  const char* kluczEtykiety;
};

// Six rows, one per list, in the same order as the slots pozycje() returns. The build loop indexes
// this array with i up to kLiczbaList, so the array, the slots and that constant must keep the
// same length and order.
constexpr Wiersz kWiersze[] = {
    {"_twListaKartNoweTytul", "ABOUT_PROJECT_WIN_LIST_NEW_TITLE"},
    {"_twListaKartZaakceptowaneTytul", "ABOUT_PROJECT_WIN_LIST_ACCEPTED_TITLE"},
    {"_twListaKartWTrakcieTytul", "ABOUT_PROJECT_WIN_LIST_IN_PROGRESS_TITLE"},
    {"_twListaKartZrobioneTytul", "ABOUT_PROJECT_WIN_LIST_DONE_TITLE"},
    {"_twListaKartArchiwumTytul", "ABOUT_PROJECT_WIN_LIST_ARCHIVE_TITLE"},
    {"_twListaKartUsunieteTytul", "ABOUT_PROJECT_WIN_LIST_DELETED_TITLE"},
};

// A pasted text may hold anything: only a decimal number within the signed
// 32-bit range is a limit.
bool czytajLimit(const std::u32string& tekst, std::uint32_t& wynik) {
  // An empty text is rejected here; the loop below would otherwise accept it as 0.
  if (tekst.empty()) return false;
  std::uint64_t wartosc = 0;
  for (char32_t c : tekst) {
    // Any non-digit rejects the whole text, including a sign or an inner space; the caller trims
    // outer spaces first.
    if (c < U'0' || c > U'9') return false;
    wartosc = wartosc * 10 + (c - U'0');
    // Checked after each digit, so the 64-bit total never grows beyond about ten times the signed
    // 32-bit maximum. "2147483647" passes, "2147483648" fails, and leading zeros as in "0042" give
    // 42.
    if (wartosc > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return false;
  }
  // Written only on success, so a rejected text leaves the caller's variable unchanged.
  wynik = static_cast<std::uint32_t>(wartosc);
  return true;
}

}  // namespace

// Resizable and not modal.
OknoBazowe::Opis OknoOProjekcie::opis() {
  return {"ABOUT_PROJECT_WIN_TITLE", "projekt_informacje", tk::kWindowResizable, 700, 500, {}};
}

OknoOProjekcie::OknoOProjekcie(int szerokosc, int wysokosc, tk::Window* rodzic, Dokument& dokument)
    : OknoBazowe(opis().wRozmiarze(szerokosc, wysokosc), rodzic), dokument_(dokument) {
  // Built at once, so the widget handles exist before the first pokaz().
  zbuduj();
}

std::uint32_t OknoOProjekcie::limitDoPokazania(std::uint32_t zapisany) {
  // Reads the stored bits as a signed number: 5 stays 5, while 0xFFFFFFFF reads as -1 and shows as
  // 0.
  return static_cast<std::int32_t>(zapisany) < 0 ? 0 : zapisany;
}

// Maps the "at the beginning" button to a stored value: checked gives 0, unchecked gives 1. onOK
// compares this value with the slot's current wartosc().
std::uint64_t OknoOProjekcie::negacja(bool zaznaczony) const { return zaznaczony ? 0 : 1; }

std::array<PozycjaWstawiania*, OknoOProjekcie::kLiczbaList> OknoOProjekcie::pozycje() const {
  // Pointers into the document's settings, so writing through them changes the project directly;
  // their order must match kWiersze.
  UstawieniaProjektu& u = dokument_.ustawienia;
  return {&u.pozycjaNowych,     &u.pozycjaZaakceptowanych, &u.pozycjaWToku,
          &u.pozycjaZrobionych, &u.pozycjaArchiwum,        &u.pozycjaUsunietych};
}

void OknoOProjekcie::zbudujZawartosc(VerticalLayoutWithKeyTracking& uklad) {
  // Overwritten on every build, like the other handles, so each one points into the current widget
  // tree.
  glownyUklad_ = &uklad;

  auto zakladki = std::make_unique<tk::TabWidget>("_tabsZakladki");
  zakladki->setLayoutWidth(tk::kFill);
  zakladki->setLayoutHeight(tk::kFill);
  zakladki->setMargins(tk::Insets(4, 4, 4, 4));

  // Info: name and notes.
  auto info = std::make_unique<tk::VerticalLayout>("_vlInfo");
  info->setLayoutWidth(tk::kFill);
  info->setLayoutHeight(tk::kFill);
  info->add(std::make_unique<tk::TextLabel>("_twTytulNazwaProjektu",
                                            tk::TrText::key("ABOUT_PROJECT_WIN_LABEL_PROJECT_NAME_TITLE")));
  // Prefilled from the document on each build, so a reopened window drops edits that were never
  // saved.
  elNazwa_ = info->add(std::make_unique<tk::EditLine>("_elNazwaProjektu", dokument_.nazwa()));
  elNazwa_->setLayoutWidth(tk::kFill);
  info->add(std::make_unique<tk::TextLabel>("_twTytulOpisNotatki",
                                            tk::TrText::key("ABOUT_PROJECT_WIN_LABEL_PROJECT_DESCRIPTION_TITLE")));
  ebOpis_ = info->add(std::make_unique<tk::EditBox>("_ebOpisProjektu", dokument_.opis()));
  ebOpis_->setLayoutWidth(tk::kFill);
  ebOpis_->setLayoutHeight(tk::kFill);
  info_ = zakladki->addTab(std::move(info), tk::TrText::key("ABOUT_PROJECT_WIN_TAB_INFO_TITLE"));

  // Settings: the limit and the insertion positions.
  auto ustawienia = std::make_unique<tk::VerticalLayout>("_vlUstawienia");
  ustawienia->setLayoutWidth(tk::kFill);
  ustawienia->setLayoutHeight(tk::kFill);

  auto gbLimit =
      std::make_unique<tk::GroupBox>("gbOgraniczenie", tk::TrText::key("ABOUT_PROJECT_WIN_GROUPBOX_LIMIT_WIP_TITLE"));
  gbLimit->setLayoutWidth(tk::kFill);
  auto rzadLimitu = std::make_unique<tk::HorizontalLayout>();
  rzadLimitu->setAlignment(tk::kAlignLeft | tk::kAlignVCenter);
  rzadLimitu->add(std::make_unique<tk::TextLabel>(
      "_twTytulOgraniczenieKartWTrakcie", tk::TrText::key("ABOUT_PROJECT_WIN_LABEL_LIMIT_IN_PROGRESS_CARDS_TITLE")));
  auto odstep = std::make_unique<tk::PlainWidget>();
  odstep->setLayoutWidth(tk::dipToPixels(3));
  rzadLimitu->add(std::move(odstep));
  // Shows the stored limit through limitDoPokazania, so a no-limit value appears as 0, the same
  // number onOK compares against.
  delLimit_ = rzadLimitu->add(std::make_unique<DigitEditLine>(
      "_delOgraniczenieKartWTrakcie", tk::fromUtf8(std::to_string(limitDoPokazania(dokument_.limitWpisowWToku)))));
  delLimit_->setMinWidth(tk::dipToPixels(80));
  gbLimit->add(std::move(rzadLimitu));
  ustawienia->add(std::move(gbLimit));

  auto gbPozycje = std::make_unique<tk::GroupBox>(
      "gbPozycjaWstawianiaKart", tk::TrText::key("ABOUT_PROJECT_WIN_GROUPBOX_DEFAULT_CARD_INSERTION_POS"));
  gbPozycje->setLayoutWidth(tk::kFill);
  auto kolumna = std::make_unique<tk::VerticalLayout>();
  auto tabela = std::make_unique<tk::TableLayout>(2);
  const auto slots = pozycje();
  // One label and one radio pair per list. The radio handles share the slots' index, so onOK can
  // pair each button with its slot.
  for (int i = 0; i < kLiczbaList; ++i) {
    auto etykieta = std::make_unique<tk::TextLabel>(kWiersze[i].idEtykiety, tk::TrText::key(kWiersze[i].kluczEtykiety));
    etykieta->setAlignment(tk::kAlignLeft | tk::kAlignVCenter);
    tabela->add(std::move(etykieta));
    // Each pair has a parent of its own: that makes it one radio group.
    auto para = std::make_unique<tk::HorizontalLayout>();
    para->setAlignment(tk::kAlignLeft | tk::kAlignVCenter);
    naPoczatku_[i] = para->add(
        std::make_unique<tk::RadioButton>("", tk::TrText::key("ABOUT_PROJECT_WIN_LIST_SETTING_AT_THE_BEGINNING")));
    naKoncu_[i] =
        para->add(std::make_unique<tk::RadioButton>("", tk::TrText::key("ABOUT_PROJECT_WIN_LIST_SETTING_AT_THE_END")));
    // Check boxes fill by default, which would wrap their captions here.
    naPoczatku_[i]->setLayoutWidth(tk::kWrap);
    naKoncu_[i]->setLayoutWidth(tk::kWrap);
    // Only an exact "at the end" shows as such; anything else as the beginning.
    if (wartosc(*slots[i]) == wartosc(PozycjaWstawiania::KONIEC)) {
      naKoncu_[i]->setChecked(true);
    } else {
      naPoczatku_[i]->setChecked(true);
    }
    tabela->add(std::move(para));
  }
  kolumna->add(std::move(tabela));
  gbPozycje->add(std::move(kolumna));
  ustawienia->add(std::move(gbPozycje));
  ustawienia_ = zakladki->addTab(std::move(ustawienia), tk::TrText::key("ABOUT_PROJECT_WIN_TAB_SETTINGS_TITLE"));

  zakladki_ = uklad.add(std::move(zakladki));

  // Cancel, a gap, then OK. The empty entry makes no button, so przyciski[0] is Cancel and
  // przyciski[1] is OK. Cancel only closes the window and leaves the document untouched.
  const StopkaDialogu stopka = dodajStopkeDialogu(
      uklad, {{"_btAnuluj", "BUTTON_CANCEL", [this] { zamknij(); }}, {}, {"_btOK", "BUTTON_OK", [this] { onOK(); }}});
  stopka.linia->setMargins(tk::Insets(4, 0, 4, 0));
  rzadPrzyciskow_ = stopka.rzad;
  rzadPrzyciskow_->setMargins(tk::Insets(4, 4, 4, 4));
  btAnuluj_ = stopka.przyciski[0];
  btOK_ = stopka.przyciski[1];
}

void OknoOProjekcie::onOK() {
  // Without an open window the handles are not valid, so nothing is read or written.
  if (!okno()) return;
  // One timestamp for every activity this save records.
  const DataCzas teraz = DataCzas::teraz();
  bool zmieniono = false;

  const std::u32string nazwa = elNazwa_->text();
  if (nazwa != dokument_.nazwa()) {
    // Logged before ustawNazwe, so the entry carries the old name beside the new one, for example
    // "Alpha" to "Beta".
    dokument_.aktywnosci.dodajProjektZmienionoNazwe(teraz, dokument_.nazwa(), nazwa);
    dokument_.ustawNazwe(nazwa);
    zmieniono = true;
  }

  const std::u32string opis = ebOpis_->text();
  if (opis != dokument_.opis()) {
    // Same order as for the name: the old notes are captured before they are replaced.
    dokument_.aktywnosci.dodajProjektZmienionoOpis(teraz, dokument_.opis(), opis);
    dokument_.ustawOpis(opis);
    zmieniono = true;
  }

  // An empty editor, or a pasted text that is no limit, keeps the stored one.
  // A stored value that the column reads as no limit compares as 0, so an
  // untouched window never rewrites it.
  std::uint32_t limit = 0;
  // Example: a stored -1 shows as 0, so leaving the 0 changes nothing. Typing 5 writes 5. Typing
  // "abc" or clearing the field keeps -1.
  if (czytajLimit(tk::trim(delLimit_->text()), limit) && limit != limitDoPokazania(dokument_.limitWpisowWToku)) {
    dokument_.limitWpisowWToku = limit;
    // The running board column is updated too, but only when the main window and a column for the
    // in-progress list's status code both exist.
    if (InterfejsGlownegoOkna* glowne = dokument_.glowneOkno()) {
      if (InterfejsKolumnyWpisow* kolumna = glowne->kolumnaWpisow(dokument_.listaWToku.kodStatusu())) {
        kolumna->ustawLimitWpisow(limit);
      }
    }
    zmieniono = true;
  }

  const auto slots = pozycje();
  for (int i = 0; i < kLiczbaList; ++i) {
    // A slot is written only when the radio state differs from what it stores, so an untouched
    // table changes nothing.
    const std::uint64_t nowa = negacja(naPoczatku_[i]->isChecked());
    if (nowa != wartosc(*slots[i])) {
      *slots[i] = static_cast<PozycjaWstawiania>(nowa);
      zmieniono = true;
    }
  }

  // Marked once, however many fields changed.
  if (zmieniono) dokument_.oznaczZmodyfikowany();
  // Closes whether or not anything changed.
  zamknij();
}

}  // namespace velmora
