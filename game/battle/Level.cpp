#include "battle/Level.h"

#include <cstdio>
#include <cstdlib>

#include "QNGameStateMgr.h"
#include "audio/AudioSystem.h"
#include "battle/BattleButtons.h"
#include "battle/Combatant.h"
#include "battle/FighterKinds.h"
#include "battle/Path.h"
#include "battle/Soldier.h"
#include "battle/TowerNode.h"
#include "framework/Button.h"
#include "framework/Camera.h"
#include "framework/GameClock.h"
#include "framework/GameObject.h"
#include "framework/GameRandom.h"
#include "framework/ObjectFactory.h"
#include "framework/Overlay.h"
#include "framework/Profile.h"
#include "framework/ScreenLayout.h"
#include "framework/Screens.h"
#include "framework/World.h"
#include "framework/Overlay.h"
#include "framework/Profile.h"

Level* gLevel = nullptr;

namespace {

// Soldiers start here (GameObject): the grannies beside their base, the
// kids at the far end of the road.
bool SpawnPointOf(int32_t side, QNVec2* at) {
  if (!gLevel) return false;
  if (side == SIDE_GRANNY) {
    *at = gLevel->grannySpawn;
    return true;
  }
  if (side == SIDE_KID) {
    *at = {gLevel->kidBase.x + gLevel->kidSpawnOffset.x,
           gLevel->kidBase.y + gLevel->kidSpawnOffset.y};
    return true;
  }
  return false;
}

[[maybe_unused]] const bool kSpawnPointsRegistered = RegisterSpawnPoints(SpawnPointOf);

}  // namespace

const int kWaveSlotTypes[10] = {
    OT_KID_SHOOTER, OT_KID_TANK,    OT_KID_SPEED, OT_KID_SABOTEUR, OT_KID_BRUISER,
    OT_KID_STUN,    OT_KID_SLOW,    OT_KID_HEAL,  OT_KID_BUFF,     OT_KID_BOSS,
};

