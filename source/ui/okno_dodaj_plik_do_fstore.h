#pragma once

// The add-file window of one card: copies a file into the project's file store.

#include <string>

#include "ui/okno_bazowe.h"
#include "ui/okno_dodaj_link.h"

namespace tk {
class Button;
class EditLine;
class HorizontalLayout;
class MultiLineLabel;
class TextLabel;
}  // namespace tk

namespace velmora {

class OknoDodajPlikDoFStore : public OknoKarty {
 public:
  // Builds the window at once; pokaz() shows it. Neither the project nor the
  // card is owned.
  OknoDodajPlikDoFStore(int szerokosc, int wysokosc, tk::Window* rodzic, Dokument& dokument, Wpis* wpis);

  // Builds the window again when it was closed, validates, shows it.
  void pokaz() override;

  // OK: copies the file and links it; with the overwrite not yet confirmed a
  // file of that name in the card's folder asks first.
  virtual void dodajPlik(bool nadpisanieZatwierdzone);

  // The name the source keeps in the store: its own file name, or "" for a
  // path that names no file ("", ".", "..", a trailing separator). A '\' is
  // part of a name here; the stored target "number/name" keeps it so.
  static std::string nazwaWMagazynie(const std::string& zrodlo);
  // Why `dokument` takes no added file: its store is a link (which may lead
  // anywhere); empty where it is a folder of its own.
  static std::u32string odmowaDlaDowiazania(const Dokument& dokument);

 private:
  void zbudujZawartosc(VerticalLayoutWithKeyTracking& korzen) override;
  void poZbudowaniu() override;
  void ustawNaglowek();
  void sprawdzPlik();
  void wybierzPlik();
  void pokazBlad(const char* klucz);
  void pokazBladWOknie(const std::u32string& tresc);

  NaglowekKarty naglowek_;
  tk::WidgetHandle<tk::MultiLineLabel> twOpisFunkcji_;
  tk::WidgetHandle<tk::TextLabel> twTytulCel_;
  tk::WidgetHandle<tk::EditLine> elCel_;
  tk::WidgetHandle<tk::Button> btWybierzCel_;
  tk::WidgetHandle<tk::TextLabel> twBlad_;
  tk::WidgetHandle<tk::TextLabel> twTytulWyswietlanaNazwa_;
  tk::WidgetHandle<tk::EditLine> elWyswietlanaNazwa_;
  tk::WidgetHandle<tk::HorizontalLayout> rzadPrzyciskow_;
  tk::WidgetHandle<tk::Button> btAnuluj_;
  tk::WidgetHandle<tk::Button> btOK_;
};

}  // namespace velmora
