// Stationary fighters beside the road, and the kids' tower plots.
#ifndef VEXMIRE_TOWER_H
#define VEXMIRE_TOWER_H

#include <cstdint>

#include "battle/Combatant.h"

class TowerNode;

enum {
  TOWER_SINGLE_TARGET = 0,
  TOWER_AREA_OF_EFFECT = 1,
  TOWER_SLOW_DOWN = 2,
  TOWER_POISON = 3,
};

class Tower : public Combatant {
 public:
  // Category OC_TOWER; towers keep the position they are given. Animation:
  // texOffset 0, frameTimer 1, frameStep 0.25.
  Tower(int towerKind, int hp, int bounty, int damage, float attackCooldown, float reach,
        int32_t side, float x, float y, float width, float height, int32_t type);

  int towerKind = 0;
  bool firing = false;
  float smokeTimer = 0.0f;
  // The kid plot this tower was raised on (null for granny towers). Two
  // plots may share a position, so a fall resets this one, not the first
  // plot found there.
  TowerNode* node = nullptr;

 protected:
  // The update shared by the four classes: destruction, the class's target
  // choice, the cooldown clock and the smoke of a damaged tower.
  void TowerStep();
  // Fills targets with what the class attacks; true when it found any.
  virtual bool ChooseTargets() { return false; }
  // Bounty, the node or build spot freed, removal and the crash.
  void Fall();
  // Draw shared by the four tower classes (a plain Tower keeps the common
  // draw): the sprite, then the firing or damaged frame.
  void DrawTower();
};

// Always 35 hit points and damage 5, whatever is passed.
class Single_Target : public Tower {
 public:
  Single_Target(int hp, int bounty, int damage, float attackCooldown, float reach,
                int32_t side, float x, float y, float width, float height, int32_t type);
  void Draw() override { DrawTower(); }
  void Update() override { TowerStep(); }

 protected:
  bool ChooseTargets() override;
};

class AreaOfEffect : public Tower {
 public:
  AreaOfEffect(int hp, int bounty, int damage, float attackCooldown, float reach,
               int32_t side, float x, float y, float width, float height, int32_t type);
  void Draw() override { DrawTower(); }
  void Update() override { TowerStep(); }

 protected:
  bool ChooseTargets() override;
};

// Always damage 5, whatever is passed.
class SlowDown : public Tower {
 public:
  SlowDown(int hp, int bounty, int damage, float attackCooldown, float reach, int32_t side,
           float x, float y, float width, float height, int32_t type);
  void Draw() override { DrawTower(); }
  void Update() override { TowerStep(); }

 protected:
  bool ChooseTargets() override;
};

// Always damage 5, whatever is passed.
class Poison : public Tower {
 public:
  Poison(int hp, int bounty, int damage, float attackCooldown, float reach, int32_t side,
         float x, float y, float width, float height, int32_t type);
  void Draw() override { DrawTower(); }
  void Update() override { TowerStep(); }

 protected:
  bool ChooseTargets() override;
};

#endif
