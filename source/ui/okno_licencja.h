#pragma once

// The program's licence agreement in the current language, read-only, with a
// button to the technologies the program is built with. Not modal.

#include <string>

#include "ui/okno_bazowe.h"

namespace tk {
class EditBox;
}

namespace velmora {

class GlowneOkno;

class OknoLicencji : public OknoBazowe {
 public:
  // Caption, icon, flags and the size the program opens it with.
  static Opis opis();

  // The agreements among the built-in resources (UTF-8 text files).
  static constexpr const char* kZasobPl = "licencja_pl";
  static constexpr const char* kZasobEn = "licencja_en";

  // Builds the window at once with the agreements of the resources; a text
  // missing there shows as empty.
  OknoLicencji(int szerokosc, int wysokosc, tk::Window* rodzic, GlowneOkno* glowneOkno);
  // The same with the two agreements given (UTF-8).
  OknoLicencji(int szerokosc, int wysokosc, tk::Window* rodzic, GlowneOkno* glowneOkno, const std::string& tekstPl,
               const std::string& tekstEn);

  using OknoBazowe::pokaz;
  // The parent is kept for the next build; builds the window when it was
  // closed, then shows it.
  virtual void pokaz(tk::Window* rodzic);
  // The caption and the agreement of the language now configured.
  virtual void zmienionoJezyk();

 private:
  void zbudujZawartosc(VerticalLayoutWithKeyTracking& korzen) override;
  // Polish when the configured language is exactly "pl", else English.
  const std::u32string& tekstJezyka() const;

  GlowneOkno* glowneOkno_;
  std::u32string tekstPl_;
  std::u32string tekstEn_;
  tk::WidgetHandle<tk::EditBox> ebLicencja_;  // valid while the window exists
};

// The text of a built-in resource, empty when there is none.
std::string tekstZasobu(const char* id);

}  // namespace velmora
