// The one button pass under each screen's rules: which states it requests
// of a button, in which order, and what it reports, for the pointer away,
// resting, held down and released, without a window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QNInput.h"
#include "framework/Button.h"
#include "framework/ButtonPass.h"
#include "framework/GameClock.h"

namespace {

constexpr uint8_t kMouse = 1;

// A button that keeps every state request and takes it as it comes.
class RecordingButton : public Button {
 public:
  RecordingButton() : Button(0, 0, 40, 40, OT_BACK_BUTTON, 0.25f) {}
  void SetState(int request) override {
    requests.push_back(request);
    state = request;
  }
  std::vector<int> requests;
};

// The pointer this frame.
enum Pointer { AWAY, RESTING, HELD, RELEASED };

bool NeverUnder(const Button&) { return false; }
bool AlwaysUnder(const Button&) { return true; }

class ButtonPassTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QNInputInit();
    gCursor = new GameCursor();
  }
  void TearDown() override {
    delete gCursor;
    gCursor = nullptr;
    QNInputExit();
  }
  // Puts the cursor and the left button where `p` says, as this frame's
  // input (a release needs the button down the frame before).
  static void Point(Pointer p) {
    gCursor->x = p == AWAY ? 300.0f : 0.0f;
    gCursor->y = 0.0f;
    QNInputScriptKey(kMouse, p == HELD || p == RELEASED ? 1 : 0);
    QNInputApplyScripted();
    QNInputUpdate();
    if (p != RELEASED) return;
    QNInputScriptKey(kMouse, 0);
    QNInputApplyScripted();
    QNInputUpdate();
  }
};

TEST_F(ButtonPassTest, EachRuleChangesOnlyWhatItNames) {
  bool armed = false;
  ButtonPollRules standard;
  ButtonPollRules levelUp;  // lights up by itself; pressed unless locked
  levelUp.idleOutside = false;
  levelUp.hoverInside = false;
  levelUp.keepState = BS_LOCKED;
  ButtonPollRules keepOpen;  // an open build spot keeps its ring
  keepOpen.keepState = BS_OPEN;
  ButtonPollRules ring;  // answers only a click begun while it was open
  ring.armed = &armed;
  ButtonPollRules world;  // the hit test is the rules' own
  world.underCursor = NeverUnder;
  ButtonPollRules worldOver;
  worldOver.underCursor = AlwaysUnder;

  struct Case {
    const char* name;
    const ButtonPollRules* rules;
    int state;
    Pointer pointer;
    std::vector<int> requests;
    ButtonPoll poll;
  } cases[] = {
      {"standard away", &standard, BS_HOVER, AWAY, {BS_IDLE}, BUTTON_AWAY},
      {"standard resting", &standard, BS_IDLE, RESTING, {BS_HOVER}, BUTTON_OVER},
      {"standard held", &standard, BS_IDLE, HELD, {BS_HOVER, BS_PRESSED}, BUTTON_OVER},
      {"standard held while pressed", &standard, BS_PRESSED, HELD, {BS_PRESSED}, BUTTON_OVER},
      {"standard released", &standard, BS_PRESSED, RELEASED, {}, BUTTON_RELEASED},
      {"level-up away", &levelUp, BS_PRESSED, AWAY, {}, BUTTON_AWAY},
      {"level-up held", &levelUp, BS_IDLE, HELD, {BS_PRESSED}, BUTTON_OVER},
      {"level-up held while locked", &levelUp, BS_LOCKED, HELD, {}, BUTTON_OVER},
      {"level-up released while locked", &levelUp, BS_LOCKED, RELEASED, {}, BUTTON_RELEASED},
      {"open spot away", &keepOpen, BS_OPEN, AWAY, {}, BUTTON_AWAY},
      {"open spot held", &keepOpen, BS_OPEN, HELD, {}, BUTTON_OVER},
      {"open spot released", &keepOpen, BS_OPEN, RELEASED, {}, BUTTON_RELEASED},
      {"closed spot away", &keepOpen, BS_HOVER, AWAY, {BS_IDLE}, BUTTON_AWAY},
      {"closed spot held", &keepOpen, BS_IDLE, HELD, {BS_HOVER, BS_PRESSED}, BUTTON_OVER},
      {"disarmed ring held", &ring, BS_IDLE, HELD, {BS_HOVER}, BUTTON_OVER},
      {"disarmed ring released", &ring, BS_IDLE, RELEASED, {BS_HOVER}, BUTTON_OVER},
      {"own hit test says away", &world, BS_HOVER, RESTING, {BS_IDLE}, BUTTON_AWAY},
      {"own hit test says over", &worldOver, BS_IDLE, AWAY, {BS_HOVER}, BUTTON_OVER},
  };
  for (const Case& c : cases) {
    RecordingButton b;
    b.state = c.state;
    Point(c.pointer);
    EXPECT_EQ(PollButton(&b, *c.rules), c.poll) << c.name;
    EXPECT_EQ(b.requests, c.requests) << c.name;
  }

  // Armed again, the ring presses and releases as every button does.
  armed = true;
  RecordingButton b;
  Point(HELD);
  EXPECT_EQ(PollButton(&b, ring), BUTTON_OVER);
  Point(RELEASED);
  EXPECT_EQ(PollButton(&b, ring), BUTTON_RELEASED);
  EXPECT_EQ(b.requests, (std::vector<int>{BS_HOVER, BS_PRESSED}));
}

}  // namespace
