// The eleven battle screens without a window: every map laid by its Load
// against the level tables (road length and end, build spots, kid tower
// places, spot kind, soldier row, HUD pieces), the creation order of level 7,
// the shared place of level 5, and restarts that leave the World as the
// first start did.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "QNGameStateMgr.h"
#include "QNInput.h"
#include "QNTime.h"
#include "audio/AudioSystem.h"
#include "battle/BattleButtons.h"
#include "battle/Hud.h"
#include "framework/DevKeys.h"
#include "battle/Level.h"
#include "battle/LevelLayouts.h"
#include "battle/Path.h"
#include "battle/Tower.h"
#include "battle/TowerNode.h"
#include "battle/WaveBar.h"
#include "framework/Camera.h"
#include "framework/GameClock.h"
#include "framework/GameObject.h"
#include "framework/GameRandom.h"
#include "framework/ObjectFactory.h"
#include "framework/Screens.h"
#include "framework/World.h"
#include "framework/Button.h"
#include "framework/Overlay.h"
#include "framework/Profile.h"

namespace {

// A map position in the level tables' units, compared with exact float equality against an
// object's pos.
struct Place {
  float x, y;
};
// A kid tower place: its position and the tower type it raises, which the test compares with
// TowerNode::towerType.
struct KidPlace {
  float x, y;
  int towerType;
};

// The maps as the level tables give them: node count, last node, build
// spots, kid tower places, spot kind, unlocked soldier buttons.
struct Expected {
  // How many path objects Load must put in gWorld->paths; the road is laid as one object per node.
  int nodes;
  // Position of the last path node, the end of the road, read from gWorld->paths.back().
  Place last;
  // Build spots in the order of gLevel->towerButtons, so index i of the table must match button i.
  std::vector<Place> spots;
  // Kid places in the order of gLevel->kidTowerNodes; a position may appear twice, as (1000, 50)
  // does on level 5 with two tower types.
  std::vector<KidPlace> kids;
  // The object type every build spot button of the level carries, one value per level.
  int spotType;
  // How many of the nine soldier slots, from the left, hold an unlocked soldier button; the
  // remaining slots hold OT_LOCKED_GRANNY.
  int unlocked;
};

// clang-format off
const Expected kMaps[11] = {
    {12, {950, 200}, {{350, 100}}, {{650, 100, 48}}, 155, 1},
    {19, {1000, -50}, {{100, -150}, {400, -150}}, {{600, 50, 48}, {900, 50, 48}}, 155, 2},
    {25, {1200, -50}, {{100, -150}, {300, -150}, {500, 50}},
     {{700, 50, 48}, {900, -150, 48}, {1100, -150, 48}}, 155, 2},
    {22, {1150, 0}, {{150, 100}, {350, 100}, {450, 100}},
     {{550, -100, 49}, {750, -100, 48}, {950, -100, 48}}, 156, 4},
    {30, {1000, -50}, {{200, 150}, {400, -50}, {400, -150}},
     {{600, 50, 51}, {600, 150, 49}, {800, -150, 48}}, 157, 5},
    {37, {1200, -50}, {{200, -150}, {400, -150}, {400, -350}},
     {{800, 50, 51}, {1000, 50, 50}, {800, 250, 52}, {1000, 50, 48}}, 157, 7},
    {37, {1250, 0}, {{350, 100}, {350, -100}, {550, -100}},
     {{750, 100, 51}, {950, 100, 50}, {1150, 100, 49}, {950, -100, 52}}, 157, 7},
    {53, {1250, 0}, {{550, 100}, {750, -300}, {350, -300}},
     {{550, -100, 52}, {750, 100, 49}, {350, 300, 50}, {950, 300, 48}}, 158, 9},
    {57, {1200, 50}, {{300, 350}, {300, 150}, {300, -250}, {300, -50}},
     {{600, -50, 48}, {900, -250, 50}, {900, -50, 49}, {900, 150, 51}, {1100, 150, 52},
      {900, 350, 48}}, 158, 9},
    {59, {1200, 50}, {{-200, 150}, {300, -250}, {300, 150}},
     {{700, 150, 49}, {900, 350, 52}, {900, -150, 48}, {900, -250, 51}, {1100, -50, 50}},
     158, 9},
    {44, {1450, -300}, {{150, 100}, {150, -100}, {350, 100}, {350, -100}},
     {{750, -100, 49}, {550, -100, 50}, {950, 100, 50}, {1150, 300, 52}, {1150, -300, 48},
      {950, -500, 51}}, 158, 9},
};
// clang-format on

const float kSoldierRowX[9] = {-300, -225, -150, -75, 0, 75, 150, 225, 300};

// Gives each test fresh World, Camera, GameClock, GameCursor and Overlay globals, a reset profile
// and the game state it found, so no level or object carries over from one test to the next.
class LevelScreensTest : public ::testing::Test {
 protected:
  // The current game state is kept first because Enter overwrites gQNGameStateCurr with the level
  // number.
  void SetUp() override {
    savedState = gQNGameStateCurr;
    gProfile.ResetProfile();
    gWorld = new World();
    gCamera = new Camera();
    gClock = new GameClock();
    gCursor = new GameCursor();
    gOverlay = new Overlay();
  }
  void TearDown() override {
    // A level still open is freed and unloaded while gWorld and the other globals exist, before
    // the lists are cleared and the globals deleted.
    if (gLevel) Leave();
    // Clears objects made outside any level as well, such as those CreateWaveBar adds in the wave
    // flag test.
    gWorld->ClearBattle();
    gWorld->ClearScreen();
    delete gWorld;
    gWorld = nullptr;
    delete gCamera;
    gCamera = nullptr;
    delete gClock;
    gClock = nullptr;
    delete gCursor;
    gCursor = nullptr;
    delete gOverlay;
    gOverlay = nullptr;
    // Reset again so a profile opened by a test (the victory test opens slot 1) does not reach the
    // next test.
    gProfile.ResetProfile();
    gQNGameStateCurr = savedState;
  }

