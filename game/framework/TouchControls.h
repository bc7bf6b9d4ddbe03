// Touch gestures on the battlefield: a one-finger drag moves the view with
// the finger, a pinch zooms in notches within the camera's limits. Taps
// are left clicks already (the engine's input makes them so).
#ifndef VEXMIRE_TOUCH_CONTROLS_H
#define VEXMIRE_TOUCH_CONTROLS_H

#include <cstdint>

// After each frame's input on a battle screen (levels 0 .. 10).
void HandTouchToCamera(uint32_t screen);

#endif
