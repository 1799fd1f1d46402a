/*
 * Checks activity records of a project document: their number, date and element texts and full
 * text in English and Polish, filter matching by lower-cased words and by card and activity type
 * masks, JSON writing of the common members with the card snapshot and clamped creation dates, and
 * JSON reading with snapshot defaults, missing cards and fresh ids. The fixture holds a document
 * whose activity list creates each record, a language guard that installs the program's string
 * tables, and a warning list that reading fills. Cards come from nowyWpis; records come from the
 * list's dodaj methods or from wczytaj.
 */
#include "core/aktywnosc.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "aktywnosci_testowe.h"
#include "core/dokument.h"
#include "core/globalna_lista_aktywnosci.h"
#include "core/wpis.h"
#include "toolkit/base/utf.h"

namespace velmora {
namespace {

using nlohmann::json;

// A fixed local time; the tests expect it printed as "2024.03.05 09:07:03". The optional is
// dereferenced without a check, so these fields must form a valid time.
DataCzas dataTestowa() { return *DataCzas::zCzasuLokalnego(2024, 3, 5, 9, 7, 3); }

// Splits at each line feed and starts with one empty line, so an empty text gives {""} and
// "a\nb\n" gives {"a", "b", ""}. This lets the Polish text be compared line by line.
std::vector<std::u32string> linie(const std::u32string& tekst) {
  std::vector<std::u32string> wynik(1);
  for (char32_t c : tekst) {
    if (c == U'\n') {
      wynik.emplace_back();
    } else {
      wynik.back() += c;
    }
  }
  return wynik;
}

class AktywnoscTest : public ::testing::Test {
 protected:
  // Registers the card in the given list, or in listaNowych when none is given, then sets its
  // title and type.
  Wpis* nowyWpis(const std::u32string& tytul, std::uint64_t typ = wartosc(TypWpisu::FUNKCJONALNOSC),
                 GlobalnaListaWpisow* lista = nullptr) {
    Wpis* wpis = dok_.zarejestrujNowyWpis(lista != nullptr ? lista : &dok_.listaNowych);
    wpis->ustawTytul(tytul);
    wpis->ustawTyp(typ);
    return wpis;
  }
  // json::parse throws on malformed text, which fails the test. A null result means the reader
  // discarded the record.
  std::unique_ptr<Aktywnosc> wczytaj(const std::string& tekst) {
    return dok_.aktywnosci.utworzAktywnoscZJSON(json::parse(tekst), ostrzezenia_, dok_);
  }

