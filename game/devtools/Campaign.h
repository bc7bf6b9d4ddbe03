// --campaign STRATEGY: the built-in player plays the whole game as a player
// would, from a new profile: splash, main menu, an empty profile slot, the
// tutorial, then the levels in order, each battle played by the autoplayer
// (AutoPlayer.h) with the given strategy, every step taken through the
// screens' own buttons and keys.
//
// After every battle it goes to the shop and spends its stars by one rule:
// the money rate first, then the first step of each granny kind in the
// order of how often it has sent that kind so far (kinds never sent are not
// bought), then the second steps in the same order; each time the first
// upgrade on that list it can afford, until it can afford none.
//
// A lost level is tried again up to kAttemptsPerLevel times in all. After
// each loss it first replays up to kReplaysPerLoss earlier levels that are
// short of three stars (the lowest such level first, each earlier level at
// most kReplaysPerLevel times in the campaign), shopping after each. The
// campaign ends when the last level (10, or --campaign-until) is won, or
// stuck when a level has used up its attempts.
//
// It prints "Campaign battle: ..." once a battle's shop visit is over and
// "Campaign result: ..." at the end (also when the run ends first).
#ifndef VEXMIRE_CAMPAIGN_H
#define VEXMIRE_CAMPAIGN_H

#include <string>

inline constexpr int kAttemptsPerLevel = 3;
inline constexpr int kReplaysPerLoss = 2;
inline constexpr int kReplaysPerLevel = 2;

void StartCampaign(const std::string& strategy, int lastLevel);
// At the end of every frame, after the autoplayer's turn. True once, when
// the campaign is over and the run is to end.
bool CampaignFrameEnd(long frame);
// Prints the result of a campaign the run ended (after framesRun frames)
// before it was over.
void StopCampaign(long framesRun);

#endif
