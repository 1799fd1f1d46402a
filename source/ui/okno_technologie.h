#pragma once

// The technologies the program is built with: a list of pages on the left,
// the chosen page's heading, web address and licence text on the right.
// Not modal.

#include <memory>
#include <string>
#include <vector>

#include "ui/okno_bazowe.h"

namespace tk {
class EditBox;
class StringList;
class TextLabel;
class UrlButton;
}  // namespace tk

namespace velmora {

class GlowneOkno;

class OknoTechnologie : public OknoBazowe {
 public:
  // Caption, icon, flags and the size the program opens it with.
  static Opis opis();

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
  // The parent is kept for the next build; builds the window when it was
  // closed (on its first page), then shows it.
  using OknoBazowe::pokaz;
  virtual void pokaz(tk::Window* rodzic);
  // Appends one page per page text.
  virtual void wypelnijStrony();
  // Fills the page list afresh from the pages.
  virtual void wypelnijMenu();
  // Refills the list and goes back to the first page.
  virtual void zmienionoJezyk();
  // An index outside the pages is ignored.
  void pokazStrone(int indeks);

  const std::vector<std::unique_ptr<Strona>>& strony() const { return strony_; }

  // The program's page texts, in the order listed.
  static std::vector<std::string> tekstyStronProgramu();
  // The list entry of the page that covers a shared library file
  // ("libSDL2-2.0.so.0"), or null when no page does.
  static const char* stronaBiblioteki(const std::string& plik);
  // The shared libraries a page names, up to ".so" and comma-separated: ""
  // for a header-only library, null for no such page.
  static const char* bibliotekiStrony(const std::string& wpis);

 private:
  void zbudujZawartosc(VerticalLayoutWithKeyTracking& korzen) override;
  void poZbudowaniu() override;
  void pokazPierwszaStrone();

  GlowneOkno* glowneOkno_;
  std::vector<std::string> tekstyStron_;
  std::vector<std::unique_ptr<Strona>> strony_;

  // Valid while the window exists.
  tk::WidgetHandle<tk::StringList> menu_;
  tk::WidgetHandle<tk::TextLabel> nazwaTechnologii_;
  tk::WidgetHandle<tk::UrlButton> urlTechnologii_;
  tk::WidgetHandle<tk::EditBox> ebLicencja_;
};

}  // namespace velmora
