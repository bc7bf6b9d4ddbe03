// The options screen without a window: volume steps and their bars, the
// display-only mute flags the steps move, the mute toggles acting on the
// audio groups, the shared full-screen state, and leaving.
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "QNGameStateMgr.h"
#include "QNSystem.h"
#include "framework/Button.h"
#include "framework/KeyCodes.h"
#include "framework/ObjectTypes.h"
#include "framework/Settings.h"
#include "framework/Screens.h"
#include "frontend/Options.h"
#include "support/FrontEndHarness.h"

namespace {

constexpr float kMusicRow = 50, kEffectsRow = -50;

// The two volume rows and what each acts on.
struct Row {
  float y;
  float* volume;
  bool* muted;
  AudioGroup* group;
  int32_t toggle;
};

class OptionsTest : public FrontEndTest {
 protected:
  void SetUp() override {
    FrontEndTest::SetUp();
    gFullScreen = true;
    OnScreen(GS_OPTIONS);
    kOptionsScreen.load();
  }
  static void Update() { kOptionsScreen.update(); }
  // The button of that type on the row at y.
  Button* At(int32_t type, float y) const {
    for (GameObject* o : world.buttons)
      if (o->type == type && o->pos.y == y) return dynamic_cast<Button*>(o);
    return nullptr;
  }
  GameObject* Bar(float y) const {
    for (GameObject* o : world.interface)
      if (o->type == OT_VOLUME_BAR && o->pos.y == y) return o;
    return nullptr;
  }
  void Press(int32_t type, float y, int times = 1) {
    Button* b = At(type, y);
    ASSERT_NE(b, nullptr);
    for (int i = 0; i < times; ++i) Click(b, Update);
  }
  float GroupVolume(AudioGroup* g) const {
    float v = -1;
    EXPECT_EQ(AUDIO_OK, g->GetVolume(&v));
    return v;
  }
  std::array<Row, 2> Rows() const {
    return {{{kMusicRow, &sAudio->musicVolume, &sAudio->musicMuted, sAudio->musicGroup,
              OT_SOUND_TOGGLE_0},
             {kEffectsRow, &sAudio->effectsVolume, &sAudio->effectsMuted, sAudio->effectsGroup,
              OT_SOUND_TOGGLE_1}}};
  }
};

TEST_F(OptionsTest, FiveStepsDownReachSilenceAndShowTheRowMutedWithoutMutingTheGroup) {
  const std::array<Row, 2> rows = Rows();
  for (const Row& r : rows) {
    EXPECT_FLOAT_EQ(Bar(r.y)->texOffset, 5.0f / 6.0f);
    Press(OT_VOLUME_BUTTON_0, r.y, 5);
    EXPECT_EQ(*r.volume, 0.0f) << r.y;  // exactly
    EXPECT_EQ(GroupVolume(r.group), 0.0f);
    EXPECT_FLOAT_EQ(Bar(r.y)->texOffset, 0.0f);
    EXPECT_TRUE(*r.muted);
    bool groupMuted = true;
    ASSERT_EQ(AUDIO_OK, r.group->GetMute(&groupMuted));
    EXPECT_FALSE(groupMuted);  // a display flag only
    Update();
    EXPECT_FLOAT_EQ(At(r.toggle, r.y)->texBase, 0.5f);  // the toggle shows muted

    Press(OT_VOLUME_BUTTON_0, r.y);  // a sixth step changes nothing
    EXPECT_EQ(*r.volume, 0.0f);
    EXPECT_FLOAT_EQ(Bar(r.y)->texOffset, 0.0f);

    Press(OT_VOLUME_BUTTON_1, r.y);
    EXPECT_NEAR(*r.volume, 0.2f, 1e-6);
    EXPECT_NEAR(GroupVolume(r.group), 0.2f, 1e-6);
    EXPECT_NEAR(Bar(r.y)->texOffset, 1.0f / 6.0f, 1e-6);
    EXPECT_FALSE(*r.muted);
    Update();
    EXPECT_FLOAT_EQ(At(r.toggle, r.y)->texBase, 0.0f);

    Press(OT_VOLUME_BUTTON_1, r.y, 6);  // past the top
    EXPECT_EQ(*r.volume, 1.0f);
    EXPECT_FLOAT_EQ(Bar(r.y)->texOffset, 5.0f / 6.0f);
  }
}

// The toggle shows what plays: a step up from a toggle's mute unmutes the
// group as it shows the row unmuted, and the toggle then mutes it again.
TEST_F(OptionsTest, AStepUpFromAToggleMutePlaysWhatTheRowShows) {
  Press(OT_VOLUME_BUTTON_0, kMusicRow);  // 0.8
  Press(OT_SOUND_TOGGLE_0, kMusicRow);
  EXPECT_TRUE(sAudio->musicMuted);
  EXPECT_TRUE(MusicGroupMuted());

  Press(OT_VOLUME_BUTTON_1, kMusicRow);
  EXPECT_FALSE(sAudio->musicMuted);
  EXPECT_FALSE(MusicGroupMuted());
  Update();
  EXPECT_FLOAT_EQ(At(OT_SOUND_TOGGLE_0, kMusicRow)->texBase, 0.0f);

  Press(OT_SOUND_TOGGLE_0, kMusicRow);
  EXPECT_TRUE(sAudio->musicMuted);
  EXPECT_TRUE(MusicGroupMuted());
  Press(OT_SOUND_TOGGLE_0, kMusicRow);
  EXPECT_FALSE(sAudio->musicMuted);
  EXPECT_FALSE(MusicGroupMuted());
  EXPECT_FALSE(sAudio->effectsMuted);
}

// Quitting and starting again brings back what the rows showed and what
// they played: a row taken to 0 (shown muted, the group never muted) plays
// again at the first step up, and a toggle's mute stays a real one.
TEST_F(OptionsTest, ARestartPlaysWhatTheRowsShow) {
  const std::string config = testing::TempDir() + "options-restart-" + std::to_string(getpid());
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  const std::array<Row, 2> rows = Rows();
  auto groupMuted = [](AudioGroup* g) {
    bool muted = false;
    EXPECT_EQ(AUDIO_OK, g->GetMute(&muted));
    return muted;
  };
  auto restart = [&] {
    KeepSettings();  // the frame loop's save
    StopSettings();
    TearDown();
    SetUp();  // the audio as a new run starts it
    StartSettings(true);
    world.ClearScreen();
    kOptionsScreen.load();
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.y);
    StartSettings(true);
    Press(OT_VOLUME_BUTTON_0, r.y, 5);  // silence: the row shows muted
    restart();
    EXPECT_EQ(*r.volume, 0.0f);
    EXPECT_TRUE(*r.muted);
    Press(OT_VOLUME_BUTTON_1, r.y);
    EXPECT_FLOAT_EQ(*r.volume, 0.2f);
    EXPECT_FALSE(*r.muted);
    EXPECT_FALSE(groupMuted(r.group)) << "the row shows sound that does not play";
    Update();
    EXPECT_FLOAT_EQ(At(r.toggle, r.y)->texBase, 0.0f);

    Press(r.toggle, r.y);  // a real mute, at 0.2
    restart();
    EXPECT_TRUE(*r.muted);
    EXPECT_TRUE(groupMuted(r.group));
    Press(r.toggle, r.y);
    EXPECT_FALSE(groupMuted(r.group));
    KeepSettings();
    StopSettings();
    sAudio->musicVolume = sAudio->effectsVolume = 1.0f;  // back to the defaults
    StartSettings(true);
    KeepSettings();
    StopSettings();
  }
  unsetenv("XDG_CONFIG_HOME");
  std::filesystem::remove_all(config);
}

