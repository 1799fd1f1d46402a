/*
 * Keeps the project's history of changes as one list of owned records. Live edits go through the
 * dodaj methods, which turn away a missing card or target before moving any counter, take the next
 * id, and then let zarejestruj append the record, give it the next number and file it with its
 * card. Loading reads both counters and then the items. While the items are read, lookup maps
 * built from the document answer the searches, and the counters end no lower than the highest id
 * and number found. przejmij and wyczysc keep the records and the counters in step.
 */
#include "core/globalna_lista_aktywnosci.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/dokument.h"
#include "core/globalna_lista_komentarzy.h"
#include "core/globalna_lista_linkow.h"
#include "core/globalna_lista_wpisow.h"
#include "core/komentarz.h"
#include "core/link.h"
#include "core/narzedzia.h"
#include "core/wpis.h"
#include "toolkit/base/translator.h"

namespace velmora {

// Lookup tables for one load: a file of 100,000 activities over 10,000 cards
// would otherwise search the card lists once per record. Each keeps the first
// match in the order the plain searches use.
struct GlobalnaListaAktywnosci::Indeksy {
  // Each map goes from id to object and borrows its pointers from the document; they only mean
  // something while the load that built them runs.
  std::unordered_map<std::uint64_t, Wpis*> wpisy;
  std::unordered_map<std::uint64_t, Komentarz*> komentarze;
  std::unordered_map<std::uint64_t, Link*> linki;
};

// Room for 1000 records up front; this only saves reallocations and sets no limit on the count.
GlobalnaListaAktywnosci::GlobalnaListaAktywnosci(Dokument& dokument) : dokument_(dokument) {
  aktywnosci_.reserve(1000);
}

// Destroying the list destroys every record it owns, while cards filed with them hold only raw
// pointers to those records.
GlobalnaListaAktywnosci::~GlobalnaListaAktywnosci() { wyczysc(); }

std::uint32_t GlobalnaListaAktywnosci::liczba() const { return static_cast<std::uint32_t>(aktywnosci_.size()); }

// There is no range check, so indeks must be below liczba().
Aktywnosc* GlobalnaListaAktywnosci::aktywnosc(std::uint32_t indeks) const { return aktywnosci_[indeks].get(); }

// The record must already carry its id, and this gives it its number. Pushing into the vector
// moves only the unique_ptr, so wynik stays valid as the list grows. Example: with maxNumer_ at 4
// the record becomes number 5 and the counter stays at 5.
template <typename T>
T* GlobalnaListaAktywnosci::zarejestruj(std::unique_ptr<T> aktywnosc, Wpis* wpis) {
  T* wynik = aktywnosc.get();
  aktywnosci_.push_back(std::move(aktywnosc));
  wynik->ustawNumer(++maxNumer_);
  // Project records pass no card, so they live only in this list.
  if (wpis != nullptr) wpis->dodajAktywnosc(wynik);
  return wynik;
}

AktywnoscWpisDodano* GlobalnaListaAktywnosci::dodajWpisDodano(const DataCzas& data, Wpis* wpis) {
  // The null test runs before ++maxId_ is evaluated in the arguments, so a rejected call leaves
  // the id counter unchanged. Every card method below follows this pattern; with both counters at
  // 9, a successful call gives id 10 and number 10.
  if (wpis == nullptr) return nullptr;
  return zarejestruj(std::make_unique<AktywnoscWpisDodano>(++maxId_, data, wpis), wpis);
}

AktywnoscWpisZmienionoTyp* GlobalnaListaAktywnosci::dodajZmienionoTyp(const DataCzas& data, Wpis* wpis,
                                                                      std::uint64_t staryTyp, std::uint64_t nowyTyp) {
  if (wpis == nullptr) return nullptr;
  return zarejestruj(std::make_unique<AktywnoscWpisZmienionoTyp>(++maxId_, data, wpis, staryTyp, nowyTyp), wpis);
}

AktywnoscWpisZmienionoTytul* GlobalnaListaAktywnosci::dodajZmienionoTytul(const DataCzas& data, Wpis* wpis,
                                                                          const std::u32string& staryTytul,
                                                                          const std::u32string& nowyTytul) {
  if (wpis == nullptr) return nullptr;
  return zarejestruj(std::make_unique<AktywnoscWpisZmienionoTytul>(++maxId_, data, wpis, staryTytul, nowyTytul), wpis);
}

AktywnoscWpisZmienionoOpis* GlobalnaListaAktywnosci::dodajZmienionoOpis(const DataCzas& data, Wpis* wpis,
                                                                        const std::u32string& staryOpis,
                                                                        const std::u32string& nowyOpis) {
  if (wpis == nullptr) return nullptr;
  return zarejestruj(std::make_unique<AktywnoscWpisZmienionoOpis>(++maxId_, data, wpis, staryOpis, nowyOpis), wpis);
}

AktywnoscWpisZmienionoPoczatkoweOszacowanie* GlobalnaListaAktywnosci::dodajZmienionoPoczatkoweOszacowanie(
    const DataCzas& data, Wpis* wpis, std::uint64_t stareOszacowanie, std::uint64_t noweOszacowanie) {
  if (wpis == nullptr) return nullptr;
  return zarejestruj(std::make_unique<AktywnoscWpisZmienionoPoczatkoweOszacowanie>(++maxId_, data, wpis,
                                                                                   stareOszacowanie, noweOszacowanie),
                     wpis);
}

AktywnoscWpisZmienionoAktualneOszacowanie* GlobalnaListaAktywnosci::dodajZmienionoAktualneOszacowanie(
    const DataCzas& data, Wpis* wpis, std::uint64_t stareOszacowanie, std::uint64_t noweOszacowanie) {
  if (wpis == nullptr) return nullptr;
  return zarejestruj(std::make_unique<AktywnoscWpisZmienionoAktualneOszacowanie>(++maxId_, data, wpis, stareOszacowanie,
                                                                                 noweOszacowanie),
                     wpis);
}

AktywnoscWpisZmienionoStatus* GlobalnaListaAktywnosci::dodajZmienionoStatus(const DataCzas& data, Wpis* wpis,
                                                                            std::uint64_t staryStatus,
                                                                            std::uint64_t nowyStatus) {
  if (wpis == nullptr) return nullptr;
  return zarejestruj(std::make_unique<AktywnoscWpisZmienionoStatus>(++maxId_, data, wpis, staryStatus, nowyStatus),
                     wpis);
}

AktywnoscWpisDodanoKomentarz* GlobalnaListaAktywnosci::dodajDodanoKomentarz(const DataCzas& data, Wpis* wpis,
                                                                            Komentarz* komentarz) {
  // Both the card and the comment must be given; either one alone records nothing.
  if (wpis == nullptr || komentarz == nullptr) return nullptr;
  return zarejestruj(std::make_unique<AktywnoscWpisDodanoKomentarz>(++maxId_, data, wpis, komentarz), wpis);
}

AktywnoscWpisZmienionoZaznaczenieElementListyKontrolnej*
GlobalnaListaAktywnosci::dodajZmienionoZaznaczenieElementuListyKontrolnej(const DataCzas& data, Wpis* wpis,
                                                                          ElementListyKontrolnej* element,
                                                                          bool stareZaznaczenie, bool noweZaznaczenie) {
  // The item is passed on by reference, so a null item has to be turned away before the
  // dereference.
  if (wpis == nullptr || element == nullptr) return nullptr;
  return zarejestruj(std::make_unique<AktywnoscWpisZmienionoZaznaczenieElementListyKontrolnej>(
                         ++maxId_, data, wpis, *element, stareZaznaczenie, noweZaznaczenie),
                     wpis);
}

AktywnoscWpisUsunietoElementListyKontrolnej* GlobalnaListaAktywnosci::dodajUsunietoElementListyKontrolnej(
    const DataCzas& data, Wpis* wpis, ElementListyKontrolnej* element) {
  if (wpis == nullptr || element == nullptr) return nullptr;
  return zarejestruj(std::make_unique<AktywnoscWpisUsunietoElementListyKontrolnej>(++maxId_, data, wpis, *element),
                     wpis);
}

AktywnoscWpisZmienionoTrescElementListyKontrolnej* GlobalnaListaAktywnosci::dodajZmienionoTrescElementuListyKontrolnej(
    const DataCzas& data, Wpis* wpis, ElementListyKontrolnej* element, const std::u32string& staryTekst,
    const std::u32string& nowyTekst) {
  if (wpis == nullptr || element == nullptr) return nullptr;
  return zarejestruj(std::make_unique<AktywnoscWpisZmienionoTrescElementListyKontrolnej>(++maxId_, data, wpis, *element,
                                                                                         staryTekst, nowyTekst),
                     wpis);
}

AktywnoscWpisDodanoElementListyKontrolnej* GlobalnaListaAktywnosci::dodajDodanoElementListyKontrolnej(
    const DataCzas& data, Wpis* wpis, ElementListyKontrolnej* element) {
  if (wpis == nullptr || element == nullptr) return nullptr;
  return zarejestruj(std::make_unique<AktywnoscWpisDodanoElementListyKontrolnej>(++maxId_, data, wpis, *element), wpis);
}

AktywnoscWpisDodanoLink* GlobalnaListaAktywnosci::dodajDodanoLink(const DataCzas& data, Wpis* wpis, Link* link) {
  if (wpis == nullptr || link == nullptr) return nullptr;
  return zarejestruj(std::make_unique<AktywnoscWpisDodanoLink>(++maxId_, data, wpis, link), wpis);
}

AktywnoscWpisUsunietoLink* GlobalnaListaAktywnosci::dodajUsunietoLink(const DataCzas& data, Wpis* wpis, Link* link) {
  if (wpis == nullptr || link == nullptr) return nullptr;
  return zarejestruj(std::make_unique<AktywnoscWpisUsunietoLink>(++maxId_, data, wpis, link), wpis);
}

AktywnoscWpisZmieninoNazweLinku* GlobalnaListaAktywnosci::dodajZmienionoNazweLinku(const DataCzas& data, Wpis* wpis,
                                                                                   Link* link,
                                                                                   const std::u32string& staraNazwa,
                                                                                   const std::u32string& nowaNazwa) {
  if (wpis == nullptr || link == nullptr) return nullptr;
  return zarejestruj(
      std::make_unique<AktywnoscWpisZmieninoNazweLinku>(++maxId_, data, wpis, link, staraNazwa, nowaNazwa), wpis);
}

AktywnoscProjektZmienionoNazwe* GlobalnaListaAktywnosci::dodajProjektZmienionoNazwe(const DataCzas& data,
                                                                                    const std::u32string& staraNazwa,
                                                                                    const std::u32string& nowaNazwa) {
  // Project records have nothing to check and always produce a record.
  return zarejestruj(std::make_unique<AktywnoscProjektZmienionoNazwe>(++maxId_, data, staraNazwa, nowaNazwa), nullptr);
}

AktywnoscProjektZmienionoOpis* GlobalnaListaAktywnosci::dodajProjektZmienionoOpis(const DataCzas& data,
                                                                                  const std::u32string& staryOpis,
                                                                                  const std::u32string& nowyOpis) {
  return zarejestruj(std::make_unique<AktywnoscProjektZmienionoOpis>(++maxId_, data, staryOpis, nowyOpis), nullptr);
}

void GlobalnaListaAktywnosci::przejmij(GlobalnaListaAktywnosci& inna) {
  // Taking from itself would clear its own records first, so it returns at once.
  if (&inna == this) return;
  wyczysc();
  indeksy_.reset();
  // After wyczysc this vector is empty, so the swap takes the other's records and leaves it the
  // empty vector. Example: this holds 3 records and the other holds 7 with maxId_ 40; afterwards
  // this holds the 7 with maxId_ 40, and the other is empty with both counters at 0.
  aktywnosci_.swap(inna.aktywnosci_);
  maxId_ = inna.maxId_;
  maxNumer_ = inna.maxNumer_;
  inna.wyczysc();
}

void GlobalnaListaAktywnosci::wyczysc() {
  // Dropping the maps sends later lookups to the document's own searches.
  indeksy_.reset();
  aktywnosci_.clear();
  maxId_ = 0;
  maxNumer_ = 0;
}

// This is a pre-increment, so after wyczysc the first value handed out is 1 and the counter always
// equals the last value handed out.
std::uint64_t GlobalnaListaAktywnosci::nastepnyId() { return ++maxId_; }

std::uint64_t GlobalnaListaAktywnosci::nastepnyNumer() { return ++maxNumer_; }

void GlobalnaListaAktywnosci::zapiszDoJSON(nlohmann::json& wynik) const {
  // Assignment replaces whatever wynik held with the tree that drzewoZapisu builds by running
  // zapisz.
  wynik = drzewoZapisu([this](PisarzJson& p) { zapisz(p); });
}

void GlobalnaListaAktywnosci::zapisz(PisarzJson& p) const {
  p.otworzObiekt();
  // Written order is items first, then the two counters.
  p.kluczeWKolejnosci();
  p.klucz("items");
  p.otworzTablice();
  // Records are written in list order, and each record's own zapisz decides its fields.
  for (const auto& aktywnosc : aktywnosci_) aktywnosc->zapisz(p);
  p.zamknijTablice();
  p.pole("max_activity_id", maxId_);
  p.pole("max_activity_number", maxNumer_);
  p.zamknijObiekt();
}

void GlobalnaListaAktywnosci::wczytajZJSON(const WezelJson& sekcja, std::vector<std::u32string>& ostrzezenia,
                                           Dokument& dokument) {
  // The counters are read straight into the members. A missing one is noted in the document's load
  // data and reported as a warning, but loading goes on.
  const bool wczytanoId = Narzedzia::odczytajLiczbeDluga(sekcja, "max_activity_id", maxId_);
  const bool wczytanoNumer = Narzedzia::odczytajLiczbeDluga(sekcja, "max_activity_number", maxNumer_);
  dokument.daneWczytywania().wczytanoMaxIdAktywnosci = wczytanoId;
  dokument.daneWczytywania().wczytanoMaxNumerAktywnosci = wczytanoNumer;
  if (!wczytanoId) ostrzezenia.push_back(tk::tr("ACTIVITYGLIST_JSON_LOAD_ERROR_NO_MAX_ACTIVITY_ID"));
  if (!wczytanoNumer) ostrzezenia.push_back(tk::tr("ACTIVITYGLIST_JSON_LOAD_ERROR_NO_MAX_ACTIVITY_NUMBER"));

  const WezelJson items = sekcja.znajdz("items");
  // Without an items array, the counters are all that is read and no maps are built.
  if (!items.czyTablica()) return;

  // The maps are built before any record is read, because records resolve their card, comment and
  // link ids through znajdzWpis, znajdzKomentarz and znajdzLink as they load.
  indeksy_ = std::make_unique<Indeksy>();
  // The lists are walked in this order with try_emplace, which leaves an id already present alone,
  // so when two cards share an id the one met first here wins.
  for (GlobalnaListaWpisow* lista : {&dokument.listaNowych, &dokument.listaZaakceptowanych, &dokument.listaWToku,
                                     &dokument.listaZrobionych, &dokument.listaArchiwum, &dokument.listaUsunietych}) {
    lista->kazdy([this](Wpis& wpis) {
      indeksy_->wpisy.try_emplace(wpis.id(), &wpis);
      return 0;
    });
  }
  dokument.komentarze.kazdy([this](Komentarz& komentarz) {
    indeksy_->komentarze.try_emplace(komentarz.id(), &komentarz);
    return 0;
  });
  dokument.linki.kazdy([this](Link& link) {
    indeksy_->linki.try_emplace(link.id(), &link);
    return 0;
  });

  // The reservation adds to any records already present rather than assuming the list is empty.
  aktywnosci_.reserve(aktywnosci_.size() + items.rozmiar());
  std::uint64_t najwyzszyId = 0;
  std::uint64_t najwyzszyNumer = 0;
  // The activities are the bulk of a file and are read last: their part of
  // the parsed text goes as they are read.
  ZwalniaczTasmy zwalniacz(items);
  for (auto it = items.begin(), koniec = items.end(); it != koniec; ++it) {
    zwalniacz.przed(it);
    const WezelJson item = *it;
    // An element that is not an object is skipped with a warning, and nothing is counted for it.
    if (!item.czyObiekt()) {
      ostrzezenia.push_back(tk::tr("ACTIVITYGLIST_JSON_LOAD_ERROR_UNEXPECTED_ELEMENT_TYPE"));
      continue;
    }
    // Loaded records keep the id and number from the file and do not pass through zarejestruj; a
    // null result is simply dropped.
    if (std::unique_ptr<Aktywnosc> aktywnosc = utworzAktywnoscZJSON(item, ostrzezenia, dokument)) {
      najwyzszyId = std::max(najwyzszyId, aktywnosc->id());
      najwyzszyNumer = std::max(najwyzszyNumer, aktywnosc->numer());
      aktywnosci_.push_back(std::move(aktywnosc));
    }
  }
  // Without the maps, later lookups go back to the document, which also sees cards, comments and
  // links created after the load.
  indeksy_.reset();
  // A file whose counters lag behind its records would otherwise hand out
  // ids and numbers that old records already carry.
  maxId_ = std::max(maxId_, najwyzszyId);
  maxNumer_ = std::max(maxNumer_, najwyzszyNumer);
}

std::unique_ptr<Aktywnosc> GlobalnaListaAktywnosci::utworzAktywnoscZJSON(const WezelJson& item,
                                                                         std::vector<std::u32string>& ostrzezenia,
                                                                         Dokument& dokument) {
  std::uint64_t typ = 0;
  // The type must be read and known before the switch. The switch has no default, so a value that
  // czyZnanyTypAktywnosci accepts must have a case here, or aktywnosc stays null at the read
  // below.
  if (!Narzedzia::odczytajLiczbeDluga(item, "type", typ) || !czyZnanyTypAktywnosci(typ)) {
    ostrzezenia.push_back(tk::tr("ACTIVITYGLIST_JSON_LOAD_ERROR_NO_ACTIVITY_TYPE"));
    return nullptr;
  }
  std::unique_ptr<Aktywnosc> aktywnosc;
  switch (static_cast<TypAktywnosci>(typ)) {
    case TypAktywnosci::WPIS_DODANO:
      aktywnosc = std::make_unique<AktywnoscWpisDodano>();
      break;
    case TypAktywnosci::WPIS_ZMIENIONO_TYP:
      aktywnosc = std::make_unique<AktywnoscWpisZmienionoTyp>();
      break;
    case TypAktywnosci::WPIS_ZMIENIONO_TYTUL:
      aktywnosc = std::make_unique<AktywnoscWpisZmienionoTytul>();
      break;
    case TypAktywnosci::WPIS_ZMIENIONO_OPIS:
      aktywnosc = std::make_unique<AktywnoscWpisZmienionoOpis>();
      break;
    case TypAktywnosci::WPIS_ZMIENIONO_POCZATKOWE_OSZACOWANIE:
      aktywnosc = std::make_unique<AktywnoscWpisZmienionoPoczatkoweOszacowanie>();
      break;
    case TypAktywnosci::WPIS_ZMIENIONO_STATUS:
      aktywnosc = std::make_unique<AktywnoscWpisZmienionoStatus>();
      break;
    case TypAktywnosci::WPIS_DODANO_KOMENTARZ:
      aktywnosc = std::make_unique<AktywnoscWpisDodanoKomentarz>();
      break;
    case TypAktywnosci::PROJEKT_ZMIENIONO_NAZWE:
      aktywnosc = std::make_unique<AktywnoscProjektZmienionoNazwe>();
      break;
    case TypAktywnosci::PROJEKT_ZMIENIONO_OPIS:
      aktywnosc = std::make_unique<AktywnoscProjektZmienionoOpis>();
      break;
    case TypAktywnosci::WPIS_DODANO_ELEMENT_LISTY_KONTROLNEJ:
      aktywnosc = std::make_unique<AktywnoscWpisDodanoElementListyKontrolnej>();
      break;
    case TypAktywnosci::WPIS_ZMIENIONO_TRESC_ELEMENTU_LISTY_KONTROLNEJ:
      aktywnosc = std::make_unique<AktywnoscWpisZmienionoTrescElementListyKontrolnej>();
      break;
    case TypAktywnosci::WPIS_ZMIENIONO_ZAZNACZENIE_ELEMENTU_LISTY_KONTROLNEJ:
      aktywnosc = std::make_unique<AktywnoscWpisZmienionoZaznaczenieElementListyKontrolnej>();
      break;
    case TypAktywnosci::WPIS_USUNIETO_ELEMENT_LISTY_KONTROLNEJ:
      aktywnosc = std::make_unique<AktywnoscWpisUsunietoElementListyKontrolnej>();
      break;
    case TypAktywnosci::WPIS_DODANO_LINK:
      aktywnosc = std::make_unique<AktywnoscWpisDodanoLink>();
      break;
    case TypAktywnosci::WPIS_USUNIETO_LINK:
      aktywnosc = std::make_unique<AktywnoscWpisUsunietoLink>();
      break;
    case TypAktywnosci::WPIS_ZMIENIONO_NAZWE_LINKU:
      aktywnosc = std::make_unique<AktywnoscWpisZmieninoNazweLinku>();
      break;
    case TypAktywnosci::WPIS_ZMIENIONO_AKTUALNE_OSZACOWANIE:
      aktywnosc = std::make_unique<AktywnoscWpisZmienionoAktualneOszacowanie>();
      break;
  }
  // A record that fails its own read is destroyed here and never reaches its card.
  if (!aktywnosc->wczytajZJSON(item, ostrzezenia, dokument)) return nullptr;
  // Only card records are filed with their card, and only when their read resolved one; project
  // records stay in this list alone. Filing happens here because loading bypasses zarejestruj.
  if (auto* aktywnoscWpisu = dynamic_cast<AktywnoscWpisu*>(aktywnosc.get())) {
    if (Wpis* wpis = aktywnoscWpisu->wpis()) wpis->dodajAktywnosc(aktywnoscWpisu);
  }
  return aktywnosc;
}

Wpis* GlobalnaListaAktywnosci::znajdzWpis(std::uint64_t id) const {
  // Outside a load there are no maps and the document's own searches answer. During a load, an id
  // missing from the maps gives null.
  if (!indeksy_) return dokument_.znajdzWpis(id);
  const auto it = indeksy_->wpisy.find(id);
  return it != indeksy_->wpisy.end() ? it->second : nullptr;
}

Komentarz* GlobalnaListaAktywnosci::znajdzKomentarz(std::uint64_t id) const {
  if (!indeksy_) return dokument_.komentarze.znajdz(id);
  const auto it = indeksy_->komentarze.find(id);
  return it != indeksy_->komentarze.end() ? it->second : nullptr;
}

Link* GlobalnaListaAktywnosci::znajdzLink(std::uint64_t id) const {
  if (!indeksy_) return dokument_.linki.znajdz(id);
  const auto it = indeksy_->linki.find(id);
  return it != indeksy_->linki.end() ? it->second : nullptr;
}

}  // namespace velmora
