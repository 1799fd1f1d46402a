#include "core/zapis_json.h"

#include <cmath>

#include <fmt/format.h>

#include "toolkit/base/utf.h"

namespace velmora {

namespace {

void wciecie(std::string& wynik, int poziom) { wynik.append(static_cast<std::size_t>(poziom) * 4, ' '); }

void tekst(std::string& wynik, const std::string& s) {
  static constexpr char kHex[] = "0123456789abcdef";
  const std::string* zrodlo = &s;
  std::string naprawiony;
  if (!tk::isValidUtf8(s)) {
    naprawiony = tk::toUtf8(tk::fromUtf8(s));
    zrodlo = &naprawiony;
  }
  wynik += '"';
  for (const char znak : *zrodlo) {
    const auto c = static_cast<unsigned char>(znak);
    switch (c) {
      case '"':
        wynik += "\\\"";
        break;
      case '\\':
        wynik += "\\\\";
        break;
      case '/':
        wynik += "\\/";
        break;
      case '\b':
        wynik += "\\b";
        break;
      case '\f':
        wynik += "\\f";
        break;
      case '\n':
        wynik += "\\n";
        break;
      case '\r':
        wynik += "\\r";
        break;
      case '\t':
        wynik += "\\t";
        break;
      default:
        if (c < 0x20) {
          wynik += "\\u00";
          wynik += kHex[c >> 4];
          wynik += kHex[c & 15];
        } else {
          wynik += znak;
        }
    }
  }
  wynik += '"';
}

void wartosc(std::string& wynik, const nlohmann::json& v, int poziom) {
  switch (v.type()) {
    case nlohmann::json::value_t::object: {
      if (v.empty()) {
        wynik += "{}";
        return;
      }
      wynik += "{\n";
      bool pierwszy = true;
      // The library keeps object members in a std::map: byte order of keys.
      for (auto it = v.begin(); it != v.end(); ++it) {
        if (!pierwszy) wynik += ",\n";
        pierwszy = false;
        wciecie(wynik, poziom + 1);
        tekst(wynik, it.key());
        wynik += ": ";
        wartosc(wynik, it.value(), poziom + 1);
      }
      wynik += '\n';
      wciecie(wynik, poziom);
      wynik += '}';
      return;
    }
    case nlohmann::json::value_t::array: {
      if (v.empty()) {
        wynik += "[]";
        return;
      }
      wynik += "[\n";
      bool pierwszy = true;
      for (const auto& element : v) {
        if (!pierwszy) wynik += ",\n";
        pierwszy = false;
        wciecie(wynik, poziom + 1);
        wartosc(wynik, element, poziom + 1);
      }
      wynik += '\n';
      wciecie(wynik, poziom);
      wynik += ']';
      return;
    }
    case nlohmann::json::value_t::string:
      tekst(wynik, v.get_ref<const std::string&>());
      return;
    case nlohmann::json::value_t::boolean:
      wynik += v.get<bool>() ? "true" : "false";
      return;
    case nlohmann::json::value_t::number_integer:
      wynik += fmt::format("{}", v.get<std::int64_t>());
      return;
    case nlohmann::json::value_t::number_unsigned:
      wynik += fmt::format("{}", v.get<std::uint64_t>());
      return;
    case nlohmann::json::value_t::number_float: {
      const double d = v.get<double>();
      wynik += std::isfinite(d) ? fmt::format("{}", d) : "null";
      return;
    }
    default:
      wynik += "null";
      return;
  }
}

}  // namespace

std::string zapiszJsonDoTekstu(const nlohmann::json& v) {
  std::string wynik;
  wartosc(wynik, v, 0);
  return wynik;
}

}  // namespace velmora
