// Scalar helpers, QNVec2 and QNMtx33: exact single-precision results where
// the engine fixes them, and the aliasing rules of the result pointers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "QNMath.h"
#include "QNMtx33.h"

namespace {

// Quiet NaN for the NaN pass-through checks.
const f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Raw bits, so checks can tell -0 from 0 and one ulp from another.
u32 Bits(f32 v) {
  u32 b;
  std::memcpy(&b, &v, sizeof(b));
  return b;
}

QNVec2 V(f32 x, f32 y) { return QNVec2{x, y}; }

// Arguments are rows: a, b, c fill m[0].
QNMtx33 M(f32 a, f32 b, f32 c, f32 d, f32 e, f32 f, f32 g, f32 h, f32 i) {
  return QNMtx33{{{a, b, c}, {d, e, f}, {g, h, i}}};
}

void ExpectMtxNear(const QNMtx33& a, const QNMtx33& b, f32 tol) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(a.m[i][j], b.m[i][j], tol) << "at " << i << "," << j;
}

void ExpectMtxBitEqual(const QNMtx33& a, const QNMtx33& b) {
  // Compares bytes, so 0 and -0 count as different.
  EXPECT_EQ(0, std::memcmp(&a, &b, sizeof(a)));
}

// ------------------------------------------------------------------ scalars

TEST(MathScalar, AngleConstantsAreTheEnginesSinglePrecisionOnes) {
  // 1 degree converts to exactly the float of pi / 180.
  EXPECT_EQ(Bits(static_cast<f32>(M_PI / 180.0)), Bits(QNDegToRad(1.0f)));
  // One ulp above the float nearest to 180/pi.
  EXPECT_EQ(Bits(std::nextafter(static_cast<f32>(180.0 / M_PI), 100.0f)), Bits(QNRadToDeg(1.0f)));
  // The two constants are not reciprocals: the round trip drifts.
  EXPECT_EQ(180.00002f, QNRadToDeg(QNDegToRad(180.0f)));
  EXPECT_NE(180.0f, QNRadToDeg(QNDegToRad(180.0f)));
}

TEST(MathScalar, PowerOfTwoHelpers) {
  struct Case {
    u32 x;
    s32 isPow;
    u32 next;
    u32 log;
  };
  // 0 is no power of two but its next power is 1. A power's next is the one above (8 gives 16).
  // Past 0x80000000 the next wraps to 0. The log rounds down (5 gives 2).
  const Case cases[] = {
      {0, 0, 1, 0},           {1, 1, 2, 0},          {2, 1, 4, 1},
      {5, 0, 8, 2},           {6, 0, 8, 2},          {8, 1, 16, 3},
      {9, 0, 16, 3},          {64, 1, 128, 6},       {0x7FFFFFFFu, 0, 0x80000000u, 30},
      {0x80000000u, 1, 0, 31}, {0xFFFFFFFFu, 0, 0, 31},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(c.isPow, QNIsPowOf2(c.x));
    EXPECT_EQ(c.next, QNNextPowOf2(c.x));
    EXPECT_EQ(c.log, QNLogBase2(c.x));
  }
}

TEST(MathScalar, ClampWrapAndRange) {
  struct Case {
    f32 x, lo, hi, clamp, wrap;
    s32 inRange;
  };
  // Wrap moves x by one period hi - lo once: 5 in [0, 1] gives 4, 25 in [0, 10] gives 15, and -3
  // with lo 2, hi 1 gives -3 + (1 - 2) = -4.
  const Case cases[] = {
      {5, 0, 1, 1, 4, 0},
      {-5, 0, 1, 0, -4, 0},
      {1, 0, 1, 1, 1, 1},     // ends belong to the range
      {0, 0, 1, 0, 0, 1},
      {-1, 0, 10, 0, 9, 0},
      {25, 0, 10, 10, 15, 0},  // one period only, no modulo
      {10, 0, 10, 10, 10, 1},
      {0.5f, 0, 1, 0.5f, 0.5f, 1},
      {-3, 2, 1, 2, -4, 0},  // lo > hi: the lower test wins
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << " in [" << c.lo << ", " << c.hi << "]");
    EXPECT_EQ(c.clamp, QNClamp(c.x, c.lo, c.hi));
    EXPECT_EQ(c.wrap, QNWrap(c.x, c.lo, c.hi));
    EXPECT_EQ(c.inRange, QNInRange(c.x, c.lo, c.hi));
  }

  // NaN fails every ordered comparison and passes through.
  EXPECT_TRUE(std::isnan(QNClamp(kNaN, 0, 1)));
  EXPECT_TRUE(std::isnan(QNWrap(kNaN, 0, 1)));
  EXPECT_EQ(0, QNInRange(kNaN, 0, 1));
}

