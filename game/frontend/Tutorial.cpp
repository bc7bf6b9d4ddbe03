/*
 * Every tutorial hook does nothing here, and both page checks return false.
 */
#include "frontend/Tutorial.h"

void TutorialStep(int) {}
void HandleTutorialKeys() {}
bool HandleTutorialSoldierButton() { return false; }
bool HandleTutorialTowerNode() { return false; }
void ShowTutorialPage(int) {}
void HideTutorialPage(int) {}
