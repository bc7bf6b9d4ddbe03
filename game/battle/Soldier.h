// Walking fighters: nine granny kinds sent by the player, nine kid kinds and
// the kid boss sent by the waves. The four classes differ only in how they
// choose what to do each frame; a kind's stats, and the flags that set it
// apart within its class, are its row of the kind table (FighterKinds.h).
#ifndef VEXMIRE_SOLDIER_H
#define VEXMIRE_SOLDIER_H

#include <cstdint>

#include "battle/Combatant.h"

class Path;

class Soldier : public Combatant {
 public:
  // Category OC_SOLDIER. The position is replaced by the side's spawn point
  // (GameObject). The first waypoint is road node 1 for the grannies and
  // node n - 2 for the kids (n = node count); it stays null while the World
  // holds no road long enough.
  Soldier(float speed, int role, int hp, int bounty, int damage, float attackCooldown,
          float reach, int32_t side, float x, float y, float width, float height, int32_t type);

  // Shared by all four classes: the sprite, then the walking animation.
  void Draw() override;
  // Fourth operation of the soldier tree; no class does anything here.
  virtual void Idle() {}

  // Status effects carried by projectiles. A running slow or poison is not
  // restarted; a second stun changes nothing.
  void StartSlow();
  void StartPoison();
  void Stun() { stunned = true; }
  // A supporting ally's damage buff: healers heal 3 more, the others hit 3
  // harder, until the movement or attack pass ends it this frame.
  void ApplyBuff();
  void EndBuff();

  float speed = 0.0f;
  QNVec2 velocity = {0.0f, 0.0f};
  int role = ROLE_NORMAL;
  Path* waypoint = nullptr;
  bool stunned = false;
  double stunTimer = 0.0;
  bool poisoned = false;
  double poisonTimer = 0.0;
  int poisonTicks = 0;
  bool slowed = false;
  double slowTimer = 0.0;
  bool buffed = false;
  float statusTimer = 0.0f;

 protected:
  // Stun, poison ticks and slow, on game time.
  void StatusStep();
  // Clamp (not for support soldiers), death, status particles and the stun
  // check; false when the soldier does nothing more this frame.
  bool CommonHead(bool clampHp);
  // Bounty or faint, the boss's death winning, then the removal list.
  void Die();
  // The class's choice made: a target found attacks, otherwise walk on.
  void AttackOrMove(Combatant* target);
};

// Attacks the nearest enemy soldier; never sees rushers.
class Normal : public Soldier {
 public:
  using Soldier::Soldier;
  void Update() override;
};

// Runs for the enemy base, hidden from most attackers. The runners
// (KF_RUNNER) never fight; the saboteurs (KF_SABOTEUR) stop for enemy
// towers, attack nothing else, and in a crowd shove aside only their own
// kind.
class Rusher : public Soldier {
 public:
  using Soldier::Soldier;
  void Update() override;
  bool ShovesAside(const Combatant& other) const override;
};

// Prefers rushers in reach; the stunners (KF_STUNNER) hit everything in
// reach.
class Anti_Rusher : public Soldier {
 public:
  using Soldier::Soldier;
  void Update() override;
};

// Heals (KF_HEALER) or buffs (KF_BUFFER) allies and holds position near
// enemies.
class Support : public Soldier {
 public:
  using Soldier::Soldier;
  void Update() override;
  bool PacesOwnVolleys() const override { return true; }
};

#endif
