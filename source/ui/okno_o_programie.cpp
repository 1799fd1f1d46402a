/*
 * Builds the About window from one pass of zbudujZawartosc, run in the constructor. A header row
 * holds the program icon and a text column: the name in a scaled 16-point font, the version, the
 * author, and a link button that opens the program's page in the system's default program. Below a
 * spacer come the rights text and a footer. The footer asks the main window for the licensing
 * window, opens the configured changelog, or closes this window. The window grows to fit its
 * content and is neither modal nor resizable.
 */
#include "ui/okno_o_programie.h"

#include <SDL.h>

#include <memory>
#include <string>

#include "core/konfiguracja.h"
#include "toolkit/base/platform.h"
#include "toolkit/base/translator.h"
#include "toolkit/base/utf.h"
#include "toolkit/gui/theme/units.h"
#include "toolkit/gui/widgets/buttons.h"
#include "toolkit/gui/widgets/image_widget.h"
#include "toolkit/gui/widgets/label.h"
#include "toolkit/gui/widgets/layouts.h"
#include "toolkit/gui/widgets/url_button.h"
#include "ui/glowne_okno.h"
#include "ui/kontrolki.h"

namespace velmora {

namespace {
// Passed through makeScaledFontSize, so the name follows the display scaling.
constexpr int kRozmiarNazwyProgramu = 16;  // points
}

OknoBazowe::Opis OknoOProgramie::opis() {
  return {"ABOUT_PROGRAM_WIN_TITLE", "o_programie", tk::kWindowGrowToContent, 500, 300, tk::Insets(4, 4, 4, 4)};
}

OknoOProgramie::OknoOProgramie(int szerokosc, int wysokosc, tk::Window* rodzic, GlowneOkno* glowneOkno)
    : OknoBazowe(opis().wRozmiarze(szerokosc, wysokosc), rodzic), glowneOkno_(glowneOkno) {
  zbuduj();
}

void OknoOProgramie::zbudujZawartosc(VerticalLayoutWithKeyTracking& korzen) {
  // Both fill the width, so the address keeps to one line.
  auto naglowek = std::make_unique<tk::HorizontalLayout>();
  naglowek->setLayoutWidth(tk::kFill);
  naglowek->add(std::make_unique<tk::ImageWidget>("_imgIkonaProgramu", "ikona_programu"));
  auto teksty = std::make_unique<tk::VerticalLayout>();
  teksty->setLayoutWidth(tk::kFill);
  auto nazwa = std::make_unique<tk::TextLabel>("_twTytulNazwaProgramu", U"Velmora");
  nazwa->setFontSize(tk::makeScaledFontSize(kRozmiarNazwyProgramu));
  teksty->add(std::move(nazwa));
  auto wersja = std::make_unique<tk::TextLabel>("_twWersjaProgramu",
                                                tk::TrText::plain(std::u32string(Konfiguracja::wersjaProgramu)));
  wersja->setLayoutWidth(tk::kFill);
  teksty->add(std::move(wersja));
  teksty->add(std::make_unique<tk::TextLabel>("_twTworca", kTworca));
  auto strona = std::make_unique<tk::UrlButton>(
      "_urlStronyAplikacji", tk::TrText::plain(tk::fromUtf8(std::string(Konfiguracja::adresStronyTekst))),
      std::string(Konfiguracja::adresStronyLink));
  // Only the left padding is cleared; the top, right and bottom padding of the link are kept.
  const tk::Insets p = strona->padding();
  strona->setPadding(tk::Insets(0, p.t, p.r, p.b));
  // The handler opens the page address itself and reports the click as handled.
  strona->clicked.assign([](tk::Widget*) {
    tk::platform().openWithDefaultProgram(std::string(Konfiguracja::adresStronyLink));
    return true;
  });
  teksty->add(std::move(strona));
  naglowek->add(std::move(teksty));
  korzen.add(std::move(naglowek));

  // The spacer pushes the rights text and the footer to the bottom of the window.
  korzen.add(std::make_unique<tk::VSpacer>());
  korzen.add(std::make_unique<tk::TextLabel>("", kPrawa));
  dodajStopkeDialogu(korzen, {{"_btInformacjeLicencyjne", "ABOUT_PROGRAM_WIN_BTN_LICENSING_INFORMATION_TITLE",
                               [this] {
                                 // Nothing happens when the main window pointer is null.
                                 if (glowneOkno_) glowneOkno_->pokazInformacjeLicencyjne(rodzic());
                               }},
                              {"_btListaZmian", "ABOUT_PROGRAM_WIN_BTN_CHANGELOG_TITLE",
                               [] {
                                 // The changelog opens only when a configuration exists, at the
                                 // address it supplies.
                                 if (const Konfiguracja* k = konfiguracja()) {
                                   tk::platform().openWithDefaultProgram(k->adresListyZmian());
                                 }
                               }},
                              {},
                              {"_btOK", "BUTTON_OK", [this] { zamknij(); }, true}});
}

}  // namespace velmora
