#include "core/zapis_json.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <new>
#include <stdexcept>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "toolkit/base/utf.h"

namespace velmora {

namespace {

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

namespace {

// A little over the expected size, so that a text slightly larger than last
// time does not double the buffer at its very end.
std::size_t zZapasem(std::size_t rozmiar) { return rozmiar + rozmiar / 16 + 65536; }

}  // namespace

PisarzJson::PisarzJson(std::string& wynik, std::size_t oczekiwanyRozmiar) : napis_(&wynik), uzyte_(wynik.size()) {
  if (oczekiwanyRozmiar > 0) wynik.reserve(uzyte_ + zZapasem(oczekiwanyRozmiar));
  dane_ = wynik.data();
  pojemnosc_ = wynik.size();
}

PisarzJson::PisarzJson(Ujscie ujscie) : napis_(&kawalki_), ujscie_(std::move(ujscie)) {
  kawalki_.resize(kKawalek + kKawalek / 8);
  dane_ = kawalki_.data();
  pojemnosc_ = kawalki_.size();
}

PisarzJson::~PisarzJson() {
  if (!ujscie_) zakoncz();
}

void PisarzJson::zakoncz() {
  napis_->resize(uzyte_);
  pojemnosc_ = uzyte_;
}

void PisarzJson::rosnij(std::size_t n) {
  if (ujscie_ && uzyte_ >= kKawalek && !porzadkuje_) {
    oddaj();
    // What could not leave yet stays; room for less than half would have
    // the same bytes moved again and again.
    if (pojemnosc_ - uzyte_ >= std::max(n, pojemnosc_ / 2)) return;
  }
  const std::size_t potrzeba = uzyte_ + n;
  // The string's own spare capacity is used first.
  napis_->resize(std::max({potrzeba, napis_->capacity(), 2 * napis_->size(), std::size_t{256}}));
  dane_ = napis_->data();
  pojemnosc_ = napis_->size();
}

// Sends out everything before the first byte that a later member could
// still move: the start of the outermost open object whose keys may come in
// any order.
void PisarzJson::oddaj() {
  std::size_t granica = uzyte_;
  for (const Poziom& poziom : poziomy_) {
    if (!poziom.tablica && !poziom.wKolejnosci) {
      granica = poziom.poczatek;
      break;
    }
  }
  if (granica == 0) return;
  ujscie_(std::string_view(dane_, granica));
  std::memmove(dane_, dane_ + granica, uzyte_ - granica);
  uzyte_ -= granica;
  // Offsets into what has left wrap around; objects in key order never read them.
  for (Poziom& poziom : poziomy_) poziom.poczatek -= granica;
  for (Czlonek& c : czlonki_) {
    c.klucz -= granica;
    c.od -= granica;
    c.doKonca -= granica;
  }
}

void PisarzJson::kluczeWKolejnosci() {
  if (poziomy_.empty() || poziomy_.back().tablica || poziomy_.back().liczba != 0) {
    throw std::logic_error("key order promised for something other than a fresh object");
  }
  if (ostatnieKlucze_.size() < poziomy_.size()) ostatnieKlucze_.resize(poziomy_.size());
  ostatnieKlucze_[poziomy_.size() - 1].clear();
  poziomy_.back().wKolejnosci = true;
}

void PisarzJson::sprawdzKolejnosc(std::string_view k) {
  std::string& ostatni = ostatnieKlucze_[poziomy_.size() - 1];
  if (k < ostatni) throw std::logic_error("a key out of order in an object promised in key order");
  ostatni.assign(k);
}

void PisarzJson::dopisz(std::string_view s) {
  std::memcpy(miejsce(s.size()), s.data(), s.size());
  uzyte_ += s.size();
}

namespace {

// The indentation: four blanks a level.
char* wciecie(char* o, std::size_t poziomy) {
  for (std::size_t i = 0; i < poziomy; ++i) {
    std::memcpy(o, "    ", 4);
    o += 4;
  }
  return o;
}

// How each byte goes inside a string: 0 as it stands, else the letter after
// the backslash ('u' for \u00XX).
struct TabelaUcieczek {
  char znak[256] = {};
  constexpr TabelaUcieczek() {
    for (int c = 0; c < 0x20; ++c) znak[c] = 'u';
    znak[static_cast<unsigned char>('\b')] = 'b';
    znak[static_cast<unsigned char>('\f')] = 'f';
    znak[static_cast<unsigned char>('\n')] = 'n';
    znak[static_cast<unsigned char>('\r')] = 'r';
    znak[static_cast<unsigned char>('\t')] = 't';
    znak[static_cast<unsigned char>('"')] = '"';
    znak[static_cast<unsigned char>('\\')] = '\\';
    znak[static_cast<unsigned char>('/')] = '/';
  }
};
constexpr TabelaUcieczek kUcieczki;

// One byte of a string, escaped where it must be; at most six bytes.
inline char* znakNapisu(char* o, unsigned char c) {
  const char u = kUcieczki.znak[c];
  if (u == 0) {
    *o++ = static_cast<char>(c);
  } else if (u == 'u') {
    static constexpr char kHex[] = "0123456789abcdef";
    std::memcpy(o, "\\u00", 4);
    o[4] = kHex[c >> 4];
    o[5] = kHex[c & 15];
    o += 6;
  } else {
    o[0] = '\\';
    o[1] = u;
    o += 2;
  }
  return o;
}

// Characters that stand for themselves; checked eight at a time, in a form
// the compiler turns into vector compares.
constexpr bool prosty(char32_t c) { return c - 0x20 < 0x60 && c != '"' && c != '\\' && c != '/'; }
constexpr bool prostyBajt(unsigned char c) { return c >= 0x20 && c != '"' && c != '\\' && c != '/'; }
constexpr std::size_t kBlok = 8;

#if defined(__SSE2__)
// Sixteen characters at once, where the processor allows: true (and the
// bytes written at o) when all of them stand for themselves.
inline bool prosteSzesnascie(const char32_t* z, char* o) {
  // Unsigned c - 0x20 < 0x60, in signed compares.
  const __m128i przesuniecie = _mm_set1_epi32(0x20);
  const __m128i znak = _mm_set1_epi32(INT32_MIN);
  const __m128i granica = _mm_set1_epi32(INT32_MIN + 0x60);
  __m128i v[4];
  __m128i zle = _mm_setzero_si128();
  for (int k = 0; k < 4; ++k) {
    v[k] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(z) + k);
    const __m128i x = _mm_xor_si128(_mm_sub_epi32(v[k], przesuniecie), znak);
    zle = _mm_or_si128(zle, _mm_cmpeq_epi32(_mm_cmplt_epi32(x, granica), _mm_setzero_si128()));
    zle = _mm_or_si128(zle, _mm_cmpeq_epi32(v[k], _mm_set1_epi32('"')));
    zle = _mm_or_si128(zle, _mm_cmpeq_epi32(v[k], _mm_set1_epi32('\\')));
    zle = _mm_or_si128(zle, _mm_cmpeq_epi32(v[k], _mm_set1_epi32('/')));
  }
  if (_mm_movemask_epi8(zle) != 0) return false;
  const __m128i bajty = _mm_packus_epi16(_mm_packs_epi32(v[0], v[1]), _mm_packs_epi32(v[2], v[3]));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(o), bajty);
  return true;
}

inline bool prosteBajtySzesnascie(const char* z, char* o) {
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(z));
  __m128i zle = _mm_cmpeq_epi8(_mm_min_epu8(v, _mm_set1_epi8(0x1F)), v);
  zle = _mm_or_si128(zle, _mm_cmpeq_epi8(v, _mm_set1_epi8('"')));
  zle = _mm_or_si128(zle, _mm_cmpeq_epi8(v, _mm_set1_epi8('\\')));
  zle = _mm_or_si128(zle, _mm_cmpeq_epi8(v, _mm_set1_epi8('/')));
  if (_mm_movemask_epi8(zle) != 0) return false;
  _mm_storeu_si128(reinterpret_cast<__m128i*>(o), v);
  return true;
}
#endif

