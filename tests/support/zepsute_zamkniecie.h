#pragma once

#include <string>

namespace velmora::test {

// Makes the next close of the file at this path (as /proc names it: absolute,
// links resolved) fail with EIO after closing it for real, as a network file
// system may report a late write error. A program that calls this has every
// close pass through the check; the empty path disarms it.
void zepsujZamkniecie(const std::string& sciezka);
// The same for the next close of a file whose path starts with `poczatek`
// and ends with `koniec` (a name with a random part between them).
void zepsujZamkniecie(const std::string& poczatek, const std::string& koniec);
// Whether the armed close has happened.
bool zamkniecieZepsute();

}  // namespace velmora::test
