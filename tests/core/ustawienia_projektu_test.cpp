/*
 * Tests how the project settings choose where a new card goes in each list (start or end), how raw
 * values are checked, and how the setting is read from JSON and written back. Each built-in list
 * of the document has its own default. When JSON is read, only the integers 0 and 1 are taken, and
 * nothing else raises a warning. doJSON writes the values back as 0 and 1, and nowyProjekt puts
 * the defaults back.
 */
#include "core/ustawienia_projektu.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/dokument.h"

namespace velmora {
namespace {

TEST(UstawieniaProjektu, DefaultsAndListIdentity) {
  Dokument d(nullptr);
  const auto& u = d.ustawienia;
  EXPECT_EQ(u.pozycjaWstawiania(d.listaNowych), PozycjaWstawiania::KONIEC);
  EXPECT_EQ(u.pozycjaWstawiania(d.listaZaakceptowanych), PozycjaWstawiania::KONIEC);
  EXPECT_EQ(u.pozycjaWstawiania(d.listaWToku), PozycjaWstawiania::KONIEC);
  EXPECT_EQ(u.pozycjaWstawiania(d.listaZrobionych), PozycjaWstawiania::POCZATEK);
  EXPECT_EQ(u.pozycjaWstawiania(d.listaArchiwum), PozycjaWstawiania::POCZATEK);
  EXPECT_EQ(u.pozycjaWstawiania(d.listaUsunietych), PozycjaWstawiania::POCZATEK);
  // This list belongs to the same document but is a separate object, not one of its six lists. It
  // answers POCZATEK even after pozycjaNowych is set to KONIEC, so the lookup goes by which list
  // is passed.
  GlobalnaListaWpisow obca(d, 1);
  d.ustawienia.pozycjaNowych = PozycjaWstawiania::KONIEC;
  EXPECT_EQ(u.pozycjaWstawiania(obca), PozycjaWstawiania::POCZATEK);
  // 0 and 1 are the only raw values accepted, so 2 is rejected.
  EXPECT_TRUE(czyPoprawnaPozycjaWstawiania(0));
  EXPECT_TRUE(czyPoprawnaPozycjaWstawiania(1));
  EXPECT_FALSE(czyPoprawnaPozycjaWstawiania(2));
}

TEST(UstawieniaProjektu, ReadingTakesOnlyZeroAndOne) {
  Dokument d(nullptr);
  std::vector<std::u32string> ostrzezenia;
  // done_list 2, archive_list as a string, accepted_list -1 and deleted_list 1.0 each keep their
  // default value. Only new_list and in_progress_list, both given integer 0, are taken.
  d.ustawienia.zJSON(nlohmann::json::parse(R"({"card_ins_position": {"new_list": 0, "done_list": 2,
      "archive_list": "1", "accepted_list": -1, "in_progress_list": 0, "deleted_list": 1.0}})"),
                     ostrzezenia, d);
  // Integer 0 reads as POCZATEK: new_list changes from its KONIEC default.
  EXPECT_EQ(d.ustawienia.pozycjaNowych, PozycjaWstawiania::POCZATEK);
  EXPECT_EQ(d.ustawienia.pozycjaZrobionych, PozycjaWstawiania::POCZATEK);
  EXPECT_EQ(d.ustawienia.pozycjaArchiwum, PozycjaWstawiania::POCZATEK);
  EXPECT_EQ(d.ustawienia.pozycjaZaakceptowanych, PozycjaWstawiania::KONIEC);
  EXPECT_EQ(d.ustawienia.pozycjaWToku, PozycjaWstawiania::POCZATEK);
  EXPECT_EQ(d.ustawienia.pozycjaUsunietych, PozycjaWstawiania::POCZATEK);
  EXPECT_TRUE(ostrzezenia.empty());
  // When card_ins_position is not an object, nothing changes: in_progress_list keeps the 0 that
  // was just read.
  d.ustawienia.zJSON(nlohmann::json::parse(R"({"card_ins_position": 5})"), ostrzezenia, d);
  EXPECT_EQ(d.ustawienia.pozycjaWToku, PozycjaWstawiania::POCZATEK);
  const auto zapis = d.ustawienia.doJSON();
  // KONIEC is written as 1 and POCZATEK as 0, with one key for each of the six lists.
  EXPECT_EQ(zapis["card_ins_position"]["accepted_list"].get<std::uint64_t>(), 1u);
  EXPECT_EQ(zapis["card_ins_position"]["in_progress_list"].get<std::uint64_t>(), 0u);
  EXPECT_EQ(zapis["card_ins_position"].size(), 6u);
  // nowyProjekt puts the defaults back, so in_progress_list returns to KONIEC.
  d.nowyProjekt();
  EXPECT_EQ(d.ustawienia.pozycjaWToku, PozycjaWstawiania::KONIEC);
}

}  // namespace
}  // namespace velmora