namespace {

constexpr double kTrickleSeconds = 7.0;   // one extra kid shooter this often
constexpr double kSpawnSeconds = 1.0;     // one kid of a wave this often

struct WaveRow {
  int level;
  WaveRecord record;
};

// Every level's waves in order. Slots: shooter, tank, speed, saboteur,
// bruiser, stun, slow, heal, buff, boss.
const WaveRow kWaveTable[] = {
    {0, {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}},      // level 0 (tutorial): never run
    {1, {{8, 0, 0, 0, 0, 0, 0, 0, 0, 0}}},      // level 1 wave 1
    {1, {{5, 3, 0, 0, 0, 0, 0, 0, 0, 0}}},      // level 1 wave 2
    {1, {{7, 5, 0, 0, 0, 0, 0, 0, 0, 0}}},      // level 1 wave 3
    {2, {{10, 0, 0, 0, 0, 0, 0, 0, 0, 0}}},     // level 2 wave 1
    {2, {{10, 2, 0, 0, 0, 0, 0, 0, 0, 0}}},     // level 2 wave 2
    {2, {{10, 3, 0, 0, 0, 0, 0, 0, 0, 0}}},     // level 2 wave 3
    {2, {{1, 0, 0, 0, 0, 0, 0, 0, 0, 1}}},      // level 2 wave 4: the boss
    {3, {{8, 2, 2, 0, 0, 0, 0, 0, 0, 0}}},      // level 3 wave 1
    {3, {{10, 3, 2, 0, 0, 0, 0, 0, 0, 0}}},     // level 3 wave 2
    {3, {{10, 2, 2, 1, 0, 0, 0, 0, 0, 0}}},     // level 3 wave 3
    {3, {{10, 3, 3, 2, 0, 0, 0, 0, 0, 0}}},     // level 3 wave 4
    {3, {{10, 4, 3, 2, 0, 0, 0, 0, 0, 0}}},     // level 3 wave 5
    {4, {{2, 6, 0, 0, 0, 0, 0, 0, 0, 0}}},      // level 4 wave 1
    {4, {{4, 6, 2, 1, 0, 0, 0, 0, 0, 0}}},      // level 4 wave 2
    {4, {{4, 6, 2, 2, 1, 0, 0, 0, 0, 0}}},      // level 4 wave 3
    {4, {{6, 6, 2, 2, 2, 0, 0, 0, 0, 0}}},      // level 4 wave 4
    {4, {{2, 1, 0, 0, 1, 0, 0, 0, 0, 1}}},      // level 4 wave 5: the boss
    {5, {{6, 2, 2, 1, 1, 1, 0, 0, 0, 0}}},      // level 5 wave 1
    {5, {{6, 6, 2, 1, 2, 1, 0, 0, 0, 0}}},      // level 5 wave 2
    {5, {{5, 4, 3, 2, 4, 2, 0, 0, 0, 0}}},      // level 5 wave 3
    {5, {{5, 4, 3, 2, 2, 4, 1, 0, 0, 0}}},      // level 5 wave 4
    {5, {{6, 5, 3, 3, 4, 4, 2, 0, 0, 0}}},      // level 5 wave 5
    {5, {{6, 6, 4, 4, 4, 4, 2, 0, 0, 0}}},      // level 5 wave 6
    {6, {{7, 2, 2, 1, 1, 1, 1, 0, 0, 0}}},      // level 6 wave 1
    {6, {{4, 8, 2, 1, 2, 1, 1, 0, 0, 0}}},      // level 6 wave 2
    {6, {{5, 4, 3, 2, 4, 2, 1, 0, 0, 0}}},      // level 6 wave 3
    {6, {{5, 4, 3, 2, 2, 4, 2, 0, 0, 0}}},      // level 6 wave 4
    {6, {{6, 5, 3, 3, 4, 4, 2, 0, 0, 0}}},      // level 6 wave 5
    {6, {{2, 1, 0, 0, 0, 0, 2, 0, 0, 1}}},      // level 6 wave 6: the boss
    {7, {{5, 4, 2, 1, 1, 1, 1, 1, 0, 0}}},      // level 7 wave 1
    {7, {{4, 6, 2, 1, 2, 2, 1, 1, 0, 0}}},      // level 7 wave 2
    {7, {{5, 6, 3, 2, 4, 2, 1, 2, 0, 0}}},      // level 7 wave 3
    {7, {{3, 7, 3, 2, 2, 3, 1, 1, 1, 0}}},      // level 7 wave 4
    {7, {{4, 6, 3, 3, 4, 3, 1, 2, 1, 0}}},      // level 7 wave 5
    {7, {{5, 7, 4, 4, 4, 4, 1, 2, 2, 0}}},      // level 7 wave 6
    {7, {{6, 7, 4, 4, 4, 4, 2, 2, 2, 0}}},      // level 7 wave 7
    {8, {{10, 2, 2, 1, 1, 1, 1, 1, 1, 0}}},     // level 8 wave 1
    {8, {{3, 8, 2, 2, 2, 2, 2, 1, 1, 0}}},      // level 8 wave 2
    {8, {{6, 6, 3, 3, 3, 3, 2, 2, 1, 0}}},      // level 8 wave 3
    {8, {{9, 5, 4, 4, 4, 4, 2, 2, 2, 0}}},      // level 8 wave 4
    {8, {{8, 6, 4, 4, 4, 4, 2, 3, 2, 0}}},      // level 8 wave 5
    {8, {{8, 4, 4, 4, 4, 6, 2, 3, 3, 0}}},      // level 8 wave 6
    {8, {{1, 0, 0, 0, 0, 1, 1, 1, 0, 1}}},      // level 8 wave 7: the boss
    {9, {{9, 3, 1, 1, 1, 1, 1, 1, 1, 0}}},      // level 9 wave 1
    {9, {{3, 8, 2, 1, 2, 1, 1, 1, 1, 0}}},      // level 9 wave 2
    {9, {{4, 4, 3, 2, 3, 6, 1, 1, 1, 0}}},      // level 9 wave 3
    {9, {{5, 5, 3, 2, 2, 3, 1, 3, 1, 0}}},      // level 9 wave 4
    {9, {{4, 6, 3, 2, 3, 3, 5, 2, 1, 0}}},      // level 9 wave 5
    {9, {{7, 7, 4, 4, 4, 4, 2, 2, 1, 0}}},      // level 9 wave 6
    {9, {{8, 6, 3, 3, 4, 6, 1, 2, 1, 0}}},      // level 9 wave 7
    {9, {{7, 7, 4, 4, 4, 4, 2, 2, 2, 0}}},      // level 9 wave 8
    {10, {{10, 1, 1, 1, 1, 1, 1, 1, 1, 0}}},    // level 10 wave 1
    {10, {{1, 10, 1, 1, 1, 1, 1, 1, 1, 0}}},    // level 10 wave 2
    {10, {{5, 5, 2, 2, 2, 4, 2, 2, 1, 0}}},     // level 10 wave 3
    {10, {{3, 7, 3, 2, 2, 4, 2, 1, 2, 0}}},     // level 10 wave 4
    {10, {{4, 5, 3, 3, 4, 3, 2, 2, 2, 0}}},     // level 10 wave 5
    {10, {{5, 7, 3, 3, 3, 3, 3, 2, 2, 0}}},     // level 10 wave 6
    {10, {{9, 5, 3, 3, 4, 3, 2, 2, 2, 0}}},     // level 10 wave 7
    {10, {{5, 6, 3, 3, 3, 7, 1, 2, 3, 0}}},     // level 10 wave 8
    {10, {{6, 6, 4, 4, 4, 4, 2, 2, 2, 0}}},     // level 10 wave 9
    {10, {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1}}},     // level 10 wave 10: the boss
};

