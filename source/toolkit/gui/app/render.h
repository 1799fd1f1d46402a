#pragma once

#include <string>

namespace tk {

class Window;

// Lays the window out, draws all of it and writes its pixels as a PNG (for
// tests, tools and the help images). Returns false when writing failed.
bool saveWindowPng(Window& window, const std::string& path);

}  // namespace tk
