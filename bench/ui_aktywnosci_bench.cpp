// The activity log and the statistics window on the benchmark project with
// its 100,000 activities, headless, each step with the layout and drawing of
// the frame that shows it (and the deferred destruction of what it removed).
// Goals: opening the project's log under 100 ms, a keystroke in its text
// filter (filtering on every change) under 16 ms, a page switch under 5 ms,
// the statistics window open under 50 ms.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/dokument.h"
#include "core/konfiguracja.h"
#include "projekt_historii.h"
#include "toolkit/base/translator.h"
#include "toolkit/gui/app/application.h"
#include "toolkit/gui/app/render.h"
#include "toolkit/gui/app/window.h"
#include "toolkit/gui/widgets/edit_line.h"
#include "ui/okno_aktywnosci.h"
#include "ui/okno_statystyki.h"
#include "ui/uruchomienie.h"
#include "ui_aplikacja.h"

namespace velmora {
namespace {

void klatka() { tk::Application::instance().runUntilIdle(); }

// The parent the main window would be.
tk::Window* rodzic() {
  static tk::Window* okno = [] {
    przygotujAplikacjeUi();
    tk::Window* w = tk::Window::create(U"main", nullptr, tk::kWindowResizable, 1300, 700);
    w->show();
    klatka();
    return w;
  }();
  return okno;
}

OknoAktywnosci& log() {
  static OknoAktywnosci* o = [] {
    tk::Window* r = rodzic();
    return new OknoAktywnosci(700, 500, r, projektZHistoria());
  }();
  return *o;
}

void liczniki(benchmark::State& stan) {
  stan.counters["aktywnosci"] = static_cast<double>(projektZHistoria().aktywnosci.liczba());
  stan.counters["przefiltrowane"] = static_cast<double>(log().przefiltrowane().liczba());
  stan.counters["strony"] = static_cast<double>(log().liczbaStron());
}

// What the toolbar button does: the window built, shown, filtered, drawn.
void BM_LogOtwarcieProjektu(benchmark::State& stan) {
  OknoAktywnosci& o = log();
  for (auto _ : stan) {
    o.pokaz();
    o.pokazWszystkieAktywnosci();
    klatka();
    stan.PauseTiming();
    o.zamknij();
    klatka();
    stan.ResumeTiming();
  }
  o.pokaz();
  o.pokazWszystkieAktywnosci();
  klatka();
  if (const char* folder = std::getenv("TK_RENDER_DIR"); folder && *folder) {
    tk::saveWindowPng(*o.okno(), std::string(folder) + "/ui_aktywnosci_bench.png");
  }
  liczniki(stan);
}
BENCHMARK(BM_LogOtwarcieProjektu)->Unit(benchmark::kMillisecond);

// Keystrokes in the text filter while every change filters, page 1 shown
// again each time: the texts typed come from the step function.
template <typename Tekst>
void klawisze(benchmark::State& stan, Tekst tekst) {
  OknoAktywnosci& o = log();
  // Run alone, the log was built but never filled; after the language
  // benchmark it may be closed.
  if (!o.okno() || !o.okno()->isOpen() || !o.zrodlo()) {
    o.pokaz();
    o.pokazWszystkieAktywnosci();
  }
  konfiguracja()->filtrujTylkoPoKliknieciu = false;
  auto* filtr = o.okno()->mainWidget()->findById<tk::EditLine>("_elFiltrTekstowy");
  // The first word typed builds every record's search text once (see
  // BM_LogFiltrPierwszeSlowo); the keystrokes measured come after it.
  filtr->setText(U"x");
  klatka();
  std::uint64_t krok = 0;
  for (auto _ : stan) {
    filtr->setText(tekst(krok++));
    klatka();
  }
  liczniki(stan);
  filtr->setText(U"");
  klatka();
}
// Two texts in turn: the log keeps the result of each.
void naPrzemian(benchmark::State& stan, const std::u32string& a, const std::u32string& b) {
  klawisze(stan, [&](std::uint64_t krok) { return krok % 2 == 0 ? a : b; });
}
// Typing on within a word and deleting the letter again: a few records keep passing.
void BM_LogFiltrKolejnaLitera(benchmark::State& stan) { naPrzemian(stan, U"start", U"starte"); }
// From no filter to a letter almost every record holds: the page stays.
void BM_LogFiltrPierwszaLitera(benchmark::State& stan) { naPrzemian(stan, U"", U"e"); }
// A word no record holds, and back to none: the page emptied and built anew.
void BM_LogFiltrNicIWszystko(benchmark::State& stan) { naPrzemian(stan, U"", U"zzzz"); }
// A letter changed inside the word, so that no kept result narrows it: the
// whole history tested again on each step. "start", "stbrt", ...: none holds
// another, and more of them than the log keeps.
void BM_LogFiltrZmianaWSlowie(benchmark::State& stan) {
  klawisze(stan, [](std::uint64_t krok) { return std::u32string(U"st") + char32_t(U'a' + krok % 23) + U"rt"; });
}
// The first word typed after the log opens on a fresh project: the records'
// search texts are built then (a language change builds them again).
void BM_LogFiltrPierwszeSlowo(benchmark::State& stan) {
  OknoAktywnosci& o = log();
  if (!o.okno()) o.pokaz();
  o.pokazWszystkieAktywnosci();
  auto* filtr = o.okno()->mainWidget()->findById<tk::EditLine>("_elFiltrTekstowy");
  auto& tlumacz = tk::Translator::instance();
  for (auto _ : stan) {
    stan.PauseTiming();
    tlumacz.setLanguage(tlumacz.language() == "en" ? "pl" : "en");
    filtr->setText(U"");
    klatka();
    stan.ResumeTiming();
    filtr->setText(U"s");
    klatka();
  }
  tlumacz.setLanguage("en");
  filtr->setText(U"");
  klatka();
  liczniki(stan);
}
BENCHMARK(BM_LogFiltrPierwszeSlowo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LogFiltrKolejnaLitera)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LogFiltrPierwszaLitera)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LogFiltrNicIWszystko)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LogFiltrZmianaWSlowie)->Unit(benchmark::kMillisecond);

