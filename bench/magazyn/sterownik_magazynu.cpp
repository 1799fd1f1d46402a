// One project operation per run, for tracing the paths it touches:
//
//   velmora_store_driver new <file>              an empty project
//   velmora_store_driver open <file>
//   velmora_store_driver save <file>             open, then save to itself
//   velmora_store_driver saveas <file> <new file>  open, then Save As
//
// Right before the operation itself it asks the kernel about the path
// "/.velmora-store-driver/<operation>", which exists nowhere: a trace reader
// counts from that call on, leaving out the open that a save needs first.

#include <unistd.h>

#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "core/dokument.h"

namespace {

constexpr char kUzycie[] = "usage: %s new|open|save <file>\n       %s saveas <file> <new file>\n";

void znacznik(std::string_view operacja) {
  const std::string sciezka = "/.velmora-store-driver/" + std::string(operacja);
  (void)::access(sciezka.c_str(), F_OK);
}

void otworz(velmora::Dokument& d, const std::string& plik) {
  std::vector<std::u32string> ostrzezenia;
  d.wczytajZPliku(plik, ostrzezenia);
  if (!ostrzezenia.empty()) std::fprintf(stderr, "%zu warnings while opening %s\n", ostrzezenia.size(), plik.c_str());
}

int przebieg(int argc, char** argv) {
  const std::string_view operacja = argc > 1 ? argv[1] : "";
  const int potrzebne = operacja == "saveas" ? 4 : 3;
  if (argc != potrzebne || (operacja != "new" && operacja != "open" && operacja != "save" && operacja != "saveas")) {
    std::fprintf(stderr, kUzycie, argv[0], argv[0]);
    return 2;
  }
  const std::string plik = argv[2];
  velmora::Dokument d(nullptr);
  if (operacja == "new") {
    znacznik(operacja);
    d.zapiszDoPliku(plik);
  } else if (operacja == "open") {
    znacznik(operacja);
    otworz(d, plik);
  } else if (operacja == "save") {
    otworz(d, plik);
    znacznik(operacja);
    d.zapiszDoPliku(plik);
  } else {
    otworz(d, plik);
    znacznik(operacja);
    const std::vector<std::string> pominiete = d.zapiszJako(argv[3]);
    for (const auto& p : pominiete) std::fprintf(stderr, "skipped %s\n", p.c_str());
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return przebieg(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "velmora_store_driver: %s\n", e.what());
    return 1;
  }
}
