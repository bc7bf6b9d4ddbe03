#include "devtools/AutoPlayer.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <vector>

#include "QNGameStateMgr.h"
#include "QNInput.h"
#include "battle/BattleButtons.h"
#include "battle/Hud.h"
#include "battle/Level.h"
#include "devtools/BattleTally.h"
#include "framework/Button.h"
#include "framework/Camera.h"
#include "framework/KeyCodes.h"
#include "framework/Overlay.h"
#include "framework/Profile.h"
#include "framework/ScreenLayout.h"
#include "framework/Screens.h"
#include "framework/World.h"
#include "framework/Overlay.h"
#include "framework/Profile.h"

const char* const kAutoStrategyNames = "cheapest, balanced, aggressive, planner";

namespace {

// Places in view units (x right in -600 .. 600, y up in -300 .. 300).
struct ViewPoint {
  float x, y;
};
// Where the cursor waits: mid-field, clear of the HUD and of the edges that
// pan the view.
constexpr ViewPoint kRest = {0.0f, 60.0f};
// The level-up button and the tutorial's shooter button.
constexpr ViewPoint kLevelUpButton = {kLevelUpX, kLevelUpY};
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

// How a battle is played: a rule list and its two knobs.
struct Policy {
  const char* name;
  Strategy strategy;
  // Balanced: sends saved up between two towers (kNoTowers: none built).
  int towerEvery;
  // Aggressive: levels the money up first whenever it can.
  bool levelsUp;
};
constexpr int kNoTowers = 1 << 20;

// The named strategies; the planner is the one row without rules of its
// own (kPlannerRow), it picks among kOpenings before every battle.
const Policy kStrategies[] = {
    {"cheapest", kCheapest, 0, false},
    {"balanced", kBalanced, 3, true},
    {"aggressive", kAggressive, 0, false},
    {"planner", kBalanced, 3, true},
};
constexpr size_t kPlannerRow = 3;

// What the planner rehearses from the battle's first moment.
const Policy kOpenings[] = {
    {"balanced", kBalanced, 3, true},
    {"towers-first", kBalanced, 1, true},
    {"no-towers", kBalanced, kNoTowers, true},
    {"aggressive", kAggressive, 0, false},
    {"aggressive-levelling", kAggressive, 0, true},
};
// A rehearsal still undecided after this much game time counts as unfinished.
constexpr long kRehearsalFrames = 40L * 60 * 60;

// One input of a move, handed to the engine at the end of its frame. Cursor
// targets are worked out when handed over, from the view as it is then.
struct PlannedInput {
  long frame;
  std::function<void()> give;
  // A key or button let go: still handed over when a decided battle drops
  // the rest of its plan, so nothing stays held into the next screen.
  bool release = false;
};

struct AutoPlayer {
  bool active = false;
  Policy policy = kStrategies[1];
  bool plans = false;
  // Every battle of the run (a campaign) rather than one.
  bool everyBattle = false;
  std::string name;
  std::deque<PlannedInput> plan;
  long idleUntil = 0;
  // Battle state.
  bool battleRunning = false;
  bool reported = false;
  long closeAt = -1;
  BattleTally tally;
  // Every-battle runs: the last decided battle, until taken.
  bool resultWaiting = false;
  BattleTally result;
  // Planner: whether this battle's opening is chosen, and in a rehearsal
  // (a forked copy of the run) the pipe its result goes to and its end.
  bool planned = false;
  int rehearsalFd = -1;
  long rehearsalEnd = 0;
  std::string scratchProfile;
  // Balanced: the granny kind sent next, and how many sends since the last
  // tower (a tower is saved for after every kTowerEvery sends).
  int nextKind = 0;
  int sendsSinceTower = 0;
  int towersSeen = 0;
  std::vector<const TowerNodeButton*> unreachable;
};
AutoPlayer sAuto;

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

void Queue(long frame, std::function<void()> give, bool release = false) {
  sAuto.plan.push_back({frame, std::move(give), release});
}

void PlanKeyTap(long f, uint32_t key) {
  Queue(f, [key] { QNInputScriptKey(static_cast<u8>(key), 1); });
  Queue(f + 1, [key] { QNInputScriptKey(static_cast<u8>(key), 0); }, true);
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
  if (sAuto.policy.levelsUp && LevelUpAvailable()) {
    LevelUp(f);
    return;
  }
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
  if (TowerNodeButton* spot = FreeSpot(); spot && sAuto.sendsSinceTower >= sAuto.policy.towerEvery) {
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

void Rehearse(long f);

void Decide(long f) {
  if (gLevel->levelNumber == 0) {
    PlayTutorial(f);
    return;
  }
  if (sAuto.plans && !sAuto.planned) Rehearse(f);
  switch (sAuto.policy.strategy) {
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

// A decided battle's moves are dropped; what is held is let go, with the
// cursor parked where no end panel has a button.
void DropPlan() {
  MoveCursor(kRest);
  for (const PlannedInput& input : sAuto.plan) {
    if (input.release) input.give();
  }
  sAuto.plan.clear();
}

// --- The planner ------------------------------------------------------------
//
// Before its first move in a battle the planner forks the run once per
// opening: each copy plays the whole battle from this very frame with that
// opening, headless and silent, and writes how it went to a pipe. The run
// itself then plays the opening that went best; as the copies start from
// the same state and play on the same fixed step, it plays that game.

struct RehearsalResult {
  int won = 0;
  int grannyHp = 0;
  int kidHp = 0;
  double seconds = 0.0;
};

// Higher is better: a win over a loss, then more base health kept (stars),
// then a quicker game; among losses, the kids' base worn down furthest and
// then the longest stand.
double Score(const RehearsalResult& r) {
  if (r.won) return 1e9 + r.grannyHp * 1e5 - r.seconds;
  return -r.kidHp * 1e5 + r.seconds;
}

void SendRehearsalResult() {
  const Resources& res = gLevel->resources;
  char text[128];
  const int n = std::snprintf(text, sizeof text, "%d %d %d %.2f\n",
                              sAuto.tally.outcome == "victory" ? 1 : 0, res.grannyBaseHp,
                              res.kidBaseHp, sAuto.tally.gameSeconds);
  if (n > 0 && write(sAuto.rehearsalFd, text, static_cast<size_t>(n)) < 0) _exit(1);
  if (!sAuto.scratchProfile.empty()) unlink(sAuto.scratchProfile.c_str());
  _exit(0);
}

// In the forked copy: nothing it prints is seen, and what it wins is saved
// to a scratch file rather than the player's profile.
void BecomeRehearsal(int fd, const Policy& opening, long f) {
  const int quiet = open("/dev/null", O_WRONLY);
  if (quiet >= 0) {
    dup2(quiet, STDOUT_FILENO);
    dup2(quiet, STDERR_FILENO);
    close(quiet);
  }
  char scratch[] = "/tmp/vexmire-rehearsal-XXXXXX";
  const int scratchFd = mkstemp(scratch);
  if (scratchFd >= 0) {
    close(scratchFd);
    sAuto.scratchProfile = scratch;
  }
  gProfile.profilePath = sAuto.scratchProfile;
  sAuto.rehearsalFd = fd;
  sAuto.rehearsalEnd = f + kRehearsalFrames;
  sAuto.policy = opening;
  sAuto.planned = true;
}

bool ReadRehearsal(int fd, RehearsalResult* r) {
  std::string text;
  char buffer[128];
  ssize_t n = 0;
  while ((n = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
  return std::sscanf(text.c_str(), "%d %d %d %lf", &r->won, &r->grannyHp, &r->kidHp,
                     &r->seconds) == 4;
}

void Rehearse(long f) {
  sAuto.planned = true;
  constexpr size_t kCount = sizeof kOpenings / sizeof kOpenings[0];
  int fds[kCount];
  pid_t pids[kCount];
  std::fflush(stdout);
  std::fflush(stderr);
  for (size_t i = 0; i < kCount; ++i) {
    int ends[2];
    pids[i] = -1;
    fds[i] = -1;
    if (pipe(ends) != 0) continue;
    const pid_t pid = fork();
    if (pid == 0) {
      for (size_t j = 0; j < i; ++j) close(fds[j]);
      close(ends[0]);
      BecomeRehearsal(ends[1], kOpenings[i], f);
      return;
    }
    close(ends[1]);
    if (pid < 0) {
      close(ends[0]);
      continue;
    }
    pids[i] = pid;
    fds[i] = ends[0];
  }
  std::string line = "Autoplay plan: level=" + std::to_string(gLevel->levelNumber);
  size_t best = 0;
  double bestScore = -1e18;
  for (size_t i = 0; i < kCount; ++i) {
    RehearsalResult r;
    const bool read = fds[i] >= 0 && ReadRehearsal(fds[i], &r);
    if (fds[i] >= 0) close(fds[i]);
    if (pids[i] > 0) waitpid(pids[i], nullptr, 0);
    char part[160];
    if (read) {
      std::snprintf(part, sizeof part, " %s=%s/hp%d/kid%d/%.0fs", kOpenings[i].name,
                    r.won ? "victory" : "defeat", r.grannyHp, r.kidHp, r.seconds);
    } else {
      std::snprintf(part, sizeof part, " %s=failed", kOpenings[i].name);
    }
    line += part;
    if (read && Score(r) > bestScore) {
      bestScore = Score(r);
      best = i;
    }
  }
  sAuto.policy = kOpenings[best];
  std::printf("%s chose=%s\n", line.c_str(), kOpenings[best].name);
  std::fflush(stdout);
}

}  // namespace

bool IsAutoStrategy(const std::string& name) {
  for (const Policy& s : kStrategies) {
    if (name == s.name) return true;
  }
  return false;
}

bool AutoStrategyPlans(const std::string& name) { return name == kStrategies[kPlannerRow].name; }

void StartAutoPlayer(const std::string& strategy, AutoPlayerRun run) {
  sAuto = AutoPlayer();
  sAuto.active = true;
  sAuto.name = strategy;
  sAuto.everyBattle = run == AutoPlayerRun::kEveryBattle;
  sAuto.plans = AutoStrategyPlans(strategy);
  for (const Policy& s : kStrategies) {
    if (strategy == s.name) sAuto.policy = s;
  }
}

void AutoPlayerClickAt(long frame, float x, float y) { PlanClickAt(frame, {x, y}); }

void AutoPlayerKeyTap(long frame, uint32_t key) { PlanKeyTap(frame, key); }

bool AutoPlayerBusy(long frame) { return !sAuto.plan.empty() || frame < sAuto.idleUntil; }

bool TakeAutoBattleResult(BattleTally* out) {
  if (!sAuto.resultWaiting) return false;
  sAuto.resultWaiting = false;
  *out = sAuto.result;
  return true;
}

// An every-battle run hands the decided battle over and waits for the next.
void EndBattle(long frame) {
  sAuto.result = sAuto.tally;
  sAuto.resultWaiting = true;
  DropPlan();
  sAuto.battleRunning = false;
  sAuto.planned = false;
  sAuto.nextKind = 0;
  sAuto.sendsSinceTower = 0;
  sAuto.towersSeen = 0;
  sAuto.unreachable.clear();
  if (sAuto.plans) sAuto.policy = kStrategies[kPlannerRow];
  sAuto.idleUntil = frame + kSettleFrames;
}

bool AutoPlayerFrameEnd(long frame) {
  if (!sAuto.active) return false;
  if (sAuto.closeAt >= 0) return frame >= sAuto.closeAt;
  if (!sAuto.battleRunning) HandOver(frame);
  if (!gLevel) return false;
  if (!sAuto.battleRunning) {
    if (!OnBattleScreen() || gLevel->decided) return false;
    // A finished tutorial is only the way into level 1.
    if (sAuto.everyBattle && gLevel->levelNumber == 0 && gProfile.Tutorial_Complete) return false;
    sAuto.battleRunning = true;
    sAuto.tally.Start();
    sAuto.idleUntil = frame + kSettleFrames;
    Queue(frame, [] { MoveCursor(kRest); });
  }
  sAuto.tally.Observe();
  if (sAuto.rehearsalFd >= 0 && frame >= sAuto.rehearsalEnd) SendRehearsalResult();
  const std::string decided = Decision();
  if (!decided.empty()) {
    sAuto.tally.Finish(decided);
    if (sAuto.rehearsalFd >= 0) SendRehearsalResult();
    if (sAuto.everyBattle) {
      EndBattle(frame);
      return false;
    }
    Report();
    // One more frame lets the decision's saves and sounds finish.
    sAuto.closeAt = frame + 1;
    return false;
  }
  HandOver(frame);
  // Nothing is decided over a pause or an end panel.
  if (sAuto.plan.empty() && frame >= sAuto.idleUntil && OnBattleScreen()) {
    Decide(frame);
    HandOver(frame);
  }
  return false;
}

void StopAutoPlayer() {
  if (sAuto.rehearsalFd >= 0 && sAuto.battleRunning) SendRehearsalResult();
  if (sAuto.active && sAuto.battleRunning && !sAuto.everyBattle) Report();
  sAuto.active = false;
}
