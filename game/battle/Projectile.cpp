/*
 * Carries shots from shooters to their targets and applies what they do on contact. Shots are
 * pooled: the World creates them through the registered factory, and LaunchProjectile arms the
 * first idle one with a copy of the target's id, side, category, position and radius. Each frame
 * Update looks the target up again by id, steps toward it and calls Hit once close enough. Hit
 * applies damage, a status effect and a sound chosen by shot type through kShotTable, then
 * ResetProjectile returns the shot to idle. A shot whose target can no longer be found becomes a
 * ghost that finishes its flight to the last seen spot and harms nothing.
 */
#include "battle/Projectile.h"

#include <cmath>

#include "audio/SoundIds.h"
#include "battle/Combatant.h"
#include "battle/Level.h"
#include "battle/Soldier.h"
#include "battle/Tower.h"
#include "framework/AssetTable.h"
#include "framework/GameClock.h"
#include "framework/World.h"

namespace {

constexpr float kShotSpeed = 300.0f;

// Effect on a soldier and hit sound by shot type; unlisted shots (the
// sleepy shot, the heals) only change hit points, silently.
const ShotRow kShotTable[] = {
    {OT_MELEE_HIT_0, SHOT_DAMAGE_ONLY, SND_GANGSTA_GRANDMA_HIT, true},
    {OT_MELEE_HIT_1, SHOT_DAMAGE_ONLY, SND_KUNGFU_GRANDMA_HIT, true},
    {OT_MELEE_HIT_2, SHOT_DAMAGE_ONLY, SND_BULLY_KID_HIT, true},
    {OT_MELEE_HIT_3, SHOT_DAMAGE_ONLY, SND_BIG_BOB_HIT, true},
    {OT_SHOT_COOKIE, SHOT_DAMAGE_ONLY, SND_COOKIE_GRANDMA_HIT, true},
    {OT_SHOT_BALL, SHOT_DAMAGE_ONLY, SND_CLOWN_KID_HIT, true},
    {OT_SHOT_NINJA_STAR, SHOT_DAMAGE_ONLY, SND_NINJA_GRANDMA_HIT, true},
    {OT_SHOT_BOOK, SHOT_DAMAGE_ONLY, SND_NERD_KID_HIT, true},
    {OT_SHOT_CRAZY_CAT, SHOT_SLOW, SND_CAT_GRANDMA_HIT, true},
    {OT_SHOT_SLEEPY, SHOT_SLOW, -1, false},
    {OT_SHOT_TOILET_ROLL, SHOT_DAMAGE_ONLY, SND_SLINGSHOT_TOWER_HIT, false},
    {OT_SHOT_DENTURES, SHOT_DAMAGE_ONLY, SND_DENTURES_TOWER_HIT, true},
    {OT_SHOT_PILLOW, SHOT_DAMAGE_ONLY, SND_PILLOW_TOWER_HIT, false},
    {OT_SHOT_CAKE, SHOT_STUN, SND_CAKE_TOWER_HIT, true},
    {OT_SHOT_TOY_CAR, SHOT_STUN, SND_CAR_TOWER_HIT, false},
    {OT_SHOT_BROCCOLI, SHOT_POISON, SND_VEGGIES_TOWER_HIT, true},
    {OT_SHOT_FART, SHOT_POISON, SND_WHOOPEE_TOWER_HIT, false},
    {OT_SHOT_BONE, SHOT_SLOW, SND_PUPPIES_TOWER_HIT, true},
    {OT_SHOT_MUD, SHOT_SLOW, SND_MUD_TOWER_HIT, false},
    {OT_SHOT_STUN_GRANNY, SHOT_STUN, SND_SASSY_GRANDMA_HIT, true},
    {OT_SHOT_STUN_KID, SHOT_STUN, SND_SASSY_GRANDMA_HIT, true},
};
// Returned for any type missing from the table: damage only, and sound -1 so nothing plays.
const ShotRow kShotDefault = {-1, SHOT_DAMAGE_ONLY, -1, false};

// Texture and mesh are cleared first, so with no asset table or an empty sprite slot the object
// has no picture; sprites.at throws for a slot past the table.
void SetPicture(GameObject* o, int32_t slot) {
  o->texture = nullptr;
  o->mesh = nullptr;
  if (!gAssets) return;
  if (const Sprite* sprite = gAssets->sprites.at(static_cast<size_t>(slot))) {
    o->texture = sprite->texture;
    o->mesh = sprite->mesh;
  }
}

// Signed step component toward the chased point: zero when level with it.
float Toward(float from, float to, float magnitude) {
  if (to > from) return magnitude;
  if (to < from) return -magnitude;
  return 0.0f;
}

// The World's shot pool holds idle projectiles; only those in flight run.
GameObject* MakeIdleShot() { return new Projectile(); }
bool ShotInFlight(const GameObject* shot) { return static_cast<const Projectile*>(shot)->active; }
// The call runs during static initialization; the constant exists only to make it happen.
[[maybe_unused]] const bool kShotPoolRegistered = RegisterShotPool({MakeIdleShot, ShotInFlight});

}  // namespace

// Linear search that returns the first row whose shot matches.
const ShotRow& ShotRowFor(int32_t shotType) {
  for (const ShotRow& row : kShotTable) {
    if (row.shot == shotType) return row;
  }
  return kShotDefault;
}

