#pragma once

// The whole board for the icon bar tests: a project whose six columns stand
// side by side in one window, so a card moved by a workflow button shows up
// in the column of its new state.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "core/dokument.h"
#include "core/flagi_wpisu_kody.h"
#include "core/wpis.h"
#include "support/glowne_okno_testowe.h"
#include "toolkit/gui/widgets/layouts.h"
#include "ui/gorny_pasek_ikon_szablonu_wpisu.h"
#include "ui/okno_wpisow.h"
#include "ui/szablon_widoku_wpisu_zwiniety.h"
#include "ui/widok_wpisu.h"
#include "ui_fixture.h"

namespace velmora::test {

class PasekIkonFixture : public UiFixture {
 public:
  void SetUp() override {
    UiFixture::SetUp();
    dokument_ = std::make_unique<Dokument>(&tablica_);
    dokument_->ustawFiltr(U"", 63);
    polaczenieOznaczen_ = dokument_->zmienionoZmodyfikowanieDokumentu.connect([this](bool) { ++oznaczenia_; });
  }

  void TearDown() override {
    UiFixture::TearDown();
    zapomnijKolumny();
    dokument_.reset();
  }

  Dokument& dokument() { return *dokument_; }
  // Times the project was marked modified since the last call.
  int oznaczeniaOdOstatniego() { return std::exchange(oznaczenia_, 0); }

  // A card in the given state, in the list of that state. Setting it up is
  // not counted as marking the project modified.
  Wpis* karta(std::uint64_t status, const std::u32string& tytul = U"Login screen") {
    Wpis* w = dokument_->zarejestrujNowyWpis(&dokument_->listaNowych);
    w->ustawTytul(tytul);
    if (status != 1) w->ustawStatus(status);
    oznaczenia_ = 0;
    return w;
  }

  // The six columns in one window, each showing its cards.
  tk::Window* pokazTablice(int szerokosc = 1800, int wysokosc = 700) {
    static constexpr const char* kKlucze[] = {"STORYLISTWIN_TITLE_NEW",         "STORYLISTWIN_TITLE_ACCEPTED",
                                              "STORYLISTWIN_TITLE_IN_PROGRESS", "STORYLISTWIN_TITLE_DONE",
                                              "STORYLISTWIN_TITLE_DELETED",     "STORYLISTWIN_TITLE_ARCHIVE"};
    auto rzad = std::make_unique<tk::HorizontalLayout>();
    rzad->setLayoutWidth(tk::kFill);
    rzad->setLayoutHeight(tk::kFill);
    for (std::size_t i = 0; i < 6; ++i) {
      const std::uint64_t kod = GlowneOknoTestowe::kKodyList[i];
      kolumny_[i] = rzad->add(
          std::make_unique<OknoWpisow>("kolumna" + std::to_string(i), kKlucze[i], *dokument_->listaDlaStatusu(kod)));
      tablica_.ustawKolumne(kod, kolumny_[i]);
    }
    okno_ = open(std::move(rzad), szerokosc, wysokosc);
    dokument_->filtrujWszystkieOkna();
    idle();
    oznaczenia_ = 0;
    return okno_;
  }

  // Closes the board's window; the project keeps its cards.
  void zamknijTablice() {
    if (okno_ && isOpenWindow(okno_)) okno_->close();
    idle();
    okno_ = nullptr;
    zapomnijKolumny();
  }

  // The column of a list's state code.
  OknoWpisow* kolumna(std::uint64_t kodListy) const {
    return static_cast<OknoWpisow*>(const_cast<GlowneOknoTestowe&>(tablica_).kolumnaWpisow(kodListy));
  }

  // The views of the card on the whole board, and the first of them.
  int liczbaWidokow(const Wpis* wpis) const {
    int n = 0;
    for (OknoWpisow* k : kolumny_) {
      for (int i = 0; i < k->liczbaWidokow(); ++i) n += k->widok(i)->wpis() == wpis;
    }
    return n;
  }
  WidokWpisu* widok(const Wpis* wpis) const {
    for (OknoWpisow* k : kolumny_) {
      for (int i = 0; i < k->liczbaWidokow(); ++i) {
        if (k->widok(i)->wpis() == wpis) return k->widok(i);
      }
    }
    return nullptr;
  }
  // The column code whose column shows the card, or 0.
  std::uint64_t kodKolumnyKarty(const Wpis* wpis) const {
    for (std::size_t i = 0; i < 6; ++i) {
      OknoWpisow* k = kolumny_[i];
      for (int j = 0; j < k->liczbaWidokow(); ++j) {
        if (k->widok(j)->wpis() == wpis) return GlowneOknoTestowe::kKodyList[i];
      }
    }
    return 0;
  }

  static GornyPasekIkonSzablonuWpisu* pasek(WidokWpisu* w) {
    auto* s = w ? dynamic_cast<SzablonWidokuWpisuZwiniety*>(w->szablon()) : nullptr;
    return s ? s->gornyPasek() : nullptr;
  }

 private:
  // The columns go with the board's window: the project then sees no board.
  void zapomnijKolumny() {
    kolumny_.fill(nullptr);
    tablica_.usunKolumny();
  }

  GlowneOknoTestowe tablica_;
  std::array<OknoWpisow*, 6> kolumny_{};  // in kKodyList order
  std::unique_ptr<Dokument> dokument_;
  tk::Connection polaczenieOznaczen_;
  tk::Window* okno_ = nullptr;
  int oznaczenia_ = 0;
};

}  // namespace velmora::test
