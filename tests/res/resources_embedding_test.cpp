/*
 * Compares the embedded resource table with the res folder on disk. Each regular file, except the
 * top-level CMakeLists.txt and names starting with a dot, must appear with the same directory and
 * identical bytes. Entries with equal content must point at one shared buffer. Registering the
 * table must make every entry findable by its file name.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "app/zasoby.h"
#include "toolkit/base/resources.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

fs::path resFolder() {
  if (const char* root = std::getenv("VELMORA_SOURCE_DIR"); root && *root) return fs::path(root) / "res";
  // __FILE__ is tests/res/…, so three parent steps reach the source root, whose res folder is
  // used.
  return fs::path(__FILE__).parent_path().parent_path().parent_path() / "res";
}

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Expected {
  std::string directory;
  std::string bytes;
};

// What the table must hold: every file under res/ but its CMakeLists.txt and
// hidden files, keyed by directory and base name.
std::map<std::string, Expected> filesOnDisk() {
  std::map<std::string, Expected> out;
  const fs::path root = resFolder();
  // A missing folder gives an empty map, so the size check then fails unless the table is empty
  // too.
  if (!fs::exists(root)) return out;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    if (!e.is_regular_file()) continue;
    const fs::path rel = fs::relative(e.path(), root);
    const std::string name = rel.filename().string();
    if (rel == "CMakeLists.txt" || name.starts_with(".")) continue;
    // Files directly in res get the directory "res"; nested ones get their relative folder, with
    // forward slashes.
    const std::string dir = rel.has_parent_path() ? rel.parent_path().generic_string() : "res";
    out[dir + "/" + name] = Expected{dir, readFile(e.path())};
  }
  return out;
}

TEST(EmbeddedResources, TheTableHoldsEveryFileOfResUnchanged) {
  const auto& table = zasobyWbudowane();
  const auto expected = filesOnDisk();
  // Equal sizes together with each entry being found make the table and the folder match one to
  // one.
  ASSERT_EQ(table.size(), expected.size());
  for (const tk::EmbeddedResource& e : table) {
    const auto it = expected.find(std::string(e.directory) + "/" + std::string(e.name));
    ASSERT_NE(it, expected.end()) << e.directory << "/" << e.name;
    EXPECT_EQ(e.directory, it->second.directory);
    EXPECT_EQ(e.data, it->second.bytes) << e.name;
    EXPECT_EQ(e.name.find('/'), std::string_view::npos);
  }
}

TEST(EmbeddedResources, IdenticalFilesShareOneCopy) {
  std::map<std::string_view, const char*> byContent;
  for (const tk::EmbeddedResource& e : zasobyWbudowane()) {
    // The first entry with given content records its pointer, and every later duplicate must use
    // that same pointer.
    auto [it, fresh] = byContent.emplace(e.data, e.data.data());
    if (!fresh) {
      EXPECT_EQ(it->second, e.data.data()) << e.name;
    }
  }
}

TEST(EmbeddedResources, RegisteredTheProgramsWay) {
  tk::ResourceRegistry::instance().clear();
  tk::registerResources(zasobyWbudowane());
  EXPECT_EQ(tk::ResourceRegistry::instance().size(), zasobyWbudowane().size());
  for (const tk::EmbeddedResource& e : zasobyWbudowane()) {
    EXPECT_NE(tk::ResourceRegistry::instance().findFile(e.name), nullptr) << e.name;
  }
  // Cleared so that later tests do not inherit these registrations.
  tk::ResourceRegistry::instance().clear();
}

}  // namespace
}  // namespace velmora
