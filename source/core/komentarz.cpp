/*
 * Implements a comment on a card. Changing its number or text tells the owning card to rebuild its
 * filter text. It writes itself as one JSON object through PisarzJson. When read back, a missing
 * number, uuid or creation date is replaced by the document's next comment number, a fresh uuid or
 * the current time.
 */
#include "core/komentarz.h"

#include <nlohmann/json.hpp>

#include "core/dokument.h"
#include "core/narzedzia.h"
#include "core/uuid.h"
#include "core/wpis.h"
#include "toolkit/base/translator.h"
#include "toolkit/base/utf.h"

namespace velmora {

Komentarz::Komentarz(std::uint64_t id, Wpis* wpis, std::u32string tekst)
    : wpis_(wpis), id_(id), uuid_(nowyUuid()), tekst_(std::move(tekst)), dataUtworzenia_(DataCzas::teraz()) {}

// The card's filter text holds the comment's text and number.
void Komentarz::zmieniono() {
  // A comment with no card (null wpis_) has no filter text to invalidate, so nothing happens.
  if (wpis_) wpis_->uniewaznijTekstDoFiltra();
}

void Komentarz::ustawNumer(std::uint64_t numer) {
  numer_ = numer;
  zmieniono();
}

void Komentarz::ustawTekst(const std::u32string& tekst) {
  tekst_ = tekst;
  zmieniono();
}

void Komentarz::ustawDateUtworzenia(const DataCzas& data) { dataUtworzenia_ = data; }

nlohmann::json Komentarz::zapiszDoJSON() const {
  return drzewoZapisu([this](PisarzJson& p) { zapisz(p); });
}

void Komentarz::zapisz(PisarzJson& p) const {
  p.otworzObiekt();
  p.pole("create_date", dataUtworzenia_.sekundyUnix32());
  p.pole("id", id_);
  p.pole("number", numer_);
  p.pole("story_id", wpis_ ? wpis_->id() : std::uint64_t{0});
  p.pole("text", tekst_);
  p.pole("uuid", uuid_);
  p.zamknijObiekt();
}

void Komentarz::wczytajZJSON(const WezelJson& obiekt, std::vector<std::u32string>&, Dokument& dokument) {
  // Without a stored "number", the comment takes the next one from the document's comment list
  // instead of keeping its constructor value.
  if (!Narzedzia::odczytajLiczbeDluga(obiekt, "number", numer_)) numer_ = dokument.komentarze.nastepnyNumer();
  Narzedzia::odczytajTekstUnicode(obiekt, "text", tekst_, true, tk::tr("COMMENT_CONTENT_UNKNOW"));
  if (!Narzedzia::odczytajTekst(obiekt, "uuid", uuid_)) uuid_ = nowyUuid();
  std::uint64_t sekundy = 0;
  std::optional<DataCzas> data;
  if (Narzedzia::odczytajLiczbeDluga(obiekt, "create_date", sekundy)) data = DataCzas::zSekundUnixBezZnaku(sekundy);
  // A missing or unreadable "create_date" makes the load time the creation date.
  dataUtworzenia_ = data ? *data : DataCzas::teraz();
  zmieniono();
}

std::u32string Komentarz::numerJakoTekst() const {
  const std::string n = std::to_string(numer_);
  // The digits are ASCII, so copying each char into a char32_t is exact: number 42 gives "#C:42".
  return U"#C:" + std::u32string(n.begin(), n.end());
}

std::u32string Komentarz::dataUtworzeniaJakoTekst() const { return Narzedzia::dataNaTekst(dataUtworzenia_); }

std::u32string Komentarz::jakoTekst() const {
  return numerJakoTekst() + U"\n" + tekst_ + U"\n" + tk::tr("COMMENT_CREATION_DATE_TITLE") + U" " +
         dataUtworzeniaJakoTekst() + U"\n";
}

}  // namespace velmora
