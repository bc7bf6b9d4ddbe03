// Modal overlays (pause menu, fade to black, end-of-battle panels) that run
// over the frozen screen. While gQNGameStateCurr is GS_OVERLAY the frame
// loop runs gOverlay's functions instead of the screen's Update.
#ifndef VEXMIRE_OVERLAY_H
#define VEXMIRE_OVERLAY_H

#include <cstdint>

// Pseudo screen states: GS_OVERLAY is only ever written into the current
// state; GS_NONE is no registered state and ends an overlay entered from
// inside another one, so the pending next state is taken up.
#define GS_OVERLAY 22u
#define GS_NONE 0xFFFFFFu

enum OverlayKind {
  OVK_PAUSE = 0,
  OVK_FADE = 1,
  OVK_VICTORY = 3,
  OVK_DEFEAT = 4,
  OVK_END = 5,
};

typedef void (*OverlayFn)(void);

struct Overlay {
  int32_t activeKind = 0;
  int32_t kind = 0;
  uint32_t returnState = 0;
  OverlayFn init = nullptr;
  OverlayFn update = nullptr;
  OverlayFn draw = nullptr;

  // The three functions of kind k (0, 1, 3, 4); any other value changes
  // nothing.
  void SetKind(int32_t k);
  // Opens kind k over the current screen (allowed from inside an overlay).
  void Enter(int32_t k);
  // Ends the run and gives the screen back.
  void Leave();
};

// Replaces the functions of an overlay kind (the pause menu and the battle
// panels plug theirs in here).
void SetOverlayKindFunctions(int32_t k, OverlayFn init, OverlayFn update, OverlayFn draw);

// The fade to black between two screens.
void FadeInit();
void FadeUpdate();
void FadeDraw();

extern Overlay* gOverlay;

#endif
