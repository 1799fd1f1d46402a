// The expanded card, headless, in a New column of 400 x 900: unfolding and
// folding a card of 200 checklist items and 500 comments (each within a
// frame, 16 ms), ticking one of its items (2 ms), and a column page of 20
// expanded cards drawn again (8 ms). Every step includes the deferred
// destruction, layout and drawing of the frame that shows it.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "core/dokument.h"
#include "core/flagi_wpisu.h"
#include "core/globalna_lista_komentarzy.h"
#include "core/globalna_lista_linkow.h"
#include "core/lista_kontrolna.h"
#include "core/wpis.h"
#include "toolkit/gui/app/application.h"
#include "toolkit/gui/app/render.h"
#include "toolkit/gui/app/window.h"
#include "toolkit/gui/widgets/check_box.h"
#include "ui/okno_wpisow.h"
#include "ui/szablon_widoku_wpisu_rozwiniety.h"
#include "ui/widok_elementu_listy_kontrolnej.h"
#include "ui/widok_listy_kontrolnej.h"
#include "ui/widok_wpisu.h"
#include "ui_aplikacja.h"

namespace velmora {
namespace {

// A project whose board is its New column alone, in a window of its own.
class Kolumna : public InterfejsGlownegoOkna {
 public:
  Kolumna() : dokument(this) {}

  void pokaz() {
    auto k = std::make_unique<OknoWpisow>("oknoNowe", "STORYLISTWIN_TITLE_NEW", dokument.listaNowych);
    kolumna = k.get();
    okno = tk::Window::create(U"karta", nullptr, tk::kWindowResizable, 400, 900);
    okno->setMainWidget(std::move(k));
    dokument.ustawFiltr(U"", WSZYSTKIE_TYPY_WPISU);
    dokument.filtrujOknoNowych();
    okno->show();
    klatka();
  }

  // A picture of what was measured, for a person to look at.
  void obraz(const char* nazwa) {
    if (const char* folder = std::getenv("TK_RENDER_DIR"); folder && *folder) {
      tk::saveWindowPng(*okno, std::string(folder) + "/" + nazwa + ".png");
    }
  }

  InterfejsKolumnyWpisow* kolumnaWpisow(std::uint64_t kod) override { return kod == 1 ? kolumna : nullptr; }
  void zamknijOknaKart() override {}

  static void klatka() { tk::Application::instance().runUntilIdle(); }

  // Before the project, which asks for its column while it is built.
  OknoWpisow* kolumna = nullptr;
  tk::Window* okno = nullptr;
  Dokument dokument;
};

Wpis* nowaKarta(Dokument& d, int n, std::size_t elementy, std::size_t komentarze, std::size_t linki) {
  Wpis* w = d.zarejestrujNowyWpis(&d.listaNowych);
  w->ustawTytul(U"Karta " + std::u32string(1, U'A' + static_cast<char32_t>(n % 26)) + U" z pełną treścią");
  w->ustawOpis(U"Opis karty, który zajmuje kilka wierszy w rozwiniętej karcie, bo jest dość długi, aby się zawinąć.");
  for (std::size_t i = 0; i < elementy; ++i) {
    w->listaKontrolna().dodajElement(U"Punkt listy kontrolnej numer " + std::u32string(1, U'0' + i % 10));
  }
  for (std::size_t i = 0; i < komentarze; ++i) {
    d.komentarze.utworzKomentarz(w, U"Komentarz do karty, w dwóch\nwierszach tekstu.");
  }
  for (std::size_t i = 0; i < linki; ++i) d.linki.utworzLink(w, 1, U"example.org/strona", U"Strona projektu");
  return w;
}

// One card with 200 items and 500 comments, first in its column.
Kolumna& duzaKarta() {
  static Kolumna* k = [] {
    przygotujAplikacjeUi();
    auto* kolumna = new Kolumna();
    nowaKarta(kolumna->dokument, 0, 200, 500, 2);
    kolumna->pokaz();
    return kolumna;
  }();
  return *k;
}

WidokWpisu* pierwszyWidok(Kolumna& k) { return k.kolumna->widok(0); }

void BM_KartaRozwiniecie(benchmark::State& stan) {
  Kolumna& k = duzaKarta();
  WidokWpisu* widok = pierwszyWidok(k);
  for (auto _ : stan) {
    widok->rozwin();
    Kolumna::klatka();
    stan.PauseTiming();
    widok->zwin();
    Kolumna::klatka();
    stan.ResumeTiming();
  }
}

void BM_KartaZwiniecie(benchmark::State& stan) {
  Kolumna& k = duzaKarta();
  WidokWpisu* widok = pierwszyWidok(k);
  for (auto _ : stan) {
    stan.PauseTiming();
    widok->rozwin();
    Kolumna::klatka();
    stan.ResumeTiming();
    widok->zwin();
    Kolumna::klatka();
  }
}

// A click on the third item's check box, ticking and unticking in turn: the
// record, the card's date, the modified mark, the header and the frame.
void BM_KartaZaznaczenieElementu(benchmark::State& stan) {
  Kolumna& k = duzaKarta();
  WidokWpisu* widok = pierwszyWidok(k);
  widok->rozwin();
  Kolumna::klatka();
  k.obraz("ui_karta_bench");
  auto* szablon = static_cast<SzablonWidokuWpisuRozwiniety*>(widok->szablon());
  auto* element = static_cast<WidokElementuListyKontrolnej*>(szablon->listaKontrolna()->child(2));
  tk::CheckBox* pole = element->poleWyboru();
  const tk::Rect r = pole->visibleRect();
  for (auto _ : stan) {
    tk::MouseEvent e;
    e.x = r.x + 8;
    e.y = r.y + r.h / 2;
    e.button = tk::MouseButton::Left;
    e.action = tk::MouseAction::Press;
    e.buttons = tk::buttonBit(tk::MouseButton::Left);
    tk::Application::instance().deliverMouse(k.okno, e);
    e.action = tk::MouseAction::Release;
    e.buttons = 0;
    tk::Application::instance().deliverMouse(k.okno, e);
    Kolumna::klatka();
  }
  stan.counters["zaznaczone"] = static_cast<double>(widok->wpis()->listaKontrolna().liczbaZaznaczonych());
  stan.counters["aktywnosci"] = static_cast<double>(k.dokument.aktywnosci.liczba());
  widok->zwin();
  Kolumna::klatka();
}

// A page of 20 expanded cards, each with a description, 5 items, 2 comments
// and 2 links, drawn again whole.
void BM_KolumnaRozwinietychRysowanie(benchmark::State& stan) {
  static Kolumna* k = [] {
    przygotujAplikacjeUi();
    auto* kolumna = new Kolumna();
    for (int i = 0; i < 20; ++i) nowaKarta(kolumna->dokument, i, 5, 2, 2);
    kolumna->pokaz();
    for (int i = 0; i < kolumna->kolumna->liczbaWidokow(); ++i) kolumna->kolumna->widok(i)->rozwin();
    Kolumna::klatka();
    kolumna->obraz("ui_kolumna_rozwinietych_bench");
    return kolumna;
  }();
  for (auto _ : stan) {
    k->okno->requestRedraw();
    k->okno->update();
  }
  stan.counters["karty"] = k->kolumna->liczbaWidokow();
}

BENCHMARK(BM_KartaRozwiniecie)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KartaZwiniecie)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KartaZaznaczenieElementu)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KolumnaRozwinietychRysowanie)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora
