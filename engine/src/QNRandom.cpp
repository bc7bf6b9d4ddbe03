/*
 * Seeds and steps a caller-held state; the 64-bit product keeps state times 48271 from overflowing
 * before the modulus.
 */
#include "QNRandom.h"

namespace {
constexpr u64 kModulus = 2147483647ull;
constexpr u64 kMultiplier = 48271ull;
}  // namespace

void QNRandomSeed(u32* pState, u32 value) {
  const u32 state = (u32)(value % kModulus);
  *pState = state == 0 ? 1 : state;
}

u32 QNRandomNext(u32* pState) {
  *pState = (u32)(((u64)*pState * kMultiplier) % kModulus);
  return *pState;
}
