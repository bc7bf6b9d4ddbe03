// The screen loop, the frame loop and the overlay loop, run on a fake
// platform (no window): call order, restarts, overlays over a frozen screen,
// closing the window, the game clock, and the cursor mapping.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "QNGameStateMgr.h"
#include "QNInput.h"
#include "QNTime.h"
#include "framework/DevTools.h"
#include "framework/GameClock.h"
#include "framework/GameLoop.h"
#include "framework/GameObject.h"
#include "framework/Overlay.h"
#include "framework/World.h"

namespace {

// Three test screens with ids 0, 1, 2 ("A", "B", "C"). Every callback is
// logged; per-test hooks decide what the screens do.
std::vector<std::string> gLog;
std::function<void(char screen, const char* event, int frame)> gHook;
int gFrames = 0;       // frames ended (screen and overlay)
int gCloseAt = -1;     // the window closes after this many frames
bool gWindow = true;
struct LoopStuck {};

void Event(char screen, const char* event) {
  gLog.push_back(std::string(1, screen) + "." + event);
  if (gHook) gHook(screen, event, gFrames);
}

#define SCREEN(L)                                 \
  void L##Load() { Event(#L[0], "load"); }        \
  void L##Init() { Event(#L[0], "init"); }        \
  void L##Update() { Event(#L[0], "update"); }    \
  void L##Draw() { Event(#L[0], "draw"); }        \
  void L##Free() { Event(#L[0], "free"); }        \
  void L##Unload() { Event(#L[0], "unload"); }
SCREEN(A)
SCREEN(B)
SCREEN(C)

void FakeFrameStart() { QNFrameRateControllerStart(); }
void FakeInputUpdate() {}
void FakeFrameEnd() {
  QNFrameRateControllerEnd();
  ++gFrames;
  if (gFrames == gCloseAt) gWindow = false;
  // A loop that cannot end would hang the suite: break out of it instead.
  if (gFrames > 2000) throw LoopStuck();
}
int FakeWindowExists() { return gWindow ? 1 : 0; }
// Key changes by frame, handed to the real input state at each frame's
// input update (for the tests that read keys).
std::vector<std::pair<int, std::pair<uint8_t, int>>> gKeyScript;
void ScriptedInputUpdate() {
  for (const auto& [frame, change] : gKeyScript)
    if (frame == gFrames) QNInputScriptKey(change.first, change.second);
  QNInputApplyScripted();
  QNInputUpdate();
}
int32_t gPixelX = 0, gPixelY = 0;
void FakeCursor(int32_t* x, int32_t* y) {
  *x = gPixelX;
  *y = gPixelY;
}
int gAudioUpdates = 0;
void FakeAudio() { ++gAudioUpdates; }

// Overlay kinds driven by the tests (pause and victory slots).
std::function<void(const char*)> gOverlayHook;
void TestOverlayInit() { if (gOverlayHook) gOverlayHook("init"); }
void TestOverlayUpdate() { if (gOverlayHook) gOverlayHook("update"); }
void TestOverlayDraw() { gLog.push_back("overlay.draw"); }

// Developer tools that log the marks the loop passes and draw the frames
// gToolsDraw lets through.
bool gToolsDraw = true;
bool ToolsDraw() { return gToolsDraw; }
void ToolsMark(FrameMark mark) {
  const char* const kNames[] = {"update<", "update>", "draw<", "draw>", "done"};
  gLog.push_back(kNames[static_cast<int>(mark)]);
}

class GameLoopTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    QNGameStateMgrAdd(0, ALoad, AInit, AUpdate, ADraw, AFree, AUnload);
    QNGameStateMgrAdd(1, BLoad, BInit, BUpdate, BDraw, BFree, BUnload);
    QNGameStateMgrAdd(2, CLoad, CInit, CUpdate, CDraw, CFree, CUnload);
  }

  void SetUp() override {
    QNTimeSetFixedStep(60);
    QNFrameRateControllerInit(60);
    gLoopPlatform = {FakeFrameStart, FakeInputUpdate, FakeFrameEnd, FakeWindowExists, FakeCursor,
                     FakeAudio};
    gLog.clear();
    gHook = nullptr;
    gOverlayHook = nullptr;
    gFrames = 0;
    gCloseAt = -1;
    gWindow = true;
    gClock = &clock;
    gCursor = &cursor;
    gWorld = &world;
    gOverlay = &overlay;
    Overlay saved;
    saved.SetKind(OVK_PAUSE);
    savedPause[0] = saved.init;
    savedPause[1] = saved.update;
    savedPause[2] = saved.draw;
    saved.SetKind(OVK_VICTORY);
    savedVictory[0] = saved.init;
    savedVictory[1] = saved.update;
    savedVictory[2] = saved.draw;
    SetOverlayKindFunctions(OVK_PAUSE, TestOverlayInit, TestOverlayUpdate, TestOverlayDraw);
    SetOverlayKindFunctions(OVK_VICTORY, TestOverlayInit, TestOverlayUpdate, TestOverlayDraw);
  }

  void TearDown() override {
    gDevTools = PlainGameTools();
    SetOverlayKindFunctions(OVK_PAUSE, savedPause[0], savedPause[1], savedPause[2]);
    SetOverlayKindFunctions(OVK_VICTORY, savedVictory[0], savedVictory[1], savedVictory[2]);
    gLoopPlatform = EngineLoopPlatform();
    QNTimeSetFixedStep(0);
    gClock = nullptr;
    gCursor = nullptr;
    gWorld = nullptr;
    gOverlay = nullptr;
    gHook = nullptr;
    gOverlayHook = nullptr;
  }

  static void Run(uint32_t first) {
    QNGameStateMgrInit(first);
    try {
      RunMainLoop();
    } catch (const LoopStuck&) {
      ADD_FAILURE() << "the loop did not end after 2000 frames";
    }
  }

  GameClock clock;
  GameCursor cursor;
  World world;
  Overlay overlay;
  OverlayFn savedPause[3];
  OverlayFn savedVictory[3];
};