float Dt() { return gClock ? gClock->Delta() : 0.0f; }

bool AnyLeft(const WaveRecord& r) {
  for (int c : r.counts) {
    if (c != 0) return true;
  }
  return false;
}

void FadeOutBattleMusic() {
  if (gAudio) gAudio->FadeOutMusic(MUSIC_BATTLE);
}

void EnterOverlay(int kind) {
  if (gOverlay) gOverlay->Enter(kind);
}

void ResetWaveFiller() {
  for (GameObject* o : gWorld->overlayItems) {
    if (o->type != OT_WAVE_FILLER) continue;
    o->pos = {kWaveFillerX, kWaveBarY};
    o->size.x = 0.0f;
  }
}

void ReloadWaves(WaveSchedule& w, int levelNumber) {
  w.waveTable = WaveTableFor(levelNumber);
  w.waveCount = static_cast<int>(w.waveTable.size());
  w.currentWave = 0;
}

}  // namespace

std::vector<WaveRecord> WaveTableFor(int levelNumber) {
  std::vector<WaveRecord> waves;
  for (const WaveRow& row : kWaveTable) {
    if (row.level == levelNumber) waves.push_back(row.record);
  }
  return waves;
}

void PlayBattleEffect(int id) {
  if (gAudio) gAudio->PlayEffect(id);
}

void PlayBattleEffectAt(int id, float x, float y) {
  if (gAudio) gAudio->PlayEffectAt(id, x, y);
}

void AddMoney(float amount) {
  if (!gLevel) return;
  Resources& r = gLevel->resources;
  r.money += amount;
  if (r.money >= r.maxMoney) r.money = r.maxMoney;
}

void SetupBattle(int levelNumber) {
  gLevel->resources = Resources{};
  gLevel->waves = WaveSchedule{};
  gLevel->levelNumber = levelNumber;
  PlaceBases();
  ComputeBounds();
  ReloadWaves(gLevel->waves, levelNumber);
  gLevel->waveCount = gLevel->waves.waveCount;
}

void StartBattle() {
  Level& l = *gLevel;
  l.decided = false;
  l.barTickTime = GameNow();
  BuildKidTowers();
  WaveSchedule& w = l.waves;
  w.waitTimer = w.trickleTimer = w.spawnTimer = 0.0;
  w.allWavesSent = false;
  w.waveActive = false;
  ReloadWaves(w, l.levelNumber);
  ResetWaveFiller();
  for (GameObject* o : gWorld->buttons) {
    if (auto* spot = dynamic_cast<TowerNodeButton*>(o)) {
      spot->SetState(BS_IDLE);
      spot->visible = true;
    }
  }
}

