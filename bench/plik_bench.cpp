#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/dokument.h"
#include "projekt_historii.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using Zegar = std::chrono::steady_clock;

// The benchmark project saved once; removed at exit.
struct PlikProjektu {
  PlikProjektu() {
    folder = fs::temp_directory_path() / ("velmora-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    sciezka = (folder / "projekt.velm").string();
    projektZHistoria().zapiszDoPliku(sciezka);
    std::ifstream plik(sciezka, std::ios::binary);
    tekst.assign(std::istreambuf_iterator<char>(plik), {});
  }
  ~PlikProjektu() {
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
  fs::path folder;
  std::string sciezka;
  std::string tekst;
};

PlikProjektu& plik() {
  static PlikProjektu p;
  return p;
}

double sekundyParsowania(const std::string& tekst) {
  constexpr int kPowtorzenia = 3;
  const auto start = Zegar::now();
  for (int i = 0; i < kPowtorzenia; ++i) benchmark::DoNotOptimize(nlohmann::json::parse(tekst));
  return std::chrono::duration<double>(Zegar::now() - start).count() / kPowtorzenia;
}

// Opening the project in a fresh document (freeing the previous project is
// not counted).
void BM_WczytajProjekt(benchmark::State& stan) {
  PlikProjektu& p = plik();
  std::vector<std::u32string> ostrzezenia;
  double razem = 0;
  std::uint32_t aktywnosci = 0;
  for (auto _ : stan) {
    stan.PauseTiming();
    auto d = std::make_unique<Dokument>(nullptr);
    ostrzezenia.clear();
    stan.ResumeTiming();
    const auto start = Zegar::now();
    d->wczytajZPliku(p.sciezka, ostrzezenia);
    razem += std::chrono::duration<double>(Zegar::now() - start).count();
    stan.PauseTiming();
    aktywnosci = d->aktywnosci.liczba();
    d.reset();
    stan.ResumeTiming();
  }
  if (!ostrzezenia.empty()) stan.SkipWithError("the saved project loads with warnings");
  const double wczytanie = razem / static_cast<double>(stan.iterations());
  stan.counters["MB"] = static_cast<double>(p.tekst.size()) / 1e6;
  stan.counters["aktywnosci"] = static_cast<double>(aktywnosci);
  // Load time as a multiple of a bare parse of the same text.
  stan.counters["x_parse"] = wczytanie / sekundyParsowania(p.tekst);
}
BENCHMARK(BM_WczytajProjekt)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ParsujJson(benchmark::State& stan) {
  PlikProjektu& p = plik();
  for (auto _ : stan) benchmark::DoNotOptimize(nlohmann::json::parse(p.tekst));
  stan.SetBytesProcessed(static_cast<std::int64_t>(stan.iterations()) * static_cast<std::int64_t>(p.tekst.size()));
}
BENCHMARK(BM_ParsujJson)->Unit(benchmark::kMillisecond)->Iterations(5);

// The whole save: building the text, the temporary file, fsync and rename.
void BM_ZapiszProjekt(benchmark::State& stan) {
  PlikProjektu& p = plik();
  Dokument& d = projektZHistoria();
  const std::string cel = (p.folder / "zapis.velm").string();
  for (auto _ : stan) d.zapiszDoPliku(cel);
  stan.counters["MB"] = static_cast<double>(p.tekst.size()) / 1e6;
}
BENCHMARK(BM_ZapiszProjekt)->Unit(benchmark::kMillisecond)->Iterations(5);

// The text alone, without the disk.
void BM_TekstProjektu(benchmark::State& stan) {
  Dokument& d = projektZHistoria();
  for (auto _ : stan) benchmark::DoNotOptimize(d.doTekstuJSON());
}
BENCHMARK(BM_TekstProjektu)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace velmora
