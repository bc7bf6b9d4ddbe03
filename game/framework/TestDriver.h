// The whole-game test driver: command-line options (all off by default) to
// run windowed, on a fixed 1/60 s step with the virtual engine clock, with a
// fixed random seed, for a number of frames, fed by a script of timed key
// and mouse input, writing screenshots at given frames and a copy of the
// console output to a file. The same options give the same run, frame for
// frame.
#ifndef VEXMIRE_TEST_DRIVER_H
#define VEXMIRE_TEST_DRIVER_H

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

struct DriverOptions {
  bool windowed = false;
  bool fixedStep = false;
  bool hasSeed = false;
  uint32_t seed = 0;
  long frames = -1;  // -1: until the game ends
  long startScreen = -1;  // -1: the first splash screen
  std::string script;
  std::string log;
  struct Shot {
    long frame;
    std::string path;
  };
  std::vector<Shot> screenshots;
  // Print the screens' update and draw times every few seconds.
  bool frameTimes = false;
  // Draw everything and send every value again (picture comparisons).
  bool noDrawShortcuts = false;
  // True when any option was given.
  bool active = false;
};

// One scripted input. Events of frame n are handed to the engine at the end
// of frame n and are seen by the game's input from frame n + 1 on.
struct ScriptEvent {
  enum Kind { KEY, MOUSE, CLOSE };
  long frame;
  Kind kind;
  int32_t a;  // key code, or cursor x
  int32_t b;  // 1 down / 0 up, or cursor y
};

extern const char* const kDriverUsage;

// False with a message for an unknown option or a bad value.
bool ParseDriverOptions(int argc, char** argv, DriverOptions* out, std::string* error);

// Script lines, '#' starts a comment:
//   <frame> key <code> down|up     Windows virtual-key code, decimal or 0x..
//   <frame> mouse <x> <y>          cursor in window client pixels
//   <frame> click                  left button down, up the frame after
//   <frame> close                  as if the window were closed
// Events are kept in frame order (stable for equal frames).
bool ParseScript(std::istream& in, std::vector<ScriptEvent>* out, std::string* error);

// Applies the options that must precede start-up (fixed step, console copy)
// and loads the script. False with a message when the script or the log
// cannot be opened.
bool TestDriverStart(const DriverOptions& options, std::string* error);
// Called by every screen and overlay frame just before its frame end:
// screenshots of this frame, the script's events, the frame limit.
void TestDriverBeforeFrameEnd();
// Frames ended so far.
long TestDriverFrame();
// Prints the frame count (when active) and closes the console copy.
void TestDriverStop();

#endif
