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
#include "framework/ObjectFactory.h"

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
// it (tower choices 106 .. 110 make theirs here; the shop's upgrade buttons
// 95 .. 105 are ShopButtons). The panel is a plain object filed in the
// World, hidden, and owned by the World.
class DescriptionButton : public Button {
 public:
  DescriptionButton(float x, float y, float width, float height, int32_t type, float frameStep,
                    int32_t category);

  void SetState(int request) override;

  GameObject* description = nullptr;

 protected:
  // For SoldierButton, which makes its own panel.
  struct NoPanel {};
  DescriptionButton(NoPanel, float x, float y, float width, float height, int32_t type,
                    float frameStep, int32_t category);
  // Makes the hidden panel: centre, size, category and sprite slot.
  void AttachPanel(float x, float y, float width, float height, int32_t category,
                   int32_t slot);
};

// Hides the description sheet of every button in the World's button list
// (an overlay opening over them).
void HideDescriptionSheets();
// Shows again the sheet of every hovered or pressed button the cursor still
// rests on (the overlay gone): they keep their state, so the pointer alone
// would not bring the sheet back until it left and came back.
void ShowHoveredDescriptionSheets();

// The catalogue's maker of a plain Button of the row's size, category, side
// and frame step (framework/ObjectFactory.h).
void MakeButton(const CatalogueRow& row, ObjectType type, float x, float y);

// The hover sound every button class plays when the pointer comes over it.
void PlayHoverSound();

#endif
