/*
 * Turns a level's table row into World objects. ParseRoad splits the road string on whitespace and
 * reads each token into a direction and a picture, expanding its repeat count. LayRoad lays the
 * resulting pieces in order with AddPathNode and then orients them. Tower places are a road node
 * index plus an offset, so LayTowerPlaces needs the road already in gWorld->paths and gLevel
 * already built, since each kid tower node and build spot is filed both in the World and in a list
 * on gLevel. An unknown level number or an unreadable road token throws instead of laying
 * anything.
 */
#include "battle/LevelLayouts.h"

#include <cstdlib>
#include <sstream>
#include <stdexcept>

#include "battle/BattleButtons.h"
#include "battle/Level.h"
#include "battle/Path.h"
#include "battle/TowerNode.h"
#include "framework/Button.h"
#include "framework/World.h"

namespace {

// Kid tower types, short for the table.
constexpr int32_t kSingle = OT_KID_TOWER_SINGLE;
constexpr int32_t kAoe = OT_KID_TOWER_AOE;
constexpr int32_t kSlow = OT_KID_TOWER_SLOW;
constexpr int32_t kPoison = OT_KID_TOWER_POISON;
constexpr int32_t kAoeBig = OT_KID_TOWER_AOE_BIG;

// clang-format off
const LevelLayout kLayouts[LEVEL_COUNT] = {
    // 0: the tutorial battle
    {"RSx4 RC US UC RSx5",
     {{5, -100, 0}},
     {{{8, 0, -100}, kSingle}},
     0, OT_NODE_BUTTON_1, 1},
    // 1
    {"DSx2 DC RSx4 RC USx3 UC RSx4 RC DSx2",
     {{3, 0, 100}, {6, 0, 100}},
     {{{12, 0, -100}, kSingle}, {{15, 0, -100}, kSingle}},
     0, OT_NODE_BUTTON_1, 2},
    // 2
    {"DSx2 DC RSx3 RC USx3 UC RSx3 RC DSx3 DC RSx3 RC USx2",
     {{3, 0, 100}, {5, 0, 100}, {11, 0, -100}},
     {{{13, 0, -100}, kSingle}, {{19, 0, 100}, kSingle}, {{21, 0, 100}, kSingle}},
     0, OT_NODE_BUTTON_1, 2},
    // 3
    {"RSx2 RC US UC RSx2 RC DS DC LC DS DC RSx3 RC US UC RSx3",
     {{1, 0, 100}, {5, 0, -100}, {6, 0, -100}},
     {{{13, 0, 100}, kAoe}, {{17, -100, 0}, kSingle}, {{17, 100, 0}, kSingle}},
     0, OT_NODE_BUTTON_2, 4},
    // 4
    {"USx2 UC RSx2 RC DSx4 DC RS RC USx4 UC RS RC DSx4 DC RSx2 RC USx2",
     {{4, 0, -100}, {8, 100, 0}, {9, 100, 0}},
     {{{15, 100, 0}, kPoison}, {{16, 100, 0}, kAoe}, {{23, 100, 0}, kSingle}},
     0, OT_NODE_BUTTON_3, 5},
    // 5: two kid places share (1000, 50)
    {"DSx2 DC RSx4 RC DS DC LS LC USx3 UC RSx5 RC USx3 UC LS LC DS DC RSx4 RC DSx2",
     {{14, -100, 0}, {14, 100, 0}, {10, 0, 100}},
     {{{22, -100, 0}, kPoison}, {{22, 100, 0}, kSlow}, {{30, 0, 100}, kAoeBig},
      {{32, 0, -100}, kSingle}},
     0, OT_NODE_BUTTON_3, 7},
    // 6
    {"RSx4 RC US UC LS LC DSx3 DC RSx3 RC USx3 UC RSx3 RC DSx3 DC LS LC US UC RSx4",
     {{3, 0, 100}, {13, 0, 100}, {15, 0, 100}},
     {{{21, 0, -100}, kPoison}, {{25, -100, 0}, kSlow}, {{25, 100, 0}, kAoe},
      {{29, 0, 100}, kAoeBig}},
     0, OT_NODE_BUTTON_3, 7},
    // 7: the first kid place is laid before the build spots
    {"RSx6 RC DS DC LS LC USx3 UC RSx3 RC DSx5 DC LSx5 LC USx7 UC RSx7 RC DSx3 DC RSx2",
     {{13, 100, 0}, {23, -100, 0}, {29, 0, 100}},
     {{{5, 0, -100}, kAoeBig}, {{17, 0, -100}, kAoe}, {{37, 100, 0}, kSlow},
      {{45, 0, -100}, kSingle}},
     1, OT_NODE_BUTTON_4, 9},
    // 8
    {"USx2 UC RSx3 RC US UC LS LC DSx3 DC RS RC DSx3 DC LS LC US UC RSx7 RC DS DC LS LC "
     "USx3 UC RS RC USx3 UC LS LC DS DC RSx3 RC DSx2",
     {{5, 0, 100}, {15, 0, 100}, {21, 0, 100}, {25, 0, 100}},
     {{{28, 0, 100}, kSingle}, {{35, 0, 100}, kSlow}, {{31, 0, 100}, kAoe},
      {{51, 0, -100}, kPoison}, {{43, 100, 0}, kAoeBig}, {{51, 0, 100}, kSingle}},
     0, OT_NODE_BUTTON_4, 9},
    // 9
    {"USx2 UC LSx2 LC DSx5 DC RSx6 RC USx5 UC LS LC DS DC RSx3 RC US UC RSx3 RC US UC LS LC "
     "DSx7 DC RS RC USx3 UC RSx2",
     {{4, 0, -100}, {17, 0, 100}, {29, 0, 100}},
     {{{35, 0, -100}, kAoe}, {{37, 0, 100}, kAoeBig}, {{48, 100, 0}, kSingle},
      {{49, 100, 0}, kPoison}, {{55, 100, 0}, kSlow}},
     0, OT_NODE_BUTTON_4, 9},
    // 10
    {"RSx6 RC DS DC RS RC USx3 UC RSx3 RC US UC LS LC DSx9 DC LS LC US UC RSx5 RC US",
     {{1, 0, 100}, {1, 0, -100}, {3, 0, 100}, {3, 0, -100}},
     {{{7, 100, 0}, kAoe}, {{7, -100, 0}, kSlow}, {{13, 100, 0}, kSlow},
      {{17, 0, 100}, kAoeBig}, {{29, 100, 0}, kSingle}, {{33, 0, 100}, kPoison}},
     0, OT_NODE_BUTTON_4, 9},
};
// clang-format on

bool DirectionOf(char letter, int* direction) {
  // Only the four capital letters are accepted; for any other letter direction is left untouched
  // and the caller rejects the token.
  switch (letter) {
    case 'U': *direction = DIR_UP; return true;
    case 'D': *direction = DIR_DOWN; return true;
    case 'L': *direction = DIR_LEFT; return true;
    case 'R': *direction = DIR_RIGHT; return true;
    default: return false;
  }
}

// S gives the straight picture and C the corner picture; lower case or any other letter fails the
// token.
bool PictureOf(char letter, int32_t* picture) {
  switch (letter) {
    case 'S': *picture = OT_PATH_0; return true;
    case 'C': *picture = OT_PATH_1; return true;
    default: return false;
  }
}

// "RS", "RC" or "RSx4": one piece and its repeat count.
bool ParseToken(const std::string& token, RoadPiece* piece, int* count) {
  // A token shorter than two characters cannot hold both a direction and a picture.
  if (token.size() < 2) return false;
  if (!DirectionOf(token[0], &piece->direction) || !PictureOf(token[1], &piece->picture))
    return false;
  *count = 1;
  if (token.size() == 2) return true;
  // After the two letters only an "x" followed by at least one more character is allowed, so "RS"
  // is one piece but "RSx" or "RSy" fails.
  if (token[2] != 'x' || token.size() == 3) return false;
  char* end = nullptr;
  // For "RSx4", strtol reads 4 from the text after the x and leaves end on the terminator, so
  // count becomes 4. "RSx4a" fails because end stops at 'a', "RSx0" and "RSx-2" fail the lower
  // bound, and counts above 1000 are refused.
  const long n = std::strtol(token.c_str() + 3, &end, 10);
  if (*end != '\0' || n < 1 || n > 1000) return false;
  *count = static_cast<int>(n);
  return true;
}

// The tower type comes from the place itself, so each kid node is built with the type its row
// lists.
void AddKidNode(const KidTowerPlace& place) {
  const QNVec2 at = PlacePosition(place.at);
  auto* node = new TowerNode(at.x, at.y, place.towerType);
  gLevel->kidTowerNodes.push_back(node);
  gWorld->Add(node);
}

// Every build spot of a level gets the row's single nodeButtonType.
void AddNodeButton(const TowerPlace& place, int32_t type) {
  const QNVec2 at = PlacePosition(place);
  auto* button = new TowerNodeButton(at.x, at.y, 30.0f, 30.0f, type, 0.25f, 0.0f);
  gLevel->towerButtons.push_back(button);
  gWorld->Add(button);
}

}  // namespace

