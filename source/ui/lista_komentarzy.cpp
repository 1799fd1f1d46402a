/*
 * Builds the comment list: a width-filling column that owns one inner column and appends each
 * comment view to it in call order.
 */
#include "ui/lista_komentarzy.h"

#include "ui/widok_komentarza.h"

namespace velmora {

ListaKomentarzy::ListaKomentarzy() {
  setLayoutWidth(tk::kFill);
  auto tresc = std::make_unique<tk::VerticalLayout>();
  tresc->setLayoutWidth(tk::kFill);
  tresc_ = add(std::move(tresc));
}

void ListaKomentarzy::dodajWidok(std::unique_ptr<WidokKomentarza> widok) { tresc_->add(std::move(widok)); }

}  // namespace velmora
