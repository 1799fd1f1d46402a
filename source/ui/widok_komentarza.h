#pragma once

#include <string>

#include "toolkit/gui/widgets/layouts.h"

namespace velmora {

class Komentarz;

// The box of one comment in the expanded card: its number, text, creation
// date and a Copy button. Comments are never edited, so the box is built once
// and never refreshed. The comment must outlive the box.
class WidokKomentarza : public tk::VerticalLayout {
 public:
  WidokKomentarza(std::string id, Komentarz& komentarz);

  virtual Komentarz& komentarz() const { return komentarz_; }

 private:
  Komentarz& komentarz_;
};

}  // namespace velmora
