#include "battle/Path.h"

#include "framework/World.h"

Path::Path(float x, float y, int32_t picture)
    : GameObject(x, y, SIDE_NEUTRAL, 100.0f, 100.0f, OC_PATH, picture) {}

void Path::Draw() {
  if (texture) DrawSprite();
}

namespace {

// One tile (100 units) in a direction; any other value is no move at all.
bool TileStep(int direction, QNVec2* step) {
  switch (direction) {
    case DIR_UP: *step = {0.0f, 100.0f}; return true;
    case DIR_DOWN: *step = {0.0f, -100.0f}; return true;
    case DIR_LEFT: *step = {-100.0f, 0.0f}; return true;
    case DIR_RIGHT: *step = {100.0f, 0.0f}; return true;
    default: return false;
  }
}

// Rotation of a corner piece entered in direction d and left in e.
float CornerRotation(int d, int e) {
  if (d == DIR_DOWN && e == DIR_RIGHT) return 90.0f;
  if (d == DIR_DOWN && e == DIR_LEFT) return -180.0f;
  if (d == DIR_UP && e == DIR_LEFT) return -90.0f;
  if (d == DIR_RIGHT && e == DIR_UP) return 180.0f;
  if (d == DIR_RIGHT && e == DIR_DOWN) return -90.0f;
  if (d == DIR_LEFT && e == DIR_UP) return 90.0f;
  return 0.0f;
}

}  // namespace

void AddPathNode(int direction, int picture) {
  const int index = static_cast<int>(gWorld->paths.size());
  Path* prev = index > 0 ? gWorld->paths.back() : nullptr;
  QNVec2 step;
  const bool moves = TileStep(direction, &step);
  QNVec2 at = {0.0f, 0.0f};
  if (moves) {
    // The first piece stands half a tile from the grannies' base.
    at = prev ? QNVec2{prev->pos.x + step.x, prev->pos.y + step.y}
              : QNVec2{step.x * 0.5f, step.y * 0.5f};
  }
  Path* node = new Path(at.x, at.y, picture);
  if (!prev) node->texture = nullptr;  // the first piece is under the base
  node->prev = prev;
  node->direction = direction;
  node->index = index;
  node->skippable = prev && picture == OT_PATH_0 && direction == prev->direction;
  gWorld->Add(node);
}

void OrientPathTiles() {
  const auto& paths = gWorld->paths;
  for (size_t i = 0; i < paths.size(); ++i) {
    Path* node = paths[i];
    const int d = node->direction;
    if (node->type == OT_PATH_0) {
      if (d == DIR_LEFT || d == DIR_RIGHT) node->rotation = 90.0f;
    } else if (node->type == OT_PATH_1 && i + 1 < paths.size()) {
      // A corner with no successor has nothing to turn toward and stays.
      node->rotation = CornerRotation(d, paths[i + 1]->direction);
    }
  }
}
