#pragma once

// The main window: the root widget of the program's window, the owner of the
// open project and what the model calls on the user interface.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/dokument.h"
#include "core/interfejsy_widokow.h"
#include "toolkit/base/signal.h"
#include "toolkit/gui/app/window.h"
#include "toolkit/gui/dialogs/message_box.h"
#include "toolkit/gui/graphics/geometry.h"
#include "toolkit/gui/menu/action.h"
#include "toolkit/gui/widgets/layouts.h"
#include "ui/listy_okien_wpisu.h"

namespace tk {
class TextLabel;
}  // namespace tk

namespace velmora {

class GlobalnaListaWpisow;
class KomendyProjektu;
class OknaProgramu;
class OknoAktywnosci;
class OknoKonfiguracja;
class OknoLicencji;
class OknoNowyWpis;
class OknoOProgramie;
class OknoOProjekcie;
class OknoOstrzezen;
class OknoPomoc;
class OknoStatystyki;
class OknoTechnologie;
class OknoWpisow;
class StatystykiProjektu;
class TablicaGlownegoOkna;
class WidokWpisu;
class Wpis;

// The smallest main window that still shows anything useful, in pixels.
inline constexpr std::int32_t kMinimalnaSzerokoscOkna = 320;
inline constexpr std::int32_t kMinimalnaWysokoscOkna = 200;

// A configured window size as it can be used: at least the minimum, at most
// the largest display (its usable area); the configuration keeps what it read.
tk::Size rozmiarOknaDoUzycia(std::int32_t szerokosc, std::int32_t wysokosc);

// A saved window position as it can be used: the position when the window
// placed there overlaps a connected display, else unset (INT32_MIN), so the
// window manager chooses; a window restored to a monitor that is gone would
// otherwise open where no one can reach it.
tk::Point pozycjaOknaDoUzycia(std::int32_t x, std::int32_t y, std::int32_t szerokosc, std::int32_t wysokosc);

// The five actions shared by the toolbar and the main window's keys, one
// object each for the whole program: new project, new card (Ctrl+N), open
// (Ctrl+O), save (Ctrl+S) and help (F1), in this order.
const std::array<tk::ActionRef, 5>& akcjeGlownegoOkna();

// The content of the program's main window and the owner of the open project.
// It is the root widget of its toolkit window (not owned by it); the window is
// created by the constructor, belongs to the toolkit and lives until the user
// or the program closes it. It composes three parts, each in a file of its
// own: the board (glowne_okno_tablica.h), the project commands
// (glowne_okno_komendy.h) and the owner of the other windows
// (glowne_okno_okna.h); its own operations hand over to them.
class GlowneOkno : public tk::FrameLayout, public InterfejsGlownegoOkna {
 public:
  // Width and height in pixels; arguments: the command line, the executable first.
  GlowneOkno(std::int32_t szerokosc, std::int32_t wysokosc, const std::vector<std::string>& argumenty);
  ~GlowneOkno() override;
  GlowneOkno(const GlowneOkno&) = delete;
  GlowneOkno& operator=(const GlowneOkno&) = delete;

  // ---- what the model calls
  InterfejsKolumnyWpisow* kolumnaWpisow(std::uint64_t kodListy) override;
  void zamknijOknaKart() override;

  // ---- toolkit hooks: the five actions and the save action's state
  bool onAction(const tk::Action& a) override;
  bool onActionState(tk::Action& a) override;

  // ---- labels and caption
  virtual void ustawNazweProjektu();
  virtual void aktualizujTytul();
  virtual void aktualizujPostep(StatystykiProjektu& statystyki);

  // ---- windows and message boxes
  virtual void pokaz();
  // Each does nothing once the window has closed.
  virtual void pokazKomunikat(const tk::TrText& tytul, const tk::TrText& tresc);
  virtual void pokazBlad(const tk::TrText& tresc);
  virtual void pokazBladTlumaczony(const std::u32string& tresc);
  virtual void pokazKomunikatZAkcjami(const tk::TrText& tytul, const tk::TrText& tresc,
                                      const std::vector<int>& przyciski, int domyslny, tk::MessageBoxHandler obsluga);
  virtual void zmienRozmiarOkna(std::int32_t szerokosc, std::int32_t wysokosc);

  // ---- project commands
  // Opens the save dialog; after a successful save runs what is asked:
  // close the window, start a new project, open a file (at most one).
  virtual void zapiszJako(bool zamknijPo = false, bool nowyProjektPo = false, const std::string& otworzPo = {});
  virtual void zapisz();
  virtual void otworzDialogOtwarcia();
  // Behind the unsaved-changes question when the project is modified.
  virtual void otworzZPytaniem(const std::string& sciezka);
  virtual void nowyProjekt();
  // Errors are shown in the error box; warnings in the warnings window.
  // Loading in the background, the board is emptied at once and the project
  // arrives later; meanwhile the window shows the busy state and takes no
  // input, and another load is ignored.
  virtual void wczytajProjekt(const std::string& sciezka);
  // For the whole process, before the window is made; off by default, so
  // that a load ends before the call returns.
  static void ustawWczytywanieWTle(bool wTle);
  // For tests: runs between the pieces of every save, after the windows have
  // been redrawn, so that a test can look at a save in progress.
  static void ustawPodczasZapisu(std::function<void()> podczas);
  // True while a project is being read in the background.
  bool wczytuje() const;
  // The busy layer above the window's content (shown while loading or
  // saving) and its text; never null while the window is built.
  tk::Widget* warstwaZajetosci() const;
  tk::TextLabel* napisZajetosci() const;
  // The command line or the configured project, then the window placement.
  virtual void start();
  virtual void zapiszStanOkna();

