#include "framework/GameRandom.h"

namespace {
constexpr uint64_t kModulus = 2147483647ull;
constexpr uint64_t kMultiplier = 48271ull;
}  // namespace

uint32_t gRandomSeed = 1;

void SeedRandom(uint32_t value) {
  gRandomSeed = (uint32_t)(value % kModulus);
  if (gRandomSeed == 0) gRandomSeed = 1;
}

uint32_t RandomNext() {
  gRandomSeed = (uint32_t)(((uint64_t)gRandomSeed * kMultiplier) % kModulus);
  return gRandomSeed;
}

int RandomRange(int a, int b) { return a + (int)(RandomNext() % (uint32_t)(b - a + 1)); }
