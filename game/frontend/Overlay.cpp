/*
 * Runs modal overlays from a five-slot table of functions indexed by kind. Enter copies a kind's
 * init, update and draw into gOverlay, saves the current state and switches the frame loop to
 * GS_OVERLAY; Leave gives that state back. The fade kind ramps the back black screen and leaves
 * once it stops fading; a kind not yet built leaves on its first update.
 */
#include "frontend/Overlay.h"

#include <cstdio>

#include "QNGameStateMgr.h"
#include "framework/World.h"
#include "frontend/BlackScreen.h"

Overlay* gOverlay = nullptr;

namespace {

// Kinds whose screens are not built yet: say so and give the screen back.
void PendingInit() { std::printf("Overlay %d is not built yet\n", gOverlay->kind); }
void PendingUpdate() { gOverlay->Leave(); }
void PendingDraw() {}

struct KindFunctions {
  OverlayFn init, update, draw;
};

KindFunctions sKinds[5] = {
    {PendingInit, PendingUpdate, PendingDraw},  // OVK_PAUSE
    {FadeInit, FadeUpdate, FadeDraw},           // OVK_FADE
    {nullptr, nullptr, nullptr},                // 2: unused
    {PendingInit, PendingUpdate, PendingDraw},  // OVK_VICTORY
    {PendingInit, PendingUpdate, PendingDraw},  // OVK_DEFEAT
};

// Guards every table access: slot 2 and values outside 0 .. 4 are neither read nor written.
bool HasFunctions(int32_t k) {
  return k == OVK_PAUSE || k == OVK_FADE || k == OVK_VICTORY || k == OVK_DEFEAT;
}

}  // namespace

void SetOverlayKindFunctions(int32_t k, OverlayFn init, OverlayFn update, OverlayFn draw) {
  if (HasFunctions(k)) sKinds[k] = {init, update, draw};
}

void Overlay::SetKind(int32_t k) {
  if (!HasFunctions(k)) return;
  init = sKinds[k].init;
  update = sKinds[k].update;
  draw = sKinds[k].draw;
}

// Entered from inside another overlay, returnState becomes GS_OVERLAY itself, which Leave turns
// into GS_NONE.
void Overlay::Enter(int32_t k) {
  SetKind(k);
  returnState = gQNGameStateCurr;
  gQNGameStateCurr = GS_OVERLAY;
  kind = k;
}

void Overlay::Leave() {
  kind = OVK_END;
  gQNGameStateCurr = returnState == GS_OVERLAY ? GS_NONE : returnState;
}

void FadeInit() {
  if (!gWorld || !gWorld->fadeBack) return;
  gWorld->fadeBack->alphaStep = 0.02f;
  gWorld->fadeBack->fading = true;
}

// Leave only switches states, so the back screen still steps once more in the frame the fade ends.
void FadeUpdate() {
  BlackScreen* back = gWorld ? gWorld->fadeBack : nullptr;
  // The check comes before the ramp: the run ends the frame after black.
  if (!back || !back->fading) gOverlay->Leave();
  if (!back) return;
  back->BuildTransform();
  back->Update();
  if (gWorld->fadeFront) gWorld->fadeFront->BuildTransform();
}

void FadeDraw() {
  if (!gWorld) return;
  if (gWorld->fadeFront) gWorld->fadeFront->Draw();
  if (gWorld->fadeBack) gWorld->fadeBack->Draw();
  if (gWorld->cursor) gWorld->cursor->Draw();
}
