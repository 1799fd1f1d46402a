// The help page markup on arbitrary bytes: a page is built from any text and
// shows one element per line after its title, none holding a line break; the
// lines written back one per line feed make the same page again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/strona_pomocy.h"
#include "toolkit/base/utf.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::u32string tekst = tk::fromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
  const velmora::Strona strona(tekst);
  if (strona.linie.empty() ? strona.tytul != U"unknown" : strona.tytul != strona.linie.front()) std::abort();
  const auto elementy = strona.elementy();
  if (elementy.size() != (strona.linie.size() < 2 ? 0 : strona.linie.size() - 1)) std::abort();
  for (const velmora::ElementStrony& e : elementy) {
    for (char32_t c : e.tresc) {
      if (c == U'\n' || c == U'\r' || c == U'\v' || c == U'\f' || c == 0x85 || c == 0x2028 || c == 0x2029) std::abort();
    }
    if (e.rodzaj == velmora::RodzajElementu::Pusty && e.tresc != U" ") std::abort();
  }
  std::u32string ponownie;
  for (const std::u32string& l : strona.linie) ponownie += l + U'\n';
  if (velmora::Strona(ponownie).linie != strona.linie) std::abort();
  return 0;
}
