/*
 * Tests the checklist that a document entry keeps. Each test builds a fresh document with one new
 * entry and a test view bound to that entry, and the view writes every notification it gets as a
 * line in a shared log. Tests clear the log after setup, so only the step under test is judged.
 * They cover moves, change notices sent only on a real change, counts, percent and text form,
 * removal, and reading and writing JSON with its warnings.
 */
#include "core/lista_kontrolna.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/dokument.h"
#include "dublery.h"
#include "tabela_testowa.h"
#include "tlumaczenia_testowe.h"

namespace velmora {
namespace {

using test::Dziennik;
using test::WidokTestowy;

// Members are set up in the order they are declared: the document must exist before an entry is
// registered in it, and the entry must exist before its checklist reference and the view bound to
// it.
class ListaKontrolnaTest : public ::testing::Test {
 protected:
  // Joins the texts of the items in list order, so "ACB" means A first, then C, then B.
  std::string kolejnosc() const {
    std::string s;
    for (std::size_t i = 0; i < lista_.liczba(); ++i) s += tk::toUtf8(lista_.element(i)->tekst());
    return s;
  }
  test::TlumaczeniaTestowe tlumaczenia_{kTabelaTestowa};
  Dokument dokument_{nullptr};
  Wpis* wpis_ = dokument_.zarejestrujNowyWpis(&dokument_.listaNowych);
  ListaKontrolna& lista_ = wpis_->listaKontrolna();
  Dziennik dziennik_;
  WidokTestowy widok_{dziennik_, wpis_};
};

// An empty list counts as fully checked (100 percent, not zero) and is written as an empty JSON
// array.
TEST_F(ListaKontrolnaTest, EmptyChecklist) {
  EXPECT_EQ(lista_.procentZaznaczonych(), 100.0);
  EXPECT_EQ(lista_.jakoTekst(), U"");
  EXPECT_TRUE(lista_.zapiszDoJSON().is_array());
  EXPECT_TRUE(lista_.zapiszDoJSON().empty());
}

// A at the top moving up, C at the bottom moving down, and an item from another entry's list must
// change nothing and log nothing; only the two real moves that follow are logged.
TEST_F(ListaKontrolnaTest, MovesAndTheirNotifications) {
  auto* a = lista_.dodajElement(U"A");
  auto* b = lista_.dodajElement(U"B");
  auto* c = lista_.dodajElement(U"C");
  dziennik_.wpisy.clear();
  lista_.przesunWGore(a);
  lista_.przesunWDol(c);
  Wpis* inny = dokument_.zarejestrujNowyWpis(&dokument_.listaNowych);
  auto* obcy = inny->listaKontrolna().dodajElement(U"X");
  lista_.przesunWGore(obcy);
  lista_.przesunWDol(obcy);
  EXPECT_TRUE(dziennik_.wpisy.empty());
  // From A,B,C, moving C up swaps it with B to give A,C,B; moving A down then swaps it with C to
  // give C,A,B.
  lista_.przesunWGore(c);
  EXPECT_EQ(kolejnosc(), "ACB");
  lista_.przesunWDol(a);
  EXPECT_EQ(kolejnosc(), "CAB");
  (void)b;
  EXPECT_EQ(dziennik_.wpisy, (std::vector<std::string>{"widok: elementWGore C", "widok: elementWDol A"}));
}

// Setting the same text or the same unchecked state is silent; each real change is logged under
// the item's text as it is after that change.
TEST_F(ListaKontrolnaTest, ChangesTellOnlyWhenDifferent) {
  auto* a = lista_.dodajElement(U"A");
  dziennik_.wpisy.clear();
  a->ustawTekst(U"A");
  a->ustawZaznaczenie(false);
  EXPECT_TRUE(dziennik_.wpisy.empty());
  a->ustawZaznaczenie(true);
  a->ustawTekst(U"A2");
  EXPECT_EQ(dziennik_.wpisy, (std::vector<std::string>{"widok: zmienionoElement A", "widok: zmienionoElement A2"}));
}

// One checked item out of three gives 100/3, about 33.33 percent; the text form marks checked
// items with "+" and unchecked ones with "-". The callback gives 2 only for b, and kazdy yields 2.
TEST_F(ListaKontrolnaTest, CountsPercentAndText) {
  lista_.dodajElement(U"a")->ustawZaznaczenie(true);
  lista_.dodajElement(U"b");
  lista_.dodajElement(U"c");
  EXPECT_EQ(lista_.liczbaZaznaczonych(), 1u);
  EXPECT_DOUBLE_EQ(lista_.procentZaznaczonych(), 100.0 / 3.0);
  EXPECT_EQ(lista_.jakoTekst(), U" + a \n - b \n - c \n");
  EXPECT_EQ(lista_.kazdy([](ElementListyKontrolnej& e) { return e.tekst() == U"b" ? 2 : 0; }), 2);
}

// The log line still carries "A", so the view is told while the removed item's text can still be
// read.
TEST_F(ListaKontrolnaTest, RemovalTellsTheViewWhileTheItemStillReads) {
  auto* a = lista_.dodajElement(U"A");
  lista_.dodajElement(U"B");
  dziennik_.wpisy.clear();
  lista_.usunElement(a);
  EXPECT_EQ(kolejnosc(), "B");
  EXPECT_EQ(dziennik_.wpisy, std::vector<std::string>{"widok: usunietoElement A"});
}

// Warnings come in input order. The bare 5, the item with no name and the item named "Chlistitem"
// (the case differs) are skipped, which leaves four items. Only the string "true" checks an item:
// the literal true warns, and "TRUE" is silently unchecked. The last item gets empty text and a
// generated uuid.
TEST_F(ListaKontrolnaTest, ReadingWarningsInOrder) {
  const auto tablica = nlohmann::json::parse(R"([
    5,
    {"text": "bez nazwy"},
    {"name": "Chlistitem"},
    {"name": "chlistitem", "text": "zwykly", "checked": "true", "uuid": "u-1"},
    {"name": "chlistitem", "text": "literal", "checked": true},
    {"name": "chlistitem", "text": "wielkie", "checked": "TRUE"},
    {"name": "chlistitem"}
  ])");
  std::vector<std::u32string> ostrzezenia;
  lista_.wczytajZJSON(tablica, ostrzezenia, dokument_);
  ASSERT_EQ(lista_.liczba(), 4u);
  EXPECT_TRUE(lista_.element(0)->zaznaczony());
  EXPECT_EQ(lista_.element(0)->uuid(), "u-1");
  EXPECT_EQ(lista_.znajdzPoUuid("u-1"), lista_.element(0));
  EXPECT_FALSE(lista_.element(1)->zaznaczony());
  EXPECT_FALSE(lista_.element(2)->zaznaczony());
  EXPECT_EQ(lista_.element(3)->tekst(), U"");
  EXPECT_EQ(lista_.element(3)->uuid().size(), 36u);
  const std::vector<std::u32string> oczekiwane = {
      U"Checklist item type load error - file corrupted!",
      U"No name value/object in checklist item - file corrupted!",
      U"Checklist item load error - invalid value (Chlistitem) of name object.",
      U"No check value in checklist item (literal) - file corrupted!",
      U"No text value/object in checklist item - file corrupted!",
      U"No check value in checklist item () - file corrupted!",
  };
  EXPECT_EQ(ostrzezenia, oczekiwane);
}

// The text with a slash and quotes, the checked flags written as strings and the uuids all survive
// a round trip into another entry, with no warnings.
TEST_F(ListaKontrolnaTest, WrittenItemsReadBackWithTheirUuids) {
  lista_.dodajElement(U"a/\"b\"")->ustawZaznaczenie(true);
  lista_.dodajElement(U"c");
  const auto tablica = lista_.zapiszDoJSON();
  EXPECT_EQ(tablica[0]["checked"], "true");
  EXPECT_EQ(tablica[1]["checked"], "false");
  EXPECT_EQ(tablica[0]["name"], "chlistitem");
  Wpis* drugi = dokument_.zarejestrujNowyWpis(&dokument_.listaNowych);
  std::vector<std::u32string> ostrzezenia;
  drugi->listaKontrolna().wczytajZJSON(tablica, ostrzezenia, dokument_);
  EXPECT_TRUE(ostrzezenia.empty());
  EXPECT_EQ(drugi->listaKontrolna().zapiszDoJSON(), tablica);
}

}  // namespace
}  // namespace velmora
