// The engine's window-system layer on SDL2: one window with a GL context,
// the per-frame event pump and the full-screen switch. Everything above it
// (system, input, renderer) speaks in the engine's own terms; only this layer
// knows SDL.
#ifndef QN_PLATFORM_H
#define QN_PLATFORM_H

#include "QNTypes.h"

// What the pump hands to the input module: key codes are Windows virtual-key
// codes (1 and 2 the left and right mouse buttons), positions are client
// pixels with y growing downward.
enum QNPlatformEventType {
  QN_PEV_KEY_DOWN,
  QN_PEV_KEY_UP,
  QN_PEV_MOUSE_MOVE,
  QN_PEV_FOCUS_LOST,
  QN_PEV_FOCUS_GAINED,
  QN_PEV_CLOSE,
  // The window's client area got a new size (x, y: width, height).
  QN_PEV_RESIZED,
  QN_PEV_MINIMIZED,
  QN_PEV_RESTORED,
  // Game controllers: code is the button or axis (QNPadButton, QNPadAxis
  // order), x the axis value; y is 1 when the change comes from the test
  // driver's virtual pad, 0 from a real one. Several real pads read as one:
  // a button is down while any pad holds it, an axis follows the pad that
  // leans furthest.
  QN_PEV_PAD_BUTTON_DOWN,
  QN_PEV_PAD_BUTTON_UP,
  QN_PEV_PAD_AXIS,
  QN_PEV_PAD_ADDED,
  QN_PEV_PAD_REMOVED,
  // Touch gestures (the browser): a one-finger drag moved by (x, y) client
  // pixels; a two-finger pinch scaled by x / 65536.
  QN_PEV_TOUCH_PAN,
  QN_PEV_TOUCH_ZOOM,
};

struct QNPlatformEvent {
  QNPlatformEventType type;
  u8 code;
  s32 x, y;
};

typedef void (*QNPlatformEventSink)(const QNPlatformEvent* event);

// Opens the video system and the centred, resizable window of the given
// client size with the caption. On a machine without a display it prints how to run the
// program and ends the process with exit code 1. Returns 0 when the window
// cannot be made.
int QNPlatformWindowOpen(const char* caption, s32 width, s32 height);
// Destroys the window; the GL context (if any) must be gone first. The
// video system itself stays up until the process ends.
void QNPlatformWindowClose(void);
// Creates the window's GL context and makes it current (1), or 0 when the
// window has none to give. The GL entry points are the renderer's business.
int QNPlatformGLContextCreate(void);
// The address of a GL function of the current context, or null.
void* QNPlatformGLFunction(const char* name);
void QNPlatformGLContextDestroy(void);
int QNPlatformWindowIsOpen(void);
void* QNPlatformWindowHandle(void);
void QNPlatformWindowSetTitle(const char* title);
// The window's picture in the task bar and title bar: width x height RGBA
// pixels, rows top first.
void QNPlatformWindowSetIcon(const u8* rgba, s32 width, s32 height);
// The part of the desktop a window may use (without panels and docks), in
// screen pixels; 0 when the display cannot say. Brings up the video system
// as opening a window does (and ends the process the same way without a
// display).
int QNPlatformUsableArea(s32* x, s32* y, s32* width, s32* height);
// Client size of the window, and a new one (centred again on its display).
void QNPlatformWindowSize(s32* width, s32* height);
void QNPlatformWindowSetSize(s32 width, s32 height);

// Borderless full screen over the desktop (1) or back to the centred window
// of the given client size.
void QNPlatformWindowSetFullScreen(int on, s32 width, s32 height);
void QNPlatformScreenSize(s32* width, s32* height);
// Size of the GL drawable in pixels.
void QNPlatformDrawableSize(s32* width, s32* height);

void QNPlatformSwapBuffers(void);

// Drains every waiting window-system event into the sink; never waits.
void QNPlatformPumpEvents(QNPlatformEventSink sink);

// Pointer position relative to the window's client area, also when it is
// outside the window (negative, or past the size). 0 when there is no
// window to read it against.
int QNPlatformPointerPosition(s32* x, s32* y);

// Shows or hides the system cursor in the window.
void QNPlatformShowCursor(int show);

// ---- Game controllers ------------------------------------------------------
// Pads are opened as they are plugged in (the window must be open) and
// reported through the pump. The test driver's pad is a virtual joystick
// read through the same game-controller mapping as a real one: attach it
// (1, or 0 with the reason on stderr), then set its buttons and axes by
// their game-controller names' indices; the changes arrive at the next pump.
int QNPlatformPadAttachVirtual(void);
void QNPlatformPadDetachVirtual(void);
void QNPlatformPadSetVirtualButton(int button, int down);
void QNPlatformPadSetVirtualAxis(int axis, s32 value);

// Moves the system pointer to client pixel (x, y) (a pad steers the cursor).
void QNPlatformWarpPointer(s32 x, s32 y);

// Windows virtual-key code of a keyboard scancode (SDL_Scancode), 0 when
// the key has none.
u8 QNPlatformVirtualKeyFromScancode(int scancode);

// Files still on their way to this machine (the browser's page downloads
// what the first screens do not need after they show): 1 while `path` is
// one of them, 0 once it has come (or when it never was one). The desktop
// has every file at start.
int QNPlatformFileArriving(const char* path);
// How many such files have not come yet, and how many there are in all.
void QNPlatformFilesArriving(s32* left, s32* total);

#endif
