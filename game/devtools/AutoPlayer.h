// --autoplay STRATEGY: a built-in player for one battle, a test and design
// tool. It plays through the same controls as a person: each frame it reads
// the battle (money, buttons, build spots, the camera) and, when it has
// nothing under way, picks its next move and queues that move's key presses,
// cursor moves and clicks through the engine's script hooks, exactly as a
// driver script would. It never changes the battle itself.
//
// Strategies (one short rule list each, AutoPlayer.cpp):
//   cheapest    sends only the cheapest granny, whenever it can
//   balanced    levels up its money, builds a tower on every build spot
//               (mixing the kinds a spot offers) and sends every unlocked
//               kind in turn
//   aggressive  saves for the strongest unlocked granny and sends it
//   planner     before its first move, rehearses a handful of openings
//               (variants of the two above) in forked copies of the run,
//               each playing the whole battle headless from that frame,
//               and plays the one that went best (headless runs only)
// The tutorial (level 0) is played the one way it can be: through its pages.
//
// When the battle is decided the run prints "Autoplay result: " with the
// tally (BattleTally.h) and ends; a run that ends first prints it as
// unfinished.
#ifndef VEXMIRE_AUTO_PLAYER_H
#define VEXMIRE_AUTO_PLAYER_H

#include <cstdint>
#include <string>

#include "devtools/BattleTally.h"

// The strategy names, comma separated, for messages.
extern const char* const kAutoStrategyNames;
bool IsAutoStrategy(const std::string& name);

// The strategy that rehearses in forked copies of the run.
bool AutoStrategyPlans(const std::string& name);

enum class AutoPlayerRun {
  kOneBattle,    // reports the battle and ends the run
  kEveryBattle,  // hands each decided battle over (TakeAutoBattleResult)
};
void StartAutoPlayer(const std::string& strategy, AutoPlayerRun run = AutoPlayerRun::kOneBattle);
// At the end of every frame, before the frame number moves on (the same
// moment script events of this frame are handed over). True when the run is
// to end now: a one-battle run's battle has been reported.
bool AutoPlayerFrameEnd(long frame);
// Every-battle runs: the battle last decided, once; false when none waits.
bool TakeAutoBattleResult(BattleTally* out);
// Menu moves for the screens between battles, queued with the battle's
// own: a click at a place in view units, a key tap; busy while any is
// under way.
void AutoPlayerClickAt(long frame, float x, float y);
void AutoPlayerKeyTap(long frame, uint32_t key);
bool AutoPlayerBusy(long frame);
// Prints the result if the battle ended undecided.
void StopAutoPlayer();

#endif
