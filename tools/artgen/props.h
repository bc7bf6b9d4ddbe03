// Small props shared by the soldiers (in hand), their projectiles and the UI
// icons. Each draws centred on (x, y) within radius r, outline included.
#pragma once

#include "kit.h"

namespace art {

void propCookie(cairo_t* cr, double x, double y, double r);
void propBall(cairo_t* cr, double x, double y, double r);
void propNinjaStar(cairo_t* cr, double x, double y, double r);
void propBook(cairo_t* cr, double x, double y, double r);
void propCat(cairo_t* cr, double x, double y, double r, bool flying);
void propZzz(cairo_t* cr, double x, double y, double r);
void propToiletRoll(cairo_t* cr, double x, double y, double r);
void propDentures(cairo_t* cr, double x, double y, double r);
void propPillow(cairo_t* cr, double x, double y, double r, Color c = hex(0xbfe0ff));
void propCake(cairo_t* cr, double x, double y, double r);
void propToyCar(cairo_t* cr, double x, double y, double r);
void propBroccoli(cairo_t* cr, double x, double y, double r);
void propFart(cairo_t* cr, double x, double y, double r);
void propBone(cairo_t* cr, double x, double y, double r);
void propMud(cairo_t* cr, double x, double y, double r);
void propStun(cairo_t* cr, double x, double y, double r);
void propHeal(cairo_t* cr, double x, double y, double r);
void propPow(cairo_t* cr, double x, double y, double r);
void propRollingPin(cairo_t* cr, double x, double y, double r);
void propMegaphone(cairo_t* cr, double x, double y, double r);
void propHandbag(cairo_t* cr, double x, double y, double r);
void propSlingshot(cairo_t* cr, double x, double y, double r);

// A whole tower in its 100 x 100 box (ground at y 90); frame 0..2.
void grannyTowerPicture(cairo_t* cr, int kind, int frame);
void kidTowerPicture(cairo_t* cr, int kind, int frame);
extern const int kTowerPrice[5];
extern const char* kTowerName[5];

// Outline width used by props: a fraction of r, never under one device pixel.
double propLine(cairo_t* cr, double r);

}  // namespace art
