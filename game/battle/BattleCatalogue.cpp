// The battle's rows of the object catalogue (framework/ObjectFactory.h):
// the fighters, the HUD's buttons and pieces, the bases and the ground.
#include "battle/BaseGauge.h"
#include "battle/BattleButtons.h"
#include "battle/FighterKinds.h"
#include "battle/WaveBar.h"
#include "framework/Button.h"
#include "framework/GameObject.h"
#include "framework/ObjectFactory.h"
#include "framework/World.h"

namespace {

// Soldiers and towers: the kind table says the rest (FighterKinds.cpp).
void MakeFighterOfRow(const CatalogueRow&, ObjectType type, float x, float y) {
  // The row is ignored: its zero width and height are not used, since MakeFighter takes size and
  // the rest from the kind table.
  MakeFighter(type, x, y);
}

// Sends granny kind (type - 19); files its bar, filling and description
// sheet before itself.
void MakeSoldierButton(const CatalogueRow& row, ObjectType type, float x, float y) {
  // The button's constructor has already filed its cooldown bar, filling and description, so they
  // precede it in the World.
  gWorld->Add(new SoldierButton(x, y, row.width, row.height, type, row.frameStep));
}

// The level-up button starts on the frame at 0.75, three of its row's 0.25 frame steps in. That is
// the frame MojoButton::SetState shows for BS_LOCKED.
void MakeLevelUpButton(const CatalogueRow& row, ObjectType type, float x, float y) {
  auto* b = new MojoButton(x, y, row.width, row.height, type, row.frameStep);
  b->texOffset = 0.75f;
  b->blinkTimer = 0.0;
  gWorld->Add(b);
}

// The gauge and the filling size and place themselves (BaseGauge, WaveBar).
void MakeBaseGauge(const CatalogueRow&, ObjectType, float x, float y) {
  // The row's side and size are not used. The gauge takes its side from its y (kGrannyGaugeY or
  // any other row) and its 30 x 30 size in its own constructor.
  gWorld->Add(new BaseGauge(x, y));
}

// The filling's width in the row is 0. WaveFiller sizes and places itself.
void MakeWaveFiller(const CatalogueRow&, ObjectType, float x, float y) {
  gWorld->Add(new WaveFiller(x, y));
}

// Short aliases for the side column, so that each row of the table stays on two lines.
constexpr int32_t G = SIDE_GRANNY;
constexpr int32_t K = SIDE_KID;
constexpr int32_t N = SIDE_NEUTRAL;

// clang-format off
const CatalogueRow kBattleRows[] = {
    // first, last, maker,
    //  width, height, category, side, frame step, hidden
    {OT_GRANNY_SHOOTER,      OT_KID_BOSS,          MakeFighterOfRow,
     0,    0,       OC_SOLDIER,      N, 0,        false},
    {OT_SOLDIER_BUTTON_0,    OT_SOLDIER_BUTTON_8,  MakeSoldierButton,
     60,   60,      OC_BUTTON,       N, 0.25f,    false},
    {OT_GRANNY_TOWER_SINGLE, OT_KID_TOWER_AOE_BIG, MakeFighterOfRow,
     0,    0,       OC_TOWER,        N, 0,        false},
    {OT_WAVE_FLAG_0,         OT_WAVE_FLAG_1,       MakePicture,
     30,   60,      OC_OVERLAY_ITEM, N, 0,        false},
    {OT_PAUSE_BUTTON,        OT_PAUSE_BUTTON,      MakeButton,
     60,   60,      OC_BUTTON,       N, 0.25f,    false},
    {OT_TIME_BUTTON,         OT_TIME_BUTTON,       MakeButton,
     60,   60,      OC_BUTTON,       N, 1.0f / 6, false},
    {OT_COIN,                OT_COIN,              MakePicture,
     25,   25,      OC_HUD,          N, 0,        false},
    {OT_BASE_HEALTH,         OT_BASE_HEALTH,       MakeBaseGauge,
     30,   30,      OC_HUD,          N, 0,        false},
    {OT_KID_ICON,            OT_KID_ICON,          MakePicture,
     30,   30,      OC_HUD,          K, 0,        false},
    {OT_GRANNY_ICON,         OT_GRANNY_ICON,       MakePicture,
     30,   30,      OC_HUD,          G, 0,        false},
    {OT_LOCKED_GRANNY,       OT_LOCKED_GRANNY,     MakeButton,
     60,   60,      OC_BUTTON,       N, 0,        false},
    {OT_GRASS,               OT_GRASS,             MakePicture,
     2160, 2160,    OC_BACKGROUND,   N, 0,        false},
    {OT_GRANNY_BASE,         OT_GRANNY_BASE,       MakePicture,
     200,  200,     OC_BASE,         G, 0,        false},
    {OT_KID_BASE,            OT_KID_BASE,          MakePicture,
     200,  200,     OC_BASE,         K, 0,        false},
    {OT_UI_PANEL,            OT_UI_PANEL,          MakePicture,
     1200, 150,     OC_HUD,          N, 0,        false},
    {OT_WAVE_BAR,            OT_WAVE_BAR,          MakePicture,
     1100, 34.375f, OC_HUD,          N, 0,        false},
    {OT_WAVE_FILLER,         OT_WAVE_FILLER,       MakeWaveFiller,
     0,    20,      OC_OVERLAY_ITEM, N, 0,        false},
    {OT_LEVEL_UP_BUTTON,     OT_LEVEL_UP_BUTTON,   MakeLevelUpButton,
     100,  50,      OC_BUTTON,       N, 0.25f,    false},
};
// clang-format on

[[maybe_unused]] const bool kRegistered = RegisterCatalogue(kBattleRows);

}  // namespace
