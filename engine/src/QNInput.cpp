// Input state. The pump files every key change the window system (or the
// script hook) reports in a short queue per key; QNInputUpdate takes one
// change per key and frame, so a press and release that arrive in the same
// pump (a touchpad tap, a quick key tap) are seen down for one frame and
// released in the next instead of being lost. The cursor is read from the
// pointer itself every frame, wherever it is, so it follows the pointer out
// of the window too.
#include "QNInput.h"

#include <string.h>

#include <vector>

#include "QNLetterbox.h"
#include "QNSystem.h"
#include "platform/QNPlatform.h"

namespace {

constexpr u8 kDown = 0x80;
// More changes than this between two frames (key repeat aside) cannot come
// from a person; the oldest are merged away so the last state still wins.
constexpr int kMaxPendingChanges = 16;

// Changes of one key not yet seen by the game, oldest first; each differs
// from the one before it.
struct PendingChanges {
  u8 states[kMaxPendingChanges];
  int count;
};

u8 sCurr[256];
u8 sPrev[256];
// Keys held when the game last asked to ignore them (QNInputIgnoreHeld):
// they read as up until they have been seen up for a frame.
bool sIgnored[256];
PendingChanges sPending[256];
s32 sPosX, sPosY;
s32 sDeltaX, sDeltaY;
// Cursor as the last pointer event (or scripted move) left it; used when the
// pointer cannot be read directly (no window, or a scripted run).
s32 sEventPosX, sEventPosY;
// A cursor the tools placed is held in view pixels and mapped to the window
// when sampled, so it stays on the same point of the picture whatever the
// window's size or a late switch to full screen.
bool sHeldInView = false;
s32 sHeldViewX, sHeldViewY;
// Scripted moves carry view pixels; the window system's carry client pixels.
constexpr u8 kMoveInViewPixels = 1;
int sCursorCounter = 0;
std::vector<QNPlatformEvent> sScripted;
bool sScriptedOnly = false;
QNInputObserver sObserver = nullptr;

// Game controllers.
constexpr u8 kPadKeys[QN_PAD_BUTTON_COUNT] = {
    QN_KEY_PAD_A,         QN_KEY_PAD_B,          QN_KEY_PAD_X,         QN_KEY_PAD_Y,
    QN_KEY_PAD_BACK,      0,                     QN_KEY_PAD_START,     QN_KEY_PAD_LEFTSTICK,
    QN_KEY_PAD_RIGHTSTICK, QN_KEY_PAD_LEFTSHOULDER, QN_KEY_PAD_RIGHTSHOULDER, QN_KEY_PAD_DPUP,
    QN_KEY_PAD_DPDOWN,    QN_KEY_PAD_DPLEFT,     QN_KEY_PAD_DPRIGHT,
};
// Cursor speed in view pixels per frame (the same pace across the picture
// in a window or full screen): from the first frame a stick is
// held to the most it reaches, growing by a step each frame.
constexpr f32 kPadCursorFirstSpeed = 4.0f;
constexpr f32 kPadCursorSpeedStep = 0.5f;
constexpr f32 kPadCursorTopSpeed = 24.0f;
// A stick leaning less than this (of full) is at rest.
constexpr f32 kPadDeadZone = 0.25f;
u8 sPadAlias[256];
s32 sPadAxisPending[QN_PAD_AXIS_COUNT];
s32 sPadAxis[QN_PAD_AXIS_COUNT];
int sPadCount = 0;
bool sPadUnpluggedPending = false;
bool sPadUnplugged = false;
bool sPadDpadCursor = true;
bool sPadSteers = false;
int sPadHeldFrames = 0;
f32 sPadX = 0, sPadY = 0;  // the cursor the pad steers (view pixels), with its fraction
bool sVirtualPad = false;
bool sVirtualPadRefused = false;  // said once why there is none; not asked again

// Touch gestures: gathered by the pump, handed over at the update.
s32 sTouchPanPendingX = 0, sTouchPanPendingY = 0, sTouchPanX = 0, sTouchPanY = 0;
f32 sTouchZoomPending = 1.0f, sTouchZoom = 1.0f;

inline bool Down(const u8* keys, u32 key) { return (keys[key & 0xFF] & kDown) != 0; }
// As the game sees it: an ignored key is up in both frames.
inline bool Seen(const u8* keys, u32 key) { return Down(keys, key) && !sIgnored[key & 0xFF]; }

// The state the key will have once every queued change is seen.
u8 LatestState(u8 key) {
  const PendingChanges& p = sPending[key];
  return p.count ? p.states[p.count - 1] : sCurr[key];
}

void QueueChange(u8 key, u8 state) {
  if (LatestState(key) == state) return;  // key repeat, or nothing new
  PendingChanges& p = sPending[key];
  if (p.count == kMaxPendingChanges) {
    // Drop the oldest down-up pair: the count stays odd or even, so the
    // last state queued is still the one reached.
    memmove(p.states, p.states + 2, (size_t)(p.count - 2));
    p.count -= 2;
  }
  p.states[p.count++] = state;
  if (sObserver) sObserver(QN_INPUT_SEEN_KEY, key, state == kDown ? 1 : 0);
}

void ClearPending() { memset(sPending, 0, sizeof(sPending)); }

// The held cursor through the letterbox as it is now.
void MapHeldCursor() {
  QNLetterboxToDrawable(&gQNLetterbox, sHeldViewX, sHeldViewY, &sEventPosX, &sEventPosY);
}

void ApplyEvent(const QNPlatformEvent* event) {
  switch (event->type) {
    case QN_PEV_KEY_DOWN:
      QueueChange(event->code, kDown);
      break;
    case QN_PEV_KEY_UP:
      QueueChange(event->code, 0);
      break;
    case QN_PEV_MOUSE_MOVE:
      sHeldInView = event->code == kMoveInViewPixels;
      sHeldViewX = sEventPosX = event->x;
      sHeldViewY = sEventPosY = event->y;
      if (sHeldInView) MapHeldCursor();
      break;
    case QN_PEV_PAD_BUTTON_DOWN:
    case QN_PEV_PAD_BUTTON_UP: {
      if (event->code >= QN_PAD_BUTTON_COUNT) break;
      const u8 key = kPadKeys[event->code];
      const u8 state = event->type == QN_PEV_PAD_BUTTON_DOWN ? kDown : 0;
      if (key) QueueChange(key, state);
      if (key && sPadAlias[key]) QueueChange(sPadAlias[key], state);
      break;
    }
    case QN_PEV_PAD_AXIS:
      if (event->code < QN_PAD_AXIS_COUNT) sPadAxisPending[event->code] = event->x;
      break;
    case QN_PEV_PAD_ADDED:
      ++sPadCount;
      break;
    case QN_PEV_PAD_REMOVED:
      if (sPadCount > 0) --sPadCount;
      sPadUnpluggedPending = true;
      break;
    case QN_PEV_TOUCH_PAN:
      sTouchPanPendingX += event->x;
      sTouchPanPendingY += event->y;
      break;
    case QN_PEV_TOUCH_ZOOM:
      if (event->x > 0) sTouchZoomPending *= (f32)event->x / 65536.0f;
      break;
    case QN_PEV_FOCUS_LOST:
      // Key releases that happen elsewhere never reach us: let go of what
      // is held rather than leave keys stuck down (a tap already queued is
      // still seen first).
      for (int key = 0; key < 256; ++key) QueueChange((u8)key, 0);
      break;
    default:
      break;
  }
}

// Where the cursor is this frame, in client pixels.
void SampleCursor(s32* x, s32* y) {
  s32 px, py;
  if (!sScriptedOnly && QNPlatformPointerPosition(&px, &py)) {
    sHeldInView = false;
    sEventPosX = px;
    sEventPosY = py;
  }
  if (sHeldInView) MapHeldCursor();
  *x = sEventPosX;
  *y = sEventPosY;
}

// One stick axis as -1..1 past the dead zone.
f32 StickLean(s32 value) {
  f32 v = (f32)value / 32767.0f;
  if (v < -1.0f) v = -1.0f;
  const f32 size = v < 0 ? -v : v;
  if (size < kPadDeadZone) return 0.0f;
  const f32 lean = (size - kPadDeadZone) / (1.0f - kPadDeadZone);
  return v < 0 ? -lean : lean;
}

// Tells the observer where the cursor (client pixels) shows on the picture.
void ReportCursor(s32 x, s32 y) {
  s32 viewX = 0, viewY = 0;
  QNLetterboxToView(&gQNLetterbox, x, y, &viewX, &viewY);
  sObserver(QN_INPUT_SEEN_CURSOR, viewX, viewY);
}

f32 Clamp(f32 v, f32 lo, f32 hi) { return v < lo ? lo : v > hi ? hi : v; }

// Moves the cursor (x, y, client pixels) by the left stick and the d-pad, if
// either is held; it steers in view pixels and stays on the picture.
void SteerCursor(s32* x, s32* y) {
  f32 dx = StickLean(sPadAxis[QN_PAD_LEFTX]);
  f32 dy = StickLean(sPadAxis[QN_PAD_LEFTY]);
  if (sPadDpadCursor) {
    dx += (Down(sCurr, QN_KEY_PAD_DPRIGHT) ? 1.0f : 0.0f) - (Down(sCurr, QN_KEY_PAD_DPLEFT) ? 1.0f : 0.0f);
    dy += (Down(sCurr, QN_KEY_PAD_DPDOWN) ? 1.0f : 0.0f) - (Down(sCurr, QN_KEY_PAD_DPUP) ? 1.0f : 0.0f);
    dx = Clamp(dx, -1.0f, 1.0f);
    dy = Clamp(dy, -1.0f, 1.0f);
  }
  const QNLetterbox& box = gQNLetterbox;
  s32 viewX = 0, viewY = 0;
  QNLetterboxToView(&box, *x, *y, &viewX, &viewY);
  if (dx == 0.0f && dy == 0.0f) {
    sPadHeldFrames = 0;
    // The mouse has moved the cursor away from where the pad left it.
    if (sPadSteers && (viewX != (s32)sPadX || viewY != (s32)sPadY)) sPadSteers = false;
    return;
  }
  // Carry the fraction on while the cursor is where the pad put it.
  if (viewX != (s32)sPadX || viewY != (s32)sPadY) {
    sPadX = (f32)viewX;
    sPadY = (f32)viewY;
  }
  ++sPadHeldFrames;
  f32 speed = kPadCursorFirstSpeed + kPadCursorSpeedStep * (f32)(sPadHeldFrames - 1);
  if (speed > kPadCursorTopSpeed) speed = kPadCursorTopSpeed;
  sPadX += dx * speed;
  sPadY += dy * speed;
  if (box.outWidth > 0 && box.viewWidth > 0 && box.viewHeight > 0) {
    sPadX = Clamp(sPadX, 0.0f, (f32)(box.viewWidth - 1));
    sPadY = Clamp(sPadY, 0.0f, (f32)(box.viewHeight - 1));
  }
  sHeldInView = true;
  sHeldViewX = (s32)sPadX;
  sHeldViewY = (s32)sPadY;
  MapHeldCursor();
  *x = sEventPosX;
  *y = sEventPosY;
  sPadSteers = true;
  if (!sScriptedOnly) QNPlatformWarpPointer(*x, *y);
}

// Pad events reach the game from real pads unless only the script counts,
// and from the driver's virtual pad always.
bool PadEventCounts(const QNPlatformEvent* event) {
  switch (event->type) {
    case QN_PEV_PAD_BUTTON_DOWN:
    case QN_PEV_PAD_BUTTON_UP:
    case QN_PEV_PAD_AXIS:
    case QN_PEV_PAD_ADDED:
    case QN_PEV_PAD_REMOVED: return !sScriptedOnly || event->y == 1;
    default: return false;
  }
}

}  // namespace

QN_C_BEGIN

int QNInputInit(void) {
  QNInputReset();
  sScripted.clear();
  // Where the pointer already is: the first frame must not see it jump from
  // (0, 0).
  SampleCursor(&sPosX, &sPosY);
  if (sObserver) ReportCursor(sPosX, sPosY);
  return 1;
}

void QNInputReset(void) {
  memset(sCurr, 0, sizeof(sCurr));
  memset(sPrev, 0, sizeof(sPrev));
  memset(sIgnored, 0, sizeof(sIgnored));
  ClearPending();
  sPosX = sPosY = 0;
  sDeltaX = sDeltaY = 0;
  sEventPosX = sEventPosY = 0;
  sHeldInView = false;
  memset(sPadAxisPending, 0, sizeof(sPadAxisPending));
  memset(sPadAxis, 0, sizeof(sPadAxis));
  sPadUnpluggedPending = sPadUnplugged = false;
  sPadHeldFrames = 0;
  sPadSteers = false;
}

void QNInputExit(void) { sScripted.clear(); }

void QNInputUpdate(void) {
  // A key ignored while held counts again once it has been up for a whole
  // frame: its release stayed unseen, its next press is seen.
  for (int key = 0; key < 256; ++key) {
    if (sIgnored[key] && !Down(sCurr, (u32)key)) sIgnored[key] = false;
  }
  memcpy(sPrev, sCurr, sizeof(sCurr));
  for (int key = 0; key < 256; ++key) {
    PendingChanges& p = sPending[key];
    if (p.count == 0) continue;
    sCurr[key] = p.states[0];
    memmove(p.states, p.states + 1, (size_t)(p.count - 1));
    --p.count;
  }
  memcpy(sPadAxis, sPadAxisPending, sizeof(sPadAxis));
  sTouchPanX = sTouchPanPendingX;
  sTouchPanY = sTouchPanPendingY;
  sTouchZoom = sTouchZoomPending;
  sTouchPanPendingX = sTouchPanPendingY = 0;
  sTouchZoomPending = 1.0f;
  sPadUnplugged = sPadUnpluggedPending;
  sPadUnpluggedPending = false;
  s32 x, y;
  SampleCursor(&x, &y);
  SteerCursor(&x, &y);
  if (sObserver && (x != sPosX || y != sPosY)) ReportCursor(x, y);
  sDeltaX = x - sPosX;
  sDeltaY = y - sPosY;
  sPosX = x;
  sPosY = y;
}

