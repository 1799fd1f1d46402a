/*
 * Tests the helper functions of Narzedzia. The JSON field readers are run over one shared object
 * whose keys hold values of different types and ranges, and each table row checks both the return
 * value and what was written to the output. The remaining tests cover date text under set time
 * zones, the order in which the home folder is chosen, path normalising, and folder copying with
 * its refusals, links and loops. Tests that change environment variables put back the old values
 * before they return.
 */
#include "core/narzedzia.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <optional>

#include "folder_tymczasowy.h"
#include "tlumaczenia_testowe.h"
#include "toolkit/base/translator.h"
#include "toolkit/base/utf.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Each key holds one JSON type or range (string, number, literal, null, array, object, 2^64-1,
// 2^32+1), so a table row picks its case by key.
const json kObiekt = json::parse(R"({
  "text": "abc", "unicode": "Za\u017c\u00f3\u0142\u0107", "true": "true", "True": "True", "yes": "yes",
  "false": "false", "literal": true, "minus3": -3, "float": 3.0, "exp": 1e2, "max": 18446744073709551615,
  "big32": 4294967297, "minus2": -2, "seven": 7, "null": null, "array": [1], "object": {}
})");

// A string is read as it is. With a default allowed, a missing key, null, a number or an array
// gives "d" and true; without one the reader returns false and empties the output instead of
// leaving "stale".
TEST(Narzedzia, TextReaders) {
  struct Przypadek {
    const char* klucz;
    bool domyslna;
    bool wynik;
    const char* tekst;
  } przypadki[] = {
      {"text", false, true, "abc"}, {"text", true, true, "abc"},   {"missing", false, false, ""},
      {"missing", true, true, "d"}, {"seven", false, false, ""},   {"seven", true, true, "d"},
      {"null", true, true, "d"},    {"literal", false, false, ""}, {"array", true, true, "d"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.klucz);
    std::string tekst = "stale";
    EXPECT_EQ(Narzedzia::odczytajTekst(kObiekt, p.klucz, tekst, p.domyslna, "d"), p.wynik);
    EXPECT_EQ(tekst, p.tekst);
    std::u32string unicode = U"stale";
    EXPECT_EQ(Narzedzia::odczytajTekstUnicode(kObiekt, p.klucz, unicode, p.domyslna, U"d"), p.wynik);
    EXPECT_EQ(unicode, tk::fromUtf8(p.tekst));
  }
  std::u32string unicode;
  EXPECT_TRUE(Narzedzia::odczytajTekstUnicode(kObiekt, "unicode", unicode));
  EXPECT_EQ(unicode, U"Zażółć");
}

// Only the exact string "true" reads as true; "True" and "yes" read as false yet still succeed.
// The literal true and the number 7 are not taken as values: with a default they get it (true
// here), and without one the read fails.
TEST(Narzedzia, BooleanReader) {
  struct Przypadek {
    const char* klucz;
    bool domyslna;
    bool zwraca;
    bool wynik;
  } przypadki[] = {
      {"true", false, true, true},      {"True", false, true, false},  {"yes", true, true, false},
      {"false", true, true, false},     {"literal", true, true, true}, {"literal", false, false, false},
      {"missing", false, false, false}, {"seven", true, true, true},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.klucz);
    // The output starts as the opposite of the expected value, so a reader that left it untouched
    // would fail the check.
    bool wynik = !p.wynik;
    EXPECT_EQ(Narzedzia::odczytajLogiczna(kObiekt, p.klucz, wynik, p.domyslna, true), p.zwraca);
    EXPECT_EQ(wynik, p.wynik);
  }
}

