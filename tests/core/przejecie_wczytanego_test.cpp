// A project loaded into a document of its own (as the background load does)
// and taken over by the window's document: the model arrives whole, the
// records belong to their new document, the other is left empty.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "aktywnosci_testowe.h"
#include "core/dokument.h"
#include "core/komentarz.h"
#include "core/link.h"
#include "core/wpis.h"
#include "generator.h"

namespace velmora {
namespace {

// What a document holds, as far as a save and the load's findings show it.
std::string stan(const Dokument& d) {
  const auto& dane = d.daneWczytywania();
  return d.doTekstuJSON() + "\n" + std::to_string(dane.wersjaPliku()) + " " + dane.wersjaProgramu() + " " +
         std::to_string(dane.wczytanoMaxIdWpisu()) + std::to_string(dane.wczytanoMaxNumerWpisu()) + " " +
         std::to_string(d.liczbaWpisow()) + " " + std::to_string(d.komentarze.liczba()) + " " +
         std::to_string(d.linki.liczba()) + " " + std::to_string(d.aktywnosci.liczba()) + " " + d.sciezkaPliku() + " " +
         std::to_string(d.limitWpisowWToku) + " " + std::to_string(d.zmodyfikowany());
}

void sprawdzPrzejecie(const std::string& tekst, const std::string& nazwa) {
  SCOPED_TRACE(nazwa);
  Dokument wczytany(nullptr);
  std::vector<std::u32string> ostrzezenia;
  try {
    wczytany.wczytajZTekstu(tekst, ostrzezenia);
  } catch (const std::exception&) {
    return;  // a refused file never reaches a takeover
  }
  const std::string przed = stan(wczytany);

  Dokument cel(nullptr);
  // Whatever the target held goes.
  cel.zarejestrujNowyWpis(&cel.listaNowych)->ustawTytul(U"stara karta");
  cel.oznaczZmodyfikowany();
  std::uint64_t licznik = 0;
  const tk::Connection polaczenie =
      cel.listaNowych.zmienionoLiczbeWpisow.connect([&](std::uint64_t n) { licznik = n; });
  cel.przejmijWczytany(wczytany);

  EXPECT_EQ(stan(cel), przed);
  EXPECT_EQ(licznik, cel.listaNowych.liczba());
  EXPECT_EQ(wczytany.liczbaWpisow(), 0u);
  EXPECT_EQ(wczytany.komentarze.liczba(), 0u);
  EXPECT_EQ(wczytany.linki.liczba(), 0u);
  EXPECT_EQ(wczytany.aktywnosci.liczba(), 0u);
  for (GlobalnaListaWpisow* lista : {&cel.listaArchiwum, &cel.listaZrobionych, &cel.listaWToku,
                                     &cel.listaZaakceptowanych, &cel.listaNowych, &cel.listaUsunietych}) {
    for (std::size_t i = 0; i < lista->liczba(); ++i) {
      Wpis* w = lista->wpis(i);
      ASSERT_EQ(w->lista(), lista);
      ASSERT_EQ(w->dokument(), &cel);
      ASSERT_EQ(cel.znajdzWpis(w->id()) != nullptr, true);
    }
  }
  cel.komentarze.kazdy([&](Komentarz& k) {
    EXPECT_TRUE(k.wpis() == nullptr || k.wpis()->dokument() == &cel);
    return 0;
  });
  cel.linki.kazdy([&](Link& l) {
    EXPECT_TRUE(l.wpis() == nullptr || l.wpis()->dokument() == &cel);
    return 0;
  });
  // The counters came along: the next card gets the numbers the loaded
  // project would have given it.
  Dokument porownanie(nullptr);
  std::vector<std::u32string> inne;
  porownanie.wczytajZTekstu(tekst, inne);
  const Wpis* nowy = cel.zarejestrujNowyWpis(&cel.listaNowych);
  const Wpis* oczekiwany = porownanie.zarejestrujNowyWpis(&porownanie.listaNowych);
  EXPECT_EQ(nowy->id(), oczekiwany->id());
  EXPECT_EQ(nowy->numer(), oczekiwany->numer());
  EXPECT_EQ(cel.komentarze.nastepnyId(), porownanie.komentarze.nastepnyId());
  EXPECT_EQ(cel.aktywnosci.nastepnyId(), porownanie.aktywnosci.nastepnyId());
}

TEST(PrzejecieWczytanegoTest, EveryFixtureArrivesWhole) {
  test::JezykProgramu jezyk;
  EXPECT_GT(test::dlaKazdegoProjektuDanych(
                [](const std::string& tekst, const std::string& nazwa) { sprawdzPrzejecie(tekst, nazwa); }),
            30);
}

TEST(PrzejecieWczytanegoTest, AGeneratedProjectArrivesWhole) {
  test::JezykProgramu jezyk;
  Dokument zrodlo(nullptr);
  ParametryGeneratora p;
  p.liczbaWpisow = 300;
  p.liczbaKomentarzy = 600;
  p.liczbaLinkow = 150;
  p.liczbaAktywnosci = 3000;
  wygenerujProjekt(zrodlo, p);
  sprawdzPrzejecie(zrodlo.doTekstuJSON(), "generated");
}

TEST(PrzejecieWczytanegoTest, TheLoadReportsRisingProgressAndCanBeAbandoned) {
  test::JezykProgramu jezyk;
  Dokument zrodlo(nullptr);
  ParametryGeneratora p;
  p.liczbaWpisow = 50;
  p.liczbaKomentarzy = 50;
  p.liczbaLinkow = 10;
  p.liczbaAktywnosci = 100;
  wygenerujProjekt(zrodlo, p);
  const std::string tekst = zrodlo.doTekstuJSON();

  Dokument d(nullptr);
  std::vector<int> postep;
  d.postepWczytywania = [&](int procent) { postep.push_back(procent); };
  std::vector<std::u32string> ostrzezenia;
  d.wczytajZTekstu(tekst, ostrzezenia);
  ASSERT_GE(postep.size(), 5u);
  for (std::size_t i = 1; i < postep.size(); ++i) EXPECT_GT(postep[i], postep[i - 1]);
  EXPECT_LT(postep.back(), 100);

  // A report that throws ends the load as an error does: an empty project.
  struct Dosc {};
  d.postepWczytywania = [](int procent) {
    if (procent >= 50) throw Dosc{};
  };
  EXPECT_THROW(d.wczytajZTekstu(tekst, ostrzezenia), Dosc);
  EXPECT_EQ(d.liczbaWpisow(), 0u);
  EXPECT_EQ(d.aktywnosci.liczba(), 0u);
}

}  // namespace
}  // namespace velmora
