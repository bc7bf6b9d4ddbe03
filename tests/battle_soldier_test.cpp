// Soldier rules: status effects and their timing, buffs, heals above the
// maximum, bounties and the money cap, the boss by level and its death.
#include "battle_fixture.h"

namespace {

class Soldiers : public BattleTest {
 protected:
  // A level-0 battle (no waves) on a long straight road.
  void SetUp() override {
    BattleTest::SetUp();
    StraightRoad(30, 0);
  }
};

TEST_F(Soldiers, StunLastsTwoAndAHalfSecondsFromTheFirstHit) {
  Soldier* k = Spawn(OT_KID_SHOOTER, 1000, 0);
  k->Stun();
  StepFor(1.0);
  k->Stun();  // a second stun while stunned changes nothing
  const float x = k->pos.x;
  StepFor(1.4);
  EXPECT_TRUE(k->stunned);
  EXPECT_EQ(k->pos.x, x);  // neither walks nor fights
  StepFor(0.2);
  EXPECT_FALSE(k->stunned);
  k->Stun();
  StepFor(2.4);
  EXPECT_TRUE(k->stunned);  // a later stun lasts a full 2.5 s again
}

TEST_F(Soldiers, PoisonTicksOneTwoThreeFourThenEnds) {
  struct Case {
    double seconds;
    int lost;
  };
  const Case cases[] = {{0.95, 0}, {1.1, 1}, {2.1, 3}, {3.1, 6}, {4.1, 10}, {6.0, 10}};
  Soldier* k = Spawn(OT_KID_TANK, 1000, 0);
  k->StartPoison();
  double t = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    StepFor(c.seconds - t);
    t = c.seconds;
    EXPECT_EQ(k->maxHp - k->hp, c.lost);
  }
  EXPECT_FALSE(k->poisoned);
}

TEST_F(Soldiers, PoisonKillsAtTheThirdTickWithSixHitPoints) {
  Soldier* k = Spawn(OT_KID_TANK, 1000, 0);
  k->hp = 6;
  k->StartPoison();
  StepFor(2.9);
  EXPECT_EQ(gWorld->kids.size(), 1u);
  StepFor(0.3);
  EXPECT_TRUE(gWorld->kids.empty());
}

TEST_F(Soldiers, SlowHalvesSpeedForThreeSecondsOfTheFirstSlow) {
  Soldier* k = Spawn(OT_KID_SHOOTER, 1000, 0);
  k->StartSlow();
  EXPECT_FLOAT_EQ(k->speed, 30.0f);
  StepFor(1.0);
  k->StartSlow();  // keeps the first slow's timer
  EXPECT_FLOAT_EQ(k->speed, 30.0f);
  StepFor(1.9);
  EXPECT_TRUE(k->slowed);
  StepFor(0.2);
  EXPECT_FALSE(k->slowed);
  EXPECT_FLOAT_EQ(k->speed, 60.0f);
}

TEST_F(Soldiers, BuffLastsWhileTheBufferStandsInReach) {
  Soldier* buffer = Spawn(OT_GRANNY_BUFF, 100, 0);
  Soldier* other = Spawn(OT_GRANNY_BUFF, 100, 10);
  Soldier* shooter = Spawn(OT_GRANNY_SHOOTER, 140, 0);
  Soldier* healer = Spawn(OT_GRANNY_HEAL, 60, 0);
  Tick();
  // One buff each, however many buffers cover a soldier; a buffer alone
  // buffs itself; healers heal 3 more.
  EXPECT_EQ(buffer->damage, 5);
  EXPECT_EQ(other->damage, 5);
  EXPECT_EQ(shooter->damage, 8);
  EXPECT_EQ(healer->damage, -13);
  RunMovePass();
  RunAttackPass();
  EXPECT_EQ(buffer->damage, 2);
  EXPECT_EQ(shooter->damage, 5);
  EXPECT_EQ(healer->damage, -10);
  EXPECT_FALSE(shooter->buffed);
}

TEST_F(Soldiers, SupportKeepsHealsAboveItsMaximumOthersAreClamped) {
  Soldier* support = Spawn(OT_GRANNY_BUFF, 1000, 0);
  Soldier* normal = Spawn(OT_GRANNY_SHOOTER, 1000, 200);
  support->hp += 10;
  normal->hp += 10;
  Step();
  EXPECT_EQ(support->hp, support->maxHp + 10);
  EXPECT_EQ(normal->hp, normal->maxHp);
}

TEST_F(Soldiers, KidBountiesAreCappedAtTheMaximum) {
  struct Case {
    float money;
    int kind;
    float expected;
  };
  const Case cases[] = {
      {0, OT_KID_SHOOTER, 10}, {50, OT_KID_TANK, 80}, {95, OT_KID_SHOOTER, 100},
      {90, OT_KID_BUFF, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    gLevel->resources.money = c.money;
    Soldier* k = Spawn(c.kind, 1000, 0);
    k->hp = 0;
    Tick();
    gWorld->RemoveDead();
    gAttackQueue.clear();
    gMoveQueue.clear();
    EXPECT_FLOAT_EQ(gLevel->resources.money, c.expected);
  }
  // Grannies pay nothing.
  Soldier* g = Spawn(OT_GRANNY_SHOOTER, 1000, 0);
  g->hp = 0;
  gLevel->resources.money = 10;
  Tick();
  EXPECT_FLOAT_EQ(gLevel->resources.money, 10);
}

// The boss's strength comes from the level being fought, also while the
// current screen state is an overlay (a restart from the pause menu).
TEST_F(Soldiers, BossStrengthByTheRunningLevel) {
  struct Case {
    int level, hp, damage;
  };
  const Case cases[] = {{2, 300, 20},  {4, 500, 40},   {6, 750, 40}, {8, 1000, 50},
                        {10, 1250, 50}, {3, 500, 40}, {1, 500, 40}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    gLevel->levelNumber = c.level;
    gQNGameStateCurr = GS_OVERLAY;
    Soldier* boss = Spawn(OT_KID_BOSS, 0, 0);
    EXPECT_EQ(boss->hp, c.hp);
    EXPECT_EQ(boss->damage, c.damage);
  }
}

TEST_F(Soldiers, KillingTheBossWinsAtOnce) {
  gLevel->levelNumber = 2;
  Soldier* boss = Spawn(OT_KID_BOSS, 1000, 0);
  boss->hp = 0;
  Step();
  EXPECT_TRUE(Decided());
  EXPECT_EQ(overlay.kind, OVK_VICTORY);
  EXPECT_EQ(gProfile.Levels_Complete, 2);
  EXPECT_EQ(gProfile.Level_Stars[1], 3);
  EXPECT_TRUE(gWorld->kids.empty());
}

TEST_F(Soldiers, EffectsSkipTheBossButItTakesTheDamage) {
  Soldier* boss = Spawn(OT_KID_BOSS, 1000, 0);
  const int hp = boss->hp;
  for (int shot : {OT_SHOT_CAKE, OT_SHOT_BONE, OT_SHOT_BROCCOLI}) {
    LaunchProjectile(1000, 0, shot, 5, boss);
    Step();
  }
  EXPECT_EQ(boss->hp, hp - 15);
  EXPECT_FALSE(boss->stunned || boss->slowed || boss->poisoned);
}

}  // namespace
