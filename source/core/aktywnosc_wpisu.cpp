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

using tk::fill;
using tk::tr;

std::u32string tekstTypu(std::uint64_t typ) { return tr(kluczTypuWpisu(typ)); }
std::u32string tekstStatusu(std::uint64_t status) { return tr(kluczStatusuWpisu(status)); }
std::u32string tekstOszacowania(std::uint64_t oszacowanie) { return tr(kluczOszacowania(oszacowanie)); }
std::u32string tekstZaznaczenia(bool zaznaczony) {
  return tr(zaznaczony ? "CHECKLIST_CHECKED" : "CHECKLIST_UNCHECKED");
}

// A flag of "new_story_data" that falls back to the card's current value, else
// to a fixed default.
std::uint64_t odczytajFlage(const nlohmann::json& dane, const char* klucz, bool (*poprawna)(std::uint64_t),
                            const Wpis* wpis, std::uint64_t (*zWpisu)(const Wpis&), std::uint64_t domyslna) {
  std::uint64_t v = 0;
  if (Narzedzia::odczytajLiczbeDluga(dane, klucz, v) && poprawna(v)) return v;
  return wpis != nullptr ? zWpisu(*wpis) : domyslna;
}

std::uint64_t typZWpisu(const Wpis& w) { return w.typ(); }
std::uint64_t statusZWpisu(const Wpis& w) { return w.status(); }
std::uint64_t oszacowanieZWpisu(const Wpis& w) { return w.oszacowanie(); }
std::uint64_t aktualneOszacowanieZWpisu(const Wpis& w) { return w.aktualneOszacowanie(); }

// The required "id" of a comment or link: a non-negative integer.
bool odczytajId(const nlohmann::json& dane, std::uint64_t& id) {
  return Narzedzia::odczytajLiczbeDluga(dane, "id", id);
}

}  // namespace

// --- card added --------------------------------------------------------------

AktywnoscWpisDodano::AktywnoscWpisDodano() : AktywnoscWpisu(TypAktywnosci::WPIS_DODANO) {}

AktywnoscWpisDodano::AktywnoscWpisDodano(std::uint64_t id, const DataCzas& data, Wpis* wpis)
    : AktywnoscWpisu(TypAktywnosci::WPIS_DODANO, id, data, wpis) {}

std::u32string AktywnoscWpisDodano::typJakoTekst() const { return tr("ACTIVITY_STORY_ADDED_TYPE_AS_TEXT"); }

std::u32string AktywnoscWpisDodano::staraWartoscJakoTekst() const { return {}; }

std::u32string AktywnoscWpisDodano::nowaWartoscJakoTekst() const {
  const std::u32string poczatek = wpis_ != nullptr ? wpis_->numerJakoTekst() + U" " : std::u32string(U"#?: ");
  return poczatek + tytul_ + U"\n" + opis_;
}

std::u32string AktywnoscWpisDodano::krotkiOpis() const {
  if (wpis_ == nullptr) return tr("ACTIVITY_STORY_ADDED_SHORT_DESC");
  return fill(tr("ACTIVITY_STORY_ADDED_SHORT_DESC_WITH_NUMBER_%s_AND_TITLE_%s"), {wpis_->numerJakoTekst(), tytul_});
}

std::string AktywnoscWpisDodano::nazwaIkony() const { return "ikona_aktywn_wpis_nowy"; }

std::u32string AktywnoscWpisDodano::jakoTekst() const { return zbudujTekst(false, false); }

// --- type changed ------------------------------------------------------------

AktywnoscWpisZmienionoTyp::AktywnoscWpisZmienionoTyp() : AktywnoscWpisu(TypAktywnosci::WPIS_ZMIENIONO_TYP) {}

AktywnoscWpisZmienionoTyp::AktywnoscWpisZmienionoTyp(std::uint64_t id, const DataCzas& data, Wpis* wpis,
                                                     std::uint64_t staryTyp, std::uint64_t nowyTyp)
    : AktywnoscWpisu(TypAktywnosci::WPIS_ZMIENIONO_TYP, id, data, wpis), nowyTyp_(nowyTyp) {
  typWpisu_ = staryTyp;
}

std::u32string AktywnoscWpisZmienionoTyp::typJakoTekst() const {
  return tr("ACTIVITY_STORY_TYPE_CHANGED_TYPE_AS_TEXT");
}

std::u32string AktywnoscWpisZmienionoTyp::staraWartoscJakoTekst() const { return tekstTypu(typWpisu_); }

std::u32string AktywnoscWpisZmienionoTyp::nowaWartoscJakoTekst() const { return tekstTypu(nowyTyp_); }

std::u32string AktywnoscWpisZmienionoTyp::krotkiOpis() const {
  return fill(tr("ACTIVITY_STORY_TYPE_CHANGED_SHORT_DESC_FROM_%s_TO_%s"),
              {staraWartoscJakoTekst(), nowaWartoscJakoTekst()});
}

std::string AktywnoscWpisZmienionoTyp::nazwaIkony() const { return "ikona_aktywn_wpis_edytuj"; }

std::u32string AktywnoscWpisZmienionoTyp::jakoTekst() const { return zbudujTekst(false, true); }

bool AktywnoscWpisZmienionoTyp::pasujeDoFiltra(const std::vector<std::u32string>& slowa, std::uint64_t maskaTypowWpisu,
                                               std::uint64_t maskaTypowAktywnosci) const {
  if ((typ() & maskaTypowAktywnosci) == 0) return false;
  if ((typWpisu_ & maskaTypowWpisu) == 0 || (nowyTyp_ & maskaTypowWpisu) == 0) return false;
  return slowaPasuja(slowa);
}

void AktywnoscWpisZmienionoTyp::zapiszDaneDoJSON(nlohmann::json& item) const {
  AktywnoscWpisu::zapiszDaneDoJSON(item);
  item["new_story_data"] = {{"type", nowyTyp_}};
}

