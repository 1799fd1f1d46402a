/*
 * Derives a project file's store folder name from the file's plain name and checks names against a
 * set of forbidden characters, e.g. "dir/Plan.v2.vlm" has the plain name "Plan.v2" and so the
 * store "Plan.v2_fstore".
 */
#include "core/pliki/nazwa_magazynu.h"

#include <cstring>

namespace velmora::pliki {

std::string nazwaBezRozszerzenia(const std::string& sciezka) {
  const auto separator = sciezka.find_last_of("/\\");
  std::string nazwa = separator == std::string::npos ? sciezka : sciezka.substr(separator + 1);
  const auto kropka = nazwa.rfind('.');
  // A dot at position 0 is kept, so ".plan" stays ".plan" rather than becoming empty.
  if (kropka != std::string::npos && kropka != 0) nazwa.resize(kropka);
  return nazwa;
}

std::optional<char32_t> niedozwolonyZnak(const std::string& sciezka) {
  for (const char znak : sciezka) {
    const auto c = static_cast<unsigned char>(znak);
    // Bytes are tested one at a time, so bytes of multibyte UTF-8 (all 0x80 or above) never match;
    // the result is the raw byte value.
    if (c < 0x20 || std::strchr("<>\"|?*", znak) != nullptr) return static_cast<char32_t>(c);
  }
  return std::nullopt;
}

bool czyMagazynNazwy(const std::string& nazwaPliku, const std::string& nazwaMagazynu) {
  return !niedozwolonyZnak(nazwaPliku) && nazwaBezRozszerzenia(nazwaPliku) + "_fstore" == nazwaMagazynu;
}

}  // namespace velmora::pliki
