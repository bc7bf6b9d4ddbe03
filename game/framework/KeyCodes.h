// Key and mouse-button codes the game reads through the engine's input
// (Windows virtual-key numbering). Every screen, the HUD, the pad's aliases
// and the developer tools take them from here.
#ifndef VEXMIRE_KEY_CODES_H
#define VEXMIRE_KEY_CODES_H

#include <cstdint>

#include "QNInput.h"

inline constexpr uint32_t kMouseLeft = 0x01;
inline constexpr uint32_t kMouseRight = 0x02;
inline constexpr uint32_t kKeyBackspace = 0x08;
inline constexpr uint32_t kKeyTab = 0x09;
inline constexpr uint32_t kKeyEnter = 0x0D;
inline constexpr uint32_t kKeyEscape = 0x1B;
inline constexpr uint32_t kKeySpace = 0x20;
inline constexpr uint32_t kKeyUp = 0x26;
inline constexpr uint32_t kKeyDown = 0x28;
inline constexpr uint32_t kKey0 = 0x30;  // '1' .. '9' follow
inline constexpr uint32_t kKeyA = 0x41;
inline constexpr uint32_t kKeyI = 0x49;
inline constexpr uint32_t kKeyM = 0x4D;
inline constexpr uint32_t kKeyN = 0x4E;
inline constexpr uint32_t kKeyP = 0x50;
inline constexpr uint32_t kKeyR = 0x52;
inline constexpr uint32_t kKeyS = 0x53;
inline constexpr uint32_t kKeyU = 0x55;
inline constexpr uint32_t kKeyY = 0x59;
inline constexpr uint32_t kKeyComma = 0xBC;      // ','
inline constexpr uint32_t kKeyBackquote = 0xC0;  // '`' on a US keyboard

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
