// Distance, overlap and moving-contact tests of the engine.
#include <gtest/gtest.h>

#include <cmath>

#include "QNCollision.h"

namespace {

QNVec2 V(f32 x, f32 y) { return QNVec2{x, y}; }

// Segment with its normal and the cached normal . start filled in.
QNLineSegment Seg(QNVec2 a, QNVec2 b, QNVec2 n) {
  QNLineSegment s;
  s.start = a;
  s.end = b;
  s.normal = n;
  s.normalDotStart = QNVec2DotProduct(&n, &a);
  return s;
}

// Horizontal floor from (-1, 0) to (1, 0) facing up.
const QNLineSegment kFloor = Seg(V(-1, 0), V(1, 0), V(0, 1));

const QNVec2 kUntouched = V(-99.0f, -99.0f);

#define EXPECT_VEC_NEAR(ex, ey, v, tol) \
  do {                                  \
    EXPECT_NEAR((ex), (v).x, (tol));    \
    EXPECT_NEAR((ey), (v).y, (tol));    \
  } while (0)

// ---------------------------------------------------------------- distances

TEST(CollisionDistance, PointAndCircleToRect) {
  struct Case {
    QNVec2 p;
    f32 dist;
  };
  // Rectangle centred on (0, 0), 10 wide and 4 high.
  const Case cases[] = {
      {V(0, 0), -2.0f},                        // nearest edge is the top/bottom
      {V(4, 0), -1.0f},                        // nearer to the side
      {V(-5, 1), 0.0f},                        // on the edge
      {V(6, 0), 1.0f},                         // beside
      {V(0, -3), 1.0f},                        // below
      {V(8, 5), std::sqrt(18.0f)},             // off a corner
      {V(-8, -5), std::sqrt(18.0f)},
  };
  const QNVec2 c = V(0, 0);
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "(" << k.p.x << ", " << k.p.y << ")");
    EXPECT_FLOAT_EQ(k.dist, QNCalcDistPointToRect(&k.p, &c, 10, 4));
    EXPECT_FLOAT_EQ(k.dist - 0.5f, QNCalcDistCircleToRect(&k.p, 0.5f, &c, 10, 4));
  }
  // Off-centre rectangle.
  QNVec2 rc = V(100, 50), p = V(100, 57);
  EXPECT_FLOAT_EQ(5.0f, QNCalcDistPointToRect(&p, &rc, 10, 4));
}

TEST(CollisionDistance, PointAndCircleToCircle) {
  QNVec2 a = V(0, 0), b = V(3, 4);
  EXPECT_FLOAT_EQ(3.0f, QNCalcDistPointToCircle(&b, &a, 2.0f));
  EXPECT_FLOAT_EQ(-1.0f, QNCalcDistPointToCircle(&b, &a, 6.0f));
  EXPECT_FLOAT_EQ(1.0f, QNCalcDistCircleToCircle(&a, 2.0f, &b, 2.0f));
  EXPECT_FLOAT_EQ(-0.5f, QNCalcDistCircleToCircle(&a, 3.0f, &b, 2.5f));
}

TEST(CollisionDistance, PointToLineSegment) {
  struct Case {
    QNVec2 p;
    f32 dist;
  };
  const QNVec2 a = V(0, 0), b = V(10, 0);
  const Case cases[] = {
      {V(5, 3), 3.0f},    // beside the middle
      {V(5, 0), 0.0f},    // on it
      {V(-3, 4), 5.0f},   // before the start
      {V(13, -4), 5.0f},  // past the end
      {V(0, 2), 2.0f},    // level with the start
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "(" << k.p.x << ", " << k.p.y << ")");
    EXPECT_FLOAT_EQ(k.dist, QNCalcDistPointToLineSeg(&k.p, &a, &b));
  }
  // A segment shorter than the tolerance counts as its start point.
  QNVec2 s0 = V(1, 1), s1 = V(1.000005f, 1), p = V(1, 4);
  EXPECT_FLOAT_EQ(3.0f, QNCalcDistPointToLineSeg(&p, &s0, &s1));
}

