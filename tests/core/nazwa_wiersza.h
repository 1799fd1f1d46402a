#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace velmora::test {

// A test name from a row's description: its words run together, each begun
// with a capital; what gtest does not take in a name (apostrophes, spaces,
// punctuation) is left out.
inline std::string nazwaZOpisu(std::string_view opis) {
  std::string wynik;
  bool poczatekSlowa = true;
  for (const char c : opis) {
    const auto z = static_cast<unsigned char>(c);
    if (std::isalnum(z)) {
      wynik += poczatekSlowa ? static_cast<char>(std::toupper(z)) : c;
      poczatekSlowa = false;
    } else if (c != '\'') {
      poczatekSlowa = true;
    }
  }
  return wynik;
}

// The name generator of a table whose rows tell what they are in `nazwa`.
struct NazwaWiersza {
  template <class Wiersz>
  std::string operator()(const ::testing::TestParamInfo<Wiersz>& info) const {
    return nazwaZOpisu(info.param.nazwa);
  }
};

}  // namespace velmora::test
