#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/data_czas.h"
#include "core/wezel_json.h"
#include "core/zapis_json.h"

namespace velmora {

class Dokument;
class Wpis;

// The kind of an activity record. Each member is one bit and stands for one
// concrete class; the codes are stored in project files and never change (the
// current-estimate kind came last, hence 65536). Sums serve only as masks.
enum class TypAktywnosci : std::uint64_t {
  WPIS_DODANO = 1,
  WPIS_ZMIENIONO_TYP = 2,
  WPIS_ZMIENIONO_TYTUL = 4,
  WPIS_ZMIENIONO_OPIS = 8,
  WPIS_ZMIENIONO_POCZATKOWE_OSZACOWANIE = 16,
  WPIS_ZMIENIONO_STATUS = 32,
  WPIS_DODANO_KOMENTARZ = 64,
  PROJEKT_ZMIENIONO_NAZWE = 128,
  PROJEKT_ZMIENIONO_OPIS = 256,
  WPIS_DODANO_ELEMENT_LISTY_KONTROLNEJ = 512,
  WPIS_ZMIENIONO_TRESC_ELEMENTU_LISTY_KONTROLNEJ = 1024,
  WPIS_ZMIENIONO_ZAZNACZENIE_ELEMENTU_LISTY_KONTROLNEJ = 2048,
  WPIS_USUNIETO_ELEMENT_LISTY_KONTROLNEJ = 4096,
  WPIS_DODANO_LINK = 8192,
  WPIS_USUNIETO_LINK = 16384,
  WPIS_ZMIENIONO_NAZWE_LINKU = 32768,
  WPIS_ZMIENIONO_AKTUALNE_OSZACOWANIE = 65536,
};

// Mask of every activity kind, for filters.
inline constexpr std::uint64_t WSZYSTKIE_TYPY_AKTYWNOSCI = 131071;

constexpr std::uint64_t wartosc(TypAktywnosci t) { return static_cast<std::uint64_t>(t); }

// True when the value is exactly one of the seventeen codes.
bool czyZnanyTypAktywnosci(std::uint64_t typ);

// The fixed traits of one kind: its code, the translation keys of its type
// text and short description, its icon and which optional lines its full text
// has. One constant per kind; every record points at its kind's.
struct RodzajAktywnosci {
  TypAktywnosci typ;
  const char* kluczTypu;
  const char* kluczOpisu;
  const char* ikona;
  bool zPodelementem = false;
  bool zKrotkimOpisem = true;
};

// One recorded change. Records are created and owned by GlobalnaListaAktywnosci
// and never change after construction or reading. Every text is built when it
// is asked for, in the current language.
class Aktywnosc {
 public:
  virtual ~Aktywnosc() = default;

  Aktywnosc(const Aktywnosc&) = delete;
  Aktywnosc& operator=(const Aktywnosc&) = delete;