bool skalar(char32_t c) { return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF); }

// Strings are written in portions, so that the room asked for at once stays
// small however long the string is.
constexpr std::size_t kPorcja = 256;
constexpr std::size_t kNajwiecejNaZnak = 6;

}  // namespace

void PisarzJson::nowyElement() {
  Poziom& poziom = poziomy_.back();
  char* o = miejsce(2 + poziomy_.size() * 4);
  if (poziom.liczba != 0) *o++ = ',';
  *o++ = '\n';
  ++poziom.liczba;
  o = wciecie(o, poziomy_.size());
  uzyte_ = static_cast<std::size_t>(o - dane_);
}

// A value inside an array starts a new element; after a key it follows it.
void PisarzJson::przedWartoscia() {
  if (poKluczu_) {
    poKluczu_ = false;
  } else if (!poziomy_.empty() && poziomy_.back().tablica) {
    nowyElement();
  }
}

// Closes the member the value belonged to; the outermost value completes the text.
void PisarzJson::poWartosci() {
  if (poziomy_.empty()) {
    if (ujscie_) {
      ujscie_(std::string_view(dane_, uzyte_));
      uzyte_ = 0;
    }
    zakoncz();
  } else if (!poziomy_.back().tablica && poziomy_.back().liczba > 0) {
    czlonki_.back().doKonca = uzyte_;
  }
}

