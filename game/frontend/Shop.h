// The shop: stars won in battle buy two steps of ten upgrades (one per
// granny kind, plus the money rate), as the shop's table says
// (battle/ShopTable.h). Every purchase is saved at once.
#ifndef VEXMIRE_SHOP_H
#define VEXMIRE_SHOP_H

#include <string>

#include "battle/ShopTable.h"

// Buys step 2 of upgrade kind 0..9 when step 1 is bought and two stars are
// left; prints "Insufficient Stars" with fewer. Saves unless refused (an
// unknown kind changes and saves nothing).
void UpgradeToStep2(int kind);

// The stars-left number drawn on the shop's star plate.
std::string StarsLeftText();

#endif
