// The program's resource table as the tests expect it: every file under res/
// with its directory and, for images, its pixel size and PNG colour type.
#pragma once

#include <string>
#include <vector>

namespace artfiles {

struct ExpectedFile {
  std::string directory;      // below res/; "res" for the top level
  std::string name;           // base name with extension
  int width = 0, height = 0;  // 0 for text files
  int colourType = 6;
  std::string kind;  // "icon", "theme image", "nine-patch", "help image", "help page", "xml", "strings"
};

const std::vector<ExpectedFile>& expectedFiles();

// Files that belong to the table but are written on another branch; absent is fine.
bool mayBeAbsent(const ExpectedFile& file);

// The id of a base name: without ".9.png", ".png", ".xml", ".ini" or ".txt".
std::string idOf(const std::string& name);

}  // namespace artfiles
