/*
 * Builds the options screen from a fixed item table and sends clicks to the toggles, the volume
 * steppers or back to the main menu; a released back key also returns there. The two exported
 * steppers find a row's audio fields by its y, move the volume by 0.2 within 0 .. 1, pass it to
 * the row's audio group and move the bar on that row by one frame.
 */
#include "frontend/Options.h"

#include <cstdio>

#include "QNGameStateMgr.h"
#include "QNGraphics.h"
#include "QNInput.h"
#include "audio/AudioSystem.h"
#include "framework/Button.h"
#include "framework/ButtonPass.h"
#include "framework/KeyCodes.h"
#include "framework/ObjectFactory.h"
#include "framework/ScreenLayout.h"
#include "framework/Screens.h"
#include "framework/World.h"
#include "frontend/Captions.h"
#include "frontend/Toggles.h"

namespace {

// One step moves the volume by 0.2 and the bar by one frame of 1/6.
constexpr float kVolumeStep = 0.2f;
// The bar strip: six frames for the volumes 0, 0.2 .. 1.
constexpr float kBarFrame = 1.0f / 6.0f;
// Offset of the last bar frame; stepping up clamps to it.
constexpr float kFullBar = 5.0f / 6.0f;

struct OptionsItem {
  int32_t type;
  float x, y;
};

// In creation order.
const OptionsItem kOptionsItems[] = {
    {OT_BG_OPTIONS, 0, 0},
    {OT_BACK_BUTTON, kCornerButtonX, kCornerButtonY},
    {OT_SOUND_TOGGLE_0, -300, kMusicRowY},
    {OT_SOUND_TOGGLE_1, -300, kEffectsRowY},
    {OT_VOLUME_BUTTON_1, 350, kMusicRowY},
    {OT_VOLUME_BUTTON_0, -150, kMusicRowY},
    {OT_VOLUME_BAR, 100, kMusicRowY},
    {OT_VOLUME_BUTTON_1, 350, kEffectsRowY},
    {OT_VOLUME_BUTTON_0, -150, kEffectsRowY},
    {OT_VOLUME_BAR, 100, kEffectsRowY},
    {OT_FULLSCREEN, -200, -200},
    {OT_FULLSCREEN_TOGGLE, 100, -200},
};

// What a volume row acts on.
struct VolumeRow {
  float* volume;
  bool* muted;  // shown by the row's toggle
  AudioGroup* group;
};

// Rows are matched by exact y, the value a button got from kOptionsItems; any y other than the
// music row picks the effects row.
VolumeRow RowAt(float y) {
  if (y == kMusicRowY) return {&gAudio->musicVolume, &gAudio->musicMuted, gAudio->musicGroup};
  return {&gAudio->effectsVolume, &gAudio->effectsMuted, gAudio->effectsGroup};
}

// Both helpers skip a missing group and pass the audio library's result to CheckFmodResult.
void SetGroupVolume(AudioGroup* group, float v) {
  if (group) AudioSystem::CheckFmodResult(group->SetVolume(v));
}

void SetGroupMute(AudioGroup* group, bool muted) {
  if (group) AudioSystem::CheckFmodResult(group->SetMute(muted));
}

void OptionsAction(Button* b) {
  // PressToggle handles a toggle press completely, so the switch only sees the other buttons.
  if (PressToggle(b)) return;
  switch (b->type) {
    case OT_VOLUME_BUTTON_0: OptionsVolumeDown(b->pos.y); break;
    case OT_VOLUME_BUTTON_1: OptionsVolumeUp(b->pos.y); break;
    case OT_BACK_BUTTON: gQNGameStateNext = GS_MAIN_MENU; break;
    default: break;
  }
}

void OptionsLoad() {
  for (const OptionsItem& item : kOptionsItems) CreateObject(item.type, item.x, item.y);
}

void OptionsUpdate() {
  gWorld->Update();
  ButtonPassRules rules;
  rules.action = OptionsAction;
  rules.prepare = FollowToggleFlag;
  PollButtons(gWorld->buttons, rules);
  if (BackReleased()) {
    std::printf("Going to Main Menu\n");
    gQNGameStateNext = GS_MAIN_MENU;
  }
}

void OptionsDraw() {
  // The sprites blend over what is below (the help captions used to leave
  // this set for the next frame).
  QNGfxSetBlendMode(QN_GFX_BM_BLEND);
  gWorld->Draw();
  PrintDebugCaption("CLICK BACKSPACE TO GO TO MAIN MENU", 200);
}

}  // namespace

void OptionsVolumeDown(float rowY) {
  if (!gAudio) return;
  const VolumeRow row = RowAt(rowY);
  // Every interface object on the row's y counts as its bar, and each one found steps the volume
  // once.
  for (GameObject* bar : gWorld->interface) {
    if (bar->pos.y != rowY) continue;
    const float t = bar->texOffset - kBarFrame;
    if (*row.volume > 0) {
      *row.volume -= kVolumeStep;
      // Repeated 0.2 float steps can end a hair away from 0, so a value this close is snapped to 0
      // and the row's flag marked muted; the group's mute itself is not touched here.
      if (*row.volume > -0.00001f && *row.volume < 0.00001f) {
        *row.volume = 0;
        *row.muted = true;
      }
      SetGroupVolume(row.group, *row.volume);
    }
    // At frame 0 the bar is clamped and the loop ends, so no later object on that row is visited.
    if (t < 0) {
      bar->texOffset = 0;
      return;
    }
    bar->texOffset = t;
  }
}

void OptionsVolumeUp(float rowY) {
  if (!gAudio) return;
  const VolumeRow row = RowAt(rowY);
  for (GameObject* bar : gWorld->interface) {
    if (bar->pos.y != rowY) continue;
    const float t = bar->texOffset + kBarFrame;
    // At full volume neither the mute nor the volume changes, but the bar still moves.
    if (*row.volume < 1) {
      // Turning a row up unmutes it: the toggle then shows sound, so the
      // group must play it.
      *row.muted = false;
      SetGroupMute(row.group, false);
      *row.volume += kVolumeStep;
      // Clamp, because five float steps of 0.2 can pass 1 slightly.
      if (*row.volume > 1) *row.volume = 1;
      SetGroupVolume(row.group, *row.volume);
    }
    if (t > kFullBar) {
      bar->texOffset = kFullBar;
      return;
    }
    bar->texOffset = t;
  }
}

const ScreenCallbacks kOptionsScreen = {OptionsLoad, nullptr, OptionsUpdate,
                                        OptionsDraw, nullptr, ClearScreenUnload};
