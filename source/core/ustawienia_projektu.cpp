/*
 * Keeps one insertion position per board list and stores them in the project file. A list is
 * recognised by its address among the document's six lists. zapisz writes the positions as numbers
 * under "card_ins_position"; zJSON reads them back key by key, taking only values that
 * czyPoprawnaPozycjaWstawiania accepts, so a bad or missing value leaves the current one in place.
 */
#include "core/ustawienia_projektu.h"

#include <nlohmann/json.hpp>

#include "core/dokument.h"
#include "core/narzedzia.h"

namespace velmora {

// Only the two values of PozycjaWstawiania are valid; any other number is rejected.
bool czyPoprawnaPozycjaWstawiania(std::uint64_t pozycja) { return pozycja == 0 || pozycja == 1; }

// Compared by address, so a list that is not one of the document's own gets the top.
PozycjaWstawiania UstawieniaProjektu::pozycjaWstawiania(const GlobalnaListaWpisow& lista) const {
  if (&lista == &dokument_.listaNowych) return pozycjaNowych;
  if (&lista == &dokument_.listaZaakceptowanych) return pozycjaZaakceptowanych;
  if (&lista == &dokument_.listaWToku) return pozycjaWToku;
  if (&lista == &dokument_.listaArchiwum) return pozycjaArchiwum;
  if (&lista == &dokument_.listaZrobionych) return pozycjaZrobionych;
  if (&lista == &dokument_.listaUsunietych) return pozycjaUsunietych;
  return PozycjaWstawiania::POCZATEK;
}

// Finished and deleted lists take new cards at the top, open lists at the bottom, the same as the
// fields' starting values.
void UstawieniaProjektu::ustawDomyslne() {
  pozycjaArchiwum = PozycjaWstawiania::POCZATEK;
  pozycjaZrobionych = PozycjaWstawiania::POCZATEK;
  pozycjaUsunietych = PozycjaWstawiania::POCZATEK;
  pozycjaWToku = PozycjaWstawiania::KONIEC;
  pozycjaZaakceptowanych = PozycjaWstawiania::KONIEC;
  pozycjaNowych = PozycjaWstawiania::KONIEC;
}

nlohmann::json UstawieniaProjektu::doJSON() const {
  return drzewoZapisu([this](PisarzJson& p) { zapisz(p); });
}

// Writes {"card_ins_position": {...}} with the six keys in alphabetical order and each position as
// 0 or 1.
void UstawieniaProjektu::zapisz(PisarzJson& p) const {
  p.otworzObiekt();
  p.klucz("card_ins_position");
  p.otworzObiekt();
  p.pole("accepted_list", wartosc(pozycjaZaakceptowanych));
  p.pole("archive_list", wartosc(pozycjaArchiwum));
  p.pole("deleted_list", wartosc(pozycjaUsunietych));
  p.pole("done_list", wartosc(pozycjaZrobionych));
  p.pole("in_progress_list", wartosc(pozycjaWToku));
  p.pole("new_list", wartosc(pozycjaNowych));
  p.zamknijObiekt();
  p.zamknijObiekt();
}

void UstawieniaProjektu::zJSON(const WezelJson& obiekt, std::vector<std::u32string>&, Dokument&) {
  // A non-object root or a missing "card_ins_position" object leaves every position unchanged.
  if (!obiekt.czyObiekt()) return;
  const WezelJson it = obiekt.znajdz("card_ins_position");
  if (!it.czyObiekt()) return;
  const struct {
    const char* klucz;
    PozycjaWstawiania* pole;
  } pola[] = {
      {"new_list", &pozycjaNowych},        {"accepted_list", &pozycjaZaakceptowanych},
      {"in_progress_list", &pozycjaWToku}, {"done_list", &pozycjaZrobionych},
      {"archive_list", &pozycjaArchiwum},  {"deleted_list", &pozycjaUsunietych},
  };
  for (const auto& p : pola) {
    std::uint64_t wartosc = 0;
    // Each key is taken on its own: "new_list": 1 sets the bottom, while "new_list": 2 is rejected
    // and keeps the previous position.
    if (Narzedzia::odczytajLiczbeDluga(it, p.klucz, wartosc) && czyPoprawnaPozycjaWstawiania(wartosc)) {
      *p.pole = static_cast<PozycjaWstawiania>(wartosc);
    }
  }
}

}  // namespace velmora
