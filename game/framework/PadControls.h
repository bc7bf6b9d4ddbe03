// What a game controller does in this game beyond steering the cursor: its
// buttons stand in for the mouse button and keys, the d-pad picks soldiers
// in battle instead of moving the cursor, the right stick pans the camera.
#ifndef VEXMIRE_PAD_CONTROLS_H
#define VEXMIRE_PAD_CONTROLS_H

#include <cstdint>

// A = left click, B = Backspace (back), Start = P (pause), Back = Tab
// (speed), right shoulder = Up (zoom in), left shoulder = Down (zoom out).
void SetUpPadControls();

// Before each frame's input: the d-pad moves the cursor everywhere but on a
// running battle screen (levels 1 .. 10), where it picks the soldier.
void SetPadDpadRole(uint32_t screen, bool overlayOpen);

// After each frame's input: the right stick's lean (-1..1, y up, zero in
// its dead zone) handed to the camera.
void HandPadStickToCamera();

// A pad is plugged in.
bool PadInUse();

#endif
