#pragma once

#include <string>

namespace velmora::test {

// Makes the listing of the next folder whose path (as /proc names it) holds
// `fragment` with no '/' after it fail with `kod`: readdir gives its first
// entry, then NULL with errno set, as a disk that fails half way does. A
// program that calls this has every readdir pass through the check; the
// empty fragment disarms it.
void zepsujListowanie(const std::string& fragment, int kod);
// Whether the armed listing has failed.
bool listowanieZepsute();

}  // namespace velmora::test
