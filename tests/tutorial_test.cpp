// The tutorial's guide and handlers without a window: pages advanced one
// click at a time, the kid of page 7, the money of page 9, the level's keys
// and the completion saved to the profile with the fade into level 1.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "QNGameStateMgr.h"
#include "QNInput.h"
#include "battle/BattleButtons.h"
#include "battle/Level.h"
#include "battle/Tutorial.h"
#include "framework/Button.h"
#include "framework/Camera.h"
#include "framework/DevKeys.h"
#include "framework/GameClock.h"
#include "framework/ObjectFactory.h"
#include "framework/Overlay.h"
#include "framework/Profile.h"
#include "framework/Screens.h"
#include "framework/World.h"
#include "battle/Tutorial.h"
#include "framework/DevKeys.h"
#include "framework/Overlay.h"
#include "framework/Profile.h"

namespace {

// Key code that Press and Release script for the left mouse button through QNInputScriptKey.
constexpr u8 kMouseLeft = 1;
// Where SetUp places the soldier button; ClickAt here hits it, and page 7 shows a click offset by
// 30 on both axes still counts.
constexpr float kShooterX = -500, kShooterY = -250;
// Centre of the 80 x 80 node button made in SetUp; page 9 shows a click at 45 from it on both axes
// still opens the node.
constexpr float kNodeX = 200, kNodeY = 0;

// Returns the n-th line, counting from 1, or an empty string for n of 0; the file is opened
// binary, so a CRLF line keeps its '\r', as the completion test expects.
std::string FileLine(const std::string& path, int n) {
  std::ifstream in(path, std::ios::binary);
  std::string line;
  // The counter moves only in the body, after a successful read, so the loop stops at line n or at
  // the first failed read.
  for (int i = 0; i < n && std::getline(in, line);) ++i;
  return line;
}

class TutorialTest : public ::testing::Test {
 protected:
  // Each test gets a fresh folder from mkdtemp, named in the environment before InitProfiles, so
  // profile saves go there and not to a real profile; what OpenProfile prints is captured and
  // dropped.
  void SetUp() override {
    char dir[] = "/tmp/vexmire_tutorial_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    folder = dir;
    setenv("VEXMIRE_PROFILE_DIR", folder.c_str(), 1);
    gProfile.InitProfiles();
    testing::internal::CaptureStdout();
    gProfile.OpenProfile(1);
    testing::internal::GetCapturedStdout();

    QNInputInit();
    // The cursor starts at (0, 250), away from the shooter and the node, so the first frames click
    // nothing.
    gCursor = &cursor;
    cursor = {0, 250};
    gWorld = new World();
    gLevel = new Level();
    gCamera = new Camera();
    gOverlay = new Overlay();
    gClock = &clock;
    gDevKeys = false;
    // The current state is put back in TearDown, because tests here change it.
    savedCurr = gQNGameStateCurr;
    gQNGameStateCurr = GS_LEVEL_0;
    gQNGameStateNext = GS_LEVEL_0;
    // The flag is global and outlives a fixture, so each test clears it before any frame runs.
    gTutorialKidSent = false;

    // What level 0 lays out for the guide: the hidden pages, the shooter
    // button and one build spot.
    for (int k = 0; k < kTutorialPageCount; ++k) {
      // Pages are made in type order from OT_TUTORIAL_PAGE_1; Page(k) finds page k by the same
      // offset in overlayItems.
      CreateObject(static_cast<ObjectType>(OT_TUTORIAL_PAGE_1 + k), -350, 175);
    }
    CreateObject(OT_SOLDIER_BUTTON_0, kShooterX, kShooterY);
    // Relies on CreateObject filing the soldier button at the back of buttons; the cast is null if
    // that object is not a SoldierButton.
    shooter = dynamic_cast<SoldierButton*>(gWorld->buttons.back());
    node = new TowerNodeButton(kNodeX, kNodeY, 80, 80, OT_NODE_BUTTON_1, 0.25f, 0);
    gWorld->Add(node);
  }
  // Lists are emptied before the World is deleted, and each global is nulled after its delete. The
  // profile state is reset before its folder is removed and the environment variable unset.
  void TearDown() override {
    gWorld->ClearBattle();
    gWorld->ClearScreen();
    delete gWorld;
    gWorld = nullptr;
    delete gLevel;
    gLevel = nullptr;
    delete gCamera;
    gCamera = nullptr;
    delete gOverlay;
    gOverlay = nullptr;
    gCursor = nullptr;
    gClock = nullptr;
    gDevKeys = false;
    gQNGameStateCurr = savedCurr;
    QNInputExit();
    gProfile.InitProfiles();
    std::system(("rm -rf '" + folder + "'").c_str());
    unsetenv("VEXMIRE_PROFILE_DIR");
  }

