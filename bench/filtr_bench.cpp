#include <benchmark/benchmark.h>

#include "core/dokument.h"
#include "generator.h"

namespace velmora {
namespace {

// One project of 10,000 cards shared by the filter benchmarks.
Dokument& projekt() {
  static Dokument* dokument = [] {
    zaladujTabeleAngielska();
    auto* d = new Dokument(nullptr);
    wygenerujProjekt(*d);
    return d;
  }();
  return *dokument;
}

void filtruj(benchmark::State& stan, const std::u32string& tekst) {
  Dokument& d = projekt();
  d.ustawFiltr(tekst, WSZYSTKIE_TYPY_WPISU);
  d.filtrujWszystkieOkna();  // the first filtering builds the cards' search texts
  for (auto _ : stan) {
    d.ustawFiltr(tekst, WSZYSTKIE_TYPY_WPISU);
    d.filtrujWszystkieOkna();
    benchmark::DoNotOptimize(d.przefiltrowane(d.listaNowych).data());
  }
  std::size_t trafienia = 0;
  for (const auto* l : {&d.listaArchiwum, &d.listaZrobionych, &d.listaWToku, &d.listaZaakceptowanych, &d.listaNowych,
                        &d.listaUsunietych}) {
    trafienia += d.przefiltrowane(*l).size();
  }
  stan.counters["karty"] = static_cast<double>(d.liczbaWpisow());
  stan.counters["trafienia"] = static_cast<double>(trafienia);
}

// Typing two words: the first is common, the second narrows.
void BM_FiltrDwaSlowa(benchmark::State& stan) { filtruj(stan, U"login serwer"); }
// The worst case: the first word is nowhere, so every text of every card is searched.
void BM_FiltrBezTrafien(benchmark::State& stan) { filtruj(stan, U"zzzz qqqq"); }
// A word found only in the translated names, and a date.
void BM_FiltrNazwaIData(benchmark::State& stan) { filtruj(stan, U"release 2021"); }

BENCHMARK(BM_FiltrDwaSlowa)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FiltrBezTrafien)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FiltrNazwaIData)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora
