// The save streams the text to the file in pieces: the file must hold exactly
// the text in memory, a writer fed in pieces must give the text a whole-text
// writer gives, and a save that fails half way leaves the old file whole.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "aktywnosci_testowe.h"
#include "core/dokument.h"
#include "core/zapis_json.h"
#include "folder_tymczasowy.h"
#include "generator.h"
#include "limit_rozmiaru_pliku.h"
#include "toolkit/base/utf.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::czytajPlik;
using test::FolderTymczasowy;

// Big enough to go out in several pieces.
void wygenerujDuzy(Dokument& d) {
  ParametryGeneratora p;
  p.liczbaWpisow = 300;
  p.liczbaKomentarzy = 600;
  p.liczbaLinkow = 150;
  p.liczbaAktywnosci = 3000;
  wygenerujProjekt(d, p);
}

// Counts the entries whose names start with a dot, the form the save's temporary files take, so a
// zero after a save means none was left beside the file.
std::size_t liczbaTymczasowych(const fs::path& folder) {
  std::size_t n = 0;
  // starts_with gives a bool, which adds 0 or 1 to the count.
  for (const auto& e : fs::directory_iterator(folder)) n += e.path().filename().string().starts_with(".");
  return n;
}

TEST(ZapisStrumieniowy, TheFileHoldsTheTextInMemoryByteForByte) {
  test::JezykProgramu jezyk;
  FolderTymczasowy folder;
  const std::string plik = folder / "p.velm";
  // The callback runs once for each project in the test data; the returned count must pass 30 so
  // that the loop really covered the data.
  int projekty = test::dlaKazdegoProjektuDanych([&](const std::string& tekst, const std::string& nazwa) {
    SCOPED_TRACE(nazwa);
    Dokument d(nullptr);
    std::vector<std::u32string> ostrzezenia;
    try {
      d.wczytajZTekstu(tekst, ostrzezenia);
    } catch (const std::exception&) {
      return;  // a file that does not load leaves an empty project, saved all the same
    }
    d.zapiszDoPliku(plik);
    // The comparison sits inside EXPECT_TRUE so that a failure does not print both large texts.
    EXPECT_TRUE(czytajPlik(plik) == d.doTekstuJSON());
  });
  EXPECT_GT(projekty, 30);

  Dokument d(nullptr);
  wygenerujDuzy(d);
  int kawalki = 0;
  // The hook runs once per piece written, so the count says how many pieces left.
  d.podczasZapisu = [&kawalki] { ++kawalki; };
  d.zapiszDoPliku(plik);
  const std::string zapisany = czytajPlik(plik);
  // Without this the generated project might fit in a piece or two and the check of several pieces
  // would prove nothing.
  EXPECT_GT(zapisany.size(), 2 * PisarzJson::kKawalek);
  EXPECT_GE(kawalki, 2);
  EXPECT_TRUE(zapisany == d.doTekstuJSON());
  EXPECT_EQ(liczbaTymczasowych(folder.sciezka()), 0u);
}

// The same writes into one string and through pieces.
struct Przypadek {
  const char* opis;
  std::function<void(PisarzJson&)> zapisz;
};

std::string dlugi(std::size_t n, char c) { return std::string(n, c); }

