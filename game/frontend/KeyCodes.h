// Key and mouse-button codes the menus and overlays read through the
// engine's input (Windows virtual-key numbering).
#ifndef VEXMIRE_KEY_CODES_H
#define VEXMIRE_KEY_CODES_H

#include <cstdint>

#include "QNInput.h"

inline constexpr uint32_t kMouseLeft = 0x01;
inline constexpr uint32_t kMouseRight = 0x02;
inline constexpr uint32_t kKeyBackspace = 0x08;
inline constexpr uint32_t kKeyEnter = 0x0D;
inline constexpr uint32_t kKeyEscape = 0x1B;
inline constexpr uint32_t kKeySpace = 0x20;
inline constexpr uint32_t kKey0 = 0x30;  // '1' .. '9' follow
inline constexpr uint32_t kKeyP = 0x50;
inline constexpr uint32_t kKeyS = 0x53;

// The digit key of d (0 .. 9).
constexpr uint32_t DigitKey(int d) { return kKey0 + static_cast<uint32_t>(d); }

// "Back" on a menu screen: Escape does what Backspace does. Released (or
// pressed) this frame, by the test each screen has always used.
inline bool BackReleased() {
  return QNInputCheckReleased(kKeyBackspace) || QNInputCheckReleased(kKeyEscape);
}
inline bool BackTriggered() {
  return QNInputCheckTriggered(kKeyBackspace) || QNInputCheckTriggered(kKeyEscape);
}

#endif