// Next and previous page in turn: 25 new rows each time.
void BM_LogPrzelaczenieStrony(benchmark::State& stan) {
  OknoAktywnosci& o = log();
  // Run alone, the log was built but never filled; after the language
  // benchmark it may be closed.
  if (!o.okno() || !o.okno()->isOpen() || !o.zrodlo()) {
    o.pokaz();
    o.pokazWszystkieAktywnosci();
  }
  o.wypelnijStrone(1);
  klatka();
  bool naprzod = false;
  for (auto _ : stan) {
    naprzod = !naprzod;
    naprzod ? o.onNastepnaStrona() : o.onPoprzedniaStrona();
    klatka();
  }
  liczniki(stan);
}
BENCHMARK(BM_LogPrzelaczenieStrony)->Unit(benchmark::kMillisecond);

// What the toolbar button does the first time: the statistics recomputed,
// the window built and shown with its table and charts, drawn.
void BM_StatystykiOtwarcie(benchmark::State& stan) {
  if (OknoAktywnosci& o = log(); o.okno()) {
    o.zamknij();
    klatka();
  }
  tk::Window* r = rodzic();
  for (auto _ : stan) {
    auto okno = std::make_unique<OknoStatystyki>(700, 500, r, projektZHistoria());
    okno->pokaz();
    klatka();
    stan.PauseTiming();
    okno.reset();
    klatka();
    stan.ResumeTiming();
  }
  stan.counters["karty"] = static_cast<double>(projektZHistoria().liczbaWpisow());
}
BENCHMARK(BM_StatystykiOtwarcie)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora
