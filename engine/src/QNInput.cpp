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
PendingChanges sPending[256];
s32 sPosX, sPosY;
s32 sDeltaX, sDeltaY;
// Cursor as the last pointer event (or scripted move) left it; used when the
// pointer cannot be read directly (no window, or a scripted run).
s32 sEventPosX, sEventPosY;
int sCursorCounter = 0;
std::vector<QNPlatformEvent> sScripted;
bool sScriptedOnly = false;
QNInputObserver sObserver = nullptr;

inline bool Down(const u8* keys, u32 key) { return (keys[key & 0xFF] & kDown) != 0; }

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

void ApplyEvent(const QNPlatformEvent* event) {
  switch (event->type) {
    case QN_PEV_KEY_DOWN:
      QueueChange(event->code, kDown);
      break;
    case QN_PEV_KEY_UP:
      QueueChange(event->code, 0);
      break;
    case QN_PEV_MOUSE_MOVE:
      sEventPosX = event->x;
      sEventPosY = event->y;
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
    sEventPosX = px;
    sEventPosY = py;
  }
  *x = sEventPosX;
  *y = sEventPosY;
}

}  // namespace

QN_C_BEGIN

int QNInputInit(void) {
  QNInputReset();
  sScripted.clear();
  // Where the pointer already is: the first frame must not see it jump from
  // (0, 0).
  SampleCursor(&sPosX, &sPosY);
  if (sObserver) sObserver(QN_INPUT_SEEN_CURSOR, sPosX, sPosY);
  return 1;
}

void QNInputReset(void) {
  memset(sCurr, 0, sizeof(sCurr));
  memset(sPrev, 0, sizeof(sPrev));
  ClearPending();
  sPosX = sPosY = 0;
  sDeltaX = sDeltaY = 0;
  sEventPosX = sEventPosY = 0;
}

void QNInputExit(void) { sScripted.clear(); }

void QNInputUpdate(void) {
  memcpy(sPrev, sCurr, sizeof(sCurr));
  for (int key = 0; key < 256; ++key) {
    PendingChanges& p = sPending[key];
    if (p.count == 0) continue;
    sCurr[key] = p.states[0];
    memmove(p.states, p.states + 1, (size_t)(p.count - 1));
    --p.count;
  }
  s32 x, y;
  SampleCursor(&x, &y);
  if (sObserver && (x != sPosX || y != sPosY)) sObserver(QN_INPUT_SEEN_CURSOR, x, y);
  sDeltaX = x - sPosX;
  sDeltaY = y - sPosY;
  sPosX = x;
  sPosY = y;
}

bool QNInputCheckCurr(u32 key) { return Down(sCurr, key); }
bool QNInputCheckPrev(u32 key) { return Down(sPrev, key); }
bool QNInputCheckTriggered(u32 key) { return Down(sCurr, key) && !Down(sPrev, key); }
bool QNInputCheckReleased(u32 key) { return Down(sPrev, key) && !Down(sCurr, key); }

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
  ev.code = 0;
  ev.x = x;
  ev.y = y;
  sScripted.push_back(ev);
}

void QNInputSetScriptedOnly(int on) { sScriptedOnly = on != 0; }

void QNInputSetObserver(QNInputObserver observer) { sObserver = observer; }

void QNInputPlaceCursor(s32 x, s32 y) {
  sEventPosX = sPosX = x;
  sEventPosY = sPosY = y;
  sDeltaX = sDeltaY = 0;
}

void QNInputHandleEvent(const QNPlatformEvent* event) {
  if (!sScriptedOnly) ApplyEvent(event);
}

void QNInputApplyScripted(void) {
  // Handling cannot queue more events, but take a copy anyway so the queue
  // is empty before any of them runs.
  std::vector<QNPlatformEvent> pending;
  pending.swap(sScripted);
  for (const QNPlatformEvent& ev : pending) ApplyEvent(&ev);
}

QN_C_END
