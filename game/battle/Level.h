// The battle in progress: money, base health, the kids' wave schedule and
// the points derived from the road. One instance, gLevel, lives from a
// level screen's Load to its Unload; it is null outside battles.
//
#ifndef VEXMIRE_LEVEL_H
#define VEXMIRE_LEVEL_H

#include <vector>

#include "QNMath.h"

class TowerNode;
class TowerNodeButton;

// Money and base health.
struct Resources {
  float money = 0.0f;
  float maxMoney = 100.0f;
  float incomeRate = 1.5f;  // money per second
  int grannyBaseHp = 20;
  int kidBaseHp = 20;
};

// One wave: how many kids of each slot's type it sends.
struct WaveRecord {
  int counts[10] = {};
};

struct WaveSchedule {
  bool waveActive = false;
  bool allWavesSent = false;
  double waitTimer = 0.0;
  double trickleTimer = 0.0;
  double spawnTimer = 0.0;
  int currentWave = 0;
  int waveCount = 0;
  std::vector<WaveRecord> waveTable;
  float waveDelay = 60.0f;
};

struct Level {
  int waveCount = 0;
  int levelNumber = 0;
  double now = 0.0;          // game clock (GameNow) at the last battle step
  double barTickTime = 0.0;  // game clock at the last growth of the wave bar
  float boundsMaxX = 0.0f;
  float boundsMinX = 0.0f;
  float boundsMaxY = 0.0f;
  float boundsMinY = 0.0f;
  QNVec2 kidBase = {0.0f, 0.0f};
  QNVec2 grannySpawn = {0.0f, 0.0f};
  QNVec2 kidSpawnOffset = {0.0f, 0.0f};
  std::vector<TowerNode*> kidTowerNodes;
  std::vector<TowerNodeButton*> towerButtons;
  WaveSchedule waves;
  Resources resources;
  // Set once the battle is won or lost (or the boss has arrived); later
  // wins and base hits in the same battle are ignored.
  bool decided = false;
};

extern Level* gLevel;

// Battle flow, in the order a level screen calls it: Load constructs gLevel
// and runs SetupBattle after laying the road; Init runs StartBattle; Update
// runs BattleStep once a frame; Free runs ResetBattle; Unload runs
// ReleaseBattle, which destroys gLevel.
void SetupBattle(int levelNumber);
void StartBattle();
// One battle frame. inputStep runs first: the HUD handlers in a normal
// battle; null in the tutorial, whose own handlers run before the call.
void BattleStep(void (*inputStep)());
// A frame of a battle held still (a tutorial page being read): the camera,
// the interface and the income (at a running frame's rate) run; fighters,
// shots and waves wait.
void HoldBattleStep();
void ResetBattle();
void ReleaseBattle();

// Parts of the battle frame, and the ways a battle ends.
void IncomeStep();
void WaveStep(int levelNumber);
void HitGrannyBase();
void HitKidBase();
void WinBattle(int grannyBaseHp, int levelNumber);

// Money from a fallen kid or kid tower, capped at maxMoney.
void AddMoney(float amount);
// The kid boss reached the grannies' base: the battle is lost at once.
void BossReachedGrannyBase();
// One frame of sending the current wave, and one kid of it.
void WaveSpawnStep();
void SpawnFromWave();

// The waves of a level (0 .. 10); empty for any other number.
std::vector<WaveRecord> WaveTableFor(int levelNumber);
// Kid type sent by each slot of a wave record.
extern const int kWaveSlotTypes[10];

// Sound effects of the battle; silent when no audio system is running.
void PlayBattleEffect(int id);
void PlayBattleEffectAt(int id, float x, float y);

// Derived from the road: the bases, the spawn points and the bounds.
void PlaceBases();
void ComputeBounds();

#endif
