// Where the game's fixed view sits in the window: scaled uniformly to the
// largest size that fits the drawable and centred, with plain bars on the
// two sides that are left over. The renderer draws into this rectangle and
// the input module maps the pointer back through it, so the game always
// works in its own view pixels whatever the window or screen size.
#ifndef QN_LETTERBOX_H
#define QN_LETTERBOX_H

#include "QNTypes.h"

QN_C_BEGIN

struct QNLetterbox {
  // The picture in drawable pixels, top-left origin, y down.
  s32 x, y, width, height;
  // Drawable pixels per view pixel, the same on both axes.
  f32 scale;
  // The whole drawable; 0 x 0 while no window is known (then nothing is
  // clamped).
  s32 outWidth, outHeight;
  // The view's own size.
  s32 viewWidth, viewHeight;
};

// The letterbox the renderer and the input use now (identity until the
// system knows its window).
extern struct QNLetterbox gQNLetterbox;

// Fits a view of viewW x viewH into a drawable of outW x outH. A drawable
// of no size leaves the identity (scale 1 at the origin).
void QNLetterboxFit(struct QNLetterbox* out, s32 viewW, s32 viewH, s32 outW, s32 outH);
// The largest size of the view's proportions, at most the view's own size,
// that fits maxW x maxH (a first window size that fits the desktop).
void QNLetterboxFitCapped(s32* width, s32* height, s32 viewW, s32 viewH, s32 maxW, s32 maxH);
// A drawable pixel mapped to view pixels (truncated toward zero). A pixel
// over a bar is first clamped to the picture's edge; one outside the
// drawable is mapped as it stands.
void QNLetterboxToView(const struct QNLetterbox* box, s32 px, s32 py, s32* vx, s32* vy);
// The inverse: the first drawable pixel that maps back to view pixel
// (vx, vy), so a point given in view pixels reads back unchanged whenever
// the picture is at least the view's size. Tools that place the pointer
// give the game's own pixels and go through this.
void QNLetterboxToDrawable(const struct QNLetterbox* box, s32 vx, s32 vy, s32* px, s32* py);
// A distance of drawable pixels along x (vertical 0) or y (1) in view
// pixels, truncated toward zero.
s32 QNLetterboxLengthToView(const struct QNLetterbox* box, s32 pixels, int vertical);

QN_C_END

#endif
