// SDL2 behind the engine's window, GL context, event pump and cursor.
#include "platform/QNPlatform.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>

#include <vector>

namespace {

SDL_Window* sWindow = nullptr;
SDL_GLContext sContext = nullptr;
bool sVideoUp = false;

// The platform layer talks to X11 itself (where the pointer is): keep SDL on
// X11 with GLX even when the environment asks for EGL or Wayland, so a
// missing display fails here, at once and clearly, instead of as a vague
// error later.
void ForceX11WithGlx() {
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
  SDL_SetHintWithPriority(SDL_HINT_VIDEO_X11_FORCE_EGL, "0", SDL_HINT_OVERRIDE);
  // Losing focus in full screen must not minimise the game.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  // A click that arrives with the focus (both in one pump, as a quick tap
  // on a window that has just appeared) is a click, not only a focus change.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
}

void ExitWithoutDisplay(const char* reason) {
  const char* program = program_invocation_short_name;
  fprintf(stderr,
          "Quorin Engine: no display to open the window on (%s).\n"
          "The game needs an X11 display: start it from a desktop session, or\n"
          "without a screen under a virtual display, for example:\n"
          "    xvfb-run -a -s \"-screen 0 1920x1080x24\" ./%s\n",
          reason, program);
  fflush(stderr);
  exit(1);
}

int WindowDisplay() {
  const int display = sWindow ? SDL_GetWindowDisplayIndex(sWindow) : 0;
  return display < 0 ? 0 : display;
}

// Centred in the usable part of the display (off the panels), and never
// with its top-left corner off that area.
void CentredOrigin(s32 width, s32 height, int* x, int* y) {
  SDL_Rect bounds;
  if (SDL_GetDisplayUsableBounds(WindowDisplay(), &bounds) != 0 &&
      SDL_GetDisplayBounds(WindowDisplay(), &bounds) != 0) {
    *x = *y = SDL_WINDOWPOS_CENTERED;
    return;
  }
  // Integer halves, as the window has always been placed.
  *x = bounds.x + bounds.w / 2 - width / 2;
  *y = bounds.y + bounds.h / 2 - height / 2;
  if (*x < bounds.x) *x = bounds.x;
  if (*y < bounds.y) *y = bounds.y;
}

u8 MouseButtonCode(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    case SDL_BUTTON_MIDDLE: return 4;
    case SDL_BUTTON_X1: return 5;
    case SDL_BUTTON_X2: return 6;
    default: return 0;
  }
}

// Windows reports a modifier both under its generic code and under its
// left/right code.
u8 SidedModifierCode(SDL_Scancode sc) {
  switch (sc) {
    case SDL_SCANCODE_LSHIFT: return 160;
    case SDL_SCANCODE_RSHIFT: return 161;
    case SDL_SCANCODE_LCTRL: return 162;
    case SDL_SCANCODE_RCTRL: return 163;
    case SDL_SCANCODE_LALT: return 164;
    case SDL_SCANCODE_RALT: return 165;
    default: return 0;
  }
}

// Which sided modifier keys (160..165) are down: the generic code of a pair
// stays down while either key of the pair is held, as Windows reports it.
bool sSidedDown[6] = {};

bool OtherSideDown(u8 sided) {
  const int i = sided - 160;
  return sSidedDown[i ^ 1];
}

void Emit(QNPlatformEventSink sink, QNPlatformEventType type, u8 code, s32 x = 0, s32 y = 0) {
  QNPlatformEvent ev;
  ev.type = type;
  ev.code = code;
  ev.x = x;
  ev.y = y;
  sink(&ev);
}

// Game controllers, defined with the pad functions at the end of the file.
// Started once (sPadsTried), after the first frame or by a virtual pad.
bool sPadsTried = false;
void StartPads();
void HandlePadEvent(const SDL_Event& e, QNPlatformEventSink sink);

}  // namespace

u8 QNPlatformVirtualKeyFromScancode(int scancode) {
  const SDL_Scancode sc = (SDL_Scancode)scancode;
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return (u8)('A' + (sc - SDL_SCANCODE_A));
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return (u8)('1' + (sc - SDL_SCANCODE_1));
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return (u8)(112 + (sc - SDL_SCANCODE_F1));
  if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9) return (u8)(97 + (sc - SDL_SCANCODE_KP_1));
  switch (sc) {
    case SDL_SCANCODE_0: return '0';
    case SDL_SCANCODE_RETURN: return 13;
    case SDL_SCANCODE_KP_ENTER: return 13;
    case SDL_SCANCODE_ESCAPE: return 27;
    case SDL_SCANCODE_BACKSPACE: return 8;
    case SDL_SCANCODE_TAB: return 9;
    case SDL_SCANCODE_SPACE: return 32;
    case SDL_SCANCODE_PAGEUP: return 33;
    case SDL_SCANCODE_PAGEDOWN: return 34;
    case SDL_SCANCODE_END: return 35;
    case SDL_SCANCODE_HOME: return 36;
    case SDL_SCANCODE_LEFT: return 37;
    case SDL_SCANCODE_UP: return 38;
    case SDL_SCANCODE_RIGHT: return 39;
    case SDL_SCANCODE_DOWN: return 40;
    case SDL_SCANCODE_INSERT: return 45;
    case SDL_SCANCODE_DELETE: return 46;
    case SDL_SCANCODE_PAUSE: return 19;
    case SDL_SCANCODE_CAPSLOCK: return 20;
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT: return 16;
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL: return 17;
    case SDL_SCANCODE_LALT:
    case SDL_SCANCODE_RALT: return 18;
    case SDL_SCANCODE_LGUI: return 91;
    case SDL_SCANCODE_RGUI: return 92;
    case SDL_SCANCODE_APPLICATION: return 93;
    case SDL_SCANCODE_KP_0: return 96;
    case SDL_SCANCODE_KP_MULTIPLY: return 106;
    case SDL_SCANCODE_KP_PLUS: return 107;
    case SDL_SCANCODE_KP_MINUS: return 109;
    case SDL_SCANCODE_KP_PERIOD: return 110;
    case SDL_SCANCODE_KP_DIVIDE: return 111;
    case SDL_SCANCODE_NUMLOCKCLEAR: return 144;
    case SDL_SCANCODE_SCROLLLOCK: return 145;
    case SDL_SCANCODE_SEMICOLON: return 186;
    case SDL_SCANCODE_EQUALS: return 187;
    case SDL_SCANCODE_COMMA: return 188;
    case SDL_SCANCODE_MINUS: return 189;
    case SDL_SCANCODE_PERIOD: return 190;
    case SDL_SCANCODE_SLASH: return 191;
    case SDL_SCANCODE_GRAVE: return 192;
    case SDL_SCANCODE_LEFTBRACKET: return 219;
    case SDL_SCANCODE_BACKSLASH: return 220;
    case SDL_SCANCODE_RIGHTBRACKET: return 221;
    case SDL_SCANCODE_APOSTROPHE: return 222;
    default: return 0;
  }
}

namespace {

// Brings up the video system once for the life of the process.
void StartVideo() {
  if (sVideoUp) return;
  ForceX11WithGlx();
  // A display server that is there but busy (a virtual display shared by
  // many short-lived processes) can refuse one connection: try a few times
  // before giving up, but only when a display is named at all.
  const bool displayNamed = getenv("DISPLAY") && *getenv("DISPLAY");
  int attempts = displayNamed ? 5 : 1;
  while (SDL_Init(SDL_INIT_VIDEO) != 0) {
    if (--attempts == 0) ExitWithoutDisplay(SDL_GetError());
    SDL_Delay(200);
  }
  sVideoUp = true;
  // The game reads keys, never typed text.
  SDL_StopTextInput();
  // The pads start once the first frame is on screen (see SwapBuffers).
}

}  // namespace