TEST_F(GameLoopTest, ScreensRunInOrderAndAnInitThatLeavesRunsNoFrame) {
  gHook = [](char s, const char* e, int) {
    const std::string ev = e;
    if (s == 'A' && ev == "init") gQNGameStateNext = 1;
    if (s == 'B' && ev == "update" && gFrames == 1) gQNGameStateNext = GS_QUIT;
  };
  Run(0);
  const std::vector<std::string> expected = {"A.load", "A.init",   "A.free",   "A.unload",
                                             "B.load", "B.init",   "B.update", "B.draw",
                                             "B.update", "B.draw", "B.free",   "B.unload"};
  EXPECT_EQ(gLog, expected);
  EXPECT_EQ(gQNGameStateCurr, GS_QUIT);
  EXPECT_EQ(gQNGameStatePrev, 1u);
  EXPECT_EQ(gAudioUpdates, 2);
}

TEST_F(GameLoopTest, RestartRerunsFreeAndInitAndResetsTheClock) {
  std::vector<double> stateTimes;
  gHook = [&](char s, const char* e, int) {
    const std::string ev = e;
    if (s != 'C') return;
    if (ev == "init") stateTimes.push_back(clock.stateTime);
    if (ev == "update" && gFrames == 2) {
      EXPECT_NEAR(clock.stateTime, 2 * 2.0 / 60, 1e-9);  // two frames at double speed
      gQNGameStateNext = GS_RESTART;
    }
    if (ev == "update" && gFrames == 4) gQNGameStateNext = GS_QUIT;
  };
  gHook = [&, inner = gHook](char s, const char* e, int f) {
    if (std::string(e) == "update" && gFrames == 0) clock.timeScale = 2;
    inner(s, e, f);
  };
  Run(2);
  const std::vector<std::string> expected = {
      "C.load",   "C.init", "C.update", "C.draw",   "C.update", "C.draw", "C.update", "C.draw",
      "C.free",   "C.init", "C.update", "C.draw",   "C.update", "C.draw", "C.free", "C.unload"};
  EXPECT_EQ(gLog, expected);
  // Each entry starts the state clock from 0 at normal speed.
  EXPECT_EQ(clock.timeScale, 1);
  EXPECT_EQ(gQNGameStatePrev, 2u);
}

