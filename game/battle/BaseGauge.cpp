#include "battle/BaseGauge.h"

#include "battle/Level.h"
#include "framework/ScreenLayout.h"

namespace {

// Gauge frame for a base's hit points; above 17 the frame is left alone
// (the full gauge).
void SetGaugeFrame(GameObject& gauge, int health) {
  if (health <= 0) {
    gauge.texOffset = 0.75f;
  } else if (health <= 9) {
    gauge.texOffset = 0.5f;
  } else if (health <= 17) {
    gauge.texOffset = 0.25f;
  }
}

}  // namespace

BaseGauge::BaseGauge(float x, float y)
    : GameObject(x, y, y == kGrannyGaugeY ? SIDE_GRANNY : SIDE_KID, 30.0f, 30.0f, OC_HUD,
                 OT_BASE_HEALTH) {}

void BaseGauge::Update() {
  if (!gLevel) return;
  if (side == SIDE_GRANNY) {
    SetGaugeFrame(*this, gLevel->resources.grannyBaseHp);
  } else if (side == SIDE_KID) {
    SetGaugeFrame(*this, gLevel->resources.kidBaseHp);
  }
}
