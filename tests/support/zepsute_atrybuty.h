#pragma once

#include <string>

namespace velmora::test {

// Makes the next `ile` calls of fgetxattr, fsetxattr and fremovexattr on a
// file whose path (as /proc names it) holds `fragment` fail with `kod`,
// reading or writing nothing (Zepsucie::kZawsze: every one until disarmed),
// as on a file system that keeps no user extended attributes (ENOTSUP). A
// program that calls this has every such call pass through the check; the
// empty fragment disarms it.
void zepsujAtrybuty(const std::string& fragment, int kod, int ile);
// Whether an armed call has failed.
bool atrybutyZepsute();

}  // namespace velmora::test
