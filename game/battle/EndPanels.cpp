// The victory and defeat panels that open over a finished battle: back to
// the level select, play again, the shop and (after a win) the next level,
// each leaving through a fade.
#include "QNGameStateMgr.h"
#include "framework/Button.h"
#include "framework/ButtonPass.h"
#include "framework/ObjectTypes.h"
#include "framework/Overlay.h"
#include "framework/Profile.h"
#include "framework/Screens.h"
#include "framework/World.h"

namespace {

constexpr int32_t kShopButton = OT_END_GAME_0;          // 122
constexpr int32_t kPlayAgainButton = OT_END_GAME_0 + 1;  // 123
constexpr int32_t kLevelSelectButton = OT_END_GAME_2;    // 124
constexpr int32_t kNextLevelButton = OT_NEXT_LEVEL_BUTTON;

// Frames of the shared panel strip (OT_GAME_STAT) and of the star strip.
constexpr float kVictoryPicture = 0.0f;
constexpr float kDefeatPicture = 0.25f;
constexpr float kStarEarned = 0.0f;
constexpr float kStarMissed = 0.5f;

void AddOverlayObject(GameObject* o) { gWorld->overlayObjects.push_back(o); }

void AddPanelPicture(float texOffset) {
  auto* panel = new GameObject(0, 0, SIDE_NEUTRAL, 500, 500, OC_HUD, OT_GAME_STAT);
  panel->texOffset = texOffset;
  AddOverlayObject(panel);
}

// Level select, play again and shop, left to right on row y.
void AddEndButtons(float y) {
  AddOverlayObject(new Button(-100, y, 75, 75, kLevelSelectButton, 0.25f));
  AddOverlayObject(new Button(0, y, 75, 75, kPlayAgainButton, 0.25f));
  AddOverlayObject(new Button(100, y, 75, 75, kShopButton, 0.25f));
}

// The level after the one just won; after the last level, the level
// select. Anything that is not a level 1 .. 10 stays.
void AdvanceToNextLevel() {
  const uint32_t next = gQNGameStateNext;
  if (next >= GS_LEVEL_1 && next <= GS_LEVEL_9) gQNGameStateNext = next + 1;
  else if (next == GS_LEVEL_10) gQNGameStateNext = GS_LEVEL_SELECT;
}

// Play again after a defeat: the level just lost, not the defeat screen
// the loss has made the pending next state.
void PlayLostLevelAgain() {
  const uint32_t level = gOverlay->returnState;
  if (gQNGameStateNext == GS_DEFEAT && level <= GS_LEVEL_10) gQNGameStateNext = level;
}

void EndPanelAction(Button* b) {
  switch (b->type) {
    case kShopButton: gQNGameStateNext = GS_SHOP; break;
    // The fade records GS_RESTART as its return state: the battle is freed
    // and unloaded and the pending next state (the level just played, won
    // or lost) is loaded afresh.
    case kPlayAgainButton:
      PlayLostLevelAgain();
      gQNGameStateCurr = GS_RESTART;
      break;
    case kLevelSelectButton: gQNGameStateNext = GS_LEVEL_SELECT; break;
    case kNextLevelButton: AdvanceToNextLevel(); break;
    default: break;
  }
}

// Every release leaves the panel through a fade, whatever the button.
void EndPanelRelease(Button* b) {
  EndPanelAction(b);
  PlayClick();
  UndimBehindPanel();
  gOverlay->Enter(OVK_FADE);
}

void EndPanelUpdate() {
  gWorld->UpdateOverlayObjects();
  for (size_t i = 0; i < gWorld->overlayObjects.size(); ++i) {
    auto* b = dynamic_cast<Button*>(gWorld->overlayObjects[i]);
    if (!b || PollButton(b) != BUTTON_RELEASED) continue;
    // The panel is left: a second release in this frame would only be
    // dropped by the pending fade.
    EndPanelRelease(b);
    return;
  }
}

void VictoryInit() {
  DimBehindPanel();
  AddPanelPicture(kVictoryPicture);
  AddEndButtons(-100);
  AddOverlayObject(new Button(0, -200, 300, 50, kNextLevelButton, 0.25f));
  const float starX[3] = {-100, 0, 100};
  for (int k = 1; k <= 3; ++k) {
    auto* star = new GameObject(starX[k - 1], 25, SIDE_NEUTRAL, 60, 60, OC_HUD, OT_STAR);
    star->texOffset = gProfile.lastStars >= k ? kStarEarned : kStarMissed;
    AddOverlayObject(star);
  }
}

void DefeatInit() {
  DimBehindPanel();
  AddPanelPicture(kDefeatPicture);
  AddEndButtons(-125);
}

void VictoryUpdate() { EndPanelUpdate(); }
void DefeatUpdate() { EndPanelUpdate(); }

[[maybe_unused]] const bool kVictoryRegistered =
    (SetOverlayKindFunctions(OVK_VICTORY, VictoryInit, VictoryUpdate, PanelDraw), true);
[[maybe_unused]] const bool kDefeatRegistered =
    (SetOverlayKindFunctions(OVK_DEFEAT, DefeatInit, DefeatUpdate, PanelDraw), true);

}  // namespace
