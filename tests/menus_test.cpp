// Menu screens without a window: the level select's locks, keys and fade,
// the main menu's quit question, and the player select's profile choice,
// Enter with no profile open, and deletion.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "QNGameStateMgr.h"
#include "framework/BlackScreen.h"
#include "framework/Button.h"
#include "framework/DevKeys.h"
#include "framework/KeyCodes.h"
#include "framework/ObjectTypes.h"
#include "framework/Profile.h"
#include "framework/Screens.h"
#include "framework/BlackScreen.h"
#include "framework/Button.h"
#include "framework/DevKeys.h"
#include "framework/KeyCodes.h"
#include "framework/Profile.h"
#include "support/FrontEndHarness.h"
#include "support/OggTestFiles.h"

namespace {

// Fixture that drives one menu screen at a time: Enter makes a screen current and loads it, then
// Update, Step and ButtonOf act on whatever that load put into the world.
class MenuTest : public FrontEndTest {
 protected:
  // screen_ is set before load and init, so any Step handed out afterwards runs this screen; init
  // is optional and skipped when unset.
  void Enter(const ScreenCallbacks& screen, uint32_t id) {
    screen_ = &screen;
    OnScreen(id);
    screen.load();
    if (screen.init) screen.init();
  }
  // Needs Enter first: screen_ is null until then.
  void Update() const { screen_->update(); }
  // The lambda captures this rather than the screen, so it runs whichever screen was entered most
  // recently at the time it is called.
  std::function<void()> Step() const {
    return [this] { Update(); };
  }
  // dynamic_cast yields null when the object of that type is not a Button, and callers dereference
  // the result directly, so the type must be present as a Button.
  Button* ButtonOf(int32_t type) const {
    return dynamic_cast<Button*>(Find(world.buttons, type));
  }
  const ScreenCallbacks* screen_ = nullptr;
};

// ------------------------------------------------------------ level select

TEST_F(MenuTest, LevelSelectOpensLevelsUpToOnePastTheLastWonAndLocksTheRest) {
  // Three levels won: levels 1 to 4 open, 5 to 10 locked.
  gProfile.Levels_Complete = 3;
  Enter(kLevelSelectScreen, GS_LEVEL_SELECT);
  std::vector<int32_t> order;
  for (GameObject* o : world.buttons) order.push_back(o->type);
  // Buttons from level 4 down, then the locks from level 5 up, back, shop.
  const std::vector<int32_t> expected = {36, 35, 34, 33, 179, 179, 179, 179, 179, 179, 182, 183};
  // Four level buttons plus six locks plus back and shop make the twelve entries.
  EXPECT_EQ(order, expected);
  // Locks fill indices 4 to 9 for levels 5 to 10, so index 9 is level 10's lock.
  const GameObject* lock10 = world.buttons[9];
  EXPECT_FLOAT_EQ(lock10->pos.x, 366);
  EXPECT_FLOAT_EQ(lock10->pos.y, -97);
  EXPECT_FLOAT_EQ(ButtonOf(OT_LEVEL_BUTTON_2)->pos.x, -190.5f);
  EXPECT_FLOAT_EQ(ButtonOf(OT_LEVEL_BUTTON_2)->pos.y, 161);

  // A lock does nothing; level 1 is the tutorial until that is done.
  Click(world.buttons[4], Step());
  // world.buttons[4] is the first lock (level 5); clicking it leaves the next state unchanged.
  EXPECT_EQ(gQNGameStateNext, GS_LEVEL_SELECT);
  Click(ButtonOf(OT_LEVEL_BUTTON_1), Step());
  // With the tutorial not done, level 1's button leads to GS_LEVEL_0, through a fade overlay that
  // takes over the current state while the menu music fades out.
  EXPECT_EQ(gQNGameStateNext, GS_LEVEL_0);
  EXPECT_EQ(overlay.kind, OVK_FADE);
  EXPECT_EQ(gQNGameStateCurr, GS_OVERLAY);
  EXPECT_EQ(sAudio->musicFade[MUSIC_MENU], FADE_OUT);

  gProfile.Tutorial_Complete = true;
  // The previous click left the current state in the overlay, so the level select is made current
  // again before clicking.
  OnScreen(GS_LEVEL_SELECT);
  Click(ButtonOf(OT_LEVEL_BUTTON_1), Step());
  EXPECT_EQ(gQNGameStateNext, GS_LEVEL_1);
}

TEST_F(MenuTest, LevelSelectKeysKeepTheLocksUnlessDeveloperKeysAndSpeak) {
  struct Case {
    uint32_t key;
    const char* line;
    uint32_t next;
    bool fades;
    // Defaults to false, so the five-value cases are the only ones run with developer keys on.
    bool devKeys = false;
  } cases[] = {
      {DigitKey(1), "Loading level 1\n", GS_LEVEL_1, true},  // open on a new profile
      {DigitKey(5), "", GS_LEVEL_SELECT, false},            // locked
      {DigitKey(5), "Loading level 5\n", GS_LEVEL_5, true, true},
      {DigitKey(0), "Loading level 10\n", GS_LEVEL_10, true, true},
      {kKeySpace, "Loading level 0\n", GS_LEVEL_0, true},
      {kKeyS, "Entering the Shop\n", GS_SHOP, false},
      {kKeyBackspace, "Going to player select\n", GS_PLAYER_SELECT, false},
  };
  // Entered once; each case then resets the current state and the music fade, so one case's fade
  // cannot satisfy the next case's checks.
  Enter(kLevelSelectScreen, GS_LEVEL_SELECT);
  for (const Case& c : cases) {
    gDevKeys = c.devKeys;
    OnScreen(GS_LEVEL_SELECT);
    sAudio->musicFade[MUSIC_MENU] = FADE_NONE;
    // Output is compared exactly; a locked key must print nothing at all.
    testing::internal::CaptureStdout();
    Tap(c.key, [this] {
      // The screen runs only while it is current; a fade freezes it.
      if (gQNGameStateCurr == GS_LEVEL_SELECT && gQNGameStateNext == GS_LEVEL_SELECT) Update();
    });
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.line);
    EXPECT_EQ(gQNGameStateNext, c.next) << c.line;
    // Only level loads fade; the shop and player select change the next state with no overlay and
    // no music fade.
    EXPECT_EQ(gQNGameStateCurr == GS_OVERLAY, c.fades) << c.line;
    EXPECT_EQ(sAudio->musicFade[MUSIC_MENU] == FADE_OUT, c.fades) << c.line;
  }
  // Reset so later tests start without developer keys.
  gDevKeys = false;
}