TEST(MathScalar, MinMaxTiesPickTheDocumentedArgument) {
  EXPECT_EQ(1.0f, QNMin(1.0f, 2.0f));
  EXPECT_EQ(1.0f, QNMin(2.0f, 1.0f));
  EXPECT_EQ(2.0f, QNMax(1.0f, 2.0f));
  EXPECT_EQ(2.0f, QNMax(2.0f, 1.0f));
  // Equal values: QNMin gives the second, QNMax the first.
  EXPECT_EQ(Bits(-0.0f), Bits(QNMin(0.0f, -0.0f)));
  EXPECT_EQ(Bits(0.0f), Bits(QNMin(-0.0f, 0.0f)));
  EXPECT_EQ(Bits(0.0f), Bits(QNMax(0.0f, -0.0f)));
  EXPECT_EQ(Bits(-0.0f), Bits(QNMax(-0.0f, 0.0f)));
}

TEST(MathScalar, TrigonometryWrappers) {
  const f32 x = 0.5f;
  // Expected values are the functions at 0.5.
  EXPECT_FLOAT_EQ(0.47942554f, QNSin(x));
  EXPECT_FLOAT_EQ(0.87758256f, QNCos(x));
  EXPECT_FLOAT_EQ(0.54630249f, QNTan(x));
  EXPECT_FLOAT_EQ(0.52359878f, QNASin(x));
  EXPECT_FLOAT_EQ(1.04719755f, QNACos(x));
  EXPECT_FLOAT_EQ(0.46364761f, QNATan(x));
}

// ------------------------------------------------------------------ QNVec2

TEST(MathVec2, NegFlipsTheSignBitOfZero) {
  QNVec2 v = V(0.0f, -2.0f), r;
  // Negating 0 gives -0.
  QNVec2Neg(&r, &v);
  EXPECT_EQ(Bits(-0.0f), Bits(r.x));
  EXPECT_EQ(2.0f, r.y);
}

TEST(MathVec2, ResultMayAliasTheInputs) {
  QNVec2 v = V(1.5f, -2.0f);
  // Result and both inputs are one vector: (1.5, -2) doubled.
  QNVec2Add(&v, &v, &v);
  EXPECT_EQ(3.0f, v.x);
  EXPECT_EQ(-4.0f, v.y);

  QNVec2 a = V(1, 2), b = V(10, 20);
  QNVec2ScaleAdd(&b, &a, &b, 3.0f);  // 3a + b
  EXPECT_EQ(13.0f, b.x);
  EXPECT_EQ(26.0f, b.y);
  b = V(10, 20);
  QNVec2ScaleSub(&a, &a, &b, 3.0f);  // 3a - b
  EXPECT_EQ(-7.0f, a.x);
  EXPECT_EQ(-14.0f, a.y);

  QNVec2 n = V(3, 4);
  // Result and input are one vector.
  QNVec2Normalize(&n, &n);
  EXPECT_FLOAT_EQ(0.6f, n.x);
  EXPECT_FLOAT_EQ(0.8f, n.y);
}

TEST(MathVec2, ProjectionSplitsAVectorAlongAndAcross) {
  // (3, 4) against (2, 0): along is (3, 0) and across is (0, 4), and they sum to a.
  QNVec2 a = V(3, 4), b = V(2, 0), along, across;
  QNVec2Project(&along, &a, &b);
  QNVec2ProjectPerp(&across, &a, &b);
  EXPECT_FLOAT_EQ(3.0f, along.x);
  EXPECT_FLOAT_EQ(0.0f, along.y);
  EXPECT_FLOAT_EQ(0.0f, across.x);
  EXPECT_FLOAT_EQ(4.0f, across.y);

  // The result may be either input.
  QNVec2 d = V(0, -5);
  // The result is also b: (3, 4) across (0, -5) is (3, 0).
  QNVec2ProjectPerp(&d, &a, &d);
  EXPECT_FLOAT_EQ(3.0f, d.x);
  EXPECT_FLOAT_EQ(0.0f, d.y);
  QNVec2 self = a;
  // The result is also a.
  QNVec2ProjectPerp(&self, &self, &b);
  EXPECT_FLOAT_EQ(0.0f, self.x);
  EXPECT_FLOAT_EQ(4.0f, self.y);
}

