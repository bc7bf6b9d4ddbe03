#include "framework/AutoPlayer.h"

#include <cmath>
#include <cstdio>
#include <deque>
#include <functional>
#include <vector>

#include "QNGameStateMgr.h"
#include "QNInput.h"
#include "battle/Hud.h"
#include "battle/Level.h"
#include "framework/BattleTally.h"
#include "framework/Camera.h"
#include "framework/Screens.h"
#include "framework/TestDriver.h"
#include "framework/World.h"
#include "frontend/Button.h"
#include "frontend/Overlay.h"
#include "frontend/Profile.h"

const char* const kAutoStrategyNames = "cheapest, balanced, aggressive";

namespace {

constexpr uint32_t kMouseLeft = 1;

// Places in view units (x right in -600 .. 600, y up in -300 .. 300).
struct ViewPoint {
  float x, y;
};
// Where the cursor waits: mid-field, clear of the HUD and of the edges that
// pan the view.
constexpr ViewPoint kRest = {0.0f, 60.0f};
// The level-up button and the tutorial's shooter button.
constexpr ViewPoint kLevelUpButton = {-510.0f, -245.0f};
constexpr ViewPoint kTutorialShooter = {-300.0f, -230.0f};
// A click that only turns a tutorial page: on the HUD strip, off its buttons.
constexpr ViewPoint kPageTurn = {400.0f, -240.0f};
// A build spot is clicked only inside this box, so the cursor neither pans
// the view nor touches the HUD while its ring is open.
constexpr float kSpotMaxX = 460.0f, kSpotMinY = -75.0f, kSpotMaxY = 215.0f;
// Frames given to a move's effects to show before the next move.
constexpr long kSettleFrames = 2;
// The view glides; a spot is clicked once it has come to rest.
constexpr float kCameraAtRest = 0.5f;

enum Strategy { kCheapest, kBalanced, kAggressive };
struct StrategyName {
  const char* name;
  Strategy strategy;
};
const StrategyName kStrategies[] = {
    {"cheapest", kCheapest}, {"balanced", kBalanced}, {"aggressive", kAggressive}};

// One input of a move, handed to the engine at the end of its frame. Cursor
// targets are worked out when handed over, from the view as it is then.
struct PlannedInput {
  long frame;
  std::function<void()> give;
};

struct AutoPlayer {
  bool active = false;
  Strategy strategy = kBalanced;
  std::string name;
  std::deque<PlannedInput> plan;
  long idleUntil = 0;
  // Battle state.
  bool battleRunning = false;
  bool reported = false;
  long closeAt = -1;
  BattleTally tally;
  // Balanced: the granny kind sent next, and how many sends since the last
  // tower (a tower is saved for after every kTowerEvery sends).
  int nextKind = 0;
  int sendsSinceTower = 0;
  int towersSeen = 0;
  std::vector<const TowerNodeButton*> unreachable;
};
AutoPlayer sAuto;

constexpr int kTowerEvery = 3;
constexpr long kPageReadFrames = 30;

// --- Input ------------------------------------------------------------------

int PixelX(float x) { return static_cast<int>(std::lround(x)) + 600; }
int PixelY(float y) { return 300 - static_cast<int>(std::lround(y)); }

void MoveCursor(ViewPoint p) { QNInputScriptMouse(PixelX(p.x), PixelY(p.y)); }

// Where a world-space thing shows in the view now (as the hit test reads it).
ViewPoint InView(const GameObject* o) {
  const float z = gCamera->zoom;
  return {o->pos.x * z - gCamera->pos.x, o->pos.y * z - gCamera->pos.y};
}

void Queue(long frame, std::function<void()> give) { sAuto.plan.push_back({frame, std::move(give)}); }

void PlanKeyTap(long f, uint32_t key) {
  Queue(f, [key] { QNInputScriptKey(static_cast<u8>(key), 1); });
  Queue(f + 1, [key] { QNInputScriptKey(static_cast<u8>(key), 0); });
  sAuto.idleUntil = f + 1 + kSettleFrames;
}

// A click at a place worked out when the cursor moves there.
void PlanClick(long f, std::function<ViewPoint()> where) {
  Queue(f, [where] { MoveCursor(where()); });
  PlanKeyTap(f + 1, kMouseLeft);
}

void PlanClickAt(long f, ViewPoint p) {
  PlanClick(f, [p] { return p; });
}

// --- What the battle shows --------------------------------------------------

std::vector<SoldierButton*> SoldierButtons() {
  std::vector<SoldierButton*> out;
  for (GameObject* o : gWorld->buttons) {
    if (auto* b = dynamic_cast<SoldierButton*>(o)) out.push_back(b);
  }
  return out;
}

std::vector<TowerNodeButton*> BuildSpots() {
  std::vector<TowerNodeButton*> out;
  for (GameObject* o : gWorld->buttons) {
    if (auto* n = dynamic_cast<TowerNodeButton*>(o)) out.push_back(n);
  }
  return out;
}

float Money() { return gLevel->resources.money; }

// A send button that takes its key now: unlocked, cooled down and paid for.
bool Ready(const SoldierButton* b) {
  return b->state != BS_LOCKED && Money() >= static_cast<float>(SoldierSendFor(b->type).price);
}

int ChoiceCount(const TowerNodeButton* spot) {
  int n = 0;
  while (n < 5 && spot->choices[n]) ++n;
  return n;
}

bool IsUnreachable(const TowerNodeButton* spot) {
  for (const TowerNodeButton* s : sAuto.unreachable) {
    if (s == spot) return true;
  }
  return false;
}

// The next spot to build on, in laying order.
TowerNodeButton* FreeSpot() {
  for (TowerNodeButton* spot : BuildSpots()) {
    if (spot->state != BS_DONE && spot->visible && ChoiceCount(spot) > 0 && !IsUnreachable(spot))
      return spot;
  }
  return nullptr;
}

int BuiltSpots() {
  int n = 0;
  for (const TowerNodeButton* spot : BuildSpots()) n += spot->state == BS_DONE ? 1 : 0;
  return n;
}

// --- Moves ------------------------------------------------------------------

void Send(long f, const SoldierButton* b) { PlanKeyTap(f, SoldierSendFor(b->type).hotkey); }

void LevelUp(long f) {
  PlanClickAt(f, kLevelUpButton);
  Queue(f + 3, [] { MoveCursor(kRest); });
}

// Brings the spot into the click box by holding the cursor at the view's
// edge; false when the view cannot move any closer.
bool PanToward(long f, const TowerNodeButton* spot) {
  const ViewPoint v = InView(spot);
  const Camera& c = *gCamera;
  ViewPoint edge = {0.0f, kRest.y};
  if (v.x > kSpotMaxX && c.target.x < c.maxX) edge.x = 600.0f;
  if (v.x < -kSpotMaxX && c.target.x > c.minX) edge.x = -600.0f;
  if (v.y > kSpotMaxY && c.target.y < c.maxY) edge.y = 300.0f;
  if (v.y < kSpotMinY && c.target.y > c.minY) edge.y = -300.0f;
  if (edge.x == 0.0f && edge.y == kRest.y) return false;
  Queue(f, [edge] { MoveCursor(edge); });
  sAuto.idleUntil = f + 1;
  return true;
}

bool InClickBox(ViewPoint v) {
  return std::fabs(v.x) <= kSpotMaxX && v.y >= kSpotMinY && v.y <= kSpotMaxY;
}

bool CameraAtRest() {
  return std::fabs(gCamera->pos.x - gCamera->target.x) < kCameraAtRest &&
         std::fabs(gCamera->pos.y - gCamera->target.y) < kCameraAtRest;
}

// Opens the spot's ring and buys choice k: a click on the spot, then on the
// choice once the ring is up. Moves the view first when the spot is out of
// reach of a click.
void Build(long f, const TowerNodeButton* spot, int k) {
  if (!InClickBox(InView(spot))) {
    if (!PanToward(f, spot)) sAuto.unreachable.push_back(spot);
    return;
  }
  if (!CameraAtRest()) {
    Queue(f, [] { MoveCursor(kRest); });
    sAuto.idleUntil = f + 1;
    return;
  }
  PlanClick(f, [spot] { return InView(spot); });
  const DescriptionButton* choice = spot->choices[k];
  PlanClick(f + 3, [choice] { return InView(choice); });
  Queue(f + 6, [] { MoveCursor(kRest); });
  sAuto.idleUntil = f + 6 + kSettleFrames;
}

// --- Strategies -------------------------------------------------------------

// Only the cheapest granny, whenever she can go.
void PlayCheapest(long f) {
  const std::vector<SoldierButton*> buttons = SoldierButtons();
  const SoldierButton* cheapest = nullptr;
  for (const SoldierButton* b : buttons) {
    if (!cheapest || SoldierSendFor(b->type).price < SoldierSendFor(cheapest->type).price)
      cheapest = b;
  }
  if (cheapest && Ready(cheapest)) Send(f, cheapest);
}

// The dearest unlocked kind, whenever she can go; when the purse is full
// and she cannot (cooling down), the dearest one that can.
void PlayAggressive(long f) {
  std::vector<SoldierButton*> buttons = SoldierButtons();
  const SoldierButton* strongest = nullptr;
  for (const SoldierButton* b : buttons) {
    if (!strongest || SoldierSendFor(b->type).price >= SoldierSendFor(strongest->type).price)
      strongest = b;
  }
  if (!strongest) return;
  if (Ready(strongest)) {
    Send(f, strongest);
    return;
  }
  const Resources& r = gLevel->resources;
  if (r.money < r.maxMoney) return;
  const SoldierButton* best = nullptr;
  for (const SoldierButton* b : buttons) {
    if (Ready(b) && (!best || SoldierSendFor(b->type).price > SoldierSendFor(best->type).price))
      best = b;
  }
  if (best) Send(f, best);
}

// Level up whenever it is offered; after every few sends save for a tower on
// the next free spot (spot k gets kind k of the kinds it offers, so the
// kinds mix); otherwise send the unlocked kinds in turn, saving for each.
void PlayBalanced(long f) {
  if (LevelUpAvailable()) {
    LevelUp(f);
    return;
  }
  if (BuiltSpots() > sAuto.towersSeen) {
    sAuto.towersSeen = BuiltSpots();
    sAuto.sendsSinceTower = 0;
  }
  if (TowerNodeButton* spot = FreeSpot(); spot && sAuto.sendsSinceTower >= kTowerEvery) {
    const int k = BuiltSpots() % ChoiceCount(spot);
    if (Money() >= static_cast<float>(kTowerChoices[k].price)) Build(f, spot, k);
    return;
  }
  const std::vector<SoldierButton*> buttons = SoldierButtons();
  if (buttons.empty()) return;
  const SoldierButton* next = buttons[static_cast<size_t>(sAuto.nextKind) % buttons.size()];
  if (!Ready(next)) return;
  Send(f, next);
  sAuto.nextKind = (sAuto.nextKind + 1) % static_cast<int>(buttons.size());
  ++sAuto.sendsSinceTower;
}

// The tutorial's pages: turn the plain ones, send the shooter when asked,
// build the single tower when asked.
void PlayTutorial(long f) {
  switch (gProfile.tutorialPage) {
    case 7:
      PlanClickAt(f, kTutorialShooter);
      break;
    case 9:
      if (TowerNodeButton* spot = FreeSpot()) Build(f, spot, 0);
      break;
    default:
      // A page shows its text for a moment before it is turned.
      PlanClickAt(f + kPageReadFrames, kPageTurn);
      break;
  }
}

void Decide(long f) {
  if (gLevel->levelNumber == 0) {
    PlayTutorial(f);
    return;
  }
  switch (sAuto.strategy) {
    case kCheapest: PlayCheapest(f); break;
    case kBalanced: PlayBalanced(f); break;
    case kAggressive: PlayAggressive(f); break;
  }
}

// --- The battle's course ----------------------------------------------------

bool OnBattleScreen() { return gLevel && gQNGameStateCurr <= GS_LEVEL_10; }

// How the battle ended, or "" while it goes on.
std::string Decision() {
  if (gLevel->levelNumber == 0)
    return gQNGameStateNext == GS_LEVEL_1 || gProfile.Tutorial_Complete ? "victory" : "";
  if (!gLevel->decided) return "";
  return gQNGameStateNext == GS_DEFEAT ? "defeat" : "victory";
}

void Report() {
  if (sAuto.reported) return;
  sAuto.reported = true;
  std::printf("Autoplay result: %s\n", sAuto.tally.Line(sAuto.name).c_str());
  std::fflush(stdout);
}

void HandOver(long frame) {
  while (!sAuto.plan.empty() && sAuto.plan.front().frame <= frame) {
    sAuto.plan.front().give();
    sAuto.plan.pop_front();
  }
}

}  // namespace

