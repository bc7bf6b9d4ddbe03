// The wave bar over the HUD strip: the bar, a flag at each wave's start and
// the filling that shows the wait for the next wave.
#ifndef VEXMIRE_WAVE_BAR_H
#define VEXMIRE_WAVE_BAR_H

#include "framework/GameObject.h"

// Width of the filling when every wave has been waited for.
#define WAVE_FILLER_FULL_WIDTH 1082.8125f

// The filling (OT_WAVE_FILLER). While no wave is being sent it grows, at
// most once a second of the game clock (the Level's now and barTickTime),
// by the full width / waveCount / 60, its left edge staying put: one
// wave's share of the bar over each minute of waiting, at either speed. Full, it stays full. It never grows in the tutorial, which
// has no waves, or without a running Level.
class WaveFiller : public GameObject {
 public:
  // Width 0, height 20, in front of the HUD (OC_OVERLAY_ITEM).
  WaveFiller(float x, float y);
  void Update() override;
};

// Lays the bar, the waveCount - 1 flags between waves and the last flag,
// then the empty filling (each level's Load).
void CreateWaveBar(int waveCount);

#endif
