/*
 * Checks loading and saving of the activities section through whole project files. The data file
 * historia.velm holds cards and activity records. A helper writes a copy of it into a temporary
 * folder with that section replaced or removed. The tests check warnings, records, counters and
 * card histories after a load, compare a save with its reload, feed sections of the wrong shape,
 * and check that a new project, a second load or a failed load leaves no stale records.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "aktywnosci_testowe.h"
#include "core/aktywnosc_wpisu.h"
#include "core/dokument.h"
#include "core/globalna_lista_aktywnosci.h"
#include "core/wpis.h"
#include "folder_tymczasowy.h"

namespace velmora {
namespace {

using nlohmann::json;

class PlikAktywnosciTest : public ::testing::Test {
 protected:
  // Returns only the warnings; an exception from the load passes straight through.
  std::vector<std::u32string> wczytaj(const std::string& sciezka) {
    std::vector<std::u32string> ostrzezenia;
    dok_.wczytajZPliku(sciezka, ostrzezenia);
    return ostrzezenia;
  }
  // The fixture with its "activities" member replaced (or removed when null).
  std::string zmienionaHistoria(const json& aktywnosci) {
    json korzen = json::parse(test::czytajPlik(test::plikDanych("historia.velm")));
    if (aktywnosci.is_null()) {
      korzen.erase("activities");
    } else {
      korzen["activities"] = aktywnosci;
    }
    const std::string sciezka = folder_ / "zmieniona.velm";
    test::zapiszPlik(sciezka, korzen.dump());
    return sciezka;
  }

  test::JezykProgramu jezyk_{"en"};
  test::FolderTymczasowy folder_;
  Dokument dok_{nullptr};
};

TEST_F(PlikAktywnosciTest, LoadsTheHistoryAndDropsWhatCannotBeRead) {
  const auto ostrzezenia = wczytaj(test::plikDanych("historia.velm"));
  // Two entries are dropped with warnings. The record with id 10 warns about its missing card id
  // but still loads.
  EXPECT_EQ(ostrzezenia, (std::vector<std::u32string>{
                             U"Activity type load error - file corrupted!",
                             U"Activity load error - no type, ignoring.",
                             U"Activity load error - no kanban card id in activity with id 10.",
                         }));
  const GlobalnaListaAktywnosci& lista = dok_.aktywnosci;
  ASSERT_EQ(lista.liczba(), 8u);
  std::vector<std::uint64_t> idy;
  for (std::uint32_t i = 0; i < lista.liczba(); ++i) idy.push_back(lista.aktywnosc(i)->id());
  EXPECT_EQ(idy, (std::vector<std::uint64_t>{1, 2, 3, 4, 5, 6, 7, 10}));
  // The file's counters lag behind its records: they are raised.
  EXPECT_EQ(lista.maxId(), 10u);
  EXPECT_EQ(lista.maxNumer(), 10u);
  // The raised counters are what the next record uses: 10 plus 1.
  EXPECT_EQ(dok_.aktywnosci.dodajProjektZmienionoOpis(DataCzas::teraz(), U"", U"d")->id(), 11u);

  Wpis* awaria = dok_.znajdzWpis(1);
  Wpis* eksport = dok_.znajdzWpis(2);
  ASSERT_NE(awaria, nullptr);
  ASSERT_NE(eksport, nullptr);
  // Records go to the cards named in them: card 1 holds project records 0 and 3, and card 2 holds
  // three records ending with record 4.
  ASSERT_EQ(awaria->listaAktywnosci().liczba(), 2u);
  EXPECT_EQ(awaria->listaAktywnosci().aktywnosc(0), lista.aktywnosc(0));
  EXPECT_EQ(awaria->listaAktywnosci().aktywnosc(1), lista.aktywnosc(3));
  ASSERT_EQ(eksport->listaAktywnosci().liczba(), 3u);
  EXPECT_EQ(eksport->listaAktywnosci().aktywnosc(2), lista.aktywnosc(4));

  EXPECT_EQ(lista.aktywnosc(3)->nowaWartoscJakoTekst(), U"#C:1\nSeen on two machines");
  EXPECT_EQ(lista.aktywnosc(4)->krotkiOpis(), U"Link Format (https://example.com/odt) added to card.");
  // Record 7 loaded without a warning but has no card, and record 10 has no card id; both show #?
  // in place of a card number.
  EXPECT_EQ(lista.aktywnosc(6)->tekstElementu(), U"#?: Gone");
  EXPECT_EQ(lista.aktywnosc(7)->tekstElementu(), U"#?: No card id");
  EXPECT_EQ(lista.aktywnosc(2)->dataUtworzenia().sekundyUnix(), 1700000030);
  EXPECT_EQ(lista.aktywnosc(2)->uuid(), "e0000000-0000-4000-8000-000000000003");
  // Loading alone leaves the document unmodified, even though its counters were raised.
  EXPECT_FALSE(dok_.zmodyfikowany());
}

TEST_F(PlikAktywnosciTest, SavedHistoryReadsBackTheSame) {
  wczytaj(test::plikDanych("historia.velm"));
  const std::string sciezka = folder_ / "zapisana.velm";
  dok_.zapiszDoPliku(sciezka);
  const std::string pierwszy = test::czytajPlik(sciezka);
  const json sekcja = json::parse(pierwszy)["activities"];
  EXPECT_EQ(sekcja["max_activity_id"], 10u);
  EXPECT_EQ(sekcja["items"].size(), 8u);
  // Records without a card are written without "story_id", so they warn now.
  EXPECT_EQ(wczytaj(sciezka), (std::vector<std::u32string>{
                                  U"Activity load error - no kanban card id in activity with id 7.",
                                  U"Activity load error - no kanban card id in activity with id 10.",
                              }));
  // Saving the reloaded file again gives the same bytes as the first save, so the warnings change
  // nothing in what is written.
  dok_.zapiszDoPliku(sciezka);
  EXPECT_EQ(test::czytajPlik(sciezka), pierwszy);
}

TEST_F(PlikAktywnosciTest, AMissingOrNonObjectSectionGivesNoActivitiesAndNoWarning) {
  for (const json& sekcja : {json(), json::array({1, 2}), json("activities"), json(5)}) {
    EXPECT_TRUE(wczytaj(zmienionaHistoria(sekcja)).empty()) << sekcja.dump();
    EXPECT_EQ(dok_.aktywnosci.liczba(), 0u);
    EXPECT_EQ(dok_.aktywnosci.maxId(), 0u);
    EXPECT_EQ(dok_.aktywnosci.maxNumer(), 0u);
    EXPECT_EQ(dok_.znajdzWpis(1)->listaAktywnosci().liczba(), 0u);
  }
}

TEST_F(PlikAktywnosciTest, ResetAndReloadEmptyTheHistories) {
  wczytaj(test::plikDanych("historia.velm"));
  // A new project empties the history and resets its counters.
  dok_.nowyProjekt();
  EXPECT_EQ(dok_.aktywnosci.liczba(), 0u);
  EXPECT_EQ(dok_.aktywnosci.maxId(), 0u);
  wczytaj(test::plikDanych("historia.velm"));
  // Loading twice gives eight records, not sixteen, and card 1 still has two, so each load starts
  // from an empty history.
  wczytaj(test::plikDanych("historia.velm"));
  EXPECT_EQ(dok_.aktywnosci.liczba(), 8u);
  EXPECT_EQ(dok_.znajdzWpis(1)->listaAktywnosci().liczba(), 2u);
  // A failed load leaves a new empty project.
  const std::string zly = folder_ / "zly.velm";
  // This file makes the load throw, and the history must still be empty afterwards.
  test::zapiszPlik(zly, R"({"ids": {}})");
  std::vector<std::u32string> ostrzezenia;
  EXPECT_ANY_THROW(dok_.wczytajZPliku(zly, ostrzezenia));
  EXPECT_EQ(dok_.aktywnosci.liczba(), 0u);
}

}  // namespace
}  // namespace velmora
