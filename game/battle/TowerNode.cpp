#include "battle/TowerNode.h"

#include "battle/Level.h"
#include "framework/GameClock.h"
#include "framework/ObjectFactory.h"
#include "framework/World.h"

namespace {
constexpr double kRebuildSeconds = 30.0;
}

TowerNode::TowerNode(float x, float y, int towerType_)
    : GameObject(x, y, SIDE_KID, 100.0f, 100.0f, OC_TOWER_NODE, OT_TOWER_NODE),
      towerType(towerType_) {
  frameStep = 0.25f;
}

void TowerNode::Build() {
  visible = false;
  CreateObject(static_cast<ObjectType>(towerType), pos.x, pos.y);
  state = NODE_BUILT;
}

void TowerNode::Update() {
  if (state == NODE_FREE) {
    rebuilding = true;
    rebuildTimer += gClock ? gClock->Delta() : 0.0f;
  }
  if (!rebuilding || rebuildTimer < kRebuildSeconds) return;
  if (state != NODE_BUILT) Build();
  rebuildTimer = 0.0;
  rebuilding = false;
}

void BuildKidTowers() {
  if (!gLevel) return;
  for (TowerNode* node : gLevel->kidTowerNodes) {
    if (node->state != NODE_BUILT) node->Build();
  }
}

void ResetNode(float x, float y) {
  for (TowerNode* node : gWorld->towerNodes) {
    if (node->pos.x != x || node->pos.y != y) continue;
    if (node->state != NODE_FREE) {
      node->texOffset = 0.0f;
      node->state = NODE_FREE;
    }
    node->visible = true;
    return;
  }
}