int QNPlatformWindowOpen(const char* caption, s32 width, s32 height) {
  StartVideo();
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  // Nothing is depth- or stencil-tested: the window has no such buffers to
  // allocate and clear (megabytes at a large size).
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

  int x, y;
  CentredOrigin(width, height, &x, &y);
  sWindow = SDL_CreateWindow(caption, x, y, width, height,
                             SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
  if (!sWindow) {
    fprintf(stderr, "Quorin Engine: cannot create the window: %s\n", SDL_GetError());
    return 0;
  }
  return 1;
}

void QNPlatformWindowClose(void) {
  if (sWindow) {
    SDL_DestroyWindow(sWindow);
    sWindow = nullptr;
  }
  // The video subsystem stays up for the life of the process: SDL 2.26
  // cannot bring X11 back after SDL_Quit ("x11 not available"), and a test
  // run opens the window more than once.
}

int QNPlatformWindowIsOpen(void) { return sWindow != nullptr; }

void* QNPlatformWindowHandle(void) { return sWindow; }

void QNPlatformWindowSetTitle(const char* title) {
  if (sWindow) SDL_SetWindowTitle(sWindow, title ? title : "");
}

int QNPlatformGLContextCreate(void) {
  if (!sWindow) return 0;
  sContext = SDL_GL_CreateContext(sWindow);
  if (!sContext) {
    fprintf(stderr, "Quorin Engine: cannot create the OpenGL context: %s\n", SDL_GetError());
    return 0;
  }
  SDL_GL_MakeCurrent(sWindow, sContext);
  // The frame-rate controller paces frames; a blocking swap would fight it.
  // Xvfb refuses the request (-1), which is harmless.
  SDL_GL_SetSwapInterval(0);
  return 1;
}

void* QNPlatformGLFunction(const char* name) { return SDL_GL_GetProcAddress(name); }

void QNPlatformGLContextDestroy(void) {
  if (sContext) {
    SDL_GL_DeleteContext(sContext);
    sContext = nullptr;
  }
}

void QNPlatformWindowSetIcon(const u8* rgba, s32 width, s32 height) {
  if (!sWindow || !rgba || width <= 0 || height <= 0) return;
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom((void*)rgba, width, height, 32,
                                                         width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!icon) return;
  // The window manager gets its own copy (_NET_WM_ICON on X11).
  SDL_SetWindowIcon(sWindow, icon);
  SDL_FreeSurface(icon);
}

int QNPlatformUsableArea(s32* x, s32* y, s32* width, s32* height) {
  // Asked before the first window opens, to size it.
  StartVideo();
  SDL_Rect bounds;
  if (SDL_GetDisplayUsableBounds(WindowDisplay(), &bounds) != 0) return 0;
  *x = bounds.x;
  *y = bounds.y;
  *width = bounds.w;
  *height = bounds.h;
  return 1;
}

void QNPlatformWindowSize(s32* width, s32* height) {
  int w = 0, h = 0;
  if (sWindow) SDL_GetWindowSize(sWindow, &w, &h);
  *width = w;
  *height = h;
}

void QNPlatformWindowSetSize(s32 width, s32 height) {
  if (!sWindow) return;
  SDL_SetWindowSize(sWindow, width, height);
  int x, y;
  CentredOrigin(width, height, &x, &y);
  SDL_SetWindowPosition(sWindow, x, y);
}

void QNPlatformWindowSetFullScreen(int on, s32 width, s32 height) {
  if (!sWindow) return;
  // A borderless, topmost window over the whole display rather than the
  // window manager's full-screen state: it needs no window manager (Xvfb has
  // none) and window managers treat it as full screen anyway.
  if (on) {
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(WindowDisplay(), &bounds) != 0) return;
    SDL_SetWindowBordered(sWindow, SDL_FALSE);
    SDL_SetWindowAlwaysOnTop(sWindow, SDL_TRUE);
    SDL_SetWindowPosition(sWindow, bounds.x, bounds.y);
    SDL_SetWindowSize(sWindow, bounds.w, bounds.h);
  } else {
    // Back to the captioned window, centred; it stays topmost.
    SDL_SetWindowBordered(sWindow, SDL_TRUE);
    SDL_SetWindowSize(sWindow, width, height);
    int x, y;
    CentredOrigin(width, height, &x, &y);
    SDL_SetWindowPosition(sWindow, x, y);
    SDL_ShowWindow(sWindow);
  }
}

void QNPlatformScreenSize(s32* width, s32* height) {
  SDL_DisplayMode mode;
  const int display = sWindow ? SDL_GetWindowDisplayIndex(sWindow) : 0;
  if (!sVideoUp || SDL_GetDesktopDisplayMode(display < 0 ? 0 : display, &mode) != 0) {
    *width = *height = 0;
    return;
  }
  *width = mode.w;
  *height = mode.h;
}

