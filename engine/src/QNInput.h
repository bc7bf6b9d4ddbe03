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

// Keys and mouse buttons down now read as up (never held, pressed or
// released) until they are let go: a screen or panel that opens acts only
// on presses made while it is open, not on a key still held from the one
// before.
void QNInputIgnoreHeld(void);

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
// cursor move in view pixels (the game's own 1200 x 600 picture, whatever
// the window's size: mapped through the letterbox, gQNLetterbox, as the
// cursor is sampled); both are applied at the next event pump, after the
// real window-system events, as if the platform had sent them.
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
// QN_INPUT_SEEN_CURSOR (a, b in view pixels, as the game reads it) when an
// update reads it.
// Replaying the same changes through the script hooks gives the same input
// state, frame for frame. Null (the default) turns it off.
enum { QN_INPUT_SEEN_KEY = 0, QN_INPUT_SEEN_CURSOR = 1 };
typedef void (*QNInputObserver)(int kind, s32 a, s32 b);
void QNInputSetObserver(QNInputObserver observer);

// Test hook: puts the cursor at (x, y) view pixels at once, as if the
// pointer had been there since start-up (no movement is seen). For a replay
// that must start where a recording started.
void QNInputPlaceCursor(s32 x, s32 y);

// ---- Game controllers ------------------------------------------------------
// Every pad plugged in drives the game as one. Its buttons are keys too,
// under the Windows gamepad virtual-key codes below, so the usual checks
// read them; a button can also press a second key (an alias: A the left
// mouse button, say). The left stick, and the d-pad while it is set to,
// move the cursor, faster the longer they are held, inside the window; the
// system pointer follows, and moving the mouse takes the cursor back.
enum QNPadButton {
  QN_PAD_A, QN_PAD_B, QN_PAD_X, QN_PAD_Y, QN_PAD_BACK, QN_PAD_GUIDE, QN_PAD_START,
  QN_PAD_LEFTSTICK, QN_PAD_RIGHTSTICK, QN_PAD_LEFTSHOULDER, QN_PAD_RIGHTSHOULDER,
  QN_PAD_DPUP, QN_PAD_DPDOWN, QN_PAD_DPLEFT, QN_PAD_DPRIGHT,
  QN_PAD_BUTTON_COUNT
};
enum QNPadAxis {
  QN_PAD_LEFTX, QN_PAD_LEFTY, QN_PAD_RIGHTX, QN_PAD_RIGHTY,
  QN_PAD_TRIGGERLEFT, QN_PAD_TRIGGERRIGHT,
  QN_PAD_AXIS_COUNT
};
#define QN_KEY_PAD_A 0xC3
#define QN_KEY_PAD_B 0xC4
#define QN_KEY_PAD_X 0xC5
#define QN_KEY_PAD_Y 0xC6
#define QN_KEY_PAD_RIGHTSHOULDER 0xC7
#define QN_KEY_PAD_LEFTSHOULDER 0xC8
#define QN_KEY_PAD_DPUP 0xCB
#define QN_KEY_PAD_DPDOWN 0xCC
#define QN_KEY_PAD_DPLEFT 0xCD
#define QN_KEY_PAD_DPRIGHT 0xCE
#define QN_KEY_PAD_START 0xCF
#define QN_KEY_PAD_BACK 0xD0
#define QN_KEY_PAD_LEFTSTICK 0xD1
#define QN_KEY_PAD_RIGHTSTICK 0xD2

// Key code of a pad button (QNPadButton), 0 for one without (guide).
u8 QNInputPadButtonKey(int button);
// An axis at the last update, -32768..32767 (triggers 0..32767).
s32 QNInputPadAxis(int axis);
// Pads plugged in now, and whether one was unplugged since the update
// before the last one (true for exactly one frame).
int QNInputPadCount(void);
bool QNInputPadUnplugged(void);
// Whether the cursor was last moved by a pad rather than by the mouse.
bool QNInputPadSteers(void);
// The pad key padKey also presses key (0 takes the alias away).
void QNInputSetPadAlias(u8 padKey, u8 key);
// Whether the d-pad moves the cursor (on by default).
void QNInputSetPadDpadCursor(int on);

// Test hooks: the driver's virtual pad, read through the platform's real
// game-controller layer; attaching is implied by a button or axis. Changes
// arrive at the next event pump. Attach returns 0 when no pad can be made.
int QNInputScriptPadAttach(void);
void QNInputScriptPadDetach(void);
void QNInputScriptPadButton(int button, int down);
void QNInputScriptPadAxis(int axis, s32 value);

// ---- Touch ----------------------------------------------------------------
// A tap reaches the game as a left click at that point. What a drag and a
// pinch did before this frame: the drag's movement in client pixels (0, 0
// without one) and the pinch's scale (1 without one).
void QNInputTouchPan(s32* dx, s32* dy);
f32 QNInputTouchZoom(void);

// Platform side: one window-system event into the state the next update
// reads, and the scripted events queued so far (called by the event pump).
void QNInputHandleEvent(const struct QNPlatformEvent* event);
void QNInputApplyScripted(void);

QN_C_END

#endif
