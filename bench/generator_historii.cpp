/*
 * Gives a project of cards a history of realistic size, the same for the same parameters. Its
 * random stream is seeded with ziarno + 1, apart from the card generator's, and the history's
 * clock starts at a fixed second and only moves forward. The lambda pelna is tested before each
 * record, so no phase adds a record once the wanted count is reached.
 */
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "core/dokument.h"
#include "core/globalna_lista_aktywnosci.h"
#include "core/komentarz.h"
#include "core/link.h"
#include "core/lista_kontrolna.h"
#include "generator.h"

namespace velmora {

namespace {

// Makes texts such as "Uwaga qk 417": the prefix, two random lower-case letters and a number below
// 1000, which is drawn first.
std::u32string tekst(std::mt19937_64& los, const char32_t* przedrostek) {
  const std::string liczba = std::to_string(los() % 1000);
  std::u32string t(przedrostek);
  t += U' ';
  t += static_cast<char32_t>(U'a' + los() % 26);
  t += static_cast<char32_t>(U'a' + los() % 26);
  t += U' ';
  t.append(liczba.begin(), liczba.end());
  return t;
}

}  // namespace

// Comments up to the wanted count, some links, then the history: every card,
// comment and checklist item added, and the other kinds of change drawn at
// random until the wanted number of records.
void wygenerujHistorie(Dokument& d, const ParametryGeneratora& p) {
  std::mt19937_64 los(p.ziarno + 1);
  std::vector<Wpis*> wpisy;
  for (auto* lista : {&d.listaArchiwum, &d.listaZrobionych, &d.listaWToku, &d.listaZaakceptowanych, &d.listaNowych,
                      &d.listaUsunietych}) {
    lista->kazdy([&](Wpis& w) {
      wpisy.push_back(&w);
      return 0;
    });
  }
  // An empty project gets no history, since losowy takes a modulo by the card count.
  if (wpisy.empty()) return;
  // Sorting by id fixes the order of the first records and of the draws, whatever list each card
  // sits in.
  std::sort(wpisy.begin(), wpisy.end(), [](const Wpis* a, const Wpis* b) { return a->id() < b->id(); });
  auto losowy = [&] { return wpisy[los() % wpisy.size()]; };

  while (d.komentarze.liczba() < p.liczbaKomentarzy) d.komentarze.utworzKomentarz(losowy(), tekst(los, U"Uwaga"));
  std::vector<Link*> linki;
  for (std::uint32_t i = 0; i < p.liczbaLinkow; ++i) {
    // Every fourth link (i = 0, 4, 8, ...) is a file path with a letter from i % 26 and no
    // description; the others are web addresses with a description.
    const bool plik = i % 4 == 0;
    const std::u32string cel = plik ? U"12/raport " + std::u32string(1, U'a' + i % 26) + U".pdf"
                                    : U"https://example.com/zadanie/" + tekst(los, U"x");
    linki.push_back(d.linki.utworzLink(losowy(), plik ? 32 : 1, cel, plik ? U"" : U"Opis zadania"));
  }

  GlobalnaListaAktywnosci& h = d.aktywnosci;
  std::int64_t sekundy = 1'600'000'000;
  auto chwila = [&] {
    // Each record comes 1 to 600 seconds after the one before.
    sekundy += 1 + static_cast<std::int64_t>(los() % 600);
    return *DataCzas::zSekundUnix(sekundy);
  };
  auto pelna = [&] { return h.liczba() >= p.liczbaAktywnosci; };
  for (Wpis* w : wpisy) {
    if (pelna()) return;
    h.dodajWpisDodano(chwila(), w);
  }
  d.komentarze.kazdy([&](Komentarz& k) {
    if (pelna()) return 1;
    h.dodajDodanoKomentarz(chwila(), k.wpis(), &k);
    return 0;
  });
  for (Wpis* w : wpisy) {
    // Stops inside a card when full; the later cards' loops then end at once.
    for (std::size_t e = 0; e < w->listaKontrolna().liczba() && !pelna(); ++e) {
      h.dodajDodanoElementListyKontrolnej(chwila(), w, w->listaKontrolna().element(e));
    }
  }
  for (Link* l : linki) {
    if (pelna()) return;
    h.dodajDodanoLink(chwila(), l->wpis(), l);
  }
  static constexpr std::uint64_t kFlagi[] = {1, 2, 4, 8, 16, 32, 64};
  while (!pelna()) {
    Wpis* w = losowy();
    const DataCzas data = chwila();
    // Cases 5 and 6 both log a status change, so it comes twice as often as any other single kind;
    // 11 takes the default, a project name or description change.
    switch (los() % 12) {
      case 0:
        // These calls only log changes and leave the card's fields as they are; the old value is
        // always the current one.
        h.dodajZmienionoTyp(data, w, 1 + los() % 2, w->typ());
        break;
      case 1:
        h.dodajZmienionoTytul(data, w, tekst(los, U"Tytuł"), w->tytul());
        break;
      case 2:
        h.dodajZmienionoOpis(data, w, tekst(los, U"Opis"), w->opis());
        break;
      case 3:
        h.dodajZmienionoPoczatkoweOszacowanie(data, w, kFlagi[los() % 7], w->oszacowanie());
        break;
      case 4:
        h.dodajZmienionoAktualneOszacowanie(data, w, kFlagi[los() % 7], w->aktualneOszacowanie());
        break;
      case 5:
      case 6:
        h.dodajZmienionoStatus(data, w, 1, w->status());
        break;
      case 7:
        if (w->listaKontrolna().liczba() > 0) {
          ElementListyKontrolnej* e = w->listaKontrolna().element(los() % w->listaKontrolna().liczba());
          // The new state is the opposite of the item's current one.
          h.dodajZmienionoZaznaczenieElementuListyKontrolnej(data, w, e, !e->zaznaczony(), e->zaznaczony());
        }
        break;
      case 8:
        if (w->listaKontrolna().liczba() > 0) {
          ElementListyKontrolnej* e = w->listaKontrolna().element(los() % w->listaKontrolna().liczba());
          h.dodajZmienionoTrescElementuListyKontrolnej(data, w, e, tekst(los, U"Krok"), e->tekst());
        }
        break;
      case 9:
        if (!linki.empty()) {
          Link* l = linki[los() % linki.size()];
          h.dodajZmienionoNazweLinku(data, l->wpis(), l, tekst(los, U"Nazwa"), l->nazwa());
        }
        break;
      case 10:
        // A card with no checklist logs a link removal instead; with no links either, this draw
        // adds no record and the loop draws again.
        if (w->listaKontrolna().liczba() > 0) {
          h.dodajUsunietoElementListyKontrolnej(data, w, w->listaKontrolna().element(0));
        } else if (!linki.empty()) {
          Link* l = linki[los() % linki.size()];
          h.dodajUsunietoLink(data, l->wpis(), l);
        }
        break;
      default:
        if (los() % 2 == 0) {
          h.dodajProjektZmienionoNazwe(data, d.nazwa(), d.nazwa());
        } else {
          h.dodajProjektZmienionoOpis(data, d.opis(), d.opis());
        }
        break;
    }
  }
}

}  // namespace velmora
