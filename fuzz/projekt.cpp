// Loads arbitrary bytes as a project file. A load may fail or warn, never
// crash; a project that loaded must save to a text that loads back to the
// same text.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "core/aktywnosc.h"
#include "core/dokument.h"
#include "toolkit/base/translator.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dane, std::size_t rozmiar) {
  static velmora::Dokument dokument(nullptr);
  std::vector<std::u32string> ostrzezenia;
  try {
    dokument.wczytajZTekstu(std::string(reinterpret_cast<const char*>(dane), rozmiar), ostrzezenia);
  } catch (const std::exception&) {
    return 0;
  }
  const std::string zapis = dokument.doTekstuJSON();
  // Activities whose card is gone are saved without "story_id", so reading
  // the save warns once for each of them, and for nothing else.
  std::vector<std::u32string> oczekiwane;
  for (std::uint32_t i = 0; i < dokument.aktywnosci.liczba(); ++i) {
    const auto* a = dynamic_cast<const velmora::AktywnoscWpisu*>(dokument.aktywnosci.aktywnosc(i));
    if (a == nullptr || a->wpis() != nullptr) continue;
    const std::string id = std::to_string(a->id());
    oczekiwane.push_back(tk::fill(tk::tr("ACTIVITY_JSON_LOAD_ERROR_NO_STORY_ID_IN_ACTIVITY_WITH_ID_%s"),
                                  {std::u32string(id.begin(), id.end())}));
  }
  ostrzezenia.clear();
  dokument.wczytajZTekstu(zapis, ostrzezenia);
  if (ostrzezenia != oczekiwane || dokument.doTekstuJSON() != zapis) __builtin_trap();
  return 0;
}
