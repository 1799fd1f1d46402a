/*
 * Loads small fixture project files into a Dokument and checks its StatystykiProjektu against
 * hand-counted cards, points, progress, age and averages. wczytaj requires a load with no
 * warnings. przeliczPo recounts everything, then fixes the report moment a given number of hours
 * after the file's creation date. It recomputes the averages last, because they divide the counts
 * by that age. s_ is a const reference to the document's own statistics, so it shows whatever the
 * latest recount left.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "aktywnosci_testowe.h"
#include "core/dokument.h"
#include "core/statystyki_projektu.h"

namespace velmora {
namespace {

// Small fixture projects, counted by hand.
class StatystykiPlikuTest : public ::testing::Test {
 protected:
  void wczytaj(const std::string& nazwa) {
    std::vector<std::u32string> ostrzezenia;
    dok_.wczytajZPliku(test::plikDanych(nazwa), ostrzezenia);
    ASSERT_TRUE(ostrzezenia.empty());
  }
  // Everything, with the report made that many hours after the creation.
  void przeliczPo(std::int64_t godziny) {
    StatystykiProjektu& s = dok_.statystyki;
    s.przeliczWszystko();
    // Hours become ticks: 96 hours is 96 * 3600 seconds times TIKI_NA_SEKUNDE, added to the
    // creation ticks, so the age is exactly four days.
    s.przeliczCzasTrwania(DataCzas::zTikow(dok_.dataUtworzenia().tiki() + godziny * 3600 * DataCzas::TIKI_NA_SEKUNDE));
    s.przeliczSrednie();
  }

  test::JezykProgramu jezyk_{"en"};
  // Declared after jezyk_ and before s_, so jezyk_ is constructed before the document and s_ binds
  // to an existing document.
  Dokument dok_{nullptr};
  const StatystykiProjektu& s_ = dok_.statystyki;
};

TEST_F(StatystykiPlikuTest, EmptyProject) {
  wczytaj("statystyki_pusty.velm");
  EXPECT_EQ(dok_.dataUtworzenia().sekundyUnix(), 1700000000);
  przeliczPo(30 * 24);
  EXPECT_EQ(s_.liczbaKart(), 0);
  EXPECT_EQ(s_.postepProcent(), 0.0);
  EXPECT_EQ(s_.postepPunktowyProcent(), 0.0);
  EXPECT_DOUBLE_EQ(s_.wiekWDniach(), 30.0);
  EXPECT_EQ(s_.sredniaDziennaKart(), 0.0);
  EXPECT_EQ(s_.sredniaMiesiecznaPunktow(), 0.0);
}

TEST_F(StatystykiPlikuTest, ProjectWithDeletedCards) {
  wczytaj("statystyki_usuniete.velm");
  // A load ends with the basic recount.
  EXPECT_EQ(s_.liczbaKart(), 5);
  przeliczPo(4 * 24);
  EXPECT_EQ(s_.liczbaKart(), 5);
  EXPECT_EQ(s_.liczbaKartZrobionych(), 2);
  // 2 of the 5 cards are done, which is 40%; deleted cards are in neither number.
  EXPECT_DOUBLE_EQ(s_.postepProcent(), 40.0);
  EXPECT_EQ(s_.punktyWszystkie(), 19);  // 2 + 3 + 5 + 8 + 1
  EXPECT_EQ(s_.punktyWykonane(), 12);   // 3 + 8 + 1
  EXPECT_DOUBLE_EQ(s_.postepPunktowyProcent(), 12.0 / 19.0 * 100.0);
  EXPECT_EQ(s_.liczbaBledow(), 2);
  EXPECT_EQ(s_.liczbaBledowNaprawionych(), 1);
  EXPECT_EQ(s_.liczbaFunkcjonalnosci(), 2);
  EXPECT_EQ(s_.liczbaFunkcjonalnosciZrealizowanych(), 0);
  EXPECT_EQ(s_.liczbaWydan(), 1);
  EXPECT_EQ(s_.liczbaWydanZakonczonych(), 1);
  EXPECT_EQ(s_.liczbaInnych(), 0);
  EXPECT_EQ(s_.liczbaKamieniMilowych(), 0);
  EXPECT_EQ(s_.liczbaOtwartychBledow(), 1);
  EXPECT_EQ(s_.liczbaOtwartychFunkcjonalnosci(), 2);
  EXPECT_EQ(s_.liczbaOtwartychInnych(), 0);
  EXPECT_EQ((std::vector<std::int64_t>{s_.liczbaWpisowArchiwum(), s_.liczbaWpisowZrobionych(), s_.liczbaWpisowWToku(),
                                       s_.liczbaWpisowZaakceptowanych(), s_.liczbaWpisowNowych(),
                                       s_.liczbaWpisowUsunietych()}),
            (std::vector<std::int64_t>{1, 1, 1, 1, 1, 2}));
  EXPECT_DOUBLE_EQ(s_.wiekWDniach(), 4.0);
  // Over 4 days, 2 done cards give 0.5 a day and 12 achieved points give 3.0. Four days is under a
  // week, so the weekly figure stays the count of 2.
  EXPECT_DOUBLE_EQ(s_.sredniaDziennaKart(), 0.5);
  EXPECT_DOUBLE_EQ(s_.sredniaDziennaPunktow(), 3.0);
  EXPECT_DOUBLE_EQ(s_.sredniaTygodniowaKart(), 2.0);
}

TEST_F(StatystykiPlikuTest, ProjectYoungerThanADay) {
  wczytaj("statystyki_usuniete.velm");
  przeliczPo(12);
  // Under a day, the daily and monthly averages are the totals themselves: 2 cards and 12 points,
  // not doubled by dividing by 0.5.
  EXPECT_DOUBLE_EQ(s_.wiekWDniach(), 0.5);
  EXPECT_DOUBLE_EQ(s_.wiekWTygodniach(), 0.5 / 7.0);
  EXPECT_LT(s_.wiekWMiesiacach(), 1.0);
  EXPECT_EQ(s_.sredniaDziennaKart(), 2.0);
  EXPECT_EQ(s_.sredniaDziennaPunktow(), 12.0);
  EXPECT_EQ(s_.sredniaTygodniowaKart(), 2.0);
  EXPECT_EQ(s_.sredniaMiesiecznaPunktow(), 12.0);
}

}  // namespace
}  // namespace velmora
