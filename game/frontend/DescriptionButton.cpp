// What a description button does by itself each frame. Only the shop's
// upgrade buttons have a rule: they lock when the stars left cannot pay
// for their step, and a step-2 button unlocks once its step 1 is bought
// and two stars are left. A step-1 button stays locked for the visit.
#include "framework/Button.h"
#include "framework/Profile.h"
#include "frontend/Shop.h"

void DescriptionButton::Update() {
  const int step = ShopStepOf(type);
  if (step == 0) return;
  const int stars = gProfile.Stars_Collected;
  if (step == 1) {
    if (state != BS_DONE && stars < kShopStepPrice[1]) SetState(BS_LOCKED);
    return;
  }
  if (state != BS_DONE && stars < kShopStepPrice[2]) {
    SetState(BS_LOCKED);
    return;
  }
  if (state != BS_LOCKED) return;
  const ShopColumn* column = ShopColumnFor(type, pos.x);
  if (column && gProfile.*column->level == 1) SetState(BS_UNLOCK);
}