  // Mirrors the game's entry into a battle: the state is set to the level number, then the
  // screen's load and init run in that order.
  void Enter(int n) {
    level = n;
    // The state value of level n is n itself; the minute test relies on this when it compares
    // gQNGameStateCurr with n.
    gQNGameStateCurr = static_cast<uint32_t>(n);
    kLevelScreens[n].load();
    kLevelScreens[n].init();
  }
  // Free then init with no unload and load, so the map data loaded by Enter stays and only the
  // battle is rebuilt.
  void Restart() {
    kLevelScreens[level].free();
    kLevelScreens[level].init();
  }
  // The reverse of Enter: free undoes init, then unload undoes load.
  void Leave() {
    kLevelScreens[level].free();
    kLevelScreens[level].unload();
  }
  // The level's Update for this much game time, without input.
  void RunFor(double seconds) {
    // Rounded to whole frames at 60 per second: 29.5 s gives 1770 frames and 1.0 s gives 60. Tests
    // using it fix gClock->frameTime at 1/60 so the count matches game seconds.
    const int frames = static_cast<int>(seconds * 60.0 + 0.5);
    for (int f = 0; f < frames; ++f) {
      // Input is updated each frame with nothing pressed, so the level runs on its own.
      QNInputUpdate();
      kLevelScreens[level].update();
    }
  }

  // Objects in each screen list, by object type.
  static std::map<std::string, std::map<int, int>> Census() {
    // Maps a list name to (object type, count). Two censuses are equal only when every list holds
    // the same number of each type; positions and ids are not compared.
    std::map<std::string, std::map<int, int>> c;
    // Generic lambda so one counter serves lists of different element types.
    auto count = [&c](const char* name, const auto& list) {
      for (const GameObject* o : list) ++c[name][o->type];
    };
    count("bases", gWorld->bases);
    count("interface", gWorld->interface);
    count("buttons", gWorld->buttons);
    count("overlayItems", gWorld->overlayItems);
    count("paths", gWorld->paths);
    count("towerNodes", gWorld->towerNodes);
    return c;
  }

