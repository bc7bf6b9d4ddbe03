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
// The tutorial (level 0) is played the one way it can be: through its pages.
//
// When the battle is decided the run prints "Autoplay result: " with the
// tally (BattleTally.h) and ends; a run that ends first prints it as
// unfinished.
#ifndef VEXMIRE_AUTO_PLAYER_H
#define VEXMIRE_AUTO_PLAYER_H

#include <string>

// The strategy names, comma separated, for messages.
extern const char* const kAutoStrategyNames;
bool IsAutoStrategy(const std::string& name);

void StartAutoPlayer(const std::string& strategy);
// At the end of every frame, before the frame number moves on (the same
// moment script events of this frame are handed over).
void AutoPlayerFrameEnd(long frame);
// Prints the result if the battle ended undecided.
void StopAutoPlayer();

#endif