bool AktywnoscWpisZmienionoTyp::wczytajDaneZJSON(const nlohmann::json& item, std::vector<std::u32string>& ostrzezenia,
                                                 Dokument& dokument) {
  if (!AktywnoscWpisu::wczytajDaneZJSON(item, ostrzezenia, dokument)) return false;
  const nlohmann::json* nowe = noweDane(item);
  if (nowe == nullptr) return false;
  nowyTyp_ = odczytajFlage(*nowe, "type", czyPoprawnyTypWpisu, wpis_, typZWpisu, wartosc(TypWpisu::BLAD));
  return true;
}

// --- title changed -----------------------------------------------------------

AktywnoscWpisZmienionoTytul::AktywnoscWpisZmienionoTytul() : AktywnoscWpisu(TypAktywnosci::WPIS_ZMIENIONO_TYTUL) {}

AktywnoscWpisZmienionoTytul::AktywnoscWpisZmienionoTytul(std::uint64_t id, const DataCzas& data, Wpis* wpis,
                                                         const std::u32string& staryTytul,
                                                         const std::u32string& nowyTytul)
    : AktywnoscWpisu(TypAktywnosci::WPIS_ZMIENIONO_TYTUL, id, data, wpis), nowyTytul_(nowyTytul) {
  tytul_ = staryTytul;
}

std::u32string AktywnoscWpisZmienionoTytul::typJakoTekst() const {
  return tr("ACTIVITY_STORY_TITLE_CHANGED_TYPE_AS_TEXT");
}

std::u32string AktywnoscWpisZmienionoTytul::staraWartoscJakoTekst() const { return tytul_; }

std::u32string AktywnoscWpisZmienionoTytul::nowaWartoscJakoTekst() const { return nowyTytul_; }

std::u32string AktywnoscWpisZmienionoTytul::krotkiOpis() const {
  return fill(tr("ACTIVITY_STORY_TITLE_CHANGED_SHORT_DESC_FROM_%s_TO_%s"), {tytul_, nowyTytul_});
}

std::string AktywnoscWpisZmienionoTytul::nazwaIkony() const { return "ikona_aktywn_wpis_zmiana_tytulu"; }

std::u32string AktywnoscWpisZmienionoTytul::jakoTekst() const { return zbudujTekst(false, true); }

void AktywnoscWpisZmienionoTytul::zapiszDaneDoJSON(nlohmann::json& item) const {
  AktywnoscWpisu::zapiszDaneDoJSON(item);
  item["new_story_data"] = {{"title", tk::toUtf8(nowyTytul_)}};
}

bool AktywnoscWpisZmienionoTytul::wczytajDaneZJSON(const nlohmann::json& item, std::vector<std::u32string>& ostrzezenia,
                                                   Dokument& dokument) {
  if (!AktywnoscWpisu::wczytajDaneZJSON(item, ostrzezenia, dokument)) return false;
  const nlohmann::json* nowe = noweDane(item);
  if (nowe == nullptr) return false;
  if (!Narzedzia::odczytajTekstUnicode(*nowe, "title", nowyTytul_)) nowyTytul_ = tr("STORY_TITLE_UNKNOWN");
  return true;
}

// --- description changed -----------------------------------------------------

AktywnoscWpisZmienionoOpis::AktywnoscWpisZmienionoOpis() : AktywnoscWpisu(TypAktywnosci::WPIS_ZMIENIONO_OPIS) {}

AktywnoscWpisZmienionoOpis::AktywnoscWpisZmienionoOpis(std::uint64_t id, const DataCzas& data, Wpis* wpis,
                                                       const std::u32string& staryOpis, const std::u32string& nowyOpis)
    : AktywnoscWpisu(TypAktywnosci::WPIS_ZMIENIONO_OPIS, id, data, wpis), nowyOpis_(nowyOpis) {
  opis_ = staryOpis;
}

std::u32string AktywnoscWpisZmienionoOpis::typJakoTekst() const {
  return tr("ACTIVITY_STORY_DESCRIPTION_CHANGED_TYPE_AS_TEXT");
}

std::u32string AktywnoscWpisZmienionoOpis::staraWartoscJakoTekst() const { return opis_; }

std::u32string AktywnoscWpisZmienionoOpis::nowaWartoscJakoTekst() const { return nowyOpis_; }

std::u32string AktywnoscWpisZmienionoOpis::krotkiOpis() const {
  return fill(tr("ACTIVITY_STORY_DESCRIPTION_CHANGED_SHORT_DESC_FROM_%s_TO_%s"), {opis_, nowyOpis_});
}

std::string AktywnoscWpisZmienionoOpis::nazwaIkony() const { return "ikona_aktywn_wpis_zmiana_opisu"; }

std::u32string AktywnoscWpisZmienionoOpis::jakoTekst() const { return zbudujTekst(false, true); }

void AktywnoscWpisZmienionoOpis::zapiszDaneDoJSON(nlohmann::json& item) const {
  AktywnoscWpisu::zapiszDaneDoJSON(item);
  item["new_story_data"] = {{"description", tk::toUtf8(nowyOpis_)}};
}

bool AktywnoscWpisZmienionoOpis::wczytajDaneZJSON(const nlohmann::json& item, std::vector<std::u32string>& ostrzezenia,
                                                  Dokument& dokument) {
  if (!AktywnoscWpisu::wczytajDaneZJSON(item, ostrzezenia, dokument)) return false;
  const nlohmann::json* nowe = noweDane(item);
  if (nowe == nullptr) return false;
  Narzedzia::odczytajTekstUnicode(*nowe, "description", nowyOpis_, true);
  return true;
}

// --- initial estimate changed ------------------------------------------------

