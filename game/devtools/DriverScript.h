// The test driver's input script and its numbers: plain text parsing with
// no engine behind it, so it can be fuzzed on its own.
#ifndef VEXMIRE_DRIVER_SCRIPT_H
#define VEXMIRE_DRIVER_SCRIPT_H

#include <cstdint>
#include <istream>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

// The highest frame number a script, --frames or --screenshot may name
// (about 19 days at 60 frames per second).
constexpr long kMaxDriverFrame = 100000000;

// Bounds of a script: a recording holds a few short lines a frame, so an
// hour of play stays far below both.
constexpr size_t kMaxScriptLine = 4096;
constexpr size_t kMaxScriptBytes = size_t{64} << 20;

// One scripted input. Events of frame n are handed to the engine at the end
// of frame n and are seen by the game's input from frame n + 1 on.
struct ScriptEvent {
  enum Kind { KEY, MOUSE, CLOSE, PAD_BUTTON, PAD_AXIS, PAD_ATTACH, PAD_DETACH };
  long frame;
  Kind kind;
  int32_t a;  // key code, cursor x, or pad button or axis (game-controller order)
  int32_t b;  // 1 down / 0 up, cursor y, or the axis value
};

// Index of a game-controller button name (a, b, x, y, back, guide, start,
// leftstick, rightstick, leftshoulder, rightshoulder, dpup, dpdown, dpleft,
// dpright) or axis name (leftx, lefty, rightx, righty, triggerleft,
// triggerright), -1 for any other text.
int PadButtonIndex(const std::string& name);
int PadAxisIndex(const std::string& name);

// A whole number in decimal (an optional minus sign, then digits) or in
// hexadecimal after "0x"; a leading zero never means octal. False for any
// other text and for values outside [min, max]. The bounds and the reading
// are 64-bit everywhere: a `long` is 32 bits in the browser build, where
// 0xFFFFFFFF would not survive as a bound.
bool ParseDriverNumber(const std::string& text, int64_t min, int64_t max, int64_t* out);

// The same into a narrower variable; the range must fit its type (the
// browser build's option checks run every caller's range).
template <typename T>
bool ParseDriverNumber(const std::string& text, int64_t min, int64_t max, T* out) {
  static_assert(std::is_integral_v<T> && sizeof(T) <= sizeof(int64_t), "an integer out");
  int64_t value = 0;
  if (!ParseDriverNumber(text, min, max, &value)) return false;
  if (value < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
      (value > 0 && static_cast<uint64_t>(value) > static_cast<uint64_t>(std::numeric_limits<T>::max())))
    return false;
  *out = static_cast<T>(value);
  return true;
}

// Script lines, '#' starts a comment:
//   <frame> key <code> down|up     Windows virtual-key code, decimal or 0x..
//   <frame> mouse <x> <y>          cursor in view pixels: the game's 1200 x 600
//                                  picture, in a window of any size or full
//                                  screen
//   <frame> click                  left button down, up the frame after
//   <frame> close                  as if the window were closed
//   <frame> pad <button> down|up   a button of the driver's pad (by name)
//   <frame> pad <axis> <value>     an axis of it, -32768..32767
//   <frame> pad attach|detach      plug the pad in (a button or axis event
//                                  does that too) or pull it out
// Frames run 0..kMaxDriverFrame. Events are kept in frame order (stable for
// equal frames). False with "script line N: ..." for the first bad line,
// and for a line longer than kMaxScriptLine characters or a script of more
// than kMaxScriptBytes (each refused as soon as it is read that far).
bool ParseScript(std::istream& in, std::vector<ScriptEvent>* out, std::string* error);

// What a recording notes about its run in comment lines of its own
// ("# seed 1234", "# cursor 600 300"): the random seed, and where the
// pointer was when the game started (view pixels). Other comments and a
// value that does not read as a number are ignored.
struct ScriptHeader {
  bool hasSeed = false;
  uint32_t seed = 0;
  bool hasCursor = false;
  int32_t cursorX = 0;
  int32_t cursorY = 0;
};
ScriptHeader ReadScriptHeader(std::istream& in);

#endif
