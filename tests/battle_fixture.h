// A small battle in-process, without a window or sound: a World with its
// pools, a game clock on the fixed 60 Hz step (the engine clock advances by
// exactly one frame per Step), a Level on a road laid by the test, a
// profile saved to a temporary folder and a real overlay record.
#ifndef VEXMIRE_TESTS_BATTLE_FIXTURE_H
#define VEXMIRE_TESTS_BATTLE_FIXTURE_H

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "QNGameStateMgr.h"
#include "QNTime.h"
#include "battle/Combatant.h"
#include "battle/Level.h"
#include "battle/Path.h"
#include "battle/Projectile.h"
#include "battle/Soldier.h"
#include "battle/Tower.h"
#include "battle/TowerNode.h"
#include "framework/GameClock.h"
#include "framework/ObjectFactory.h"
#include "framework/Overlay.h"
#include "framework/Particles.h"
#include "framework/Profile.h"
#include "framework/World.h"

class BattleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedCurr = gQNGameStateCurr;
    savedNext = gQNGameStateNext;
    gQNGameStateCurr = 1;
    gQNGameStateNext = 1;
    QNTimeSetFixedStep(60);
    QNFrameRateControllerInit(60);
    clock.frameTime = 1.0 / 60.0;
    clock.timeScale = 1;
    gClock = &clock;
    gOverlay = &overlay;
    gProfile.ResetProfile();
    gProfile.profilePath = ::testing::TempDir() + "battle_profile.txt";
    std::remove(gProfile.profilePath.c_str());
    gWorld = new World();
    gLevel = new Level();
  }

  void TearDown() override {
    gAttackQueue.clear();
    gMoveQueue.clear();
    gWorld->ClearBattle();
    ReleaseBattle();
    gWorld->DestroyOverlayObjects();
    delete gWorld;
    gWorld = nullptr;
    gClock = nullptr;
    gOverlay = nullptr;
    gProfile.ResetProfile();
    QNTimeSetFixedStep(0);
    gQNGameStateCurr = savedCurr;
    gQNGameStateNext = savedNext;
  }

  // A straight road of n pieces to the right, then the battle as a level
  // Load and Init set it up (pools, SetupBattle, StartBattle).
  void StraightRoad(int pieces, int level = 1) {
    for (int i = 0; i < pieces; ++i) AddPathNode(DIR_RIGHT, OT_PATH_0);
    Begin(level);
  }

  void Begin(int level) {
    OrientPathTiles();
    SetupBattle(level);
    gWorld->CreatePools();
    StartBattle();
  }

  // One frame: the engine clock advances by 1/60 s across it.
  void Step(void (*input)() = nullptr) {
    QNFrameRateControllerStart();
    BattleStep(input);
    QNFrameRateControllerEnd();
  }
  void StepFor(double seconds) {
    const int frames = static_cast<int>(seconds * 60.0 + 0.5);
    for (int i = 0; i < frames; ++i) Step();
  }
  // One frame of the World update pass alone (no move, attack or waves).
  void Tick() {
    QNFrameRateControllerStart();
    gWorld->Update();
    QNFrameRateControllerEnd();
  }

  // Creates a soldier and moves it to (x, y).
  Soldier* Spawn(int type, float x, float y) {
    CreateObject(static_cast<ObjectType>(type), 0, 0);
    Soldier* s = type <= OT_GRANNY_BUFF ? gWorld->grannies.back() : gWorld->kids.back();
    s->pos = {x, y};
    return s;
  }
  Tower* Build(int type, float x, float y) {
    CreateObject(static_cast<ObjectType>(type), x, y);
    return gWorld->towers.back();
  }
  int ActiveShots() const {
    int n = 0;
    for (Projectile* p : gWorld->projectilePool) n += p->active ? 1 : 0;
    return n;
  }
  bool Decided() const { return gQNGameStateCurr == GS_OVERLAY; }

  uint32_t savedCurr = 0;
  uint32_t savedNext = 0;
  GameClock clock;
  Overlay overlay;
};

#endif
