#include "devtools/Campaign.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "QNGameStateMgr.h"
#include "battle/Level.h"
#include "devtools/AutoPlayer.h"
#include "devtools/BattleTally.h"
#include "framework/Button.h"
#include "framework/GameClock.h"
#include "framework/KeyCodes.h"
#include "framework/Overlay.h"
#include "framework/Profile.h"
#include "framework/ScreenLayout.h"
#include "framework/Screens.h"
#include "framework/World.h"
#include "frontend/Shop.h"

namespace {

constexpr int kLevelCount = 10;
// A battle still undecided after this much game time ends the campaign.
constexpr double kBattleLimitSeconds = 40.0 * 60.0;
// Where the shop's step buttons stand (Shop.cpp) and its back button.
constexpr float kShopStepY[3] = {0.0f, kShopStep1Y, kShopStep2Y};
// Splash: any click skips it; the main menu's play button.
constexpr float kPlayX = kPlayButtonX, kPlayY = kMainMenuRowY;

// Upgrade kinds in the shop's key order (ShopColumnOfKind).
const char* const kUpgradeNames[kShopColumnCount] = {
    "money_rate", "shooter", "tank", "speed", "saboteur",
    "slow",       "bruiser", "stun", "heal",  "buff"};

struct Purchase {
  int kind;
  int step;
};

struct Campaign {
  bool active = false;
  bool over = false;
  std::string strategy;
  int lastLevel = kLevelCount;
  // The profile slot's button, once chosen (its x on the player select).
  bool slotChosen = false;
  float slotX = 0.0f;
  // Plays of each level, losses at the level being opened, replays.
  std::array<int, kLevelCount + 1> plays{};
  std::array<int, kLevelCount + 1> losses{};
  std::array<int, kLevelCount + 1> replays{};
  int replaysQueued = 0;
  // The level being opened when the last battle began.
  int frontier = 1;
  // Sends of each granny kind over the whole campaign.
  std::array<int, 9> sent{};
  // The battle whose shop visit is under way (its line waits for it).
  bool lineWaiting = false;
  BattleTally battle;
  int attempt = 0;
  int gained = 0;
  // Stars the profile had been awarded after the last battle.
  int awarded = 0;
  int starsInHand = 0;
  bool shopDue = false;
  bool pendingBuy = false;
  Purchase bought{};
  std::vector<std::string> visitBuys;
  std::vector<std::string> allBuys;
  int battles = 0;
  double seconds = 0.0;
  // The frame under way (the frames run, once the run has ended).
  long frame = 0;
};
Campaign sRun;

// --- Finding the screens' buttons ---------------------------------------------

Button* FindButton(const std::vector<GameObject*>& objects, int32_t type) {
  for (GameObject* o : objects) {
    auto* b = dynamic_cast<Button*>(o);
    if (b && b->type == type && b->visible) return b;
  }
  return nullptr;
}

void Click(long frame, const GameObject* o) { AutoPlayerClickAt(frame, o->pos.x, o->pos.y); }

// --- Lines --------------------------------------------------------------------

std::string Joined(const std::vector<std::string>& words) {
  if (words.empty()) return "none";
  std::string out;
  for (const std::string& w : words) out += (out.empty() ? "" : ",") + w;
  return out;
}

int LevelsWon() { return gProfile.Levels_Complete; }

void Finish(const std::string& outcome, int stuckAt) {
  if (sRun.over) return;
  sRun.over = true;
  std::printf(
      "Campaign result: strategy=%s outcome=%s levels_won=%d stuck_at=%d battles=%d "
      "stars=%d stars_left=%d upgrades=%s time=%.1f frames=%ld\n",
      sRun.strategy.c_str(), outcome.c_str(), LevelsWon(), stuckAt, sRun.battles,
      gProfile.Stars_Awarded, gProfile.Stars_Collected, Joined(sRun.allBuys).c_str(),
      sRun.seconds, sRun.frame);
  std::fflush(stdout);
}

void PrintBattleLine() {
  if (!sRun.lineWaiting) return;
  sRun.lineWaiting = false;
  const BattleTally& b = sRun.battle;
  std::printf(
      "Campaign battle: n=%d level=%d attempt=%d outcome=%s stars=%d gained=%d "
      "stars_in_hand=%d bought=%s stars_left=%d time=%.1f campaign_time=%.1f\n",
      sRun.battles, b.level, sRun.attempt, b.outcome.c_str(), b.stars, sRun.gained,
      sRun.starsInHand, Joined(sRun.visitBuys).c_str(), gProfile.Stars_Collected, b.gameSeconds,
      sRun.seconds);
  std::fflush(stdout);
  sRun.visitBuys.clear();
}

// --- What to play next ----------------------------------------------------------

int Frontier() { return std::min(gProfile.Levels_Complete + 1, sRun.lastLevel); }

// A won level below the frontier still short of three stars and of its
// replays, the lowest first; 0 when there is none.
int ReplayLevel() {
  for (int n = 1; n < Frontier(); ++n) {
    if (gProfile.Level_Stars.at(static_cast<size_t>(n - 1)) < 3 &&
        sRun.replays[static_cast<size_t>(n)] < kReplaysPerLevel)
      return n;
  }
  return 0;
}

int NextLevel() {
  if (!gProfile.Tutorial_Complete) return 0;
  if (sRun.replaysQueued > 0) {
    if (const int n = ReplayLevel()) return n;
    sRun.replaysQueued = 0;
  }
  return Frontier();
}

// Takes in a decided battle; false when the campaign is over.
bool RecordBattle(const BattleTally& t) {
  const size_t level = static_cast<size_t>(t.level);
  // A win has already moved the frontier on.
  const int frontier = sRun.frontier;
  sRun.frontier = Frontier();
  ++sRun.battles;
  sRun.attempt = ++sRun.plays.at(level);
  sRun.seconds += t.gameSeconds;
  for (size_t k = 0; k < sRun.sent.size(); ++k) sRun.sent[k] += t.sentOfKind[k];
  sRun.battle = t;
  sRun.gained = gProfile.Stars_Awarded - sRun.awarded;
  sRun.awarded = gProfile.Stars_Awarded;
  sRun.starsInHand = gProfile.Stars_Collected;
  sRun.lineWaiting = true;
  const bool won = t.outcome == "victory";
  if (t.level == 0) {
    PrintBattleLine();
    return true;
  }
  if (t.level < frontier) ++sRun.replays[level];
  if (won && t.level >= sRun.lastLevel) {
    PrintBattleLine();
    Finish("complete", 0);
    return false;
  }
  if (!won && t.level >= frontier) {
    if (++sRun.losses[level] >= kAttemptsPerLevel) {
      PrintBattleLine();
      Finish("stuck", t.level);
      return false;
    }
    sRun.replaysQueued = kReplaysPerLoss;
  } else if (t.level < frontier && sRun.replaysQueued > 0) {
    --sRun.replaysQueued;
  }
  sRun.shopDue = true;
  return true;
}

// --- The shop ------------------------------------------------------------------

int StepsBought(int kind) { return gProfile.*(ShopColumnOfKind(kind)->level); }

// The buying rule's list, best first.
std::vector<Purchase> Wishes() {
  std::vector<int> kinds;
  for (int k = 1; k < kShopColumnCount; ++k) {
    if (sRun.sent[static_cast<size_t>(k - 1)] > 0) kinds.push_back(k);
  }
  std::stable_sort(kinds.begin(), kinds.end(), [](int a, int b) {
    return sRun.sent[static_cast<size_t>(a - 1)] > sRun.sent[static_cast<size_t>(b - 1)];
  });
  kinds.insert(kinds.begin(), 0);
  std::vector<Purchase> wishes;
  for (int step = 1; step <= 2; ++step) {
    for (int k : kinds) wishes.push_back({k, step});
  }
  return wishes;
}

bool NextPurchase(Purchase* out) {
  for (const Purchase& p : Wishes()) {
    if (StepsBought(p.kind) == p.step - 1 && gProfile.Stars_Collected >= kShopStepPrice[p.step]) {
      *out = p;
      return true;
    }
  }
  return false;
}

void Shop(long frame) {
  if (sRun.pendingBuy) {
    sRun.pendingBuy = false;
    const Purchase p = sRun.bought;
    if (StepsBought(p.kind) != p.step) {
      std::printf("Campaign: the shop did not sell %s step %d\n", kUpgradeNames[p.kind], p.step);
      Finish("error", 0);
      return;
    }
    const std::string name = std::string(kUpgradeNames[p.kind]) + std::to_string(p.step);
    sRun.visitBuys.push_back(name);
    sRun.allBuys.push_back(name);
  }
  Purchase p;
  if (sRun.shopDue && NextPurchase(&p)) {
    sRun.pendingBuy = true;
    sRun.bought = p;
    AutoPlayerClickAt(frame, ShopColumnOfKind(p.kind)->x, kShopStepY[p.step]);
    return;
  }
  sRun.shopDue = false;
  PrintBattleLine();
  if (Button* back = FindButton(gWorld->buttons, OT_BACK_BUTTON)) Click(frame, back);
}

// --- The other screens ------------------------------------------------------------

void PlayerSelect(long frame) {
  if (!sRun.slotChosen) {
    // The leftmost empty slot: the campaign never touches a saved profile.
    Button* empty = nullptr;
    for (GameObject* o : gWorld->buttons) {
      auto* b = dynamic_cast<Button*>(o);
      if (b && b->type == OT_PLAYER_BUTTON_0 && (!empty || b->pos.x < empty->pos.x)) empty = b;
    }
    if (!empty) {
      std::printf("Campaign: no empty profile slot to start a new profile in\n");
      Finish("error", 0);
      return;
    }
    sRun.slotChosen = true;
    sRun.slotX = empty->pos.x;
    Click(frame, empty);
    return;
  }
  for (GameObject* o : gWorld->buttons) {
    auto* b = dynamic_cast<Button*>(o);
    if (b && b->pos.x == sRun.slotX && b->type > OT_PLAYER_BUTTON_0) {
      Click(frame, b);
      return;
    }
  }
}

void LevelSelect(long frame) {
  if (sRun.shopDue) {
    if (Button* shop = FindButton(gWorld->buttons, OT_SHOP_BUTTON)) Click(frame, shop);
    return;
  }
  const int level = NextLevel();
  // The first level's button opens the tutorial until that is done.
  const int32_t type = OT_LEVEL_BUTTON_1 + std::max(level, 1) - 1;
  if (Button* b = FindButton(gWorld->buttons, type)) {
    Click(frame, b);
    return;
  }
  std::printf("Campaign: level %d has no button on the level select\n", level);
  Finish("error", 0);
}

// The panel over a decided battle: straight on to the shop.
void EndPanel(long frame) {
  if (Button* shop = FindButton(gWorld->overlayObjects, OT_END_GAME_0)) Click(frame, shop);
}

bool BattleOverTime() {
  return gLevel && !gLevel->decided && gQNGameStateCurr <= GS_LEVEL_10 && gClock &&
         gClock->stateTime > kBattleLimitSeconds;
}

void PlayFrame(long frame) {
  BattleTally t;
  if (TakeAutoBattleResult(&t) && !RecordBattle(t)) return;
  if (BattleOverTime()) {
    Finish("stuck", gLevel->levelNumber);
    return;
  }
  if (AutoPlayerBusy(frame)) return;
  switch (gQNGameStateCurr) {
    case GS_SPLASH_1:
    case GS_SPLASH_2: AutoPlayerClickAt(frame, 0.0f, 0.0f); break;
    case GS_MAIN_MENU: AutoPlayerClickAt(frame, kPlayX, kPlayY); break;
    case GS_PLAYER_SELECT: PlayerSelect(frame); break;
    case GS_LEVEL_SELECT: LevelSelect(frame); break;
    case GS_SHOP: Shop(frame); break;
    case GS_DEFEAT:
    case GS_VICTORY: AutoPlayerKeyTap(frame, kKeyEnter); break;
    case GS_OVERLAY:
      if (gOverlay->kind == OVK_VICTORY || gOverlay->kind == OVK_DEFEAT) EndPanel(frame);
      break;
    default: break;
  }
}

}  // namespace

void StartCampaign(const std::string& strategy, int lastLevel) {
  sRun = Campaign();
  sRun.active = true;
  sRun.strategy = strategy;
  sRun.lastLevel = lastLevel;
}

bool CampaignFrameEnd(long frame) {
  if (!sRun.active || sRun.over) return false;
  sRun.frame = frame;
  PlayFrame(frame);
  return sRun.over;
}

void StopCampaign(long framesRun) {
  if (!sRun.active || sRun.over) return;
  sRun.frame = framesRun;
  PrintBattleLine();
  Finish("unfinished", 0);
}
