// The level select: a button for every level the profile has opened (with
// its stars), a lock on the others, the shop, and number keys that start an
// open level (any level with the developer keys). A level starts after a fade, with the menu music fading out.
#include <cstdio>

#include "QNGameStateMgr.h"
#include "QNGraphics.h"
#include "QNInput.h"
#include "audio/AudioSystem.h"
#include "framework/Button.h"
#include "framework/ButtonPass.h"
#include "framework/DevKeys.h"
#include "framework/KeyCodes.h"
#include "framework/ObjectFactory.h"
#include "framework/Overlay.h"
#include "framework/Profile.h"
#include "framework/ScreenLayout.h"
#include "framework/Screens.h"
#include "framework/World.h"

namespace {

constexpr int kLevelCount = 10;
constexpr float kColumnX[5] = {-376, -190.5f, -5, 180.5f, 366};
constexpr float kRowY[2] = {161, -97};  // levels 1 .. 5, then 6 .. 10

float LevelX(int n) { return kColumnX[(n - 1) % 5]; }
float LevelY(int n) { return kRowY[(n - 1) / 5]; }

// Level n is open up to one past the highest level won.
bool LevelOpen(int n) { return n <= gProfile.Levels_Complete + 1; }

void AddLevelButtons() {
  for (int n = kLevelCount; n >= 1; --n) {
    if (LevelOpen(n)) CreateObject(OT_LEVEL_BUTTON_1 + n - 1, LevelX(n), LevelY(n));
  }
  for (int n = 1; n <= kLevelCount; ++n) {
    if (!LevelOpen(n)) CreateObject(OT_LOCKED_LEVEL, LevelX(n), LevelY(n));
  }
}

bool IsLevel(uint32_t state) { return state <= GS_LEVEL_10; }

void LevelSelectAction(Button* b) {
  if (b->type == OT_LEVEL_BUTTON_1) {
    // The first level is the tutorial until that is done.
    gQNGameStateNext = gProfile.Tutorial_Complete ? GS_LEVEL_1 : GS_LEVEL_0;
  } else if (b->type > OT_LEVEL_BUTTON_1 && b->type <= OT_LEVEL_BUTTON_10) {
    gQNGameStateNext = GS_LEVEL_1 + static_cast<uint32_t>(b->type - OT_LEVEL_BUTTON_1);
  } else if (b->type == OT_BACK_BUTTON) {
    gQNGameStateNext = GS_PLAYER_SELECT;
  } else if (b->type == OT_SHOP_BUTTON) {
    gQNGameStateNext = GS_SHOP;
  }
}

void LoadLevel(uint32_t level) {
  std::printf("Loading level %u\n", level);
  gQNGameStateNext = level;
}

void LevelSelectLoad() {
  CreateObject(OT_GRASS, 0, 0);
  AddLevelButtons();
  CreateObject(OT_BACK_BUTTON, kCornerButtonX, kCornerButtonY);
  CreateObject(OT_SHOP_BUTTON, 0, -250);
  if (gAudio) gAudio->StartMusic(MUSIC_MENU);
}

void LevelSelectUpdate() {
  gWorld->Update();
  ButtonPassRules rules;
  rules.action = LevelSelectAction;
  PollButtons(gWorld->buttons, rules);

  if (BackReleased()) {
    std::printf("Going to player select\n");
    gQNGameStateNext = GS_PLAYER_SELECT;
  }
  // The number keys start an open level; the developer's start any.
  for (int n = 1; n <= kLevelCount; ++n) {
    if (!QNInputCheckTriggered(DigitKey(n % 10))) continue;
    if (LevelOpen(n) || gDevKeys) LoadLevel(GS_LEVEL_1 + static_cast<uint32_t>(n - 1));
  }
  if (QNInputCheckTriggered(kKeySpace)) LoadLevel(GS_LEVEL_0);
  if (QNInputCheckTriggered(kKeyS)) {
    std::printf("Entering the Shop\n");
    gQNGameStateNext = GS_SHOP;
    return;
  }
  if (IsLevel(gQNGameStateNext)) {
    if (gAudio) gAudio->FadeOutMusic(MUSIC_MENU);
    gOverlay->Enter(OVK_FADE);
  }
}

void LevelSelectDraw() {
  gWorld->Draw();
  QNGfxSetBlendMode(QN_GFX_BM_BLEND);
}

}  // namespace

const ScreenCallbacks kLevelSelectScreen = {LevelSelectLoad, nullptr, LevelSelectUpdate,
                                            LevelSelectDraw, nullptr, ClearScreenUnload};
