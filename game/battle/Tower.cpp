/*
 * Towers share one frame in TowerStep. A tower falls when it is at zero hit points, or when it is
 * a granny tower and the next game state is a restart. Otherwise the class's ChooseTargets fills
 * targets, and a find queues the attack before the cooldown is refreshed. The classes differ only
 * in that search and all draw through DrawTower. Fall reopens a granny build spot or resets a kid
 * plot, pays the bounty and queues the tower for removal.
 */
#include "battle/Tower.h"

#include "QNGameStateMgr.h"
#include "audio/SoundIds.h"
#include "battle/BattleButtons.h"
#include "battle/Level.h"
#include "battle/Soldier.h"
#include "battle/TowerNode.h"
#include "framework/Button.h"
#include "framework/GameClock.h"
#include "framework/World.h"

namespace {

float Dt() { return gClock ? gClock->Delta() : 0.0f; }

// The usual pair of searches: a rusher in reach first, else anyone visible.
Soldier* NearestPreferringRushers(const Tower* t, bool skipPoisoned, bool skipSlowed) {
  // Poison passes true for the poisoned flag and SlowDown for the slowed flag; the other classes
  // pass neither.
  Soldier* s = FindNearestEnemy(t, true, t->range, skipPoisoned, skipSlowed);
  return s ? s : FindNearestEnemy(t, false, t->range, skipPoisoned, skipSlowed);
}

bool Target(Tower* t, Soldier* s) {
  // Only a found soldier is pushed; the result becomes firing in TowerStep.
  if (s) t->targets.push_back(s);
  return s != nullptr;
}

}  // namespace

Tower::Tower(int towerKind_, int hp_, int bounty_, int damage_, float attackCooldown_,
             float reach, int32_t side_, float x, float y, float width, float height,
             int32_t type_)
    : Combatant(hp_, bounty_, damage_, attackCooldown_, reach, side_, x, y, width, height,
                OC_TOWER, type_),
      towerKind(towerKind_) {
  // Firing cycles frames 0, 0.25 and 0.5, one per second; 0.75 is the damaged picture.
  texOffset = 0.0f;
  frameTimer = 1.0f;
  frameStep = 0.25f;
}

void Tower::TowerStep() {
  // A restart brings granny towers down through Fall, so their build spots reopen; kid towers stay
  // standing.
  const bool restarting = gQNGameStateNext == GS_RESTART && side == SIDE_GRANNY;
  if (hp <= 0 || restarting) {
    Fall();
  } else {
    firing = ChooseTargets();
    if (firing) QueueAttack(this);
    RefreshCooldown();
  }
  // Integer half, inclusive: with maxHp 35, smoke starts at 17 hit points, one puff per second of
  // game time.
  if (hp <= maxHp / 2) {
    if (smokeTimer >= 1.0f) {
      if (gWorld) gWorld->StartEffect(pos.x, pos.y, FX_SMOKE, 1.0f, 0.0f);
      smokeTimer = 0.0f;
    } else {
      smokeTimer += Dt();
    }
  }
}

void Tower::Fall() {
  // The build spot under a granny tower opens again; a kid tower's plot
  // starts its rebuild countdown.
  for (GameObject* o : gWorld->buttons) {
    auto* spot = dynamic_cast<TowerNodeButton*>(o);
    if (!spot) continue;
    // Only a build spot at exactly this position reopens, and the first match ends the search.
    if (spot->pos.x == pos.x && spot->pos.y == pos.y) {
      spot->SetState(BS_IDLE);
      spot->visible = true;
      break;
    }
  }
  if (side == SIDE_KID) {
    // A tower raised by a plot resets that plot; otherwise the first plot at this position is
    // reset.
    if (node) {
      node->Reset();
    } else {
      ResetNode(pos.x, pos.y);
    }
  }
  AddMoney(static_cast<float>(bounty));
  gWorld->deadList.push_back(this);
  PlayBattleEffectAt(SND_TOWER_DESTROY, pos.x, pos.y);
}

bool Single_Target::ChooseTargets() { return Target(this, NearestPreferringRushers(this, false, false)); }
bool Poison::ChooseTargets() { return Target(this, NearestPreferringRushers(this, true, false)); }
bool SlowDown::ChooseTargets() { return Target(this, NearestPreferringRushers(this, false, true)); }
// Every enemy soldier in reach, rushers included.
bool AreaOfEffect::ChooseTargets() { return CollectInRange(this, false, range); }

void Tower::DrawTower() {
  DrawSprite();
  if (firing) {
    frameTimer -= gClock ? gClock->Delta() : 0.0f;
    if (frameTimer < 0.0f) {
      texOffset += frameStep;
      frameTimer = 1.0f;
    }
    // The step to 0.75 is caught and wrapped to 0 in the same call, so firing never shows the
    // damaged frame.
    if (texOffset > 0.5f) texOffset = 0.0f;
  } else {
    // Strict, unlike the smoke test: with maxHp 35 the damaged frame shows from 16 hit points,
    // while smoke starts at 17.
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
