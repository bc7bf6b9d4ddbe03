#include "battle/TowerNode.h"

TowerNode::TowerNode(float x, float y, int towerType_)
    : GameObject(x, y, SIDE_KID, 100.0f, 100.0f, OC_TOWER_NODE, OT_TOWER_NODE),
      towerType(towerType_) {
  frameStep = 0.25f;
}