  virtual std::uint64_t id() const { return id_; }
  virtual std::uint64_t typ() const { return wartosc(rodzaj_->typ); }
  virtual std::u32string typJakoTekst() const;
  // Empty when the kind has no such value.
  virtual std::u32string staraWartoscJakoTekst() const = 0;
  virtual std::u32string nowaWartoscJakoTekst() const = 0;
  // By default the kind's pattern filled with the old and the new value.
  virtual std::u32string krotkiOpis() const;
  virtual std::string nazwaIkony() const;
  // The changed element (a card or the project) and its changed part (empty
  // by default).
  virtual std::u32string tekstElementu() const = 0;
  virtual std::u32string tekstPodelementu() const;
  // Number, date line, element, [sub-element,] type, [short description];
  // lines joined by line feeds, none at the end.
  virtual std::u32string jakoTekst() const;
  // "#A" and the number.
  virtual std::u32string numerJakoTekst() const;
  virtual std::u32string dataJakoTekst() const;
  // The words must already be lower-cased by the caller; the masks are sums
  // of card types and of activity kinds.
  virtual bool pasujeDoFiltra(const std::vector<std::u32string>& slowa, std::uint64_t maskaTypowWpisu,
                              std::uint64_t maskaTypowAktywnosci) const;
  // A hint for a walk over many records: what the filter reads first is
  // brought into the cache while earlier records are tested.
  void pobierzZawczasuDoFiltra() const {
    __builtin_prefetch(this);
    __builtin_prefetch(&tekstDoFiltra_);
    __builtin_prefetch(&paryTekstuDoFiltra_);
    __builtin_prefetch(reinterpret_cast<const char*>(&paryTekstuDoFiltra_) + 63);
  }
  // The second step, once the record itself is near: its kept text.
  void pobierzZawczasuTekstDoFiltra() const { __builtin_prefetch(tekstDoFiltra_.data()); }
  // Replaces the item by the record's object in the "activities" section.
  void zapiszDoJSON(nlohmann::json& item) const;
  virtual void zapisz(PisarzJson& p) const;
  virtual void zapiszDane(PisarzJson& p) const = 0;
  // False when the item is unusable and the record is to be discarded.
  virtual bool wczytajZJSON(const WezelJson& item, std::vector<std::u32string>& ostrzezenia, Dokument& dokument);
  virtual bool wczytajDaneZJSON(const WezelJson& item, std::vector<std::u32string>& ostrzezenia,
                                Dokument& dokument) = 0;

  std::uint64_t numer() const { return numer_; }
  // Set once by the owning list right after the record is made.
  void ustawNumer(std::uint64_t numer) {
    numer_ = numer;
    wersjaTekstuDoFiltra_ = 0;
  }
  const std::string& uuid() const;
  DataCzas dataUtworzenia() const { return dataUtworzenia_; }

 protected:
  // Empty record to be read from a file: id 0, created now.
  explicit Aktywnosc(const RodzajAktywnosci& rodzaj);
  // A recorded change; the number stays 0 until the list gives it.
  Aktywnosc(const RodzajAktywnosci& rodzaj, std::uint64_t id, const DataCzas& data);

  const RodzajAktywnosci& rodzaj() const { return *rodzaj_; }
  // The keys of the type text and the short description: the kind's own,
  // unless the kind picks between two sets.
  virtual const char* kluczTypu() const { return rodzaj_->kluczTypu; }
  virtual const char* kluczOpisu() const { return rodzaj_->kluczOpisu; }
  // The short description pattern filled with the values.
  std::u32string wypelnijOpis(const std::vector<std::u32string>& wartosci) const;
  // Step 2 of the filter: whether the card type kept by the record is in the
  // mask. The project kinds have none and always pass.
  virtual bool pasujeTypWpisu(std::uint64_t /*maskaTypowWpisu*/) const { return true; }

  // What the texts show of the live card, comment or link: the numbers of
  // the card and the comment, and the link's kind (file or not). The kept
  // filter text is built anew when they change; the numbers count only for
  // words with a digit (see slowaPasuja).
  struct StanNumerow {
    std::uint64_t wpis = 0;
    std::uint64_t komentarz = 0;
    bool operator==(const StanNumerow&) const = default;
  };
  virtual StanNumerow stanNumerow() const { return {}; }
  virtual std::uint64_t stanTypu() const { return 0; }
  // The other form the type text can take with another live state (a link
  // that is a file or not), or empty.
  virtual std::u32string innaPostacTypu() const { return {}; }

  // The full text from its parts.
  std::u32string zbudujTekst(bool zPodelementem, bool zKrotkimOpisem) const;
  // Step 3 of every filter: each word must occur in one of the record's texts.
  bool slowaPasuja(const std::vector<std::u32string>& slowa) const;

 private:
  std::uint64_t id_ = 0;
  std::uint64_t numer_ = 0;
  // An empty record draws its UUID only when asked: a load replaces it by
  // the file's, and drawing one costs several system calls.
  mutable std::string uuid_;
  mutable bool uuidDoWylosowania_ = false;
  DataCzas dataUtworzenia_;
  const RodzajAktywnosci* rodzaj_;

