// What the battle's buttons look and sound like in each state, and the
// pieces each one files in the World when it is made.
#include "battle/BattleButtons.h"

#include "audio/AudioSystem.h"
#include "audio/SoundIds.h"
#include "framework/World.h"

namespace {

// With no audio system (gAudio null) the press is silent, and the button's frame and state still
// change.
void PlayLevelUpSound() {
  if (gAudio) gAudio->PlayEffect(SND_LEVEL_BUTTON_UP);
}

// Takes null because a node's choice slots beyond its count stay null, and node kinds outside the
// four never make children at all.
void Show(GameObject* o, bool shown) {
  if (o) o->visible = shown;
}

}  // namespace

// --------------------------------------------------------- SoldierButton

SoldierButton::SoldierButton(float x, float y, float width, float height, int32_t type_,
                             float frameStep_)
    : DescriptionButton(NoPanel{}, x, y, width, height, type_, frameStep_, OC_BUTTON) {
  // The bar sits 20 below the button and is 42 wide. The fill starts 0 wide (an empty cooldown)
  // and is 8 high, so it fits inside the bar's 10.
  cooldownBar = new GameObject(x, y - 20.0f, SIDE_NEUTRAL, 42.0f, 10.0f, OC_OVERLAY_ITEM,
                               OT_GRANNY_BAR);
  cooldownFill = new GameObject(x, y - 20.0f, SIDE_NEUTRAL, 0.0f, 8.0f, OC_OVERLAY_ITEM,
                                OT_GRANNY_FILLER);
  // Left of the corner's pause and speed buttons (x 440 .. 580), never over
  // them.
  description = new GameObject(300.0f, 75.0f, SIDE_NEUTRAL, 240.0f, 400.0f, OC_OVERLAY_ITEM,
                               OT_SOLDIER_DESCRIPTION);
  // Each soldier button shows its own frame of the description sheet, 0.1 apart. For example,
  // OT_SOLDIER_BUTTON_0 + 2 gives 0.2.
  description->texOffset = 0.1f * static_cast<float>(type_ - OT_SOLDIER_BUTTON_0);
  description->visible = false;
  // The pieces are filed here, so they enter the World before the button itself, which
  // MakeSoldierButton adds after this constructor returns.
  gWorld->Add(cooldownBar);
  gWorld->Add(cooldownFill);
  gWorld->Add(description);
}

// A repeated request is ignored, so the hover sound plays once on entering hover and not every
// frame. Pressing keeps the description shown. Requests outside these four change no frame but are
// still stored.
void SoldierButton::SetState(int request) {
  if (request == state) return;
  switch (request) {
    case BS_IDLE:
      SetFrame(0);
      Show(description, false);
      break;
    case BS_HOVER:
      SetFrame(1);
      PlayHoverSound();
      Show(description, true);
      break;
    case BS_PRESSED: SetFrame(2); break;
    case BS_LOCKED:
      SetFrame(3);
      Show(description, false);
      break;
    default: break;
  }
  state = request;
}

// ------------------------------------------------------------ MojoButton

MojoButton::MojoButton(float x, float y, float width, float height, int32_t type_,
                       float frameStep_)
    : Button(x, y, width, height, type_, frameStep_, OC_BUTTON, SIDE_NEUTRAL) {}

// There is no hover frame or hover sound. The level-up sound plays on the press itself.
void MojoButton::SetState(int request) {
  if (request == state) return;
  switch (request) {
    case BS_IDLE: SetFrame(0); break;
    case BS_PRESSED:
      SetFrame(2);
      PlayLevelUpSound();
      break;
    case BS_LOCKED: SetFrame(3); break;
    default: break;
  }
  state = request;
}

// ------------------------------------------------------- TowerNodeButton

TowerNodeButton::TowerNodeButton(float x, float y, float width, float height, int32_t type_,
                                 float frameStep_, float texBase_)
    : Button(x, y, width, height, type_, frameStep_, OC_WORLD_BUTTON, SIDE_GRANNY) {
  texBase = texBase_;
  texOffset = texBase_;

  // The fourth node kind offers five choices, not four.
  int choiceCount = 0;
  switch (type_) {
    case OT_NODE_BUTTON_1: choiceCount = 1; break;
    case OT_NODE_BUTTON_2: choiceCount = 2; break;
    case OT_NODE_BUTTON_3: choiceCount = 3; break;
    case OT_NODE_BUTTON_4: choiceCount = 5; break;
    default: return;  // no choices, no close button, no ring
  }
  // These are offsets from the node's centre around its right side: upper left, upper right,
  // right, lower right, lower left. The close button goes opposite, at -40. For a node at (100,
  // 200) with two choices, they sit at (85, 230) and (115, 230).
  static const float kChoiceOffset[5][2] = {
      {-15.0f, 30.0f}, {15.0f, 30.0f}, {40.0f, 0.0f}, {15.0f, -30.0f}, {-15.0f, -30.0f}};
  for (int i = 0; i < choiceCount; ++i) {
    // Choice i is tower button OT_TOWER_BUTTON_0 + i, so a node with fewer choices offers the
    // first slots.
    auto* choice = new DescriptionButton(x + kChoiceOffset[i][0], y + kChoiceOffset[i][1],
                                         27.5f, 27.5f, OT_TOWER_BUTTON_0 + i, 0.25f,
                                         OC_WORLD_BUTTON);
    choice->visible = false;
    gWorld->Add(choice);
    choices[i] = choice;
  }
  closeButton = new Button(x - 40.0f, y, 27.5f, 27.5f, OT_TOWER_BUTTON_5, 0.25f,
                           OC_WORLD_BUTTON, SIDE_NEUTRAL);
  closeButton->visible = false;
  gWorld->Add(closeButton);
  ring = new GameObject(x, y, SIDE_NEUTRAL, 75.0f, 75.0f, OC_NODE_BUTTON, OT_RING);
  ring->visible = false;
  gWorld->Add(ring);
}

// Done hides the node itself as well as its children. Open marks the frame so that the release
// that opened the ring buys nothing. Hover and press leave the children as they are.
void TowerNodeButton::SetState(int request) {
  if (request == state) return;
  auto showChildren = [this](bool shown) {
    for (DescriptionButton* c : choices) Show(c, shown);
    Show(closeButton, shown);
    Show(ring, shown);
  };
  switch (request) {
    case BS_HOVER:
      SetFrame(1);
      PlayHoverSound();
      break;
    case BS_PRESSED: SetFrame(2); break;
    case BS_DONE:
      visible = false;
      showChildren(false);
      SetFrame(0);
      break;
    case BS_IDLE:
      showChildren(false);
      SetFrame(0);
      break;
    case BS_OPEN:
      showChildren(true);
      SetFrame(0);
      openedThisFrame = true;
      pressedWhileOpen = false;
      break;
    default: break;
  }
  state = request;
}
