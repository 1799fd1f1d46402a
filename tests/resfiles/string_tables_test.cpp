// The built-in English and Polish string tables: layout, completeness and the
// texts whose exact characters matter.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <regex>
#include <set>

#include "resfiles/table_file.h"
#include "toolkit/base/translator.h"
#include "toolkit/base/utf.h"

namespace {

using resfiles::Line;

// The two keys the Polish table leaves to the English fallback.
const std::set<std::string> kMissingInPolish = {
    "ACTIVITY_STORY_CURRENT_ESTIMATION_CHANGED_TYPE_AS_TEXT",
    "ACTIVITY_STORY_CURRENT_ESTIMATION_CHANGED_SHORT_DESC_FROM_%s_TO_%s",
};

// One heading of the English table with the number of entries under it. The counts in kSections
// add up to 550, the English total that EntryCountsAndUniqueKeys expects.
struct Section {
  const char* name;
  std::size_t entries;  // in the English table
};

// Every section in table order with its English entry count.
const Section kSections[] = {
    {"Main window", 36},
    {"Card list window", 13},
    {"Open/save project dialogs", 6},
    {"File filters", 3},
    {"Message-box titles", 3},
    {"Unknown file name", 1},
    {"Default buttons", 5},
    {"Action titles", 5},
    {"Story", 30},
    {"Activities", 44},
    {"Checklist state", 2},
    {"Document", 30},
    {"Activity list", 4},
    {"Comment list", 6},
    {"Story list", 5},
    {"Checklist", 5},
    {"Link list", 9},
    {"Comment", 2},
    {"Config", 2},
    {"ODT support", 33},
    {"Story template icon line", 45},
    {"Folded card template", 13},
    {"Expanded story template", 43},
    {"Comment view", 2},
    {"Activity log window", 23},
    {"Activity view", 7},
    {"Add comment window", 8},
    {"Add link window", 20},
    {"Add file window", 16},
    {"Edit story window", 7},
    {"Type select buttons", 7},
    {"Estimation select buttons", 6},
    {"State select combo", 1},
    {"Config window", 18},
    {"DPI select component", 2},
    {"Font face select component", 2},
    {"Font size select component", 1},
    {"New story window", 7},
    {"About program", 3},
    {"About project window", 16},
    {"Statistics window", 32},
    {"Warnings window", 5},
    {"Help window", 1},
    {"Licence window", 3},
    {"Technologies used window", 2},
    {"Utilities", 16},
};

// Counts non-overlapping occurrences, resuming after each match: countOf("%s_%s", "%s") is 2, and
// countOf("aaa", "aa") is 1.
std::size_t countOf(std::string_view text, std::string_view what) {
  std::size_t n = 0;
  for (std::size_t p = text.find(what); p != std::string_view::npos; p = text.find(what, p + what.size())) ++n;
  return n;
}

// Both tables are read once for the whole suite and kept in static strings, which RealTables reads
// too. TearDownTestSuite frees them.
class StringTables : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    en_ = new std::string(resfiles::readTable("en.ini"));
    pl_ = new std::string(resfiles::readTable("pl.ini"));
  }
  static void TearDownTestSuite() {
    delete en_;
    delete pl_;
  }
  // Any language other than "en" gives the Polish text.
  static const std::string& table(const std::string& lang) { return lang == "en" ? *en_ : *pl_; }

  static std::string* en_;
  static std::string* pl_;
};
std::string* StringTables::en_ = nullptr;
std::string* StringTables::pl_ = nullptr;

TEST_F(StringTables, EntryCountsAndUniqueKeys) {
  // Polish should have 548 entries: the 550 English ones less the two in kMissingInPolish.
  for (const auto& [lang, expected] : {std::pair{"en", 550u}, std::pair{"pl", 548u}}) {
    tk::Translator::Entries entries;
    tk::Translator::parseTable(table(lang), entries);
    EXPECT_EQ(entries.size(), expected) << lang;
    // As many entry lines as distinct keys: no key is given twice.
    EXPECT_EQ(resfiles::keysInOrder(resfiles::splitLines(table(lang))).size(), expected) << lang;
  }
}

