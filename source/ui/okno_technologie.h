#pragma once

// The technologies the program is built with: a list of pages on the left,
// the chosen page's heading, web address and licence text on the right.
// Not modal.

#include <memory>
#include <string>
#include <vector>

#include "toolkit/gui/app/window.h"

namespace tk {
class EditBox;
class StringList;
class TextLabel;
class UrlButton;
}  // namespace tk

namespace velmora {

class GlowneOkno;

class OknoTechnologie {
 public:
  // One technology, from a page text: the list entry, the heading and the web
  // address on the first three lines, the licence text on the rest.
  class Strona {
   public:
    explicit Strona(const std::string& tekstUtf8);
    std::u32string wpis;
    std::u32string naglowek;
    std::u32string adres;
    std::vector<std::u32string> licencja;
  };

  // Builds the pages from the program's own page texts and the window at once.
  OknoTechnologie(int szerokosc, int wysokosc, tk::Window* rodzic, GlowneOkno* glowneOkno);
  // The same with the page texts given (UTF-8), in page order.
  OknoTechnologie(int szerokosc, int wysokosc, tk::Window* rodzic, GlowneOkno* glowneOkno,
                  std::vector<std::string> tekstyStron);
  virtual ~OknoTechnologie();
  OknoTechnologie(const OknoTechnologie&) = delete;
  OknoTechnologie& operator=(const OknoTechnologie&) = delete;

  // The parent is kept for the next build; builds the window when it was
  // closed (on its first page), then shows it.
  virtual void pokaz(tk::Window* rodzic);
  // Sets the caption again in the current language.
  virtual void przetlumacz();
  // Appends one page per page text.
  virtual void wypelnijStrony();
  // Fills the page list afresh from the pages.
  virtual void wypelnijMenu();
  // Refills the list and goes back to the first page.
  virtual void zmienionoJezyk();
  virtual void zamknij();
  // An index outside the pages is ignored.
  void pokazStrone(int indeks);

  const std::vector<std::unique_ptr<Strona>>& strony() const { return strony_; }
  // The window while it exists (built and not closed), else null.
  tk::Window* okno() const { return okno_; }

  // The program's page texts, in the order listed.
  static std::vector<std::string> tekstyStronProgramu();

 private:
  void zbuduj();
  void pokazPierwszaStrone();

  int szerokosc_;
  int wysokosc_;
  tk::Window* rodzic_;
  GlowneOkno* glowneOkno_;
  std::vector<std::string> tekstyStron_;
  std::vector<std::unique_ptr<Strona>> strony_;
  tk::Window* okno_ = nullptr;

  // Valid while the window exists.
  tk::StringList* menu_ = nullptr;
  tk::TextLabel* nazwaTechnologii_ = nullptr;
  tk::UrlButton* urlTechnologii_ = nullptr;
  tk::EditBox* ebLicencja_ = nullptr;
};

}  // namespace velmora
