#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/dokument.h"
#include "core/globalna_lista_aktywnosci.h"
#include "core/statystyki_projektu.h"
#include "generator.h"
#include "projekt_historii.h"
#include "toolkit/base/translator.h"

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
std::size_t filtruj(const GlobalnaListaAktywnosci& h, const std::vector<std::u32string>& slowa) {
  std::size_t trafienia = 0;
  for (std::uint32_t i = 0; i < h.liczba(); ++i) {
    trafienia += h.aktywnosc(i)->pasujeDoFiltra(slowa, WSZYSTKIE_TYPY_WPISU, WSZYSTKIE_TYPY_AKTYWNOSCI);
  }
  return trafienia;
}

void filtrujHistorie(benchmark::State& stan, const std::vector<std::u32string>& slowa) {
  Dokument& d = projektZHistoria();
  const GlobalnaListaAktywnosci& h = d.aktywnosci;
  std::size_t trafienia = filtruj(h, slowa);  // the first filtering builds the records' search texts
  for (auto _ : stan) {
    trafienia = filtruj(h, slowa);
    benchmark::DoNotOptimize(trafienia);
  }
  liczniki(stan, d);
  stan.counters["trafienia"] = static_cast<double>(trafienia);
}
void BM_FiltrHistoriiBezSlow(benchmark::State& stan) { filtrujHistorie(stan, {}); }
void BM_FiltrHistoriiJednoSlowo(benchmark::State& stan) { filtrujHistorie(stan, {U"started"}); }
// "card" is in nearly every type text, so the second word is looked for in
// almost every record.
void BM_FiltrHistoriiDwaSlowa(benchmark::State& stan) { filtrujHistorie(stan, {U"card", U"started"}); }
BENCHMARK(BM_FiltrHistoriiBezSlow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FiltrHistoriiJednoSlowo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FiltrHistoriiDwaSlowa)->Unit(benchmark::kMillisecond);

// The first filtering after a change of language builds every search text
// again (the language is switched outside the timing).
void BM_FiltrHistoriiPoZmianieJezyka(benchmark::State& stan) {
  Dokument& d = projektZHistoria();
  const GlobalnaListaAktywnosci& h = d.aktywnosci;
  auto& tlumacz = tk::Translator::instance();
  std::size_t trafienia = 0;
  for (auto _ : stan) {
    stan.PauseTiming();
    tlumacz.setLanguage(tlumacz.language() == "en" ? "pl" : "en");
    stan.ResumeTiming();
    trafienia = filtruj(h, {U"started"});
    benchmark::DoNotOptimize(trafienia);
  }
  tlumacz.setLanguage("en");
  liczniki(stan, d);
}
BENCHMARK(BM_FiltrHistoriiPoZmianieJezyka)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora
