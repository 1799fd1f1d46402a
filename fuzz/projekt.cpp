// Loads arbitrary bytes as a project file. A load may fail or warn, never
// crash; a project that loaded must save to a text that loads back to the
// same text.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "core/dokument.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dane, std::size_t rozmiar) {
  static velmora::Dokument dokument(nullptr);
  std::vector<std::u32string> ostrzezenia;
  try {
    dokument.wczytajZTekstu(std::string(reinterpret_cast<const char*>(dane), rozmiar), ostrzezenia);
  } catch (const std::exception&) {
    return 0;
  }
  const std::string zapis = dokument.doTekstuJSON();
  ostrzezenia.clear();
  dokument.wczytajZTekstu(zapis, ostrzezenia);
  if (!ostrzezenia.empty() || dokument.doTekstuJSON() != zapis) __builtin_trap();
  return 0;
}
