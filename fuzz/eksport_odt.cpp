// Loads arbitrary bytes as a project file and exports every card and the
// report. Whatever the file holds, the text that reaches the XML must be
// well-formed UTF-8 without a character XML forbids, and every "<", ">",
// "&" and quotation mark in it must belong to the markup the export writes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "core/dokument.h"
#include "core/globalna_lista_wpisow.h"
#include "core/obsluga_odt.h"
#include "core/wpis.h"
#include "toolkit/base/utf.h"

namespace {

void sprawdzTekst(std::string_view xml) {
  if (!tk::isValidUtf8(xml)) std::abort();
  const std::u32string znaki = tk::fromUtf8(xml);
  for (char32_t c : znaki) {
    if ((c < 0x20 && c != U'\t' && c != U'\n' && c != U'\r') || c == 0xFFFE || c == 0xFFFF) std::abort();
  }
  static constexpr std::string_view kZnaczniki[] = {"<text:line-break/>", "&amp;", "&lt;", "&gt;", "&quot;", "&apos;"};
  for (std::size_t i = 0; i < xml.size();) {
    bool znacznik = false;
    for (std::string_view z : kZnaczniki) {
      if (xml.substr(i, z.size()) == z) {
        i += z.size();
        znacznik = true;
        break;
      }
    }
    if (znacznik) continue;
    const char c = xml[i];
    if (c == '<' || c == '>' || c == '&' || c == '"' || c == '\'') std::abort();
    ++i;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dane, std::size_t rozmiar) {
  const std::string bajty(reinterpret_cast<const char*>(dane), rozmiar);
  velmora::ObslugaODT odt;
  sprawdzTekst(odt.zamienNoweLinie(bajty));
  sprawdzTekst(odt.zamienNoweLinieUtf32(tk::fromUtf8(bajty)));

  static velmora::Dokument dokument(nullptr);
  std::vector<std::u32string> ostrzezenia;
  try {
    dokument.wczytajZTekstu(bajty, ostrzezenia);
  } catch (const std::exception&) {
    return 0;
  }
  sprawdzTekst(odt.zamienNoweLinieUtf32(dokument.nazwa()));
  sprawdzTekst(odt.zamienNoweLinieUtf32(dokument.opis()));
  for (velmora::GlobalnaListaWpisow* lista :
       {&dokument.listaArchiwum, &dokument.listaZrobionych, &dokument.listaWToku, &dokument.listaZaakceptowanych,
        &dokument.listaNowych, &dokument.listaUsunietych}) {
    for (std::size_t i = 0; i < lista->liczba(); ++i) {
      odt.eksportujWpis(*lista->wpis(i));
      if (odt.paczka().empty()) std::abort();
    }
  }
  dokument.statystyki.przeliczWszystko();
  odt.eksportujRaportStanuProjektu(dokument);
  if (odt.paczka().empty()) std::abort();
  return 0;
}
