/*
 * Two path tables, relative to the folder the sound is read from, indexed by track and by sound
 * id: kMusicFiles holds the two music tracks, kSoundFiles the 85 effects. Each path has no leading
 * '/', so it follows AudioSystem's resourceRoot, which ends in '/'. The comment after each effect
 * is its id, that is, its index in the table. The id constants in SoundIds.h must name these same
 * positions. Inserting, removing or reordering an entry moves every later id to a different file.
 */
#include "audio/SoundIds.h"

// The position here is the track number that StartMusic, FadeOutMusic and the per-track arrays
// musicChannels and musicFade are indexed by. Track 0 is grannys_lament and track 1 is the full
// battle theme.
const char* const kMusicFiles[MUSIC_COUNT] = {
    "Music/grannys_lament.ogg",
    "Music/battle_of_the_vexmire_full.ogg",
};

// The ids fall in runs that callers address by range. The base-hit laughs are 12..16 and the
// rumbles 17..19, and PlayBaseHitLaugh and PlayBaseHitRumble take those ranges. The wave cheers
// are 20..22. Most fighters and towers have attack and hit files side by side, and many come as
// numbered takes (…1, …2) in adjacent ids; the sound's own generator picks a pair's take. Some
// have a single file, for example clown_kid_hit1 at 53 and the three big_bob sounds at 62..64.
const char* const kSoundFiles[SOUND_COUNT] = {
    "SFX/Level/Stingers/victory_stinger.ogg",  // 0
    "SFX/Level/Stingers/defeat_stinger.ogg",  // 1
    "SFX/General/UI/button_hover.ogg",  // 2
    "SFX/General/UI/button_click.ogg",  // 3
    "SFX/Level/UI/button_invalid.ogg",  // 4
    "SFX/Level/UI/grandma_button_spawn.ogg",  // 5
    "SFX/Level/UI/level_button_up.ogg",  // 6
    "SFX/Level/UI/tower_node_select.ogg",  // 7
    "SFX/Level/UI/tower_node_deselect.ogg",  // 8
    "SFX/Level/Environmentals/tower_construct.ogg",  // 9
    "SFX/Level/Environmentals/tower_fire.ogg",  // 10
    "SFX/Level/Environmentals/tower_destroy.ogg",  // 11
    "SFX/Level/Environmentals/grandma_base_hit_laugh1.ogg",  // 12
    "SFX/Level/Environmentals/grandma_base_hit_laugh2.ogg",  // 13
    "SFX/Level/Environmentals/grandma_base_hit_laugh3.ogg",  // 14
    "SFX/Level/Environmentals/grandma_base_hit_laugh4.ogg",  // 15
    "SFX/Level/Environmentals/grandma_base_hit_laugh5.ogg",  // 16
    "SFX/Level/Environmentals/grandma_base_hit_rumble1.ogg",  // 17
    "SFX/Level/Environmentals/grandma_base_hit_rumble2.ogg",  // 18
    "SFX/Level/Environmentals/grandma_base_hit_rumble3.ogg",  // 19
    "SFX/Level/Environmentals/wave_spawn_cheer1.ogg",  // 20
    "SFX/Level/Environmentals/wave_spawn_cheer2.ogg",  // 21
    "SFX/Level/Environmentals/wave_spawn_cheer3.ogg",  // 22
    "SFX/Level/General/attack_slow.ogg",  // 23
    "SFX/Level/General/attack_poison.ogg",  // 24
    "SFX/Level/Grandma/grandma_faint_poof1.ogg",  // 25
    "SFX/Level/Grandma/grandma_faint_poof2.ogg",  // 26
    "SFX/Level/Grandma/cookie_grandma_attack1.ogg",  // 27
    "SFX/Level/Grandma/cookie_grandma_attack2.ogg",  // 28
    "SFX/Level/Grandma/cookie_grandma_hit1.ogg",  // 29
    "SFX/Level/Grandma/cookie_grandma_hit2.ogg",  // 30
    "SFX/Level/Grandma/gangsta_grandma_hit1.ogg",  // 31
    "SFX/Level/Grandma/gangsta_grandma_hit2.ogg",  // 32
    "SFX/Level/Grandma/ninja_grandma_attack1.ogg",  // 33
    "SFX/Level/Grandma/ninja_grandma_attack2.ogg",  // 34
    "SFX/Level/Grandma/ninja_grandma_hit1.ogg",  // 35
    "SFX/Level/Grandma/ninja_grandma_hit2.ogg",  // 36
    "SFX/Level/Grandma/cat_grandma_attack1.ogg",  // 37
    "SFX/Level/Grandma/cat_grandma_attack2.ogg",  // 38
    "SFX/Level/Grandma/cat_grandma_hit1.ogg",  // 39
    "SFX/Level/Grandma/cat_grandma_hit2.ogg",  // 40
    "SFX/Level/Grandma/kungfu_grandma_attack1.ogg",  // 41
    "SFX/Level/Grandma/kungfu_grandma_attack2.ogg",  // 42
    "SFX/Level/Grandma/kungfu_grandma_hit1.ogg",  // 43
    "SFX/Level/Grandma/kungfu_grandma_hit2.ogg",  // 44
    "SFX/Level/Grandma/sassy_grandma_attack1.ogg",  // 45
    "SFX/Level/Grandma/sassy_grandma_attack2.ogg",  // 46
    "SFX/Level/Grandma/sassy_grandma_hit1.ogg",  // 47
    "SFX/Level/Grandma/sassy_grandma_hit2.ogg",  // 48
    "SFX/Level/Kid/kid_faint_poof1.ogg",  // 49
    "SFX/Level/Kid/kid_faint_poof2.ogg",  // 50
    "SFX/Level/Kid/clown_kid_attack1.ogg",  // 51
    "SFX/Level/Kid/clown_kid_attack2.ogg",  // 52
    "SFX/Level/Kid/clown_kid_hit1.ogg",  // 53
    "SFX/Level/Kid/nerd_kid_attack1.ogg",  // 54
    "SFX/Level/Kid/nerd_kid_attack2.ogg",  // 55
    "SFX/Level/Kid/nerd_kid_hit1.ogg",  // 56
    "SFX/Level/Kid/nerd_kid_hit2.ogg",  // 57
    "SFX/Level/Kid/bully_kid_attack1.ogg",  // 58
    "SFX/Level/Kid/bully_kid_attack2.ogg",  // 59
    "SFX/Level/Kid/bully_kid_hit1.ogg",  // 60
    "SFX/Level/Kid/bully_kid_hit2.ogg",  // 61
    "SFX/Level/Kid/big_bob_spawn.ogg",  // 62
    "SFX/Level/Kid/big_bob_attack.ogg",  // 63
    "SFX/Level/Kid/big_bob_hit.ogg",  // 64
    "SFX/Level/Grandma/oven_tower_attack.ogg",  // 65
    "SFX/Level/Grandma/oven_tower_hit.ogg",  // 66
    "SFX/Level/Grandma/dentures_tower_attack.ogg",  // 67
    "SFX/Level/Grandma/dentures_tower_hit.ogg",  // 68
    "SFX/Level/Grandma/veggies_tower_attack.ogg",  // 69
    "SFX/Level/Grandma/veggies_tower_hit.ogg",  // 70
    "SFX/Level/Grandma/puppies_tower_attack.ogg",  // 71
    "SFX/Level/Grandma/puppies_tower_hit.ogg",  // 72
    "SFX/Level/Grandma/cake_tower_attack.ogg",  // 73
    "SFX/Level/Grandma/cake_tower_hit.ogg",  // 74
    "SFX/Level/Kid/slingshot_tower_attack.ogg",  // 75
    "SFX/Level/Kid/slingshot_tower_hit.ogg",  // 76
    "SFX/Level/Kid/pillow_tower_attack.ogg",  // 77
    "SFX/Level/Kid/pillow_tower_hit.ogg",  // 78
    "SFX/Level/Kid/whoopee_tower_attack.ogg",  // 79
    "SFX/Level/Kid/whoopee_tower_hit.ogg",  // 80
    "SFX/Level/Kid/mud_tower_attack.ogg",  // 81
    "SFX/Level/Kid/mud_tower_hit.ogg",  // 82
    "SFX/Level/Kid/car_tower_attack.ogg",  // 83
    "SFX/Level/Kid/car_tower_hit.ogg",  // 84
};
