#pragma once

#include <string>

#include "toolkit/gui/menu/action.h"
#include "toolkit/gui/widgets/layouts.h"

namespace tk {
class Button;
class EditLine;
class HorizontalLayout;
class UrlButton;
}  // namespace tk

namespace velmora {

class GlowneOkno;
class Link;
class Wpis;

// One link or stored file of an expanded card: its kind's icon and its name
// as a link that opens the target, with a popup menu to copy the name or the
// target, rename in place, move up or down and delete. Every change goes
// through the model; the view follows only what the card reports (odswiez,
// and the list's moves and removal). The card and the link must outlive it.
class WidokLinku : public tk::VerticalLayout {
 public:
  WidokLinku(std::string id, Wpis& wpis, Link& link);

  virtual Link& link() const { return link_; }
  // Shows the link's current name.
  virtual void odswiez();

  bool onActionState(tk::Action& akcja) override;

  // The commands, for the popup menu and the link button.
  virtual void otworz();
  virtual void edytujNazwe();
  virtual void usun();
  // The answer to the delete question; only Yes acts.
  virtual bool onPotwierdzonoUsuniecie(int akcja);

  // The icon of a link kind; the web icon for an unknown kind.
  static const char* ikonaTypuLinku(std::uint64_t typ);

  tk::UrlButton* przyciskLinku() const { return urlLink_; }
  // Null until the first rename.
  tk::EditLine* edytorNazwy() const { return elNazwa_; }
  tk::Button* przyciskOK() const { return btOK_; }

 private:
  bool onAkcjaMenu(const tk::Action& akcja);
  void przesunWGore();
  void przesunWDol();
  void pokazEdycjeNazwy();
  void aktualizujOK();
  void zapiszNazwe();
  void anulujEdycjeNazwy();
  void zamknijEdycjeNazwy();
  GlowneOkno* glowneOkno() const;

  Wpis& wpis_;
  Link& link_;
  tk::PopupMenuRef menu_;
  tk::UrlButton* urlLink_ = nullptr;
  tk::EditLine* elNazwa_ = nullptr;
  tk::HorizontalLayout* rzadPrzyciskow_ = nullptr;
  tk::Button* btOK_ = nullptr;
};

}  // namespace velmora
