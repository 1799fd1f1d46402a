/*
 * Test doubles that turn the board's card-observer and column interfaces into text lines in a log,
 * so tests can compare the exact order of notifications. WidokTestowy observes one card and writes
 * one "name: event value" line per callback. KolumnaTestowa writes each column call into the
 * shared log. When tworzWidoki is set, it also makes one WidokTestowy per card on each refresh,
 * and those views log into the column's own widokiDziennik. OknoTestowe builds six such columns,
 * keyed by list code, and hands each to the window through ustawKolumne.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/dokument.h"
#include "core/interfejsy_widokow.h"
#include "core/komentarz.h"
#include "core/link.h"
#include "core/lista_kontrolna.h"
#include "core/wpis.h"
#include "support/glowne_okno_testowe.h"
#include "toolkit/base/utf.h"

namespace velmora::test {

// Records every call as one line, in order, into a log it may share.
class Dziennik {
 public:
  void zapisz(std::string wpis) { wpisy.push_back(std::move(wpis)); }
  std::vector<std::string> wpisy;
};

// A card view that records what its card tells it.
class WidokTestowy : public ObserwatorWpisu {
 public:
  // Built this way, the view observes no card: wpis stays null and the destructor does nothing.
  explicit WidokTestowy(Dziennik& dziennik, std::string nazwa = "widok") : dziennik_(dziennik), nazwa_(nazwa) {}
  // Like the board's card view: registers with the card, and leaves it when destroyed.
  WidokTestowy(Dziennik& dziennik, Wpis* wpis, std::string nazwa = "widok") : WidokTestowy(dziennik, nazwa) {
    this->wpis = wpis;
    // Registration is undone by the destructor, which relies on wpis still pointing at this card.
    wpis->dodajObserwatora(this);
  }
  ~WidokTestowy() override {
    // Only while wpis is set: wpisZniszczony clears it, so a view that outlives its card never
    // calls into the destroyed card.
    if (wpis) wpis->usunObserwatora(this);
  }

  // Text values go from UTF-32 to UTF-8 so the log compares as plain strings, e.g. title U"A" in a
  // view named "widok" logs "widok: tytul A".
  void zmienionoTytul(const std::u32string& t) override { log("tytul " + tk::toUtf8(t)); }
  void zmienionoNumer(std::uint64_t n) override { log("numer " + std::to_string(n)); }
  void zmienionoTyp(std::uint64_t t) override { log("typ " + std::to_string(t)); }
  void zmienionoOszacowanie(std::uint64_t o) override { log("oszacowanie " + std::to_string(o)); }
  void zmienionoAktualneOszacowanie(std::uint64_t o) override { log("aktualne " + std::to_string(o)); }
  void zmienionoStatus(std::uint64_t s) override { log("status " + std::to_string(s)); }
  void zmienionoOpis(const std::u32string& o) override { log("opis " + tk::toUtf8(o)); }
  // Only the fact that a date changed is logged, never its value, so the log stays the same from
  // run to run.
  void zmienionoDateUtworzenia(const DataCzas&) override { log("dataUtworzenia"); }
  void zmienionoDateModyfikacji(const DataCzas&) override { log("dataModyfikacji"); }
  void dodanoKomentarz(Komentarz& k) override { log("komentarz " + tk::toUtf8(k.tekst())); }
  void dodanoElementListyKontrolnej(ElementListyKontrolnej& e) override {
    log("dodanoElement " + tk::toUtf8(e.tekst()));
  }
  void przesunietoElementListyKontrolnejWGore(ElementListyKontrolnej& e) override {
    log("elementWGore " + tk::toUtf8(e.tekst()));
  }
  void przesunietoElementListyKontrolnejWDol(ElementListyKontrolnej& e) override {
    log("elementWDol " + tk::toUtf8(e.tekst()));
  }
  void zmienionoElementListyKontrolnej(ElementListyKontrolnej& e) override {
    log("zmienionoElement " + tk::toUtf8(e.tekst()));
  }
  void usunietoElementListyKontrolnej(ElementListyKontrolnej& e) override {
    log("usunietoElement " + tk::toUtf8(e.tekst()));
  }
  void dodanoLink(Link& l) override { log("dodanoLink " + tk::toUtf8(l.nazwa())); }
  void wstawionoLink(Link& l, std::size_t i) override {
    // The position follows the name: inserting link "x" at index 2 logs "wstawionoLink x 2".
    log("wstawionoLink " + tk::toUtf8(l.nazwa()) + " " + std::to_string(i));
  }
  void usunietoLink(Link& l) override { log("usunietoLink " + tk::toUtf8(l.nazwa())); }
  void zmienionoLink(Link& l) override { log("zmienionoLink " + tk::toUtf8(l.nazwa())); }
  void przeniesionoLinkPrzed(Link& l, Link& w) override {
    // The moved link comes first, then the link it now stands before.
    log("linkPrzed " + tk::toUtf8(l.nazwa()) + " " + tk::toUtf8(w.nazwa()));
  }
  void przeniesionoLinkZa(Link& l, Link& w) override {
    log("linkZa " + tk::toUtf8(l.nazwa()) + " " + tk::toUtf8(w.nazwa()));
  }
  void wpisZniszczony(Wpis& w) override {
    log("wpisZniszczony");
    // Forgets the card only when it is the one this view registered with.
    if (wpis == &w) wpis = nullptr;
  }

  Wpis* wpis = nullptr;

 private:
  // Each line carries the view's name, so several views can share one log and still be told apart.
  void log(const std::string& s) { dziennik_.zapisz(nazwa_ + ": " + s); }
  Dziennik& dziennik_;
  std::string nazwa_;
};

// A board column that records calls and, like the real one, owns the views of
// the cards it was given.
class KolumnaTestowa : public InterfejsKolumnyWpisow {
 public:
  KolumnaTestowa(Dziennik& dziennik, std::string nazwa) : dziennik_(dziennik), nazwa_(std::move(nazwa)) {}

  void zniszczWszystkieWidoki() override {
    dziennik_.zapisz(nazwa_ + ": zniszczWszystkieWidoki");
    // Destroying the views makes each one unregister from its card, if that card is still alive.
    widoki.clear();
  }
  void ustawLimitWpisow(std::uint32_t limit) override {
    dziennik_.zapisz(nazwa_ + ": limit " + std::to_string(limit));
    this->limit = limit;
  }
  void ustawWpisy(const std::vector<Wpis*>& w) override {
    dziennik_.zapisz(nazwa_ + ": ustawWpisy " + std::to_string(w.size()));
    // Only the pointers are kept; the column does not own the cards.
    wpisy = w;
  }
  void odswiezStrone() override {
    dziennik_.zapisz(nazwa_ + ": odswiezStrone");
    // Each refresh replaces the previous views, so a card refreshed twice still has exactly one
    // view here.
    if (tworzWidoki) {
      widoki.clear();
      // The views log into widokiDziennik, keeping card events apart from the column calls in the
      // shared log.
      for (Wpis* w : wpisy) widoki.push_back(std::make_unique<WidokTestowy>(widokiDziennik, w));
    }
  }
  void ustawStylNaglowka(std::uint64_t liczba) override {
    dziennik_.zapisz(nazwa_ + ": styl " + std::to_string(liczba));
  }

  std::vector<Wpis*> wpisy;
  std::uint32_t limit = 0;
  bool tworzWidoki = false;
  Dziennik widokiDziennik;
  std::vector<std::unique_ptr<WidokTestowy>> widoki;

 private:
  Dziennik& dziennik_;
  std::string nazwa_;
};

// The main window with six recording columns, which can be built after the
// document, and a card-window reset that is logged.
class OknoTestowe : public GlowneOknoTestowe {
 public:
  explicit OknoTestowe(Dziennik& dziennik) : dziennik_(dziennik) {
    // Each card-window reset appears as "okno: zamknijOknaKart" in the same log as the column
    // calls, so tests can check their relative order.
    przyZamknieciuOkienKart = [this] { dziennik_.zapisz("okno: zamknijOknaKart"); };
  }
  // The reset's hook holds this object's address.
  OknoTestowe(const OknoTestowe&) = delete;
  OknoTestowe& operator=(const OknoTestowe&) = delete;

  void zbudujKolumny() {
    // These keys are the list codes that kodListyStatusu gives: 1, 2, 8, 64, 128 and 256.
    for (auto [kod, nazwa] : {std::pair<std::uint64_t, const char*>{256, "archiwum"},
                              {64, "zrobione"},
                              {8, "wToku"},
                              {2, "zaakceptowane"},
                              {1, "nowe"},
                              {128, "usuniete"}}) {
      // Calling zbudujKolumny again replaces every column, destroying the old one and its views.
      auto& kolumna = kolumny[kod];
      kolumna = std::make_unique<KolumnaTestowa>(dziennik_, nazwa);
      ustawKolumne(kod, kolumna.get());
    }
  }
  // at throws std::out_of_range for a code with no column, for example before zbudujKolumny has
  // run.
  KolumnaTestowa& kolumna(std::uint64_t kod) { return *kolumny.at(kod); }

  std::map<std::uint64_t, std::unique_ptr<KolumnaTestowa>> kolumny;

 private:
  Dziennik& dziennik_;
};

}  // namespace velmora::test
