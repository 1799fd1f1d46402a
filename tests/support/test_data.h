#pragma once

#include <filesystem>
#include <string>

namespace velmora::test {

// The test data folder (tests/data): VELMORA_TEST_DATA, else found from the
// support library's own place, so a run without the environment works too.
std::filesystem::path testDataFolder();
// The source tree: VELMORA_SOURCE_DIR, else found the same way.
std::filesystem::path sourceFolder();
// The bytes of a file below the test data folder; empty when there is none.
std::string readTestData(const std::string& relative);

}  // namespace velmora::test
