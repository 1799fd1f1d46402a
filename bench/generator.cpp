/*
 * Fills a document with a synthetic project for the benchmarks, the same one for the same
 * parameters. One mt19937_64 seeded from ziarno makes every choice, so adding, removing or
 * reordering a draw changes every card after it. wygenerujProjekt draws each card's fields,
 * checklist and comments, with texts from zdanie, then leaves the history to wygenerujHistorie.
 * zaladujTabeleAngielska points the translator at the string files of the source tree.
 */
#include "generator.h"

#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "core/dokument.h"
#include "core/flagi_wpisu_kody.h"
#include "toolkit/base/translator.h"
#include "toolkit/base/utf.h"

namespace velmora {

namespace {

// Polish words, several with non-ASCII letters, and English ones; all 64 start with an ASCII
// letter.
constexpr const char32_t* kSlowa[] = {
    U"login",      U"strona",  U"błąd",        U"serwer",  U"baza",    U"klient",  U"raport",     U"eksport",
    U"import",     U"okno",    U"przycisk",    U"menu",    U"ikona",   U"motyw",   U"czcionka",   U"plik",
    U"folder",     U"link",    U"komentarz",   U"karta",   U"lista",   U"filtr",   U"statystyka", U"wydanie",
    U"test",       U"build",   U"deploy",      U"cache",   U"zapis",   U"odczyt",  U"użytkownik", U"hasło",
    U"sesja",      U"token",   U"api",         U"widok",   U"szablon", U"kolumna", U"tablica",    U"projekt",
    U"ustawienia", U"język",   U"tłumaczenie", U"pomoc",   U"zrzut",   U"wykres",  U"kolejka",    U"zadanie",
    U"payment",    U"invoice", U"checkout",    U"profile", U"search",  U"upload",  U"download",   U"refactor",
    U"migrate",    U"schema",  U"index",       U"query",   U"timeout", U"retry",   U"logging",    U"metrics",
};
constexpr std::size_t kLiczbaSlow = std::size(kSlowa);

std::u32string zdanie(std::mt19937_64& los, std::uint32_t slowa) {
  std::u32string t;
  for (std::uint32_t i = 0; i < slowa; ++i) {
    if (i > 0) t += U' ';
    // 64 entries divide 2^64 evenly, so the modulo draw favours no word.
    t += kSlowa[los() % kLiczbaSlow];
  }
  // Upper-cases an ASCII lower-case first letter by subtracting 32 ('l' becomes 'L'); an empty
  // sentence, made when zero words are asked for, is left as it is.
  if (!t.empty()) t[0] = tk::toLower(t[0]) == t[0] && t[0] < 128 ? t[0] - 32 : t[0];
  return t;
}

}  // namespace

void wygenerujProjekt(Dokument& d, const ParametryGeneratora& p) {
  d.nowyProjekt();
  std::mt19937_64 los(p.ziarno);
  d.ustawNazwe(U"Projekt testowy");
  d.ustawOpis(zdanie(los, 20));
  static constexpr std::uint64_t kStatusy[] = {STATUS_NOWY,       STATUS_DO_OSZACOWANIA, STATUS_NIEROZPOCZETY,
                                               STATUS_ROZPOCZETY, STATUS_DO_WERYFIKACJI, STATUS_DO_DOSTARCZENIA,
                                               STATUS_ZAKONCZONY, STATUS_USUNIETY,       STATUS_ZARCHIWIZOWANY};
  static constexpr std::uint64_t kTypy[] = {1, 2, 4, 8, 16, 32};
  static constexpr std::uint64_t kOszacowania[] = {1, 2, 4, 8, 16, 32, 64};
  for (std::uint32_t i = 0; i < p.liczbaWpisow; ++i) {
    const std::uint64_t status = kStatusy[los() % std::size(kStatusy)];
    Wpis* w = d.zarejestrujNowyWpis(d.listaDlaStatusu(status));
    w->ustawStatus(status);
    w->ustawTyp(kTypy[los() % std::size(kTypy)]);
    w->ustawOszacowanie(kOszacowania[los() % std::size(kOszacowania)]);
    w->ustawAktualneOszacowanie(kOszacowania[los() % std::size(kOszacowania)]);
    // los() % 5 + 1 gives titles of 1 to 5 words with the defaults; descriptions take 0 to
    // slowaOpisu words.
    w->ustawTytul(zdanie(los, 1 + static_cast<std::uint32_t>(los() % p.slowaTytulu)));
    w->ustawOpis(zdanie(los, static_cast<std::uint32_t>(los() % (p.slowaOpisu + 1))));
    // Creation and modification share one drawn moment between 1,600,000,000 and 1,699,999,999
    // Unix seconds.
    const auto data = DataCzas::zSekundUnix(1'600'000'000 + static_cast<std::int64_t>(los() % 100'000'000));
    w->ustawDateUtworzenia(*data);
    w->ustawDateModyfikacji(*data);
    // The modulo by max + 1 makes the bound inclusive, 0 to 6 items with the defaults; each item
    // is ticked on an even draw.
    const auto elementy = static_cast<std::uint32_t>(los() % (p.maksElementowListy + 1));
    for (std::uint32_t e = 0; e < elementy; ++e) {
      w->listaKontrolna().dodajElement(zdanie(los, 3))->ustawZaznaczenie(los() % 2 == 0);
    }
    const auto komentarze = static_cast<std::uint32_t>(los() % (p.maksKomentarzy + 1));
    for (std::uint32_t k = 0; k < komentarze; ++k) d.komentarze.utworzKomentarz(w, zdanie(los, 12));
  }
  wygenerujHistorie(d, p);
}

void zaladujTabeleAngielska() {
  const std::string sciezka = std::string(VELMORA_SOURCE_DIR) + "/res/i18n/";
  // The lambda keeps its own copy of the path, so it stays valid after this function returns; a
  // file that cannot be opened yields nullopt.
  tk::Translator::instance().setTableSource([sciezka](const std::string& nazwa) -> std::optional<std::string> {
    std::ifstream plik(sciezka + nazwa, std::ios::binary);
    if (!plik) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(plik), {});
  });
  tk::Translator::instance().setLanguage("en");
}

}  // namespace velmora
