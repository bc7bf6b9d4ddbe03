// Scalar helpers and the 2D vector type of the engine.
//
// Everything is single precision. Vector results come back through the first
// argument and may alias any input (each result component only reads the
// same components of the inputs), except where noted.
#ifndef QN_MATH_H
#define QN_MATH_H

#include "QNTypes.h"

QN_C_BEGIN

typedef struct QNVec2 {
  f32 x;
  f32 y;
} QNVec2;

// Angle conversion. The two constants are not exact reciprocals, so a round
// trip of 180 degrees gives 180.00002.
f32 QNDegToRad(f32 x);
f32 QNRadToDeg(f32 x);

// Trigonometry on radians: evaluated in double, rounded back to float.
f32 QNSin(f32 x);
f32 QNCos(f32 x);
f32 QNTan(f32 x);
f32 QNASin(f32 x);
f32 QNACos(f32 x);
f32 QNATan(f32 x);

// 1 for a non-zero power of two.
s32 QNIsPowOf2(u32 x);
// Smallest power of two strictly above x: 8 gives 16, 0 gives 1, and
// anything from 2^31 up wraps to 0.
u32 QNNextPowOf2(u32 x);
// floor(log2 x) for x >= 1, 0 for x = 0.
u32 QNLogBase2(u32 x);

// The lower bound is tested first. NaN passes through unchanged.
f32 QNClamp(f32 x, f32 lo, f32 hi);
// Adds or subtracts one period (hi - lo) once; no modulo.
f32 QNWrap(f32 x, f32 lo, f32 hi);
// Ties return b from QNMin and a from QNMax (visible with +0 / -0).
f32 QNMin(f32 a, f32 b);
f32 QNMax(f32 a, f32 b);
// 1 when lo <= x <= hi.
s32 QNInRange(f32 x, f32 lo, f32 hi);

void QNVec2Zero(QNVec2* pResult);
void QNVec2Set(QNVec2* pResult, f32 x, f32 y);
void QNVec2Neg(QNVec2* pResult, const QNVec2* pVec0);
void QNVec2Add(QNVec2* pResult, const QNVec2* pVec0, const QNVec2* pVec1);
void QNVec2Sub(QNVec2* pResult, const QNVec2* pVec0, const QNVec2* pVec1);
// No zero-length guard: a zero vector gives non-finite components.
void QNVec2Normalize(QNVec2* pResult, const QNVec2* pVec0);
void QNVec2Scale(QNVec2* pResult, const QNVec2* pVec0, f32 s);
// s * a + b
void QNVec2ScaleAdd(QNVec2* pResult, const QNVec2* pVec0, const QNVec2* pVec1, f32 s);
// s * a - b
void QNVec2ScaleSub(QNVec2* pResult, const QNVec2* pVec0, const QNVec2* pVec1, f32 s);
// Projection of a onto the direction of b.
void QNVec2Project(QNVec2* pResult, const QNVec2* pVec0, const QNVec2* pVec1);
// Part of a perpendicular to b; pResult may be either input.
void QNVec2ProjectPerp(QNVec2* pResult, const QNVec2* pVec0, const QNVec2* pVec1);
// (b - a) * t + a; t is not clamped.
void QNVec2Lerp(QNVec2* pResult, const QNVec2* pVec0, const QNVec2* pVec1, f32 t);
f32 QNVec2Length(const QNVec2* pVec0);
f32 QNVec2SquareLength(const QNVec2* pVec0);
f32 QNVec2Distance(const QNVec2* pVec0, const QNVec2* pVec1);
f32 QNVec2SquareDistance(const QNVec2* pVec0, const QNVec2* pVec1);
f32 QNVec2DotProduct(const QNVec2* pVec0, const QNVec2* pVec1);
// z of the 3D cross product: positive when b is counter-clockwise of a.
f32 QNVec2CrossProductMag(const QNVec2* pVec0, const QNVec2* pVec1);
void QNVec2FromAngle(QNVec2* pResult, f32 angle);
s32 QNVec2Test(s32 a, s32 b);

QN_C_END

#endif
