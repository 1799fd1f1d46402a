#include "core/aktywnosc.h"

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

std::u32string liczbaJakoTekst(std::uint64_t n) {
  const std::string s = std::to_string(n);
  return std::u32string(s.begin(), s.end());
}

bool zawiera(const std::u32string& tekst, const std::u32string& slowo) {
  return tekst.find(slowo) != std::u32string::npos;
}

}  // namespace

bool czyZnanyTypAktywnosci(std::uint64_t typ) {
  for (std::uint64_t kod = 1; kod <= wartosc(TypAktywnosci::WPIS_ZMIENIONO_AKTUALNE_OSZACOWANIE); kod <<= 1) {
    if (typ == kod) return true;
  }
  return false;
}

Aktywnosc::Aktywnosc(TypAktywnosci typ)
    : uuidDoWylosowania_(true), dataUtworzenia_(DataCzas::teraz()), typ_(wartosc(typ)) {}

Aktywnosc::Aktywnosc(TypAktywnosci typ, std::uint64_t id, const DataCzas& data)
    : id_(id), uuid_(nowyUuid()), dataUtworzenia_(data), typ_(wartosc(typ)) {}

const std::string& Aktywnosc::uuid() const {
  if (uuidDoWylosowania_) {
    uuid_ = nowyUuid();
    uuidDoWylosowania_ = false;
  }
  return uuid_;
}

std::u32string Aktywnosc::numerJakoTekst() const { return U"#A" + liczbaJakoTekst(numer_); }

std::u32string Aktywnosc::dataJakoTekst() const { return Narzedzia::dataNaTekst(dataUtworzenia_); }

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
  if (slowa.empty()) return true;
  const std::u32string teksty[] = {typJakoTekst(),  staraWartoscJakoTekst(), nowaWartoscJakoTekst(), numerJakoTekst(),
                                   dataJakoTekst(), tekstElementu(),         tekstPodelementu()};
  // The log filters the whole history as one types: the texts go lower-cased
  // into one buffer, one line each. A word without a line feed cannot match
  // across two of them; a word with one is tested text by text.
  std::u32string razem;
  std::size_t dlugosc = 0;
  for (const std::u32string& tekst : teksty) dlugosc += tekst.size() + 1;
  razem.reserve(dlugosc);
  for (const std::u32string& tekst : teksty) {
    for (char32_t c : tekst) razem += tk::toLower(c);
    razem += U'\n';
  }
  for (const std::u32string& slowo : slowa) {
    if (slowo.find(U'\n') == std::u32string::npos) {
      if (!zawiera(razem, slowo)) return false;
      continue;
    }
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
  item = nlohmann::json::object();
  item["type"] = typ_;
  item["id"] = id_;
  item["uuid"] = uuid();
  item["number"] = numer_;
  item["create_date"] = static_cast<std::int64_t>(dataUtworzenia_.sekundyUnix32());
  zapiszDaneDoJSON(item);
}

bool Aktywnosc::wczytajZJSON(const nlohmann::json& item, std::vector<std::u32string>& ostrzezenia, Dokument& dokument) {
  if (!Narzedzia::odczytajLiczbeDluga(item, "id", id_)) id_ = dokument.aktywnosci.nastepnyId();
  if (!Narzedzia::odczytajLiczbeDluga(item, "number", numer_)) numer_ = dokument.aktywnosci.nastepnyNumer();
  if (!Narzedzia::odczytajTekst(item, "uuid", uuid_)) uuid_ = nowyUuid();
  uuidDoWylosowania_ = false;
  std::uint64_t sekundy = 0;
  std::optional<DataCzas> data;
  if (Narzedzia::odczytajLiczbeDluga(item, "create_date", sekundy)) data = DataCzas::zSekundUnixBezZnaku(sekundy);
  dataUtworzenia_ = data ? *data : DataCzas::teraz();
  return wczytajDaneZJSON(item, ostrzezenia, dokument);
}

// ---------------------------------------------------------------------------

AktywnoscWpisu::AktywnoscWpisu(TypAktywnosci typ, std::uint64_t id, const DataCzas& data, Wpis* wpis)
    : Aktywnosc(typ, id, data), wpis_(wpis) {
  if (wpis_ == nullptr) return;
  tytul_ = wpis_->tytul();
  opis_ = wpis_->opis();
  oszacowanie_ = wpis_->oszacowanie();
  aktualneOszacowanie_ = wpis_->aktualneOszacowanie();
  typWpisu_ = wpis_->typ();
  statusWpisu_ = wpis_->status();
}

