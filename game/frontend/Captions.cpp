#include "frontend/Captions.h"

#include "QNGraphics.h"
#include "framework/DevKeys.h"
#include "framework/FontSet.h"

void ResetTextState() {
  QNGfxSetBlendMode(QN_GFX_BM_BLEND);
  QNGfxSetRenderMode(QN_GFX_RM_COLOR);
  // The World's last sprite (a clear fade layer) leaves the renderer fully
  // transparent; text drawn over that would not show.
  QNGfxSetTintColor(1, 1, 1, 1);
  QNGfxTextureSet(nullptr, 0, 0);
  QNGfxSetTransparency(1);
}

void PrintCaption(const char* text, int32_t y) {
  ResetTextState();
  QNGfxPrint((*gFonts)[kFontThin16], text, -300, y, 0, 0, 1);
}

void PrintDebugCaption(const char* text, int32_t y) {
  if (gDevKeys) PrintCaption(text, y);
}
