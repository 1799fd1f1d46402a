#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/aktywnosc.h"

namespace velmora {

class ElementListyKontrolnej;
class Komentarz;
class Link;

// The fifteen kinds of change to a card. Each has a data constructor (used when
// a change is recorded) and an empty one (used before reading from a file).
// The comment, checklist item and link arguments must not be null.

class AktywnoscWpisDodano : public AktywnoscWpisu {
 public:
  AktywnoscWpisDodano();
  AktywnoscWpisDodano(std::uint64_t id, const DataCzas& data, Wpis* wpis);

  std::u32string typJakoTekst() const override;
  std::u32string staraWartoscJakoTekst() const override;
  std::u32string nowaWartoscJakoTekst() const override;
  std::u32string krotkiOpis() const override;
  std::string nazwaIkony() const override;
  std::u32string jakoTekst() const override;
};

class AktywnoscWpisZmienionoTyp : public AktywnoscWpisu {
 public:
  AktywnoscWpisZmienionoTyp();
  AktywnoscWpisZmienionoTyp(std::uint64_t id, const DataCzas& data, Wpis* wpis, std::uint64_t staryTyp,
                            std::uint64_t nowyTyp);

  std::uint64_t nowyTyp() const { return nowyTyp_; }

  std::u32string typJakoTekst() const override;
  std::u32string staraWartoscJakoTekst() const override;
  std::u32string nowaWartoscJakoTekst() const override;
  std::u32string krotkiOpis() const override;
  std::string nazwaIkony() const override;
  std::u32string jakoTekst() const override;
  // Both the old and the new type must be in the card-type mask.
  bool pasujeDoFiltra(const std::vector<std::u32string>& slowa, std::uint64_t maskaTypowWpisu,
                      std::uint64_t maskaTypowAktywnosci) const override;
  void zapiszDaneDoJSON(nlohmann::json& item) const override;
  bool wczytajDaneZJSON(const nlohmann::json& item, std::vector<std::u32string>& ostrzezenia,
                        Dokument& dokument) override;

 private:
  std::uint64_t nowyTyp_ = 0;
};

class AktywnoscWpisZmienionoTytul : public AktywnoscWpisu {
 public:
  AktywnoscWpisZmienionoTytul();
  AktywnoscWpisZmienionoTytul(std::uint64_t id, const DataCzas& data, Wpis* wpis, const std::u32string& staryTytul,
                              const std::u32string& nowyTytul);

  const std::u32string& nowyTytul() const { return nowyTytul_; }

  std::u32string typJakoTekst() const override;
  std::u32string staraWartoscJakoTekst() const override;
  std::u32string nowaWartoscJakoTekst() const override;
  std::u32string krotkiOpis() const override;
  std::string nazwaIkony() const override;
  std::u32string jakoTekst() const override;
  void zapiszDaneDoJSON(nlohmann::json& item) const override;
  bool wczytajDaneZJSON(const nlohmann::json& item, std::vector<std::u32string>& ostrzezenia,
                        Dokument& dokument) override;

 private:
  std::u32string nowyTytul_;
};

class AktywnoscWpisZmienionoOpis : public AktywnoscWpisu {
 public:
  AktywnoscWpisZmienionoOpis();
  AktywnoscWpisZmienionoOpis(std::uint64_t id, const DataCzas& data, Wpis* wpis, const std::u32string& staryOpis,
                             const std::u32string& nowyOpis);

  const std::u32string& nowyOpis() const { return nowyOpis_; }

  std::u32string typJakoTekst() const override;
  std::u32string staraWartoscJakoTekst() const override;
  std::u32string nowaWartoscJakoTekst() const override;
  std::u32string krotkiOpis() const override;
  std::string nazwaIkony() const override;
  std::u32string jakoTekst() const override;
  void zapiszDaneDoJSON(nlohmann::json& item) const override;
  bool wczytajDaneZJSON(const nlohmann::json& item, std::vector<std::u32string>& ostrzezenia,
                        Dokument& dokument) override;

 private:
  std::u32string nowyOpis_;
};

class AktywnoscWpisZmienionoPoczatkoweOszacowanie : public AktywnoscWpisu {
 public:
  AktywnoscWpisZmienionoPoczatkoweOszacowanie();
  AktywnoscWpisZmienionoPoczatkoweOszacowanie(std::uint64_t id, const DataCzas& data, Wpis* wpis,
                                              std::uint64_t stareOszacowanie, std::uint64_t noweOszacowanie);

  std::uint64_t noweOszacowanie() const { return noweOszacowanie_; }

  std::u32string typJakoTekst() const override;
  std::u32string staraWartoscJakoTekst() const override;
  std::u32string nowaWartoscJakoTekst() const override;
  std::u32string krotkiOpis() const override;
  std::string nazwaIkony() const override;
  std::u32string jakoTekst() const override;
  void zapiszDaneDoJSON(nlohmann::json& item) const override;
  bool wczytajDaneZJSON(const nlohmann::json& item, std::vector<std::u32string>& ostrzezenia,
                        Dokument& dokument) override;

 private:
  std::uint64_t noweOszacowanie_ = 0;
};

class AktywnoscWpisZmienionoStatus : public AktywnoscWpisu {
 public:
  AktywnoscWpisZmienionoStatus();
  AktywnoscWpisZmienionoStatus(std::uint64_t id, const DataCzas& data, Wpis* wpis, std::uint64_t staryStatus,
                               std::uint64_t nowyStatus);

  std::uint64_t nowyStatus() const { return nowyStatus_; }

  std::u32string typJakoTekst() const override;
  std::u32string staraWartoscJakoTekst() const override;
  std::u32string nowaWartoscJakoTekst() const override;
  std::u32string krotkiOpis() const override;
  std::string nazwaIkony() const override;
  std::u32string jakoTekst() const override;
  void zapiszDaneDoJSON(nlohmann::json& item) const override;
  bool wczytajDaneZJSON(const nlohmann::json& item, std::vector<std::u32string>& ostrzezenia,
                        Dokument& dokument) override;

 private:
  std::uint64_t nowyStatus_ = 0;
};

class AktywnoscWpisDodanoKomentarz : public AktywnoscWpisu {
 public:
  AktywnoscWpisDodanoKomentarz();
  AktywnoscWpisDodanoKomentarz(std::uint64_t id, const DataCzas& data, Wpis* wpis, Komentarz* komentarz);

  Komentarz* komentarz() const { return komentarz_; }
  const std::u32string& tekstKomentarza() const { return tekstKomentarza_; }

  std::u32string typJakoTekst() const override;
  std::u32string staraWartoscJakoTekst() const override;
  std::u32string nowaWartoscJakoTekst() const override;
  std::u32string krotkiOpis() const override;
  std::string nazwaIkony() const override;
  std::u32string jakoTekst() const override;
  void zapiszDaneDoJSON(nlohmann::json& item) const override;
  bool wczytajDaneZJSON(const nlohmann::json& item, std::vector<std::u32string>& ostrzezenia,
                        Dokument& dokument) override;

 private:
  Komentarz* komentarz_ = nullptr;
  std::u32string tekstKomentarza_;
};

class AktywnoscWpisDodanoElementListyKontrolnej : public AktywnoscWpisu {
 public:
  AktywnoscWpisDodanoElementListyKontrolnej();
  AktywnoscWpisDodanoElementListyKontrolnej(std::uint64_t id, const DataCzas& data, Wpis* wpis,
                                            const ElementListyKontrolnej& element);

  const std::u32string& tekstElementuListy() const { return tekst_; }
  const std::string& uuidElementu() const { return uuidElementu_; }

  std::u32string typJakoTekst() const override;
  std::u32string staraWartoscJakoTekst() const override;
  std::u32string nowaWartoscJakoTekst() const override;
  std::u32string krotkiOpis() const override;
  std::string nazwaIkony() const override;
  std::u32string tekstPodelementu() const override;
  std::u32string jakoTekst() const override;
  void zapiszDaneDoJSON(nlohmann::json& item) const override;
  bool wczytajDaneZJSON(const nlohmann::json& item, std::vector<std::u32string>& ostrzezenia,
                        Dokument& dokument) override;

 private:
  std::u32string tekst_;
  std::string uuidElementu_;
};

class AktywnoscWpisZmienionoTrescElementListyKontrolnej : public AktywnoscWpisu {
 public:
  AktywnoscWpisZmienionoTrescElementListyKontrolnej();
  AktywnoscWpisZmienionoTrescElementListyKontrolnej(std::uint64_t id, const DataCzas& data, Wpis* wpis,
                                                    const ElementListyKontrolnej& element,
                                                    const std::u32string& staryTekst, const std::u32string& nowyTekst);

  const std::u32string& staryTekst() const { return staryTekst_; }
  const std::u32string& nowyTekst() const { return nowyTekst_; }
  const std::string& uuidElementu() const { return uuidElementu_; }

  std::u32string typJakoTekst() const override;
  std::u32string staraWartoscJakoTekst() const override;
  std::u32string nowaWartoscJakoTekst() const override;
  std::u32string krotkiOpis() const override;
  std::string nazwaIkony() const override;
  // "old / new".
  std::u32string tekstPodelementu() const override;
  std::u32string jakoTekst() const override;
  void zapiszDaneDoJSON(nlohmann::json& item) const override;
  bool wczytajDaneZJSON(const nlohmann::json& item, std::vector<std::u32string>& ostrzezenia,
                        Dokument& dokument) override;

 private:
  std::u32string staryTekst_;
  std::u32string nowyTekst_;
  std::string uuidElementu_;
};

class AktywnoscWpisZmienionoZaznaczenieElementListyKontrolnej : public AktywnoscWpisu {
 public:
  AktywnoscWpisZmienionoZaznaczenieElementListyKontrolnej();
  AktywnoscWpisZmienionoZaznaczenieElementListyKontrolnej(std::uint64_t id, const DataCzas& data, Wpis* wpis,
                                                          const ElementListyKontrolnej& element, bool stareZaznaczenie,
                                                          bool noweZaznaczenie);

  const std::u32string& tekstElementuListy() const { return tekst_; }
  const std::string& uuidElementu() const { return uuidElementu_; }
  bool stareZaznaczenie() const { return stareZaznaczenie_; }
  bool noweZaznaczenie() const { return noweZaznaczenie_; }

  std::u32string typJakoTekst() const override;
  std::u32string staraWartoscJakoTekst() const override;
  std::u32string nowaWartoscJakoTekst() const override;
  std::u32string krotkiOpis() const override;
  std::string nazwaIkony() const override;
  std::u32string tekstPodelementu() const override;
  std::u32string jakoTekst() const override;
  void zapiszDaneDoJSON(nlohmann::json& item) const override;
  bool wczytajDaneZJSON(const nlohmann::json& item, std::vector<std::u32string>& ostrzezenia,
                        Dokument& dokument) override;

 private:
  std::u32string tekst_;
  std::string uuidElementu_;
  bool stareZaznaczenie_ = false;
  bool noweZaznaczenie_ = false;
};

class AktywnoscWpisUsunietoElementListyKontrolnej : public AktywnoscWpisu {
 public:
  AktywnoscWpisUsunietoElementListyKontrolnej();
  AktywnoscWpisUsunietoElementListyKontrolnej(std::uint64_t id, const DataCzas& data, Wpis* wpis,
                                              const ElementListyKontrolnej& element);

  const std::u32string& tekstElementuListy() const { return tekst_; }
  const std::string& uuidElementu() const { return uuidElementu_; }

  std::u32string typJakoTekst() const override;
  std::u32string staraWartoscJakoTekst() const override;
  std::u32string nowaWartoscJakoTekst() const override;
  std::u32string krotkiOpis() const override;
  std::string nazwaIkony() const override;
  std::u32string tekstPodelementu() const override;
  std::u32string jakoTekst() const override;
  void zapiszDaneDoJSON(nlohmann::json& item) const override;
  bool wczytajDaneZJSON(const nlohmann::json& item, std::vector<std::u32string>& ostrzezenia,
                        Dokument& dokument) override;

 private:
  std::u32string tekst_;
  std::string uuidElementu_;
};

// Shared by the three link kinds: the live link (it decides between the file
// and the link texts) and its target copied when the change was recorded.
class AktywnoscWpisLinku : public AktywnoscWpisu {
 public:
  Link* link() const { return link_; }
  const std::u32string& cel() const { return cel_; }

  std::string nazwaIkony() const override;

 protected:
  explicit AktywnoscWpisLinku(TypAktywnosci typ) : AktywnoscWpisu(typ) {}
  AktywnoscWpisLinku(TypAktywnosci typ, std::uint64_t id, const DataCzas& data, Wpis* wpis, Link* link);

  // True while the live link is a file in the project's file store.
  bool czyPlik() const;
  // The name alone when it equals the target, else "name (target)".
  std::u32string nazwaICel(const std::u32string& nazwa) const;
  // Writes the link's "id" and "target" into the new data.
  void zapiszLink(nlohmann::json& noweDane) const;
  // Reads the card frame, then the link by its required "id" and the target;
  // gives the new data object, or null when the record is unusable.
  const nlohmann::json* wczytajLink(const nlohmann::json& item, std::vector<std::u32string>& ostrzezenia,
                                    Dokument& dokument);

  Link* link_ = nullptr;
  std::u32string cel_;
};

class AktywnoscWpisDodanoLink : public AktywnoscWpisLinku {
 public:
  AktywnoscWpisDodanoLink();
  AktywnoscWpisDodanoLink(std::uint64_t id, const DataCzas& data, Wpis* wpis, Link* link);

  const std::u32string& nazwa() const { return nazwa_; }

  std::u32string typJakoTekst() const override;
  std::u32string staraWartoscJakoTekst() const override;
  std::u32string nowaWartoscJakoTekst() const override;
  std::u32string krotkiOpis() const override;
  std::u32string tekstPodelementu() const override;
  std::u32string jakoTekst() const override;
  void zapiszDaneDoJSON(nlohmann::json& item) const override;
  bool wczytajDaneZJSON(const nlohmann::json& item, std::vector<std::u32string>& ostrzezenia,
                        Dokument& dokument) override;

 private:
  std::u32string nazwa_;
};

class AktywnoscWpisUsunietoLink : public AktywnoscWpisLinku {
 public:
  AktywnoscWpisUsunietoLink();
  AktywnoscWpisUsunietoLink(std::uint64_t id, const DataCzas& data, Wpis* wpis, Link* link);

  const std::u32string& nazwa() const { return nazwa_; }

  std::u32string typJakoTekst() const override;
  std::u32string staraWartoscJakoTekst() const override;
  std::u32string nowaWartoscJakoTekst() const override;
  std::u32string krotkiOpis() const override;
  std::u32string tekstPodelementu() const override;
  std::u32string jakoTekst() const override;
  void zapiszDaneDoJSON(nlohmann::json& item) const override;
  bool wczytajDaneZJSON(const nlohmann::json& item, std::vector<std::u32string>& ostrzezenia,
                        Dokument& dokument) override;

 private:
  std::u32string nazwa_;
};

class AktywnoscWpisZmieninoNazweLinku : public AktywnoscWpisLinku {
 public:
  AktywnoscWpisZmieninoNazweLinku();
  AktywnoscWpisZmieninoNazweLinku(std::uint64_t id, const DataCzas& data, Wpis* wpis, Link* link,
                                  const std::u32string& staraNazwa, const std::u32string& nowaNazwa);

  const std::u32string& staraNazwa() const { return staraNazwa_; }
  const std::u32string& nowaNazwa() const { return nowaNazwa_; }

  std::u32string typJakoTekst() const override;
  std::u32string staraWartoscJakoTekst() const override;
  std::u32string nowaWartoscJakoTekst() const override;
  std::u32string krotkiOpis() const override;
  std::u32string tekstPodelementu() const override;
  std::u32string jakoTekst() const override;
  void zapiszDaneDoJSON(nlohmann::json& item) const override;
  bool wczytajDaneZJSON(const nlohmann::json& item, std::vector<std::u32string>& ostrzezenia,
                        Dokument& dokument) override;

 private:
  std::u32string staraNazwa_;
  std::u32string nowaNazwa_;
};

class AktywnoscWpisZmienionoAktualneOszacowanie : public AktywnoscWpisu {
 public:
  AktywnoscWpisZmienionoAktualneOszacowanie();
  AktywnoscWpisZmienionoAktualneOszacowanie(std::uint64_t id, const DataCzas& data, Wpis* wpis,
                                            std::uint64_t stareOszacowanie, std::uint64_t noweOszacowanie);

  std::uint64_t noweAktualneOszacowanie() const { return noweOszacowanie_; }

  std::u32string typJakoTekst() const override;
  std::u32string staraWartoscJakoTekst() const override;
  std::u32string nowaWartoscJakoTekst() const override;
  std::u32string krotkiOpis() const override;
  std::string nazwaIkony() const override;
  std::u32string jakoTekst() const override;
  void zapiszDaneDoJSON(nlohmann::json& item) const override;
  bool wczytajDaneZJSON(const nlohmann::json& item, std::vector<std::u32string>& ostrzezenia,
                        Dokument& dokument) override;

 private:
  std::uint64_t noweOszacowanie_ = 0;
};

}  // namespace velmora
