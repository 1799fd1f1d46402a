/*
 * Lists the warnings gathered while a project file was read, in a modal window that grows to its
 * content. The window holds three fixed info labels, an editor for the numbered warnings, and an
 * OK button that only closes it. zbudujZawartosc makes a fresh, empty editor on each build, and
 * pokazOstrzezenia appends to whichever editor is current.
 */
#include "ui/okno_ostrzezen.h"

#include <SDL.h>

#include <memory>

#include "toolkit/base/translator.h"
#include "toolkit/base/utf.h"
#include "toolkit/gui/app/application.h"
#include "ui/kontrolki.h"

namespace velmora {

OknoBazowe::Opis OknoOstrzezen::opis() {
  return {"WARNINGS_WIN_TITLE",  "o_programie", tk::kWindowModal | tk::kWindowGrowToContent, 650, 400,
          tk::Insets(4, 4, 4, 4)};
}

OknoOstrzezen::OknoOstrzezen(int szerokosc, int wysokosc, tk::Window* rodzic)
    : OknoBazowe(opis().wRozmiarze(szerokosc, wysokosc), rodzic) {
  zbuduj();
}

void OknoOstrzezen::zbudujZawartosc(VerticalLayoutWithKeyTracking& uklad) {
  glownyUklad_ = &uklad;

  etykiety_.clear();
  for (const char* klucz : {"WARNINGS_WIN_LABEL_INFO_TITLE", "WARNINGS_WIN_LABEL_INFO_LOADED_TITLE",
                            "WARNINGS_WIN_LABEL_INFO_BACKUP_TITLE"}) {
    etykiety_.push_back(
        uklad.add(std::make_unique<tk::TextLabel>("_twInformacjaOOstrzezeniach", tk::TrText::key(klucz))));
  }
  ebOstrzezenia_ = uklad.add(std::make_unique<tk::EditBox>("_ebOstrzezenia"));
  ebOstrzezenia_->setLayoutWidth(tk::kFill);
  ebOstrzezenia_->setLayoutHeight(tk::kFill);
  const StopkaDialogu stopka = dodajStopkeDialogu(uklad, {{}, {"_btOK", "BUTTON_OK", [this] { zamknij(); }, true}});
  rzadPrzyciskow_ = stopka.rzad;
  btOK_ = stopka.przyciski[0];
}

void OknoOstrzezen::pokazOstrzezenia(const std::vector<std::u32string>& ostrzezenia) {
  // A closed window is rebuilt first, so ebOstrzezenia_ is valid before anything is appended.
  if (!okno()) zbuduj();
  const std::u32string slowo = tk::tr("WARNINGS_WIN_WARNINIG_TITLE");
  std::u32string tekst;
  // Each entry is the translated word, its index counted from 0 within this call, a colon and a
  // newline, the warning, then a blank line. Two warnings get the indices 0 and 1.
  for (std::size_t i = 0; i < ostrzezenia.size(); ++i) {
    tekst += slowo;
    tekst += U' ';
    tekst += tk::fromUtf8(std::to_string(i));
    tekst += U":\n";
    tekst += ostrzezenia[i];
    tekst += U"\n\n";
  }
  // An empty list appends nothing.
  if (!tekst.empty()) ebOstrzezenia_->append(tekst);
}

}  // namespace velmora
