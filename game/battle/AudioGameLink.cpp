// The audio's view of the rest of the game: camera, clock and level.
#include "audio/AudioSystem.h"
#include "battle/Level.h"
#include "framework/Camera.h"
#include "framework/GameClock.h"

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
