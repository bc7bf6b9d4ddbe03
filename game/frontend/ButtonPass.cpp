/*
 * Turns mouse state into button states and clicks: PollButton judges one button, PollButtons runs
 * it over a list under the screen's rules, and PlayClick sounds when audio exists.
 */
#include "frontend/ButtonPass.h"

#include "QNInput.h"
#include "audio/AudioSystem.h"
#include "framework/KeyCodes.h"
#include "frontend/Button.h"

bool PollButton(Button* button) {
  if (!button->IsUnderCursor()) {
    button->SetState(BS_IDLE);
    return false;
  }
  // A pressed button stays pressed while hovered; it drops to idle only when the cursor leaves.
  if (button->state != BS_PRESSED) button->SetState(BS_HOVER);
  if (QNInputCheckCurr(kMouseLeft)) button->SetState(BS_PRESSED);
  return QNInputCheckReleased(kMouseLeft);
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
    if (!PollButton(button)) continue;
    if (rules.action) rules.action(button);
    PlayClick();
  }
}