  // Keeps the list order of gWorld->buttons.
  static std::vector<GameObject*> ButtonsOfType(int type) {
    std::vector<GameObject*> out;
    for (GameObject* o : gWorld->buttons)
      if (o->type == type) out.push_back(o);
    return out;
  }
  // Counts in any list by exact type match.
  static int CountType(const std::vector<GameObject*>& list, int type) {
    return static_cast<int>(
        std::count_if(list.begin(), list.end(), [type](GameObject* o) { return o->type == type; }));
  }

  // Index into kLevelScreens for Restart, Leave and RunFor; set only by Enter.
  int level = 0;
  // Game state at SetUp, put back by TearDown.
  uint32_t savedState = 0;
};

TEST_F(LevelScreensTest, EveryMapIsLaidAsTabled) {
  // Levels 0 through 10 are entered and left in turn inside one World, so the emptiness checks
  // after each Leave also show the next level starts on empty lists.
  for (int n = 0; n <= 10; ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    const Expected& e = kMaps[n];
    Enter(n);
    // An ASSERT failing inside the loop returns from the whole test, so later levels are not
    // checked.
    ASSERT_NE(gLevel, nullptr);

    // Asserted before paths.back() is read, so an empty road stops the test instead of reading
    // past the list.
    ASSERT_EQ(static_cast<int>(gWorld->paths.size()), e.nodes);
    EXPECT_FLOAT_EQ(gWorld->paths.back()->pos.x, e.last.x);
    EXPECT_FLOAT_EQ(gWorld->paths.back()->pos.y, e.last.y);

    // Asserted so the indexed reads of towerButtons below stay in range.
    ASSERT_EQ(gLevel->towerButtons.size(), e.spots.size());
    for (size_t i = 0; i < e.spots.size(); ++i) {
      const TowerNodeButton* b = gLevel->towerButtons[i];
      EXPECT_FLOAT_EQ(b->pos.x, e.spots[i].x) << "spot " << i;
      EXPECT_FLOAT_EQ(b->pos.y, e.spots[i].y) << "spot " << i;
      EXPECT_EQ(b->type, e.spotType);
      // Every build spot, on every level, is 30 wide and steps its frames by 0.25.
      EXPECT_FLOAT_EQ(b->size.x, 30.0f);
      EXPECT_FLOAT_EQ(b->frameStep, 0.25f);
      // The spot must also be registered in gWorld->buttons, not only held by the level.
      EXPECT_NE(std::find(gWorld->buttons.begin(), gWorld->buttons.end(), b),
                gWorld->buttons.end());
    }
    ASSERT_EQ(gLevel->kidTowerNodes.size(), e.kids.size());
    // The World holds exactly one tower node per kid place, so the level adds no extra nodes.
    ASSERT_EQ(gWorld->towerNodes.size(), e.kids.size());
    for (size_t i = 0; i < e.kids.size(); ++i) {
      const TowerNode* k = gLevel->kidTowerNodes[i];
      EXPECT_FLOAT_EQ(k->pos.x, e.kids[i].x) << "kid place " << i;
      EXPECT_FLOAT_EQ(k->pos.y, e.kids[i].y) << "kid place " << i;
      EXPECT_EQ(k->towerType, e.kids[i].towerType) << "kid place " << i;
    }

    // The soldier row: the unlocked kinds in slot order, a lock elsewhere.
    for (int k = 0; k < 9; ++k) {
      // For level 3 (unlocked 4): slots 0 to 3 hold OT_SOLDIER_BUTTON_0 to _3 at x -300, -225,
      // -150, -75, and slots 4 to 8 hold locks at x 0 to 300, all at y -230.
      const int type = k < e.unlocked ? OT_SOLDIER_BUTTON_0 + k : OT_LOCKED_GRANNY;
      const bool found = std::any_of(gWorld->buttons.begin(), gWorld->buttons.end(),
                                     [&](GameObject* o) {
                                       return o->type == type && o->pos.x == kSoldierRowX[k] &&
                                              o->pos.y == -230.0f;
                                     });
      EXPECT_TRUE(found) << "slot " << k;
    }
    // The lock count must equal the empty slots (8 on level 0, 0 from level 7 on), so no lock
    // appears outside the row.
    EXPECT_EQ(CountType(gWorld->buttons, OT_LOCKED_GRANNY), 9 - e.unlocked);

    const std::vector<GameObject*> levelUp = ButtonsOfType(OT_LEVEL_UP_BUTTON);
    ASSERT_EQ(levelUp.size(), 1u);
    // The tutorial puts its level-up button at (-500, -230); every other level puts it at (-510,
    // -245).
    EXPECT_FLOAT_EQ(levelUp[0]->pos.x, n == 0 ? -500.0f : -510.0f);
    EXPECT_FLOAT_EQ(levelUp[0]->pos.y, n == 0 ? -230.0f : -245.0f);

    // Gauges and icons on the real levels only; pages on the tutorial only.
    EXPECT_EQ(CountType(gWorld->interface, OT_BASE_HEALTH), n == 0 ? 0 : 2);
    // Exactly one first page, and only on the tutorial.
    EXPECT_EQ(CountType(gWorld->overlayItems, OT_TUTORIAL_PAGE_1), n == 0 ? 1 : 0);
    int pages = 0;
    for (GameObject* o : gWorld->overlayItems) {
      // Counts every type from OT_TUTORIAL_PAGE_1 to OT_TUTORIAL_PAGE_12; each page found must
      // start hidden at x -350, and the tutorial must have twelve.
      if (o->type < OT_TUTORIAL_PAGE_1 || o->type > OT_TUTORIAL_PAGE_12) continue;
      ++pages;
      EXPECT_FALSE(o->visible);
      EXPECT_FLOAT_EQ(o->pos.x, -350.0f);
    }
    EXPECT_EQ(pages, n == 0 ? 12 : 0);
    EXPECT_EQ(ButtonsOfType(OT_PAUSE_BUTTON).size(), 1u);
    EXPECT_EQ(ButtonsOfType(OT_TIME_BUTTON).size(), 1u);
    // Two bases on every level, the tutorial included.
    EXPECT_EQ(gWorld->bases.size(), 2u);
    // Each level starts at normal speed.
    EXPECT_EQ(gClock->timeScale, 1);
    Leave();
    // Leave must clear gLevel and empty the path, button and base lists.
    EXPECT_EQ(gLevel, nullptr);
    EXPECT_TRUE(gWorld->paths.empty() && gWorld->buttons.empty() && gWorld->bases.empty());
  }
}

TEST_F(LevelScreensTest, OneWaveBarOnEveryLevelAtEntryAndAfterARestart) {
  for (int n = 0; n <= 10; ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    Enter(n);
    // Counts are checked at entry and after the first restart; the second Restart runs only before
    // Leave.
    for (int restarts = 0; restarts < 2; ++restarts) {
      EXPECT_EQ(CountType(gWorld->interface, OT_WAVE_BAR), 1) << restarts;
      EXPECT_EQ(CountType(gWorld->overlayItems, OT_WAVE_FILLER), 1) << restarts;
      EXPECT_EQ(CountType(gWorld->overlayItems, OT_WAVE_FLAG_1), 1) << restarts;
      // One OT_WAVE_FLAG_0 per wave but the last, which is the single OT_WAVE_FLAG_1: four waves
      // give three. std::max keeps the expectation at 0 for a level with no waves.
      EXPECT_EQ(CountType(gWorld->overlayItems, OT_WAVE_FLAG_0),
                std::max(0, gLevel->waveCount - 1)) << restarts;
      Restart();
    }
    Leave();
  }
}

TEST_F(LevelScreensTest, WaveFlagsShareTheBarOutEvenly) {
  // Called with no level entered; its objects stay in gWorld->overlayItems until TearDown clears
  // them.
  CreateWaveBar(4);
  std::vector<float> flags;
  for (GameObject* o : gWorld->overlayItems) {
    if (o->type == OT_WAVE_FLAG_0) flags.push_back(o->pos.x);
    // All flags, the inner ones and the last, share y -120.
    if (o->type == OT_WAVE_FLAG_0 || o->type == OT_WAVE_FLAG_1) EXPECT_FLOAT_EQ(o->pos.y, -120.0f);
    if (o->type == OT_WAVE_FLAG_1) EXPECT_FLOAT_EQ(o->pos.x, 560.0f);
    if (o->type == OT_WAVE_FILLER) {
      // The filler starts at the bar's left end, -540, with zero width.
      EXPECT_FLOAT_EQ(o->pos.x, -540.0f);
      EXPECT_FLOAT_EQ(o->size.x, 0.0f);
    }
  }
  ASSERT_EQ(flags.size(), 3u);
  // The three inner flags are 275 apart, a quarter of the 1100 from the filler's start to the last
  // flag for four waves.
  EXPECT_FLOAT_EQ(flags[0], -260.0f);
  EXPECT_FLOAT_EQ(flags[1], 15.0f);
  EXPECT_FLOAT_EQ(flags[2], 290.0f);
}

TEST_F(LevelScreensTest, LevelSevenLaysItsFirstKidPlaceBeforeTheBuildSpots) {
  Enter(7);
  // Ids are read as creation order: the first kid place must be older than every spot and the
  // other kid places newer.
  const uint64_t firstKid = gLevel->kidTowerNodes[0]->id;
  for (const TowerNodeButton* b : gLevel->towerButtons) {
    EXPECT_LT(firstKid, b->id);
    for (size_t i = 1; i < gLevel->kidTowerNodes.size(); ++i)
      EXPECT_GT(gLevel->kidTowerNodes[i]->id, b->id);
  }
  Leave();
  // Level 6 is entered straight after leaving level 7; the fixture leaves it in TearDown.
  Enter(6);
  for (const TowerNodeButton* b : gLevel->towerButtons)
    EXPECT_LT(b->id, gLevel->kidTowerNodes[0]->id) << "other levels lay the spots first";
}

TEST_F(LevelScreensTest, LevelFiveKeepsItsSharedKidPlaceThroughARestart) {
  Enter(5);
  // Counts kid nodes standing exactly on the shared position (1000, 50); the table gives two, with
  // different tower types.
  auto shared = [] {
    return std::count_if(gLevel->kidTowerNodes.begin(), gLevel->kidTowerNodes.end(),
                         [](TowerNode* k) { return k->pos.x == 1000.0f && k->pos.y == 50.0f; });
  };
  EXPECT_EQ(shared(), 2);
  Restart();
  // After the restart there are still 3 spots, 4 kid places and 4 World nodes, so nothing was
  // added twice.
  EXPECT_EQ(gLevel->towerButtons.size(), 3u);
  EXPECT_EQ(gLevel->kidTowerNodes.size(), 4u);
  EXPECT_EQ(gWorld->towerNodes.size(), 4u);
  EXPECT_EQ(shared(), 2);
}

// Kid towers standing at (x, y), by object type.
std::map<int, int> KidTowersAt(float x, float y) {
  std::map<int, int> found;
  for (const Tower* t : gWorld->towers)
    if (t->side == SIDE_KID && t->pos.x == x && t->pos.y == y) ++found[t->type];
  return found;
}

// Only sets hp to 0; taking the tower away and any rebuild are left to the level's later updates.
void Knock(int type, float x, float y) {
  for (Tower* t : gWorld->towers)
    if (t->type == type && t->pos.x == x && t->pos.y == y) t->hp = 0;
}

TEST_F(LevelScreensTest, LevelFiveRebuildsTheTowerThatFellOnItsSharedPlace) {
  // Fixed at 1/60 s, the step RunFor's frame count assumes.
  gClock->frameTime = 1.0 / 60.0;
  Enter(5);
  // One tower of each type stands on the shared place, one per kid node.
  const std::map<int, int> both = {{OT_KID_TOWER_SINGLE, 1}, {OT_KID_TOWER_SLOW, 1}};
  ASSERT_EQ(KidTowersAt(1000, 50), both);
  struct Case {
    int falls, stays;
  } cases[] = {{OT_KID_TOWER_SINGLE, OT_KID_TOWER_SLOW}, {OT_KID_TOWER_SLOW, OT_KID_TOWER_SINGLE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.falls);
    Knock(c.falls, 1000, 50);
    RunFor(29.5);
    // After 29.5 s only the survivor stands; by 30.5 s the fallen tower is back, so its delay lies
    // between those two times.
    EXPECT_EQ(KidTowersAt(1000, 50), (std::map<int, int>{{c.stays, 1}}));
    RunFor(1.0);
    EXPECT_EQ(KidTowersAt(1000, 50), both);
  }
  // Both fall: each place raises its own tower again.
  Knock(OT_KID_TOWER_SLOW, 1000, 50);
  Knock(OT_KID_TOWER_SINGLE, 1000, 50);
  RunFor(30.5);
  EXPECT_EQ(KidTowersAt(1000, 50), both);
}

TEST_F(LevelScreensTest, ARestartDuringARebuildStartsTheNextBattleWithAFullCountdown) {
  gClock->frameTime = 1.0 / 60.0;
  Enter(3);
  // On level 3 the kid place at (750, -100) raises OT_KID_TOWER_SINGLE.
  Knock(OT_KID_TOWER_SINGLE, 750, -100);
  // 20 s into the countdown, the place is still empty.
  RunFor(20.0);
  ASSERT_TRUE(KidTowersAt(750, -100).empty());
  Restart();
  for (const TowerNode* node : gLevel->kidTowerNodes) {
    // The restart must clear every node's rebuild state, not just the node that was counting down.
    EXPECT_FALSE(node->rebuilding);
    EXPECT_EQ(node->rebuildTimer, 0.0);
  }
  // The restart raises the tower at once rather than waiting for the old countdown.
  ASSERT_EQ(KidTowersAt(750, -100).size(), 1u);
  Knock(OT_KID_TOWER_SINGLE, 750, -100);
  // A new fall again takes between 29.5 and 30.5 s, so none of the 20 s counted before the restart
  // carries over.
  RunFor(29.5);
  EXPECT_TRUE(KidTowersAt(750, -100).empty());
  RunFor(1.0);
  EXPECT_EQ(KidTowersAt(750, -100).size(), 1u);
}

// The game's random generator frame by frame, and what it moves on screen
// (the camera's shake).
struct RandomTrace {
  // gRandomSeed after each frame.
  std::vector<uint32_t> state;
  // Camera shake offset after each frame.
  std::vector<float> shakeX, shakeY;
  // Hits taken by the grannies' base, counted down from 20.
  int grannyBaseHits = 0;
};

TEST_F(LevelScreensTest, TheGamesRandomDrawsAreTheSameWithAndWithoutASoundDevice) {
  // Level 1 from one seed for 100 s of game time: two granny shooters fight
  // the kids (hit sounds, each with its pitch and take drawn), the rest of
  // the kids reach the grannies' base (shake, laugh, rumble),
  // and the first wave is cheered on.
  auto replay = [this](AudioSystem* audio) {
    // Each run seeds std::rand, the game generator and, when a device is given, the sound
    // generator with 7, so the runs differ only in whether gAudio is set.
    RandomTrace trace;
    gAudio = audio;
    std::srand(7);
    SeedRandom(7);
    if (audio) audio->SeedSoundRandom(7);
    // Fixed step and frame controller are set before Enter; the step is reset to 0 at the end so
    // later tests run without it.
    QNTimeSetFixedStep(60);
    QNFrameRateControllerInit(60);
    gClock->frameTime = 1.0 / 60.0;
    Enter(1);
    // Up to 6000 frames, 100 s at 60 per second, ending early once the level leaves GS_LEVEL_1.
    for (int f = 0; f < 6000 && gQNGameStateCurr == GS_LEVEL_1; ++f) {
      // Two granny shooters are created at the origin, at frames 600 and 1200 (10 s and 20 s).
      if (f == 600 || f == 1200) CreateObject(OT_GRANNY_SHOOTER, 0.0f, 0.0f);
      QNFrameRateControllerStart();
      QNInputUpdate();
      kLevelScreens[1].update();
      QNFrameRateControllerEnd();
      // The sound system is updated after the frame, only in the run that has a device.
      if (audio) audio->Update();
      // Recording every frame lets the comparison name the first frame where the runs part.
      trace.state.push_back(gRandomSeed);
      trace.shakeX.push_back(gCamera->shakeOffset.x);
      trace.shakeY.push_back(gCamera->shakeOffset.y);
    }
    // Counted from the start value of 20 that the trace assumes.
    trace.grannyBaseHits = 20 - gLevel->resources.grannyBaseHp;
    // Put back to level 1 before Leave, since the loop may have stopped on another state.
    gQNGameStateCurr = GS_LEVEL_1;
    Leave();
    // Cleared here so TearDown does not call Leave a second time.
    gLevel = nullptr;
    gAudio = nullptr;
    QNTimeSetFixedStep(0);
    return trace;
  };
  const RandomTrace silent = replay(nullptr);

  // Loopback output lets the sound code run in full with nothing played.
  AudioSystem device;  // the game's own sounds, rendered to no one
  device.output.kind = AUDIO_OUTPUT_LOOPBACK;
  device.Init();
  const RandomTrace sounding = replay(&device);
  device.Release();

  // More than one hit shows the run reached the base, so the sounds tied to those hits were part
  // of the comparison.
  EXPECT_GT(silent.grannyBaseHits, 1);
  EXPECT_EQ(sounding.grannyBaseHits, silent.grannyBaseHits);
  ASSERT_EQ(sounding.state.size(), silent.state.size());
  for (size_t f = 0; f < silent.state.size(); ++f) {
    // The first frame whose generator state or shake differs stops the test.
    ASSERT_EQ(sounding.state[f], silent.state[f]) << "frame " << f;
    ASSERT_EQ(sounding.shakeX[f], silent.shakeX[f]) << "frame " << f;
    ASSERT_EQ(sounding.shakeY[f], silent.shakeY[f]) << "frame " << f;
  }
}

// Two restarts must leave the same census as the first start; an object added on each restart
// would raise a count.
TEST_F(LevelScreensTest, ARestartLeavesWhatTheFirstStartLeft) {
  for (int n = 0; n <= 10; ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    Enter(n);
    const auto first = Census();
    Restart();
    Restart();
    EXPECT_EQ(Census(), first);
    EXPECT_EQ(gWorld->bases.size(), 2u);
    Leave();
  }
}

TEST_F(LevelScreensTest, EveryLevelRunsAMinuteOfGameTimeAndRestartsClean) {
  gClock->frameTime = 1.0 / 60.0;
  for (int n = 0; n <= 10; ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    Enter(n);
    const auto atStart = Census();
    int frames = 0;
    // Stops early if the state leaves level n, which the next check counts as a failure.
    for (; frames < 60 * 60 && gQNGameStateCurr == static_cast<uint32_t>(n); ++frames) {
      QNInputUpdate();
      kLevelScreens[n].update();
    }
    EXPECT_EQ(frames, 3600) << "the battle was decided or left within a minute";
    // After a minute of play gLevel must still describe the level entered.
    EXPECT_EQ(gLevel->levelNumber, n);
    // Put back to n in case the level changed it, before Restart.
    gQNGameStateCurr = static_cast<uint32_t>(n);
    Restart();
    // The restart must undo a minute of play; grannies and kids are checked apart since Census
    // does not count those lists.
    EXPECT_EQ(Census(), atStart);
    EXPECT_TRUE(gWorld->grannies.empty() && gWorld->kids.empty());
    Leave();
  }
}

TEST_F(LevelScreensTest, TakingTheKidsBaseWinsAndWritesTheStarsToTheProfile) {
  // The profile is written under the test temp directory through this variable, and both are
  // removed at the end.
  const std::string dir = ::testing::TempDir() + "levels_profile";
  setenv("VEXMIRE_PROFILE_DIR", dir.c_str(), 1);
  gProfile.InitProfiles();
  gProfile.OpenProfile(1);
  // Dev keys must be on for U to reach the kids' base.
  gDevKeys = true;  // U: the developer's hit on the kids' base
  Enter(1);
  // Set before the hits so the star count written at victory is known.
  gLevel->resources.grannyBaseHp = 13;  // 13 / 6: two stars
  // Each pass presses U for one update and then releases it, so every pass is a new press; up to
  // 20 passes, ending once the state leaves level 1.
  for (int i = 0; i < 20 && gQNGameStateCurr == GS_LEVEL_1; ++i) {
    QNInputScriptKey('U', 1);
    QNInputApplyScripted();
    QNInputUpdate();
    kLevelScreens[1].update();
    QNInputScriptKey('U', 0);
    QNInputApplyScripted();
    QNInputUpdate();
  }
  // The kids' base at 0 must bring the victory overlay.
  EXPECT_EQ(gLevel->resources.kidBaseHp, 0);
  EXPECT_EQ(gQNGameStateCurr, GS_OVERLAY);
  EXPECT_EQ(gOverlay->kind, OVK_VICTORY);
  // Put back to level 1 so TearDown's Leave runs on the battle state.
  gQNGameStateCurr = GS_LEVEL_1;
  gDevKeys = false;

  // The profile file is read whole and searched for the two lines victory must write.
  std::ifstream file(gProfile.ProfileFilePath(1), std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("Levels_Complete: 1"), std::string::npos) << text;
  EXPECT_NE(text.find("Stars_Collected: 2"), std::string::npos) << text;
  unsetenv("VEXMIRE_PROFILE_DIR");
  std::filesystem::remove_all(dir);
}

// ParseRoad turns road text into pieces, expanding a repeat count and skipping extra spaces.
TEST(RoadNotation, ReadsRepeatsAndRefusesWhatItCannotRead) {
  std::vector<RoadPiece> pieces;
  std::string error;
  // "RSx3 RC  US" gives 3 + 1 + 1 = 5 pieces; index 2 is the last of the three repeats.
  ASSERT_TRUE(ParseRoad("RSx3 RC  US", &pieces, &error));
  ASSERT_EQ(pieces.size(), 5u);
  EXPECT_EQ(pieces[2].direction, DIR_RIGHT);
  EXPECT_EQ(pieces[2].picture, OT_PATH_0);
  EXPECT_EQ(pieces[3].picture, OT_PATH_1);
  EXPECT_EQ(pieces[4].direction, DIR_UP);
  // Each bad text must fail and name itself in the error. The pieces vector is reused; only the
  // result and the error are checked.
  for (const char* bad : {"RX", "QS", "RSx", "RSx0", "RSx2y", "R"}) {
    EXPECT_FALSE(ParseRoad(bad, &pieces, &error)) << bad;
    EXPECT_NE(error.find(bad), std::string::npos);
  }
  // Every level's own road text must parse; on failure the message shows the level and the error.
  for (int n = 0; n <= 10; ++n)
    EXPECT_TRUE(ParseRoad(LevelLayoutFor(n).road, &pieces, &error)) << n << ": " << error;
}

}  // namespace
