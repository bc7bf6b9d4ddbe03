// A shot in flight, taken from the World's pool of 256 and returned to it at
// contact. An idle projectile has type OT_SHOT_IDLE.
#ifndef VEXMIRE_PROJECTILE_H
#define VEXMIRE_PROJECTILE_H

#include <cstdint>

#include "framework/GameObject.h"

class Projectile : public GameObject {
 public:
  // The idle shot: (0, 0), 10 x 10, side 2, category OC_PROJECTILE.
  Projectile();

  bool active = false;
  bool lost = false;
  bool ghost = false;
  float speed = 300.0f;
  int damage = 0;
  uint64_t targetId = 0;
  QNVec2 step = {0.0f, 0.0f};
  QNVec2 targetPos = {0.0f, 0.0f};
  int targetSide = SIDE_NEUTRAL;
  int targetCategory = 0;
  float targetRadius = 0.0f;
  GameObject* target = nullptr;
};

#endif
