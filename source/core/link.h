#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/data_czas.h"
#include "core/flagi_wpisu_kody.h"
#include "core/wezel_json.h"
#include "core/zapis_json.h"

namespace velmora {

class Dokument;
class Wpis;

// The kind of a link and the form of its stored target.
enum class TypLinku : std::uint64_t {
  ADRES_WWW = LINK_ADRES_WWW,
  PLIK_BEZWZGLEDNY = LINK_PLIK_BEZWZGLEDNY,
  PLIK_WZGLEDNY = LINK_PLIK_WZGLEDNY,
  FOLDER_BEZWZGLEDNY = LINK_FOLDER_BEZWZGLEDNY,
  FOLDER_WZGLEDNY = LINK_FOLDER_WZGLEDNY,
  PLIK_W_FSTORE = LINK_PLIK_W_FSTORE,
};

constexpr std::uint64_t wartosc(TypLinku t) { return static_cast<std::uint64_t>(t); }
bool czyPoprawnyTypLinku(std::uint64_t typ);

// Path helpers of the links. What is built uses '/'. A path without '/' was
// written on Windows and '\' separates it; in one that holds a '/', a '\' is
// part of a name. A path is absolute when it begins with a separator.
bool czySciezkaBezwzgledna(const std::u32string& sciezka);
// Empty stays empty, absolute stays; otherwise base + path. Nothing when the
// base is needed and is not absolute.
bool rozwiazSciezke(const std::u32string& sciezka, const std::u32string& baza, std::u32string& wynik);
// Relative to the base (".." as needed, "." for the base itself). A path that
// is not absolute stays. False when the base is needed and is not absolute.
bool sciezkaWzgledna(const std::u32string& sciezka, const std::u32string& baza, std::u32string& wynik);
// Path equality with letter case (it matters here), a Windows path's '\' as '/'.
bool sciezkiRowne(const std::u32string& a, const std::u32string& b);

// The file that a file-store target names: the target resolved in the store
// folder (absolute, as Dokument::folderFstore gives it). The project file may
// come from anyone, so the file must lie inside the store once every link is
// followed, and a symbolic link as the store itself or as any folder below it
// counts as outside. "" for an empty target. Raises the translated error for
// a target outside the store and for a store folder that is not absolute.
std::string plikWFstore(const std::string& folderFstore, const std::u32string& cel);

// A link of a card: web address, file or folder, or a file in the file store.
// GlobalnaListaLinkow owns it. It is never removed, only marked deleted.
class Link {
 public:
  // Turns the target into its stored form for the kind and derives the name
  // when the given one is blank. Never raises: a target that cannot be made
  // relative (the project has no file) is kept as given.
  Link(std::uint64_t id, Wpis* wpis, std::uint64_t typ, const DataCzas& data, const std::u32string& cel,
       const std::u32string& nazwa);
  virtual ~Link() = default;
  Link(const Link&) = delete;
  Link& operator=(const Link&) = delete;

  virtual Wpis* wpis() const { return wpis_; }
  virtual std::uint64_t id() const { return id_; }
  virtual std::uint64_t typ() const { return typ_; }
  virtual const std::u32string& cel() const { return cel_; }
  virtual const std::u32string& nazwa() const { return nazwa_; }
  virtual void ustawNazwe(const std::u32string& nazwa);
  virtual bool usuniety() const { return usuniety_; }
  virtual void ustawUsuniety(bool usuniety);
  // Opens the target with the default program; a target that would read as a
  // command-line option is refused.
  virtual void otworz() const;
  nlohmann::json zapiszDoJSON() const;
  virtual void zapisz(PisarzJson& p) const;
  virtual void wczytajZJSON(const WezelJson& obiekt, std::vector<std::u32string>& ostrzezenia, Dokument& dokument);

  std::uint64_t numer() const { return numer_; }
  void ustawNumer(std::uint64_t numer) { numer_ = numer; }
  const std::string& uuid() const { return uuid_; }
  DataCzas dataUtworzenia() const { return dataUtworzenia_; }
  // The text handed to the opener, or "" when nothing would be opened.
  std::u32string celDoOtwarcia() const;

 private:
  Wpis* wpis_;
  std::uint64_t id_;
  std::uint64_t numer_ = 0;
  std::string uuid_;
  DataCzas dataUtworzenia_;
  std::uint64_t typ_;
  std::u32string cel_;
  std::u32string nazwa_;
  bool usuniety_ = false;
};

}  // namespace velmora