TEST_F(GameLoopTest, OverlayRunsOverTheFrozenScreenAndSwitchesKinds) {
  std::vector<double> frozen;
  std::vector<size_t> objectsAtInit;
  int overlayFrames = 0;
  gHook = [&](char s, const char* e, int) {
    const std::string ev = e;
    if (s == 'A' && ev == "update" && gFrames == 1) {
      gQNGameStateNext = 1;  // where the overlay will lead
      gOverlay->Enter(OVK_PAUSE);
    }
    if (s == 'B' && ev == "update") gQNGameStateNext = GS_QUIT;
  };
  gOverlayHook = [&](const char* e) {
    const std::string ev = e;
    if (ev == "init") {
      gLog.push_back("overlay.init" + std::to_string(gOverlay->kind));
      objectsAtInit.push_back(world.overlayObjects.size());
      world.overlayObjects.push_back(new GameObject(0, 0, 2, 10, 10, OC_HUD, 0));
      overlayFrames = 0;
      return;
    }
    ++overlayFrames;
    frozen.push_back(clock.stateTime);
    if (gOverlay->kind == OVK_PAUSE && overlayFrames == 3) gOverlay->Enter(OVK_VICTORY);
    if (gOverlay->kind == OVK_VICTORY && overlayFrames == 2) gOverlay->Leave();
  };
  Run(0);
  const std::vector<std::string> expected = {
      "A.load", "A.init", "A.update", "A.draw", "A.update", "A.draw",
      "overlay.init0", "A.draw", "overlay.draw", "A.draw", "overlay.draw", "A.draw", "overlay.draw",
      "overlay.init3", "A.draw", "overlay.draw", "A.draw", "overlay.draw",
      "A.free", "A.unload", "B.load", "B.init", "B.update", "B.draw", "B.free", "B.unload"};
  EXPECT_EQ(gLog, expected);
  // The first kind's objects are gone before the second kind starts, and
  // the last ones when the overlay ends.
  EXPECT_EQ(objectsAtInit, (std::vector<size_t>{0, 0}));
  EXPECT_TRUE(world.overlayObjects.empty());
  // Five overlay frames, the screen's clock standing still at two frames.
  ASSERT_EQ(frozen.size(), 5u);
  for (double t : frozen) EXPECT_NEAR(t, 2.0 / 60, 1e-9);
  // The overlay inside an overlay hands back GS_NONE; the screen that ran
  // is what the loop records as left.
  EXPECT_EQ(gQNGameStatePrev, 1u);
}

// The battle's timers read the game clock: a pause of 300 frames costs it
// nothing, a frame at double speed counts twice, and a restarted screen's
// Init (a battle's start) finds it back on the engine clock.
TEST_F(GameLoopTest, GameClockStandsStillUnderAnOverlayAndRunsTwiceAtDoubleSpeed) {
  std::vector<double> now;
  std::vector<double> behindAtInit;
  gHook = [&](char s, const char* e, int) {
    if (s != 'A') return;
    if (std::string(e) == "init") behindAtInit.push_back(QNGetTime(nullptr) - clock.Now());
    if (std::string(e) != "update") return;
    now.push_back(clock.Now());
    if (now.size() == 2) gOverlay->Enter(OVK_PAUSE);
    if (now.size() == 3) clock.timeScale = 2;
    if (now.size() == 5) gQNGameStateNext = GS_RESTART;
    if (now.size() == 6) gQNGameStateNext = GS_QUIT;
  };
  int overlayFrames = 0;
  gOverlayHook = [&](const char* e) {
    if (std::string(e) == "update" && ++overlayFrames == 300) gOverlay->Leave();
  };
  Run(0);
  ASSERT_EQ(now.size(), 6u);
  const double frame = 1.0 / 60;
  const double expected[4] = {frame, frame, 2 * frame, 2 * frame};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(now[i + 1] - now[i], expected[i], 1e-9) << i;
  EXPECT_EQ(behindAtInit, (std::vector<double>{0.0, 0.0}));
}