void QNPlatformDrawableSize(s32* width, s32* height) {
  int w = 0, h = 0;
  if (sWindow) SDL_GL_GetDrawableSize(sWindow, &w, &h);
  *width = w;
  *height = h;
}

void QNPlatformSwapBuffers(void) {
  if (sWindow && sContext) SDL_GL_SwapWindow(sWindow);
  // Looking for pads (the controller database, the device scan) need not
  // hold up the first frame; pads already plugged in are reported by the
  // pump that follows, as those plugged in later are.
  if (!sPadsTried) StartPads();
}

void QNPlatformPumpEvents(QNPlatformEventSink sink) {
  if (!sVideoUp) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        Emit(sink, QN_PEV_CLOSE, 0);
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) Emit(sink, QN_PEV_CLOSE, 0);
        else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Emit(sink, QN_PEV_FOCUS_GAINED, 0);
        else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
          Emit(sink, QN_PEV_RESIZED, 0, e.window.data1, e.window.data2);
        else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) Emit(sink, QN_PEV_MINIMIZED, 0);
        else if (e.window.event == SDL_WINDOWEVENT_RESTORED) Emit(sink, QN_PEV_RESTORED, 0);
        else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          // Input forgets every held key on focus loss; so do we.
          for (bool& down : sSidedDown) down = false;
          Emit(sink, QN_PEV_FOCUS_LOST, 0);
        }
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        const QNPlatformEventType type = e.type == SDL_KEYDOWN ? QN_PEV_KEY_DOWN : QN_PEV_KEY_UP;
        const u8 code = QNPlatformVirtualKeyFromScancode(e.key.keysym.scancode);
        const u8 sided = SidedModifierCode(e.key.keysym.scancode);
        if (sided) sSidedDown[sided - 160] = type == QN_PEV_KEY_DOWN;
        // Letting go of one Shift while the other is held keeps Shift down.
        const bool partnerHeld = sided && type == QN_PEV_KEY_UP && OtherSideDown(sided);
        if (code && !partnerHeld) Emit(sink, type, code);
        if (sided) Emit(sink, type, sided);
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        const u8 code = MouseButtonCode(e.button.button);
        Emit(sink, QN_PEV_MOUSE_MOVE, 0, e.button.x, e.button.y);
        if (code) Emit(sink, e.type == SDL_MOUSEBUTTONDOWN ? QN_PEV_KEY_DOWN : QN_PEV_KEY_UP, code);
        break;
      }
      case SDL_MOUSEMOTION:
        Emit(sink, QN_PEV_MOUSE_MOVE, 0, e.motion.x, e.motion.y);
        break;
      default:
        HandlePadEvent(e, sink);
        break;
    }
  }
}

int QNPlatformPointerPosition(s32* x, s32* y) {
  if (!sWindow) return 0;
  // Pointer events stop at the window's edge; asking the server where the
  // pointer is does not. SDL's global mouse state is a cache refreshed by
  // raw input events, which synthetic and warped pointer moves may not
  // send, so ask X11 directly.
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(sWindow, &info) && info.subsystem == SDL_SYSWM_X11) {
    Window root, child;
    int rootX, rootY, windowX, windowY;
    unsigned int mask;
    if (XQueryPointer(info.info.x11.display, info.info.x11.window, &root, &child, &rootX, &rootY,
                      &windowX, &windowY, &mask)) {
      *x = windowX;
      *y = windowY;
      return 1;
    }
  }
  int globalX = 0, globalY = 0, originX = 0, originY = 0;
  SDL_GetGlobalMouseState(&globalX, &globalY);
  SDL_GetWindowPosition(sWindow, &originX, &originY);
  *x = globalX - originX;
  *y = globalY - originY;
  return 1;
}

