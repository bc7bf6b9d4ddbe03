// Battle camera: glide, edge panning, limits, zoom notches and shake.
#include <gtest/gtest.h>

#include <cmath>

#include "framework/Camera.h"
#include "framework/GameClock.h"
#include "framework/GameRandom.h"

namespace {

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = gCursor;
    gCursor = &cursor;
    gRandomSeed = 1;
  }
  void TearDown() override { gCursor = saved; }

  // A wide battlefield: limits x in [-1450, 1450], y in [-1325, 1075].
  void Wide() { cam.StartCamera(2000, -2000, 1300, -1400); }

  GameCursor cursor;
  GameCursor* saved = nullptr;
  Camera cam;
};

TEST(CameraGlide, StepsSnapsAndNeverOvershoots) {
  struct Case {
    float v, g, k, expected;
  } cases[] = {
      {0, 100, 0.3f, 30},          // one step of 30 %
      {100, 0, 0.35f, 65},         // downward
      {99.9995f, 100, 0.3f, 100},  // within 0.001 after the step: snapped
      {0, 10, 1.5f, 10},           // a factor above 1 would overshoot: held at the goal
      {5, 5, 0.3f, 5},
  };
  for (const Case& c : cases) {
    float v = c.v;
    Camera::Glide(v, c.g, c.k);
    EXPECT_FLOAT_EQ(v, c.expected) << c.v << " -> " << c.g;
  }
}

TEST_F(CameraTest, EdgePanningRatesScaleWithZoom) {
  struct Case {
    float cx, cy, zoom, dx, dy;
  } cases[] = {
      {560, 0, 1, 3.5f, 0},    // linear zone: (560 - 510) x 0.07
      {600, 0, 1, 11, 0},      // at the window edge: full speed
      {-600, 0, 1, -11, 0},
      {509, 254, 1, 0, 0},     // inside the edges: no pan
      {0, 280, 1, 0, 2.5f},    // (280 - 255) x 0.1
      {0, -300, 1, 0, -7},
      {600, 300, 2, 22, 14},   // doubled at zoom 2
  };
  for (const Case& c : cases) {
    Camera cam2;
    cursor.x = cursor.y = 0;
    cam2.StartCamera(2000, -2000, 1300, -1400);
    cam2.zoom = cam2.zoomTarget = c.zoom;
    cam2.target = cam2.pos = {0, 0};
    cursor.x = c.cx;
    cursor.y = c.cy;
    cam2.UpdateCamera();
    EXPECT_NEAR(cam2.target.x, c.dx, 1e-4) << c.cx << "," << c.cy;
    EXPECT_NEAR(cam2.target.y, c.dy, 1e-4) << c.cx << "," << c.cy;
    // The centre glides 30 % (x) and 35 % (y) of the way.
    EXPECT_NEAR(cam2.pos.x, c.dx * 0.3f, 1e-4);
    EXPECT_NEAR(cam2.pos.y, c.dy * 0.35f, 1e-4);
  }
}

TEST_F(CameraTest, LimitsFollowBoundsAndClampTheTarget) {
  Wide();
  EXPECT_FLOAT_EQ(cam.maxX, 2000 - 600 + 50);
  EXPECT_FLOAT_EQ(cam.minX, -2000 + 600 - 50);
  EXPECT_FLOAT_EQ(cam.maxY, 1300 - 75 - 150);
  EXPECT_FLOAT_EQ(cam.minY, -1400 - 75 + 150);
  EXPECT_FALSE(cam.narrowX);
  EXPECT_FALSE(cam.narrowY);

  cursor.x = 600;
  cursor.y = -300;
  for (int i = 0; i < 400; ++i) cam.UpdateCamera();
  EXPECT_FLOAT_EQ(cam.target.x, cam.maxX);
  EXPECT_FLOAT_EQ(cam.target.y, cam.minY);
  EXPECT_FLOAT_EQ(cam.pos.x, cam.maxX);  // the glide arrives exactly
  EXPECT_FLOAT_EQ(cam.pos.y, cam.minY);
}

TEST_F(CameraTest, NarrowBattlefieldKeepsTheCentreInTheMiddle) {
  // A road of a few tiles: the view is wider and taller than the field.
  cam.StartCamera(300, -100, 100, -100);
  EXPECT_TRUE(cam.narrowX);
  EXPECT_TRUE(cam.narrowY);
  const float midX = (cam.minX + cam.maxX) * 0.5f;
  const float midY = (cam.minY + cam.maxY) * 0.5f;
  for (float cx : {-600.f, 600.f, 0.f}) {
    cursor.x = cx;
    cursor.y = -cx / 2;
    for (int i = 0; i < 30; ++i) cam.UpdateCamera();
    EXPECT_FLOAT_EQ(cam.target.x, midX);
    EXPECT_FLOAT_EQ(cam.target.y, midY);
  }
}

