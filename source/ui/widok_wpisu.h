#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "core/interfejsy_widokow.h"
#include "toolkit/gui/widgets/layouts.h"

namespace velmora {

class SzablonWidokuWpisu;
class Wpis;

// One card on the board. The view observes its card and passes every change
// on to the one template it holds, folded or expanded; the column owns the
// view and creates it folded.
class WidokWpisu : public tk::VerticalLayout, public ObserwatorWpisu {
 public:
  // Registers with the card (when there is one) and starts folded.
  WidokWpisu(std::string id, Wpis* wpis);
  ~WidokWpisu() override;

  virtual Wpis* wpis() const { return wpis_; }
  // Both build a fresh template from the card; the old one goes after the
  // current event, since the command may come from its own menu or buttons.
  virtual void zwin();
  virtual void rozwin();

  void zmienionoTytul(const std::u32string& tytul) override;
  void zmienionoNumer(std::uint64_t numer) override;
  // Passed on, then the style follows the new type.
  void zmienionoTyp(std::uint64_t typ) override;
  void zmienionoOszacowanie(std::uint64_t oszacowanie) override;
  void zmienionoAktualneOszacowanie(std::uint64_t oszacowanie) override;
  void zmienionoStatus(std::uint64_t status) override;
  void zmienionoOpis(const std::u32string& opis) override;
  void zmienionoDateUtworzenia(const DataCzas& data) override;
  void zmienionoDateModyfikacji(const DataCzas& data) override;

  // Window pixels: top-left corner moved to (x, y), size kept (dragging).
  virtual void ustawPozycje(int x, int y);
  // True when y lies above the middle of the view; x is not used.
  virtual bool czyWGornejPolowie(int x, int y) const;
  virtual bool czyZwiniety() const;

  void dodanoKomentarz(Komentarz& komentarz) override;
  void dodanoElementListyKontrolnej(ElementListyKontrolnej& element) override;
  void przesunietoElementListyKontrolnejWGore(ElementListyKontrolnej& element) override;
  void przesunietoElementListyKontrolnejWDol(ElementListyKontrolnej& element) override;
  void zmienionoElementListyKontrolnej(ElementListyKontrolnej& element) override;
  void usunietoElementListyKontrolnej(ElementListyKontrolnej& element) override;
  void dodanoLink(Link& link) override;
  void wstawionoLink(Link& link, std::size_t indeks) override;
  void usunietoLink(Link& link) override;
  void zmienionoLink(Link& link) override;
  void przeniesionoLinkPrzed(Link& link, Link& wzgledem) override;
  void przeniesionoLinkZa(Link& link, Link& wzgledem) override;

  // The theme style of the card's type in the configured colouring; the view
  // and its children take it up at once.
  virtual void ustawStyl();
  virtual void przetlumacz();

  void wpisZniszczony(Wpis& wpis) override;

  // The template shown now; null only while none is set.
  SzablonWidokuWpisu* szablon() const { return szablon_; }

 protected:
  // Replaces the template: the old one becomes gone, leaves the view and is
  // destroyed after the current event.
  void ustawSzablon(std::unique_ptr<SzablonWidokuWpisu> szablon);

 private:
  Wpis* wpis_;
  SzablonWidokuWpisu* szablon_ = nullptr;
};

}  // namespace velmora
