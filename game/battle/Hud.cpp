#include "battle/Hud.h"

void RunHudHandlers() {}
void HandleSoldierButtons() {}
void HandleLevelUpButton() {}
void HandleTowerNodeSelection() {}
void HandleBattleKeys() {}
void HandlePauseAndSpeedButtons() {}
void StartCooldown(SoldierButton*, double) {}
void CreateSoldierButtons(int) {}
void CreateWaveBar(int) {}
void DrawBattleTexts() {}
