#include "ui/lista_widokow_kart.h"

namespace velmora {

// Binds the list to its column; full width, and the height of its content.
ListaWidokowKart::ListaWidokowKart(OknoWpisow& okno) : okno_(okno) {
  setLayoutWidth(tk::kFill);
  setLayoutHeight(tk::kWrap);
}

}  // namespace velmora
