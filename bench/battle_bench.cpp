// One battle frame's update passes (World update, income, movement, attack,
// removal, waves) with level 10's heaviest wave on the field against 100
// granny soldiers, with busy projectile and particle pools. No drawing.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "BenchSupport.h"

#include "QNGameStateMgr.h"
#include "QNTime.h"
#include "battle/Combatant.h"
#include "battle/Level.h"
#include "battle/Path.h"
#include "battle/Projectile.h"
#include "battle/Soldier.h"
#include "framework/GameClock.h"
#include "framework/ObjectFactory.h"
#include "framework/Particles.h"
#include "framework/Profile.h"
#include "framework/World.h"

namespace {

void SetUpField() {
  gWorld = new World();
  gLevel = new Level();
  // Level 10's heaviest wave (34 kids) in the middle of the road.
  StartBusyBattle();
  // Busy pools: most shots in flight and many effects playing.
  for (int i = 0; i < 200; ++i) {
    LaunchProjectile(1000.0f, 200.0f, OT_SHOT_COOKIE, 0, gWorld->kids[i % gWorld->kids.size()]);
  }
  for (int i = 0; i < 150; ++i) {
    gWorld->StartEffect(1800.0f, 0.0f, 203 + i % 12, 50.0f, 1.0f);
  }
}

void TearDownField() {
  gWorld->ClearBattle();
  ReleaseBattle();
  delete gWorld;
  gWorld = nullptr;
}

void BM_BattleStep(benchmark::State& state) {
  std::srand(1);
  QNTimeSetFixedStep(60);
  QNFrameRateControllerInit(60);
  GameClock clock;
  clock.frameTime = 1.0 / 60.0;
  gClock = &clock;
  gProfile.ResetProfile();
  SetUpField();
  for (auto _ : state) {
    QNFrameRateControllerStart();
    BattleStep(nullptr);
    QNFrameRateControllerEnd();
  }
  int shots = 0;
  for (Projectile* p : gWorld->projectilePool) shots += p->active ? 1 : 0;
  int effects = 0;
  for (ParticleEmitter* e : gWorld->emitterPool) effects += e->visible ? 1 : 0;
  state.counters["soldiers"] =
      static_cast<double>(gWorld->grannies.size() + gWorld->kids.size());
  state.counters["shots"] = shots;
  state.counters["effects"] = effects;
  TearDownField();
  gClock = nullptr;
  QNTimeSetFixedStep(0);
}
BENCHMARK(BM_BattleStep)->Unit(benchmark::kMicrosecond);

}  // namespace
