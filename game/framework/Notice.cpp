/*
 * Holds one timed message. ShowNotice replaces it and restarts its kNoticeSeconds, CurrentNotice
 * drops it once that time has passed, and DrawNotice prints it near the window's top-left corner.
 */
#include "framework/Notice.h"

#include "QNGraphics.h"
#include "QNTime.h"
#include "framework/FontSet.h"

namespace {

std::string sText;
double sUntil = 0;

}  // namespace

void ShowNotice(const std::string& text) {
  sText = text;
  sUntil = QNGetTime(nullptr) + kNoticeSeconds;
}

std::string CurrentNotice() {
  // Expiry is checked when the notice is read, so the text is cleared on the first read after its
  // time.
  if (!sText.empty() && QNGetTime(nullptr) >= sUntil) sText.clear();
  return sText;
}

void ClearNotice() { sText.clear(); }

void DrawNotice() {
  const std::string text = CurrentNotice();
  if (text.empty() || !gFonts) return;
  QNGfxSetBlendMode(QN_GFX_BM_BLEND);
  QNGfxSetRenderMode(QN_GFX_RM_COLOR);
  QNGfxSetTintColor(1, 1, 1, 1);
  QNGfxTextureSet(nullptr, 0, 0);
  QNGfxSetTransparency(1);
  // Bold, with a dark rim, over whatever the screen shows there.
  const uint32_t font = (*gFonts)[kFontBold20];
  const int32_t x = static_cast<int32_t>(QNGfxGetWinMinX()) + 24;
  const int32_t y = static_cast<int32_t>(QNGfxGetWinMaxY()) - 34;
  // Eight dark copies, offset by 2 units around the centre, form the rim; the bright copy is drawn
  // last, on top of them.
  for (int dx = -2; dx <= 2; dx += 2) {
    for (int dy = -2; dy <= 2; dy += 2) {
      if (dx || dy) QNGfxPrint(font, text.c_str(), x + dx, y + dy, 0.15f, 0.0f, 0.0f);
    }
  }
  QNGfxPrint(font, text.c_str(), x, y, 1.0f, 0.85f, 0.2f);
}