AktywnoscWpisZmienionoPoczatkoweOszacowanie::AktywnoscWpisZmienionoPoczatkoweOszacowanie()
    : AktywnoscWpisu(TypAktywnosci::WPIS_ZMIENIONO_POCZATKOWE_OSZACOWANIE) {}

AktywnoscWpisZmienionoPoczatkoweOszacowanie::AktywnoscWpisZmienionoPoczatkoweOszacowanie(
    std::uint64_t id, const DataCzas& data, Wpis* wpis, std::uint64_t stareOszacowanie, std::uint64_t noweOszacowanie)
    : AktywnoscWpisu(TypAktywnosci::WPIS_ZMIENIONO_POCZATKOWE_OSZACOWANIE, id, data, wpis),
      noweOszacowanie_(noweOszacowanie) {
  oszacowanie_ = stareOszacowanie;
}

std::u32string AktywnoscWpisZmienionoPoczatkoweOszacowanie::typJakoTekst() const {
  return tr("ACTIVITY_STORY_INITIAL_ESTIMATION_CHANGED_TYPE_AS_TEXT");
}

std::u32string AktywnoscWpisZmienionoPoczatkoweOszacowanie::staraWartoscJakoTekst() const {
  return tekstOszacowania(oszacowanie_);
}

std::u32string AktywnoscWpisZmienionoPoczatkoweOszacowanie::nowaWartoscJakoTekst() const {
  return tekstOszacowania(noweOszacowanie_);
}

std::u32string AktywnoscWpisZmienionoPoczatkoweOszacowanie::krotkiOpis() const {
  return fill(tr("ACTIVITY_STORY_INITIAL_ESTIMATION_CHANGED_SHORT_DESC_FROM_%s_TO_%s"),
              {staraWartoscJakoTekst(), nowaWartoscJakoTekst()});
}

std::string AktywnoscWpisZmienionoPoczatkoweOszacowanie::nazwaIkony() const {
  return "ikona_aktywn_oszacowanie_zmiana";
}

std::u32string AktywnoscWpisZmienionoPoczatkoweOszacowanie::jakoTekst() const { return zbudujTekst(false, true); }

void AktywnoscWpisZmienionoPoczatkoweOszacowanie::zapiszDaneDoJSON(nlohmann::json& item) const {
  AktywnoscWpisu::zapiszDaneDoJSON(item);
  item["new_story_data"] = {{"estimation", noweOszacowanie_}};
}

bool AktywnoscWpisZmienionoPoczatkoweOszacowanie::wczytajDaneZJSON(const nlohmann::json& item,
                                                                   std::vector<std::u32string>& ostrzezenia,
                                                                   Dokument& dokument) {
  if (!AktywnoscWpisu::wczytajDaneZJSON(item, ostrzezenia, dokument)) return false;
  const nlohmann::json* nowe = noweDane(item);
  if (nowe == nullptr) return false;
  noweOszacowanie_ = odczytajFlage(*nowe, "estimation", czyPoprawneOszacowanie, wpis_, oszacowanieZWpisu,
                                   wartosc(OszacowanieWpisu::PUNKTY_0));
  return true;
}

// --- state changed -----------------------------------------------------------

AktywnoscWpisZmienionoStatus::AktywnoscWpisZmienionoStatus() : AktywnoscWpisu(TypAktywnosci::WPIS_ZMIENIONO_STATUS) {}

AktywnoscWpisZmienionoStatus::AktywnoscWpisZmienionoStatus(std::uint64_t id, const DataCzas& data, Wpis* wpis,
                                                           std::uint64_t staryStatus, std::uint64_t nowyStatus)
    : AktywnoscWpisu(TypAktywnosci::WPIS_ZMIENIONO_STATUS, id, data, wpis), nowyStatus_(nowyStatus) {
  statusWpisu_ = staryStatus;
}

std::u32string AktywnoscWpisZmienionoStatus::typJakoTekst() const {
  return tr("ACTIVITY_STORY_STATE_CHANGED_TYPE_AS_TEXT");
}

std::u32string AktywnoscWpisZmienionoStatus::staraWartoscJakoTekst() const { return tekstStatusu(statusWpisu_); }

std::u32string AktywnoscWpisZmienionoStatus::nowaWartoscJakoTekst() const { return tekstStatusu(nowyStatus_); }

std::u32string AktywnoscWpisZmienionoStatus::krotkiOpis() const {
  return fill(tr("ACTIVITY_STORY_STATE_CHANGED_SHORT_DESC_FROM_%s_TO_%s"),
              {staraWartoscJakoTekst(), nowaWartoscJakoTekst()});
}

std::string AktywnoscWpisZmienionoStatus::nazwaIkony() const { return "ikona_aktywn_wpis_zmiana_statusu"; }

std::u32string AktywnoscWpisZmienionoStatus::jakoTekst() const { return zbudujTekst(false, true); }

void AktywnoscWpisZmienionoStatus::zapiszDaneDoJSON(nlohmann::json& item) const {
  AktywnoscWpisu::zapiszDaneDoJSON(item);
  item["new_story_data"] = {{"status", nowyStatus_}};
}

bool AktywnoscWpisZmienionoStatus::wczytajDaneZJSON(const nlohmann::json& item,
                                                    std::vector<std::u32string>& ostrzezenia, Dokument& dokument) {
  if (!AktywnoscWpisu::wczytajDaneZJSON(item, ostrzezenia, dokument)) return false;
  const nlohmann::json* nowe = noweDane(item);
  if (nowe == nullptr) return false;
  nowyStatus_ = odczytajFlage(*nowe, "status", czyPoprawnyStatusWpisu, wpis_, statusZWpisu, wartosc(StatusWpisu::NOWY));
  return true;
}

// --- comment added -----------------------------------------------------------

AktywnoscWpisDodanoKomentarz::AktywnoscWpisDodanoKomentarz() : AktywnoscWpisu(TypAktywnosci::WPIS_DODANO_KOMENTARZ) {}

