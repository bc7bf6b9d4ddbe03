// The blue help lines the menu screens print over their pictures.
#ifndef VEXMIRE_CAPTIONS_H
#define VEXMIRE_CAPTIONS_H

#include <cstdint>

#include "framework/FontSet.h"

// Ordinary blending, the colour program, white tint, no texture, full
// opacity: the state text is drawn in after the World's sprites.
void ResetTextState();

// ResetTextState, then `text` in the thin 16-pixel font at
// (-300, y), in blue.
void PrintCaption(const char* text, int32_t y);
// PrintCaption of a developer's help line: only with the developer keys on
// (the screens' back buttons and keys say the same to players).
void PrintDebugCaption(const char* text, int32_t y);

#endif
