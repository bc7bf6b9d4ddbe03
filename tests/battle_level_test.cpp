// The road and its walkers, base arrival, waves, money, stars and the end of
// a battle, and a whole level played headless.
#include "battle_fixture.h"

#include <cstdlib>

#include <algorithm>
#include <cmath>

#include "framework/GameRandom.h"
#include "framework/Screens.h"

namespace {

using Battle = BattleTest;

// Level 1's road: DS x2, DC, RS x4, RC, US x3, UC, RS x4, RC, DS x2.
void LayLevel1Road() {
  struct Run {
    int dir, picture, count;
  };
  const Run runs[] = {
      {DIR_DOWN, OT_PATH_0, 2}, {DIR_DOWN, OT_PATH_1, 1},  {DIR_RIGHT, OT_PATH_0, 4},
      {DIR_RIGHT, OT_PATH_1, 1}, {DIR_UP, OT_PATH_0, 3},   {DIR_UP, OT_PATH_1, 1},
      {DIR_RIGHT, OT_PATH_0, 4}, {DIR_RIGHT, OT_PATH_1, 1}, {DIR_DOWN, OT_PATH_0, 2},
  };
  for (const Run& r : runs) {
    for (int i = 0; i < r.count; ++i) AddPathNode(r.dir, r.picture);
  }
}

TEST_F(Battle, BasesSpawnPointsAndBoundsFollowTheRoad) {
  LayLevel1Road();
  Begin(1);
  EXPECT_EQ(gLevel->grannySpawn.x, 0.0f);
  EXPECT_EQ(gLevel->grannySpawn.y, -50.0f);
  EXPECT_EQ(gLevel->kidBase.x, 1000.0f);
  EXPECT_EQ(gLevel->kidBase.y, -100.0f);
  EXPECT_EQ(gLevel->kidSpawnOffset.y, 50.0f);
  EXPECT_EQ(gWorld->paths.back()->texture, nullptr);
  EXPECT_EQ(gLevel->boundsMaxX, 1100.0f);
  EXPECT_EQ(gLevel->boundsMinX, -100.0f);
  EXPECT_EQ(gLevel->boundsMaxY, 200.0f);
  EXPECT_EQ(gLevel->boundsMinY, -300.0f);
  EXPECT_EQ(gLevel->waveCount, 3);
}

TEST_F(Battle, WalkersStopOnlyAtCornersAndTheEnds) {
  LayLevel1Road();
  Begin(0);
  Soldier* g = Spawn(OT_GRANNY_SPEED, 0, -50);
  EXPECT_EQ(g->waypoint->index, 1);
  int stops = 1;
  Path* last = g->waypoint;
  for (int i = 0; i < 2000 && gLevel->resources.kidBaseHp == 20; ++i) {
    Step();
    if (!gWorld->grannies.empty() && g->waypoint != last) {
      last = g->waypoint;
      EXPECT_TRUE(!last->skippable || last->index == static_cast<int>(gWorld->paths.size()) - 1);
      ++stops;
    }
  }
  EXPECT_EQ(gLevel->resources.kidBaseHp, 19);
  EXPECT_TRUE(gWorld->grannies.empty());
  // Node 1, then 2 (corner), 3 (first straight after it), 7, 8, 11, 12, 16,
  // 17 and the last node 18.
  EXPECT_EQ(stops, 10);
}

TEST_F(Battle, KidsReachingTheGrannyBaseCostAHitPoint) {
  StraightRoad(8, 0);
  Spawn(OT_KID_SPEED, 750, 0);
  StepFor(10);
  EXPECT_EQ(gLevel->resources.grannyBaseHp, 19);
  EXPECT_TRUE(gWorld->kids.empty());
}

TEST_F(Battle, BossReachingTheGrannyBaseLosesAtFullHealth) {
  StraightRoad(4, 0);
  Soldier* boss = Spawn(OT_KID_BOSS, 350, 0);
  for (int i = 0; i < 2000 && !Decided(); ++i) Step();
  EXPECT_TRUE(Decided());
  EXPECT_EQ(overlay.kind, OVK_FADE);
  EXPECT_EQ(gQNGameStateNext, static_cast<uint32_t>(GS_DEFEAT));
  EXPECT_EQ(gLevel->resources.grannyBaseHp, 20);
  ASSERT_EQ(gWorld->kids.size(), 1u);  // not removed
  EXPECT_EQ(gWorld->kids[0], boss);
}

// The HUD's pause control, asked for at the start of a battle frame.
void AskForPause() { gOverlay->Enter(OVK_PAUSE); }

// Whatever decides the battle in a frame replaces a pause asked for earlier
// in that frame; a resume would otherwise skip the outcome.
TEST_F(Battle, TheOutcomeOfAFrameReplacesAPauseAskedForInIt) {
  enum Outcome { BOSS_ARRIVES, GRANNY_BASE_FALLS, KID_BASE_FALLS };
  struct Case {
    Outcome what;
    int kind;
    uint32_t next;
  } cases[] = {
      {BOSS_ARRIVES, OVK_FADE, GS_DEFEAT},
      {GRANNY_BASE_FALLS, OVK_DEFEAT, GS_DEFEAT},
      {KID_BASE_FALLS, OVK_VICTORY, 1},
  };
  StraightRoad(5, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gWorld->ClearBattle();
    gWorld->CreatePools();
    StartBattle();
    gLevel->resources = Resources{};
    gQNGameStateCurr = gQNGameStateNext = 1;
    overlay.kind = overlay.activeKind = OVK_END;
    // A walker standing on the last stop before the base it is about to hit.
    Path* end = c.what == KID_BASE_FALLS ? gWorld->paths.back() : gWorld->paths.front();
    Soldier* s = nullptr;
    switch (c.what) {
      case BOSS_ARRIVES: s = Spawn(OT_KID_BOSS, end->pos.x, end->pos.y); break;
      case GRANNY_BASE_FALLS:
        gLevel->resources.grannyBaseHp = 1;
        s = Spawn(OT_KID_SPEED, end->pos.x, end->pos.y);
        break;
      case KID_BASE_FALLS:
        gLevel->resources.kidBaseHp = 1;
        s = Spawn(OT_GRANNY_SPEED, end->pos.x, end->pos.y);
        break;
    }
    s->waypoint = end;
    Step(AskForPause);
    EXPECT_EQ(overlay.kind, c.kind);
    EXPECT_EQ(overlay.returnState, 1u);
    EXPECT_EQ(gQNGameStateCurr, static_cast<uint32_t>(GS_OVERLAY));
    EXPECT_EQ(gQNGameStateNext, c.next);
  }
}

// A half-second frame must not carry a walker past its waypoint for ever.
TEST_F(Battle, LongFrameStopsAtTheWaypoint) {
  LayLevel1Road();
  Begin(0);
  clock.frameTime = 0.5;
  Spawn(OT_GRANNY_SHOOTER, 0, -50);
  for (int i = 0; i < 200 && gLevel->resources.kidBaseHp == 20; ++i) Step();
  EXPECT_EQ(gLevel->resources.kidBaseHp, 19);
}

TEST_F(Battle, KidBaseAtOneHitPointFallsToAnArrivalAndWins) {
  StraightRoad(5, 1);
  gLevel->resources.kidBaseHp = 1;
  Spawn(OT_GRANNY_SPEED, 350, 0);
  for (int i = 0; i < 600 && !Decided(); ++i) Step();
  EXPECT_EQ(gLevel->resources.kidBaseHp, 0);
  EXPECT_EQ(overlay.kind, OVK_VICTORY);
  EXPECT_EQ(gProfile.Levels_Complete, 1);
}

TEST_F(Battle, StarsFromTheGrannyBasesHealth) {
  struct Case {
    int hp, stars;
  };
  const Case cases[] = {{20, 3}, {18, 3}, {17, 2}, {12, 2}, {11, 1}, {1, 1}};
  StraightRoad(5, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hp);
    gProfile.ResetProfile();
    gLevel->decided = false;
    WinBattle(c.hp, 1);
    EXPECT_EQ(gProfile.lastStars, c.stars);
    EXPECT_EQ(gProfile.Level_Stars[0], c.stars);
  }
  // A later, better victory adds only the difference.
  gProfile.ResetProfile();
  gLevel->decided = false;
  WinBattle(11, 1);
  StartBattle();  // the next battle on the same level
  WinBattle(19, 1);
  EXPECT_EQ(gProfile.Stars_Collected, 3);
}

