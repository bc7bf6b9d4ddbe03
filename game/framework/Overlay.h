// Modal overlays (pause menu, fade to black, end-of-battle panels) that run
// over the frozen screen. While gQNGameStateCurr is GS_OVERLAY the frame
// loop runs gOverlay's functions instead of the screen's Update: init once
// per run, then update and draw each frame until `kind` leaves `activeKind`.
// Objects an overlay makes go to gWorld->overlayObjects and are destroyed
// when its run ends.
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

// activeKind while an entry waits for its run to start.
inline constexpr int32_t kOverlayNotRunning = -1;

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
  // Opens kind k over the current screen (allowed from inside a running
  // overlay, which then hands back GS_NONE when it ends). Only the first
  // entry of a frame counts: a second one before the first has run is
  // ignored, except that a pause asked for in the same frame gives way to
  // any other kind (the battle's outcome, a fade off the screen).
  void Enter(int32_t k);
  // Ends the run and gives the screen back.
  void Leave();
  // True between an Enter and the start of its run.
  bool EntryPending() const;
};

// Files the functions of an overlay kind: the pause menu and the end panels
// register theirs while the program starts (the fade is built in), and
// tests plug their own in.
void SetOverlayKindFunctions(int32_t k, OverlayFn init, OverlayFn update, OverlayFn draw);

// Dims the screen behind a panel (fadeFront half black), hides the
// buttons' description sheets and halves the music; Undim clears the layer,
// shows the sheet of a button still hovered and brings the music back to
// the options volume.
void DimBehindPanel();
void UndimBehindPanel();

// The fade to black between two screens (Overlay.cpp).
void FadeInit();
void FadeUpdate();
void FadeDraw();

// Pause, victory and defeat panels: the dim layers, then the panel's
// objects and the cursor (Overlay.cpp).
void PanelDraw();

extern Overlay* gOverlay;

#endif
