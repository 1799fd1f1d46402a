/*
 * Implements the card activity records. File-local and exported kind constants tie each activity
 * type to its translation keys and icon. The six snapshot-value kinds also carry a member pointer
 * into MigawkaWpisu, a JSON key and helpers for value text and reading. The recording constructors
 * copy what the record shows: comment text, checklist item UUID and text, link target and name.
 * Later edits to the live objects therefore change neither the saved nor the displayed text,
 * except the link's type and the comment's number, which are read live. Saving goes through
 * zapiszNoweDane. Loading goes through wczytajNoweDane, which finds comments and links by id in
 * the document's activity lists.
 */
#include "core/aktywnosc_wpisu.h"

#include "core/dokument.h"
#include "core/flagi_wpisu.h"
#include "core/globalna_lista_aktywnosci.h"
#include "core/globalna_lista_komentarzy.h"
#include "core/globalna_lista_linkow.h"
#include "core/komentarz.h"
#include "core/link.h"
#include "core/lista_kontrolna.h"
#include "core/narzedzia.h"
#include "core/wpis.h"
#include "toolkit/base/translator.h"
#include "toolkit/base/utf.h"

namespace velmora {

namespace {

using tk::tr;

// The required "id" of a comment or link: a non-negative integer.
bool odczytajId(const WezelJson& dane, std::uint64_t& id) { return Narzedzia::odczytajLiczbeDluga(dane, "id", id); }

const RodzajAktywnosci kWpisDodano{TypAktywnosci::WPIS_DODANO,
                                   "ACTIVITY_STORY_ADDED_TYPE_AS_TEXT",
                                   "ACTIVITY_STORY_ADDED_SHORT_DESC",
                                   "ikona_aktywn_wpis_nowy",
                                   false,
                                   false};
const RodzajAktywnosci kDodanoKomentarz{
    TypAktywnosci::WPIS_DODANO_KOMENTARZ, "ACTIVITY_STORY_COMMENT_ADDED_TYPE_AS_TEXT",
    "ACTIVITY_STORY_COMMENT_ADDED_SHORT_DESC_WITH_CONTENT_%s", "ikona_aktywn_komentarz"};
const RodzajAktywnosci kDodanoElement{
    TypAktywnosci::WPIS_DODANO_ELEMENT_LISTY_KONTROLNEJ, "ACTIVITY_CARD_CHECKLIST_ITEM_ADDED_TYPE_AS_TEXT",
    "ACTIVITY_CARD_CHECKLIST_ITEM_ADDED_SHORT_DESC_WITH_CONTENT_%s", "ikona_aktywn_checklista", true};
const RodzajAktywnosci kUsunietoElement{
    TypAktywnosci::WPIS_USUNIETO_ELEMENT_LISTY_KONTROLNEJ, "ACTIVITY_CARD_CHECKLIST_ITEM_REMOVED_TYPE_AS_TEXT",
    "ACTIVITY_CARD_CHECKLIST_ITEM_REMOVED_SHORT_DESC_WITH_CONTENT_%s", "ikona_aktywn_checklista", true};
const RodzajAktywnosci kZmienionoTrescElementu{TypAktywnosci::WPIS_ZMIENIONO_TRESC_ELEMENTU_LISTY_KONTROLNEJ,
                                               "ACTIVITY_CARD_CHECKLIST_ITEM_TEXT_EDITED_TYPE_AS_TEXT",
                                               "ACTIVITY_CARD_CHECKLIST_ITEM_TEXT_EDITED_SHORT_DESC_FROM_%s_TO_%s",
                                               "ikona_aktywn_checklista", true};
const RodzajAktywnosci kZmienionoZaznaczenieElementu{
    TypAktywnosci::WPIS_ZMIENIONO_ZAZNACZENIE_ELEMENTU_LISTY_KONTROLNEJ,
    "ACTIVITY_CARD_CHECKLIST_ITEM_CHECK_CHANGED_TYPE_AS_TEXT",
    "ACTIVITY_CARD_CHECKLIST_ITEM_CHECK_CHANGED_SHORT_DESC_FROM_%s_TO_%s", "ikona_aktywn_checklista", true};
// The embedded group holds the web-link texts. The two keys after it replace the type and
// description keys when the live link is a file.
const RodzajLinku kDodanoLink{
    {TypAktywnosci::WPIS_DODANO_LINK, "ACTIVITY_CARD_LINK_ADDED_TYPE_AS_TEXT",
     "ACTIVITY_CARD_LINK_ADDED_SHORT_DESC_WITH_NAME_%s_AND_TARGET_%s", "ikona_aktywn_link_lub_plik"},
    "ACTIVITY_CARD_FILE_ADDED_TYPE_AS_TEXT",
    "ACTIVITY_CARD_FILE_ADDED_SHORT_DESC_WITH_NAME_%s_AND_TARGET_%s"};
const RodzajLinku kUsunietoLink{
    {TypAktywnosci::WPIS_USUNIETO_LINK, "ACTIVITY_CARD_LINK_DELETED_TYPE_AS_TEXT",
     "ACTIVITY_CARD_LINK_DELETED_SHORT_DESC_WITH_NAME_%s_AND_TARGET_%s", "ikona_aktywn_link_lub_plik"},
    "ACTIVITY_CARD_FILE_DELETED_TYPE_AS_TEXT",
    "ACTIVITY_CARD_FILE_DELETED_SHORT_DESC_WITH_NAME_%s_AND_TARGET_%s"};
const RodzajLinku kZmienionoNazweLinku{
    {TypAktywnosci::WPIS_ZMIENIONO_NAZWE_LINKU, "ACTIVITY_CARD_LINK_NAME_CHANGED_TYPE_AS_TEXT",
     "ACTIVITY_CARD_LINK_NAME_CHANGED_SHORT_DESC_FROM_NAME_%s_TO_%s", "ikona_aktywn_link_lub_plik", true},
    "ACTIVITY_CARD_FILE_NAME_CHANGED_TYPE_AS_TEXT",
    "ACTIVITY_CARD_FILE_NAME_CHANGED_SHORT_DESC_FROM_NAME_%s_TO_%s"};

}  // namespace

// --- changes of one snapshot value -------------------------------------------

const RodzajZmianyFlagi kZmianaTypu{
    {TypAktywnosci::WPIS_ZMIENIONO_TYP, "ACTIVITY_STORY_TYPE_CHANGED_TYPE_AS_TEXT",
     "ACTIVITY_STORY_TYPE_CHANGED_SHORT_DESC_FROM_%s_TO_%s", "ikona_aktywn_wpis_edytuj"},
    &MigawkaWpisu::typ,
    "type",
    kluczTypuWpisu,
    czyPoprawnyTypWpisu,
    &Wpis::typ,
    wartosc(TypWpisu::BLAD)};
// A title missing from the saved data reads as the translated unknown-title text.
const RodzajZmianyTekstu kZmianaTytulu{
    {TypAktywnosci::WPIS_ZMIENIONO_TYTUL, "ACTIVITY_STORY_TITLE_CHANGED_TYPE_AS_TEXT",
     "ACTIVITY_STORY_TITLE_CHANGED_SHORT_DESC_FROM_%s_TO_%s", "ikona_aktywn_wpis_zmiana_tytulu"},
    &MigawkaWpisu::tytul,
    "title",
    true};
// A description missing from the saved data reads as empty.
const RodzajZmianyTekstu kZmianaOpisu{
    {TypAktywnosci::WPIS_ZMIENIONO_OPIS, "ACTIVITY_STORY_DESCRIPTION_CHANGED_TYPE_AS_TEXT",
     "ACTIVITY_STORY_DESCRIPTION_CHANGED_SHORT_DESC_FROM_%s_TO_%s", "ikona_aktywn_wpis_zmiana_opisu"},
    &MigawkaWpisu::opis,
    "description",
    false};
// Both estimate kinds share the same key-name function and validator. They differ only in the
// snapshot field, the JSON key and the card getter.
const RodzajZmianyFlagi kZmianaPoczatkowegoOszacowania{
    {TypAktywnosci::WPIS_ZMIENIONO_POCZATKOWE_OSZACOWANIE, "ACTIVITY_STORY_INITIAL_ESTIMATION_CHANGED_TYPE_AS_TEXT",
     "ACTIVITY_STORY_INITIAL_ESTIMATION_CHANGED_SHORT_DESC_FROM_%s_TO_%s", "ikona_aktywn_oszacowanie_zmiana"},
    &MigawkaWpisu::oszacowanie,
    "estimation",
    kluczOszacowania,
    czyPoprawneOszacowanie,
    &Wpis::oszacowanie,
    wartosc(OszacowanieWpisu::PUNKTY_0)};
const RodzajZmianyFlagi kZmianaStatusu{
    {TypAktywnosci::WPIS_ZMIENIONO_STATUS, "ACTIVITY_STORY_STATE_CHANGED_TYPE_AS_TEXT",
     "ACTIVITY_STORY_STATE_CHANGED_SHORT_DESC_FROM_%s_TO_%s", "ikona_aktywn_wpis_zmiana_statusu"},
    &MigawkaWpisu::status,
    "status",
    kluczStatusuWpisu,
    czyPoprawnyStatusWpisu,
    &Wpis::status,
    wartosc(StatusWpisu::NOWY)};
const RodzajZmianyFlagi kZmianaAktualnegoOszacowania{
    {TypAktywnosci::WPIS_ZMIENIONO_AKTUALNE_OSZACOWANIE, "ACTIVITY_STORY_CURRENT_ESTIMATION_CHANGED_TYPE_AS_TEXT",
     "ACTIVITY_STORY_CURRENT_ESTIMATION_CHANGED_SHORT_DESC_FROM_%s_TO_%s", "ikona_aktywn_oszacowanie_zmiana"},
    &MigawkaWpisu::aktualneOszacowanie,
    "current_estimation",
    kluczOszacowania,
    czyPoprawneOszacowanie,
    &Wpis::aktualneOszacowanie,
    wartosc(OszacowanieWpisu::PUNKTY_0)};

// The value is shown by translating the key name that kluczNazwy builds for it.
std::u32string RodzajZmianyFlagi::tekst(std::uint64_t v) const { return tr(kluczNazwy(v)); }

// There are three fallbacks, in order. First comes a readable stored value that poprawna accepts.
// Next comes the card's current value through the zWpisu member-function pointer. Last comes
// domyslna when no card is loaded. For example, a status the validator rejects, on a record whose
// card is null, loads as StatusWpisu::NOWY.
std::uint64_t RodzajZmianyFlagi::wczytaj(const WezelJson& nowe, const Wpis* wpis) const {
  std::uint64_t v = 0;
  if (Narzedzia::odczytajLiczbeDluga(nowe, klucz, v) && poprawna(v)) return v;
  return wpis != nullptr ? (wpis->*zWpisu)() : domyslna;
}

// The card is not consulted. A failed read leaves the title as the unknown-title text and the
// description as empty.
std::u32string RodzajZmianyTekstu::wczytaj(const WezelJson& nowe, const Wpis* /*wpis*/) const {
  std::u32string v;
  // The default is looked up only when needed: a load reads many records.
  if (!Narzedzia::odczytajTekstUnicode(nowe, klucz, v) && domyslnieNieznany) v = tr("STORY_TITLE_UNKNOWN");
  return v;
}

// The old type comes from the snapshot and the new one from nowa_, and each must share a bit with
// the mask. If the mask holds only type A's bit and the card went from A to B, the second test
// gives zero and the record is hidden.
bool AktywnoscWpisZmienionoTyp::pasujeTypWpisu(std::uint64_t maskaTypowWpisu) const {
  return (migawka_.typ & maskaTypowWpisu) != 0 && (nowa_ & maskaTypowWpisu) != 0;
}

// --- card added --------------------------------------------------------------

AktywnoscWpisDodano::AktywnoscWpisDodano() : AktywnoscWpisu(kWpisDodano) {}

AktywnoscWpisDodano::AktywnoscWpisDodano(std::uint64_t id, const DataCzas& data, Wpis* wpis)
    : AktywnoscWpisu(kWpisDodano, id, data, wpis) {}

std::u32string AktywnoscWpisDodano::staraWartoscJakoTekst() const { return {}; }

// This is the card's number text and a space, or "#?: " when the card pointer is null. Then come
// the snapshot title, a newline and the description. With no card, title "Login" and description
// "Form" give "#?: Login\nForm".
std::u32string AktywnoscWpisDodano::nowaWartoscJakoTekst() const {
  const std::u32string poczatek = wpis_ != nullptr ? wpis_->numerJakoTekst() + U" " : std::u32string(U"#?: ");
  return poczatek + migawka_.tytul + U"\n" + migawka_.opis;
}

// Without a card, the kind's own short key is used, and it has no placeholders. With a card, a
// different key is filled with the number text and the snapshot title.
std::u32string AktywnoscWpisDodano::krotkiOpis() const {
  if (wpis_ == nullptr) return tr("ACTIVITY_STORY_ADDED_SHORT_DESC");
  return tk::fill(tr("ACTIVITY_STORY_ADDED_SHORT_DESC_WITH_NUMBER_%s_AND_TITLE_%s"),
                  {wpis_->numerJakoTekst(), migawka_.tytul});
}

// --- comment added -----------------------------------------------------------

AktywnoscWpisDodanoKomentarz::AktywnoscWpisDodanoKomentarz() : AktywnoscWpisu(kDodanoKomentarz) {}

// The comment is dereferenced here to copy its text, so it must not be null.
AktywnoscWpisDodanoKomentarz::AktywnoscWpisDodanoKomentarz(std::uint64_t id, const DataCzas& data, Wpis* wpis,
                                                           Komentarz* komentarz)
    : AktywnoscWpisu(kDodanoKomentarz, id, data, wpis), komentarz_(komentarz), tekstKomentarza_(komentarz->tekst()) {}

std::u32string AktywnoscWpisDodanoKomentarz::staraWartoscJakoTekst() const { return {}; }

std::u32string AktywnoscWpisDodanoKomentarz::nowaWartoscJakoTekst() const {
  // The number comes from the live comment, but the text is the copy taken when the change was
  // recorded. komentarz_ is non-null after a successful load because the load fails otherwise.
  return komentarz_->numerJakoTekst() + U"\n" + tekstKomentarza_;
}

// The copied text is the only argument, matching the single %s in kDodanoKomentarz's description
// key.
std::u32string AktywnoscWpisDodanoKomentarz::krotkiOpis() const { return wypelnijOpis({tekstKomentarza_}); }

// The card number comes from the base, and the comment's own number is added.
Aktywnosc::StanNumerow AktywnoscWpisDodanoKomentarz::stanNumerow() const {
  return {AktywnoscWpisu::stanNumerow().wpis, komentarz_->numer()};
}

void AktywnoscWpisDodanoKomentarz::zapiszNoweDane(PisarzJson& p) const {
  p.pole("id", komentarz_->id());
  p.pole("text", tekstKomentarza_);
}

// The id is required, and the comment must exist in the document's activity lists or the record is
// rejected. The result of reading the text is ignored, so a missing "text" keeps the record and
// leaves tekstKomentarza_ as the reader left it.
bool AktywnoscWpisDodanoKomentarz::wczytajNoweDane(const WezelJson& nowe, Dokument& dokument) {
  std::uint64_t idKomentarza = 0;
  if (!odczytajId(nowe, idKomentarza)) return false;
  komentarz_ = dokument.aktywnosci.znajdzKomentarz(idKomentarza);
  if (komentarz_ == nullptr) return false;
  Narzedzia::odczytajTekstUnicode(nowe, "text", tekstKomentarza_, true);
  return true;
}

// --- checklist items ---------------------------------------------------------

AktywnoscElementuListyKontrolnej::AktywnoscElementuListyKontrolnej(const RodzajAktywnosci& rodzaj, std::uint64_t id,
                                                                   const DataCzas& data, Wpis* wpis,
                                                                   const ElementListyKontrolnej& element)
    : AktywnoscWpisu(rodzaj, id, data, wpis), uuidElementu_(element.uuid()) {}

void AktywnoscElementuListyKontrolnej::zapiszNoweDane(PisarzJson& p) const {
  p.pole("uuid", uuidElementu_);
  zapiszDaneElementu(p);
}

// The result of reading the UUID is ignored. Only the kind's own members decide whether the record
// is usable.
bool AktywnoscElementuListyKontrolnej::wczytajNoweDane(const WezelJson& nowe, Dokument& /*dokument*/) {
  Narzedzia::odczytajTekst(nowe, "uuid", uuidElementu_, true);
  return wczytajDaneElementu(nowe);
}

// The item's text is copied once, so later edits to the item do not change the record.
AktywnoscTekstuElementuListyKontrolnej::AktywnoscTekstuElementuListyKontrolnej(const RodzajAktywnosci& rodzaj,
                                                                               std::uint64_t id, const DataCzas& data,
                                                                               Wpis* wpis,
                                                                               const ElementListyKontrolnej& element)
    : AktywnoscDodaniaLubUsuniecia(rodzaj, id, data, wpis, element), tekst_(element.tekst()) {}

// The item's text fills the single %s of the added or removed description key.
std::u32string AktywnoscTekstuElementuListyKontrolnej::krotkiOpis() const { return wypelnijOpis({tekst_}); }

void AktywnoscTekstuElementuListyKontrolnej::zapiszDaneElementu(PisarzJson& p) const { p.pole("text", tekst_); }

// Unlike the UUID, the item's text is required: a failed read rejects the record.
bool AktywnoscTekstuElementuListyKontrolnej::wczytajDaneElementu(const WezelJson& nowe) {
  return Narzedzia::odczytajTekstUnicode(nowe, "text", tekst_);
}

AktywnoscWpisDodanoElementListyKontrolnej::AktywnoscWpisDodanoElementListyKontrolnej()
    : AktywnoscTekstuElementuListyKontrolnej(kDodanoElement) {}

AktywnoscWpisDodanoElementListyKontrolnej::AktywnoscWpisDodanoElementListyKontrolnej(
    std::uint64_t id, const DataCzas& data, Wpis* wpis, const ElementListyKontrolnej& element)
    : AktywnoscTekstuElementuListyKontrolnej(kDodanoElement, id, data, wpis, element) {}

AktywnoscWpisUsunietoElementListyKontrolnej::AktywnoscWpisUsunietoElementListyKontrolnej()
    : AktywnoscTekstuElementuListyKontrolnej(kUsunietoElement) {}

AktywnoscWpisUsunietoElementListyKontrolnej::AktywnoscWpisUsunietoElementListyKontrolnej(
    std::uint64_t id, const DataCzas& data, Wpis* wpis, const ElementListyKontrolnej& element)
    : AktywnoscTekstuElementuListyKontrolnej(kUsunietoElement, id, data, wpis, element) {}

AktywnoscWpisZmienionoTrescElementListyKontrolnej::AktywnoscWpisZmienionoTrescElementListyKontrolnej()
    : AktywnoscZmianyTekstu(kZmienionoTrescElementu) {}

AktywnoscWpisZmienionoTrescElementListyKontrolnej::AktywnoscWpisZmienionoTrescElementListyKontrolnej(
    std::uint64_t id, const DataCzas& data, Wpis* wpis, const ElementListyKontrolnej& element,
    const std::u32string& staryTekst, const std::u32string& nowyTekst)
    : AktywnoscZmianyTekstu(kZmienionoTrescElementu, id, data, wpis, element) {
  stary_ = staryTekst;
  nowy_ = nowyTekst;
}

// For example, "Buy milk" edited to "Buy bread" gives "Buy milk / Buy bread".
std::u32string AktywnoscWpisZmienionoTrescElementListyKontrolnej::tekstPodelementu() const {
  return stary_ + U" / " + nowy_;
}

void AktywnoscWpisZmienionoTrescElementListyKontrolnej::zapiszDaneElementu(PisarzJson& p) const {
  p.pole("old_text_value", stary_);
  p.pole("new_text_value", nowy_);
}

// Both texts are required. Because of short-circuiting, a missing "old_text_value" means
// "new_text_value" is never read.
bool AktywnoscWpisZmienionoTrescElementListyKontrolnej::wczytajDaneElementu(const WezelJson& nowe) {
  return Narzedzia::odczytajTekstUnicode(nowe, "old_text_value", stary_) &&
         Narzedzia::odczytajTekstUnicode(nowe, "new_text_value", nowy_);
}

AktywnoscWpisZmienionoZaznaczenieElementListyKontrolnej::AktywnoscWpisZmienionoZaznaczenieElementListyKontrolnej()
    : AktywnoscElementuListyKontrolnej(kZmienionoZaznaczenieElementu) {}

// The item's text is copied only to label the sub-element. The two check states are the record's
// real values.
AktywnoscWpisZmienionoZaznaczenieElementListyKontrolnej::AktywnoscWpisZmienionoZaznaczenieElementListyKontrolnej(
    std::uint64_t id, const DataCzas& data, Wpis* wpis, const ElementListyKontrolnej& element, bool stareZaznaczenie,
    bool noweZaznaczenie)
    : AktywnoscElementuListyKontrolnej(kZmienionoZaznaczenieElementu, id, data, wpis, element),
      tekst_(element.tekst()),
      stareZaznaczenie_(stareZaznaczenie),
      noweZaznaczenie_(noweZaznaczenie) {}

namespace {

// Both old and new states use this, so a record shows the translated checked or unchecked word.
std::u32string tekstZaznaczenia(bool zaznaczony) {
  return tr(zaznaczony ? "CHECKLIST_CHECKED" : "CHECKLIST_UNCHECKED");
}

}  // namespace

std::u32string AktywnoscWpisZmienionoZaznaczenieElementListyKontrolnej::staraWartoscJakoTekst() const {
  return tekstZaznaczenia(stareZaznaczenie_);
}

std::u32string AktywnoscWpisZmienionoZaznaczenieElementListyKontrolnej::nowaWartoscJakoTekst() const {
  return tekstZaznaczenia(noweZaznaczenie_);
}

std::u32string AktywnoscWpisZmienionoZaznaczenieElementListyKontrolnej::tekstPodelementu() const { return tekst_; }

void AktywnoscWpisZmienionoZaznaczenieElementListyKontrolnej::zapiszDaneElementu(PisarzJson& p) const {
  p.pole("text", tekst_);
  // The states are written as the strings "true" and "false", not as JSON booleans.
  p.pole("old_check_value", stareZaznaczenie_ ? "true" : "false");
  p.pole("new_check_value", noweZaznaczenie_ ? "true" : "false");
}

// The text is read without affecting the result. Both check states are required, and a missing old
// one skips the new one.
bool AktywnoscWpisZmienionoZaznaczenieElementListyKontrolnej::wczytajDaneElementu(const WezelJson& nowe) {
  Narzedzia::odczytajTekstUnicode(nowe, "text", tekst_, true);
  return Narzedzia::odczytajLogiczna(nowe, "old_check_value", stareZaznaczenie_) &&
         Narzedzia::odczytajLogiczna(nowe, "new_check_value", noweZaznaczenie_);
}

// --- links -------------------------------------------------------------------

AktywnoscWpisLinku::AktywnoscWpisLinku(const RodzajLinku& rodzaj, std::uint64_t id, const DataCzas& data, Wpis* wpis,
                                       Link* link)
    : AktywnoscWpisu(rodzaj, id, data, wpis), link_(link), cel_(link->cel()) {}

// This depends on the live link, so the record's texts follow the link's current type rather than
// its type when the change was recorded. link_ must be non-null.
bool AktywnoscWpisLinku::czyPlik() const { return link_->typ() == wartosc(TypLinku::PLIK_W_FSTORE); }

// Files use the RodzajLinku keys, and other links use the base kind's keys.
const char* AktywnoscWpisLinku::kluczTypu() const {
  return czyPlik() ? static_cast<const RodzajLinku&>(rodzaj()).kluczTypuPliku : rodzaj().kluczTypu;
}

// The description key follows the same file or link choice as kluczTypu.
const char* AktywnoscWpisLinku::kluczOpisu() const {
  return czyPlik() ? static_cast<const RodzajLinku&>(rodzaj()).kluczOpisuPliku : rodzaj().kluczOpisu;
}

// This is read live from the link, like czyPlik.
std::uint64_t AktywnoscWpisLinku::stanTypu() const { return link_->typ(); }

// This returns the opposite variant's translated type: the link text for a file, and the file text
// for a link.
std::u32string AktywnoscWpisLinku::innaPostacTypu() const {
  return tr(czyPlik() ? rodzaj().kluczTypu : static_cast<const RodzajLinku&>(rodzaj()).kluczTypuPliku);
}

// For name "Spec" and target "a.pdf" the result is "Spec (a.pdf)". For name "a.pdf" the result is
// just "a.pdf".
std::u32string AktywnoscWpisLinku::nazwaICel(const std::u32string& nazwa) const {
  if (nazwa == cel_) return nazwa;
  return nazwa + U" (" + cel_ + U")";
}

// The kind's names are written before "id" and "target".
void AktywnoscWpisLinku::zapiszNoweDane(PisarzJson& p) const {
  zapiszNazwy(p);
  p.pole("id", link_->id());
  p.pole("target", cel_);
}

// Once the link is found, the results of reading the target and the names are ignored, so they
// only fill what is present.
bool AktywnoscWpisLinku::wczytajNoweDane(const WezelJson& nowe, Dokument& dokument) {
  std::uint64_t idLinku = 0;
  if (!odczytajId(nowe, idLinku)) return false;
  link_ = dokument.aktywnosci.znajdzLink(idLinku);
  if (link_ == nullptr) return false;
  Narzedzia::odczytajTekstUnicode(nowe, "target", cel_, true);
  wczytajNazwy(nowe);
  return true;
}

// The name is copied along with the target that the base constructor copies.
AktywnoscNazwyLinku::AktywnoscNazwyLinku(const RodzajLinku& rodzaj, std::uint64_t id, const DataCzas& data, Wpis* wpis,
                                         Link* link)
    : AktywnoscDodaniaLubUsuniecia(rodzaj, id, data, wpis, link), nazwa_(link->nazwa()) {}

// The name and the target fill the two %s of the added or removed description key.
std::u32string AktywnoscNazwyLinku::krotkiOpis() const { return wypelnijOpis({nazwa_, cel_}); }

void AktywnoscNazwyLinku::zapiszNazwy(PisarzJson& p) const { p.pole("name", nazwa_); }

void AktywnoscNazwyLinku::wczytajNazwy(const WezelJson& nowe) {
  Narzedzia::odczytajTekstUnicode(nowe, "name", nazwa_, true);
}

AktywnoscWpisDodanoLink::AktywnoscWpisDodanoLink() : AktywnoscNazwyLinku(kDodanoLink) {}

AktywnoscWpisDodanoLink::AktywnoscWpisDodanoLink(std::uint64_t id, const DataCzas& data, Wpis* wpis, Link* link)
    : AktywnoscNazwyLinku(kDodanoLink, id, data, wpis, link) {}

AktywnoscWpisUsunietoLink::AktywnoscWpisUsunietoLink() : AktywnoscNazwyLinku(kUsunietoLink) {}

AktywnoscWpisUsunietoLink::AktywnoscWpisUsunietoLink(std::uint64_t id, const DataCzas& data, Wpis* wpis, Link* link)
    : AktywnoscNazwyLinku(kUsunietoLink, id, data, wpis, link) {}

AktywnoscWpisZmieninoNazweLinku::AktywnoscWpisZmieninoNazweLinku() : AktywnoscZmianyTekstu(kZmienionoNazweLinku) {}

// The base copies the link's target, and the old and new names are then stored in the inherited
// text members.
AktywnoscWpisZmieninoNazweLinku::AktywnoscWpisZmieninoNazweLinku(std::uint64_t id, const DataCzas& data, Wpis* wpis,
                                                                 Link* link, const std::u32string& staraNazwa,
                                                                 const std::u32string& nowaNazwa)
    : AktywnoscZmianyTekstu(kZmienionoNazweLinku, id, data, wpis, link) {
  stary_ = staraNazwa;
  nowy_ = nowaNazwa;
}

// The sub-element shows the new name with the copied target, in the form given by nazwaICel.
std::u32string AktywnoscWpisZmieninoNazweLinku::tekstPodelementu() const { return nazwaICel(nowy_); }

void AktywnoscWpisZmieninoNazweLinku::zapiszNazwy(PisarzJson& p) const {
  p.pole("old_name", stary_);
  p.pole("new_name", nowy_);
}

// Each name is read on its own, and a missing one does not reject the record.
void AktywnoscWpisZmieninoNazweLinku::wczytajNazwy(const WezelJson& nowe) {
  Narzedzia::odczytajTekstUnicode(nowe, "old_name", stary_, true);
  Narzedzia::odczytajTekstUnicode(nowe, "new_name", nowy_, true);
}

}  // namespace velmora