AktywnoscWpisDodanoKomentarz::AktywnoscWpisDodanoKomentarz(std::uint64_t id, const DataCzas& data, Wpis* wpis,
                                                           Komentarz* komentarz)
    : AktywnoscWpisu(TypAktywnosci::WPIS_DODANO_KOMENTARZ, id, data, wpis),
      komentarz_(komentarz),
      tekstKomentarza_(komentarz->tekst()) {}

std::u32string AktywnoscWpisDodanoKomentarz::typJakoTekst() const {
  return tr("ACTIVITY_STORY_COMMENT_ADDED_TYPE_AS_TEXT");
}

std::u32string AktywnoscWpisDodanoKomentarz::staraWartoscJakoTekst() const { return {}; }

std::u32string AktywnoscWpisDodanoKomentarz::nowaWartoscJakoTekst() const {
  return komentarz_->numerJakoTekst() + U"\n" + tekstKomentarza_;
}

std::u32string AktywnoscWpisDodanoKomentarz::krotkiOpis() const {
  return fill(tr("ACTIVITY_STORY_COMMENT_ADDED_SHORT_DESC_WITH_CONTENT_%s"), {tekstKomentarza_});
}

std::string AktywnoscWpisDodanoKomentarz::nazwaIkony() const { return "ikona_aktywn_komentarz"; }

std::u32string AktywnoscWpisDodanoKomentarz::jakoTekst() const { return zbudujTekst(false, true); }

void AktywnoscWpisDodanoKomentarz::zapiszDaneDoJSON(nlohmann::json& item) const {
  AktywnoscWpisu::zapiszDaneDoJSON(item);
  item["new_story_data"] = {{"id", komentarz_->id()}, {"text", tk::toUtf8(tekstKomentarza_)}};
}

bool AktywnoscWpisDodanoKomentarz::wczytajDaneZJSON(const nlohmann::json& item,
                                                    std::vector<std::u32string>& ostrzezenia, Dokument& dokument) {
  if (!AktywnoscWpisu::wczytajDaneZJSON(item, ostrzezenia, dokument)) return false;
  const nlohmann::json* nowe = noweDane(item);
  if (nowe == nullptr) return false;
  std::uint64_t idKomentarza = 0;
  if (!odczytajId(*nowe, idKomentarza)) return false;
  komentarz_ = dokument.aktywnosci.znajdzKomentarz(idKomentarza);
  if (komentarz_ == nullptr) return false;
  Narzedzia::odczytajTekstUnicode(*nowe, "text", tekstKomentarza_, true);
  return true;
}

// --- checklist item added ----------------------------------------------------

AktywnoscWpisDodanoElementListyKontrolnej::AktywnoscWpisDodanoElementListyKontrolnej()
    : AktywnoscWpisu(TypAktywnosci::WPIS_DODANO_ELEMENT_LISTY_KONTROLNEJ) {}

AktywnoscWpisDodanoElementListyKontrolnej::AktywnoscWpisDodanoElementListyKontrolnej(
    std::uint64_t id, const DataCzas& data, Wpis* wpis, const ElementListyKontrolnej& element)
    : AktywnoscWpisu(TypAktywnosci::WPIS_DODANO_ELEMENT_LISTY_KONTROLNEJ, id, data, wpis),
      tekst_(element.tekst()),
      uuidElementu_(element.uuid()) {}

std::u32string AktywnoscWpisDodanoElementListyKontrolnej::typJakoTekst() const {
  return tr("ACTIVITY_CARD_CHECKLIST_ITEM_ADDED_TYPE_AS_TEXT");
}

std::u32string AktywnoscWpisDodanoElementListyKontrolnej::staraWartoscJakoTekst() const { return {}; }

std::u32string AktywnoscWpisDodanoElementListyKontrolnej::nowaWartoscJakoTekst() const { return tekst_; }

std::u32string AktywnoscWpisDodanoElementListyKontrolnej::krotkiOpis() const {
  return fill(tr("ACTIVITY_CARD_CHECKLIST_ITEM_ADDED_SHORT_DESC_WITH_CONTENT_%s"), {tekst_});
}

std::string AktywnoscWpisDodanoElementListyKontrolnej::nazwaIkony() const { return "ikona_aktywn_checklista"; }

std::u32string AktywnoscWpisDodanoElementListyKontrolnej::tekstPodelementu() const { return tekst_; }

std::u32string AktywnoscWpisDodanoElementListyKontrolnej::jakoTekst() const { return zbudujTekst(true, true); }

void AktywnoscWpisDodanoElementListyKontrolnej::zapiszDaneDoJSON(nlohmann::json& item) const {
  AktywnoscWpisu::zapiszDaneDoJSON(item);
  item["new_story_data"] = {{"uuid", uuidElementu_}, {"text", tk::toUtf8(tekst_)}};
}

bool AktywnoscWpisDodanoElementListyKontrolnej::wczytajDaneZJSON(const nlohmann::json& item,
                                                                 std::vector<std::u32string>& ostrzezenia,
                                                                 Dokument& dokument) {
  if (!AktywnoscWpisu::wczytajDaneZJSON(item, ostrzezenia, dokument)) return false;
  const nlohmann::json* nowe = noweDane(item);
  if (nowe == nullptr) return false;
  Narzedzia::odczytajTekst(*nowe, "uuid", uuidElementu_, true);
  return Narzedzia::odczytajTekstUnicode(*nowe, "text", tekst_);
}

// --- checklist item text changed ---------------------------------------------

AktywnoscWpisZmienionoTrescElementListyKontrolnej::AktywnoscWpisZmienionoTrescElementListyKontrolnej()
    : AktywnoscWpisu(TypAktywnosci::WPIS_ZMIENIONO_TRESC_ELEMENTU_LISTY_KONTROLNEJ) {}

