// What the autoplayer reports about a battle it played: read from the
// battle once a frame, never written to it.
#ifndef VEXMIRE_BATTLE_TALLY_H
#define VEXMIRE_BATTLE_TALLY_H

#include <array>
#include <cstdint>
#include <set>
#include <string>

struct BattleTally {
  int level = -1;
  // "victory", "defeat", or "unfinished" while the battle goes on.
  std::string outcome = "unfinished";
  int stars = 0;
  double gameSeconds = 0.0;
  int waveReached = 0;
  int waveCount = 0;
  int grannyLosses = 0;
  int kidLosses = 0;
  int grannyBaseHp = 0;
  int kidBaseHp = 0;
  double moneyEarned = 0.0;
  double moneySpent = 0.0;
  int towersBuilt = 0;
  int granniesSent = 0;
  // Sends by granny kind (OT_GRANNY_SHOOTER .. OT_GRANNY_BUFF).
  std::array<int, 9> sentOfKind{};
  int levelUps = 0;

  // Starts counting the battle now running.
  void Start();
  // One frame of the battle: sends, purchases, losses, money.
  void Observe();
  // Once the battle is decided (or the run ends): outcome and stars.
  void Finish(const std::string& how);

  // One line of key=value pairs (after "Autoplay result: ").
  std::string Line(const std::string& strategy) const;

 private:
  std::set<uint64_t> grannies_, kids_;
  std::set<const void*> builtSpots_;
  float lastMoney_ = 0.0f;
  float lastMaxMoney_ = 0.0f;
};

#endif
