#include "toolkit/gui/widgets/tooltip.h"

#include "toolkit/gui/graphics/painter.h"

namespace tk {

void Tooltip::draw(Painter& p) {
  // A theme without a tooltip style still gives a readable box.
  const WidgetStyle& s = style();
  if (!s.background && s.backgroundColor.isInvisible()) {
    p.fillRect(boxRect(), Color::rgb(0xFF, 0xFF, 0xE1));
    p.drawFrame(boxRect(), Color::rgb(0x76, 0x76, 0x76));
  }
  MultiLineLabel::draw(p);
}

}  // namespace tk
