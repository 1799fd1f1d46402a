/*
 * Dokument owns a project's six status card lists, together with its comments, links, activities,
 * statistics and settings, and ties each list to a column of the main window. Each column keeps a
 * filtered vector of card pointers, rebuilt by filtrujListe from the shared lower-cased text and
 * type mask and then pushed to the window. Saving streams the JSON sections through PisarzJson,
 * either into a string or into a BezpiecznyZapis file. Save As also copies the file store through
 * MagazynZapisuJako, checking stores that are symlinks against what the user approved. Loading
 * resets through nowyProjekt, parses with simdjson or nlohmann::json, reads the sections in order,
 * raises the id counters and refilters.
 */
#include "core/dokument.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include <sys/stat.h>

#include <simdjson.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/flagi_wpisu_kody.h"
#include "core/licznik.h"
#include "core/narzedzia.h"
#include "core/pliki/kopia.h"
#include "core/pliki/nazwa_magazynu.h"
#include "core/pliki/trzymany_folder.h"
#include "core/uuid.h"
#include "core/zapis_json.h"
#include "core/zapis_pliku.h"
#include "toolkit/base/logger.h"
#include "toolkit/base/translator.h"
#include "toolkit/base/utf.h"

namespace velmora {

namespace fs = std::filesystem;

namespace {

// Both values are written to the file section. On load, a file whose version exceeds kWersjaPliku
// loads with a warning, and a missing archive list is reported only from version 3 on.
constexpr char kWersjaProgramu[] = "1.2.2";
constexpr std::uint64_t kWersjaPliku = 3;
// Translated, then filled with the character that no store path may contain.
constexpr char kKluczZnakBezMagazynu[] = "DOCUMENT_SAVEPROJECTAS_CANT_KEEP_FILESTORE_CHARACTER_%s";

// Decimal digits are ASCII, so widening each byte to char32_t gives the same text; 42 becomes
// U"42".
std::u32string liczbaJakoTekst(std::uint64_t n) {
  const std::string s = std::to_string(n);
  return std::u32string(s.begin(), s.end());
}

// Throws the translated text of the key as std::runtime_error. It is used for load errors and also
// for refusals outside loading.
[[noreturn]] void bladWczytywania(const char* klucz) { throw std::runtime_error(tk::toUtf8(tk::tr(klucz))); }

using pliki::nazwaBezRozszerzenia;
using pliki::niedozwolonyZnak;

// Adds a separator when there is none: "a" becomes "a/", "a\\" stays as it is, and an empty string
// becomes "/".
std::string zUkosnikiem(std::string folder) {
  if (folder.empty() || (folder.back() != '/' && folder.back() != '\\')) folder += '/';
  return folder;
}

bool czyPoprawnaSciezka(const std::string& sciezka) { return !sciezka.empty() && !niedozwolonyZnak(sciezka); }

// The project file's folder and store (both with a trailing separator), or
// false where the path cannot keep them.
bool folderyPliku(const std::string& sciezka, std::string& folder, std::string& fstore) {
  folder.clear();
  fstore.clear();
  // On refusal both outputs stay empty. ustawSciezkePliku then keeps no folder and no store for
  // the path.
  if (!czyPoprawnaSciezka(sciezka)) return false;
  std::string prosta = sciezka;
  for (char& c : prosta) {
    if (c == '\\') c = '/';
  }
  std::error_code ec;
  // Backslashes were turned into slashes first so that parent_path can split a Windows-style path.
  // lexically_normal drops "." and ".." components without touching the disk.
  const fs::path bezwzgledna = fs::absolute(fs::path(prosta), ec).lexically_normal();
  if (ec) return false;
  folder = zUkosnikiem(bezwzgledna.parent_path().string());
  fstore = Dokument::sciezkaFstoreDlaPliku(folder, prosta);
  return true;
}

// Lower-cased translated names of the flag values, for the board filter.
struct NazwyFlag {
  // The array sizes match the 6, 9 and 7 bit groups that filtrujListe builds its masks from.
  std::string typy[6];
  std::string statusy[9];
  std::string oszacowania[7];
};

std::string nazwaFiltra(const std::string& klucz) { return tk::toUtf8(tk::toLower(tk::tr(klucz))); }

// Index of a one-bit value up to 2^(n-1), or -1.
int indeksBitu(std::uint64_t v, int n) {
  // v & (v - 1) clears the lowest set bit, so a non-zero result means more than one bit. For
  // example, 8 gives 3 and 12 gives -1; with n = 6, the value 64 gives -1.
  if (v == 0 || (v & (v - 1)) != 0) return -1;
  const int i = std::countr_zero(v);
  return i < n ? i : -1;
}

bool zawiera(const std::string& tekst, const std::string& slowo) {
  // memmem is a plain byte search, so the words and the names must both be in the same lower-cased
  // UTF-8.
  return ::memmem(tekst.data(), tekst.size(), slowo.data(), slowo.size()) != nullptr;
}

}  // namespace

// The order of kolumny_ fixes the indexes that filtrujOkno* use (0 archive up to 5 deleted) and
// the index pairing in przejmijWczytany.
Dokument::Dokument(InterfejsGlownegoOkna* glowneOkno)
    : listaArchiwum(*this, wartosc(StatusWpisu::ZARCHIWIZOWANY)),
      listaZrobionych(*this, wartosc(StatusWpisu::ZAKONCZONY)),
      listaWToku(*this, wartosc(StatusWpisu::ROZPOCZETY)),
      listaZaakceptowanych(*this, wartosc(StatusWpisu::DO_OSZACOWANIA)),
      listaNowych(*this, wartosc(StatusWpisu::NOWY)),
      listaUsunietych(*this, wartosc(StatusWpisu::USUNIETY)),
      komentarze(*this),
      aktywnosci(*this),
      linki(*this),
      statystyki(*this),
      ustawienia(*this),
      glowneOkno_(glowneOkno),
      kolumny_{{{&listaArchiwum, {}},
                {&listaZrobionych, {}},
                {&listaWToku, {}},
                {&listaZaakceptowanych, {}},
                {&listaNowych, {}},
                {&listaUsunietych, {}}}} {
  ustawienia.ustawDomyslne();
  nowyProjekt();
}

Dokument::~Dokument() {
  // The signals are emptied first, so nothing connected to them is called while the records below
  // are torn down.
  zmienionoNazweProjektu.clear();
  zmienionoNazwePlikuProjektu.clear();
  zmienionoZmodyfikowanieDokumentu.clear();
  // Records go in the reset's order; columns may already be gone, so their
  // count listeners are dropped first.
  for (auto& k : kolumny_) {
    k.przefiltrowane.clear();
    k.lista->zmienionoLiczbeWpisow.clear();
    k.lista->wyczysc();
  }
  komentarze.wyczysc();
  wyczyscAktywnosci();
  linki.wyczysc();
}

void Dokument::przeliczPodstawoweStatystyki() { statystyki.przeliczPodstawoweStatystyki(); }

void Dokument::wyczyscAktywnosci() { aktywnosci.wyczysc(); }

void Dokument::wczytajAktywnosci(const WezelJson& sekcja, std::vector<std::u32string>& ostrzezenia) {
  aktywnosci.wczytajZJSON(sekcja, ostrzezenia, *this);
}

void Dokument::ustawNazwe(const std::u32string& nazwa) {
  nazwa_ = nazwa;
  zmienionoNazweProjektu(nazwa_);
}

void Dokument::nowyProjekt() {
  // Filtered vectors hold raw pointers into the lists, so they are dropped before any card is
  // destroyed.
  for (auto& k : kolumny_) k.przefiltrowane.clear();
  limitWpisowWToku = 0;
  for (auto& k : kolumny_) {
    // Views go before the records they show. The in-progress column's limit is reset to match
    // limitWpisowWToku = 0.
    if (InterfejsKolumnyWpisow* kolumna = kolumnaOkna(*k.lista)) {
      kolumna->zniszczWszystkieWidoki();
      if (k.lista == &listaWToku) kolumna->ustawLimitWpisow(0);
    }
  }
  // Open card windows are closed before the cards in the lists are cleared.
  if (glowneOkno_) glowneOkno_->zamknijOknaKart();
  for (auto& k : kolumny_) k.lista->wyczysc();
  komentarze.wyczysc();
  wyczyscAktywnosci();
  linki.wyczysc();
  ustawSciezkePliku("");
  ustawienia.ustawDomyslne();
  zmodyfikowany_ = false;
  zmienionoZmodyfikowanieDokumentu(false);
  // The counters restart at zero, because the lists they guard were emptied above.
  maxNumerWpisu_ = 0;
  maxIdWpisu_ = 0;
  uuid_ = nowyUuid();
  ustawNazwe(U"");
  ustawOpis(U"");
  dataUtworzenia_ = DataCzas::teraz();
  // With no main window, this only rebuilds the filtered vectors.
  filtrujWszystkieOkna();
  przeliczPodstawoweStatystyki();
}

// The path is kept even when folderyPliku refuses it. Its folder and store then stay empty, and
// the store-related code (dowiazanieMagazynu, przyjmijMagazyn, zapiszJako) treats that as having
// no store.
void Dokument::ustawSciezkePliku(const std::string& sciezka) {
  sciezkaPliku_ = sciezka;
  folderPliku_.clear();
  folderFstore_.clear();
  const bool poprawna = folderyPliku(sciezka, folderPliku_, folderFstore_);
  if (!poprawna) tk::logDebug("plik projektu nie poprawna nazwa " + sciezka);
  tk::logDebug("plik projektu " + sciezka);
  tk::logDebug("folder pliku projektu " + folderPliku_);
  tk::logDebug("folder pliku projektu " + folderFstore_);
  zmienionoNazwePlikuProjektu(sciezkaPliku_);
}

// The store sits beside the file and is named after it: folder "/p" and base name "plan" give
// "/p/plan_fstore/".
std::string Dokument::sciezkaFstoreDlaPliku(const std::string& folder, const std::string& sciezkaPliku) {
  return zUkosnikiem(folder) + nazwaBezRozszerzenia(sciezkaPliku) + "_fstore/";
}

// Statistics are recomputed on every mark, before listeners learn of the change.
void Dokument::oznaczZmodyfikowany() {
  zmodyfikowany_ = true;
  przeliczPodstawoweStatystyki();
  zmienionoZmodyfikowanieDokumentu(true);
}

void Dokument::ustawFiltr(const std::u32string& tekst, std::uint64_t maskaTypow) {
  // Lowered once here, so filtrujListe compares against lower-cased names. Nothing is refiltered
  // until a filtrujOkno* call.
  tekstFiltra_ = tk::toLower(tekst);
  maskaTypowFiltra_ = maskaTypow;
}

InterfejsKolumnyWpisow* Dokument::kolumnaOkna(const GlobalnaListaWpisow& lista) const {
  // Null when the document has no main window, so every view update below is skipped.
  return glowneOkno_ ? glowneOkno_->kolumnaWpisow(lista.kodStatusu()) : nullptr;
}

void Dokument::filtrujListe(const GlobalnaListaWpisow& lista, std::vector<Wpis*>& wynik) const {
  wynik.clear();
  // A zero type mask hides every card, whatever the text.
  if (maskaTypowFiltra_ == 0) return;
  std::vector<std::string> slowa;
  // The words become UTF-8 so they can be searched byte by byte in the lists' UTF-8 text.
  for (const auto& s : tk::splitWords(tekstFiltra_)) slowa.push_back(tk::toUtf8(s));

  const std::size_t n = lista.liczba();
  // Cards still passing: the type mask first. Each card's type, state and
  // estimates become bits of one mask (6 types, 9 states, 7 estimates), so
  // that a word found in a translated name is tested with one AND; a value
  // outside the tables sets the last bit and is looked up by its key.
  constexpr std::uint32_t kNieznana = 1u << 31;
  std::vector<char> pasuje(n, 0);
  // Bit layout: bits 0-5 are the type, 6-14 the state, 15-21 the estimates; both estimates share
  // the 15-21 group.
  std::vector<std::uint32_t> bityKart(n, 0);
  std::size_t zostalo = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const Wpis& w = *lista.wpis(i);
    pasuje[i] = (w.typ() & maskaTypowFiltra_) != 0;
    zostalo += static_cast<std::size_t>(pasuje[i]);
    // With no words only the type mask matters, so the flag bits are not built.
    if (!pasuje[i] || slowa.empty()) continue;
    const int typ = indeksBitu(w.typ(), 6);
    const int status = indeksBitu(w.status(), 9);
    const int poczatkowe = indeksBitu(w.oszacowanie(), 7);
    const int aktualne = indeksBitu(w.aktualneOszacowanie(), 7);
    if (typ < 0 || status < 0 || poczatkowe < 0 || aktualne < 0) {
      bityKart[i] = kNieznana;
    } else {
      // Example: type 4 (index 2), state 1 (index 0), estimates 8 and 2 (indexes 3 and 1) set bits
      // 2, 6, 18 and 16.
      bityKart[i] = (1u << typ) | (1u << (6 + status)) | (1u << (15 + poczatkowe)) | (1u << (15 + aktualne));
    }
  }

