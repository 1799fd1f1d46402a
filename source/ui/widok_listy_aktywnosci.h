#pragma once

#include <memory>
#include <string>

#include "toolkit/gui/widgets/layouts.h"
#include "toolkit/gui/widgets/scroll_area.h"

namespace velmora {

class WidokAktywnosci;

// The scrolling list of activity rows, one below the other. It never asks
// for the height of its rows: however many there are, it scrolls.
class WidokListyAktywnosci : public tk::ScrollArea {
 public:
  // The rows are never laid out narrower than this.
  static constexpr int kMinimalnaSzerokosc = 230;
  static constexpr int kPoczatkowaWysokosc = 200;

  WidokListyAktywnosci(std::string id, tk::ScrollBarMode poziomy, tk::ScrollBarMode pionowy);

  // Appends the row below the others.
  virtual void dodajWidok(std::unique_ptr<WidokAktywnosci> widok);
  // After the rows changed: the scroll position back within the content, the
  // bars up to date.
  virtual void odswiezPrzewijanie();

  // The layout that holds the rows, in the order shown.
  tk::VerticalLayout* tresc() const { return tresc_; }

  void computeScrollArea() override;

 protected:
  int onMeasureMinHeight(int szerokosc) override;

 private:
  tk::VerticalLayout* tresc_ = nullptr;
};

}  // namespace velmora
