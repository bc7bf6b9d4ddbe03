// libFuzzer target: the test driver's script parser and its number reader.
// Whatever the text, parsing ends with an error or with events whose
// numbers are in range and in frame order.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "devtools/DriverScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  long n = 0;
  if (ParseDriverNumber(text, -kMaxDriverFrame, kMaxDriverFrame, &n) &&
      (n < -kMaxDriverFrame || n > kMaxDriverFrame))
    __builtin_trap();

  std::istringstream in(text);
  std::vector<ScriptEvent> events;
  std::string error;
  if (!ParseScript(in, &events, &error)) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  long last = 0;
  for (const ScriptEvent& e : events) {
    // A click's release is the only event one past the highest frame.
    if (e.frame < last || e.frame < 0 || e.frame > kMaxDriverFrame + 1) __builtin_trap();
    if (e.kind == ScriptEvent::KEY && (e.a < 0 || e.a > 255 || (e.b != 0 && e.b != 1)))
      __builtin_trap();
    last = e.frame;
  }
  return 0;
}
