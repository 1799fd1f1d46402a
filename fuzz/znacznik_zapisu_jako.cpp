// The small files of the program's own in a file store, on arbitrary bytes:
// the mark a Save As leaves there and a temporary folder's sign. The checks
// that read them never crash; for the mark they agree (a store is either a
// leftover that a Save As may replace or in use, never both nor neither),
// and no sign counts unless it names the folder's own inode.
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

#include "core/magazyn_zapisu_jako.h"
#include "core/pliki/wpis_tymczasowy.h"
#include "folder_fuzzera.h"

namespace {

namespace fs = std::filesystem;

const fs::path& folder() {
  static const velmora::fuzz::FolderFuzzera f("velmora-fuzz-mark", "q_fstore", "q.velm");
  return f.sciezka();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path& f = folder();
  std::ofstream(f / "q_fstore" / velmora::kZnacznikZapisuJako, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  const bool pozostalosc = velmora::MagazynZapisuJako::czyPozostalosc((f / "q_fstore").string());
  const bool zajety = velmora::MagazynZapisuJako::zajety((f / "q_fstore").string());
  if (pozostalosc == zajety) std::abort();

  const std::string_view bajty(reinterpret_cast<const char*>(data), size);
  std::ofstream(f / "q_fstore" / velmora::pliki::kZnakFolderu, std::ios::binary | std::ios::trunc)
      .write(bajty.data(), static_cast<std::streamsize>(bajty.size()));
  const auto magazyn = velmora::pliki::TrzymanyFolder::otworz((f / "q_fstore").string());
  struct stat st {};
  if (::fstat(magazyn.fd(), &st) != 0) std::abort();
  if (velmora::pliki::czyFolderOznaczony(magazyn) && bajty.find(std::to_string(st.st_ino)) == std::string_view::npos) {
    std::abort();
  }
  std::error_code ec;
  fs::remove(f / "q_fstore" / velmora::pliki::kZnakFolderu, ec);
  return 0;
}
