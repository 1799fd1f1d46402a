#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tk {

// A file built into the executable. The bytes are not copied: they live in
// the program's read-only data for the life of the process.
struct EmbeddedResource {
  std::string_view name;       // base name with extension, for example "blad_kol.png"
  std::string_view data;       // the file's bytes, unchanged
  std::string_view directory;  // "mdpi", "hdpi", "xhdpi", "i18n", "help_img", or "res" for files in res/
};

// The registry of embedded resources. Lookups search from the last entry to
// the first and compare base names only, so later tables are reached first.
class ResourceRegistry {
 public:
  static ResourceRegistry& instance();

  // Appends entries after the ones held.
  void add(const std::vector<EmbeddedResource>& entries);
  void clear();  // for tests
  std::size_t size() const { return entries_.size(); }
  const std::vector<EmbeddedResource>& entries() const { return entries_; }

  // By id: at each entry (last to first) the id itself, then id + ".xml",
  // ".png", ".9.png", ".jpg", ".jpeg", ".txt" are compared before moving on.
  // Null when nothing matches.
  const EmbeddedResource* find(std::string_view id) const;
  // By exact base name.
  const EmbeddedResource* findFile(std::string_view fileName) const;
  // By base name with the density variant for images (.png, .jpg, .jpeg):
  // "xhdpi_" + name at 160 DPI or more, "hdpi_" + name at 110 or more (also
  // when the xhdpi variant is missing), else the name itself. Other files are
  // looked up unchanged.
  const EmbeddedResource* findImageFile(std::string_view fileName, int dpi) const;

  // True for names ending in .png, .jpg or .jpeg (any letter case).
  static bool isImageName(std::string_view fileName);
  // The density class used for caches: 0 below 110 DPI, 1 below 160, else 2.
  static int densityClass(int dpi);

 private:
  std::vector<EmbeddedResource> entries_;
};

// Appends to the registry (the program's table goes after the toolkit's own).
void registerResources(const std::vector<EmbeddedResource>& entries);

}  // namespace tk
