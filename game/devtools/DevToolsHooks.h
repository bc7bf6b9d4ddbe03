// The developer tools as the game's loop sees them (framework/DevTools.h):
// the test driver's frame end, drawing choice, seed, close request and
// traces, the headless run and the frame-time report.
#ifndef VEXMIRE_DEV_TOOLS_HOOKS_H
#define VEXMIRE_DEV_TOOLS_HOOKS_H

#include "framework/DevTools.h"

DevTools DriverTools();

// Puts DriverTools() into gDevTools; the program calls it once, before the
// driver starts.
void InstallDevTools();

#endif
