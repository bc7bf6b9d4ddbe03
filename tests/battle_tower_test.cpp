// Towers (target choice, destruction, the kid plots' rebuild) and
// projectiles (homing speed, ghosts, the pool's limit).
#include "battle_fixture.h"

#include "battle/BattleButtons.h"
#include "framework/Button.h"

namespace {

// Every tower test runs a level-0 battle on a straight road of 30 nodes, so no waves add kids
// beside the ones each test spawns.
class Towers : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    StraightRoad(30, 0);
  }
};

// The tower stands at y 100, with the shooter 40 away and the rusher 70 away; the farther rusher
// still wins the target, and firing is set within the same Tick.
TEST_F(Towers, SingleTargetPrefersARusherInReach) {
  Tower* t = Build(OT_KID_TOWER_SINGLE, 500, 100);
  Spawn(OT_GRANNY_SHOOTER, 500, 60);
  Soldier* rusher = Spawn(OT_GRANNY_SPEED, 500, 30);
  Tick();
  ASSERT_EQ(t->targets.size(), 1u);
  EXPECT_EQ(t->targets[0], rusher);
  EXPECT_TRUE(t->firing);
}

// Both kids are in reach, at 40 and 80. A poisoned kid is passed over even when it is nearer, and
// once every kid is poisoned the tower keeps no target and stops firing.
TEST_F(Towers, PoisonTowerSkipsPoisonedKids) {
  Tower* t = Build(OT_GRANNY_TOWER_POISON, 500, 100);
  Soldier* near = Spawn(OT_KID_TANK, 500, 60);
  Soldier* far = Spawn(OT_KID_TANK, 500, 20);
  near->poisoned = true;
  Tick();
  ASSERT_EQ(t->targets.size(), 1u);
  EXPECT_EQ(t->targets[0], far);
  t->targets.clear();
  gAttackQueue.clear();
  far->poisoned = true;
  Tick();
  EXPECT_TRUE(t->targets.empty());
  EXPECT_FALSE(t->firing);
}

// Each of the three kids in reach gets its own shot within a single Step.
TEST_F(Towers, AreaTowerFiresAtEveryEnemyInReach) {
  Build(OT_GRANNY_TOWER_AOE, 500, 100);
  Spawn(OT_KID_TANK, 500, 60);
  Spawn(OT_KID_SPEED, 520, 60);
  Spawn(OT_KID_TANK, 480, 60);
  Step();
  EXPECT_EQ(ActiveShots(), 3);
}

// At exactly half its hit points, rounded down, the tower smokes and its smokeTimer drops to 0,
// but it keeps the whole texture; only at 16 does Draw shift texOffset to the damaged frame.
TEST_F(Towers, SmokeAtHalfHealthDamagedFrameBelowHalf) {
  Tower* t = Build(OT_KID_TOWER_SINGLE, 500, 300);
  t->hp = 17;  // 35 / 2 = 17
  t->smokeTimer = 1.0f;
  Tick();
  EXPECT_EQ(t->smokeTimer, 0.0f);  // smoked
  t->Draw();
  EXPECT_EQ(t->texOffset, 0.0f);  // the damaged frame only below the half
  t->hp = 16;
  t->Draw();
  EXPECT_EQ(t->texOffset, 0.75f);
}

// This test builds its own level. The node is registered in kidTowerNodes before Begin, which
// builds the tower on it and hides the node; the fall shows the node again, free, and adds about
// 30 money.
TEST_F(Towers, FallenKidTowerPaysAndStandsAgainThirtySecondsLater) {
  ReleaseBattle();
  gWorld->ClearBattle();
  gLevel = new Level();
  for (int i = 0; i < 30; ++i) AddPathNode(DIR_RIGHT, OT_PATH_0);
  auto* node = new TowerNode(700, 150, OT_KID_TOWER_SINGLE);
  gWorld->Add(node);
  gLevel->kidTowerNodes.push_back(node);
  Begin(0);
  ASSERT_EQ(gWorld->towers.size(), 1u);
  EXPECT_FALSE(node->visible);
  gWorld->towers[0]->hp = 0;
  Step();
  EXPECT_TRUE(gWorld->towers.empty());
  EXPECT_TRUE(node->visible);
  EXPECT_EQ(node->state, NODE_FREE);
  EXPECT_NEAR(gLevel->resources.money, 30.0f, 0.1f);  // plus one frame's income
  StepFor(29.9);
  EXPECT_TRUE(gWorld->towers.empty());
  StepFor(0.2);
  ASSERT_EQ(gWorld->towers.size(), 1u);
  EXPECT_EQ(gWorld->towers[0]->type, OT_KID_TOWER_SINGLE);
  EXPECT_EQ(node->state, NODE_BUILT);
}

