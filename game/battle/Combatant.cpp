/*
 * Gives soldiers and towers a shared fighter base, plus the queries and the pass that act on it
 * each frame. A fighter's attack clock runs from GameNow: RestartCooldown stamps the time, and
 * RefreshCooldown counts up until the cooldown is reached. The range queries read the World's
 * granny and kid soldier lists and its tower list. They keep candidates whose circle the reach
 * touches and rank them by rim distance. Fighters that chose to attack are pushed on gAttackQueue,
 * and RunAttackPass drains it, separating crowding allies and turning each fighter's targets into
 * projectiles.
 */
#include "battle/Combatant.h"

#include <cfloat>

#include "QNCollision.h"
#include "battle/Level.h"
#include "battle/Projectile.h"
#include "battle/Soldier.h"
#include "battle/Tower.h"
#include "framework/GameClock.h"
#include "framework/World.h"

// These hold the fighters queued this frame without owning them, and both are consumed from the
// back.
std::vector<Combatant*> gAttackQueue;
std::vector<Combatant*> gMoveQueue;

// kind comes from KindOf, which falls back to an empty row, so it is never null; hp and maxHp
// start equal.
Combatant::Combatant(int hp_, int bounty_, int damage_, float attackCooldown_, float reach,
                     int32_t side_, float x, float y, float width, float height,
                     int32_t category_, int32_t type_)
    : GameObject(x, y, side_, width, height, category_, type_),
      kind(&KindOf(type_)),
      hp(hp_),
      maxHp(hp_),
      bounty(bounty_),
      damage(damage_),
      range(reach + width),
      attackCooldown(attackCooldown_),
      attackElapsed(attackCooldown_) {}

// Once the cooldown is ready, attackElapsed stops changing until RestartCooldown. Example: with a
// cooldown of 1.2 and the last volley at 10.0, a time of 10.5 gives 0.5, not ready; at 11.3 it
// becomes 1.3 and stays there.
void Combatant::RefreshCooldown() {
  if (!CooldownReady()) attackElapsed = GameNow() - lastAttackTime;
}

void Combatant::RestartCooldown() {
  attackElapsed = 0.0;
  lastAttackTime = GameNow();
}

namespace {

// Null without a World, and for any side other than the two armies.
const ObjectList<Soldier>* SoldierList(int32_t side) {
  if (!gWorld) return nullptr;
  if (side == SIDE_GRANNY) return &gWorld->grannies;
  if (side == SIDE_KID) return &gWorld->kids;
  return nullptr;
}

const ObjectList<Soldier>* EnemyList(int32_t side) {
  if (side == SIDE_GRANNY) return SoldierList(SIDE_KID);
  if (side == SIDE_KID) return SoldierList(SIDE_GRANNY);
  return nullptr;
}

// Compares squares, so no root is taken. Example: self at (0,0), c at (30,40) with radius 10 and
// reach 40 gives r = 50 and 2500 >= 2500, so c is in reach.
bool InReach(const GameObject* self, const GameObject* c, float reach) {
  const float dx = c->pos.x - self->pos.x;
  const float dy = c->pos.y - self->pos.y;
  const float r = c->radius + reach;
  return r * r >= dx * dx + dy * dy;
}

float RimDistance(const GameObject* self, const GameObject* c) {
  return QNCalcDistPointToCircle(&self->pos, &c->pos, c->radius);
}

}  // namespace

Soldier* FindNearestEnemy(const Combatant* self, bool rushersOnly, float reach,
                          bool skipPoisoned, bool skipSlowed) {
  const ObjectList<Soldier>* list = EnemyList(self->side);
  if (!list) return nullptr;
  const bool filtered = rushersOnly || skipPoisoned || skipSlowed;
  Soldier* best = nullptr;
  float bestScore = FLT_MAX;
  const size_t n = list->size();
  for (size_t i = 0; i < n; ++i) {
    Soldier* c = (*list)[i];
    if (c->side == self->side || c == self) continue;
    // Without rushersOnly, rushers are always skipped; with it, only rushers pass, so the two sets
    // never overlap.
    if (!rushersOnly && c->role == ROLE_RUSHER) continue;
    if (filtered) {
      if (rushersOnly && c->role != ROLE_RUSHER) continue;
      if (skipPoisoned && c->poisoned) continue;
      if (skipSlowed && c->slowed) continue;
    }
    if (!InReach(self, c, reach)) continue;
    const float score = RimDistance(self, c);
    if (score < bestScore) {
      bestScore = score;
      best = c;
    }
  }
  return best;
}

