// A fighter: hit points, damage, reach, attack cooldown and the targets it
// attacks this frame. Shared by soldiers and towers.
#ifndef VEXMIRE_COMBATANT_H
#define VEXMIRE_COMBATANT_H

#include <cstdint>
#include <vector>

#include "framework/GameObject.h"

// Soldier roles: range queries hide rushers from most attackers.
enum {
  ROLE_NORMAL = 0,
  ROLE_RUSHER = 1,
  ROLE_ANTI_RUSHER = 2,
};

class Combatant : public GameObject {
 public:
  // range = reach + width; attackElapsed starts at the cooldown so a new
  // fighter may fire at once.
  Combatant(int hp, int bounty, int damage, float attackCooldown, float reach, int32_t side,
            float x, float y, float width, float height, int32_t category, int32_t type);

  int hp = 0;
  int maxHp = 0;
  int bounty = 0;
  int damage = 0;
  float range = 0.0f;
  float attackCooldown = 0.0f;
  double attackElapsed = 0.0;
  double lastAttackTime = 0.0;
  std::vector<Combatant*> targets;
};

#endif
