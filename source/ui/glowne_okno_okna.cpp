// The owner of the program's windows: creation on first use, and the one
// walk that closes, retitles and destroys them.

#include "ui/glowne_okno_okna.h"

#include <cstddef>
#include <tuple>
#include <utility>

#include "toolkit/base/translator.h"
#include "ui/glowne_okno.h"
#include "ui/okno_aktywnosci.h"
#include "ui/okno_dodaj_komentarz.h"
#include "ui/okno_dodaj_link.h"
#include "ui/okno_dodaj_plik_do_fstore.h"
#include "ui/okno_edytuj_wpis.h"
#include "ui/okno_konfiguracja.h"
#include "ui/okno_licencja.h"
#include "ui/okno_nowy_wpis.h"
#include "ui/okno_o_programie.h"
#include "ui/okno_o_projekcie.h"
#include "ui/okno_ostrzezen.h"
#include "ui/okno_pomoc.h"
#include "ui/okno_statystyki.h"
#include "ui/okno_technologie.h"

namespace velmora {

namespace {

// Windows whose content depends on the language (page lists, texts) rebuild
// it; the others retitle, their widgets follow the toolkit by themselves.
template <typename Okno>
void przetlumaczOkno(Okno& okno) {
  if constexpr (requires { okno.zmienionoJezyk(); }) {
    okno.zmienionoJezyk();
  } else {
    okno.przetlumacz();
  }
}

template <typename Krotka, std::size_t... I>
void zniszczOdKonca(Krotka& okna, std::index_sequence<I...>) {
  constexpr std::size_t n = sizeof...(I);
  (std::get<n - 1 - I>(okna).reset(), ...);
}

}  // namespace

OknaProgramu::OknaProgramu(GlowneOkno& glowne, tk::Window* okno, Dokument& dokument)
    : glowne_(glowne),
      dokument_(dokument),
      oknaEdycjiWpisu_(std::make_unique<ListaOkienEdycjiWpisu>(okno, dokument)),
      oknaDodawaniaKomentarza_(std::make_unique<ListaOkienDodawaniaKomentarza>(okno, dokument)),
      oknaDodawaniaLinkow_(std::make_unique<ListaOkienDodawaniaLinkow>(okno, dokument)),
      oknaDodawaniaPlikow_(std::make_unique<ListaOkienDodawaniaPlikowDoFStore>(okno, dokument)) {
  polaczenieJezyka_ = tk::Translator::instance().languageChanged.connect([this] { przetlumaczWszystkie(); });
}

OknaProgramu::~OknaProgramu() {
  polaczenieJezyka_.reset();
  // The windows that show the project go before it, children before parents.
  zniszczOdKonca(okna_, std::make_index_sequence<std::tuple_size_v<Lista::Wlasciciele>>{});
  oknaDodawaniaPlikow_.reset();
  oknaDodawaniaLinkow_.reset();
  oknaDodawaniaKomentarza_.reset();
  oknaEdycjiWpisu_.reset();
}

tk::Window* OknaProgramu::oknoGlowne() const { return glowne_.okno(); }

void OknaProgramu::zamknijWszystkie() {
  kazde([](auto& okno) { okno.zamknij(); });
  zamknijOknaKart();
}

void OknaProgramu::zamknijOknaKart() {
  oknaEdycjiWpisu_->zamknijWszystkie();
  oknaDodawaniaKomentarza_->zamknijWszystkie();
  oknaDodawaniaLinkow_->zamknijWszystkie();
  oknaDodawaniaPlikow_->zamknijWszystkie();
  if (OknoOProjekcie* projekt = znajdz<OknoOProjekcie>()) projekt->zamknij();
}

void OknaProgramu::przetlumaczWszystkie() {
  oknaEdycjiWpisu_->przetlumaczWszystkie();
  oknaDodawaniaKomentarza_->przetlumaczWszystkie();
  oknaDodawaniaLinkow_->przetlumaczWszystkie();
  oknaDodawaniaPlikow_->przetlumaczWszystkie();
  kazde([](auto& okno) { przetlumaczOkno(okno); });
}

}  // namespace velmora
