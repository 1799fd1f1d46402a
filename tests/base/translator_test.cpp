/*
 * Tests the translator singleton: parsing key=value tables, looking texts up with tr, falling back
 * from the chosen language to English, and filling %s placeholders with fill. The fixture replaces
 * both table sources with one in-memory map, which the toolkit source reads under a tk_ prefix,
 * and counts reads from the program source. setLanguage reports whether the language changed, and
 * each change notifies languageChanged. TearDown clears the listeners, the language and both
 * sources, so the next test starts clean.
 */
#include "toolkit/base/translator.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <string>
#include <thread>

namespace {

// Small fixture tables standing in for the built-in ones.
class TranslatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Only the key is trimmed: the value is kept exactly from the first '=' on, so BUTTON_OK keeps
    // its spaces and PADDED_KEY its leading blank. A repeated key keeps its last value, and the
    // final line has no newline.
    tables_["en.ini"] =
        "# ***** fixture *****\n"
        "STORY_STATE_DONE=Done\n"
        "BUTTON_OK=    OK    \n"
        "  \tPADDED_KEY \t= leading blank\n"
        "TRAILING=Estimation: 0 \n"
        "EQUALS=a=b\n"
        "QUOTED=Kanban card with number %s and title \\\"%s\\\" added.\n"
        "=no key\n"
        "no equals sign\n"
        "   =blank key\n"
        "ONLY_ENGLISH=English text\n"
        "EMPTY_IN_PL=English for empty\n"
        "DUP=first\n"
        "DUP=second";
    // This table uses CR LF endings and gives EMPTY_IN_PL an empty value, which the lookups treat
    // as missing, so the English text is used.
    tables_["pl.ini"] =
        "STORY_STATE_DONE=Zako\xC5\x84"
        "czone\r\nEMPTY_IN_PL=\r\n";
    tables_["tk_en.ini"] = "CONFIRM_OVERWRITE_TITLE=Confirm overwrite\n";
    auto& t = tk::Translator::instance();
    t.setTableSource([this](const std::string& name) -> std::optional<std::string> {
      ++reads_;
      auto it = tables_.find(name);
      if (it == tables_.end()) return std::nullopt;
      return it->second;
    });
    t.setToolkitTableSource([this](const std::string& name) -> std::optional<std::string> {
      auto it = tables_.find("tk_" + name);
      if (it == tables_.end()) return std::nullopt;
      return it->second;
    });
    // Going through "" makes "en" a real change whatever an earlier test left, so the English
    // table is read.
    t.setLanguage("");  // forget what an earlier test chose
    t.setLanguage("en");
  }
  void TearDown() override {
    auto& t = tk::Translator::instance();
    t.languageChanged.clear();
    t.setLanguage("");
    t.setTableSource({});
    t.setToolkitTableSource({});
  }
  std::map<std::string, std::string> tables_;
  int reads_ = 0;
};

TEST_F(TranslatorTest, EntryAndLineRules) {
  struct Case {
    const char* key;
    std::u32string text;
  } cases[] = {
      {"STORY_STATE_DONE", U"Done"},
      {"BUTTON_OK", U"    OK    "},
      {"PADDED_KEY", U" leading blank"},
      {"TRAILING", U"Estimation: 0 "},
      {"EQUALS", U"a=b"},
      {"QUOTED", U"Kanban card with number %s and title \\\"%s\\\" added."},
      {"DUP", U"second"},
      {"CONFIRM_OVERWRITE_TITLE", U"Confirm overwrite"},
      {"story_state_done", U"UNTRANSLATED: story_state_done"},
      {"no equals sign", U"UNTRANSLATED: no equals sign"},
      {"", U""},
  };
  // Unknown keys come back as "UNTRANSLATED: " plus the key, keys are case-sensitive, and the
  // empty key gives an empty text.
  for (const auto& c : cases) EXPECT_EQ(tk::tr(c.key), c.text) << c.key;
}

