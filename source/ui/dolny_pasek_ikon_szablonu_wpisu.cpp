/*
 * Builds the footer row of a card: a checklist icon followed by a label with the checklist
 * progress, right-aligned and filling the row's width. tekstPostepuListyKontrolnej makes the text,
 * and aktualizujListeKontrolna puts it on the label. Once zapomnijWpis clears the card pointer,
 * that refresh leaves the label as it is.
 */
#include "ui/dolny_pasek_ikon_szablonu_wpisu.h"

#include <cmath>
#include <memory>
#include <string>

#include "core/lista_kontrolna.h"
#include "core/wpis.h"
#include "toolkit/gui/graphics/color.h"
#include "toolkit/gui/widgets/image_widget.h"
#include "toolkit/gui/widgets/label.h"

namespace velmora {

namespace {

void dopisz(std::u32string& tekst, long long liczba) {
  // std::to_string gives only ASCII digits and a minus sign, so widening each char gives the same
  // text in UTF-32.
  for (char c : std::to_string(liczba)) tekst.push_back(static_cast<char32_t>(c));
}

}  // namespace

std::u32string tekstPostepuListyKontrolnej(const ListaKontrolna& lista) {
  std::u32string tekst;
  // llround rounds halves away from zero, so a share of 62.5 shows as 63.
  dopisz(tekst, std::llround(lista.procentZaznaczonych()));
  tekst += U"% (";
  dopisz(tekst, static_cast<long long>(lista.liczbaZaznaczonych()));
  tekst += U"/";
  dopisz(tekst, static_cast<long long>(lista.liczba()));
  tekst += U")";
  return tekst;
}

DolnyPasekIkonSzablonuWpisu::DolnyPasekIkonSzablonuWpisu(Wpis* wpis, WidokWpisu* widok) : wpis_(wpis), widok_(widok) {
  setLayoutWidth(tk::kFill);
  setAlignment(tk::kAlignRight | tk::kAlignVCenter);
  add(std::make_unique<tk::ImageWidget>(std::string(), "checklista_karta"));
  etykieta_ = add(std::make_unique<tk::TextLabel>());
  etykieta_->setLayoutHeight(tk::kFill);
  etykieta_->setTextColor(tk::Color::rgba(255, 255, 255, 110));
  aktualizujListeKontrolna();
}

void DolnyPasekIkonSzablonuWpisu::aktualizujListeKontrolna() {
  // The card pointer may be null after zapomnijWpis; the label then keeps its last text.
  if (wpis_) etykieta_->setText(tk::TrText::plain(tekstPostepuListyKontrolnej(wpis_->listaKontrolna())));
}

}  // namespace velmora
