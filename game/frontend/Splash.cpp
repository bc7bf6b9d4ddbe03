// The two splash screens: the maker's and the team's logo, each faded in
// from black and shown for 200 frames; a click or Space, Enter or Escape
// skips straight to the main menu.
#include <cstdint>

#include "QNGameStateMgr.h"
#include "QNGraphics.h"
#include "QNInput.h"
#include "framework/BlackScreen.h"
#include "framework/KeyCodes.h"
#include "framework/ObjectFactory.h"
#include "framework/Overlay.h"
#include "framework/Screens.h"
#include "framework/World.h"

namespace {

// Frames shown by each splash; never reset, as a splash is seen once.
int sSplash1Frames = 0;
int sSplash2Frames = 0;

bool SkipKeyReleased() {
  for (u32 key : {kMouseRight, kMouseLeft, kKeySpace, kKeyEscape, kKeyEnter}) {
    if (QNInputCheckReleased(key)) return true;
  }
  return false;
}

void SplashStep(int& frames, uint32_t next) {
  gWorld->Update();
  if (++frames > 200) {
    gQNGameStateNext = next;
    gOverlay->Enter(OVK_FADE);
  }
  if (SkipKeyReleased()) gQNGameStateNext = GS_MAIN_MENU;
}

void Splash1Load() { CreateObject(OT_BG_MAKER_LOGO, 0, 0); }
void Splash2Load() { CreateObject(OT_BG_TEAM_LOGO, 0, 0); }

void SplashInit() {
  // The picture clears from black over 25 frames.
  gWorld->fadeBack->alphaStep = -0.04f;
  gWorld->fadeBack->fading = true;
  QNGfxSetBlendMode(QN_GFX_BM_BLEND);
}

void Splash1Update() { SplashStep(sSplash1Frames, GS_SPLASH_2); }
void Splash2Update() { SplashStep(sSplash2Frames, GS_MAIN_MENU); }
void SplashDraw() { gWorld->Draw(); }

}  // namespace

const ScreenCallbacks kSplash1Screen = {Splash1Load,   SplashInit, Splash1Update,
                                        SplashDraw,    nullptr,    ClearScreenUnload};
const ScreenCallbacks kSplash2Screen = {Splash2Load,   SplashInit, Splash2Update,
                                        SplashDraw,    nullptr,    ClearScreenUnload};
