#pragma once

// The pictures of the help pages, drawn by the program itself: the main window
// and its windows built headless from the projects in tests/data/help_img, at
// 96 DPI, cropped or laid out to each picture's size. The test compares them
// with res/help_img; tools/capture-help-pictures writes them there.

#include <cstdint>
#include <string>
#include <vector>

#include "help_img/lista_obrazow.h"
#include "toolkit/gui/graphics/image.h"

namespace velmora::obrazy {

// Every help picture, in the order of the help pages.
const std::vector<OpisObrazu>& opisyObrazow();

// The two pictures stored without alpha.
bool bezAlfy(const std::string& id);

// The interface language of a picture's pages: "en" for doc_eng_, "pl" for
// the rest ("doc_int_" pictures hold no text; they are drawn in English).
std::string jezykObrazu(const std::string& id);

// An 8-bit PNG of the picture (colour type 6, or 2 for the opaque ones),
// always encoded with the same settings and no extra chunks, so the same
// pixels give the same bytes.
std::vector<std::uint8_t> kodujPng(const tk::Image& obraz, bool rgb);

}  // namespace velmora::obrazy
