#pragma once

// The program's licence agreement in the current language, read-only, with a
// button to the technologies the program is built with. Not modal.

#include <string>

#include "toolkit/gui/app/window.h"

namespace tk {
class EditBox;
}

namespace velmora {

class GlowneOkno;

class OknoLicencji {
 public:
  // The agreements among the built-in resources (UTF-8 text files).
  static constexpr const char* kZasobPl = "licencja_pl";
  static constexpr const char* kZasobEn = "licencja_en";

  // Builds the window at once with the agreements of the resources; a text
  // missing there shows as empty.
  OknoLicencji(int szerokosc, int wysokosc, tk::Window* rodzic, GlowneOkno* glowneOkno);
  // The same with the two agreements given (UTF-8).
  OknoLicencji(int szerokosc, int wysokosc, tk::Window* rodzic, GlowneOkno* glowneOkno, const std::string& tekstPl,
               const std::string& tekstEn);
  virtual ~OknoLicencji();
  OknoLicencji(const OknoLicencji&) = delete;
  OknoLicencji& operator=(const OknoLicencji&) = delete;

  // The parent is kept for the next build; builds the window when it was
  // closed, then shows it.
  virtual void pokaz(tk::Window* rodzic);
  // Sets the caption again in the current language.
  virtual void przetlumacz();
  // The caption and the agreement of the language now configured.
  virtual void zmienionoJezyk();
  virtual void zamknij();

  // The window while it exists (built and not closed), else null.
  tk::Window* okno() const { return okno_; }

 private:
  void zbuduj();
  // Polish when the configured language is exactly "pl", else English.
  const std::u32string& tekstJezyka() const;

  int szerokosc_;
  int wysokosc_;
  tk::Window* rodzic_;
  GlowneOkno* glowneOkno_;
  std::u32string tekstPl_;
  std::u32string tekstEn_;
  tk::Window* okno_ = nullptr;
  tk::EditBox* ebLicencja_ = nullptr;  // valid while the window exists
};

// The text of a built-in resource, empty when there is none.
std::string tekstZasobu(const char* id);

}  // namespace velmora
