/*
 * Tests how the ODT export handles text that XML cannot hold, and writes that fail. The text
 * checks pass strings through the UTF-32 and UTF-8 conversions, or through a card or project
 * report export, then parse contentXml with pugixml and search it for escaped fragments. The
 * ZapisODT fixture exports one new card in SetUp, so each write test has a package to save. Those
 * tests check that zapiszPlik replaces the target whole, throws std::system_error with the path
 * and the errno text, and leaves no other entry in the temporary folder.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <pugixml.hpp>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "../core/folder_tymczasowy.h"
#include "core/dokument.h"
#include "core/globalna_lista_wpisow.h"
#include "core/obsluga_odt.h"
#include "core/wpis.h"
#include "odt_testowe.h"
#include "toolkit/base/utf.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::FolderTymczasowy;
using test::Jezyk;

// Characters XML 1.0 forbids are dropped; TAB and CR stay, LF breaks the line.
TEST(TekstXml, ForbiddenCharactersAreDropped) {
  ObslugaODT odt;
  struct Przypadek {
    std::u32string tekst;
    std::string xml;
  };
  // Each case pairs an input with its exact XML text. U+007F, U+0085 and U+FFFD are allowed in XML
  // 1.0 and pass through as UTF-8, while a lone surrogate and a value past U+10FFFF become U+FFFD.
  const Przypadek przypadki[] = {
      {U"a\u0001b", "ab"},
      {std::u32string(U"a") + char32_t{0} + U"b", "ab"},
      {U"\u0008\u000B\u000C\u000E\u001F", ""},
      {U"x\uFFFEy\uFFFFz", "xyz"},
      {U"tab\there", "tab\there"},
      {U"cr\rlf\n", "cr\rlf<text:line-break/>"},
      {U"\u007F\u0085\uFFFD", "\x7F\xC2\x85\xEF\xBF\xBD"},
      {U"", ""},
      {std::u32string(1, char32_t{0xD800}) + U"|" + char32_t{0x110000}, "\xEF\xBF\xBD|\xEF\xBF\xBD"},
  };
  for (const Przypadek& p : przypadki) {
    EXPECT_EQ(odt.zamienNoweLinieUtf32(p.tekst), p.xml);
    // The UTF-8 entry point must give the same text as the UTF-32 one for every case.
    EXPECT_EQ(odt.zamienNoweLinie(tk::toUtf8(p.tekst)), p.xml);
  }
  // Ill-formed UTF-8 cannot make the document ill-formed either.
  EXPECT_EQ(odt.zamienNoweLinie("a\xFF\x01<"), "a\xEF\xBF\xBD&lt;");
}

// Parses the text as UTF-8 with default options and reports only success or failure.
bool poprawnyXml(const std::string& tekst) {
  pugi::xml_document d;
  return static_cast<bool>(d.load_buffer(tekst.data(), tekst.size(), pugi::parse_default, pugi::encoding_utf8));
}

// A project file may hold "\u0001" in a title or description; the document
// stays well-formed and the rest of the text is kept.
TEST(TekstXml, ControlCharacterFromAProjectFile) {
  Jezyk en("en");
  Dokument dok(nullptr);
  std::vector<std::u32string> ostrzezenia;
  dok.wczytajZPliku(test::sciezkaDanych("raport.velm"), ostrzezenia);
  // Entry 6 of the data file has U+0001 in its title, and the next assertion checks that the file
  // still carries it.
  Wpis* w = dok.znajdzWpis(6);
  ASSERT_NE(w, nullptr);
  ASSERT_NE(w->tytul().find(U'\u0001'), std::u32string::npos);
  ObslugaODT odt;
  odt.eksportujWpis(*w);
  EXPECT_TRUE(poprawnyXml(odt.contentXml()));
  EXPECT_EQ(odt.contentXml().find('\x01'), std::string::npos);
  // The control character is removed, but the rest of the title stays in the heading.
  EXPECT_NE(odt.contentXml().find("#6: Title with a control character</text:h>"), std::string::npos);
  EXPECT_NE(odt.contentXml().find("Line one<text:line-break/>line two &quot;quoted&quot; &apos;single&apos;"),
            std::string::npos);

  // Name and description are written into the project report, so they are filtered the same way:
  // U+0002 and U+001F vanish and the angle brackets are escaped.
  dok.ustawNazwe(U"Name\u0002 <x>");
  dok.ustawOpis(U"\u001Fdesc");
  odt.eksportujRaportStanuProjektu(dok);
  EXPECT_TRUE(poprawnyXml(odt.contentXml()));
  EXPECT_NE(odt.contentXml().find(">Name &lt;x&gt;</text:p>"), std::string::npos);
  EXPECT_NE(odt.contentXml().find(">desc</text:p>"), std::string::npos);
}

// Every string table entry can hold the special characters: the labels of
// both documents are escaped like user text.
TEST(TekstXml, LabelsOfBothDocumentsAreEscaped) {
  // The extra table replaces three labels with ones that hold markup characters. The comment
  // heading below shows the comment count in parentheses, here "(1)".
  Jezyk en("en",
           "ODT_PROJECT_STATE_RAPORT_TITLE=Report <&>\n"
           "ODT_REPORT_DATE=Date \"now\" & 'then'\n"
           "ODT_COMMENTS_TITLE=A&B\n");
  Dokument dok(nullptr);
  Wpis* w = dok.zarejestrujNowyWpis(&dok.listaNowych);
  dok.komentarze.utworzKomentarz(w, U"<&>");
  ObslugaODT odt;
  odt.eksportujWpis(*w);
  EXPECT_TRUE(poprawnyXml(odt.contentXml()));
  EXPECT_NE(odt.contentXml().find(">A&amp;B (1):</text:h>"), std::string::npos);
  EXPECT_NE(odt.contentXml().find(">&lt;&amp;&gt;</text:p>"), std::string::npos);
  odt.eksportujRaportStanuProjektu(dok);
  EXPECT_TRUE(poprawnyXml(odt.contentXml()));
  EXPECT_NE(odt.contentXml().find(">Report &lt;&amp;&gt;</text:h>"), std::string::npos);
  EXPECT_NE(odt.contentXml().find(">Date &quot;now&quot; &amp; &apos;then&apos;</text:p>"), std::string::npos);
}

class ZapisODT : public ::testing::Test {
 protected:
  void SetUp() override {
    w_ = dok_.zarejestrujNowyWpis(&dok_.listaNowych);
    odt_.eksportujWpis(*w_);
  }
  // Members are built in declaration order, so the language tables load before the document and
  // the export object exist and are removed after them. SetUp runs once all of them are built.
  Jezyk en_{"en"};
  Dokument dok_{nullptr};
  Wpis* w_ = nullptr;
  test::StalyZegarODT odt_;
  FolderTymczasowy folder_;
};

TEST_F(ZapisODT, ALongerFileIsReplacedWhole) {
  const std::string cel = folder_ / "karta.odt";
  // At 200000 bytes this file is longer than the package, so any leftover tail would make the
  // comparison fail.
  test::zapiszPlik(cel, std::string(200000, 'x'));
  odt_.zapiszPlik(cel);
  EXPECT_EQ(test::czytajPlik(cel), odt_.paczka());
  // Nothing else is left in the folder (no temporary file).
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_.sciezka()), fs::directory_iterator()), 1);
}

TEST_F(ZapisODT, AMissingFolderGivesThePathAndTheSystemsReason) {
  const std::string cel = folder_ / "brak/karta.odt";
  try {
    odt_.zapiszPlik(cel);
    FAIL() << "no error";
  } catch (const std::system_error& e) {
    EXPECT_EQ(std::string(e.what()), cel + ": " + std::strerror(ENOENT));
  }
  // The write does not create the missing parent folder.
  EXPECT_FALSE(fs::exists(folder_ / "brak"));
}

TEST_F(ZapisODT, AFolderAtThePathStaysAsItWas) {
  const std::string cel = folder_ / "katalog.odt";
  fs::create_directory(cel);
  test::zapiszPlik(cel + "/w_srodku", "x");
  EXPECT_THROW(odt_.zapiszPlik(cel), std::system_error);
  EXPECT_TRUE(fs::is_directory(cel));
  EXPECT_EQ(test::czytajPlik(cel + "/w_srodku"), "x");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_.sciezka()), fs::directory_iterator()), 1);
}

// A write that fails half way (here: the file size limit) leaves the file
// that was there whole, and the message says why.
TEST_F(ZapisODT, AFailedWriteLeavesTheOldFileWhole) {
  const std::string cel = folder_ / "karta.odt";
  const std::string stary = "the previous export";
  test::zapiszPlik(cel, stary);
  rlimit przed{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &przed), 0);
  // With SIGXFSZ ignored, going past the size limit makes the write fail with EFBIG instead of
  // ending the process.
  const auto staryHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit maly = przed;
  // Only the soft limit drops, to 4096 bytes. The hard limit from przed is kept, so the restore
  // below is allowed.
  maly.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &maly), 0);
  std::string komunikat;
  try {
    odt_.zapiszPlik(cel);
  } catch (const std::system_error& e) {
    komunikat = e.what();
  }
  // The limit and the handler are put back before the file is read back, so later checks and tests
  // run without the 4096-byte cap.
  setrlimit(RLIMIT_FSIZE, &przed);
  std::signal(SIGXFSZ, staryHandler);
  // If nothing was thrown, komunikat stays empty and this comparison fails.
  EXPECT_EQ(komunikat, cel + ": " + std::strerror(EFBIG));
  EXPECT_EQ(test::czytajPlik(cel), stary);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_.sciezka()), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace velmora
