#pragma once

// The registries of the windows that work on one card at a time (edit card,
// add comment, add link, add file): at most one window of each kind per card.
// Asking for a card's window shows the one already there, or creates it.

#include <concepts>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "core/konfiguracja.h"

#include "toolkit/gui/app/window.h"

namespace velmora {

class Dokument;
class Wpis;

// What a registry needs of its windows. The constructor builds (and fills)
// the window without showing it; pokaz builds it again when it was closed
// and shows it; zamknij closes its toolkit window, when there is one. A
// window whose toolkit window closed only forgets that window and stays
// bound to its card.
template <typename Okno>
concept OknoWRejestrze = std::constructible_from<Okno, int, int, tk::Window*, Dokument&, Wpis*> &&
    requires(Okno& okno) {
  okno.pokaz();
  okno.przetlumacz();
  okno.zamknij();
  { okno.wpis() } -> std::convertible_to<Wpis*>;
};

template <typename Okno>
class ListaOkienWpisu {
 public:
  // Neither is owned.
  ListaOkienWpisu(tk::Window* rodzic, Dokument& dokument) : rodzic_(rodzic), dokument_(&dokument) {}
  virtual ~ListaOkienWpisu() { zamknijWszystkie(); }
  ListaOkienWpisu(const ListaOkienWpisu&) = delete;
  ListaOkienWpisu& operator=(const ListaOkienWpisu&) = delete;

  // Shows the card's window, creating it on the first request.
  virtual Okno* pokazDla(Wpis* wpis);
  // Retitles every window, in list order.
  virtual void przetlumaczWszystkie();
  // Closes and destroys the card's window, when there is one.
  virtual void usunDla(Wpis* wpis);
  // Closes and destroys every window, in list order.
  virtual void zamknijWszystkie();

  // The windows in the order of their first request.
  const std::vector<std::unique_ptr<Okno>>& okna() const { return okna_; }
  tk::Window* rodzic() const { return rodzic_.get(); }
  Dokument& dokument() const { return *dokument_; }

 private:
  tk::WindowHandle rodzic_;
  Dokument* dokument_;
  std::vector<std::unique_ptr<Okno>> okna_;
};

template <typename Okno>
Okno* ListaOkienWpisu<Okno>::pokazDla(Wpis* wpis) {
  static_assert(OknoWRejestrze<Okno>);
  for (const auto& okno : okna_) {
    if (okno->wpis() == wpis) {
      Okno* znalezione = okno.get();
      znalezione->pokaz();
      return znalezione;
    }
  }
  auto nowe = std::make_unique<Okno>(Konfiguracja::szerokoscOknaWpisu, Konfiguracja::wysokoscOknaWpisu, rodzic_.get(),
                                     *dokument_, wpis);
  Okno* okno = nowe.get();
  okna_.push_back(std::move(nowe));
  okno->pokaz();
  return okno;
}

template <typename Okno>
void ListaOkienWpisu<Okno>::przetlumaczWszystkie() {
  // By index: a window may reach the registry while it retitles.
  for (std::size_t i = 0; i < okna_.size(); ++i) okna_[i]->przetlumacz();
}

template <typename Okno>
void ListaOkienWpisu<Okno>::usunDla(Wpis* wpis) {
  for (auto it = okna_.begin(); it != okna_.end(); ++it) {
    if ((*it)->wpis() == wpis) {
      // Out of the list before its close handlers run.
      std::unique_ptr<Okno> okno = std::move(*it);
      okna_.erase(it);
      okno->zamknij();
      return;
    }
  }
}

template <typename Okno>
void ListaOkienWpisu<Okno>::zamknijWszystkie() {
  // Windows asked for while others close are closed in the next round.
  while (!okna_.empty()) {
    std::vector<std::unique_ptr<Okno>> zamykane = std::move(okna_);
    okna_.clear();
    for (auto& okno : zamykane) {
      okno->zamknij();
      okno.reset();
    }
  }
}

class OknoEdytujWpis;
class OknoDodajKomentarz;
class OknoDodajLink;
class OknoDodajPlikDoFStore;

using ListaOkienEdycjiWpisu = ListaOkienWpisu<OknoEdytujWpis>;
using ListaOkienDodawaniaKomentarza = ListaOkienWpisu<OknoDodajKomentarz>;
using ListaOkienDodawaniaLinkow = ListaOkienWpisu<OknoDodajLink>;
using ListaOkienDodawaniaPlikowDoFStore = ListaOkienWpisu<OknoDodajPlikDoFStore>;

}  // namespace velmora
