#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/aktywnosc.h"
#include "core/wezel_json.h"

namespace velmora {

class ElementListyKontrolnej;
class Komentarz;
class Link;

// The fifteen kinds of change to a card. Each has a data constructor (used when
// a change is recorded) and an empty one (used before reading from a file).
// The comment, checklist item and link arguments must not be null.

// --- changes of one snapshot value -------------------------------------------

// A card flag (type, state, an estimate): shown by its translated name; a
// missing or invalid new value falls back to the card's current one, else to
// a fixed default.
struct RodzajZmianyFlagi : RodzajAktywnosci {
  using Wartosc = std::uint64_t;
  std::uint64_t MigawkaWpisu::*pole;
  const char* klucz;  // in both "old_story_data" and "new_story_data"
  std::string (*kluczNazwy)(std::uint64_t);
  bool (*poprawna)(std::uint64_t);
  std::uint64_t (Wpis::*zWpisu)() const;
  std::uint64_t domyslna;

  std::u32string tekst(std::uint64_t v) const;
  void zapisz(PisarzJson& p, std::uint64_t v) const { p.pole(klucz, v); }
  std::uint64_t wczytaj(const WezelJson& nowe, const Wpis* wpis) const;
};

// The title or the description: shown as it is; a missing new value is
// "Unknown" or empty.
struct RodzajZmianyTekstu : RodzajAktywnosci {
  using Wartosc = std::u32string;
  std::u32string MigawkaWpisu::*pole;
  const char* klucz;
  bool domyslnieNieznany;

  std::u32string tekst(const std::u32string& v) const { return v; }
  void zapisz(PisarzJson& p, const std::u32string& v) const { p.pole(klucz, v); }
  std::u32string wczytaj(const WezelJson& nowe, const Wpis* wpis) const;
};

extern const RodzajZmianyFlagi kZmianaTypu;
extern const RodzajZmianyTekstu kZmianaTytulu;
extern const RodzajZmianyTekstu kZmianaOpisu;
extern const RodzajZmianyFlagi kZmianaPoczatkowegoOszacowania;
extern const RodzajZmianyFlagi kZmianaStatusu;
extern const RodzajZmianyFlagi kZmianaAktualnegoOszacowania;

// The six kinds that record the change of a snapshot field: the snapshot holds
// the old value, the record the new one, which "new_story_data" keeps under
// the field's key.
template <typename Rodzaj, const Rodzaj& R>
class AktywnoscZmianyWpisu : public AktywnoscWpisu {
 public:
  using Wartosc = typename Rodzaj::Wartosc;

  AktywnoscZmianyWpisu() : AktywnoscWpisu(R) {}
  AktywnoscZmianyWpisu(std::uint64_t id, const DataCzas& data, Wpis* wpis, const Wartosc& stara, const Wartosc& nowa)
      : AktywnoscWpisu(R, id, data, wpis), nowa_(nowa) {
    migawka_.*R.pole = stara;
  }

  std::u32string staraWartoscJakoTekst() const override { return R.tekst(migawka_.*R.pole); }
  std::u32string nowaWartoscJakoTekst() const override { return R.tekst(nowa_); }

 protected:
  void zapiszNoweDane(PisarzJson& p) const override { R.zapisz(p, nowa_); }
  bool wczytajNoweDane(const WezelJson& nowe, Dokument& /*dokument*/) override {
    nowa_ = R.wczytaj(nowe, wpis_);
    return true;
  }

  Wartosc nowa_{};
};

class AktywnoscWpisZmienionoTyp : public AktywnoscZmianyWpisu<RodzajZmianyFlagi, kZmianaTypu> {
 public:
  using AktywnoscZmianyWpisu::AktywnoscZmianyWpisu;
  std::uint64_t nowyTyp() const { return nowa_; }