TEST(MathVec2, ProductsLengthsAndDistances) {
  QNVec2 x = V(1, 0), y = V(0, 1), a = V(3, 4), b = V(-1, 1);
  // The z of the 2D cross product: x by y is +1, y by x is -1.
  EXPECT_EQ(1.0f, QNVec2CrossProductMag(&x, &y));
  EXPECT_EQ(-1.0f, QNVec2CrossProductMag(&y, &x));
  // (3, 4) . (-1, 1) = -3 + 4 = 1.
  EXPECT_EQ(1.0f, QNVec2DotProduct(&a, &b));
  EXPECT_EQ(5.0f, QNVec2Length(&a));
  EXPECT_EQ(25.0f, QNVec2SquareLength(&a));
  // (3, 4) - (-1, 1) = (4, 3), length 5.
  EXPECT_EQ(5.0f, QNVec2Distance(&a, &b));
  EXPECT_EQ(25.0f, QNVec2SquareDistance(&a, &b));
}

TEST(MathVec2, LerpIsNotClampedAndFromAngleIsUnitCircle) {
  QNVec2 a = V(0, 10), b = V(10, 20), r;
  QNVec2Lerp(&r, &a, &b, 0.25f);
  EXPECT_EQ(2.5f, r.x);
  EXPECT_EQ(12.5f, r.y);
  // t = 2 goes beyond b along the line: (0, 10) + 2 * (10, 10).
  QNVec2Lerp(&r, &a, &b, 2.0f);
  EXPECT_EQ(20.0f, r.x);
  EXPECT_EQ(30.0f, r.y);

  // The angle gives (cos, sin): a quarter turn is (0, 1).
  QNVec2FromAngle(&r, static_cast<f32>(M_PI / 2));
  EXPECT_NEAR(0.0f, r.x, 1e-6f);
  EXPECT_EQ(1.0f, r.y);
}

TEST(MathVec2, NormalizingZeroGivesNonFinite) {
  QNVec2 z = V(0, 0), r;
  // A zero vector has no guard; the division gives non-finite components.
  QNVec2Normalize(&r, &z);
  EXPECT_FALSE(std::isfinite(r.x));
  EXPECT_FALSE(std::isfinite(r.y));
}

// ----------------------------------------------------------------- QNMtx33

TEST(MathMtx33, InverseRejectsNearSingularMatrices) {
  struct Case {
    f32 det;
    bool inverts;
  };
  // Diagonal matrices whose determinant is the third element.
  const Case cases[] = {{0.0f, false}, {0.000009f, false}, {-0.000009f, false},
                        {0.0001f, true}, {-0.0001f, true},  {4.0f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.det);
    // Diagonal, so its determinant is c.det.
    QNMtx33 a = M(1, 0, 0, 0, 1, 0, 0, 0, c.det);
    // r is filled with 7s so a rejected inverse can be seen to leave it untouched.
    QNMtx33 r = M(7, 7, 7, 7, 7, 7, 7, 7, 7);
    const QNMtx33 before = r;
    f32 ret = QNMtx33Inverse(&r, &a);
    if (c.inverts) {
      // On success the determinant is returned; on rejection 0 is returned and r keeps its
      // contents.
      EXPECT_EQ(c.det, ret);
      EXPECT_FLOAT_EQ(1.0f / c.det, r.m[2][2]);
    } else {
      EXPECT_EQ(0.0f, ret);
      ExpectMtxBitEqual(before, r);
    }
  }
}

TEST(MathMtx33, InverseUndoesAnAffineTransformEvenInPlace) {
  QNMtx33 s, rot, t, a, tmp;
  QNMtx33Scale(&s, 2.0f, 0.5f);
  QNMtx33Rot(&rot, 0.7f);
  QNMtx33Trans(&t, 30.0f, -12.0f);
  QNMtx33Concat(&tmp, &rot, &s);
  // a = translation * rotation * scale, so the scale acts first.
  QNMtx33Concat(&a, &t, &tmp);

  QNMtx33 inv, inPlace = a, prod, id;
  f32 det = QNMtx33Inverse(&inv, &a);
  EXPECT_FLOAT_EQ(QNMtx33Determinant(&a), det);
  EXPECT_FLOAT_EQ(1.0f, det);  // rotation and scale 2 * 0.5
  // The inverse written over its own input is bit-equal to the separate one.
  EXPECT_EQ(det, QNMtx33Inverse(&inPlace, &inPlace));
  ExpectMtxBitEqual(inv, inPlace);

  QNMtx33Concat(&prod, &a, &inv);
  QNMtx33Identity(&id);
  // a times its inverse is the identity to within 1e-5.
  ExpectMtxNear(id, prod, 1e-5f);
}