  // Runs only when there are words and some card still passes the mask.
  if (!slowa.empty() && zostalo > 0) {
    NazwyFlag nazwy;
    // The names are translated and lowered once per call, not once per card.
    for (int i = 0; i < 6; ++i) nazwy.typy[i] = nazwaFiltra(kluczTypuWpisu(std::uint64_t{1} << i));
    for (int i = 0; i < 9; ++i) nazwy.statusy[i] = nazwaFiltra(kluczStatusuWpisu(std::uint64_t{1} << i));
    for (int i = 0; i < 7; ++i) nazwy.oszacowania[i] = nazwaFiltra(kluczOszacowania(std::uint64_t{1} << i));

    const auto& teksty = lista.tekstDoFiltra();
    std::vector<char> znalezione(n);
    for (const std::string& slowo : slowa) {
      // A bit is set for every flag name containing the word. A card's flags then match if any of
      // its bits is in the mask.
      std::uint32_t maskaSlowa = 0;
      for (int i = 0; i < 6; ++i) maskaSlowa |= zawiera(nazwy.typy[i], slowo) ? 1u << i : 0u;
      for (int i = 0; i < 9; ++i) maskaSlowa |= zawiera(nazwy.statusy[i], slowo) ? 1u << (6 + i) : 0u;
      for (int i = 0; i < 7; ++i) maskaSlowa |= zawiera(nazwy.oszacowania[i], slowo) ? 1u << (15 + i) : 0u;

      for (std::size_t i = 0; i < n; ++i) {
        // Each word narrows pasuje, so a card must match every word, in a flag name or in its own
        // text.
        if (!pasuje[i]) {
          znalezione[i] = 0;
        } else if (bityKart[i] != kNieznana) {
          znalezione[i] = (bityKart[i] & maskaSlowa) != 0;
        } else {
          // Values outside the tables are named through their keys on every test, which is slower
          // than the mask path.
          const Wpis& w = *lista.wpis(i);
          znalezione[i] = zawiera(nazwaFiltra(kluczTypuWpisu(w.typ())), slowo) ||
                          zawiera(nazwaFiltra(kluczStatusuWpisu(w.status())), slowo) ||
                          zawiera(nazwaFiltra(kluczOszacowania(w.oszacowanie())), slowo) ||
                          zawiera(nazwaFiltra(kluczOszacowania(w.aktualneOszacowanie())), slowo);
        }
      }
      // Each card's own text, unless it lacks a byte pair of the word.
      const auto paryslowa = GlobalnaListaWpisow::paryBajtow(slowo.data(), slowo.size());
      // poczatki holds n + 1 offsets into one shared text: card i spans from poczatki[i] up to
      // poczatki[i + 1].
      const char* poczatek = teksty.tekst.data();
      for (std::size_t i = 0; i < n; ++i) {
        // Cards already matched by a flag name skip the text search.
        if (!pasuje[i] || znalezione[i]) continue;
        const auto& pary = teksty.pary[i];
        // The card's pair bits must contain all of the word's pair bits. One missing pair proves
        // the word is absent without running memmem.
        if ((pary[0] & paryslowa[0]) != paryslowa[0] || (pary[1] & paryslowa[1]) != paryslowa[1] ||
            (pary[2] & paryslowa[2]) != paryslowa[2] || (pary[3] & paryslowa[3]) != paryslowa[3]) {
          continue;
        }
        const std::size_t od = teksty.poczatki[i];
        znalezione[i] = ::memmem(poczatek + od, teksty.poczatki[i + 1] - od, slowo.data(), slowo.size()) != nullptr;
      }
      // Cards that missed this word drop out before the next word is tried.
      zostalo = 0;
      for (std::size_t i = 0; i < n; ++i) {
        pasuje[i] = pasuje[i] && znalezione[i];
        zostalo += static_cast<std::size_t>(pasuje[i]);
      }
      // Once nothing passes, the remaining words are not examined.
      if (zostalo == 0) break;
    }
  }
  // zostalo now counts exactly the cards kept, so the reserve is exact.
  wynik.reserve(zostalo);
  for (std::size_t i = 0; i < n; ++i) {
    if (pasuje[i]) wynik.push_back(lista.wpis(i));
  }
}

