/*
 * Each Update runs the same order: StatusStep, then CommonHead, then (unless CommonHead says stop)
 * the class's choice, which fills targets and queues an attack or a move, then RefreshCooldown.
 * Projectiles start slow, poison and stun, and allies apply buffs. Every effect runs out on game
 * time in StatusStep, and Die handles a soldier at zero hit points.
 */
#include "battle/Soldier.h"

#include "audio/SoundIds.h"
#include "battle/Level.h"
#include "battle/Path.h"
#include "battle/Projectile.h"
#include "battle/Tower.h"
#include "framework/GameClock.h"
#include "framework/World.h"

namespace {

constexpr double kStunSeconds = 2.5;
constexpr double kPoisonSeconds = 5.0;
constexpr double kSlowSeconds = 3.0;
// Bit k - 1 of poisonTicks marks tick k as taken, so a full poison costs 1 + 2 + 3 + 4 = 10 hit
// points.
constexpr int kPoisonTicks = 4;  // k hit points after k seconds, k = 1 .. 4
constexpr int kBuffDamage = 3;

// Without a clock the step is zero, which freezes every timer below.
float Dt() { return gClock ? gClock->Delta() : 0.0f; }

void Effect(const GameObject* at, int32_t effect, float spread, float duration) {
  if (gWorld) gWorld->StartEffect(at->pos.x, at->pos.y, effect, spread, duration);
}

}  // namespace

Soldier::Soldier(float speed_, int role_, int hp_, int bounty_, int damage_,
                 float attackCooldown_, float reach, int32_t side_, float x, float y,
                 float width, float height, int32_t type_)
    : Combatant(hp_, bounty_, damage_, attackCooldown_, reach, side_, x, y, width, height,
                OC_SOLDIER, type_),
      speed(speed_),
      velocity{speed_, speed_},
      role(role_) {
  if (gWorld) {
    const auto& paths = gWorld->paths;
    const long n = static_cast<long>(paths.size());
    // With n = 6 nodes, grannies head for node 1 and kids for node 4; with n = 1 both indices fall
    // outside the list and waypoint stays null.
    const long first = (side == SIDE_GRANNY) ? 1 : n - 2;
    if ((side == SIDE_GRANNY || side == SIDE_KID) && first >= 0 && first < n) {
      waypoint = paths[static_cast<size_t>(first)];
    }
  }
}

void Soldier::Draw() {
  DrawSprite();
  const float dt = Dt();
  // One step each time the timer drops below zero, then 0.05 s to the next; with frameStep 0.25,
  // texOffset runs 0, 0.25, 0.5, 0.75 and wraps on reaching 1.
  frameTimer -= dt;
  if (frameTimer < 0.0f) {
    texOffset += frameStep;
    frameTimer = 0.05f;
  }
  if (texOffset >= 1.0f) texOffset = 0.0f;
}

void Soldier::StartSlow() {
  // The guard keeps speed from being halved twice, so StatusStep's doubling restores it exactly:
  // 60 becomes 30 and later 60 again.
  if (slowed) return;
  slowTimer = 0.0;
  slowed = true;
  speed *= 0.5f;
  PlayBattleEffectAt(SND_ATTACK_SLOW, pos.x, pos.y);
}

void Soldier::StartPoison() {
  // poisonTicks needs no reset here: it starts at zero and StatusStep clears it when a poison
  // ends.
  if (poisoned) return;
  poisoned = true;
  poisonTimer = 0.0;
  PlayBattleEffect(SND_ATTACK_POISON);
}

void Soldier::ApplyBuff() {
  if (buffed) return;
  buffed = true;
  damage += Has(KF_HEALER) ? -kBuffDamage : kBuffDamage;
}

void Soldier::EndBuff() {
  if (!buffed) return;
  buffed = false;
  damage += Has(KF_HEALER) ? kBuffDamage : -kBuffDamage;
}

void Soldier::StatusStep() {
  const float dt = Dt();
  if (stunned) {
    // Each timer is tested before it grows, so an effect ends on the first frame after its total
    // reaches the limit.
    if (stunTimer >= kStunSeconds) {
      stunned = false;
      stunTimer = 0.0;
    } else {
      stunTimer += dt;
    }
  }
  if (poisoned) {
    if (poisonTimer >= kPoisonSeconds) {
      poisoned = false;
      poisonTimer = 0.0;
      poisonTicks = 0;
    } else {
      // Every tick whose second has passed and whose bit is clear fires, so a timer found at 2.1
      // with no bits set takes ticks 1 and 2 at once, for 3 hit points.
      for (int k = 1; k <= kPoisonTicks; ++k) {
        const int bit = 1 << (k - 1);
        if (poisonTimer > k && !(poisonTicks & bit)) {
          hp -= k;  // ticks ignore the clamp and can kill
          Effect(this, FX_HIT, 0.0f, 0.0f);
          poisonTicks |= bit;
        }
      }
      poisonTimer += dt;
    }
  }
  if (slowed) {
    if (slowTimer >= kSlowSeconds) {
      slowTimer = 0.0;
      speed *= 2.0f;
      slowed = false;
    } else {
      slowTimer += dt;
    }
  }
}