TEST(MathMtx33, InvTransposeOfSingularTransposesTheOldResult) {
  // Row 1 is twice row 0, so the determinant is 0.
  QNMtx33 singular = M(1, 2, 3, 2, 4, 6, 0, 0, 1);
  QNMtx33 r = M(1, 2, 3, 4, 5, 6, 7, 8, 9);
  QNMtx33InvTranspose(&r, &singular);
  // With a singular input the result holds the transpose of what r held before.
  ExpectMtxBitEqual(M(1, 4, 7, 2, 5, 8, 3, 6, 9), r);

  QNMtx33 a = M(2, 0, 5, 0, 4, 6, 0, 0, 1), inv, expect;
  QNMtx33InvTranspose(&r, &a);
  QNMtx33Inverse(&inv, &a);
  QNMtx33Transpose(&expect, &inv);
  // For an invertible input the result is bit-equal to the transpose of the inverse.
  ExpectMtxBitEqual(expect, r);
}

TEST(MathMtx33, TransposeInPlaceAndCopy) {
  QNMtx33 a = M(1, 2, 3, 4, 5, 6, 7, 8, 9), r;
  QNMtx33Transpose(&r, &a);
  ExpectMtxBitEqual(M(1, 4, 7, 2, 5, 8, 3, 6, 9), r);
  // In place gives the same result as the copy.
  QNMtx33Transpose(&a, &a);
  ExpectMtxBitEqual(r, a);
}

TEST(MathMtx33, ConcatAppliesTheRightOperandFirstAndAllowsAliasing) {
  QNMtx33 t, rot, r;
  QNMtx33Trans(&t, 5.0f, 0.0f);
  QNMtx33Rot(&rot, static_cast<f32>(M_PI / 2));
  // r = t * rot: (1, 0) first turns to (0, 1), then moves to (5, 1).
  QNMtx33Concat(&r, &t, &rot);
  QNVec2 p = V(1, 0);
  QNMtx33MultVec(&p, &r, &p);
  EXPECT_NEAR(5.0f, p.x, 1e-6f);
  EXPECT_NEAR(1.0f, p.y, 1e-6f);

  const QNMtx33 a = M(1, 2, 3, 4, 5, 6, 7, 8, 9), b = M(-1, 0.5f, 2, 3, -4, 1, 0, 2, -3);
  QNMtx33 separate, left = a, right = b;
  QNMtx33Concat(&separate, &a, &b);
  QNMtx33Concat(&left, &left, &b);
  QNMtx33Concat(&right, &a, &right);
  // Result aliasing either operand gives the same bits as a separate result.
  ExpectMtxBitEqual(separate, left);
  ExpectMtxBitEqual(separate, right);
  // Row 0 of a times column 2 of b: 1*2 + 2*1 + 3*(-3) = -5.
  EXPECT_EQ(1 * 2 + 2 * 1 + 3 * -3, separate.m[0][2]);
}

TEST(MathMtx33, RotationDirectionAndTheFourDecimalPi) {
  QNMtx33 rot;
  QNMtx33Rot(&rot, static_cast<f32>(M_PI / 2));
  QNVec2 p = V(1, 0);
  QNMtx33MultVec(&p, &rot, &p);
  EXPECT_NEAR(0.0f, p.x, 1e-6f);
  EXPECT_FLOAT_EQ(1.0f, p.y);

  QNMtx33 deg, byPi, byShortPi;
  QNMtx33RotDeg(&deg, 180.0f);
  QNMtx33Rot(&byPi, static_cast<f32>(M_PI));
  QNMtx33Rot(&byShortPi, 180.0f * 3.1415f / 180.0f);
  // RotDeg converts with pi taken as 3.1415: its 180 degrees match Rot of 180 * 3.1415 / 180 bit
  // for bit and differ from Rot of M_PI.
  ExpectMtxBitEqual(byShortPi, deg);
  EXPECT_NE(Bits(byPi.m[1][0]), Bits(deg.m[1][0]));
  EXPECT_NEAR(9.2896e-5f, deg.m[1][0], 1e-8f);  // sin(3.1415)
}

