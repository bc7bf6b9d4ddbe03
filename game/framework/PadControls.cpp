/*
 * Gives a game pad its roles in this game. At set-up, an alias table maps pad buttons onto the
 * mouse button and keys. Before each frame, the d-pad is switched between moving the cursor and
 * the battle role, depending on the screen. After each frame's input, the right stick's lean is
 * handed to the camera.
 */
#include "framework/PadControls.h"

#include "QNInput.h"
#include "framework/Camera.h"
#include "framework/KeyCodes.h"
#include "framework/Screens.h"

namespace {

struct PadAlias {
  uint8_t padKey;
  uint8_t key;
};

// clang-format off
constexpr PadAlias kPadAliases[] = {
    {QN_KEY_PAD_A,             kMouseLeft},
    {QN_KEY_PAD_B,             kKeyBackspace},
    {QN_KEY_PAD_START,         kKeyP},
    {QN_KEY_PAD_BACK,          kKeyTab},
    {QN_KEY_PAD_RIGHTSHOULDER, kKeyUp},    // zoom in
    {QN_KEY_PAD_LEFTSHOULDER,  kKeyDown},  // zoom out
};
// clang-format on

// The camera's stick reads as at rest below this much of full lean.
constexpr float kStickDeadZone = 0.25f;

// Scales a raw axis reading to -1..1 and clamps -32768, which would land just past -1. Only the
// part beyond the dead zone counts, rescaled so it starts at 0 at the zone's edge and reaches 1 at
// full lean: 16384 gives v about 0.5, so lean is (0.5 - 0.25) / 0.75, about 0.33.
float Lean(int32_t value) {
  float v = static_cast<float>(value) / 32767.0f;
  if (v < -1.0f) v = -1.0f;
  const float size = v < 0 ? -v : v;
  if (size < kStickDeadZone) return 0.0f;
  const float lean = (size - kStickDeadZone) / (1.0f - kStickDeadZone);
  return v < 0 ? -lean : lean;
}

}  // namespace

void SetUpPadControls() {
  for (const PadAlias& a : kPadAliases) QNInputSetPadAlias(a.padKey, a.key);
}

void SetPadDpadRole(uint32_t screen, bool overlayOpen) {
  // An open overlay gives the d-pad back to the cursor even on a battle screen.
  const bool battle = screen >= GS_LEVEL_1 && screen <= GS_LEVEL_10 && !overlayOpen;
  QNInputSetPadDpadCursor(battle ? 0 : 1);
}

void HandPadStickToCamera() {
  if (!gCamera) return;
  // Y is negated so that pushing up gives a positive lean. With no camera, the stick is not read.
  gCamera->stick = {Lean(QNInputPadAxis(QN_PAD_RIGHTX)), -Lean(QNInputPadAxis(QN_PAD_RIGHTY))};
}

bool PadInUse() { return QNInputPadCount() > 0; }
