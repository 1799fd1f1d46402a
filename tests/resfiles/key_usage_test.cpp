// Every translation key that the program's code names must be in the English
// table, or the user sees "UNTRANSLATED: ..." instead of a text.
#include <gtest/gtest.h>

#include <filesystem>

#include "resfiles/key_scan.h"
#include "resfiles/table_file.h"

namespace {

namespace fs = std::filesystem;

// Reads en.ini, splits it into lines and gathers the keys of its entries into a set.
std::set<std::string> englishKeys() {
  std::set<std::string> keys;
  for (const auto& k : resfiles::keysInOrder(resfiles::splitLines(resfiles::readTable("en.ini")))) keys.insert(k);
  return keys;
}

// The same check serves both the sample test and the scan of the real sources, so both see the
// same toolkit keys and the same excluded names.
resfiles::KeyCheck makeCheck(const std::set<std::string>& keys) {
  resfiles::KeyCheck check(keys);
  // Keys of the toolkit's own table that the program looks up.
  check.toolkitKeys = {"CONFIRM_OVERWRITE_TITLE"};
  // Theme styles and toolkit action names that share a first word with keys.
  check.notKeys = {
      "ACTION_OK",
      "ACTION_CANCEL",
      "ACTION_YES",
      "ACTION_NO",
      "ACTION_OPEN",
      "ACTION_SAVE",
      "BUTTON_CHECK_TRANSPARENT",
      "BUTTON_IMAGE",
      "BUTTON_LABEL",
      "BUTTON_LABEL_LINK",
      "BUTTON_NOMARGINS",
      "BUTTON_TRANSPARENT",
      "EDIT_BOX",
      "EDIT_BOX_LICENCJE",
      "EDIT_BOX_NO_FRAME",
      "EDIT_LINE",
  };
  return check;
}

TEST(KeyScan, FindsLiteralsOutsideComments) {
  const std::string src = R"SRC(
// tr("IN_LINE_COMMENT")
/* tr("IN_BLOCK_COMMENT")
   "STORY_STATE_NEW_IN_COMMENT" */
auto a = tk::tr("STORY_STATE_NEW");
auto b = tr ( "MISSING_BY_CALL" );
auto c = fill(tr("DOCUMENT_%s_NOT_THERE"), {x});
const char* d = "STORY_TYPE_NOT_A_TYPE";
const char* e = "WPIS_VIEW_BLAD_30";   // a style id
const char* f = "BUTTON_TRANSPARENT";  // a style id sharing a key's first word
const char* g = "STORY_TEMPL_ICON_LINE_ESTIMATION_";  // front part of keys
const char* h = "STORY_NO_SUCH_FRONT_";
const char* i = "story_id";            // a JSON key
int j = 1'000'000; char k = '"'; const char* l = "\"STORY_ESCAPED\"";
auto m = tr("CONFIRM_OVERWRITE_TITLE");
auto n = R"x(STORY_RAW_MISSING)x";
auto o = tr("lower case key");
auto p = "ACTIVITY_STORY_ADDED_SHORT_DESC_WITH_NUMBER_%s_AND_TITLE_%s";
)SRC";
  const auto lits = resfiles::stringLiterals(src);
  const std::set<std::string> keys = {"STORY_STATE_NEW", "STORY_TEMPL_ICON_LINE_ESTIMATION_0_ICON_TOOLTIP",
                                      "DOCUMENT_PROJECT_NO_NAME", "BUTTON_OK",
                                      "ACTIVITY_STORY_ADDED_SHORT_DESC_WITH_NUMBER_%s_AND_TITLE_%s"};
  const auto check = makeCheck(keys);
  std::vector<std::pair<int, std::string>> flagged;
  for (const auto& lit : lits)
    if (!check.problem(lit).empty()) flagged.emplace_back(lit.line, lit.text);
  const std::vector<std::pair<int, std::string>> expected = {
      {6, "MISSING_BY_CALL"},       {7, "DOCUMENT_%s_NOT_THERE"}, {8, "STORY_TYPE_NOT_A_TYPE"},
      {12, "STORY_NO_SUCH_FRONT_"}, {16, "STORY_RAW_MISSING"},    {17, "lower case key"},
  };
  EXPECT_EQ(flagged, expected);
  // No literal comes out of a comment, and the callee is seen through "tk::".
  for (const auto& lit : lits) EXPECT_EQ(lit.text.find("COMMENT"), std::string::npos) << lit.text;
  ASSERT_FALSE(lits.empty());
  EXPECT_EQ(lits[0].text, "STORY_STATE_NEW");
  EXPECT_EQ(lits[0].callee, "tr");
}

// Scans every .cpp, .h, .hpp and .inc file under source/core, source/ui and source/app. A missing
// area is skipped, but finding no file at all fails. Each flagged literal is reported as path:line
// with the reason that problem() gives.
TEST(KeyUsage, EveryKeyTheProgramNamesIsInTheEnglishTable) {
  const auto check = makeCheck(englishKeys());
  const fs::path root = resfiles::sourceDir() / "source";
  std::size_t files = 0;
  std::size_t keysSeen = 0;
  for (const char* area : {"core", "ui", "app"}) {
    const fs::path dir = root / area;
    if (!fs::is_directory(dir)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
      const auto ext = entry.path().extension();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h" && ext != ".hpp" && ext != ".inc")) continue;
      ++files;
      for (const auto& lit : resfiles::stringLiterals(resfiles::readFile(entry.path()))) {
        // Counts literals that equal a table key exactly. The count is only recorded as the
        // key_literals property and is never checked.
        if (check.keys.count(lit.text)) ++keysSeen;
        const std::string why = check.problem(lit);
        EXPECT_TRUE(why.empty()) << fs::relative(entry.path(), root).string() << ":" << lit.line << ": \"" << lit.text
                                 << "\": " << why;
      }
    }
  }
  EXPECT_GT(files, 0u) << "no program sources found under " << root;
  RecordProperty("key_literals", static_cast<int>(keysSeen));
}

// Every key the program names in the Polish table too, apart from the two left to English.
TEST(KeyUsage, EnglishAndPolishTablesAgreeOnKeys) {
  // Two checks are made: each Polish key must also be an English key, and exactly two English keys
  // must be absent from the Polish table.
  const auto en = englishKeys();
  std::set<std::string> pl;
  for (const auto& k : resfiles::keysInOrder(resfiles::splitLines(resfiles::readTable("pl.ini")))) pl.insert(k);
  std::set<std::string> onlyEnglish;
  for (const auto& k : en)
    if (!pl.count(k)) onlyEnglish.insert(k);
  for (const auto& k : pl) EXPECT_TRUE(en.count(k)) << "Polish key missing from English: " << k;
  EXPECT_EQ(onlyEnglish.size(), 2u);
}

}  // namespace