  // The guide's part of one level 0 frame, with the input changes given.
  void Frame(std::vector<std::pair<u8, int>> keys = {}) {
    // Scripted changes are applied and read in this frame, so TutorialStep and HandleTutorialKeys
    // see a key pressed now. The step gets the page read before the keys run, so a page turned by
    // this frame's input shows only from the next Frame.
    for (auto [key, down] : keys) QNInputScriptKey(key, down);
    QNInputApplyScripted();
    QNInputUpdate();
    TutorialStep(gProfile.tutorialPage);
    HandleTutorialKeys();
  }
  // A click is two frames, press then release; the tests show pages turn and buttons act on the
  // release frame.
  void Press() { Frame({{kMouseLeft, 1}}); }
  void Release() { Frame({{kMouseLeft, 0}}); }
  void ClickAt(float x, float y) {
    cursor = {x, y};
    Press();
    Release();
  }
  void PressKey(u8 key) {
    Frame({{key, 1}});
    Frame({{key, 0}});
  }

  // k counts from 1. VisiblePages dereferences the result without a check, so it depends on SetUp
  // having made all the pages.
  GameObject* Page(int k) {
    for (GameObject* o : gWorld->overlayItems) {
      if (o->type == OT_TUTORIAL_PAGE_1 - 1 + k) return o;
    }
    return nullptr;
  }
  int VisiblePages() {
    int n = 0;
    for (int k = 1; k <= kTutorialPageCount; ++k) n += Page(k)->visible;
    return n;
  }
  // A reference, so tests can set the level's money directly.
  float& Money() { return gLevel->resources.money; }

