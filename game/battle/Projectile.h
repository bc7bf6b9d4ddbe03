// A shot in flight, taken from the World's pool of 256 and returned to it at
// contact. An idle projectile has type OT_SHOT_IDLE.
#ifndef VEXMIRE_PROJECTILE_H
#define VEXMIRE_PROJECTILE_H

#include <cstdint>

#include "framework/GameObject.h"

class Combatant;

class Projectile : public GameObject {
 public:
  // The idle shot: (0, 0), 10 x 10, side 2, category OC_PROJECTILE.
  Projectile();

  // One frame of homing flight and the contact test.
  void Update() override;
  // Back to the idle shot.
  void ResetProjectile();
  // Starts this shot of the given type at (x, y) toward target.
  void Launch(float x, float y, int32_t shotType, int shotDamage, const GameObject* target);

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

 private:
  // The target in its World list by serial number, or null once it is gone.
  Combatant* FindTarget() const;
  void Hit(Combatant* victim);
};

// Takes the first idle shot of the World's pool; does nothing when all are
// in flight or no battle is loaded.
void LaunchProjectile(float x, float y, int32_t type, int damage, const GameObject* target);

// What a shot does to a soldier it hits, and the sound of the hit (-1 for
// none; positional sounds play at the shot).
enum ShotEffect { SHOT_DAMAGE_ONLY, SHOT_SLOW, SHOT_STUN, SHOT_POISON };
struct ShotRow {
  int32_t shot;
  ShotEffect effect;
  int sound;
  bool positional;
};
const ShotRow& ShotRowFor(int32_t shotType);

#endif
