// The developer tools' door into the game. The tools (game/devtools/: the
// test driver, its players and recorder, the headless run, the frame-time
// report) sit on a floor of their own beside battle and the front end; the
// game knows them only through these hooks, which the loop (its frames, the
// quit question, start-up and shut-down) and the battle's send and build
// traces call at fixed points of a run.
//
// The program installs the tools' hooks once, before the run starts
// (game/Main.cpp: InstallDevTools). Until then, and in tests that run the
// loop alone, every hook answers as the plain game does: each frame drawn,
// nothing given or traced, no seed, no close asked for. Those answers and
// gDevTools itself are the loop's (GameLoop.cpp), so this door includes
// nothing of the framework.
#ifndef VEXMIRE_DEV_TOOLS_H
#define VEXMIRE_DEV_TOOLS_H

#include <cstdint>

struct LoopPlatform;  // framework/GameLoop.h

// The points of a frame the loop passes, for timing what lies between.
enum class FrameMark { kUpdateBegin, kUpdateEnd, kDrawBegin, kDrawEnd, kFrameDone };

struct DevTools {
  // Once the input system runs, before the first frame.
  void (*systemStarted)();
  // The seed the run uses; false when the game seeds itself.
  bool (*seed)(uint32_t* seed);
  // Every frame (screen, overlay or quit question) just before its frame
  // end: screenshots, traces, the input given for the next frame, counting.
  void (*beforeFrameEnd)();
  // Whether the current frame is drawn and presented.
  bool (*drawsFrame)();
  // True once the tools asked the run to end (a windowless run's "window
  // closed").
  bool (*closeRequested)();
  // A point of the frame the loop has reached.
  void (*frameMark)(FrameMark mark);
  // Frames ended so far, and whether what the game does with input is
  // printed too.
  long (*frame)();
  bool (*tracesInput)();
  // A run without a window: starts the engine pieces it needs in place of
  // QNSysInit and gives the loop's calls; stopHeadless ends them.
  LoopPlatform (*startHeadless)();
  void (*stopHeadless)();
  // The loop's calls for a window that shows only the frames drawsFrame
  // names.
  LoopPlatform (*drawOnlySomeFrames)();
};

// The plain game's answers (and a windowless run that ends at once: without
// the tools nothing would drive it).
DevTools PlainGameTools();

extern DevTools gDevTools;

#endif
