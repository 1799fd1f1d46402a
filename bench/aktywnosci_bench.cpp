#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/dokument.h"
#include "core/globalna_lista_aktywnosci.h"
#include "core/statystyki_projektu.h"
#include "generator.h"
#include "projekt_historii.h"

namespace velmora {

Dokument& projektZHistoria() {
  static Dokument* dokument = [] {
    zaladujTabeleAngielska();
    auto* d = new Dokument(nullptr);
    wygenerujProjekt(*d);
    return d;
  }();
  return *dokument;
}

namespace {

void liczniki(benchmark::State& stan, const Dokument& d) {
  stan.counters["karty"] = static_cast<double>(d.liczbaWpisow());
  stan.counters["komentarze"] = static_cast<double>(d.komentarze.liczba());
  stan.counters["aktywnosci"] = static_cast<double>(d.aktywnosci.liczba());
}

// Runs after every change of the project: must stay far below a millisecond.
void BM_PrzeliczPodstawoweStatystyki(benchmark::State& stan) {
  Dokument& d = projektZHistoria();
  for (auto _ : stan) {
    d.statystyki.przeliczPodstawoweStatystyki();
    benchmark::DoNotOptimize(d.statystyki.postepProcent());
  }
  liczniki(stan, d);
}
BENCHMARK(BM_PrzeliczPodstawoweStatystyki);

// What the statistics window and the report run.
void BM_PrzeliczWszystkieStatystyki(benchmark::State& stan) {
  Dokument& d = projektZHistoria();
  for (auto _ : stan) {
    d.statystyki.przeliczWszystko();
    benchmark::DoNotOptimize(d.statystyki.sredniaDziennaKart());
  }
  liczniki(stan, d);
}
BENCHMARK(BM_PrzeliczWszystkieStatystyki)->Unit(benchmark::kMicrosecond);

// The activity log filtering the whole history as one types.
void filtrujHistorie(benchmark::State& stan, const std::vector<std::u32string>& slowa) {
  Dokument& d = projektZHistoria();
  const GlobalnaListaAktywnosci& h = d.aktywnosci;
  std::size_t trafienia = 0;
  for (auto _ : stan) {
    trafienia = 0;
    for (std::uint32_t i = 0; i < h.liczba(); ++i) {
      trafienia += h.aktywnosc(i)->pasujeDoFiltra(slowa, WSZYSTKIE_TYPY_WPISU, WSZYSTKIE_TYPY_AKTYWNOSCI);
    }
    benchmark::DoNotOptimize(trafienia);
  }
  liczniki(stan, d);
  stan.counters["trafienia"] = static_cast<double>(trafienia);
}
void BM_FiltrHistoriiBezSlow(benchmark::State& stan) { filtrujHistorie(stan, {}); }
void BM_FiltrHistoriiJednoSlowo(benchmark::State& stan) { filtrujHistorie(stan, {U"started"}); }
BENCHMARK(BM_FiltrHistoriiBezSlow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FiltrHistoriiJednoSlowo)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora
