// Range queries with their filters and tie rules, separation, volleys by the
// fire table, the cooldown on the game clock (double speed, pause) and
// support soldiers beside a fight.
#include "battle_fixture.h"

#include "audio/SoundIds.h"

namespace {

using Targeting = BattleTest;

TEST_F(Targeting, EqualRimDistanceKeepsTheEarlierEnemy) {
  Soldier* g = Spawn(OT_GRANNY_SHOOTER, 0, 0);
  Soldier* first = Spawn(OT_KID_SHOOTER, -50, 0);
  Spawn(OT_KID_SHOOTER, 50, 0);
  EXPECT_EQ(FindNearestEnemy(g, false, g->range, false, false), first);
}

TEST_F(Targeting, ReachCountsTheCandidatesRadius) {
  Soldier* g = Spawn(OT_GRANNY_SHOOTER, 0, 0);  // range 60 + 34
  Soldier* k = Spawn(OT_KID_SHOOTER, 94 + 17, 0);
  EXPECT_EQ(FindNearestEnemy(g, false, g->range, false, false), k);
  k->pos.x += 0.5f;
  EXPECT_EQ(FindNearestEnemy(g, false, g->range, false, false), nullptr);
}

TEST_F(Targeting, OnlyRusherAwareAttackersSeeRushers) {
  Soldier* shooter = Spawn(OT_GRANNY_SHOOTER, 0, 0);
  Soldier* rusher = Spawn(OT_KID_SPEED, 30, 0);
  // A normal soldier next to a rusher alone finds nothing and walks on.
  Tick();
  EXPECT_TRUE(shooter->targets.empty());
  EXPECT_EQ(gMoveQueue.size(), 2u);
  gMoveQueue.clear();
  gAttackQueue.clear();

  // An anti-rusher prefers a rusher at the edge of reach over a touching kid.
  Soldier* anti = Spawn(OT_GRANNY_SLOW, 200, 0);
  rusher->pos = {200 + 94 + 17 - 1, 0};
  Spawn(OT_KID_SHOOTER, 210, 0);
  ASSERT_EQ(FindNearestEnemy(anti, true, anti->range, false, false), rusher);
}

TEST_F(Targeting, FarthestAllySkipsOwnKindAndAlliesCoveringSelf) {
  Soldier* healer = Spawn(OT_GRANNY_HEAL, 0, 0);
  Spawn(OT_GRANNY_HEAL, 60, 0);  // same kind
  EXPECT_EQ(FindFarthestAlly(healer, healer->range), nullptr);
  Soldier* boss = Spawn(OT_KID_BOSS, 0, 0);
  Soldier* kidHealer = Spawn(OT_KID_HEAL, 10, 0);  // inside the boss's rim
  EXPECT_EQ(FindFarthestAlly(kidHealer, kidHealer->range), nullptr);
  Soldier* near = Spawn(OT_GRANNY_TANK, 30, 0);
  Soldier* far = Spawn(OT_GRANNY_SHOOTER, -80, 0);
  EXPECT_EQ(FindFarthestAlly(healer, healer->range), far);
  (void)near;
  (void)boss;
}

TEST_F(Targeting, CollectInRangeWithAlliesCollectsSelf) {
  Soldier* buffer = Spawn(OT_GRANNY_BUFF, 0, 0);
  EXPECT_TRUE(CollectInRange(buffer, true, buffer->range));
  ASSERT_EQ(buffer->targets.size(), 1u);
  EXPECT_EQ(buffer->targets[0], buffer);
  buffer->targets.clear();
}

TEST_F(Targeting, SeparationPushesTheProcessedSoldierAQuarterPerAxis) {
  gWorld->CreatePools();
  Soldier* a = Spawn(OT_GRANNY_SHOOTER, 0, 0);
  Soldier* b = Spawn(OT_GRANNY_SHOOTER, 0, 0);
  a->headingSet = b->headingSet = true;
  QueueAttack(a);
  QueueAttack(b);
  RunAttackPass();  // b first (last queued), ties push positive
  EXPECT_FLOAT_EQ(b->pos.x, 0.25f);
  EXPECT_FLOAT_EQ(b->pos.y, 0.25f);
  EXPECT_FLOAT_EQ(a->pos.x, -0.25f);
  EXPECT_FLOAT_EQ(a->pos.y, -0.25f);
  EXPECT_FALSE(a->headingSet);

  // A saboteur only shoves saboteurs, but its heading is recomputed anyway.
  Soldier* sab = Spawn(OT_GRANNY_SABOTEUR, 100, 100);
  Spawn(OT_GRANNY_SHOOTER, 100, 100);
  sab->headingSet = true;
  QueueAttack(sab);
  RunAttackPass();
  EXPECT_FLOAT_EQ(sab->pos.x, 100.0f);
  EXPECT_FLOAT_EQ(sab->pos.y, 100.0f);
  EXPECT_FALSE(sab->headingSet);
}

// Each fighter kind launches its own shot carrying its damage, to its own
// firing sound (played at the fighter, or not positional).
TEST_F(Targeting, VolleysFollowTheFireTable) {
  struct Case {
    int attacker;
    int shot;
    int sound;
    bool at;
  };
  const Case cases[] = {
      {OT_GRANNY_SHOOTER, OT_SHOT_COOKIE, SND_COOKIE_GRANDMA_ATTACK, true},
      {OT_GRANNY_TANK, OT_MELEE_HIT_0, -1, false},
      {OT_GRANNY_SABOTEUR, OT_SHOT_NINJA_STAR, SND_NINJA_GRANDMA_ATTACK, true},
      {OT_GRANNY_SLOW, OT_SHOT_CRAZY_CAT, SND_CAT_GRANDMA_ATTACK, true},
      {OT_GRANNY_BRUISER, OT_MELEE_HIT_1, SND_KUNGFU_GRANDMA_ATTACK, true},
      {OT_GRANNY_STUN, OT_SHOT_STUN_GRANNY, SND_SASSY_GRANDMA_ATTACK, true},
      {OT_KID_SHOOTER, OT_SHOT_BALL, SND_CLOWN_KID_ATTACK, true},
      {OT_KID_TANK, OT_MELEE_HIT_2, SND_BULLY_KID_ATTACK, true},
      {OT_KID_SABOTEUR, OT_SHOT_BOOK, SND_NERD_KID_ATTACK, true},
      {OT_KID_SLOW, OT_SHOT_SLEEPY, -1, false},
      {OT_KID_BRUISER, OT_MELEE_HIT_2, SND_BULLY_KID_ATTACK, true},
      {OT_KID_STUN, OT_SHOT_STUN_KID, SND_SASSY_GRANDMA_ATTACK, true},
      {OT_KID_BOSS, OT_MELEE_HIT_3, SND_BIG_BOB_ATTACK, true},
      {OT_GRANNY_TOWER_SINGLE, OT_SHOT_COOKIE, SND_OVEN_TOWER_ATTACK, true},
      {OT_GRANNY_TOWER_SLOW, OT_SHOT_BONE, SND_PUPPIES_TOWER_ATTACK, true},
      {OT_GRANNY_TOWER_AOE, OT_SHOT_DENTURES, SND_DENTURES_TOWER_ATTACK, true},
      {OT_GRANNY_TOWER_POISON, OT_SHOT_BROCCOLI, SND_VEGGIES_TOWER_ATTACK, true},
      {OT_GRANNY_TOWER_AOE_BIG, OT_SHOT_CAKE, SND_CAKE_TOWER_ATTACK, true},
      {OT_KID_TOWER_SINGLE, OT_SHOT_TOILET_ROLL, SND_SLINGSHOT_TOWER_ATTACK, false},
      {OT_KID_TOWER_AOE, OT_SHOT_PILLOW, SND_PILLOW_TOWER_ATTACK, false},
      {OT_KID_TOWER_SLOW, OT_SHOT_MUD, SND_MUD_TOWER_ATTACK, false},
      {OT_KID_TOWER_POISON, OT_SHOT_FART, SND_WHOOPEE_TOWER_ATTACK, false},
      {OT_KID_TOWER_AOE_BIG, OT_SHOT_TOY_CAR, SND_CAR_TOWER_ATTACK, false},
  };
  gWorld->CreatePools();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attacker);
    const bool tower = c.attacker >= OT_GRANNY_TOWER_SINGLE;
    Combatant* a = tower ? static_cast<Combatant*>(Build(c.attacker, 0, 500))
                         : Spawn(c.attacker, 0, 500);
    const bool granny = a->side == SIDE_GRANNY;
    Soldier* t = Spawn(granny ? OT_KID_TANK : OT_GRANNY_TANK, 0, 520);
    a->targets.push_back(t);
    QueueAttack(a);
    RunAttackPass();
    Projectile* p = gWorld->projectilePool[0];
    EXPECT_TRUE(p->active);
    EXPECT_EQ(p->type, c.shot);
    EXPECT_EQ(p->damage, a->damage);
    EXPECT_EQ(p->targetId, t->id);
    EXPECT_EQ(a->attackElapsed, 0.0);
    EXPECT_EQ(a->kind->fireSound, c.sound);
    EXPECT_EQ(a->kind->fireSoundAt, c.at);
    p->ResetProjectile();
    gWorld->deadList.push_back(a);
    gWorld->deadList.push_back(t);
    gWorld->RemoveDead();
  }
}

// Attackers that fire on their own cooldown, each beside an enemy tank that
// cannot fall or walk away: volleys per second of game time at either speed, and across
// a pause.
class Cooldowns : public BattleTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    StraightRoad(6, 0);  // the tutorial's level: no waves
  }
  Combatant* Fight(float y) {
    const int type = GetParam();
    Combatant* a = type >= OT_GRANNY_TOWER_SINGLE ? static_cast<Combatant*>(Build(type, 200, y))
                                                  : Spawn(type, 200, y);
    a->hp = a->maxHp = 1000000;
    enemy = Spawn(a->side == SIDE_GRANNY ? OT_KID_TANK : OT_GRANNY_TANK, 260, y);
    enemy->hp = enemy->maxHp = 1000000;
    enemy->speed = 0.0f;  // stays in reach of a tower too
    enemy->velocity = {0.0f, 0.0f};
    return a;
  }
  void EndFight(Combatant* a) {
    gWorld->deadList.push_back(a);
    gWorld->deadList.push_back(enemy);
    gWorld->RemoveDead();
  }
  // Frames as the loop runs them: the game clock advances after each.
  int VolleysOver(Combatant* a, int frames) {
    int volleys = 0;
    for (int i = 0; i < frames; ++i) {
      Step();
      clock.Advance();
      if (a->attackElapsed == 0.0) ++volleys;  // restarted this frame
    }
    return volleys;
  }
  // A pause as the loop makes one: the engine clock runs on while the
  // battle and the game clock stand still.
  void Pause(double seconds) {
    const double stopped = QNGetTime(nullptr);
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      QNFrameRateControllerStart();
      QNFrameRateControllerEnd();
    }
    clock.StoodStill(QNGetTime(nullptr) - stopped);
  }
  Soldier* enemy = nullptr;
};

