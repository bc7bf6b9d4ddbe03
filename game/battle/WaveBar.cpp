#include "battle/WaveBar.h"

#include "battle/Level.h"
#include "framework/ObjectFactory.h"
#include "framework/ScreenLayout.h"

namespace {

// The wave bar's flags stand above it.
constexpr float kWaveFlagY = -120.0f;
constexpr double kClockSlack = 1e-6;

}  // namespace

WaveFiller::WaveFiller(float x, float y)
    : GameObject(x, y, SIDE_NEUTRAL, 0.0f, 20.0f, OC_OVERLAY_ITEM, OT_WAVE_FILLER) {}

void WaveFiller::Update() {
  // The tutorial (level 0) has no waves to count down to.
  if (!gLevel || gLevel->levelNumber == 0 || gLevel->waves.waveActive || gLevel->waveCount <= 0)
    return;
  // A second of the game clock, less the rounding a sum of frame times at
  // double speed leaves, so that a tick lands on its frame, not the next.
  if (gLevel->now - gLevel->barTickTime < 1.0 - kClockSlack) return;
  if (size.x < WAVE_FILLER_FULL_WIDTH) {
    const float step = WAVE_FILLER_FULL_WIDTH / static_cast<float>(gLevel->waveCount) / 60.0f;
    size.x += step;
    pos.x += step * 0.5f;  // the left edge stays put
    gLevel->barTickTime = gLevel->now;
  }
  if (size.x >= WAVE_FILLER_FULL_WIDTH) size.x = WAVE_FILLER_FULL_WIDTH;
}

void CreateWaveBar(int waveCount) {
  CreateObject(OT_WAVE_BAR, 0.0f, kWaveBarY);
  for (int c = 1; c < waveCount; ++c) {
    const float x =
        1100.0f / static_cast<float>(waveCount) * static_cast<float>(c) + 65.0f - 600.0f;
    CreateObject(OT_WAVE_FLAG_0, x, kWaveFlagY);
  }
  CreateObject(OT_WAVE_FLAG_1, 560.0f, kWaveFlagY);
  CreateObject(OT_WAVE_FILLER, kWaveFillerX, kWaveBarY);
}
