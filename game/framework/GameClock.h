// Game time and the cursor in view units, both rewritten by the frame loop.
#ifndef VEXMIRE_GAME_CLOCK_H
#define VEXMIRE_GAME_CLOCK_H

#include <cstdint>

struct GameClock {
  double startTime = 0;       // QNGetTime at start-up
  double frameEndTime = 0;    // QNGetTime after each frame
  double frameTime = 0;       // duration of the last frame
  double stateStartTime = 0;  // QNGetTime when the current screen was entered
  double stateTime = 0;       // scaled time spent in the current screen
  int32_t timeScale = 1;      // 1 normal, 2 double speed
  double behind = 0;          // how far Now() is behind the engine clock

  // Before a screen's Init (entered or restarted): its game clock starts at
  // the engine clock, whatever pauses and double speed went before, and
  // Init may read it (a battle's start).
  void StartGameTime() { behind = 0; }
  // Screen entered or restarted, after its Init.
  void EnterState();
  // After a screen frame: frame time from the frame-rate controller, end
  // time from the wall clock, scaled state time.
  void Advance();
  // Seconds of game time this frame: timeScale x frameTime.
  float Delta() const { return static_cast<float>(timeScale * frameTime); }
  // The game's clock, which the battle's timers read: the engine clock less
  // the time the game stood still, plus the extra time of double-speed
  // frames. At normal speed without a stop it reads the engine clock itself,
  // to the bit, so such runs play exactly as they always have.
  double Now() const;
  // The game stood still (an overlay, the quit question) for these seconds
  // of the engine clock.
  void StoodStill(double seconds) { behind += seconds; }
};

// gClock's Now(), or the engine clock where no game clock runs (tools).
double GameNow();

// Cursor position in view units: x in [-600, 600], y in [-300, 300].
struct GameCursor {
  float x = 0;
  float y = 0;
};

extern GameClock* gClock;
extern GameCursor* gCursor;

// Client pixels (1200 x 600 assumed) to view units, clamped, integer maths.
void MapCursor(int px, int py, float* outX, float* outY);

#endif
