// The standard button pass that menu screens and overlays run once a frame
// over a list of objects: hover, press and release for every Button in it,
// in list order, then the screen's action for a released button followed
// by the click sound.
#ifndef VEXMIRE_BUTTON_PASS_H
#define VEXMIRE_BUTTON_PASS_H

#include <vector>

class Button;
class GameObject;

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

// Hit test and state requests for one button: BS_IDLE outside; inside,
// BS_HOVER unless pressed and BS_PRESSED while the left button is down.
// True when the left button was released over it this frame.
bool PollButton(Button* button);

// The pass over `objects` (read again at every step, so an action may add
// to the list); objects that are not Buttons are passed over.
void PollButtons(const std::vector<GameObject*>& objects, const ButtonPassRules& rules);

// The click every release plays, whatever the button.
void PlayClick();

#endif
