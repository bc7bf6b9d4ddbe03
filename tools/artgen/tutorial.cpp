// Tutorial pages: general_tutorial_01.png .. general_tutorial_12.png (one
// 400 x 200 page each) and general_tutorial.png (the 12 x 4 strip of page
// icons).
#include "kit.h"
