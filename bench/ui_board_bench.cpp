// The board on the 10,000-card project, headless: six columns of 20 card
// views in a 1600 x 900 window, alone and inside the program's main window. Each step must fit in one frame (16 ms):
// switching a page, refiltering all six columns after a keystroke, a full
// redraw. Every step includes the deferred destruction of the views it
// removed and the layout and drawing of the frame that shows it.

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/zasoby.h"
#include "core/dokument.h"
#include "core/flagi_wpisu_kody.h"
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
#include "toolkit/gui/widgets/buttons.h"
#include "toolkit/gui/widgets/edit_line.h"
#include "ui/glowne_okno.h"
#include "ui/kontrolki.h"
#include "ui/okno_edytuj_wpis.h"
#include "ui/okno_nowy_wpis.h"
#include "ui/okno_wpisow.h"
#include "ui/uruchomienie.h"
#include "ui/widok_wpisu.h"
#include "ui_aplikacja.h"

namespace velmora {
namespace {

class Tablica : public InterfejsGlownegoOkna {
 public:
  static constexpr std::array<std::pair<const char*, std::uint64_t>, 6> kKolumny{
      {{"STORYLISTWIN_TITLE_ARCHIVE", LISTA_ARCHIWUM},
       {"STORYLISTWIN_TITLE_DONE", LISTA_ZROBIONE},
       {"STORYLISTWIN_TITLE_IN_PROGRESS", LISTA_W_TRAKCIE},
       {"STORYLISTWIN_TITLE_ACCEPTED", LISTA_ZAAKCEPTOWANE},
       {"STORYLISTWIN_TITLE_NEW", LISTA_NOWE},
       {"STORYLISTWIN_TITLE_DELETED", LISTA_USUNIETE}}};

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
    przygotujAplikacjeUi();
    return new Tablica();
  }();
  return *t;
}

// The program's own main window with the project opened from a file, as a
// user opens it.
GlowneOkno& glowneOkno() {
  static GlowneOkno* g = [] {
    przygotujAplikacjeUi();
    const std::string plik = (std::filesystem::temp_directory_path() / "velmora_ui_board_bench.velm").string();
    {
      Dokument projekt(nullptr);
      wygenerujProjekt(projekt);
      projekt.zapiszDoPliku(plik);
    }
    auto* okno = new GlowneOkno(1600, 900, {"velmora_bench"});
    okno->pokaz();
    okno->wczytajProjekt(plik);
    std::filesystem::remove(plik);
    tk::Application::instance().runUntilIdle();
    if (const char* folder = std::getenv("TK_RENDER_DIR"); folder && *folder) {
      tk::saveWindowPng(*okno->okno(), std::string(folder) + "/ui_board_bench_main.png");
    }
    return okno;
  }();
  return *g;
}

void klawisz(tk::Window* okno, tk::KeyAction akcja, int kod, std::u32string tekst = {}) {
  tk::KeyEvent e;
  e.action = akcja;
  e.key = kod;
  e.text = std::move(tekst);
  tk::Application::instance().deliverKey(okno, e);
}

void klik(tk::Window* okno, tk::Widget* cel) {
  const tk::Rect r = cel->visibleRect();
  tk::MouseEvent e;
  e.x = r.x + r.w / 2;
  e.y = r.y + r.h / 2;
  e.button = tk::MouseButton::Left;
  e.action = tk::MouseAction::Press;
  e.buttons = tk::buttonBit(tk::MouseButton::Left);
  tk::Application::instance().deliverMouse(okno, e);
  e.action = tk::MouseAction::Release;
  e.buttons = 0;
  tk::Application::instance().deliverMouse(okno, e);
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

// In the main window: a click on the New column's next or previous button.
void BM_GlowneOknoPrzelaczenieStrony(benchmark::State& stan) {
  GlowneOkno& g = glowneOkno();
  auto* nowe = static_cast<OknoWpisow*>(g.widgetKolumny(4));
  for (auto _ : stan) {
    klik(g.okno(), nowe->biezacaStrona() == 1 ? nowe->przyciskNastepnaStrona() : nowe->przyciskPoprzedniaStrona());
    tk::Application::instance().runUntilIdle();
  }
  stan.counters["strony"] = nowe->liczbaStron();
}

// In the main window: one key in the filter editor ("serw" + "e", then
// Backspace), which refilters all six columns.
void BM_GlowneOknoKlawiszWFiltrze(benchmark::State& stan) {
  GlowneOkno& g = glowneOkno();
  auto* filtr = g.findById<tk::EditLine>("elFiltrTekstowy");
  g.okno()->setFocus(filtr);
  filtr->setText(std::u32string(U"serw"));
  tk::Application::instance().runUntilIdle();
  bool dopisz = true;
  for (auto _ : stan) {
    if (dopisz) {
      klawisz(g.okno(), tk::KeyAction::Text, 0, U"e");
    } else {
      klawisz(g.okno(), tk::KeyAction::Down, SDLK_BACKSPACE);
      klawisz(g.okno(), tk::KeyAction::Up, SDLK_BACKSPACE);
    }
    dopisz = !dopisz;
    tk::Application::instance().runUntilIdle();
  }
  filtr->setText(std::u32string());
  tk::Application::instance().runUntilIdle();
}

// The main window drawn again whole.
void BM_GlowneOknoPelneRysowanie(benchmark::State& stan) {
  GlowneOkno& g = glowneOkno();
  for (auto _ : stan) {
    g.okno()->requestRedraw();
    g.okno()->update();
  }
}

// ---- card drag and drop and the card windows, in the main window

void mysz(tk::Window* okno, tk::MouseAction akcja, tk::MouseButton przycisk, unsigned wcisniete, int x, int y) {
  tk::MouseEvent e;
  e.action = akcja;
  e.button = przycisk;
  e.buttons = wcisniete;
  e.x = x;
  e.y = y;
  tk::Application::instance().deliverMouse(okno, e);
}

constexpr unsigned kLewy = tk::buttonBit(tk::MouseButton::Left);

// Presses on the first card of a column and moves past the threshold.
void zacznijPrzeciaganie(GlowneOkno& g, int kolumna) {
  auto* k = static_cast<OknoWpisow*>(g.widgetKolumny(kolumna));
  const tk::Rect r = k->widok(0)->rect();
  const int x = r.x + 2;
  const int y = r.y + r.h / 2;
  mysz(g.okno(), tk::MouseAction::Press, tk::MouseButton::Left, kLewy, x, y);
  mysz(g.okno(), tk::MouseAction::Move, tk::MouseButton::None, kLewy, x + 30, y + 30);
  tk::Application::instance().runUntilIdle();
}

// One pointer move while a card is dragged, with the frame that shows it.
void BM_GlowneOknoRuchPodczasPrzeciagania(benchmark::State& stan) {
  GlowneOkno& g = glowneOkno();
  zacznijPrzeciaganie(g, 4);
  int i = 0;
  for (auto _ : stan) {
    mysz(g.okno(), tk::MouseAction::Move, tk::MouseButton::None, kLewy, 400 + (i % 200), 300 + (i % 100));
    tk::Application::instance().runUntilIdle();
    ++i;
  }
  mysz(g.okno(), tk::MouseAction::Release, tk::MouseButton::Left, 0, 10, 10);
  tk::Application::instance().runUntilIdle();
}

// A card dropped on another column: state change, estimate repair, both
// columns refiltered, the frame drawn. New to In progress and back, in turn.
void BM_GlowneOknoUpuszczenieWInnejKolumnie(benchmark::State& stan) {
  GlowneOkno& g = glowneOkno();
  bool doWTrakcie = true;
  for (auto _ : stan) {
    stan.PauseTiming();
    zacznijPrzeciaganie(g, doWTrakcie ? 4 : 2);
    const tk::Rect cel = static_cast<OknoWpisow*>(g.widgetKolumny(doWTrakcie ? 2 : 4))->przewijacz()->rect();
    mysz(g.okno(), tk::MouseAction::Move, tk::MouseButton::None, kLewy, cel.x + cel.w / 2, cel.y + 5);
    tk::Application::instance().runUntilIdle();
    stan.ResumeTiming();
    mysz(g.okno(), tk::MouseAction::Release, tk::MouseButton::Left, 0, cel.x + cel.w / 2, cel.y + 5);
    tk::Application::instance().runUntilIdle();
    doWTrakcie = !doWTrakcie;
  }
}

// Opening the new-card window (built afresh each time) and its first frame.
void BM_GlowneOknoOtwarcieNowegoWpisu(benchmark::State& stan) {
  GlowneOkno& g = glowneOkno();
  for (auto _ : stan) {
    g.pokazNowyWpis(8);
    tk::Application::instance().runUntilIdle();
    stan.PauseTiming();
    g.oknoNowyWpis()->zamknij();
    tk::Application::instance().runUntilIdle();
    stan.ResumeTiming();
  }
}

// Opening a card's edit window (built and filled afresh each time).
void BM_GlowneOknoOtwarcieEdycji(benchmark::State& stan) {
  GlowneOkno& g = glowneOkno();
  Wpis* wpis = static_cast<OknoWpisow*>(g.widgetKolumny(4))->widok(0)->wpis();
  for (auto _ : stan) {
    OknoEdytujWpis* okno = g.oknaEdycjiWpisu().pokazDla(wpis);
    tk::Application::instance().runUntilIdle();
    stan.PauseTiming();
    okno->zamknij();
    tk::Application::instance().runUntilIdle();
    stan.ResumeTiming();
  }
  g.oknaEdycjiWpisu().zamknijWszystkie();
}

BENCHMARK(BM_TablicaPrzelaczenieStrony)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TablicaFiltrKolejnaLitera)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TablicaFiltrPierwszaLitera)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TablicaFiltrWszystkieWidokiOdNowa)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TablicaPelneRysowanie)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TablicaPelnyUklad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GlowneOknoPrzelaczenieStrony)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GlowneOknoKlawiszWFiltrze)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GlowneOknoPelneRysowanie)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GlowneOknoRuchPodczasPrzeciagania)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GlowneOknoUpuszczenieWInnejKolumnie)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GlowneOknoOtwarcieNowegoWpisu)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GlowneOknoOtwarcieEdycji)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora
