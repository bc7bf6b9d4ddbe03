// The two music tracks, composed in code.
#pragma once

#include "dsp.h"

namespace sfx {

// The battle track loops from kBattleLoopStart up to kBattleLoopEnd (PCM
// samples); the part before is the intro. The rendered track runs a little
// past the loop end with the loop's own continuation.
constexpr size_t kBattleLoopStart = 4490846;
constexpr size_t kBattleLoopEnd = 8981694;
constexpr size_t kBattleTail = 22050;

// Menu track: its last sample flows into its first.
Stereo MenuMusic();
Stereo BattleMusic();

}  // namespace sfx
