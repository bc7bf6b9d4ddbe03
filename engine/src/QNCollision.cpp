/*
 * Answers questions about circles, axis-aligned rectangles and line segments: signed distances,
 * overlap flags, and the first time t within a frame's motion at which a moving point or circle
 * meets a static segment or circle. Each moving test rejects cheaply, solves for t, and checks
 * that the contact lies on the segment or inside the motion before writing it. Moving circles
 * become moving points, against a segment by shifting the line by the radius and against a circle
 * by summing the radii. The reflect variants add a mirrored vector only when t > 0.
 */
#include "QNCollision.h"

#include <math.h>

// Motions this close to parallel with a segment never reach it.
#define QN_COLLISION_EPSILON 0.00001f

f32 QNCalcDistPointToCircle(const QNVec2* pPos, const QNVec2* pCtr, f32 radius) {
  return QNVec2Distance(pPos, pCtr) - radius;
}

f32 QNCalcDistCircleToCircle(const QNVec2* pCtr0, f32 radius0, const QNVec2* pCtr1, f32 radius1) {
  return QNVec2Distance(pCtr0, pCtr1) - radius0 - radius1;
}

f32 QNCalcDistPointToRect(const QNVec2* pPos, const QNVec2* pRect, f32 sizeX, f32 sizeY) {
  QNVec2 d;
  QNVec2Sub(&d, pPos, pRect);
  f32 hx = sizeX * 0.5f;
  f32 hy = sizeY * 0.5f;

  if (fabsf(d.x) <= hx && fabsf(d.y) <= hy) {
    // Inside: minus the distance to the nearest edge.
    f32 ex = hx - fabsf(d.x);
    f32 ey = hy - fabsf(d.y);
    // Example: a 4 x 2 rectangle at the origin and the point (1, 0.5) give ex = 1 and ey = 0.5, so
    // the result is -0.5.
    return -QNMin(ex, ey);
  }

  // Clamping finds the nearest point of the rectangle: (3, 2) against the same rectangle clamps to
  // (2, 1), about 1.414 away.
  QNVec2 c;
  c.x = QNClamp(d.x, -hx, hx);
  c.y = QNClamp(d.y, -hy, hy);
  return QNVec2Distance(&d, &c);
}

f32 QNCalcDistCircleToRect(const QNVec2* pCtr, f32 radius, const QNVec2* pRect, f32 sizeX,
                           f32 sizeY) {
  return QNCalcDistPointToRect(pCtr, pRect, sizeX, sizeY) - radius;
}

f32 QNCalcDistPointToLineSeg(const QNVec2* pPos, const QNVec2* pLine0, const QNVec2* pLine1) {
  QNVec2 s, w;
  QNVec2Sub(&s, pLine1, pLine0);
  QNVec2Sub(&w, pPos, pLine0);
  f32 len = QNVec2Length(&s);

  // A degenerate segment is treated as its start point, which also keeps len out of the division
  // below.
  if (len < QN_COLLISION_EPSILON) return QNVec2Distance(pPos, pLine0);

  f32 u = QNVec2DotProduct(&s, &w) / len;
  if (u <= 0.0f) return QNVec2Length(&w);
  if (u >= len) return QNVec2Distance(pPos, pLine1);

  // u is the projection of w along the segment, so q is the squared perpendicular distance,
  // clamped because rounding can make it slightly negative: (0,0)-(4,0) and the point (1,3) give u
  // = 1, q = 9, distance 3.
  f32 q = QNVec2SquareLength(&w) - u * u;
  if (q <= 0.0f) return 0.0f;
  return (f32)sqrt((f64)q);
}

