/*
 * Implements one card: each setter stores its value, marks the cached search text stale when that
 * value is searchable, and tells observers through powiadom. Observer links run both ways: the
 * card's obserwatorzy_ and each observer's obserwowane_ are kept in step by dodajObserwatora and
 * usunObserwatora, and both destructors unhook the other side. zJSON fills a card from a
 * WezelJson, using a default for each missing or invalid member, and zapisz writes the card back
 * in key order. tekstDoFiltra builds the search text and keeps it until uniewaznijTekstDoFiltra
 * clears it.
 */
#include "core/wpis.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/dokument.h"
#include "core/globalna_lista_wpisow.h"
#include "core/interfejsy_widokow.h"
#include "core/komentarz.h"
#include "core/link.h"
#include "core/narzedzia.h"
#include "core/przesuwanie.h"
#include "core/uuid.h"
#include "toolkit/base/translator.h"
#include "toolkit/base/utf.h"

namespace velmora {

namespace {

// The decimal digits are ASCII, so each char widens unchanged into a char32_t; 42 becomes U"42".
std::u32string liczbaJakoTekst(std::uint64_t n) {
  const std::string s = std::to_string(n);
  return std::u32string(s.begin(), s.end());
}

// Falls back to the current time when the member cannot be read or zSekundUnixBezZnaku gives no
// date for the seconds.
DataCzas odczytajDate(const WezelJson& obiekt, const char* klucz) {
  std::uint64_t sekundy = 0;
  if (Narzedzia::odczytajLiczbeDluga(obiekt, klucz, sekundy)) {
    if (auto data = DataCzas::zSekundUnixBezZnaku(sekundy)) return *data;
  }
  return DataCzas::teraz();
}

// Removes only the first match, because an observer added twice is listed twice; an absent element
// is ignored.
template <typename T>
void usunPierwszy(std::vector<T*>& v, const T* element) {
  auto it = std::find(v.begin(), v.end(), element);
  if (it != v.end()) v.erase(it);
}

}  // namespace

// Each pass unhooks back() through usunObserwatora, which shrinks obserwowane_ by one entry. The
// loop ends only while the card still lists this observer, so both lists must stay in step.
ObserwatorWpisu::~ObserwatorWpisu() {
  while (!obserwowane_.empty()) obserwowane_.back()->usunObserwatora(this);
}

// dataModyfikacji_ copies dataUtworzenia_, which is declared before it, so a new card has two
// equal dates.
Wpis::Wpis(std::uint64_t id, GlobalnaListaWpisow& lista, std::u32string tytul)
    : status_(lista.kodStatusu()),
      tytul_(std::move(tytul)),
      id_(id),
      dataUtworzenia_(DataCzas::teraz()),
      dataModyfikacji_(dataUtworzenia_),
      lista_(&lista),
      listaKontrolna_(*this),
      uuid_(nowyUuid()) {}

Wpis::Wpis(std::uint64_t id, GlobalnaListaWpisow& lista) : Wpis(id, lista, tk::tr("STORY_NEW_STORY_TITLE")) {}

Wpis::~Wpis() {
  // Views that still show the card forget it, so none keeps a freed card.
  std::vector<ObserwatorWpisu*> obserwatorzy;
  // The swap empties obserwatorzy_ before any handler runs, so a handler that calls
  // usunObserwatora finds nothing and returns.
  obserwatorzy.swap(obserwatorzy_);
  // Unhooks every entry before any callback, so a callback never sees the card in its
  // obserwowane_; a duplicate entry removes one entry each.
  for (ObserwatorWpisu* o : obserwatorzy) usunPierwszy(o->obserwowane_, this);
  // Tells each distinct observer once: an entry is called only if it is not found earlier in the
  // vector, so [A, B, A] calls A and then B.
  for (std::size_t i = 0; i < obserwatorzy.size(); ++i) {
    if (std::find(obserwatorzy.begin(), obserwatorzy.begin() + static_cast<std::ptrdiff_t>(i), obserwatorzy[i]) ==
        obserwatorzy.begin() + static_cast<std::ptrdiff_t>(i)) {
      obserwatorzy[i]->wpisZniszczony(*this);
    }
  }
}

template <typename F>
void Wpis::powiadom(F&& f) {
  if (obserwatorzy_.empty()) return;
  // Walks a copy, because a handler may add or remove observers; the check against the live list
  // skips one removed meanwhile, and one added meanwhile waits for the next change.
  const std::vector<ObserwatorWpisu*> kopia = obserwatorzy_;
  for (ObserwatorWpisu* o : kopia) {
    if (std::find(obserwatorzy_.begin(), obserwatorzy_.end(), o) != obserwatorzy_.end()) f(*o);
  }
}

// A null observer is ignored; a repeated one gets a second entry on both sides.
void Wpis::dodajObserwatora(ObserwatorWpisu* obserwator) {
  if (!obserwator) return;
  obserwatorzy_.push_back(obserwator);
  obserwator->obserwowane_.push_back(this);
}

void Wpis::usunObserwatora(ObserwatorWpisu* obserwator) {
  auto it = std::find(obserwatorzy_.begin(), obserwatorzy_.end(), obserwator);
  if (it == obserwatorzy_.end()) return;
  obserwatorzy_.erase(it);
  usunPierwszy(obserwator->obserwowane_, this);
}

void Wpis::ustawNumer(std::uint64_t numer) {
  numer_ = numer;
  uniewaznijTekstDoFiltra();
  powiadom([&](ObserwatorWpisu& o) { o.zmienionoNumer(numer_); });
}

std::u32string Wpis::numerJakoTekst() const { return U"#" + liczbaJakoTekst(numer_); }

void Wpis::ustawTytul(const std::u32string& tytul) {
  tytul_ = tytul;
  uniewaznijTekstDoFiltra();
  powiadom([&](ObserwatorWpisu& o) { o.zmienionoTytul(tytul_); });
}

void Wpis::ustawTyp(std::uint64_t typ) {
  typ_ = typ;
  powiadom([&](ObserwatorWpisu& o) { o.zmienionoTyp(typ_); });
}

void Wpis::ustawOszacowanie(std::uint64_t oszacowanie) {
  oszacowanie_ = oszacowanie;
  powiadom([&](ObserwatorWpisu& o) { o.zmienionoOszacowanie(oszacowanie_); });
}

void Wpis::ustawAktualneOszacowanie(std::uint64_t oszacowanie) {
  aktualneOszacowanie_ = oszacowanie;
  powiadom([&](ObserwatorWpisu& o) { o.zmienionoAktualneOszacowanie(aktualneOszacowanie_); });
}

void Wpis::ustawStatus(std::uint64_t status) {
  status_ = status;
  // The value is stored and told even when it is not a valid state, but only a valid state moves
  // the card to another list.
  if (lista_ && czyPoprawnyStatusWpisu(status)) {
    Dokument& dokument = lista_->dokument();
    dokument.przeniesWpis(this, dokument.listaDlaStatusu(status));
  }
  powiadom([&](ObserwatorWpisu& o) { o.zmienionoStatus(status_); });
}

void Wpis::ustawOpis(const std::u32string& opis) {
  opis_ = opis;
  uniewaznijTekstDoFiltra();
  powiadom([&](ObserwatorWpisu& o) { o.zmienionoOpis(opis_); });
}

void Wpis::ustawDateUtworzenia(const DataCzas& data) {
  dataUtworzenia_ = data;
  uniewaznijTekstDoFiltra();
  powiadom([&](ObserwatorWpisu& o) { o.zmienionoDateUtworzenia(dataUtworzenia_); });
}

void Wpis::ustawDateModyfikacji(const DataCzas& data) {
  dataModyfikacji_ = data;
  uniewaznijTekstDoFiltra();
  powiadom([&](ObserwatorWpisu& o) { o.zmienionoDateModyfikacji(dataModyfikacji_); });
}

nlohmann::json Wpis::doJSON() const {
  // Builds the library's tree by running zapisz through drzewoZapisu.
  return drzewoZapisu([this](PisarzJson& p) { zapisz(p); });
}

// Members in the file's (byte) order of their keys.
void Wpis::zapisz(PisarzJson& p) const {
  p.otworzObiekt();
  // An empty checklist is left out; "checklist" sorts before "create_date", so when present it is
  // written first.
  if (listaKontrolna_.liczba() > 0) {
    p.klucz("checklist");
    listaKontrolna_.zapisz(p);
  }
  p.pole("create_date", dataUtworzenia_.sekundyUnix32());
  p.pole("current_estimation", aktualneOszacowanie_);
  p.pole("description", opis_);
  p.pole("estimation", oszacowanie_);
  p.pole("id", id_);
  p.pole("modify_date", dataModyfikacji_.sekundyUnix32());
  // A constant "story" tag, the same for every card.
  p.pole("name", "story");
  p.pole("number", numer_);
  p.pole("status", status_);
  p.pole("title", tytul_);
  p.pole("type", typ_);
  p.pole("uuid", uuid_);
  p.zamknijObiekt();
}

void Wpis::zJSON(const WezelJson& obiekt, std::vector<std::u32string>& ostrzezenia, Dokument& dokument) {
  // A card without a number takes the document's next one.
  if (!Narzedzia::odczytajLiczbeDluga(obiekt, "number", numer_)) numer_ = dokument.nastepnyNumerWpisu();
  Narzedzia::odczytajTekstUnicode(obiekt, "title", tytul_, true, tk::tr("STORY_TITLE_UNKNOWN"));
  Narzedzia::odczytajTekstUnicode(obiekt, "description", opis_);
  if (!Narzedzia::odczytajTekst(obiekt, "uuid", uuid_)) uuid_ = nowyUuid();

  std::uint64_t liczba = 0;
  // A missing or unknown type becomes BLAD, not the constructor's default.
  typ_ = Narzedzia::odczytajLiczbeDluga(obiekt, "type", liczba) && czyPoprawnyTypWpisu(liczba)
             ? liczba
             : wartosc(TypWpisu::BLAD);
  // A missing or invalid state takes the list's own code, or NOWY when the card has no list.
  const std::uint64_t kodListy = lista_ ? lista_->kodStatusu() : wartosc(StatusWpisu::NOWY);
  status_ =
      Narzedzia::odczytajLiczbeDluga(obiekt, "status", liczba) && czyPoprawnyStatusWpisu(liczba) ? liczba : kodListy;
  // A card waiting for estimation defaults to DO_OSZACOWANIA; any other card defaults to zero
  // points.
  const bool doOszacowania = status_ == wartosc(StatusWpisu::DO_OSZACOWANIA);
  const std::uint64_t kDoOszacowania = wartosc(OszacowanieWpisu::DO_OSZACOWANIA);
  const std::uint64_t kZero = wartosc(OszacowanieWpisu::PUNKTY_0);
  if (Narzedzia::odczytajLiczbeDluga(obiekt, "estimation", liczba) && czyPoprawneOszacowanie(liczba)) {
    oszacowanie_ = liczba;
  } else {
    oszacowanie_ = doOszacowania ? kDoOszacowania : kZero;
  }
  // The current estimate depends on the state. An invalid value becomes DO_OSZACOWANIA or the
  // estimate. A missing value becomes DO_OSZACOWANIA, zero for a finished or archived card, or
  // else the estimate; with status ZAKONCZONY and an estimate of 5 points, the missing current
  // estimate is 0.
  if (Narzedzia::odczytajLiczbeDluga(obiekt, "current_estimation", liczba)) {
    if (czyPoprawneOszacowanie(liczba)) {
      aktualneOszacowanie_ = liczba;
    } else {
      aktualneOszacowanie_ = doOszacowania ? kDoOszacowania : oszacowanie_;
    }
  } else if (doOszacowania) {
    aktualneOszacowanie_ = kDoOszacowania;
  } else if (status_ == wartosc(StatusWpisu::ZAKONCZONY) || status_ == wartosc(StatusWpisu::ZARCHIWIZOWANY)) {
    aktualneOszacowanie_ = kZero;
  } else {
    aktualneOszacowanie_ = oszacowanie_;
  }
  dataUtworzenia_ = odczytajDate(obiekt, "create_date");
  dataModyfikacji_ = odczytajDate(obiekt, "modify_date");
  // A checklist member of any other kind is ignored without a warning.
  const WezelJson lista = obiekt.znajdz("checklist");
  if (lista.czyTablica()) listaKontrolna_.wczytajZJSON(lista, ostrzezenia, dokument);
  // Title, description and dates were replaced directly, without the setters, so the cached search
  // text is cleared here.
  uniewaznijTekstDoFiltra();
}

InterfejsGlownegoOkna* Wpis::glowneOkno() const {
  Dokument* d = dokument();
  return d ? d->glowneOkno() : nullptr;
}

Dokument* Wpis::dokument() const { return lista_ ? &lista_->dokument() : nullptr; }

std::u32string Wpis::doTekstu() const {
  std::u32string t = numerJakoTekst() + U": " + tytul_ + U"\n";
  if (!opis_.empty()) t += opis_ + U"\n";
  t += tk::tr("STORY_TO_TEXT_CREATION_DATE_TITLE") + U" " + Narzedzia::dataNaTekst(dataUtworzenia_) + U"\n";
  t += tk::tr("STORY_TO_TEXT_MODIFY_DATE_TITLE") + U" " + Narzedzia::dataNaTekst(dataModyfikacji_) + U"\n";
  t += tk::tr("STORY_TO_TEXT_TYPE_TITLE") + U" " + tk::tr(kluczTypuWpisu(typ_)) + U"\n";
  t += tk::tr("STORY_TO_TEXT_STATE_TITLE") + U" " + tk::tr(kluczStatusuWpisu(status_)) + U"\n";
  // Shown as "current/total" estimate labels.
  t += tk::tr("STORY_TO_TEXT_ESTIMATION_TITLE") + U" " + tk::tr(kluczOszacowania(aktualneOszacowanie_)) + U"/" +
       tk::tr(kluczOszacowania(oszacowanie_)) + U"\n";
  // Every comment's text follows after a blank line.
  for (const Komentarz* k : komentarze_) t += U"\n\n" + k->jakoTekst();
  return t;
}

void Wpis::dodajKomentarz(Komentarz* komentarz) {
  komentarze_.push_back(komentarz);
  uniewaznijTekstDoFiltra();
  powiadom([&](ObserwatorWpisu& o) { o.dodanoKomentarz(*komentarz); });
}

void Wpis::powiadomODodaniuElementuListyKontrolnej(ElementListyKontrolnej& element) {
  powiadom([&](ObserwatorWpisu& o) { o.dodanoElementListyKontrolnej(element); });
}

void Wpis::powiadomOPrzesunieciuElementuWGore(ElementListyKontrolnej& element) {
  powiadom([&](ObserwatorWpisu& o) { o.przesunietoElementListyKontrolnejWGore(element); });
}

void Wpis::powiadomOPrzesunieciuElementuWDol(ElementListyKontrolnej& element) {
  powiadom([&](ObserwatorWpisu& o) { o.przesunietoElementListyKontrolnejWDol(element); });
}

void Wpis::powiadomOZmianieElementuListyKontrolnej(ElementListyKontrolnej& element) {
  powiadom([&](ObserwatorWpisu& o) { o.zmienionoElementListyKontrolnej(element); });
}

void Wpis::powiadomOUsunieciuElementuListyKontrolnej(ElementListyKontrolnej& element) {
  powiadom([&](ObserwatorWpisu& o) { o.usunietoElementListyKontrolnej(element); });
}

void Wpis::dodajLink(Link* link) {
  // A link already marked deleted is refused.
  if (!link || link->usuniety()) return;
  linki_.push_back(link);
  powiadom([&](ObserwatorWpisu& o) { o.dodanoLink(*link); });
}

void Wpis::wstawLink(Link* link, std::size_t indeks) {
  if (!link) return;
  // Clamps the index, so any index past the end appends.
  indeks = std::min(indeks, linki_.size());
  linki_.insert(linki_.begin() + static_cast<std::ptrdiff_t>(indeks), link);
  powiadom([&](ObserwatorWpisu& o) { o.wstawionoLink(*link, indeks); });
}

void Wpis::usunLink(Link* link) {
  // Only a link already marked deleted is removed, so the caller marks it first.
  if (!link || !link->usuniety()) return;
  auto it = std::find(linki_.begin(), linki_.end(), link);
  if (it == linki_.end()) return;
  linki_.erase(it);
  powiadom([&](ObserwatorWpisu& o) { o.usunietoLink(*link); });
}

void Wpis::powiadomOZmianieLinku(Link* link) {
  if (!link) return;
  powiadom([&](ObserwatorWpisu& o) { o.zmienionoLink(*link); });
}

std::ptrdiff_t Wpis::indeksLinku(const Link* link) const {
  auto it = std::find(linki_.begin(), linki_.end(), link);
  return it == linki_.end() ? -1 : it - linki_.begin();
}

void Wpis::przeniesLinkPrzed(Link* link, Link* wzgledem) {
  const auto a = indeksLinku(link);
  const auto b = indeksLinku(wzgledem);
  // When either link is absent, nothing moves and no observer is told.
  if (a < 0 || b < 0) return;
  przesunPrzedWWektorze(linki_, static_cast<std::size_t>(a), static_cast<std::size_t>(b));
  powiadom([&](ObserwatorWpisu& o) { o.przeniesionoLinkPrzed(*link, *wzgledem); });
}

void Wpis::przeniesLinkZa(Link* link, Link* wzgledem) {
  const auto a = indeksLinku(link);
  const auto b = indeksLinku(wzgledem);
  if (a < 0 || b < 0) return;
  przesunZaWWektorze(linki_, static_cast<std::size_t>(a), static_cast<std::size_t>(b));
  powiadom([&](ObserwatorWpisu& o) { o.przeniesionoLinkZa(*link, *wzgledem); });
}

void Wpis::uniewaznijTekstDoFiltra() {
  tekstDoFiltraAktualny_ = false;
  // Also clears the list's cache, since the list's filter text depends on this card's.
  if (lista_) lista_->uniewaznijTekstDoFiltra();
}

const std::string& Wpis::tekstDoFiltra() const {
  // The text is reused until a setter, a new comment or zJSON clears it.
  if (tekstDoFiltraAktualny_) return tekstDoFiltra_;
  std::u32string t = numerJakoTekst();
  // Reserves room for the number, title and description; the dates and comments may still cause
  // growth.
  t.reserve(t.size() + tytul_.size() + opis_.size() + 48);
  t += U'\n';
  t += tytul_;
  t += U'\n';
  t += opis_;
  t += U'\n';
  t += Narzedzia::dataNaTekst(dataUtworzenia_);
  t += U'\n';
  t += Narzedzia::dataNaTekst(dataModyfikacji_);
  for (const Komentarz* k : komentarze_) {
    t += U'\n';
    t += k->tekst();
    t += U'\n';
    t += k->numerJakoTekst();
  }
  // Lower-cases before the UTF-8 conversion, so the filter can compare the bytes of lower-cased
  // words.
  tekstDoFiltra_ = tk::toUtf8(tk::toLower(t));
  tekstDoFiltraAktualny_ = true;
  return tekstDoFiltra_;
}

}  // namespace velmora
