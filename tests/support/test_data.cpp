/*
 * Locates the test data and source folders, preferring environment variables and falling back to
 * paths found from this file's compile-time location.
 */
#include "support/test_data.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace velmora::test {

namespace {
// tests/support/ -> the source tree.
std::filesystem::path treeFromHere() {
  // __FILE__ names tests/support/test_data.cpp; three parent_path calls strip the file name,
  // support and tests.
  return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
}
}  // namespace

std::filesystem::path testDataFolder() {
  // A set but empty variable counts as unset.
  if (const char* d = std::getenv("VELMORA_TEST_DATA"); d && *d) return d;
  return treeFromHere() / "tests" / "data";
}

std::filesystem::path sourceFolder() {
  if (const char* d = std::getenv("VELMORA_SOURCE_DIR"); d && *d) return d;
  return treeFromHere();
}

// A missing file leaves the stream unopened, and the result is an empty string, not an error.
std::string readTestData(const std::string& relative) {
  std::ifstream in(testDataFolder() / relative, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace velmora::test