TEST(ZapisStrumieniowy, PiecesAddUpToTheWholeText) {
  const std::string kb(1000, 'x');
  const std::vector<Przypadek> przypadki = {
      {"an array of objects whose keys come in any order",
       [&](PisarzJson& p) {
         p.otworzObiekt();
         // The outer keys "a" and "b" are promised in order, so that object can stream; the inner
         // objects make no promise and their keys z, b, a/" must come out sorted.
         p.kluczeWKolejnosci();
         p.klucz("a");
         p.otworzTablice();
         for (int i = 0; i < 3000; ++i) {
           p.otworzObiekt();
           p.pole("z", i);
           p.pole("b", kb);
           // This key makes the escapes of / and " run inside keys, and the value holds non-ASCII
           // letters and a control character.
           p.pole("a/\"", std::u32string(U"zażółć\x01"));
           p.zamknijObiekt();
         }
         p.zamknijTablice();
         p.pole("b", 1);
         p.zamknijObiekt();
       }},
      {"an object not in key order larger than a piece is held whole and sorted",
       [&](PisarzJson& p) {
         p.otworzTablice();
         // Half a piece of text before the object makes the held object start in the middle of a
         // piece.
         p.tekst(dlugi(PisarzJson::kKawalek / 2, 'a'));
         p.otworzObiekt();
         // The keys go in descending order, so the writer must hold the whole object and sort it
         // before anything of it leaves.
         for (int i = 2999; i >= 0; --i) p.pole("k" + std::to_string(i), kb);
         p.zamknijObiekt();
         p.liczba(7);
         p.zamknijTablice();
       }},
      {"one string of several pieces", [&](PisarzJson& p) { p.tekst(dlugi(3 * PisarzJson::kKawalek + 5, '\n')); }},
      {"empties", [&](PisarzJson& p) {
         p.otworzObiekt();
         p.kluczeWKolejnosci();
         p.klucz("a");
         p.otworzTablice();
         p.zamknijTablice();
         p.klucz("b");
         p.otworzObiekt();
         p.zamknijObiekt();
         p.zamknijObiekt();
       }}};
  for (const Przypadek& c : przypadki) {
    SCOPED_TRACE(c.opis);
    std::string calosc;
    {
      PisarzJson p(calosc);
      c.zapisz(p);
    }
    std::string zKawalkow;
    std::size_t kawalki = 0;
    {
      PisarzJson p([&](std::string_view k) {
        zKawalkow.append(k);
        ++kawalki;
      });
      c.zapisz(p);
    }
    EXPECT_TRUE(zKawalkow == calosc) << zKawalkow.size() << " bytes against " << calosc.size();
    // Only texts longer than two pieces must arrive in at least two; a shorter one may come in a
    // single call.
    if (calosc.size() > 2 * PisarzJson::kKawalek) {
      EXPECT_GE(kawalki, 2u);
    }
  }
}

TEST(ZapisStrumieniowy, AKeyOutOfPromisedOrderIsRefusedAndNothingMoreLeaves) {
  std::string wyszlo;
  auto zapisz = [](PisarzJson& p) {
    p.otworzObiekt();
    p.kluczeWKolejnosci();
    // By the time "a" breaks the promised order, the long value of "b" has already gone out in
    // pieces.
    p.pole("b", std::string(2 * PisarzJson::kKawalek, 'x'));
    p.pole("a", 1);
    p.zamknijObiekt();
  };
  {
    PisarzJson p([&](std::string_view k) { wyszlo.append(k); });
    EXPECT_THROW(zapisz(p), std::logic_error);
  }
  // The half written text never reaches its end.
  EXPECT_EQ(wyszlo.find("\"a\""), std::string::npos);
  std::string calosc;
  PisarzJson p(calosc);
  // The whole-text writer refuses the same key, so both modes keep the same rule.
  EXPECT_THROW(zapisz(p), std::logic_error);
  std::string inny;
  PisarzJson q(inny);
  q.otworzTablice();
  // An order can be promised only for an object, so in an array the promise itself is refused.
  EXPECT_THROW(q.kluczeWKolejnosci(), std::logic_error);
}

// The escapes by their rules, one character at a time.
std::string napisWzorcowy(const std::u32string& s) {
  std::string o = "\"";
  for (char32_t c : s) {
    // Surrogates and values past U+10FFFF become U+FFFD; for example 0x80000041 comes out as
    // U+FFFD's UTF-8 bytes.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    switch (c) {
      case '"':
        o += "\\\"";
        continue;
      case '\\':
        o += "\\\\";
        continue;
      case '/':
        o += "\\/";
        continue;
      case '\b':
        o += "\\b";
        continue;
      case '\f':
        o += "\\f";
        continue;
      case '\n':
        o += "\\n";
        continue;
      case '\r':
        o += "\\r";
        continue;
      case '\t':
        o += "\\t";
        continue;
      default:
        break;
    }
    if (c < 0x20) {
      char b[8];
      std::snprintf(b, sizeof b, "\\u%04x", static_cast<unsigned>(c));
      o += b;
    } else {
      o += tk::toUtf8(std::u32string(1, c));
    }
  }
  return o + "\"";
}

