// The game's own random generator: a minimal-standard multiplicative
// congruential generator (48271, mod 2^31 - 1) shared by the camera, the
// audio and the battle. Its state is always in 1 .. 2147483646.
#ifndef GAME_RANDOM_H
#define GAME_RANDOM_H

#include <cstdint>

extern uint32_t gRandomSeed;

// Seeds from any value (the game uses clock()); a value that reduces to 0
// starts the generator at 1, because 0 would be a fixed point.
void SeedRandom(uint32_t value);

// Advances the generator and returns the new state.
uint32_t RandomNext();

// The same generator on a state of its own (the sound keeps one, so that
// what plays never moves the game's draws): SeedRandomState normalises a
// seed as SeedRandom does, RandomStep advances and returns the new state.
uint32_t SeedRandomState(uint32_t value);
uint32_t RandomStep(uint32_t* state);

// An integer in [a, b]: a + Next mod (b - a + 1).
int RandomRange(int a, int b);

#endif