// --------------------------------------------------------------- main menu

TEST_F(MenuTest, WhileTheQuitQuestionIsUpOnlyYesAndNoAnswer) {
  Enter(kMainMenuScreen, GS_MAIN_MENU);
  GameObject* question = Find(world.interface, OT_GAME_STAT);
  ASSERT_NE(question, nullptr);
  EXPECT_FLOAT_EQ(question->texOffset, 0.75f);
  EXPECT_FALSE(question->visible);

  // The quit button shows the question and dims the front fade to half.
  Click(ButtonOf(OT_MENU_BUTTON_3), Step());
  EXPECT_TRUE(question->visible);
  EXPECT_FLOAT_EQ(world.fadeFront->alpha, 0.5f);
  Click(ButtonOf(OT_MENU_BUTTON_0), Step());  // play, under the question
  EXPECT_EQ(gQNGameStateNext, GS_MAIN_MENU);
  EXPECT_EQ(ButtonOf(OT_MENU_BUTTON_0)->state, BS_DISABLED);

  // No hides the question, removes the dimming, and leaves the hidden yes button disabled so it
  // cannot answer.
  Click(ButtonOf(OT_QUIT_BUTTON_1), Step());  // no
  EXPECT_FALSE(question->visible);
  EXPECT_FLOAT_EQ(world.fadeFront->alpha, 0.0f);
  EXPECT_FALSE(ButtonOf(OT_QUIT_BUTTON_0)->visible);
  EXPECT_EQ(ButtonOf(OT_QUIT_BUTTON_0)->state, BS_DISABLED);
  Click(ButtonOf(OT_MENU_BUTTON_0), Step());
  EXPECT_EQ(gQNGameStateNext, GS_PLAYER_SELECT);

  // The play click set the next state to player select, so the main menu is made current again.
  OnScreen(GS_MAIN_MENU);
  Click(ButtonOf(OT_MENU_BUTTON_3), Step());
  Click(ButtonOf(OT_QUIT_BUTTON_0), Step());  // yes
  EXPECT_EQ(gQNGameStateNext, GS_QUIT);
}

// ----------------------------------------------------------- player select

class PlayerSelectTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    folder_ = MakeTempFolder("player-select");
    folder_.pop_back();  // no trailing '/'
    gProfile.profileFolder = folder_;
    // No profile open, which the Enter test depends on.
    gProfile.profilePath.clear();
  }
  void TearDown() override {
    // The slot files go first because rmdir removes only an empty folder.
    for (int k = 1; k <= 3; ++k) std::remove(gProfile.ProfileFilePath(k).c_str());
    rmdir(folder_.c_str());
    gProfile.profilePath.clear();
    MenuTest::TearDown();
  }
  // Keeps world.buttons order and only the player-button type range, so back, yes and no are left
  // out.
  std::vector<int32_t> ProfileButtons() const {
    std::vector<int32_t> out;
    for (GameObject* o : world.buttons)
      if (o->type >= OT_PLAYER_BUTTON_0 && o->type <= OT_PLAYER_BUTTON_3) out.push_back(o->type);
    return out;
  }
  std::string folder_;
};

TEST_F(PlayerSelectTest, EnterWithNoProfileOpenOpensSlotOneFirst) {
  Enter(kPlayerSelectScreen, GS_PLAYER_SELECT);
  testing::internal::CaptureStdout();
  Tap(kKeyEnter, Step());
  const std::string out = testing::internal::GetCapturedStdout();
  // The navigation line is printed before opening the profile reports the missing file, which is
  // then created.
  EXPECT_EQ(out, "Going to Level Select\nfile does not exist\n");
  EXPECT_EQ(gQNGameStateNext, GS_LEVEL_SELECT);
  EXPECT_EQ(gProfile.profilePath, gProfile.ProfileFilePath(1));
  EXPECT_TRUE(std::ifstream(gProfile.ProfileFilePath(1)).is_open());

  // With a profile open, Enter goes on with it.
  gProfile.OpenProfile(2);
  // The previous Enter set the next state to level select; this returns to player select.
  OnScreen(GS_PLAYER_SELECT);
  Tap(kKeyEnter, Step());
  EXPECT_EQ(gProfile.profilePath, gProfile.ProfileFilePath(2));
  EXPECT_EQ(gQNGameStateNext, GS_LEVEL_SELECT);
}

TEST_F(PlayerSelectTest, AProfileThatCannotBeMadeKeepsTheRequestToQuit) {
  // A folder under /proc/self cannot be created, so every attempt to open a profile fails.
  gProfile.profileFolder = "/proc/self/no-such-folder";  // nothing can be made here
  Enter(kPlayerSelectScreen, GS_PLAYER_SELECT);
  struct Case {
    const char* how;
    std::function<void()> act;
  } cases[] = {
      {"enter", [&] { Tap(kKeyEnter, Step()); }},
      {"key 2", [&] { Tap(DigitKey(2), Step()); }},
      {"slot button", [&] { Click(world.buttons[2], Step()); }},
  };
  for (const Case& c : cases) {
    // Each way is tried from player select, since the previous case set the next state to quit.
    OnScreen(GS_PLAYER_SELECT);
    testing::internal::CaptureStderr();
    c.act();
    const std::string err = testing::internal::GetCapturedStderr();
    // rfind with position 0 is a starts-with check; the text after the path is the system's error
    // message.
    EXPECT_EQ(err.rfind("GG player save can't be opened\n/proc/self/no-such-folder: ", 0), 0u)
        << c.how << ": " << err;
    EXPECT_EQ(gQNGameStateNext, GS_QUIT) << c.how;
    EXPECT_TRUE(gProfile.openFailed) << c.how;
  }
}