TEST_P(Cooldowns, DoubleSpeedFiresTheSameVolleysPerGameSecond) {
  Combatant* a = Fight(0);
  const int normal = VolleysOver(a, 600);  // 10 game seconds
  EndFight(a);
  clock.timeScale = 2;
  a = Fight(150);
  const int doubled = VolleysOver(a, 300);  // 10 game seconds
  EXPECT_GE(normal, 2);
  EXPECT_EQ(doubled, normal);
}

TEST_P(Cooldowns, APauseRechargesNobody) {
  Combatant* a = Fight(0);
  ASSERT_EQ(VolleysOver(a, 1), 1);
  // Frames from one volley to the next at normal speed.
  int gap = 1;
  while (VolleysOver(a, 1) == 0) ++gap;
  EXPECT_EQ(VolleysOver(a, gap / 2), 0);
  Pause(5.0);
  // Nothing on the first frame back, nor before the rest of the cooldown;
  // then the next volley on time (a cooldown of whole frames may land a
  // frame late on the rounding of the clock's sum).
  EXPECT_EQ(VolleysOver(a, 1), 0);
  EXPECT_EQ(VolleysOver(a, gap - gap / 2 - 2), 0);
  EXPECT_EQ(VolleysOver(a, 2), 1);
}

INSTANTIATE_TEST_SUITE_P(Attackers, Cooldowns,
                         ::testing::Values(OT_GRANNY_SHOOTER, OT_GRANNY_STUN,
                                           OT_GRANNY_TOWER_SINGLE, OT_KID_TOWER_SINGLE));

TEST_F(Targeting, ZeroCooldownFiresEveryFrameWithTargets) {
  gWorld->CreatePools();
  Soldier* g = Spawn(OT_GRANNY_SHOOTER, 0, 0);
  g->attackCooldown = 0.0f;
  Soldier* k = Spawn(OT_KID_TANK, 40, 0);
  for (int i = 0; i < 3; ++i) {
    g->targets.push_back(k);
    QueueAttack(g);
    RunAttackPass();
  }
  EXPECT_EQ(ActiveShots(), 3);
}

// A healer standing beside a fight keeps healing its wounded ally.
TEST_F(Targeting, HealerHealsBesideAFight) {
  StraightRoad(6, 0);
  Soldier* healer = Spawn(OT_GRANNY_HEAL, 200, 0);
  Soldier* tank = Spawn(OT_GRANNY_TANK, 260, 0);
  Soldier* enemy = Spawn(OT_KID_HEAL, 140, 0);  // holds its ground, never hurts
  tank->hp = 10;
  healer->headingSet = tank->headingSet = enemy->headingSet = true;
  healer->velocity = tank->velocity = enemy->velocity = {0, 0};
  StepFor(10.0);
  // Heals of 10 at 0, 3, 6 and 9 s.
  EXPECT_EQ(tank->hp, 50);
}

}  // namespace