void QNInputIgnoreHeld(void) {
  for (int key = 0; key < 256; ++key) sIgnored[key] = Down(sCurr, (u32)key);
}

bool QNInputCheckCurr(u32 key) { return Seen(sCurr, key); }
bool QNInputCheckPrev(u32 key) { return Seen(sPrev, key); }
bool QNInputCheckTriggered(u32 key) { return Seen(sCurr, key) && !Seen(sPrev, key); }
bool QNInputCheckReleased(u32 key) { return Seen(sPrev, key) && !Seen(sCurr, key); }

void QNInputGetCursorPosition(s32* x, s32* y) {
  QNLetterboxToView(&gQNLetterbox, sPosX, sPosY, x, y);
}

void QNInputGetCursorPositionDelta(s32* dx, s32* dy) {
  if (dx) *dx = QNLetterboxLengthToView(&gQNLetterbox, sDeltaX, 0);
  if (dy) *dy = QNLetterboxLengthToView(&gQNLetterbox, sDeltaY, 1);
}

int QNInputShowCursor(bool show) {
  sCursorCounter += show ? 1 : -1;
  QNPlatformShowCursor(sCursorCounter >= 0);
  return sCursorCounter;
}

void QNInputScriptKey(u8 vk, int down) {
  QNPlatformEvent ev;
  ev.type = down ? QN_PEV_KEY_DOWN : QN_PEV_KEY_UP;
  ev.code = vk;
  ev.x = ev.y = 0;
  sScripted.push_back(ev);
}