  // It is declared before dok_, so the tables are installed before the document is built and the
  // translator is restored only after the document is destroyed.
  test::JezykProgramu jezyk_{"en"};
  Dokument dok_{nullptr};
  std::vector<std::u32string> ostrzezenia_;
};

// Shifting kod left from 1 while it stays at most 65536 gives the 17 single-bit codes. Zero, a
// two-bit value, values above that range and all-ones are rejected.
TEST(TypAktywnosci, OnlyTheSeventeenCodesAreKnown) {
  for (std::uint64_t kod = 1; kod <= 65536; kod <<= 1) EXPECT_TRUE(czyZnanyTypAktywnosci(kod)) << kod;
  for (std::uint64_t v : {0ull, 3ull, 65535ull, 131072ull, 4294967296ull, 1ull << 63, ~0ull}) {
    EXPECT_FALSE(czyZnanyTypAktywnosci(v)) << v;
  }
}

TEST_F(AktywnoscTest, NumberDateAndElementTexts) {
  Wpis* wpis = nowyWpis(U"Login page");
  wpis->ustawNumer(7);
  // The six rename records take numbers 1 to 6, so the status change gets 7 and prints as "#A7".
  for (int i = 0; i < 6; ++i) dok_.aktywnosci.dodajProjektZmienionoNazwe(dataTestowa(), U"a", U"b");
  // Status 1 reads as New and status 8 as Started, as the next test shows.
  Aktywnosc* a = dok_.aktywnosci.dodajZmienionoStatus(dataTestowa(), wpis, 1, 8);
  EXPECT_EQ(a->numerJakoTekst(), U"#A7");
  EXPECT_EQ(a->dataJakoTekst(), U"2024.03.05 09:07:03");
  EXPECT_EQ(a->tekstElementu(), U"#7: Login page");
  EXPECT_EQ(a->tekstPodelementu(), U"");
  // The card reference is live: its number follows the card, the title does not.
  wpis->ustawNumer(12);
  wpis->ustawTytul(U"Other");
  EXPECT_EQ(a->tekstElementu(), U"#12: Login page");
  EXPECT_EQ(a->uuid().size(), 36u);
  EXPECT_EQ(a->dataUtworzenia(), dataTestowa());
}

TEST_F(AktywnoscTest, FullTextOfAStateChange) {
  Wpis* wpis = nowyWpis(U"Login page");
  Aktywnosc* a = dok_.aktywnosci.dodajZmienionoStatus(dataTestowa(), wpis, 1, 8);
  EXPECT_EQ(a->jakoTekst(),
            U"#A1\n"
            U"Date: 2024.03.05 09:07:03\n"
            U"#1: Login page\n"
            U"Kanban card state changed\n"
            U"Kanban card state changed from New to Started.");
  // Switching the language changes the text of a record that already exists, so the texts are
  // built when read and not stored.
  jezyk_.ustaw("pl");
  EXPECT_EQ(linie(a->jakoTekst()),
            (std::vector<std::u32string>{U"#A1", U"Data: 2024.03.05 09:07:03", U"#1: Login page",
                                         U"Zmieniono status karty kanban", U"Zmieniono status z Nowy na Rozpoczęty."}));
}

TEST_F(AktywnoscTest, InsertedValuesAreNeverScannedForPlaceholders) {
  Wpis* wpis = nowyWpis(U"50%s done");
  // The old and new values hold "%s", yet they appear verbatim in the output.
  Aktywnosc* a = dok_.aktywnosci.dodajZmienionoTytul(dataTestowa(), wpis, U"50%s done", U"%s%s");
  EXPECT_EQ(a->krotkiOpis(), U"Kanban card title changed from 50%s done to %s%s.");
  Aktywnosc* d = dok_.aktywnosci.dodajWpisDodano(dataTestowa(), wpis);
  EXPECT_EQ(d->krotkiOpis(), U"Kanban card with number #1 and title \\\"50%s done\\\" added.");
}

TEST_F(AktywnoscTest, Filter) {
  Wpis* blad = nowyWpis(U"Crash on start", wartosc(TypWpisu::BLAD));
  Wpis* funkcja = nowyWpis(U"Export", wartosc(TypWpisu::FUNKCJONALNOSC));
  Aktywnosc* dodanoBlad = dok_.aktywnosci.dodajWpisDodano(dataTestowa(), blad);
  Aktywnosc* startBledu = dok_.aktywnosci.dodajZmienionoStatus(dataTestowa(), blad, 1, 8);
  Aktywnosc* startFunkcji = dok_.aktywnosci.dodajZmienionoStatus(dataTestowa(), funkcja, 1, 8);
  // The snapshot's type decides, not the card's type today.
  blad->ustawTyp(wartosc(TypWpisu::FUNKCJONALNOSC));

  // Every word must occur in the record's text, which is compared as lower case. The masks select
  // the snapshot's card type (the bug card passes mask 1, the feature card needs 3) and the
  // activity type (32 is a state change, 1 a card added).
  struct Przypadek {
    const Aktywnosc* aktywnosc;
    std::vector<std::u32string> slowa;
    std::uint64_t maskaWpisow;
    std::uint64_t maskaAktywnosci;
    bool pasuje;
  } przypadki[] = {
      {startBledu, {U"started"}, 1, 32, true},
      {startFunkcji, {U"started"}, 1, 32, false},
      {startFunkcji, {U"started"}, 3, 32, true},
      {dodanoBlad, {}, 1, 33, true},
      {dodanoBlad, {}, 1, 32, false},
      {dodanoBlad, {}, 0, 33, false},
      {startBledu, {U"Started"}, 1, 32, false},  // the caller lower-cases
      {startBledu, {U"#a2"}, 1, 32, true},
      {startBledu, {U"#a1"}, 1, 32, false},
      {startBledu, {U"2024.03.05"}, 1, 32, true},
      {startBledu, {U"crash", U"new"}, 1, 32, true},
      {startBledu, {U"crash", U"done"}, 1, 32, false},
      {startBledu, {U"#1: cr"}, 1, 32, true},
      {startBledu, {U"state changed"}, 1, 32, true},
      // A word may hold a line feed of one text, never span two texts.
      {dodanoBlad, {U"start\n"}, 1, 1, true},
      {dodanoBlad, {U"added\n"}, 1, 1, false},
      {dodanoBlad, {U"\n#a1"}, 1, 1, false},
  };
  // On failure this prints the record's full text and the first word.
  for (const Przypadek& p : przypadki) {
    EXPECT_EQ(p.aktywnosc->pasujeDoFiltra(p.slowa, p.maskaWpisow, p.maskaAktywnosci), p.pasuje)
        << tk::toUtf8(p.aktywnosc->jakoTekst()) << " / " << (p.slowa.empty() ? "" : tk::toUtf8(p.slowa[0]));
  }
  // The texts are those of the current language.
  jezyk_.ustaw("pl");
  // Once the language changes, the English word no longer matches and the Polish one does.
  EXPECT_FALSE(startBledu->pasujeDoFiltra({U"started"}, 1, 32));
  EXPECT_TRUE(startBledu->pasujeDoFiltra({U"rozpoczęty"}, 1, 32));
}

TEST_F(AktywnoscTest, WritesTheCommonMembersAndTheCardFrame) {
  // The non-ASCII letter, the quote and the line feed must reach the JSON unchanged.
  Wpis* wpis = nowyWpis(U"Tytuł / \"x\"");
  wpis->ustawOpis(U"line 1\nline 2");
  wpis->ustawOszacowanie(wartosc(OszacowanieWpisu::PUNKTY_5));
  wpis->ustawAktualneOszacowanie(wartosc(OszacowanieWpisu::PUNKTY_2));
  Aktywnosc* a = dok_.aktywnosci.dodajZmienionoStatus(dataTestowa(), wpis, 1, 8);
  json item;
  a->zapiszDoJSON(item);
  // The old snapshot holds the whole card (feature type 2, estimations 32 and 8), but
  // new_story_data holds only the changed status.
  const json oczekiwany = {
      {"type", 32u},
      {"id", 1u},
      {"uuid", a->uuid()},
      {"number", 1u},
      {"create_date", dataTestowa().sekundyUnix()},
      {"story_id", wpis->id()},
      {"old_story_data",
       {{"type", 2u},
        {"status", 1u},
        {"estimation", 32u},
        {"current_estimation", 8u},
        {"title", "Tytu\u0142 / \"x\""},
        {"description", "line 1\nline 2"}}},
      {"new_story_data", {{"status", 8u}}},
  };
  EXPECT_EQ(item, oczekiwany);
  // The type is written as unsigned and the date as a signed integer.
  EXPECT_TRUE(item["type"].is_number_unsigned());
  EXPECT_TRUE(item["create_date"].is_number_integer());
}

TEST_F(AktywnoscTest, CreationDatesAreClampedToTheSigned32BitRange) {
  Wpis* wpis = nowyWpis(U"T");
  struct Przypadek {
    std::int64_t sekundy;
    std::int64_t zapisane;
  } przypadki[] = {{0, 0}, {2147483647, 2147483647}, {2147483648, 2147483647}, {-2147483649, -2147483648ll}};
  for (const Przypadek& p : przypadki) {
    Aktywnosc* a = dok_.aktywnosci.dodajWpisDodano(*DataCzas::zSekundUnix(p.sekundy), wpis);
    json item;
    a->zapiszDoJSON(item);
    EXPECT_EQ(item["create_date"].get<std::int64_t>(), p.zapisane) << p.sekundy;
  }
}

TEST_F(AktywnoscTest, RecordWithoutACard) {
  // A "story_id" naming no card loads silently with a null card ...
  auto a = wczytaj(R"({"type": 32, "id": 5, "number": 2, "story_id": 99,
      "old_story_data": {"title": "Lost", "type": 1, "status": 1}, "new_story_data": {"status": 8}})");
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(ostrzezenia_.empty());
  auto* aw = static_cast<AktywnoscWpisu*>(a.get());
  EXPECT_EQ(aw->wpis(), nullptr);
  // "#?" takes the place of the missing card's number, and the title comes from the snapshot.
  EXPECT_EQ(a->tekstElementu(), U"#?: Lost");
  // ... is written without "story_id" ...
  json item;
  a->zapiszDoJSON(item);
  EXPECT_FALSE(item.contains("story_id"));
  // ... and reading that again warns with the record's id.
  auto b = dok_.aktywnosci.utworzAktywnoscZJSON(item, ostrzezenia_, dok_);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(ostrzezenia_,
            std::vector<std::u32string>{U"Activity load error - no kanban card id in activity with id 5."});
  EXPECT_EQ(b->tekstElementu(), U"#?: Lost");
}

// The card is a WYDANIE card (type 8) in listaWToku with estimations 16 and 4. When story_id finds
// this card, any missing or invalid snapshot field takes the card's value. Otherwise type and
// status default to 1, the title to "Unknown", the description to empty and the estimations to 2,
// except that status 2 gives 1. Wrongly typed values, such as the string "2", 8.0 or a numeric
// title, count as missing.
TEST_F(AktywnoscTest, SnapshotDefaultsWhenReading) {
  Wpis* wpis = nowyWpis(U"Card", wartosc(TypWpisu::WYDANIE), &dok_.listaWToku);
  wpis->ustawOszacowanie(wartosc(OszacowanieWpisu::PUNKTY_3));
  wpis->ustawAktualneOszacowanie(wartosc(OszacowanieWpisu::PUNKTY_1));
  const std::string id = std::to_string(wpis->id());
  struct Przypadek {
    std::string stare;
    bool zWpisem;
    std::u32string tytul, opis;
    std::uint64_t typ, status, oszacowanie, aktualne;
  } przypadki[] = {
      {"{}", true, U"Unknown", U"", 8, 8, 16, 4},
      {"{}", false, U"Unknown", U"", 1, 1, 2, 2},
      {R"({"status": 2})", false, U"Unknown", U"", 1, 2, 1, 1},
      {R"({"status": 2})", true, U"Unknown", U"", 8, 2, 1, 1},
      {R"({"type": 3, "status": 0, "estimation": 128, "current_estimation": -4})", true, U"Unknown", U"", 8, 8, 16, 4},
      {R"({"type": "2", "status": 8.0, "estimation": 16, "current_estimation": 64, "title": 5})", false, U"Unknown",
       U"", 1, 1, 16, 64},
      {R"({"type": 32, "status": 256, "title": "", "description": "D"})", false, U"", U"D", 32, 256, 2, 2},
  };
  for (const Przypadek& p : przypadki) {
    // 12345 names no card, which exercises the fallback defaults.
    const std::string story = p.zWpisem ? id : "12345";
    auto a = wczytaj(R"({"type": 1, "id": 3, "number": 3, "story_id": )" + story + R"(, "old_story_data": )" + p.stare +
                     "}");
    ASSERT_NE(a, nullptr) << p.stare;
    auto* aw = static_cast<AktywnoscWpisu*>(a.get());
    EXPECT_EQ(aw->wpis(), p.zWpisem ? wpis : nullptr);
    EXPECT_EQ(aw->tytul(), p.tytul) << p.stare;
    EXPECT_EQ(aw->opis(), p.opis) << p.stare;
    EXPECT_EQ(aw->typWpisu(), p.typ) << p.stare;
    EXPECT_EQ(aw->statusWpisu(), p.status) << p.stare;
    EXPECT_EQ(aw->oszacowanie(), p.oszacowanie) << p.stare;
    EXPECT_EQ(aw->aktualneOszacowanie(), p.aktualne) << p.stare;
    // The record is the test's, not the project's: take it off the card again.
    if (p.zWpisem) wpis->listaAktywnosci().usun(wpis->listaAktywnosci().liczba() - 1);
  }
  // The unknown story_id 12345 produced no warning.
  EXPECT_TRUE(ostrzezenia_.empty());
}

TEST_F(AktywnoscTest, MissingOrNonObjectSnapshotDiscardsTheRecordSilently) {
  for (const char* item : {R"({"type": 1, "id": 1, "number": 1, "story_id": 1})",
                           R"({"type": 1, "id": 1, "number": 1, "story_id": 1, "old_story_data": []})",
                           R"({"type": 1, "id": 1, "number": 1, "story_id": 1, "old_story_data": "x"})"}) {
    nowyWpis(U"T");
    // A missing, array or string old_story_data makes the reader return null without a warning.
    EXPECT_EQ(wczytaj(item), nullptr) << item;
  }
  EXPECT_TRUE(ostrzezenia_.empty());
}

TEST_F(AktywnoscTest, CommonMembersTakeFreshValuesWhenMissing) {
  // Reading an empty section sets the list's maxima to id 10 and number 20.
  json sekcja = json::parse(R"({"max_activity_id": 10, "max_activity_number": 20, "items": []})");
  dok_.aktywnosci.wczytajZJSON(sekcja, ostrzezenia_, dok_);
  const DataCzas przed = DataCzas::teraz();
  // Type 128 carries old_data and new_data instead of a card snapshot. The missing id and number
  // become 11 and 21 and raise the maxima. The non-string uuid is replaced by a fresh one, and the
  // negative date by the time of loading.
  auto a = wczytaj(R"({"type": 128, "uuid": 7, "create_date": -5, "old_data": {}, "new_data": {}})");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->id(), 11u);
  EXPECT_EQ(a->numer(), 21u);
  EXPECT_EQ(dok_.aktywnosci.maxId(), 11u);
  EXPECT_EQ(dok_.aktywnosci.maxNumer(), 21u);
  EXPECT_EQ(a->uuid().size(), 36u);
  EXPECT_GE(a->dataUtworzenia(), przed);

  struct Przypadek {
    const char* data;
    std::int64_t sekundy;  // -1: the time of loading
  } przypadki[] = {{"0", 0},    {"1700000000", 1700000000},  {"-5", -1}, {"\"5\"", -1},
                   {"5.0", -1}, {"18446744073709551615", -1}};
  // Only a non-negative integer date within range is kept. "-5", the string "5", 5.0 and 2^64-1
  // fall back to the time of loading. A string uuid is kept even when it is not in uuid form.
  for (const Przypadek& p : przypadki) {
    auto b = wczytaj(std::string(R"({"type": 256, "id": 1, "number": 1, "uuid": "not-a-uuid", "create_date": )") +
                     p.data + R"(, "old_data": {}, "new_data": {}})");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->uuid(), "not-a-uuid");
    if (p.sekundy >= 0) {
      EXPECT_EQ(b->dataUtworzenia().sekundyUnix(), p.sekundy) << p.data;
    } else {
      EXPECT_GE(b->dataUtworzenia(), przed) << p.data;
    }
  }
  EXPECT_TRUE(ostrzezenia_.empty());
}

}  // namespace
}  // namespace velmora
