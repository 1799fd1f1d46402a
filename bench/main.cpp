#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <string_view>

#include "core/dokument.h"
#include "pomiar_wczytania.h"
#include "projekt_historii.h"

// `velmora_bench --write-project=PATH` saves the benchmarks' project with its
// history (about 117 MB) and exits, so that the program itself can be timed on it.
// `velmora_bench <measure argument> PATH` loads PATH in this fresh process and
// reports its time and memory (the load benchmark's child).
int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], velmora::kArgumentPomiaru) == 0) {
    return velmora::zmierzWczytanieWTymProcesie(argv[2]);
  }
  constexpr std::string_view kZapisz = "--write-project=";
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg.substr(0, kZapisz.size()) != kZapisz) continue;
    try {
      velmora::projektZHistoria().zapiszDoPliku(std::string(arg.substr(kZapisz.size())));
    } catch (const std::exception& e) {
      std::fprintf(stderr, "%s\n", e.what());
      return 1;
    }
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
