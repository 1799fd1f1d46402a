/*
 * Shows the licence agreement read-only, in Polish or English according to the configured
 * language. Both texts are converted from UTF-8 once, in the constructor, and kept side by side,
 * so a language change only swaps which one the edit box shows and needs no new resource lookup.
 * pokaz stores the parent before the base class shows the window, so a window that was closed is
 * rebuilt over that parent. The footer opens the technologies window through the main window, or
 * closes this one.
 */
#include "ui/okno_licencja.h"

#include <SDL.h>

#include <memory>

#include "core/konfiguracja.h"
#include "toolkit/base/logger.h"
#include "toolkit/base/resources.h"
#include "toolkit/base/translator.h"
#include "toolkit/base/utf.h"
#include "toolkit/gui/widgets/buttons.h"
#include "toolkit/gui/widgets/edit_box.h"
#include "toolkit/gui/widgets/label.h"
#include "toolkit/gui/widgets/layouts.h"
#include "ui/glowne_okno.h"
#include "ui/kontrolki.h"

namespace velmora {

// A lookup miss is logged at debug level and returns an empty string, so the window still builds,
// only with an empty agreement.
std::string tekstZasobu(const char* id) {
  if (const tk::EmbeddedResource* z = tk::ResourceRegistry::instance().find(id)) return std::string(z->data);
  tk::logDebug(std::string("No built-in text ") + id);
  return {};
}

OknoBazowe::Opis OknoLicencji::opis() {
  return {"LICENSE_WIN_TITLE",   "o_programie", tk::kWindowResizable | tk::kWindowGrowToContent, 600, 500,
          tk::Insets(4, 4, 4, 4)};
}

OknoLicencji::OknoLicencji(int szerokosc, int wysokosc, tk::Window* rodzic, GlowneOkno* glowneOkno)
    : OknoLicencji(szerokosc, wysokosc, rodzic, glowneOkno, tekstZasobu(kZasobPl), tekstZasobu(kZasobEn)) {}

// zbuduj() in the body reads tekstPl_ and tekstEn_ through tekstJezyka(). This is sound because
// both members are set in the initialiser list before the body runs.
OknoLicencji::OknoLicencji(int szerokosc, int wysokosc, tk::Window* rodzic, GlowneOkno* glowneOkno,
                           const std::string& tekstPl, const std::string& tekstEn)
    : OknoBazowe(opis().wRozmiarze(szerokosc, wysokosc), rodzic),
      glowneOkno_(glowneOkno),
      tekstPl_(tk::fromUtf8(tekstPl)),
      tekstEn_(tk::fromUtf8(tekstEn)) {
  zbuduj();
}

// With no configuration at all, the English text is chosen.
const std::u32string& OknoLicencji::tekstJezyka() const {
  const Konfiguracja* k = konfiguracja();
  return k && k->jezyk == "pl" ? tekstPl_ : tekstEn_;
}

void OknoLicencji::zbudujZawartosc(VerticalLayoutWithKeyTracking& korzen) {
  korzen.add(std::make_unique<tk::TextLabel>("_twLicencjaTytul", tk::TrText::key("LICENSE_WIN_LABEL_LICENSE_TITLE")));
  ebLicencja_ = korzen.add(std::make_unique<tk::EditBox>("_ebLicencja", tekstJezyka()));
  ebLicencja_->setStyleId("EDIT_BOX_LICENCJE");
  ebLicencja_->setLayoutWidth(tk::kFill);
  ebLicencja_->setLayoutHeight(tk::kFill);
  ebLicencja_->setReadOnly(true);
  // The caret starts at 0 so the view opens at the top of the agreement.
  ebLicencja_->setCaret(0);
  dodajStopkeDialogu(korzen, {{"_btUzyteTechnologie", "LICENSE_WIN_TECHNOLOGIES_USED_TITLE",
                               [this] {
                                 // The main window pointer may be null, and then the button does
                                 // nothing.
                                 if (glowneOkno_) glowneOkno_->pokazTechnologie(rodzic());
                               }},
                              {},
                              {"_btZamknij", "BUTTON_CLOSE", [this] { zamknij(); }}});
}

void OknoLicencji::pokaz(tk::Window* rodzic) {
  // The parent is set first, so a rebuild inside the base pokaz() uses the new parent.
  ustawRodzica(rodzic);
  OknoBazowe::pokaz();
}

void OknoLicencji::zmienionoJezyk() {
  przetlumacz();
  // The handle is null while the window is closed; the caption is still translated for the next
  // build.
  if (ebLicencja_) {
    ebLicencja_->setText(tekstJezyka());
    ebLicencja_->setCaret(0);  // read from the top
  }
}

}  // namespace velmora