// Negative numbers fail and zero the output even when a default is allowed; floats such as 3.0 and
// 1e2, and text, take the default 77 or fail without one. 2^64-1 and 2^32+1 are read whole.
TEST(Narzedzia, NumberReaders) {
  struct Przypadek {
    const char* klucz;
    bool domyslna;
    bool zwraca;
    std::uint64_t wynik;
  } dlugie[] = {
      {"seven", false, true, 7},
      {"minus3", true, false, 0},
      {"minus3", false, false, 0},
      {"float", true, true, 77},
      {"float", false, false, 0},
      {"exp", true, true, 77},
      {"text", true, true, 77},
      {"missing", false, false, 0},
      {"max", false, true, 18446744073709551615u},
      {"big32", false, true, 4294967297u},
  };
  for (const auto& p : dlugie) {
    SCOPED_TRACE(p.klucz);
    std::uint64_t wynik = 5;
    EXPECT_EQ(Narzedzia::odczytajLiczbeDluga(kObiekt, p.klucz, wynik, p.domyslna, 77), p.zwraca);
    EXPECT_EQ(wynik, p.wynik);
  }
  // The 32-bit reader keeps only the low 32 bits: 4294967297 (2^32+1) gives 1 and 2^64-1 gives -1.
  struct Przypadek32 {
    const char* klucz;
    bool domyslna;
    bool zwraca;
    std::int32_t wynik;
  } krotkie[] = {
      {"big32", false, true, 1}, {"minus2", false, true, -2}, {"max", false, true, -1},
      {"float", true, true, 9},  {"float", false, false, 0},  {"text", false, false, 0},
  };
  for (const auto& p : krotkie) {
    SCOPED_TRACE(p.klucz);
    std::int32_t wynik = 5;
    EXPECT_EQ(Narzedzia::odczytajLiczbe(kObiekt, p.klucz, wynik, p.domyslna, 9), p.zwraca);
    EXPECT_EQ(wynik, p.wynik);
  }
}

// A JSON value that is not an object throws, even when a default is allowed, instead of making the
// reader return false.
TEST(Narzedzia, ReadersRaiseOnNonObject) {
  std::string tekst;
  std::uint64_t liczba = 0;
  EXPECT_THROW(Narzedzia::odczytajTekst(json::array(), "a", tekst), json::exception);
  EXPECT_THROW(Narzedzia::odczytajLiczbeDluga(json(5), "a", liczba, true, 1), json::exception);
  EXPECT_THROW(Narzedzia::odczytajTekst(json(), "a", tekst), json::exception);
}

