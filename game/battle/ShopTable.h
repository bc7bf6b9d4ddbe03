// What the shop sells: ten columns, one per granny kind plus the money
// rate, each saying which profile value its two steps raise, the key that
// buys the next step, where the column stands, which button types sell its
// steps and which description panels they show on which side. The kind
// table reads a kind's upgrade steps from its column.
#ifndef VEXMIRE_SHOP_TABLE_H
#define VEXMIRE_SHOP_TABLE_H

#include <cstdint>

#include "framework/Profile.h"

struct ShopColumn {
  int Profile::*level;  // 0, 1 or 2 steps bought
  char key;             // the digit that buys the next step
  float x;              // column centre; step 1 at y -50, step 2 at y 50
  int32_t step1Type;    // button types, which also give the pictures
  int32_t step2Type;
  int32_t step1Panel;   // description panels' sprite slots (80 .. 91)
  int32_t step2Panel;
  float panelDx;        // panel centre from the button's: right (+) or left (-)
};

inline constexpr int kShopColumnCount = 10;
// Stars each step costs (index = step).
inline constexpr int kShopStepPrice[3] = {0, 1, 2};

// Left to right on screen.
extern const ShopColumn kShopColumns[kShopColumnCount];

// The step a shop button type sells, as the table's columns say: 1 for
// types 95..98, 2 for 99..105, 0 for any other type.
int ShopStepOf(int32_t type);
// The column a shop button of this type at this x belongs to, or null. A
// type that only one column uses needs no x (the saboteur's and money
// rate's step 1, and every step 2 but 101 and 103).
const ShopColumn* ShopColumnFor(int32_t type, float x);
// The description panel of a shop button of this type at this x, or slot -1
// for none. A step-2 button shows its panel wherever it stands (the columns
// that share its type share its panel); a step-1 type that several columns
// share shows one only at a column's x.
struct ShopPanel {
  int32_t slot;
  float dx;
};
ShopPanel ShopPanelFor(int32_t type, float x);
// Upgrade kind 0..9, in key order: money rate, shooter, tank, speed,
// saboteur, slow, bruiser, stun, heal, buff; null for any other value.
const ShopColumn* ShopColumnOfKind(int kind);
// The upgrade kind 0..9 a column sells.
int KindOfColumn(const ShopColumn& column);

#endif
