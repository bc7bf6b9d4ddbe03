#include "battle/Soldier.h"

#include "framework/GameClock.h"
#include "framework/World.h"

Soldier::Soldier(float speed_, int role_, int hp_, int bounty_, int damage_,
                 float attackCooldown_, float reach, int32_t side_, float x, float y,
                 float width, float height, int32_t type_)
    : Combatant(hp_, bounty_, damage_, attackCooldown_, reach, side_, x, y, width, height,
                OC_SOLDIER, type_),
      speed(speed_),
      velocity{speed_, speed_},
      role(role_) {
  if (gWorld) {
    const auto& paths = gWorld->paths;
    const long n = static_cast<long>(paths.size());
    const long first = (side == SIDE_GRANNY) ? 1 : n - 2;
    if ((side == SIDE_GRANNY || side == SIDE_KID) && first >= 0 && first < n) {
      waypoint = paths[static_cast<size_t>(first)];
    }
  }
}

void Soldier::Draw() {
  DrawSprite();
  const float dt = gClock ? gClock->Delta() : 0.0f;
  frameTimer -= dt;
  if (frameTimer < 0.0f) {
    texOffset += frameStep;
    frameTimer = 0.05f;
  }
  if (texOffset >= 1.0f) texOffset = 0.0f;
}
