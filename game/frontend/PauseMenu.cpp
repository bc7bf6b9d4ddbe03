// The pause menu over a frozen battle: resume, restart, quit to the level
// select behind a yes / no question, and the music, effects and full-screen
// toggles.
#include <vector>

#include "QNGameStateMgr.h"
#include "QNInput.h"
#include "audio/AudioSystem.h"
#include "framework/Button.h"
#include "framework/ButtonPass.h"
#include "framework/KeyCodes.h"
#include "framework/ObjectTypes.h"
#include "framework/Overlay.h"
#include "framework/Screens.h"
#include "framework/World.h"
#include "frontend/Toggles.h"

namespace {

// Picture frames of the shared panel strip (OT_GAME_STAT).
constexpr float kPausePicture = 0.5f;

constexpr int32_t kRestartButton = OT_PAUSE_STATE_0;  // 119
constexpr int32_t kResumeButton = OT_PAUSE_STATE_0 + 1;
constexpr int32_t kQuitButton = OT_PAUSE_STATE_2;
constexpr int32_t kYesButton = OT_YES_NO_0;
constexpr int32_t kNoButton = OT_YES_NO_1;

struct PauseItem {
  int32_t type;
  float x, y, w, h;
  float frameStep;  // 0: a plain picture
  bool hidden;
};

// In creation order; the question and its yes / no start hidden.
const PauseItem kPauseItems[] = {
    {OT_GAME_STAT, 0, 0, 500, 500, 0, false},
    {kResumeButton, -100, -90, 150, 75, 0.25f, false},
    {kRestartButton, 100, -90, 150, 75, 0.25f, false},
    {kQuitButton, 0, -190, 150, 75, 0.25f, false},  // to the level select
    {OT_SOUND_TOGGLE_0, -60, 45, 50, 50, 1.0f / 6.0f, false},  // music
    {OT_SOUND_TOGGLE_1, 60, 45, 50, 50, 1.0f / 6.0f, false},   // effects
    {OT_FULLSCREEN_TOGGLE, 60, -10, 50, 50, 1.0f / 6.0f, false},
    {OT_CONFIRMATION, 0, 0, 300, 300, 0, true},
    {kYesButton, -100, -50, 50, 50, 0.25f, true},
    {kNoButton, 100, -50, 50, 50, 0.25f, true},
};

bool IsYesOrNo(const GameObject* o) { return o->type == kYesButton || o->type == kNoButton; }

void AddPauseItem(const PauseItem& item) {
  GameObject* o;
  if (item.frameStep > 0) {
    auto* b = new Button(item.x, item.y, item.w, item.h, item.type, item.frameStep);
    if (item.hidden) {
      b->visible = false;
      b->SetState(BS_DISABLED);
    }
    o = b;
  } else {
    o = new GameObject(item.x, item.y, SIDE_NEUTRAL, item.w, item.h, OC_HUD, item.type);
    if (item.type == OT_GAME_STAT) o->texOffset = kPausePicture;
    o->visible = !item.hidden;
  }
  gWorld->overlayObjects.push_back(o);
}

void Resume() {
  gOverlay->Leave();
  UndimBehindPanel();
}

// Shows the quit question (asking) or withdraws it: yes and no are
// reachable only while it is up, every other button only while it is not.
void ShowQuitQuestion(bool asking) {
  for (GameObject* o : gWorld->overlayObjects) {
    if (o->type == OT_CONFIRMATION) {
      o->visible = asking;
      continue;
    }
    auto* b = dynamic_cast<Button*>(o);
    if (!b) continue;
    const bool reachable = IsYesOrNo(b) == asking;
    b->visible = reachable;
    b->SetState(reachable ? BS_ENABLED : BS_DISABLED);
  }
}

// Restart and quit: the fade runs from inside the pause overlay, so it
// hands back GS_NONE and the pending next state takes over.
void FadeOutOfBattle(uint32_t next) {
  gQNGameStateNext = next;
  UndimBehindPanel();
  if (gAudio) gAudio->FadeOutMusic(MUSIC_BATTLE);
  gOverlay->Enter(OVK_FADE);
}

void PauseAction(Button* b) {
  if (PressToggle(b)) return;
  switch (b->type) {
    case kRestartButton: FadeOutOfBattle(GS_RESTART); break;
    case kResumeButton: Resume(); break;
    case kQuitButton: ShowQuitQuestion(true); break;
    case kYesButton: FadeOutOfBattle(GS_LEVEL_SELECT); break;
    case kNoButton: ShowQuitQuestion(false); break;
    default: break;
  }
}

void PauseInit() {
  DimBehindPanel();
  for (const PauseItem& item : kPauseItems) AddPauseItem(item);
}

void PauseUpdate() {
  gWorld->UpdateOverlayObjects();
  // The buttons still run in the frame of a resume key: a release on one
  // of them (Restart, say) acts as well.
  if (QNInputCheckTriggered(kKeyP) || QNInputCheckTriggered(kKeyEscape)) {
    Resume();
    PlayClick();
  }
  ButtonPassRules rules;
  rules.action = PauseAction;
  rules.prepare = FollowToggleFlag;
  rules.skipDisabled = true;
  PollButtons(gWorld->overlayObjects, rules);
}

[[maybe_unused]] const bool kPauseRegistered =
    (SetOverlayKindFunctions(OVK_PAUSE, PauseInit, PauseUpdate, PanelDraw), true);

}  // namespace
