#pragma once

// The main window's project commands: new, open, save, save as, the
// unsaved-changes question and what follows it, both load paths (in the
// background or before the call returns), the busy layer, the start-up
// choice, the window state kept in the configuration and dropped files.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/dokument.h"
#include "toolkit/gui/widgets/widget.h"

namespace tk {
class FrameLayout;
class TextLabel;
class Window;
}  // namespace tk

namespace velmora {

class Dokument;
class GlowneOkno;
class WczytywanieProjektu;

class KomendyProjektu {
 public:
  // Builds nothing; neither is owned.
  KomendyProjektu(GlowneOkno& glowne, Dokument& dokument);
  ~KomendyProjektu();
  KomendyProjektu(const KomendyProjektu&) = delete;
  KomendyProjektu& operator=(const KomendyProjektu&) = delete;

  // The busy layer on top of the frame; tresc is what it disables meanwhile.
  void budujWarstweZajetosci(tk::FrameLayout& rama, tk::Widget& tresc);
  // A load still running is abandoned; its thread is gone when this returns.
  void porzucWczytywanie();

  void zapiszJako(bool zamknijPo, bool nowyProjektPo, const std::string& otworzPo);
  void zapisz();
  void otworzDialogOtwarcia();
  void otworzZPytaniem(const std::string& sciezka);
  void nowyProjekt();
  void wczytajProjekt(const std::string& sciezka);
  void start(const std::vector<std::string>& argumenty);
  void zapiszStanOkna();
  // The can-close handler: stores the window state, then asks when needed.
  bool czyMoznaZamknac();
  // The files-dropped notification.
  void naUpuszczonePliki(const std::vector<std::string>& sciezki, tk::Window* okno);
  // The main window has been shown: warnings held back from the start-up follow.
  void poPokazaniu();

  bool naOdpowiedzPrzedZamknieciem(int akcja);
  bool naOdpowiedzPrzedNowymProjektem(int akcja);
  bool naOdpowiedzPrzedOtwarciem(int akcja, const std::string& sciezka);
  void naWynikDialoguOtwarcia(int akcja, const std::string& sciezka);
  void naWynikDialoguZapisuJako(int akcja, const std::string& sciezka);

  bool wczytuje() const { return wczytywanie_ != nullptr; }
  tk::Widget* warstwaZajetosci() const { return warstwaZajetosci_.get(); }
  tk::TextLabel* napisZajetosci() const { return napisZajetosci_.get(); }

  static void ustawWczytywanieWTle(bool wTle);
  static void ustawPodczasZapisu(std::function<void()> podczas);

 private:
  // What runs after a successful save or a "No" to the question.
  struct Kontynuacja {
    bool zamknij = false;
    bool nowyProjekt = false;
    std::string otworz;
  };

  void zapytajOZapis(Kontynuacja po);
  bool naOdpowiedz(int akcja, const Kontynuacja& po);
  void wykonaj(const Kontynuacja& po);
  void pokazZajetosc(const std::u32string& tekst);
  void ukryjZajetosc();
  void pokazOstrzezeniaWczytywania(const std::vector<std::u32string>& ostrzezenia);
  void naPostepWczytywania(int procent);
  void naKoniecWczytywania(std::unique_ptr<Dokument> wczytany, const std::vector<std::u32string>& ostrzezenia,
                           const std::u32string& blad);
  // With `jako` a save as (the file store copied too, through a link only
  // with `zgoda`); gives the skipped store entries.
  std::vector<std::string> zapiszZZajetoscia(const std::string& sciezka, bool jako = false,
                                             const Dokument::DowiazanieMagazynu* zgoda = nullptr);
  // The Save As itself, its warnings or error, and on success what follows;
  // `zgoda`: the store's link as the user was shown it and said yes to.
  void zapiszJakoIDalej(const std::string& sciezka, const std::optional<Kontynuacja>& po,
                        const Dokument::DowiazanieMagazynu* zgoda);

  GlowneOkno& glowne_;
  Dokument& dokument_;
  std::optional<Kontynuacja> zadanieZapisuJako_;
  bool ostrzezeniaPoPokazaniu_ = false;
  // The toolbar, filter row and board, below the layers.
  tk::WidgetHandle<> trescOkna_;
  tk::WidgetHandle<> warstwaZajetosci_;
  tk::WidgetHandle<tk::TextLabel> napisZajetosci_;
  std::unique_ptr<WczytywanieProjektu> wczytywanie_;
};

}  // namespace velmora
