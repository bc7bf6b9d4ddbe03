// Input sampling fed through the scripted event source (no window needed).
#include <gtest/gtest.h>

#include <SDL_keyboard.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "QNInput.h"
#include "QNLetterbox.h"
#include "QNSystem.h"
#include "platform/QNPlatform.h"

namespace {

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QNInputInit();
    QNLetterboxFit(&gQNLetterbox, 1200, 600, 0, 0);
  }
  void TearDown() override {
    QNInputExit();
    QNLetterboxFit(&gQNLetterbox, 1200, 600, 0, 0);
  }
  // One frame: the end-of-frame pump, then the next frame's sampling.
  static void Frame() {
    QNSysUpdate();
    QNInputUpdate();
  }
};

struct KeyState {
  bool curr, prev, triggered, released;
};

void ExpectKey(u32 key, KeyState want, const std::string& when) {
  EXPECT_EQ(QNInputCheckCurr(key), want.curr) << when;
  EXPECT_EQ(QNInputCheckPrev(key), want.prev) << when;
  EXPECT_EQ(QNInputCheckTriggered(key), want.triggered) << when;
  EXPECT_EQ(QNInputCheckReleased(key), want.released) << when;
}

}  // namespace

// Keys and mouse buttons go through the same arrays.
class HeldKeyTest : public InputTest, public ::testing::WithParamInterface<u8> {};

TEST_P(HeldKeyTest, HeldThreeFramesTriggersOnceAndReleasesAfter) {
  const u8 key = GetParam();
  QNInputScriptKey(key, 1);
  const KeyState frames[] = {
      {true, false, true, false},   // pressed
      {true, true, false, false},   // held
      {true, true, false, false},   // held
      {false, true, false, true},   // let go before this frame
      {false, false, false, false}, // gone
  };
  for (int i = 0; i < 5; ++i) {
    if (i == 3) QNInputScriptKey(key, 0);
    Frame();
    ExpectKey(key, frames[i], "frame " + std::to_string(i + 1));
  }
}

INSTANTIATE_TEST_SUITE_P(Codes, HeldKeyTest, ::testing::Values<u8>(1, 2, 'A', '0', 13, 188, 192));

// Changes that arrive within one pump are seen one per frame, in order:
// a tap (press and release in one pump) reads down for exactly one frame.
// Both sources go the same way: window-system events and the script hook.
struct PumpCase {
  const char* name;
  bool heldBefore;     // key already down when the pump runs
  const char* events;  // 'D' press, 'U' release, all in one pump
  const char* frames;  // down (1) or up (0) in each following frame
};

void PrintTo(const PumpCase& c, std::ostream* os) { *os << c.name; }

class PumpTest : public InputTest,
                 public ::testing::WithParamInterface<std::tuple<PumpCase, bool>> {};

