/*
 * Builds projects in memory by registering cards into the document's lists. It then checks
 * StatystykiProjektu's counts, points, list sizes, age and averages, the calendar-month helper
 * miesiaceMiedzy, and the signal sent after a basic recount. dodaj puts one card of a given type
 * and pair of estimates into a list, and poUtworzeniu turns a second offset into a report moment
 * relative to the creation. przeliczNaDzien runs the recounts in the order the averages need:
 * basic counts, age at the report moment, points, then averages.
 */
#include "core/statystyki_projektu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "aktywnosci_testowe.h"
#include "core/dokument.h"
#include "core/wpis.h"

namespace velmora {
namespace {

constexpr std::int64_t kDzien = 86400;

class StatystykiTest : public ::testing::Test {
 protected:
  // Both estimates default to DO_OSZACOWANIA; the expected totals below show such cards adding no
  // points.
  Wpis* dodaj(GlobalnaListaWpisow& lista, TypWpisu typ, OszacowanieWpisu poczatkowe = OszacowanieWpisu::DO_OSZACOWANIA,
              OszacowanieWpisu aktualne = OszacowanieWpisu::DO_OSZACOWANIA) {
    Wpis* wpis = dok_.zarejestrujNowyWpis(&lista);
    wpis->ustawTyp(wartosc(typ));
    wpis->ustawOszacowanie(wartosc(poczatkowe));
    wpis->ustawAktualneOszacowanie(wartosc(aktualne));
    return wpis;
  }
  // The report moment that many seconds after the project's creation.
  DataCzas poUtworzeniu(std::int64_t sekundy) const {
    // A negative offset gives a moment before the creation, which AgeAndAverages uses to check
    // that the age is clamped.
    return DataCzas::zTikow(dok_.dataUtworzenia().tiki() + sekundy * DataCzas::TIKI_NA_SEKUNDE);
  }
  void przeliczNaDzien(const DataCzas& raport) {
    s_.przeliczPodstawoweStatystyki();
    s_.przeliczCzasTrwania(raport);
    s_.przeliczOszacowania();
    s_.przeliczSrednie();
  }