void Dokument::filtrujKolumne(Kolumna& k) {
  // Rebuilt even without a window, so przefiltrowane always reflects the current filter.
  filtrujListe(*k.lista, k.przefiltrowane);
  if (InterfejsKolumnyWpisow* kolumna = kolumnaOkna(*k.lista)) {
    kolumna->ustawWpisy(k.przefiltrowane);
    kolumna->odswiezStrone();
  }
}

// These indexes follow the order of kolumny_ set in the constructor.
void Dokument::filtrujOknoArchiwum() { filtrujKolumne(kolumny_[0]); }
void Dokument::filtrujOknoZrobionych() { filtrujKolumne(kolumny_[1]); }
void Dokument::filtrujOknoWToku() { filtrujKolumne(kolumny_[2]); }
void Dokument::filtrujOknoZaakceptowanych() { filtrujKolumne(kolumny_[3]); }
void Dokument::filtrujOknoNowych() { filtrujKolumne(kolumny_[4]); }
void Dokument::filtrujOknoUsunietych() { filtrujKolumne(kolumny_[5]); }

// A pointer that is not one of the six lists, null included, refilters nothing.
void Dokument::filtrujOknoWpisu(const GlobalnaListaWpisow* lista) {
  if (lista == &listaArchiwum) {
    filtrujOknoArchiwum();
  } else if (lista == &listaZrobionych) {
    filtrujOknoZrobionych();
  } else if (lista == &listaWToku) {
    filtrujOknoWToku();
  } else if (lista == &listaZaakceptowanych) {
    filtrujOknoZaakceptowanych();
  } else if (lista == &listaNowych) {
    filtrujOknoNowych();
  } else if (lista == &listaUsunietych) {
    filtrujOknoUsunietych();
  }
}

void Dokument::filtrujWszystkieOkna() {
  filtrujOknoArchiwum();
  filtrujOknoZrobionych();
  filtrujOknoWToku();
  filtrujOknoZaakceptowanych();
  filtrujOknoNowych();
  filtrujOknoUsunietych();
}

const std::vector<Wpis*>& Dokument::przefiltrowane(const GlobalnaListaWpisow& lista) const {
  for (const auto& k : kolumny_) {
    if (k.lista == &lista) return k.przefiltrowane;
  }
  // A list not held by this document gets a shared empty vector that stays valid for the program's
  // life.
  static const std::vector<Wpis*> kPusta;
  return kPusta;
}

std::uint64_t Dokument::liczbaWpisow() const {
  std::uint64_t n = 0;
  for (const auto& k : kolumny_) n += k.lista->liczba();
  return n;
}

