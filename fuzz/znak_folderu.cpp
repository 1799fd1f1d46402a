// The sign inside a temporary folder, on arbitrary bytes: reading it never
// crashes, and no bytes make a folder that is not the one they name count as
// signed. The cleaner reads the same sign, on a copy of the folder.
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include "core/pliki/wpis_tymczasowy.h"
#include "folder_fuzzera.h"

namespace {

namespace fs = std::filesystem;

const fs::path& folder() {
  static const velmora::fuzz::FolderFuzzera f("velmora-fuzz-sign", "f", "");
  return f.sciezka();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path f = folder() / "f";
  const std::string_view bajty(reinterpret_cast<const char*>(data), size);
  std::ofstream(f / velmora::pliki::kZnakFolderu, std::ios::binary | std::ios::trunc)
      .write(bajty.data(), static_cast<std::streamsize>(bajty.size()));
  const velmora::pliki::TrzymanyFolder trzymany = velmora::pliki::TrzymanyFolder::otworz(f.string());
  const bool oznaczony = velmora::pliki::czyFolderOznaczony(trzymany);
  // Only a sign that names this folder's inode can count.
  struct stat st {};
  if (::stat(f.c_str(), &st) != 0) std::abort();
  if (oznaczony && bajty.find(std::to_string(st.st_ino)) == std::string_view::npos) std::abort();
  return 0;
}
