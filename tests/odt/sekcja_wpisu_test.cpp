/*
 * Checks the per-card section that ObslugaODT::dodajWpis writes as ODT XML lines. The section is a
 * P3 heading with number and title, an optional description block, a parameters block of five P4
 * lines, then comments and activities when there are any. The fixture builds cards in an in-memory
 * document through karta, which fixes number, type, estimates and dates so that every expected
 * line is known. komentarz attaches comments with fixed times. Tests cover the Jezyk language
 * switch, XML escaping of titles, descriptions and translated labels, line-break handling, block
 * sizes, and that exporting leaves the document unchanged.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/aktywnosc.h"
#include "core/dokument.h"
#include "core/komentarz.h"
#include "core/obsluga_odt.h"
#include "core/wpis.h"
#include "odt_testowe.h"

namespace velmora {
namespace {

using test::Jezyk;
using test::linie;

// Both are built from local time, and the section prints them back in the same YYYY.MM.DD HH:MM:SS
// form, so no time-zone shift enters the expectations.
const DataCzas kUtworzono = *DataCzas::zCzasuLokalnego(2024, 3, 5, 9, 7, 3);
const DataCzas kZmieniono = *DataCzas::zCzasuLokalnego(2024, 4, 1, 18, 0, 59);

class SekcjaWpisuTest : public ::testing::Test {
 protected:
  Wpis& karta(const std::u32string& tytul, const std::u32string& opis = {}) {
    // The card is registered in listaNowych, so its state line reads New unless a test changes it.
    Wpis* w = dok_.zarejestrujNowyWpis(&dok_.listaNowych);
    // Every card gets number 12, even when one test creates several, so each heading starts with
    // "#12: ".
    w->ustawNumer(12);
    w->ustawTytul(tytul);
    w->ustawOpis(opis);
    w->ustawTyp(wartosc(TypWpisu::BLAD));
    // The section prints the current estimate before the initial one, so 3 points of 5 shows as
    // "3/5".
    w->ustawOszacowanie(wartosc(OszacowanieWpisu::PUNKTY_5));
    w->ustawAktualneOszacowanie(wartosc(OszacowanieWpisu::PUNKTY_3));
    w->ustawDateUtworzenia(kUtworzono);
    // The modification date is set last, so the expected "Modification date" line holds
    // kZmieniono.
    w->ustawDateModyfikacji(kZmieniono);
    return *w;
  }
  Komentarz* komentarz(Wpis& w, const std::u32string& tekst, int minuta) {
    Komentarz* k = dok_.komentarze.utworzKomentarz(&w, tekst);
    // Only the minute varies, and seconds are zero, so minuta 5 prints as 10:05:00.
    k->ustawDateUtworzenia(*DataCzas::zCzasuLokalnego(2024, 3, 6, 10, minuta, 0));
    return k;
  }

  Dokument dok_{nullptr};
  ObslugaODT odt_;
};

TEST_F(SekcjaWpisuTest, BareCardGivesHeadingAndTheFiveParameterLines) {
  Jezyk en("en");
  Wpis& w = karta(U"Login screen");
  // A bare card gives seven lines: heading, Parameters heading and five parameters, with no
  // description, comment or activity blocks.
  EXPECT_EQ(linie(odt_.dodajWpis(w)),
            (std::vector<std::string>{
                R"(            <text:h text:style-name="P3" text:outline-level="1">#12: Login screen</text:h>)",
                R"(            <text:h text:style-name="P6" text:outline-level="2">Parameters:</text:h>)",
                R"(            <text:p text:style-name="P4">Type: Bug</text:p>)",
                R"(            <text:p text:style-name="P4">State: New</text:p>)",
                R"(            <text:p text:style-name="P4">Estimation: 3/5</text:p>)",
                R"(            <text:p text:style-name="P4">Create date: 2024.03.05 09:07:03</text:p>)",
                R"(            <text:p text:style-name="P4">Modification date: 2024.04.01 18:00:59</text:p>)",
            }));
}

TEST_F(SekcjaWpisuTest, PolishCardHasTheSameLinesWithPolishTexts) {
  Jezyk pl("pl");
  Wpis& w = karta(U"Ekran logowania", U"Opis");
  w.ustawStatus(wartosc(StatusWpisu::ROZPOCZETY));
  // Set again after the status change so that the modification line still reads kZmieniono.
  w.ustawDateModyfikacji(kZmieniono);
  komentarz(w, U"Pierwszy", 1);
  komentarz(w, U"Drugi", 2);
  const std::vector<std::string> l = linie(odt_.dodajWpis(w));
  // 16 = heading + description heading and paragraph + parameters heading and 5 lines + comments
  // heading + 2 comments × 3 lines.
  ASSERT_EQ(l.size(), 16u);
  EXPECT_EQ(l[1], R"(            <text:h text:style-name="P6" text:outline-level="2">Opis:</text:h>)");
  EXPECT_EQ(l[3], R"(            <text:h text:style-name="P6" text:outline-level="2">Parametry:</text:h>)");
  EXPECT_EQ(l[4], R"(            <text:p text:style-name="P4">Typ: Błąd</text:p>)");
  EXPECT_EQ(l[5], R"(            <text:p text:style-name="P4">Status: Rozpoczęty</text:p>)");
  EXPECT_EQ(l[6], R"(            <text:p text:style-name="P4">Oszacowanie: 3/5</text:p>)");
  EXPECT_EQ(l[7], R"(            <text:p text:style-name="P4">Data utworzenia: 2024.03.05 09:07:03</text:p>)");
  EXPECT_EQ(l[8], R"(            <text:p text:style-name="P4">Data modyfikacji: 2024.04.01 18:00:59</text:p>)");
  EXPECT_EQ(l[9], R"(            <text:h text:style-name="P6" text:outline-level="2">Komentarze (2):</text:h>)");
}

// The description block appears for any non-empty description, blanks included.
struct PrzypadekOpisu {
  std::u32string opis;
  std::string akapit;  // the P5 line, or empty when there is no block
};

TEST_F(SekcjaWpisuTest, DescriptionBlock) {
  Jezyk en("en");
  // An empty description gives no block, while a lone space gives one. Only '\n' becomes
  // text:line-break, so '\r' stays in the text and a trailing newline leaves a trailing break.
  // Five characters are escaped, the apostrophe included.
  const PrzypadekOpisu przypadki[] = {
      {U"", ""},
      {U" ", R"(            <text:p text:style-name="P5"> </text:p>)"},
      {U"one\ntwo\nthree",
       R"(            <text:p text:style-name="P5">one<text:line-break/>two<text:line-break/>three</text:p>)"},
      {U"ends with a break\n",
       R"(            <text:p text:style-name="P5">ends with a break<text:line-break/></text:p>)"},
      {U"dos\r\nline", "            <text:p text:style-name=\"P5\">dos\r<text:line-break/>line</text:p>"},
      {U"a&b\nc", R"(            <text:p text:style-name="P5">a&amp;b<text:line-break/>c</text:p>)"},
      {U"<b>\"x\" 'y'</b>",
       R"(            <text:p text:style-name="P5">&lt;b&gt;&quot;x&quot; &apos;y&apos;&lt;/b&gt;</text:p>)"},
  };
  for (const PrzypadekOpisu& p : przypadki) {
    // Each case uses a fresh exporter, while karta keeps adding cards to the one fixture document.
    ObslugaODT odt;
    const std::vector<std::string> l = linie(odt.dodajWpis(karta(U"T", p.opis)));
    if (p.akapit.empty()) {
      // 7 lines without a description; with one, the heading and paragraph make 9.
      EXPECT_EQ(l.size(), 7u);
      EXPECT_EQ(l[1], R"(            <text:h text:style-name="P6" text:outline-level="2">Parameters:</text:h>)");
      continue;
    }
    ASSERT_EQ(l.size(), 9u);
    EXPECT_EQ(l[1], R"(            <text:h text:style-name="P6" text:outline-level="2">Description:</text:h>)");
    EXPECT_EQ(l[2], p.akapit);
  }
}

TEST_F(SekcjaWpisuTest, HeadingOfAnEmptyTitleAndOfSpecialCharacters) {
  Jezyk en("en");
  // An empty title still keeps the "#12: " prefix, trailing space included.
  EXPECT_EQ(linie(odt_.dodajWpis(karta(U"")))[0],
            R"(            <text:h text:style-name="P3" text:outline-level="1">#12: </text:h>)");
  EXPECT_EQ(
      linie(odt_.dodajWpis(karta(U"Tom & Jerry <3 \"quote\" 'it'")))[0],
      R"(            <text:h text:style-name="P3" text:outline-level="1">#12: Tom &amp; Jerry &lt;3 &quot;quote&quot; &apos;it&apos;</text:h>)");
  // The UTF-32 title comes out as UTF-8, with the character beyond the Basic Multilingual Plane
  // written as a four-byte sequence.
  EXPECT_EQ(
      linie(odt_.dodajWpis(karta(U"Zażółć 😀")))[0],
      "            <text:h text:style-name=\"P3\" text:outline-level=\"1\">#12: Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87 "
      "\xF0\x9F\x98\x80</text:h>");
}

TEST_F(SekcjaWpisuTest, BothEstimatesToEvaluate) {
  Jezyk en("en");
  Wpis& w = karta(U"T");
  w.ustawOszacowanie(wartosc(OszacowanieWpisu::DO_OSZACOWANIA));
  w.ustawAktualneOszacowanie(wartosc(OszacowanieWpisu::DO_OSZACOWANIA));
  // Each side of the estimate is named on its own, so two unestimated values print the label twice
  // around the slash.
  EXPECT_EQ(linie(odt_.dodajWpis(w))[4],
            R"(            <text:p text:style-name="P4">Estimation: To evaluate/To evaluate</text:p>)");
}

TEST_F(SekcjaWpisuTest, CommentsInTheirOrderWithoutSpacers) {
  Jezyk en("en");
  Wpis& w = karta(U"T");
  Komentarz* k1 = komentarz(w, U"First\nsecond line", 5);
  Komentarz* k2 = komentarz(w, U"Second & last", 6);
  const std::vector<std::string> l = linie(odt_.dodajWpis(w));
  // 7 parameter lines + comments heading + 2 comments × 3 lines = 14. Unlike activities, comments
  // have no spacer line.
  ASSERT_EQ(l.size(), 14u);
  // Comment numbers are read back from the objects instead of being fixed in the test.
  const std::string n1 = "#C:" + std::to_string(k1->numer());
  const std::string n2 = "#C:" + std::to_string(k2->numer());
  EXPECT_EQ(std::vector<std::string>(l.begin() + 7, l.end()),
            (std::vector<std::string>{
                R"(            <text:h text:style-name="P6" text:outline-level="2">Comments (2):</text:h>)",
                R"(            <text:p text:style-name="P2">)" + n1 + "</text:p>",
                R"(            <text:p text:style-name="P7">First<text:line-break/>second line</text:p>)",
                R"(            <text:p text:style-name="P9">2024.03.06 10:05:00</text:p>)",
                R"(            <text:p text:style-name="P2">)" + n2 + "</text:p>",
                R"(            <text:p text:style-name="P7">Second &amp; last</text:p>)",
                R"(            <text:p text:style-name="P9">2024.03.06 10:06:00</text:p>)",
            }));
}

TEST_F(SekcjaWpisuTest, TenActivitiesGiveFortyLinesEachEndingInASpacer) {
  Jezyk en("en");
  Wpis& w = karta(U"T");
  const DataCzas d = *DataCzas::zCzasuLokalnego(2024, 3, 7, 8, 0, 0);
  // U'0' + i gives one digit per activity for i from 0 to 9. Each old title contains '<', so its
  // escaping is checked on every entry.
  for (int i = 0; i < 10; ++i) dok_.aktywnosci.dodajZmienionoTytul(d, &w, U"Old <" + std::u32string(1, U'0' + i), U"T");
  const std::vector<std::string> l = linie(odt_.dodajWpis(w));
  // 7 + the activities heading + 10 activities × 4 lines = 48.
  ASSERT_EQ(l.size(), 7u + 1u + 40u);
  EXPECT_EQ(l[7], R"(            <text:h text:style-name="P6" text:outline-level="2">Activities (10):</text:h>)");
  const ListaAktywnosci& h = w.listaAktywnosci();
  for (std::uint32_t i = 0; i < 10; ++i) {
    const std::size_t b = 8 + 4 * i;
    const Aktywnosc& a = *h.aktywnosc(i);
    EXPECT_EQ(l[b], R"(            <text:p text:style-name="P2">#A)" + std::to_string(a.numer()) + "</text:p>");
    EXPECT_EQ(l[b + 1], R"(            <text:p text:style-name="P4">Date: 2024.03.07 08:00:00</text:p>)");
    EXPECT_EQ(l[b + 2], R"(            <text:p text:style-name="P8">Kanban card title changed from Old &lt;)" +
                            std::to_string(i) + " to T.</text:p>");
    // Each activity ends in an empty P1 paragraph, which comments do not have.
    EXPECT_EQ(l[b + 3], R"(            <text:p text:style-name="P1"/>)");
  }
}

TEST_F(SekcjaWpisuTest, TranslatedLabelsAreEscapedAndAnUnknownTypeNamed) {
  // The second argument replaces translation texts as key=value lines, so the Parameters heading
  // gets a text that needs escaping.
  Jezyk en("en", "ODT_STORY_PARAMS_TITLE=Params & <more>\nSTORY_TYPE_UNKNOWN=Unknown\n");
  Wpis& w = karta(U"T");
  w.ustawTyp(3);  // a sum of two types is no card type
  const std::vector<std::string> l = linie(odt_.dodajWpis(w));
  EXPECT_EQ(l[1],
            R"(            <text:h text:style-name="P6" text:outline-level="2">Params &amp; &lt;more&gt;</text:h>)");
  // A type value matching no single card type prints the STORY_TYPE_UNKNOWN text.
  EXPECT_EQ(l[2], R"(            <text:p text:style-name="P4">Type: Unknown</text:p>)");
}

TEST_F(SekcjaWpisuTest, ExportChangesNothingOfTheCard) {
  Jezyk en("en");
  Wpis& w = karta(U"T", U"D");
  komentarz(w, U"c", 1);
  // The document's JSON text is the snapshot; equal text before and after eksportujWpis means the
  // export wrote nothing into the card, its comment or the document.
  const std::string przed = dok_.doTekstuJSON();
  odt_.eksportujWpis(w);
  EXPECT_EQ(dok_.doTekstuJSON(), przed);
  // The modified flag must also stay unset after the export.
  EXPECT_FALSE(dok_.zmodyfikowany());
}

}  // namespace
}  // namespace velmora
