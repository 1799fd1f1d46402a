#pragma once

#include <string>

namespace velmora {

// A random version 4 UUID: 36 lower-case characters, 8-4-4-4-12.
std::string nowyUuid();

}  // namespace velmora