f32 QNCalcDistRectToRect(const QNVec2* pRect0, f32 sizeX0, f32 sizeY0, const QNVec2* pRect1,
                         f32 sizeX1, f32 sizeY1, QNVec2* pNormal) {
  QNVec2 d;
  QNVec2Sub(&d, pRect1, pRect0);
  // Touching rectangles return 0 here, though QNTestRectToRect counts touching as overlap.
  if (fabsf(d.x) >= (sizeX0 + sizeX1) * 0.5f || fabsf(d.y) >= (sizeY0 + sizeY1) * 0.5f)
    return 0.0f;

  f32 px, py;
  QNVec2 nx, ny;
  if (d.x >= 0.0f) {
    px = d.x - sizeX0 * 0.5f - sizeX1 * 0.5f;
    QNVec2Set(&nx, -1.0f, 0.0f);
  } else {
    px = -d.x - sizeX0 * 0.5f - sizeX1 * 0.5f;
    QNVec2Set(&nx, 1.0f, 0.0f);
  }
  if (d.y >= 0.0f) {
    py = d.y - sizeY0 * 0.5f - sizeY1 * 0.5f;
    QNVec2Set(&ny, 0.0f, -1.0f);
  } else {
    py = -d.y - sizeY0 * 0.5f - sizeY1 * 0.5f;
    QNVec2Set(&ny, 0.0f, 1.0f);
  }

  // Least penetration wins; x on a tie.
  f32 dist = px;
  QNVec2 n = nx;
  // Depths are negative, so the greater one is the shallower overlap: 2 x 2 rectangles offset by
  // (1.5, 0.5) give px = -0.5 and py = -1.5, so x wins with normal (-1, 0).
  if (py > px) {
    dist = py;
    n = ny;
  }
  if (pNormal) *pNormal = n;
  return dist;
}

f32 QNCalcDistPointToConvexPoly(const QNVec2* pPos, const QNVec2* pVtx, u32 vtxNum) {
  (void)pPos;
  (void)pVtx;
  (void)vtxNum;
  return -1.0f;
}

s32 QNTestPointToCircle(const QNVec2* pPos, const QNVec2* pCtr, f32 radius) {
  return (radius >= QNVec2Distance(pPos, pCtr)) ? 1 : 0;
}

s32 QNTestPointToRect(const QNVec2* pPos, const QNVec2* pRect, f32 sizeX, f32 sizeY) {
  QNVec2 d;
  QNVec2Sub(&d, pPos, pRect);
  f32 hx = sizeX / 2.0f;
  f32 hy = sizeY / 2.0f;
  return (-hx <= d.x && d.x <= hx && -hy <= d.y && d.y <= hy) ? 1 : 0;
}

s32 QNTestCircleToCircle(const QNVec2* pCtr0, f32 radius0, const QNVec2* pCtr1, f32 radius1) {
  return (radius0 + radius1 >= QNVec2Distance(pCtr0, pCtr1)) ? 1 : 0;
}

s32 QNTestCircleToRect(const QNVec2* pCtr0, f32 radius0, const QNVec2* pRect, f32 sizeX,
                       f32 sizeY) {
  return (radius0 > QNCalcDistPointToRect(pCtr0, pRect, sizeX, sizeY)) ? 1 : 0;
}

s32 QNTestRectToRect(const QNVec2* pRect0, f32 sizeX0, f32 sizeY0, const QNVec2* pRect1,
                     f32 sizeX1, f32 sizeY1) {
  QNVec2 d;
  QNVec2Sub(&d, pRect1, pRect0);
  return (fabsf(d.x) <= (sizeX0 + sizeX1) / 2.0f && fabsf(d.y) <= (sizeY0 + sizeY1) / 2.0f) ? 1
                                                                                           : 0;
}

f32 QNStaticPointToStaticLineSegment(const QNVec2* pPos, const QNLineSegment* pLine) {
  // Reads only the line through the segment, so normalDotStart must match normal and start; the
  // segment's ends play no part.
  return QNVec2DotProduct(&pLine->normal, pPos) - pLine->normalDotStart;
}

// Rejects a contact point lying beyond either end of the segment.
static int ContactWithinSegment(const QNVec2* pQ, const QNLineSegment* pLine) {
  // Both dot products must be non-negative: q's projection on the segment falls neither before
  // start nor past end.
  QNVec2 a, b;
  QNVec2Sub(&a, pQ, &pLine->start);
  QNVec2Sub(&b, &pLine->end, &pLine->start);
  if (QNVec2DotProduct(&a, &b) < 0.0f) return 0;
  QNVec2Sub(&a, pQ, &pLine->end);
  QNVec2Sub(&b, &pLine->start, &pLine->end);
  if (QNVec2DotProduct(&a, &b) < 0.0f) return 0;
  return 1;
}

