// A kid tower plot: builds its tower when the battle starts and again
// 30 seconds of game time after it falls.
#ifndef VEXMIRE_TOWER_NODE_H
#define VEXMIRE_TOWER_NODE_H

#include "framework/GameObject.h"

enum {
  NODE_FREE = 0,   // tower fallen
  NODE_NEW = 1,    // before the battle starts
  NODE_BUILT = 3,  // tower standing
};

class TowerNode : public GameObject {
 public:
  // Sprite OT_TOWER_NODE, 100 x 100, side 1, category OC_TOWER_NODE,
  // frameStep 0.25, state NODE_NEW.
  TowerNode(float x, float y, int towerType);

  // Kid plots: the 30-second rebuild countdown after the tower fell.
  void Update() override;
  // Hides the plot and raises its tower, which remembers the plot.
  void Build();
  // The plot's tower fell: NODE_FREE (the countdown starts), shown again.
  void Reset();

  double rebuildTimer = 0.0;
  bool rebuilding = false;
  int state = NODE_NEW;
  int towerType = 0;
};

// Builds the tower of every kid node of the running Level not yet built.
void BuildKidTowers();
// Returns the first kid node standing exactly at (x, y) to NODE_FREE (for a
// kid tower that was not raised by a plot).
void ResetNode(float x, float y);

#endif
