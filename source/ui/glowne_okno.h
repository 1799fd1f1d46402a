#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/gui/graphics/geometry.h"

namespace tk {
class Window;
class FrameLayout;
}  // namespace tk

namespace velmora {

// The smallest main window that still shows anything useful, in pixels.
inline constexpr std::int32_t kMinimalnaSzerokoscOkna = 320;
inline constexpr std::int32_t kMinimalnaWysokoscOkna = 200;

// A configured window size as it can be used: at least the minimum, at most
// the largest display (its usable area); the configuration keeps what it read.
tk::Size rozmiarOknaDoUzycia(std::int32_t szerokosc, std::int32_t wysokosc);

// The program's main window. Its top-level window is created by the
// constructor (not shown yet) and belongs to the toolkit; it lives until the
// user or the end of the run closes it.
class GlowneOkno {
 public:
  // Width and height in pixels; arguments: the command line, the executable first.
  GlowneOkno(std::int32_t szerokosc, std::int32_t wysokosc, const std::vector<std::string>& argumenty);
  virtual ~GlowneOkno();
  GlowneOkno(const GlowneOkno&) = delete;
  GlowneOkno& operator=(const GlowneOkno&) = delete;

  void pokaz();

  // Null once the window has closed.
  tk::Window* okno() const { return okno_; }
  const std::vector<std::string>& argumenty() const { return argumenty_; }

  // The caption for a project file name (already translated when it is the
  // unknown name).
  static std::u32string tytulOkna(const std::u32string& nazwaPliku);

 protected:
  // The main widget; the board is built into it.
  tk::FrameLayout* ramka() const { return ramka_; }

 private:
  tk::Window* okno_ = nullptr;
  tk::FrameLayout* ramka_ = nullptr;
  std::vector<std::string> argumenty_;
  std::size_t polaczenieZamkniecia_ = 0;
};

}  // namespace velmora