AktywnoscWpisZmienionoTrescElementListyKontrolnej::AktywnoscWpisZmienionoTrescElementListyKontrolnej(
    std::uint64_t id, const DataCzas& data, Wpis* wpis, const ElementListyKontrolnej& element,
    const std::u32string& staryTekst, const std::u32string& nowyTekst)
    : AktywnoscWpisu(TypAktywnosci::WPIS_ZMIENIONO_TRESC_ELEMENTU_LISTY_KONTROLNEJ, id, data, wpis),
      staryTekst_(staryTekst),
      nowyTekst_(nowyTekst),
      uuidElementu_(element.uuid()) {}

std::u32string AktywnoscWpisZmienionoTrescElementListyKontrolnej::typJakoTekst() const {
  return tr("ACTIVITY_CARD_CHECKLIST_ITEM_TEXT_EDITED_TYPE_AS_TEXT");
}

std::u32string AktywnoscWpisZmienionoTrescElementListyKontrolnej::staraWartoscJakoTekst() const { return staryTekst_; }

std::u32string AktywnoscWpisZmienionoTrescElementListyKontrolnej::nowaWartoscJakoTekst() const { return nowyTekst_; }

std::u32string AktywnoscWpisZmienionoTrescElementListyKontrolnej::krotkiOpis() const {
  return fill(tr("ACTIVITY_CARD_CHECKLIST_ITEM_TEXT_EDITED_SHORT_DESC_FROM_%s_TO_%s"), {staryTekst_, nowyTekst_});
}

std::string AktywnoscWpisZmienionoTrescElementListyKontrolnej::nazwaIkony() const { return "ikona_aktywn_checklista"; }

std::u32string AktywnoscWpisZmienionoTrescElementListyKontrolnej::tekstPodelementu() const {
  return staryTekst_ + U" / " + nowyTekst_;
}

std::u32string AktywnoscWpisZmienionoTrescElementListyKontrolnej::jakoTekst() const { return zbudujTekst(true, true); }

void AktywnoscWpisZmienionoTrescElementListyKontrolnej::zapiszDaneDoJSON(nlohmann::json& item) const {
  AktywnoscWpisu::zapiszDaneDoJSON(item);
  item["new_story_data"] = {
      {"uuid", uuidElementu_}, {"old_text_value", tk::toUtf8(staryTekst_)}, {"new_text_value", tk::toUtf8(nowyTekst_)}};
}

bool AktywnoscWpisZmienionoTrescElementListyKontrolnej::wczytajDaneZJSON(const nlohmann::json& item,
                                                                         std::vector<std::u32string>& ostrzezenia,
                                                                         Dokument& dokument) {
  if (!AktywnoscWpisu::wczytajDaneZJSON(item, ostrzezenia, dokument)) return false;
  const nlohmann::json* nowe = noweDane(item);
  if (nowe == nullptr) return false;
  Narzedzia::odczytajTekst(*nowe, "uuid", uuidElementu_, true);
  return Narzedzia::odczytajTekstUnicode(*nowe, "old_text_value", staryTekst_) &&
         Narzedzia::odczytajTekstUnicode(*nowe, "new_text_value", nowyTekst_);
}

// --- checklist item ticked or cleared ----------------------------------------

AktywnoscWpisZmienionoZaznaczenieElementListyKontrolnej::AktywnoscWpisZmienionoZaznaczenieElementListyKontrolnej()
    : AktywnoscWpisu(TypAktywnosci::WPIS_ZMIENIONO_ZAZNACZENIE_ELEMENTU_LISTY_KONTROLNEJ) {}

AktywnoscWpisZmienionoZaznaczenieElementListyKontrolnej::AktywnoscWpisZmienionoZaznaczenieElementListyKontrolnej(
    std::uint64_t id, const DataCzas& data, Wpis* wpis, const ElementListyKontrolnej& element, bool stareZaznaczenie,
    bool noweZaznaczenie)
    : AktywnoscWpisu(TypAktywnosci::WPIS_ZMIENIONO_ZAZNACZENIE_ELEMENTU_LISTY_KONTROLNEJ, id, data, wpis),
      tekst_(element.tekst()),
      uuidElementu_(element.uuid()),
      stareZaznaczenie_(stareZaznaczenie),
      noweZaznaczenie_(noweZaznaczenie) {}

std::u32string AktywnoscWpisZmienionoZaznaczenieElementListyKontrolnej::typJakoTekst() const {
  return tr("ACTIVITY_CARD_CHECKLIST_ITEM_CHECK_CHANGED_TYPE_AS_TEXT");
}

std::u32string AktywnoscWpisZmienionoZaznaczenieElementListyKontrolnej::staraWartoscJakoTekst() const {
  return tekstZaznaczenia(stareZaznaczenie_);
}

std::u32string AktywnoscWpisZmienionoZaznaczenieElementListyKontrolnej::nowaWartoscJakoTekst() const {
  return tekstZaznaczenia(noweZaznaczenie_);
}

std::u32string AktywnoscWpisZmienionoZaznaczenieElementListyKontrolnej::krotkiOpis() const {
  return fill(tr("ACTIVITY_CARD_CHECKLIST_ITEM_CHECK_CHANGED_SHORT_DESC_FROM_%s_TO_%s"),
              {staraWartoscJakoTekst(), nowaWartoscJakoTekst()});
}

std::string AktywnoscWpisZmienionoZaznaczenieElementListyKontrolnej::nazwaIkony() const {
  return "ikona_aktywn_checklista";
}

std::u32string AktywnoscWpisZmienionoZaznaczenieElementListyKontrolnej::tekstPodelementu() const { return tekst_; }

std::u32string AktywnoscWpisZmienionoZaznaczenieElementListyKontrolnej::jakoTekst() const {
  return zbudujTekst(true, true);
}

