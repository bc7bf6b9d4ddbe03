#include "framework/GameRandom.h"

namespace {
constexpr uint64_t kModulus = 2147483647ull;
constexpr uint64_t kMultiplier = 48271ull;
}  // namespace

uint32_t gRandomSeed = 1;

uint32_t SeedRandomState(uint32_t value) {
  const uint32_t state = (uint32_t)(value % kModulus);
  return state == 0 ? 1 : state;
}

uint32_t RandomStep(uint32_t* state) {
  *state = (uint32_t)(((uint64_t)*state * kMultiplier) % kModulus);
  return *state;
}

void SeedRandom(uint32_t value) { gRandomSeed = SeedRandomState(value); }

uint32_t RandomNext() { return RandomStep(&gRandomSeed); }

int RandomRange(int a, int b) { return a + (int)(RandomNext() % (uint32_t)(b - a + 1)); }
