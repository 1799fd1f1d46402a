/*
 * Tests of the ordered card list a Dokument owns, exercised through its list of new cards. They
 * cover insertion at either end, removal that hands back ownership, clearing, and moves relative
 * to another card. They also cover creating numbered cards, sums over estimates, lookup by id, and
 * reading from JSON with warnings. Count changes are observed through the zmienionoLiczbeWpisow
 * signal, and the tests check the values it carries as well as when it fires.
 */
#include "core/globalna_lista_wpisow.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/dokument.h"
#include "tabela_testowa.h"
#include "tlumaczenia_testowe.h"
#include "toolkit/base/utf.h"

namespace velmora {
namespace {

using nlohmann::json;

class GlobalnaListaWpisowTest : public ::testing::Test {
 protected:
  // Cards A, B, C, D (titles) in the New list.
  void cztery() {
    // Each registration adds one card and signals the new count, so a connected listener sees 1,
    // 2, 3, 4.
    for (const char32_t* t : {U"A", U"B", U"C", U"D"}) dokument_.zarejestrujNowyWpis(&lista_)->ustawTytul(t);
  }
  // Concatenates the titles in list order, e.g. "ABCD" right after cztery().
  std::string kolejnosc() const {
    std::string s;
    for (std::size_t i = 0; i < lista_.liczba(); ++i) s += tk::toUtf8(lista_.wpis(i)->tytul());
    return s;
  }
  // The first card with this title, or null; the tests keep titles unique.
  Wpis* po(const char32_t* tytul) const {
    for (std::size_t i = 0; i < lista_.liczba(); ++i) {
      if (lista_.wpis(i)->tytul() == tytul) return lista_.wpis(i);
    }
    return nullptr;
  }
  // Members are built in declaration order, so the translations exist before the document and
  // outlive it.
  test::TlumaczeniaTestowe tlumaczenia_{kTabelaTestowa};
  Dokument dokument_{nullptr};
  GlobalnaListaWpisow& lista_ = dokument_.listaNowych;
  std::vector<std::uint64_t> liczby_;
};

TEST_F(GlobalnaListaWpisowTest, InsertAtTopOrBottomNotifiesAndOwns) {
  // Each pass starts from A, B; C goes on top giving "CAB", or at the bottom giving "ABC".
  for (auto [pozycja, wynik] :
       {std::pair{PozycjaWstawiania::POCZATEK, "CAB"}, std::pair{PozycjaWstawiania::KONIEC, "ABC"}}) {
    Dokument d(nullptr);
    d.zarejestrujNowyWpis(&d.listaNowych)->ustawTytul(U"A");
    d.zarejestrujNowyWpis(&d.listaNowych)->ustawTytul(U"B");
    std::vector<std::uint64_t> liczby;
    const tk::Connection polaczenie =
        d.listaNowych.zmienionoLiczbeWpisow.connect([&](std::uint64_t n) { liczby.push_back(n); });
    // C is made for the in-progress list; the check below shows dodaj moves it to the new list.
    auto c = std::make_unique<Wpis>(9, d.listaWToku, U"C");
    Wpis* wc = c.get();
    d.listaNowych.dodaj(std::move(c), pozycja);
    std::string s;
    for (std::size_t i = 0; i < 3; ++i) s += tk::toUtf8(d.listaNowych.wpis(i)->tytul());
    EXPECT_EQ(s, wynik);
    // One insertion gives exactly one notification, carrying the new count 3.
    EXPECT_EQ(liczby, std::vector<std::uint64_t>{3});
    EXPECT_EQ(wc->lista(), &d.listaNowych);
  }
}

TEST_F(GlobalnaListaWpisowTest, RemoveGivesTheCardBackAndKeepsItsList) {
  cztery();
  const tk::Connection polaczenie =
      lista_.zmienionoLiczbeWpisow.connect([&](std::uint64_t n) { liczby_.push_back(n); });
  Wpis obcy(99, lista_, U"X");
  // A card that names this list but is not in it is not found: null, and no notification.
  EXPECT_EQ(lista_.usun(&obcy), nullptr);
  EXPECT_TRUE(liczby_.empty());
  Wpis* b = po(U"B");
  auto wyjety = lista_.usun(b);
  EXPECT_EQ(wyjety.get(), b);
  EXPECT_EQ(kolejnosc(), "ACD");
  // Removal hands ownership back but leaves the card's list pointer as it was.
  EXPECT_EQ(b->lista(), &lista_);
  // Four cards less B: a single notification of 3.
  EXPECT_EQ(liczby_, std::vector<std::uint64_t>{3});
}

TEST_F(GlobalnaListaWpisowTest, ClearNotifiesZeroAlsoWhenEmpty) {
  const tk::Connection polaczenie =
      lista_.zmienionoLiczbeWpisow.connect([&](std::uint64_t n) { liczby_.push_back(n); });
  // Clearing an already empty list still signals 0, the first value expected below.
  lista_.wyczysc();
  cztery();
  lista_.wyczysc();
  EXPECT_EQ(liczby_, (std::vector<std::uint64_t>{0, 1, 2, 3, 4, 0}));
  EXPECT_EQ(lista_.liczba(), 0u);
}

TEST_F(GlobalnaListaWpisowTest, Reordering) {
  struct Przypadek {
    const char32_t* wpis;
    const char32_t* wzgledem;
    bool przed;
    const char* wynik;
  } przypadki[] = {
      {U"D", U"B", true, "ADBC"},  {U"A", U"C", false, "BCAD"}, {U"A", U"C", true, "BACD"},
      {U"D", U"A", false, "ADBC"}, {U"B", U"B", true, "ABCD"},  {U"C", U"C", false, "ABCD"},
  };
  // Each case starts again from ABCD. For D before B, D leaves (ABC) and lands before B, giving
  // ADBC; moving a card relative to itself keeps the order.
  for (const auto& p : przypadki) {
    lista_.wyczysc();
    cztery();
    if (p.przed) {
      lista_.przesunPrzed(po(p.wpis), po(p.wzgledem));
    } else {
      lista_.przesunZa(po(p.wpis), po(p.wzgledem));
    }
    EXPECT_EQ(kolejnosc(), p.wynik);
  }
  // A card outside the list, whether moved or used as the anchor, leaves the order unchanged.
  Wpis obcy(99, lista_, U"X");
  lista_.przesunPrzed(&obcy, po(U"A"));
  lista_.przesunZa(po(U"A"), &obcy);
  EXPECT_EQ(kolejnosc(), "ABCD");
}

TEST_F(GlobalnaListaWpisowTest, NewCardGoesToTheConfiguredEndAndIsNumberedAfterTheNotification) {
  // New cards go to the top here, which the check on wpis(0) confirms.
  dokument_.ustawienia.pozycjaNowych = PozycjaWstawiania::POCZATEK;
  cztery();
  std::vector<std::uint64_t> numery;
  const tk::Connection polaczenie =
      lista_.zmienionoLiczbeWpisow.connect([&](std::uint64_t) { numery.push_back(lista_.wpis(0)->numer()); });
  Wpis* nowy = lista_.utworzWpis(50, 60);
  EXPECT_EQ(lista_.wpis(0), nowy);
  EXPECT_EQ(numery, std::vector<std::uint64_t>{0});
  EXPECT_EQ(nowy->numer(), 60u);
  EXPECT_EQ(nowy->id(), 50u);
  EXPECT_EQ(nowy->status(), 1u);
}

TEST_F(GlobalnaListaWpisowTest, FindSumsAndTypeCounts) {
  Wpis* a = dokument_.zarejestrujNowyWpis(&lista_);
  // By the estimate points, a has estimate 5 and current 2, and b has 0 and 8, so the current sum
  // is 2 + 8 = 10.
  a->ustawOszacowanie(32);
  a->ustawAktualneOszacowanie(8);
  a->ustawTyp(1);
  Wpis* b = dokument_.zarejestrujNowyWpis(&lista_);
  b->ustawOszacowanie(1);
  b->ustawAktualneOszacowanie(64);
  b->ustawTyp(4);
  EXPECT_EQ(lista_.sumaOszacowan(), 5);
  EXPECT_EQ(lista_.sumaAktualnychOszacowan(), 10);
  EXPECT_EQ(lista_.sumaPozostalychOszacowan(), 10);
  EXPECT_EQ(lista_.sumaMaksymalnychOszacowan(), 13);
  EXPECT_EQ(lista_.sumaWykonanychOszacowan(), 3);
  EXPECT_EQ(lista_.liczbaWpisowTypu(0), 0);
  // The type argument acts as a mask: 3 covers type 1 (a only), 5 covers types 1 and 4 (both
  // cards), and 0 covers none.
  EXPECT_EQ(lista_.liczbaWpisowTypu(3), 1);
  EXPECT_EQ(lista_.liczbaWpisowTypu(5), 2);
  EXPECT_EQ(lista_.znajdz(b->id()), b);
  EXPECT_EQ(lista_.znajdz(77), nullptr);
  int odwiedzone = 0;
  // kazdy stops at the first nonzero result and returns it: a, visited first, gives 5, so b is
  // never visited.
  EXPECT_EQ(lista_.kazdy([&](Wpis& w) { return ++odwiedzone, w.typ() == 1 ? 5 : 0; }), 5);
  EXPECT_EQ(odwiedzone, 1);
}

TEST_F(GlobalnaListaWpisowTest, FindAfterReorderGivesTheTopMostOfAnId) {
  std::vector<std::u32string> ostrzezenia;
  // Two cards share id 4; znajdz returns the one nearer the top, so moving the second above the
  // first changes the answer.
  lista_.wczytajZJSON(json::parse(R"([{"name": "story", "id": 4, "title": "pierwszy"},
                                      {"name": "story", "id": 4, "title": "drugi"}])"),
                      ostrzezenia, dokument_);
  ASSERT_EQ(lista_.liczba(), 2u);
  EXPECT_EQ(lista_.znajdz(4)->tytul(), U"pierwszy");
  lista_.przesunPrzed(lista_.wpis(1), lista_.wpis(0));
  EXPECT_EQ(lista_.znajdz(4)->tytul(), U"drugi");
}

TEST_F(GlobalnaListaWpisowTest, ReadingWarningsAndSkippedElements) {
  // Each bad element is skipped with one warning: a number instead of an object, a missing name, a
  // name differing only in case, and a missing id.
  const auto tablica = json::parse(R"([5, {"id": 1}, {"name": "Story", "id": 2}, {"name": "story"}])");
  std::vector<std::u32string> ostrzezenia;
  lista_.wczytajZJSON(tablica, ostrzezenia, dokument_);
  EXPECT_EQ(lista_.liczba(), 0u);
  const std::vector<std::u32string> oczekiwane = {
      U"Card type load error - file corrupted!",
      U"No name value/object in card - file corrupted!",
      U"Card load error - invalid value (Story) of name object.",
      U"Card load error - no id.",
  };
  EXPECT_EQ(ostrzezenia, oczekiwane);
}

TEST_F(GlobalnaListaWpisowTest, ReadingKeepsFileOrderWhateverTheSetting) {
  // The top-insertion setting is on, yet reading keeps the file's order.
  dokument_.ustawienia.pozycjaNowych = PozycjaWstawiania::POCZATEK;
  std::vector<std::u32string> ostrzezenia;
  lista_.wczytajZJSON(json::parse(R"([{"name": "story", "id": 1, "title": "A"},
                                      {"name": "story", "id": 2, "title": "B"},
                                      {"name": "story", "id": 1, "title": "C"}])"),
                      ostrzezenia, dokument_);
  EXPECT_EQ(kolejnosc(), "ABC");  // ids are not checked for uniqueness
  EXPECT_TRUE(ostrzezenia.empty());
  // All three cards are written back, including the duplicate id.
  EXPECT_EQ(lista_.zapiszDoJSON().size(), 3u);
}

}  // namespace
}  // namespace velmora
