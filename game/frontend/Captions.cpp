#include "frontend/Captions.h"

#include "QNGraphics.h"
#include "framework/FontSet.h"

void PrintCaption(const char* text, int32_t y) {
  QNGfxSetBlendMode(1);
  QNGfxSetRenderMode(1);
  QNGfxPrint((*gFonts)[kFontThin16], text, -300, y, 0, 0, 1);
}
