#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace velmora {

// The project file's exact text form of a JSON value: members in byte order
// of their keys, four blanks per level, "key": value, {} and [] for empties,
// line feeds, no final line end; '"', '\', '/' and C0 controls escaped, every
// other character as UTF-8. Text that is not valid UTF-8 is repaired (U+FFFD)
// rather than written.
std::string zapiszJsonDoTekstu(const nlohmann::json& wartosc);

}  // namespace velmora
