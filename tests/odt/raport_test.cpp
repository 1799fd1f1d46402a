/*
 * Checks the project-state report that ObslugaODT::dodajRaportStanuProjektu writes as ODT XML
 * text: a heading, a two-row project table, an empty heading and a twenty-row statistics table.
 * The fixture loads a stored project, recounts its statistics against a fixed moment so durations
 * and averages are predictable, and splits the exported text into lines with linie. wiersze
 * depends on a fixed layout to pull out each row's label and value: 25 frame lines, then eight
 * lines per row, then one closing line. Labels follow the Jezyk object alive during export. The
 * tests also cover an empty project and one only an hour old.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/dokument.h"
#include "core/obsluga_odt.h"
#include "odt_testowe.h"

namespace velmora {
namespace {

using test::Jezyk;
using test::linie;

// The fixture project (created 2023.11.14 22:13:20 UTC) with its statistics as
// of ten and a half days later.
class RaportTest : public ::testing::Test {
 protected:
  // Loading has to produce no warnings. All statistics are recounted before przelicz, so the
  // duration and the averages work on freshly counted totals.
  void wczytaj() {
    std::vector<std::u32string> ostrzezenia;
    dok_.wczytajZPliku(test::sciezkaDanych("raport.velm"), ostrzezenia);
    ASSERT_TRUE(ostrzezenia.empty());
    dok_.statystyki.przeliczWszystko();
    // 10 * 86400 + 43200 adds 907200 seconds to 1700000000. That is the moment at which the report
    // reads 10.50 days and 1.50 weeks (10.50 / 7).
    przelicz(*DataCzas::zSekundUnix(1700000000 + 10 * 86400 + 43200));
  }
  // The duration is recounted before the averages, which the expected rows show to be achieved
  // counts divided by that duration.
  void przelicz(const DataCzas& data) {
    dok_.statystyki.przeliczCzasTrwania(data);
    dok_.statystyki.przeliczSrednie();
  }
  // Label and value of every statistics row.
  std::vector<std::pair<std::string, std::string>> wiersze() {
    // Pairs are collected in export order, so index k is the k-th statistics row.
    std::vector<std::pair<std::string, std::string>> w;
    const std::vector<std::string> l = linie(odt_.dodajRaportStanuProjektu(dok_));
    // Only the lengths of these prefixes matter: they are cut off the label and value lines, and
    // the 9 characters dropped at the end are "</text:p>".
    const std::string p5 = R"(                        <text:p text:style-name="P5">)";
    const std::string tc = R"(                        <text:p text:style-name="Table_20_Contents">)";
    // Rows start after the 25 frame lines and step by 8. With 186 lines, the last row starts at
    // 177 and 177 + 8 = 185 < 186 passes. The next step, 193, stops, so the closing table line is
    // never read as a row.
    for (std::size_t i = 25; i + 8 < l.size(); i += 8) {
      // Inside each row, the label paragraph is the third line and the value paragraph the sixth.
      w.emplace_back(l[i + 2].substr(p5.size(), l[i + 2].size() - p5.size() - 9),
                     l[i + 5].substr(tc.size(), l[i + 5].size() - tc.size() - 9));
    }
    return w;
  }

  // gtest builds a new fixture for every test, so each test starts from an unloaded document and a
  // fresh exporter. EmptyProjectAndAYoungOne relies on this for its empty case.
  Dokument dok_{nullptr};
  ObslugaODT odt_;
};

TEST_F(RaportTest, TwentyRowsInEnglish) {
  Jezyk en("en");
  wczytaj();
  // Worked values: 3 of 8 cards is 37.50% and 15 of 22 points is 68.18%. Three cards over 10.5
  // days give 0.29 a day, and over 1.5 weeks 2.00 a week. At 0.37 months, under one, the monthly
  // averages equal the raw counts 3 and 15.
  EXPECT_EQ(wiersze(), (std::vector<std::pair<std::string, std::string>>{
                           {"Report date", "2023.11.25 10:13:20"},
                           {"Project creation date", "2023.11.14 22:13:20"},
                           {"Duration in days", "10.50"},
                           {"Duration in weeks", "1.50"},
                           {"Duration in months", "0.37"},
                           {"Total kanban card count", "8"},
                           {"Progress by kanban cards count", "37.50% (3/8)"},
                           {"Progress by estimation points", "68.18% (15/22)"},
                           {"Number of fixed bugs", "1/2"},
                           {"Number of achieved features", "1/2"},
                           {"Number of completed infrastructure works", "1/1"},
                           {"Number of completed release works", "0/1"},
                           {"Number of completed other works", "0/1"},
                           {"Number of achieved milestones", "0/1"},
                           {"Average daily number of achieved cards", "0.29"},
                           {"Average daily number of achieved estimation points", "1.43"},
                           {"Average weekly number of achieved cards", "2.00"},
                           {"Average weekly number of achieved estimation points", "10.00"},
                           {"Average monthly number of achieved cards", "3.00"},
                           {"Average monthly number of achieved estimation points", "15.00"},
                       }));
}

TEST_F(RaportTest, PolishLabelsWithAFullStopInNumbers) {
  Jezyk pl("pl");
  wczytaj();
  const auto w = wiersze();
  // Switching the language changes labels only; the row count stays 20.
  ASSERT_EQ(w.size(), 20u);
  EXPECT_EQ(w[0].first, "Data raportu");
  // The Polish report still uses a full stop as the decimal separator.
  EXPECT_EQ(w[2], (std::pair<std::string, std::string>{"Czas trwania w dniach", "10.50"}));
  EXPECT_EQ(w[10].first, "Liczba ukończonych prac nad infrastrukturą");
  EXPECT_EQ(w[11].first, "Liczba ukończonych prac nad wydaniem");
  EXPECT_EQ(w[19],
            (std::pair<std::string, std::string>{"Średnia miesięczna liczba wykonanych punktów oszacowań", "15.00"}));
  const std::vector<std::string> l = linie(odt_.dodajRaportStanuProjektu(dok_));
  EXPECT_EQ(l[0], R"(            <text:h text:style-name="P9" text:outline-level="1">Raport stanu projektu</text:h>)");
  // l[6] and l[14] are the label cells of the project table's two rows, so the language reaches
  // that table too.
  EXPECT_EQ(l[6], R"(                        <text:p text:style-name="Table_20_Contents">Nazwa projektu</text:p>)");
  EXPECT_EQ(l[14], R"(                        <text:p text:style-name="Table_20_Contents">Opis projektu</text:p>)");
}

// The whole frame around the rows: the project table, the empty heading and
// the statistics table's head and end.
TEST_F(RaportTest, ProjectTableAndFrame) {
  Jezyk en("en");
  wczytaj();
  const std::string tekst = odt_.dodajRaportStanuProjektu(dok_);
  const std::vector<std::string> l = linie(tekst);
  // 25 frame lines + 20 rows × 8 lines + 1 closing line = 186.
  ASSERT_EQ(l.size(), 25u + 20u * 8u + 1u);
  // The project name is XML-escaped. Each newline in the description becomes text:line-break, and
  // non-ASCII text passes through unchanged.
  EXPECT_EQ(
      std::vector<std::string>(l.begin(), l.begin() + 25),
      (std::vector<std::string>{
          R"(            <text:h text:style-name="P9" text:outline-level="1">Project state report</text:h>)",
          R"(            <table:table table:name="Project" table:style-name="Project">)",
          R"(                <table:table-column table:style-name="Project.A"/>)",
          R"(                <table:table-column table:style-name="Project.B"/>)",
          R"(                <table:table-row>)",
          R"(                    <table:table-cell table:style-name="Project.A1" office:value-type="string">)",
          R"(                        <text:p text:style-name="Table_20_Contents">Project name</text:p>)",
          R"(                    </table:table-cell>)",
          R"(                    <table:table-cell table:style-name="Project.B1" office:value-type="string">)",
          R"(                        <text:p text:style-name="Table_20_Contents">Kanban &amp; &lt;Velmora&gt; &quot;ODT&quot;</text:p>)",
          R"(                    </table:table-cell>)",
          R"(                </table:table-row>)",
          R"(                <table:table-row>)",
          R"(                    <table:table-cell table:style-name="Project.A2" office:value-type="string">)",
          R"(                        <text:p text:style-name="Table_20_Contents">Project description</text:p>)",
          R"(                    </table:table-cell>)",
          R"(                    <table:table-cell table:style-name="Project.B2" office:value-type="string">)",
          R"(                        <text:p text:style-name="Table_20_Contents">Projekt testowy eksportu<text:line-break/>druga linia: łódź<text:line-break/>trzecia linia</text:p>)",
          R"(                    </table:table-cell>)",
          R"(                </table:table-row>)",
          R"(            </table:table>)",
          R"(            <text:h text:style-name="P8" text:outline-level="1"/>)",
          R"(            <table:table table:name="Table1" table:style-name="Table1">)",
          R"(                <table:table-column table:style-name="Table1.A"/>)",
          R"(                <table:table-column table:style-name="Table1.B"/>)",
      }));
  // The last line closes the statistics table, which is why wiersze stops before it.
  EXPECT_EQ(l.back(), R"(            </table:table>)");
  // Each row: eight lines, both cells in the first-row styles.
  EXPECT_EQ(std::vector<std::string>(l.begin() + 25, l.begin() + 33),
            (std::vector<std::string>{
                R"(                <table:table-row>)",
                R"(                    <table:table-cell table:style-name="Table1.A1" office:value-type="string">)",
                R"(                        <text:p text:style-name="P5">Report date</text:p>)",
                R"(                    </table:table-cell>)",
                R"(                    <table:table-cell table:style-name="Table1.B1" office:value-type="string">)",
                R"(                        <text:p text:style-name="Table_20_Contents">2023.11.25 10:13:20</text:p>)",
                R"(                    </table:table-cell>)",
                R"(                </table:table-row>)",
            }));
  // No recount between two exports: the same bytes.
  EXPECT_EQ(odt_.dodajRaportStanuProjektu(dok_), tekst);
}

TEST_F(RaportTest, EmptyProjectAndAYoungOne) {
  Jezyk en("en");
  // Nothing is loaded here: an empty document is recounted and measured at its own creation time,
  // so its duration is zero.
  dok_.statystyki.przeliczWszystko();
  przelicz(dok_.dataUtworzenia());
  auto w = wiersze();
  ASSERT_EQ(w.size(), 20u);
  EXPECT_EQ(w[2].second, "0.00");
  EXPECT_EQ(w[5].second, "0");
  // With no cards at all, the percentage rows print 0.00% and 0/0.
  EXPECT_EQ(w[6].second, "0.00% (0/0)");
  EXPECT_EQ(w[7].second, "0.00% (0/0)");
  // Rows 8–13 are done/total counters and rows 14–19 are averages; the index is streamed so a
  // failure names the row.
  for (std::size_t i = 8; i < 14; ++i) EXPECT_EQ(w[i].second, "0/0") << i;
  for (std::size_t i = 14; i < 20; ++i) EXPECT_EQ(w[i].second, "0.00") << i;
  const std::vector<std::string> l = linie(odt_.dodajRaportStanuProjektu(dok_));
  // l[9] is the project-name value cell, which stays an empty paragraph for a new document.
  EXPECT_EQ(l[9], R"(                        <text:p text:style-name="Table_20_Contents"></text:p>)");

  // Three achieved cards in less than a day: the averages are the counts.
  wczytaj();
  // wczytaj reloads the stored project into the same dok_. The report is then measured 3600
  // seconds after 1700000000, less than a day. So the daily, weekly and monthly averages all equal
  // the counts, 3 cards and 15 points.
  przelicz(*DataCzas::zSekundUnix(1700000000 + 3600));
  w = wiersze();
  EXPECT_EQ(w[14].second, "3.00");
  EXPECT_EQ(w[15].second, "15.00");
  EXPECT_EQ(w[18].second, "3.00");
}

}  // namespace
}  // namespace velmora
