// The help window, headless at 96 DPI, on two generated pages of 100
// paragraphs and 4 pictures each. Each step must fit in one frame (16 ms):
// switching to the other page, and a resize of the window that re-wraps the
// shown page. Both include the layout and drawing of the frame; the resize
// also the window's new backbuffer, so the re-wrap is measured on its own too.

#include <benchmark/benchmark.h>

#include <climits>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "app/zasoby.h"
#include "core/konfiguracja.h"
#include "toolkit/base/resources.h"
#include "toolkit/base/translator.h"
#include "toolkit/gui/app/application.h"
#include "toolkit/gui/app/entry.h"
#include "toolkit/gui/app/render.h"
#include "toolkit/gui/app/window.h"
#include "toolkit/gui/theme/theme.h"
#include "ui/okno_pomoc.h"
#include "ui/uruchomienie.h"
#include "ui_aplikacja.h"

namespace velmora {
namespace {

constexpr const char* kObrazy[] = {"doc_pl_dodaj_karte", "doc_int_filter", "doc_pl_okno_o_projekcie",
                                   "doc_pl_karta_rozwinieta"};

// A page as the help pages are written: headings, 100 paragraphs of a few
// wrapped lines with list items among them, 4 centred pictures, blank lines.
std::string stronaTestowa(int numer) {
  std::string t = "Strona " + std::to_string(numer) + "\n##TYT#1#Strona " + std::to_string(numer) + "\n";
  for (int i = 0; i < 100; ++i) {
    if (i % 25 == 0) {
      t += "##TYT#2#Rozdział " + std::to_string(i / 25 + 1) + "\n";
      t += std::string("##IMG#C#") + kObrazy[i / 25] + "\n\n";
    }
    t += i % 5 == 4 ? "- " : "";
    t += "Akapit " + std::to_string(i) +
         ": karta kanban przechodzi przez listy tablicy od nowych do zrobionych, a każda jej zmiana trafia do "
         "listy aktywności projektu, skąd można ją później odczytać razem z datą i opisem zmiany.\n";
    if (i % 10 == 9) t += "\n";
  }
  return t;
}

struct Pomoc {
  Pomoc() {
    przygotujAplikacjeUi();
    okno = std::make_unique<OknoPomoc>(1320, 600, nullptr, nullptr, [](const std::string& id) {
      if (id == "pomoc_en_01") return std::optional<std::string>(stronaTestowa(1));
      if (id == "pomoc_en_02") return std::optional<std::string>(stronaTestowa(2));
      return std::optional<std::string>();
    });
    okno->pokaz(nullptr);
    klatka();
    if (const char* folder = std::getenv("TK_RENDER_DIR"); folder && *folder) {
      tk::saveWindowPng(*okno->okno(), std::string(folder) + "/ui_pomoc_bench.png");
    }
  }
  void klatka() {
    tk::Application::instance().runUntilIdle();
    okno->okno()->update();
  }
  std::unique_ptr<OknoPomoc> okno;
};

Pomoc& pomoc() {
  static Pomoc* p = new Pomoc();
  return *p;
}

// Page 1, page 2, page 1 ...: every widget of the page made, measured, laid out and drawn.
void BM_PomocPrzelaczenieStrony(benchmark::State& stan) {
  Pomoc& p = pomoc();
  std::uint32_t strona = 0;
  for (auto _ : stan) {
    strona = 1 - strona;
    p.okno->pokazStrone(strona);
    p.klatka();
  }
  stan.counters["widgety"] = p.okno->zawartoscStrony()->childCount();
}

// The window narrower and wider in turn: the shown page wraps again at the new width.
void BM_PomocZmianaRozmiaru(benchmark::State& stan) {
  Pomoc& p = pomoc();
  p.okno->pokazStrone(0);
  p.klatka();
  bool waskie = false;
  for (auto _ : stan) {
    waskie = !waskie;
    p.okno->okno()->setRect(INT_MIN, INT_MIN, waskie ? 1000 : 1320, 600);
    p.klatka();
  }
  p.okno->okno()->setRect(INT_MIN, INT_MIN, 1320, 600);
  p.klatka();
}

// The re-wrap alone: the window's widget tree measured and laid out at the
// two widths in turn, without the new backbuffer and full redraw of a resize.
void BM_PomocPonowneZawijanie(benchmark::State& stan) {
  Pomoc& p = pomoc();
  p.okno->pokazStrone(0);
  p.klatka();
  tk::Widget* korzen = p.okno->okno()->mainWidget();
  bool waskie = false;
  for (auto _ : stan) {
    waskie = !waskie;
    korzen->requestLayout();
    korzen->measureAndLayout(tk::Rect(0, 0, waskie ? 1000 : 1320, 600));
  }
  p.okno->okno()->relayout();
  p.klatka();
}

BENCHMARK(BM_PomocPrzelaczenieStrony)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PomocZmianaRozmiaru)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PomocPonowneZawijanie)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora
