/*
 * Implements the scalar helpers and the QNVec2 operations declared in QNMath.h. Trigonometry and
 * square roots go through the double-precision C library and round back to float, and the bit
 * helpers work on unsigned 32-bit values. Projection builds on QNVec2Normalize, QNVec2DotProduct,
 * QNVec2Scale and QNVec2Sub, so a zero-length direction behaves as it does in QNVec2Normalize.
 */
#include "QNMath.h"

#include <math.h>

// Single-precision constants of the engine: pi/180 and one ulp above the
// float nearest to 180/pi.
#define QN_DEG_TO_RAD 0.017453292f
#define QN_RAD_TO_DEG 57.295784f

f32 QNDegToRad(f32 x) { return x * QN_DEG_TO_RAD; }
f32 QNRadToDeg(f32 x) { return x * QN_RAD_TO_DEG; }

f32 QNSin(f32 x) { return (f32)sin((f64)x); }
f32 QNCos(f32 x) { return (f32)cos((f64)x); }
f32 QNTan(f32 x) { return (f32)tan((f64)x); }
f32 QNASin(f32 x) { return (f32)asin((f64)x); }
f32 QNACos(f32 x) { return (f32)acos((f64)x); }
f32 QNATan(f32 x) { return (f32)atan((f64)x); }

// x & (x - 1) clears the lowest set bit, so it is zero only when exactly one bit was set; 0 is
// excluded separately because 0 & 0xFFFFFFFF is also zero.
s32 QNIsPowOf2(u32 x) { return (x != 0 && (x & (x - 1)) == 0) ? 1 : 0; }

// Worked through: 5 (101b) smears to 7 (111b) and returns 8; 8 (1000b) smears to 15 and returns
// 16; 0 stays 0 and returns 1.
u32 QNNextPowOf2(u32 x) {
  // Smear the top bit downwards, then step past it. There is deliberately no
  // "x - 1" first: a power of two moves up to the next one.
  x |= x >> 1;
  x |= x >> 2;
  x |= x >> 4;
  x |= x >> 8;
  x |= x >> 16;
  return x + 1;
}

// Counts the shifts that empty x after halving it: 8 halves to 4, and 4 >> 0, 4 >> 1 and 4 >> 2
// are non-zero, so n ends at 3; 1 and 0 both halve to 0 and return 0.
u32 QNLogBase2(u32 x) {
  x >>= 1;
  u32 n = 0;
  // x < 2^31 here, so n stops at 31 at the latest.
  while ((x >> n) != 0) ++n;
  return n;
}

f32 QNClamp(f32 x, f32 lo, f32 hi) {
  if (x < lo) return lo;
  if (x > hi) return hi;
  return x;
}

// With lo 0 and hi 360, -30 becomes 330 but 750 becomes 390, which is still above hi; x exactly at
// lo or hi is returned unchanged.
f32 QNWrap(f32 x, f32 lo, f32 hi) {
  if (x < lo) return x + (hi - lo);
  if (x > hi) return x - (hi - lo);
  return x;
}

f32 QNMin(f32 a, f32 b) { return (a < b) ? a : b; }
f32 QNMax(f32 a, f32 b) { return (a < b) ? b : a; }

s32 QNInRange(f32 x, f32 lo, f32 hi) { return (lo <= x && x <= hi) ? 1 : 0; }

void QNVec2Zero(QNVec2* pResult) {
  pResult->x = 0.0f;
  pResult->y = 0.0f;
}

void QNVec2Set(QNVec2* pResult, f32 x, f32 y) {
  pResult->x = x;
  pResult->y = y;
}

void QNVec2Neg(QNVec2* pResult, const QNVec2* pVec0) {
  pResult->x = -pVec0->x;
  pResult->y = -pVec0->y;
}

void QNVec2Add(QNVec2* pResult, const QNVec2* pVec0, const QNVec2* pVec1) {
  pResult->x = pVec0->x + pVec1->x;
  pResult->y = pVec0->y + pVec1->y;
}

void QNVec2Sub(QNVec2* pResult, const QNVec2* pVec0, const QNVec2* pVec1) {
  pResult->x = pVec0->x - pVec1->x;
  pResult->y = pVec0->y - pVec1->y;
}