// Long runs of plain characters take a faster path; every character that
// needs care lands at every place within a run of them.
TEST(ZapisStrumieniowy, StringsEscapeByTheRulesAtEveryPlace) {
  const std::u32string trudne = U"\"\\/\x01\x1f\x7f\x80\u00e9\u20ac\U0001F600";
  std::vector<std::u32string> teksty;
  for (char32_t c : trudne) {
    // Each hard character stands at every one of the 40 places in a run of 40 'a's, so it falls at
    // every point where a faster run could stop.
    for (std::size_t miejsce = 0; miejsce < 40; ++miejsce) {
      std::u32string t(40, U'a');
      t[miejsce] = c;
      teksty.push_back(t);
    }
  }
  teksty.push_back(std::u32string(1, char32_t(0xD800)) + std::u32string(20, U'b'));
  teksty.push_back(std::u32string(20, U'b') + std::u32string(1, char32_t(0x80000041)) + std::u32string(20, U'b'));
  teksty.push_back(std::u32string(1000, U'z'));
  for (const std::u32string& t : teksty) {
    const std::string wzor = napisWzorcowy(t);
    std::string z32;
    {
      PisarzJson p(z32);
      p.tekst(t);
    }
    EXPECT_EQ(z32, wzor);
    std::string z8;
    {
      PisarzJson p(z8);
      // The UTF-8 overload must give the same escaped text as the char32_t one.
      p.tekst(tk::toUtf8(t));
    }
    EXPECT_EQ(z8, wzor);
  }
}

using test::LimitRozmiaruPliku;

TEST(ZapisStrumieniowy, AFailureHalfWayLeavesTheOldFileAndSaysWhy) {
  test::JezykProgramu jezyk;
  FolderTymczasowy folder;
  const std::string plik = folder / "p.velm";
  Dokument d(nullptr);
  wygenerujDuzy(d);
  struct Awaria {
    const char* opis;
    bool limit;      // the file-size limit stops a write
    bool dyskPelny;  // a full disk reported between two pieces
    std::string powod;
  };
  // strerror gives the reason that the caught error's text must carry after the file's path and ":
  // ".
  const std::vector<Awaria> awarie = {
      {"file-size limit", true, false, std::strerror(EFBIG)},
      {"full disk", false, true, std::strerror(ENOSPC)},
  };
  for (const Awaria& a : awarie) {
    SCOPED_TRACE(a.opis);
    test::zapiszPlik(plik, "stary");
    d.oznaczZmodyfikowany();
    int kawalki = 0;
    d.podczasZapisu = [&] {
      ++kawalki;
      // On the second piece the hook throws ENOSPC, which stands in for a disk that fills between
      // two writes.
      if (a.dyskPelny && kawalki == 2) throw std::system_error(ENOSPC, std::generic_category(), plik);
    };
    try {
      // A limit of one and a half pieces stops the file part way through; RLIM_INFINITY sets no
      // limit. The limit ends with the try block, before the checks.
      LimitRozmiaruPliku limit(a.limit ? 3 * PisarzJson::kKawalek / 2 : RLIM_INFINITY);
      d.zapiszDoPliku(plik);
      ADD_FAILURE() << "the save succeeded";
    } catch (const std::system_error& e) {
      EXPECT_EQ(std::string(e.what()), plik + ": " + a.powod);
    }
    // At least one piece went out, so the failure came after the streaming began.
    EXPECT_GE(kawalki, 1);
    EXPECT_EQ(czytajPlik(plik), "stary");
    EXPECT_EQ(liczbaTymczasowych(folder.sciezka()), 0u);
    // A failed save leaves the document modified, so its changes are still marked as unsaved.
    EXPECT_TRUE(d.zmodyfikowany());
  }
  // The next save goes through whole.
  d.podczasZapisu = nullptr;
  d.zapiszDoPliku(plik);
  EXPECT_TRUE(czytajPlik(plik) == d.doTekstuJSON());
}

}  // namespace
}  // namespace velmora
