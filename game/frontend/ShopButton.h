// The shop's upgrade buttons (95 .. 105): a description button whose panel
// and lock rule come from the shop's table.
#ifndef VEXMIRE_SHOP_BUTTON_H
#define VEXMIRE_SHOP_BUTTON_H

#include "framework/Button.h"

class ShopButton : public DescriptionButton {
 public:
  // The column's panel (at x, or the step's shared one) opens beside it.
  ShopButton(float x, float y, float width, float height, int32_t type, float frameStep,
             int32_t category);

  // Locks when the stars left cannot pay for its step; a step-2 button
  // unlocks once its step 1 is bought and two stars are left. A step-1
  // button stays locked for the visit.
  void Update() override;
};

#endif
