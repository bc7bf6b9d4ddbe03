// Start-up, the screen loop and the frame loop (with the modal overlay
// loop), and shut-down.
#ifndef VEXMIRE_GAME_LOOP_H
#define VEXMIRE_GAME_LOOP_H

#include <cstdint>

struct DriverOptions;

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
int RunGame(const DriverOptions& options);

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

#endif