 protected:
  // Both the old and the new type must be in the card-type mask.
  bool pasujeTypWpisu(std::uint64_t maskaTypowWpisu) const override;
};

class AktywnoscWpisZmienionoTytul : public AktywnoscZmianyWpisu<RodzajZmianyTekstu, kZmianaTytulu> {
 public:
  using AktywnoscZmianyWpisu::AktywnoscZmianyWpisu;
  const std::u32string& nowyTytul() const { return nowa_; }
};

class AktywnoscWpisZmienionoOpis : public AktywnoscZmianyWpisu<RodzajZmianyTekstu, kZmianaOpisu> {
 public:
  using AktywnoscZmianyWpisu::AktywnoscZmianyWpisu;
  const std::u32string& nowyOpis() const { return nowa_; }
};

class AktywnoscWpisZmienionoPoczatkoweOszacowanie
    : public AktywnoscZmianyWpisu<RodzajZmianyFlagi, kZmianaPoczatkowegoOszacowania> {
 public:
  using AktywnoscZmianyWpisu::AktywnoscZmianyWpisu;
  std::uint64_t noweOszacowanie() const { return nowa_; }
};

class AktywnoscWpisZmienionoStatus : public AktywnoscZmianyWpisu<RodzajZmianyFlagi, kZmianaStatusu> {
 public:
  using AktywnoscZmianyWpisu::AktywnoscZmianyWpisu;
  std::uint64_t nowyStatus() const { return nowa_; }
};

class AktywnoscWpisZmienionoAktualneOszacowanie
    : public AktywnoscZmianyWpisu<RodzajZmianyFlagi, kZmianaAktualnegoOszacowania> {
 public:
  using AktywnoscZmianyWpisu::AktywnoscZmianyWpisu;
  std::uint64_t noweAktualneOszacowanie() const { return nowa_; }
};

// --- card added and comment added --------------------------------------------

class AktywnoscWpisDodano : public AktywnoscWpisu {
 public:
  AktywnoscWpisDodano();
  AktywnoscWpisDodano(std::uint64_t id, const DataCzas& data, Wpis* wpis);

  std::u32string staraWartoscJakoTekst() const override;
  // The card's number, title and description.
  std::u32string nowaWartoscJakoTekst() const override;
  std::u32string krotkiOpis() const override;

 protected:
  bool maNoweDane() const override { return false; }
};

class AktywnoscWpisDodanoKomentarz : public AktywnoscWpisu {
 public:
  AktywnoscWpisDodanoKomentarz();
  AktywnoscWpisDodanoKomentarz(std::uint64_t id, const DataCzas& data, Wpis* wpis, Komentarz* komentarz);

  Komentarz* komentarz() const { return komentarz_; }
  const std::u32string& tekstKomentarza() const { return tekstKomentarza_; }

  std::u32string staraWartoscJakoTekst() const override;
  // The comment's number and text.
  std::u32string nowaWartoscJakoTekst() const override;
  std::u32string krotkiOpis() const override;

 protected:
  StanNumerow stanNumerow() const override;
  void zapiszNoweDane(PisarzJson& p) const override;
  bool wczytajNoweDane(const WezelJson& nowe, Dokument& dokument) override;

 private:
  Komentarz* komentarz_ = nullptr;
  std::u32string tekstKomentarza_;
};

// A thing added to the card or removed from it (a checklist item, a link):
// its text is the new value when it was added, the old one when it was
// removed, and the sub-element in both cases.
template <typename Baza>
class AktywnoscDodaniaLubUsuniecia : public Baza {
 public:
  std::u32string staraWartoscJakoTekst() const override { return czyDodano() ? std::u32string() : tekstRzeczy(); }
  std::u32string nowaWartoscJakoTekst() const override { return czyDodano() ? tekstRzeczy() : std::u32string(); }
  std::u32string tekstPodelementu() const override { return tekstRzeczy(); }

 protected:
  using Baza::Baza;
  virtual std::u32string tekstRzeczy() const = 0;

 private:
  bool czyDodano() const {
    const std::uint64_t t = this->typ();
    return t == wartosc(TypAktywnosci::WPIS_DODANO_ELEMENT_LISTY_KONTROLNEJ) ||
           t == wartosc(TypAktywnosci::WPIS_DODANO_LINK);
  }
};

// --- checklist items ---------------------------------------------------------

// Shared by the four checklist kinds: the item's UUID, copied when the change
// was recorded (they keep no reference to the item).
class AktywnoscElementuListyKontrolnej : public AktywnoscWpisu {
 public:
  const std::string& uuidElementu() const { return uuidElementu_; }

