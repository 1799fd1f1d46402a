#pragma once

// The owner of the program's windows: each auxiliary window is created on
// first use from its class's own description (OknoX::opis()), then kept;
// closing, retitling and destroying walk one list, and the owner follows the
// translator's language-changed signal itself, so no window misses a language
// change. A new window is its own file plus one entry in OknaProgramu::Lista.
// The four per-card registries live here too.

#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

#include "toolkit/base/signal.h"
#include "ui/listy_okien_wpisu.h"
#include "ui/okno_bazowe.h"

namespace tk {
class Window;
}

namespace velmora {

class Dokument;
class GlowneOkno;
class OknoAktywnosci;
class OknoKonfiguracja;
class OknoLicencji;
class OknoNowyWpis;
class OknoOProgramie;
class OknoOProjekcie;
class OknoOstrzezen;
class OknoPomoc;
class OknoStatystyki;
class OknoTechnologie;

class OknaProgramu {
 public:
  // Every auxiliary window of the program, in the order they are closed;
  // destroyed in the reverse order (the licence and technologies windows,
  // children of the about window, before it).
  template <typename... Okna>
  struct ListaTypow {
    using Wlasciciele = std::tuple<std::unique_ptr<Okna>...>;
  };
  using Lista = ListaTypow<OknoKonfiguracja, OknoNowyWpis, OknoAktywnosci, OknoOProjekcie, OknoOProgramie,
                           OknoStatystyki, OknoOstrzezen, OknoPomoc, OknoLicencji, OknoTechnologie>;

  // The registries get the main window's toolkit window as the parent of
  // their windows; nothing given is owned.
  OknaProgramu(GlowneOkno& glowne, tk::Window* okno, Dokument& dokument);
  ~OknaProgramu();
  OknaProgramu(const OknaProgramu&) = delete;
  OknaProgramu& operator=(const OknaProgramu&) = delete;

  // The window of that class, null until first used.
  template <typename Okno>
  Okno* znajdz() const {
    return std::get<std::unique_ptr<Okno>>(okna_).get();
  }
  // The window, created on first use with its description's size and the
  // parent given (the main window's when null); null once the main window
  // has closed. The caller includes the window's header.
  template <typename Okno>
  Okno* utworz(tk::Window* rodzic = nullptr);

  // Closes every auxiliary window (each by its own close), then the per-card ones.
  void zamknijWszystkie();
  // Closes every per-card window, then the project information window.
  void zamknijOknaKart();
  // Retitles every window that exists; the translator's signal calls it.
  void przetlumaczWszystkie();

  ListaOkienEdycjiWpisu& oknaEdycjiWpisu() { return *oknaEdycjiWpisu_; }
  ListaOkienDodawaniaKomentarza& oknaDodawaniaKomentarza() { return *oknaDodawaniaKomentarza_; }
  ListaOkienDodawaniaLinkow& oknaDodawaniaLinkow() { return *oknaDodawaniaLinkow_; }
  ListaOkienDodawaniaPlikowDoFStore& oknaDodawaniaPlikow() { return *oknaDodawaniaPlikow_; }

 private:
  // The main window's toolkit window, null once it has closed.
  tk::Window* oknoGlowne() const;
  // Calls f with each window that exists, in list order.
  template <typename F>
  void kazde(F&& f) {
    std::apply([&](auto&... okno) { ((okno ? f(*okno) : void()), ...); }, okna_);
  }

  GlowneOkno& glowne_;
  Dokument& dokument_;
  Lista::Wlasciciele okna_;
  std::unique_ptr<ListaOkienEdycjiWpisu> oknaEdycjiWpisu_;
  std::unique_ptr<ListaOkienDodawaniaKomentarza> oknaDodawaniaKomentarza_;
  std::unique_ptr<ListaOkienDodawaniaLinkow> oknaDodawaniaLinkow_;
  std::unique_ptr<ListaOkienDodawaniaPlikowDoFStore> oknaDodawaniaPlikow_;
  // Last: it goes first.
  tk::Connection polaczenieJezyka_;
};

template <typename Okno>
Okno* OknaProgramu::utworz(tk::Window* rodzic) {
  std::unique_ptr<Okno>& okno = std::get<std::unique_ptr<Okno>>(okna_);
  tk::Window* glowne = oknoGlowne();
  if (okno || !glowne) return glowne ? okno.get() : nullptr;
  if (!rodzic) rodzic = glowne;
  const OknoBazowe::Opis opis = Okno::opis();
  // The constructors differ in what the window works on.
  if constexpr (std::is_constructible_v<Okno, int, int, tk::Window*, Dokument&>) {
    okno = std::make_unique<Okno>(opis.szerokosc, opis.wysokosc, rodzic, dokument_);
  } else if constexpr (std::is_constructible_v<Okno, int, int, tk::Window*, GlowneOkno*>) {
    okno = std::make_unique<Okno>(opis.szerokosc, opis.wysokosc, rodzic, &glowne_);
  } else {
    okno = std::make_unique<Okno>(opis.szerokosc, opis.wysokosc, rodzic);
  }
  return okno.get();
}

}  // namespace velmora