Wpis* Dokument::zarejestrujNowyWpis(GlobalnaListaWpisow* lista) {
  // A card can only be created inside a list. The translated key is thrown as std::runtime_error.
  if (!lista) bladWczytywania("DOCUMENT_STORY_CREATE_ERROR_MUST_BE_IN_GLOBAL_LIST");
  sprawdzLicznikiRekordu(maxIdWpisu_, maxNumerWpisu_);
  // Id and number rise together and are handed to the list that creates the card.
  ++maxIdWpisu_;
  ++maxNumerWpisu_;
  return lista->utworzWpis(maxIdWpisu_, maxNumerWpisu_);
}

std::uint64_t Dokument::nastepnyIdWpisu() { return nastepnyZLicznika(maxIdWpisu_); }

std::uint64_t Dokument::nastepnyNumerWpisu() { return nastepnyZLicznika(maxNumerWpisu_); }

void Dokument::przeniesWpis(Wpis* wpis, GlobalnaListaWpisow* cel) {
  // Null arguments, or a move to the card's own list, change nothing and do not mark the document.
  if (!wpis || !cel) return;
  GlobalnaListaWpisow* zrodlo = wpis->lista();
  if (zrodlo == cel) return;
  // A card always belongs to the list that holds it; one that no list holds
  // cannot be handed on.
  std::unique_ptr<Wpis> przenoszony = zrodlo ? zrodlo->usun(wpis) : nullptr;
  if (!przenoszony) return;
  // The source column is refiltered as soon as its card is gone, and the target column after the
  // card is inserted.
  filtrujOknoWpisu(zrodlo);
  // Where the card lands in the target list comes from the project settings for that list.
  cel->dodaj(std::move(przenoszony), ustawienia.pozycjaWstawiania(*cel));
  filtrujOknoWpisu(cel);
  oznaczZmodyfikowany();
}

GlobalnaListaWpisow* Dokument::listaDlaStatusu(std::uint64_t status) {
  // A status whose list code is none of the six gives null; callers must handle it.
  switch (kodListyStatusu(status)) {
    case LISTA_NOWE:
      return &listaNowych;
    case LISTA_ZAAKCEPTOWANE:
      return &listaZaakceptowanych;
    case LISTA_W_TRAKCIE:
      return &listaWToku;
    case LISTA_ZROBIONE:
      return &listaZrobionych;
    case LISTA_USUNIETE:
      return &listaUsunietych;
    case LISTA_ARCHIWUM:
      return &listaArchiwum;
    default:
      return nullptr;
  }
}

Wpis* Dokument::znajdzWpis(std::uint64_t id) const {
  // Lists are searched in this order and the first card with the id wins.
  for (const GlobalnaListaWpisow* lista :
       {&listaNowych, &listaZaakceptowanych, &listaWToku, &listaZrobionych, &listaArchiwum, &listaUsunietych}) {
    if (Wpis* w = lista->znajdz(id)) return w;
  }
  return nullptr;
}

// ---- the project file ----

// Sections in the file's (byte) order of their names.
void Dokument::zapisz(PisarzJson& p) const {
  p.otworzObiekt();
  p.kluczeWKolejnosci();
  // The keys below run in byte order ("file" < "ids" < "links"), so a new section must go at its
  // sorted place.
  p.klucz("activities");
  aktywnosci.zapisz(p);
  p.klucz("comments");
  komentarze.zapisz(p);
  p.klucz("file");
  p.otworzObiekt();
  p.pole("format", "velm");
  p.pole("program_version", kWersjaProgramu);
  p.pole("version", kWersjaPliku);
  p.zamknijObiekt();
  p.klucz("ids");
  p.otworzObiekt();
  p.pole("max_story_id", maxIdWpisu_);
  p.pole("max_story_number", maxNumerWpisu_);
  p.zamknijObiekt();
  p.klucz("links");
  linki.zapisz(p);
  p.klucz("project_info");
  p.otworzObiekt();
  // Stored as 32-bit seconds: creation dates before 1902 or after 2038 are clamped to the range
  // ends.
  p.pole("create_data", dataUtworzenia_.sekundyUnix32());
  p.pole("description", opis_);
  p.pole("in_progress_card_limit", limitWpisowWToku);
  p.pole("name", nazwa_);
  p.pole("uuid", uuid_);
  p.zamknijObiekt();
  p.klucz("project_settings");
  ustawienia.zapisz(p);
  p.klucz("window_archive");
  listaArchiwum.zapisz(p);
  p.klucz("window_deleted");
  listaUsunietych.zapisz(p);
  p.klucz("window_done");
  listaZrobionych.zapisz(p);
  p.klucz("window_in_accepted");
  listaZaakceptowanych.zapisz(p);
  p.klucz("window_in_progress");
  listaWToku.zapisz(p);
  p.klucz("window_new");
  listaNowych.zapisz(p);
  p.zamknijObiekt();
}

std::string Dokument::doTekstuJSON() const {
  std::string tekst;
  {
    // The size of the previous text is passed to the writer as a hint. rozmiarTekstu_ changes in a
    // const method, so it is declared mutable.
    PisarzJson p(tekst, rozmiarTekstu_);
    zapisz(p);
  }
  rozmiarTekstu_ = tekst.size();
  return tekst;
}

namespace {

fs::path bezSeparatora(const std::string& folder) { return pliki::bezSeparatora(folder); }

// The store a project file at this path has, without the trailing separator:
// the document's own rule (see ustawSciezkePliku), so that a Save As copies
// to where the document will look; a path the document keeps no store for
// gives the plain form, for the cleaners.
fs::path magazynDla(const std::string& sciezka) {
  std::string folder;
  std::string fstore;
  // When folderyPliku refuses the path, the store is still named beside it: next to the absolute
  // parent, or the raw parent if absolute() failed.
  if (!folderyPliku(sciezka, folder, fstore)) {
    std::error_code ec;
    const fs::path bezwzgledna = fs::absolute(fs::path(sciezka), ec);
    fstore = Dokument::sciezkaFstoreDlaPliku((ec ? fs::path(sciezka) : bezwzgledna).parent_path().string(), sciezka);
  }
  return bezSeparatora(fstore);
}

}  // namespace

bool Dokument::czyMagazynNazwy(const std::string& nazwaPliku, const std::string& nazwaMagazynu) {
  return pliki::czyMagazynNazwy(nazwaPliku, nazwaMagazynu);
}

bool Dokument::czyPozostaloscZapisuJako(const std::string& magazyn) {
  return MagazynZapisuJako::czyPozostalosc(magazyn);
}

bool Dokument::magazynZajety(const std::string& sciezkaPliku) {
  return MagazynZapisuJako::zajety(magazynDla(sciezkaPliku).string());
}

