#include "framework/TouchControls.h"

#include "QNInput.h"
#include "framework/Camera.h"
#include "framework/Screens.h"

namespace {

// The camera's zoom notch (Camera::ZoomStep) and the pinch not yet spent
// on whole notches.
constexpr float kZoomNotch = 0.025f;
float sZoomLeft = 0.0f;

}  // namespace

void HandTouchToCamera(uint32_t screen) {
  if (!gCamera || screen > GS_LEVEL_10) {
    sZoomLeft = 0.0f;
    return;
  }
  int32_t dx = 0, dy = 0;
  QNInputTouchPan(&dx, &dy);
  // The field follows the finger; the camera clamps its target to its
  // limits when it next updates.
  gCamera->target.x -= static_cast<float>(dx);
  gCamera->target.y += static_cast<float>(dy);
  const float scale = QNInputTouchZoom();
  if (scale == 1.0f) return;
  sZoomLeft += gCamera->zoomTarget * (scale - 1.0f);
  while (sZoomLeft >= kZoomNotch) {
    gCamera->ZoomStep(true);
    sZoomLeft -= kZoomNotch;
  }
  while (sZoomLeft <= -kZoomNotch) {
    gCamera->ZoomStep(false);
    sZoomLeft += kZoomNotch;
  }
}