void AktywnoscWpisZmienionoZaznaczenieElementListyKontrolnej::zapiszDaneDoJSON(nlohmann::json& item) const {
  AktywnoscWpisu::zapiszDaneDoJSON(item);
  item["new_story_data"] = {{"uuid", uuidElementu_},
                            {"text", tk::toUtf8(tekst_)},
                            {"old_check_value", stareZaznaczenie_ ? "true" : "false"},
                            {"new_check_value", noweZaznaczenie_ ? "true" : "false"}};
}

bool AktywnoscWpisZmienionoZaznaczenieElementListyKontrolnej::wczytajDaneZJSON(const nlohmann::json& item,
                                                                               std::vector<std::u32string>& ostrzezenia,
                                                                               Dokument& dokument) {
  if (!AktywnoscWpisu::wczytajDaneZJSON(item, ostrzezenia, dokument)) return false;
  const nlohmann::json* nowe = noweDane(item);
  if (nowe == nullptr) return false;
  Narzedzia::odczytajTekst(*nowe, "uuid", uuidElementu_, true);
  Narzedzia::odczytajTekstUnicode(*nowe, "text", tekst_, true);
  return Narzedzia::odczytajLogiczna(*nowe, "old_check_value", stareZaznaczenie_) &&
         Narzedzia::odczytajLogiczna(*nowe, "new_check_value", noweZaznaczenie_);
}

// --- checklist item removed --------------------------------------------------

AktywnoscWpisUsunietoElementListyKontrolnej::AktywnoscWpisUsunietoElementListyKontrolnej()
    : AktywnoscWpisu(TypAktywnosci::WPIS_USUNIETO_ELEMENT_LISTY_KONTROLNEJ) {}

AktywnoscWpisUsunietoElementListyKontrolnej::AktywnoscWpisUsunietoElementListyKontrolnej(
    std::uint64_t id, const DataCzas& data, Wpis* wpis, const ElementListyKontrolnej& element)
    : AktywnoscWpisu(TypAktywnosci::WPIS_USUNIETO_ELEMENT_LISTY_KONTROLNEJ, id, data, wpis),
      tekst_(element.tekst()),
      uuidElementu_(element.uuid()) {}

std::u32string AktywnoscWpisUsunietoElementListyKontrolnej::typJakoTekst() const {
  return tr("ACTIVITY_CARD_CHECKLIST_ITEM_REMOVED_TYPE_AS_TEXT");
}

std::u32string AktywnoscWpisUsunietoElementListyKontrolnej::staraWartoscJakoTekst() const { return tekst_; }

std::u32string AktywnoscWpisUsunietoElementListyKontrolnej::nowaWartoscJakoTekst() const { return {}; }

std::u32string AktywnoscWpisUsunietoElementListyKontrolnej::krotkiOpis() const {
  return fill(tr("ACTIVITY_CARD_CHECKLIST_ITEM_REMOVED_SHORT_DESC_WITH_CONTENT_%s"), {tekst_});
}

std::string AktywnoscWpisUsunietoElementListyKontrolnej::nazwaIkony() const { return "ikona_aktywn_checklista"; }

std::u32string AktywnoscWpisUsunietoElementListyKontrolnej::tekstPodelementu() const { return tekst_; }

std::u32string AktywnoscWpisUsunietoElementListyKontrolnej::jakoTekst() const { return zbudujTekst(true, true); }

void AktywnoscWpisUsunietoElementListyKontrolnej::zapiszDaneDoJSON(nlohmann::json& item) const {
  AktywnoscWpisu::zapiszDaneDoJSON(item);
  item["new_story_data"] = {{"uuid", uuidElementu_}, {"text", tk::toUtf8(tekst_)}};
}

bool AktywnoscWpisUsunietoElementListyKontrolnej::wczytajDaneZJSON(const nlohmann::json& item,
                                                                   std::vector<std::u32string>& ostrzezenia,
                                                                   Dokument& dokument) {
  if (!AktywnoscWpisu::wczytajDaneZJSON(item, ostrzezenia, dokument)) return false;
  const nlohmann::json* nowe = noweDane(item);
  if (nowe == nullptr) return false;
  Narzedzia::odczytajTekst(*nowe, "uuid", uuidElementu_, true);
  return Narzedzia::odczytajTekstUnicode(*nowe, "text", tekst_);
}

// --- links -------------------------------------------------------------------

AktywnoscWpisLinku::AktywnoscWpisLinku(TypAktywnosci typ, std::uint64_t id, const DataCzas& data, Wpis* wpis,
                                       Link* link)
    : AktywnoscWpisu(typ, id, data, wpis), link_(link), cel_(link->cel()) {}

std::string AktywnoscWpisLinku::nazwaIkony() const { return "ikona_aktywn_link_lub_plik"; }

bool AktywnoscWpisLinku::czyPlik() const { return link_->typ() == wartosc(TypLinku::PLIK_W_FSTORE); }

std::u32string AktywnoscWpisLinku::nazwaICel(const std::u32string& nazwa) const {
  if (nazwa == cel_) return nazwa;
  return nazwa + U" (" + cel_ + U")";
}

void AktywnoscWpisLinku::zapiszLink(nlohmann::json& noweDane) const {
  noweDane["id"] = link_->id();
  noweDane["target"] = tk::toUtf8(cel_);
}

const nlohmann::json* AktywnoscWpisLinku::wczytajLink(const nlohmann::json& item,
                                                      std::vector<std::u32string>& ostrzezenia, Dokument& dokument) {
  if (!AktywnoscWpisu::wczytajDaneZJSON(item, ostrzezenia, dokument)) return nullptr;
  const nlohmann::json* nowe = noweDane(item);
  if (nowe == nullptr) return nullptr;
  std::uint64_t idLinku = 0;
  if (!odczytajId(*nowe, idLinku)) return nullptr;
  link_ = dokument.aktywnosci.znajdzLink(idLinku);
  if (link_ == nullptr) return nullptr;
  Narzedzia::odczytajTekstUnicode(*nowe, "target", cel_, true);
  return nowe;
}