void BattleStep(void (*inputStep)()) {
  if (inputStep) inputStep();
  if (gCamera) gCamera->UpdateCamera();
  gWorld->Update();
  IncomeStep();
  RunMovePass();
  RunAttackPass();
  gWorld->RemoveDead();
  gLevel->now = GameNow();
  WaveStep(gLevel->levelNumber);
  IncomeStep();

  // From level 4 on a fallen base goes up in a blast every frame.
  const int n = gLevel->levelNumber;
  if (n < 4 || n > 10) return;
  const Resources& r = gLevel->resources;
  if (r.grannyBaseHp == 0) {
    if (n == 4) std::printf("Game Over\n");
    gWorld->StartEffect(0.0f, 0.0f, FX_BLAST, 50.0f, 2.0f);
  }
  if (r.kidBaseHp == 0) {
    if (n == 4) std::printf("You Win!\n");
    gWorld->StartEffect(gLevel->kidBase.x, gLevel->kidBase.y, FX_BLAST, 50.0f, 2.0f);
  }
}

void HoldBattleStep() {
  if (gCamera) gCamera->UpdateCamera();
  gWorld->UpdateHeld();
  // The money still comes in, as fast as in a running frame (which earns
  // twice): a page that asks for a send finds it there.
  IncomeStep();
  IncomeStep();
}

void ResetBattle() {
  gLevel->resources = Resources{};
  // A countdown under way belongs to the battle that is ending: the next
  // one builds every tower at its start and counts a fall from zero.
  for (TowerNode* node : gLevel->kidTowerNodes) {
    node->state = NODE_FREE;
    node->rebuilding = false;
    node->rebuildTimer = 0.0;
  }
}

void ReleaseBattle() {
  if (!gLevel) return;
  gLevel->kidTowerNodes.clear();
  gLevel->towerButtons.clear();
  gLevel->waves.waveTable.clear();
  if (gWorld) gWorld->ClearScreen();
  delete gLevel;
  gLevel = nullptr;
}

void IncomeStep() {
  Resources& r = gLevel->resources;
  if (r.money < r.maxMoney) {
    r.money += Dt() * r.incomeRate;
    if (r.money > r.maxMoney) r.money = r.maxMoney;
  }
}

void WaveStep(int levelNumber) {
  if (levelNumber == 0) return;
  WaveSchedule& w = gLevel->waves;
  const double dt = Dt();
  if (!w.allWavesSent && !w.waveActive) {
    if (w.waitTimer < w.waveDelay) {
      w.waitTimer += dt;
    } else {
      w.waveActive = true;
      if (gAudio) gAudio->PlayWaveCheer();
    }
  }
  if (w.currentWave < w.waveCount - 1) {
    w.trickleTimer += dt;
    if (w.trickleTimer >= kTrickleSeconds) {
      CreateObject(OT_KID_SHOOTER, 0.0f, 0.0f);
      w.trickleTimer = 0.0;
    }
  }
  if (w.waveActive) WaveSpawnStep();
  if (w.allWavesSent && gWorld->kids.empty()) {
    WinBattle(gLevel->resources.grannyBaseHp, gLevel->levelNumber);
  }
}

void WaveSpawnStep() {
  WaveSchedule& w = gLevel->waves;
  if (AnyLeft(w.waveTable.at(static_cast<size_t>(w.currentWave)))) {
    w.spawnTimer += static_cast<double>(Dt());
    if (w.spawnTimer >= kSpawnSeconds) {
      SpawnFromWave();
      w.spawnTimer = 0.0;
    }
    return;
  }
  w.waveActive = false;
  w.waitTimer = 0.0;
  if (w.currentWave < w.waveCount - 1) {
    w.currentWave += 1;
  } else {
    w.allWavesSent = true;
  }
}

void SpawnFromWave() {
  WaveSchedule& w = gLevel->waves;
  WaveRecord& r = w.waveTable.at(static_cast<size_t>(w.currentWave));
  int slot = std::rand() % 10;
  while (r.counts[slot] == 0) slot = std::rand() % 10;
  const int type = kWaveSlotTypes[slot];
  CreateObject(static_cast<ObjectType>(type), 0.0f, 0.0f);
  if (KindOf(type).Has(KF_BOSS)) {
    gWorld->StartEffect(gLevel->kidBase.x, gLevel->kidBase.y, FX_BLAST, 50.0f, 2.0f);
    PlayBattleEffect(SND_BIG_BOB_SPAWN);
  }
  r.counts[slot] -= 1;
}

