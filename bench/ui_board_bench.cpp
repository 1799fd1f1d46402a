// The board on the 10,000-card project: six columns of 20 card views in a
// 1600 x 900 window, headless. Each step must fit in one frame (16 ms):
// switching a page, refiltering all six columns after a keystroke, a full
// redraw. Every step includes the deferred destruction of the views it
// removed and the layout and drawing of the frame that shows it.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "app/zasoby.h"
#include "core/dokument.h"
#include "core/konfiguracja.h"
#include "generator.h"
#include "toolkit/base/resources.h"
#include "toolkit/base/translator.h"
#include "toolkit/gui/app/application.h"
#include "toolkit/gui/app/entry.h"
#include "toolkit/gui/app/render.h"
#include "toolkit/gui/app/window.h"
#include "toolkit/gui/theme/theme.h"
#include "toolkit/gui/theme/units.h"
#include "ui/kontrolki.h"
#include "ui/okno_wpisow.h"
#include "ui/uruchomienie.h"

namespace velmora {
namespace {

class Tablica : public InterfejsGlownegoOkna {
 public:
  static constexpr std::array<std::pair<const char*, std::uint64_t>, 6> kKolumny{{{"STORYLISTWIN_TITLE_ARCHIVE", 256},
                                                                                  {"STORYLISTWIN_TITLE_DONE", 64},
                                                                                  {"STORYLISTWIN_TITLE_IN_PROGRESS", 8},
                                                                                  {"STORYLISTWIN_TITLE_ACCEPTED", 2},
                                                                                  {"STORYLISTWIN_TITLE_NEW", 1},
                                                                                  {"STORYLISTWIN_TITLE_DELETED", 128}}};

  Tablica() : dokument(this) {
    wygenerujProjekt(dokument);
    auto pasek = std::make_unique<PasekOkienWpisow>("pasek");
    pasek->setLayoutWidth(tk::kFill);
    pasek->setLayoutHeight(tk::kFill);
    for (std::size_t i = 0; i < kKolumny.size(); ++i) {
      kolumny[i] = pasek->add(
          std::make_unique<OknoWpisow>("kolumna", kKolumny[i].first, *dokument.listaDlaStatusu(kKolumny[i].second)));
    }
    okno = tk::Window::create(U"board", nullptr, tk::kWindowResizable, 1600, 900);
    okno->setMainWidget(std::move(pasek));
    dokument.ustawFiltr(U"", WSZYSTKIE_TYPY_WPISU);
    dokument.filtrujWszystkieOkna();
    okno->show();
    tk::Application::instance().runUntilIdle();
    // A picture of the board measured, for a person to look at.
    if (const char* folder = std::getenv("TK_RENDER_DIR"); folder && *folder) {
      tk::saveWindowPng(*okno, std::string(folder) + "/ui_board_bench.png");
    }
  }

  InterfejsKolumnyWpisow* kolumnaWpisow(std::uint64_t kod) override {
    for (std::size_t i = 0; i < kKolumny.size(); ++i) {
      if (kKolumny[i].second == kod) return kolumny[i];
    }
    return nullptr;
  }
  void zamknijOknaKart() override {}

  // What follows an event: deferred destruction, layout and drawing.
  void klatka() { tk::Application::instance().runUntilIdle(); }

  std::array<OknoWpisow*, 6> kolumny{};
  Dokument dokument;
  tk::Window* okno = nullptr;
};

Tablica& tablica() {
  static Tablica* t = [] {
    tk::setFatalErrorBoxEnabled(false);
    static tk::Application aplikacja;
    zarejestrujZasoby(zasobyWbudowane());
    tk::Translator::instance().setTableSource([](const std::string& nazwa) -> std::optional<std::string> {
      const tk::EmbeddedResource* e = tk::ResourceRegistry::instance().findFile(nazwa);
      if (!e) return std::nullopt;
      return std::string(e->data);
    });
    tk::Translator::instance().setLanguage("en");
    static Konfiguracja k;
    ustawKonfiguracje(&k);
    aplikacja.setDpiOverride(96);
    tk::setTheme("theme_ciemny");
    tk::themeChanged();
    return new Tablica();
  }();
  return *t;
}

// Next and previous page of the New column, in turn: 20 new views each time.
void BM_TablicaPrzelaczenieStrony(benchmark::State& stan) {
  Tablica& t = tablica();
  OknoWpisow* nowe = t.kolumny[4];
  std::uint32_t strona = 1;
  for (auto _ : stan) {
    strona = strona == 1 ? 2 : 1;
    strona == 2 ? nowe->onNastepnaStrona(nullptr) : nowe->onPoprzedniaStrona(nullptr);
    t.klatka();
  }
  stan.counters["strony"] = nowe->liczbaStron();
}

// One keystroke in the board filter: the text changes, all six columns are
// refilled and show their page again.
void filtrowanie(benchmark::State& stan, const std::u32string& a, const std::u32string& b) {
  Tablica& t = tablica();
  bool pierwszy = false;
  for (auto _ : stan) {
    pierwszy = !pierwszy;
    t.dokument.ustawFiltr(pierwszy ? a : b, WSZYSTKIE_TYPY_WPISU);
    t.dokument.filtrujWszystkieOkna();
    t.klatka();
  }
  t.dokument.ustawFiltr(U"", WSZYSTKIE_TYPY_WPISU);
  t.dokument.filtrujWszystkieOkna();
  t.klatka();
}

// Typing on within a word: most pages keep their views.
void BM_TablicaFiltrKolejnaLitera(benchmark::State& stan) { filtrowanie(stan, U"serw", U"serwe"); }
// From no filter to a common letter: many pages change.
void BM_TablicaFiltrPierwszaLitera(benchmark::State& stan) { filtrowanie(stan, U"", U"l"); }
// The worst keystroke: every view goes, then every page is built anew.
void BM_TablicaFiltrWszystkieWidokiOdNowa(benchmark::State& stan) { filtrowanie(stan, U"", U"zzzz"); }

// The whole window drawn again, as after an expose.
void BM_TablicaPelneRysowanie(benchmark::State& stan) {
  Tablica& t = tablica();
  for (auto _ : stan) {
    t.okno->requestRedraw();
    t.okno->update();
  }
}

// Restyled, measured, laid out and drawn again, as after a theme or language change.
void BM_TablicaPelnyUklad(benchmark::State& stan) {
  Tablica& t = tablica();
  for (auto _ : stan) {
    t.okno->refreshAll();
    t.okno->update();
  }
}

BENCHMARK(BM_TablicaPrzelaczenieStrony)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TablicaFiltrKolejnaLitera)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TablicaFiltrPierwszaLitera)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TablicaFiltrWszystkieWidokiOdNowa)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TablicaPelneRysowanie)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TablicaPelnyUklad)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora
