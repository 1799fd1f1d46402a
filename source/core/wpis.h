#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/data_czas.h"
#include "core/flagi_wpisu.h"
#include "core/lista_aktywnosci.h"
#include "core/lista_kontrolna.h"
#include "core/wezel_json.h"
#include "core/zapis_json.h"

namespace velmora {

class Dokument;
class GlobalnaListaWpisow;
class InterfejsGlownegoOkna;
class Komentarz;
class Link;
class ObserwatorWpisu;

// One kanban card. Created by a board list, which owns it. Every setter tells
// the card's observers (the board's card views), also when the value is
// unchanged; only ustawStatus does more, moving the card to its state's list.
class Wpis {
 public:
  // The list's state code becomes the card's state; the list does the insertion.
  Wpis(std::uint64_t id, GlobalnaListaWpisow& lista, std::u32string tytul);
  // The same with the translated "STORY_NEW_STORY_TITLE".
  Wpis(std::uint64_t id, GlobalnaListaWpisow& lista);
  virtual ~Wpis();
  Wpis(const Wpis&) = delete;
  Wpis& operator=(const Wpis&) = delete;

  // Observers: the same view may be added twice; removing takes the first entry.
  virtual void dodajObserwatora(ObserwatorWpisu* obserwator);
  virtual void usunObserwatora(ObserwatorWpisu* obserwator);
  std::size_t liczbaObserwatorow() const { return obserwatorzy_.size(); }

  virtual GlobalnaListaWpisow* lista() const { return lista_; }
  virtual void ustawListe(GlobalnaListaWpisow* lista) { lista_ = lista; }
  virtual std::uint64_t id() const { return id_; }
  virtual std::uint64_t numer() const { return numer_; }
  virtual void ustawNumer(std::uint64_t numer);
  // "#" and the number.
  virtual std::u32string numerJakoTekst() const;
  virtual const std::u32string& tytul() const { return tytul_; }
  virtual void ustawTytul(const std::u32string& tytul);
  virtual std::uint64_t typ() const { return typ_; }
  virtual void ustawTyp(std::uint64_t typ);
  virtual std::uint64_t oszacowanie() const { return oszacowanie_; }
  virtual std::uint64_t aktualneOszacowanie() const { return aktualneOszacowanie_; }
  virtual void ustawOszacowanie(std::uint64_t oszacowanie);
  virtual void ustawAktualneOszacowanie(std::uint64_t oszacowanie);
  virtual std::uint64_t status() const { return status_; }
  // Stores the state, moves the card to the list of the state (through the
  // document, which refilters and marks the project modified), then tells.
  virtual void ustawStatus(std::uint64_t status);
  virtual const std::u32string& opis() const { return opis_; }
  virtual void ustawOpis(const std::u32string& opis);
  virtual DataCzas dataUtworzenia() const { return dataUtworzenia_; }
  virtual void ustawDateUtworzenia(const DataCzas& data);
  virtual DataCzas dataModyfikacji() const { return dataModyfikacji_; }
  virtual void ustawDateModyfikacji(const DataCzas& data);

  nlohmann::json doJSON() const;
  virtual void zapisz(PisarzJson& p) const;
  // Fills the card from its object; never raises, tells nobody.
  virtual void zJSON(const WezelJson& obiekt, std::vector<std::u32string>& ostrzezenia, Dokument& dokument);

  virtual InterfejsGlownegoOkna* glowneOkno() const;
  virtual Dokument* dokument() const;
  // The card as plain text for the clipboard.
  virtual std::u32string doTekstu() const;

  virtual void dodajKomentarz(Komentarz* komentarz);
  virtual std::size_t liczbaKomentarzy() const { return komentarze_.size(); }
  virtual Komentarz* komentarz(std::size_t indeks) const { return komentarze_[indeks]; }

  // The card's own history; the records belong to the project's list.
  virtual ListaAktywnosci& listaAktywnosci() { return listaAktywnosci_; }
  virtual const ListaAktywnosci& listaAktywnosci() const { return listaAktywnosci_; }
  virtual void dodajAktywnosc(Aktywnosc* aktywnosc) { listaAktywnosci_.dodaj(aktywnosc); }

  virtual ListaKontrolna& listaKontrolna() { return listaKontrolna_; }
  virtual const ListaKontrolna& listaKontrolna() const { return listaKontrolna_; }
  virtual void powiadomODodaniuElementuListyKontrolnej(ElementListyKontrolnej& element);
  virtual void powiadomOPrzesunieciuElementuWGore(ElementListyKontrolnej& element);
  virtual void powiadomOPrzesunieciuElementuWDol(ElementListyKontrolnej& element);
  virtual void powiadomOZmianieElementuListyKontrolnej(ElementListyKontrolnej& element);
  virtual void powiadomOUsunieciuElementuListyKontrolnej(ElementListyKontrolnej& element);

  // A link marked deleted is not taken.
  virtual void dodajLink(Link* link);
  // Inserts before the index (the count appends).
  virtual void wstawLink(Link* link, std::size_t indeks);
  // Only a link marked deleted that stands in the list is removed.
  virtual void usunLink(Link* link);
  virtual void powiadomOZmianieLinku(Link* link);
  virtual std::size_t liczbaLinkow() const { return linki_.size(); }
  virtual Link* link(std::size_t indeks) const { return linki_[indeks]; }
  // -1 when absent.
  virtual std::ptrdiff_t indeksLinku(const Link* link) const;
  virtual void przeniesLinkPrzed(Link* link, Link* wzgledem);
  virtual void przeniesLinkZa(Link* link, Link* wzgledem);

  const std::string& uuid() const { return uuid_; }

  // The card's searchable texts for the board filter, lower-cased UTF-8 joined
  // by line feeds (a filter word never holds one): number, title,
  // description, both dates and every comment's text and number. Built on
  // demand and kept until one of them changes.
  const std::string& tekstDoFiltra() const;
  void uniewaznijTekstDoFiltra();

 private:
  // Calls f on every observer, in order; an observer removed meanwhile is skipped.
  template <typename F>
  void powiadom(F&& f);

  std::uint64_t typ_ = wartosc(TypWpisu::FUNKCJONALNOSC);
  std::uint64_t status_;
  std::uint64_t oszacowanie_ = wartosc(OszacowanieWpisu::DO_OSZACOWANIA);
  std::uint64_t aktualneOszacowanie_ = wartosc(OszacowanieWpisu::DO_OSZACOWANIA);
  std::u32string tytul_;
  std::u32string opis_;
  std::uint64_t id_;
  std::uint64_t numer_ = 0;
  DataCzas dataUtworzenia_;
  DataCzas dataModyfikacji_;
  std::vector<ObserwatorWpisu*> obserwatorzy_;
  std::vector<Komentarz*> komentarze_;
  std::vector<Link*> linki_;
  GlobalnaListaWpisow* lista_;
  ListaAktywnosci listaAktywnosci_;
  ListaKontrolna listaKontrolna_;
  std::string uuid_;

  mutable std::string tekstDoFiltra_;
  mutable bool tekstDoFiltraAktualny_ = false;
};

}  // namespace velmora