bool IsAutoStrategy(const std::string& name) {
  for (const StrategyName& s : kStrategies) {
    if (name == s.name) return true;
  }
  return false;
}

void StartAutoPlayer(const std::string& strategy) {
  sAuto = AutoPlayer();
  sAuto.active = true;
  sAuto.name = strategy;
  for (const StrategyName& s : kStrategies) {
    if (strategy == s.name) sAuto.strategy = s.strategy;
  }
}

void AutoPlayerFrameEnd(long frame) {
  if (!sAuto.active) return;
  if (sAuto.closeAt >= 0) {
    if (frame >= sAuto.closeAt) TestDriverRequestClose();
    return;
  }
  if (!gLevel) return;
  if (!sAuto.battleRunning) {
    if (!OnBattleScreen()) return;
    sAuto.battleRunning = true;
    sAuto.tally.Start();
    sAuto.idleUntil = frame + kSettleFrames;
    Queue(frame, [] { MoveCursor(kRest); });
  }
  sAuto.tally.Observe();
  const std::string decided = Decision();
  if (!decided.empty()) {
    sAuto.tally.Finish(decided);
    Report();
    // One more frame lets the decision's saves and sounds finish.
    sAuto.closeAt = frame + 1;
    return;
  }
  HandOver(frame);
  // Nothing is decided over a pause or an end panel.
  if (sAuto.plan.empty() && frame >= sAuto.idleUntil && OnBattleScreen()) {
    Decide(frame);
    HandOver(frame);
  }
}

void StopAutoPlayer() {
  if (sAuto.active && sAuto.battleRunning) Report();
  sAuto.active = false;
}