// Once decided, later wins and base hits in the same battle change nothing.
TEST_F(Battle, ADecidedBattleIgnoresFurtherWinsAndHits) {
  StraightRoad(5, 2);
  WinBattle(11, 2);
  WinBattle(20, 2);
  EXPECT_EQ(gProfile.Stars_Collected, 1);
  HitGrannyBase();
  EXPECT_EQ(gLevel->resources.grannyBaseHp, 20);

  // A lost battle is never won afterwards. The victory panel has run and
  // handed the screen back before the next battle starts.
  gProfile.ResetProfile();
  gQNGameStateCurr = 1;
  StartBattle();
  gLevel->resources.grannyBaseHp = 1;
  gLevel->resources.kidBaseHp = 1;
  HitGrannyBase();
  EXPECT_EQ(overlay.kind, OVK_DEFEAT);
  EXPECT_EQ(gQNGameStateNext, static_cast<uint32_t>(GS_DEFEAT));
  HitKidBase();
  EXPECT_EQ(gLevel->resources.kidBaseHp, 1);
  EXPECT_EQ(overlay.kind, OVK_DEFEAT);
  EXPECT_EQ(gProfile.Levels_Complete, 0);
  EXPECT_EQ(gProfile.Stars_Collected, 0);
}

// A running frame earns twice; a frame held for a tutorial page being read
// earns as much, so the money per second is the same on every page.
TEST_F(Battle, IncomeTwicePerFrameUpToTheCapRunningOrHeld) {
  StraightRoad(5, 0);
  struct Case {
    const char* frame;
    void (*step)();
  } cases[] = {{"running", [] { BattleStep(nullptr); }}, {"held", HoldBattleStep}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    const auto frame = [&] {
      QNFrameRateControllerStart();
      c.step();
      QNFrameRateControllerEnd();
    };
    gLevel->resources.money = 0.0f;
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_NEAR(gLevel->resources.money, 3.0f, 1e-3);
    gLevel->resources.money = 99.98f;
    frame();
    EXPECT_EQ(gLevel->resources.money, 100.0f);
    frame();
    EXPECT_EQ(gLevel->resources.money, 100.0f);
  }
}

