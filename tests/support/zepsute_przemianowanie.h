#pragma once

#include <string>

namespace velmora::test {

// Makes the next rename (rename, renameat, renameat2) whose target path
// contains `fragment` fail with `kod`, renaming nothing. A program that calls this has every rename pass
// through the check; the empty fragment disarms it.
void zepsujPrzemianowanie(const std::string& fragment, int kod);
// Whether the armed rename has happened.
bool przemianowanieZepsute();
// While on, renameat2 refuses every flag (EINVAL), as on a file system
// without them; rename itself works.
void bezFlagPrzemianowania(bool wlaczone);

}  // namespace velmora::test
