// The soldier button's own frame: locked while the kind is too dear or
// cooling down, and the cooldown bar filling until the kind is ready.
#include <algorithm>

#include "battle/BattleButtons.h"
#include "battle/Hud.h"
#include "battle/Level.h"
#include "framework/Button.h"
#include "framework/GameClock.h"

namespace {
// Width of a full cooldown filling.
constexpr double kCooldownFillWidth = 38.0;
}  // namespace

void SoldierButton::Update() {
  if (!gLevel) return;
  const int price = SoldierSendFor(type).price;
  if (static_cast<float>(price) > gLevel->resources.money || cooldownLeft > 0.0) {
    SetState(BS_LOCKED);
  } else if (state != BS_HOVER && state != BS_PRESSED) {
    SetState(BS_IDLE);
  }

  if (cooldownLeft >= 0.0) {
    cooldownLeft -= gClock->timeScale * gClock->frameTime;
    if (cooldownTotal > 0.0) {
      const double filled = (cooldownTotal - cooldownLeft) * kCooldownFillWidth / cooldownTotal;
      cooldownFill->size.x = static_cast<float>(std::clamp(filled, 0.0, kCooldownFillWidth));
    }
  }
  if (cooldownLeft <= 0.0 && cooldownBar->visible) {
    cooldownBar->visible = false;
    cooldownFill->visible = false;
    cooldownLeft = 0.0;
  }
}