AktywnoscWpisDodanoLink::AktywnoscWpisDodanoLink() : AktywnoscWpisLinku(TypAktywnosci::WPIS_DODANO_LINK) {}

AktywnoscWpisDodanoLink::AktywnoscWpisDodanoLink(std::uint64_t id, const DataCzas& data, Wpis* wpis, Link* link)
    : AktywnoscWpisLinku(TypAktywnosci::WPIS_DODANO_LINK, id, data, wpis, link), nazwa_(link->nazwa()) {}

std::u32string AktywnoscWpisDodanoLink::typJakoTekst() const {
  return tr(czyPlik() ? "ACTIVITY_CARD_FILE_ADDED_TYPE_AS_TEXT" : "ACTIVITY_CARD_LINK_ADDED_TYPE_AS_TEXT");
}

std::u32string AktywnoscWpisDodanoLink::staraWartoscJakoTekst() const { return {}; }

std::u32string AktywnoscWpisDodanoLink::nowaWartoscJakoTekst() const { return nazwaICel(nazwa_); }

std::u32string AktywnoscWpisDodanoLink::krotkiOpis() const {
  return fill(tr(czyPlik() ? "ACTIVITY_CARD_FILE_ADDED_SHORT_DESC_WITH_NAME_%s_AND_TARGET_%s"
                           : "ACTIVITY_CARD_LINK_ADDED_SHORT_DESC_WITH_NAME_%s_AND_TARGET_%s"),
              {nazwa_, cel_});
}

std::u32string AktywnoscWpisDodanoLink::tekstPodelementu() const { return nazwaICel(nazwa_); }

std::u32string AktywnoscWpisDodanoLink::jakoTekst() const { return zbudujTekst(false, true); }

void AktywnoscWpisDodanoLink::zapiszDaneDoJSON(nlohmann::json& item) const {
  AktywnoscWpisu::zapiszDaneDoJSON(item);
  nlohmann::json nowe = {{"name", tk::toUtf8(nazwa_)}};
  zapiszLink(nowe);
  item["new_story_data"] = std::move(nowe);
}

bool AktywnoscWpisDodanoLink::wczytajDaneZJSON(const nlohmann::json& item, std::vector<std::u32string>& ostrzezenia,
                                               Dokument& dokument) {
  const nlohmann::json* nowe = wczytajLink(item, ostrzezenia, dokument);
  if (nowe == nullptr) return false;
  Narzedzia::odczytajTekstUnicode(*nowe, "name", nazwa_, true);
  return true;
}

AktywnoscWpisUsunietoLink::AktywnoscWpisUsunietoLink() : AktywnoscWpisLinku(TypAktywnosci::WPIS_USUNIETO_LINK) {}

AktywnoscWpisUsunietoLink::AktywnoscWpisUsunietoLink(std::uint64_t id, const DataCzas& data, Wpis* wpis, Link* link)
    : AktywnoscWpisLinku(TypAktywnosci::WPIS_USUNIETO_LINK, id, data, wpis, link), nazwa_(link->nazwa()) {}

std::u32string AktywnoscWpisUsunietoLink::typJakoTekst() const {
  return tr(czyPlik() ? "ACTIVITY_CARD_FILE_DELETED_TYPE_AS_TEXT" : "ACTIVITY_CARD_LINK_DELETED_TYPE_AS_TEXT");
}

std::u32string AktywnoscWpisUsunietoLink::staraWartoscJakoTekst() const { return nazwaICel(nazwa_); }

std::u32string AktywnoscWpisUsunietoLink::nowaWartoscJakoTekst() const { return {}; }

std::u32string AktywnoscWpisUsunietoLink::krotkiOpis() const {
  return fill(tr(czyPlik() ? "ACTIVITY_CARD_FILE_DELETED_SHORT_DESC_WITH_NAME_%s_AND_TARGET_%s"
                           : "ACTIVITY_CARD_LINK_DELETED_SHORT_DESC_WITH_NAME_%s_AND_TARGET_%s"),
              {nazwa_, cel_});
}

std::u32string AktywnoscWpisUsunietoLink::tekstPodelementu() const { return nazwaICel(nazwa_); }

std::u32string AktywnoscWpisUsunietoLink::jakoTekst() const { return zbudujTekst(false, true); }

void AktywnoscWpisUsunietoLink::zapiszDaneDoJSON(nlohmann::json& item) const {
  AktywnoscWpisu::zapiszDaneDoJSON(item);
  nlohmann::json nowe = {{"name", tk::toUtf8(nazwa_)}};
  zapiszLink(nowe);
  item["new_story_data"] = std::move(nowe);
}

bool AktywnoscWpisUsunietoLink::wczytajDaneZJSON(const nlohmann::json& item, std::vector<std::u32string>& ostrzezenia,
                                                 Dokument& dokument) {
  const nlohmann::json* nowe = wczytajLink(item, ostrzezenia, dokument);
  if (nowe == nullptr) return false;
  Narzedzia::odczytajTekstUnicode(*nowe, "name", nazwa_, true);
  return true;
}

AktywnoscWpisZmieninoNazweLinku::AktywnoscWpisZmieninoNazweLinku()
    : AktywnoscWpisLinku(TypAktywnosci::WPIS_ZMIENIONO_NAZWE_LINKU) {}

