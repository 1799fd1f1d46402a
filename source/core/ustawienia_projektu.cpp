#include "core/ustawienia_projektu.h"

#include "core/dokument.h"
#include "core/narzedzia.h"

namespace velmora {

bool czyPoprawnaPozycjaWstawiania(std::uint64_t pozycja) { return pozycja == 0 || pozycja == 1; }

PozycjaWstawiania UstawieniaProjektu::pozycjaWstawiania(const GlobalnaListaWpisow& lista) const {
  if (&lista == &dokument_.listaNowych) return pozycjaNowych;
  if (&lista == &dokument_.listaZaakceptowanych) return pozycjaZaakceptowanych;
  if (&lista == &dokument_.listaWToku) return pozycjaWToku;
  if (&lista == &dokument_.listaArchiwum) return pozycjaArchiwum;
  if (&lista == &dokument_.listaZrobionych) return pozycjaZrobionych;
  if (&lista == &dokument_.listaUsunietych) return pozycjaUsunietych;
  return PozycjaWstawiania::POCZATEK;
}

void UstawieniaProjektu::ustawDomyslne() {
  pozycjaArchiwum = PozycjaWstawiania::POCZATEK;
  pozycjaZrobionych = PozycjaWstawiania::POCZATEK;
  pozycjaUsunietych = PozycjaWstawiania::POCZATEK;
  pozycjaWToku = PozycjaWstawiania::KONIEC;
  pozycjaZaakceptowanych = PozycjaWstawiania::KONIEC;
  pozycjaNowych = PozycjaWstawiania::KONIEC;
}

nlohmann::json UstawieniaProjektu::doJSON() const {
  nlohmann::json pozycje = nlohmann::json::object();
  pozycje["new_list"] = wartosc(pozycjaNowych);
  pozycje["accepted_list"] = wartosc(pozycjaZaakceptowanych);
  pozycje["in_progress_list"] = wartosc(pozycjaWToku);
  pozycje["done_list"] = wartosc(pozycjaZrobionych);
  pozycje["archive_list"] = wartosc(pozycjaArchiwum);
  pozycje["deleted_list"] = wartosc(pozycjaUsunietych);
  nlohmann::json obiekt = nlohmann::json::object();
  obiekt["card_ins_position"] = std::move(pozycje);
  return obiekt;
}

void UstawieniaProjektu::zJSON(const nlohmann::json& obiekt, std::vector<std::u32string>&, Dokument&) {
  if (!obiekt.is_object()) return;
  auto it = obiekt.find("card_ins_position");
  if (it == obiekt.end() || !it->is_object()) return;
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
    if (Narzedzia::odczytajLiczbeDluga(*it, p.klucz, wartosc) && czyPoprawnaPozycjaWstawiania(wartosc)) {
      *p.pole = static_cast<PozycjaWstawiania>(wartosc);
    }
  }
}

}  // namespace velmora
