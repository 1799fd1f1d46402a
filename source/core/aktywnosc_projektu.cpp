/*
 * Records changes to the project's name or description as activity entries. The two file-local
 * kinds give the activity type, the translation keys, the icon, the JSON member key and whether a
 * missing value reads as the unknown-title text. AktywnoscProjektu keeps the old and new text in
 * the inherited stary_/nowy_ and writes each in its own object under that key; reading undoes
 * this. The two concrete classes only bind their kind.
 */
#include "core/aktywnosc_projektu.h"

#include "core/narzedzia.h"
#include "toolkit/base/translator.h"
#include "toolkit/base/utf.h"

namespace velmora {

namespace {

// The name is stored under "name", and a missing name reads as the translated unknown-title text.
const RodzajProjektu kZmienionoNazwe{
    {TypAktywnosci::PROJEKT_ZMIENIONO_NAZWE, "ACTIVITY_PROJECT_NAME_CHANGED_TYPE_AS_TEXT",
     "ACTIVITY_PROJECT_NAME_CHANGED_SHORT_DESC_FROM_%s_TO_%s", "ikona_aktywn_projekt_edycja_danych"},
    "name",
    true};
// The description is stored under "description", and a missing one reads as empty.
const RodzajProjektu kZmienionoOpis{
    {TypAktywnosci::PROJEKT_ZMIENIONO_OPIS, "ACTIVITY_PROJECT_DESCRIPTION_CHANGED_TYPE_AS_TEXT",
     "ACTIVITY_PROJECT_DESCRIPTION_CHANGED_SHORT_DESC_FROM_%s_TO_%s", "ikona_aktywn_projekt_edycja_danych"},
    "description",
    false};

}  // namespace

// The base constructor takes only the kind, id and date.
AktywnoscProjektu::AktywnoscProjektu(const RodzajProjektu& rodzaj, std::uint64_t id, const DataCzas& data,
                                     const std::u32string& stara, const std::u32string& nowa)
    : AktywnoscZmianyTekstu(rodzaj, id, data) {
  // The texts go into the members inherited from AktywnoscZmianyTekstu.
  stary_ = stara;
  nowy_ = nowa;
}

std::u32string AktywnoscProjektu::tekstElementu() const { return tk::tr("ACTIVITY_ELEMENT_PROJECT"); }

// For a rename from "A" to "B" this writes "new_data": {"name": "B"} and then "old_data": {"name":
// "A"}. The caller must already have an object open.
void AktywnoscProjektu::zapiszDane(PisarzJson& p) const {
  const char* klucz = rodzajProjektu().klucz;
  p.klucz("new_data");
  p.otworzObiekt();
  p.pole(klucz, nowy_);
  p.zamknijObiekt();
  p.klucz("old_data");
  p.otworzObiekt();
  p.pole(klucz, stary_);
  p.zamknijObiekt();
}

// The fallback text is worked out once and used for both sides. A missing "old_data" or "new_data"
// object makes the record unusable. A missing member inside either object only takes the fallback.
// The old side is read first, so a missing "new_data" still leaves stary_ filled.
bool AktywnoscProjektu::wczytajDaneZJSON(const WezelJson& item, std::vector<std::u32string>& /*ostrzezenia*/,
                                         Dokument& /*dokument*/) {
  const RodzajProjektu& r = rodzajProjektu();
  const std::u32string domyslna = r.domyslnieNieznany ? tk::tr("STORY_TITLE_UNKNOWN") : std::u32string();
  const WezelJson stare = item.znajdz("old_data");
  if (!stare.czyObiekt()) return false;
  Narzedzia::odczytajTekstUnicode(stare, r.klucz, stary_, true, domyslna);
  const WezelJson nowe = item.znajdz("new_data");
  if (!nowe.czyObiekt()) return false;
  Narzedzia::odczytajTekstUnicode(nowe, r.klucz, nowy_, true, domyslna);
  return true;
}

// The empty form is filled later by wczytajDaneZJSON.
AktywnoscProjektZmienionoNazwe::AktywnoscProjektZmienionoNazwe() : AktywnoscProjektu(kZmienionoNazwe) {}

AktywnoscProjektZmienionoNazwe::AktywnoscProjektZmienionoNazwe(std::uint64_t id, const DataCzas& data,
                                                               const std::u32string& staraNazwa,
                                                               const std::u32string& nowaNazwa)
    : AktywnoscProjektu(kZmienionoNazwe, id, data, staraNazwa, nowaNazwa) {}

AktywnoscProjektZmienionoOpis::AktywnoscProjektZmienionoOpis() : AktywnoscProjektu(kZmienionoOpis) {}

AktywnoscProjektZmienionoOpis::AktywnoscProjektZmienionoOpis(std::uint64_t id, const DataCzas& data,
                                                             const std::u32string& staryOpis,
                                                             const std::u32string& nowyOpis)
    : AktywnoscProjektu(kZmienionoOpis, id, data, staryOpis, nowyOpis) {}

}  // namespace velmora