  test::JezykProgramu jezyk_{"en"};
  Dokument dok_{nullptr};
  StatystykiProjektu& s_ = dok_.statystyki;
};

TEST_F(StatystykiTest, EmptyProject) {
  // No report moment is passed here, so the age is only bounded: non-negative and under 0.01 day,
  // about 14 minutes.
  s_.przeliczWszystko();
  EXPECT_EQ(s_.liczbaKart(), 0);
  EXPECT_EQ(s_.liczbaKartZrobionych(), 0);
  EXPECT_EQ(s_.postepProcent(), 0.0);
  EXPECT_EQ(s_.punktyWszystkie(), 0);
  EXPECT_EQ(s_.punktyWykonane(), 0);
  EXPECT_EQ(s_.postepPunktowyProcent(), 0.0);
  EXPECT_GE(s_.wiekWDniach(), 0.0);
  EXPECT_LT(s_.wiekWDniach(), 0.01);
  EXPECT_GE(s_.dataRozpoczecia(), dok_.dataUtworzenia());
  for (double srednia : {s_.sredniaDziennaKart(), s_.sredniaDziennaPunktow(), s_.sredniaTygodniowaKart(),
                         s_.sredniaTygodniowaPunktow(), s_.sredniaMiesiecznaKart(), s_.sredniaMiesiecznaPunktow()}) {
    EXPECT_EQ(srednia, 0.0);
  }
  EXPECT_EQ(s_.liczbaWpisowUsunietych(), 0);
  EXPECT_EQ(s_.liczbaBledow(), 0);
}

TEST_F(StatystykiTest, DeletedCardsCountOnlyInTheirOwnList) {
  // The eight initial points would show in the totals if deleted cards were counted; only the
  // deleted-list count sees these cards.
  dodaj(dok_.listaUsunietych, TypWpisu::BLAD, OszacowanieWpisu::PUNKTY_8, OszacowanieWpisu::PUNKTY_0);
  dodaj(dok_.listaUsunietych, TypWpisu::FUNKCJONALNOSC);
  s_.przeliczWszystko();
  EXPECT_EQ(s_.liczbaKart(), 0);
  EXPECT_EQ(s_.postepProcent(), 0.0);
  EXPECT_EQ(s_.punktyWszystkie(), 0);
  EXPECT_EQ(s_.punktyWykonane(), 0);
  EXPECT_EQ(s_.liczbaBledow(), 0);
  EXPECT_EQ(s_.liczbaOtwartychFunkcjonalnosci(), 0);
  EXPECT_EQ(s_.liczbaWpisowUsunietych(), 2);
}

TEST_F(StatystykiTest, SmallProjectMatchesHandComputedValues) {
  using O = OszacowanieWpisu;
  dodaj(dok_.listaNowych, TypWpisu::BLAD);
  dodaj(dok_.listaNowych, TypWpisu::FUNKCJONALNOSC);
  dodaj(dok_.listaZaakceptowanych, TypWpisu::INFRASTRUKTURA, O::PUNKTY_3, O::PUNKTY_2);
  dodaj(dok_.listaWToku, TypWpisu::FUNKCJONALNOSC, O::PUNKTY_5, O::PUNKTY_2);
  dodaj(dok_.listaZrobionych, TypWpisu::WYDANIE, O::PUNKTY_8, O::PUNKTY_0);
  dodaj(dok_.listaZrobionych, TypWpisu::BLAD, O::PUNKTY_2, O::PUNKTY_2);
  dodaj(dok_.listaArchiwum, TypWpisu::KAMIEN_MILOWY, O::PUNKTY_1, O::PUNKTY_1);
  dodaj(dok_.listaUsunietych, TypWpisu::INNE, O::PUNKTY_8, O::PUNKTY_0);
  dodaj(dok_.listaUsunietych, TypWpisu::BLAD, O::PUNKTY_5, O::PUNKTY_0);
  s_.przeliczWszystko();

  // Nine cards are registered, minus the two deleted. Done means the done and archive lists, 2 +
  // 1.
  EXPECT_EQ(s_.liczbaKart(), 7);
  EXPECT_EQ(s_.liczbaKartZrobionych(), 3);
  EXPECT_DOUBLE_EQ(s_.postepProcent(), 3.0 / 7.0 * 100.0);
  // max(initial, current) per card: 0 + 0 + 3 + 5 + 8 + 2 + 1; achieved 1 + 3 + 8.
  EXPECT_EQ(s_.punktyWszystkie(), 19);
  // Achieved points are each card's drop from initial to current estimate, whatever its list: 3 -
  // 2, 5 - 2 and 8 - 0. The cards going 2 - 2 and 1 - 1 add nothing.
  EXPECT_EQ(s_.punktyWykonane(), 12);
  EXPECT_DOUBLE_EQ(s_.postepPunktowyProcent(), 12.0 / 19.0 * 100.0);
  // Per type, the total and the finished count. Bugs are the new and done ones, features the new
  // and in-progress ones. Only cards in the done or archive lists count as finished.
  const std::int64_t pary[][2] = {
      {s_.liczbaBledow(), s_.liczbaBledowNaprawionych()},
      {s_.liczbaFunkcjonalnosci(), s_.liczbaFunkcjonalnosciZrealizowanych()},
      {s_.liczbaPracInfrastrukturalnych(), s_.liczbaPracInfrastrukturalnychZakonczonych()},
      {s_.liczbaWydan(), s_.liczbaWydanZakonczonych()},
      {s_.liczbaInnych(), s_.liczbaInnychZakonczonych()},
      {s_.liczbaKamieniMilowych(), s_.liczbaKamieniMilowychOsiagnietych()},
  };
  const std::int64_t oczekiwanePary[][2] = {{2, 1}, {2, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(pary[i][0], oczekiwanePary[i][0]) << i;
    EXPECT_EQ(pary[i][1], oczekiwanePary[i][1]) << i;
  }
  // Open counts cover the new, accepted and in-progress lists, so the done release and the
  // archived milestone are not open.
  EXPECT_EQ((std::vector<std::int64_t>{s_.liczbaOtwartychBledow(), s_.liczbaOtwartychFunkcjonalnosci(),
                                       s_.liczbaOtwartychPracInfrastrukturalnych(), s_.liczbaOtwartychWydan(),
                                       s_.liczbaOtwartychInnych(), s_.liczbaOtwartychKamieniMilowych()}),
            (std::vector<std::int64_t>{1, 2, 1, 0, 0, 0}));
  // Raw list sizes in the order archive, done, in progress, accepted, new, deleted; these do
  // include the deleted list.
  EXPECT_EQ((std::vector<std::int64_t>{s_.liczbaWpisowArchiwum(), s_.liczbaWpisowZrobionych(), s_.liczbaWpisowWToku(),
                                       s_.liczbaWpisowZaakceptowanych(), s_.liczbaWpisowNowych(),
                                       s_.liczbaWpisowUsunietych()}),
            (std::vector<std::int64_t>{1, 2, 1, 1, 2, 2}));

  // Two days old: per day halves, per week (2/7 of a week) stays the count.
  przeliczNaDzien(poUtworzeniu(2 * kDzien));
  EXPECT_DOUBLE_EQ(s_.wiekWDniach(), 2.0);
  // 3 done cards over 2 days give 1.5, and 12 achieved points give 6.0.
  EXPECT_DOUBLE_EQ(s_.sredniaDziennaKart(), 1.5);
  EXPECT_DOUBLE_EQ(s_.sredniaDziennaPunktow(), 6.0);
  EXPECT_DOUBLE_EQ(s_.sredniaTygodniowaKart(), 3.0);
  EXPECT_DOUBLE_EQ(s_.sredniaTygodniowaPunktow(), 12.0);
  const double miesiace = s_.wiekWMiesiacach();
  // The monthly figure divides only once the age passes one month, so the expectation follows
  // whatever month count the age yields.
  EXPECT_DOUBLE_EQ(s_.sredniaMiesiecznaKart(), miesiace > 1.0 ? 3.0 / miesiace : 3.0);
}

// Card progress needs only the basic recount: 3 of 4 done is 75%. Points need przeliczOszacowania:
// the total is max(5, 2) = 5 and the achieved points are 5 - 2 = 3, so 60%.
TEST_F(StatystykiTest, ProgressByCardsAndByPoints) {
  for (int i = 0; i < 3; ++i) dodaj(dok_.listaZrobionych, TypWpisu::FUNKCJONALNOSC);
  dodaj(dok_.listaWToku, TypWpisu::FUNKCJONALNOSC, OszacowanieWpisu::PUNKTY_5, OszacowanieWpisu::PUNKTY_2);
  s_.przeliczPodstawoweStatystyki();
  EXPECT_EQ(s_.postepProcent(), 75.0);
  s_.przeliczOszacowania();
  EXPECT_EQ(s_.punktyWszystkie(), 5);
  EXPECT_EQ(s_.punktyWykonane(), 3);
  EXPECT_EQ(s_.postepPunktowyProcent(), 60.0);
}

// Four archived bugs, each dropping from 2 points to 0, give 4 done cards and 8 achieved points,
// so the daily point average is twice the card one.
TEST_F(StatystykiTest, AgeAndAverages) {
  for (int i = 0; i < 4; ++i) {
    dodaj(dok_.listaArchiwum, TypWpisu::BLAD, OszacowanieWpisu::PUNKTY_2, OszacowanieWpisu::PUNKTY_0);
  }
  // Up to and including one day, the daily average is the full count. Beyond it, the count is
  // divided by the age, so 36 hours gives 4 / 1.5.
  struct Przypadek {
    std::int64_t sekundy;
    double dni;
    double sredniaDzienna;
  } przypadki[] = {
      {0, 0.0, 4.0},          // created now
      {12 * 3600, 0.5, 4.0},  // younger than a day
      {kDzien, 1.0, 4.0},     // exactly one day: no division
      {36 * 3600, 1.5, 4.0 / 1.5},
      {2 * kDzien, 2.0, 2.0},
      {14 * kDzien, 14.0, 4.0 / 14.0},
      {-3600, 0.0, 4.0},  // created after the report: age 0, not a wrapped-around one
      {-400 * kDzien, 0.0, 4.0},
  };
  for (const Przypadek& p : przypadki) {
    przeliczNaDzien(poUtworzeniu(p.sekundy));
    EXPECT_DOUBLE_EQ(s_.wiekWDniach(), p.dni) << p.sekundy;
    EXPECT_DOUBLE_EQ(s_.wiekWTygodniach(), p.dni / 7.0) << p.sekundy;
    EXPECT_DOUBLE_EQ(s_.sredniaDziennaKart(), p.sredniaDzienna) << p.sekundy;
    EXPECT_DOUBLE_EQ(s_.sredniaDziennaPunktow(), p.sredniaDzienna * 2.0) << p.sekundy;
    EXPECT_GE(s_.wiekWMiesiacach(), 0.0) << p.sekundy;
    if (p.sekundy <= 0) {
      EXPECT_EQ(s_.wiekWMiesiacach(), 0.0) << p.sekundy;
    }
    // The start date is the report moment passed in, even when it lies before the creation.
    EXPECT_EQ(s_.dataRozpoczecia(), poUtworzeniu(p.sekundy));
  }
  // 14 days are two weeks: the weekly average divides.
  przeliczNaDzien(poUtworzeniu(14 * kDzien));
  // Two weeks: 4 cards / 2 = 2.0 and 8 points / 2 = 4.0.
  EXPECT_DOUBLE_EQ(s_.sredniaTygodniowaKart(), 2.0);
  EXPECT_DOUBLE_EQ(s_.sredniaTygodniowaPunktow(), 4.0);
}

// Whole months plus a fraction of the end month: Jan 10 to Feb 20 of 2024 is one month and 10 of
// February's 29 days. The same date a year on is exactly 12, and the same day across a year end is
// 1.
TEST(MiesiaceMiedzy, CalendarMonths) {
  auto dzien = [](int rok, int miesiac, int d, int dni) {
    CzasLokalny c;
    c.rok = rok;
    c.miesiac = miesiac;
    c.dzien = d;
    c.dniWMiesiacu = dni;
    return c;
  };
  struct Przypadek {
    CzasLokalny od, doDnia;
    double miesiace;
  } przypadki[] = {
      {dzien(2024, 1, 10, 31), dzien(2024, 2, 20, 29), 1.0 + 10.0 / 29.0},
      {dzien(2024, 1, 20, 31), dzien(2024, 2, 10, 29), 1.0 - 1.0 + 10.0 / 29.0},
      {dzien(2023, 1, 31, 31), dzien(2023, 3, 1, 31), 2.0 - 1.0 + 30.0 / 31.0},
      {dzien(2023, 5, 7, 31), dzien(2024, 5, 7, 31), 12.0},
      {dzien(2023, 12, 15, 31), dzien(2024, 1, 15, 31), 1.0},
      {dzien(2024, 3, 5, 31), dzien(2024, 3, 5, 31), 0.0},
  };
  for (const Przypadek& p : przypadki) {
    EXPECT_DOUBLE_EQ(miesiaceMiedzy(p.od, p.doDnia), p.miesiace)
        << p.od.rok << "-" << p.od.miesiac << "-" << p.od.dzien;
  }
}

TEST_F(StatystykiTest, ListenersHearEveryBasicRecount) {
  int wywolania = 0;
  // -1 tells an untouched value apart from a real count of 0.
  std::int64_t widziane = -1;
  const tk::Connection polaczenie = s_.przeliczonoPodstawoweStatystyki.connect([&](StatystykiProjektu& s) {
    ++wywolania;
    widziane = s.liczbaKart();
  });
  s_.przeliczPodstawoweStatystyki();
  EXPECT_EQ(wywolania, 1);
  s_.przeliczWszystko();
  // przeliczWszystko sends the signal exactly once, not once per part it recounts.
  EXPECT_EQ(wywolania, 2);
  s_.przeliczOszacowania();
  s_.przeliczLiczbyWpisowWListach();
  // Recounting only points or list sizes does not send the signal.
  EXPECT_EQ(wywolania, 2);
  // The document recounts after every change, load and reset.
  dodaj(dok_.listaNowych, TypWpisu::BLAD);
  dok_.oznaczZmodyfikowany();
  // Marking the document modified recounts, and the listener sees the new card as 1.
  EXPECT_EQ(wywolania, 3);
  EXPECT_EQ(widziane, 1);
  dok_.nowyProjekt();
  EXPECT_EQ(wywolania, 4);
  // A new project recounts too, leaving no cards.
  EXPECT_EQ(widziane, 0);
}

}  // namespace
}  // namespace velmora
