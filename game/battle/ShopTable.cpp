#include "battle/ShopTable.h"

namespace {
// Panels open to the right of a button, in the last two columns to the left.
constexpr float kRight = 175.0f;
constexpr float kLeft = -175.0f;
}  // namespace

// clang-format off
const ShopColumn kShopColumns[kShopColumnCount] = {
    // level                          key  x        buttons     panels   side
    {&Profile::Shooter_Upgrade,    '2', -540.0f, 96, 99,     82, 85,  kRight},
    {&Profile::Tank_Upgrade,       '3', -420.0f, 95, 100,    80, 86,  kRight},
    {&Profile::Speed_Upgrade,      '4', -300.0f, 95, 101,    80, 87,  kRight},
    {&Profile::Saboteur_Upgrade,   '5', -180.0f, 97, 101,    84, 87,  kRight},
    {&Profile::Slow_Upgrade,       '6',  -60.0f, 96, 103,    82, 89,  kRight},
    {&Profile::Bruiser_Upgrade,    '7',   60.0f, 95, 103,    80, 89,  kRight},
    {&Profile::Stun_Upgrade,       '8',  180.0f, 96, 103,    82, 89,  kRight},
    {&Profile::Heal_Upgrade,       '9',  300.0f, 96, 102,    82, 88,  kRight},
    {&Profile::Buff_Upgrade,       '0',  420.0f, 95, 105,    81, 83,  kLeft},
    {&Profile::Money_Rate_Upgrade, '1',  540.0f, 98, 104,    91, 90,  kLeft},
};
// clang-format on

// The key order ('1' .. '9', '0') is the kind order.
int KindOfColumn(const ShopColumn& column) {
  return column.key == '0' ? 9 : column.key - '1';
}

int ShopStepOf(int32_t type) {
  for (const ShopColumn& column : kShopColumns) {
    if (column.step1Type == type) return 1;
    if (column.step2Type == type) return 2;
  }
  return 0;
}

// A type that sells one column's step only stands for that column wherever
// it is; a type shared by several columns is told apart by x.
const ShopColumn* ShopColumnFor(int32_t type, float x) {
  const int step = ShopStepOf(type);
  const ShopColumn* only = nullptr;
  int sellers = 0;
  for (const ShopColumn& column : kShopColumns) {
    const int32_t sells = step == 1 ? column.step1Type : column.step2Type;
    if (step == 0 || sells != type) continue;
    if (column.x == x) return &column;
    only = &column;
    ++sellers;
  }
  return sellers == 1 ? only : nullptr;
}

ShopPanel ShopPanelFor(int32_t type, float x) {
  const int step = ShopStepOf(type);
  const ShopColumn* column = ShopColumnFor(type, x);
  if (!column && step == 2) {
    for (const ShopColumn& c : kShopColumns) {
      if (c.step2Type == type) {
        column = &c;
        break;
      }
    }
  }
  if (!column) return {-1, 0.0f};
  return {step == 1 ? column->step1Panel : column->step2Panel, column->panelDx};
}

const ShopColumn* ShopColumnOfKind(int kind) {
  for (const ShopColumn& column : kShopColumns) {
    if (KindOfColumn(column) == kind) return &column;
  }
  return nullptr;
}
