/*
 * Keeps embedded resources in one vector that tables are appended to; each lookup walks it
 * backwards, so a later entry shadows an earlier one of the same name, and image lookups try
 * density-prefixed names before the plain one.
 */
#include "toolkit/base/resources.h"

#include <array>

namespace tk {

namespace {

// Only characters of s are lowered, and only ASCII ones, so the suffix must be given in lower
// case.
bool endsWithNoCase(std::string_view s, std::string_view suffix) {
  if (s.size() < suffix.size()) return false;
  for (std::size_t i = 0; i < suffix.size(); ++i) {
    char a = s[s.size() - suffix.size() + i];
    if (a >= 'A' && a <= 'Z') a = char(a - 'A' + 'a');
    if (a != suffix[i]) return false;
  }
  return true;
}

// name == id + suffix, without building the string.
bool isIdWith(std::string_view name, std::string_view id, std::string_view suffix) {
  // Example: name "help.png", id "help", suffix ".png": 8 == 4 + 4, the prefix is "help" and the
  // rest ".png".
  return name.size() == id.size() + suffix.size() && name.substr(0, id.size()) == id &&
         name.substr(id.size()) == suffix;
}

}  // namespace

ResourceRegistry& ResourceRegistry::instance() {
  static ResourceRegistry registry;
  return registry;
}

void ResourceRegistry::add(const std::vector<EmbeddedResource>& entries) {
  entries_.insert(entries_.end(), entries.begin(), entries.end());
}

void ResourceRegistry::clear() { entries_.clear(); }

const EmbeddedResource* ResourceRegistry::find(std::string_view id) const {
  static constexpr std::array<std::string_view, 7> kSuffixes = {"", ".xml", ".png", ".9.png", ".jpg", ".jpeg", ".txt"};
  // Without this an empty id would match an entry named just ".png" or ".txt".
  if (id.empty()) return nullptr;
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
    for (std::string_view suffix : kSuffixes) {
      if (isIdWith(it->name, id, suffix)) return &*it;
    }
  }
  return nullptr;
}

const EmbeddedResource* ResourceRegistry::findFile(std::string_view fileName) const {
  if (fileName.empty()) return nullptr;
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
    if (it->name == fileName) return &*it;
  }
  return nullptr;
}

const EmbeddedResource* ResourceRegistry::findImageFile(std::string_view fileName, int dpi) const {
  if (isImageName(fileName)) {
    // Example: at 144 DPI the xhdpi step is skipped, so "hdpi_x.png" is tried, then "x.png".
    if (dpi >= 160) {
      if (auto* e = findFile(std::string("xhdpi_").append(fileName))) return e;
    }
    if (dpi >= 110) {
      if (auto* e = findFile(std::string("hdpi_").append(fileName))) return e;
    }
  }
  return findFile(fileName);
}

bool ResourceRegistry::isImageName(std::string_view fileName) {
  return endsWithNoCase(fileName, ".png") || endsWithNoCase(fileName, ".jpg") || endsWithNoCase(fileName, ".jpeg");
}

// Same thresholds as findImageFile, so a cache keyed by this class matches the variant chosen.
int ResourceRegistry::densityClass(int dpi) { return dpi >= 160 ? 2 : dpi >= 110 ? 1 : 0; }

void registerResources(const std::vector<EmbeddedResource>& entries) { ResourceRegistry::instance().add(entries); }

}  // namespace tk
