#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/konfiguracja.h"
#include "toolkit/base/resources.h"

namespace velmora {

class GlowneOkno;

// Font sizes (points) the start-up applies; a configured size outside is
// clamped, the configuration keeps what it read.
inline constexpr std::int32_t kMinimalnyRozmiarFonta = 6;
inline constexpr std::int32_t kMaksymalnyRozmiarFonta = 72;
std::int32_t rozmiarFontaDoUzycia(std::int32_t rozmiar);

// Adds the program's resources to the toolkit's registry (once per process;
// later calls do nothing) and gives the translator its string tables from there.
void zarejestrujZasoby(const std::vector<tk::EmbeddedResource>& zasoby);

// What a test may put in place of the real parts.
struct OpcjeUruchomienia {
  // Makes the configuration object (default: a plain Konfiguracja).
  std::function<std::unique_ptr<Konfiguracja>()> utworzKonfiguracje;
  // Called after the main window is shown, just before the message loop.
  std::function<void(GlowneOkno&)> przedPetla;
};

// The program from start to end inside the toolkit's application: resources,
// configuration, language, icon, theme, DPI and fonts, the main window, the
// message loop, and the configuration written at the end. Returns the loop's
// result. Errors other than reading or writing the configuration escape.
int przebiegProgramu(const std::vector<std::string>& argumenty, const std::vector<tk::EmbeddedResource>& zasoby,
                     const OpcjeUruchomienia& opcje = {});

}  // namespace velmora
