// The whole-game test driver: command-line options (all off by default) to
// run windowed, on a fixed 1/60 s step with the virtual engine clock, with a
// fixed random seed, for a number of frames, fed by a script of timed key
// and mouse input, writing screenshots at given frames and a copy of the
// console output to a file. The same options give the same run, frame for
// frame. A run that could not do what its options asked ends with a non-zero
// exit status and says why.
#ifndef VEXMIRE_TEST_DRIVER_H
#define VEXMIRE_TEST_DRIVER_H

#include <cstdint>
#include <string>
#include <vector>

#include "devtools/DriverScript.h"
#include "framework/GameLoop.h"

// The loop's own options (windowed, startScreen, headless,
// drawOnlyScreenshots, noDrawShortcuts, profileSlot, devKeys) and the
// driver's.
struct DriverOptions : RunOptions {
  bool help = false;
  bool version = false;
  bool fixedStep = false;
  bool hasSeed = false;
  uint32_t seed = 0;
  long frames = -1;  // -1: until the game ends
  std::string script;
  std::string log;
  struct Shot {
    long frame;
    std::string path;
  };
  std::vector<Shot> screenshots;
  bool traceInput = false;
  long traceCursorEvery = 0;  // 0: off
  // Print the screens' update and draw times every few seconds.
  bool frameTimes = false;
  // Play in real time on the fixed step and write the input taken to FILE.
  std::string record;
  // Built-in player strategy (AutoPlayer.h); empty: none.
  std::string autoplay;
  // The whole game from a new profile with that strategy (Campaign.h), up
  // to the level campaignUntil.
  std::string campaign;
  long campaignUntil = 10;
  // Crash on purpose at the end of this frame (the crash report's test);
  // -1: never. Not in --help: no player needs it.
  long crashAtFrame = -1;
  // True when any option was given.
  bool active = false;
};

extern const char* const kDriverUsage;

// False with a message for an unknown option or a bad value. --help (or -h)
// anywhere sets `help`, and --version anywhere `version`; either wins over
// everything else (help first).
bool ParseDriverOptions(int argc, char** argv, DriverOptions* out, std::string* error);

// Applies the options that must precede start-up (fixed step, console copy)
// and loads the script. False with a message when the script cannot be
// read, names a frame the run will never reach, or the log cannot be made.
bool TestDriverStart(const DriverOptions& options, std::string* error);
// Called by every screen and overlay frame just before its frame end:
// screenshots of this frame, traces, the script's events, the frame limit.
void TestDriverBeforeFrameEnd();
// Frames ended so far.
long TestDriverFrame();
// Whether --trace-input is on (what the game does with input is printed too).
bool TestDriverTracesInput();
// The seed the run uses (--seed, a replayed recording's, or the one a
// recording picked); false when the game seeds itself.
bool TestDriverSeed(uint32_t* seed);
// Called once the input system runs, before the first frame: a replayed
// recording's cursor goes where the recording's started.
void TestDriverSystemStarted();
// Whether the current frame is drawn and presented.
bool TestDriverDrawsFrame();
// Ends the run after this frame, window or not.
void TestDriverRequestClose();
// True once a close was requested (the headless run's "window closed").
bool TestDriverCloseRequested();
// Prints the frame count (when active) and every request the run could not
// carry out; returns 0, or 1 when there was any.
int TestDriverStop();

#endif
