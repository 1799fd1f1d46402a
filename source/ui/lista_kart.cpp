/*
 * Builds the card list panel: a caption row with a title label and an add-card button, above a
 * body container that holds one replaceable content widget, plus a popup menu with an add-card
 * action. The button and the menu action both end in onPrzyciskDodajWpis, which passes the source
 * widget to the dodajWpis signal. The constructor calls budujOkno, and budujOkno calls the virtual
 * utworzZawartosc. During construction that call resolves to ListaKart's own version, so a
 * subclass that wants other content sets it through ustawZawartosc afterwards.
 */
#include "ui/lista_kart.h"

#include "toolkit/gui/widgets/buttons.h"
#include "toolkit/gui/widgets/label.h"
#include "ui/akcje.h"

namespace velmora {

ListaKart::ListaKart(std::string id) : tk::VerticalLayout(std::move(id)) { budujOkno(); }

// Listeners are dropped before the base class destroys the child widgets.
ListaKart::~ListaKart() { dodajWpis.clear(); }

void ListaKart::budujOkno() {
  setStyleId("DOCK_WINDOW");
  setLayoutWidth(tk::kFill);
  setLayoutHeight(tk::kFill);

  auto panel = std::make_unique<tk::HorizontalLayout>("DOCK_WINDOW_CAPTION_PANEL");
  panel->setStyleId("DOCK_WINDOW_CAPTION");
  panel->setLayoutWidth(tk::kFill);
  panel->setLayoutHeight(tk::kWrap);
  auto etykieta = std::make_unique<tk::TextLabel>("DOCK_WINDOW_CAPTION");
  etykieta->setStyleId("DOCK_WINDOW_CAPTION_LABEL");
  auto przycisk =
      std::make_unique<tk::Button>("_addButton", tk::TrText::key("CARDLISTWIN_CAPTION_ADD_CARD_BUTTON_TITLE"));
  przycisk->setStyleId("BUTTON_TRANSPARENT");
  przycisk->setFocusable(false);
  // A click passes the button itself as the source.
  przycisk->clicked.assign([this](tk::Widget* zrodlo) { return onPrzyciskDodajWpis(zrodlo); });
  // The panel owns both widgets. The members only keep raw pointers for later access.
  etykietaTytulu_ = panel->add(std::move(etykieta));
  przyciskDodaj_ = panel->add(std::move(przycisk));

  auto pojemnik = std::make_unique<tk::HorizontalLayout>();
  pojemnik->setStyleId("DOCK_WINDOW_BODY");
  pojemnik->setLayoutWidth(tk::kFill);
  pojemnik->setLayoutHeight(tk::kFill);
  auto cialo = utworzZawartosc();
  cialo->setLayoutWidth(tk::kFill);
  cialo->setLayoutHeight(tk::kFill);
  zawartosc_ = pojemnik->add(std::move(cialo));

  panelTytulu_ = add(std::move(panel));
  pojemnik_ = add(std::move(pojemnik));

  menu_ = std::make_shared<tk::PopupMenu>();
  menu_->add(AKCJA_NOWY_WPIS, "CARDLISTWIN_POPUP_ADD_CARD");
  setPopupMenu(menu_);
  // Actions other than AKCJA_NOWY_WPIS return false and stay unhandled.
  actionTriggered.assign([this](tk::Widget*, const tk::Action& akcja) { return onAkcjaMenu(akcja); });
}

bool ListaKart::onAkcjaMenu(const tk::Action& akcja) {
  if (akcja.id() != AKCJA_NOWY_WPIS) return false;
  // From the menu, the panel itself is passed as the source.
  onPrzyciskDodajWpis(this);
  return true;
}

std::unique_ptr<tk::Widget> ListaKart::utworzZawartosc() {
  return std::make_unique<tk::PlainWidget>("DOCK_WINDOW_BODY");
}

void ListaKart::ustawZawartosc(std::unique_ptr<tk::Widget> widget) {
  if (!widget) return;
  widget->setLayoutWidth(tk::kFill);
  widget->setLayoutHeight(tk::kFill);
  tk::Widget* nowy = widget.get();
  // The new body takes the old one's place only while the old one still sits in the container.
  // Otherwise the new widget is appended.
  if (zawartosc_ && zawartosc_->parent() == pojemnik_) {
    std::unique_ptr<tk::Widget> stary = pojemnik_->replace(zawartosc_, std::move(widget));
    // The old body is destroyed at once, before the next layout.
    stary.reset();
  } else {
    pojemnik_->add(std::move(widget));
  }
  zawartosc_ = nowy;
  requestLayout();
}

bool ListaKart::onPrzyciskDodajWpis(tk::Widget* zrodlo) {
  // With no listener the click is still reported as handled.
  if (!dodajWpis.empty()) dodajWpis(zrodlo);
  return true;
}

void ListaKart::ustawStylTytulu(const std::string& styl) { panelTytulu_->setStyleId(styl); }

std::string ListaKart::stylTytulu() const { return panelTytulu_->styleId(); }

}  // namespace velmora
