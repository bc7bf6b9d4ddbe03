// One square piece of the road. The World keeps the pieces in laying order;
// a piece's index is its place in that list.
#ifndef VEXMIRE_PATH_H
#define VEXMIRE_PATH_H

#include "framework/GameObject.h"

enum {
  DIR_UP = 0,
  DIR_DOWN = 1,
  DIR_LEFT = 2,
  DIR_RIGHT = 3,
};

class Path : public GameObject {
 public:
  // picture: OT_PATH_0 (straight) or OT_PATH_1 (corner); 100 x 100, side 2,
  // category OC_PATH.
  Path(float x, float y, int32_t picture);

  // Pieces without a picture (the first and the last) are not drawn.
  void Draw() override;

  Path* prev = nullptr;
  int direction = 0;
  int index = 0;
  bool skippable = false;
};

class Soldier;

// Lays the next piece of the road (picture OT_PATH_0 or OT_PATH_1) one tile
// from the last in the given direction, and files it in the World.
void AddPathNode(int direction, int picture);
// Turns every piece to fit its own and its successor's direction.
void OrientPathTiles();
// One walking step of a soldier toward its waypoint, with arrival at a base.
void StepAlongPath(Soldier* soldier);
// Drains the movement queue from the back.
void RunMovePass();

#endif
