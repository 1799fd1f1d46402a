#pragma once

// A folder of the fuzzer's own under the temporary folder, made once with
// the given entries and removed when the run ends.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace velmora::fuzz {

class FolderFuzzera {
 public:
  // `folder` is made inside it, and `plik` (when not empty) with "{}".
  FolderFuzzera(const std::string& nazwa, const std::string& folder, const std::string& plik)
      : sciezka_(std::filesystem::temp_directory_path() / (nazwa + "-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(sciezka_ / folder);
    if (!plik.empty()) std::ofstream(sciezka_ / plik, std::ios::binary) << "{}";
  }
  ~FolderFuzzera() {
    std::error_code ec;
    std::filesystem::remove_all(sciezka_, ec);
  }
  FolderFuzzera(const FolderFuzzera&) = delete;
  FolderFuzzera& operator=(const FolderFuzzera&) = delete;

  const std::filesystem::path& sciezka() const { return sciezka_; }

 private:
  std::filesystem::path sciezka_;
};

}  // namespace velmora::fuzz
