// Id and number counters at their largest value: a new card, comment or link
// is refused with a translated error and the project stays as it was.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>

#include "core/dokument.h"
#include "core/wpis.h"
#include "folder_tymczasowy.h"
#include "tabela_testowa.h"
#include "tlumaczenia_testowe.h"

namespace velmora {
namespace {

// The text the test table gives the key DOCUMENT_ERROR_ID_COUNTER_FULL; each refusal's message
// must equal it exactly, which shows the error went through the translations rather than a
// built-in string.
constexpr char kPelny[] = "The counter is full.";

// Reads a project fixture from VELMORA_TEST_DATA when that is set, else from the data folder two
// levels above this source file, always under core/projekt with ".velm" appended.
std::string trescFixture(const std::string& nazwa) {
  const char* dane = std::getenv("VELMORA_TEST_DATA");
  const std::filesystem::path folder =
      dane ? std::filesystem::path(dane) : std::filesystem::path(__FILE__).parent_path().parent_path() / "data";
  return test::czytajPlik(folder / "core" / "projekt" / (nazwa + ".velm"));
}

// The fixture with one text replaced.
std::string z(const std::string& co, const std::string& na) {
  std::string tekst = trescFixture("poprawny");
  const auto gdzie = tekst.find(co);
  // The failure names the text that was looked for, so a fixture whose layout changed shows which
  // case lost its anchor.
  if (gdzie == std::string::npos) ADD_FAILURE() << co;
  // Only the first match is replaced, so each anchor must be written exactly as it first appears
  // in the fixture.
  return tekst.replace(gdzie, co.size(), na);
}

TEST(Liczniki, AFullCounterRefusesTheNewRecordAndNothingChanges) {
  test::TlumaczeniaTestowe t(std::string(kTabelaTestowa) + "\nDOCUMENT_ERROR_ID_COUNTER_FULL=" + kPelny + "\n");
  // The largest 64-bit value as decimal text, spliced into the fixture's JSON in place of a
  // counter.
  const std::string max = std::to_string(std::numeric_limits<std::uint64_t>::max());
  struct Przypadek {
    const char* nazwa;
    std::string plik;
    std::function<void(Dokument&)> utworz;
  } przypadki[] = {
      {"card id", z("\"max_story_id\": 3", "\"max_story_id\": " + max),
       [](Dokument& d) { d.zarejestrujNowyWpis(&d.listaNowych); }},
      {"card number", z("\"max_story_number\": 3", "\"max_story_number\": " + max),
       [](Dokument& d) { d.zarejestrujNowyWpis(&d.listaNowych); }},
      // A card id held above the counter raises it on load, as before.
      {"card id held", z("\"id\": 1,\n   \"number\"", "\"id\": " + max + ",\n   \"number\""),
       [](Dokument& d) { d.zarejestrujNowyWpis(&d.listaNowych); }},
      {"comment id", z("\"max_comment_id\": 1", "\"max_comment_id\": " + max),
       [](Dokument& d) { d.komentarze.utworzKomentarz(d.listaNowych.wpis(0), U"nowy"); }},
      {"comment number", z("\"max_comment_number\": 1", "\"max_comment_number\": " + max),
       [](Dokument& d) { d.komentarze.utworzKomentarz(d.listaNowych.wpis(0), U"nowy"); }},
      {"link id", z("\"max_link_id\": 1", "\"max_link_id\": " + max),
       [](Dokument& d) { d.linki.utworzLink(d.listaNowych.wpis(0), 1, U"example.com", U""); }},
      {"link number", z("\"max_link_number\": 1", "\"max_link_number\": " + max),
       [](Dokument& d) { d.linki.utworzLink(d.listaNowych.wpis(0), 1, U"example.com", U""); }},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    Dokument d(nullptr);
    std::vector<std::u32string> ostrzezenia;
    d.wczytajZTekstu(p.plik, ostrzezenia);
    // The fixture holds one new card; the comment and link cases attach their record to it, and it
    // is checked again after the refusal.
    ASSERT_EQ(d.listaNowych.liczba(), 1u);
    // The whole document as JSON before the attempt; comparing it afterwards proves no counter
    // moved and no half-made record stayed.
    const std::string przed = d.doTekstuJSON();
    const std::size_t komentarzy = d.komentarze.liczba();
    try {
      p.utworz(d);
      ADD_FAILURE() << "no refusal";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), kPelny);
    }
    EXPECT_EQ(d.doTekstuJSON(), przed);
    EXPECT_EQ(d.listaNowych.liczba(), 1u);
    EXPECT_EQ(d.komentarze.liczba(), komentarzy);
    EXPECT_EQ(d.listaNowych.wpis(0)->liczbaKomentarzy(), komentarzy);
    // A refused record must not mark the project as changed either.
    EXPECT_FALSE(d.zmodyfikowany());
  }
}

TEST(Liczniki, OneBelowTheLargestValueStillGivesTheLastId) {
  test::TlumaczeniaTestowe t(std::string(kTabelaTestowa) + "\nDOCUMENT_ERROR_ID_COUNTER_FULL=" + kPelny + "\n");
  const std::uint64_t max = std::numeric_limits<std::uint64_t>::max();
  Dokument d(nullptr);
  std::vector<std::u32string> ostrzezenia;
  // The card id counter starts at max - 1, so exactly one more id can be handed out.
  d.wczytajZTekstu(z("\"max_story_id\": 3", "\"max_story_id\": " + std::to_string(max - 1)), ostrzezenia);
  // max - 1 + 1 = max is still given, so the limit is reached only once the counter already holds
  // the largest value.
  EXPECT_EQ(d.zarejestrujNowyWpis(&d.listaNowych)->id(), max);
  EXPECT_THROW(d.zarejestrujNowyWpis(&d.listaNowych), std::runtime_error);
  // The fixture's card plus the one new card; the refused attempt added none.
  EXPECT_EQ(d.liczbaWpisow(), 2u);
  EXPECT_EQ(d.maxIdWpisu(), max);
  EXPECT_EQ(d.maxNumerWpisu(), 4u);  // the refused card took no number either
}

}  // namespace
}  // namespace velmora
