// A full-screen black layer for screen fades and for dimming the picture
// behind panels. The World keeps two: fadeBack and fadeFront.
#ifndef VEXMIRE_BLACK_SCREEN_H
#define VEXMIRE_BLACK_SCREEN_H

#include <cstdint>

#include "framework/GameObject.h"

class BlackScreen : public GameObject {
 public:
  // 1200 x 600 picture of sprite slot OT_BLACK_SCREEN, side 2; category
  // OC_FADE_BACK or OC_FADE_FRONT.
  BlackScreen(float x, float y, int32_t category, float alpha);

  // Alpha ramp while fading; a fully black layer starts to clear.
  void Update() override;
  // Drawn whatever visible says (the World tests shown).
  void Draw() override { DrawSprite(); }

  bool fading = false;
  bool shown = false;
  float alpha = 0.0f;
  float alphaStep = 0.0f;
};

#endif
