#pragma once

// The project's statistics: 21 labelled values beside three bar charts, and
// the export of the project report. Modal over the main window. Every opening
// has the statistics recomputed; a closed window is built again from the
// fresh values.

#include <cstdint>
#include <string>

#include "ui/okno_bazowe.h"

namespace tk {
class Button;
class SimpleBarChart;
}  // namespace tk

namespace velmora {

class Dokument;
class VerticalLayoutWithKeyTracking;

class OknoStatystyki : public OknoBazowe {
 public:
  // Caption, icon, flags and the size the program opens it with.
  static Opis opis();

  // Recomputes the statistics and builds the window; it is shown by pokaz().
  OknoStatystyki(int szerokosc, int wysokosc, tk::Window* rodzic, Dokument& dokument);

  // The key's text, a line break and "(count)".
  virtual std::u32string etykieta(const std::string& klucz, std::int64_t liczba) const;
  // The key's text, a line break and "(part/whole)".
  virtual std::u32string etykietaCzesci(const std::string& klucz, std::int64_t czesc, std::int64_t calosc) const;
  // Recomputes, rebuilds when closed, shows, focuses OK.
  void pokaz() override;

  bool eksportujDoODT();

  // "%.2f" with a full stop whatever the locale.
  static std::u32string dwaMiejsca(double wartosc);

 private:
  void zbudujZawartosc(VerticalLayoutWithKeyTracking& korzen) override;

  Dokument& dokument_;

  // Valid while the window exists.
  tk::WidgetHandle<tk::SimpleBarChart> wykresStatusy_;
  tk::WidgetHandle<tk::SimpleBarChart> wykresOtwarte_;
  tk::WidgetHandle<tk::SimpleBarChart> wykresTypy_;
  tk::WidgetHandle<tk::Button> btEksport_;
  tk::WidgetHandle<tk::Button> btOK_;
};

}  // namespace velmora
