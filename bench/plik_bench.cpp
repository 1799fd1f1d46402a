// The project file: load, save and Save As of the 10,000-card project, the
// first two against the floor each is held to in the same run (a simdjson DOM
// parse of the same bytes; writing the same bytes with write + fsync +
// rename), and the memory and time of a load from 1,000 to 50,000 cards.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <simdjson.h>
#include <nlohmann/json.hpp>

#include "core/dokument.h"
#include "generator.h"
#include "pomiar_wczytania.h"
#include "projekt_historii.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using Zegar = std::chrono::steady_clock;

double sekundyOd(Zegar::time_point start) { return std::chrono::duration<double>(Zegar::now() - start).count(); }

// A project saved once in a folder of its own; removed at exit.
struct PlikProjektu {
  explicit PlikProjektu(const Dokument& d, const std::string& nazwa) {
    folder = fs::temp_directory_path() / ("velmora-bench-" + std::to_string(::getpid()) + "-" + nazwa);
    fs::create_directories(folder);
    sciezka = (folder / "projekt.velm").string();
    tekst = d.doTekstuJSON();
    std::ofstream(sciezka, std::ios::binary) << tekst;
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
  static PlikProjektu p(projektZHistoria(), "10k");
  return p;
}

// The floor of the load: the same bytes read and parsed to simdjson's DOM.
double sekundySimdjson(const std::string& sciezka) {
  simdjson::dom::parser parser;
  const auto start = Zegar::now();
  simdjson::padded_string tekst;
  if (simdjson::padded_string::load(sciezka).get(tekst)) return 0;
  simdjson::dom::element korzen;
  if (parser.parse(tekst).get(korzen)) return 0;
  benchmark::DoNotOptimize(korzen);
  return sekundyOd(start);
}

double sekundyNlohmann(const std::string& tekst) {
  const auto start = Zegar::now();
  benchmark::DoNotOptimize(nlohmann::json::parse(tekst));
  return sekundyOd(start);
}

// The floor of the save: the same bytes to a temporary file, flushed, renamed.
double sekundyZapisuBajtow(const std::string& sciezka, const std::string& tekst) {
  const auto start = Zegar::now();
  const std::string tymczasowy = sciezka + ".tmp";
  const int fd = ::open(tymczasowy.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return 0;
  const char* dane = tekst.data();
  std::size_t zostalo = tekst.size();
  while (zostalo > 0) {
    const ssize_t n = ::write(fd, dane, zostalo);
    if (n <= 0) break;
    dane += n;
    zostalo -= static_cast<std::size_t>(n);
  }
  ::fsync(fd);
  ::close(fd);
  std::rename(tymczasowy.c_str(), sciezka.c_str());
  return sekundyOd(start);
}

// Loads from the file in a fresh document, timed alone (freeing the previous
// project is not counted), paired with a simdjson parse of the same file.
void BM_WczytajProjekt(benchmark::State& stan) {
  PlikProjektu& p = plik();
  std::vector<std::u32string> ostrzezenia;
  double wczytanie = 0;
  double simd = 0;
  double nlohmann = 0;
  for (auto _ : stan) {
    stan.PauseTiming();
    auto d = std::make_unique<Dokument>(nullptr);
    ostrzezenia.clear();
    simd += sekundySimdjson(p.sciezka);
    nlohmann += sekundyNlohmann(p.tekst);
    stan.ResumeTiming();
    const auto start = Zegar::now();
    d->wczytajZPliku(p.sciezka, ostrzezenia);
    wczytanie += sekundyOd(start);
    stan.PauseTiming();
    d.reset();
    stan.ResumeTiming();
  }
  if (!ostrzezenia.empty()) stan.SkipWithError("the saved project loads with warnings");
  stan.counters["MB"] = static_cast<double>(p.tekst.size()) / 1e6;
  stan.counters["x_simdjson"] = wczytanie / simd;  // goal: at most 3
  stan.counters["x_nlohmann"] = wczytanie / nlohmann;
}
BENCHMARK(BM_WczytajProjekt)->Unit(benchmark::kMillisecond)->Iterations(5);

// The whole save (text, temporary file, fsync, rename) paired with writing
// the same bytes the same way.
void BM_ZapiszProjekt(benchmark::State& stan) {
  PlikProjektu& p = plik();
  Dokument& d = projektZHistoria();
  const std::string cel = (p.folder / "zapis.velm").string();
  const std::string wzor = (p.folder / "bajty.velm").string();
  double zapis = 0;
  double bajty = 0;
  for (auto _ : stan) {
    stan.PauseTiming();
    bajty += sekundyZapisuBajtow(wzor, p.tekst);
    stan.ResumeTiming();
    const auto start = Zegar::now();
    d.zapiszDoPliku(cel);
    zapis += sekundyOd(start);
  }
  stan.counters["MB"] = static_cast<double>(p.tekst.size()) / 1e6;
  stan.counters["x_zapis_bajtow"] = zapis / bajty;  // goal: at most 2
}
BENCHMARK(BM_ZapiszProjekt)->Unit(benchmark::kMillisecond)->Iterations(5);

// A Save As of the same project with a store of 200 small files: the copy,
// the mark and the file, each run to a name that holds nothing yet.
void BM_ZapiszJakoProjekt(benchmark::State& stan) {
  PlikProjektu& p = plik();
  Dokument& d = projektZHistoria();
  const fs::path zrodlo = p.folder / "zrodlo.velm";
  const fs::path magazyn = p.folder / "zrodlo_fstore";
  for (int i = 0; i < 200; ++i) {
    const fs::path plik = magazyn / std::to_string(1 + i % 20) / ("plik" + std::to_string(i));
    fs::create_directories(plik.parent_path());
    std::ofstream(plik, std::ios::binary) << std::string(4096, static_cast<char>('a' + i % 26));
  }
  const fs::path cel = p.folder / "jako.velm";
  for (auto _ : stan) {
    stan.PauseTiming();
    std::error_code ec;
    fs::remove(cel, ec);
    fs::remove_all(p.folder / "jako_fstore", ec);
    d.ustawSciezkePliku(zrodlo.string());
    stan.ResumeTiming();
    d.zapiszJako(cel.string());
  }
  stan.counters["MB"] = static_cast<double>(fs::file_size(cel)) / 1e6;
}
BENCHMARK(BM_ZapiszJakoProjekt)->Unit(benchmark::kMillisecond)->Iterations(8);

// The text alone, without the disk.
void BM_TekstProjektu(benchmark::State& stan) {
  Dokument& d = projektZHistoria();
  for (auto _ : stan) benchmark::DoNotOptimize(d.doTekstuJSON());
}
BENCHMARK(BM_TekstProjektu)->Unit(benchmark::kMillisecond)->Iterations(5);

// Resident and peak memory of this process, in bytes.
std::size_t wartoscStatusu(const char* pole) {
  std::ifstream status("/proc/self/status");
  std::string linia;
  while (std::getline(status, linia)) {
    if (linia.rfind(pole, 0) == 0) return std::stoull(linia.substr(std::string(pole).size())) * 1024;
  }
  return 0;
}

struct PomiarWczytania {
  double przed = 0;  // resident bytes before the load
  double po = 0;     // after it, the document still held
  double szczyt = 0;
  double sekundy = 0;
};

// The load in a fresh process of this program (see main.cpp).
bool zmierzWczytanie(const std::string& sciezka, PomiarWczytania& wynik) {
  int rura[2];
  if (::pipe(rura) != 0) return false;
  const std::string program = fs::read_symlink("/proc/self/exe").string();
  const pid_t dziecko = ::fork();
  if (dziecko < 0) return false;
  if (dziecko == 0) {
    ::dup2(rura[1], STDOUT_FILENO);
    ::close(rura[0]);
    ::close(rura[1]);
    ::execl(program.c_str(), program.c_str(), kArgumentPomiaru, sciezka.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(rura[1]);
  std::string tekst;
  char bufor[256];
  ssize_t n;
  while ((n = ::read(rura[0], bufor, sizeof bufor)) > 0) tekst.append(bufor, static_cast<std::size_t>(n));
  ::close(rura[0]);
  int stan = 0;
  ::waitpid(dziecko, &stan, 0);
  if (!WIFEXITED(stan) || WEXITSTATUS(stan) != 0) return false;
  return std::sscanf(tekst.c_str(), "%lf %lf %lf %lf", &wynik.przed, &wynik.po, &wynik.szczyt, &wynik.sekundy) == 4;
}

double mediana(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Memory and time of a load by project size, each load in a fresh process:
// cards N, comments 2N, links N/2, activities 10N (the 10,000-card project's
// proportions). Medians of the runs.
void BM_PamiecWczytania(benchmark::State& stan) {
  const auto karty = static_cast<std::uint32_t>(stan.range(0));
  std::unique_ptr<PlikProjektu> p;
  {
    zaladujTabeleAngielska();
    Dokument zrodlo(nullptr);
    ParametryGeneratora parametry;
    parametry.liczbaWpisow = karty;
    parametry.liczbaKomentarzy = 2 * karty;
    parametry.liczbaLinkow = karty / 2;
    parametry.liczbaAktywnosci = 10 * karty;
    wygenerujProjekt(zrodlo, parametry);
    p = std::make_unique<PlikProjektu>(zrodlo, std::to_string(karty));
  }
  const double rozmiar = static_cast<double>(p->tekst.size());
  std::string().swap(p->tekst);
  std::vector<double> rezydentna;
  std::vector<double> szczyt;
  std::vector<double> czas;
  for (auto _ : stan) {
    PomiarWczytania pomiar;
    if (!zmierzWczytanie(p->sciezka, pomiar)) {
      stan.SkipWithError("the measuring process failed");
      return;
    }
    stan.SetIterationTime(pomiar.sekundy);
    rezydentna.push_back(pomiar.po - pomiar.przed);
    szczyt.push_back(pomiar.szczyt - pomiar.przed);
    czas.push_back(pomiar.sekundy);
  }
  stan.counters["MB"] = rozmiar / 1e6;
  stan.counters["x_rezydentna"] = mediana(rezydentna) / rozmiar;  // goal: at most 2
  stan.counters["x_szczyt"] = mediana(szczyt) / rozmiar;          // goal: at most 2.5
  stan.counters["us_na_karte"] = mediana(czas) * 1e6 / karty;
  stan.counters["B_na_karte"] = mediana(rezydentna) / karty;
  stan.counters["B_pliku_na_karte"] = rozmiar / karty;
}
BENCHMARK(BM_PamiecWczytania)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(50000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

int zmierzWczytanieWTymProcesie(const char* sciezka) {
  Dokument d(nullptr);
  std::vector<std::u32string> ostrzezenia;
  const double przed = static_cast<double>(wartoscStatusu("VmRSS:"));
  const auto start = Zegar::now();
  try {
    d.wczytajZPliku(sciezka, ostrzezenia);
  } catch (const std::exception&) {
    return 1;
  }
  const double sekundy = sekundyOd(start);
  std::printf("%.0f %.0f %.0f %.6f\n", przed, static_cast<double>(wartoscStatusu("VmRSS:")),
              static_cast<double>(wartoscStatusu("VmHWM:")), sekundy);
  return ostrzezenia.empty() ? 0 : 2;
}

}  // namespace velmora