void QNInputScriptMouse(s32 x, s32 y) {
  QNPlatformEvent ev;
  ev.type = QN_PEV_MOUSE_MOVE;
  ev.code = kMoveInViewPixels;
  ev.x = x;
  ev.y = y;
  sScripted.push_back(ev);
}

void QNInputSetScriptedOnly(int on) { sScriptedOnly = on != 0; }

void QNInputSetObserver(QNInputObserver observer) { sObserver = observer; }

void QNInputPlaceCursor(s32 x, s32 y) {
  sHeldInView = true;
  sHeldViewX = x;
  sHeldViewY = y;
  MapHeldCursor();
  sPosX = sEventPosX;
  sPosY = sEventPosY;
  sDeltaX = sDeltaY = 0;
}

void QNInputHandleEvent(const QNPlatformEvent* event) {
  if (!sScriptedOnly || PadEventCounts(event)) ApplyEvent(event);
}

void QNInputTouchPan(s32* dx, s32* dy) {
  if (dx) *dx = (s32)((f32)sTouchPanX / gFullScreenScaleX);
  if (dy) *dy = (s32)((f32)sTouchPanY / gFullScreenScaleY);
}

f32 QNInputTouchZoom(void) { return sTouchZoom; }

u8 QNInputPadButtonKey(int button) {
  return button >= 0 && button < QN_PAD_BUTTON_COUNT ? kPadKeys[button] : 0;
}

s32 QNInputPadAxis(int axis) { return axis >= 0 && axis < QN_PAD_AXIS_COUNT ? sPadAxis[axis] : 0; }

int QNInputPadCount(void) { return sPadCount; }

bool QNInputPadUnplugged(void) { return sPadUnplugged; }

bool QNInputPadSteers(void) { return sPadSteers; }

void QNInputSetPadAlias(u8 padKey, u8 key) { sPadAlias[padKey] = key; }

void QNInputSetPadDpadCursor(int on) { sPadDpadCursor = on != 0; }

int QNInputScriptPadAttach(void) {
  if (!sVirtualPad && !sVirtualPadRefused) {
    sVirtualPad = QNPlatformPadAttachVirtual() != 0;
    sVirtualPadRefused = !sVirtualPad;
  }
  return sVirtualPad ? 1 : 0;
}

void QNInputScriptPadDetach(void) {
  if (sVirtualPad) QNPlatformPadDetachVirtual();
  sVirtualPad = false;
}

void QNInputScriptPadButton(int button, int down) {
  if (QNInputScriptPadAttach()) QNPlatformPadSetVirtualButton(button, down);
}

void QNInputScriptPadAxis(int axis, s32 value) {
  if (QNInputScriptPadAttach()) QNPlatformPadSetVirtualAxis(axis, value);
}

void QNInputApplyScripted(void) {
  // Handling cannot queue more events, but take a copy anyway so the queue
  // is empty before any of them runs.
  std::vector<QNPlatformEvent> pending;
  pending.swap(sScripted);
  for (const QNPlatformEvent& ev : pending) ApplyEvent(&ev);
}

QN_C_END
