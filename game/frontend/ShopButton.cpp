/*
 * Shop upgrade buttons get their description panel from the shop table when built, then re-check
 * their lock against the profile's stars every frame.
 */
#include "frontend/ShopButton.h"

#include "battle/ShopTable.h"
#include "framework/Profile.h"

ShopButton::ShopButton(float x, float y, float width, float height, int32_t type_,
                       float frameStep_, int32_t category_)
    : DescriptionButton(NoPanel{}, x, y, width, height, type_, frameStep_, category_) {
  if (ShopStepOf(type_) == 0) return;
  const ShopPanel panel = ShopPanelFor(type_, x);
  // With a negative slot no panel is attached.
  if (panel.slot >= 0) {
    AttachPanel(x + panel.dx, y + 55.5f, 300.0f, 75.0f, OC_OVERLAY_ITEM, panel.slot);
  }
}

void ShopButton::Update() {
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
  // Only a locked step-2 button unlocks, and only while its column's level is exactly 1, so a
  // bought one stays as it is.
  if (state != BS_LOCKED) return;
  const ShopColumn* column = ShopColumnFor(type, pos.x);
  if (column && gProfile.*column->level == 1) SetState(BS_UNLOCK);
}
