// The fast project reader against the JSON library's tree: every fixture, a
// generated project and a table of hostile texts must give the same model,
// the same warnings and the same error as before.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "aktywnosci_testowe.h"
#include "core/dokument.h"
#include "generator.h"
#include "toolkit/base/utf.h"

namespace velmora {
namespace {

// Everything the two readers are compared on, held as strings and vectors so that a mismatch
// prints the differing values.
struct Wynik {
  std::string blad;  // the error's type and text, when the load failed
  std::vector<std::u32string> ostrzezenia;
  std::string tekst;  // the project as saved
  // One line built from the load data's versions, the highest ids and numbers, and the counts of
  // cards, comments, links and activities.
  std::string dane;   // what the load found
};

// Values the loads draw afresh (random names, the time now) cannot match:
// names that are not in the file's text and times of the last minute are
// written as placeholders.
std::string bezLosowych(const std::string& zapis, const std::string& zrodlo) {
  // Lowercase hex in the 8-4-4-4-12 form; only this form is replaced.
  static const std::regex kUuid("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
  std::string wynik;
  std::size_t od = 0;
  for (auto it = std::sregex_iterator(zapis.begin(), zapis.end(), kUuid); it != std::sregex_iterator(); ++it) {
    const std::string uuid = it->str();
    // Copies the text between the previous match and this one, then the UUID itself if it appears
    // in the source text, otherwise "UUID". A card with no uuid in the file gets a fresh one on
    // each load, so two loads would differ without this.
    wynik.append(zapis, od, static_cast<std::size_t>(it->position()) - od);
    wynik += zrodlo.find(uuid) == std::string::npos ? std::string("UUID") : uuid;
    od = static_cast<std::size_t>(it->position() + it->length());
  }
  wynik.append(zapis, od, std::string::npos);
  // Current wall-clock time as whole seconds since the epoch, compared against every ten-digit
  // number below.
  const auto teraz =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  // A ten-digit integer beginning with 1, preceded by ": ", as a seconds timestamp is written in
  // the saved text.
  static const std::regex kLiczba(": (1[0-9]{9})");
  std::string bezCzasu;
  od = 0;
  for (auto it = std::sregex_iterator(wynik.begin(), wynik.end(), kLiczba); it != std::sregex_iterator(); ++it) {
    const long long n = std::stoll((*it)[1].str());
    bezCzasu.append(wynik, od, static_cast<std::size_t>(it->position()) - od);
    // Replaced only when the number lies within the last 60 seconds and is absent from the source.
    // Example: now 1700000100 and a value of 1700000070 gives a difference of 30, so it becomes ":
    // TERAZ"; a value of 1500000000 stays as written.
    bezCzasu += (teraz - n >= 0 && teraz - n < 60 && zrodlo.find((*it)[1].str()) == std::string::npos)
                    ? std::string(": TERAZ")
                    : it->str();
    od = static_cast<std::size_t>(it->position() + it->length());
  }
  bezCzasu.append(wynik, od, std::string::npos);
  return bezCzasu;
}

// Loads with the chosen reader into a fresh document. A thrown error is recorded as its dynamic
// type name plus its message, so both must agree. The model is still saved after a failed load, so
// whatever state the failure leaves is compared as well.
Wynik wczytaj(const std::string& tekst, Dokument::Czytnik czytnik) {
  Wynik w;
  Dokument d(nullptr);
  d.ustawCzytnik(czytnik);
  try {
    d.wczytajZTekstu(tekst, w.ostrzezenia);
  } catch (const std::exception& e) {
    w.blad = std::string(typeid(e).name()) + ": " + e.what();
  }
  w.tekst = bezLosowych(d.doTekstuJSON(), tekst);
  const auto& dane = d.daneWczytywania();
  w.dane = std::to_string(dane.wersjaPliku()) + " " + dane.wersjaProgramu() + " " +
           std::to_string(dane.wczytanoMaxIdWpisu()) + std::to_string(dane.wczytanoMaxNumerWpisu()) +
           std::to_string(dane.wczytanoMaxIdKomentarza) + std::to_string(dane.wczytanoMaxNumerKomentarza) +
           std::to_string(dane.wczytanoMaxIdLinku) + std::to_string(dane.wczytanoMaxNumerLinku) +
           std::to_string(dane.wczytanoMaxIdAktywnosci) + std::to_string(dane.wczytanoMaxNumerAktywnosci) + " " +
           std::to_string(d.liczbaWpisow()) + " " + std::to_string(d.komentarze.liczba()) + " " +
           std::to_string(d.linki.liczba()) + " " + std::to_string(d.aktywnosci.liczba());
  return w;
}

void porownaj(const std::string& tekst, const std::string& nazwa) {
  SCOPED_TRACE(nazwa);
  // The tree reader's result is the reference; each field of the fast reader's result must equal
  // it.
  const Wynik drzewo = wczytaj(tekst, Dokument::Czytnik::DRZEWO);
  const Wynik szybki = wczytaj(tekst, Dokument::Czytnik::SZYBKI);
  EXPECT_EQ(szybki.blad, drzewo.blad);
  EXPECT_EQ(szybki.ostrzezenia, drzewo.ostrzezenia);
  EXPECT_EQ(szybki.dane, drzewo.dane);
  // A plain == check keeps a failure from printing both whole saved projects, as EXPECT_EQ would.
  EXPECT_TRUE(szybki.tekst == drzewo.tekst) << "the models differ";
}

TEST(CzytnikRoznicowyTest, EveryFixtureLoadsAlikeThroughBothReaders) {
  test::JezykProgramu jezyk;
  // The lambda runs porownaj for each fixture project, and the returned value must exceed 30, so a
  // run that finds few fixtures fails instead of passing on almost nothing.
  EXPECT_GT(test::dlaKazdegoProjektuDanych(
                [](const std::string& tekst, const std::string& nazwa) { porownaj(tekst, nazwa); }),
            30);
}

TEST(CzytnikRoznicowyTest, AGeneratedProjectLoadsAlikeAndSavesAsItWasSaved) {
  test::JezykProgramu jezyk;
  Dokument zrodlo(nullptr);
  ParametryGeneratora p;
  // Sizes large enough that every kind of record appears many times over.
  p.liczbaWpisow = 300;
  p.liczbaKomentarzy = 600;
  p.liczbaLinkow = 150;
  p.liczbaAktywnosci = 3000;
  wygenerujProjekt(zrodlo, p);
  const std::string tekst = zrodlo.doTekstuJSON();
  porownaj(tekst, "generated");
  const Wynik szybki = wczytaj(tekst, Dokument::Czytnik::SZYBKI);
  EXPECT_TRUE(szybki.ostrzezenia.empty());
  // bezLosowych keeps every UUID and timestamp found in the source text. Since the source here is
  // the generator's own saved text, the fast reader's save must equal it exactly.
  EXPECT_TRUE(szybki.tekst == tekst) << "a saved project does not save back byte for byte";
}

// Texts where the two parsers could part: what the fast one refuses goes the
// tree's way, and what it takes it must take as the tree does.
TEST(CzytnikRoznicowyTest, HostileTextsLoadAlike) {
  test::JezykProgramu jezyk;
  // A valid file header reused by most cases below, so that each case differs from a loadable
  // project in one point only.
  const std::string plik = R"("file": {"format": "velm", "version": 3, "program_version": "1.2.2"})";
  // A minimal well-formed card, put after malformed entries to see whether the readers still take
  // it.
  const std::string karta = R"({"name": "story", "id": 1, "number": 1, "title": "T", "uuid": "u"})";
  // Cases fall into broken roots, bad encodings, nesting depth, numbers outside 64-bit or integer
  // form, repeated keys and sections, escapes and surrogates, and members of the wrong JSON kind.
  const std::vector<std::pair<std::string, std::string>> przypadki = {
      {"empty", ""},
      {"blanks", "  \n\t "},
      {"root array", "[]"},
      {"root string", R"("file")"},
      {"root number", "12"},
      {"root null", "null"},
      {"truncated", "{" + plik + ","},
      {"trailing text", "{" + plik + "} x"},
      {"two roots", "{" + plik + "} {}"},
      {"byte order mark", "\xEF\xBB\xBF{" + plik + "}"},
      {"invalid UTF-8", "{" + plik + R"(, "project_info": {"name": "a)" + std::string("\xC3\x28") + "\"}}"},
      {"overlong UTF-8", "{" + plik + R"(, "x": ")" + std::string("\xC0\xAF") + "\"}"},
      {"unescaped control", "{" + plik + R"(, "x": "a)" + std::string("\x01") + "\"}"},
      {"nul byte", "{" + plik + "}" + std::string(1, '\0')},
      {"deep nesting", "{" + plik + R"(, "x": )" + std::string(5000, '[') + std::string(5000, ']') + "}"},
      {"deep nesting past the end", std::string(100000, '[')},
      {"huge integer", "{" + plik + R"(, "ids": {"max_story_id": 184467440737095516160, "max_story_number": 1}})"},
      {"huge negative", "{" + plik + R"(, "ids": {"max_story_id": -92233720368547758090, "max_story_number": 1}})"},
      {"1e400", "{" + plik + R"(, "ids": {"max_story_id": 1e400}})"},
      {"-1e400", "{" + plik + R"(, "x": -1e400})"},
      {"1e-400", "{" + plik + R"(, "ids": {"max_story_id": 1e-400, "max_story_number": 2}})"},
      {"minus zero", "{" + plik + R"(, "ids": {"max_story_id": -0, "max_story_number": -0.0}})"},
      {"fraction", "{" + plik + R"(, "ids": {"max_story_id": 2.0, "max_story_number": 2e0}})"},
      {"2^63",
       "{" + plik + R"(, "ids": {"max_story_id": 9223372036854775808, "max_story_number": 18446744073709551615}})"},
      {"negative", "{" + plik + R"(, "ids": {"max_story_id": -1, "max_story_number": -9223372036854775808}})"},
      {"leading zero", "{" + plik + R"(, "ids": {"max_story_id": 01}})"},
      {"repeated key",
       "{" + plik +
           R"(, "ids": {"max_story_id": 1, "max_story_id": 7, "max_story_number": "x", "max_story_number": 8}})"},
      {"repeated section", "{" + plik + R"(, "window_new": [], "window_new": [)" + karta + "]}"},
      {"escaped key", "{" + plik + R"(, "window_n\u0065w": [)" + karta + "]}"},
      {"lone high surrogate", "{" + plik + R"(, "x": "\ud800"})"},
      {"lone low surrogate", "{" + plik + R"(, "x": "\udc00"})"},
      {"surrogate pair", "{" + plik + R"(, "project_info": {"name": "\ud83d\ude00", "description": "\u0000"}})"},
      {"bad escape", "{" + plik + R"(, "x": "\q"})"},
      {"true literal", "{" + plik + R"(, "x": tru})"},
      {"file not an object", R"({"file": [1]})"},
      {"cards of every wrong kind", "{" + plik + R"(, "window_new": [1, "s", null, [], {}, )" + karta + "]}"},
      {"members of wrong kinds",
       "{" + plik +
           R"(, "project_info": {"name": 1, "uuid": [], "create_data": "1"}, "comments": [], "links": 3, "activities": {"items": {}}})"},
  };
  // The case name becomes the scope trace, so a mismatch names the text that caused it.
  for (const auto& [nazwa, tekst] : przypadki) porownaj(tekst, nazwa);
}

}  // namespace
}  // namespace velmora
