#include "framework/FontSet.h"

#include <stdexcept>

#include "QNGraphics.h"

FontSet* gFonts = nullptr;

FontSet::FontSet() {
  struct Spec {
    int32_t height;
    uint8_t bold;
  };
  const Spec specs[5] = {{16, 0}, {20, 1}, {25, 1}, {15, 1}, {30, 1}};
  for (int i = 0; i < 5; ++i) fonts[i] = QNGfxCreateFont("Buxton Sketch", specs[i].height, specs[i].bold, 0);
}

uint32_t FontSet::operator[](int index) const {
  if (index < 0 || index >= 5) throw std::out_of_range("invalid array<T, N> subscript");
  return fonts[index];
}