 protected:
  explicit AktywnoscElementuListyKontrolnej(const RodzajAktywnosci& rodzaj) : AktywnoscWpisu(rodzaj) {}
  AktywnoscElementuListyKontrolnej(const RodzajAktywnosci& rodzaj, std::uint64_t id, const DataCzas& data, Wpis* wpis,
                                   const ElementListyKontrolnej& element);

  // "uuid" first, then the kind's own members.
  void zapiszNoweDane(PisarzJson& p) const override;
  bool wczytajNoweDane(const WezelJson& nowe, Dokument& dokument) override;
  virtual void zapiszDaneElementu(PisarzJson& p) const = 0;
  virtual bool wczytajDaneElementu(const WezelJson& nowe) = 0;

 private:
  std::string uuidElementu_;
};

// An item added or removed; a record without the item's text is unusable.
class AktywnoscTekstuElementuListyKontrolnej : public AktywnoscDodaniaLubUsuniecia<AktywnoscElementuListyKontrolnej> {
 public:
  const std::u32string& tekstElementuListy() const { return tekst_; }
  std::u32string krotkiOpis() const override;

 protected:
  explicit AktywnoscTekstuElementuListyKontrolnej(const RodzajAktywnosci& rodzaj)
      : AktywnoscDodaniaLubUsuniecia(rodzaj) {}
  AktywnoscTekstuElementuListyKontrolnej(const RodzajAktywnosci& rodzaj, std::uint64_t id, const DataCzas& data,
                                         Wpis* wpis, const ElementListyKontrolnej& element);

  std::u32string tekstRzeczy() const override { return tekst_; }
  void zapiszDaneElementu(PisarzJson& p) const override;
  bool wczytajDaneElementu(const WezelJson& nowe) override;

 private:
  std::u32string tekst_;
};

class AktywnoscWpisDodanoElementListyKontrolnej : public AktywnoscTekstuElementuListyKontrolnej {
 public:
  AktywnoscWpisDodanoElementListyKontrolnej();
  AktywnoscWpisDodanoElementListyKontrolnej(std::uint64_t id, const DataCzas& data, Wpis* wpis,
                                            const ElementListyKontrolnej& element);
};

class AktywnoscWpisUsunietoElementListyKontrolnej : public AktywnoscTekstuElementuListyKontrolnej {
 public:
  AktywnoscWpisUsunietoElementListyKontrolnej();
  AktywnoscWpisUsunietoElementListyKontrolnej(std::uint64_t id, const DataCzas& data, Wpis* wpis,
                                              const ElementListyKontrolnej& element);
};

class AktywnoscWpisZmienionoTrescElementListyKontrolnej
    : public AktywnoscZmianyTekstu<AktywnoscElementuListyKontrolnej> {
 public:
  AktywnoscWpisZmienionoTrescElementListyKontrolnej();
  AktywnoscWpisZmienionoTrescElementListyKontrolnej(std::uint64_t id, const DataCzas& data, Wpis* wpis,
                                                    const ElementListyKontrolnej& element,
                                                    const std::u32string& staryTekst, const std::u32string& nowyTekst);

  const std::u32string& staryTekst() const { return stary_; }
  const std::u32string& nowyTekst() const { return nowy_; }

  // "old / new".
  std::u32string tekstPodelementu() const override;

 protected:
  void zapiszDaneElementu(PisarzJson& p) const override;
  bool wczytajDaneElementu(const WezelJson& nowe) override;
};

class AktywnoscWpisZmienionoZaznaczenieElementListyKontrolnej : public AktywnoscElementuListyKontrolnej {
 public:
  AktywnoscWpisZmienionoZaznaczenieElementListyKontrolnej();
  AktywnoscWpisZmienionoZaznaczenieElementListyKontrolnej(std::uint64_t id, const DataCzas& data, Wpis* wpis,
                                                          const ElementListyKontrolnej& element, bool stareZaznaczenie,
                                                          bool noweZaznaczenie);

  const std::u32string& tekstElementuListy() const { return tekst_; }
  bool stareZaznaczenie() const { return stareZaznaczenie_; }
  bool noweZaznaczenie() const { return noweZaznaczenie_; }

  std::u32string staraWartoscJakoTekst() const override;
  std::u32string nowaWartoscJakoTekst() const override;
  std::u32string tekstPodelementu() const override;