  // The log filters the whole history as one types: the texts of step 3 are
  // kept lower-cased, one line each, as UTF-8, with the language and the live
  // state they were built in (a version of 0: not built). The byte pairs they
  // hold, with every digit taken as '0', let most records answer "no"
  // without their texts or the live card: the set also holds the other type
  // text and whatever pairs a number of the live card or comment gives.
  using ParyBajtow = std::array<std::uint64_t, 8>;
  const std::string& tekstDoFiltra(bool zNumerami) const;
  // The texts of step 3, and the rule over them built anew.
  std::array<std::u32string, 7> tekstyFiltra() const;
  bool slowaPasujaWprost(const std::vector<std::u32string>& slowa) const;
  mutable std::string tekstDoFiltra_;
  mutable std::uint64_t wersjaTekstuDoFiltra_ = 0;
  mutable StanNumerow numeryTekstuDoFiltra_;
  mutable std::uint64_t typTekstuDoFiltra_ = 0;
  mutable ParyBajtow paryTekstuDoFiltra_{};
};

// The card values that every card record keeps from the moment of the change.
struct MigawkaWpisu {
  std::u32string tytul;
  std::u32string opis;
  std::uint64_t oszacowanie = 0;
  std::uint64_t aktualneOszacowanie = 0;
  std::uint64_t typ = 0;
  std::uint64_t status = 0;
};

// Base of the fifteen kinds that concern a card. Keeps a snapshot of the card
// taken when the change is recorded (with the changed field holding its value
// before the change) and a live reference to the card, which stays null for a
// record whose card could not be found when loading.
class AktywnoscWpisu : public Aktywnosc {
 public:
  Wpis* wpis() const { return wpis_; }
  const std::u32string& tytul() const { return migawka_.tytul; }
  const std::u32string& opis() const { return migawka_.opis; }
  std::uint64_t oszacowanie() const { return migawka_.oszacowanie; }
  std::uint64_t aktualneOszacowanie() const { return migawka_.aktualneOszacowanie; }
  std::uint64_t typWpisu() const { return migawka_.typ; }
  std::uint64_t statusWpisu() const { return migawka_.status; }

  // "#12: title", or "#?: title" without a card.
  std::u32string tekstElementu() const override;
  // The card frame, then the kind's "new_story_data" where it has one.
  void zapiszDane(PisarzJson& p) const override;
  bool wczytajDaneZJSON(const WezelJson& item, std::vector<std::u32string>& ostrzezenia, Dokument& dokument) override;

 protected:
  explicit AktywnoscWpisu(const RodzajAktywnosci& rodzaj) : Aktywnosc(rodzaj) {}
  // Takes the snapshot from the card; a null card leaves it empty.
  AktywnoscWpisu(const RodzajAktywnosci& rodzaj, std::uint64_t id, const DataCzas& data, Wpis* wpis);

  bool pasujeTypWpisu(std::uint64_t maskaTypowWpisu) const override;
  StanNumerow stanNumerow() const override;
  // The card's number text, or "#?" without a card.
  std::u32string numerWpisuJakoTekst() const;

  // The kind's own "new_story_data". Every kind but the card-added one has
  // it, and reading fails when it is missing or no object.
  virtual bool maNoweDane() const { return true; }
  virtual void zapiszNoweDane(PisarzJson& /*p*/) const {}
  virtual bool wczytajNoweDane(const WezelJson& /*nowe*/, Dokument& /*dokument*/) { return true; }

  // The kinds with an old value overwrite its field.
  MigawkaWpisu migawka_;
  Wpis* wpis_ = nullptr;
};

// A change from one text to another that the record keeps itself (not in a
// snapshot): a checklist item's text, a link's name, the project's texts.
template <typename Baza>
class AktywnoscZmianyTekstu : public Baza {
 public:
  std::u32string staraWartoscJakoTekst() const override { return stary_; }
  std::u32string nowaWartoscJakoTekst() const override { return nowy_; }

 protected:
  using Baza::Baza;

  std::u32string stary_;
  std::u32string nowy_;
};

}  // namespace velmora
