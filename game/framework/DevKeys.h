// Developer keys and captions: the shortcuts that hit either base, add money
// or a kid, start locked levels and quit the tutorial, and the blue help
// lines on the menus. Players never get them; `vexmire --dev-keys` turns
// them on.
#ifndef VEXMIRE_DEV_KEYS_H
#define VEXMIRE_DEV_KEYS_H

#include <cstdint>

extern bool gDevKeys;

// True when the developer keys are on and `key` was pressed this frame.
bool DevKeyTriggered(uint32_t key);

#endif
