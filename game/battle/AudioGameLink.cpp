// The audio's view of the rest of the game: camera, clock and level. Set
// as the sound's reader while the program starts, before any AudioSystem
// is made.
#include "audio/AudioSystem.h"
#include "battle/Level.h"
#include "framework/Camera.h"
#include "framework/GameClock.h"

namespace {

AudioGameView ReadAudioGameView() {
  AudioGameView view;
  if (gCamera) {
    view.zoom = gCamera->zoom;
    view.centreX = gCamera->pos.x;
    view.centreY = gCamera->pos.y;
  }
  if (gClock) view.frameTime = (float)gClock->frameTime;
  if (gLevel) {
    view.levelCurrent = true;
    view.kidBaseX = gLevel->kidBase.x;
    view.grannyBaseHp = gLevel->resources.grannyBaseHp;
  }
  return view;
}

[[maybe_unused]] const bool kReaderSet = (gAudioGameReader = ReadAudioGameView, true);

}  // namespace