TEST_F(TranslatorTest, PolishFallsBackToEnglishAndUnknownLanguageIsEnglish) {
  auto& t = tk::Translator::instance();
  int changes = 0;
  const tk::Connection connection = t.languageChanged.connect([&] { ++changes; });
  EXPECT_TRUE(t.setLanguage("pl"));
  EXPECT_EQ(tk::tr("STORY_STATE_DONE"), U"Zako\u0144czone");  // CR LF table
  EXPECT_EQ(tk::tr("ONLY_ENGLISH"), U"English text");
  EXPECT_EQ(tk::tr("EMPTY_IN_PL"), U"English for empty");
  const int readsBefore = reads_;
  EXPECT_FALSE(t.setLanguage("pl"));  // same language: nothing is read, nobody is told
  EXPECT_EQ(reads_, readsBefore);
  EXPECT_EQ(changes, 1);
  // An unknown language still counts as a change, but its texts come from the English table.
  EXPECT_TRUE(t.setLanguage("de"));
  EXPECT_EQ(tk::tr("STORY_STATE_DONE"), U"Done");
  EXPECT_EQ(changes, 2);
}

TEST_F(TranslatorTest, TableThatIsNotUtf8ContributesNothing) {
  tables_["pl.ini"] =
      "STORY_STATE_DONE=Zako\xC5"
      "czone\nONLY_ENGLISH=Tylko\n";
  tk::Translator::instance().setLanguage("pl");
  // The whole table is dropped, so even its well-formed ONLY_ENGLISH line is ignored and English
  // serves both keys.
  EXPECT_EQ(tk::tr("STORY_STATE_DONE"), U"Done");
  EXPECT_EQ(tk::tr("ONLY_ENGLISH"), U"English text");
}

TEST(TranslatorParse, LineEndChoice) {
  struct Case {
    std::string bytes;
    std::size_t entries;
  } cases[] = {
      {"A=1\nB=2\nC=3", 3},
      {"A=1\r\nB=2\r\nC=3\r\n", 3},
      {"A=1\rB=2\rC=3", 3},
      // Mixed: LF gives the most lines, so the CR stays inside the text.
      {"A=1\rB=2\nC=3\nD=4", 3},
      {"\xEF\xBB\xBF"
       "A=1",
       1},
  };
  // Per the cases, parseTable picks the line ending that splits the table into the most lines; the
  // three leading bytes in the last case still leave A=1 as one entry.
  for (const auto& c : cases) {
    tk::Translator::Entries e;
    tk::Translator::parseTable(c.bytes, e);
    EXPECT_EQ(e.size(), c.entries) << c.bytes;
  }
  tk::Translator::Entries e;
  tk::Translator::parseTable("A=1\rB=2\nC=3\nD=4", e);
  // With LF chosen, the first line is "A=1\rB=2", so A's text keeps the CR and B never becomes a
  // key. That leaves 3 entries: A, C and D.
  EXPECT_EQ(e["A"], U"1\rB=2");
}

TEST(Fill, LeftToRightWithoutRescanning) {
  struct Case {
    std::u32string pattern;
    std::vector<std::u32string> values;
    std::u32string expected;
  } cases[] = {
      {U"from %s to %s.", {U"50%s done", U"x"}, U"from 50%s done to x."},
      {U"#%s: %s", {U"12", U"%s%s"}, U"#12: %s%s"},
      {U"no placeholder", {}, U"no placeholder"},
      {U"%s%s", {U"a", U"b"}, U"ab"},
      {U"missing %s and %s", {U"one"}, U"missing one and %s"},
      {U"surplus %s", {U"a", U"b"}, U"surplus a"},
  };
  // Values are inserted as plain text: a %s inside an inserted value is not replaced again,
  // missing values leave their placeholder, and surplus values are ignored.
  for (const auto& c : cases) EXPECT_EQ(tk::fill(c.pattern, c.values), c.expected);
}

// The loading thread looks texts up while the user-interface thread switches
// the language: each lookup sees one table or the other, never a torn one.
TEST_F(TranslatorTest, LookupsFromAnotherThreadWhileTheLanguageChanges) {
  auto& t = tk::Translator::instance();
  std::atomic<bool> done{false};
  std::atomic<int> lookups{0};
  std::atomic<int> wrong{0};
  std::thread loader([&] {
    // The loop keeps going until the switching is done and at least 100 lookups have run.
    while (!done || lookups < 100) {
      const std::u32string s = tk::tr("STORY_STATE_DONE");
      if (s != U"Done" && s != U"Zako\u0144czone") ++wrong;
      if (tk::tr("ONLY_ENGLISH") != U"English text") ++wrong;
      ++lookups;
    }
  });
  // The last pass, i=49, is odd, so "en" is the final language that the test checks.
  for (int i = 0; i < 50; ++i) t.setLanguage(i % 2 ? "en" : "pl");
  done = true;
  loader.join();
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(t.language(), "en");
}

}  // namespace