TEST_F(GameLoopTest, RestartThroughNestedOverlaysReturnsToTheSameScreen) {
  std::vector<uint32_t> currentAtUpdate;
  int visits = 0;
  gHook = [&](char s, const char* e, int) {
    const std::string ev = e;
    if (s != 'A') return;
    if (ev == "init") ++visits;
    if (ev != "update") return;
    currentAtUpdate.push_back(gQNGameStateCurr);
    if (visits == 1) {
      // A pause menu's restart: the next state, then a fade from inside it.
      gQNGameStateNext = GS_RESTART;
      gOverlay->Enter(OVK_PAUSE);
    } else {
      gQNGameStateNext = GS_QUIT;
    }
  };
  gOverlayHook = [&](const char* e) {
    if (std::string(e) == "init") return;
    if (gOverlay->kind == OVK_PAUSE) gOverlay->Enter(OVK_VICTORY);
    else gOverlay->Leave();
  };
  Run(0);
  EXPECT_EQ(visits, 2);
  // The restarted screen runs under its own id, not the GS_NONE marker.
  EXPECT_EQ(currentAtUpdate, (std::vector<uint32_t>{0, 0}));
  EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "A.load"), 1);
  EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "A.unload"), 1);
}

TEST_F(GameLoopTest, ClosingTheWindowStillFreesAndUnloads) {
  struct Case {
    bool inOverlay;
  } cases[] = {{false}, {true}};
  for (const Case& c : cases) {
    gLog.clear();
    gFrames = 0;
    gWindow = true;
    gCloseAt = 4;
    gHook = [&](char s, const char* e, int) {
      if (c.inOverlay && s == 'A' && std::string(e) == "update") gOverlay->Enter(OVK_PAUSE);
    };
    // A pause menu that waits for input forever.
    gOverlayHook = [&](const char* e) {
      if (std::string(e) == "init")
        world.overlayObjects.push_back(new GameObject(0, 0, 2, 10, 10, OC_HUD, 0));
    };
    Run(0);
    EXPECT_EQ(gFrames, 4) << c.inOverlay;
    ASSERT_GE(gLog.size(), 2u);
    EXPECT_EQ(gLog[gLog.size() - 2], "A.free") << c.inOverlay;
    EXPECT_EQ(gLog.back(), "A.unload") << c.inOverlay;
    EXPECT_TRUE(world.overlayObjects.empty());
  }
}

// The developer tools see each frame's update and draw between their marks
// and the frame's end after it, in screens and overlays alike, and choose
// which frames are drawn (the frame-time report, --draw-only-screenshots).
TEST_F(GameLoopTest, DeveloperToolsMarkEachFrameAndChooseItsDraws) {
  struct Case {
    bool draws;
    std::vector<std::string> expected;
  } cases[] = {
      {true,
       {"A.load", "A.init",
        "update<", "A.update", "update>", "draw<", "A.draw", "draw>", "done",
        "draw<", "A.draw", "draw>", "update<", "overlay.update", "update>",
        "draw<", "overlay.draw", "draw>", "done",
        "update<", "A.update", "update>", "draw<", "A.draw", "draw>", "done",
        "A.free", "A.unload"}},
      {false,
       {"A.load", "A.init",
        "update<", "A.update", "update>", "done",
        "update<", "overlay.update", "update>", "done",
        "update<", "A.update", "update>", "done",
        "A.free", "A.unload"}},
  };
  for (const Case& c : cases) {
    gLog.clear();
    gFrames = 0;
    gDevTools = PlainGameTools();
    gDevTools.drawsFrame = ToolsDraw;
    gDevTools.frameMark = ToolsMark;
    gToolsDraw = c.draws;
    gHook = [](char, const char* e, int) {
      if (std::string(e) != "update") return;
      if (gFrames == 0) gOverlay->Enter(OVK_PAUSE);
      else gQNGameStateNext = GS_QUIT;
    };
    gOverlayHook = [](const char* e) {
      if (std::string(e) != "update") return;
      gLog.push_back("overlay.update");
      gOverlay->Leave();
    };
    Run(0);
    EXPECT_EQ(gLog, c.expected) << "draws " << c.draws;
  }
}

