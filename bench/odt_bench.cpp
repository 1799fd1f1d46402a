/*
 * Benchmarks ODT export of one card with a long history and of the whole project's state report,
 * each once in memory and once written to a file. Each fixture is a function-local static built on
 * its first call, which comes before the timed loop, so building it is never timed. The card, the
 * report project and the output folder are then shared by every later run of these benchmarks.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/dokument.h"
#include "core/komentarz.h"
#include "core/lista_kontrolna.h"
#include "core/obsluga_odt.h"
#include "core/statystyki_projektu.h"
#include "core/wpis.h"
#include "generator.h"
#include "projekt_historii.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// A card with 1,000 activities of mixed kinds and 200 comments.
struct DuzaKarta {
  DuzaKarta() {
    zaladujTabeleAngielska();
    wpis = dokument.zarejestrujNowyWpis(&dokument.listaWToku);
    wpis->ustawTytul(U"Eksport karty z długą historią <&>");
    wpis->ustawOpis(U"Opis karty\nz kilkoma liniami\ni polskimi literami: zażółć gęślą jaźń");
    const DataCzas d = DataCzas::teraz();
    for (int i = 0; i < 200; ++i) {
      Komentarz* k = dokument.komentarze.utworzKomentarz(
          wpis, U"Komentarz numer " + std::u32string(1, U'A' + i % 26) + U"\nz drugą linią & znakami <specjalnymi>");
      dokument.aktywnosci.dodajDodanoKomentarz(d, wpis, k);
    }
    // The loop stops on the card's activity count, not on i, so whatever the comment loop above
    // added counts toward the 1,000.
    for (int i = 0; dokument.aktywnosci.liczba() < 1000; ++i) {
      switch (i % 4) {
        case 0:
          dokument.aktywnosci.dodajZmienionoTytul(d, wpis, U"Stary tytuł", U"Nowy tytuł");
          break;
        case 1:
          dokument.aktywnosci.dodajZmienionoStatus(d, wpis, 1, 8);
          break;
        case 2:
          dokument.aktywnosci.dodajZmienionoAktualneOszacowanie(d, wpis, 16, 8);
          break;
        default: {
          ElementListyKontrolnej* e = wpis->listaKontrolna().dodajElement(U"Punkt listy kontrolnej");
          dokument.aktywnosci.dodajDodanoElementListyKontrolnej(d, wpis, e);
        }
      }
    }
  }
  Dokument dokument{nullptr};
  Wpis* wpis = nullptr;
};

DuzaKarta& duzaKarta() {
  static DuzaKarta k;
  return k;
}

struct Folder {
  // The process id in the name keeps two runs of the benchmarks at once from sharing one folder.
  Folder() : sciezka(fs::temp_directory_path() / ("velmora-bench-odt-" + std::to_string(::getpid()))) {
    fs::create_directories(sciezka);
  }
  ~Folder() {
    // The error_code overload keeps a failed removal from throwing out of a destructor at program
    // exit.
    std::error_code ec;
    fs::remove_all(sciezka, ec);
  }
  fs::path sciezka;
};

Folder& folder() {
  static Folder f;
  return f;
}

Dokument& projektRaportu() {
  // The lambda runs once, so the statistics are recomputed only on the first call and the report
  // benchmarks time the export alone.
  static Dokument& d = []() -> Dokument& {
    Dokument& p = projektZHistoria();
    p.statystyki.przeliczWszystko();
    return p;
  }();
  return d;
}

// The whole export without the disk: body, both documents, the package.
void BM_EksportKarty(benchmark::State& stan) {
  DuzaKarta& k = duzaKarta();
  std::size_t bajty = 0;
  for (auto _ : stan) {
    ObslugaODT odt;
    odt.eksportujWpis(*k.wpis);
    // Only the last iteration's package size survives into the kB counter.
    bajty = odt.paczka().size();
  }
  stan.counters["aktywnosci"] = static_cast<double>(k.wpis->listaAktywnosci().liczba());
  stan.counters["komentarze"] = static_cast<double>(k.wpis->liczbaKomentarzy());
  stan.counters["kB"] = static_cast<double>(bajty) / 1e3;
}
BENCHMARK(BM_EksportKarty)->Unit(benchmark::kMillisecond);

// The same with the file written (temporary file, fsync, rename).
void BM_EksportKartyDoPliku(benchmark::State& stan) {
  DuzaKarta& k = duzaKarta();
  const std::string cel = (folder().sciezka / "karta.odt").string();
  for (auto _ : stan) {
    ObslugaODT odt;
    odt.eksportujWpis(*k.wpis);
    // Each iteration writes to the same path, replacing the previous iteration's file.
    odt.zapiszPlik(cel);
  }
}
BENCHMARK(BM_EksportKartyDoPliku)->Unit(benchmark::kMillisecond);

// The report of the 10,000-card project from its recomputed statistics.
void BM_RaportProjektu(benchmark::State& stan) {
  Dokument& d = projektRaportu();
  std::size_t bajty = 0;
  for (auto _ : stan) {
    ObslugaODT odt;
    odt.eksportujRaportStanuProjektu(d);
    bajty = odt.paczka().size();
  }
  stan.counters["karty"] = static_cast<double>(d.liczbaWpisow());
  stan.counters["kB"] = static_cast<double>(bajty) / 1e3;
}
BENCHMARK(BM_RaportProjektu)->Unit(benchmark::kMillisecond);

void BM_RaportProjektuDoPliku(benchmark::State& stan) {
  Dokument& d = projektRaportu();
  const std::string cel = (folder().sciezka / "raport.odt").string();
  for (auto _ : stan) {
    ObslugaODT odt;
    odt.eksportujRaportStanuProjektu(d);
    odt.zapiszPlik(cel);
  }
}
BENCHMARK(BM_RaportProjektuDoPliku)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora
