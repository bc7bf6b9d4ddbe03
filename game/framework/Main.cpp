// Entry point of Vexmire!. Until the window and the screens exist, this runs
// the engine's frame spine for one second and leaves.
#include <cstdio>

#include "QNGameStateMgr.h"
#include "QNTime.h"

namespace {
int sFrames = 0;
void CountFrame() {
  if (++sFrames >= 60) gQNGameStateNext = GS_QUIT;
}
}  // namespace

int main() {
  QNFrameRateControllerInit(60);
  QNGameStateMgrAdd(0, nullptr, nullptr, CountFrame, nullptr, nullptr, nullptr);
  QNGameStateMgrInit(0);
  while (gQNGameStateCurr != GS_QUIT) {
    QNGameStateMgrUpdate();
    QNGameStateLoad();
    QNGameStateInit();
    while (gQNGameStateNext == gQNGameStateCurr) {
      QNFrameRateControllerStart();
      QNGameStateUpdate();
      QNGameStateDraw();
      QNFrameRateControllerEnd();
    }
    QNGameStateFree();
    if (gQNGameStateNext != GS_RESTART) QNGameStateUnload();
    gQNGameStatePrev = gQNGameStateCurr;
    gQNGameStateCurr = gQNGameStateNext;
  }
  std::printf("Ran %u frames\n", QNFrameRateControllerGetFrameCount());
  return 0;
}