// Shared tail of the segment tests: time and place where the motion's signed
// distance from the line equals *pOffset (the line itself when pOffset is
// null: no offset is added at all, so a -0 numerator keeps its sign), or -1.
static f32 HitLine(const QNVec2* pStart, const QNVec2* pEnd, const f32* pOffset,
                   const QNLineSegment* pLine, QNVec2* pInter) {
  QNVec2 v;
  QNVec2Sub(&v, pEnd, pStart);
  // nv is the change in signed distance over the whole motion; near zero the motion runs parallel
  // to the line.
  f32 nv = QNVec2DotProduct(&pLine->normal, &v);
  if (fabsf(nv) < QN_COLLISION_EPSILON) return -1.0f;

  f32 num = QNVec2DotProduct(&pLine->normal, &pLine->start) -
            QNVec2DotProduct(&pLine->normal, pStart);
  if (pOffset) num = num + *pOffset;
  // Solves signedDistance(start) + t * nv = offset for t; t is not clamped to 0..1 here.
  f32 t = num / nv;
  QNVec2 q;
  QNVec2ScaleAdd(&q, &v, pStart, t);
  if (!ContactWithinSegment(&q, pLine)) return -1.0f;

  *pInter = q;
  return t;
}

f32 QNAnimatedPointToStaticLineSegment(const QNVec2* pStart, const QNVec2* pEnd,
                                       const QNLineSegment* pLine, QNVec2* pInter) {
  // Only ends strictly on one side reject; an end exactly on the line passes and yields t = 0 or
  // 1.
  f32 d = pLine->normalDotStart;
  f32 ds = QNVec2DotProduct(&pLine->normal, pStart);
  f32 de = QNVec2DotProduct(&pLine->normal, pEnd);
  if ((ds < d && de < d) || (ds > d && de > d)) return -1.0f;
  return HitLine(pStart, pEnd, NULL, pLine, pInter);
}

f32 QNAnimatedCircleToStaticLineSegment(const QNVec2* pStart, const QNVec2* pEnd, f32 radius,
                                        const QNLineSegment* pLine, QNVec2* pInter) {
  f32 s0 = QNVec2DotProduct(&pLine->normal, pStart) - pLine->normalDotStart;
  f32 s1 = QNVec2DotProduct(&pLine->normal, pEnd) - pLine->normalDotStart;
  if ((s0 < -radius && s1 < -radius) || (s0 > radius && s1 > radius)) return -1.0f;

  // Contact on the side the circle starts from.
  f32 offset = (QNStaticPointToStaticLineSegment(pStart, pLine) < 0.0f) ? -radius : radius;
  // pInter receives the centre at contact, a radius off the line, not the rim point; a start
  // exactly on the line takes the front side.
  return HitLine(pStart, pEnd, &offset, pLine, pInter);
}

// Mirror of the motion left after contact in the segment's line.
static void ReflectOnLine(const QNVec2* pEnd, const QNLineSegment* pLine, const QNVec2* pInter,
                          QNVec2* pReflect) {
  QNVec2 w;
  QNVec2Sub(&w, pEnd, pInter);
  // With a unit normal this is w - 2(w.n)n: leftover motion (3, -2) against normal (0, 1) becomes
  // (3, 2).
  f32 k = 2.0f * QNVec2DotProduct(&w, &pLine->normal);
  pReflect->x = w.x - k * pLine->normal.x;
  pReflect->y = w.y - k * pLine->normal.y;
}

f32 QNReflectAnimatedPointOnStaticLineSegment(const QNVec2* pStart, const QNVec2* pEnd,
                                              const QNLineSegment* pLine, QNVec2* pInter,
                                              QNVec2* pReflect) {
  f32 t = QNAnimatedPointToStaticLineSegment(pStart, pEnd, pLine, pInter);
  // A t of 0, -1 or NaN returns with pReflect unwritten, so callers must check t before reading
  // it.
  if (!(t > 0.0f)) return t;
  ReflectOnLine(pEnd, pLine, pInter, pReflect);
  return t;
}