// The raw bytes must carry no UTF-8 byte-order mark and no carriage return, must end with a
// newline and must be valid UTF-8.
TEST_F(StringTables, ByteFormat) {
  for (const std::string lang : {"en", "pl"}) {
    const std::string& bytes = table(lang);
    ASSERT_FALSE(bytes.empty());
    EXPECT_NE(bytes.substr(0, 3), "\xEF\xBB\xBF") << lang << ": byte-order mark";
    EXPECT_EQ(bytes.find('\r'), std::string::npos) << lang << ": line ends must be LF";
    EXPECT_EQ(bytes.back(), '\n') << lang;
    EXPECT_TRUE(tk::isValidUtf8(bytes)) << lang;
  }
  // Each char is read as unsigned char, so a byte of 0x80 or more is compared as such. Read as a
  // negative signed value, it would pass c < 0x80.
  EXPECT_TRUE(std::all_of(en_->begin(), en_->end(), [](unsigned char c) { return c < 0x80; })) << "English is ASCII";
  // ą ć ę ł ń ó ś Ś ż and the Polish quotation marks „ ”
  const std::u32string allowed = U"\u0105\u0107\u0119\u0142\u0144\u00F3\u015B\u015A\u017C\u201E\u201D";
  // The Polish text is decoded to code points, so each multi-byte letter is checked as one
  // character against the allowed set. Below U+0020 only the newline may occur, which also rules
  // out tabs.
  for (char32_t c : tk::fromUtf8(*pl_)) {
    if (c >= 0x80) {
      // +c turns the char32_t into a number so that std::hex prints it as digits, e.g. "U+e9".
      EXPECT_NE(allowed.find(c), std::u32string::npos) << "unexpected letter U+" << std::hex << +c;
    }
    if (c < 0x20) {
      EXPECT_EQ(c, U'\n') << "control character";
    }
  }
}

TEST_F(StringTables, SectionsInOrderHeadedByComments) {
  // Matches a whole heading line such as "# *** Main window ***". The group takes the name between
  // the two runs of three or more asterisks, so m[1] is "Main window".
  const std::regex heading(R"(# \*{3,} (.+) \*{3,})");
  for (const std::string lang : {"en", "pl"}) {
    const auto lines = resfiles::splitLines(table(lang));
    std::vector<std::pair<std::string, std::size_t>> sections;
    for (const Line& l : lines) {
      switch (l.kind) {
        // Every comment line must be a section heading, and none may hold '='. A failed ASSERT
        // here ends the test at the first bad line.
        case Line::Comment: {
          EXPECT_EQ(l.raw.find('='), std::string::npos) << lang << ": comment with '=': " << l.raw;
          std::smatch m;
          ASSERT_TRUE(std::regex_match(l.raw, m, heading)) << lang << ": not a section heading: " << l.raw;
          sections.emplace_back(m[1].str(), 0);
          break;
        }
        case Line::Entry:
          ASSERT_FALSE(sections.empty()) << lang << ": entry before the first section heading: " << l.raw;
          // An entry counts toward the last heading seen. In Polish, the two keys left to English
          // are never counted, even if they appear.
          if (lang == "en" || !kMissingInPolish.count(l.key)) ++sections.back().second;
          break;
        case Line::Empty:
          break;
        // A line of the fourth kind is reported without stopping, so every such line shows up in
        // the output.
        case Line::Other:
          ADD_FAILURE() << lang << ": neither entry, comment nor empty: " << l.raw;
      }
    }
    // Both tables must have the 46 headings of kSections, with the same names in the same order.
    ASSERT_EQ(sections.size(), std::size(kSections)) << lang;
    for (std::size_t i = 0; i < sections.size(); ++i) {
      EXPECT_EQ(sections[i].first, kSections[i].name) << lang << " section " << i;
      // Polish counts are compared with the English ones less the two keys it lacks.
      std::size_t expected = kSections[i].entries;
      // Only Activities shrinks for Polish: 44 − 2 = 42 entries are expected.
      if (lang == "pl" && sections[i].first == "Activities") expected -= kMissingInPolish.size();
      EXPECT_EQ(sections[i].second, expected) << lang << " section " << sections[i].first;
    }
  }
}

