/*
 * Each frame the zoom glides toward zoomTarget, a shake decays, and a cursor or pad stick past an
 * edge zone moves the target centre. The target is then clamped to limits derived from the level
 * bounds and zoomTarget, and the centre glides to it before the engine camera is set. ZoomStep
 * changes zoomTarget and queues a one-off shift that PanX and PanY apply on the next update. The
 * bounds must be set before StartCamera derives the limits.
 */
#include "framework/Camera.h"

#include <cmath>

#include "QNGraphics.h"

#include "framework/GameClock.h"
#include "framework/GameRandom.h"

Camera* gCamera = nullptr;

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// Panning step for a cursor coordinate c past the edge e of a half view
// extent h: linear from the edge, full speed at and beyond the window edge.
float PanStep(float c, int e, float h, float speed, float factor) {
  // With edgeX 510, a view half-width of 600 and factor 0.07: c = -550 gives (-550 + 510) × 0.07 =
  // -2.8, and c ≤ -600 gives the full -speed.
  if (c <= -e) return c <= -h ? -speed : (c + e) * factor;
  return c >= h ? speed : (c - e) * factor;
}
// The cursor coordinate that pans as a stick leaning by lean (-1..1) does:
// from the edge zone e at the slightest lean to the window's edge h at full.
float StickAsCursor(float lean, int e, float h) {
  const float size = lean < 0 ? -lean : lean;
  // With e 510 and h 600, a lean of 0.5 acts as a cursor at 510 + 90 × 0.5 = 555.
  const float c = static_cast<float>(e) + (h - static_cast<float>(e)) * size;
  return lean < 0 ? -c : c;
}
}  // namespace

Camera::Camera()
    : edgeX(510),
      edgeY(255),
      panSpeedX(11),
      panSpeedY(7),
      hudMargin(75),
      zoom(1.0f),
      zoomTarget(1.0f),
      zoomShift{0, 0},
      maxX(0),
      minX(0),
      maxY(0),
      minY(0),
      narrowX(false),
      narrowY(false),
      pos{0, 0},
      target{0, 0},
      shaking(false),
      shakeOffset{0, 0},
      stick{0, 0},
      shakeMagnitude(0),
      shakeAngle(0),
      boundsMaxX(0),
      boundsMinX(0),
      boundsMaxY(0),
      boundsMinY(0) {}

void Camera::Glide(float& v, float g, float k) {
  if (v != g) {
    // With v 0, g 10 and k 0.3, v becomes 3, then 5.1, and so on until it is within 0.001 and
    // snaps.
    float d = (g - v) * k;
    v += d;
    if ((d > 0 && g < v) || (d < 0 && g > v)) v = g;
  }
  float left = g - v;
  if (left > -0.001f && left < 0.001f) v = g;
}

void Camera::ResetCamera() {
  pos = {0, 0};
  target = {0, 0};
  zoom = zoomTarget = 1.0f;
  maxX = minX = maxY = 0;
  shaking = false;
  shakeMagnitude = 0;
  shakeOffset = {0, 0};
  QNGfxSetCamPosition(0, 0);
}

void Camera::SetBounds(float bMaxX, float bMinX, float bMaxY, float bMinY) {
  boundsMaxX = bMaxX;
  boundsMinX = bMinX;
  boundsMaxY = bMaxY;
  boundsMinY = bMinY;
}

void Camera::ComputeLimits() {
  const float z = zoomTarget;
  // With boundsMaxX 1000 at zoom 1, maxX = 450, which keeps the view's right edge 50 short of the
  // bound.
  maxX = boundsMaxX * z - 600 + 50;
  minX = boundsMinX * z + 600 - 50;
  maxY = boundsMaxY * z - hudMargin - 150;
  minY = boundsMinY * z - hudMargin + 150;
  // When the bounds are narrower than the view the limits cross, and PanX or PanY centres between
  // them.
  narrowX = maxX < minX;
  narrowY = minY > maxY;
}

void Camera::StartCamera() {
  ComputeLimits();
  UpdateCamera();
  // The view starts on its target, so a battle opens without a glide.
  pos = target;
  QNGfxSetCamPosition(pos.x, pos.y);
}

