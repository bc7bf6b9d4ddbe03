/*
 * Counts a battle from the outside by comparing the world each frame with the snapshot kept from
 * the frame before. Start resets the tally and records the starting money, base hit points and
 * soldier ids. Observe, called once per frame, works out new sends, losses, level-ups, finished
 * build spots and money from the differences. Finish sets the outcome and stars, and Line formats
 * the totals. Everything is read from gLevel, gWorld, gClock and gProfile, so Start must come
 * before the first Observe.
 */
#include "devtools/BattleTally.h"

#include <cstdio>

#include "battle/BattleButtons.h"
#include "battle/Hud.h"
#include "battle/Level.h"
#include "battle/Soldier.h"
#include "battle/Tower.h"
#include "framework/Button.h"
#include "framework/GameClock.h"
#include "framework/Profile.h"
#include "framework/World.h"
#include "framework/Profile.h"

namespace {

// Looks the kind up in the send table; a kind the table lacks counts as free.
int SendPrice(int32_t soldierType) {
  for (const SoldierSend& send : kSoldierSends) {
    if (send.soldierType == soldierType) return send.price;
  }
  return 0;
}

int TowerPrice(int32_t towerType) {
  for (const TowerChoice& choice : kTowerChoices) {
    if (choice.builds == towerType) return choice.price;
  }
  return 0;
}

// Price of the granny tower standing on a spot (0 when none is found).
int TowerPriceAt(const GameObject* spot) {
  // Matches a tower to its spot only by exactly equal coordinates, and only granny-side towers.
  for (const Tower* t : gWorld->towers) {
    if (t->side == SIDE_GRANNY && t->pos.x == spot->pos.x && t->pos.y == spot->pos.y)
      return TowerPrice(t->type);
  }
  return 0;
}

// Snapshots the ids of a soldier list so the next frame can tell which soldiers are new and which
// are gone.
template <typename Queue>
std::set<uint64_t> Ids(const Queue& q) {
  std::set<uint64_t> ids;
  for (const auto* s : q) ids.insert(s->id);
  return ids;
}

// Members of `before` missing from `now`.
int Gone(const std::set<uint64_t>& before, const std::set<uint64_t>& now) {
  // For example, before {1,2,3} and now {2,4} gives 2.
  int n = 0;
  for (uint64_t id : before) n += now.count(id) ? 0 : 1;
  return n;
}

}  // namespace

// Assigning a fresh tally also clears the private snapshots and build spots left from an earlier
// battle.
void BattleTally::Start() {
  *this = BattleTally();
  level = gLevel->levelNumber;
  waveCount = gLevel->waves.waveCount;
  lastMoney_ = gLevel->resources.money;
  lastMaxMoney_ = gLevel->resources.maxMoney;
  grannyBaseHp = gLevel->resources.grannyBaseHp;
  kidBaseHp = gLevel->resources.kidBaseHp;
  grannies_ = Ids(gWorld->grannies);
  kids_ = Ids(gWorld->kids);
}

void BattleTally::Observe() {
  const Resources& r = gLevel->resources;
  double spent = 0.0;

  const std::set<uint64_t> grannies = Ids(gWorld->grannies);
  for (const Soldier* s : gWorld->grannies) {
    if (grannies_.count(s->id)) continue;
    ++granniesSent;
    // Kinds outside sentOfKind's range still count in granniesSent but are not counted by kind.
    if (s->type >= 0 && s->type < static_cast<int32_t>(sentOfKind.size())) ++sentOfKind[s->type];
    spent += SendPrice(s->type);
  }
  const std::set<uint64_t> kids = Ids(gWorld->kids);
  // A soldier that reached the other side's base is gone too, but not lost.
  const int kidBaseHits = kidBaseHp - r.kidBaseHp;
  const int grannyBaseHits = grannyBaseHp - r.grannyBaseHp;
  // Each point the kid base lost is taken as one granny that arrived there. Example: 3 grannies
  // vanished and the kid base went from 10 to 9, so 2 are counted as lost.
  grannyLosses += Gone(grannies_, grannies) - (kidBaseHits > 0 ? kidBaseHits : 0);
  kidLosses += Gone(kids_, kids) - (grannyBaseHits > 0 ? grannyBaseHits : 0);
  grannies_ = grannies;
  kids_ = kids;
  grannyBaseHp = r.grannyBaseHp;
  kidBaseHp = r.kidBaseHp;

  // A rise in the money cap is counted as one level-up, charged at the old cap less
  // LevelUpDiscount().
  if (r.maxMoney > lastMaxMoney_) {
    ++levelUps;
    spent += lastMaxMoney_ - static_cast<float>(LevelUpDiscount());
  }
  lastMaxMoney_ = r.maxMoney;
  for (const GameObject* o : gWorld->buttons) {
    const auto* spot = dynamic_cast<const TowerNodeButton*>(o);
    // A spot is counted once, the first frame it shows BS_DONE, so a finished tower is never
    // charged twice.
    if (!spot || spot->state != BS_DONE || builtSpots_.count(spot)) continue;
    builtSpots_.insert(spot);
    spent += TowerPriceAt(spot);
  }
  towersBuilt = static_cast<int>(builtSpots_.size());

  moneySpent += spent;
  // Income is the money change with this frame's spending added back. Example: money 100 to 80
  // with 50 spent gives 30 earned; a net loss is not recorded.
  const double gained = static_cast<double>(r.money) - lastMoney_ + spent;
  if (gained > 0.0) moneyEarned += gained;
  lastMoney_ = r.money;

  const WaveSchedule& w = gLevel->waves;
  // A wave under way, or all waves sent, counts as reached. Example: currentWave 2 while active
  // gives 3.
  waveReached = w.currentWave + ((w.waveActive || w.allWavesSent) ? 1 : 0);
  if (gClock) gameSeconds = gClock->stateTime;
}

void BattleTally::Finish(const std::string& how) {
  outcome = how;
  // The tutorial, level 0, and any non-victory get no stars; otherwise the profile's last award is
  // used.
  stars = (how == "victory" && level > 0) ? gProfile.lastStars : 0;
}

std::string BattleTally::Line(const std::string& strategy) const {
  // snprintf cuts the line at 511 characters if it grows longer.
  char text[512];
  std::snprintf(text, sizeof text,
                "level=%d strategy=%s outcome=%s stars=%d time=%.1f wave=%d/%d "
                "granny_losses=%d kid_losses=%d earned=%.0f spent=%.0f towers=%d sent=%d "
                "level_ups=%d granny_hp=%d kid_hp=%d",
                level, strategy.c_str(), outcome.c_str(), stars, gameSeconds, waveReached,
                waveCount, grannyLosses, kidLosses, moneyEarned, moneySpent, towersBuilt,
                granniesSent, levelUps, grannyBaseHp, kidBaseHp);
  return text;
}
