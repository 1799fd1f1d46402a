#include "ui/uruchomienie.h"

#include <algorithm>
#include <exception>
#include <optional>

#include "toolkit/base/logger.h"
#include "toolkit/base/translator.h"
#include "toolkit/gui/app/application.h"
#include "toolkit/gui/theme/drawable.h"
#include "toolkit/gui/theme/units.h"
#include "ui/glowne_okno.h"

namespace velmora {

namespace {

// Clears the process's configuration when the run ends, also by an error.
struct KonfiguracjaProcesu {
  explicit KonfiguracjaProcesu(Konfiguracja* k) { ustawKonfiguracje(k); }
  ~KonfiguracjaProcesu() { ustawKonfiguracje(nullptr); }
  KonfiguracjaProcesu(const KonfiguracjaProcesu&) = delete;
  KonfiguracjaProcesu& operator=(const KonfiguracjaProcesu&) = delete;
};

}  // namespace

std::int32_t rozmiarFontaDoUzycia(std::int32_t rozmiar) {
  return std::clamp(rozmiar, kMinimalnyRozmiarFonta, kMaksymalnyRozmiarFonta);
}

void zarejestrujZasoby(const std::vector<tk::EmbeddedResource>& zasoby) {
  // The registry keeps what it is given for the whole process.
  static bool zarejestrowane = false;
  if (zarejestrowane) return;
  zarejestrowane = true;
  tk::registerResources(zasoby);
  tk::Translator::instance().setTableSource([](const std::string& nazwa) -> std::optional<std::string> {
    const tk::EmbeddedResource* e = tk::ResourceRegistry::instance().findFile(nazwa);
    if (!e) return std::nullopt;
    return std::string(e->data);
  });
}

int przebiegProgramu(const std::vector<std::string>& argumenty, const std::vector<tk::EmbeddedResource>& zasoby,
                     const OpcjeUruchomienia& opcje) {
  zarejestrujZasoby(zasoby);

  std::unique_ptr<Konfiguracja> konf =
      opcje.utworzKonfiguracje ? opcje.utworzKonfiguracje() : std::make_unique<Konfiguracja>();
  KonfiguracjaProcesu aktywna(konf.get());
  try {
    konf->wczytaj();
  } catch (const std::exception& e) {
    // The object holds its defaults; a valid file replaces the bad one at exit.
    tk::logError(e.what());
  }

  tk::Application& app = tk::Application::instance();
  app.setLanguage(konf->jezyk);
  app.setDefaultWindowIcon("ikona_programu");
  // The theme names these, and nothing carries them: they draw nothing, and
  // that is no news at every start.
  tk::DrawableCache::instance().setAbsentOnPurpose({
      "slider_background",
      "tab_up_backgrond_selected",
      "main_menu_background",
      "main_menu_item_background",
      "popup_window_background",
      "toolbar_host_background",
      "toolbar_background",
      "progress_bar_background_frame",
      "progress_bar_gauge_animation.tiled",
  });
  app.setTheme("theme_ciemny");

  bool motywZmieniony = false;
  if (konf->dpi != app.dpiOverride()) {
    // A value out of range is refused by the toolkit; the layout is redone all the same.
    app.setDpiOverride(konf->dpi);
    motywZmieniony = true;
  }
  if (!konf->nazwaFonta.empty()) {
    app.setThemeFontFace(konf->nazwaFonta);
    motywZmieniony = true;
  }
  const std::int32_t rozmiarFonta = tk::makeScaledFontSize(rozmiarFontaDoUzycia(konf->rozmiarFonta));
  if (app.themeFontSize() != rozmiarFonta) {
    app.setThemeFontSize(rozmiarFonta);
    motywZmieniony = true;
  }
  if (motywZmieniony) app.themeChanged();
  app.setDialogMode(0);

  int wynik = 0;
  {
    GlowneOkno glowneOkno(konf->oknoSzerokosc, konf->oknoWysokosc, argumenty);
    glowneOkno.pokaz();
    if (opcje.przedPetla) opcje.przedPetla(glowneOkno);
    wynik = app.run();
  }

  try {
    konf->zapisz();
  } catch (const std::exception& e) {
    tk::logError(e.what());
  }
  return wynik;
}

}  // namespace velmora
