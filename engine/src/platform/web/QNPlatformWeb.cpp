// The engine's window in a browser tab: the page's canvas with a WebGL
// context, keyboard and mouse events from emscripten's html5 API, the
// browser's full-screen API and cursor. The game's nested loops stay as they
// are: each presented frame yields to the browser (Asyncify) until its next
// animation frame, which is when the canvas reaches the screen.
#include "platform/QNPlatform.h"

#include <emscripten.h>
#include <emscripten/html5.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>

#include <vector>

namespace {

const char kCanvas[] = "#canvas";

bool sOpen = false;
EMSCRIPTEN_WEBGL_CONTEXT_HANDLE sContext = 0;
int sWebGLVersion = 2;
s32 sWidth = 0, sHeight = 0;
// Where the pointer was last seen over the canvas, in canvas pixels.
s32 sPointerX = 0, sPointerY = 0;
std::vector<QNPlatformEvent> sQueue;

// DOM KeyboardEvent.location values.
constexpr unsigned long kLocationLeft = 1;
constexpr unsigned long kLocationRight = 2;

// DOM MouseEvent.button values.
constexpr unsigned short kDomButtonLeft = 0;
constexpr unsigned short kDomButtonMiddle = 1;
constexpr unsigned short kDomButtonRight = 2;
constexpr unsigned short kDomButtonBack = 3;
constexpr unsigned short kDomButtonForward = 4;

// Which sided modifier keys (160..165) are down, as in the desktop layer:
// the generic code of a pair stays down while either key is held.
bool sSidedDown[6] = {};

void Queue(QNPlatformEventType type, u8 code, s32 x = 0, s32 y = 0) {
  QNPlatformEvent ev;
  ev.type = type;
  ev.code = code;
  ev.x = x;
  ev.y = y;
  sQueue.push_back(ev);
}

// Windows' left/right codes of Shift, Ctrl and Alt (160..165).
u8 SidedModifierCode(u8 generic, unsigned long location) {
  if (location != kLocationLeft && location != kLocationRight) return 0;
  const u8 right = location == kLocationRight ? 1 : 0;
  switch (generic) {
    case 16: return (u8)(160 + right);
    case 17: return (u8)(162 + right);
    case 18: return (u8)(164 + right);
    default: return 0;
  }
}

bool IsFunctionKey(u8 code) { return code >= 112 && code <= 123; }

EM_BOOL OnKey(int eventType, const EmscriptenKeyboardEvent* e, void*) {
  const u8 code = QNPlatformVirtualKeyFromScancode((int)e->keyCode);
  if (!code) return EM_FALSE;
  const bool down = eventType == EMSCRIPTEN_EVENT_KEYDOWN;
  const QNPlatformEventType type = down ? QN_PEV_KEY_DOWN : QN_PEV_KEY_UP;
  const u8 sided = SidedModifierCode(code, e->location);
  if (sided) sSidedDown[sided - 160] = down;
  // Letting go of one Shift while the other is held keeps Shift down.
  const bool partnerHeld = sided && !down && sSidedDown[(sided - 160) ^ 1];
  // A held key repeats its keydown: the game sees one press.
  if (!(down && e->repeat) && !partnerHeld) Queue(type, code);
  if (sided && !(down && e->repeat)) Queue(type, sided);
  // Keep Tab, Space and the arrows from moving the page; leave the function
  // keys (reload, developer tools, the browser's full screen) to the browser.
  return IsFunctionKey(code) ? EM_FALSE : EM_TRUE;
}

u8 MouseButtonCode(unsigned short button) {
  switch (button) {
    case kDomButtonLeft: return 1;
    case kDomButtonRight: return 2;
    case kDomButtonMiddle: return 4;
    case kDomButtonBack: return 5;
    case kDomButtonForward: return 6;
    default: return 0;
  }
}

// The canvas keeps the window's size in pixels; the page may show it larger
// or smaller (full screen, a small tab): map CSS pixels back to the canvas.
void CanvasPoint(const EmscriptenMouseEvent* e, s32* x, s32* y) {
  double cssW = 0, cssH = 0;
  emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
  const double sx = cssW > 0 ? (double)sWidth / cssW : 1.0;
  const double sy = cssH > 0 ? (double)sHeight / cssH : 1.0;
  *x = (s32)((double)e->targetX * sx);
  *y = (s32)((double)e->targetY * sy);
}

EM_BOOL OnMouse(int eventType, const EmscriptenMouseEvent* e, void*) {
  s32 x, y;
  CanvasPoint(e, &x, &y);
  sPointerX = x;
  sPointerY = y;
  Queue(QN_PEV_MOUSE_MOVE, 0, x, y);
  if (eventType == EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
  const u8 code = MouseButtonCode(e->button);
  if (code) Queue(eventType == EMSCRIPTEN_EVENT_MOUSEDOWN ? QN_PEV_KEY_DOWN : QN_PEV_KEY_UP, code);
  return EM_TRUE;
}

EM_BOOL OnFocus(int eventType, const EmscriptenFocusEvent*, void*) {
  if (eventType == EMSCRIPTEN_EVENT_BLUR) {
    // Input forgets every held key on focus loss; so do we.
    for (bool& down : sSidedDown) down = false;
    Queue(QN_PEV_FOCUS_LOST, 0);
  } else {
    Queue(QN_PEV_FOCUS_GAINED, 0);
  }
  return EM_FALSE;
}

// Touch, defined at the end of the file.
void RegisterTouch();
void TouchPumpTick();

void RegisterCallbacks() {
  const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
  emscripten_set_keydown_callback(window, nullptr, EM_TRUE, OnKey);
  emscripten_set_keyup_callback(window, nullptr, EM_TRUE, OnKey);
  emscripten_set_mousedown_callback(kCanvas, nullptr, EM_TRUE, OnMouse);
  // Releases and moves outside the canvas still belong to the game (a
  // button let go beside the window), as on the desktop.
  emscripten_set_mouseup_callback(window, nullptr, EM_TRUE, OnMouse);
  emscripten_set_mousemove_callback(kCanvas, nullptr, EM_TRUE, OnMouse);
  emscripten_set_blur_callback(window, nullptr, EM_TRUE, OnFocus);
  emscripten_set_focus_callback(window, nullptr, EM_TRUE, OnFocus);
  RegisterTouch();
  EM_ASM({
    var canvas = document.querySelector(UTF8ToString($0));
    if (canvas) canvas.addEventListener('contextmenu', function(e) { e.preventDefault(); });
  }, kCanvas);
}

// Resolves at the browser's next animation frame, or after a tenth of a
// second when the tab is hidden (no animation frames come then), so sound
// streams and the clock keep going in the background.
EM_ASYNC_JS(void, WaitForNextFrame, (), {
  await new Promise(function(resolve) {
    var done = false;
    function finish() { if (!done) { done = true; resolve(); } }
    requestAnimationFrame(finish);
    setTimeout(finish, 100);
  });
});

// The page learns of every presented frame: the loading text goes at the
// first, and tests read the count and the time of the first.
void MarkFramePresented() {
  EM_ASM({
    if (!Module['vexmireFrames']) {
      Module['vexmireFirstFrameMs'] = performance.now();
      if (Module['onFirstFrame']) Module['onFirstFrame']();
    }
    Module['vexmireFrames'] = (Module['vexmireFrames'] || 0) + 1;
  });
}

}  // namespace

u8 QNPlatformVirtualKeyFromScancode(int scancode) {
  // On the web the argument is the DOM's KeyboardEvent.keyCode, which was
  // modelled on the Windows virtual-key codes: most keys match already.
  // Firefox numbers three punctuation keys its own way.
  switch (scancode) {
    case 59: return 186;   // ;
    case 61: return 187;   // =
    case 173: return 189;  // -
    default: break;
  }
  if (scancode <= 0 || scancode > 254) return 0;
  return (u8)scancode;
}

int QNPlatformWindowOpen(const char* caption, s32 width, s32 height) {
  if (emscripten_set_canvas_element_size(kCanvas, width, height) != EMSCRIPTEN_RESULT_SUCCESS) {
    fprintf(stderr, "Quorin Engine: the page has no canvas \"%s\" to draw in\n", kCanvas);
    return 0;
  }
  sWidth = width;
  sHeight = height;
  sOpen = true;
  RegisterCallbacks();
  QNPlatformWindowSetTitle(caption);
  return 1;
}

void QNPlatformWindowClose(void) {
  if (!sOpen) return;
  emscripten_html5_remove_all_event_listeners();
  sQueue.clear();
  sOpen = false;
  // A page cannot close itself: it shows its end page in the canvas's place.
  EM_ASM({
    if (Module['onGameEnd']) Module['onGameEnd']();
  });
}

int QNPlatformWindowIsOpen(void) { return sOpen ? 1 : 0; }

void* QNPlatformWindowHandle(void) { return sOpen ? (void*)kCanvas : nullptr; }

void QNPlatformWindowSetTitle(const char* title) {
  EM_ASM({ document.title = UTF8ToString($0); }, title ? title : "");
}

int QNPlatformGLContextCreate(void) {
  if (!sOpen) return 0;
  EmscriptenWebGLContextAttributes attrs;
  emscripten_webgl_init_context_attributes(&attrs);
  attrs.alpha = EM_FALSE;
  // Nothing is depth- or stencil-tested.
  attrs.depth = EM_FALSE;
  attrs.stencil = EM_FALSE;
  attrs.antialias = EM_FALSE;
  // WebGL 2 draws textures of any size as desktop GL does; WebGL 1 will do.
  attrs.majorVersion = 2;
  sContext = emscripten_webgl_create_context(kCanvas, &attrs);
  if (sContext <= 0) {
    attrs.majorVersion = 1;
    sContext = emscripten_webgl_create_context(kCanvas, &attrs);
  }
  if (sContext <= 0) {
    fprintf(stderr, "Quorin Engine: the browser gives no WebGL context (%d)\n", (int)sContext);
    sContext = 0;
    return 0;
  }
  emscripten_webgl_make_context_current(sContext);
  sWebGLVersion = attrs.majorVersion;
  return 1;
}

int QNPlatformWebGLVersion(void) { return sWebGLVersion; }

void QNPlatformGLContextDestroy(void) {
  if (!sContext) return;
  emscripten_webgl_destroy_context(sContext);
  sContext = 0;
}

void QNPlatformWindowSetFullScreen(int on, s32 width, s32 height) {
  (void)width;
  (void)height;
  if (!sOpen) return;
  if (!on) {
    emscripten_exit_fullscreen();
    return;
  }
  // The canvas keeps its pixels; the browser scales it to the screen with
  // bars. A page may only go full screen inside a click or key press: the
  // request waits for the player's first one.
  EmscriptenFullscreenStrategy strategy = {};
  strategy.scaleMode = EMSCRIPTEN_FULLSCREEN_SCALE_ASPECT;
  strategy.canvasResolutionScaleMode = EMSCRIPTEN_FULLSCREEN_CANVAS_SCALE_NONE;
  strategy.filteringMode = EMSCRIPTEN_FULLSCREEN_FILTERING_DEFAULT;
  emscripten_request_fullscreen_strategy(kCanvas, EM_TRUE, &strategy);
}

void QNPlatformScreenSize(s32* width, s32* height) {
  // The browser scales the canvas itself, so the renderer always draws at
  // the window's own size (a full-screen scale of 1).
  *width = sOpen ? sWidth : 0;
  *height = sOpen ? sHeight : 0;
}

void QNPlatformDrawableSize(s32* width, s32* height) {
  int w = 0, h = 0;
  if (sOpen) emscripten_get_canvas_element_size(kCanvas, &w, &h);
  *width = w;
  *height = h;
}

void QNPlatformSwapBuffers(void) {
  if (!sOpen || !sContext) return;
  // WebGL presents by itself when control returns to the browser.
  MarkFramePresented();
  WaitForNextFrame();
}

void QNPlatformPumpEvents(QNPlatformEventSink sink) {
  TouchPumpTick();
  // The sink may not queue more, but copy first all the same.
  std::vector<QNPlatformEvent> pending;
  pending.swap(sQueue);
  for (const QNPlatformEvent& ev : pending) sink(&ev);
}

int QNPlatformPointerPosition(s32* x, s32* y) {
  if (!sOpen) return 0;
  *x = sPointerX;
  *y = sPointerY;
  return 1;
}

void QNPlatformShowCursor(int show) {
  EM_ASM({
    var canvas = document.querySelector(UTF8ToString($0));
    if (canvas) canvas.style.cursor = $1 ? 'default' : 'none';
  }, kCanvas, show);
}

// The page's loader (web/pre.js) keeps which files of the later download
// have not come yet.
int QNPlatformFileArriving(const char* path) {
  return EM_ASM_INT({
    return (Module['vexmireArriving'] && Module['vexmireArriving'](UTF8ToString($0))) ? 1 : 0;
  }, path);
}

void QNPlatformFilesArriving(s32* left, s32* total) {
  *left = EM_ASM_INT({ return Module['vexmireLater'] ? Module['vexmireLater'].left : 0; });
  *total = EM_ASM_INT({ return Module['vexmireLater'] ? Module['vexmireLater'].total : 0; });
}

// The page owns the tab's icon, and the canvas keeps the game's own size
// (the browser scales it): no desktop to fit, no size to change.
void QNPlatformWindowSetIcon(const u8* rgba, s32 width, s32 height) {
  (void)rgba;
  (void)width;
  (void)height;
}

int QNPlatformUsableArea(s32* x, s32* y, s32* width, s32* height) {
  *x = *y = *width = *height = 0;
  return 0;
}

void QNPlatformWindowSize(s32* width, s32* height) {
  *width = sOpen ? sWidth : 0;
  *height = sOpen ? sHeight : 0;
}

void QNPlatformWindowSetSize(s32 width, s32 height) {
  (void)width;
  (void)height;
}

// ---- Game controllers ------------------------------------------------------
// The browser build plays by mouse, keys and touch; it has no pads.
int QNPlatformPadAttachVirtual(void) { return 0; }
void QNPlatformPadDetachVirtual(void) {}
void QNPlatformPadSetVirtualButton(int, int) {}
void QNPlatformPadSetVirtualAxis(int, s32) {}
void QNPlatformWarpPointer(s32, s32) {}

// ---- Touch -------------------------------------------------------------------
// A finger lifted where it went down is a left click there (the pointer
// moves there first, so a button needs no hover before it); one finger
// dragged pans, two fingers pinched zoom. The page's own scrolling and
// zooming never see the gestures, nor do the mouse events a browser would
// make up from a tap. After a gesture the pointer goes back to the middle
// of the canvas, so a tap near an edge does not leave the view panning.

namespace {

struct Finger {
  long id;
  s32 x, y;  // canvas pixels
};

std::vector<Finger> sFingers;
bool sTapPossible = false;  // one finger down that has not moved far
bool sDragging = false;
s32 sTapX = 0, sTapY = 0;
double sPinchDistance = 0;
int sParkIn = 0;  // pumps until the pointer goes back to the middle

// Farther than this (canvas pixels) from where it went down, a finger drags.
constexpr s32 kTapSlop = 14;
// Pumps between a gesture's end and the pointer's return: the click lands first.
constexpr int kParkAfterPumps = 3;

void TouchPoint(const EmscriptenTouchPoint& t, s32* x, s32* y) {
  double cssW = 0, cssH = 0;
  emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
  const double sx = cssW > 0 ? (double)sWidth / cssW : 1.0;
  const double sy = cssH > 0 ? (double)sHeight / cssH : 1.0;
  *x = (s32)((double)t.targetX * sx);
  *y = (s32)((double)t.targetY * sy);
}

Finger* FindFinger(long id) {
  for (Finger& f : sFingers)
    if (f.id == id) return &f;
  return nullptr;
}

void MovePointer(s32 x, s32 y) {
  sPointerX = x;
  sPointerY = y;
  Queue(QN_PEV_MOUSE_MOVE, 0, x, y);
}

double PinchDistance() {
  const double dx = sFingers[0].x - sFingers[1].x, dy = sFingers[0].y - sFingers[1].y;
  const double d = dx * dx + dy * dy;
  return sqrt(d);
}

EM_BOOL OnTouch(int eventType, const EmscriptenTouchEvent* e, void*) {
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    if (!t.isChanged) continue;
    s32 x, y;
    TouchPoint(t, &x, &y);
    Finger* f = FindFinger(t.identifier);
    if (eventType == EMSCRIPTEN_EVENT_TOUCHSTART) {
      if (!f) sFingers.push_back({t.identifier, x, y});
      sParkIn = 0;
      if (sFingers.size() == 1) {
        sTapPossible = true;
        sDragging = false;
        sTapX = x;
        sTapY = y;
        MovePointer(x, y);
      } else {
        sTapPossible = false;
        sDragging = false;
        if (sFingers.size() == 2) sPinchDistance = PinchDistance();
      }
    } else if (eventType == EMSCRIPTEN_EVENT_TOUCHMOVE) {
      if (!f) continue;
      const s32 dx = x - f->x, dy = y - f->y;
      f->x = x;
      f->y = y;
      if (sFingers.size() == 1) {
        if (sTapPossible && (abs(x - sTapX) > kTapSlop || abs(y - sTapY) > kTapSlop)) {
          sTapPossible = false;
          sDragging = true;
          // The whole way from where the finger went down.
          Queue(QN_PEV_TOUCH_PAN, 0, x - sTapX, y - sTapY);
        } else if (sDragging && (dx || dy)) {
          Queue(QN_PEV_TOUCH_PAN, 0, dx, dy);
        }
      }
    } else {  // end or cancel
      if (!f) continue;
      const bool tap = sTapPossible && sFingers.size() == 1 && eventType == EMSCRIPTEN_EVENT_TOUCHEND;
      sFingers.erase(sFingers.begin() + (f - sFingers.data()));
      if (tap) {
        MovePointer(sTapX, sTapY);
        Queue(QN_PEV_KEY_DOWN, 1);
        Queue(QN_PEV_KEY_UP, 1);
      }
      sTapPossible = false;
      if (sFingers.empty()) {
        sDragging = false;
        sParkIn = kParkAfterPumps;
      } else if (sFingers.size() == 1) {
        sDragging = false;  // the finger left from a pinch does not drag on
      }
    }
  }
  // The pinch, once both fingers have moved.
  if (eventType == EMSCRIPTEN_EVENT_TOUCHMOVE && sFingers.size() == 2 && sPinchDistance > 0) {
    const double d = PinchDistance();
    const double ratio = d / sPinchDistance;
    if (d > 0 && (ratio > 1.01 || ratio < 0.99)) {
      MovePointer((sFingers[0].x + sFingers[1].x) / 2, (sFingers[0].y + sFingers[1].y) / 2);
      Queue(QN_PEV_TOUCH_ZOOM, 0, (s32)(ratio * 65536.0));
      sPinchDistance = d;
    }
  }
  return EM_TRUE;
}

}  // namespace

namespace {

void RegisterTouch() {
  emscripten_set_touchstart_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
  emscripten_set_touchmove_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
  emscripten_set_touchend_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
  emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
}

void TouchPumpTick() {
  if (sParkIn > 0 && --sParkIn == 0 && sFingers.empty()) MovePointer(sWidth / 2, sHeight / 2);
}

}  // namespace