// Builds the English key order with the two missing keys taken out, and Polish must match it
// exactly, so any added, dropped or moved Polish key fails. Comparing lacking with
// kMissingInPolish also requires both keys to exist in English.
TEST_F(StringTables, SameKeysInSameOrderExceptThePolishLacks) {
  const auto en = resfiles::keysInOrder(resfiles::splitLines(*en_));
  const auto pl = resfiles::keysInOrder(resfiles::splitLines(*pl_));
  std::vector<std::string> expected;
  std::set<std::string> lacking;
  for (const auto& k : en) {
    if (kMissingInPolish.count(k)) {
      lacking.insert(k);
    } else {
      expected.push_back(k);
    }
  }
  EXPECT_EQ(lacking, kMissingInPolish);
  EXPECT_EQ(pl, expected);
}

TEST_F(StringTables, KeysTextsAndPlaceholders) {
  // A key is upper-case letters, digits and underscores, with any number of %s among them, e.g.
  // STORY_%s_TO_%s. A lower-case letter or a '-' fails.
  const std::regex keyShape("[A-Z0-9_]*(%s[A-Z0-9_]*)*");
  for (const std::string lang : {"en", "pl"}) {
    for (const Line& l : resfiles::splitLines(table(lang))) {
      if (l.kind != Line::Entry) continue;
      EXPECT_TRUE(std::regex_match(l.key, keyShape)) << lang << ": key " << l.key;
      // The raw line must start with the key followed right away by '=', so no indent and no blank
      // before the '=' is allowed.
      EXPECT_EQ(l.raw.substr(0, l.key.size() + 1), l.key + "=") << lang << ": blanks around key " << l.key;
      EXPECT_FALSE(l.text.empty()) << lang << ": empty text of " << l.key;
      const std::size_t placeholders = countOf(l.text, "%s");
      // A text must hold as many %s as its key: a key ending in _FROM_%s_TO_%s needs exactly two
      // in its text.
      EXPECT_EQ(placeholders, countOf(l.key, "%s")) << lang << ": placeholders of " << l.key;
      // Every '%' must begin a %s, so a text such as "50%" or "%d" fails.
      EXPECT_EQ(countOf(l.text, "%"), placeholders) << lang << ": stray % in " << l.key;
    }
  }
}

// Only three English texts may hold backslashes, and there only as \" before a quote mark. Polish
// texts may hold none.
TEST_F(StringTables, BackslashesOnlyBeforeTheThreeQuotedTexts) {
  const std::set<std::string> quoted = {
      "ACTIVITY_STORY_ADDED_SHORT_DESC_WITH_NUMBER_%s_AND_TITLE_%s",
      "ACTIVITY_STORY_COMMENT_ADDED_SHORT_DESC_WITH_CONTENT_%s",
      "ACTIVITY_CARD_CHECKLIST_ITEM_REMOVED_SHORT_DESC_WITH_CONTENT_%s",
  };
  std::set<std::string> withBackslash;
  for (const Line& l : resfiles::splitLines(*en_)) {
    if (l.kind != Line::Entry || l.text.find('\\') == std::string::npos) continue;
    withBackslash.insert(l.key);
    // Equal counts of backslashes and of backslash-quote pairs mean each backslash sits right
    // before a quote. The next line's equal counts mean each quote has a backslash before it.
    EXPECT_EQ(countOf(l.text, "\\"), countOf(l.text, "\\\"")) << l.key;
    EXPECT_EQ(countOf(l.text, "\""), countOf(l.text, "\\\"")) << l.key;
  }
  // Exactly the three keys in quoted, no more and no fewer, may hold a backslash.
  EXPECT_EQ(withBackslash, quoted);
  for (const Line& l : resfiles::splitLines(*pl_)) {
    if (l.kind == Line::Entry) {
      EXPECT_EQ(l.text.find('\\'), std::string::npos) << l.key;
    }
  }
}