void QNVec2Normalize(QNVec2* pResult, const QNVec2* pVec0) {
  f32 len = QNVec2Length(pVec0);
  f32 k = 1.0f / len;
  pResult->x = k * pVec0->x;
  pResult->y = k * pVec0->y;
}

void QNVec2Scale(QNVec2* pResult, const QNVec2* pVec0, f32 s) {
  pResult->x = s * pVec0->x;
  pResult->y = s * pVec0->y;
}

void QNVec2ScaleAdd(QNVec2* pResult, const QNVec2* pVec0, const QNVec2* pVec1, f32 s) {
  pResult->x = s * pVec0->x + pVec1->x;
  pResult->y = s * pVec0->y + pVec1->y;
}

void QNVec2ScaleSub(QNVec2* pResult, const QNVec2* pVec0, const QNVec2* pVec1, f32 s) {
  pResult->x = s * pVec0->x - pVec1->x;
  pResult->y = s * pVec0->y - pVec1->y;
}

// The unit direction n goes into a local before pResult is written, so pResult may be either
// input. Example: a = (3, 4) and b = (2, 0) give n = (1, 0), d = 3 and the result (3, 0).
void QNVec2Project(QNVec2* pResult, const QNVec2* pVec0, const QNVec2* pVec1) {
  QNVec2 n;
  QNVec2Normalize(&n, pVec1);
  f32 d = QNVec2DotProduct(pVec0, &n);
  QNVec2Scale(pResult, &n, d);
}

void QNVec2ProjectPerp(QNVec2* pResult, const QNVec2* pVec0, const QNVec2* pVec1) {
  // The projection goes to a temporary so that pResult may also be pVec0
  // (projecting straight into it would turn the answer into zero).
  QNVec2 along;
  QNVec2Project(&along, pVec0, pVec1);
  // With a = (3, 4) and b = (2, 0), the projection (3, 0) is subtracted, leaving (0, 4).
  QNVec2Sub(pResult, pVec0, &along);
}

void QNVec2Lerp(QNVec2* pResult, const QNVec2* pVec0, const QNVec2* pVec1, f32 t) {
  pResult->x = (pVec1->x - pVec0->x) * t + pVec0->x;
  pResult->y = (pVec1->y - pVec0->y) * t + pVec0->y;
}

// The squares are summed in float; only the square root runs in double.
f32 QNVec2Length(const QNVec2* pVec0) {
  return (f32)sqrt((f64)QNVec2SquareLength(pVec0));
}

f32 QNVec2SquareLength(const QNVec2* pVec0) {
  return pVec0->x * pVec0->x + pVec0->y * pVec0->y;
}

f32 QNVec2Distance(const QNVec2* pVec0, const QNVec2* pVec1) {
  return (f32)sqrt((f64)QNVec2SquareDistance(pVec0, pVec1));
}

f32 QNVec2SquareDistance(const QNVec2* pVec0, const QNVec2* pVec1) {
  f32 dx = pVec0->x - pVec1->x;
  f32 dy = pVec0->y - pVec1->y;
  return dx * dx + dy * dy;
}

f32 QNVec2DotProduct(const QNVec2* pVec0, const QNVec2* pVec1) {
  return pVec0->x * pVec1->x + pVec0->y * pVec1->y;
}

// Example: a = (1, 0) and b = (0, 1) give 1 * 1 - 0 * 0 = 1, and swapping them gives -1.
f32 QNVec2CrossProductMag(const QNVec2* pVec0, const QNVec2* pVec1) {
  return pVec0->x * pVec1->y - pVec1->x * pVec0->y;
}

// The angle is in radians: 0 gives (1, 0), and pi/2 gives about (0, 1); the result has unit length
// up to rounding.
void QNVec2FromAngle(QNVec2* pResult, f32 angle) {
  pResult->x = QNCos(angle);
  pResult->y = QNSin(angle);
}

s32 QNVec2Test(s32 a, s32 b) {
  // Wraps instead of overflowing.
  return (s32)((u32)a + (u32)b);
}
