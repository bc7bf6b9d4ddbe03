/*
 * Keeps game time as the engine clock less `behind`. Advance scales each frame by timeScale, while
 * StoodStill adds pauses.
 */
#include "framework/GameClock.h"

#include "QNTime.h"

GameClock* gClock = nullptr;
GameCursor* gCursor = nullptr;

void GameClock::EnterState() {
  stateStartTime = QNGetTime(nullptr);
  stateTime = 0;
  timeScale = 1;
}

void GameClock::Advance() {
  frameTime = QNFrameRateControllerGetFrameTime();
  frameEndTime = QNGetTime(nullptr);
  stateTime += timeScale * frameTime;
  // A frame at double speed lasts twice its length for the game.
  behind -= (timeScale - 1) * frameTime;
}

double GameClock::Now() const { return QNGetTime(nullptr) - behind; }

double GameNow() { return gClock ? gClock->Now() : QNGetTime(nullptr); }

void MapCursor(int px, int py, float* outX, float* outY) {
  // For example, pixel (0, 0) maps to (-600, 300), the top-left corner. y is flipped so that up is
  // positive.
  int x = px - 600;
  int y = 300 - py;
  if (x < -600) x = -600;
  if (x > 600) x = 600;
  if (y < -300) y = -300;
  if (y > 300) y = 300;
  *outX = static_cast<float>(x);
  *outY = static_cast<float>(y);
}
