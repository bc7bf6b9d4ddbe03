/*
 * Keeps the toggle pictures in step with the mute and full-screen flags, and turns a toggle's
 * release into a picture flip plus the matching flag change.
 */
#include "frontend/Toggles.h"

#include "QNSystem.h"
#include "audio/AudioSystem.h"
#include "framework/Button.h"
#include "framework/ObjectTypes.h"

void ShowToggle(Button* toggle, bool on) {
  const float base = on ? kToggleOn : 0.0f;
  // Returning early keeps the current texOffset, the frame shown, unless the side actually
  // changes.
  if (toggle->texBase == base) return;
  toggle->texBase = toggle->texOffset = base;
}

void FollowToggleFlag(Button* button) {
  switch (button->type) {
    case OT_FULLSCREEN_TOGGLE: ShowToggle(button, gFullScreen); break;
    case OT_SOUND_TOGGLE_0:
      if (gAudio) ShowToggle(button, gAudio->musicMuted);
      break;
    case OT_SOUND_TOGGLE_1:
      if (gAudio) ShowToggle(button, gAudio->effectsMuted);
      break;
    default: break;
  }
}

bool FlipToggle(Button* toggle) {
  // A toggle showing off (texBase 0) flips to on; any other texBase flips to off.
  const bool on = toggle->texBase == 0.0f;
  toggle->texBase = toggle->texOffset = on ? kToggleOn : 0.0f;
  return on;
}

bool PressToggle(Button* button) {
  switch (button->type) {
    case OT_SOUND_TOGGLE_0:
      FlipToggle(button);
      if (gAudio) gAudio->ToggleMusicMute();
      return true;
    case OT_SOUND_TOGGLE_1:
      FlipToggle(button);
      if (gAudio) gAudio->ToggleEffectsMute();
      return true;
    case OT_FULLSCREEN_TOGGLE:
      // The picture's new side is passed as the full-screen state to ask for.
      QNToogleFullScreen(FlipToggle(button));
      return true;
    default: return false;
  }
}