Tower* FindNearestEnemyTower(const Combatant* self, float reach) {
  if (!gWorld) return nullptr;
  Tower* best = nullptr;
  float bestScore = FLT_MAX;
  for (Tower* t : gWorld->towers) {
    if (t->side == self->side || t == self) continue;
    if (!InReach(self, t, reach)) continue;
    const float score = RimDistance(self, t);
    if (score < bestScore) {
      bestScore = score;
      best = t;
    }
  }
  return best;
}

Soldier* FindFarthestAlly(const Combatant* self, float reach) {
  const ObjectList<Soldier>* list = SoldierList(self->side);
  if (!list) return nullptr;
  Soldier* best = nullptr;
  float bestScore = FLT_MIN;  // an ally whose rim covers self is never chosen
  for (Soldier* c : *list) {
    // Allies of self's own type are skipped, so a fighter never picks another of its kind.
    if (c->side != self->side || c == self || c->type == self->type) continue;
    if (!InReach(self, c, reach)) continue;
    const float score = RimDistance(self, c);
    if (score > bestScore) {
      bestScore = score;
      best = c;
    }
  }
  return best;
}

// targets is not cleared first, so the result also counts targets already held; self is not
// excluded.
bool CollectInRange(Combatant* self, bool allies, float reach) {
  const ObjectList<Soldier>* list = allies ? SoldierList(self->side) : EnemyList(self->side);
  if (list) {
    for (Soldier* c : *list) {
      if (InReach(self, c, reach)) self->targets.push_back(c);
    }
  }
  return !self->targets.empty();
}

void QueueAttack(Combatant* c) { gAttackQueue.push_back(c); }
void QueueMove(Combatant* c) { gMoveQueue.push_back(c); }

namespace {

// Pushes s off every overlapping soldier of its own side that it shoves
// aside by a quarter unit per axis (ties push positive); its heading is
// cleared either way.
void Separate(Combatant* s) {
  const ObjectList<Soldier>* list = SoldierList(s->side);
  if (!list) return;
  for (Soldier* o : *list) {
    if (o->id == s->id) continue;
    const float dx = o->pos.x - s->pos.x;
    const float dy = o->pos.y - s->pos.y;
    const float r = s->radius * 0.125f + o->radius;
    if (r * r < dx * dx + dy * dy) continue;
    if (s->ShovesAside(*o)) {
      s->pos.y += s->pos.y >= o->pos.y ? 0.25f : -0.25f;
      s->pos.x += s->pos.x >= o->pos.x ? 0.25f : -0.25f;
    }
    s->headingSet = false;
  }
}

void Volley(Combatant* s) {
  // Targets are dropped even when no volley fires, so they never carry into the next frame.
  if (s->PacesOwnVolleys() || !s->CooldownReady()) {
    s->targets.clear();
    return;
  }
  const FighterKind& kind = *s->kind;
  if (kind.fireSound >= 0) {
    if (kind.fireSoundAt) {
      PlayBattleEffectAt(kind.fireSound, s->pos.x, s->pos.y);
    } else {
      PlayBattleEffect(kind.fireSound);
    }
  }
  // One projectile goes to each target, each carrying self's full damage, launched from the last
  // collected target backwards.
  while (!s->targets.empty()) {
    Combatant* t = s->targets.back();
    LaunchProjectile(s->pos.x, s->pos.y, kind.shot, s->damage, t);
    s->targets.pop_back();
  }
  s->RestartCooldown();
}

}  // namespace

void RunAttackPass() {
  while (!gAttackQueue.empty()) {
    Combatant* s = gAttackQueue.back();
    Separate(s);
    Volley(s);
    // EndBuff exists only on Soldier, so towers skip it.
    if (s->category == OC_SOLDIER) static_cast<Soldier*>(s)->EndBuff();
    gAttackQueue.pop_back();
  }
}