void QNPlatformShowCursor(int show) {
  if (sVideoUp) SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

// Every file is on the disk from the start.
int QNPlatformFileArriving(const char*) { return 0; }

void QNPlatformFilesArriving(s32* left, s32* total) {
  *left = 0;
  *total = 0;
}

// ---- Game controllers ------------------------------------------------------
// Every pad SDL's game-controller layer recognises (its built-in mapping
// database) is opened when it appears. Real pads and the driver's virtual
// pad are merged separately, so a scripted run can ignore a real pad.

namespace {

static_assert(SDL_CONTROLLER_BUTTON_DPAD_RIGHT == 14 && SDL_CONTROLLER_AXIS_MAX == 6,
              "pad codes follow SDL's game-controller order");

constexpr int kPadButtons = SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1;

struct OpenPad {
  SDL_JoystickID id;
  SDL_GameController* controller;
  bool isVirtual;
  bool announced;  // its arrival has been reported
  u32 buttons;     // bit per button
  Sint16 axes[SDL_CONTROLLER_AXIS_MAX];
};

bool sPadsUp = false;
std::vector<OpenPad> sPads;
// What was last reported per source (0 real, 1 virtual).
u32 sReportedButtons[2] = {};
Sint16 sReportedAxes[2][SDL_CONTROLLER_AXIS_MAX] = {};
SDL_JoystickID sVirtualId = -1;

void StartPads() {
  sPadsTried = true;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    fprintf(stderr, "Quorin Engine: game controllers are not available: %s\n", SDL_GetError());
    return;
  }
  sPadsUp = true;
}

OpenPad* FindPad(SDL_JoystickID id) {
  for (OpenPad& pad : sPads)
    if (pad.id == id) return &pad;
  return nullptr;
}

// Opens the pad at a device index unless it is open already.
OpenPad* OpenPadAt(int index) {
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
  if (OpenPad* open = FindPad(id)) return open;
  SDL_GameController* controller = SDL_GameControllerOpen(index);
  if (!controller) {
    fprintf(stderr, "Quorin Engine: cannot open the game controller: %s\n", SDL_GetError());
    return nullptr;
  }
  OpenPad pad = {};
  pad.id = id;
  pad.controller = controller;
  pad.isVirtual = SDL_JoystickIsVirtual(index) == SDL_TRUE;
  sPads.push_back(pad);
  return &sPads.back();
}

int DeviceIndexOf(SDL_JoystickID id) {
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_JoystickGetDeviceInstanceID(i) == id) return i;
  return -1;
}

// Reports what changed in one source's merged state.
void ReportMerged(QNPlatformEventSink sink, int source) {
  u32 buttons = 0;
  Sint16 axes[SDL_CONTROLLER_AXIS_MAX] = {};
  for (const OpenPad& pad : sPads) {
    if (pad.isVirtual != (source == 1)) continue;
    buttons |= pad.buttons;
    for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a)
      if (abs(pad.axes[a]) > abs(axes[a])) axes[a] = pad.axes[a];
  }
  for (int b = 0; b < kPadButtons; ++b) {
    const u32 bit = 1u << b;
    if ((buttons & bit) == (sReportedButtons[source] & bit)) continue;
    Emit(sink, (buttons & bit) ? QN_PEV_PAD_BUTTON_DOWN : QN_PEV_PAD_BUTTON_UP, (u8)b, 0, source);
  }
  sReportedButtons[source] = buttons;
  for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a) {
    if (axes[a] == sReportedAxes[source][a]) continue;
    sReportedAxes[source][a] = axes[a];
    Emit(sink, QN_PEV_PAD_AXIS, (u8)a, axes[a], source);
  }
}

void HandlePadEvent(const SDL_Event& e, QNPlatformEventSink sink) {
  if (!sPadsUp) return;
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED: {
      OpenPad* pad = OpenPadAt(e.cdevice.which);
      if (pad && !pad->announced) {
        pad->announced = true;
        Emit(sink, QN_PEV_PAD_ADDED, 0, 0, pad->isVirtual ? 1 : 0);
      }
      break;
    }
    case SDL_CONTROLLERDEVICEREMOVED:
      for (size_t i = 0; i < sPads.size(); ++i) {
        if (sPads[i].id != e.cdevice.which) continue;
        const int source = sPads[i].isVirtual ? 1 : 0;
        SDL_GameControllerClose(sPads[i].controller);
        sPads.erase(sPads.begin() + (long)i);
        if (e.cdevice.which == sVirtualId) sVirtualId = -1;
        // What it held is let go before it is gone.
        ReportMerged(sink, source);
        Emit(sink, QN_PEV_PAD_REMOVED, 0, 0, source);
        break;
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (OpenPad* pad = FindPad(e.cbutton.which)) {
        if (e.cbutton.button >= kPadButtons) break;
        const u32 bit = 1u << e.cbutton.button;
        pad->buttons = e.type == SDL_CONTROLLERBUTTONDOWN ? pad->buttons | bit : pad->buttons & ~bit;
        ReportMerged(sink, pad->isVirtual ? 1 : 0);
      }
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (OpenPad* pad = FindPad(e.caxis.which)) {
        if (e.caxis.axis >= SDL_CONTROLLER_AXIS_MAX) break;
        pad->axes[e.caxis.axis] = e.caxis.value;
        ReportMerged(sink, pad->isVirtual ? 1 : 0);
      }
      break;
    default:
      break;
  }
}

