// Temporary bodies for the battle flow so the level screens link while the
// battle rules are written; each goes as its real version lands.
#include "battle/Level.h"
#include "battle/Path.h"
#include "battle/TowerNode.h"

void SetupBattle(int levelNumber) { gLevel->levelNumber = levelNumber; }
void StartBattle() {}
void BattleStep(void (*inputStep)()) {
  if (inputStep) inputStep();
}
void ResetBattle() {}
void ReleaseBattle() {
  delete gLevel;
  gLevel = nullptr;
}
void IncomeStep() {}
void WaveStep(int) {}
void HitGrannyBase() {}
void HitKidBase() {}
void WinBattle(int, int) {}
void PlaceBases() {}
void ComputeBounds() {}
void StepAlongPath(Soldier*) {}
void RunMovePass() {}
void BuildKidTowers() {}
void ResetNode(float, float) {}
