#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/wezel_json.h"
#include "core/zapis_json.h"

namespace velmora {

class Dokument;
class Wpis;

// One item of a card's checklist.
class ElementListyKontrolnej {
 public:
  ElementListyKontrolnej(Wpis& wpis, std::u32string tekst);
  virtual ~ElementListyKontrolnej() = default;
  ElementListyKontrolnej(const ElementListyKontrolnej&) = delete;
  ElementListyKontrolnej& operator=(const ElementListyKontrolnej&) = delete;

  virtual const std::u32string& tekst() const { return tekst_; }
  // Both setters tell the card only when the value really changes.
  virtual void ustawTekst(const std::u32string& tekst);
  virtual bool zaznaczony() const { return zaznaczony_; }
  virtual void ustawZaznaczenie(bool zaznaczony);
  nlohmann::json zapiszDoJSON() const;
  virtual void zapisz(PisarzJson& p) const;
  virtual void wczytajZJSON(const WezelJson& obiekt, std::vector<std::u32string>& ostrzezenia, Dokument& dokument);

  const std::string& uuid() const { return uuid_; }
  Wpis& wpis() const { return wpis_; }

 private:
  bool zaznaczony_ = false;
  std::u32string tekst_;
  std::string uuid_;
  Wpis& wpis_;
};

// The checklist a card owns; tells its card after every change.
class ListaKontrolna {
 public:
  explicit ListaKontrolna(Wpis& wpis) : wpis_(wpis) {}
  virtual ~ListaKontrolna() = default;
  ListaKontrolna(const ListaKontrolna&) = delete;
  ListaKontrolna& operator=(const ListaKontrolna&) = delete;

  virtual std::size_t liczba() const { return elementy_.size(); }
  virtual std::size_t liczbaZaznaczonych() const;
  // 100 for an empty checklist.
  virtual double procentZaznaczonych() const;
  virtual ElementListyKontrolnej* element(std::size_t indeks) const { return elementy_[indeks].get(); }
  virtual ElementListyKontrolnej* znajdzPoUuid(const std::string& uuid) const;
  virtual ElementListyKontrolnej* dodajElement(const std::u32string& tekst);
  virtual void przesunWGore(ElementListyKontrolnej* element);
  virtual void przesunWDol(ElementListyKontrolnej* element);
  // The card's views are told before the item is destroyed.
  virtual void usunElement(ElementListyKontrolnej* element);
  virtual int kazdy(const std::function<int(ElementListyKontrolnej&)>& odwiedz) const;
  nlohmann::json zapiszDoJSON() const;
  virtual void zapisz(PisarzJson& p) const;
  virtual void wczytajZJSON(const WezelJson& tablica, std::vector<std::u32string>& ostrzezenia, Dokument& dokument);
  // " + text \n" or " - text \n" per item.
  virtual std::u32string jakoTekst() const;

  Wpis& wpis() const { return wpis_; }

 private:
  std::ptrdiff_t indeks(const ElementListyKontrolnej* element) const;

  std::vector<std::unique_ptr<ElementListyKontrolnej>> elementy_;
  Wpis& wpis_;
};

}  // namespace velmora
