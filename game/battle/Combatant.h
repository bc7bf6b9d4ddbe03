// A fighter: hit points, damage, reach, attack cooldown and the targets it
// attacks this frame. Shared by soldiers and towers.
//
// A battle frame works in three stages: the World's update pass lets each
// fighter choose (it fills its own targets and enters gAttackQueue, or a
// soldier enters gMoveQueue); the movement pass walks the queued soldiers;
// RunAttackPass separates crowding allies, fires the volleys and ends the
// buffs. Both queues are drained from the back and are empty between
// frames. Damage is never dealt directly: projectiles carry it.
#ifndef VEXMIRE_COMBATANT_H
#define VEXMIRE_COMBATANT_H

#include <cstdint>
#include <vector>

#include "battle/FighterKinds.h"
#include "framework/GameObject.h"

// Soldier roles: range queries hide rushers from most attackers.
enum {
  ROLE_NORMAL = 0,
  ROLE_RUSHER = 1,
  ROLE_ANTI_RUSHER = 2,
};

// Particle effects the battle starts (World::StartEffect).
enum BattleEffect {
  FX_HIT = 203,            // a projectile hit, a poison tick
  FX_SMOKE = 204,          // a tower at half health or less
  FX_BLAST = 205,          // a destroyed base, the boss's arrival
  FX_POISONED = 206,
  FX_HURT = 207,           // a soldier at half health or less
  FX_SLOWED = 208,
  FX_BUFF = 210,
  FX_KID_FAINT = 211,
  FX_BASE_HIT = 212,
  FX_BASE_HIT_RAIN = 213,
  FX_GRANNY_FAINT = 214,
};

class Combatant : public GameObject {
 public:
  // range = reach + width; attackElapsed starts at the cooldown so a new
  // fighter may fire at once.
  Combatant(int hp, int bounty, int damage, float attackCooldown, float reach, int32_t side,
            float x, float y, float width, float height, int32_t category, int32_t type);

  // The kind's flags (FighterKinds.h).
  bool Has(uint32_t flag) const { return kind->Has(flag); }

  // Whether the attack pass pushes this fighter off an overlapping soldier
  // of its own side (everyone does but the saboteurs, Rusher).
  virtual bool ShovesAside(const Combatant& /*other*/) const { return true; }

  // Support soldiers pace their own heals and buffs: the attack pass fires
  // no volley for them and leaves their cooldown alone.
  virtual bool PacesOwnVolleys() const { return false; }

  // The attack clock runs on the game's clock (GameNow): twice as fast at
  // double speed, stopped by a pause.
  void RefreshCooldown();
  bool CooldownReady() const { return attackElapsed >= static_cast<double>(attackCooldown); }
  void RestartCooldown();

  // The row of this fighter's type in the kind table (an empty row for a
  // type that is no fighter kind).
  const FighterKind* kind = nullptr;
  int hp = 0;
  int maxHp = 0;
  int bounty = 0;
  int damage = 0;
  float range = 0.0f;
  float attackCooldown = 0.0f;
  double attackElapsed = 0.0;
  double lastAttackTime = 0.0;  // GameNow() at the last volley
  std::vector<Combatant*> targets;
};

class Soldier;
class Tower;

extern std::vector<Combatant*> gAttackQueue;
extern std::vector<Combatant*> gMoveQueue;

// Range queries over the World's lists; callers pass their own range. A
// candidate c is in reach when (c.radius + reach)^2 >= its squared distance;
// scores are distances from self's centre to c's rim.
Soldier* FindNearestEnemy(const Combatant* self, bool rushersOnly, float reach,
                          bool skipPoisoned, bool skipSlowed);
Tower* FindNearestEnemyTower(const Combatant* self, float reach);
Soldier* FindFarthestAlly(const Combatant* self, float reach);
// Appends every soldier in reach of the enemy (or own) list to self's
// targets; with allies a soldier collects itself. True when targets is not
// empty afterwards.
bool CollectInRange(Combatant* self, bool allies, float reach);

void QueueAttack(Combatant* c);
void QueueMove(Combatant* c);
// Drains gAttackQueue: separation, volley, end of buff.
void RunAttackPass();

#endif
