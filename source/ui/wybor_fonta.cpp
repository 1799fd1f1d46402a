/*
 * Builds the font-face chooser as a drop-down whose entry 0 is the translated default label and
 * whose later entries are the installed families, sorted. Every query and selection works by list
 * index, so family entries start at index 1.
 */
#include "ui/wybor_fonta.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "toolkit/base/logger.h"
#include "toolkit/base/translator.h"
#include "toolkit/base/utf.h"
#include "toolkit/gui/app/application.h"
#include "toolkit/gui/widgets/combo_box.h"

namespace velmora {

WyborFonta::WyborFonta() : WyborZListy("_twTytulNazwaFonta", "FONT_FACE_SELECT_COMPONENT_LABEL_TITLE", "_cbFont") {
  lista()->addItem(tk::TrText::plain(tk::tr("FONT_FACE_SELECT_COMPONENT_DEFAULT")));
  // If listing the faces throws, the error is logged and the list keeps only the default entry, so
  // the chooser still opens.
  try {
    std::vector<std::string> kroje = tk::Application::instance().fontFaces();
    // Byte order of the UTF-8 names, duplicates kept.
    std::sort(kroje.begin(), kroje.end());
    for (const std::string& k : kroje) lista()->addItem(tk::TrText::plain(tk::fromUtf8(k)));
  } catch (const std::exception& e) {
    tk::logError(e.what());
  }
  // Selecting index 0 after filling makes the default the starting choice.
  lista()->setSelectedIndex(0);
}

bool WyborFonta::czyDomyslny() const { return lista()->selectedIndex() == 0; }

std::string WyborFonta::nazwaFonta() const {
  const int i = lista()->selectedIndex();
  if (i < 0 || i >= lista()->itemCount()) return {};
  // With entry 0 selected this returns the translated default label, not a family name, so callers
  // check czyDomyslny first.
  return tk::toUtf8(lista()->itemText(i));
}

void WyborFonta::wybierzDomyslny() { lista()->setSelectedIndex(0); }

int WyborFonta::liczbaPozycji() const { return lista()->itemCount(); }

std::string WyborFonta::nazwaPozycji(int indeks) const {
  if (indeks < 0 || indeks >= lista()->itemCount()) return {};
  return tk::toUtf8(lista()->itemText(indeks));
}

void WyborFonta::wybierzPozycje(int indeks) { lista()->setSelectedIndex(indeks); }

}  // namespace velmora
