// The front end's rows of the object catalogue: menu, option and shop
// buttons, screen pictures, the cursor and the fade layers.
#include <cstddef>

#include "audio/AudioSystem.h"
#include "framework/BlackScreen.h"
#include "framework/Button.h"
#include "framework/GameObject.h"
#include "framework/ObjectFactory.h"
#include "framework/World.h"
#include "framework/Profile.h"
#include "framework/ScreenLayout.h"
#include "frontend/Shop.h"
#include "frontend/ShopButton.h"


namespace {

// Frames come in groups of three per star count the level has earned.
void MakeLevelButton(const CatalogueRow& row, ObjectType type, float x, float y) {
  const int stars = gProfile.Level_Stars.at(static_cast<size_t>(type - OT_LEVEL_BUTTON_1));
  Button* b = new Button(x, y, row.width, row.height, type, row.frameStep);
  b->texBase = b->texOffset = 3.0f * static_cast<float>(stars) / 12.0f;
  gWorld->Add(b);
}

void MakeFullscreenToggle(const CatalogueRow& row, ObjectType type, float x, float y) {
  Button* b = new Button(x, y, row.width, row.height, type, row.frameStep);
  b->texBase = b->texOffset = 0.5f;
  gWorld->Add(b);
}

// Waits hidden and disabled until its overlay enables it.
void MakeQuitButton(const CatalogueRow& row, ObjectType type, float x, float y) {
  Button* b = new Button(x, y, row.width, row.height, type, row.frameStep);
  gWorld->Add(b);
  b->visible = false;
  b->SetState(BS_DISABLED);
}

// Ten panels cut from one picture.
void MakeUpgradePanel(const CatalogueRow& row, ObjectType type, float x, float y) {
  GameObject* o = new GameObject(x, y, row.side, row.width, row.height, row.category, type);
  gWorld->Add(o);
  o->texOffset = o->texBase = static_cast<float>(type - OT_UPGRADE_PANEL_0) / 10.0f;
}

// A shop button starts from the profile. Step 1: bought -> done; no stars
// -> locked. Step 2: bought -> done; at most one star or step 1 not bought
// -> locked. Otherwise, and at an x where it sells nothing, it stays idle.
void MakeShopButton(const CatalogueRow& row, ObjectType type, float x, float y) {
  auto* b = new ShopButton(x, y, row.width, row.height, type, row.frameStep, row.category);
  gWorld->Add(b);
  const ShopColumn* column = ShopColumnFor(type, x);
  if (!column) return;
  const int level = gProfile.*column->level;
  const int stars = gProfile.Stars_Collected;
  if (ShopStepOf(type) == 1) {
    if (level >= 1) {
      b->SetState(BS_DONE);
    } else if (stars == 0) {
      b->SetState(BS_LOCKED);
    }
  } else {
    if (level == 2) {
      b->SetState(BS_DONE);
    } else if (stars <= 1 || level == 0) {
      b->SetState(BS_LOCKED);
    }
  }
}

// The bar shows its volume; without an audio system, the starting volume.
void MakeVolumeBar(const CatalogueRow& row, ObjectType type, float x, float y) {
  GameObject* o = new GameObject(x, y, row.side, row.width, row.height, row.category, type);
  float volume = 1.0f;
  if (gAudio) volume = y == kMusicRowY ? gAudio->musicVolume : gAudio->effectsVolume;
  o->texOffset = volume * 5.0f / 6.0f;
  gWorld->Add(o);
}

// Two layers: every run starts on black and fades in.
void MakeBlackScreen(const CatalogueRow&, ObjectType, float x, float y) {
  auto* back = new BlackScreen(x, y, OC_FADE_BACK, 1.0f);
  back->shown = true;
  gWorld->Add(back);
  auto* front = new BlackScreen(x, y, OC_FADE_FRONT, 0.0f);
  front->shown = true;
  gWorld->Add(front);
}

constexpr int32_t N = SIDE_NEUTRAL;
constexpr float kSixth = 1.0f / 6.0f;

// clang-format off
const CatalogueRow kFrontendRows[] = {
    // first, last, maker,
    //  width, height, category, side, frame step, hidden
    {OT_MENU_BUTTON_0,        OT_MENU_BUTTON_3,        MakeButton,
     192,  96,  OC_BUTTON,       N, 0.25f,        false},
    {OT_LEVEL_BUTTON_1,       OT_LEVEL_BUTTON_10,      MakeLevelButton,
     128,  192, OC_BUTTON,       N, 1.0f / 12.0f, false},
    {OT_VOLUME_BUTTON_0,      OT_SOUND_TOGGLE_1,       MakeButton,
     96,   96,  OC_BUTTON,       N, kSixth,       false},
    {OT_FULLSCREEN_TOGGLE,    OT_FULLSCREEN_TOGGLE,    MakeFullscreenToggle,
     96,   96,  OC_BUTTON,       N, kSixth,       false},
    {OT_PLAYER_BUTTON_0,      OT_PLAYER_BUTTON_3,      MakeButton,
     300,  300, OC_BUTTON,       N, 0.25f,        false},
    {OT_UPGRADE_PANEL_0,      OT_UPGRADE_PANEL_9,      MakeUpgradePanel,
     100,  300, OC_HUD,          N, 0,            false},
    {OT_UPGRADE_BUTTON_0,     OT_UPGRADE_BUTTON_10,    MakeShopButton,
     80,   80,  OC_BUTTON,       N, kSixth,       false},
    {OT_QUIT_BUTTON_0,        OT_QUIT_BUTTON_1,        MakeQuitButton,
     100,  100, OC_BUTTON,       N, 0.25f,        false},
    {OT_GAME_STAT,            OT_GAME_STAT,            MakePicture,
     400,  400, OC_HUD,          N, 0,            true},
    {OT_STARS_LEFT,           OT_STARS_LEFT,           MakePicture,
     200,  50,  OC_HUD,          N, 0,            false},
    {OT_TUTORIAL_PAGE_1,      OT_TUTORIAL_PAGE_12,     MakePicture,
     400,  200, OC_OVERLAY_ITEM, N, 0,            true},
    {OT_CURSOR,               OT_CURSOR,               MakePicture,
     50,   50,  OC_CURSOR,       N, 0.5f,         false},
    {OT_DELETE_PLAYER_BUTTON, OT_DELETE_PLAYER_BUTTON, MakeButton,
     64,   64,  OC_BUTTON,       N, 0.25f,        false},
    {OT_VOLUME_BAR,           OT_VOLUME_BAR,           MakeVolumeBar,
     350,  96,  OC_HUD,          N, 0,            false},
    {OT_FULLSCREEN,           OT_FULLSCREEN,           MakePicture,
     192,  96,  OC_HUD,          N, 0,            false},
    {OT_LOCKED_LEVEL,         OT_LOCKED_LEVEL,         MakeButton,
     128,  192, OC_BUTTON,       N, 0,            false},
    {OT_BACK_BUTTON,          OT_BACK_BUTTON,          MakeButton,
     64,   64,  OC_BUTTON,       N, 0.25f,        false},
    {OT_SHOP_BUTTON,          OT_SHOP_BUTTON,          MakeButton,
     256,  64,  OC_BUTTON,       N, 0.25f,        false},
    {OT_BG_MAKER_LOGO,        OT_BG_UPGRADE,           MakePicture,
     1200, 600, OC_BACKGROUND,   N, 0,            false},
    {OT_BLACK_SCREEN,         OT_BLACK_SCREEN,         MakeBlackScreen,
     1200, 600, OC_FADE_BACK,    N, 0,            false},
};
// clang-format on

[[maybe_unused]] const bool kRegistered = RegisterCatalogue(kFrontendRows);

}  // namespace