// Puts a carriage return before each newline and expects the parsed entries to equal those of the
// LF original, so a CRLF copy of a table reads the same.
TEST_F(StringTables, CrLfCopyGivesTheSameEntries) {
  for (const std::string lang : {"en", "pl"}) {
    std::string crlf;
    for (char c : table(lang)) {
      if (c == '\n') crlf += '\r';
      crlf += c;
    }
    tk::Translator::Entries a;
    tk::Translator::Entries b;
    tk::Translator::parseTable(table(lang), a);
    tk::Translator::parseTable(crlf, b);
    EXPECT_EQ(a, b) << lang;
  }
}

// The translator fed with the real tables.
class RealTables : public StringTables {
 protected:
  // Serves the two in-memory tables for the names en.ini and pl.ini, and nothing for any other
  // name. An empty language is set before each test.
  void SetUp() override {
    auto& t = tk::Translator::instance();
    t.setTableSource([](const std::string& name) -> std::optional<std::string> {
      if (name == "en.ini") return *en_;
      if (name == "pl.ini") return *pl_;
      return std::nullopt;
    });
    t.setLanguage("");
  }
  // Removes the table source after each test, so no later lookup can call a function that reads
  // en_ and pl_ once TearDownTestSuite has deleted them.
  void TearDown() override {
    auto& t = tk::Translator::instance();
    t.setLanguage("");
    t.setTableSource({});
  }
};

