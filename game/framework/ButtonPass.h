// The button pass every screen, overlay and the battle HUD run once a frame:
// the hit test, then BS_IDLE outside, BS_HOVER and BS_PRESSED inside, and
// the release that makes the screen act. PollButton does it for one button
// under a screen's rules; PollButtons runs the menus' pass over a list, each
// release followed by the click sound.
#ifndef VEXMIRE_BUTTON_PASS_H
#define VEXMIRE_BUTTON_PASS_H

#include <vector>

class Button;
class GameObject;

// No state is kept (ButtonPollRules::keepState).
inline constexpr int kKeepNoState = -1;

// How one button answers the pointer. The defaults are the menus' rules;
// the battle's buttons change some of them.
struct ButtonPollRules {
  // Whether the cursor is over the button; null: Button::IsUnderCursor (in
  // view units). The build spots and their rings test through the camera.
  bool (*underCursor)(const Button& button) = nullptr;
  // BS_IDLE is requested while the cursor is elsewhere.
  bool idleOutside = true;
  // BS_HOVER is requested while the cursor is over it (unless pressed).
  bool hoverInside = true;
  // A button in this state gets no idle, hover or press request at all (an
  // open build spot, a locked soldier button); its release still counts.
  int keepState = kKeepNoState;
  // The press and the release count only while *armed holds (a ring that
  // answers only clicks begun while it was open); null: always.
  const bool* armed = nullptr;
};

// Where the pointer left a button this frame.
enum ButtonPoll {
  BUTTON_AWAY,      // the cursor is elsewhere
  BUTTON_OVER,      // over it, not released this frame
  BUTTON_RELEASED,  // the left button was released over it
};

// Hit test and state requests for one button, in this order: outside,
// BS_IDLE; inside, BS_HOVER unless pressed, then BS_PRESSED while the left
// button is down.
ButtonPoll PollButton(Button* button, const ButtonPollRules& rules = ButtonPollRules());

struct ButtonPassRules {
  // What the screen does when this button is released under the cursor
  // (may be null: only the click plays).
  void (*action)(Button* button) = nullptr;
  // Run on each button before its hit test (toggle pictures that follow
  // their flags); may be null.
  void (*prepare)(Button* button) = nullptr;
  // Buttons in BS_DISABLED are left out entirely: no hit test, no state
  // request, no action and no click.
  bool skipDisabled = false;
};

// The pass over `objects` (read again at every step, so an action may add
// to the list); objects that are not Buttons are passed over.
void PollButtons(const std::vector<GameObject*>& objects, const ButtonPassRules& rules);

// The click every release plays, whatever the button.
void PlayClick();

#endif
