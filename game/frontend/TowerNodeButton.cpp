// The build spot's ring while it is open: the close button and the tower
// choices, each locked until its price can be paid; a choice bought builds
// its tower on the spot, which is then hidden for good.
#include "QNInput.h"
#include "audio/AudioSystem.h"
#include "audio/SoundIds.h"
#include "battle/Level.h"
#include "framework/KeyCodes.h"
#include "framework/ObjectFactory.h"
#include "frontend/Button.h"

const TowerChoice kTowerChoices[5] = {
    {100, OT_GRANNY_TOWER_SINGLE}, {200, OT_GRANNY_TOWER_AOE}, {150, OT_GRANNY_TOWER_POISON},
    {150, OT_GRANNY_TOWER_SLOW},   {200, OT_GRANNY_TOWER_AOE_BIG},
};

namespace {

void Play(int sound) {
  if (gAudio) gAudio->PlayEffect(sound);
}

void HideDescription(DescriptionButton* choice) {
  if (choice->description) choice->description->visible = false;
}

}  // namespace

void TowerNodeButton::Update() {
  // Spots of no known kind have no ring to run.
  if (state != BS_OPEN || !gLevel || !closeButton) return;

  const bool opening = openedThisFrame;
  openedThisFrame = false;
  if (!opening && QNInputCheckTriggered(kMouseLeft)) pressedWhileOpen = true;
  const bool released = pressedWhileOpen && QNInputCheckReleased(kMouseLeft);

  if (closeButton->IsUnderCursorWorld()) {
    if (closeButton->state != BS_PRESSED) closeButton->SetState(BS_HOVER);
    if (QNInputCheckCurr(kMouseLeft) && pressedWhileOpen) closeButton->SetState(BS_PRESSED);
    if (released) {
      SetState(BS_IDLE);
      Play(SND_BUTTON_CLICK);
      return;
    }
  } else {
    closeButton->SetState(BS_IDLE);
  }

  float& money = gLevel->resources.money;
  for (int i = 0; i < 5; ++i) {
    DescriptionButton* choice = choices[i];
    if (!choice) continue;
    const TowerChoice& offer = kTowerChoices[i];
    const float price = static_cast<float>(offer.price);
    if (money >= price && choice->state != BS_IDLE && choice->state != BS_HOVER &&
        choice->state != BS_PRESSED) {
      choice->SetState(BS_UNLOCK);
    }
    if (!choice->IsUnderCursorWorld()) {
      if (choice->state != BS_LOCKED) choice->SetState(BS_IDLE);
      HideDescription(choice);
      continue;
    }
    if (choice->state == BS_LOCKED && choice->description) choice->description->visible = true;
    if (choice->state != BS_PRESSED) choice->SetState(BS_HOVER);
    if (QNInputCheckCurr(kMouseLeft) && pressedWhileOpen) choice->SetState(BS_PRESSED);
    if (released && price <= money) {
      money -= price;
      CreateObject(offer.builds, pos.x, pos.y);
      Play(SND_TOWER_CONSTRUCT);
      SetState(BS_DONE);
      choice->SetState(price <= money ? BS_IDLE : BS_LOCKED);
      HideDescription(choice);
      return;  // the ring is closed and the spot hidden
    }
  }
}