TEST_F(Battle, VictoryByExhaustionWithKidTowersStanding) {
  StraightRoad(8, 1);
  Build(OT_KID_TOWER_SINGLE, 500, 200);
  gLevel->waves.allWavesSent = true;
  Step();
  EXPECT_TRUE(Decided());
  EXPECT_EQ(overlay.kind, OVK_VICTORY);
}

TEST_F(Battle, RestartBeginsAtWaveOneWithFullCountsAndBases) {
  StraightRoad(8, 1);
  StepFor(70);
  gLevel->resources.grannyBaseHp = 5;
  ResetBattle();
  gWorld->ClearBattle();
  gWorld->CreatePools();
  StartBattle();
  const WaveSchedule& w = gLevel->waves;
  EXPECT_EQ(w.currentWave, 0);
  EXPECT_FALSE(w.waveActive);
  EXPECT_EQ(w.waveTable[0].counts[0], 8);
  EXPECT_EQ(gLevel->resources.money, 0.0f);
  EXPECT_EQ(gLevel->resources.grannyBaseHp, 20);
  EXPECT_EQ(gLevel->resources.kidBaseHp, 20);
}

// Level 1: a trickle kid every 7 s until the last wave's turn, waves of
// 8, 8 and 12 kids one second apart after 60-second waits.
TEST_F(Battle, Level1WaveTiming) {
  StraightRoad(40, 1);
  gLevel->resources.grannyBaseHp = 1000;
  std::vector<double> created;
  uint64_t seen = gWorld->nextId;
  for (int f = 1; f <= 230 * 60; ++f) {
    Step();
    for (Soldier* k : gWorld->kids) {
      if (k->id >= seen) created.push_back(f / 60.0);
    }
    seen = gWorld->nextId;
  }
  std::vector<double> expected;
  for (int k = 1; k * 7 <= 136; ++k) expected.push_back(7.0 * k);  // until wave 2 is out
  for (int i = 0; i < 8; ++i) expected.push_back(61.0 + i);        // wave 1
  for (int i = 0; i < 8; ++i) expected.push_back(129.0 + i);       // wave 2
  for (int i = 0; i < 12; ++i) expected.push_back(197.0 + i);      // wave 3
  std::sort(expected.begin(), expected.end());
  ASSERT_EQ(created.size(), expected.size());
  for (size_t i = 0; i < created.size(); ++i) {
    EXPECT_NEAR(created[i], expected[i], 0.1) << "kid " << i;
  }
  EXPECT_TRUE(gLevel->waves.allWavesSent);
}

