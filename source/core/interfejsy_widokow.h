#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/data_czas.h"

// What the model calls on the user interface. The windows and views implement
// these; the model's tests use recording doubles.

namespace velmora {

class ElementListyKontrolnej;
class Komentarz;
class Link;
class Wpis;

// A view that shows one card (WidokWpisu). The card tells its observers after
// every setter. The base keeps track of the cards it observes: destroying an
// observer takes it off every card, and a card that ends first tells the
// observer through wpisZniszczony, so neither side is left with a dangling
// pointer.
class ObserwatorWpisu {
 public:
  ObserwatorWpisu() = default;
  ObserwatorWpisu(const ObserwatorWpisu&) = delete;
  ObserwatorWpisu& operator=(const ObserwatorWpisu&) = delete;
  virtual ~ObserwatorWpisu();

  virtual void zmienionoTytul(const std::u32string& tytul) = 0;
  virtual void zmienionoNumer(std::uint64_t numer) = 0;
  virtual void zmienionoTyp(std::uint64_t typ) = 0;
  virtual void zmienionoOszacowanie(std::uint64_t oszacowanie) = 0;
  virtual void zmienionoAktualneOszacowanie(std::uint64_t oszacowanie) = 0;
  virtual void zmienionoStatus(std::uint64_t status) = 0;
  virtual void zmienionoOpis(const std::u32string& opis) = 0;
  virtual void zmienionoDateUtworzenia(const DataCzas& data) = 0;
  virtual void zmienionoDateModyfikacji(const DataCzas& data) = 0;
  virtual void dodanoKomentarz(Komentarz& komentarz) = 0;
  virtual void dodanoElementListyKontrolnej(ElementListyKontrolnej& element) = 0;
  virtual void przesunietoElementListyKontrolnejWGore(ElementListyKontrolnej& element) = 0;
  virtual void przesunietoElementListyKontrolnejWDol(ElementListyKontrolnej& element) = 0;
  virtual void zmienionoElementListyKontrolnej(ElementListyKontrolnej& element) = 0;
  // The item is already out of the checklist; it ends after this call.
  virtual void usunietoElementListyKontrolnej(ElementListyKontrolnej& element) = 0;
  virtual void dodanoLink(Link& link) = 0;
  virtual void wstawionoLink(Link& link, std::size_t indeks) = 0;
  virtual void usunietoLink(Link& link) = 0;
  virtual void zmienionoLink(Link& link) = 0;
  virtual void przeniesionoLinkPrzed(Link& link, Link& wzgledem) = 0;
  virtual void przeniesionoLinkZa(Link& link, Link& wzgledem) = 0;

  // The card is being destroyed and has already dropped this observer; a view
  // that holds the card must forget it here.
  virtual void wpisZniszczony(Wpis& wpis) { (void)wpis; }

 private:
  friend class Wpis;
  std::vector<Wpis*> obserwowane_;  // one entry per registration
};

// An observer that follows only some of a card's reports: the others do
// nothing. The per-card windows and the link list's own observer build on it.
class CzesciowyObserwatorWpisu : public ObserwatorWpisu {
 public:
  void zmienionoTytul(const std::u32string&) override {}
  void zmienionoNumer(std::uint64_t) override {}
  void zmienionoTyp(std::uint64_t) override {}
  void zmienionoOszacowanie(std::uint64_t) override {}
  void zmienionoAktualneOszacowanie(std::uint64_t) override {}
  void zmienionoStatus(std::uint64_t) override {}
  void zmienionoOpis(const std::u32string&) override {}
  void zmienionoDateUtworzenia(const DataCzas&) override {}
  void zmienionoDateModyfikacji(const DataCzas&) override {}
  void dodanoKomentarz(Komentarz&) override {}
  void dodanoElementListyKontrolnej(ElementListyKontrolnej&) override {}
  void przesunietoElementListyKontrolnejWGore(ElementListyKontrolnej&) override {}
  void przesunietoElementListyKontrolnejWDol(ElementListyKontrolnej&) override {}
  void zmienionoElementListyKontrolnej(ElementListyKontrolnej&) override {}
  void usunietoElementListyKontrolnej(ElementListyKontrolnej&) override {}
  void dodanoLink(Link&) override {}
  void wstawionoLink(Link&, std::size_t) override {}
  void usunietoLink(Link&) override {}
  void zmienionoLink(Link&) override {}
  void przeniesionoLinkPrzed(Link&, Link&) override {}
  void przeniesionoLinkZa(Link&, Link&) override {}
};

// A board column (OknoWpisow). A column that listens to its card list's count
// notification must disconnect before it is destroyed.
class InterfejsKolumnyWpisow {
 public:
  virtual ~InterfejsKolumnyWpisow() = default;

  // Removes and destroys every card view; afterwards the column shows no card.
  virtual void zniszczWszystkieWidoki() = 0;
  // 0 means no limit; an unchanged limit does nothing.
  virtual void ustawLimitWpisow(std::uint32_t limit) = 0;
  // The cards to show, in order; shown at the next odswiezStrone.
  virtual void ustawWpisy(const std::vector<Wpis*>& wpisy) = 0;
  virtual void odswiezStrone() = 0;
  // Listener of the card list's count notification.
  virtual void ustawStylNaglowka(std::uint64_t liczbaWpisow) = 0;
};

// The main window (GlowneOkno), as far as the model uses it.
class InterfejsGlownegoOkna {
 public:
  virtual ~InterfejsGlownegoOkna() = default;

  // The column of the list with this state code (Archive 256, Done 64, In
  // progress 8, Accepted 2, New 1, Deleted 128), or null while the board is
  // not built.
  virtual InterfejsKolumnyWpisow* kolumnaWpisow(std::uint64_t kodListy) = 0;
  // Closes every per-card window and the project window.
  virtual void zamknijOknaKart() = 0;
};

}  // namespace velmora