bool Soldier::CommonHead(bool clampHp) {
  if (clampHp && hp > maxHp) hp = maxHp;
  // Runs after StatusStep, so poison that takes hit points to zero or below ends the soldier in
  // the same frame.
  if (hp <= 0) {
    Die();
    return false;
  }
  // Integer half: with maxHp 15 the soldier counts as hurt from 7 hit points down.
  const bool hurt = hp <= maxHp / 2;
  if (poisoned || slowed || hurt) {
    // The timer advances only while a condition holds and keeps its value when they end.
    if (statusTimer >= 1.0f) {
      if (hurt) Effect(this, FX_HURT, 0.0f, 0.0f);
      if (poisoned) Effect(this, FX_POISONED, 0.0f, 0.0f);
      if (slowed) Effect(this, FX_SLOWED, 0.0f, 0.0f);
      statusTimer = 0.0f;
    } else {
      statusTimer += Dt();
    }
  }
  // A stunned soldier still takes ticks and can die, but skips its choice and RefreshCooldown.
  return !stunned;
}

void Soldier::Die() {
  if (side == SIDE_KID) {
    AddMoney(static_cast<float>(bounty));
    Effect(this, FX_KID_FAINT, 0.0f, 0.0f);
    PlayBattleEffectAt(SND_KID_FAINT_POOF, pos.x, pos.y);
  } else if (side == SIDE_GRANNY) {
    PlayBattleEffectAt(SND_GRANDMA_FAINT_POOF, pos.x, pos.y);
    Effect(this, FX_GRANNY_FAINT, 60.0f, 0.5f);
  }
  // The boss's death wins the battle with the level's granny base hit points and level number.
  if (Has(KF_BOSS) && gLevel) {
    WinBattle(gLevel->resources.grannyBaseHp, gLevel->levelNumber);
  }
  if (gWorld) gWorld->deadList.push_back(this);
}

void Soldier::AttackOrMove(Combatant* target) {
  if (target) {
    targets.push_back(target);
    QueueAttack(this);
  } else {
    QueueMove(this);
  }
}

// Attacks the nearest enemy soldier it can see; rushers are invisible to it.
void Normal::Update() {
  StatusStep();
  if (!CommonHead(true)) return;
  AttackOrMove(FindNearestEnemy(this, false, range, false, false));
  RefreshCooldown();
}

// The runners only run; the saboteurs stop for enemy towers.
void Rusher::Update() {
  StatusStep();
  if (!CommonHead(true)) return;
  if (Has(KF_RUNNER)) {
    QueueMove(this);
    return;
  }
  AttackOrMove(FindNearestEnemyTower(this, range));
  RefreshCooldown();
}

// A saboteur working its way to a tower does not shove other kinds aside.
bool Rusher::ShovesAside(const Combatant& other) const {
  // Non-saboteurs always shove; a saboteur shoves only a soldier of its own type.
  return !Has(KF_SABOTEUR) || other.type == type;
}

// Stunners hit everything in reach; the others prefer a rusher in reach.
void Anti_Rusher::Update() {
  StatusStep();
  if (!CommonHead(true)) return;
  if (Has(KF_STUNNER)) {
    if (CollectInRange(this, false, range)) QueueAttack(this);
  } else {
    Soldier* t = FindNearestEnemy(this, true, range, false, false);
    if (!t) t = FindNearestEnemy(this, false, range, false, false);
    if (t) {
      targets.push_back(t);
      QueueAttack(this);
    }
  }
  // Walks only when neither branch put a target in targets.
  if (targets.empty()) QueueMove(this);
  RefreshCooldown();
}

// Buffers buff every ally in reach (themselves included); healers heal the
// farthest ally of another kind when their cooldown allows. Both hold
// position while an enemy is in reach. Healed support soldiers keep any
// surplus over their maximum.
void Support::Update() {
  StatusStep();
  if (!CommonHead(false)) return;
  if (Has(KF_BUFFER)) {
    // The loop drains targets, and only soldiers are buffed; any tower collected is dropped.
    CollectInRange(this, true, range);
    while (!targets.empty()) {
      Combatant* c = targets.back();
      targets.pop_back();
      if (c->category != OC_SOLDIER) continue;
      static_cast<Soldier*>(c)->ApplyBuff();
      Effect(c, FX_BUFF, 0.0f, 0.5f);
    }
  } else if (CooldownReady()) {
    if (Soldier* a = FindFarthestAlly(this, range)) {
      LaunchProjectile(pos.x, pos.y, kind->shot, damage, a);
    }
    // Runs whether or not an ally was found.
    RestartCooldown();
  }
  // The enemy found is not put in targets; it only decides between QueueAttack and QueueMove.
  if (FindNearestEnemy(this, false, range, false, false)) {
    QueueAttack(this);
  } else {
    QueueMove(this);
  }
  RefreshCooldown();
}
