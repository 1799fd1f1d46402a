#pragma once

namespace velmora {

// The one headless application of the benchmark program, its resources,
// English texts, a default configuration, DPI 96 and the shipped theme.
// Every user-interface benchmark calls it first; later calls do nothing.
void przygotujAplikacjeUi();

}  // namespace velmora