// Enter or the mouse button still held when a screen or a panel opens is no
// press on it: neither its hold nor its release counts there, the next press
// does.
TEST_F(GameLoopTest, KeysHeldWhenAScreenOrPanelOpensCountOnlyOncePressedAgain) {
  struct Case {
    const char* what;
    uint8_t key;
    bool panel;
  } cases[] = {{"Enter into a screen", 13, false}, {"mouse into a panel", 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gLog.clear();
    gFrames = 0;
    QNInputInit();
    gLoopPlatform.inputUpdate = ScriptedInputUpdate;
    // Held from frame 0; the new screen or panel opens after frame 1; let go
    // in frame 3, pressed in 5, let go in 6.
    gKeyScript = {{0, {c.key, 1}}, {3, {c.key, 0}}, {5, {c.key, 1}}, {6, {c.key, 0}}};
    std::vector<std::string> seen;
    bool firstSaw = false;
    auto look = [&] {
      seen.push_back(std::string(QNInputCheckCurr(c.key) ? "c" : "-") +
                     (QNInputCheckTriggered(c.key) ? "t" : "-") +
                     (QNInputCheckReleased(c.key) ? "r" : "-"));
      return seen.size() == 5;  // frames 2 .. 6 looked at
    };
    gHook = [&](char s, const char* e, int frame) {
      if (std::string(e) != "update") return;
      if (s == 'A' && frame == 0) firstSaw = QNInputCheckTriggered(c.key);
      if (s == 'A' && frame == 1) {
        if (c.panel) {
          gOverlay->Enter(OVK_PAUSE);
        } else {
          gQNGameStateNext = 1;
        }
      } else if (s == 'A' && frame > 1) {
        gQNGameStateNext = GS_QUIT;  // back from the panel
      }
      if (s == 'B' && look()) gQNGameStateNext = GS_QUIT;
    };
    gOverlayHook = [&](const char* e) {
      if (std::string(e) == "update" && look()) gOverlay->Leave();
    };
    Run(0);
    QNInputExit();
    gKeyScript.clear();
    EXPECT_TRUE(firstSaw) << "the screen it was pressed on sees the press";
    EXPECT_EQ(seen, (std::vector<std::string>{"---", "---", "---", "ct-", "--r"}));
  }
}

TEST_F(GameLoopTest, CursorIsMappedIntoViewUnitsEachFrame) {
  struct Case {
    int px, py;
    float x, y;
  } cases[] = {
      {0, 0, -600, 300},    {1199, 599, 599, -299}, {600, 300, 0, 0},
      {-50, 700, -600, -300}, {1500, -20, 600, 300},  // outside: clamped
  };
  for (const Case& c : cases) {
    float x = 1, y = 1;
    MapCursor(c.px, c.py, &x, &y);
    EXPECT_EQ(x, c.x) << c.px << "," << c.py;
    EXPECT_EQ(y, c.y) << c.px << "," << c.py;
  }
  // The screen's Update sees this frame's cursor.
  gPixelX = 1000;
  gPixelY = 100;
  float seenX = 0, seenY = 0;
  gHook = [&](char, const char* e, int) {
    if (std::string(e) != "update") return;
    seenX = gCursor->x;
    seenY = gCursor->y;
    gQNGameStateNext = GS_QUIT;
  };
  Run(1);
  EXPECT_EQ(seenX, 400);
  EXPECT_EQ(seenY, 200);
}

}  // namespace