// Anything outside 0 .. LEVEL_COUNT - 1 throws std::out_of_range with the number in the message.
const LevelLayout& LevelLayoutFor(int levelNumber) {
  if (levelNumber < 0 || levelNumber >= LEVEL_COUNT)
    throw std::out_of_range("LevelLayoutFor: no level " + std::to_string(levelNumber));
  return kLayouts[levelNumber];
}

// Out is cleared first, and a null road reads as empty and yields true with no pieces. On a bad
// token, the pieces of earlier tokens stay in out and error names the token: "RSx4 RQ" fails on
// "RQ" after four pieces.
bool ParseRoad(const char* road, std::vector<RoadPiece>* out, std::string* error) {
  out->clear();
  std::istringstream in(road ? road : "");
  std::string token;
  while (in >> token) {
    RoadPiece piece{};
    int count = 0;
    if (!ParseToken(token, &piece, &count)) {
      *error = "bad road piece \"" + token + "\"";
      return false;
    }
    // A repeat count of n inserts n copies of the same piece, so "RSx4 RC" yields five pieces,
    // road nodes 0 to 4.
    out->insert(out->end(), count, piece);
  }
  return true;
}

// The whole string is parsed before any piece is laid, so an unreadable road throws
// std::invalid_argument with the parser's message and adds nothing to the World.
void LayRoad(const LevelLayout& layout) {
  std::vector<RoadPiece> pieces;
  std::string error;
  if (!ParseRoad(layout.road, &pieces, &error)) throw std::invalid_argument(error);
  for (const RoadPiece& piece : pieces) AddPathNode(piece.direction, piece.picture);
  // Orientation runs after the last piece because a corner's rotation depends on the direction of
  // the piece after it.
  OrientPathTiles();
}

