#pragma once

// The edit-card window of one card, kept in the main window's registry.

#include <cstdint>
#include <string>

#include "core/interfejsy_widokow.h"
#include "ui/okno_bazowe.h"
#include "ui/okno_nowy_wpis.h"

namespace velmora {

// Not modal; one per card. A field the person has not touched follows
// changes made elsewhere (a drag, a workflow button), so OK never silently
// undoes them; like every per-card window it closes when its card goes.
class OknoEdytujWpis : public OknoKarty {
 public:
  // Builds and fills the window at once; pokaz() shows it. Neither the
  // project nor the card is owned.
  OknoEdytujWpis(int szerokosc, int wysokosc, tk::Window* rodzic, Dokument& dokument, Wpis* wpis);

  void aktualizujOK();
  // Applies what differs from the card, each with its activity, then closes.
  void onOK();
  void onZmienionoStatus(std::uint64_t status) { tresc_.onZmienionoStatus(status); }
  void onZmienionoPoczatkoweOszacowanie(std::uint64_t e) { tresc_.onZmienionoPoczatkoweOszacowanie(e); }
  void onZmienionoAktualneOszacowanie(std::uint64_t e) { tresc_.onZmienionoAktualneOszacowanie(e); }

  const TrescOknaWpisu& tresc() const { return tresc_; }

  // ---- the card's changes
  void zmienionoTytul(const std::u32string& tytul) override;
  void zmienionoTyp(std::uint64_t typ) override;
  void zmienionoOszacowanie(std::uint64_t oszacowanie) override;
  void zmienionoAktualneOszacowanie(std::uint64_t oszacowanie) override;
  void zmienionoStatus(std::uint64_t status) override;
  void zmienionoOpis(const std::u32string& opis) override;

 private:
  // The card's values as the window last saw them: a field whose shown value
  // still equals its entry here has not been touched.
  struct Znane {
    std::u32string tytul;
    std::u32string opis;
    std::uint64_t typ = 0;
    std::uint64_t status = 0;
    std::uint64_t poczatkowe = 0;
    std::uint64_t aktualne = 0;
  };

  void zbudujZawartosc(VerticalLayoutWithKeyTracking& korzen) override;
  void wypelnij();

  TrescOknaWpisu tresc_;
  Znane znane_;
};

}  // namespace velmora
