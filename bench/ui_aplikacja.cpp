/*
 * Prepares, on the first call only, the shared headless application: embedded resources, English
 * translations read from them, a configuration, a fixed 96 DPI and the theme_ciemny theme.
 */
#include "ui_aplikacja.h"

#include <optional>
#include <string>

#include "app/zasoby.h"
#include "core/konfiguracja.h"
#include "toolkit/base/resources.h"
#include "toolkit/base/translator.h"
#include "toolkit/gui/app/application.h"
#include "toolkit/gui/app/entry.h"
#include "toolkit/gui/theme/theme.h"
#include "ui/uruchomienie.h"

namespace velmora {

void przygotujAplikacjeUi() {
  // The static initialiser runs this lambda once, so later calls do nothing.
  static bool gotowa = [] {
    tk::setFatalErrorBoxEnabled(false);
    static tk::Application aplikacja;
    zarejestrujZasoby(zasobyWbudowane());
    tk::Translator::instance().setTableSource([](const std::string& nazwa) -> std::optional<std::string> {
      const tk::EmbeddedResource* e = tk::ResourceRegistry::instance().findFile(nazwa);
      if (!e) return std::nullopt;
      return std::string(e->data);
    });
    tk::Translator::instance().setLanguage("en");
    // Static so the pointer handed to ustawKonfiguracje stays valid for the whole run.
    static Konfiguracja k;
    ustawKonfiguracje(&k);
    aplikacja.setDpiOverride(96);
    tk::setTheme("theme_ciemny");
    tk::themeChanged();
    return true;
  }();
  (void)gotowa;
}

}  // namespace velmora
