#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/link.h"
#include "core/wezel_json.h"
#include "core/zapis_json.h"

namespace velmora {

class Dokument;
class Wpis;

// Every link of the project, deleted ones included, in the order the cards
// show them, with the link id and number counters.
class GlobalnaListaLinkow {
 public:
  explicit GlobalnaListaLinkow(Dokument& dokument) : dokument_(dokument) {}
  virtual ~GlobalnaListaLinkow();
  GlobalnaListaLinkow(const GlobalnaListaLinkow&) = delete;
  GlobalnaListaLinkow& operator=(const GlobalnaListaLinkow&) = delete;

  // Takes the link and offers it to its card.
  virtual void dodaj(std::unique_ptr<Link> link);
  virtual Link* utworzLink(Wpis* wpis, std::uint64_t typ, const std::u32string& cel, const std::u32string& nazwa);
  // Deleted links take part unless skipped; the target is compared as a path.
  virtual Link* znajdzLinkWpisu(const Wpis* wpis, std::uint64_t typ, const std::u32string& cel,
                                bool pominUsuniete = false) const;
  // Whether a link other than this store link, not deleted, names the file
  // it names, on any card of any list: a store link, a file link or a web
  // address naming a local file (file:// on this machine, percent-decoded,
  // or a plain absolute path), whatever the spelling (the same file on disk;
  // for a file not there, the same normalised path). Folder links and other
  // addresses do not count. False for a link of another kind; raises as
  // plikWFstore does for this link's target.
  virtual bool plikWFstoreUzywanyPrzezInne(const Link& link) const;
  virtual std::uint32_t liczba() const { return static_cast<std::uint32_t>(linki_.size()); }
  virtual Link* znajdz(std::uint64_t id) const;
  virtual void wyczysc();
  // Takes every record of the other list (of another document) and its
  // counters; the other is left empty.
  void przejmij(GlobalnaListaLinkow& inna);
  // Raise the translated counter error rather than wrap.
  // Raises the translated counter error when no new link can be made.
  void sprawdzLiczniki() const;
  virtual std::uint64_t nastepnyId();
  virtual std::uint64_t nastepnyNumer();
  nlohmann::json zapiszDoJSON() const;
  virtual void zapisz(PisarzJson& p) const;
  virtual void wczytajZJSON(const WezelJson& sekcja, std::vector<std::u32string>& ostrzezenia, Dokument& dokument);
  // Links of the same card, not deleted, before this one.
  virtual std::uint32_t pozycjaLinku(const Link* link) const;
  virtual std::int32_t poprzedniLink(const Link* link) const;
  virtual void przesunPrzed(Link* link, Link* wzgledem);
  virtual void przesunZa(Link* link, Link* wzgledem);
  virtual int kazdy(const std::function<int(Link&)>& odwiedz) const;

  Link* link(std::size_t indeks) const { return linki_[indeks].get(); }
  std::uint64_t maxId() const { return maxId_; }
  std::uint64_t maxNumer() const { return maxNumer_; }
  void podniesLiczniki(std::uint64_t id, std::uint64_t numer);
  Dokument& dokument() const { return dokument_; }

 private:
  std::ptrdiff_t indeks(const Link* link) const;

  std::vector<std::unique_ptr<Link>> linki_;
  Dokument& dokument_;
  std::uint64_t maxId_ = 0;
  std::uint64_t maxNumer_ = 0;
};

}  // namespace velmora
