// Vector4, Point4 and Matrix4: operators, the tolerance of the comparisons,
// and the builders the renderer uses for its projection and view.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "QNMath4.h"

namespace {

// Single-precision half turn, used by the rotation tests.
const f32 kHalfPi = static_cast<f32>(M_PI / 2);

// Expected values come first. The tolerance defaults to 0, so checks are exact unless a test
// passes one.
void ExpectVec(const Vector4& v, f32 x, f32 y, f32 z, f32 w, f32 tol = 0.0f) {
  EXPECT_NEAR(x, v.x, tol);
  EXPECT_NEAR(y, v.y, tol);
  EXPECT_NEAR(z, v.z, tol);
  EXPECT_NEAR(w, v.w, tol);
}

// Same as ExpectVec for Point4.
void ExpectPoint(const Point4& p, f32 x, f32 y, f32 z, f32 w, f32 tol = 0.0f) {
  EXPECT_NEAR(x, p.x, tol);
  EXPECT_NEAR(y, p.y, tol);
  EXPECT_NEAR(z, p.z, tol);
  EXPECT_NEAR(w, p.w, tol);
}

// Element by element, naming the row and column that fails.
void ExpectMatrixNear(const Matrix4& a, const Matrix4& b, f32 tol) {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_NEAR(a.m[i][j], b.m[i][j], tol) << "at " << i << "," << j;
}

// stdout is flushed before the capture is read so text still in the C stream buffer reaches it.
std::string Captured() {
  fflush(stdout);
  return testing::internal::GetCapturedStdout();
}

// ----------------------------------------------------------------- Vector4

TEST(Math4Vector, DefaultsAndArithmetic) {
  // A default Vector4 is all zeros; a default Point4 has w = 1.
  ExpectVec(Vector4(), 0, 0, 0, 0);
  ExpectPoint(Point4(), 0, 0, 0, 1);

  Vector4 a(1, 2, 3, 4), b(0.5f, -1, 2, 1);
  ExpectVec(-a, -1, -2, -3, -4);
  ExpectVec(a + b, 1.5f, 1, 5, 5);
  ExpectVec(a - b, 0.5f, 3, 1, 3);
  ExpectVec(a * 2.0f, 2, 4, 6, 8);

  // Compound operators return the object, so they chain: (a + b) - a leaves b.
  Vector4 c = a;
  (c += b) -= a;
  ExpectVec(c, 0.5f, -1, 2, 1);
  (c *= 4.0f) /= 2.0f;
  ExpectVec(c, 1, -2, 4, 2);
  // Zero clears all four components of a vector, w included.
  c.Zero();
  ExpectVec(c, 0, 0, 0, 0);
}

TEST(Math4Vector, DivisionMultipliesByTheReciprocal) {
  // 5 / 3 and 5 * (1 / 3) round differently in single precision.
  const f32 third = 1.0f / 3.0f;
  // The premise is asserted first; without it the checks below could not tell the two methods
  // apart.
  ASSERT_NE(5.0f / 3.0f, 5.0f * third);
  Vector4 v(5, 5, 5, 5);
  // Each quotient is bit-equal to 5 * (1 / 3), so the divisor is inverted once and multiplied in.
  ExpectVec(v / 3.0f, 5.0f * third, 5.0f * third, 5.0f * third, 5.0f * third);
  v /= 3.0f;
  EXPECT_EQ(5.0f * third, v.x);

  Matrix4 m(5, 0, 0, 0, 0, 5, 0, 0, 0, 0, 5, 0, 0, 0, 0, 5);
  // Matrix4 division and /= follow the same reciprocal rule.
  EXPECT_EQ(5.0f * third, (m / 3.0f).m[0][0]);
  m /= 3.0f;
  EXPECT_EQ(5.0f * third, m.m[3][3]);
}

TEST(Math4Vector, DotIgnoresWButLengthCountsIt) {
  Vector4 a(1, 2, 3, 4), ones(1, 1, 1, 1);
  // 1 + 2 + 3 = 6; w would add 4 more.
  EXPECT_EQ(6.0f, a.Dot(ones));
  Vector4 v(3, 0, 0, 4);
  // sqrt(3 * 3 + 4 * 4) = 5, so Length includes w.
  EXPECT_EQ(5.0f, v.Length());
  EXPECT_EQ(25.0f, v.LengthSq());
  v.Normalize();
  // Normalize divides w as well: (3, 0, 0, 4) / 5.
  ExpectVec(v, 0.6f, 0, 0, 0.8f);

  // Shorter than the tolerance: left alone.
  Vector4 tiny(0.000001f, 0, 0, 0);
  // Length 1e-6 lies below the tolerance, so the vector keeps its values.
  tiny.Normalize();
  ExpectVec(tiny, 0.000001f, 0, 0, 0);
}

TEST(Math4Vector, CrossIsRightHandedWithZeroW) {
  // Inputs carry w = 7, yet each cross product comes out with w = 0.
  Vector4 x(1, 0, 0, 7), y(0, 1, 0, 7);
  ExpectVec(x.Cross(y), 0, 0, 1, 0);
  ExpectVec(y.Cross(x), 0, 0, -1, 0);
  // (2*6 - 3*5, 3*4 - 1*6, 1*5 - 2*4) = (-3, 6, -3).
  ExpectVec(Vector4(1, 2, 3, 0).Cross(Vector4(4, 5, 6, 0)), -3, 6, -3, 0);
}

TEST(Math4Vector, ComparisonsUseTheTolerance) {
  struct Case {
    f32 other;
    bool equal;
  };
  // Differences of about 9e-6 compare equal and 2e-5 do not, so the tolerance lies between; NaN
  // never compares equal.
  const Case cases[] = {{1.0f, true}, {1.000009f, true}, {0.999991f, true},
                        {1.00002f, false}, {0.99998f, false}, {NAN, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.other);
    for (int k = 0; k < 4; ++k) {  // the difference may sit in any component
      f32 v[4] = {1, 1, 1, 1};
      v[k] = c.other;
      EXPECT_EQ(c.equal, Vector4(1, 1, 1, 1) == Vector4(v[0], v[1], v[2], v[3]));
      EXPECT_EQ(!c.equal, Vector4(1, 1, 1, 1) != Vector4(v[0], v[1], v[2], v[3]));
      EXPECT_EQ(c.equal, Point4(1, 1, 1, 1) == Point4(v[0], v[1], v[2], v[3]));
      EXPECT_EQ(!c.equal, Point4(1, 1, 1, 1) != Point4(v[0], v[1], v[2], v[3]));
    }
    Matrix4 a, b;
    a.Identity();
    b.Identity();
    // The matrix compares with the same tolerance; m[2][3] differs from the identity by c.other -
    // 1.
    b.m[2][3] = c.other - 1.0f;
    EXPECT_EQ(c.equal, a == b);
    EXPECT_EQ(!c.equal, a != b);
  }
}

// ------------------------------------------------------------------ Point4

TEST(Math4Point, PointAndVectorArithmetic) {
  Point4 p(1, 2, 3, 1), o(0, 0, 0, 1);
  // Point minus point gives a Vector4 with w 0.
  ExpectVec(p - o, 1, 2, 3, 0);
  // Negating a point negates w too, giving -1.
  ExpectPoint(-p, -1, -2, -3, -1);
  Vector4 d(10, 20, 30, 0);
  ExpectPoint(p + d, 11, 22, 33, 1);
  ExpectPoint(p - d, -9, -18, -27, 1);
  p += d;
  ExpectPoint(p, 11, 22, 33, 1);
  // Subtracting a vector with w = 1 lowers the point's w to 0; w is computed like any other
  // component.
  p -= Vector4(1, 1, 1, 1);
  ExpectPoint(p, 10, 21, 32, 0);
  // Zero on a Point4 sets w back to 1.
  p.Zero();
  ExpectPoint(p, 0, 0, 0, 1);
}

TEST(Math4Print, Formats) {
  testing::internal::CaptureStdout();
  Vector4(1, -2.5f, 0.1234f, 100).Print();
  // Three decimals, comma separated: 0.1234 prints as 0.123.
  EXPECT_EQ("1.000, -2.500, 0.123, 100.000\n", Captured());

  testing::internal::CaptureStdout();
  Point4().Print();
  EXPECT_EQ("0.000, 0.000, 0.000, 1.000\n", Captured());

  testing::internal::CaptureStdout();
  Matrix4 m;
  m.Identity();
  m.m[0][3] = -12.5f;
  // A matrix prints its rows space separated between two dashed lines.
  m.Print();
  const std::string dashes = "--------------------------\n";
  EXPECT_EQ(dashes + "1.000 0.000 0.000 -12.500\n0.000 1.000 0.000 0.000\n"
                     "0.000 0.000 1.000 0.000\n0.000 0.000 0.000 1.000\n" + dashes,
            Captured());
}

// ----------------------------------------------------------------- Matrix4

TEST(Math4Matrix, DefaultIsZeroNotIdentity) {
  // Needs Identity before use as a transform.
  Matrix4 m;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_EQ(0.0f, m.m[i][j]);
  m.Identity();
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_EQ(i == j ? 1.0f : 0.0f, m.m[i][j]);
}

TEST(Math4Matrix, ElementwiseAndProductOperators) {
  // The constructor takes rows: the first four arguments are m[0].
  const Matrix4 a(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
  const Matrix4 b(2, 0, 0, 1, 0, 3, 0, 0, 1, 0, 1, 0, 0, 0, 0, 1);
  const Matrix4 sum = a + b;
  EXPECT_EQ(3.0f, sum.m[0][0]);
  EXPECT_EQ(5.0f, sum.m[0][3]);
  EXPECT_EQ(a, sum - b);
  EXPECT_EQ(a * 2.0f, a + a);

  // Row-major constructor and A * B with B applied first.
  const Matrix4 ab = a * b;
  // m[0][0] = 1*2 + 2*0 + 3*1 + 4*0 = 5, row 0 of a times column 0 of b.
  EXPECT_EQ(Matrix4(5, 6, 3, 5, 17, 18, 7, 13, 29, 30, 11, 21, 41, 42, 15, 29), ab);

  Matrix4 c = a;
  c *= b;
  EXPECT_EQ(ab, c);
  c = a;
  c *= c;  // aliasing the operand is fine
  EXPECT_EQ(a * a, c);
  c = a;
  (c += b) -= a;
  EXPECT_EQ(b, c);
  c *= 3.0f;
  EXPECT_EQ(b * 3.0f, c);

  const Point4 p(1, 2, 3, 1);
  // Row 0: 1 + 4 + 9 + 4*1 = 18; the point's w of 1 takes in the fourth column.
  ExpectPoint(a * p, 18, 46, 74, 102);
  // With w = 0 the fourth column is left out: 1 + 4 + 9 = 14.
  ExpectVec(a * Vector4(1, 2, 3, 0), 14, 38, 62, 86);
}

TEST(Math4Builders, TranslationMovesPointsNotVectors) {
  Matrix4 t;
  // The offset goes into column 3, which only points (w = 1) pick up.
  Matrix4Translation(t, 5, 0, 0);
  ExpectPoint(t * Point4(1, 1, 1, 1), 6, 1, 1, 1);
  ExpectVec(t * Vector4(1, 1, 1, 0), 1, 1, 1, 0);

  Matrix4 fromPoint, fromVec;
  // Both overloads take x, y and z from the argument; its w of 9 is not used.
  Matrix4Translation(fromPoint, Point4(1, 2, 3, 9));
  Matrix4Translation(fromVec, Vector4(1, 2, 3, 9));
  Matrix4 expect;
  expect.Identity();
  expect.m[0][3] = 1;
  expect.m[1][3] = 2;
  expect.m[2][3] = 3;
  EXPECT_EQ(expect, fromPoint);
  EXPECT_EQ(expect, fromVec);
}

TEST(Math4Builders, ScaleIsADiagonalWithOneLast) {
  Matrix4 s3, sv, sp;
  // The three forms give one matrix; the argument's w (0 or 7) is not used and the last diagonal
  // entry is 1.
  Matrix4Scale(s3, 2, 3, 4);
  Matrix4Scale(sv, Vector4(2, 3, 4, 0));
  Matrix4Scale(sp, Point4(2, 3, 4, 7));
  const Matrix4 expect(2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 0, 0, 0, 1);
  EXPECT_EQ(expect, s3);
  EXPECT_EQ(expect, sv);
  EXPECT_EQ(expect, sp);
}

TEST(Math4Builders, RotationsTurnCounterClockwiseAboutTheirAxis) {
  Matrix4 rx, ry, rz;
  Matrix4RotationX(rx, kHalfPi);
  Matrix4RotationY(ry, kHalfPi);
  Matrix4RotationZ(rz, kHalfPi);
  const f32 tol = 1e-6f;
  // z takes x to y, x takes y to z and y takes z to x: a quarter turn anticlockwise about each
  // axis.
  ExpectVec(rz * Vector4(1, 0, 0, 0), 0, 1, 0, 0, tol);
  ExpectVec(rx * Vector4(0, 1, 0, 0), 0, 0, 1, 0, tol);
  ExpectVec(ry * Vector4(0, 0, 1, 0), 1, 0, 0, 0, tol);
  // The z rotation takes (0, 2, 5) to (-2, 0, 5), z and w unchanged.
  ExpectPoint(rz * Point4(0, 2, 5, 1), -2, 0, 5, 1, tol);
}

TEST(Math4Builders, RotationAboutAnAxisMatchesTheAxisRotations) {
  struct Case {
    Vector4 axis;
    void (*builder)(Matrix4&, f32);
  };
  // Axes of length 3, 0.5 and 2 must give the same matrix as the matching axis builder.
  const Case cases[] = {{Vector4(3, 0, 0, 0), Matrix4RotationX},
                        {Vector4(0, 0.5f, 0, 0), Matrix4RotationY},
                        {Vector4(0, 0, 2, 0), Matrix4RotationZ}};
  for (const Case& c : cases) {
    // Copied because the builder normalises the axis it is given.
    Vector4 axis = c.axis;
    Matrix4 r, expect;
    Matrix4RotationAxis(r, axis, 0.8f);
    c.builder(expect, 0.8f);
    ExpectMatrixNear(expect, r, 1e-6f);
    EXPECT_FLOAT_EQ(1.0f, axis.Length());  // normalised in place
  }

  // Diagonal axis: a third of a turn cycles x -> y -> z.
  Vector4 diag(1, 1, 1, 0);
  Matrix4 r;
  // A third of a turn, 2*pi/3, about (1, 1, 1).
  Matrix4RotationAxis(r, diag, static_cast<f32>(2 * M_PI / 3));
  ExpectVec(r * Vector4(1, 0, 0, 0), 0, 1, 0, 0, 1e-6f);

  // A zero axis gives the identity and stays as it was.
  Vector4 zero(0, 0, 0, 0);
  Matrix4RotationAxis(r, zero, 1.0f);
  Matrix4 id;
  id.Identity();
  EXPECT_EQ(id, r);
  ExpectVec(zero, 0, 0, 0, 0);
}

TEST(Math4Builders, FromAxesNormalisesTheCallersVectorsIntoColumns) {
  Vector4 a(2, 0, 0, 0), b(0, 0, -3, 0), c(0, 4, 0, 0);
  Matrix4 m;
  // Each argument is normalised in place and becomes a column in order; the fourth row and column
  // are those of the identity.
  Matrix4FromAxes(m, a, b, c);
  // Column 1 is b normalised, (0, 0, -1), so m[2][1] = -1; column 2 is c, so m[1][2] = 1.
  EXPECT_EQ(Matrix4(1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1), m);
  ExpectVec(a, 1, 0, 0, 0);
  ExpectVec(b, 0, 0, -1, 0);
  ExpectVec(c, 0, 1, 0, 0);
}

TEST(Math4Builders, TransposeEvenInPlace) {
  const Matrix4 a(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
  Matrix4 t, self = a;
  Matrix4Transpose(t, a);
  EXPECT_EQ(Matrix4(1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15, 4, 8, 12, 16), t);
  // Source and result may be the same matrix.
  Matrix4Transpose(self, self);
  EXPECT_EQ(t, self);
}

TEST(Math4Builders, LookAtOfTheRendererCameraIsATranslation) {
  const f32 cx = 250.0f, cy = -75.5f;
  Matrix4 v;
  // An eye straight above the target at z 60 with y up: the view only moves everything by minus
  // the eye.
  Matrix4LookAt(v, Point4(cx, cy, 60, 1), Point4(cx, cy, 0, 1), Vector4(0, 1, 0, 0));
  Matrix4 expect;
  Matrix4Translation(expect, -cx, -cy, -60);
  EXPECT_EQ(expect, v);
  // (300, 0, 0) minus the eye (250, -75.5, 60) is (50, 75.5, -60).
  ExpectPoint(v * Point4(300, 0, 0, 1), 50, 75.5f, -60, 1);
}

TEST(Math4Builders, LookAtKeepsTheUpVectorAsGiven) {
  // Oblique eye: the eye goes to the origin and the target onto the -z axis
  // at the eye's distance, except that the up row is the caller's up vector,
  // not re-orthogonalised, so the target keeps its height difference in y.
  const Point4 eye(3, 4, 10, 1), target(-1, 2, 0, 1);
  Matrix4 v;
  // The up vector has length 5, yet row 1 comes out (0, 1, 0): it is normalised without being made
  // orthogonal.
  Matrix4LookAt(v, eye, target, Vector4(0, 5, 0, 0));
  const f32 dist = (eye - target).Length();
  ExpectPoint(v * eye, 0, 0, 0, 1, 1e-5f);
  // The target sits 2 below the eye in y and sqrt(120) away; after the view it keeps y -2 at z
  // -sqrt(120).
  ExpectPoint(v * target, 0, -2, -dist, 1, 1e-5f);
  EXPECT_EQ(Vector4(0, 1, 0, 0), Vector4(v.m[1][0], v.m[1][1], v.m[1][2], 0));
}

TEST(Math4Builders, OrthographicMapsTheViewVolumeToTheUnitCube) {
  Matrix4 p;
  // Width 1200 and height 600 around the origin, near 1 and far 1000.
  Matrix4Orthographic(p, 1200, 600, 1, 1000);
  const f32 tol = 1e-6f;
  // Half width and half height map to 1, and the near plane (z -1) maps to -1.
  ExpectPoint(p * Point4(600, 300, -1, 1), 1, 1, -1, 1, tol);
  ExpectPoint(p * Point4(0, 0, -1000, 1), 0, 0, 1, 1, tol);
  // The depth halfway between the planes, -500.5, maps to 0.
  ExpectPoint(p * Point4(-600, -150, -500.5f, 1), -1, -0.5f, 0, 1, tol);
}

TEST(Math4Builders, PerspectiveUsesItsOwnPiForTheHalfAngle) {
  Matrix4 p;
  // fovy 90 degrees, aspect 2, near 1, far 101.
  Matrix4Perspective(p, 90.0f, 2.0f, 1.0f, 101.0f);
  // The half angle is taken with pi as 3.1415925, not M_PI; the exact checks below need that
  // value.
  const f32 t = static_cast<f32>(std::tan(static_cast<f64>(90.0f / 360.0f * 3.1415925f)));
  EXPECT_EQ(1.0f / (t * 2.0f), p.m[0][0]);
  EXPECT_EQ(1.0f / t, p.m[1][1]);
  // -(far + near) / (far - near) = -102 / 100.
  EXPECT_FLOAT_EQ(-1.02f, p.m[2][2]);
  // -2 * far * near / (far - near) = -202 / 100.
  EXPECT_FLOAT_EQ(-2.02f, p.m[2][3]);
  // Row 3 makes w = -z, so the divide by w gives the perspective.
  EXPECT_EQ(-1.0f, p.m[3][2]);
  EXPECT_EQ(0.0f, p.m[3][3]);
  EXPECT_EQ(0.0f, p.m[0][1]);

  // Near and far planes land on -1 and +1 after the divide by w.
  for (f32 z : {-1.0f, -101.0f}) {
    Point4 q = p * Point4(0, 0, z, 1);
    // z -1 maps to -1 and z -101 to +1.
    EXPECT_NEAR(z == -1.0f ? -1.0f : 1.0f, q.z / q.w, 1e-5f);
  }
}

}  // namespace
