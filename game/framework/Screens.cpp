#include "framework/Screens.h"

#include <cstdio>

#include "QNGameStateMgr.h"
#include "QNGraphics.h"
#include "QNInput.h"
#include "framework/ObjectFactory.h"
#include "framework/World.h"
#include "frontend/BlackScreen.h"
#include "frontend/Overlay.h"

namespace {

const char* const kNames[SCREEN_COUNT] = {
    "Level 0",   "Level 1",     "Level 2",       "Level 3",      "Level 4",     "Level 5",
    "Level 6",   "Level 7",     "Level 8",       "Level 9",      "Level 10",    "Main Menu",
    "Player Select", "Level Select", "Shop",     "Defeat",       "Victory",     "Options",
    "Credits",   "Splash 1",    "Splash 2",
};

// Frames shown by each splash; never reset, as a splash is seen once.
int sSplash1Frames = 0;
int sSplash2Frames = 0;

bool SkipKeyReleased() {
  for (u32 key : {2u, 1u, 0x20u, 0x1Bu, 0x0Du}) {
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

// Picture a placeholder shows, or -1.
int PlaceholderPicture(uint32_t id) {
  switch (id) {
    case GS_MAIN_MENU: return OT_BG_MAIN_MENU;
    case GS_CREDITS: return OT_BG_CREDITS;
    case GS_OPTIONS: return OT_BG_OPTIONS;
    case GS_SHOP: return OT_BG_UPGRADE;
    default: return -1;
  }
}

}  // namespace

const char* ScreenName(uint32_t id) { return id < SCREEN_COUNT ? kNames[id] : "?"; }

void ClearScreenUnload() { gWorld->ClearScreen(); }

void Splash1Load() { CreateObject(OT_BG_MAKER_LOGO, 0, 0); }
void Splash2Load() { CreateObject(OT_BG_TEAM_LOGO, 0, 0); }

void SplashInit() {
  // The picture clears from black over 25 frames.
  gWorld->fadeBack->alphaStep = -0.04f;
  gWorld->fadeBack->fading = true;
  QNGfxSetBlendMode(1);
}

void Splash1Update() { SplashStep(sSplash1Frames, GS_SPLASH_2); }
void Splash2Update() { SplashStep(sSplash2Frames, GS_MAIN_MENU); }
void SplashDraw() { gWorld->Draw(); }

void PlaceholderLoad() {
  std::printf("%s screen is not built yet: placeholder\n", ScreenName(gQNGameStateCurr));
  int picture = PlaceholderPicture(gQNGameStateCurr);
  if (picture >= 0) CreateObject(static_cast<ObjectType>(picture), 0, 0);
}

void PlaceholderUpdate() {
  gWorld->Update();
  if (QNInputCheckReleased(0x1B))
    gQNGameStateNext = gQNGameStateCurr == GS_MAIN_MENU ? GS_QUIT : GS_MAIN_MENU;
}

void PlaceholderDraw() {
  QNGfxSetBlendMode(1);
  gWorld->Draw();
}

void RegisterScreens() {
  // Rows in registration order; the placeholders give way to the real
  // screens as they are written.
  for (uint32_t level = GS_LEVEL_0; level <= GS_LEVEL_10; ++level) {
    QNGameStateMgrAdd(level, PlaceholderLoad, nullptr, PlaceholderUpdate, PlaceholderDraw, nullptr,
                      ClearScreenUnload);
  }
  const uint32_t menus[] = {GS_MAIN_MENU, GS_LEVEL_SELECT, GS_PLAYER_SELECT, GS_SHOP,
                            GS_CREDITS,   GS_OPTIONS,      GS_DEFEAT,        GS_VICTORY};
  for (uint32_t id : menus) {
    QNGameStateMgrAdd(id, PlaceholderLoad, nullptr, PlaceholderUpdate, PlaceholderDraw, nullptr,
                      ClearScreenUnload);
  }
  QNGameStateMgrAdd(GS_SPLASH_1, Splash1Load, SplashInit, Splash1Update, SplashDraw, nullptr,
                    ClearScreenUnload);
  QNGameStateMgrAdd(GS_SPLASH_2, Splash2Load, SplashInit, Splash2Update, SplashDraw, nullptr,
                    ClearScreenUnload);
}
