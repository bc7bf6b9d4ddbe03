#include "QNLetterbox.h"

#include <math.h>
#include <stdint.h>

namespace {

// View pixels along one axis to the first drawable pixel that truncates back
// to them (rounded away from zero, as the way back truncates toward it).
s32 LengthToDrawable(const QNLetterbox* box, s32 length, int vertical) {
  const s32 view = vertical ? box->viewHeight : box->viewWidth;
  const s32 shown = vertical ? box->height : box->width;
  if (view <= 0 || shown <= 0) return length;
  const int64_t size = length < 0 ? -(int64_t)length : length;
  const int64_t pixels = (size * shown + view - 1) / view;
  return (s32)(length < 0 ? -pixels : pixels);
}

}  // namespace

QN_C_BEGIN

QNLetterbox gQNLetterbox = {0, 0, 0, 0, 1.0f, 0, 0, 0, 0};

void QNLetterboxFit(QNLetterbox* out, s32 viewW, s32 viewH, s32 outW, s32 outH) {
  if (viewW <= 0 || viewH <= 0 || outW <= 0 || outH <= 0) {
    *out = {0, 0, viewW, viewH, 1.0f, 0, 0, viewW, viewH};
    return;
  }
  const f32 sx = (f32)outW / (f32)viewW;
  const f32 sy = (f32)outH / (f32)viewH;
  const f32 s = sx < sy ? sx : sy;
  // The limiting axis fills the drawable exactly; the other rounds.
  const s32 w = sx <= sy ? outW : (s32)lroundf((f32)viewW * s);
  const s32 h = sy <= sx ? outH : (s32)lroundf((f32)viewH * s);
  *out = {(outW - w) / 2, (outH - h) / 2, w, h, s, outW, outH, viewW, viewH};
}

void QNLetterboxFitCapped(s32* width, s32* height, s32 viewW, s32 viewH, s32 maxW, s32 maxH) {
  if (maxW <= 0 || maxH <= 0 || (viewW <= maxW && viewH <= maxH)) {
    *width = viewW;
    *height = viewH;
    return;
  }
  QNLetterbox box;
  QNLetterboxFit(&box, viewW, viewH, maxW, maxH);
  *width = box.width;
  *height = box.height;
}

void QNLetterboxToView(const QNLetterbox* box, s32 px, s32 py, s32* vx, s32* vy) {
  const bool insideOut = box->outWidth > 0 && px >= 0 && py >= 0 && px < box->outWidth &&
                         py < box->outHeight;
  if (insideOut) {
    // Over a bar: the nearest pixel of the picture.
    if (px < box->x) px = box->x;
    if (px > box->x + box->width - 1) px = box->x + box->width - 1;
    if (py < box->y) py = box->y;
    if (py > box->y + box->height - 1) py = box->y + box->height - 1;
  }
  if (vx) *vx = QNLetterboxLengthToView(box, px - box->x, 0);
  if (vy) *vy = QNLetterboxLengthToView(box, py - box->y, 1);
}

void QNLetterboxToDrawable(const QNLetterbox* box, s32 vx, s32 vy, s32* px, s32* py) {
  if (px) *px = box->x + LengthToDrawable(box, vx, 0);
  if (py) *py = box->y + LengthToDrawable(box, vy, 1);
}

s32 QNLetterboxLengthToView(const QNLetterbox* box, s32 pixels, int vertical) {
  const s32 view = vertical ? box->viewHeight : box->viewWidth;
  const s32 shown = vertical ? box->height : box->width;
  // In whole numbers (the picture's size over the view's is the exact
  // scale), so a screen's centre reads as the view's centre; C++ division
  // truncates toward zero.
  if (view <= 0 || shown <= 0) return pixels;
  return (s32)((int64_t)pixels * view / shown);
}

QN_C_END
