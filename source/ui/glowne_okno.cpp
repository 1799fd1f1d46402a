#include "ui/glowne_okno.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <memory>

#include "toolkit/base/translator.h"
#include "toolkit/gui/app/window.h"
#include "toolkit/gui/theme/units.h"
#include "toolkit/gui/widgets/layouts.h"

namespace velmora {

namespace {

constexpr std::u32string_view kNazwaProduktu = U"Velmora";

// The usable area of the largest display; none known gives no upper limit.
tk::Size najwiekszyEkran() {
  tk::Size najwiekszy{0, 0};
  const int ile = SDL_GetNumVideoDisplays();
  for (int i = 0; i < ile; ++i) {
    SDL_Rect r;
    if (SDL_GetDisplayUsableBounds(i, &r) != 0 && SDL_GetDisplayBounds(i, &r) != 0) continue;
    najwiekszy.w = std::max(najwiekszy.w, r.w);
    najwiekszy.h = std::max(najwiekszy.h, r.h);
  }
  return najwiekszy;
}

std::int32_t ogranicz(std::int32_t wartosc, std::int32_t minimum, std::int32_t maksimum) {
  if (maksimum > 0) wartosc = std::min(wartosc, std::max(maksimum, minimum));
  return std::max(wartosc, minimum);
}

}  // namespace

tk::Size rozmiarOknaDoUzycia(std::int32_t szerokosc, std::int32_t wysokosc) {
  const tk::Size ekran = najwiekszyEkran();
  return {ogranicz(szerokosc, kMinimalnaSzerokoscOkna, ekran.w), ogranicz(wysokosc, kMinimalnaWysokoscOkna, ekran.h)};
}

std::u32string GlowneOkno::tytulOkna(const std::u32string& nazwaPliku) {
  return std::u32string(kNazwaProduktu) + U" - " + nazwaPliku;
}

GlowneOkno::GlowneOkno(std::int32_t szerokosc, std::int32_t wysokosc, const std::vector<std::string>& argumenty)
    : argumenty_(argumenty) {
  const tk::Size rozmiar = rozmiarOknaDoUzycia(szerokosc, wysokosc);
  // The toolkit sizes windows in DPI-independent units; the configuration in pixels.
  const int dpi = std::max(1, tk::dpiInUse());
  const int w = int(std::int64_t(rozmiar.w) * 96 / dpi);
  const int h = int(std::int64_t(rozmiar.h) * 96 / dpi);
  okno_ = tk::Window::create(tytulOkna(tk::tr("UNKNOWN_FILE_NAME")), nullptr, tk::kWindowResizable, w, h);
  if (okno_->size().w != rozmiar.w || okno_->size().h != rozmiar.h)
    okno_->setRect(INT_MIN, INT_MIN, rozmiar.w, rozmiar.h);
  polaczenieZamkniecia_ = okno_->closed.connect([this](tk::Window*) {
    okno_ = nullptr;
    ramka_ = nullptr;
  });
  auto ramka = std::make_unique<tk::FrameLayout>();
  ramka_ = ramka.get();
  okno_->setMainWidget(std::move(ramka));
}

GlowneOkno::~GlowneOkno() {
  // A window still open outlives this object only until the toolkit closes it.
  if (okno_) okno_->closed.disconnect(polaczenieZamkniecia_);
}

void GlowneOkno::pokaz() {
  if (okno_) okno_->show();
}

}  // namespace velmora
