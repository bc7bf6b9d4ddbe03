// The level-up button's own frame: offered (and blinking) while the next
// level-up can be paid and the cap can still rise, locked otherwise. The
// purchase itself is the battle HUD's.
#include "QNInput.h"
#include "battle/BattleButtons.h"
#include "battle/Hud.h"
#include "battle/Level.h"
#include "framework/Button.h"
#include "framework/GameClock.h"
#include "framework/KeyCodes.h"

namespace {
constexpr double kBlinkSeconds = 0.5;
}  // namespace

void MojoButton::Update() {
  if (!gLevel) return;
  // A press lasts only while the mouse button is down: released off the
  // button, the press is over and the button shows what it offers again.
  const bool pressed = state == BS_PRESSED && QNInputCheckCurr(kMouseLeft);
  if (!LevelUpAvailable()) {
    if (!pressed) SetState(BS_LOCKED);
    return;
  }
  if (pressed) return;
  SetState(BS_IDLE);
  if (blinkTimer <= 0.0) {
    texOffset = texOffset == 0.0f ? frameStep : 0.0f;
    blinkTimer = kBlinkSeconds;
  } else {
    blinkTimer -= gClock->timeScale * gClock->frameTime;
  }
}
