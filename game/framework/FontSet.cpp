#include "framework/FontSet.h"

#include <stdexcept>

#include "QNGraphics.h"

FontSet* gFonts = nullptr;

FontSet::FontSet() {
  struct Spec {
    int32_t height;
    uint8_t bold;
  };
  // In slot order.
  const Spec specs[kFontCount] = {{16, 0}, {20, 1}, {25, 1}, {15, 1}, {30, 1}};
  for (int i = 0; i < kFontCount; ++i)
    fonts[i] = QNGfxCreateFont("Buxton Sketch", specs[i].height, specs[i].bold, 0);
}

uint32_t FontSet::operator[](int slot) const {
  if (slot < 0 || slot >= kFontCount) throw std::out_of_range("invalid array<T, N> subscript");
  return fonts[slot];
}