// Texts are compared character for character. Leading and trailing blanks count, so BUTTON_OK is
// padded to ten characters. A backslash before a quote comes through as written. A key that Polish
// lacks returns the English text, and an unknown key returns "UNTRANSLATED: " followed by the key
// in both languages.
TEST_F(RealTables, TextsInBothLanguages) {
  struct Case {
    const char* key;
    std::u32string en;
    std::u32string pl;
  } cases[] = {
      {"STORY_STATE_DONE", U"Done", U"Zako\u0144czone"},
      // The Polish table lacks these two: English shows through.
      {"ACTIVITY_STORY_CURRENT_ESTIMATION_CHANGED_TYPE_AS_TEXT", U"Kanban card current estimation changed",
       U"Kanban card current estimation changed"},
      {"ACTIVITY_STORY_CURRENT_ESTIMATION_CHANGED_SHORT_DESC_FROM_%s_TO_%s",
       U"Kanban card current estimation changed from %s to %s.",
       U"Kanban card current estimation changed from %s to %s."},
      {"BUTTON_OK", U"    OK    ", U"    OK    "},
      {"BUTTON_YES", U"   Yes   ", U"   Tak   "},
      {"BUTTON_NO", U"   No   ", U"   Nie   "},
      {"ESTIMATION_SELECT_BUTTONS_0_TOOLTIP", U"Estimation: 0 ", U"Oszacowanie: 0 "},
      {"STORY_TEMPL_ICON_LINE_ESTIMATION_0_ICON_TOOLTIP", U"Current estimation: 0 ", U"Aktualne oszacowanie: 0 "},
      {"STORY_TEMPL_ICON_LINE_ESTIMATION_1_ICON_TOOLTIP", U"Current estimation: 1", U"Aktualne oszacowanie: 1"},
      {"ADD_COMMENT_WIN_ESTIMATION_ICON_0_TOOLTIP", U"Estimation: 0 ", U"Oszacowanie: 0 "},
      {"ADD_LINK_WIN_ESTIMATION_ICON_0_TOOLTIP", U"Estimation: 0 ", U"Oszacowanie: 0 "},
      {"ADD_FILE_WIN_ESTIMATION_ICON_0_TOOLTIP", U"Estimation: 0", U"Oszacowanie: 0 "},
      {"ADD_FILE_WIN_ERROR_FILE_%s_EXIST_IN_STORE", U"The file %s exists in store. Override it? ",
       U"Plik %s istnieje w magazynie plik\u00F3w. Nadpisa\u0107? "},
      {"ACTIVITY_STORY_ADDED_SHORT_DESC_WITH_NUMBER_%s_AND_TITLE_%s",
       U"Kanban card with number %s and title \\\"%s\\\" added.",
       U"Dodano kart\u0119 kanban o numerze %s i tytule %s."},
      {"ACTIVITY_STORY_COMMENT_ADDED_SHORT_DESC_WITH_CONTENT_%s", U"Comment \\\"%s\\\" added to card.",
       U"Dodano komentarz o tre\u015Bci: %s"},
      {"ACTIVITY_CARD_CHECKLIST_ITEM_REMOVED_SHORT_DESC_WITH_CONTENT_%s",
       U"Checklist item \\\"%s\\\" removed from card.", U"Usuni\u0119to element listy kontrolnej o tre\u015Bci %s."},
      {"COMMENTGLIST_JSON_LOAD_ERROR_NO_COMMENT_ID_SETTING_TO_%s", U"Comment load error - no id, seting to %s.",
       U"B\u0142\u0105d wczytywania komentarza - brak id, ustawiam na %s."},
      {"LINKGLIST_JSON_LOAD_ERROR_NO_COMMENT_ID_SETTING_TO_%s", U"Link load error - no id, seting to %s.",
       U"B\u0142\u0105d wczytywania linku - brak id, ustawiam na %s."},
      {"LINKGLIST_JSON_LOAD_ERROR_NO_LINK_TARGET_SKIPPING", U"Link load error - no link target, skipping.",
       U"B\u0142\u0105d wczytywania linku - brak typu linku, pomijam."},
      {"STORY_ESTIMATION_0", U"0", U"0"},
      {"STORY_ESTIMATION_8", U"8", U"8"},
      {"STORY_ESTIMATION_TO_EVALUATE", U"To evaluate", U"Do oszacowania"},
      {"ODT_REPORT_NUMBER_OF_COMPLETED_INFRASTRUCTURE_WORKS", U"Number of completed infrastructure works",
       U"Liczba uko\u0144czonych prac nad infrastruktur\u0105"},
      {"ODT_REPORT_NUMBER_OF_COMPLETED_RELEASE_WORKS", U"Number of completed release works",
       U"Liczba uko\u0144czonych prac nad wydaniem"},
      {"LICENSE_WIN_TECHNOLOGIES_USED_TITLE", U"Technologies used", U"Technologies used"},
      {"CONFIG_JSON_LOAD_ERROR_NO_FILE_JSON_OBJECT", U"Configuration load error - no file section.",
       U"B\u0142\u0105d wczytywania konfiguracji - brak obiektu file."},
      {"STATISTICS_WIN_CHART_STORY_COUNT_BY_STATE_TITLE", U"Card count by state:",
       U"Liczba otwartych kart wg statusu:"},
      {"UTILS_CANT_SAVE_FOLDER_IN_ITS_SUBFOLDER", U"The folder can not be saved in its subfolder.",
       U"Nie mo\u017Cna zapisa\u0107 folderu w jego podfolderze!"},
      // Who did what: the Save As put the folder there.
      {"DOCUMENT_FILESTORE_%s_SET_ASIDE_AS_%s",
       U"The file storage folder %s was put there by a Save As that did not finish. Nothing in it was deleted: it was "
       U"moved to %s.",
       U"Folder magazynu plik\u00F3w %s pochodzi z przerwanego zapisu projektu pod now\u0105 nazw\u0105. Program "
       U"niczego z niego nie usun\u0105\u0142: przeni\u00F3s\u0142 go do %s."},
      {"DOCUMENT_SAVE_AS_FAILED_FILESTORE_%s_SET_ASIDE_AS_%s",
       U"The project was not saved under the new name. The copy of its file storage folder that this Save As had put "
       U"at %s was moved to %s, with anything added to it meanwhile. Delete that folder if you do not need it.",
       U"Projekt nie zosta\u0142 zapisany pod now\u0105 nazw\u0105. Kopi\u0119 folderu magazynu plik\u00F3w, "
       U"kt\u00F3r\u0105 ten zapis umie\u015Bci\u0142 w %s, przeniesiono do %s razem ze wszystkim, co w tym czasie do "
       U"niej dodano. Usu\u0144 ten folder, je\u015Bli nie jest potrzebny."},
      {"DOCUMENT_SAVE_AS_FILESTORE_%s_IS_LINK_TO_%s_QUESTION",
       U"The file storage folder %s is a link to %s. Save As copies everything in that folder into the new project's "
       U"file storage folder. Copy it and save the project? Choosing No changes nothing.",
       U"Folder magazynu plik\u00F3w %s jest dowi\u0105zaniem do %s. \u201EZapisz jako\u201D kopiuje ca\u0142\u0105 "
       U"zawarto\u015B\u0107 tego folderu do folderu magazynu plik\u00F3w nowego projektu. Skopiowa\u0107 j\u0105 i "
       U"zapisa\u0107 projekt? Wybranie \u201ENie\u201D niczego nie zmienia."},
      {"DOCUMENT_SAVE_AS_PROJECT_NOT_SAVED_AS_%s_BECAUSE_%s", U"The project was not saved as %s: %s",
       U"Projekt nie zosta\u0142 zapisany jako %s: %s"},
      {"ADD_FILE_WIN_ERROR_FILESTORE_%s_IS_LINK_TO_%s",
       U"The file storage folder %s is a link to %s. Files are added to or deleted from a file storage folder only "
       U"where it is a folder of its own; nothing was done.",
       U"Folder magazynu plik\u00F3w %s jest dowi\u0105zaniem do %s. Pliki dodaje si\u0119 do magazynu i usuwa z "
       U"niego tylko wtedy, gdy jest on zwyk\u0142ym folderem; nic nie zrobiono."},
      {"Story_State_Done", U"UNTRANSLATED: Story_State_Done", U"UNTRANSLATED: Story_State_Done"},
  };
  auto& t = tk::Translator::instance();
  // The same cases run under English and then under Polish, and setLanguage switches tr() between
  // the two tables.
  for (const char* lang : {"en", "pl"}) {
    t.setLanguage(lang);
    for (const auto& c : cases)
      EXPECT_EQ(tk::tr(c.key), lang == std::string("en") ? c.en : c.pl) << lang << " " << c.key;
  }
}