void PisarzJson::klucz(std::string_view k) {
  // Room for the whole member's start at once, so that nothing leaves while
  // the key is half written.
  if (ujscie_) miejsce(8 + poziomy_.size() * 4 + k.size() * kNajwiecejNaZnak);
  const std::size_t od = uzyte_ + (poziomy_.back().liczba == 0 ? 1 : 2);
  nowyElement();
  czlonki_.push_back({uzyte_ + 1, k.size(), od, 0});
  napis(k);
  if (poziomy_.back().wKolejnosci) sprawdzKolejnosc(std::string_view(dane_ + czlonki_.back().klucz, k.size()));
  dopisz(": ");
  poKluczu_ = true;
}

void PisarzJson::otworzObiekt() {
  przedWartoscia();
  dopisz("{");
  poziomy_.push_back({false, false, uzyte_, czlonki_.size(), 0});
}

void PisarzJson::otworzTablice() {
  przedWartoscia();
  dopisz("[");
  poziomy_.push_back({true, false, uzyte_, czlonki_.size(), 0});
}

void PisarzJson::zamknijObiekt() {
  const Poziom poziom = poziomy_.back();
  if (poziom.liczba > 0 && !poziom.wKolejnosci) {
    czlonki_.back().doKonca = uzyte_;
    uporzadkuj(poziom);
  }
  czlonki_.resize(poziom.pierwszyCzlonek);
  poziomy_.pop_back();
  char* o = miejsce(2 + poziomy_.size() * 4);
  if (poziom.liczba > 0) {
    *o++ = '\n';
    o = wciecie(o, poziomy_.size());
  }
  *o++ = '}';
  uzyte_ = static_cast<std::size_t>(o - dane_);
  poWartosci();
}

void PisarzJson::zamknijTablice() {
  const Poziom poziom = poziomy_.back();
  poziomy_.pop_back();
  char* o = miejsce(2 + poziomy_.size() * 4);
  if (poziom.liczba > 0) {
    *o++ = '\n';
    o = wciecie(o, poziomy_.size());
  }
  *o++ = ']';
  uzyte_ = static_cast<std::size_t>(o - dane_);
  poWartosci();
}

void PisarzJson::uporzadkuj(const Poziom& poziom) {
  const auto poczatek = czlonki_.begin() + static_cast<std::ptrdiff_t>(poziom.pierwszyCzlonek);
  const auto koniec = czlonki_.end();
  const char* tekst = dane_;
  auto mniejszy = [tekst](const Czlonek& a, const Czlonek& b) {
    return std::string_view(tekst + a.klucz, a.dlugoscKlucza) < std::string_view(tekst + b.klucz, b.dlugoscKlucza);
  };
  if (std::is_sorted(poczatek, koniec, mniejszy)) return;
  // In place: the object's members are dropped once it is closed. An object
  // has few members; insertion keeps their order stable without a buffer.
  if (koniec - poczatek <= 32) {
    for (auto i = poczatek + 1; i != koniec; ++i) {
      const Czlonek c = *i;
      auto j = i;
      for (; j != poczatek && mniejszy(c, *(j - 1)); --j) *j = *(j - 1);
      *j = c;
    }
  } else {
    std::stable_sort(poczatek, koniec, mniejszy);
  }
  bufor_.assign(tekst + poziom.poczatek, uzyte_ - poziom.poczatek);
  uzyte_ = poziom.poczatek;
  // The members are half moved: nothing may leave until they are all back.
  porzadkuje_ = true;
  bool pierwszy = true;
  for (auto it = poczatek; it != koniec; ++it) {
    const std::size_t dlugosc = it->doKonca - it->od;
    char* o = miejsce(2 + dlugosc);
    if (!pierwszy) *o++ = ',';
    *o++ = '\n';
    pierwszy = false;
    std::memcpy(o, bufor_.data() + (it->od - poziom.poczatek), dlugosc);
    uzyte_ = static_cast<std::size_t>(o + dlugosc - dane_);
  }
  porzadkuje_ = false;
}

