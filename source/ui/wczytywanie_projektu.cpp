#include "ui/wczytywanie_projektu.h"

#include <atomic>
#include <exception>

#include "toolkit/base/utf.h"
#include "toolkit/gui/app/application.h"

namespace velmora {

namespace {

// Thrown from the progress report of an abandoned load.
struct Porzucone {};

std::function<void()>& przedWczytaniem() {
  static std::function<void()> przed;
  return przed;
}

}  // namespace

// Shared by the thread and the calls it posts. `odwolane` is read and written
// on the loop's thread only; the thread reads `porzucone`.
struct WczytywanieProjektu::Stan {
  std::atomic<bool> porzucone{false};
  bool odwolane = false;
  OnPostep postep;
  OnKoniec koniec;
};

WczytywanieProjektu::WczytywanieProjektu(std::string sciezka, OnPostep postep, OnKoniec koniec)
    : sciezka_(std::move(sciezka)), stan_(std::make_shared<Stan>()) {
  stan_->postep = std::move(postep);
  stan_->koniec = std::move(koniec);
  // Not cancelled means not destroyed: both happen on the loop's thread.
  tk::Application::callOnUiThread([this, stan = stan_] {
    if (!stan->odwolane) uruchom();
  });
}

void WczytywanieProjektu::uruchom() {
  watek_ = std::thread([stan = stan_, sciezka = sciezka_, przed = przedWczytaniem()] {
    if (przed) przed();
    auto wynik = std::make_shared<Wynik>();
    try {
      auto dokument = std::make_unique<Dokument>(nullptr);
      int ostatni = -1;
      dokument->postepWczytywania = [&stan, &ostatni](int procent) {
        if (stan->porzucone) throw Porzucone{};
        if (procent == ostatni) return;
        ostatni = procent;
        tk::Application::callOnUiThread([stan, procent] {
          if (!stan->odwolane && stan->postep) stan->postep(procent);
        });
      };
      dokument->wczytajZPliku(sciezka, wynik->ostrzezenia);
      dokument->postepWczytywania = nullptr;
      wynik->dokument = std::move(dokument);
    } catch (const Porzucone&) {
      return;
    } catch (const std::exception& e) {
      wynik->blad = tk::fromUtf8(e.what());
      wynik->ostrzezenia.clear();
    }
    tk::Application::callOnUiThread([stan, wynik] {
      if (!stan->odwolane && stan->koniec) stan->koniec(*wynik);
    });
  });
}

void WczytywanieProjektu::ustawPrzedWczytaniem(std::function<void()> przed) { przedWczytaniem() = std::move(przed); }

WczytywanieProjektu::~WczytywanieProjektu() {
  stan_->odwolane = true;
  stan_->porzucone = true;
  if (watek_.joinable()) watek_.join();
}

}  // namespace velmora
