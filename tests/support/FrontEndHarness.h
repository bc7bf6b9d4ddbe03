// A windowless stage for front-end tests: a World with its two fade layers,
// the cursor, the overlay record and an audio system on a loopback output
// with the game's own sound files. Input goes through the engine's scripted
// event source; the cursor is set in view units.
#ifndef TESTS_SUPPORT_FRONT_END_HARNESS_H
#define TESTS_SUPPORT_FRONT_END_HARNESS_H

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "audio/AudioSystem.h"
#include "framework/GameClock.h"
#include "framework/Overlay.h"
#include "framework/World.h"

class Button;
class GameObject;

class FrontEndTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;

  // One frame of input: the event pump, then the sampling.
  static void Pump();
  // Left button down in one frame and up in the next, over `target`, with
  // `step` (a screen update or an overlay frame) run after each.
  static void Click(const GameObject* target, const std::function<void()>& step);
  // Key down for one frame and up in the next, `step` after each.
  static void Tap(uint32_t key, const std::function<void()>& step);

  // The frame loop's overlay contract, without drawing: starts the run of
  // the current kind.
  void BeginOverlay();
  // One overlay frame (input sampled first); when the kind changes, its
  // objects go and the next kind's run starts, as in the game's loop.
  void OverlayFrame();
  // Overlay frames until the overlay gives the screen back (at most `max`);
  // returns how many ran.
  int RunOverlay(int max = 200);
  bool OverlayRunning() const;

  // First object of that type in the list, or null.
  static GameObject* Find(const std::vector<GameObject*>& list, int32_t type);
  Button* OverlayButton(int32_t type) const;

  float MusicGroupVolume() const;
  bool MusicGroupMuted() const;

  // Puts the screen state at `screen`, the way the loop leaves it while a
  // screen runs.
  static void OnScreen(uint32_t screen);

  World world;
  GameCursor cursor;
  Overlay overlay;
  static AudioSystem* sAudio;
};

#endif
