// 2D distance, overlap and moving-object contact tests.
//
// Circles are a centre and a radius; rectangles are axis-aligned, given by a
// centre and a full width and height. Distances are signed: negative means
// overlap or inside. A moving object goes from ps (t = 0) to pe (t = 1) during
// the frame; the moving tests return the time of first contact or -1.
#ifndef QN_COLLISION_H
#define QN_COLLISION_H

#include "QNTypes.h"
#include "QNMath.h"

QN_C_BEGIN

// Filled by the caller. normal must be a unit vector; it picks the front side.
typedef struct QNLineSegment {
  QNVec2 start;
  QNVec2 end;
  QNVec2 normal;
  f32 normalDotStart;  // normal . start
} QNLineSegment;

f32 QNCalcDistPointToCircle(const QNVec2* pPos, const QNVec2* pCtr, f32 radius);
f32 QNCalcDistCircleToCircle(const QNVec2* pCtr0, f32 radius0, const QNVec2* pCtr1, f32 radius1);
f32 QNCalcDistPointToRect(const QNVec2* pPos, const QNVec2* pRect, f32 sizeX, f32 sizeY);
f32 QNCalcDistCircleToRect(const QNVec2* pCtr, f32 radius, const QNVec2* pRect, f32 sizeX,
                           f32 sizeY);
f32 QNCalcDistPointToLineSeg(const QNVec2* pPos, const QNVec2* pLine0, const QNVec2* pLine1);
// Negative overlap depth along the axis of least penetration (x on a tie),
// with that axis' push-out normal for the first rectangle written to pNormal
// when it is not null; 0 when they do not overlap (pNormal untouched).
f32 QNCalcDistRectToRect(const QNVec2* pRect0, f32 sizeX0, f32 sizeY0, const QNVec2* pRect1,
                         f32 sizeX1, f32 sizeY1, QNVec2* pNormal);
// Not implemented by the engine: always -1.
f32 QNCalcDistPointToConvexPoly(const QNVec2* pPos, const QNVec2* pVtx, u32 vtxNum);

// 1 on overlap. Rims and edges count as touching, except in
// QNTestCircleToRect where touching is not enough.
s32 QNTestPointToCircle(const QNVec2* pPos, const QNVec2* pCtr, f32 radius);
s32 QNTestPointToRect(const QNVec2* pPos, const QNVec2* pRect, f32 sizeX, f32 sizeY);
s32 QNTestCircleToCircle(const QNVec2* pCtr0, f32 radius0, const QNVec2* pCtr1, f32 radius1);
s32 QNTestCircleToRect(const QNVec2* pCtr0, f32 radius0, const QNVec2* pRect, f32 sizeX,
                       f32 sizeY);
s32 QNTestRectToRect(const QNVec2* pRect0, f32 sizeX0, f32 sizeY0, const QNVec2* pRect1,
                     f32 sizeX1, f32 sizeY1);

// Signed distance of a point from the segment's line: positive in front.
f32 QNStaticPointToStaticLineSegment(const QNVec2* pPos, const QNLineSegment* pLine);

// The contact point / centre is written when the test reaches a contact.
f32 QNAnimatedPointToStaticLineSegment(const QNVec2* pStart, const QNVec2* pEnd,
                                       const QNLineSegment* pLine, QNVec2* pInter);
f32 QNAnimatedCircleToStaticLineSegment(const QNVec2* pStart, const QNVec2* pEnd, f32 radius,
                                        const QNLineSegment* pLine, QNVec2* pInter);
// As above; for t > 0 also the motion left after contact, mirrored in the line.
f32 QNReflectAnimatedPointOnStaticLineSegment(const QNVec2* pStart, const QNVec2* pEnd,
                                              const QNLineSegment* pLine, QNVec2* pInter,
                                              QNVec2* pReflect);
f32 QNReflectAnimatedCircleOnStaticLineSegment(const QNVec2* pStart, const QNVec2* pEnd,
                                               f32 radius, const QNLineSegment* pLine,
                                               QNVec2* pInter, QNVec2* pReflect);

// Time of contact with the circle's rim; may be negative when the start lies
// outside and the motion leads away (callers treat t <= 0 as no contact).
// No motion at all (ps = pe) is no contact: -1.
f32 QNAnimatedPointToStaticCircle(const QNVec2* pStart, const QNVec2* pEnd, const QNVec2* pCtr,
                                  f32 radius, QNVec2* pInter);
// For t > 0 also the approach direction mirrored about the contact normal.
f32 QNReflectAnimatedPointOnStaticCircle(const QNVec2* pStart, const QNVec2* pEnd,
                                         const QNVec2* pCtr, f32 radius, QNVec2* pInter,
                                         QNVec2* pReflect);
f32 QNAnimatedCircleToStaticCircle(const QNVec2* pStart, const QNVec2* pEnd, f32 radius0,
                                   const QNVec2* pCtr, f32 radius1, QNVec2* pInter);
f32 QNReflectAnimatedCircleOnStaticCircle(const QNVec2* pStart, const QNVec2* pEnd, f32 radius0,
                                          const QNVec2* pCtr, f32 radius1, QNVec2* pInter,
                                          QNVec2* pReflect);

QN_C_END

#endif
