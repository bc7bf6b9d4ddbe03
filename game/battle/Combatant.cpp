#include "battle/Combatant.h"

Combatant::Combatant(int hp_, int bounty_, int damage_, float attackCooldown_, float reach,
                     int32_t side_, float x, float y, float width, float height,
                     int32_t category_, int32_t type_)
    : GameObject(x, y, side_, width, height, category_, type_),
      hp(hp_),
      maxHp(hp_),
      bounty(bounty_),
      damage(damage_),
      range(reach + width),
      attackCooldown(attackCooldown_),
      attackElapsed(attackCooldown_) {}
