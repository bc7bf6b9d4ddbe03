#include "battle/Tower.h"

#include "framework/GameClock.h"

Tower::Tower(int towerKind_, int hp_, int bounty_, int damage_, float attackCooldown_,
             float reach, int32_t side_, float x, float y, float width, float height,
             int32_t type_)
    : Combatant(hp_, bounty_, damage_, attackCooldown_, reach, side_, x, y, width, height,
                OC_TOWER, type_),
      towerKind(towerKind_) {
  texOffset = 0.0f;
  frameTimer = 1.0f;
  frameStep = 0.25f;
}

void Tower::DrawTower() {
  DrawSprite();
  if (firing) {
    frameTimer -= gClock ? gClock->Delta() : 0.0f;
    if (frameTimer < 0.0f) {
      texOffset += frameStep;
      frameTimer = 1.0f;
    }
    if (texOffset > 0.5f) texOffset = 0.0f;
  } else {
    texOffset = (hp < maxHp / 2) ? 0.75f : 0.0f;
  }
}

Single_Target::Single_Target(int, int bounty_, int, float attackCooldown_, float reach,
                             int32_t side_, float x, float y, float width, float height,
                             int32_t type_)
    : Tower(TOWER_SINGLE_TARGET, 35, bounty_, 5, attackCooldown_, reach, side_, x, y,
                width, height, type_) {}

AreaOfEffect::AreaOfEffect(int hp_, int bounty_, int damage_, float attackCooldown_,
                           float reach, int32_t side_, float x, float y, float width,
                           float height, int32_t type_)
    : Tower(TOWER_AREA_OF_EFFECT, hp_, bounty_, damage_, attackCooldown_, reach, side_, x,
                y, width, height, type_) {}

SlowDown::SlowDown(int hp_, int bounty_, int, float attackCooldown_, float reach, int32_t side_,
                   float x, float y, float width, float height, int32_t type_)
    : Tower(TOWER_SLOW_DOWN, hp_, bounty_, 5, attackCooldown_, reach, side_, x, y, width,
                height, type_) {}

Poison::Poison(int hp_, int bounty_, int, float attackCooldown_, float reach, int32_t side_,
               float x, float y, float width, float height, int32_t type_)
    : Tower(TOWER_POISON, hp_, bounty_, 5, attackCooldown_, reach, side_, x, y, width,
                height, type_) {}