TEST_F(OptionsTest, FullScreenToggleShowsAndSwitchesTheOneFullScreenState) {
  Button* toggle = At(OT_FULLSCREEN_TOGGLE, -200);
  ASSERT_NE(toggle, nullptr);
  Click(toggle, Update);
  EXPECT_FALSE(gFullScreen);
  EXPECT_FLOAT_EQ(toggle->texBase, 0.0f);
  Click(toggle, Update);
  EXPECT_TRUE(gFullScreen);
  EXPECT_FLOAT_EQ(toggle->texBase, 0.5f);
  // Switched elsewhere (the pause menu), the toggle shows it next frame.
  gFullScreen = false;
  Pump();
  Update();
  EXPECT_FLOAT_EQ(toggle->texBase, 0.0f);
}

TEST_F(OptionsTest, BackButtonAndBackspaceReturnToTheMainMenu) {
  Click(At(OT_BACK_BUTTON, 250), Update);
  EXPECT_EQ(gQNGameStateNext, GS_MAIN_MENU);

  OnScreen(GS_OPTIONS);
  testing::internal::CaptureStdout();
  Tap(kKeyBackspace, Update);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Going to Main Menu\n");
  EXPECT_EQ(gQNGameStateNext, GS_MAIN_MENU);
}

}  // namespace