void Camera::StartCamera(float bMaxX, float bMinX, float bMaxY, float bMinY) {
  SetBounds(bMaxX, bMinX, bMaxY, bMinY);
  StartCamera();
}

void Camera::UpdateCamera() {
  Glide(zoom, zoomTarget, 0.3f);
  if (shaking) ShakeStep();
  float cx = gCursor ? gCursor->x : 0.0f;
  float cy = gCursor ? gCursor->y : 0.0f;
  // A leaning stick overrides the cursor on its axis only.
  if (stick.x != 0) cx = StickAsCursor(stick.x, edgeX, 600);
  if (stick.y != 0) cy = StickAsCursor(stick.y, edgeY, 300);
  PanX(cx);
  PanY(cy);
  Glide(pos.x, target.x, 0.3f);
  Glide(pos.y, target.y, 0.35f);
  // The shake is added only to the engine position, so pos and the hit tests that use it ignore
  // it.
  QNGfxSetCamPosition(shakeOffset.x + pos.x, shakeOffset.y + pos.y);
}

void Camera::PanX(float c) {
  // Pans only while the target has not reached the limit on that side; the step is scaled by zoom.
  if ((c <= -edgeX && target.x > minX) || (c >= edgeX && target.x < maxX))
    target.x += zoom * PanStep(c, edgeX, 600, panSpeedX, 0.07f);
  // The zoom shift is applied once, then cleared.
  if (zoomShift.x != 0) {
    target.x += zoomShift.x;
    zoomShift.x = 0;
  }
  if (narrowX) {
    target.x = (minX + maxX) * 0.5f;
  } else if (target.x < minX) {
    target.x = minX;
  } else if (target.x > maxX) {
    target.x = maxX;
  }
}

void Camera::PanY(float c) {
  if ((c <= -edgeY && target.y > minY) || (c >= edgeY && target.y < maxY))
    target.y += zoom * PanStep(c, edgeY, 300, panSpeedY, 0.1f);
  if (zoomShift.y != 0) {
    target.y += zoomShift.y;
    zoomShift.y = 0;
  }
  if (narrowY) {
    target.y = (minY + maxY) * 0.5f;
  } else if (target.y < minY) {
    target.y = minY;
  } else if (target.y > maxY) {
    target.y = maxY;
  }
}

void Camera::ZoomStep(bool in) {
  bool capped;
  if (in) {
    // 0.025 per notch: 40 notches take zoom 1.0 to the 2.0 cap.
    zoomTarget += 0.025f;
    capped = zoomTarget > 2.0f;
    if (capped) zoomTarget = 2.0f;
  } else {
    zoomTarget -= 0.025f;
    capped = zoomTarget < 0.8f;
    if (capped) zoomTarget = 0.8f;
  }
  // A capped notch queues no shift.
  if (!capped) {
    const float d = in ? 0.02542f : -0.02458f;
    const float cx = gCursor ? gCursor->x : 0.0f;
    const float cy = gCursor ? gCursor->y : 0.0f;
    zoomShift.x = (cx + target.x) / zoomTarget * d;
    zoomShift.y = (cy + target.y) / zoomTarget * d;
  }
  // The limits follow zoomTarget at once, while zoom itself still glides.
  ComputeLimits();
}

void Camera::StartShake() {
  shakeMagnitude = 15;
  // Gives a whole-degree angle from 0 to 360.
  shakeAngle = static_cast<float>(RandomNext() % 361);
  // The first offset has unit length; the magnitude of 15 applies only from the first ShakeStep.
  shakeOffset = {std::cos(shakeAngle * kDegToRad), std::sin(shakeAngle * kDegToRad)};
  shaking = true;
}

void Camera::ShakeStep() {
  // 15 × 0.9^n falls to 0.5 or below after about 33 steps, which ends the shake.
  shakeMagnitude *= 0.9f;
  if (RandomNext() & 1u)
    shakeAngle += 180;
  else
    shakeAngle -= 60;
  shakeOffset = {std::cos(shakeAngle * kDegToRad) * shakeMagnitude,
                 std::sin(shakeAngle * kDegToRad) * shakeMagnitude};
  if (shakeMagnitude <= 0.5f) {
    shaking = false;
    shakeOffset = {0, 0};
    shakeMagnitude = 0;
  }
}
