// The built-in help pages, read from the embedded resources as the help window
// reads them: every page is split and its lines classified by the help markup,
// then compared with the expected line kinds in tests/data/help_pages (one file
// per page). The splitter and classifier here are deliberately tiny copies of
// the markup rules, so that a fault in a page and a fault in the renderer are
// not hidden by the same code.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/zasoby.h"
#include "help_page_expectations.h"
#include "toolkit/base/resources.h"
#include "toolkit/base/utf.h"

namespace velmora {
namespace {

// The page list of each language, in order.
const char* const kTitlesPl[] = {"Szybka pomoc",
                                 "Wstęp",
                                 "Nowy projekt",
                                 "Dane projektu",
                                 "Zapisywanie projektu",
                                 "Wczytywanie projektu",
                                 "Koncepcja działania programu",
                                 "Dodawanie karty kanban",
                                 "Budowa karty",
                                 "Menu podręczne karty kanban",
                                 "Lista kontrolna",
                                 "Linki i pliki",
                                 "Wyszukiwanie",
                                 "Konfiguracja programu"};
const char* const kTitlesEn[] = {
    "Quick help",       "Intro",           "New Project",  "Project information",  "Save the project",
    "Open the project", "Basic Concepts",  "Add new card", "Card structure",       "Card's popup menu",
    "Checklists",       "Links and files", "Search",       "Program configuration"};
// Pages per language; each title list must hold this many entries, in page order.
constexpr int kPages = 14;

struct Language {
  const char* code;
  const char* const* titles;
  const char* imagePrefix;  // besides "doc_int_", shared by both
};
// Pictures on a page may use the language's own prefix or the shared "doc_int_".
const Language kLanguages[] = {{"pl", kTitlesPl, "doc_pl_"}, {"en", kTitlesEn, "doc_eng_"}};

// pageId(en, 3) gives "pomoc_en_03": %02d pads the position to two digits.
std::string pageId(const Language& l, int position) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "pomoc_%s_%02d", l.code, position);
  return buf;
}

// ---- the page model, as small as it can be ----

bool isBreak(char32_t c) {
  // LF, CR, vertical tab, form feed, NEL, line separator and paragraph separator each end a line.
  return c == U'\n' || c == U'\r' || c == U'\v' || c == U'\f' || c == U'\u0085' || c == U'\u2028' || c == U'\u2029';
}

