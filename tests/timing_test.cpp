// Clock, frame pacing and both random sources.
#include <gtest/gtest.h>

#include <cstdlib>

#include "QNRandom.h"
#include "QNTime.h"
#include "framework/GameRandom.h"

namespace {

// Spins without sleeping so a "short frame" really is short.
void BusyFor(double seconds) {
  const double end = QNGetTime(nullptr) + seconds;
  while (QNGetTime(nullptr) < end) {
  }
}

TEST(Clock, IsMonotonicAndAlsoWritesThroughThePointer) {
  double stored = -1.0;
  const double a = QNGetTime(&stored);
  EXPECT_EQ(stored, a);
  const double b = QNGetTime(nullptr);
  EXPECT_GE(b, a);
}

TEST(FrameRateController, StartsAtOneOverTheRateBeforeAnyFrameEnds) {
  QNFrameRateControllerInit(60);
  EXPECT_DOUBLE_EQ(QNFrameRateControllerGetFrameTime(), 1.0 / 60.0);
  EXPECT_EQ(QNFrameRateControllerGetFrameCount(), 0u);
  QNFrameRateControllerInit(0);
  EXPECT_EQ(QNFrameRateControllerGetFrameTime(), 0.0);
}

TEST(FrameRateController, HoldsAShortFrameToTheCap) {
  QNFrameRateControllerInit(60);
  for (int i = 0; i < 3; ++i) {
    // Read before Start: the frame is measured from Start, so the time seen
    // from here is at least as long whatever the scheduler does in between.
    const double start = QNGetTime(nullptr);
    QNFrameRateControllerStart();
    BusyFor(0.005);
    QNFrameRateControllerEnd();
    EXPECT_GE(QNGetTime(nullptr) - start, 1.0 / 60.0 - 1e-9);
    EXPECT_GE(QNFrameRateControllerGetFrameTime(), 1.0 / 60.0);
  }
  EXPECT_EQ(QNFrameRateControllerGetFrameCount(), 3u);
}

TEST(FrameRateController, RateZeroNeverWaitsAndReportsTheRealDuration) {
  QNFrameRateControllerInit(0);
  QNFrameRateControllerStart();
  BusyFor(0.002);
  QNFrameRateControllerEnd();
  const double t = QNFrameRateControllerGetFrameTime();
  EXPECT_GE(t, 0.002);
  // A generous bound: only shows it did not wait a 60 Hz frame on top.
  EXPECT_LT(t, 0.5);
}

TEST(FrameRateController, ResetRestoresTheRateWithoutTouchingTheClock) {
  QNFrameRateControllerInit(30);
  QNFrameRateControllerStart();
  QNFrameRateControllerEnd();
  QNFrameRateControllerReset();
  EXPECT_EQ(QNFrameRateControllerGetFrameCount(), 0u);
  EXPECT_DOUBLE_EQ(QNFrameRateControllerGetFrameTime(), 1.0 / 30.0);
}

TEST(FixedStep, TheVirtualClockAdvancesExactlyOneStepPerFrame) {
  QNTimeSetFixedStep(60);
  QNFrameRateControllerInit(60);
  const double t0 = QNGetTime(nullptr);
  for (int frame = 1; frame <= 600; ++frame) {
    QNFrameRateControllerStart();
    EXPECT_EQ(QNGetTime(nullptr), QNGetTime(nullptr));  // stands still inside a frame
    QNFrameRateControllerEnd();
    ASSERT_DOUBLE_EQ(QNFrameRateControllerGetFrameTime(), 1.0 / 60.0);
  }
  EXPECT_NEAR(QNGetTime(nullptr) - t0, 10.0, 1e-9);
  QNTimeSetFixedStep(0);
  EXPECT_EQ(QNTimeGetFixedStep(), 0u);
}

TEST(RandFloat, StaysInTheUnitRangeAndReachesBothEnds) {
  srand(1);
  bool sawZero = false, sawOne = false;
  for (int i = 0; i < 4000000 && !(sawZero && sawOne); ++i) {
    const float f = QNRandFloat();
    ASSERT_GE(f, 0.0f);
    ASSERT_LE(f, 1.0f);
    sawZero |= (f == 0.0f);
    sawOne |= (f == 1.0f);
  }
  EXPECT_TRUE(sawZero);
  EXPECT_TRUE(sawOne);
}

// The engine's generator on states of their own: the sound and the game
// each keep one, and drawing from one must never move the other.
TEST(QNRandom, StatesAreSeededAndAdvancedApart) {
  struct Case {
    uint32_t seed, stored, first, second;
  } cases[] = {
      {1u, 1u, 48271u, 182605794u},
      {0u, 1u, 48271u, 182605794u},            // 0 would be a fixed point
      {2147483647u, 1u, 48271u, 182605794u},   // reduces to 0
      {2147483648u, 1u, 48271u, 182605794u},   // reduces to 1
      {4294967295u, 1u, 48271u, 182605794u},   // reduces to 1
      {2147483646u, 2147483646u, 2147435376u, 2147483646u - 182605794u + 1u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seed);
    u32 a = 0, b = 0;
    QNRandomSeed(&a, c.seed);
    QNRandomSeed(&b, 7u);
    EXPECT_EQ(a, c.stored);
    EXPECT_EQ(QNRandomNext(&a), c.first);
    EXPECT_EQ(a, c.first);
    EXPECT_EQ(QNRandomNext(&a), c.second);
    EXPECT_EQ(b, 7u);
  }
  // The 10000th draw from 1, the generator's published check value.
  u32 s = 1;
  for (int i = 1; i < 10000; ++i) QNRandomNext(&s);
  EXPECT_EQ(QNRandomNext(&s), 399268537u);
}

TEST(GameRandom, FollowsTheMinimalStandardSequence) {
  SeedRandom(1);
  EXPECT_EQ(RandomNext(), 48271u);
  EXPECT_EQ(RandomNext(), 182605794u);
}

TEST(GameRandom, NeverSitsAtZero) {
  for (uint32_t seed : {0u, 2147483647u, 4294967294u}) {
    SeedRandom(seed);
    EXPECT_EQ(gRandomSeed, 1u) << seed;
  }
  SeedRandom(2147483646u);
  for (int i = 0; i < 100000; ++i) ASSERT_NE(RandomNext(), 0u);
}

TEST(GameRandom, RangeIsInclusiveOnBothEnds) {
  SeedRandom(12345);
  bool sawLow = false, sawHigh = false;
  for (int i = 0; i < 1000; ++i) {
    const int v = RandomRange(3, 5);
    ASSERT_GE(v, 3);
    ASSERT_LE(v, 5);
    sawLow |= v == 3;
    sawHigh |= v == 5;
  }
  EXPECT_TRUE(sawLow && sawHigh);
}

}  // namespace
