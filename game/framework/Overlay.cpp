#include "framework/Overlay.h"

#include "QNGameStateMgr.h"
#include "audio/AudioSystem.h"
#include "framework/BlackScreen.h"
#include "framework/Button.h"
#include "framework/World.h"

Overlay* gOverlay = nullptr;

namespace {

struct KindFunctions {
  OverlayFn init, update, draw;
};

// The fade is the framework's own; the pause menu (frontend/PauseMenu.cpp)
// and the end-of-battle panels (battle/EndPanels.cpp) file their functions
// as the program starts. This table is constant-initialised, so it is
// filled before any of them registers.
KindFunctions sKinds[5] = {
    {nullptr, nullptr, nullptr},       // OVK_PAUSE
    {FadeInit, FadeUpdate, FadeDraw},  // OVK_FADE
    {nullptr, nullptr, nullptr},       // 2: unused
    {nullptr, nullptr, nullptr},       // OVK_VICTORY
    {nullptr, nullptr, nullptr},       // OVK_DEFEAT
};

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

bool Overlay::EntryPending() const {
  return gQNGameStateCurr == GS_OVERLAY && activeKind != kind;
}

void Overlay::Enter(int32_t k) {
  if (EntryPending()) {
    // A battle is decided once: a second win, or a defeat after the win, in
    // the same frame must not open a second panel over a GS_OVERLAY return
    // state. A pause asked for in that frame gives way to whatever follows
    // it (the battle's outcome, the boss's arrival, the tutorial's way
    // back), which a resume would otherwise skip.
    if (kind != OVK_PAUSE || k == OVK_PAUSE) return;
    SetKind(k);
    kind = k;
    return;
  }
  SetKind(k);
  returnState = gQNGameStateCurr;
  gQNGameStateCurr = GS_OVERLAY;
  kind = k;
  // Entered from a screen: no run of this entry has started yet (a run
  // that ended earlier may have left its kind here).
  if (returnState != GS_OVERLAY) activeKind = kOverlayNotRunning;
}

void Overlay::Leave() {
  kind = OVK_END;
  gQNGameStateCurr = returnState == GS_OVERLAY ? GS_NONE : returnState;
}

void DimBehindPanel() {
  HideDescriptionSheets();
  if (gWorld && gWorld->fadeFront) gWorld->fadeFront->alpha = 0.5f;
  if (gAudio) gAudio->DuckMusic();
}

void UndimBehindPanel() {
  ShowHoveredDescriptionSheets();
  if (gWorld && gWorld->fadeFront) gWorld->fadeFront->alpha = 0.0f;
  if (gAudio) gAudio->RestoreMusic();
}

void FadeInit() {
  if (!gWorld || !gWorld->fadeBack) return;
  gWorld->fadeBack->alphaStep = 0.02f;
  gWorld->fadeBack->fading = true;
}

void FadeUpdate() {
  BlackScreen* back = gWorld ? gWorld->fadeBack : nullptr;
  // The check comes before the ramp: the run ends the frame after black.
  // The layer's own update turns a black layer back to clearing in the
  // same step that reaches black, so "black" is read from its alpha too;
  // waiting for the ramp to stop would clear the old screen again before
  // the new one shows.
  if (!back || !back->fading || back->alpha >= 1.0f) gOverlay->Leave();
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

void PanelDraw() {
  if (!gWorld) return;
  if (gWorld->fadeFront) gWorld->fadeFront->Draw();
  if (gWorld->fadeBack) gWorld->fadeBack->Draw();
  gWorld->RunOverlayObjects();
}
