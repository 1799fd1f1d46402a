#pragma once

namespace velmora {

// The headless application of the window benchmarks, made once per run: the
// built-in resources, English, a default configuration, the dark theme at 96 DPI.
void przygotujAplikacje();

}  // namespace velmora
