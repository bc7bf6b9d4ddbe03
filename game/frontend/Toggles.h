// The on / off toggles of the pause menu and the options screen (music
// mute 63, effects mute 64, full screen 65). Each strip holds six frames:
// 0 .. 2 from texBase 0 show "off", 3 .. 5 from texBase 0.5 show "on"
// (muted, or full screen).
#ifndef VEXMIRE_TOGGLES_H
#define VEXMIRE_TOGGLES_H

class Button;

inline constexpr float kToggleOn = 0.5f;

// Shows the picture of `on` when the toggle shows the other one.
void ShowToggle(Button* toggle, bool on);
// Keeps a toggle of type 63, 64 or 65 in step with its flag: the audio's
// mute flags, or the engine's full-screen state, which the options screen
// and the pause menu share. Other buttons are left alone.
void FollowToggleFlag(Button* button);
// Flips the picture; true when it now shows "on".
bool FlipToggle(Button* toggle);
// The release of a toggle: flips its picture and acts (mutes, or switches
// between full screen and a window). False for a button that is no toggle.
bool PressToggle(Button* button);

#endif
