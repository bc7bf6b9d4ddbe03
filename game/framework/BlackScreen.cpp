/*
 * Steps a fading layer's alpha by alphaStep, clamping it to 0..1 and recording whether it ended
 * fully shown.
 */
#include "framework/BlackScreen.h"

BlackScreen::BlackScreen(float x, float y, int32_t category_, float alpha_)
    : GameObject(x, y, SIDE_NEUTRAL, 1200.0f, 600.0f, category_, OT_BLACK_SCREEN),
      alpha(alpha_) {}

void BlackScreen::Update() {
  if (fading) {
    alpha += alphaStep;
    if (alpha < 0.0f) {
      alpha = 0.0f;
      fading = false;
      shown = false;
    } else if (alpha > 1.0f) {
      alpha = 1.0f;
      fading = false;
      shown = true;
    }
  }
  // Checked after the clamp, so a fade-in that just reached 1 starts clearing the same frame, at
  // 0.04 a frame.
  if (!fading && alpha >= 1.0f) {
    alphaStep = -0.04f;
    fading = true;
  }
}
