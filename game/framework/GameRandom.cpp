/*
 * All game draws share the one state gRandomSeed, and RandomRange folds each draw into [a, b].
 */
#include "framework/GameRandom.h"

#include "QNRandom.h"

uint32_t gRandomSeed = 1;

void SeedRandom(uint32_t value) { QNRandomSeed(&gRandomSeed, value); }

uint32_t RandomNext() { return QNRandomNext(&gRandomSeed); }

int RandomRange(int a, int b) { return a + (int)(RandomNext() % (uint32_t)(b - a + 1)); }
