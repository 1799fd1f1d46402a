#pragma once

#include <memory>
#include <string>

#include "toolkit/base/signal.h"
#include "toolkit/gui/menu/action.h"
#include "toolkit/gui/widgets/layouts.h"

namespace tk {
class Button;
class HorizontalLayout;
class TextLabel;
}  // namespace tk

namespace velmora {

// A captioned board panel: the caption with its add-card button and popup
// menu, and a body slot that a subclass fills with its content.
class ListaKart : public tk::VerticalLayout {
 public:
  explicit ListaKart(std::string id);
  ~ListaKart() override;

  virtual tk::Widget* zawartosc() const { return zawartosc_; }
  // Replaces the body widget (the old one is destroyed).
  virtual void ustawZawartosc(std::unique_ptr<tk::Widget> widget);
  virtual tk::TextLabel* etykietaTytulu() const { return etykietaTytulu_; }
  // Emits the add-card notification with the source (the button or the column).
  virtual bool onPrzyciskDodajWpis(tk::Widget* zrodlo);
  virtual void budujOkno();
  virtual std::unique_ptr<tk::Widget> utworzZawartosc();
  // Sets the caption panel's style; the panel and its children restyle at once.
  virtual void ustawStylTytulu(const std::string& styl);
  virtual std::string stylTytulu() const;

  bool onAkcjaMenu(const tk::Action& akcja);

  tk::HorizontalLayout* panelTytulu() const { return panelTytulu_; }
  tk::Button* przyciskDodaj() const { return przyciskDodaj_; }

  // The add-card notification: one listener, given the source widget.
  tk::Signal<bool(tk::Widget*)> dodajWpis;

 private:
  tk::HorizontalLayout* panelTytulu_ = nullptr;
  tk::TextLabel* etykietaTytulu_ = nullptr;
  tk::Button* przyciskDodaj_ = nullptr;
  tk::HorizontalLayout* pojemnik_ = nullptr;
  tk::Widget* zawartosc_ = nullptr;
  tk::PopupMenuRef menu_;
};

}  // namespace velmora