TEST_F(PlayerSelectTest, DeletingAsksFirstAndRemakesTheSlotButtonsFromWhatIsOnDisk) {
  gProfile.OpenProfile(1);
  gProfile.OpenProfile(3);
  Enter(kPlayerSelectScreen, GS_PLAYER_SELECT);
  // One button per slot in slot order; slot 2 has no file.
  EXPECT_EQ(ProfileButtons(), (std::vector<int32_t>{67, 66, 69}));

  // "9" only asks; N (or Escape, Backspace, a click on no) keeps the file.
  testing::internal::CaptureStdout();
  Tap(DigitKey(9), Step());
  Tap('N', Step());
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(ProfileButtons(), (std::vector<int32_t>{67, 66, 69}));
  EXPECT_EQ(gQNGameStateNext, GS_PLAYER_SELECT);

  // "9" and Y (or Enter, a click on yes) deletes.
  testing::internal::CaptureStdout();
  Tap(DigitKey(9), Step());
  Tap('Y', Step());
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Save file successfully deleted.\n");
  // Slot 3's entry becomes 66, the same type slot 2 shows with no file.
  EXPECT_EQ(ProfileButtons(), (std::vector<int32_t>{67, 66, 66}));
  // No file to delete: the buttons are made again all the same.
  Tap(DigitKey(8), Step());
  Tap(kKeyEnter, Step());
  EXPECT_EQ(ProfileButtons(), (std::vector<int32_t>{67, 66, 66}));
  // The count stays at six, so making the buttons again replaces the old ones instead of adding
  // more.
  EXPECT_EQ(world.buttons.size(), 6u);  // back, yes, no and one per slot

  // The slot answers one click with one profile.
  testing::internal::CaptureStdout();
  // The last button is slot 3's; its file was deleted, so opening it reports the missing file and
  // selects slot 3.
  Click(world.buttons.back(), Step());
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "file does not exist\n");
  EXPECT_EQ(gProfile.profilePath, gProfile.ProfileFilePath(3));
}

// ------------------------------------------------------------ Escape: back

// On every menu screen Escape does what Backspace does; nothing ends the
// game from a stray key.
TEST_F(MenuTest, EscapeGoesBackLikeBackspaceOnEveryMenuScreen) {
  struct Case {
    const char* name;
    const ScreenCallbacks* screen;
    uint32_t id;
    uint32_t back;
    const char* line;
  } cases[] = {
      {"player select", &kPlayerSelectScreen, GS_PLAYER_SELECT, GS_MAIN_MENU, "Going to main menu\n"},
      {"level select", &kLevelSelectScreen, GS_LEVEL_SELECT, GS_PLAYER_SELECT,
       "Going to player select\n"},
      {"shop", &kShopScreen, GS_SHOP, GS_LEVEL_SELECT, "Going to level select\n"},
      {"options", &kOptionsScreen, GS_OPTIONS, GS_MAIN_MENU, "Going to Main Menu\n"},
      {"credits", &kCreditsScreen, GS_CREDITS, GS_MAIN_MENU, "Going to Main Menu\n"},
  };
  for (const Case& c : cases) {
    // Backspace is checked first on each screen, so the expected line and state are shown to match
    // for both keys.
    for (uint32_t key : {kKeyBackspace, kKeyEscape}) {
      const std::string what = std::string(c.name) + (key == kKeyEscape ? " escape" : " backspace");
      // Entered afresh for each key, since the world is cleared at the end of every pass.
      Enter(*c.screen, c.id);
      testing::internal::CaptureStdout();
      Tap(key, [this, &c] {
        // The screen runs only until the key sets a different next state, so later frames of the
        // tap do not act again.
        if (gQNGameStateNext == c.id) Update();
      });
      EXPECT_EQ(testing::internal::GetCapturedStdout(), c.line) << what;
      EXPECT_EQ(gQNGameStateNext, c.back) << what;
      // Clears this screen's objects so they are not left in the world when the next screen loads.
      world.ClearScreen();
    }
  }
}

TEST_F(MenuTest, EscapeOnTheMainMenuAsksToQuitAndInTheQuestionAnswersNo) {
  Enter(kMainMenuScreen, GS_MAIN_MENU);
  GameObject* question = Find(world.interface, OT_GAME_STAT);
  ASSERT_NE(question, nullptr);
  // Escape on the main menu opens the same question the quit button does.
  Tap(kKeyEscape, Step());
  EXPECT_TRUE(question->visible);
  EXPECT_TRUE(ButtonOf(OT_QUIT_BUTTON_1)->visible);
  EXPECT_EQ(ButtonOf(OT_MENU_BUTTON_0)->state, BS_DISABLED);
  // A second Escape, with the question up, answers no.
  Tap(kKeyEscape, Step());
  EXPECT_FALSE(question->visible);
  EXPECT_FLOAT_EQ(world.fadeFront->alpha, 0.0f);
  // Yes stays disabled once the question is gone.
  EXPECT_EQ(ButtonOf(OT_QUIT_BUTTON_0)->state, BS_DISABLED);
  EXPECT_EQ(gQNGameStateNext, GS_MAIN_MENU);
  // The menu answers again.
  Click(ButtonOf(OT_MENU_BUTTON_0), Step());
  EXPECT_EQ(gQNGameStateNext, GS_PLAYER_SELECT);
}

}  // namespace