// Runs the body with TZ set, then restores the zone.
template <typename F>
void wStrefie(const char* strefa, F&& f) {
  // The pointer from getenv may stop being valid after setenv, so the old value is copied before
  // TZ is changed.
  const char* stara = std::getenv("TZ");
  std::optional<std::string> kopia = stara ? std::optional<std::string>(stara) : std::nullopt;
  setenv("TZ", strefa, 1);
  // tzset makes local-time conversions see the new TZ before the body runs.
  tzset();
  f();
  if (kopia) {
    setenv("TZ", kopia->c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}

TEST(Narzedzia, DateText) {
  struct Przypadek {
    int rok, mies, dzien, godz, min, sek;
    std::int64_t ulamek;
    const char32_t* tekst;
  } przypadki[] = {
      {2024, 3, 5, 9, 7, 3, 0, U"2024.03.05 09:07:03"},
      {2025, 1, 1, 0, 0, 0, 0, U"2025.01.01 00:00:00"},
      {2024, 12, 31, 23, 59, 59, 9'000'000, U"2024.12.31 23:59:59"},
      {987, 6, 7, 12, 0, 0, 0, U"987.06.07 12:00:00"},
      {9999, 12, 31, 23, 59, 59, 9'999'999, U"9999.12.31 23:59:59"},
  };
  // The second zone is UTC+1 with summer time; a date built from local fields must print those
  // same fields in either zone. A nonzero fraction never rounds the seconds up, and year 987 is
  // printed without padding.
  for (const char* strefa : {"UTC", "CET-1CEST,M3.5.0,M10.5.0/3"}) {
    wStrefie(strefa, [&] {
      for (const auto& p : przypadki) {
        SCOPED_TRACE(testing::Message() << strefa << " " << p.rok);
        auto data = DataCzas::zCzasuLokalnego(p.rok, p.mies, p.dzien, p.godz, p.min, p.sek, p.ulamek);
        ASSERT_TRUE(data);
        EXPECT_EQ(Narzedzia::dataNaTekst(*data), p.tekst);
      }
    });
  }
  // Unix second 0 prints as local time: midnight in UTC and 01:00 in the UTC+1 zone.
  wStrefie("UTC", [] { EXPECT_EQ(Narzedzia::dataNaTekst(*DataCzas::zSekundUnix(0)), U"1970.01.01 00:00:00"); });
  wStrefie("CET-1CEST,M3.5.0,M10.5.0/3",
           [] { EXPECT_EQ(Narzedzia::dataNaTekst(*DataCzas::zSekundUnix(0)), U"1970.01.01 01:00:00"); });
}

// USERPROFILE wins over HOME, and with neither one set the result is ".".
TEST(Narzedzia, HomeFolderOrder) {
  struct Przypadek {
    const char* profil;
    const char* dom;
    const char* wynik;
  } przypadki[] = {
      {"/profile", "/home/u", "/profile"},
      {nullptr, "/home/u", "/home/u"},
      {nullptr, nullptr, "."},
  };
  const char* profil = std::getenv("USERPROFILE");
  const char* dom = std::getenv("HOME");
  const std::optional<std::string> staryProfil = profil ? std::optional<std::string>(profil) : std::nullopt;
  const std::optional<std::string> staryDom = dom ? std::optional<std::string>(dom) : std::nullopt;
  auto ustaw = [](const char* nazwa, const char* wartosc) {
    if (wartosc) {
      setenv(nazwa, wartosc, 1);
    } else {
      unsetenv(nazwa);
    }
  };
  for (const auto& p : przypadki) {
    ustaw("USERPROFILE", p.profil);
    ustaw("HOME", p.dom);
    EXPECT_EQ(Narzedzia::katalogDomowy(), p.wynik);
  }
  // The saved values are put back, or the variables are unset if they were absent before.
  ustaw("USERPROFILE", staryProfil ? staryProfil->c_str() : nullptr);
  ustaw("HOME", staryDom ? staryDom->c_str() : nullptr);
}

// Backslashes become slashes, repeated slashes and "." parts drop, and ".." cancels the part
// before it but stops at the root. A leading ".." of a relative path stays, "." and "" both give
// "", and a trailing separator is cut.
TEST(Narzedzia, NormalizePath) {
  struct Przypadek {
    const char* wejscie;
    const char* wynik;
  } przypadki[] = {
      {"/a//b/./c/", "/a/b/c"},
      {"\\a\\b\\..\\c", "/a/c"},
      {"a/b/../../c", "c"},
      {"/..", "/"},
      {"../x", "../x"},
      {".", ""},
      {"", ""},
      {"/p/a_fstore\\", "/p/a_fstore"},
  };
  for (const auto& p : przypadki) EXPECT_EQ(Narzedzia::normalizujSciezke(p.wejscie), p.wynik) << p.wejscie;
}

// Each target is refused with the same message: the source itself, a subfolder written with either
// separator, a spelling with "//" and "/./", and even "a_fstore2", whose name only begins with the
// source's. An empty or "." source is refused, and nothing is created.
TEST(Narzedzia, CopyFolderRefusesItsOwnSubfolder) {
  test::TlumaczeniaTestowe t("UTILS_CANT_SAVE_FOLDER_IN_ITS_SUBFOLDER=The folder can not be saved in its subfolder.");
  test::FolderTymczasowy tmp;
  test::zapiszPlik(tmp.sciezka() / "a_fstore" / "1" / "f.txt", "x");
  const std::string zrodlo = tmp / "a_fstore";
  for (const std::string& cel :
       {zrodlo, zrodlo + "/b", zrodlo + "2", zrodlo + "\\b", tmp.sciezka().string() + "//a_fstore/./"}) {
    SCOPED_TRACE(cel);
    try {
      Narzedzia::kopiujFolder(zrodlo, cel);
      ADD_FAILURE() << "no refusal";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "The folder can not be saved in its subfolder.");
    }
  }
  EXPECT_THROW(Narzedzia::kopiujFolder("", tmp / "x"), std::runtime_error);
  EXPECT_THROW(Narzedzia::kopiujFolder(".", tmp / "x"), std::runtime_error);
  EXPECT_FALSE(fs::exists(zrodlo + "2"));
  EXPECT_FALSE(fs::exists(zrodlo + "/b"));
}

// The source's trailing backslash is accepted. The longer existing file is replaced whole, the
// script keeps its mode and the empty folder is copied too.
TEST(Narzedzia, CopyFolderCopiesTreeAndModes) {
  test::FolderTymczasowy tmp;
  const fs::path zrodlo = tmp.sciezka() / "p" / "a_fstore";
  test::zapiszPlik(zrodlo / "1" / "plik.txt", "jeden");
  test::zapiszPlik(zrodlo / "2" / "glebiej" / "skrypt.sh", "#!/bin/sh\n");
  fs::permissions(zrodlo / "2" / "glebiej" / "skrypt.sh", fs::perms::owner_all);
  fs::create_directories(zrodlo / "pusty");
  const fs::path cel = tmp.sciezka() / "q" / "a_fstore";
  test::zapiszPlik(cel / "1" / "plik.txt", "stary i dluzszy");  // replaced

  Narzedzia::kopiujFolder(zrodlo.string() + "\\", cel.string());

  EXPECT_EQ(test::czytajPlik(cel / "1" / "plik.txt"), "jeden");
  EXPECT_EQ(test::czytajPlik(cel / "2" / "glebiej" / "skrypt.sh"), "#!/bin/sh\n");
  EXPECT_EQ(fs::status(cel / "2" / "glebiej" / "skrypt.sh").permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_TRUE(fs::is_directory(cel / "pusty"));
}

// A single file as the source is copied as a file; a missing source throws and creates no target.
TEST(Narzedzia, CopyFolderSingleFileAndMissingSource) {
  test::FolderTymczasowy tmp;
  test::zapiszPlik(tmp.sciezka() / "a.txt", "A");
  Narzedzia::kopiujFolder(tmp / "a.txt", tmp / "b.txt");
  EXPECT_EQ(test::czytajPlik(tmp.sciezka() / "b.txt"), "A");
  EXPECT_THROW(Narzedzia::kopiujFolder(tmp / "brak", tmp / "c"), fs::filesystem_error);
  EXPECT_FALSE(fs::exists(tmp.sciezka() / "c"));
}

// Links are copied as what they point at: the outside folder with its contents and the file link
// as a regular file. The link back to the source becomes an empty folder, not an endless copy.
TEST(Narzedzia, CopyFolderFollowsLinksButNotLoops) {
  test::FolderTymczasowy tmp;
  const fs::path zrodlo = tmp.sciezka() / "src";
  test::zapiszPlik(zrodlo / "a" / "f.txt", "f");
  test::zapiszPlik(tmp.sciezka() / "zewn" / "g.txt", "g");
  fs::create_directory_symlink(tmp.sciezka() / "zewn", zrodlo / "link_zewn");
  fs::create_directory_symlink(zrodlo, zrodlo / "a" / "petla");
  fs::create_symlink(zrodlo / "a" / "f.txt", zrodlo / "link_pliku");

  Narzedzia::kopiujFolder(zrodlo.string(), (tmp.sciezka() / "dst").string());

  const fs::path cel = tmp.sciezka() / "dst";
  EXPECT_EQ(test::czytajPlik(cel / "link_zewn" / "g.txt"), "g");
  EXPECT_EQ(test::czytajPlik(cel / "link_pliku"), "f");
  EXPECT_FALSE(fs::is_symlink(cel / "link_pliku"));
  EXPECT_TRUE(fs::is_directory(cel / "a" / "petla"));
  EXPECT_TRUE(fs::is_empty(cel / "a" / "petla"));
}

}  // namespace
}  // namespace velmora