TEST(CollisionDistance, RectToRectPicksTheAxisOfLeastPenetration) {
  struct Case {
    QNVec2 c1;
    f32 dist;
    QNVec2 n;
  };
  // First rectangle: 10 x 10 at the origin; second: 10 x 10 at c1.
  const Case cases[] = {
      {V(8, 1), -2.0f, V(-1, 0)},
      {V(-8, 1), -2.0f, V(1, 0)},
      {V(1, 7), -3.0f, V(0, -1)},
      {V(1, -7), -3.0f, V(0, 1)},
      {V(6, 6), -4.0f, V(-1, 0)},  // tie: x wins
  };
  const QNVec2 c0 = V(0, 0);
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "(" << k.c1.x << ", " << k.c1.y << ")");
    QNVec2 n = kUntouched;
    EXPECT_FLOAT_EQ(k.dist, QNCalcDistRectToRect(&c0, 10, 10, &k.c1, 10, 10, &n));
    EXPECT_EQ(k.n.x, n.x);
    EXPECT_EQ(k.n.y, n.y);
    EXPECT_FLOAT_EQ(k.dist, QNCalcDistRectToRect(&c0, 10, 10, &k.c1, 10, 10, nullptr));
  }
  // Apart or just touching: 0 and the normal stays as it was.
  for (QNVec2 c1 : {V(10, 0), V(0, -10), V(30, 30)}) {
    QNVec2 n = kUntouched;
    EXPECT_EQ(0.0f, QNCalcDistRectToRect(&c0, 10, 10, &c1, 10, 10, &n));
    EXPECT_EQ(kUntouched.x, n.x);
  }
  EXPECT_EQ(-1.0f, QNCalcDistPointToConvexPoly(&c0, &c0, 1));
}

// ----------------------------------------------------------- overlap tests

TEST(CollisionOverlap, BoundaryRules) {
  const QNVec2 o = V(0, 0);
  // The rim of a circle and the edges of a rectangle count as inside...
  QNVec2 rim = V(3, 4), out = V(3, 4.01f);
  EXPECT_EQ(1, QNTestPointToCircle(&rim, &o, 5));
  EXPECT_EQ(0, QNTestPointToCircle(&out, &o, 5));
  EXPECT_EQ(1, QNTestCircleToCircle(&o, 2, &rim, 3));  // touching
  EXPECT_EQ(0, QNTestCircleToCircle(&o, 2, &rim, 2.9f));

  QNVec2 corner = V(5, -2), beyond = V(5.01f, 0);
  EXPECT_EQ(1, QNTestPointToRect(&corner, &o, 10, 4));
  EXPECT_EQ(0, QNTestPointToRect(&beyond, &o, 10, 4));

  // ...but a circle merely touching a rectangle does not overlap it.
  QNVec2 c = V(7, 0);
  EXPECT_EQ(0, QNTestCircleToRect(&c, 2.0f, &o, 10, 4));
  EXPECT_EQ(1, QNTestCircleToRect(&c, 2.01f, &o, 10, 4));
  QNVec2 inside = V(1, 0);
  EXPECT_EQ(1, QNTestCircleToRect(&inside, 0.1f, &o, 10, 4));
}

TEST(CollisionOverlap, RectToRectUsesWidthsAndHeightsPerAxis) {
  const QNVec2 o = V(0, 0);
  struct Case {
    QNVec2 c1;
    s32 hit;
  };
  // 10 x 2 against 10 x 2.
  const Case cases[] = {
      {V(0, 5), 0},    // heights decide vertically
      {V(0, 2), 1},    // touching counts
      {V(10, 0), 1},
      {V(10.01f, 0), 0},
      {V(-9, -1.5f), 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "(" << k.c1.x << ", " << k.c1.y << ")");
    EXPECT_EQ(k.hit, QNTestRectToRect(&o, 10, 2, &k.c1, 10, 2));
  }
}

// ------------------------------------------------------ moving vs segments

TEST(CollisionSegment, SignedDistanceFollowsTheNormal) {
  QNVec2 above = V(0.3f, 2), below = V(5, -1.5f);
  EXPECT_FLOAT_EQ(2.0f, QNStaticPointToStaticLineSegment(&above, &kFloor));
  EXPECT_FLOAT_EQ(-1.5f, QNStaticPointToStaticLineSegment(&below, &kFloor));
}

TEST(CollisionSegment, MovingPoint) {
  struct Case {
    const char* what;
    QNVec2 ps, pe;
    f32 t;
    QNVec2 contact;
  };
  const Case cases[] = {
      {"crosses the middle upwards", V(0, -1), V(0, 1), 0.5f, V(0, 0)},
      {"crosses downwards", V(0.5f, 3), V(0.5f, -1), 0.75f, V(0.5f, 0)},
      {"crosses at an end point", V(1, -1), V(1, 1), 0.5f, V(1, 0)},
      {"starts on the line", V(0, 0), V(0, 2), 0.0f, V(0, 0)},
      {"ends on the line", V(0, 2), V(0, 0), 1.0f, V(0, 0)},
      {"beyond the end", V(2, -1), V(2, 1), -1.0f, kUntouched},
      {"both in front", V(0, 1), V(0, 2), -1.0f, kUntouched},
      {"both behind", V(0, -1), V(0.5f, -2), -1.0f, kUntouched},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    QNVec2 q = kUntouched;
    EXPECT_FLOAT_EQ(k.t, QNAnimatedPointToStaticLineSegment(&k.ps, &k.pe, &kFloor, &q));
    EXPECT_VEC_NEAR(k.contact.x, k.contact.y, q, 1e-6f);
  }

  // Sliding along the line itself is parallel motion: no contact.
  QNVec2 ps = V(-0.5f, 0), pe = V(0.5f, 0), q = kUntouched;
  EXPECT_EQ(-1.0f, QNAnimatedPointToStaticLineSegment(&ps, &pe, &kFloor, &q));
  EXPECT_EQ(kUntouched.x, q.x);
}

TEST(CollisionSegment, MovingCircleStopsOneRadiusFromTheLine) {
  struct Case {
    const char* what;
    QNVec2 ps, pe;
    f32 t;
    QNVec2 centre;
  };
  const f32 r = 0.5f;
  const Case cases[] = {
      {"from the front", V(0, 2.5f), V(0, -1.5f), 0.5f, V(0, 0.5f)},
      {"from behind", V(0.2f, -2.5f), V(0.2f, 1.5f), 0.5f, V(0.2f, -0.5f)},
      {"reaches the band at its end", V(0, 3), V(0, 0.5f), 1.0f, V(0, 0.5f)},
      {"stays in front of the band", V(0, 3), V(0, 0.6f), -1.0f, kUntouched},
      {"misses past the end", V(3, 2), V(3, -2), -1.0f, kUntouched},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    QNVec2 q = kUntouched;
    EXPECT_FLOAT_EQ(k.t, QNAnimatedCircleToStaticLineSegment(&k.ps, &k.pe, r, &kFloor, &q));
    EXPECT_VEC_NEAR(k.centre.x, k.centre.y, q, 1e-6f);
  }
}

TEST(CollisionSegment, ReflectionMirrorsTheRemainingMotion) {
  // Wall x = 2 facing -x, from y = -5 to 5.
  const QNLineSegment wall = Seg(V(2, -5), V(2, 5), V(-1, 0));
  QNVec2 ps = V(0, 0), pe = V(4, 1), q, refl = kUntouched;
  f32 t = QNReflectAnimatedPointOnStaticLineSegment(&ps, &pe, &wall, &q, &refl);
  EXPECT_FLOAT_EQ(0.5f, t);
  EXPECT_VEC_NEAR(2.0f, 0.5f, q, 1e-6f);
  EXPECT_VEC_NEAR(-2.0f, 0.5f, refl, 1e-6f);

  refl = kUntouched;
  t = QNReflectAnimatedCircleOnStaticLineSegment(&ps, &pe, 1.0f, &wall, &q, &refl);
  EXPECT_FLOAT_EQ(0.25f, t);
  EXPECT_VEC_NEAR(1.0f, 0.25f, q, 1e-6f);
  EXPECT_VEC_NEAR(-3.0f, 0.75f, refl, 1e-6f);

  // No contact, or contact at t = 0: nothing reflected.
  QNVec2 far = V(-4, 0), onLine = V(2, 0);
  refl = kUntouched;
  EXPECT_EQ(-1.0f, QNReflectAnimatedPointOnStaticLineSegment(&ps, &far, &wall, &q, &refl));
  EXPECT_EQ(0.0f, QNReflectAnimatedPointOnStaticLineSegment(&onLine, &pe, &wall, &q, &refl));
  EXPECT_EQ(kUntouched.x, refl.x);
}

