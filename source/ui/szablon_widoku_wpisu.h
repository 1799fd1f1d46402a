#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/data_czas.h"
#include "toolkit/gui/widgets/layouts.h"

namespace velmora {

class Dokument;
class ElementListyKontrolnej;
class GlowneOkno;
class Komentarz;
class Link;
class WidokWpisu;
class Wpis;

// What a card view shows of its card, folded or expanded. The view passes
// every change of the card on to its template; the base also carries the
// card commands both forms offer.
class SzablonWidokuWpisu : public tk::VerticalLayout {
 public:
  SzablonWidokuWpisu(Wpis* wpis, WidokWpisu* widok);
  ~SzablonWidokuWpisu() override = default;

  Wpis* wpis() const { return wpis_; }
  WidokWpisu* widokWpisu() const { return widok_; }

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
  virtual void usunietoElementListyKontrolnej(ElementListyKontrolnej& element) = 0;
  virtual void dodanoLink(Link& link) = 0;
  virtual void wstawionoLink(Link& link, std::size_t indeks) = 0;
  // Called by each template's own constructor, not by the view.
  virtual void odswiezKomentarze() = 0;
  virtual void usunietoLink(Link& link) = 0;
  virtual void zmienionoLink(Link& link) = 0;
  virtual void przeniesionoLinkPrzed(Link& link, Link& wzgledem) = 0;
  virtual void przeniesionoLinkZa(Link& link, Link& wzgledem) = 0;
  virtual void przetlumacz() = 0;

  // Card commands. Those that open a window need the card's main window and
  // do nothing without one.
  virtual void edytuj();
  // Refused with the error box while the project has no file on disk.
  virtual void dodajLink();
  virtual void dodajPlik();
  virtual void dodajKomentarz();
  virtual void kopiujWpis();
  // "#12: Login screen".
  virtual void kopiujTytul();
  virtual void kopiujOpis();
  virtual void pokazAktywnosci();

  // Copying the description is offered (visible) always and enabled only
  // while the card has one.
  bool onActionState(tk::Action& akcja) override;

  // The card has gone before the view: the commands do nothing afterwards.
  virtual void zapomnijWpis() { wpis_ = nullptr; }

 protected:
  // The card's main window as the board's, or null.
  GlowneOkno* glowneOkno() const;
  // Runs the popup command both forms carry (edit, add link, file or comment,
  // the three copies, the activity log); false for any other id.
  bool wykonajWspolnaKomende(int id);

 private:
  // The error box for the link and file commands; true when the project has
  // a file and the command may go on.
  bool sprawdzPlikProjektu() const;

  Wpis* wpis_;
  WidokWpisu* widok_;
};

// Puts text on the system clipboard.
void kopiujDoSchowka(const std::u32string& tekst);

// A change of the card made by the user at `teraz`, after its activity was
// recorded with that same time: the card's modification date, then the
// project marked modified (once).
void ostemplujZmianeKarty(Wpis& wpis, Dokument& dokument, const DataCzas& teraz);

// The text holds more than Unicode white space (what a required text needs).
bool maTresc(const std::u32string& tekst);

}  // namespace velmora
