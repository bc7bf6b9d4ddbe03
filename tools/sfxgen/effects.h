// One recipe per effect sound: `take` tells the two takes of a pair apart.
#pragma once

#include "dsp.h"

namespace sfx {

#define VEX_MUSIC(path, recipe)
#define VEX_SFX(id, path, recipe, take) Mono recipe(int take_, Rng& rng);
#include "sound_list.def"
#undef VEX_MUSIC
#undef VEX_SFX

}  // namespace sfx
