#include <benchmark/benchmark.h>

#include <cstring>

#include "pomiar_wczytania.h"

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], velmora::kArgumentPomiaru) == 0) {
    return velmora::zmierzWczytanieWTymProcesie(argv[2]);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
