// Throughput of the engine's math kernels: 2D vectors, 3x3 transforms, the
// range queries the battle runs every frame, and the 4x4 builders.
#include <benchmark/benchmark.h>

#include <vector>

#include "QNCollision.h"
#include "QNMath.h"
#include "QNMath4.h"
#include "QNMtx33.h"

namespace {

// x cycles through -48..48 (i % 97) and y through -13..13 in half steps (i % 53); for example i =
// 100 gives (-45, 10.5).
std::vector<QNVec2> Points(size_t n) {
  std::vector<QNVec2> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = QNVec2{static_cast<f32>(i % 97) - 48.0f,
                                               static_cast<f32>(i % 53) * 0.5f - 13.0f};
  return v;
}

// Each pass writes the moved points back into pts, so later passes work on the results of earlier
// ones rather than on the grid Points built.
void BM_Vec2NormalizeScaleAdd(benchmark::State& state) {
  std::vector<QNVec2> pts = Points(1024);
  const QNVec2 dir = {0.6f, 0.8f};
  for (auto _ : state) {
    for (QNVec2& p : pts) {
      QNVec2 n;
      QNVec2Normalize(&n, &p);
      QNVec2ScaleAdd(&p, &n, &dir, 0.5f);
    }
    // Passing the data pointer keeps the compiler from dropping the in-place writes as unused.
    benchmark::DoNotOptimize(pts.data());
  }
  // Items are points, 1024 per iteration, so the reported rate is points per second.
  state.SetItemsProcessed(state.iterations() * pts.size());
}
BENCHMARK(BM_Vec2NormalizeScaleAdd);

// An object transform as the game builds it: scale, rotation, translation.
void BM_Mtx33BuildTransform(benchmark::State& state) {
  // The angle grows by one degree per iteration, so each pass builds a different rotation.
  f32 angle = 0.0f;
  for (auto _ : state) {
    QNMtx33 s, r, t, m;
    QNMtx33Scale(&s, 64.0f, 32.0f);
    QNMtx33RotDeg(&r, angle);
    QNMtx33Trans(&t, 120.0f, -40.0f);
    QNMtx33Concat(&m, &r, &s);
    // m is both output and an input here, so the concatenation is done in place on the r·s
    // product.
    QNMtx33Concat(&m, &t, &m);
    benchmark::DoNotOptimize(m);
    angle += 1.0f;
  }
}
BENCHMARK(BM_Mtx33BuildTransform);

void BM_Mtx33MultVecArray(benchmark::State& state) {
  // The argument is 4 or 1024 (see the registration below), giving a short array and a long one
  // through the same call.
  std::vector<QNVec2> in = Points(state.range(0)), out(in.size());
  QNMtx33 m;
  QNMtx33Rot(&m, 0.3f);
  // Source and destination are the same matrix: the translation is applied on top of the rotation
  // in place.
  QNMtx33TransApply(&m, &m, 5.0f, -2.0f);
  for (auto _ : state) {
    QNMtx33MultVecArray(out.data(), &m, in.data(), static_cast<u32>(in.size()));
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * in.size());
}
BENCHMARK(BM_Mtx33MultVecArray)->Arg(4)->Arg(1024);

void BM_Mtx33Inverse(benchmark::State& state) {
  QNMtx33 a, r;
  QNMtx33Rot(&a, 0.7f);
  QNMtx33ScaleApply(&a, &a, 3.0f, 0.5f);
  QNMtx33TransApply(&a, &a, 10.0f, 4.0f);
  for (auto _ : state) {
    benchmark::DoNotOptimize(QNMtx33Inverse(&r, &a));
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_Mtx33Inverse);

// The battle's range query: every fighter against every point in range.
void BM_PointToCircleRangeQuery(benchmark::State& state) {
  // A hit is a distance of zero or less, inside or on the radius-20 circle; the point (-48, -13)
  // is about 52.2 from the centre (3, -2), so 32.2 outside.
  std::vector<QNVec2> pts = Points(state.range(0));
  const QNVec2 centre = {3.0f, -2.0f};
  for (auto _ : state) {
    int hits = 0;
    for (const QNVec2& p : pts) hits += QNCalcDistPointToCircle(&p, &centre, 20.0f) <= 0.0f;
    benchmark::DoNotOptimize(hits);
  }
  state.SetItemsProcessed(state.iterations() * pts.size());
}
BENCHMARK(BM_PointToCircleRangeQuery)->Arg(64)->Arg(1024);

void BM_RectOverlap(benchmark::State& state) {
  std::vector<QNVec2> pts = Points(1024);
  const QNVec2 centre = {0.0f, 0.0f};
  for (auto _ : state) {
    f32 sum = 0.0f;
    for (const QNVec2& p : pts) {
      QNVec2 n;
      sum += QNCalcDistRectToRect(&centre, 20.0f, 10.0f, &p, 8.0f, 8.0f, &n);
      // The 0 or 1 test result is added to the float sum only so both calls' results feed
      // DoNotOptimize.
      sum += static_cast<f32>(QNTestCircleToRect(&p, 2.0f, &centre, 20.0f, 10.0f));
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * pts.size());
}
BENCHMARK(BM_RectOverlap);

void BM_AnimatedContacts(benchmark::State& state) {
  std::vector<QNVec2> pts = Points(1024);
  QNLineSegment seg;
  seg.start = QNVec2{-30.0f, 0.0f};
  seg.end = QNVec2{30.0f, 0.0f};
  seg.normal = QNVec2{0.0f, 1.0f};
  // The segment runs along the x axis, so its normal (0, 1) dotted with the start (-30, 0) is 0.
  seg.normalDotStart = 0.0f;
  const QNVec2 centre = {0.0f, 5.0f};
  // Every point moves by this step from ps to pe, crossing the segment's line whenever it starts
  // below y = 0 and ends above it.
  const QNVec2 step = {1.5f, 9.0f};
  for (auto _ : state) {
    f32 sum = 0.0f;
    for (const QNVec2& ps : pts) {
      QNVec2 pe, q, refl;
      QNVec2Add(&pe, &ps, &step);
      sum += QNReflectAnimatedCircleOnStaticLineSegment(&ps, &pe, 1.0f, &seg, &q, &refl);
      sum += QNReflectAnimatedPointOnStaticCircle(&ps, &pe, &centre, 4.0f, &q, &refl);
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * pts.size());
}
BENCHMARK(BM_AnimatedContacts);

void BM_Matrix4Product(benchmark::State& state) {
  Matrix4 a, b;
  Vector4 axis(1, 2, 3, 0);
  Matrix4RotationAxis(a, axis, 0.4f);
  Matrix4Translation(b, 3, 4, 5);
  for (auto _ : state) {
    Matrix4 c = a * b;
    c *= a;
    benchmark::DoNotOptimize(c);
    // The w of 1 makes this a point, so the translation in c applies to it.
    Point4 p = c * Point4(1, 2, 3, 1);
    benchmark::DoNotOptimize(p);
  }
}
BENCHMARK(BM_Matrix4Product);

// What the renderer rebuilds on every camera change.
void BM_Matrix4ProjectionAndView(benchmark::State& state) {
  f32 cx = 0.0f;
  for (auto _ : state) {
    Matrix4 p, v, pt, vt;
    Matrix4Orthographic(p, 1200.0f, 600.0f, 1.0f, 1000.0f);
    Matrix4Transpose(pt, p);
    // The eye sits 60 above the plane at the moving x and looks straight down the z axis at the
    // same x, with y up.
    Matrix4LookAt(v, Point4(cx, 10.0f, 60.0f, 1.0f), Point4(cx, 10.0f, 0.0f, 1.0f),
                  Vector4(0.0f, 1.0f, 0.0f, 0.0f));
    Matrix4Transpose(vt, v);
    benchmark::DoNotOptimize(pt);
    benchmark::DoNotOptimize(vt);
    cx += 0.5f;
  }
}
BENCHMARK(BM_Matrix4ProjectionAndView);

void BM_Matrix4Perspective(benchmark::State& state) {
  f32 fov = 45.0f;
  for (auto _ : state) {
    Matrix4 p;
    Matrix4Perspective(p, fov, 2.0f, 1.0f, 1000.0f);
    benchmark::DoNotOptimize(p);
    // The field of view climbs by 0.1 from 45 until it passes 90, about 450 iterations, then
    // starts again at 45.
    fov = (fov > 90.0f) ? 45.0f : fov + 0.1f;
  }
}
BENCHMARK(BM_Matrix4Perspective);

}  // namespace