void PisarzJson::napis(std::string_view s) {
  std::size_t i = 0;
  char* o = miejsce(2 + std::min(s.size(), kPorcja) * kNajwiecejNaZnak);
  *o++ = '"';
  for (;;) {
    const std::size_t koniec = i + std::min(s.size() - i, kPorcja);
    while (i < koniec) {
#if defined(__SSE2__)
      if (koniec - i >= 16 && prosteBajtySzesnascie(s.data() + i, o)) {
        o += 16;
        i += 16;
        continue;
      }
#endif
      if (koniec - i >= kBlok) {
        bool wszystkie = true;
        for (std::size_t k = 0; k < kBlok; ++k) wszystkie &= prostyBajt(static_cast<unsigned char>(s[i + k]));
        if (wszystkie) {
          std::memcpy(o, s.data() + i, kBlok);
          o += kBlok;
          i += kBlok;
          continue;
        }
      }
      o = znakNapisu(o, static_cast<unsigned char>(s[i++]));
    }
    if (i == s.size()) break;
    uzyte_ = static_cast<std::size_t>(o - dane_);
    o = miejsce(1 + std::min(s.size() - i, kPorcja) * kNajwiecejNaZnak);
  }
  *o++ = '"';
  uzyte_ = static_cast<std::size_t>(o - dane_);
}

// Encoded to UTF-8 and escaped in one pass; what is not a Unicode scalar
// value becomes U+FFFD.
void PisarzJson::napis(std::u32string_view s) {
  std::size_t i = 0;
  char* o = miejsce(2 + std::min(s.size(), kPorcja) * kNajwiecejNaZnak);
  *o++ = '"';
  for (;;) {
    const std::size_t koniec = i + std::min(s.size() - i, kPorcja);
    for (; i < koniec; ++i) {
#if defined(__SSE2__)
      if (koniec - i >= 16 && prosteSzesnascie(s.data() + i, o)) {
        o += 16;
        i += 15;
        continue;
      }
#endif
      if (koniec - i >= kBlok) {
        bool wszystkie = true;
        for (std::size_t k = 0; k < kBlok; ++k) wszystkie &= prosty(s[i + k]);
        if (wszystkie) {
          for (std::size_t k = 0; k < kBlok; ++k) o[k] = static_cast<char>(s[i + k]);
          o += kBlok;
          i += kBlok - 1;
          continue;
        }
      }
      char32_t c = s[i];
      if (c < 0x80) {
        o = znakNapisu(o, static_cast<unsigned char>(c));
        continue;
      }
      if (!skalar(c)) c = 0xFFFD;
      if (c < 0x800) {
        o[0] = static_cast<char>(0xC0 | (c >> 6));
        o[1] = static_cast<char>(0x80 | (c & 0x3F));
        o += 2;
      } else if (c < 0x10000) {
        o[0] = static_cast<char>(0xE0 | (c >> 12));
        o[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        o[2] = static_cast<char>(0x80 | (c & 0x3F));
        o += 3;
      } else {
        o[0] = static_cast<char>(0xF0 | (c >> 18));
        o[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        o[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        o[3] = static_cast<char>(0x80 | (c & 0x3F));
        o += 4;
      }
    }
    if (i == s.size()) break;
    uzyte_ = static_cast<std::size_t>(o - dane_);
    o = miejsce(1 + std::min(s.size() - i, kPorcja) * kNajwiecejNaZnak);
  }
  *o++ = '"';
  uzyte_ = static_cast<std::size_t>(o - dane_);
}

void PisarzJson::tekst(std::string_view s) {
  przedWartoscia();
  if (tk::isValidUtf8(s)) {
    napis(s);
  } else {
    napis(tk::toUtf8(tk::fromUtf8(s)));
  }
  poWartosci();
}

void PisarzJson::tekst(std::u32string_view s) {
  przedWartoscia();
  napis(s);
  poWartosci();
}

void PisarzJson::surowa(std::string_view s) {
  przedWartoscia();
  dopisz(s);
  poWartosci();
}

void PisarzJson::liczbaZeZnakiem(std::int64_t n) {
  przedWartoscia();
  char* o = miejsce(24);
  uzyte_ = static_cast<std::size_t>(std::to_chars(o, o + 24, n).ptr - dane_);
  poWartosci();
}

void PisarzJson::liczbaBezZnaku(std::uint64_t n) {
  przedWartoscia();
  char* o = miejsce(24);
  uzyte_ = static_cast<std::size_t>(std::to_chars(o, o + 24, n).ptr - dane_);
  poWartosci();
}

}  // namespace velmora