f32 QNReflectAnimatedCircleOnStaticLineSegment(const QNVec2* pStart, const QNVec2* pEnd,
                                               f32 radius, const QNLineSegment* pLine,
                                               QNVec2* pInter, QNVec2* pReflect) {
  f32 t = QNAnimatedCircleToStaticLineSegment(pStart, pEnd, radius, pLine, pInter);
  if (!(t > 0.0f)) return t;
  ReflectOnLine(pEnd, pLine, pInter, pReflect);
  return t;
}

f32 QNAnimatedPointToStaticCircle(const QNVec2* pStart, const QNVec2* pEnd, const QNVec2* pCtr,
                                  f32 radius, QNVec2* pInter) {
  QNVec2 m, v, vn;
  QNVec2Sub(&m, pCtr, pStart);
  QNVec2Sub(&v, pEnd, pStart);
  // Without motion there is no direction to normalise and no time of
  // contact: answer "no contact" like the segment tests do, instead of
  // returning NaN and writing a NaN contact point.
  if (v.x == 0.0f && v.y == 0.0f) return -1.0f;
  QNVec2Normalize(&vn, &v);
  // a is the distance along the motion to the closest approach to the centre, and e2 below is the
  // squared distance of the centre from that line.
  f32 a = QNVec2DotProduct(&m, &vn);
  f32 d2 = QNVec2SquareDistance(pStart, pCtr);
  f32 r2 = radius * radius;

  // Starting inside and moving away from the centre.
  if (a < 0.0f && d2 < r2) return -1.0f;

  // Line of motion passes outside.
  f32 e2 = d2 - a * a;
  if (e2 > r2) return -1.0f;

  // The first rim crossing as a fraction of the motion: (0,0) to (10,0) past a unit circle at
  // (5,0) gives a = 5, e2 = 0, t = 0.4, q = (4,0).
  f32 t = (a - (f32)sqrt((f64)(r2 - e2))) / QNVec2Length(&v);
  QNVec2 q;
  QNVec2ScaleAdd(&q, &v, pStart, t);

  // Contact beyond the end of the motion.
  QNVec2 se, qe;
  // A negative product puts q past pEnd: ending at (2,0) instead gives t = 2, se = (-2,0), qe =
  // (2,0) and a product of -4, so no contact.
  QNVec2Sub(&se, pStart, pEnd);
  QNVec2Sub(&qe, &q, pEnd);
  if (QNVec2DotProduct(&se, &qe) < 0.0f) return -1.0f;

  *pInter = q;
  return t;
}

f32 QNReflectAnimatedPointOnStaticCircle(const QNVec2* pStart, const QNVec2* pEnd,
                                         const QNVec2* pCtr, f32 radius, QNVec2* pInter,
                                         QNVec2* pReflect) {
  f32 t = QNAnimatedPointToStaticCircle(pStart, pEnd, pCtr, radius, pInter);
  if (!(t > 0.0f)) return t;

  QNVec2 nrm, m;
  QNVec2Sub(&nrm, pInter, pCtr);
  QNVec2Normalize(&nrm, &nrm);
  QNVec2Sub(&m, pStart, pInter);
  // k is twice m's component along the contact normal, the term that mirrors m about it; the
  // mirrored vector is as long as the stretch from start to contact, not the leftover motion the
  // segment variants mirror.
  f32 k = 2.0f * QNVec2DotProduct(&m, &nrm);
  QNVec2ScaleSub(pReflect, &nrm, &m, k);
  return t;
}

f32 QNAnimatedCircleToStaticCircle(const QNVec2* pStart, const QNVec2* pEnd, f32 radius0,
                                   const QNVec2* pCtr, f32 radius1, QNVec2* pInter) {
  // pInter is then the moving circle's centre at contact, not the point where the rims touch.
  return QNAnimatedPointToStaticCircle(pStart, pEnd, pCtr, radius0 + radius1, pInter);
}

f32 QNReflectAnimatedCircleOnStaticCircle(const QNVec2* pStart, const QNVec2* pEnd, f32 radius0,
                                          const QNVec2* pCtr, f32 radius1, QNVec2* pInter,
                                          QNVec2* pReflect) {
  return QNReflectAnimatedPointOnStaticCircle(pStart, pEnd, pCtr, radius0 + radius1, pInter,
                                              pReflect);
}