void HitGrannyBase() {
  if (gLevel->decided) return;
  Resources& r = gLevel->resources;
  r.grannyBaseHp -= 1;
  std::printf("Grandmas Hit! HP Left: %d\n", r.grannyBaseHp);
  if (gCamera) gCamera->StartShake();
  // Both draws are the battle's: they are made whether or not a sound plays.
  const uint32_t laugh = RandomNext();
  const uint32_t rumble = RandomNext();
  if (gAudio) {
    gAudio->PlayBaseHitLaugh(static_cast<int>(laugh % 5u) + SND_BASE_HIT_LAUGH_1);
    gAudio->PlayBaseHitRumble(static_cast<int>(rumble % 3u) + SND_BASE_HIT_RUMBLE_1);
  }
  if (r.grannyBaseHp != 0) return;
  gLevel->decided = true;
  gQNGameStateNext = GS_DEFEAT;
  FadeOutBattleMusic();
  PlayBattleEffect(SND_DEFEAT_STINGER);
  EnterOverlay(OVK_DEFEAT);
}

void HitKidBase() {
  if (gLevel->decided) return;
  Resources& r = gLevel->resources;
  r.kidBaseHp -= 1;
  std::printf("Kids Hit! HP Left: %d\n", r.kidBaseHp);
  if (r.kidBaseHp == 0) WinBattle(r.grannyBaseHp, gLevel->levelNumber);
}

void BossReachedGrannyBase() {
  if (gLevel->decided) return;
  gLevel->decided = true;
  FadeOutBattleMusic();
  EnterOverlay(OVK_FADE);
  gQNGameStateNext = GS_DEFEAT;
}

void WinBattle(int grannyBaseHp, int levelNumber) {
  if (gLevel && gLevel->decided) return;
  if (gLevel) gLevel->decided = true;
  if (gProfile.Levels_Complete < levelNumber) {
    gProfile.Levels_Complete = levelNumber;
    gProfile.SaveProfile();
  }
  gProfile.RecordLevelStars(grannyBaseHp, levelNumber);
  gProfile.SaveProfile();
  FadeOutBattleMusic();
  PlayBattleEffect(SND_VICTORY_STINGER);
  EnterOverlay(OVK_VICTORY);
}

void PlaceBases() {
  const auto& paths = gWorld->paths;
  if (paths.empty()) return;
  const Path* f = paths.front();
  Path* l = paths.back();
  const float r = f->radius;
  l->texture = nullptr;  // the last piece lies under the kids' base
  gLevel->kidBase = l->pos;
  switch (f->direction) {
    case DIR_UP: gLevel->grannySpawn = {0.0f, r}; break;
    case DIR_DOWN: gLevel->grannySpawn = {0.0f, -r}; break;
    case DIR_LEFT: gLevel->grannySpawn = {-r, 0.0f}; break;
    case DIR_RIGHT: gLevel->grannySpawn = {r, 0.0f}; break;
    default: break;
  }
  QNVec2& base = gLevel->kidBase;
  QNVec2& offset = gLevel->kidSpawnOffset;
  switch (l->direction) {
    case DIR_UP: base.y += r; offset = {0.0f, -r}; break;
    case DIR_DOWN: base.y -= r; offset = {0.0f, r}; break;
    case DIR_RIGHT: base.x += r; offset = {-r, 0.0f}; break;
    case DIR_LEFT: base.x -= r; offset = {r, 0.0f}; break;
    default: break;
  }
}

void ComputeBounds() {
  Level& l = *gLevel;
  l.boundsMaxX = l.boundsMinX = l.boundsMaxY = l.boundsMinY = 0.0f;
  const auto& paths = gWorld->paths;
  for (const Path* node : paths) {
    const float x = node->pos.x, y = node->pos.y;
    if (x > l.boundsMaxX) {
      l.boundsMaxX = x;
    } else if (x < l.boundsMinX) {
      l.boundsMinX = x;
    }
    if (y > l.boundsMaxY) {
      l.boundsMaxY = y;
    } else if (y < l.boundsMinY) {
      l.boundsMinY = y;
    }
  }
  const float r = paths.empty() ? 0.0f : paths.front()->radius;
  if (l.boundsMaxX <= l.kidBase.x && l.kidBase.x <= l.boundsMaxX + r) {
    l.boundsMaxX = l.kidBase.x + 100.0f;
  } else {
    l.boundsMaxX += r;
  }
  if (l.boundsMinX == 0.0f) {
    l.boundsMinX = -100.0f;
  } else {
    l.boundsMinX -= r;
  }
  l.boundsMaxY += r;
  l.boundsMinY -= r;
}