// With "de", for which the table source has nothing, tr() of every English key must give its
// English text.
TEST_F(RealTables, UnknownLanguageIsEnglishEverywhere) {
  tk::Translator::Entries en;
  tk::Translator::parseTable(*en_, en);
  tk::Translator::instance().setLanguage("de");
  for (const auto& [key, text] : en) EXPECT_EQ(tk::tr(key), text) << key;
}

// Fills every key's text with as many values as the key has %s. Afterward no %s may remain, and
// each value must appear. English keys are used in Polish too, so the two missing keys are filled
// through the English fallback.
TEST_F(RealTables, EveryPlaceholderTextFillsCleanly) {
  for (const char* lang : {"en", "pl"}) {
    tk::Translator::instance().setLanguage(lang);
    for (const Line& l : resfiles::splitLines(*en_)) {
      if (l.kind != Line::Entry) continue;
      const std::size_t n = countOf(l.key, "%s");
      std::vector<std::u32string> values;
      // U'a' + i gives the i-th letter, so two placeholders get the values <a> and <b>.
      for (std::size_t i = 0; i < n; ++i) values.push_back(U"<" + std::u32string(1, U'a' + i) + U">");
      const std::u32string filled = tk::fill(tk::tr(l.key), values);
      EXPECT_EQ(filled.find(U"%s"), std::u32string::npos) << lang << " " << l.key;
      for (const auto& v : values) EXPECT_NE(filled.find(v), std::u32string::npos) << lang << " " << l.key;
    }
  }
  tk::Translator::instance().setLanguage("en");
  // A worked case: the two values replace the two %s in order.
  EXPECT_EQ(tk::fill(tk::tr("ACTIVITY_STORY_TYPE_CHANGED_SHORT_DESC_FROM_%s_TO_%s"), {U"Bug", U"Feature"}),
            U"Kanban card type changed from Bug to Feature.");
}

}  // namespace
