#pragma once

#include <chrono>
#include <string>

namespace velmora::test {

// Makes every sync_file_range of a file whose path (as /proc names it) holds
// `fragment` in its last name fail with `kod`, sending nothing, as a disk's
// write-back error comes back; the empty fragment disarms it. A program that
// calls this has every sync_file_range pass through the check.
void zepsujWysylanie(const std::string& fragment, int kod);
// Whether an armed call has failed since the arming.
bool wysylanieZepsute();
// Makes every sync_file_range that waits for the disk take `ile` longer
// first, as on a slow disk (a USB stick); zero disarms it.
void spowolnijWysylanie(std::chrono::milliseconds ile);

}  // namespace velmora::test
