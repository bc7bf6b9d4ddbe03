// Input state. The pump writes every window-system event into a live key
// array as it arrives; QNInputUpdate snapshots that array once per frame,
// so a key pressed and released within one pump is never seen as down.
#include "QNInput.h"

#include <string.h>

#include <vector>

#include "QNSystem.h"
#include "platform/QNPlatform.h"

namespace {

u8 sCurr[256];
u8 sPrev[256];
u8 sLive[256];
s32 sPosX, sPosY;
s32 sDeltaX, sDeltaY;
s32 sLivePosX, sLivePosY;
int sCursorCounter = 0;
std::vector<QNPlatformEvent> sScripted;
bool sScriptedOnly = false;

constexpr u8 kDown = 0x80;

inline bool Down(const u8* keys, u32 key) { return (keys[key & 0xFF] & kDown) != 0; }

void ApplyEvent(const QNPlatformEvent* event) {
  switch (event->type) {
    case QN_PEV_KEY_DOWN:
      sLive[event->code] = kDown;
      break;
    case QN_PEV_KEY_UP:
      sLive[event->code] = 0;
      break;
    case QN_PEV_MOUSE_MOVE:
      sLivePosX = event->x;
      sLivePosY = event->y;
      break;
    case QN_PEV_FOCUS_LOST:
      // Key releases that happen elsewhere never reach us: forget what is
      // held rather than leave keys stuck down.
      memset(sLive, 0, sizeof(sLive));
      break;
    default:
      break;
  }
}

}  // namespace

QN_C_BEGIN

int QNInputInit(void) {
  QNInputReset();
  memset(sLive, 0, sizeof(sLive));
  sLivePosX = sLivePosY = 0;
  sScripted.clear();
  return 1;
}

void QNInputReset(void) {
  memset(sCurr, 0, sizeof(sCurr));
  memset(sPrev, 0, sizeof(sPrev));
  sPosX = sPosY = 0;
  sDeltaX = sDeltaY = 0;
}

void QNInputExit(void) { sScripted.clear(); }

void QNInputUpdate(void) {
  memcpy(sPrev, sCurr, sizeof(sCurr));
  memcpy(sCurr, sLive, sizeof(sCurr));
  sDeltaX = sLivePosX - sPosX;
  sDeltaY = sLivePosY - sPosY;
  sPosX = sLivePosX;
  sPosY = sLivePosY;
}

bool QNInputCheckCurr(u32 key) { return Down(sCurr, key); }
bool QNInputCheckPrev(u32 key) { return Down(sPrev, key); }
bool QNInputCheckTriggered(u32 key) { return Down(sCurr, key) && !Down(sPrev, key); }
bool QNInputCheckReleased(u32 key) { return Down(sPrev, key) && !Down(sCurr, key); }

void QNInputGetCursorPosition(s32* x, s32* y) {
  if (x) *x = (s32)((f32)sPosX / gFullScreenScaleX);
  if (y) *y = (s32)((f32)sPosY / gFullScreenScaleY);
}

void QNInputGetCursorPositionDelta(s32* dx, s32* dy) {
  if (dx) *dx = (s32)((f32)sDeltaX / gFullScreenScaleX);
  if (dy) *dy = (s32)((f32)sDeltaY / gFullScreenScaleY);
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