// kidNodesFirst splits the kid places around the build spots: level 7 (value 1) files kid place 0,
// then its three build spots, then kid places 1 to 3, while the others (value 0) file every build
// spot first. The first loop also stops at the list size, and if kidNodesFirst is past it the last
// loop adds nothing.
void LayTowerPlaces(const LevelLayout& layout) {
  const size_t first = static_cast<size_t>(layout.kidNodesFirst);
  for (size_t i = 0; i < first && i < layout.kidNodes.size(); ++i) AddKidNode(layout.kidNodes[i]);
  for (const TowerPlace& place : layout.nodeButtons) AddNodeButton(place, layout.nodeButtonType);
  for (size_t i = first; i < layout.kidNodes.size(); ++i) AddKidNode(layout.kidNodes[i]);
}

// paths.at throws std::out_of_range for a node index past the laid road. On level 0, piece 0 sits
// half a tile right of the base at (50, 0), pieces 1 to 4 at x = 150 .. 450, piece 5 (US) at (450,
// 100), so the build spot {5, -100, 0} lands at (350, 100).
QNVec2 PlacePosition(const TowerPlace& place) {
  const QNVec2 node = gWorld->paths.at(static_cast<size_t>(place.node))->pos;
  return {node.x + place.dx, node.y + place.dy};
}
