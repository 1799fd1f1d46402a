/*
 * Checks that a record's history filter, which may keep the texts it builds between calls, answers
 * as a match computed from scratch over the record's seven texts. The fixture fills a document
 * with sixteen records for each of four cards, then adds two project records. porownaj runs every
 * word list against every record with all type masks open and counts the expected hits. The tests
 * repeat the comparison after a first pass, after the program language changes and after card and
 * comment numbers change. Kept texts that went stale would show up as mismatches.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "aktywnosci_testowe.h"
#include "core/aktywnosc.h"
#include "core/dokument.h"
#include "core/flagi_wpisu.h"
#include "core/globalna_lista_aktywnosci.h"
#include "core/komentarz.h"
#include "core/link.h"
#include "core/lista_kontrolna.h"
#include "core/wpis.h"
#include "toolkit/base/utf.h"

namespace velmora {
namespace {

// The word rule of the filter computed from scratch: each word in one of the
// record's seven texts, lower-cased.
bool pasujeWprost(const Aktywnosc& a, const std::vector<std::u32string>& slowa) {
  // The words are not lower-cased, so a word with a capital never matches. An empty word list
  // returns true, and an empty word matches every record because find of an empty string gives 0.
  const std::u32string teksty[] = {a.typJakoTekst(),    a.staraWartoscJakoTekst(), a.nowaWartoscJakoTekst(),
                                   a.numerJakoTekst(),  a.dataJakoTekst(),         a.tekstElementu(),
                                   a.tekstPodelementu()};
  for (const std::u32string& slowo : slowa) {
    bool jest = false;
    // Once one text holds the word, the || stops evaluating, so the remaining texts are not
    // lowered.
    for (const std::u32string& t : teksty) jest = jest || tk::toLower(t).find(slowo) != std::u32string::npos;
    if (!jest) return false;
  }
  return true;
}

// A history of every kind over a few cards, some of them recorded twice.
class FiltrHistoriiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GlobalnaListaAktywnosci& h = dok_.aktywnosci;
    // One time for every record, so the date text is the same across all of them.
    const DataCzas data = *DataCzas::zCzasuLokalnego(2024, 3, 5, 9, 7, 3);
    for (int i = 0; i < 4; ++i) {
      Wpis* w = dok_.zarejestrujNowyWpis(&dok_.listaNowych);
      w->ustawTytul(U"Ekran Logowania " + std::u32string(1, U'A' + i));
      w->ustawOpis(U"Zażółć gęślą jaźń\nsecond line");
      // Each card gets a different single type bit: 1, 2, 4 and 8.
      w->ustawTyp(std::uint64_t{1} << i);
      wpisy_.push_back(w);
      Komentarz* k = dok_.komentarze.utworzKomentarz(w, U"Looks GOOD");
      komentarze_.push_back(k);
      ElementListyKontrolnej* e = w->listaKontrolna().dodajElement(U"Write tests");
      Link* www = dok_.linki.utworzLink(w, wartosc(TypLinku::ADRES_WWW), U"http://example.com", U"Docs");
      Link* plik = dok_.linki.utworzLink(w, wartosc(TypLinku::PLIK_W_FSTORE), U"12/report.pdf", U"report.pdf");
      // Sixteen records per card, including two link additions. With the two project records
      // below, the history holds 66 records.
      h.dodajWpisDodano(data, w);
      h.dodajZmienionoTyp(data, w, 1, 2);
      h.dodajZmienionoTytul(data, w, U"Old Title", w->tytul());
      h.dodajZmienionoOpis(data, w, U"", w->opis());
      h.dodajZmienionoPoczatkoweOszacowanie(data, w, 2, 8);
      h.dodajZmienionoAktualneOszacowanie(data, w, 1, 16);
      h.dodajZmienionoStatus(data, w, 1, 8);
      h.dodajDodanoKomentarz(data, w, k);
      h.dodajDodanoElementListyKontrolnej(data, w, e);
      h.dodajZmienionoTrescElementuListyKontrolnej(data, w, e, U"Write tests", U"Write more tests");
      h.dodajZmienionoZaznaczenieElementuListyKontrolnej(data, w, e, false, true);
      h.dodajUsunietoElementListyKontrolnej(data, w, e);
      h.dodajDodanoLink(data, w, www);
      h.dodajDodanoLink(data, w, plik);
      h.dodajZmienionoNazweLinku(data, w, plik, U"raport.pdf", U"report.pdf");
      h.dodajUsunietoLink(data, w, www);
    }
    h.dodajProjektZmienionoNazwe(data, U"Alpha", U"Beta");
    h.dodajProjektZmienionoOpis(data, U"", U"About it");
  }

  // Every word list of the table against every record, with all masks open;
  // gives how many (record, words) pairs matched.
  int porownaj(const std::vector<std::vector<std::u32string>>& tabela) {
    int trafienia = 0;
    const GlobalnaListaAktywnosci& h = dok_.aktywnosci;
    for (const auto& slowa : tabela) {
      for (std::uint32_t i = 0; i < h.liczba(); ++i) {
        const Aktywnosc& a = *h.aktywnosc(i);
        const bool oczekiwane = pasujeWprost(a, slowa);
        // The message shows only the first word of the list, or nothing for an empty list.
        EXPECT_EQ(a.pasujeDoFiltra(slowa, WSZYSTKIE_TYPY_WPISU, WSZYSTKIE_TYPY_AKTYWNOSCI), oczekiwane)
            << "record " << a.numer() << ", words: " << tk::toUtf8(slowa.empty() ? U"" : slowa[0]) << " ...";
        // The bool adds as 0 or 1.
        trafienia += oczekiwane;
      }
    }
    return trafienia;
  }

  test::JezykProgramu jezyk_{"en"};
  Dokument dok_{nullptr};
  std::vector<Wpis*> wpisy_;
  std::vector<Komentarz*> komentarze_;
};

const std::vector<std::vector<std::u32string>> kSlowa = {
    {},
    {U"started"},
    {U"rozpoczęty"},
    {U"kanban", U"type"},
    {U"#a1"},
    {U"#a17", U"#2"},
    {U"#3:"},
    {U"#c:"},
    {U"2024.03.05 09:07:03"},
    {U"ekran logowania b"},
    {U"zażółć"},
    {U"Zażółć"},  // never lower-cased by the filter: matches nothing
    {U"jaźń\nsecond"},
    {U"line\n#"},
    {U"report.pdf (12/report.pdf)"},
    {U"docs", U"example"},
    {U"write tests / write more"},
    {U"checked"},
    {U"about"},
    {U"project"},
    {U"projekt"},
    {U"\uFFFD"},
    {U""},
    {U"t", U"e", U"s"},
    {U"nothing like this"},
};

TEST_F(FiltrHistoriiTest, KeptTextsGiveTheSameAnswersAsTextsBuiltAnew) {
  // Twice: the first pass builds the kept texts, the second uses them.
  const int trafienia = porownaj(kSlowa);
  // At least one pair must hit; otherwise the equality below would hold trivially with zero.
  EXPECT_GT(trafienia, 0);
  EXPECT_EQ(porownaj(kSlowa), trafienia);
}

TEST_F(FiltrHistoriiTest, KeptTextsFollowTheLanguage) {
  const std::vector<std::vector<std::u32string>> stany = {{U"started"}, {U"rozpoczęty"}};
  porownaj(stany);
  jezyk_.ustaw("pl");
  const int poPolsku = porownaj(stany);
  jezyk_.ustaw("en");
  const int poAngielsku = porownaj(stany);
  EXPECT_GT(poAngielsku, 0);
  EXPECT_GT(poPolsku, 0);
  // Index 6 is the first card's status change from 1 to 8, whose texts name the state in the
  // current language. After switching to Polish, its kept English text must no longer match.
  const Aktywnosc& status = *dok_.aktywnosci.aktywnosc(6);
  EXPECT_TRUE(status.pasujeDoFiltra({U"started"}, WSZYSTKIE_TYPY_WPISU, WSZYSTKIE_TYPY_AKTYWNOSCI));
  jezyk_.ustaw("pl");
  EXPECT_FALSE(status.pasujeDoFiltra({U"started"}, WSZYSTKIE_TYPY_WPISU, WSZYSTKIE_TYPY_AKTYWNOSCI));
  EXPECT_TRUE(status.pasujeDoFiltra({U"rozpoczęty"}, WSZYSTKIE_TYPY_WPISU, WSZYSTKIE_TYPY_AKTYWNOSCI));
}

TEST_F(FiltrHistoriiTest, KeptTextsFollowTheLiveCardAndCommentNumbers) {
  const std::vector<std::vector<std::u32string>> numery = {{U"#1:"}, {U"#41:"}, {U"#c:1\n"}, {U"#c:51"}};
  EXPECT_GT(porownaj(numery), 0);
  // Renumbering card 1 to 41 and its comment to 51 must reach the texts of their records,
  // including those already built by the first porownaj.
  wpisy_[0]->ustawNumer(41);
  komentarze_[0]->ustawNumer(51);
  EXPECT_GT(porownaj(numery), 0);
  EXPECT_GT(porownaj(kSlowa), 0);
  const Aktywnosc& dodano = *dok_.aktywnosci.aktywnosc(0);
  EXPECT_TRUE(dodano.pasujeDoFiltra({U"#41:"}, WSZYSTKIE_TYPY_WPISU, WSZYSTKIE_TYPY_AKTYWNOSCI));
  EXPECT_FALSE(dodano.pasujeDoFiltra({U"#1:"}, WSZYSTKIE_TYPY_WPISU, WSZYSTKIE_TYPY_AKTYWNOSCI));
}

}  // namespace
}  // namespace velmora
