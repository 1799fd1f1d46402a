#pragma once

#include <vector>

namespace tk {

class Widget;

// The focusable widgets under root that Tab visits, in reading order: row
// by row from the top, each row from the left. A widget joins the row of the
// one that began it when its top lies within the upper half of the lower of
// the two, so controls of different heights side by side make one row while
// a tall editor does not swallow the rows beside it. The content of a widget
// whose children move as one (a scrolled viewport) is ordered by itself and
// takes that widget's place among the rest, so scrolling never changes the
// order. Hidden and disabled subtrees are left out.
// Written into out, whose room is taken as a hint of the size.
void focusChain(Widget& root, std::vector<Widget*>& out);

}  // namespace tk
