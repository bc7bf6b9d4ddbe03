// The overlay state machine without a window: the pause menu (resume,
// restart, the quit question, the toggles), the fade, the victory and
// defeat panels, the GS_NONE hand-back, dimming and music ducking, and the
// rule that only the first entry of a frame counts, except that a pause
// gives way to what comes after it.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "QNGameStateMgr.h"
#include "QNInput.h"
#include "QNSystem.h"
#include "framework/BlackScreen.h"
#include "framework/Button.h"
#include "framework/KeyCodes.h"
#include "framework/ObjectTypes.h"
#include "framework/Profile.h"
#include "framework/Screens.h"
#include "framework/BlackScreen.h"
#include "framework/Button.h"
#include "framework/KeyCodes.h"
#include "frontend/Options.h"
#include "support/FrontEndHarness.h"

namespace {

constexpr int32_t kRestart = 119, kResume = 120, kQuit = 121, kYes = 125, kNo = 126;
constexpr int32_t kShop = 122, kPlayAgain = 123, kToLevelSelect = 124, kNextLevel = 129;

class OverlayTest : public FrontEndTest {
 protected:
  void Pause(uint32_t level) {
    OnScreen(level);
    overlay.Enter(OVK_PAUSE);
    BeginOverlay();
  }
  void ClickOverlay(int32_t type) {
    Button* b = OverlayButton(type);
    ASSERT_NE(b, nullptr) << type;
    Click(b, [this] { OverlayFrame(); });
  }
  // What a player sees of every pause object, and whether it answers:
  // type, visible, disabled, and the frame shown (-1 when hidden).
  std::vector<std::tuple<int32_t, bool, bool, float>> Looks() const {
    std::vector<std::tuple<int32_t, bool, bool, float>> out;
    for (GameObject* o : world.overlayObjects) {
      auto* b = dynamic_cast<Button*>(o);
      out.emplace_back(o->type, o->visible, b && b->state == BS_DISABLED,
                       o->visible ? o->texOffset : -1.0f);
    }
    return out;
  }
};

TEST_F(OverlayTest, PauseDimsAndDucksAndEveryWayOfResumingUndoesIt) {
  enum How { KEY_P, KEY_ESCAPE, RESUME_BUTTON };
  for (How how : {KEY_P, KEY_ESCAPE, RESUME_BUTTON}) {
    // Music set to 0.6 in the options.
    sAudio->musicVolume = 0.6f;
    ASSERT_EQ(AUDIO_OK, sAudio->musicGroup->SetVolume(0.6f));
    Pause(GS_LEVEL_3);
    EXPECT_FLOAT_EQ(world.fadeFront->alpha, 0.5f) << how;
    EXPECT_FLOAT_EQ(MusicGroupVolume(), 0.3f) << how;
    ASSERT_EQ(world.overlayObjects.size(), 10u);
    for (int32_t hidden : {127, kYes, kNo})
      EXPECT_FALSE(Find(world.overlayObjects, hidden)->visible) << hidden;
    EXPECT_EQ(OverlayButton(kYes)->state, BS_DISABLED);
    EXPECT_FLOAT_EQ(Find(world.overlayObjects, OT_GAME_STAT)->texOffset, 0.5f);

    if (how == RESUME_BUTTON) {
      ClickOverlay(kResume);
    } else {
      QNInputScriptKey(how == KEY_P ? kKeyP : kKeyEscape, 1);
      Pump();
      OverlayFrame();
      QNInputScriptKey(how == KEY_P ? kKeyP : kKeyEscape, 0);
      Pump();
    }
    EXPECT_EQ(gQNGameStateCurr, GS_LEVEL_3) << how;
    EXPECT_EQ(overlay.kind, OVK_END) << how;
    EXPECT_TRUE(world.overlayObjects.empty()) << how;
    EXPECT_FLOAT_EQ(world.fadeFront->alpha, 0.0f) << how;
    EXPECT_FLOAT_EQ(MusicGroupVolume(), 0.6f) << how;
  }
}

TEST_F(OverlayTest, RestartFadesToBlackFromInsideThePauseAndHandsBackGsNone) {
  Pause(GS_LEVEL_5);
  ClickOverlay(kRestart);
  EXPECT_EQ(gQNGameStateNext, GS_RESTART);
  EXPECT_EQ(overlay.kind, OVK_FADE);
  EXPECT_EQ(overlay.returnState, GS_OVERLAY);
  EXPECT_EQ(sAudio->musicFade[MUSIC_BATTLE], FADE_OUT);
  EXPECT_FLOAT_EQ(world.fadeFront->alpha, 0.0f);
  EXPECT_TRUE(world.overlayObjects.empty());  // the pause objects went with its run

  const int frames = RunOverlay();
  // 50 frames to black, and the run ends on the frame after.
  EXPECT_GE(frames, 50);
  EXPECT_LE(frames, 52);
  EXPECT_EQ(gQNGameStateCurr, GS_NONE);
  EXPECT_EQ(gQNGameStateNext, GS_RESTART);
  // Black until the last frame, which starts clearing it for the screen
  // that comes next.
  EXPECT_NEAR(world.fadeBack->alpha, 0.96f, 1e-5);
  EXPECT_TRUE(world.fadeBack->fading);
  EXPECT_LT(world.fadeBack->alphaStep, 0.0f);
}

// P or Escape and a release on a button in one frame: the pause resumes,
// and the button still acts (a release on Restart restarts).
TEST_F(OverlayTest, APauseKeyWithAReleaseOnRestartInOneFrameRestarts) {
  for (uint32_t key : {kKeyP, kKeyEscape}) {
    SCOPED_TRACE(key);
    Pause(GS_LEVEL_5);
    Button* restart = OverlayButton(kRestart);
    gCursor->x = restart->pos.x;
    gCursor->y = restart->pos.y;
    QNInputScriptKey(1, 1);
    Pump();
    OverlayFrame();
    QNInputScriptKey(1, 0);
    QNInputScriptKey(key, 1);
    Pump();
    OverlayFrame();
    QNInputScriptKey(key, 0);
    EXPECT_EQ(gQNGameStateNext, GS_RESTART);
    EXPECT_EQ(overlay.kind, OVK_FADE);
    EXPECT_EQ(overlay.returnState, GS_LEVEL_5);
    RunOverlay();
    EXPECT_EQ(gQNGameStateCurr, GS_LEVEL_5);
    EXPECT_EQ(gQNGameStateNext, GS_RESTART);
    world.fadeBack->alpha = 0.0f;
    world.fadeBack->fading = false;
    Pump();
  }
}

TEST_F(OverlayTest, QuitAsksFirstOnlyYesAndNoAnswerAndNoRestoresTheMenu) {
  Pause(GS_LEVEL_2);
  Pump();
  OverlayFrame();
  const auto before = Looks();

  ClickOverlay(kQuit);
  EXPECT_TRUE(Find(world.overlayObjects, 127)->visible);
  for (GameObject* o : world.overlayObjects) {
    auto* b = dynamic_cast<Button*>(o);
    if (!b) continue;
    const bool answer = b->type == kYes || b->type == kNo;
    EXPECT_EQ(b->visible, answer) << b->type;
    EXPECT_EQ(b->state == BS_DISABLED, !answer) << b->type;
  }
  // The hidden resume button does not answer.
  ClickOverlay(kResume);
  EXPECT_TRUE(OverlayRunning());
  EXPECT_EQ(overlay.kind, OVK_PAUSE);

  ClickOverlay(kNo);
  gCursor->x = gCursor->y = 290;  // off every button
  Pump();
  OverlayFrame();
  EXPECT_EQ(Looks(), before);

  ClickOverlay(kQuit);
  ClickOverlay(kYes);
  EXPECT_EQ(gQNGameStateNext, GS_LEVEL_SELECT);
  EXPECT_EQ(overlay.kind, OVK_FADE);
  EXPECT_EQ(sAudio->musicFade[MUSIC_BATTLE], FADE_OUT);
  RunOverlay();
  EXPECT_EQ(gQNGameStateCurr, GS_NONE);
}

TEST_F(OverlayTest, PauseTogglesMuteAndFollowTheSharedFlags) {
  Pause(GS_LEVEL_1);
  ClickOverlay(OT_SOUND_TOGGLE_0);
  EXPECT_TRUE(sAudio->musicMuted);
  EXPECT_TRUE(MusicGroupMuted());
  EXPECT_FLOAT_EQ(OverlayButton(OT_SOUND_TOGGLE_0)->texBase, 0.5f);
  ClickOverlay(OT_SOUND_TOGGLE_1);
  EXPECT_TRUE(sAudio->effectsMuted);

  // Flags changed elsewhere show on the next frame.
  sAudio->effectsMuted = false;
  Pump();
  OverlayFrame();
  EXPECT_FLOAT_EQ(OverlayButton(OT_SOUND_TOGGLE_1)->texBase, 0.0f);

  // Full screen: the one state the options screen shares.
  ASSERT_TRUE(gFullScreen);
  EXPECT_FLOAT_EQ(OverlayButton(OT_FULLSCREEN_TOGGLE)->texBase, 0.5f);
  ClickOverlay(OT_FULLSCREEN_TOGGLE);
  EXPECT_FALSE(gFullScreen);
  EXPECT_FLOAT_EQ(OverlayButton(OT_FULLSCREEN_TOGGLE)->texBase, 0.0f);
  ClickOverlay(OT_FULLSCREEN_TOGGLE);
  EXPECT_TRUE(gFullScreen);
  EXPECT_EQ(overlay.kind, OVK_PAUSE);  // toggles never leave the menu

  // Switched to a window in the options screen, the menu opens showing a
  // window, and its first click goes back to full screen.
  gFullScreen = false;
  Pump();
  OverlayFrame();
  EXPECT_FLOAT_EQ(OverlayButton(OT_FULLSCREEN_TOGGLE)->texBase, 0.0f);
  ClickOverlay(OT_FULLSCREEN_TOGGLE);
  EXPECT_TRUE(gFullScreen);
}

TEST_F(OverlayTest, FadeBetweenScreensReturnsToTheScreenThatAskedForIt) {
  OnScreen(GS_SPLASH_1);
  gQNGameStateNext = GS_SPLASH_2;
  overlay.Enter(OVK_FADE);
  BeginOverlay();
  EXPECT_EQ(overlay.returnState, GS_SPLASH_1);
  const int frames = RunOverlay();
  EXPECT_GE(frames, 50);
  EXPECT_LE(frames, 52);
  // The loop then sees current and next differ and takes up the next.
  EXPECT_EQ(gQNGameStateCurr, GS_SPLASH_1);
  EXPECT_EQ(gQNGameStateNext, GS_SPLASH_2);
}

TEST_F(OverlayTest, VictoryPanelShowsTheStarsJustEarned) {
  for (int stars = 0; stars <= 3; ++stars) {
    gProfile.lastStars = stars;
    OnScreen(GS_LEVEL_4);
    overlay.Enter(OVK_VICTORY);
    BeginOverlay();
    EXPECT_FLOAT_EQ(world.fadeFront->alpha, 0.5f);
    EXPECT_FLOAT_EQ(MusicGroupVolume(), 0.5f);
    std::vector<float> shown;
    for (GameObject* o : world.overlayObjects)
      if (o->type == OT_STAR) shown.push_back(o->texOffset);
    std::vector<float> want;
    for (int k = 1; k <= 3; ++k) want.push_back(stars >= k ? 0.0f : 0.5f);
    EXPECT_EQ(shown, want) << stars;
    overlay.Leave();
    world.DestroyOverlayObjects();
    UndimBehindPanel();
  }
}

TEST_F(OverlayTest, VictoryButtonsSetTheNextScreenAndLeaveThroughAFade) {
  struct Case {
    int32_t button;
    uint32_t level;     // the level just won (the pending next state)
    uint32_t next;      // next state after the click
  } cases[] = {
      {kNextLevel, GS_LEVEL_1, GS_LEVEL_2},   {kNextLevel, GS_LEVEL_9, GS_LEVEL_10},
      {kNextLevel, GS_LEVEL_10, GS_LEVEL_SELECT}, {kNextLevel, GS_LEVEL_0, GS_LEVEL_0},
      {kShop, GS_LEVEL_6, GS_SHOP},           {kToLevelSelect, GS_LEVEL_6, GS_LEVEL_SELECT},
  };
  for (const Case& c : cases) {
    OnScreen(c.level);
    overlay.Enter(OVK_VICTORY);
    BeginOverlay();
    ClickOverlay(c.button);
    EXPECT_EQ(gQNGameStateNext, c.next) << c.button << " after " << c.level;
    EXPECT_EQ(overlay.kind, OVK_FADE);
    EXPECT_FLOAT_EQ(world.fadeFront->alpha, 0.0f);
    EXPECT_FLOAT_EQ(MusicGroupVolume(), 1.0f);
    RunOverlay();
    EXPECT_EQ(gQNGameStateCurr, GS_NONE);
    world.fadeBack->alpha = 0.0f;
    world.fadeBack->fading = false;
  }
}

TEST_F(OverlayTest, PlayAgainReloadsTheLevelAfterAWinAndAfterADefeat) {
  struct Case {
    int32_t kind;
    uint32_t pendingNext;  // a win leaves the level, a defeat has set GS_DEFEAT
    float rowY;
  } cases[] = {{OVK_VICTORY, GS_LEVEL_7, -100}, {OVK_DEFEAT, GS_DEFEAT, -125}};
  // Either way the level just played is loaded afresh, never the plain
  // GAME OVER screen.
  for (const Case& c : cases) {
    OnScreen(GS_LEVEL_7);
    gQNGameStateNext = c.pendingNext;
    overlay.Enter(c.kind);
    BeginOverlay();
    Button* again = OverlayButton(kPlayAgain);
    ASSERT_NE(again, nullptr);
    EXPECT_FLOAT_EQ(again->pos.y, c.rowY);
    if (c.kind == OVK_DEFEAT) {
      EXPECT_FLOAT_EQ(Find(world.overlayObjects, OT_GAME_STAT)->texOffset, 0.25f);
      EXPECT_EQ(OverlayButton(kNextLevel), nullptr);
    }
    ClickOverlay(kPlayAgain);
    EXPECT_EQ(overlay.returnState, GS_RESTART);
    RunOverlay();
    EXPECT_EQ(gQNGameStateCurr, GS_RESTART);
    EXPECT_EQ(gQNGameStateNext, GS_LEVEL_7);
    world.fadeBack->alpha = 0.0f;
    world.fadeBack->fading = false;
  }
}

TEST_F(OverlayTest, OnlyTheFirstEntryOfAFrameCountsButAPauseGivesWay) {
  struct Case {
    const char* name;
    std::vector<int32_t> entries;  // in one screen frame
    int32_t runs;
  } cases[] = {
      {"win twice", {OVK_VICTORY, OVK_VICTORY}, OVK_VICTORY},
      {"win then base hit", {OVK_VICTORY, OVK_DEFEAT}, OVK_VICTORY},
      {"defeat then win", {OVK_DEFEAT, OVK_VICTORY}, OVK_DEFEAT},
      {"pause then win", {OVK_PAUSE, OVK_VICTORY}, OVK_VICTORY},
      {"pause then defeat", {OVK_PAUSE, OVK_DEFEAT}, OVK_DEFEAT},
      {"pause then fade (the boss, the tutorial's way out)", {OVK_PAUSE, OVK_FADE}, OVK_FADE},
      {"pause twice", {OVK_PAUSE, OVK_PAUSE}, OVK_PAUSE},
      {"win then pause", {OVK_VICTORY, OVK_PAUSE}, OVK_VICTORY},
      {"fade then win", {OVK_FADE, OVK_VICTORY}, OVK_FADE},
  };
  for (const Case& c : cases) {
    // An earlier run of the same kind has ended: its kind is still in
    // activeKind.
    overlay.activeKind = c.entries[0];
    overlay.kind = OVK_END;
    OnScreen(GS_LEVEL_8);
    for (int32_t k : c.entries) overlay.Enter(k);
    EXPECT_EQ(overlay.kind, c.runs) << c.name;
    EXPECT_EQ(overlay.returnState, GS_LEVEL_8) << c.name;
    BeginOverlay();
    // Once the run has started, its own buttons may enter the fade.
    overlay.Enter(OVK_FADE);
    EXPECT_EQ(overlay.kind, OVK_FADE) << c.name;
    EXPECT_EQ(overlay.returnState, GS_OVERLAY) << c.name;
    world.DestroyOverlayObjects();
    UndimBehindPanel();
  }
}

}  // namespace