// Each break ends the current line, even an empty one. A break at the very end adds no empty line,
// and text after the last break is kept.
std::vector<std::u32string> splitLines(const std::u32string& text) {
  std::vector<std::u32string> lines;
  std::u32string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!isBreak(text[i])) {
      line += text[i];
      continue;
    }
    // CR followed by LF counts as one break. LF followed by CR counts as two, with an empty line
    // between.
    if (text[i] == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n') ++i;
    lines.push_back(std::move(line));
    line.clear();
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

struct Classified {
  std::string kind;  // title, h1, h2, h3, imgL, imgC, blank, text, item
  std::string rest;  // the text or image id after the tag; the whole line for a title
};

// The first line is always the title, taken whole and untrimmed. Other lines are trimmed and then
// matched against the tags.
Classified classify(const std::u32string& line, bool first) {
  if (first) return {"title", tk::toUtf8(line)};
  const std::u32string stripped = tk::trim(line);
  static const struct {
    const char32_t* tag;
    const char* kind;
  } kTags[] = {
      {U"##TYT#1#", "h1"}, {U"##TYT#2#", "h2"}, {U"##TYT#3#", "h3"}, {U"##IMG#L#", "imgL"}, {U"##IMG#C#", "imgC"}};
  for (const auto& t : kTags) {
    const std::u32string tag = t.tag;
    // The tag is matched case-insensitively, and only at the start of the trimmed line.
    if (tk::toLower(stripped.substr(0, tag.size())) != tk::toLower(tag)) continue;
    std::u32string rest = stripped;
    // This removes the first exact-case occurrence of the tag, not necessarily the prefix.
    // "##tyt#1#A##TYT#1#B" becomes "##tyt#1#AB". Text after the tag is not trimmed again.
    if (const std::size_t at = rest.find(tag); at != std::u32string::npos) rest.erase(at, tag.size());
    return {t.kind, tk::toUtf8(rest)};
  }
  if (stripped.empty()) return {"blank", ""};
  // Only a leading "- " makes an item. Any other non-blank line without a tag is text.
  return {stripped.starts_with(U"- ") ? "item" : "text", tk::toUtf8(stripped)};
}

using velmora::test::ExpectedLine;

class HelpPages : public testing::Test {
 protected:
  // Every test starts from a registry holding exactly the built-in resources, and TearDown empties
  // it again.
  void SetUp() override {
    tk::ResourceRegistry::instance().clear();
    tk::registerResources(zasobyWbudowane());
  }
  void TearDown() override { tk::ResourceRegistry::instance().clear(); }

  static std::string bytesOf(const std::string& id) {
    const tk::EmbeddedResource* e = tk::ResourceRegistry::instance().find(id);
    // An unknown id gives an empty string, which the tests treat as a missing page.
    return e ? std::string(e->data) : std::string();
  }
};

TEST_F(HelpPages, EveryPageIsATextResourceFoundByItsId) {
  for (const Language& l : kLanguages) {
    for (int p = 1; p <= kPages; ++p) {
      const std::string id = pageId(l, p);
      const tk::EmbeddedResource* e = tk::ResourceRegistry::instance().find(id);
      ASSERT_NE(e, nullptr) << id;
      EXPECT_EQ(e->name, id + ".txt");
      EXPECT_EQ(e->directory, "help");
      // Looking up by file name must return the same entry, so no other resource shares the name.
      EXPECT_EQ(tk::ResourceRegistry::instance().findFile(id + ".txt"), e) << id << " must be unique";
    }
  }
}

TEST_F(HelpPages, TextsAreCleanUtf8WithLineFeedsOnly) {
  for (const Language& l : kLanguages) {
    for (int p = 1; p <= kPages; ++p) {
      const std::string id = pageId(l, p);
      const std::string bytes = bytesOf(id);
      ASSERT_FALSE(bytes.empty()) << id;
      EXPECT_TRUE(tk::isValidUtf8(bytes)) << id;
      // back() is only reached after the emptiness assert. The final LF keeps splitLines from
      // adding an empty last line.
      EXPECT_EQ(bytes.back(), '\n') << id;
      EXPECT_FALSE(bytes.starts_with("\xEF\xBB\xBF")) << id << " begins with a byte-order mark";
      const std::u32string text = tk::fromUtf8(bytes);
      for (char32_t c : text) {
        EXPECT_TRUE(c == U'\n' || !isBreak(c))
            << id << " holds a line break other than LF: U+" << std::hex << static_cast<unsigned>(c);
        EXPECT_NE(c, U'\t') << id << " holds a tab";
      }
      for (const std::u32string& line : splitLines(text)) {
        // Blanks at either end of a line would be lost by classify's trim and change what the
        // renderer shows.
        EXPECT_EQ(line, tk::trim(line)) << id << ": blanks around \"" << tk::toUtf8(line) << "\"";
      }
    }
  }
}

TEST_F(HelpPages, TitlesFollowThePageListOrder) {
  for (const Language& l : kLanguages) {
    for (int p = 1; p <= kPages; ++p) {
      const std::vector<std::u32string> lines = splitLines(tk::fromUtf8(bytesOf(pageId(l, p))));
      ASSERT_FALSE(lines.empty()) << pageId(l, p);
      // Positions start at 1, so page p has title p - 1.
      EXPECT_EQ(tk::toUtf8(lines[0]), l.titles[p - 1]) << pageId(l, p);
    }
  }
}

TEST_F(HelpPages, LinesMatchTheirExpectedKinds) {
  for (const Language& l : kLanguages) {
    for (int p = 1; p <= kPages; ++p) {
      const std::string id = pageId(l, p);
      std::size_t count = 0;
      std::vector<ExpectedLine> expected;
      std::string error;
      ASSERT_TRUE(velmora::test::readHelpPageExpectations(id, count, expected, error)) << error;
      // The expectation file states its own line count, and its lines must agree with it before
      // the page is compared.
      ASSERT_EQ(expected.size(), count) << id << ": the expectation file disagrees with its own line count";
      const std::vector<std::u32string> lines = splitLines(tk::fromUtf8(bytesOf(id)));
      ASSERT_EQ(lines.size(), count) << id;
      for (std::size_t i = 0; i < count; ++i) {
        const Classified got = classify(lines[i], i == 0);
        EXPECT_EQ(got.kind, expected[i].kind) << id << " line " << i + 1 << ": " << tk::toUtf8(lines[i]);
        // Only lines marked exact must match word for word; the others only need the right kind.
        if (expected[i].exact) {
          EXPECT_EQ(got.rest, expected[i].rest) << id << " line " << i + 1;
        }
      }
    }
  }
}

TEST_F(HelpPages, EveryImageIsAHelpImageOfItsLanguage) {
  for (const Language& l : kLanguages) {
    for (int p = 1; p <= kPages; ++p) {
      const std::string id = pageId(l, p);
      const std::vector<std::u32string> lines = splitLines(tk::fromUtf8(bytesOf(id)));
      // Starts at 1 so the title line is never taken for a picture.
      for (std::size_t i = 1; i < lines.size(); ++i) {
        const Classified c = classify(lines[i], false);
        if (c.kind != "imgC" && c.kind != "imgL") continue;
        // Left-aligned pictures are still found here so that they fail instead of being skipped.
        EXPECT_EQ(c.kind, "imgC") << id << ": every help picture is centred";
        EXPECT_TRUE(c.rest.starts_with(l.imagePrefix) || c.rest.starts_with("doc_int_")) << id << ": " << c.rest;
        const tk::EmbeddedResource* e = tk::ResourceRegistry::instance().find(c.rest);
        ASSERT_NE(e, nullptr) << id << ": no image " << c.rest;
        EXPECT_EQ(e->directory, "help_img") << c.rest;
        // For example, "doc_int_filter" must be "doc_int_filter.png" in the help_img directory.
        EXPECT_EQ(e->name, c.rest + ".png") << c.rest;
      }
    }
  }
}

// A paragraph that leads into a list ends with a colon; so does one that
// leads into a picture on the Polish pages.
TEST_F(HelpPages, IntroducingParagraphsEndWithAColon) {
  for (const Language& l : kLanguages) {
    for (int p = 1; p <= kPages; ++p) {
      const std::string id = pageId(l, p);
      const std::vector<std::u32string> lines = splitLines(tk::fromUtf8(bytesOf(id)));
      std::vector<Classified> c;
      for (std::size_t i = 0; i < lines.size(); ++i) c.push_back(classify(lines[i], i == 0));
      // Starting at 2 lets the picture rule look two lines back. The list rule looks only at the
      // line just before.
      for (std::size_t i = 2; i < c.size(); ++i) {
        if (c[i].kind == "item" && c[i - 1].kind == "text") {
          // i is the 1-based number of line i - 1, which ends without a colon.
          EXPECT_TRUE(c[i - 1].rest.ends_with(":")) << id << " line " << i << ": " << c[i - 1].rest;
        }
        if (c[i].kind == "imgC" && std::string(l.code) == "pl" && c[i - 2].kind == "text") {
          EXPECT_TRUE(c[i - 2].rest.ends_with(":")) << id << " line " << i - 1 << ": " << c[i - 2].rest;
        }
      }
    }
  }
}

// The characters beyond ASCII that a page may hold; null: any.
struct Charset {
  const char* page;
  const char32_t* allowed;
};
// An empty set means ASCII only. Polish pages 01 to 10 are not listed, so they are not checked.
const Charset kCharsets[] = {
    {"pomoc_en_01", U""},         {"pomoc_en_02", U""},
    {"pomoc_en_03", U""},         {"pomoc_en_04", U""},
    {"pomoc_en_05", U""},         {"pomoc_en_06", U""},
    {"pomoc_en_07", U""},         {"pomoc_en_08", U"\u2013\u2019"},
    {"pomoc_en_09", U""},         {"pomoc_en_10", U""},
    {"pomoc_en_11", U""},         {"pomoc_en_12", U""},
    {"pomoc_en_13", U""},         {"pomoc_en_14", U"\u2013"},
    {"pomoc_pl_11", U"ąćęłńóśż"}, {"pomoc_pl_12", U"ąćęłńóśż"},
    {"pomoc_pl_13", U"ąćęłńóśż"}, {"pomoc_pl_14", U"ąćęłńóśż\u2013"},
};

TEST_F(HelpPages, PagesUseOnlyTheirOwnCharacters) {
  for (const Charset& c : kCharsets) {
    const std::u32string allowed = c.allowed;
    for (char32_t ch : tk::fromUtf8(bytesOf(c.page))) {
      if (ch < 0x80) continue;
      EXPECT_NE(allowed.find(ch), std::u32string::npos) << c.page << " holds " << tk::toUtf8(std::u32string(1, ch))
                                                        << " (U+" << std::hex << static_cast<unsigned>(ch) << ")";
    }
  }
}

// "..." is searched as three full stops, so a page may not hold it anywhere.
TEST_F(HelpPages, NoPlaceholderText) {
  for (const Language& l : kLanguages) {
    for (int p = 1; p <= kPages; ++p) {
      const std::string text = bytesOf(pageId(l, p));
      for (const char* word : {"TODO", "FIXME", "XXX", "TBD", "lorem", "Lorem", "..."}) {
        EXPECT_EQ(text.find(word), std::string::npos) << pageId(l, p) << " holds " << word;
      }
    }
  }
}

// The splitter itself, on the break forms that the pages do not use.
TEST(HelpPageModel, SplitsAtEveryBreakAndAddsNoFinalEmptyLine) {
  // "A\n\rB" keeps an empty middle line and "A\n\n" ends with one empty line, while a tab is not a
  // break.
  const struct {
    std::u32string text;
    std::vector<std::u32string> lines;
  } cases[] = {
      {U"", {}},
      {U"A\n", {U"A"}},
      {U"A\nB", {U"A", U"B"}},
      {U"A\r\nB", {U"A", U"B"}},
      {U"A\n\rB", {U"A", U"", U"B"}},
      {U"A\n\n", {U"A", U""}},
      {U"A\vB\fC\u0085D\u2028E\u2029F\rG", {U"A", U"B", U"C", U"D", U"E", U"F", U"G"}},
      {U"A\tB", {U"A\tB"}},
  };
  for (const auto& c : cases) EXPECT_EQ(splitLines(c.text), c.lines) << tk::toUtf8(c.text);
}

TEST(HelpPageModel, ClassifiesByTheLeadingTagOfTheStrippedLine) {
  const struct {
    std::u32string line;
    const char* kind;
    const char* rest;
  } cases[] = {
      {U"  ##TYT#2#Wizualizacja \u00A0", "h2", "Wizualizacja"},
      {U"##TYT#2# Wizualizacja", "h2", " Wizualizacja"},
      {U"##tyt#1#A##TYT#1#B", "h1", "##tyt#1#AB"},
      {U"##IMG#C#doc_int_filter", "imgC", "doc_int_filter"},
      {U"##IMG#L#doc_int_filter", "imgL", "doc_int_filter"},
      {U"x ##TYT#1#A", "text", "x ##TYT#1#A"},
      {U"##TYT#4#A", "text", "##TYT#4#A"},
      {U" \t\u00A0", "blank", ""},
      {U"- item", "item", "- item"},
  };
  for (const auto& c : cases) {
    const Classified got = classify(c.line, false);
    EXPECT_EQ(got.kind, c.kind) << tk::toUtf8(c.line);
    EXPECT_EQ(got.rest, c.rest) << tk::toUtf8(c.line);
  }
  // With first set, tags are ignored and the line is the title.
  EXPECT_EQ(classify(U"##TYT#1#T", true).kind, "title");
}

}  // namespace
}  // namespace velmora