Projectile::Projectile()
    : GameObject(0.0f, 0.0f, SIDE_NEUTRAL, 10.0f, 10.0f, OC_PROJECTILE, OT_SHOT_IDLE) {}

// The target's details are copied because the shot finds it again each frame by id and flies on
// the copy if it is gone. lost and ghost are cleared because a pooled shot may still carry them
// from its last flight. t must be non-null.
void Projectile::Launch(float x, float y, int32_t shotType, int shotDamage,
                        const GameObject* t) {
  active = true;
  type = shotType;
  pos = {x, y};
  damage = shotDamage;
  SetPicture(this, shotType);
  targetId = t->id;
  targetPos = t->pos;
  targetSide = t->side;
  targetCategory = t->category;
  targetRadius = t->radius;
  lost = false;
  ghost = false;
}

void Projectile::ResetProjectile() {
  active = false;
  lost = false;
  ghost = false;
  type = OT_SHOT_IDLE;
  SetPicture(this, OT_SHOT_IDLE);
  pos = {0.0f, 0.0f};
  damage = 0;
  targetId = 0;
  targetPos = {0.0f, 0.0f};
  targetSide = SIDE_NEUTRAL;
  targetRadius = 0.0f;
  target = nullptr;
}

// A side other than granny or kid, or a category other than soldier or tower, finds nothing, which
// Update treats as a lost target.
Combatant* Projectile::FindTarget() const {
  if (targetCategory == OC_SOLDIER) {
    if (targetSide == SIDE_GRANNY) return gWorld->FindGranny(targetId);
    if (targetSide == SIDE_KID) return gWorld->FindKid(targetId);
    return nullptr;
  }
  if (targetCategory == OC_TOWER) return gWorld->FindTower(targetId);
  return nullptr;
}

void Projectile::Update() {
  Combatant* found = FindTarget();
  // Once lost is set it stays set until the next Launch, so a target that turns up again is not
  // chased.
  if (found && !lost) {
    target = found;
    targetPos = found->pos;
    targetRadius = found->radius;
  } else if (!ghost) {
    // Flies on to where the target was last seen and deals nothing there.
    lost = true;
    ghost = true;
  }
  if (ghost) target = nullptr;
  const QNVec2 chase = ghost ? targetPos : target->pos;
  const float chaseRadius = ghost ? targetRadius : target->radius;

  const float s = (gClock ? gClock->Delta() : 0.0f) * speed;
  const float dx = std::fabs(chase.x - pos.x);
  const float dy = std::fabs(chase.y - pos.y);
  float sx = s, sy = s;
  // The major axis moves the full s and the minor axis in proportion, so both reach the point in
  // the same frame: with s = 6, dx = 30 and dy = 10 the step is 6 along x and 10 / (30 / 6) = 2
  // along y. Equal or zero distances keep s on both axes.
  if (dx == dy || dx == 0.0f || dy == 0.0f) {
    // both components s
  } else if (dx > dy) {
    sy = dy / (dx / s);
  } else {
    sx = dx / (dy / s);
  }
  step = {Toward(pos.x, chase.x, sx), Toward(pos.y, chase.y, sy)};
  pos.x += step.x;
  pos.y += step.y;

  const float cx = chase.x - pos.x;
  const float cy = chase.y - pos.y;
  // Contact is tested after the move: with radius 20 and (12, 16) left to go, 144 + 256 = 400 is
  // within 400, so the shot hits. A lost shot passes null and deals nothing.
  if (chaseRadius * chaseRadius >= cx * cx + cy * cy) Hit(lost ? nullptr : found);
}

void Projectile::Hit(Combatant* victim) {
  const ShotRow& row = ShotRowFor(type);
  if (victim) {
    victim->hp -= damage;
    gWorld->StartEffect(victim->pos.x, victim->pos.y, FX_HIT, 0.0f, 0.0f);
    // Status effects reach only soldiers that are not bosses; towers and bosses only lose hit
    // points.
    if (targetCategory == OC_SOLDIER && !victim->Has(KF_BOSS)) {
      auto* soldier = static_cast<Soldier*>(victim);
      switch (row.effect) {
        case SHOT_SLOW: soldier->StartSlow(); break;
        case SHOT_STUN: soldier->Stun(); break;
        case SHOT_POISON: soldier->StartPoison(); break;
        case SHOT_DAMAGE_ONLY: break;
      }
    }
  }
  if (row.sound >= 0) {
    if (row.positional) {
      PlayBattleEffectAt(row.sound, pos.x, pos.y);
    } else {
      PlayBattleEffect(row.sound);
    }
  }
  // The reset runs for ghosts too, so every contact frees the shot for reuse.
  ResetProjectile();
}

// Takes the first idle shot in pool order; when every shot is in flight, or there is no World,
// pool or target, no shot is fired.
void LaunchProjectile(float x, float y, int32_t type, int damage, const GameObject* target) {
  if (!gWorld || !gWorld->PoolsExist() || !target) return;
  for (Projectile* p : gWorld->projectilePool) {
    if (p->active) continue;
    p->Launch(x, y, type, damage, target);
    return;
  }
}
