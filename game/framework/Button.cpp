#include "framework/Button.h"

#include "audio/AudioSystem.h"
#include "audio/SoundIds.h"
#include "framework/World.h"

namespace {

void PlayHoverSound() {
  if (gAudio) gAudio->PlayEffect(SND_BUTTON_HOVER);
}
void PlayLevelUpSound() {
  if (gAudio) gAudio->PlayEffect(SND_LEVEL_BUTTON_UP);
}

void Show(GameObject* o, bool shown) {
  if (o) o->visible = shown;
}

// Description panel of a shop or tower-choice button: sprite slot and x
// offset, or slot -1 when this type at this x gets none.
struct PanelSpec {
  int32_t slot;
  float dx;
};

PanelSpec PanelFor(int32_t type, float x) {
  switch (type) {
    case 95:
      if (x == -420.0f || x == -300.0f || x == 60.0f) return {80, 175.0f};
      if (x == 420.0f) return {81, -175.0f};
      return {-1, 0.0f};
    case 96:
      if (x == -540.0f || x == -60.0f || x == 180.0f || x == 300.0f) return {82, 175.0f};
      return {-1, 0.0f};
    case 97: return {84, 175.0f};
    case 98: return {91, -175.0f};
    case 99: return {85, 175.0f};
    case 100: return {86, 175.0f};
    case 101: return {87, 175.0f};
    case 102: return {88, 175.0f};
    case 103: return {89, 175.0f};
    case 104: return {90, -175.0f};
    case 105: return {83, -175.0f};
    default: return {-1, 0.0f};
  }
}

GameObject* MakeHiddenPanel(float x, float y, float w, float h, int32_t category, int32_t slot) {
  GameObject* panel = new GameObject(x, y, SIDE_NEUTRAL, w, h, category, slot);
  panel->visible = false;
  gWorld->Add(panel);
  return panel;
}

}  // namespace

// ---------------------------------------------------------------- Button

void HideDescriptionSheets() {
  if (!gWorld) return;
  for (GameObject* o : gWorld->buttons) {
    auto* b = dynamic_cast<DescriptionButton*>(o);
    if (b && b->description) b->description->visible = false;
  }
}

Button::Button(float x, float y, float width, float height, int32_t type_, float frameStep_,
               int32_t category_, int32_t side_)
    : GameObject(x, y, side_, width, height, category_, type_) {
  frameStep = frameStep_;
  texBase = 0.0f;
  texOffset = 0.0f;
}

void Button::SetState(int request) {
  if (state == BS_DISABLED && request != BS_ENABLED) return;
  if (request == state) return;
  switch (request) {
    case BS_IDLE: SetFrame(0); break;
    case BS_HOVER:
      SetFrame(1);
      PlayHoverSound();
      break;
    case BS_PRESSED: SetFrame(2); break;
    case BS_LOCKED: SetFrame(3); break;
    default: break;
  }
  state = request;
}

// ----------------------------------------------------- DescriptionButton

DescriptionButton::DescriptionButton(NoPanel, float x, float y, float width, float height,
                                     int32_t type_, float frameStep_, int32_t category_)
    : Button(x, y, width, height, type_, frameStep_, category_, SIDE_NEUTRAL) {}

DescriptionButton::DescriptionButton(float x, float y, float width, float height,
                                     int32_t type_, float frameStep_, int32_t category_)
    : DescriptionButton(NoPanel{}, x, y, width, height, type_, frameStep_, category_) {
  if (type_ >= OT_UPGRADE_BUTTON_0 && type_ <= OT_UPGRADE_BUTTON_10) {
    const PanelSpec spec = PanelFor(type_, x);
    if (spec.slot >= 0) {
      description = MakeHiddenPanel(x + spec.dx, y + 55.5f, 300.0f, 75.0f, OC_OVERLAY_ITEM,
                                    spec.slot);
    }
  } else if (type_ >= OT_TOWER_BUTTON_0 && type_ < OT_TOWER_BUTTON_5) {
    description = MakeHiddenPanel(x + 150.0f, y + 75.0f, 300.0f, 150.0f, OC_WORLD_PANEL,
                                  type_ + 6);
    SetFrame(3);
    state = BS_LOCKED;
  }
}

void DescriptionButton::SetState(int request) {
  if (request == state || state == BS_DONE) return;
  if (state == BS_LOCKED && request != BS_UNLOCK) return;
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
    case BS_DONE: SetFrame(4); break;
    case BS_LOCKED: SetFrame(3); break;
    case BS_UNLOCK:
      SetFrame(0);
      state = BS_IDLE;
      return;
    default: break;
  }
  state = request;
}

// --------------------------------------------------------- SoldierButton

SoldierButton::SoldierButton(float x, float y, float width, float height, int32_t type_,
                             float frameStep_)
    : DescriptionButton(NoPanel{}, x, y, width, height, type_, frameStep_, OC_BUTTON) {
  cooldownBar = new GameObject(x, y - 20.0f, SIDE_NEUTRAL, 42.0f, 10.0f, OC_OVERLAY_ITEM,
                               OT_GRANNY_BAR);
  cooldownFill = new GameObject(x, y - 20.0f, SIDE_NEUTRAL, 0.0f, 8.0f, OC_OVERLAY_ITEM,
                                OT_GRANNY_FILLER);
  // Left of the corner's pause and speed buttons (x 440 .. 580), never over
  // them.
  description = new GameObject(300.0f, 75.0f, SIDE_NEUTRAL, 240.0f, 400.0f, OC_OVERLAY_ITEM,
                               OT_SOLDIER_DESCRIPTION);
  description->texOffset = 0.1f * static_cast<float>(type_ - OT_SOLDIER_BUTTON_0);
  description->visible = false;
  gWorld->Add(cooldownBar);
  gWorld->Add(cooldownFill);
  gWorld->Add(description);
}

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

  int choiceCount = 0;
  switch (type_) {
    case OT_NODE_BUTTON_1: choiceCount = 1; break;
    case OT_NODE_BUTTON_2: choiceCount = 2; break;
    case OT_NODE_BUTTON_3: choiceCount = 3; break;
    case OT_NODE_BUTTON_4: choiceCount = 5; break;
    default: return;  // no choices, no close button, no ring
  }
  static const float kChoiceOffset[5][2] = {
      {-15.0f, 30.0f}, {15.0f, 30.0f}, {40.0f, 0.0f}, {15.0f, -30.0f}, {-15.0f, -30.0f}};
  for (int i = 0; i < choiceCount; ++i) {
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