  // ---- windows of the cards and the program
  virtual void pokazAktywnosciWpisu(Wpis* wpis);
  virtual void pokazInformacjeLicencyjne(tk::Window* rodzic);
  virtual void pokazTechnologie(tk::Window* rodzic);
  virtual void pokazNowyWpis(std::uint64_t status);
  virtual void pokazPomoc();
  virtual void pokazOProjekcie();
  virtual void pokazOProgramie();
  virtual void pokazWszystkieAktywnosci();
  virtual void pokazStatystyki();
  // True while a modal window blocks the main window: its commands then change nothing.
  bool zablokowane() const;
  virtual void pokazKonfiguracje();

  // ---- board
  // Hands the type toggles and the filter text to the project and refills the board.
  virtual void filtruj();
  // The columns and the labels in the language now set; the translator's
  // language-changed signal calls it (the other windows follow it themselves).
  virtual void zmienionoJezyk();
  virtual void odswiezStylWpisow();
  // Shows or removes a column (index in board order, Archive 0 .. Deleted 5).
  virtual void aktualizujWidocznoscList(int kolumna, bool pokazana);

  // ---- card drag and drop (the board's)
  // The drag layer's mouse handler: answers every event as handled.
  bool naMyszWarstwyPrzenoszenia(const tk::MouseEvent& zdarzenie);
  // The first shown column containing the point, New first; null for none.
  virtual OknoWpisow* kolumnaPodPunktem(int x, int y) const;
  virtual GlobalnaListaWpisow* globalnaListaDlaOkna(const OknoWpisow* kolumna) const;
  // Ends any drag as a drop outside every column: the view goes back to its
  // column at the index it left; nothing changes in the project.
  void przerwijPrzenoszenie();
  // The view in the drag layer, null while no drag runs.
  WidokWpisu* przenoszonyWidok() const;
  tk::Widget* warstwaPrzenoszenia() const;

  // ---- the unsaved-changes question's answers
  bool naOdpowiedzPrzedZamknieciem(int akcja);
  bool naOdpowiedzPrzedNowymProjektem(int akcja);
  bool naOdpowiedzPrzedOtwarciem(int akcja, const std::string& sciezka);
  // ---- the file dialogs' results
  void naWynikDialoguOtwarcia(int akcja, const std::string& sciezka);
  void naWynikDialoguZapisuJako(int akcja, const std::string& sciezka);

  // Null once the window has closed.
  tk::Window* okno() const { return okno_.get(); }
  Dokument& dokument() { return *dokument_; }
  const std::vector<std::string>& argumenty() const { return argumenty_; }
  // The column widget in board order (Archive 0 .. Deleted 5), null while none.
  tk::Widget* widgetKolumny(int indeks) const;
  // Null until first shown.
  OknoOstrzezen* oknoOstrzezen() const;
  OknoPomoc* oknoPomoc() const;
  OknoOProjekcie* oknoOProjekcie() const;
  OknoOProgramie* oknoOProgramie() const;
  OknoLicencji* oknoLicencji() const;
  OknoTechnologie* oknoTechnologie() const;
  OknoAktywnosci* oknoAktywnosci() const;
  OknoStatystyki* oknoStatystyki() const;
  OknoKonfiguracja* oknoKonfiguracja() const;
  OknoNowyWpis* oknoNowyWpis() const;
  // Every window but this one, and the per-card window registries.
  OknaProgramu& okna() { return *okna_; }
  ListaOkienEdycjiWpisu& oknaEdycjiWpisu();
  ListaOkienDodawaniaKomentarza& oknaDodawaniaKomentarza();
  ListaOkienDodawaniaLinkow& oknaDodawaniaLinkow();
  ListaOkienDodawaniaPlikowDoFStore& oknaDodawaniaPlikow();

  // The caption for a project file name (already translated when it is the
  // unknown name) and the modified mark.
  static std::u32string tytulOkna(const std::u32string& nazwaPliku, bool zmodyfikowany = false);

 protected:
  // The main widget; the board is built into it.
  tk::FrameLayout* ramka() { return this; }

 private:
  void budujOkno();
  void budujPasekNarzedzi(tk::Widget& wiersz);
  void naZamkniecie();
  void rozbierz();

  tk::WindowHandle okno_;
  std::unique_ptr<Dokument> dokument_;
  std::vector<std::string> argumenty_;
  std::unique_ptr<TablicaGlownegoOkna> tablica_;
  std::unique_ptr<KomendyProjektu> komendy_;
  std::unique_ptr<OknaProgramu> okna_;
  bool rozebrane_ = false;
  // Last: they go first, before what their listeners use.
  std::vector<tk::Connection> polaczenia_;
  tk::Connection polaczenieZamkniecia_;
};

}  // namespace velmora
