#pragma once

// One help page and its line markup. Kept apart from the window so that the
// markup can be read (and fuzzed) without the graphical toolkit.
//
// The first line of a page is its title; every further line is one element:
// "##TYT#1#", "##TYT#2#", "##TYT#3#" headings, "##IMG#L#" and "##IMG#C#"
// pictures by id, blank lines and paragraphs.

#include <string>
#include <string_view>
#include <vector>

namespace velmora {

enum class RodzajElementu { Naglowek1, Naglowek2, Naglowek3, ObrazLewy, ObrazWysrodkowany, Pusty, Tekst };

struct ElementStrony {
  RodzajElementu rodzaj = RodzajElementu::Tekst;
  // The heading or paragraph text, the image id, or one blank for a blank line.
  std::u32string tresc;

  bool operator==(const ElementStrony&) const = default;
};

// What one page line shows: stripped of white space at both ends; a tag counts
// only at the start (in any letter case) and its first copy written in
// capitals is taken out of the text.
ElementStrony rozbierzLinie(std::u32string_view linia);

class Strona {
 public:
  // Splits at every line break (LF, CR, CR LF, VT, FF, U+0085, U+2028,
  // U+2029); a break at the very end adds no empty line.
  explicit Strona(std::u32string_view tekst);

  // The elements that lines 1 onward show, in order.
  std::vector<ElementStrony> elementy() const;

  // Line 0 unchanged, or "unknown" for a text without lines.
  std::u32string tytul;
  std::vector<std::u32string> linie;
};

}  // namespace velmora
