// Dragging folded cards with the left button: within a column to reorder it,
// onto another column to change the card's state (estimates repaired first
// where the target column needs them). During a drag the card's view lives in
// the drag layer above the board.

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "core/data_czas.h"
#include "core/dokument.h"
#include "core/flagi_wpisu_kody.h"
#include "core/globalna_lista_wpisow.h"
#include "core/konfiguracja.h"
#include "core/wpis.h"
#include "toolkit/gui/app/window.h"
#include "ui/glowne_okno.h"
#include "ui/glowne_okno_tablica.h"
#include "ui/okno_wpisow.h"
#include "ui/widok_wpisu.h"

namespace velmora {

namespace {

// A drag starts only when the pointer is more than this far away in x or y.
constexpr int kProgPrzenoszenia = 10;
// With "show what is under the cursor" the view keeps off the pointer by this much.
constexpr int kOdsuniecieOdKursora = 15;

// Estimate flags: 1 is "to evaluate", 2 is 0 points.
constexpr std::uint64_t kNieoszacowane = 1;
constexpr std::uint64_t kZeroPunktow = 2;

// Board order of the columns: Archive 0, Done 1, In progress 2, Accepted 3, New 4, Deleted 5.
constexpr int kArchiwum = 0;
constexpr int kZrobione = 1;
constexpr int kWTrakcie = 2;
constexpr int kZaakceptowane = 3;
constexpr int kNowe = 4;
constexpr int kUsuniete = 5;

bool pokazCoPodKursorem() {
  const Konfiguracja* konf = konfiguracja();
  return konf && konf->pokazCoPodKursorem;
}

}  // namespace

OknoWpisow* TablicaGlownegoOkna::kolumnaPodPunktem(int x, int y) const {
  static constexpr int kKolejnosc[] = {kNowe, kZaakceptowane, kWTrakcie, kZrobione, kArchiwum, kUsuniete};
  for (int i : kKolejnosc) {
    OknoWpisow* kolumna = kolumny_[std::size_t(i)].get();
    if (kolumna && kolumna->isShown() && kolumna->rect().contains(x, y)) return kolumna;
  }
  return nullptr;
}

WidokWpisu* TablicaGlownegoOkna::przenoszonyWidok() const { return przenoszenie_ ? trzymany_.get() : nullptr; }

void TablicaGlownegoOkna::zapomnijPrzenoszenie() {
  wcisniety_ = false;
  przenoszenie_ = false;
  trzymany_.reset();
  kolumnaZrodlowa_.reset();
  indeksZrodlowy_ = -1;
}

void TablicaGlownegoOkna::przerwijPrzenoszenie() {
  if (!trzymany_.get() && !przenoszenie_) {
    wcisniety_ = false;
    return;
  }
  WidokWpisu* widok = przenoszonyWidok();
  OknoWpisow* zrodlo = kolumnaZrodlowa_.get();
  const int indeks = indeksZrodlowy_;
  const bool wDragu = przenoszenie_;
  // Cleared before the view moves: putting it back may reach the project.
  zapomnijPrzenoszenie();
  if (tk::Window* okno = glowne_.okno(); wDragu && okno) okno->setCursor(tk::CursorShape::Arrow);
  tk::Widget* warstwa = warstwaPrzenoszenia_.get();
  if (!widok || !warstwa || !zrodlo) return;
  std::unique_ptr<tk::Widget> w = warstwa->remove(widok);
  if (!w) return;
  zrodlo->wstawWidok(std::unique_ptr<WidokWpisu>(static_cast<WidokWpisu*>(w.release())), indeks);
  if (tk::Window* okno = glowne_.okno()) okno->requestRedraw();
}

bool TablicaGlownegoOkna::naMysz(const tk::MouseEvent& e) {
  const int x = e.x;
  const int y = e.y;
  // The toolkit took the pointer away (a modal window, the focus gone):
  // the same as a drop outside every column.
  if (e.action == tk::MouseAction::Cancel) {
    przerwijPrzenoszenie();
    return true;
  }
  if (!e.leftOnly()) wcisniety_ = false;

  if (e.action == tk::MouseAction::Move) {
    WidokWpisu* widok = trzymany_.get();
    if (!wcisniety_ || !widok) return true;
    if (!przenoszenie_) {
      odleglosci_ = {std::abs(x - punktWcisniecia_.x), std::abs(y - punktWcisniecia_.y)};
      if (odleglosci_.y <= kProgPrzenoszenia && odleglosci_.x <= kProgPrzenoszenia) return true;
      // The board may have been refilled since the press: take the view from
      // where it is now, and give up when it has left the column.
      OknoWpisow* zrodlo = kolumnaZrodlowa_.get();
      const int indeks = zrodlo ? zrodlo->indeksWidoku(widok) : -1;
      std::unique_ptr<WidokWpisu> odlaczony = indeks >= 0 ? zrodlo->odlaczWidokNa(indeks) : nullptr;
      tk::Widget* warstwa = warstwaPrzenoszenia_.get();
      if (!odlaczony || !warstwa) {
        zapomnijPrzenoszenie();
        return true;
      }
      indeksZrodlowy_ = indeks;
      przenoszenie_ = true;
      warstwa->add(std::move(odlaczony));
      if (tk::Window* okno = glowne_.okno(); okno && !pokazCoPodKursorem()) okno->setCursor(tk::CursorShape::Hand);
    }
    if (pokazCoPodKursorem()) {
      widok->ustawPozycje(x + kOdsuniecieOdKursora, y + kOdsuniecieOdKursora);
    } else {
      widok->ustawPozycje(x - przesuniecieChwytu_.x, y - przesuniecieChwytu_.y);
    }
    return true;
  }

  if (e.action == tk::MouseAction::Press && e.button == tk::MouseButton::Left && !trzymany_.get()) {
    wcisniety_ = true;
    punktWcisniecia_ = {x, y};
    OknoWpisow* kolumna = glowne_.kolumnaPodPunktem(x, y);
    WidokWpisu* widok = kolumna ? kolumna->widokWPunkcie(x, y) : nullptr;
    // Expanded cards are not dragged.
    if (widok && widok->czyZwiniety()) {
      trzymany_ = widok;
      const tk::Rect r = widok->rect();
      przesuniecieChwytu_ = {x - r.x, y - r.y};
      przenoszenie_ = false;
      if (tk::Window* okno = glowne_.okno()) okno->setCursor(tk::CursorShape::Arrow);
      odleglosci_ = {0, 0};
      kolumnaZrodlowa_ = kolumna;
      indeksZrodlowy_ = kolumna->indeksWidoku(widok);
    }
    return true;
  }

  if (e.leftOnly()) return true;
  wcisniety_ = false;
  if (tk::Window* okno = glowne_.okno()) okno->setCursor(tk::CursorShape::Arrow);
  if (przenoszenie_ && trzymany_.get()) {
    upusc(x, y);
  } else {
    // A plain click changes nothing.
    zapomnijPrzenoszenie();
  }
  return true;
}

void TablicaGlownegoOkna::upusc(int x, int y) {
  OknoWpisow* cel = glowne_.kolumnaPodPunktem(x, y);
  tk::Widget* warstwa = warstwaPrzenoszenia_.get();
  if (!cel || !warstwa) {
    przerwijPrzenoszenie();
    return;
  }
  WidokWpisu* widok = trzymany_.get();
  OknoWpisow* zrodlo = kolumnaZrodlowa_.get();
  std::unique_ptr<tk::Widget> w = warstwa->remove(widok);
  // Idle before the project is touched: its refills reach kolumnaWpisow.
  zapomnijPrzenoszenie();
  if (!w) return;
  std::unique_ptr<WidokWpisu> upuszczony(static_cast<WidokWpisu*>(w.release()));
  if (cel == zrodlo) {
    WidokWpisu* pod = cel->widokWPunkcie(x, y);
    const bool gorna = pod && pod->czyWGornejPolowie(x, y);
    Wpis* wpis = upuszczony->wpis();
    GlobalnaListaWpisow& lista = cel->lista();
    if (pod) {
      const int i = cel->indeksWidoku(pod);
      Wpis* wzgledem = pod->wpis();
      cel->wstawWidok(std::move(upuszczony), gorna ? i : i + 1);
      if (gorna) {
        lista.przesunPrzed(wpis, wzgledem);
      } else {
        lista.przesunZa(wpis, wzgledem);
      }
    } else {
      WidokWpisu* ostatni = cel->ostatniWidok();
      Wpis* poprzedni = ostatni ? ostatni->wpis() : nullptr;
      cel->dodajWidok(std::move(upuszczony));
      if (poprzedni) {
        lista.przesunZa(wpis, poprzedni);
      } else if (lista.liczba() > 0 && lista.wpis(lista.liczba() - 1) != wpis) {
        lista.przesunZa(wpis, lista.wpis(lista.liczba() - 1));
      }
    }
    dokument_.filtrujOknoWpisu(&lista);
    dokument_.oznaczZmodyfikowany();
  } else {
    upuscWInnejKolumnie(std::move(upuszczony), zrodlo, cel, x, y);
  }
  if (tk::Window* okno = glowne_.okno()) okno->requestRedraw();
}

void TablicaGlownegoOkna::upuscWInnejKolumnie(std::unique_ptr<WidokWpisu> widok, OknoWpisow* zrodlo, OknoWpisow* cel,
                                              int x, int y) {
  Wpis* wpis = widok->wpis();
  // The card under the point, kept as a card: the refills below may replace its view.
  WidokWpisu* pod = cel->widokWPunkcie(x, y);
  Wpis* wzgledem = pod ? pod->wpis() : nullptr;
  const bool gorna = pod && pod->czyWGornejPolowie(x, y);
  if (pod) {
    const int i = cel->indeksWidoku(pod);
    cel->wstawWidok(std::move(widok), gorna ? i : i + 1);
  } else {
    cel->dodajWidok(std::move(widok));
  }
  if (!wpis) return;

  const int indeksCelu = indeksKolumny(cel);
  GlobalnaListaAktywnosci& aktywnosci = dokument_.aktywnosci;
  const DataCzas teraz = DataCzas::teraz();

  if (indeksCelu == kArchiwum || indeksCelu == kZrobione || indeksCelu == kWTrakcie) {
    const bool zakonczony = indeksCelu != kWTrakcie;
    const std::uint64_t poczatkowe = wpis->oszacowanie();
    const std::uint64_t aktualne = wpis->aktualneOszacowanie();
    if (poczatkowe == kNieoszacowane && aktualne == kNieoszacowane) {
      aktywnosci.dodajZmienionoPoczatkoweOszacowanie(teraz, wpis, kNieoszacowane, kZeroPunktow);
      aktywnosci.dodajZmienionoAktualneOszacowanie(teraz, wpis, kNieoszacowane, kZeroPunktow);
      wpis->ustawOszacowanie(kZeroPunktow);
      wpis->ustawAktualneOszacowanie(kZeroPunktow);
      wpis->ustawDateModyfikacji(teraz);
    } else if (poczatkowe == kNieoszacowane) {
      aktywnosci.dodajZmienionoPoczatkoweOszacowanie(teraz, wpis, kNieoszacowane, aktualne);
      wpis->ustawOszacowanie(aktualne);
      wpis->ustawDateModyfikacji(teraz);
    } else if (aktualne == kNieoszacowane) {
      const std::uint64_t nowe = zakonczony ? kZeroPunktow : poczatkowe;
      aktywnosci.dodajZmienionoAktualneOszacowanie(teraz, wpis, kNieoszacowane, nowe);
      wpis->ustawAktualneOszacowanie(nowe);
      wpis->ustawDateModyfikacji(teraz);
    }
    // Finished work has nothing left to do.
    if (zakonczony && wpis->aktualneOszacowanie() != kZeroPunktow) {
      aktywnosci.dodajZmienionoAktualneOszacowanie(teraz, wpis, wpis->aktualneOszacowanie(), kZeroPunktow);
      wpis->ustawAktualneOszacowanie(kZeroPunktow);
      wpis->ustawDateModyfikacji(teraz);
    }
  }

  std::uint64_t status = STATUS_NOWY;
  switch (indeksCelu) {
    case kArchiwum:
      status = STATUS_ZARCHIWIZOWANY;
      break;
    case kZrobione:
      status = STATUS_ZAKONCZONY;
      break;
    case kWTrakcie:
      status = STATUS_ROZPOCZETY;
      break;
    case kZaakceptowane:
      status = wpis->oszacowanie() == kNieoszacowane ? STATUS_DO_OSZACOWANIA : STATUS_NIEROZPOCZETY;
      break;
    case kNowe:
      status = STATUS_NOWY;
      break;
    case kUsuniete:
      status = STATUS_USUNIETY;
      break;
    default:
      return;
  }
  aktywnosci.dodajZmienionoStatus(teraz, wpis, wpis->status(), status);
  wpis->ustawStatus(status);
  wpis->ustawDateModyfikacji(teraz);

  GlobalnaListaWpisow& lista = cel->lista();
  if (wzgledem && wzgledem != wpis) {
    if (gorna) {
      lista.przesunPrzed(wpis, wzgledem);
    } else {
      lista.przesunZa(wpis, wzgledem);
    }
  }
  dokument_.filtrujOknoWpisu(&lista);
  if (zrodlo) dokument_.filtrujOknoWpisu(&zrodlo->lista());
  dokument_.oznaczZmodyfikowany();
}

}  // namespace velmora
