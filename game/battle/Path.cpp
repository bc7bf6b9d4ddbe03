#include "battle/Path.h"

#include <cmath>

#include "battle/Level.h"
#include "battle/Soldier.h"
#include "framework/GameClock.h"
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

namespace {

// Keeps a walking step from passing the waypoint on an axis: a long frame
// (a stall, a slow machine) would otherwise carry the walker past the
// arrival box and away on its old heading for ever.
float StepStoppingAt(float from, float delta, float stop) {
  const float to = from + delta;
  if (delta > 0.0f && from <= stop && to > stop) return stop;
  if (delta < 0.0f && from >= stop && to < stop) return stop;
  return to;
}

bool InArrivalBox(const Soldier* s, const Path* w) {
  return w->pos.x - 5.0f <= s->pos.x && s->pos.x <= w->pos.x + 5.0f &&
         w->pos.y - 5.0f <= s->pos.y && s->pos.y <= w->pos.y + 5.0f;
}

// A base hit's burst at the base and the rain above it.
void BaseHitEffects(float x, float y) {
  gWorld->StartEffect(x, y, FX_BASE_HIT, 100.0f, 0.3f);
  gWorld->StartEffect(x, y + 100.0f, FX_BASE_HIT_RAIN, 100.0f, 1.0f);
}

// The next node a walker stops at, skipping straight pieces laid in the
// same direction; the ends of the road are always stops.
Path* NextStop(int from, int dir) {
  const auto& paths = gWorld->paths;
  const int last = static_cast<int>(paths.size()) - 1;
  for (int j = from + dir; j >= 0 && j <= last; j += dir) {
    if (!paths[static_cast<size_t>(j)]->skippable || j == 0 || j == last) {
      return paths[static_cast<size_t>(j)];
    }
  }
  return nullptr;
}

// Arrival at the waypoint. False when the walker's step ends here (a base
// reached).
bool Arrive(Soldier* s) {
  s->headingSet = false;
  const int i = s->waypoint->index;
  const int last = static_cast<int>(gWorld->paths.size()) - 1;
  if (s->side == SIDE_GRANNY && i == last) {
    HitKidBase();
    if (gLevel) BaseHitEffects(gLevel->kidBase.x, gLevel->kidBase.y);
    gWorld->deadList.push_back(s);
    return false;
  }
  if (s->side == SIDE_KID && i == 0) {
    if (s->Has(KF_BOSS)) {
      BossReachedGrannyBase();
      return false;
    }
    HitGrannyBase();
    BaseHitEffects(0.0f, 0.0f);
    gWorld->deadList.push_back(s);
    return false;
  }
  Path* next = nullptr;
  if (s->side == SIDE_GRANNY) next = NextStop(i, +1);
  if (s->side == SIDE_KID) next = NextStop(i, -1);
  if (next) s->waypoint = next;
  return true;
}

// Velocity toward w: the major axis at full speed, the minor in proportion.
void ComputeHeading(Soldier* s, const Path* w) {
  const float dx = std::fabs(w->pos.x - s->pos.x);
  const float dy = std::fabs(w->pos.y - s->pos.y);
  const float v = s->speed;
  float vx = v, vy = v;
  if (dx == dy || dx == 0.0f || dy == 0.0f) {
    // both components v
  } else if (dx > dy) {
    vy = dy / (dx / v);
  } else {
    vx = dx / (dy / v);
  }
  const auto toward = [](float from, float to, float m) {
    return to > from ? m : (to < from ? -m : 0.0f);
  };
  s->velocity = {toward(s->pos.x, w->pos.x, vx), toward(s->pos.y, w->pos.y, vy)};
  s->headingSet = true;
}

}  // namespace

void StepAlongPath(Soldier* s) {
  Path* w = s->waypoint;
  if (!w) return;
  if (InArrivalBox(s, w)) {
    if (!Arrive(s)) return;
  } else {
    if (!s->headingSet) ComputeHeading(s, w);
    const float dt = gClock ? gClock->Delta() : 0.0f;
    s->pos.x = StepStoppingAt(s->pos.x, dt * s->velocity.x, w->pos.x);
    s->pos.y = StepStoppingAt(s->pos.y, dt * s->velocity.y, w->pos.y);
  }
  s->EndBuff();
}

void RunMovePass() {
  while (!gMoveQueue.empty()) {
    Combatant* c = gMoveQueue.back();
    StepAlongPath(static_cast<Soldier*>(c));
    gMoveQueue.pop_back();
  }
}