struct Outcome {
  int kind;
  int endFrame;
  int stars;
  bool operator==(const Outcome& o) const {
    return kind == o.kind && endFrame == o.endFrame && stars == o.stars;
  }
};

class WholeLevel : public BattleTest {
 protected:
  // Level 1 from a fixed seed: one oven tower bought as soon as the money
  // allows, then a granny shooter whenever one is affordable and its button
  // is off cooldown (price 10, 3 s).
  Outcome Play(unsigned seed) {
    std::srand(seed);
    SeedRandom(seed);
    LayLevel1Road();
    Begin(1);
    bool towerBuilt = false;
    int lastSend = -1000;
    for (int f = 0; f < 60 * 60 * 15; ++f) {
      Resources& r = gLevel->resources;
      if (!towerBuilt && r.money >= 100) {
        Build(OT_GRANNY_TOWER_SINGLE, 300, -150);
        r.money -= 100;
        towerBuilt = true;
      } else if (towerBuilt && r.money >= 10 && f - lastSend >= 180) {
        CreateObject(OT_GRANNY_SHOOTER, 0, 0);
        r.money -= 10;
        lastSend = f;
      }
      Step();
      if (Decided()) return {overlay.kind, f, gProfile.lastStars};
    }
    return {-1, -1, -1};
  }
  void Fresh() {
    TearDown();
    SetUp();
  }
};

TEST_F(WholeLevel, Level1PlaysToTheSameEndEveryRun) {
  const Outcome first = Play(20240611);
  Fresh();
  const Outcome second = Play(20240611);
  EXPECT_NE(first.kind, -1) << "the battle never ended";
  EXPECT_EQ(first, second);
  std::printf("level 1: overlay %d at frame %d, %d stars\n", first.kind, first.endFrame,
              first.stars);
}

}  // namespace

namespace {

// An effect started after the emitters' update draws its primed particles
// before they are launched; their life span is still 0.
TEST(BattleParticles, PrimedParticleDrawsFiniteValues) {
  for (int type = OT_PARTICLE_FIRST; type <= OT_PARTICLE_LAST; ++type) {
    SCOPED_TRACE(type);
    Particle p;
    p.Prime(0, 0, type);
    for (float dt : {0.0f, 1.0f / 60.0f, 1.0f / 60.0f}) {
      const Particle::DrawValues v = p.TakeDrawValues(dt);
      EXPECT_TRUE(std::isfinite(v.tint));
      EXPECT_TRUE(std::isfinite(v.alpha));
    }
  }
}

}  // namespace
