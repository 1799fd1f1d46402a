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

OknoLicencji::OknoLicencji(int szerokosc, int wysokosc, tk::Window* rodzic, GlowneOkno* glowneOkno,
                           const std::string& tekstPl, const std::string& tekstEn)
    : OknoBazowe(opis().wRozmiarze(szerokosc, wysokosc), rodzic),
      glowneOkno_(glowneOkno),
      tekstPl_(tk::fromUtf8(tekstPl)),
      tekstEn_(tk::fromUtf8(tekstEn)) {
  zbuduj();
}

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
  korzen.add(std::make_unique<LiniaPrzedNawigacja>("liniaPrzedNawigacja"));

  auto przyciski = std::make_unique<tk::HorizontalLayout>();
  przyciski->setLayoutWidth(tk::kFill);
  przyciski
      ->add(std::make_unique<tk::Button>("_btUzyteTechnologie", tk::TrText::key("LICENSE_WIN_TECHNOLOGIES_USED_TITLE")))
      ->clicked.assign([this](tk::Widget*) {
        if (glowneOkno_) glowneOkno_->pokazTechnologie(rodzic());
        return true;
      });
  przyciski->add(std::make_unique<tk::HSpacer>());
  przyciski->add(std::make_unique<tk::Button>("_btZamknij", tk::TrText::key("BUTTON_CLOSE")))
      ->clicked.assign([this](tk::Widget*) {
        zamknij();
        return true;
      });
  korzen.add(std::move(przyciski));
}

void OknoLicencji::pokaz(tk::Window* rodzic) {
  ustawRodzica(rodzic);
  OknoBazowe::pokaz();
}

void OknoLicencji::zmienionoJezyk() {
  przetlumacz();
  if (ebLicencja_) ebLicencja_->setText(tekstJezyka());
}

}  // namespace velmora
