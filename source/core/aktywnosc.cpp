/*
 * Implements activity records: their texts, their JSON reading and writing, and the word filter
 * the activity log runs over every record. A filter goes pasujeDoFiltra, then slowaPasuja. That
 * first rejects on a 512-bit set of byte pairs and then searches a kept, lower-cased UTF-8 text
 * with memmem. Words the UTF-8 form cannot judge go to slowaPasujaWprost instead. The kept text is
 * built again when the language version or the type state changes, or, for words with a digit,
 * when the live numbers do. Card records add a snapshot of the card and a live pointer, which
 * reading fills from the file, then the live card, then fixed defaults.
 */
#include "core/aktywnosc.h"

#include <string.h>

#include <array>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/dokument.h"
#include "core/flagi_wpisu.h"
#include "core/globalna_lista_aktywnosci.h"
#include "core/narzedzia.h"
#include "core/uuid.h"
#include "core/wpis.h"
#include "toolkit/base/translator.h"
#include "toolkit/base/utf.h"

namespace velmora {

namespace {

// The digits are all ASCII, so widening byte by byte to char32_t is exact: 42 gives U"42".
std::u32string liczbaJakoTekst(std::uint64_t n) {
  const std::string s = std::to_string(n);
  return std::u32string(s.begin(), s.end());
}

bool zawiera(const std::u32string& tekst, const std::u32string& slowo) {
  return tekst.find(slowo) != std::u32string::npos;
}

// The texts lower-cased, one line each.
std::u32string malymiWLiniach(const std::array<std::u32string, 7>& teksty) {
  std::u32string razem;
  std::size_t dlugosc = 0;
  // Each text takes one more unit for its line feed, so seven texts always give seven line feeds
  // and the buffer never regrows.
  for (const std::u32string& tekst : teksty) dlugosc += tekst.size() + 1;
  razem.reserve(dlugosc);
  for (const std::u32string& tekst : teksty) {
    for (char32_t c : tekst) razem += tk::toLower(c);
    razem += U'\n';
  }
  return razem;
}

// Raised by every change of language: the kept filter texts were built in
// the old one. Starts at 1, as 0 marks a text never built.
std::uint64_t wersjaJezyka = 1;

// The signal is connected on the first call. From then on each language change raises the counter,
// and every kept filter text goes stale at once, since each compares its stored version with this
// one.
std::uint64_t aktualnaWersjaJezyka() {
  // Held for the whole run.
  [[maybe_unused]] static const tk::Connection polaczenie =
      tk::Translator::instance().languageChanged.connect([] { ++wersjaJezyka; });
  return wersjaJezyka;
}

using ParyBajtow = std::array<std::uint64_t, 8>;

// The byte pairs of a text, each digit taken as '0', hashed into 512 bits.
void dodajPary(std::string_view tekst, ParyBajtow& pary) {
  // Digits 1 to 9 become '0' so a renumbered card leaves the set unchanged: "#12" and "#57" both
  // give the pairs of "#00".
  auto klasa = [](char c) {
    return static_cast<std::uint32_t>(c >= '1' && c <= '9' ? '0' : static_cast<unsigned char>(c));
  };
  for (std::size_t i = 1; i < tekst.size(); ++i) {
    // Two bytes form a 16-bit key, and the 32-bit product wraps. Shifting right by 23 keeps nine
    // bits, so 0..511: h >> 6 picks the word (0..7) and h & 63 the bit. A text shorter than two
    // bytes adds nothing.
    const std::uint32_t h = ((klasa(tekst[i - 1]) << 8 | klasa(tekst[i])) * 2654435761u) >> 23;
    pary[h >> 6] |= std::uint64_t{1} << (h & 63);
  }
}

// What any number of a card ("#12: ", "#12 ") or a comment ("#c:12" and a
// line feed) adds.
const ParyBajtow kParyNumerow = [] {
  ParyBajtow pary{};
  // Since every digit is taken as '0', these three patterns cover any number. Each record's set
  // starts from them, so a number changed after the build never makes a word fail the pair test.
  for (const char* t : {"#0: ", "#00 ", "#c:00\n"}) dodajPary(t, pary);
  return pary;
}();

// Subset test: true when every bit of the word's set is also in the text's. False proves the word
// absent. True only allows it, because pairs can collide.
bool zawieraPary(const ParyBajtow& tekst, const ParyBajtow& slowo) {
  std::uint64_t brak = 0;
  for (std::size_t i = 0; i < tekst.size(); ++i) brak |= slowo[i] & ~tekst[i];
  return brak == 0;
}

// The filter words as UTF-8 with their byte pairs, kept for the last word
// list: the log asks with the same list for every record.
struct SlowaUtf8 {
  std::vector<std::u32string> slowa;
  std::vector<std::string> utf8;
  std::vector<ParyBajtow> pary;
  // Some word needs the texts themselves (see wymagaTekstow).
  bool wprost = false;
  bool zCyframi = false;
};

// A word with a line feed is tested text by text. UTF-8 carries U+FFFD in
// place of what is no Unicode scalar value, so a word with either could
// match such a character of a text it does not hold.
bool wymagaTekstow(const std::u32string& slowo) {
  for (char32_t c : slowo) {
    if (c == U'\n' || c == 0xFFFD || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return true;
  }
  return false;
}

// One cache per thread, keyed by the word list compared by value; another list rebuilds the UTF-8
// forms, pair sets and both flags. The returned reference holds until the next call on this thread
// with a different list.
const SlowaUtf8& slowaUtf8(const std::vector<std::u32string>& slowa) {
  thread_local SlowaUtf8 ostatnie;
  if (ostatnie.slowa != slowa) {
    ostatnie.slowa = slowa;
    ostatnie.utf8.clear();
    ostatnie.pary.clear();
    ostatnie.wprost = false;
    ostatnie.zCyframi = false;
    for (const std::u32string& slowo : slowa) {
      ostatnie.utf8.push_back(tk::toUtf8(slowo));
      dodajPary(ostatnie.utf8.back(), ostatnie.pary.emplace_back());
      ostatnie.wprost = ostatnie.wprost || wymagaTekstow(slowo);
      // Tells tekstDoFiltra whether the live numbers must match those the kept text was built
      // with.
      for (char32_t c : slowo) ostatnie.zCyframi = ostatnie.zCyframi || (c >= U'0' && c <= U'9');
    }
  }
  return ostatnie;
}

}  // namespace

bool czyZnanyTypAktywnosci(std::uint64_t typ) {
  // The codes are the powers of two from 1 to 65536, so shifting visits exactly seventeen values.
  // 0, sums such as 3, and 131072 are rejected.
  for (std::uint64_t kod = 1; kod <= wartosc(TypAktywnosci::WPIS_ZMIENIONO_AKTUALNE_OSZACOWANIE); kod <<= 1) {
    if (typ == kod) return true;
  }
  return false;
}

Aktywnosc::Aktywnosc(const RodzajAktywnosci& rodzaj)
    : uuidDoWylosowania_(true), dataUtworzenia_(DataCzas::teraz()), rodzaj_(&rodzaj) {}

Aktywnosc::Aktywnosc(const RodzajAktywnosci& rodzaj, std::uint64_t id, const DataCzas& data)
    : id_(id), uuid_(nowyUuid()), dataUtworzenia_(data), rodzaj_(&rodzaj) {}

// Drawn lazily through mutable members. wczytajZJSON clears the flag, so a loaded record keeps the
// file's UUID and never draws one.
const std::string& Aktywnosc::uuid() const {
  if (uuidDoWylosowania_) {
    uuid_ = nowyUuid();
    uuidDoWylosowania_ = false;
  }
  return uuid_;
}

std::u32string Aktywnosc::typJakoTekst() const { return tk::tr(kluczTypu()); }

std::u32string Aktywnosc::krotkiOpis() const { return wypelnijOpis({staraWartoscJakoTekst(), nowaWartoscJakoTekst()}); }

std::u32string Aktywnosc::wypelnijOpis(const std::vector<std::u32string>& wartosci) const {
  return tk::fill(tk::tr(kluczOpisu()), wartosci);
}

std::string Aktywnosc::nazwaIkony() const { return rodzaj_->ikona; }

std::u32string Aktywnosc::tekstPodelementu() const { return {}; }

std::u32string Aktywnosc::jakoTekst() const { return zbudujTekst(rodzaj_->zPodelementem, rodzaj_->zKrotkimOpisem); }

bool Aktywnosc::pasujeDoFiltra(const std::vector<std::u32string>& slowa, std::uint64_t maskaTypowWpisu,
                               std::uint64_t maskaTypowAktywnosci) const {
  // Cheapest tests first: activity kind, then the kept card type, then the words.
  if ((typ() & maskaTypowAktywnosci) == 0) return false;
  if (!pasujeTypWpisu(maskaTypowWpisu)) return false;
  return slowaPasuja(slowa);
}

std::u32string Aktywnosc::numerJakoTekst() const { return U"#A" + liczbaJakoTekst(numer_); }

std::u32string Aktywnosc::dataJakoTekst() const { return Narzedzia::dataNaTekst(dataUtworzenia_); }

// Line order: number, date line, element, optional sub-element, type, optional short description.
// No line feed at the end.
std::u32string Aktywnosc::zbudujTekst(bool zPodelementem, bool zKrotkimOpisem) const {
  std::u32string tekst = numerJakoTekst();
  tekst += U'\n';
  tekst += tk::tr("ACTIVITY_AS_TEXT_DATE_TITLE");
  tekst += U' ';
  tekst += dataJakoTekst();
  tekst += U'\n';
  tekst += tekstElementu();
  if (zPodelementem) {
    tekst += U'\n';
    tekst += tekstPodelementu();
  }
  tekst += U'\n';
  tekst += typJakoTekst();
  if (zKrotkimOpisem) {
    tekst += U'\n';
    tekst += krotkiOpis();
  }
  return tekst;
}

bool Aktywnosc::slowaPasuja(const std::vector<std::u32string>& slowa) const {
  // An empty word list matches every record.
  if (slowa.empty()) return true;
  const SlowaUtf8& s = slowaUtf8(slowa);
  // Such words skip both the pair set and the kept text.
  if (s.wprost) return slowaPasujaWprost(slowa);
  // The pair set is trusted only when built in the current language, since a text in another
  // language could reject falsely. Changed type forms and numbers are already covered by the set's
  // seeds.
  if (wersjaTekstuDoFiltra_ == aktualnaWersjaJezyka()) {
    for (const ParyBajtow& pary : s.pary) {
      if (!zawieraPary(paryTekstuDoFiltra_, pary)) return false;
    }
  }
  // A word without a digit that occurs in a text lies between its runs of
  // digits, and a renumbered card or comment changes one such run for
  // another: the kept text answers those words whatever the numbers.
  const std::string& tekst = tekstDoFiltra(s.zCyframi);
  // Each word must be a substring of the joined lines. None holds a line feed here (those go to
  // slowaPasujaWprost), so no match can span two texts.
  for (const std::string& slowo : s.utf8) {
    if (::memmem(tekst.data(), tekst.size(), slowo.data(), slowo.size()) == nullptr) return false;
  }
  return true;
}

const std::string& Aktywnosc::tekstDoFiltra(bool zNumerami) const {
  // All read before the texts are built: building may itself load the
  // language, and then the next call builds again.
  const std::uint64_t wersja = aktualnaWersjaJezyka();
  const std::uint64_t typ = stanTypu();
  // Ignores the numbers: for words without a digit a text with old numbers answers the same.
  const bool aktualny = wersjaTekstuDoFiltra_ == wersja && typTekstuDoFiltra_ == typ;
  if (aktualny && !zNumerami) return tekstDoFiltra_;
  // Read only when digits matter, so a changed card number costs nothing for other words.
  const StanNumerow numery = stanNumerow();
  if (aktualny && numeryTekstuDoFiltra_ == numery) return tekstDoFiltra_;
  tekstDoFiltra_ = tk::toUtf8(malymiWLiniach(tekstyFiltra()));
  // Starts from the number patterns and adds the other type form, so a later switch of that state
  // cannot make the pair test reject.
  paryTekstuDoFiltra_ = kParyNumerow;
  dodajPary(tekstDoFiltra_, paryTekstuDoFiltra_);
  dodajPary(tk::toUtf8(tk::toLower(innaPostacTypu())), paryTekstuDoFiltra_);
  // Stored after building, with the values read before it, so a language loaded during building
  // leaves the text stale for the next call.
  wersjaTekstuDoFiltra_ = wersja;
  typTekstuDoFiltra_ = typ;
  numeryTekstuDoFiltra_ = numery;
  return tekstDoFiltra_;
}

std::array<std::u32string, 7> Aktywnosc::tekstyFiltra() const {
  return {typJakoTekst(),  staraWartoscJakoTekst(), nowaWartoscJakoTekst(), numerJakoTekst(),
          dataJakoTekst(), tekstElementu(),         tekstPodelementu()};
}

bool Aktywnosc::slowaPasujaWprost(const std::vector<std::u32string>& slowa) const {
  const std::array<std::u32string, 7> teksty = tekstyFiltra();
  // A word without a line feed cannot match across two lines of the buffer.
  const std::u32string razem = malymiWLiniach(teksty);
  for (const std::u32string& slowo : slowa) {
    if (slowo.find(U'\n') == std::u32string::npos) {
      if (!zawiera(razem, slowo)) return false;
      continue;
    }
    // A word with a line feed must lie within one text. Each text is lower-cased here anew, as the
    // joined buffer cannot tell where a text's own line feeds end.
    bool znalezione = false;
    for (const std::u32string& tekst : teksty) {
      if (zawiera(tk::toLower(tekst), slowo)) {
        znalezione = true;
        break;
      }
    }
    if (!znalezione) return false;
  }
  return true;
}

void Aktywnosc::zapiszDoJSON(nlohmann::json& item) const {
  // The writer calls are turned into a tree that replaces the item.
  item = drzewoZapisu([this](PisarzJson& p) { zapisz(p); });
}

// The kind's members come after these; the writer puts them all in order.
void Aktywnosc::zapisz(PisarzJson& p) const {
  p.otworzObiekt();
  // Stored as a signed 64-bit number of seconds.
  p.pole("create_date", static_cast<std::int64_t>(dataUtworzenia_.sekundyUnix32()));
  p.pole("id", id_);
  p.pole("number", numer_);
  p.pole("type", typ());
  p.pole("uuid", uuid());
  zapiszDane(p);
  p.zamknijObiekt();
}

bool Aktywnosc::wczytajZJSON(const WezelJson& item, std::vector<std::u32string>& ostrzezenia, Dokument& dokument) {
  // A missing id or number takes the list's next one rather than 0.
  if (!Narzedzia::odczytajLiczbeDluga(item, "id", id_)) id_ = dokument.aktywnosci.nastepnyId();
  if (!Narzedzia::odczytajLiczbeDluga(item, "number", numer_)) numer_ = dokument.aktywnosci.nastepnyNumer();
  if (!Narzedzia::odczytajTekst(item, "uuid", uuid_)) uuid_ = nowyUuid();
  uuidDoWylosowania_ = false;
  std::uint64_t sekundy = 0;
  std::optional<DataCzas> data;
  // A missing or unreadable date falls back to the moment of loading.
  if (Narzedzia::odczytajLiczbeDluga(item, "create_date", sekundy)) data = DataCzas::zSekundUnixBezZnaku(sekundy);
  dataUtworzenia_ = data ? *data : DataCzas::teraz();
  // Marks the kept filter text as never built, so it is built from the loaded values.
  wersjaTekstuDoFiltra_ = 0;
  return wczytajDaneZJSON(item, ostrzezenia, dokument);
}

// ---------------------------------------------------------------------------

AktywnoscWpisu::AktywnoscWpisu(const RodzajAktywnosci& rodzaj, std::uint64_t id, const DataCzas& data, Wpis* wpis)
    : Aktywnosc(rodzaj, id, data), wpis_(wpis) {
  // Without a card the snapshot keeps its defaults: empty texts and zeros.
  if (wpis_ == nullptr) return;
  migawka_.tytul = wpis_->tytul();
  migawka_.opis = wpis_->opis();
  migawka_.oszacowanie = wpis_->oszacowanie();
  migawka_.aktualneOszacowanie = wpis_->aktualneOszacowanie();
  migawka_.typ = wpis_->typ();
  migawka_.status = wpis_->status();
}

std::u32string AktywnoscWpisu::numerWpisuJakoTekst() const {
  return wpis_ != nullptr ? wpis_->numerJakoTekst() : std::u32string(U"#?");
}

std::u32string AktywnoscWpisu::tekstElementu() const { return numerWpisuJakoTekst() + U": " + migawka_.tytul; }

// Card records track only the card's number; the comment part stays 0, as does a missing card's.
Aktywnosc::StanNumerow AktywnoscWpisu::stanNumerow() const { return {wpis_ != nullptr ? wpis_->numer() : 0, 0}; }

bool AktywnoscWpisu::pasujeTypWpisu(std::uint64_t maskaTypowWpisu) const {
  return (migawka_.typ & maskaTypowWpisu) != 0;
}

void AktywnoscWpisu::zapiszDane(PisarzJson& p) const {
  const MigawkaWpisu& m = migawka_;
  if (maNoweDane()) {
    p.klucz("new_story_data");
    p.otworzObiekt();
    zapiszNoweDane(p);
    p.zamknijObiekt();
  }
  p.klucz("old_story_data");
  p.otworzObiekt();
  p.pole("current_estimation", m.aktualneOszacowanie);
  p.pole("description", m.opis);
  p.pole("estimation", m.oszacowanie);
  p.pole("status", m.status);
  p.pole("title", m.tytul);
  p.pole("type", m.typ);
  p.zamknijObiekt();
  // Written only with a live card, so a record loaded without one is saved without story_id and
  // warns again on the next load.
  if (wpis_ != nullptr) p.pole("story_id", wpis_->id());
}

bool AktywnoscWpisu::wczytajDaneZJSON(const WezelJson& item, std::vector<std::u32string>& ostrzezenia,
                                      Dokument& dokument) {
  std::uint64_t idWpisu = 0;
  // A present id sets the pointer from the document's lookup. A missing one leaves it null and
  // adds a warning, but the record is still read.
  if (Narzedzia::odczytajLiczbeDluga(item, "story_id", idWpisu)) {
    wpis_ = dokument.aktywnosci.znajdzWpis(idWpisu);
  } else {
    wpis_ = nullptr;
    ostrzezenia.push_back(
        tk::fill(tk::tr("ACTIVITY_JSON_LOAD_ERROR_NO_STORY_ID_IN_ACTIVITY_WITH_ID_%s"), {liczbaJakoTekst(id())}));
  }
  const WezelJson stare = item.znajdz("old_story_data");
  // Without an old_story_data object the record is discarded.
  if (!stare.czyObiekt()) return false;

  MigawkaWpisu& m = migawka_;
  // The default is looked up only when needed: a load reads many records.
  if (!Narzedzia::odczytajTekstUnicode(stare, "title", m.tytul)) m.tytul = tk::tr("STORY_TITLE_UNKNOWN");
  Narzedzia::odczytajTekstUnicode(stare, "description", m.opis, true);
  std::uint64_t v = 0;
  // Missing or invalid type and status take the live card's value, else a fixed default.
  if (Narzedzia::odczytajLiczbeDluga(stare, "type", v) && czyPoprawnyTypWpisu(v)) {
    m.typ = v;
  } else {
    m.typ = wpis_ != nullptr ? wpis_->typ() : wartosc(TypWpisu::BLAD);
  }
  if (Narzedzia::odczytajLiczbeDluga(stare, "status", v) && czyPoprawnyStatusWpisu(v)) {
    m.status = v;
  } else {
    m.status = wpis_ != nullptr ? wpis_->status() : wartosc(StatusWpisu::NOWY);
  }
  // For a card awaiting an estimate, missing estimates become DO_OSZACOWANIA whatever the live
  // card holds. For example, status DO_OSZACOWANIA with no "estimation" gives DO_OSZACOWANIA, not
  // the card's points.
  const bool doOszacowania = m.status == wartosc(StatusWpisu::DO_OSZACOWANIA);
  if (Narzedzia::odczytajLiczbeDluga(stare, "estimation", v) && czyPoprawneOszacowanie(v)) {
    m.oszacowanie = v;
  } else if (doOszacowania) {
    m.oszacowanie = wartosc(OszacowanieWpisu::DO_OSZACOWANIA);
  } else {
    m.oszacowanie = wpis_ != nullptr ? wpis_->oszacowanie() : wartosc(OszacowanieWpisu::PUNKTY_0);
  }
  if (Narzedzia::odczytajLiczbeDluga(stare, "current_estimation", v) && czyPoprawneOszacowanie(v)) {
    m.aktualneOszacowanie = v;
  } else if (doOszacowania) {
    m.aktualneOszacowanie = wartosc(OszacowanieWpisu::DO_OSZACOWANIA);
  } else {
    m.aktualneOszacowanie = wpis_ != nullptr ? wpis_->aktualneOszacowanie() : wartosc(OszacowanieWpisu::PUNKTY_0);
  }
  // The card-added kind stops here; every other kind needs a new_story_data object.
  if (!maNoweDane()) return true;
  const WezelJson nowe = item.znajdz("new_story_data");
  if (!nowe.czyObiekt()) return false;
  return wczytajNoweDane(nowe, dokument);
}

}  // namespace velmora