TEST_P(PumpTest, EveryChangeIsSeenForAFrame) {
  const PumpCase& c = std::get<0>(GetParam());
  const bool scripted = std::get<1>(GetParam());
  for (u8 key : {u8(1), u8(' ')}) {
    QNInputInit();
    if (c.heldBefore) {
      QNInputScriptKey(key, 1);
      Frame();
    }
    for (const char* e = c.events; *e; ++e) {
      if (scripted) {
        QNInputScriptKey(key, *e == 'D');
      } else {
        QNPlatformEvent ev{*e == 'D' ? QN_PEV_KEY_DOWN : QN_PEV_KEY_UP, key, 0, 0};
        QNInputHandleEvent(&ev);
      }
    }
    bool before = c.heldBefore;
    for (const char* f = c.frames; *f; ++f) {
      Frame();
      const bool down = *f == '1';
      const std::string when = std::string(scripted ? "scripted" : "window") + " key " +
                               std::to_string(key) + " frame " + std::to_string(f - c.frames + 1);
      ExpectKey(key, {down, before, down && !before, before && !down}, when);
      before = down;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, PumpTest, ::testing::Combine(::testing::Values(
    PumpCase{"Tap", false, "DU", "100"},
    PumpCase{"DoubleTap", false, "DUDU", "10100"},
    PumpCase{"TapThenHold", false, "DUD", "1011"},
    PumpCase{"Press", false, "D", "11"},
    PumpCase{"KeyRepeat", false, "DDDU", "100"},
    PumpCase{"LetGoAndPressAgain", true, "UD", "011"},
    PumpCase{"Release", true, "U", "00"}), ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<PumpCase, bool>>& i) {
      return std::string(std::get<0>(i.param).name) + (std::get<1>(i.param) ? "Scripted" : "Window");
    });

TEST_F(InputTest, AFlurryOfTapsInOnePumpEndsInTheLastState) {
  for (int i = 0; i < 100; ++i) {
    QNInputScriptKey('T', 1);
    QNInputScriptKey('T', 0);
  }
  QNInputScriptKey('T', 1);
  int frames = 0;
  for (; frames < 50; ++frames) Frame();
  EXPECT_TRUE(QNInputCheckCurr('T'));
  EXPECT_FALSE(QNInputCheckTriggered('T')) << "still replaying taps after 50 frames";
}

TEST_F(InputTest, CodesAreFoldedToTheirLowByte) {
  QNInputScriptKey(0x41, 1);
  Frame();
  EXPECT_TRUE(QNInputCheckCurr(0x141));
  EXPECT_TRUE(QNInputCheckTriggered(0x241));
  EXPECT_FALSE(QNInputCheckCurr(0x142));
}

TEST_F(InputTest, EventsWaitForThePumpAndUpdateSnapshots) {
  QNInputScriptKey('W', 1);
  QNInputUpdate();  // not pumped yet
  EXPECT_FALSE(QNInputCheckCurr('W'));
  QNSysUpdate();
  EXPECT_FALSE(QNInputCheckCurr('W')) << "seen only from the next update";
  QNInputUpdate();
  EXPECT_TRUE(QNInputCheckCurr('W'));
}

TEST_F(InputTest, LosingFocusReleasesHeldKeys) {
  QNInputScriptKey('D', 1);
  Frame();
  QNPlatformEvent lost{QN_PEV_FOCUS_LOST, 0, 0, 0};
  QNInputHandleEvent(&lost);
  QNInputUpdate();
  EXPECT_TRUE(QNInputCheckReleased('D'));

  // A tap that came just before the focus went is still seen once.
  QNInputScriptKey('E', 1);
  QNInputScriptKey('E', 0);
  QNSysUpdate();
  QNInputHandleEvent(&lost);
  QNInputUpdate();
  EXPECT_TRUE(QNInputCheckTriggered('E'));
  QNInputUpdate();
  EXPECT_TRUE(QNInputCheckReleased('E'));
}

// A scripted run ignores the window system's keys, pointer and focus, so a
// pointer or another window on a shared display cannot change it.
TEST_F(InputTest, ScriptedOnlyIgnoresWindowSystemInput) {
  QNInputSetScriptedOnly(1);
  QNInputScriptKey(' ', 1);
  QNInputScriptMouse(40, 50);
  Frame();
  const QNPlatformEvent real[] = {{QN_PEV_FOCUS_LOST, 0, 0, 0},
                                  {QN_PEV_KEY_DOWN, 'Q', 0, 0},
                                  {QN_PEV_MOUSE_MOVE, 0, 900, 500}};
  for (const QNPlatformEvent& ev : real) QNInputHandleEvent(&ev);
  QNInputUpdate();
  QNInputSetScriptedOnly(0);
  EXPECT_TRUE(QNInputCheckCurr(' ')) << "focus loss from the display released a scripted key";
  EXPECT_FALSE(QNInputCheckCurr('Q'));
  s32 x = 0, y = 0;
  QNInputGetCursorPosition(&x, &y);
  EXPECT_EQ(x, 40);
  EXPECT_EQ(y, 50);
}

// Game pads: events as the platform's pad layer hands them over.
QNPlatformEvent PadEvent(QNPlatformEventType type, int code, s32 value = 0, bool fromScript = false) {
  return QNPlatformEvent{type, static_cast<u8>(code), value, fromScript ? 1 : 0};
}

TEST_F(InputTest, PadButtonsAreKeysAndPressTheirAliases) {
  QNInputSetPadAlias(QN_KEY_PAD_A, 1);
  const QNPlatformEvent down = PadEvent(QN_PEV_PAD_BUTTON_DOWN, QN_PAD_A);
  QNInputHandleEvent(&down);
  QNInputUpdate();
  EXPECT_TRUE(QNInputCheckTriggered(QN_KEY_PAD_A));
  EXPECT_TRUE(QNInputCheckTriggered(1)) << "A did not press the left mouse button";
  const QNPlatformEvent up = PadEvent(QN_PEV_PAD_BUTTON_UP, QN_PAD_A);
  QNInputHandleEvent(&up);
  QNInputUpdate();
  EXPECT_TRUE(QNInputCheckReleased(QN_KEY_PAD_A));
  EXPECT_TRUE(QNInputCheckReleased(1));
  QNInputSetPadAlias(QN_KEY_PAD_A, 0);
  // Each button has its Windows gamepad key; the guide button has none.
  EXPECT_EQ(QNInputPadButtonKey(QN_PAD_X), QN_KEY_PAD_X);
  EXPECT_EQ(QNInputPadButtonKey(QN_PAD_DPLEFT), QN_KEY_PAD_DPLEFT);
  EXPECT_EQ(QNInputPadButtonKey(QN_PAD_GUIDE), 0);
  EXPECT_EQ(QNInputPadButtonKey(QN_PAD_BUTTON_COUNT), 0);
}

// The left stick steers the cursor a little at first, faster each frame
// held, stops at the stick's rest and never leaves the window. No window
// here: the cursor is not clamped, so the distances read plainly.
TEST_F(InputTest, StickSteersTheCursorFasterWhileHeld) {
  QNInputScriptMouse(100, 100);
  Frame();
  struct Step {
    int axis;
    s32 value;
    s32 x, y;  // cursor after the frame that sees it
  } steps[] = {
      {QN_PAD_LEFTX, 32767, 104, 100},   // 4 px in the first frame
      {QN_PAD_LEFTX, 32767, 108, 100},   // 4.5 more: the fraction carries on
      {QN_PAD_LEFTX, 32767, 113, 100},   // 5
      {QN_PAD_LEFTX, 0, 113, 100},       // at rest
      {QN_PAD_LEFTY, -32768, 113, 96},   // up, starting slow again
      {QN_PAD_LEFTY, -8000, 113, 96},    // inside the dead zone
      {QN_PAD_LEFTY, 0, 113, 96},
  };
  for (const Step& s : steps) {
    const QNPlatformEvent ev = PadEvent(QN_PEV_PAD_AXIS, s.axis, s.value);
    QNInputHandleEvent(&ev);
    QNInputUpdate();
    s32 x = 0, y = 0;
    QNInputGetCursorPosition(&x, &y);
    EXPECT_EQ(x, s.x) << "axis " << s.axis << " at " << s.value;
    EXPECT_EQ(y, s.y) << "axis " << s.axis << " at " << s.value;
  }
  EXPECT_TRUE(QNInputPadSteers());
  // The mouse takes the cursor back.
  QNInputScriptMouse(300, 200);
  Frame();
  EXPECT_FALSE(QNInputPadSteers());
  // Held long, the stick reaches its top speed and keeps it.
  const QNPlatformEvent right = PadEvent(QN_PEV_PAD_AXIS, QN_PAD_LEFTX, 32767);
  QNInputHandleEvent(&right);
  s32 last = 300, step = 0;
  for (int i = 0; i < 60; ++i) {
    QNInputUpdate();
    s32 x = 0;
    QNInputGetCursorPosition(&x, nullptr);
    step = x - last;
    last = x;
  }
  EXPECT_EQ(step, 24);
  const QNPlatformEvent rest = PadEvent(QN_PEV_PAD_AXIS, QN_PAD_LEFTX, 0);
  QNInputHandleEvent(&rest);
  QNInputUpdate();
}

// The d-pad steers too, unless the game gives it another job.
TEST_F(InputTest, DpadSteersOnlyWhileAskedTo) {
  QNInputScriptMouse(50, 50);
  Frame();
  const QNPlatformEvent down = PadEvent(QN_PEV_PAD_BUTTON_DOWN, QN_PAD_DPDOWN);
  const QNPlatformEvent up = PadEvent(QN_PEV_PAD_BUTTON_UP, QN_PAD_DPDOWN);
  QNInputHandleEvent(&down);
  QNInputUpdate();
  s32 x = 0, y = 0;
  QNInputGetCursorPosition(&x, &y);
  EXPECT_EQ(y, 54);
  QNInputSetPadDpadCursor(0);
  QNInputUpdate();
  QNInputGetCursorPosition(&x, &y);
  EXPECT_EQ(y, 54) << "the d-pad steered while it had another job";
  EXPECT_TRUE(QNInputCheckCurr(QN_KEY_PAD_DPDOWN));
  QNInputSetPadDpadCursor(1);
  QNInputHandleEvent(&up);
  QNInputUpdate();
}

// Plugging and unplugging: the count, and an unplug seen for one frame.
// A scripted run hears only the driver's own pad.
TEST_F(InputTest, PadsComeAndGoAndScriptedRunsHearOnlyTheirOwn) {
  const int before = QNInputPadCount();
  const QNPlatformEvent added = PadEvent(QN_PEV_PAD_ADDED, 0);
  const QNPlatformEvent removed = PadEvent(QN_PEV_PAD_REMOVED, 0);
  QNInputHandleEvent(&added);
  EXPECT_EQ(QNInputPadCount(), before + 1);
  QNInputHandleEvent(&removed);
  QNInputUpdate();
  EXPECT_EQ(QNInputPadCount(), before);
  EXPECT_TRUE(QNInputPadUnplugged());
  QNInputUpdate();
  EXPECT_FALSE(QNInputPadUnplugged());

  QNInputSetScriptedOnly(1);
  const QNPlatformEvent realX = PadEvent(QN_PEV_PAD_BUTTON_DOWN, QN_PAD_X);
  const QNPlatformEvent scriptY = PadEvent(QN_PEV_PAD_BUTTON_DOWN, QN_PAD_Y, 0, true);
  QNInputHandleEvent(&realX);
  QNInputHandleEvent(&scriptY);
  QNInputUpdate();
  QNInputSetScriptedOnly(0);
  EXPECT_FALSE(QNInputCheckCurr(QN_KEY_PAD_X)) << "a real pad reached a scripted run";
  EXPECT_TRUE(QNInputCheckCurr(QN_KEY_PAD_Y));
}

TEST_F(InputTest, ResetClearsKeysAndCursor) {
  QNInputScriptKey('R', 1);
  QNInputScriptMouse(40, 30);
  Frame();
  QNInputReset();
  EXPECT_FALSE(QNInputCheckCurr('R'));
  s32 x = -1, y = -1, dx = -1, dy = -1;
  QNInputGetCursorPosition(&x, &y);
  QNInputGetCursorPositionDelta(&dx, &dy);
  EXPECT_EQ((std::vector<s32>{x, y, dx, dy}), (std::vector<s32>{0, 0, 0, 0}));
}

// The window system's pointer at a client pixel, as the pump hands it over.
void PointerAt(s32 x, s32 y) {
  const QNPlatformEvent move = {QN_PEV_MOUSE_MOVE, 0, x, y};
  QNInputHandleEvent(&move);
}

struct CursorCase {
  const char* name;
  s32 outW, outH;  // the drawable the 1200 x 600 view is letterboxed into
  s32 fromX, fromY, toX, toY;
  s32 wantX, wantY, wantDX, wantDY;
};

// Deterministic test names in CTest (the default prints raw bytes).
void PrintTo(const CursorCase& c, std::ostream* os) { *os << c.name; }

class CursorTest : public InputTest, public ::testing::WithParamInterface<CursorCase> {};

TEST_P(CursorTest, PositionAndDeltaInWindowPixels) {
  const CursorCase& c = GetParam();
  QNLetterboxFit(&gQNLetterbox, 1200, 600, c.outW, c.outH);
  PointerAt(c.fromX, c.fromY);
  Frame();
  PointerAt(c.toX, c.toY);
  Frame();
  s32 x, y, dx, dy;
  QNInputGetCursorPosition(&x, &y);
  QNInputGetCursorPositionDelta(&dx, &dy);
  EXPECT_EQ((std::vector<s32>{x, y, dx, dy}), (std::vector<s32>{c.wantX, c.wantY, c.wantDX, c.wantDY}));
}

// Drawable pixels map back through the letterbox onto the 1200 x 600 view:
// 1920 x 1080 shows it at 1.6 with 60-pixel bars above and below, a 1600 x
// 700 window at 7/6 with 100-pixel bars left and right. A pixel over a bar
// reads as the picture's nearest edge; one outside the window is mapped as
// it stands (the pointer is followed out of a window). Division truncates
// toward zero, negative deltas included.
INSTANTIATE_TEST_SUITE_P(Cases, CursorTest, ::testing::Values(
    CursorCase{"Window", 1200, 600, 100, 50, 130, 40, 130, 40, 30, -10},
    CursorCase{"UnknownWindow", 0, 0, 100, 50, -20, 640, -20, 640, -120, 590},
    CursorCase{"OutsideTheWindow", 1200, 600, 0, 0, -20, 640, -20, 640, -20, 640},
    CursorCase{"FullScreenCentre", 1920, 1080, 0, 60, 960, 540, 600, 300, 600, 300},
    CursorCase{"FullScreenCorner", 1920, 1080, 1919, 1019, 1919, 1019, 1199, 599, 0, 0},
    CursorCase{"FullScreenTopBar", 1920, 1080, 960, 540, 480, 10, 300, 0, -300, -331},
    CursorCase{"FullScreenBottomBar", 1920, 1080, 960, 540, 1919, 1079, 1199, 599, 599, 336},
    CursorCase{"FullScreenTruncates", 1920, 1080, 10, 70, 5, 62, 3, 1, -3, -5},
    CursorCase{"HandheldCentre", 1280, 800, 0, 0, 640, 400, 600, 300, 600, 375},
    CursorCase{"SmallScreen", 800, 600, 0, 100, 799, 499, 1198, 598, 1198, 598},
    CursorCase{"WideWindowSideBar", 1600, 700, 0, 0, 20, 350, 0, 300, 17, 300},
    CursorCase{"WideWindowPicture", 1600, 700, 0, 0, 1000, 350, 771, 300, 857, 300}),
    [](const ::testing::TestParamInfo<CursorCase>& i) { return std::string(i.param.name); });

// The tools (driver script, autoplayer, replays, the driver's pad) place the
// cursor in view pixels: the game reads back what they gave whatever the
// window's size, and a recording hears the pointer as the game reads it.
struct ToolCursorCase {
  const char* name;
  s32 outW, outH;
};

void PrintTo(const ToolCursorCase& c, std::ostream* os) { *os << c.name; }

class ToolCursorTest : public InputTest, public ::testing::WithParamInterface<ToolCursorCase> {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    QNLetterboxFit(&gQNLetterbox, 1200, 600, GetParam().outW, GetParam().outH);
  }
  static std::vector<s32> Cursor() {
    s32 x = -1, y = -1;
    QNInputGetCursorPosition(&x, &y);
    return {x, y};
  }
};

TEST_P(ToolCursorTest, ScriptedMovesReadBackInViewPixels) {
  QNInputSetScriptedOnly(1);
  const s32 points[][2] = {{600, 300}, {0, 0}, {1199, 599}, {150, 520}, {1, 598}};
  for (const auto& p : points) {
    QNInputScriptMouse(p[0], p[1]);
    Frame();
    EXPECT_EQ(Cursor(), (std::vector<s32>{p[0], p[1]}));
  }
  QNInputSetScriptedOnly(0);
}

TEST_P(ToolCursorTest, PlacedCursorReadsBackInViewPixels) {
  QNInputPlaceCursor(877, 123);
  EXPECT_EQ(Cursor(), (std::vector<s32>{877, 123}));
  QNInputSetScriptedOnly(1);
  QNInputUpdate();
  EXPECT_EQ(Cursor(), (std::vector<s32>{877, 123})) << "moved when sampled";
  QNInputSetScriptedOnly(0);
}

// The pad's pointer keeps its pace across the picture: 4 view pixels in its
// first frame, 24 at the top speed, and it stops at the picture's edge.
TEST_P(ToolCursorTest, PadSteersInViewPixels) {
  QNInputSetScriptedOnly(1);
  QNInputScriptMouse(600, 300);
  Frame();
  const QNPlatformEvent right = PadEvent(QN_PEV_PAD_AXIS, QN_PAD_LEFTX, 32767, true);
  QNInputHandleEvent(&right);
  QNInputUpdate();
  EXPECT_EQ(Cursor(), (std::vector<s32>{604, 300}));
  for (int i = 0; i < 120; ++i) QNInputUpdate();
  EXPECT_EQ(Cursor(), (std::vector<s32>{1199, 300})) << "not stopped at the picture's edge";
  const QNPlatformEvent rest = PadEvent(QN_PEV_PAD_AXIS, QN_PAD_LEFTX, 0, true);
  QNInputHandleEvent(&rest);
  QNInputUpdate();
  QNInputSetScriptedOnly(0);
}

std::vector<std::vector<s32>> sSeen;
void Observe(int kind, s32 a, s32 b) {
  if (kind == QN_INPUT_SEEN_CURSOR) sSeen.push_back({a, b});
}

TEST_P(ToolCursorTest, RecordingHearsTheCursorInViewPixels) {
  s32 px = 0, py = 0;
  QNLetterboxToDrawable(&gQNLetterbox, 300, 450, &px, &py);
  sSeen.clear();
  QNInputSetObserver(Observe);
  PointerAt(px, py);
  Frame();
  QNInputSetObserver(nullptr);
  ASSERT_FALSE(sSeen.empty());
  EXPECT_EQ(sSeen.back(), (std::vector<s32>{300, 450}));
}

INSTANTIATE_TEST_SUITE_P(Cases, ToolCursorTest, ::testing::Values(
    ToolCursorCase{"Window", 1200, 600},
    ToolCursorCase{"FullScreen1920x1080", 1920, 1080},
    ToolCursorCase{"FullScreen1280x800", 1280, 800},
    ToolCursorCase{"WideWindow", 1600, 700},
    ToolCursorCase{"FullScreen3840x2160", 3840, 2160}),
    [](const ::testing::TestParamInfo<ToolCursorCase>& i) { return std::string(i.param.name); });

TEST_F(InputTest, ShowCursorCountsShowsAndHides) {
  EXPECT_EQ(QNInputShowCursor(false), -1);
  EXPECT_EQ(QNInputShowCursor(false), -2);
  EXPECT_EQ(QNInputShowCursor(true), -1);
  EXPECT_EQ(QNInputShowCursor(true), 0);
  EXPECT_EQ(QNInputShowCursor(true), 1);
  QNInputShowCursor(false);
}

TEST(KeyMapping, ScancodesGiveWindowsVirtualKeys) {
  const std::pair<SDL_Scancode, int> table[] = {
      {SDL_SCANCODE_A, 'A'},        {SDL_SCANCODE_Z, 'Z'},         {SDL_SCANCODE_0, '0'},
      {SDL_SCANCODE_1, '1'},        {SDL_SCANCODE_9, '9'},         {SDL_SCANCODE_LEFT, 37},
      {SDL_SCANCODE_UP, 38},        {SDL_SCANCODE_RIGHT, 39},      {SDL_SCANCODE_DOWN, 40},
      {SDL_SCANCODE_TAB, 9},        {SDL_SCANCODE_RETURN, 13},     {SDL_SCANCODE_KP_ENTER, 13},
      {SDL_SCANCODE_ESCAPE, 27},    {SDL_SCANCODE_SPACE, 32},      {SDL_SCANCODE_BACKSPACE, 8},
      {SDL_SCANCODE_COMMA, 188},    {SDL_SCANCODE_GRAVE, 192},     {SDL_SCANCODE_LSHIFT, 16},
      {SDL_SCANCODE_RCTRL, 17},     {SDL_SCANCODE_F1, 112},        {SDL_SCANCODE_F12, 123},
      {SDL_SCANCODE_KP_0, 96},      {SDL_SCANCODE_KP_9, 105},      {SDL_SCANCODE_PERIOD, 190},
      {SDL_SCANCODE_UNKNOWN, 0}};
  for (const auto& [scancode, vk] : table)
    EXPECT_EQ(QNPlatformVirtualKeyFromScancode(scancode), vk) << SDL_GetScancodeName(scancode);
}

namespace {

struct FitCase {
  s32 outW, outH;
  QNLetterbox want;  // x, y, width, height (the rest is not compared)
};

TEST(Letterbox, ViewFitsUniformlyCentredWithBarsOnTheSpareAxis) {
  const FitCase cases[] = {
      {1200, 600, {0, 0, 1200, 600}},    {1920, 1080, {0, 60, 1920, 960}},
      {1280, 800, {0, 80, 1280, 640}},   {800, 600, {0, 100, 800, 400}},
      {1600, 700, {100, 0, 1400, 700}},  {3840, 2160, {0, 120, 3840, 1920}},
      {2560, 1080, {200, 0, 2160, 1080}}, {1201, 601, {0, 0, 1201, 601}},
  };
  for (const FitCase& c : cases) {
    QNLetterbox box;
    QNLetterboxFit(&box, 1200, 600, c.outW, c.outH);
    EXPECT_EQ((std::vector<s32>{box.x, box.y, box.width, box.height}),
              (std::vector<s32>{c.want.x, c.want.y, c.want.width, c.want.height}))
        << c.outW << "x" << c.outH;
    EXPECT_FLOAT_EQ(box.scale, std::min(c.outW / 1200.0f, c.outH / 600.0f));
  }
}

// A view pixel placed in the drawable maps back to itself whenever the
// picture is at least the view's size, and lands inside the picture.
TEST(Letterbox, ViewPixelsPlacedInTheDrawableMapBackUnchanged) {
  const s32 drawables[][2] = {{1200, 600}, {1920, 1080}, {1280, 800}, {1600, 700},
                              {3840, 2160}, {1201, 601}, {2560, 1080}};
  for (const auto& d : drawables) {
    QNLetterbox box;
    QNLetterboxFit(&box, 1200, 600, d[0], d[1]);
    int wrong = 0;
    for (s32 vy = 0; vy < 600; vy += 7) {
      for (s32 vx = 0; vx < 1200; ++vx) {
        s32 px = 0, py = 0, bx = 0, by = 0;
        QNLetterboxToDrawable(&box, vx, vy, &px, &py);
        QNLetterboxToView(&box, px, py, &bx, &by);
        const bool inside = px >= box.x && px < box.x + box.width && py >= box.y &&
                            py < box.y + box.height;
        if (bx != vx || by != vy || !inside) ++wrong;
      }
    }
    EXPECT_EQ(wrong, 0) << d[0] << "x" << d[1];
  }
  // With no window known both ways are the identity.
  QNLetterbox none;
  QNLetterboxFit(&none, 1200, 600, 0, 0);
  s32 px = 0, py = 0;
  QNLetterboxToDrawable(&none, -20, 640, &px, &py);
  EXPECT_EQ((std::vector<s32>{px, py}), (std::vector<s32>{-20, 640}));
}

TEST(Letterbox, FirstWindowIsTheViewSizeOrTheLargestOfItsShapeThatFits) {
  const struct {
    s32 areaW, areaH, wantW, wantH;
  } cases[] = {
      {1920, 1040, 1200, 600}, {1200, 600, 1200, 600}, {800, 600, 800, 400},
      {1280, 560, 1120, 560},  {1100, 900, 1100, 550}, {0, 0, 1200, 600},  // no desktop known
  };
  for (const auto& c : cases) {
    s32 w = 0, h = 0;
    QNLetterboxFitCapped(&w, &h, 1200, 600, c.areaW, c.areaH);
    EXPECT_EQ((std::vector<s32>{w, h}), (std::vector<s32>{c.wantW, c.wantH}))
        << c.areaW << "x" << c.areaH;
  }
}

}  // namespace