SDL_Joystick* VirtualJoystick() {
  OpenPad* pad = sVirtualId >= 0 ? FindPad(sVirtualId) : nullptr;
  return pad ? SDL_GameControllerGetJoystick(pad->controller) : nullptr;
}

SDL_GameController* VirtualController() {
  OpenPad* pad = sVirtualId >= 0 ? FindPad(sVirtualId) : nullptr;
  return pad ? pad->controller : nullptr;
}

}  // namespace

int QNPlatformPadAttachVirtual(void) {
  if (sVirtualId >= 0) return 1;
  if (!sPadsTried && sVideoUp) StartPads();
  if (!sPadsUp) {
    fprintf(stderr, "Quorin Engine: no virtual pad: game controllers are not available\n");
    return 0;
  }
  // The driver's pad plays while the window is unfocused (a virtual display
  // may have no window manager to give focus).
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                              SDL_CONTROLLER_BUTTON_MAX, 0);
  if (index < 0) {
    fprintf(stderr, "Quorin Engine: cannot attach the virtual pad: %s\n", SDL_GetError());
    return 0;
  }
  // Opened at once, so changes set before the next pump are not lost.
  OpenPad* pad = OpenPadAt(index);
  if (!pad) {
    SDL_JoystickDetachVirtual(index);
    return 0;
  }
  sVirtualId = pad->id;
  return 1;
}

void QNPlatformPadDetachVirtual(void) {
  if (sVirtualId < 0) return;
  const int index = DeviceIndexOf(sVirtualId);
  if (index >= 0) SDL_JoystickDetachVirtual(index);
}

void QNPlatformPadSetVirtualButton(int button, int down) {
  SDL_GameController* controller = VirtualController();
  SDL_Joystick* joystick = VirtualJoystick();
  if (!controller || !joystick || button < 0 || button >= kPadButtons) return;
  // Through the controller's own mapping: the raw input it reads as this button.
  const SDL_GameControllerButtonBind bind =
      SDL_GameControllerGetBindForButton(controller, (SDL_GameControllerButton)button);
  if (bind.bindType == SDL_CONTROLLER_BINDTYPE_BUTTON)
    SDL_JoystickSetVirtualButton(joystick, bind.value.button, down ? 1 : 0);
  else if (bind.bindType == SDL_CONTROLLER_BINDTYPE_AXIS)
    SDL_JoystickSetVirtualAxis(joystick, bind.value.axis, down ? SDL_JOYSTICK_AXIS_MAX : 0);
}

void QNPlatformPadSetVirtualAxis(int axis, s32 value) {
  SDL_GameController* controller = VirtualController();
  SDL_Joystick* joystick = VirtualJoystick();
  if (!controller || !joystick || axis < 0 || axis >= SDL_CONTROLLER_AXIS_MAX) return;
  const SDL_GameControllerButtonBind bind =
      SDL_GameControllerGetBindForAxis(controller, (SDL_GameControllerAxis)axis);
  const Sint16 v = (Sint16)(value < -32768 ? -32768 : value > 32767 ? 32767 : value);
  if (bind.bindType == SDL_CONTROLLER_BINDTYPE_AXIS)
    SDL_JoystickSetVirtualAxis(joystick, bind.value.axis, v);
  else if (bind.bindType == SDL_CONTROLLER_BINDTYPE_BUTTON)
    SDL_JoystickSetVirtualButton(joystick, bind.value.button, v > SDL_JOYSTICK_AXIS_MAX / 2);
}

void QNPlatformWarpPointer(s32 x, s32 y) {
  if (sWindow) SDL_WarpMouseInWindow(sWindow, x, y);
}
