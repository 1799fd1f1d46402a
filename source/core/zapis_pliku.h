#pragma once

#include <string>
#include <string_view>

namespace velmora {

// Replaces the file's content without ever leaving it truncated: the bytes go
// to a temporary file in the same folder, which is flushed to disk and then
// renamed over the target. An existing file keeps its permission bits (and,
// where allowed, its owner); a link is followed to the file it names. Any
// failure removes the temporary file, leaves the target as it was and raises
// std::system_error with the system's message.
void zapiszPlikBezpiecznie(const std::string& sciezka, std::string_view tresc);

// The whole file; raises std::system_error when it cannot be read.
std::string czytajCalyPlik(const std::string& sciezka);

}  // namespace velmora
