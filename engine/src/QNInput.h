// Keyboard, mouse buttons and cursor, sampled once per frame. Keys are
// Windows virtual-key codes ('A'..'Z', '0'..'9', 13 Enter, 27 Escape,
// 37..40 arrows, 188 ',', 192 the key left of '1'...), with 1 and 2 the
// left and right mouse buttons.
#ifndef QN_INPUT_H
#define QN_INPUT_H

#include "QNTypes.h"

struct QNPlatformEvent;

QN_C_BEGIN

int QNInputInit(void);
void QNInputReset(void);
void QNInputExit(void);

// Starts a new input frame: the current state becomes the previous one and
// each key takes the next change the event pumps delivered for it, one per
// frame, so a press and release within one pump read down for one frame and
// released in the next. The cursor is read from the pointer, relative to the
// window even when it is outside.
void QNInputUpdate(void);

// Only the low 8 bits of key are used (0x141 reads the same key as 0x41).
bool QNInputCheckCurr(u32 key);
bool QNInputCheckPrev(u32 key);
bool QNInputCheckTriggered(u32 key);
bool QNInputCheckReleased(u32 key);

// Cursor at the last update in view pixels (y down): the client pixel mapped
// back through the letterbox (gQNLetterbox), a pixel over a bar clamped to
// the picture's edge, so the game always sees its own view size.
void QNInputGetCursorPosition(s32* x, s32* y);
void QNInputGetCursorPositionDelta(s32* dx, s32* dy);

// Cursor-display counter: show increments, hide decrements; the system
// cursor is visible while the counter is not negative. Returns the counter.
int QNInputShowCursor(bool show);

// Test hooks: queue a key or mouse-button change (vk 1 = left mouse) or a
// cursor move in window client pixels; both are applied at the next event
// pump, after the real window-system events, exactly as if the platform had
// sent them.
void QNInputScriptKey(u8 vk, int down);
void QNInputScriptMouse(s32 x, s32 y);

// Test hook: with a non-zero flag only scripted events reach the key and
// cursor state; the window system's keys, pointer and focus changes are
// ignored (closing the window still works). Makes scripted runs immune to
// a pointer or another window on a shared display. Off by default.
void QNInputSetScriptedOnly(int on);

// Recording hook: with an observer set, every key change the input takes in
// (window system or script, after key repeat is merged away) is reported as
// kind QN_INPUT_SEEN_KEY (a = key, b = 1 down / 0 up) when it is queued, and
// every new cursor position (including the one read at start-up) as
// QN_INPUT_SEEN_CURSOR (a, b in client pixels) when an update reads it.
// Replaying the same changes through the script hooks gives the same input
// state, frame for frame. Null (the default) turns it off.
enum { QN_INPUT_SEEN_KEY = 0, QN_INPUT_SEEN_CURSOR = 1 };
typedef void (*QNInputObserver)(int kind, s32 a, s32 b);
void QNInputSetObserver(QNInputObserver observer);

// Test hook: puts the cursor at (x, y) client pixels at once, as if the
// pointer had been there since start-up (no movement is seen). For a replay
// that must start where a recording started.
void QNInputPlaceCursor(s32 x, s32 y);

// Platform side: one window-system event into the state the next update
// reads, and the scripted events queued so far (called by the event pump).
void QNInputHandleEvent(const struct QNPlatformEvent* event);
void QNInputApplyScripted(void);

QN_C_END

#endif
