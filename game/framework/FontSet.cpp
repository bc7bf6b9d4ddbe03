/*
 * Holds the five font ids built from kSpecs, indexed by slot. CreateAhead passes the same table to
 * the graphics layer before construction, so the constructor asks for exactly the fonts named
 * ahead.
 */
#include "framework/FontSet.h"

#include <stdexcept>

#include "QNGraphics.h"

FontSet* gFonts = nullptr;

namespace {

// In slot order.
const QNGfxFontSpec kSpecs[kFontCount] = {{"Buxton Sketch", 16, 0, 0},
                                          {"Buxton Sketch", 20, 1, 0},
                                          {"Buxton Sketch", 25, 1, 0},
                                          {"Buxton Sketch", 15, 1, 0},
                                          {"Buxton Sketch", 30, 1, 0}};

}  // namespace

void FontSet::CreateAhead() { QNGfxCreateFontsAhead(kSpecs, kFontCount); }

FontSet::FontSet() {
  for (int i = 0; i < kFontCount; ++i)
    fonts[i] = QNGfxCreateFont(kSpecs[i].face, kSpecs[i].height, kSpecs[i].bold, kSpecs[i].italic);
}

uint32_t FontSet::operator[](int slot) const {
  // An uncaught throw ends the process with this out-of-range message.
  if (slot < 0 || slot >= kFontCount) throw std::out_of_range("invalid array<T, N> subscript");
  return fonts[slot];
}
