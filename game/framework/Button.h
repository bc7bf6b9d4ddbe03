// Clickable things: one frame of a horizontal strip per interaction state.
// Screens hit-test the cursor and request states with SetState through the
// button pass (ButtonPass.h); each class decides what a state looks and
// sounds like.
//
// A button in frame n shows texOffset = texBase + n x frameStep.
#ifndef VEXMIRE_BUTTON_H
#define VEXMIRE_BUTTON_H

#include <cstdint>

#include "framework/GameObject.h"

// Interaction states (SetState's argument).
enum {
  BS_IDLE = 0,      // frame 0
  BS_HOVER = 1,     // frame 1
  BS_PRESSED = 2,   // frame 2
  BS_DONE = 3,      // description button bought out (frame 4); node built on
  BS_DISABLED = 4,  // ignores everything but BS_ENABLED
  BS_ENABLED = 5,
  BS_OPEN = 6,      // tower-node ring shown
  BS_LOCKED = 7,    // frame 3
  BS_UNLOCK = 8,    // description button: leave BS_LOCKED for BS_IDLE
};

class Button : public GameObject {
 public:
  // Side 2, rotation 0, texBase = texOffset = 0, state BS_IDLE.
  Button(float x, float y, float width, float height, int32_t type, float frameStep,
         int32_t category = OC_BUTTON, int32_t side = SIDE_NEUTRAL);

  // Buttons do nothing by themselves each frame.
  void Update() override {}
  virtual void SetState(int request);

  // Screen-space hit test: the cursor within pos +- size / 2, bounds
  // included.
  bool IsUnderCursor() const;
  // World-space hit test through the camera, never over the HUD strip.
  bool IsUnderCursorWorld() const;

  // Shows frame n of the strip.
  void SetFrame(int n) { texOffset = texBase + static_cast<float>(n) * frameStep; }

  int state = BS_IDLE;
};

// A button that owns a description panel shown while the pointer rests on
// it (shop upgrades 95 .. 105, tower choices 106 .. 110). The panel is a
// plain object filed in the World, hidden, and owned by the World.
class DescriptionButton : public Button {
 public:
  DescriptionButton(float x, float y, float width, float height, int32_t type, float frameStep,
                    int32_t category);

  // The shop's lock rule for upgrade buttons; nothing for other types.
  void Update() override;
  void SetState(int request) override;

  GameObject* description = nullptr;

 protected:
  // For SoldierButton, which makes its own panel.
  struct NoPanel {};
  DescriptionButton(NoPanel, float x, float y, float width, float height, int32_t type,
                    float frameStep, int32_t category);
};

// Hides the description sheet of every button in the World's button list
// (an overlay opening over them).
void HideDescriptionSheets();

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
// and the granny tower built.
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
