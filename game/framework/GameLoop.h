// Start-up, the screen loop and the frame loop (with the modal overlay
// loop), and shut-down. The developer tools take part through the hooks of
// framework/DevTools.h.
#ifndef VEXMIRE_GAME_LOOP_H
#define VEXMIRE_GAME_LOOP_H

#include <cstdint>

// How RunGame starts the game; the defaults are the game as it ships. The
// developer options (devtools/TestDriver.h) extend these.
struct RunOptions {
  bool windowed = false;
  long startScreen = -1;  // -1: the first splash screen
  // No window, no pictures, no drawing: the screens' updates only.
  bool headless = false;
  // Draw and present only the frames the developer tools ask for.
  bool drawOnlyScreenshots = false;
  // Draw everything and send every value again (picture comparisons).
  bool noDrawShortcuts = false;
  // Profile slot 1..3 opened at start; 0: none.
  long profileSlot = 0;
  // The developer keys and help captions (framework/DevKeys.h).
  bool devKeys = false;
};

// What the loops need from the engine, so tests can run them without a
// window. Defaults to the engine's own calls.
struct LoopPlatform {
  void (*frameStart)();
  void (*inputUpdate)();
  void (*frameEnd)();
  int (*windowExists)();
  void (*cursorPosition)(int32_t* x, int32_t* y);
  void (*audioUpdate)();
};
extern LoopPlatform gLoopPlatform;
LoopPlatform EngineLoopPlatform();

// The whole program: start-up, loops, shut-down. Returns the exit status.
int RunGame(const RunOptions& options);

// Start-up pieces, in the order RunGame calls them.
void GlobalSetup();
void SingletonSetup();
// Shut-down pieces, in order.
void GlobalTeardown();
void SingletonTeardown();

// The outer loop over screen visits, from the current state until the
// window closes or GS_QUIT is reached.
void RunMainLoop();
// Runs overlay runs while the current state is GS_OVERLAY.
void RunOverlayLoop();
// gCursor from the cursor's client position.
void UpdateCursor();

// Seconds from entering RunGame to the end of the first presented frame
// (0 until then).
extern double gStartupSeconds;

// True for the whole of a run without a window (RunOptions::headless).
extern bool gHeadless;

#endif
