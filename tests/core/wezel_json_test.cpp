#include "core/wezel_json.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include <simdjson.h>
#include <nlohmann/json.hpp>

namespace velmora {
namespace {

constexpr std::uint64_t kElementow = 20000;

std::string tekstElementu(std::uint64_t i) { return "element " + std::to_string(i) + " with some text after it"; }

// An array of objects with strings, integers, a fraction and literals: every
// kind of tape word the releaser walks over.
std::string tekstTablicy() {
  std::string t = "{\"before\": \"kept\", \"items\": [";
  for (std::uint64_t i = 0; i < kElementow; ++i) {
    if (i > 0) t += ", ";
    t += R"({"id": )" + std::to_string(i) + R"(, "text": ")" + tekstElementu(i) +
         R"(", "rest": [-1, 2.5, true, null, {}]})";
  }
  return t + "], \"after\": \"kept too\"}";
}

// The pages of [od, od + dlugosc) that are resident.
std::size_t rezydentneStrony(const void* od, std::size_t dlugosc, std::size_t& wszystkie) {
  const auto strona = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  const std::uintptr_t a = (reinterpret_cast<std::uintptr_t>(od) + strona - 1) / strona * strona;
  const std::uintptr_t b = (reinterpret_cast<std::uintptr_t>(od) + dlugosc) / strona * strona;
  wszystkie = (b - a) / strona;
  std::vector<unsigned char> stan(wszystkie);
  if (::mincore(reinterpret_cast<void*>(a), b - a, stan.data()) != 0) return wszystkie;
  std::size_t n = 0;
  for (unsigned char s : stan) n += s & 1;
  return n;
}

// Reads every element after releasing those before it, as the project reader does.
void przeczytajZwalniajac(const WezelJson& tablica) {
  ZwalniaczTasmy zwalniacz(tablica);
  std::uint64_t i = 0;
  for (auto it = tablica.begin(), koniec = tablica.end(); it != koniec; ++it, ++i) {
    zwalniacz.przed(it);
    const WezelJson element = *it;
    ASSERT_EQ(element.znajdz("id").bityLiczby(), i);
    ASSERT_EQ(element.znajdz("text").tekst(), tekstElementu(i));
    ASSERT_EQ(element.znajdz("rest").rozmiar(), 5u);
  }
  EXPECT_EQ(i, kElementow);
}

TEST(ZwalniaczTasmyTest, ReleasesTheTapeAndStringsBehindTheReaderAndKeepsWhatIsAhead) {
  const std::string tekst = tekstTablicy();
  simdjson::dom::document dokument;
  {
    simdjson::dom::parser parser;
    simdjson::dom::element korzen;
    ASSERT_FALSE(parser.parse_into_document(dokument, tekst.data(), tekst.size()).get(korzen));
  }
  const std::uint64_t* tasma = dokument.tape.get();
  const WezelJson korzen = WezelJson::zTasmy(tasma, dokument.string_buf.get(), 1);
  const WezelJson items = korzen.znajdz("items");
  ASSERT_TRUE(items.czyTablica());

  przeczytajZwalniajac(items);

  // Values outside the array are untouched.
  EXPECT_EQ(korzen.znajdz("before").tekst(), "kept");
  EXPECT_EQ(korzen.znajdz("after").tekst(), "kept too");
  EXPECT_EQ(korzen.znajdz("items").rozmiar(), kElementow);
  // Of the array's tape and strings only the last stretch the releaser
  // gathers before a release is still resident.
  const std::size_t tablica = 5;  // after the root word, the root object, "before", its value and "items"
  ASSERT_EQ(static_cast<char>(tasma[tablica] >> 56), '[');
  const std::size_t poczatek = tablica + 1;
  const std::size_t koniec = static_cast<std::uint32_t>(tasma[tablica]) - 1;
  std::size_t wszystkie = 0;
  const std::size_t tasmy = rezydentneStrony(tasma + poczatek, (koniec - poczatek) * sizeof *tasma, wszystkie);
  EXPECT_GT(wszystkie, 300u);
  EXPECT_LT(tasmy, wszystkie / 3) << "of " << wszystkie << " tape pages";
  const std::uint8_t* napisy = dokument.string_buf.get();
  const std::size_t napisow = rezydentneStrony(napisy + 64, tekst.size() / 2, wszystkie);
  EXPECT_LT(napisow, wszystkie / 3) << "of " << wszystkie << " string pages";
}

TEST(ZwalniaczTasmyTest, LeavesTheLibrarysTreeAndOtherKindsAlone) {
  const nlohmann::json drzewo = nlohmann::json::parse(tekstTablicy());
  const WezelJson korzen(drzewo);
  przeczytajZwalniajac(korzen.znajdz("items"));
  EXPECT_EQ(drzewo["items"].size(), kElementow);

  // An object or a missing value is no array to release: nothing happens.
  const std::string tekst = R"({"a": {"b": "c"}})";
  simdjson::dom::parser parser;
  simdjson::dom::element element;
  ASSERT_FALSE(parser.parse(tekst).get(element));
  const WezelJson obiekt = WezelJson::zTasmy(parser.doc.tape.get(), parser.doc.string_buf.get(), 1);
  for (const WezelJson& w : {obiekt, obiekt.znajdz("a"), WezelJson()}) {
    ZwalniaczTasmy zwalniacz(w);
    zwalniacz.przed(w.end());
  }
  EXPECT_EQ(obiekt.znajdz("a").znajdz("b").tekst(), "c");
}

}  // namespace
}  // namespace velmora