std::u32string AktywnoscWpisu::numerWpisuJakoTekst() const {
  return wpis_ != nullptr ? wpis_->numerJakoTekst() : std::u32string(U"#?");
}

std::u32string AktywnoscWpisu::tekstElementu() const { return numerWpisuJakoTekst() + U": " + tytul_; }

std::u32string AktywnoscWpisu::tekstPodelementu() const { return {}; }

bool AktywnoscWpisu::pasujeDoFiltra(const std::vector<std::u32string>& slowa, std::uint64_t maskaTypowWpisu,
                                    std::uint64_t maskaTypowAktywnosci) const {
  if ((typ() & maskaTypowAktywnosci) == 0) return false;
  if ((typWpisu_ & maskaTypowWpisu) == 0) return false;
  return slowaPasuja(slowa);
}

void AktywnoscWpisu::zapiszDaneDoJSON(nlohmann::json& item) const {
  if (wpis_ != nullptr) item["story_id"] = wpis_->id();
  item["old_story_data"] = {
      {"type", typWpisu_},           {"status", statusWpisu_},
      {"estimation", oszacowanie_},  {"current_estimation", aktualneOszacowanie_},
      {"title", tk::toUtf8(tytul_)}, {"description", tk::toUtf8(opis_)},
  };
}

bool AktywnoscWpisu::wczytajDaneZJSON(const nlohmann::json& item, std::vector<std::u32string>& ostrzezenia,
                                      Dokument& dokument) {
  std::uint64_t idWpisu = 0;
  if (Narzedzia::odczytajLiczbeDluga(item, "story_id", idWpisu)) {
    wpis_ = dokument.aktywnosci.znajdzWpis(idWpisu);
  } else {
    wpis_ = nullptr;
    ostrzezenia.push_back(
        tk::fill(tk::tr("ACTIVITY_JSON_LOAD_ERROR_NO_STORY_ID_IN_ACTIVITY_WITH_ID_%s"), {liczbaJakoTekst(id())}));
  }
  const auto stare = item.find("old_story_data");
  if (stare == item.end() || !stare->is_object()) return false;

  // The default is looked up only when needed: a load reads many records.
  if (!Narzedzia::odczytajTekstUnicode(*stare, "title", tytul_)) tytul_ = tk::tr("STORY_TITLE_UNKNOWN");
  Narzedzia::odczytajTekstUnicode(*stare, "description", opis_, true);
  std::uint64_t v = 0;
  if (Narzedzia::odczytajLiczbeDluga(*stare, "type", v) && czyPoprawnyTypWpisu(v)) {
    typWpisu_ = v;
  } else {
    typWpisu_ = wpis_ != nullptr ? wpis_->typ() : wartosc(TypWpisu::BLAD);
  }
  if (Narzedzia::odczytajLiczbeDluga(*stare, "status", v) && czyPoprawnyStatusWpisu(v)) {
    statusWpisu_ = v;
  } else {
    statusWpisu_ = wpis_ != nullptr ? wpis_->status() : wartosc(StatusWpisu::NOWY);
  }
  const bool doOszacowania = statusWpisu_ == wartosc(StatusWpisu::DO_OSZACOWANIA);
  if (Narzedzia::odczytajLiczbeDluga(*stare, "estimation", v) && czyPoprawneOszacowanie(v)) {
    oszacowanie_ = v;
  } else if (doOszacowania) {
    oszacowanie_ = wartosc(OszacowanieWpisu::DO_OSZACOWANIA);
  } else {
    oszacowanie_ = wpis_ != nullptr ? wpis_->oszacowanie() : wartosc(OszacowanieWpisu::PUNKTY_0);
  }
  if (Narzedzia::odczytajLiczbeDluga(*stare, "current_estimation", v) && czyPoprawneOszacowanie(v)) {
    aktualneOszacowanie_ = v;
  } else if (doOszacowania) {
    aktualneOszacowanie_ = wartosc(OszacowanieWpisu::DO_OSZACOWANIA);
  } else {
    aktualneOszacowanie_ = wpis_ != nullptr ? wpis_->aktualneOszacowanie() : wartosc(OszacowanieWpisu::PUNKTY_0);
  }
  return true;
}

const nlohmann::json* AktywnoscWpisu::noweDane(const nlohmann::json& item) {
  const auto nowe = item.find("new_story_data");
  if (nowe == item.end() || !nowe->is_object()) return nullptr;
  return &*nowe;
}

}  // namespace velmora
