// Looks of the granny and kid kinds, shared by the sheets, buttons, cards
// and tutorial pages.
#pragma once

#include "kit.h"

namespace art {

Look grannyLook(int kind);  // 0..8: Shooter, Tank, Speed, Saboteur, Slow, Bruiser, Stun, Heal, Buff
Look kidLook(int kind);     // 0..9, 9 = Big Bob
// One walk frame (0..7) in a square cell of width cellW.
void drawSoldierCell(cairo_t* cr, const Look& L, int frame, double cellW, bool faceLeft, int kind,
                     bool granny);
void grannyButtonFace(cairo_t* cr, int kind, double w, double h, State st);

extern const int kGrannyPrice[9];
extern const char* kGrannyName[9];
extern const Color kGrannyColor[9];

}  // namespace art
