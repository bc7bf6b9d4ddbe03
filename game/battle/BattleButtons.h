// The battle's own buttons: the soldier row along the bottom of the HUD, the
// level-up button and the build spots beside the road. Like every button
// they only look and sound their state; the HUD (Hud.cpp) drives them, and
// each class's per-frame rule is in its own file.
#ifndef VEXMIRE_BATTLE_BUTTONS_H
#define VEXMIRE_BATTLE_BUTTONS_H

#include <cstdint>

#include "framework/ObjectTypes.h"
#include "framework/Button.h"

// Battle HUD button that sends granny kind (type - 19), with its price lock
// and cooldown bar.
class SoldierButton : public DescriptionButton {
 public:
  SoldierButton(float x, float y, float width, float height, int32_t type, float frameStep);

  // Price lock and cooldown bar (SoldierButton.cpp).
  void Update() override;
  void SetState(int request) override;

  double cooldownLeft = 0.0;
  double cooldownTotal = 0.0;
  GameObject* cooldownBar = nullptr;
  GameObject* cooldownFill = nullptr;
};

// Battle button that raises the money cap; blinks when it can be afforded.
class MojoButton : public Button {
 public:
  MojoButton(float x, float y, float width, float height, int32_t type, float frameStep);

  // Availability and blink (MojoButton.cpp).
  void Update() override;
  void SetState(int request) override;

  double blinkTimer = 0.0;
};

// The tower choices 106 .. 110 of a build spot's ring, in slot order: price
// and the granny tower built, from the kind table's ring slots.
struct TowerChoice {
  int price;
  ObjectType builds;
};
extern const TowerChoice kTowerChoices[5];

// A build spot beside the road in the battle world; opens a ring of tower
// choices. Its children are filed in the World, hidden.
class TowerNodeButton : public Button {
 public:
  TowerNodeButton(float x, float y, float width, float height, int32_t type, float frameStep,
                  float texBase);

  // The ring of tower choices while open (TowerNodeButton.cpp).
  void Update() override;
  void SetState(int request) override;

  // Choices 106 .. 110 (null when the node kind does not offer them).
  DescriptionButton* choices[5] = {};
  Button* closeButton = nullptr;
  GameObject* ring = nullptr;
  // The ring answers only a click that began while it was open: the release
  // that opens it, or a press in that same frame, buys and closes nothing.
  bool openedThisFrame = false;
  bool pressedWhileOpen = false;
};

#endif
