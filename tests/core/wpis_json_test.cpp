/*
 * Checks how a card reads its JSON object and writes it back. The fixture's wczytaj mirrors the
 * list reader: it makes a card with id 1 and appends it to the chosen list before calling zJSON,
 * so the read already sees the card's list. Every read adds its warnings to the one shared
 * ostrzezenia_ vector.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/dokument.h"
#include "core/wpis.h"
#include "tabela_testowa.h"
#include "tlumaczenia_testowe.h"

namespace velmora {
namespace {

using nlohmann::json;

class WpisJsonTest : public ::testing::Test {
 protected:
  // Reads one card object into the list as the list reader does.
  Wpis* wczytaj(GlobalnaListaWpisow& lista, const char* tekst) {
    auto wpis = std::make_unique<Wpis>(1, lista);
    Wpis* w = wpis.get();
    lista.dodaj(std::move(wpis), PozycjaWstawiania::KONIEC);
    w->zJSON(json::parse(tekst), ostrzezenia_, dokument_);
    return w;
  }
  test::TlumaczeniaTestowe tlumaczenia_{kTabelaTestowa};
  Dokument dokument_{nullptr};
  std::vector<std::u32string> ostrzezenia_;
};

// Each row gives a list, an object and the expected type, status, estimation and current
// estimation. Unusable values fall back: type 3 or the string "2" gives 1, status 512 gives 1, and
// estimation 1.5 gives 2. An empty object gets status 2 in the accepted list but 1 in the new
// list. A current estimation of -4 beside estimation 8 gives 8, 2.0 is taken as 2, and with status
// 2 it is 1 whether or not one was given.
TEST_F(WpisJsonTest, TypeStateAndEstimateDefaults) {
  struct Przypadek {
    const char* lista;
    const char* obiekt;
    std::uint64_t typ, status, oszacowanie, aktualne;
  } przypadki[] = {
      {"zaakceptowane", R"({})", 1, 2, 1, 1},
      {"nowe", R"({"type": 3})", 1, 1, 2, 2},
      {"nowe", R"({"type": "2"})", 1, 1, 2, 2},
      {"nowe", R"({"type": 32, "status": 512})", 32, 1, 2, 2},
      {"nowe", R"({"status": 64})", 1, 64, 2, 2},
      {"nowe", R"({"status": 8, "estimation": 16})", 1, 8, 16, 16},
      {"nowe", R"({"status": 64, "estimation": 16, "current_estimation": 5})", 1, 64, 16, 16},
      {"nowe", R"({"status": 64, "current_estimation": 64})", 1, 64, 2, 64},
      {"nowe", R"({"status": 256, "estimation": 8})", 1, 256, 8, 2},
      {"nowe", R"({"status": 2, "estimation": 8, "current_estimation": 5})", 1, 2, 8, 1},
      {"nowe", R"({"status": 2, "estimation": 8})", 1, 2, 8, 1},
      {"nowe", R"({"status": 8, "estimation": 8, "current_estimation": -4})", 1, 8, 8, 8},
      {"nowe", R"({"status": 64, "estimation": 8, "current_estimation": 2.0})", 1, 64, 8, 2},
      {"nowe", R"({"status": 16, "estimation": 1.5})", 1, 16, 2, 2},
      {"wToku", R"({"status": 1, "type": 4})", 4, 1, 2, 2},  // a valid state from another list stays
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.obiekt);
    GlobalnaListaWpisow& lista = std::string(p.lista) == "zaakceptowane" ? dokument_.listaZaakceptowanych
                                 : std::string(p.lista) == "wToku"       ? dokument_.listaWToku
                                                                         : dokument_.listaNowych;
    Wpis* w = wczytaj(lista, p.obiekt);
    EXPECT_EQ(w->typ(), p.typ);
    EXPECT_EQ(w->status(), p.status);
    EXPECT_EQ(w->oszacowanie(), p.oszacowanie);
    EXPECT_EQ(w->aktualneOszacowanie(), p.aktualne);
    // In every row the read leaves the card in the list it was added to, even status 1 read into
    // the in-progress list.
    EXPECT_EQ(w->lista(), &lista);
  }
  // None of the fallbacks above add a warning.
  EXPECT_TRUE(ostrzezenia_.empty());
}

TEST_F(WpisJsonTest, TextsNumberUuidAndDates) {
  const DataCzas przed = DataCzas::teraz();
  Wpis* w = wczytaj(dokument_.listaNowych,
                    R"({"number": 12, "title": "", "description": "d", "uuid": "not-a-uuid",
                        "create_date": 0, "modify_date": -5})");
  EXPECT_EQ(w->numer(), 12u);
  EXPECT_EQ(w->tytul(), U"");
  EXPECT_EQ(w->opis(), U"d");
  EXPECT_EQ(w->uuid(), "not-a-uuid");
  // A creation date of 0 is kept as the Unix epoch. A modification date of -5 is not kept: the
  // card has a time no earlier than przed.
  EXPECT_EQ(w->dataUtworzenia().sekundyUnix(), 0);
  EXPECT_GE(w->dataModyfikacji(), przed);

  // Members of the wrong type fall back. A numeric title becomes Unknown, a numeric uuid gives way
  // to a new 36-character one, and a fractional creation date leaves the time of reading.
  Wpis* bez = wczytaj(dokument_.listaNowych, R"({"title": 5, "create_date": 2.5, "uuid": 7,
                                                 "modify_date": 18446744073709551615})");
  EXPECT_EQ(bez->tytul(), U"Unknown");
  EXPECT_EQ(bez->uuid().size(), 36u);
  EXPECT_GE(bez->dataUtworzenia(), przed);
  EXPECT_GE(bez->dataModyfikacji(), przed);  // a date beyond the calendar counts as not read
}

// With no number, or -1, a card takes the document counter's next value when it is read. So a gets
// 1 and b gets 2, and the document's highest number becomes 2.
TEST_F(WpisJsonTest, MissingNumbersComeFromTheCounterInReadingOrder) {
  Wpis* a = wczytaj(dokument_.listaNowych, "{}");
  Wpis* b = wczytaj(dokument_.listaNowych, R"({"number": -1})");
  EXPECT_EQ(a->numer(), 1u);
  EXPECT_EQ(b->numer(), 2u);
  EXPECT_EQ(dokument_.maxNumerWpisu(), 2u);
}

TEST_F(WpisJsonTest, WritesEveryMemberAndChecklistOnlyWhenNotEmpty) {
  Wpis* w = dokument_.zarejestrujNowyWpis(&dokument_.listaNowych);
  w->ustawDateUtworzenia(*DataCzas::zSekundUnix(-3000000000));
  w->ustawDateModyfikacji(*DataCzas::zSekundUnix(4102444800));
  json obiekt = w->doJSON();
  EXPECT_FALSE(obiekt.contains("checklist"));
  EXPECT_EQ(obiekt["name"], "story");
  EXPECT_EQ(obiekt["title"], "New kanban card");
  // Dates are written clamped to the signed 32-bit range: -3000000000 becomes -2147483648 and
  // 4102444800 becomes 2147483647.
  EXPECT_EQ(obiekt["create_date"].get<std::int64_t>(), -2147483648);
  EXPECT_EQ(obiekt["modify_date"].get<std::int64_t>(), 2147483647);
  EXPECT_EQ(obiekt["status"].get<std::uint64_t>(), 1u);
  EXPECT_EQ(obiekt["estimation"].get<std::uint64_t>(), 1u);
  // There are twelve members without a checklist. The checklist member appears only once the card
  // has a step.
  EXPECT_EQ(obiekt.size(), 12u);
  w->listaKontrolna().dodajElement(U"krok");
  obiekt = w->doJSON();
  ASSERT_TRUE(obiekt["checklist"].is_array());
  EXPECT_EQ(obiekt["checklist"][0]["text"], "krok");
}

}  // namespace
}  // namespace velmora
