#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/interfejsy_widokow.h"
#include "toolkit/gui/widgets/scroll_area.h"
#include "ui/lista_kart.h"

namespace tk {
class Button;
class EditLine;
class HorizontalLayout;
class TextLabel;
struct KeyEvent;
}  // namespace tk

namespace velmora {

class GlobalnaListaWpisow;
class ListaWidokowKart;
class WidokWpisu;
class Wpis;

// The scroll area of a column: its content is measured at the column's width
// (never below 230 pixels), so the cards wrap instead of scrolling sideways.
class ScrollWidgetWpisow : public tk::ScrollArea {
 public:
  ScrollWidgetWpisow(std::string id, tk::ScrollBarMode poziomy, tk::ScrollBarMode pionowy);
  virtual void odswiezPrzewijanie();

  void computeScrollArea() override;

 protected:
  int onMeasureMinHeight(int width) override;
};

// One board column: the cards of one list that pass the board filter, twenty
// a page, with the caption counts and the in-progress limit.
class OknoWpisow : public ListaKart, public InterfejsKolumnyWpisow {
 public:
  static constexpr std::uint32_t kRozmiarStrony = 20;

  OknoWpisow(std::string id, std::string kluczTytulu, GlobalnaListaWpisow& lista);
  ~OknoWpisow() override;

  virtual std::uint32_t limitWpisow() const { return limit_; }
  // A value that is negative as a signed 32-bit number means no limit.
  void ustawLimitWpisow(std::uint32_t limit) override;
  void ustawStylNaglowka(std::uint64_t liczbaWpisow) override;
  virtual void odswiezNaglowek();
  virtual void przetlumacz();
  virtual void odswiezStylWpisow();
  virtual void ustawTytul(const std::string& kluczTytulu);
  void ustawWpisy(const std::vector<Wpis*>& wpisy) override;
  void odswiezStrone() override;
  virtual void pokazStrone(std::uint32_t numer);
  virtual void odlaczWszystkieWidoki();
  void zniszczWszystkieWidoki() override;
  virtual void odswiezNawigacje();

  // Removed views are destroyed after the current event; detached ones go to
  // the caller.
  virtual void usunWidokNa(int indeks);
  virtual void usunWidokiNa(int indeks, int liczba);
  virtual void wstawWidokZa(std::unique_ptr<WidokWpisu> widok, const WidokWpisu* poprzedni);
  virtual void dodajWidok(std::unique_ptr<WidokWpisu> widok);
  virtual void wstawWidok(std::unique_ptr<WidokWpisu> widok, int indeks);
  // The view under a point in window pixels; only the part of a view that is
  // visible inside the scroll area counts.
  virtual WidokWpisu* widokWPunkcie(int x, int y) const;
  virtual int indeksWidoku(const WidokWpisu* widok) const;
  virtual std::unique_ptr<WidokWpisu> odlaczWidok(WidokWpisu* widok);
  virtual std::unique_ptr<WidokWpisu> odlaczWidokNa(int indeks);
  virtual WidokWpisu* ostatniWidok() const;
  // Over all the cards handed to the column, every page.
  virtual Wpis* wpisPrzed(const Wpis* wpis) const;
  virtual Wpis* wpisZa(const Wpis* wpis) const;
  virtual Wpis* pierwszyWpis() const;
  virtual Wpis* ostatniWpis() const;

  bool onKlawiszNumeruStrony(tk::Widget* zrodlo, const tk::KeyEvent& zdarzenie);
  bool onFokusNumeruStrony(tk::Widget* zrodlo, bool fokus);
  bool onPoprzedniaStrona(tk::Widget* zrodlo);
  bool onNastepnaStrona(tk::Widget* zrodlo);

  GlobalnaListaWpisow& lista() const { return lista_; }
  const std::vector<Wpis*>& wpisy() const { return wpisy_; }
  const std::string& kluczTytulu() const { return kluczTytulu_; }
  std::uint32_t liczbaStron() const { return liczbaStron_; }
  std::uint32_t biezacaStrona() const { return biezacaStrona_; }
  int liczbaWidokow() const;
  WidokWpisu* widok(int indeks) const;
  ListaWidokowKart* listaWidokow() const { return listaWidokow_; }
  ScrollWidgetWpisow* przewijacz() const { return przewijacz_; }
  tk::Widget* pasekNawigacji() const { return pasekNawigacji_; }
  tk::EditLine* edytorStrony() const { return edytorStrony_; }
  tk::TextLabel* etykietaLiczbyStron() const { return liczbaStronEtykieta_; }
  tk::Button* przyciskPoprzedniaStrona() const { return poprzednia_; }
  tk::Button* przyciskNastepnaStrona() const { return nastepna_; }

 private:
  void zbuduj();
  void pokazBiezacyNumerStrony();
  void ustawTekstEdytora(const std::u32string& tekst);

  std::string kluczTytulu_;
  GlobalnaListaWpisow& lista_;
  std::vector<Wpis*> wpisy_;
  std::uint32_t liczbaStron_ = 1;
  std::uint32_t rozmiarStrony_ = kRozmiarStrony;
  std::uint32_t biezacaStrona_ = 0;
  std::uint32_t limit_ = 0;
  // The last page shown added, removed or reordered views.
  bool zmienionoWidoki_ = false;

  ListaWidokowKart* listaWidokow_ = nullptr;
  ScrollWidgetWpisow* przewijacz_ = nullptr;
  tk::HorizontalLayout* pasekNawigacji_ = nullptr;
  tk::EditLine* edytorStrony_ = nullptr;
  tk::TextLabel* liczbaStronEtykieta_ = nullptr;
  tk::Button* poprzednia_ = nullptr;
  tk::Button* nastepna_ = nullptr;
  // Last: it goes first, before what its listener uses.
  tk::Connection polaczenieLiczby_;
};

}  // namespace velmora