 protected:
  void zapiszDaneElementu(PisarzJson& p) const override;
  bool wczytajDaneElementu(const WezelJson& nowe) override;

 private:
  std::u32string tekst_;
  bool stareZaznaczenie_ = false;
  bool noweZaznaczenie_ = false;
};

// --- links -------------------------------------------------------------------

// The link kinds have a second pair of texts for stored files.
struct RodzajLinku : RodzajAktywnosci {
  const char* kluczTypuPliku;
  const char* kluczOpisuPliku;
};

// Shared by the three link kinds: the live link (it decides between the file
// and the link texts) and its target copied when the change was recorded.
class AktywnoscWpisLinku : public AktywnoscWpisu {
 public:
  Link* link() const { return link_; }
  const std::u32string& cel() const { return cel_; }

 protected:
  explicit AktywnoscWpisLinku(const RodzajLinku& rodzaj) : AktywnoscWpisu(rodzaj) {}
  AktywnoscWpisLinku(const RodzajLinku& rodzaj, std::uint64_t id, const DataCzas& data, Wpis* wpis, Link* link);

  const char* kluczTypu() const override;
  const char* kluczOpisu() const override;
  std::uint64_t stanTypu() const override;
  std::u32string innaPostacTypu() const override;
  // True while the live link is a file in the project's file store.
  bool czyPlik() const;
  // The name alone when it equals the target, else "name (target)".
  std::u32string nazwaICel(const std::u32string& nazwa) const;
  // The link's "id" and "target", then the kind's names.
  void zapiszNoweDane(PisarzJson& p) const override;
  // The link by its required "id", then the target and the kind's names; a
  // record whose link is not found is unusable.
  bool wczytajNoweDane(const WezelJson& nowe, Dokument& dokument) override;
  virtual void zapiszNazwy(PisarzJson& p) const = 0;
  virtual void wczytajNazwy(const WezelJson& nowe) = 0;

  Link* link_ = nullptr;
  std::u32string cel_;
};

// A link added or removed, shown by its name and target.
class AktywnoscNazwyLinku : public AktywnoscDodaniaLubUsuniecia<AktywnoscWpisLinku> {
 public:
  const std::u32string& nazwa() const { return nazwa_; }
  std::u32string krotkiOpis() const override;

 protected:
  explicit AktywnoscNazwyLinku(const RodzajLinku& rodzaj) : AktywnoscDodaniaLubUsuniecia(rodzaj) {}
  AktywnoscNazwyLinku(const RodzajLinku& rodzaj, std::uint64_t id, const DataCzas& data, Wpis* wpis, Link* link);

  // The name alone when it equals the target, else "name (target)".
  std::u32string tekstRzeczy() const override { return nazwaICel(nazwa_); }
  void zapiszNazwy(PisarzJson& p) const override;
  void wczytajNazwy(const WezelJson& nowe) override;

 private:
  std::u32string nazwa_;
};

class AktywnoscWpisDodanoLink : public AktywnoscNazwyLinku {
 public:
  AktywnoscWpisDodanoLink();
  AktywnoscWpisDodanoLink(std::uint64_t id, const DataCzas& data, Wpis* wpis, Link* link);
};

class AktywnoscWpisUsunietoLink : public AktywnoscNazwyLinku {
 public:
  AktywnoscWpisUsunietoLink();
  AktywnoscWpisUsunietoLink(std::uint64_t id, const DataCzas& data, Wpis* wpis, Link* link);
};

class AktywnoscWpisZmieninoNazweLinku : public AktywnoscZmianyTekstu<AktywnoscWpisLinku> {
 public:
  AktywnoscWpisZmieninoNazweLinku();
  AktywnoscWpisZmieninoNazweLinku(std::uint64_t id, const DataCzas& data, Wpis* wpis, Link* link,
                                  const std::u32string& staraNazwa, const std::u32string& nowaNazwa);

  const std::u32string& staraNazwa() const { return stary_; }
  const std::u32string& nowaNazwa() const { return nowy_; }

  std::u32string tekstPodelementu() const override;

 protected:
  void zapiszNazwy(PisarzJson& p) const override;
  void wczytajNazwy(const WezelJson& nowe) override;
};

}  // namespace velmora
