/*
 * Turns help-page text into a title and a list of display elements without any window code. The
 * constructor cuts the text into lines at every Unicode line break and takes the first line as the
 * title; elementy then passes each later line through rozbierzLinie, which trims it and matches it
 * against a fixed table of tags. Unmatched non-empty lines become paragraphs.
 */
#include "core/strona_pomocy.h"

#include <array>

#include "toolkit/base/utf.h"

namespace velmora {

namespace {

struct Znacznik {
  std::u32string_view tekst;
  RodzajElementu rodzaj;
};

// Tried in this order; the first that begins the line wins.
constexpr std::array<Znacznik, 5> kZnaczniki{{
    {U"##TYT#1#", RodzajElementu::Naglowek1},
    {U"##TYT#2#", RodzajElementu::Naglowek2},
    {U"##TYT#3#", RodzajElementu::Naglowek3},
    {U"##IMG#L#", RodzajElementu::ObrazLewy},
    {U"##IMG#C#", RodzajElementu::ObrazWysrodkowany},
}};

// A line shorter than the tag can never match; otherwise each character is compared after
// tk::toLower, so "##tyt#1#" matches too.
bool zaczynaSieOd(std::u32string_view linia, std::u32string_view znacznik) {
  if (linia.size() < znacznik.size()) return false;
  for (std::size_t i = 0; i < znacznik.size(); ++i) {
    if (tk::toLower(linia[i]) != tk::toLower(znacznik[i])) return false;
  }
  return true;
}

bool koniecLinii(char32_t c) {
  switch (c) {
    case 0x000A:
    case 0x000B:
    case 0x000C:
    case 0x000D:
    case 0x0085:
    case 0x2028:
    case 0x2029:
      return true;
    default:
      return false;
  }
}

}  // namespace

ElementStrony rozbierzLinie(std::u32string_view linia) {
  std::u32string tekst = tk::trim(linia);
  for (const Znacznik& z : kZnaczniki) {
    if (!zaczynaSieOd(tekst, z.tekst)) continue;
    // A tag in other letters stays in the text unless a capital copy follows.
    if (const std::size_t p = tekst.find(z.tekst); p != std::u32string::npos) tekst.erase(p, z.tekst.size());
    // The first tag in table order wins, and the rest of the line is its content.
    return {z.rodzaj, std::move(tekst)};
  }
  // A blank line keeps one space as its content rather than an empty string.
  if (tekst.empty()) return {RodzajElementu::Pusty, U" "};
  return {RodzajElementu::Tekst, std::move(tekst)};
}

Strona::Strona(std::u32string_view tekst) {
  std::size_t poczatek = 0;
  for (std::size_t i = 0; i < tekst.size(); ++i) {
    if (!koniecLinii(tekst[i])) continue;
    linie.emplace_back(tekst.substr(poczatek, i - poczatek));
    // CR LF is a single break: skipping the LF keeps "a\r\nb" as the two lines "a" and "b", with
    // no empty line between.
    if (tekst[i] == U'\r' && i + 1 < tekst.size() && tekst[i + 1] == U'\n') ++i;
    poczatek = i + 1;
  }
  // Text after the last break becomes the final line; a break at the very end adds nothing.
  if (poczatek < tekst.size()) linie.emplace_back(tekst.substr(poczatek));
  tytul = linie.empty() ? std::u32string(U"unknown") : linie.front();
}

std::vector<ElementStrony> Strona::elementy() const {
  std::vector<ElementStrony> wynik;
  // A page of one line (or none) has only a title and no elements.
  if (linie.size() < 2) return wynik;
  wynik.reserve(linie.size() - 1);
  for (std::size_t i = 1; i < linie.size(); ++i) wynik.push_back(rozbierzLinie(linie[i]));
  return wynik;
}

}  // namespace velmora
