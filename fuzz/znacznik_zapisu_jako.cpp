// The mark a Save As leaves in a file store, on arbitrary bytes: the checks
// that read it never crash, and they agree: a store is either a leftover
// that a Save As may replace or in use, never both nor neither.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "core/magazyn_zapisu_jako.h"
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
  return 0;
}
