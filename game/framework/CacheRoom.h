// Whether the caches kept between runs (the GL driver's own shader cache and
// the renderer's linked programs) can be written in the player's cache
// folder. The software GL driver maps its cache file into memory, and a
// write the full disk cannot take kills it with SIGBUS, at start-up, inside
// the driver: with no room, the game turns both caches off for the run
// before GL starts, and says so once.
#ifndef VEXMIRE_CACHE_ROOM_H
#define VEXMIRE_CACHE_ROOM_H

#include <cstdint>
#include <string>

// Free space below which the caches stay off: the driver's index alone
// takes over a megabyte.
constexpr uint64_t kCacheRoomBytes = 8u << 20;

// "" when folder (or, while it does not exist yet, the nearest folder above
// it) can be written and has kCacheRoomBytes free; else what is wrong with
// it, to follow its name ("is full (12 KiB free)", "cannot be written
// (Permission denied)").
std::string CacheFolderProblem(const std::string& folder);

// Turns the GL driver's disk cache off for this run (a value the player
// set is kept). Before the GL context starts, or it has no effect.
void TurnDriverCacheOff();

#endif
