#pragma once

#include <vector>

#include "toolkit/base/resources.h"

namespace velmora {

// Every file under res/, built into the executable; the table is generated at
// build time (res/CMakeLists.txt). Entries and bytes live for the whole run.
const std::vector<tk::EmbeddedResource>& zasobyWbudowane();

}  // namespace velmora
