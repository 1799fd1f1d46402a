/*
 * Checks how the project history records, numbers, writes and loads activity records. Each dodaj
 * call takes a time, a card and the changed values. It snapshots the card, gives the record the
 * next id and number from two counters shared by card and project records, and adds the record to
 * both the project list and the card's own list. A null card, or a null comment, item or link when
 * adding one, creates nothing. Loading reads the two counters and the items from JSON, collects
 * warnings for bad entries and raises the counters to the highest values read.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "aktywnosci_testowe.h"
#include "core/dokument.h"
#include "core/globalna_lista_aktywnosci.h"
#include "core/komentarz.h"
#include "core/link.h"
#include "core/lista_aktywnosci.h"
#include "core/lista_kontrolna.h"
#include "core/wpis.h"

namespace velmora {
namespace {

using nlohmann::json;

class ListyAktywnosciTest : public ::testing::Test {
 protected:
  // The first card made in a test is card 1, which the JSON items below refer to by story_id.
  Wpis* nowyWpis(const std::u32string& tytul) {
    Wpis* wpis = dok_.zarejestrujNowyWpis(&dok_.listaNowych);
    wpis->ustawTytul(tytul);
    return wpis;
  }
  // Parses the text and loads it as the activities section; warnings pile up in ostrzezenia_ until
  // cleared.
  void wczytaj(const std::string& tekst) { dok_.aktywnosci.wczytajZJSON(json::parse(tekst), ostrzezenia_, dok_); }

  test::JezykProgramu jezyk_{"en"};
  Dokument dok_{nullptr};
  // Declared after dok_, so the reference binds to a document that is already constructed.
  GlobalnaListaAktywnosci& lista_ = dok_.aktywnosci;
  std::vector<std::u32string> ostrzezenia_;
  // Read once, so every record of a test carries the same time and can be compared with it.
  const DataCzas teraz_ = DataCzas::teraz();
};

TEST_F(ListyAktywnosciTest, RecordingWithoutACardCreatesNothing) {
  Wpis* wpis = nowyWpis(U"T");
  Komentarz* komentarz = dok_.komentarze.utworzKomentarz(wpis, U"c");
  ElementListyKontrolnej* element = wpis->listaKontrolna().dodajElement(U"e");
  Link* link = dok_.linki.utworzLink(wpis, 1, U"http://x", U"x");
  // One record first, so both counters stand at 1 and the checks below show that a refused call
  // takes no id or number.
  lista_.dodajWpisDodano(teraz_, wpis);
  const std::function<Aktywnosc*(Wpis*)> operacje[] = {
      [&](Wpis* w) { return lista_.dodajWpisDodano(teraz_, w); },
      [&](Wpis* w) { return lista_.dodajZmienionoTyp(teraz_, w, 1, 2); },
      [&](Wpis* w) { return lista_.dodajZmienionoTytul(teraz_, w, U"a", U"b"); },
      [&](Wpis* w) { return lista_.dodajZmienionoOpis(teraz_, w, U"a", U"b"); },
      [&](Wpis* w) { return lista_.dodajZmienionoPoczatkoweOszacowanie(teraz_, w, 1, 2); },
      [&](Wpis* w) { return lista_.dodajZmienionoAktualneOszacowanie(teraz_, w, 1, 2); },
      [&](Wpis* w) { return lista_.dodajZmienionoStatus(teraz_, w, 1, 8); },
      [&](Wpis* w) { return lista_.dodajDodanoKomentarz(teraz_, w, komentarz); },
      [&](Wpis* w) { return lista_.dodajZmienionoZaznaczenieElementuListyKontrolnej(teraz_, w, element, false, true); },
      [&](Wpis* w) { return lista_.dodajUsunietoElementListyKontrolnej(teraz_, w, element); },
      [&](Wpis* w) { return lista_.dodajZmienionoTrescElementuListyKontrolnej(teraz_, w, element, U"a", U"b"); },
      [&](Wpis* w) { return lista_.dodajDodanoElementListyKontrolnej(teraz_, w, element); },
      [&](Wpis* w) { return lista_.dodajDodanoLink(teraz_, w, link); },
      [&](Wpis* w) { return lista_.dodajUsunietoLink(teraz_, w, link); },
      [&](Wpis* w) { return lista_.dodajZmienionoNazweLinku(teraz_, w, link, U"a", U"b"); },
  };
  for (const auto& operacja : operacje) {
    EXPECT_EQ(operacja(nullptr), nullptr);
    EXPECT_EQ(lista_.liczba(), 1u);
    EXPECT_EQ(lista_.maxId(), 1u);
    EXPECT_EQ(lista_.maxNumer(), 1u);
  }
  // A missing comment, item or link is treated the same way.
  EXPECT_EQ(lista_.dodajDodanoKomentarz(teraz_, wpis, nullptr), nullptr);
  EXPECT_EQ(lista_.dodajDodanoElementListyKontrolnej(teraz_, wpis, nullptr), nullptr);
  EXPECT_EQ(lista_.dodajDodanoLink(teraz_, wpis, nullptr), nullptr);
  EXPECT_EQ(lista_.liczba(), 1u);
  // Every operation records with a card.
  for (const auto& operacja : operacje) ASSERT_NE(operacja(wpis), nullptr);
  // The first record plus fifteen operations gives sixteen, in both the project list and the
  // card's list.
  EXPECT_EQ(lista_.liczba(), 16u);
  EXPECT_EQ(wpis->listaAktywnosci().liczba(), 16u);
}

TEST_F(ListyAktywnosciTest, RecordsGoToTheProjectAndTheCardHistory) {
  Wpis* a = nowyWpis(U"A");
  Wpis* b = nowyWpis(U"B");
  Aktywnosc* pierwsza = lista_.dodajWpisDodano(teraz_, a);
  // The project record takes id 2 from the same counter, so the next card record gets id and
  // number 3.
  Aktywnosc* projekt = lista_.dodajProjektZmienionoNazwe(teraz_, U"", U"P");
  Aktywnosc* druga = lista_.dodajZmienionoStatus(teraz_, a, 1, 8);
  Aktywnosc* trzecia = lista_.dodajWpisDodano(teraz_, b);
  EXPECT_EQ(pierwsza->id(), 1u);
  EXPECT_EQ(pierwsza->numer(), 1u);
  EXPECT_EQ(projekt->id(), 2u);
  EXPECT_EQ(druga->id(), 3u);
  EXPECT_EQ(druga->numer(), 3u);
  ASSERT_EQ(lista_.liczba(), 4u);
  EXPECT_EQ(lista_.aktywnosc(0), pierwsza);
  EXPECT_EQ(lista_.aktywnosc(1), projekt);
  EXPECT_EQ(lista_.aktywnosc(2), druga);
  EXPECT_EQ(lista_.aktywnosc(3), trzecia);
  // Each card list holds only its own records, in recording order.
  ASSERT_EQ(a->listaAktywnosci().liczba(), 2u);
  EXPECT_EQ(a->listaAktywnosci().aktywnosc(0), pierwsza);
  EXPECT_EQ(a->listaAktywnosci().aktywnosc(1), druga);
  ASSERT_EQ(b->listaAktywnosci().liczba(), 1u);
  EXPECT_EQ(b->listaAktywnosci().aktywnosc(0), trzecia);
  EXPECT_EQ(pierwsza->dataUtworzenia(), teraz_);
}

TEST_F(ListyAktywnosciTest, TheSnapshotKeepsTheOldValueOfTheChangedField) {
  Wpis* wpis = nowyWpis(U"B");
  wpis->ustawOpis(U"desc");
  wpis->ustawTyp(wartosc(TypWpisu::WYDANIE));
  wpis->ustawOszacowanie(wartosc(OszacowanieWpisu::PUNKTY_3));
  // The snapshot copies the card, with the changed field set to its old value. The title record
  // holds the title A, while type 8, estimate 16 and the default status and current estimate of 1
  // come from the card.
  auto* tytul = lista_.dodajZmienionoTytul(teraz_, wpis, U"A", U"B");
  EXPECT_EQ(tytul->tytul(), U"A");
  EXPECT_EQ(tytul->nowyTytul(), U"B");
  EXPECT_EQ(tytul->opis(), U"desc");
  EXPECT_EQ(tytul->typWpisu(), 8u);
  EXPECT_EQ(tytul->statusWpisu(), 1u);
  EXPECT_EQ(tytul->oszacowanie(), 16u);
  EXPECT_EQ(tytul->aktualneOszacowanie(), 1u);
  auto* typ = lista_.dodajZmienionoTyp(teraz_, wpis, 1, 8);
  EXPECT_EQ(typ->typWpisu(), 1u);
  EXPECT_EQ(typ->tytul(), U"B");
  auto* status = lista_.dodajZmienionoStatus(teraz_, wpis, 4, 1);
  EXPECT_EQ(status->statusWpisu(), 4u);
  auto* poczatkowe = lista_.dodajZmienionoPoczatkoweOszacowanie(teraz_, wpis, 64, 16);
  EXPECT_EQ(poczatkowe->oszacowanie(), 64u);
  // An estimate record puts only its own old value in. The current-estimate record keeps 32 there,
  // while its initial estimate, 16, still comes from the card.
  auto* aktualne = lista_.dodajZmienionoAktualneOszacowanie(teraz_, wpis, 32, 1);
  EXPECT_EQ(aktualne->aktualneOszacowanie(), 32u);
  EXPECT_EQ(aktualne->oszacowanie(), 16u);
  auto* opis = lista_.dodajZmienionoOpis(teraz_, wpis, U"old", U"desc");
  EXPECT_EQ(opis->opis(), U"old");
  // A snapshot never follows the card.
  wpis->ustawTytul(U"C");
  EXPECT_EQ(opis->tytul(), U"B");
}

TEST_F(ListyAktywnosciTest, AnEmptyListWritesBothCountersAndNoItems) {
  json sekcja;
  lista_.zapiszDoJSON(sekcja);
  // Both counters are written even at zero, as unsigned numbers, beside an empty items array.
  EXPECT_EQ(sekcja, json::parse(R"({"max_activity_id": 0, "max_activity_number": 0, "items": []})"));
  EXPECT_TRUE(sekcja["max_activity_id"].is_number_unsigned());
  wczytaj(sekcja.dump());
  EXPECT_TRUE(ostrzezenia_.empty());
  EXPECT_EQ(lista_.liczba(), 0u);
  // A counter that is read as zero is still marked as read.
  EXPECT_TRUE(dok_.daneWczytywania().wczytanoMaxIdAktywnosci);
  EXPECT_TRUE(dok_.daneWczytywania().wczytanoMaxNumerAktywnosci);
}

TEST_F(ListyAktywnosciTest, CounterWarnings) {
  struct Przypadek {
    const char* sekcja;
    std::uint64_t id, numer;
    std::vector<std::u32string> ostrzezenia;
  } przypadki[] = {
      {R"({"max_activity_id": 4, "max_activity_number": 6})", 4, 6, {}},
      {R"({"max_activity_id": -1, "max_activity_number": 6})", 0, 6, {U"No max activity ID - file corrupted!"}},
      {R"({"max_activity_id": 5.0, "max_activity_number": "6"})",
       0,
       0,
       {U"No max activity ID - file corrupted!", U"No max activity number - file corrupted!"}},
      {R"({})", 0, 0, {U"No max activity ID - file corrupted!", U"No max activity number - file corrupted!"}},
      {R"({"max_activity_id": 18446744073709551615, "max_activity_number": true, "items": {}})",
       18446744073709551615u,
       0,
       {U"No max activity number - file corrupted!"}},
  };
  for (const Przypadek& p : przypadki) {
    // Each case starts from an empty list with zero counters and no warnings.
    dok_.aktywnosci.wyczysc();
    ostrzezenia_.clear();
    wczytaj(p.sekcja);
    EXPECT_EQ(lista_.maxId(), p.id) << p.sekcja;
    EXPECT_EQ(lista_.maxNumer(), p.numer) << p.sekcja;
    EXPECT_EQ(ostrzezenia_, p.ostrzezenia) << p.sekcja;
    // Across these cases, the flag is set exactly when the id was read, and each id read here is
    // non-zero.
    EXPECT_EQ(dok_.daneWczytywania().wczytanoMaxIdAktywnosci, p.id != 0) << p.sekcja;
  }
}

TEST_F(ListyAktywnosciTest, BadItemsAreSkippedAndTheOthersLoad) {
  Wpis* wpis = nowyWpis(U"T");
  // Of the ten entries, only ids 1, 4 and 6 load; the other seven are dropped with six warnings,
  // in item order. The entry with id 5 differs from id 1 only by lacking old_story_data. Id 4
  // names card 77, which does not exist.
  wczytaj(R"({"max_activity_id": 9, "max_activity_number": 9, "items": [
      "text",
      {"type": 1, "id": 1, "number": 1, "story_id": 1, "old_story_data": {}},
      {"type": 3, "id": 2, "number": 2},
      {"id": 3, "number": 3},
      {"type": -1},
      {"type": 131072},
      {"type": 1, "id": 4, "number": 4, "story_id": 77, "old_story_data": {}},
      {"type": 1, "id": 5, "number": 5, "story_id": 1},
      [],
      {"type": 128, "id": 6, "number": 6, "old_data": {"name": "a"}, "new_data": {"name": "b"}}
  ]})");
  EXPECT_EQ(ostrzezenia_, (std::vector<std::u32string>{
                              U"Activity type load error - file corrupted!",
                              U"Activity load error - no type, ignoring.",
                              U"Activity load error - no type, ignoring.",
                              U"Activity load error - no type, ignoring.",
                              U"Activity load error - no type, ignoring.",
                              U"Activity type load error - file corrupted!",
                          }));
  ASSERT_EQ(lista_.liczba(), 3u);
  EXPECT_EQ(lista_.aktywnosc(0)->id(), 1u);
  EXPECT_EQ(lista_.aktywnosc(1)->id(), 4u);  // no card: in the project's list only
  EXPECT_EQ(lista_.aktywnosc(2)->id(), 6u);
  ASSERT_EQ(wpis->listaAktywnosci().liczba(), 1u);
  EXPECT_EQ(wpis->listaAktywnosci().aktywnosc(0), lista_.aktywnosc(0));
}

TEST_F(ListyAktywnosciTest, CountersAreRaisedToTheRecordsRead) {
  nowyWpis(U"T");
  // The file's counters, 2 and 3, lag behind the items' ids 9 and 7 and numbers 4 and 12. They are
  // raised to 9 and 12, so the next record gets 10 and 13.
  wczytaj(R"({"max_activity_id": 2, "max_activity_number": 3, "items": [
      {"type": 1, "id": 9, "number": 4, "story_id": 1, "old_story_data": {}},
      {"type": 1, "id": 7, "number": 12, "story_id": 1, "old_story_data": {}}
  ]})");
  EXPECT_TRUE(ostrzezenia_.empty());
  EXPECT_EQ(lista_.maxId(), 9u);
  EXPECT_EQ(lista_.maxNumer(), 12u);
  Aktywnosc* nowa = lista_.dodajProjektZmienionoOpis(teraz_, U"", U"x");
  EXPECT_EQ(nowa->id(), 10u);
  EXPECT_EQ(nowa->numer(), 13u);
  // Counters ahead of the records stay as they are.
  lista_.wyczysc();
  wczytaj(R"({"max_activity_id": 20, "max_activity_number": 30, "items": [
      {"type": 1, "id": 9, "number": 4, "story_id": 1, "old_story_data": {}}]})");
  EXPECT_EQ(lista_.maxId(), 20u);
  EXPECT_EQ(lista_.maxNumer(), 30u);
}

TEST_F(ListyAktywnosciTest, ClearingDestroysTheRecordsAndTheCounters) {
  Wpis* wpis = nowyWpis(U"T");
  lista_.dodajWpisDodano(teraz_, wpis);
  // The card's list is emptied first, since it keeps pointers to the records that the project
  // list's clear destroys.
  wpis->listaAktywnosci().wyczysc();
  lista_.wyczysc();
  EXPECT_EQ(lista_.liczba(), 0u);
  EXPECT_EQ(lista_.maxId(), 0u);
  EXPECT_EQ(lista_.maxNumer(), 0u);
  // Each nastepnyId call takes an id, so the second call gives 2. The number counter is separate
  // and still gives 1.
  EXPECT_EQ(lista_.nastepnyId(), 1u);
  EXPECT_EQ(lista_.nastepnyId(), 2u);
  EXPECT_EQ(lista_.nastepnyNumer(), 1u);
}

TEST(ListaAktywnosci, RemoveKeepsTheOrderAndTouchesNoRecord) {
  test::JezykProgramu jezyk("en");
  Dokument dok(nullptr);
  Wpis* wpis = dok.zarejestrujNowyWpis(&dok.listaNowych);
  std::vector<Aktywnosc*> zapisane;
  for (int i = 0; i < 4; ++i) zapisane.push_back(dok.aktywnosci.dodajWpisDodano(DataCzas::teraz(), wpis));
  ListaAktywnosci& lista = wpis->listaAktywnosci();
  // usun hands back the removed pointer and closes the gap, keeping the order of the rest.
  EXPECT_EQ(lista.usun(1), zapisane[1]);
  ASSERT_EQ(lista.liczba(), 3u);
  EXPECT_EQ(lista.aktywnosc(0), zapisane[0]);
  EXPECT_EQ(lista.aktywnosc(1), zapisane[2]);
  EXPECT_EQ(lista.aktywnosc(2), zapisane[3]);
  // Clearing a card's list leaves the project's records, and their order, as they were.
  lista.wyczysc();
  EXPECT_EQ(lista.liczba(), 0u);
  EXPECT_EQ(dok.aktywnosci.liczba(), 4u);
  EXPECT_EQ(dok.aktywnosci.aktywnosc(1), zapisane[1]);
  // The log window's own list works the same way.
  ListaAktywnosci okno;
  // dodaj appends in call order, whatever the records' ids.
  okno.dodaj(zapisane[3]);
  okno.dodaj(zapisane[0]);
  const AbstrakcyjnaListaAktywnosci& widok = okno;
  EXPECT_EQ(widok.liczba(), 2u);
  EXPECT_EQ(widok.aktywnosc(0), zapisane[3]);
}

}  // namespace
}  // namespace velmora
