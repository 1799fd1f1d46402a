#pragma once

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/obsluga_odt.h"
#include "toolkit/base/translator.h"

namespace velmora::test {

inline std::filesystem::path zrodla() {
  const char* z = std::getenv("VELMORA_SOURCE_DIR");
  if (!z || !*z) throw std::runtime_error("VELMORA_SOURCE_DIR is not set");
  return z;
}

inline std::string czytaj(const std::filesystem::path& sciezka) {
  std::ifstream plik(sciezka, std::ios::binary);
  if (!plik) throw std::runtime_error("cannot read " + sciezka.string());
  return std::string(std::istreambuf_iterator<char>(plik), {});
}

inline std::string sciezkaDanych(const std::string& nazwa) { return (zrodla() / "tests/data/odt" / nazwa).string(); }

// The program's real string tables, in the language given; an extra table may
// replace entries (for labels with special characters). Dates of the tests are
// in UTC.
class Jezyk {
 public:
  explicit Jezyk(const std::string& jezyk, std::string dodatki = {}) : dodatki_(std::move(dodatki)) {
    setenv("TZ", "UTC", 1);
    tzset();
    auto& t = tk::Translator::instance();
    t.setTableSource([this](const std::string& nazwa) -> std::optional<std::string> {
      const auto plik = zrodla() / "res/i18n" / nazwa;
      if (!std::filesystem::exists(plik)) return std::nullopt;
      return czytaj(plik) + "\n" + dodatki_;
    });
    t.setLanguage("");
    t.setLanguage(jezyk);
  }
  ~Jezyk() {
    auto& t = tk::Translator::instance();
    t.setLanguage("");
    t.setTableSource({});
  }
  Jezyk(const Jezyk&) = delete;
  Jezyk& operator=(const Jezyk&) = delete;

 private:
  std::string dodatki_;
};

// An export service whose clock is fixed, so that packages can be compared.
class StalyZegarODT : public ObslugaODT {
 public:
  std::string metadaneDaty() override {
    return "<meta:creation-date>2024-03-05T09:07:03.25</meta:creation-date>\n"
           "<dc:date>2024-03-05T09:07:03.25</dc:date>\n"
           "<meta:editing-duration>PT0S</meta:editing-duration>\n";
  }
};

inline std::uint16_t le16(std::string_view b, std::size_t o) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(b.at(o)) |
                                    (static_cast<unsigned char>(b.at(o + 1)) << 8));
}
inline std::uint32_t le32(std::string_view b, std::size_t o) {
  return static_cast<std::uint32_t>(le16(b, o)) | (static_cast<std::uint32_t>(le16(b, o + 2)) << 16);
}

// One member as its local header and central directory entry describe it.
struct CzlonZip {
  std::string nazwa;
  std::string dane;
  std::uint32_t crc = 0;
  std::uint32_t przesuniecie = 0;
};

// Reads the package strictly as the export lays it out; any other layout
// fails the calling test.
inline std::vector<CzlonZip> czytajPaczke(std::string_view b) {
  std::vector<CzlonZip> czlony;
  std::size_t o = 0;
  while (le32(b, o) == 0x04034B50) {
    CzlonZip c;
    c.przesuniecie = static_cast<std::uint32_t>(o);
    EXPECT_EQ(le16(b, o + 4), 20);  // version needed
    EXPECT_EQ(le16(b, o + 6), 0);   // flags: no data descriptor
    EXPECT_EQ(le16(b, o + 8), 0);   // stored
    EXPECT_EQ(le16(b, o + 10), 0);  // time
    EXPECT_EQ(le16(b, o + 12), 0);  // date
    c.crc = le32(b, o + 14);
    const std::uint32_t skompresowany = le32(b, o + 18);
    const std::uint32_t rozmiar = le32(b, o + 22);
    EXPECT_EQ(skompresowany, rozmiar);
    const std::uint16_t dlugoscNazwy = le16(b, o + 26);
    EXPECT_EQ(le16(b, o + 28), 0);  // extra field
    c.nazwa = std::string(b.substr(o + 30, dlugoscNazwy));
    c.dane = std::string(b.substr(o + 30 + dlugoscNazwy, rozmiar));
    EXPECT_EQ(c.crc, ::crc32(0, reinterpret_cast<const Bytef*>(c.dane.data()), static_cast<uInt>(c.dane.size())))
        << c.nazwa;
    o += 30 + dlugoscNazwy + rozmiar;
    czlony.push_back(std::move(c));
  }
  const std::size_t katalog = o;
  for (const CzlonZip& c : czlony) {
    EXPECT_EQ(le32(b, o), 0x02014B50u) << c.nazwa;
    EXPECT_EQ(le16(b, o + 4), 20);  // made by
    EXPECT_EQ(le16(b, o + 6), 20);  // needed
    for (std::size_t pole : {8, 10, 12, 14, 30, 32, 34, 36}) EXPECT_EQ(le16(b, o + pole), 0) << c.nazwa << " " << pole;
    EXPECT_EQ(le32(b, o + 16), c.crc);
    EXPECT_EQ(le32(b, o + 20), c.dane.size());
    EXPECT_EQ(le32(b, o + 24), c.dane.size());
    EXPECT_EQ(le32(b, o + 38), 0u);
    EXPECT_EQ(le32(b, o + 42), c.przesuniecie);
    const std::uint16_t dlugoscNazwy = le16(b, o + 28);
    EXPECT_EQ(std::string(b.substr(o + 46, dlugoscNazwy)), c.nazwa);
    o += 46 + dlugoscNazwy;
  }
  EXPECT_EQ(le32(b, o), 0x06054B50u);
  EXPECT_EQ(le16(b, o + 4), 0);
  EXPECT_EQ(le16(b, o + 6), 0);
  EXPECT_EQ(le16(b, o + 8), czlony.size());
  EXPECT_EQ(le16(b, o + 10), czlony.size());
  EXPECT_EQ(le32(b, o + 12), o - katalog);
  EXPECT_EQ(le32(b, o + 16), katalog);
  EXPECT_EQ(le16(b, o + 20), 0);
  EXPECT_EQ(o + 22, b.size()) << "bytes after the end record";
  return czlony;
}

inline std::map<std::string, std::string> czlonyPoNazwie(std::string_view paczka) {
  std::map<std::string, std::string> m;
  for (CzlonZip& c : czytajPaczke(paczka)) m[c.nazwa] = std::move(c.dane);
  return m;
}

// The lines of a text, each without its line feed; a last line without one
// is reported as such.
inline std::vector<std::string> linie(std::string_view t) {
  std::vector<std::string> w;
  std::size_t start = 0;
  while (start < t.size()) {
    const std::size_t lf = t.find('\n', start);
    if (lf == std::string_view::npos) {
      w.push_back(std::string(t.substr(start)) + "<no line feed>");
      break;
    }
    w.emplace_back(t.substr(start, lf - start));
    start = lf + 1;
  }
  return w;
}

}  // namespace velmora::test