// ------------------------------------------------------- moving vs circles

TEST(CollisionCircle, MovingPoint) {
  struct Case {
    const char* what;
    QNVec2 ps, pe;
    f32 t;
    QNVec2 contact;
  };
  const QNVec2 c = V(0, 0);
  const Case cases[] = {
      {"head on", V(-5, 0), V(5, 0), 0.4f, V(-1, 0)},
      {"grazing above", V(-5, 1), V(5, 1), 0.5f, V(0, 1)},
      {"ends on the rim", V(0, 6), V(0, 1), 1.0f, V(0, 1)},
      {"passes beside", V(-5, 1.01f), V(5, 1.01f), -1.0f, kUntouched},
      {"stops short", V(-5, 0), V(-2, 0), -1.0f, kUntouched},
      {"inside, leaving", V(0.5f, 0), V(5, 0), -1.0f, kUntouched},
      {"not moving, outside", V(3, 0), V(3, 0), -1.0f, kUntouched},
      {"not moving, inside", V(0.5f, 0), V(0.5f, 0), -1.0f, kUntouched},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    QNVec2 q = kUntouched;
    EXPECT_FLOAT_EQ(k.t, QNAnimatedPointToStaticCircle(&k.ps, &k.pe, &c, 1.0f, &q));
    EXPECT_VEC_NEAR(k.contact.x, k.contact.y, q, 1e-5f);
  }

  // Outside and moving away: the root found lies behind the start (here the
  // far rim), so t is negative rather than -1.
  QNVec2 ps = V(-5, 0), pe = V(-10, 0), q;
  f32 t = QNAnimatedPointToStaticCircle(&ps, &pe, &c, 1.0f, &q);
  EXPECT_FLOAT_EQ(-1.2f, t);
  EXPECT_VEC_NEAR(1.0f, 0.0f, q, 1e-6f);
}

TEST(CollisionCircle, CirclesAddTheirRadii) {
  QNVec2 ps = V(-10, 0), pe = V(10, 0), c = V(0, 0), q, q2, refl;
  f32 t = QNAnimatedCircleToStaticCircle(&ps, &pe, 1.5f, &c, 0.5f, &q);
  EXPECT_FLOAT_EQ(t, QNAnimatedPointToStaticCircle(&ps, &pe, &c, 2.0f, &q2));
  EXPECT_FLOAT_EQ(0.4f, t);
  EXPECT_VEC_NEAR(-2.0f, 0.0f, q, 1e-6f);
  EXPECT_FLOAT_EQ(0.4f, QNReflectAnimatedCircleOnStaticCircle(&ps, &pe, 1.5f, &c, 0.5f, &q, &refl));
  EXPECT_VEC_NEAR(-8.0f, 0.0f, refl, 1e-5f);
}

TEST(CollisionCircle, ReflectionMirrorsTheApproachAboutTheNormal) {
  // Hits a unit circle at 45 degrees: contact normal (-1, 1)/sqrt2.
  const f32 h = std::sqrt(0.5f);
  QNVec2 c = V(0, 0), ps = V(-5, h), pe = V(5, h), q, refl = kUntouched;
  f32 t = QNReflectAnimatedPointOnStaticCircle(&ps, &pe, &c, 1.0f, &q, &refl);
  EXPECT_NEAR(0.5f - h / 10.0f, t, 1e-6f);
  EXPECT_VEC_NEAR(-h, h, q, 1e-5f);
  // The approach vector back to the start, (5 - h, 0), turned about the
  // normal: same length, now pointing straight up.
  EXPECT_NEAR(0.0f, refl.x, 1e-4f);
  EXPECT_NEAR(5.0f - h, refl.y, 1e-4f);

  // Moving away: negative t is passed through without a reflection.
  QNVec2 away = V(-10, h);
  refl = kUntouched;
  EXPECT_LT(QNReflectAnimatedPointOnStaticCircle(&ps, &away, &c, 1.0f, &q, &refl), 0.0f);
  EXPECT_EQ(kUntouched.x, refl.x);
}

}  // namespace