  std::string folder;
  GameCursor cursor;
  GameClock clock;
  uint32_t savedCurr = 0;
  SoldierButton* shooter = nullptr;
  TowerNodeButton* node = nullptr;
};

TEST_F(TutorialTest, OneClickAdvancesExactlyOnePage) {
  // Pages 7 and 9 wait for an action and page 12 ends the tutorial, so only plain click-through
  // pages are looped here.
  for (int page : {1, 2, 3, 4, 5, 6, 8, 10, 11}) {
    SCOPED_TRACE(page);
    gProfile.tutorialPage = page;
    Frame();
    EXPECT_TRUE(Page(page)->visible);
    EXPECT_EQ(VisiblePages(), 1);
    Press();  // held down: not yet
    EXPECT_EQ(gProfile.tutorialPage, page);
    Release();
    EXPECT_EQ(gProfile.tutorialPage, page + 1);
    EXPECT_FALSE(Page(page)->visible);
    EXPECT_EQ(VisiblePages(), 0);  // the next page shows from the next frame
    Frame();
    EXPECT_EQ(gProfile.tutorialPage, page + 1);
    EXPECT_TRUE(Page(page + 1)->visible);
    // Hidden again so the next page's count of exactly one visible page holds.
    Page(page + 1)->visible = false;
  }
}

TEST_F(TutorialTest, PageSevenSendsOneKidAndWaitsForAClickOnTheShooter) {
  gProfile.tutorialPage = 7;
  Money() = 50;
  // Five frames yet one kid: gTutorialKidSent stops a second send.
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(gWorld->kids.size(), 1u);
  EXPECT_TRUE(gTutorialKidSent);

  // The hotkey sends a shooter but the page stays.
  PressKey('1');
  EXPECT_EQ(gWorld->grannies.size(), 1u);
  // A shooter costs 10: 50 becomes 40.
  EXPECT_FLOAT_EQ(Money(), 40);
  EXPECT_EQ(gProfile.tutorialPage, 7);

  // A click beside the button, or one the money cannot pay, sends nothing.
  ClickAt(0, 0);
  // 9 is below the shooter's price of 10, so this click sends nothing.
  Money() = 9;
  ClickAt(kShooterX, kShooterY);
  EXPECT_EQ(gWorld->grannies.size(), 1u);
  EXPECT_EQ(gProfile.tutorialPage, 7);

  Money() = 25;
  ClickAt(kShooterX + 30, kShooterY + 30);  // the corner counts
  EXPECT_EQ(gWorld->grannies.size(), 2u);
  // 25 less the 10 charge leaves 15.
  EXPECT_FLOAT_EQ(Money(), 15);
  EXPECT_EQ(gProfile.tutorialPage, 8);
  EXPECT_FALSE(Page(7)->visible);
  EXPECT_EQ(gWorld->kids.size(), 1u);
}

// Key '1' pressed in the frame the click on the shooter is released: one
// shooter, one charge, and the click still ends the page.
TEST_F(TutorialTest, TheHotkeyAndAClickInOneFrameSendOneShooter) {
  gProfile.tutorialPage = 7;
  Money() = 50;
  Frame();
  cursor = {kShooterX, kShooterY};
  Press();
  // Release and key down in one frame: 50 to 40 shows one charge only.
  Frame({{kMouseLeft, 0}, {'1', 1}});
  EXPECT_EQ(gWorld->grannies.size(), 1u);
  EXPECT_FLOAT_EQ(Money(), 40);
  EXPECT_EQ(gProfile.tutorialPage, 8);
}

TEST_F(TutorialTest, ARestartAfterPageSevenSendsNoSecondKid) {
  gProfile.tutorialPage = 7;
  Frame();
  ASSERT_EQ(gWorld->kids.size(), 1u);
  // The kid is cleared but gTutorialKidSent stays true, so later frames send none.
  gWorld->ClearBattle();  // the restart's Free and Init
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(gWorld->kids.size(), 0u);
  EXPECT_EQ(gProfile.tutorialPage, 7);
}

TEST_F(TutorialTest, TheShooterButtonAndTheNodeAnswerOnlyOnTheirPages) {
  Money() = 500;
  // On page 3 the hotkey sends nothing, the pressed shooter button stays idle and the node does
  // not open.
  gProfile.tutorialPage = 3;
  PressKey('1');
  EXPECT_EQ(gWorld->grannies.size(), 0u);
  cursor = {kShooterX, kShooterY};
  Press();
  EXPECT_EQ(shooter->state, BS_IDLE);
  Release();
  cursor = {kNodeX, kNodeY};
  Press();
  Release();
  EXPECT_EQ(node->state, BS_IDLE);
  EXPECT_EQ(gWorld->grannies.size(), 0u);
}

TEST_F(TutorialTest, PageNineHoldsTheMoneyAtOneHundredUntilATowerStands) {
  gProfile.tutorialPage = 9;
  Money() = 3;
  Frame();
  // Page 9 sets the money to 100 on its first frame, here from 3.
  EXPECT_FLOAT_EQ(Money(), 100);
  EXPECT_TRUE(Page(9)->visible);

  // Beyond the 80 x 80 square on both axes, yet it opens the node.
  ClickAt(kNodeX + 45, kNodeY - 45);  // anywhere on the plate
  EXPECT_EQ(node->state, BS_OPEN);
  EXPECT_TRUE(node->ring->visible);
  cursor = {-300, 100};
  Press();  // a click elsewhere closes the ring
  EXPECT_EQ(node->state, BS_IDLE);
  Release();

  ClickAt(kNodeX, kNodeY);
  ASSERT_EQ(node->state, BS_OPEN);
  // The ring's single-target choice is bought by the node's own update.
  Money() -= 100;
  node->SetState(BS_DONE);
  // Off the node, so the frame below carries no click on it.
  cursor = {-300, 100};
  Frame();
  EXPECT_EQ(gProfile.tutorialPage, 10);
  EXPECT_FLOAT_EQ(Money(), 100);
  EXPECT_FALSE(Page(9)->visible);
}

TEST_F(TutorialTest, TheLastClickSavesTheTutorialCompleteAndFadesIntoLevelOne) {
  gProfile.tutorialPage = 12;
  gTutorialKidSent = true;
  Frame();
  Press();
  // The press alone changes nothing; the release below ends the tutorial.
  EXPECT_EQ(gQNGameStateCurr, GS_LEVEL_0);
  Release();
  EXPECT_TRUE(gProfile.Tutorial_Complete);
  EXPECT_EQ(gProfile.tutorialPage, 1);
  EXPECT_FALSE(gTutorialKidSent);
  EXPECT_FALSE(Page(12)->visible);
  EXPECT_EQ(FileLine(gProfile.ProfileFilePath(1), 4), "Tutorial_Complete: 1\r");
  EXPECT_EQ(gQNGameStateCurr, GS_OVERLAY);
  EXPECT_EQ(gOverlay->kind, OVK_FADE);
  EXPECT_EQ(gOverlay->returnState, GS_LEVEL_0);
  EXPECT_EQ(gQNGameStateNext, GS_LEVEL_1);
}

TEST_F(TutorialTest, Keys) {
  // Each row: key, expected next state, whether an overlay opened and of what kind, the page
  // afterwards, and whether developer keys are on.
  struct Case {
    const char* what;
    u8 key;
    uint32_t next;
    bool overlay;
    int kind;
    int page;
    bool devKeys = false;
  } cases[] = {
      {"Backspace", 8, GS_LEVEL_SELECT, true, OVK_FADE, 1},
      {"P", 'P', GS_LEVEL_0, true, OVK_PAUSE, 5},
      {"Escape", 27, GS_LEVEL_0, true, OVK_PAUSE, 5},
      {"R", 'R', GS_RESTART, false, 0, 5},
      {"192 without the developer keys", 192, GS_LEVEL_0, false, 0, 5},
      {"192 with the developer keys", 192, GS_QUIT, false, 0, 5, true},
      {"Tab", 9, GS_LEVEL_0, false, 0, 5},
      {"A", 'A', GS_LEVEL_0, false, 0, 5, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    gDevKeys = k.devKeys;
    gProfile.tutorialPage = 5;
    gTutorialKidSent = true;
    gQNGameStateCurr = gQNGameStateNext = GS_LEVEL_0;
    // The overlay kind is reset before each key, so a pause from the last row cannot pass for this
    // row's.
    gOverlay->kind = OVK_END;
    PressKey(k.key);
    EXPECT_EQ(gQNGameStateNext, k.next);
    EXPECT_EQ(gQNGameStateCurr, k.overlay ? GS_OVERLAY : GS_LEVEL_0);
    if (k.overlay) EXPECT_EQ(gOverlay->kind, k.kind);
    EXPECT_EQ(gProfile.tutorialPage, k.page);
    // Leaving with Backspace starts the next run afresh, kid included.
    EXPECT_EQ(gTutorialKidSent, k.key != 8);
    // No key sends a fighter; with gTutorialKidSent set, no kid comes either.
    EXPECT_EQ(gWorld->kids.size() + gWorld->grannies.size(), 0u);
  }
  EXPECT_FALSE(gProfile.Tutorial_Complete);
}

// P or Escape in the frame Backspace is released: the way back to the level
// select wins over the pause.
TEST_F(TutorialTest, BackspaceReleasedWithAPauseKeyStillLeavesForTheLevelSelect) {
  for (u8 pause : {u8{'P'}, u8{27}}) {
    SCOPED_TRACE(pause);
    gProfile.tutorialPage = 5;
    gQNGameStateCurr = gQNGameStateNext = GS_LEVEL_0;
    gOverlay->kind = gOverlay->activeKind = OVK_END;
    Frame({{8, 1}});
    Frame({{8, 0}, {pause, 1}});
    EXPECT_EQ(gQNGameStateCurr, GS_OVERLAY);
    EXPECT_EQ(gOverlay->kind, OVK_FADE);
    EXPECT_EQ(gOverlay->returnState, GS_LEVEL_0);
    EXPECT_EQ(gQNGameStateNext, GS_LEVEL_SELECT);
    EXPECT_EQ(gProfile.tutorialPage, 1);
    // The pause key is released so the next pass starts with no key held.
    Frame({{pause, 0}});
  }
}

TEST_F(TutorialTest, TheLevelUpAndTheSpeedKeyWorkFromThePagesThatTeachThem) {
  CreateObject(OT_LEVEL_UP_BUTTON, -500, -230);
  auto* levelUp = dynamic_cast<Button*>(gWorld->buttons.back());
  ASSERT_NE(levelUp, nullptr);
  struct Case {
    int page;
    bool levelsUp, speedsUp;
  } cases[] = {{9, false, false}, {10, true, false}, {11, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE("page " + std::to_string(c.page));
    gProfile.tutorialPage = c.page;
    gLevel->resources.maxMoney = 100;
    Money() = 100;
    levelUp->SetState(BS_IDLE);  // offered, as its own update would say
    clock.timeScale = 1;
    // Key 9 is Tab.
    PressKey(9);
    EXPECT_EQ(clock.timeScale, c.speedsUp ? 2 : 1);
    ClickAt(-500, -230);
    // Levelling up raises the cap from 100 to 150 and costs 80, leaving 20; before page 10 both
    // stay at 100.
    EXPECT_FLOAT_EQ(gLevel->resources.maxMoney, c.levelsUp ? 150.0f : 100.0f);
    EXPECT_FLOAT_EQ(Money(), c.levelsUp ? 20.0f : 100.0f);
  }
}

// The corner buttons: pause works on every page, as P does; the speed
// button from page 11, as Tab does, and faded and deaf before it. A click
// on either turns no page.
TEST_F(TutorialTest, ThePauseAndSpeedButtonsWorkAsInABattleFromThePagesThatAllowThem) {
  CreateObject(OT_PAUSE_BUTTON, 550, 250);
  CreateObject(OT_TIME_BUTTON, 470, 250);
  Button* pause = nullptr;
  Button* speed = nullptr;
  for (GameObject* o : gWorld->buttons) {
    if (o->type == OT_PAUSE_BUTTON) pause = dynamic_cast<Button*>(o);
    if (o->type == OT_TIME_BUTTON) speed = dynamic_cast<Button*>(o);
  }
  ASSERT_TRUE(pause && speed);
  struct Case {
    int page;
    bool speeds;
  } cases[] = {{1, false}, {6, false}, {7, false}, {9, false},
               {10, false}, {11, true}, {12, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE("page " + std::to_string(c.page));
    gProfile.tutorialPage = c.page;
    gQNGameStateCurr = gQNGameStateNext = GS_LEVEL_0;
    gOverlay->kind = gOverlay->activeKind = OVK_END;
    clock.timeScale = 1;
    // The cursor is put off both buttons and a frame run, so the hover seen next comes from this
    // page's frames.
    cursor = {0, 250};
    Frame();

    cursor = {550, 250};
    Frame();
    EXPECT_EQ(pause->state, BS_HOVER);
    Press();
    EXPECT_EQ(pause->state, BS_PRESSED);
    Release();
    EXPECT_EQ(gQNGameStateCurr, GS_OVERLAY);
    EXPECT_EQ(gOverlay->kind, OVK_PAUSE);
    EXPECT_EQ(gProfile.tutorialPage, c.page);

    gQNGameStateCurr = GS_LEVEL_0;
    gOverlay->kind = gOverlay->activeKind = OVK_END;
    cursor = {470, 250};
    Frame();
    EXPECT_EQ(speed->state, c.speeds ? BS_HOVER : BS_DISABLED);
    // Before page 11 the speed button is disabled and drawn at 0.4 opacity.
    EXPECT_FLOAT_EQ(speed->opacity, c.speeds ? 1.0f : 0.4f);
    Press();
    Release();
    EXPECT_EQ(clock.timeScale, c.speeds ? 2 : 1);
    // texBase reaches 0.5 only when the click doubled the speed.
    EXPECT_FLOAT_EQ(speed->texBase, c.speeds ? 0.5f : 0.0f);
    EXPECT_EQ(gQNGameStateCurr, GS_LEVEL_0);
    EXPECT_EQ(gProfile.tutorialPage, c.page);
    clock.timeScale = 1;
  }
}

TEST_F(TutorialTest, OnlyThePagesThatAskForAnActionLetTheBattleRun) {
  for (int page = 1; page <= kTutorialPageCount; ++page) {
    // Only 7 and 9, the pages that wait for an action, hold the battle; page 0 does not let it run
    // either.
    EXPECT_EQ(TutorialPageHoldsBattle(page), page != 7 && page != 9) << page;
  }
  EXPECT_FALSE(TutorialPageHoldsBattle(0));
}

TEST_F(TutorialTest, APageOutsideTheTwelveLeavesForTheLevelSelect) {
  // 0 and 13 lie outside pages 1 to 12; TutorialStep then sets the next state to the level select
  // and shows no page.
  for (int page : {0, 13}) {
    gQNGameStateNext = GS_LEVEL_0;
    TutorialStep(page);
    EXPECT_EQ(gQNGameStateNext, GS_LEVEL_SELECT) << page;
    EXPECT_EQ(VisiblePages(), 0) << page;
  }
}

}  // namespace
