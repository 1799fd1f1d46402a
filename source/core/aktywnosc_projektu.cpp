#include "core/aktywnosc_projektu.h"

#include "core/narzedzia.h"
#include "toolkit/base/translator.h"
#include "toolkit/base/utf.h"

namespace velmora {

AktywnoscProjektu::AktywnoscProjektu(TypAktywnosci typ, std::string klucz, bool domyslnieNieznany)
    : Aktywnosc(typ), klucz_(std::move(klucz)), domyslnieNieznany_(domyslnieNieznany) {}

AktywnoscProjektu::AktywnoscProjektu(TypAktywnosci typ, std::string klucz, bool domyslnieNieznany, std::uint64_t id,
                                     const DataCzas& data, const std::u32string& stara, const std::u32string& nowa)
    : Aktywnosc(typ, id, data),
      klucz_(std::move(klucz)),
      domyslnieNieznany_(domyslnieNieznany),
      stara_(stara),
      nowa_(nowa) {}

std::u32string AktywnoscProjektu::staraWartoscJakoTekst() const { return stara_; }

std::u32string AktywnoscProjektu::nowaWartoscJakoTekst() const { return nowa_; }

std::string AktywnoscProjektu::nazwaIkony() const { return "ikona_aktywn_projekt_edycja_danych"; }

std::u32string AktywnoscProjektu::tekstElementu() const { return tk::tr("ACTIVITY_ELEMENT_PROJECT"); }

std::u32string AktywnoscProjektu::tekstPodelementu() const { return {}; }

std::u32string AktywnoscProjektu::jakoTekst() const { return zbudujTekst(false, true); }

bool AktywnoscProjektu::pasujeDoFiltra(const std::vector<std::u32string>& slowa, std::uint64_t /*maskaTypowWpisu*/,
                                       std::uint64_t maskaTypowAktywnosci) const {
  if ((typ() & maskaTypowAktywnosci) == 0) return false;
  return slowaPasuja(slowa);
}

void AktywnoscProjektu::zapiszDaneDoJSON(nlohmann::json& item) const {
  item["old_data"] = {{klucz_, tk::toUtf8(stara_)}};
  item["new_data"] = {{klucz_, tk::toUtf8(nowa_)}};
}

bool AktywnoscProjektu::wczytajDaneZJSON(const nlohmann::json& item, std::vector<std::u32string>& /*ostrzezenia*/,
                                         Dokument& /*dokument*/) {
  const std::u32string domyslna = domyslnieNieznany_ ? tk::tr("STORY_TITLE_UNKNOWN") : std::u32string();
  const auto stare = item.find("old_data");
  if (stare == item.end() || !stare->is_object()) return false;
  Narzedzia::odczytajTekstUnicode(*stare, klucz_, stara_, true, domyslna);
  const auto nowe = item.find("new_data");
  if (nowe == item.end() || !nowe->is_object()) return false;
  Narzedzia::odczytajTekstUnicode(*nowe, klucz_, nowa_, true, domyslna);
  return true;
}

AktywnoscProjektZmienionoNazwe::AktywnoscProjektZmienionoNazwe()
    : AktywnoscProjektu(TypAktywnosci::PROJEKT_ZMIENIONO_NAZWE, "name", true) {}

AktywnoscProjektZmienionoNazwe::AktywnoscProjektZmienionoNazwe(std::uint64_t id, const DataCzas& data,
                                                               const std::u32string& staraNazwa,
                                                               const std::u32string& nowaNazwa)
    : AktywnoscProjektu(TypAktywnosci::PROJEKT_ZMIENIONO_NAZWE, "name", true, id, data, staraNazwa, nowaNazwa) {}

std::u32string AktywnoscProjektZmienionoNazwe::typJakoTekst() const {
  return tk::tr("ACTIVITY_PROJECT_NAME_CHANGED_TYPE_AS_TEXT");
}

std::u32string AktywnoscProjektZmienionoNazwe::krotkiOpis() const {
  return tk::fill(tk::tr("ACTIVITY_PROJECT_NAME_CHANGED_SHORT_DESC_FROM_%s_TO_%s"),
                  {staraWartoscJakoTekst(), nowaWartoscJakoTekst()});
}

AktywnoscProjektZmienionoOpis::AktywnoscProjektZmienionoOpis()
    : AktywnoscProjektu(TypAktywnosci::PROJEKT_ZMIENIONO_OPIS, "description", false) {}

AktywnoscProjektZmienionoOpis::AktywnoscProjektZmienionoOpis(std::uint64_t id, const DataCzas& data,
                                                             const std::u32string& staryOpis,
                                                             const std::u32string& nowyOpis)
    : AktywnoscProjektu(TypAktywnosci::PROJEKT_ZMIENIONO_OPIS, "description", false, id, data, staryOpis, nowyOpis) {}

std::u32string AktywnoscProjektZmienionoOpis::typJakoTekst() const {
  return tk::tr("ACTIVITY_PROJECT_DESCRIPTION_CHANGED_TYPE_AS_TEXT");
}

std::u32string AktywnoscProjektZmienionoOpis::krotkiOpis() const {
  return tk::fill(tk::tr("ACTIVITY_PROJECT_DESCRIPTION_CHANGED_SHORT_DESC_FROM_%s_TO_%s"),
                  {staraWartoscJakoTekst(), nowaWartoscJakoTekst()});
}

}  // namespace velmora
