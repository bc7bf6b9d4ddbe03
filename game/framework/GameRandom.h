// The game's own random sequence, drawn by the camera and the battle: the
// engine's generator (QNRandom.h) on the one state gRandomSeed. The sound
// keeps a state of its own, so what plays never moves the game's draws.
#ifndef GAME_RANDOM_H
#define GAME_RANDOM_H

#include <cstdint>

extern uint32_t gRandomSeed;

// Seeds from any value (the game uses clock()); a value that reduces to 0
// starts the generator at 1, because 0 would be a fixed point.
void SeedRandom(uint32_t value);

// Advances the generator and returns the new state.
uint32_t RandomNext();

// An integer in [a, b]: a + Next mod (b - a + 1).
int RandomRange(int a, int b);

#endif
