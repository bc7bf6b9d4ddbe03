// A small deterministic random generator on a state the caller keeps: the
// minimal-standard multiplicative congruential generator (48271, mod
// 2^31 - 1). Each user owns its state, so one user's draws never move
// another's. A state is always in 1 .. 2147483646.
#ifndef QN_RANDOM_H
#define QN_RANDOM_H

#include "QNTypes.h"

QN_C_BEGIN

// Stores the state seeded from any value through pState: value mod
// 2^31 - 1, or 1 where that is 0 (0 would be a fixed point).
void QNRandomSeed(u32* pState, u32 value);

// Advances the state and returns the new one.
u32 QNRandomNext(u32* pState);

QN_C_END

#endif
