/*
 * Turns the hit test and the mouse state into state requests and a poll result for one button, and
 * runs that over a list, acting and clicking on each release.
 */
#include "framework/ButtonPass.h"

#include "QNInput.h"
#include "audio/AudioSystem.h"
#include "audio/SoundIds.h"
#include "framework/Button.h"
#include "framework/KeyCodes.h"

ButtonPoll PollButton(Button* button, const ButtonPollRules& rules) {
  const bool over =
      rules.underCursor ? rules.underCursor(*button) : button->IsUnderCursor();
  if (!over) {
    if (rules.idleOutside && button->state != rules.keepState) button->SetState(BS_IDLE);
    return BUTTON_AWAY;
  }
  // One flag gates both the press and the release; a null pointer counts as armed.
  const bool armed = !rules.armed || *rules.armed;
  if (rules.hoverInside && button->state != BS_PRESSED && button->state != rules.keepState)
    button->SetState(BS_HOVER);
  if (QNInputCheckCurr(kMouseLeft) && armed && button->state != rules.keepState)
    button->SetState(BS_PRESSED);
  // The release does not depend on the button's state, so a left button pressed elsewhere and let
  // go over it still counts.
  return armed && QNInputCheckReleased(kMouseLeft) ? BUTTON_RELEASED : BUTTON_OVER;
}

void PlayClick() {
  if (gAudio) gAudio->PlayEffect(SND_BUTTON_CLICK);
}

void PollButtons(const std::vector<GameObject*>& objects, const ButtonPassRules& rules) {
  for (size_t i = 0; i < objects.size(); ++i) {
    auto* button = dynamic_cast<Button*>(objects[i]);
    if (!button) continue;
    if (rules.prepare) rules.prepare(button);
    if (rules.skipDisabled && button->state == BS_DISABLED) continue;
    // Each button is polled under the default menu rules.
    if (PollButton(button) != BUTTON_RELEASED) continue;
    if (rules.action) rules.action(button);
    PlayClick();
  }
}
