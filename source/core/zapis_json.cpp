#include "core/zapis_json.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "toolkit/base/utf.h"

namespace velmora {

namespace {

// Bytes written as they stand inside a string.
constexpr bool zwykly(unsigned char c) { return c >= 0x20 && c != '"' && c != '\\' && c != '/'; }

void wartoscDrzewa(PisarzJson& p, const nlohmann::json& v) {
  switch (v.type()) {
    case nlohmann::json::value_t::object:
      p.otworzObiekt();
      // The library keeps object members in a std::map: byte order of keys.
      for (auto it = v.begin(); it != v.end(); ++it) {
        p.klucz(it.key());
        wartoscDrzewa(p, it.value());
      }
      p.zamknijObiekt();
      return;
    case nlohmann::json::value_t::array:
      p.otworzTablice();
      for (const auto& element : v) wartoscDrzewa(p, element);
      p.zamknijTablice();
      return;
    case nlohmann::json::value_t::string:
      p.tekst(v.get_ref<const std::string&>());
      return;
    case nlohmann::json::value_t::boolean:
      p.surowa(v.get<bool>() ? "true" : "false");
      return;
    case nlohmann::json::value_t::number_integer:
      p.liczba(v.get<std::int64_t>());
      return;
    case nlohmann::json::value_t::number_unsigned:
      p.liczba(v.get<std::uint64_t>());
      return;
    case nlohmann::json::value_t::number_float: {
      const double d = v.get<double>();
      p.surowa(std::isfinite(d) ? fmt::format("{}", d) : "null");
      return;
    }
    default:
      p.surowa("null");
      return;
  }
}

}  // namespace

std::string zapiszJsonDoTekstu(const nlohmann::json& v) {
  std::string wynik;
  PisarzJson p(wynik);
  wartoscDrzewa(p, v);
  return wynik;
}

nlohmann::json drzewoZapisu(const std::function<void(PisarzJson&)>& zapisz) {
  std::string tekst;
  PisarzJson p(tekst);
  zapisz(p);
  return nlohmann::json::parse(tekst);
}

void PisarzJson::nowyElement() {
  Poziom& poziom = poziomy_.back();
  wynik_.append(poziom.liczba == 0 ? "\n" : ",\n");
  ++poziom.liczba;
  wynik_.append(poziomy_.size() * 4, ' ');
}

// A value inside an array starts a new element; after a key it follows it.
void PisarzJson::przedWartoscia() {
  if (poKluczu_) {
    poKluczu_ = false;
  } else if (!poziomy_.empty() && poziomy_.back().tablica) {
    nowyElement();
  }
}

void PisarzJson::zamknijCzlonek() {
  if (!poziomy_.empty() && !poziomy_.back().tablica && poziomy_.back().liczba > 0) {
    czlonki_.back().doKonca = wynik_.size();
  }
}

void PisarzJson::klucz(std::string_view k) {
  const std::size_t od = wynik_.size() + (poziomy_.back().liczba == 0 ? 1 : 2);
  nowyElement();
  czlonki_.push_back({wynik_.size() + 1, k.size(), od, 0});
  napis(k);
  wynik_.append(": ");
  poKluczu_ = true;
}

void PisarzJson::otworzObiekt() {
  przedWartoscia();
  wynik_.push_back('{');
  poziomy_.push_back({false, wynik_.size(), czlonki_.size(), 0});
}

void PisarzJson::otworzTablice() {
  przedWartoscia();
  wynik_.push_back('[');
  poziomy_.push_back({true, wynik_.size(), czlonki_.size(), 0});
}

void PisarzJson::zamknijObiekt() {
  const Poziom poziom = poziomy_.back();
  if (poziom.liczba > 0) {
    czlonki_.back().doKonca = wynik_.size();
    uporzadkuj(poziom);
  }
  czlonki_.resize(poziom.pierwszyCzlonek);
  poziomy_.pop_back();
  if (poziom.liczba > 0) {
    wynik_.push_back('\n');
    wynik_.append(poziomy_.size() * 4, ' ');
  }
  wynik_.push_back('}');
  zamknijCzlonek();
}

void PisarzJson::zamknijTablice() {
  const Poziom poziom = poziomy_.back();
  poziomy_.pop_back();
  if (poziom.liczba > 0) {
    wynik_.push_back('\n');
    wynik_.append(poziomy_.size() * 4, ' ');
  }
  wynik_.push_back(']');
  zamknijCzlonek();
}

void PisarzJson::uporzadkuj(const Poziom& poziom) {
  const auto poczatek = czlonki_.begin() + static_cast<std::ptrdiff_t>(poziom.pierwszyCzlonek);
  const auto koniec = czlonki_.end();
  auto mniejszy = [this](const Czlonek& a, const Czlonek& b) {
    return std::string_view(wynik_).substr(a.klucz, a.dlugoscKlucza) <
           std::string_view(wynik_).substr(b.klucz, b.dlugoscKlucza);
  };
  if (std::is_sorted(poczatek, koniec, mniejszy)) return;
  std::vector<Czlonek> kolejnosc(poczatek, koniec);
  std::stable_sort(kolejnosc.begin(), kolejnosc.end(), mniejszy);
  bufor_.assign(wynik_, poziom.poczatek, std::string::npos);
  wynik_.resize(poziom.poczatek);
  bool pierwszy = true;
  for (const Czlonek& c : kolejnosc) {
    wynik_.append(pierwszy ? "\n" : ",\n");
    pierwszy = false;
    wynik_.append(bufor_, c.od - poziom.poczatek, c.doKonca - c.od);
  }
}

void PisarzJson::napis(std::string_view s) {
  static constexpr char kHex[] = "0123456789abcdef";
  wynik_.push_back('"');
  std::size_t i = 0;
  while (i < s.size()) {
    std::size_t j = i;
    while (j < s.size() && zwykly(static_cast<unsigned char>(s[j]))) ++j;
    wynik_.append(s.data() + i, j - i);
    if (j == s.size()) break;
    const auto c = static_cast<unsigned char>(s[j]);
    switch (c) {
      case '"':
        wynik_.append("\\\"");
        break;
      case '\\':
        wynik_.append("\\\\");
        break;
      case '/':
        wynik_.append("\\/");
        break;
      case '\b':
        wynik_.append("\\b");
        break;
      case '\f':
        wynik_.append("\\f");
        break;
      case '\n':
        wynik_.append("\\n");
        break;
      case '\r':
        wynik_.append("\\r");
        break;
      case '\t':
        wynik_.append("\\t");
        break;
      default:
        wynik_.append("\\u00");
        wynik_.push_back(kHex[c >> 4]);
        wynik_.push_back(kHex[c & 15]);
    }
    i = j + 1;
  }
  wynik_.push_back('"');
}

void PisarzJson::tekst(std::string_view s) {
  przedWartoscia();
  if (tk::isValidUtf8(s)) {
    napis(s);
  } else {
    napis(tk::toUtf8(tk::fromUtf8(s)));
  }
  zamknijCzlonek();
}

void PisarzJson::tekst(std::u32string_view s) {
  przedWartoscia();
  bufor_.clear();
  tk::appendUtf8(s, bufor_);
  napis(bufor_);
  zamknijCzlonek();
}

void PisarzJson::surowa(std::string_view s) {
  przedWartoscia();
  wynik_.append(s);
  zamknijCzlonek();
}

void PisarzJson::liczbaZeZnakiem(std::int64_t n) {
  char bufor[24];
  const auto wynik = std::to_chars(bufor, bufor + sizeof bufor, n);
  surowa(std::string_view(bufor, static_cast<std::size_t>(wynik.ptr - bufor)));
}

void PisarzJson::liczbaBezZnaku(std::uint64_t n) {
  char bufor[24];
  const auto wynik = std::to_chars(bufor, bufor + sizeof bufor, n);
  surowa(std::string_view(bufor, static_cast<std::size_t>(wynik.ptr - bufor)));
}

}  // namespace velmora