AktywnoscWpisZmieninoNazweLinku::AktywnoscWpisZmieninoNazweLinku(std::uint64_t id, const DataCzas& data, Wpis* wpis,
                                                                 Link* link, const std::u32string& staraNazwa,
                                                                 const std::u32string& nowaNazwa)
    : AktywnoscWpisLinku(TypAktywnosci::WPIS_ZMIENIONO_NAZWE_LINKU, id, data, wpis, link),
      staraNazwa_(staraNazwa),
      nowaNazwa_(nowaNazwa) {}

std::u32string AktywnoscWpisZmieninoNazweLinku::typJakoTekst() const {
  return tr(czyPlik() ? "ACTIVITY_CARD_FILE_NAME_CHANGED_TYPE_AS_TEXT"
                      : "ACTIVITY_CARD_LINK_NAME_CHANGED_TYPE_AS_TEXT");
}

std::u32string AktywnoscWpisZmieninoNazweLinku::staraWartoscJakoTekst() const { return staraNazwa_; }

std::u32string AktywnoscWpisZmieninoNazweLinku::nowaWartoscJakoTekst() const { return nowaNazwa_; }

std::u32string AktywnoscWpisZmieninoNazweLinku::krotkiOpis() const {
  return fill(tr(czyPlik() ? "ACTIVITY_CARD_FILE_NAME_CHANGED_SHORT_DESC_FROM_NAME_%s_TO_%s"
                           : "ACTIVITY_CARD_LINK_NAME_CHANGED_SHORT_DESC_FROM_NAME_%s_TO_%s"),
              {staraNazwa_, nowaNazwa_});
}

std::u32string AktywnoscWpisZmieninoNazweLinku::tekstPodelementu() const { return nazwaICel(nowaNazwa_); }

std::u32string AktywnoscWpisZmieninoNazweLinku::jakoTekst() const { return zbudujTekst(true, true); }

void AktywnoscWpisZmieninoNazweLinku::zapiszDaneDoJSON(nlohmann::json& item) const {
  AktywnoscWpisu::zapiszDaneDoJSON(item);
  nlohmann::json nowe = {{"old_name", tk::toUtf8(staraNazwa_)}, {"new_name", tk::toUtf8(nowaNazwa_)}};
  zapiszLink(nowe);
  item["new_story_data"] = std::move(nowe);
}

bool AktywnoscWpisZmieninoNazweLinku::wczytajDaneZJSON(const nlohmann::json& item,
                                                       std::vector<std::u32string>& ostrzezenia, Dokument& dokument) {
  const nlohmann::json* nowe = wczytajLink(item, ostrzezenia, dokument);
  if (nowe == nullptr) return false;
  Narzedzia::odczytajTekstUnicode(*nowe, "old_name", staraNazwa_, true);
  Narzedzia::odczytajTekstUnicode(*nowe, "new_name", nowaNazwa_, true);
  return true;
}

// --- current estimate changed ------------------------------------------------

AktywnoscWpisZmienionoAktualneOszacowanie::AktywnoscWpisZmienionoAktualneOszacowanie()
    : AktywnoscWpisu(TypAktywnosci::WPIS_ZMIENIONO_AKTUALNE_OSZACOWANIE) {}

AktywnoscWpisZmienionoAktualneOszacowanie::AktywnoscWpisZmienionoAktualneOszacowanie(std::uint64_t id,
                                                                                     const DataCzas& data, Wpis* wpis,
                                                                                     std::uint64_t stareOszacowanie,
                                                                                     std::uint64_t noweOszacowanie)
    : AktywnoscWpisu(TypAktywnosci::WPIS_ZMIENIONO_AKTUALNE_OSZACOWANIE, id, data, wpis),
      noweOszacowanie_(noweOszacowanie) {
  aktualneOszacowanie_ = stareOszacowanie;
}

std::u32string AktywnoscWpisZmienionoAktualneOszacowanie::typJakoTekst() const {
  return tr("ACTIVITY_STORY_CURRENT_ESTIMATION_CHANGED_TYPE_AS_TEXT");
}

std::u32string AktywnoscWpisZmienionoAktualneOszacowanie::staraWartoscJakoTekst() const {
  return tekstOszacowania(aktualneOszacowanie_);
}

std::u32string AktywnoscWpisZmienionoAktualneOszacowanie::nowaWartoscJakoTekst() const {
  return tekstOszacowania(noweOszacowanie_);
}

std::u32string AktywnoscWpisZmienionoAktualneOszacowanie::krotkiOpis() const {
  return fill(tr("ACTIVITY_STORY_CURRENT_ESTIMATION_CHANGED_SHORT_DESC_FROM_%s_TO_%s"),
              {staraWartoscJakoTekst(), nowaWartoscJakoTekst()});
}

std::string AktywnoscWpisZmienionoAktualneOszacowanie::nazwaIkony() const { return "ikona_aktywn_oszacowanie_zmiana"; }

std::u32string AktywnoscWpisZmienionoAktualneOszacowanie::jakoTekst() const { return zbudujTekst(false, true); }

void AktywnoscWpisZmienionoAktualneOszacowanie::zapiszDaneDoJSON(nlohmann::json& item) const {
  AktywnoscWpisu::zapiszDaneDoJSON(item);
  item["new_story_data"] = {{"current_estimation", noweOszacowanie_}};
}

bool AktywnoscWpisZmienionoAktualneOszacowanie::wczytajDaneZJSON(const nlohmann::json& item,
                                                                 std::vector<std::u32string>& ostrzezenia,
                                                                 Dokument& dokument) {
  if (!AktywnoscWpisu::wczytajDaneZJSON(item, ostrzezenia, dokument)) return false;
  const nlohmann::json* nowe = noweDane(item);
  if (nowe == nullptr) return false;
  noweOszacowanie_ = odczytajFlage(*nowe, "current_estimation", czyPoprawneOszacowanie, wpis_,
                                   aktualneOszacowanieZWpisu, wartosc(OszacowanieWpisu::PUNKTY_0));
  return true;
}

}  // namespace velmora