TEST(MathMtx33, ApplyHelpersEqualPremultiplication) {
  QNMtx33 rot, t, s, expect, r;
  QNMtx33Rot(&rot, 0.3f);
  // A translation column is added so the apply helpers are checked on a general affine matrix.
  rot.m[0][2] = 4.0f;
  rot.m[1][2] = -2.0f;

  QNMtx33Trans(&t, 3.0f, 7.0f);
  QNMtx33Concat(&expect, &t, &rot);
  // TransApply(r, m, x, y) must equal Trans(x, y) * m exactly, and likewise in place.
  QNMtx33TransApply(&r, &rot, 3.0f, 7.0f);
  ExpectMtxNear(expect, r, 0.0f);
  QNMtx33 inPlace = rot;
  QNMtx33TransApply(&inPlace, &inPlace, 3.0f, 7.0f);
  ExpectMtxBitEqual(r, inPlace);

  QNMtx33Scale(&s, 2.0f, -3.0f);
  QNMtx33Concat(&expect, &s, &rot);
  // ScaleApply(r, m, x, y) must equal Scale(x, y) * m exactly, and likewise in place.
  QNMtx33ScaleApply(&r, &rot, 2.0f, -3.0f);
  ExpectMtxNear(expect, r, 0.0f);
  inPlace = rot;
  QNMtx33ScaleApply(&inPlace, &inPlace, 2.0f, -3.0f);
  ExpectMtxBitEqual(r, inPlace);
}

TEST(MathMtx33, RowAndColumnAccess) {
  QNMtx33 r = M(9, 9, 9, 9, 9, 9, 9, 9, 9);
  QNVec2 v = V(4, 5), out;
  // SetCol writes x and y into rows 0 and 1; the third entry becomes 1 in column 2 and 0 in
  // columns 0 and 1.
  QNMtx33SetCol(&r, 2, &v);
  EXPECT_EQ(4.0f, r.m[0][2]);
  EXPECT_EQ(5.0f, r.m[1][2]);
  EXPECT_EQ(1.0f, r.m[2][2]);
  QNMtx33SetCol(&r, 0, &v);
  EXPECT_EQ(0.0f, r.m[2][0]);
  // SetRow does the same across a row: row 1 becomes (4, 5, 0), while row 2 keeps its last entry
  // 1.
  QNMtx33SetRow(&r, 1, &v);
  ExpectMtxBitEqual(M(4, 9, 4, 4, 5, 0, 0, 9, 1), r);
  QNMtx33SetRow(&r, 2, &v);
  EXPECT_EQ(1.0f, r.m[2][2]);

  QNMtx33 a = M(1, 2, 3, 4, 5, 6, 7, 8, 9);
  // Column 1 of a is (2, 5); row 2 is (7, 8).
  QNMtx33GetCol(&out, &a, 1);
  EXPECT_EQ(2.0f, out.x);
  EXPECT_EQ(5.0f, out.y);
  QNMtx33GetRow(&out, &a, 2);
  EXPECT_EQ(7.0f, out.x);
  EXPECT_EQ(8.0f, out.y);
}

TEST(MathMtx33, PointsMoveButDirectionsIgnoreTranslation) {
  QNMtx33 a;
  QNMtx33Scale(&a, 2.0f, 3.0f);
  // Scale (2, 3) with translation (10, 20).
  a.m[0][2] = 10.0f;
  a.m[1][2] = 20.0f;

  QNVec2 in[3] = {V(1, 1), V(-2, 0), V(0, 4)};
  QNVec2 pts[3], dirs[3];
  QNMtx33MultVecArray(pts, &a, in, 3);
  // The SR forms leave out the translation: (1, 1) goes to (2, 3) as a direction and to (12, 23)
  // as a point.
  QNMtx33MultVecArraySR(dirs, &a, in, 3);
  const QNVec2 expectPts[3] = {V(12, 23), V(6, 20), V(10, 32)};
  const QNVec2 expectDirs[3] = {V(2, 3), V(-4, 0), V(0, 12)};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(expectPts[i].x, pts[i].x);
    EXPECT_EQ(expectPts[i].y, pts[i].y);
    EXPECT_EQ(expectDirs[i].x, dirs[i].x);
    EXPECT_EQ(expectDirs[i].y, dirs[i].y);
  }

  // In place: each element reads its input before writing.
  QNMtx33MultVecArray(in, &a, in, 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(expectPts[i].x, in[i].x);
    EXPECT_EQ(expectPts[i].y, in[i].y);
  }
  QNMtx33 t;
  QNMtx33Trans(&t, 8.0f, 9.0f);
  QNVec2 d = V(1, 2);
  // Under a pure translation a direction is unchanged.
  QNMtx33MultVecSR(&d, &t, &d);
  EXPECT_EQ(1.0f, d.x);
  EXPECT_EQ(2.0f, d.y);
}

TEST(MathMtx33, OrthogonalizeLeavesTheResultAlone) {
  QNMtx33 a = M(2, 1, 0, 1, 2, 0, 0, 0, 1), r = M(1, 2, 3, 4, 5, 6, 7, 8, 9);
  const QNMtx33 before = r;
  // The result matrix keeps its contents bit for bit.
  QNMtx33Orthogonalize(&r, &a);
  ExpectMtxBitEqual(before, r);
}

}  // namespace
