#pragma once

#include <string>

namespace velmora::test {

// Makes the next fsync of a file or folder whose path (as /proc names it)
// holds `fragment` with no '/' after it fail with `kod`, flushing nothing:
// a folder's fragment matches the folder, not the files in it, and one that
// starts with '/' matches from the start of a name. A program that calls
// this has every fsync pass through the check; the empty fragment disarms it.
void zepsujUtrwalenie(const std::string& fragment, int kod);
// Whether the armed fsync has happened.
bool utrwalenieZepsute();

}  // namespace velmora::test