void Dokument::zapiszTresc(BezpiecznyZapis& plik, std::uint64_t* skrot) const {
  std::optional<SkrotTresci> liczony;
  // The hash is computed only when the caller asks for it, and liczony is engaged exactly then.
  if (skrot) liczony.emplace();
  // The text goes to the file piece by piece through one small buffer, not
  // built whole first.
  PisarzJson p([this, &plik, &liczony](std::string_view kawalek) {
    // Each piece is written, added to the hash, and reported through podczasZapisu, in that order.
    plik.pisz(kawalek);
    if (liczony) liczony->dodaj(kawalek);
    if (podczasZapisu) podczasZapisu();
  });
  zapisz(p);
  if (skrot) *skrot = liczony->wynik();
}

void Dokument::poZapisie(const std::string& sciezka, const BezpiecznyZapis& plik) {
  // Kept as the size hint for the next doTekstuJSON.
  rozmiarTekstu_ = static_cast<std::size_t>(plik.zapisano());
  ustawSciezkePliku(sciezka);
  zmodyfikowany_ = false;
  zmienionoZmodyfikowanieDokumentu(false);
  // An error after commit does not throw, because the file is already saved. It goes before any
  // earlier warning, joined with "; ".
  if (const int kod = plik.bladPoZatwierdzeniu(); kod != 0) {
    const std::string blad = sciezka + ": " + std::strerror(kod);
    ostrzezenieZapisu_ = blad + (ostrzezenieZapisu_.empty() ? "" : "; ") + ostrzezenieZapisu_;
    tk::logWarning("saved, but " + blad);
  }
}

void Dokument::zapiszDoPliku(const std::string& sciezka) {
  // Both messages describe only the latest save.
  ostrzezenieZapisu_.clear();
  uwagaZapisu_.clear();
  // The safe writer takes what killed runs left in the file's folder first.
  BezpiecznyZapis plik(sciezka);
  zapiszTresc(plik);
  // If zatwierdz throws, the store is not told and the path and modified flag stay as they were.
  plik.zatwierdz();
  MagazynZapisuJako::zapisanoPlik(magazynDla(sciezka).string());
  poZapisie(sciezka, plik);
}

