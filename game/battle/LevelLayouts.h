// The maps of the eleven battles, one row per level: the road, the build
// spots offered to the player, the kids' tower places, the kind of build
// spot and how many soldier buttons are unlocked. The level screens lay a
// row out at Load; nothing else about a map lives anywhere else.
//
// Road notation: pieces separated by spaces, each a direction letter
// (U, D, L, R) and S (straight) or C (corner), optionally "xN" to repeat it
// N times: "RSx4 RC US" lays four straight pieces to the right, a corner,
// then one straight piece up. Piece k is road node k.
#ifndef VEXMIRE_LEVEL_LAYOUTS_H
#define VEXMIRE_LEVEL_LAYOUTS_H

#include <cstdint>
#include <string>
#include <vector>

#include "QNMath.h"

#define LEVEL_COUNT 11

// A tower place: road node plus offset (the node's position + (dx, dy)).
struct TowerPlace {
  int node;
  float dx;
  float dy;
};

// A kid tower place and the kid tower type it holds.
struct KidTowerPlace {
  TowerPlace at;
  int32_t towerType;
};

struct LevelLayout {
  const char* road;
  std::vector<TowerPlace> nodeButtons;
  std::vector<KidTowerPlace> kidNodes;
  // How many kid tower places are laid before the build spots (the rest
  // after them).
  int kidNodesFirst;
  int32_t nodeButtonType;  // OT_NODE_BUTTON_1 .. OT_NODE_BUTTON_4
  int soldierButtons;      // granny kinds unlocked, from the shooter on
};

// Row of level n (0 .. 10); any other n ends the process with the standard
// out-of-range report.
const LevelLayout& LevelLayoutFor(int levelNumber);

// One road piece: direction (DIR_UP ...) and picture (OT_PATH_0 / 1).
struct RoadPiece {
  int direction;
  int32_t picture;
};

// The pieces of a road in laying order; false with a message for a token it
// cannot read.
bool ParseRoad(const char* road, std::vector<RoadPiece>* out, std::string* error);

// Laying a row out, in the order the level Load uses: the road (one
// AddPathNode per piece, then OrientPathTiles) ...
void LayRoad(const LevelLayout& layout);
// ... and, once gLevel exists, the build spots (TowerNodeButton, 30 x 30,
// frame step 0.25, texBase 0) and the kid tower nodes in their order, each
// filed in the World and appended to the Level's list.
void LayTowerPlaces(const LevelLayout& layout);

// Where a place stands on the road laid in the World.
QNVec2 PlacePosition(const TowerPlace& place);

#endif
