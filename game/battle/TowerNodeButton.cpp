// The build spot's ring while it is open: the close button and the tower
// choices, each locked until its price can be paid; a choice bought builds
// its tower on the spot, which is then hidden for good.
#include <cstdio>
#include "QNInput.h"
#include "audio/AudioSystem.h"
#include "audio/SoundIds.h"
#include "battle/BattleButtons.h"
#include "battle/FighterKinds.h"
#include "battle/Level.h"
#include "framework/Button.h"
#include "framework/ButtonPass.h"
#include "framework/DevTools.h"
#include "framework/KeyCodes.h"
#include "framework/ObjectFactory.h"

namespace {

// A ring slot's tower and its price are the kind table's.
TowerChoice ChoiceInSlot(int slot) {
  const FighterKind& kind = *KindInRingSlot(slot);
  return {kind.price, kind.type};
}

}  // namespace

const TowerChoice kTowerChoices[5] = {
    ChoiceInSlot(0), ChoiceInSlot(1), ChoiceInSlot(2), ChoiceInSlot(3), ChoiceInSlot(4),
};

namespace {

void Play(int sound) {
  if (gAudio) gAudio->PlayEffect(sound);
}

bool UnderCursorInWorld(const Button& b) { return b.IsUnderCursorWorld(); }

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
  ButtonPollRules ring;
  ring.underCursor = UnderCursorInWorld;
  ring.armed = &pressedWhileOpen;

  if (PollButton(closeButton, ring) == BUTTON_RELEASED) {
    SetState(BS_IDLE);
    PlayClick();
    return;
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
    // A locked choice refuses the idle, hover and press the pass requests.
    const ButtonPoll poll = PollButton(choice, ring);
    if (poll == BUTTON_AWAY) {
      HideDescription(choice);
      continue;
    }
    if (choice->state == BS_LOCKED && choice->description) choice->description->visible = true;
    if (poll == BUTTON_RELEASED && price <= money) {
      const float before = money;
      money -= price;
      // For tests: a picture of the HUD's money depends on when it is taken.
      if (gDevTools.tracesInput())
        std::printf("Frame %ld: built a tower for %d, money %.0f -> %.0f\n", gDevTools.frame(),
                    offer.price, static_cast<double>(before), static_cast<double>(money));
      CreateObject(offer.builds, pos.x, pos.y);
      Play(SND_TOWER_CONSTRUCT);
      SetState(BS_DONE);
      choice->SetState(price <= money ? BS_IDLE : BS_LOCKED);
      HideDescription(choice);
      return;  // the ring is closed and the spot hidden
    }
  }
}