// The spot sits under the tower's position and is marked done, as after a purchase; the tower's
// fall returns it to idle and visible.
TEST_F(Towers, FallenGrannyTowerFreesItsBuildSpot) {
  auto* spot = new TowerNodeButton(300, 150, 100, 100, OT_NODE_BUTTON_1, 0.25f, 0);
  gWorld->Add(spot);
  spot->SetState(BS_DONE);
  Tower* t = Build(OT_GRANNY_TOWER_SINGLE, 300, 150);
  t->hp = 0;
  Step();
  EXPECT_TRUE(gWorld->towers.empty());
  EXPECT_EQ(spot->state, BS_IDLE);
  EXPECT_TRUE(spot->visible);

  // A restart takes the granny towers down too; kid towers stay.
  Build(OT_GRANNY_TOWER_SLOW, 300, 150);
  Build(OT_KID_TOWER_SLOW, 900, 150);
  // A restart requested for the next state removes only the granny towers during this Step.
  gQNGameStateNext = GS_RESTART;
  Step();
  ASSERT_EQ(gWorld->towers.size(), 1u);
  EXPECT_EQ(gWorld->towers[0]->side, SIDE_KID);
}

// The target stands still on the shot's row, so one Tick moves the shot along x by 5 units at
// normal speed and by 10 at double speed.
TEST_F(Towers, ShotsAdvanceFiveUnitsAFramePerGameSpeed) {
  Soldier* k = Spawn(OT_KID_TANK, 2000, 0);
  k->velocity = {0, 0};
  k->headingSet = true;
  for (int scale : {1, 2}) {
    SCOPED_TRACE(scale);
    clock.timeScale = scale;
    LaunchProjectile(1000, 0, OT_SHOT_COOKIE, 1, k);
    Projectile* p = gWorld->projectilePool[0];
    Tick();
    EXPECT_NEAR(p->pos.x, 1000.0f + 5.0f * scale, 1e-3);
    EXPECT_EQ(p->pos.y, 0.0f);
    p->ResetProjectile();
    gAttackQueue.clear();
    gMoveQueue.clear();
  }
}

// The target is 100 units ahead. After it is removed, the shot keeps flying as a ghost to the spot
// where it fell, then goes idle without hurting the kid 40 units away.
TEST_F(Towers, ShotWhoseTargetFallsFliesOnAsAGhost) {
  Soldier* k = Spawn(OT_KID_TANK, 1100, 0);
  Soldier* other = Spawn(OT_KID_TANK, 1100, 40);
  k->velocity = other->velocity = {0, 0};
  k->headingSet = other->headingSet = true;
  LaunchProjectile(1000, 0, OT_SHOT_COOKIE, 7, k);
  Projectile* p = gWorld->projectilePool[0];
  Step();
  k->hp = 0;
  Step();  // k falls and is removed
  ASSERT_EQ(gWorld->kids.size(), 1u);
  StepFor(0.1);
  EXPECT_TRUE(p->ghost);
  EXPECT_TRUE(p->lost);
  StepFor(0.5);
  EXPECT_FALSE(p->active);  // reached the death spot
  EXPECT_EQ(p->type, OT_SHOT_IDLE);
  EXPECT_EQ(other->hp, other->maxHp);  // dealt nothing on the way
}

// A negative damage heals the target: 20 minus -10 leaves it at 30.
TEST_F(Towers, HealShotRaisesHitPoints) {
  Soldier* g = Spawn(OT_GRANNY_TANK, 1000, 0);
  g->hp = 20;
  LaunchProjectile(1000, 0, OT_SHOT_HEAL_GRANNY, -10, g);
  Tick();
  EXPECT_EQ(g->hp, 30);
}

// Of the 257 launches, only 256 find a slot in the pool.
TEST_F(Towers, PoolDropsTheLaunchBeyondTwoHundredFiftySix) {
  Soldier* k = Spawn(OT_KID_TANK, 1000, 0);
  for (int i = 0; i < 257; ++i) LaunchProjectile(0, 500, OT_SHOT_COOKIE, 1, k);
  EXPECT_EQ(ActiveShots(), 256);
}

}  // namespace
