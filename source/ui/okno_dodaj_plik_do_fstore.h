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

 private:
  void zbudujZawartosc(VerticalLayoutWithKeyTracking& korzen) override;
  void poZbudowaniu() override;
  void zapomnij() override;
  void ustawNaglowek();
  void sprawdzPlik();
  void wybierzPlik();
  void pokazBlad(const char* klucz);
  void pokazBladWOknie(const std::u32string& tresc);

  NaglowekKarty naglowek_;
  tk::MultiLineLabel* twOpisFunkcji_ = nullptr;
  tk::TextLabel* twTytulCel_ = nullptr;
  tk::EditLine* elCel_ = nullptr;
  tk::Button* btWybierzCel_ = nullptr;
  tk::TextLabel* twBlad_ = nullptr;
  tk::TextLabel* twTytulWyswietlanaNazwa_ = nullptr;
  tk::EditLine* elWyswietlanaNazwa_ = nullptr;
  tk::HorizontalLayout* rzadPrzyciskow_ = nullptr;
  tk::Button* btAnuluj_ = nullptr;
  tk::Button* btOK_ = nullptr;
};

}  // namespace velmora