std::optional<Dokument::DowiazanieMagazynu> Dokument::dowiazanieMagazynu() const {
  // There is no link to report without a file or a store. lstat does not follow the link, so
  // S_ISLNK tests the store entry itself.
  if (sciezkaPliku_.empty() || folderFstore_.empty()) return std::nullopt;
  const fs::path link = bezSeparatora(folderFstore_);
  struct stat st {};
  if (::lstat(link.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return std::nullopt;
  // The whole chain resolved once, by the kernel, and the folder it ends in
  // held: what the user is shown is what the copy reads. Opening a folder
  // reads nothing in it.
  std::optional<pliki::TrzymanyFolder> folder = pliki::TrzymanyFolder::sprobuj(link.string(), true);
  // A link that cannot be opened still counts: zapiszJako demands consent but skips the identity
  // checks, since folder is null.
  if (!folder) return DowiazanieMagazynu{link.string(), {}, nullptr};
  std::string cel = pliki::sciezkaOtwartego(folder->fd());
  // Falls back to canonical() when the open folder's path cannot be read. That error is ignored
  // and leaves an empty target.
  if (cel.empty()) {
    std::error_code ec;
    cel = fs::canonical(link, ec).string();
  }
  return DowiazanieMagazynu{link.string(), cel, std::make_shared<const pliki::TrzymanyFolder>(std::move(*folder))};
}

namespace {

// Whether `folder` is the folder `sciezka` names or one above it, told by
// identity, whatever links lead there.
bool zawieraFolder(const pliki::TrzymanyFolder& folder, const std::string& sciezka) {
  // Walks upward from sciezka one parent at a time, comparing identities. A parent with the same
  // identity as its child is the root. The 4096 cap bounds the walk.
  const std::optional<pliki::Tozsamosc> szukany = folder.tozsamosc();
  std::optional<pliki::TrzymanyFolder> f = pliki::TrzymanyFolder::sprobuj(sciezka, true);
  if (!szukany || !f) return false;
  for (int glebokosc = 0; f && glebokosc < 4096; ++glebokosc) {
    const std::optional<pliki::Tozsamosc> ten = f->tozsamosc();
    if (!ten) return false;
    if (*ten == *szukany) return true;
    std::optional<pliki::TrzymanyFolder> wyzej = f->rodzic();
    if (!wyzej || wyzej->tozsamosc() == ten) return false;  // the root
    f = std::move(wyzej);
  }
  return false;
}

}  // namespace

std::vector<std::string> Dokument::zapiszJako(const std::string& sciezka, const DowiazanieMagazynu* zgoda) {
  ostrzezenieZapisu_.clear();
  uwagaZapisu_.clear();
  // A received store may point anywhere (the user's home): it is copied
  // only once the user has seen where, and only the folder they saw.
  const std::optional<DowiazanieMagazynu> dowiazanie = dowiazanieMagazynu();
  // Without consent, an existing store link refuses the save with ELOOP naming the link. The
  // caller shows dowiazanieMagazynu and passes it back as zgoda.
  if (dowiazanie && !zgoda) throw std::system_error(ELOOP, std::generic_category(), dowiazanie->sciezka);
  if (dowiazanie && dowiazanie->folder) {
    // Both refusals name the link and the folder the user was shown.
    const auto odmowa = [zgoda](const char* klucz) {
      return std::runtime_error(
          tk::toUtf8(tk::fill(tk::tr(klucz), {tk::fromUtf8(Narzedzia::doPokazania(zgoda->sciezka)),
                                              tk::fromUtf8(Narzedzia::doPokazania(zgoda->cel))})));
    };
    // Consent is matched by folder identity, so a link retargeted since the user looked is
    // refused.
    const std::optional<pliki::Tozsamosc> pokazany = zgoda->folder ? zgoda->folder->tozsamosc() : std::nullopt;
    if (!pokazany || dowiazanie->folder->tozsamosc() != pokazany) {
      throw odmowa("DOCUMENT_SAVE_AS_FILESTORE_%s_NO_LONGER_LEADS_TO_%s");
    }
    std::error_code ec;
    const fs::path folderNowego = fs::absolute(fs::path(sciezka), ec).parent_path();
    // A new file inside the linked folder would put its new store inside the folder being copied,
    // so it is refused. An empty parent means the current folder.
    if (zawieraFolder(*zgoda->folder, folderNowego.empty() ? std::string(".") : folderNowego.string())) {
      throw odmowa("DOCUMENT_SAVE_AS_FILESTORE_%s_LINK_TO_%s_HOLDS_NEW_STORE");
    }
  }
  const fs::path nowyMagazyn = magazynDla(sciezka);
  const auto etap = [this](EtapZapisuJako e) {
    if (poEtapieZapisuJako) poEtapieZapisuJako(e);
  };
  std::error_code ec;
  const std::string staryMagazyn = bezSeparatora(folderFstore_).string();
  // Copying happens only when the old store exists as a directory. A filesystem error counts as no
  // store.
  const bool zMagazynem = !sciezkaPliku_.empty() && !folderFstore_.empty() && fs::is_directory(staryMagazyn, ec);
  if (zMagazynem) {
    // Where the document could keep no store the copy would be lost to it.
    if (const std::optional<char32_t> znak = niedozwolonyZnak(sciezka)) {
      const std::u32string nazwa =
          *znak < 0x20 ? tk::fromUtf8(fmt::format("U+{:04X}", static_cast<unsigned>(*znak))) : std::u32string(1, *znak);
      throw std::runtime_error(tk::toUtf8(tk::fill(tk::tr(kKluczZnakBezMagazynu), {nazwa})));
    }
    // A new store inside the old one would be copied into itself.
    if (Narzedzia::czyWewnatrz(staryMagazyn, nowyMagazyn.string())) {
      bladWczytywania("UTILS_CANT_SAVE_FOLDER_IN_ITS_SUBFOLDER");
    }
  }
  // Past the checks whatever fails is told as the project not saved as this file.
  try {
    return zapiszJakoPoSprawdzeniu(sciezka, dowiazanie ? zgoda->folder.get() : nullptr, nowyMagazyn.string(),
                                   staryMagazyn, zMagazynem, etap);
  } catch (const BladZapisuJako&) {
    // A BladZapisuJako passes through unchanged, so it is never wrapped twice.
    throw;
  } catch (const std::exception& e) {
    throw BladZapisuJako(e, sciezka);
  }
}

std::vector<std::string> Dokument::zapiszJakoPoSprawdzeniu(const std::string& sciezka,
                                                           const pliki::TrzymanyFolder* przezDowiazanie,
                                                           const std::string& nowyMagazyn,
                                                           const std::string& staryMagazyn, bool zMagazynem,
                                                           const std::function<void(EtapZapisuJako)>& etap) {
  MagazynZapisuJako magazyn(nowyMagazyn, sciezka, zMagazynem, etap);

  // The heavy work first: the store copied, the file written and flushed.
  // The safe writer takes what killed runs left in the new file's folder.
  BezpiecznyZapis plik(sciezka);
  std::vector<std::string> pominiete;
  try {
    // Entries the copy skipped are returned to the caller. A file changed during the copy becomes
    // a translated message.
    pominiete = magazyn.skopiuj(staryMagazyn, podczasZapisu, przezDowiazanie);
  } catch (const pliki::ZmienionyPodczasKopii& e) {
    throw std::runtime_error(Narzedzia::tekstZmienionegoPodczasKopii(e.sciezka()));
  }
  std::uint64_t skrot = 0;
  // The hash is needed only when a store is copied. oznacz records it with the file's size, device
  // and inode under the project uuid.
  zapiszTresc(plik, magazyn.kopiuje() ? &skrot : nullptr);
  plik.utrwal();
  magazyn.oznacz(uuid_, {skrot, plik.zapisano(), plik.urzadzenie(), plik.wezel()});
  etap(EtapZapisuJako::UTRWALONO);

  // Then only renames: the store, then the file, whose rename raises only
  // before it happens.
  try {
    magazyn.postawNaMiejscu();
    // The callback runs without throwing once the file stands at its name. After that point the
    // rollback below is no longer reached.
    plik.zatwierdz([&]() noexcept {
      etap(EtapZapisuJako::PLIK_NA_MIEJSCU);
      magazyn.plikNaMiejscu();
    });
  } catch (const std::exception& e) {
    // Where its copy went, if it had stood at the store's name, is told with the error.
    const std::string gdzie = magazyn.wycofaj();
    if (gdzie.empty()) throw;
    throw BladZapisuJako(e, sciezka, gdzie);
  } catch (...) {
    // Exceptions of any other type also roll the store back, then propagate unchanged.
    magazyn.wycofaj();
    throw;
  }
  // The file is in place: the Save As has happened, whatever comes after.
  magazyn.zakoncz(ostrzezenieZapisu_, uwagaZapisu_);
  poZapisie(sciezka, plik);
  return pominiete;
}

void Dokument::wczytajZPliku(const std::string& sciezka, std::vector<std::u32string>& ostrzezenia) {
  // On failure the document is reset again, so no half-read project remains. The store is taken
  // over only after a full load.
  nowyProjekt();
  try {
    ustawSciezkePliku(sciezka);
    zglosPostep(0);
    // Extra room is requested so the fast parser can read past the end of the text.
    std::string tekst = czytajCalyPlik(sciezka, simdjson::SIMDJSON_PADDING);
    zglosPostep(10);
    wczytajJSON(std::move(tekst), ostrzezenia);
  } catch (...) {
    nowyProjekt();
    throw;
  }
  przyjmijMagazyn(ostrzezenia);
}

void Dokument::przyjmijMagazyn(std::vector<std::u32string>& ostrzezenia) const {
  if (folderFstore_.empty()) return;
  MagazynZapisuJako::przyjmijOtwarty(bezSeparatora(folderFstore_).string(), sciezkaPliku_, uuid_, ostrzezenia);
}

void Dokument::wczytajZTekstu(const std::string& tekst, std::vector<std::u32string>& ostrzezenia) {
  nowyProjekt();
  try {
    // A copy is taken, since wczytajJSON consumes its text.
    wczytajJSON(std::string(tekst), ostrzezenia);
  } catch (...) {
    nowyProjekt();
    throw;
  }
}

void Dokument::wczytajJSON(std::string&& tekst, std::vector<std::u32string>& ostrzezenia) {
  rozmiarTekstu_ = tekst.size();
  // czytnik_ chooses the parser. If the fast parser fails, the text falls through to
  // nlohmann::json below.
  if (czytnik_ == Czytnik::SZYBKI) {
    // The parser reads a little past the end of the text.
    if (tekst.capacity() < tekst.size() + simdjson::SIMDJSON_PADDING)
      tekst.reserve(tekst.size() + simdjson::SIMDJSON_PADDING);
    simdjson::dom::document dokument;
    simdjson::error_code blad;
    {
      // The parser's own buffers (as large as the text) go with it, before
      // the model is built; the document keeps the tape and the strings.
      simdjson::dom::parser parser;
      simdjson::dom::element korzen;
      // It validates the UTF-8 and the whole syntax first, and refuses what the
      // library's tree would take differently (nesting past its depth, integers
      // past 64 bits, a byte order mark); those go the tree's way below.
      blad = parser.parse_into_document(dokument, tekst.data(), tekst.size(), false).get(korzen);
    }
    if (!blad) {
      // Swapping with an empty string frees the text's memory, which the tape no longer needs.
      std::string().swap(tekst);  // the tape holds all it needs
      zglosPostep(30);
      // The tape entry for the root value is at index 1.
      wczytajKorzen(WezelJson::zTasmy(dokument.tape.get(), dokument.string_buf.get(), 1), ostrzezenia);
      return;
    }
  }
  // Reached when the slow reader is chosen or simdjson refused the text. nlohmann::json::parse
  // throws on syntax errors.
  if (!tk::isValidUtf8(tekst)) throw std::runtime_error("The file is not valid UTF-8 text.");
  nlohmann::json korzen = nlohmann::json::parse(tekst);
  std::string().swap(tekst);
  zglosPostep(30);
  wczytajKorzen(korzen, ostrzezenia);
}

void Dokument::wczytajKorzen(const WezelJson& korzen, std::vector<std::u32string>& ostrzezenia) {
  // The library's own error for a root that is not an object.
  if (!korzen.czyObiekt()) korzen.bladNieObiekt("file");

  // The file section goes first: the archive warning below depends on the wersjaPliku_ it reads.
  wczytajSekcjePliku(korzen, ostrzezenia);
  wczytajIdentyfikatory(korzen, ostrzezenia);
  wczytajInformacjeProjektu(korzen, ostrzezenia);
  wczytajUstawieniaProjektu(korzen, ostrzezenia);

  const struct {
    const char* klucz;
    GlobalnaListaWpisow* lista;
    const char* ostrzezenie;
  } listy[] = {
      {"window_archive", &listaArchiwum, "DOCUMENT_JSON_LOAD_ERROR_NO_ARCHIVE_WINDOW_DATA"},
      {"window_done", &listaZrobionych, "DOCUMENT_JSON_LOAD_ERROR_NO_DONE_WINDOW_DATA"},
      {"window_in_progress", &listaWToku, "DOCUMENT_JSON_LOAD_ERROR_NO_IN_PROGRESS_WINDOW_DATA"},
      {"window_in_accepted", &listaZaakceptowanych, "DOCUMENT_JSON_LOAD_ERROR_NO_ACCEPTED_WINDOW_DATA"},
      {"window_new", &listaNowych, "DOCUMENT_JSON_LOAD_ERROR_NO_NEW_WINDOW_DATA"},
      {"window_deleted", &listaUsunietych, "DOCUMENT_JSON_LOAD_ERROR_NO_DELETED_WINDOW_DATA"},
  };
  // Progress goes from 34 to 54 in steps of 4, one step per list.
  int postep = 30;
  for (const auto& l : listy) {
    zglosPostep(postep += 4);
    const WezelJson it = korzen.znajdz(l.klucz);
    if (it.czyTablica()) {
      l.lista->wczytajZJSON(it, ostrzezenia, *this);
    } else if (l.lista != &listaArchiwum || daneWczytywania_.wersjaPliku_ > 2) {
      ostrzezenia.push_back(tk::tr(l.ostrzezenie));
    }
  }

  zglosPostep(60);
  if (const WezelJson it = korzen.znajdz("comments"); it.czyObiekt()) {
    komentarze.wczytajZJSON(it, ostrzezenia, *this);
  }
  zglosPostep(65);
  if (const WezelJson it = korzen.znajdz("links"); it.czyObiekt()) {
    linki.wczytajZJSON(it, ostrzezenia, *this);
  }
  zglosPostep(70);
  if (const WezelJson it = korzen.znajdz("activities"); it.czyObiekt()) {
    wczytajAktywnosci(it, ostrzezenia);
  }
  zglosPostep(95);
  // The counters must be raised before any new card, comment or link is created.
  podniesLiczniki();
  zakonczWczytywanie();
}

void Dokument::przejmijWczytany(Dokument& wczytany) {
  // Taking over itself is a no-op; otherwise nowyProjekt would erase the data before it is copied.
  if (&wczytany == this) return;
  // Views and card windows go before the records they show.
  nowyProjekt();
  // The lists are paired by their index in kolumny_, which matches in both documents.
  for (std::size_t i = 0; i < kolumny_.size(); ++i) kolumny_[i].lista->przejmij(*wczytany.kolumny_[i].lista);
  komentarze.przejmij(wczytany.komentarze);
  linki.przejmij(wczytany.linki);
  aktywnosci.przejmij(wczytany.aktywnosci);
  // Of the settings, only the six insertion positions are carried over.
  ustawienia.pozycjaArchiwum = wczytany.ustawienia.pozycjaArchiwum;
  ustawienia.pozycjaZrobionych = wczytany.ustawienia.pozycjaZrobionych;
  ustawienia.pozycjaUsunietych = wczytany.ustawienia.pozycjaUsunietych;
  ustawienia.pozycjaWToku = wczytany.ustawienia.pozycjaWToku;
  ustawienia.pozycjaZaakceptowanych = wczytany.ustawienia.pozycjaZaakceptowanych;
  ustawienia.pozycjaNowych = wczytany.ustawienia.pozycjaNowych;
  maxNumerWpisu_ = wczytany.maxNumerWpisu_;
  maxIdWpisu_ = wczytany.maxIdWpisu_;
  opis_ = wczytany.opis_;
  dataUtworzenia_ = wczytany.dataUtworzenia_;
  uuid_ = wczytany.uuid_;
  limitWpisowWToku = wczytany.limitWpisowWToku;
  daneWczytywania_ = wczytany.daneWczytywania_;
  // The file path also sets the folder and store, and notifies listeners, before the name is set.
  ustawSciezkePliku(wczytany.sciezkaPliku_);
  ustawNazwe(wczytany.nazwa_);
  // The donor is reset, so it keeps no cards that now belong to this document.
  wczytany.nowyProjekt();
  zakonczWczytywanie();
}

void Dokument::zakonczWczytywanie() {
  zmodyfikowany_ = false;
  zmienionoZmodyfikowanieDokumentu(false);
  // The window's in-progress column gets the loaded limit.
  if (InterfejsKolumnyWpisow* kolumna = kolumnaOkna(listaWToku)) kolumna->ustawLimitWpisow(limitWpisowWToku);
  filtrujWszystkieOkna();
  przeliczPodstawoweStatystyki();
}

void Dokument::wczytajSekcjePliku(const WezelJson& korzen, std::vector<std::u32string>& ostrzezenia) {
  const WezelJson plik = korzen.znajdz("file");
  if (!plik.istnieje()) bladWczytywania("DOCUMENT_JSON_LOAD_ERROR_NO_FILE_SECTION");
  if (!plik.czyObiekt()) bladWczytywania("DOCUMENT_JSON_LOAD_ERROR_BAD_FILE_STRUCTURE");
  std::string format;
  // A missing or different format string refuses the whole file.
  if (!Narzedzia::odczytajTekst(plik, "format", format) || format != "velm") {
    bladWczytywania("DOCUMENT_JSON_LOAD_ERROR_BAD_FILE_STRUCTURE");
  }
  // A missing program version is replaced by a translated placeholder.
  Narzedzia::odczytajTekst(plik, "program_version", daneWczytywania_.wersjaProgramu_, true,
                           tk::toUtf8(tk::tr("DOCUMENT_FILE_VERSION_UNKNOWN")));
  std::uint64_t wersja = 0;
  if (!Narzedzia::odczytajLiczbeDluga(plik, "version", wersja)) {
    bladWczytywania("DOCUMENT_JSON_LOAD_ERROR_BAD_FILE_STRUCTURE");
  }
  daneWczytywania_.wersjaPliku_ = wersja;
  // A newer file version warns but loading goes on.
  if (wersja > kWersjaPliku) {
    ostrzezenia.push_back(
        tk::fill(tk::tr("DOCUMENT_JSON_LOAD_WARNING_CREATED_IN_NEWER_VERSION_FILE_VER_%s_PROGRAM_VER_%s"),
                 {liczbaJakoTekst(wersja), tk::fromUtf8(daneWczytywania_.wersjaProgramu_)}));
  }
}

void Dokument::wczytajIdentyfikatory(const WezelJson& korzen, std::vector<std::u32string>& ostrzezenia) {
  bool id = false;
  bool numer = false;
  if (const WezelJson it = korzen.znajdz("ids"); it.czyObiekt()) {
    // Each counter is read on its own, so either can be missing without the other.
    id = Narzedzia::odczytajLiczbeDluga(it, "max_story_id", maxIdWpisu_);
    numer = Narzedzia::odczytajLiczbeDluga(it, "max_story_number", maxNumerWpisu_);
  }
  // Whether each counter was read is kept in daneWczytywania_.
  daneWczytywania_.wczytanoMaxIdWpisu_ = id;
  daneWczytywania_.wczytanoMaxNumerWpisu_ = numer;
  if (!id) ostrzezenia.push_back(tk::tr("DOCUMENT_JSON_LOAD_ERROR_NO_MAX_STORY_ID"));
  if (!numer) ostrzezenia.push_back(tk::tr("DOCUMENT_JSON_LOAD_ERROR_NO_MAX_STORY_NUMBER"));
}

void Dokument::wczytajInformacjeProjektu(const WezelJson& korzen, std::vector<std::u32string>& ostrzezenia) {
  bool nazwa = false;
  bool opis = false;
  bool uuid = false;
  bool data = false;
  limitWpisowWToku = 0;
  if (const WezelJson info = korzen.znajdz("project_info"); info.czyObiekt()) {
    std::u32string tekst;
    if ((nazwa = Narzedzia::odczytajTekstUnicode(info, "name", tekst))) ustawNazwe(tekst);
    if ((opis = Narzedzia::odczytajTekstUnicode(info, "description", tekst))) opis_ = tekst;
    std::string u;
    if ((uuid = Narzedzia::odczytajTekst(info, "uuid", u))) uuid_ = u;
    std::uint64_t sekundy = 0;
    // A date beyond the program's calendar counts as not read.
    if (Narzedzia::odczytajLiczbeDluga(info, "create_data", sekundy)) {
      // A value above MAKS_SEKUNDY_UNIX gives nothing here, so the default of now applies below.
      if (auto d = DataCzas::zSekundUnixBezZnaku(sekundy)) {
        dataUtworzenia_ = *d;
        data = true;
      }
    }
    std::uint64_t limit = 0;
    // A missing limit reads as 0.
    Narzedzia::odczytajLiczbeDluga(info, "in_progress_card_limit", limit, true, 0);
    // Only the low 32 bits are kept: 4,294,967,297 becomes 1.
    limitWpisowWToku = static_cast<std::uint32_t>(limit & 0xFFFFFFFFu);
  }
  if (!nazwa) {
    ostrzezenia.push_back(tk::tr("DOCUMENT_JSON_LOAD_ERROR_NO_PROJECT_NAME"));
    // A missing name is replaced with a translated placeholder, and listeners are notified of it.
    ustawNazwe(tk::tr("DOCUMENT_PROJECT_NO_NAME"));
  }
  if (!opis) {
    ostrzezenia.push_back(tk::tr("DOCUMENT_JSON_LOAD_ERROR_NO_PROJECT_DESCRIPTION"));
    opis_.clear();
  }
  if (!uuid) {
    ostrzezenia.push_back(tk::tr("DOCUMENT_JSON_LOAD_ERROR_NO_PROJECT_UUID"));
    // A missing uuid gets a fresh one, so the project still has an identity.
    uuid_ = nowyUuid();
  }
  if (!data) {
    ostrzezenia.push_back(tk::tr("DOCUMENT_JSON_LOAD_ERROR_NO_PROJECT_CREATION_DATE"));
    dataUtworzenia_ = DataCzas::teraz();
  }
}

void Dokument::wczytajUstawieniaProjektu(const WezelJson& korzen, std::vector<std::u32string>& ostrzezenia) {
  if (const WezelJson it = korzen.znajdz("project_settings"); it.czyObiekt()) {
    ustawienia.zJSON(it, ostrzezenia, *this);
  }
}

// Counters below the ids and numbers read would hand out an id twice, and a
// shared id attaches comments and links to the wrong card at the next load.
void Dokument::podniesLiczniki() {
  // Each list's largest id and number can only raise the document's counters, never lower them.
  for (const auto& k : kolumny_) {
    maxIdWpisu_ = std::max(maxIdWpisu_, k.lista->najwiekszeId());
    maxNumerWpisu_ = std::max(maxNumerWpisu_, k.lista->najwiekszyNumer());
  }
  std::uint64_t id = 0;
  std::uint64_t numer = 0;
  // The visitor's return value is ignored here; 0 is returned for each comment.
  komentarze.kazdy([&](Komentarz& k) {
    id = std::max(id, k.id());
    numer = std::max(numer, k.numer());
    return 0;
  });
  // Comments keep their own counters, which are raised to the largest id and number seen.
  komentarze.podniesLiczniki(id, numer);
  id = 0;
  numer = 0;
  linki.kazdy([&](Link& l) {
    id = std::max(id, l.id());
    numer = std::max(numer, l.numer());
    return 0;
  });
  // Links keep their own counters, raised the same way.
  linki.podniesLiczniki(id, numer);
}

}  // namespace velmora
