/*
 * Lays a window out, draws all of it through Window::render() and writes the result as a PNG.
 */
#include "toolkit/gui/app/render.h"

#include "toolkit/gui/app/window.h"
#include "toolkit/gui/graphics/image.h"

namespace tk {

bool saveWindowPng(Window& window, const std::string& path) { return savePng(window.render(), path); }

}  // namespace tk
