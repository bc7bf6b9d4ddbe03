/*
 * Plots go from NODE_NEW to NODE_BUILT through Build. A falling tower calls Reset, after which
 * Update counts 30 seconds of game time before building again.
 */
#include "battle/TowerNode.h"

#include "battle/Level.h"
#include "battle/Tower.h"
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
  const size_t before = gWorld->towers.size();
  CreateObject(static_cast<ObjectType>(towerType), pos.x, pos.y);
  // Links the plot only if CreateObject grew the towers list, taking the newest tower as the one
  // raised.
  if (gWorld->towers.size() > before) gWorld->towers.back()->node = this;
  state = NODE_BUILT;
}

void TowerNode::Reset() {
  if (state != NODE_FREE) {
    texOffset = 0.0f;
    state = NODE_FREE;
  }
  visible = true;
}

void TowerNode::Update() {
  if (state == NODE_FREE) {
    // rebuilding latches on; the timer counts only while the plot is free.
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
    node->Reset();
    return;
  }
}