TEST_F(CameraTest, StartCameraBeginsOnTheTargetWithoutGlide) {
  cam.target = {5000, -5000};  // far outside: clamped by the first update
  cam.StartCamera(2000, -2000, 1300, -1400);
  EXPECT_FLOAT_EQ(cam.target.x, cam.maxX);
  EXPECT_FLOAT_EQ(cam.target.y, cam.minY);
  EXPECT_FLOAT_EQ(cam.pos.x, cam.target.x);
  EXPECT_FLOAT_EQ(cam.pos.y, cam.target.y);
}

TEST_F(CameraTest, ZoomNotchesCapAndShiftTowardTheCursor) {
  Wide();
  cursor.x = 200;
  cursor.y = 100;
  cam.ZoomStep(true);
  EXPECT_FLOAT_EQ(cam.zoomTarget, 1.025f);
  EXPECT_NEAR(cam.zoomShift.x, 200 / 1.025f * 0.02542f, 1e-6);
  EXPECT_NEAR(cam.zoomShift.y, 100 / 1.025f * 0.02542f, 1e-6);
  // The limits follow the new zoom target at once.
  EXPECT_FLOAT_EQ(cam.maxX, 2000 * 1.025f - 550);
  // The shift is spent by the next pan.
  cursor.x = cursor.y = 0;
  cam.UpdateCamera();
  EXPECT_NEAR(cam.target.x, 200 / 1.025f * 0.02542f, 1e-5);
  EXPECT_EQ(cam.zoomShift.x, 0);

  // 39 more notches reach the cap of 2.0; further ones stay there and owe
  // no shift.
  for (int i = 0; i < 39; ++i) cam.ZoomStep(true);
  EXPECT_NEAR(cam.zoomTarget, 2.0f, 1e-5);
  cam.zoomShift = {0, 0};
  cursor.x = 300;
  for (int i = 0; i < 5; ++i) cam.ZoomStep(true);
  EXPECT_EQ(cam.zoomTarget, 2.0f);
  EXPECT_EQ(cam.zoomShift.x, 0);

  for (int i = 0; i < 60; ++i) cam.ZoomStep(false);
  EXPECT_EQ(cam.zoomTarget, 0.8f);

  // The zoom itself glides 30 % per update toward its target.
  cam.zoom = 1.0f;
  cam.UpdateCamera();
  EXPECT_NEAR(cam.zoom, 1.0f - 0.2f * 0.3f, 1e-6);
}

TEST_F(CameraTest, ShakeDecaysOverThirtyThreeFramesAndRestarts) {
  Wide();
  gRandomSeed = 1;  // first draw 48271: 48271 mod 361 = 258 degrees
  cam.StartShake();
  EXPECT_TRUE(cam.shaking);
  EXPECT_FLOAT_EQ(cam.shakeMagnitude, 15);
  EXPECT_FLOAT_EQ(cam.shakeAngle, 258);
  EXPECT_NEAR(cam.shakeOffset.x, std::cos(258 * M_PI / 180), 1e-5);
  EXPECT_NEAR(cam.shakeOffset.y, std::sin(258 * M_PI / 180), 1e-5);

  for (int i = 0; i < 32; ++i) cam.UpdateCamera();
  EXPECT_TRUE(cam.shaking);
  EXPECT_NEAR(std::hypot(cam.shakeOffset.x, cam.shakeOffset.y), cam.shakeMagnitude, 1e-4);
  const float before = cam.shakeMagnitude;

  // A second hit restarts at full strength with a new angle.
  Camera again = cam;
  const float oldAngle = again.shakeAngle;
  again.StartShake();
  EXPECT_FLOAT_EQ(again.shakeMagnitude, 15);
  EXPECT_NE(again.shakeAngle, oldAngle);

  cam.UpdateCamera();  // the 33rd step ends it
  EXPECT_LT(before * 0.9f, 0.5f);
  EXPECT_FALSE(cam.shaking);
  EXPECT_EQ(cam.shakeMagnitude, 0);
  EXPECT_EQ(cam.shakeOffset.x, 0);
  EXPECT_EQ(cam.shakeOffset.y, 0);
}

TEST_F(CameraTest, ResetReturnsToRest) {
  Wide();
  cam.ZoomStep(true);
  cam.StartShake();
  cursor.x = 600;
  for (int i = 0; i < 10; ++i) cam.UpdateCamera();
  cam.ResetCamera();
  EXPECT_EQ(cam.pos.x, 0);
  EXPECT_EQ(cam.target.x, 0);
  EXPECT_EQ(cam.zoom, 1.0f);
  EXPECT_EQ(cam.zoomTarget, 1.0f);
  EXPECT_FALSE(cam.shaking);
  EXPECT_EQ(cam.shakeOffset.x, 0);
  EXPECT_EQ(cam.maxX, 0);
  EXPECT_EQ(cam.minX, 0);
}

}  // namespace
