// "Engine up with a window" for GL tests: the engine started once per test
// suite on a 1200 x 600 window (it needs an X display: the suite runs under
// xvfb-run), each test inside one frame, and back-buffer readback helpers.
#ifndef VEXMIRE_TESTS_ENGINE_WINDOW_H
#define VEXMIRE_TESTS_ENGINE_WINDOW_H

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "QNTypes.h"

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};
std::ostream& operator<<(std::ostream& os, const Rgb& c);
// Each channel within tolerance.
::testing::AssertionResult RgbNear(const Rgb& actual, const Rgb& expected, int tolerance = 1);

class EngineWindowTest : public ::testing::Test {
 public:
  static constexpr s32 kWidth = 1200;
  static constexpr s32 kHeight = 600;

 protected:
  // QNSysInit (1200 x 600, 60 fps) and the fixed 1/60 s step, so frames
  // never wait.
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  // Camera at the origin, white background, blending off, colour program
  // with neutral tint, transparency and blend colour; the frame is started.
  void SetUp() override;
  // Ends the frame (presents it and pumps the events).
  void TearDown() override;

  static bool EngineUp();

 public:
  // Back-buffer pixel at window client pixel (x, y), y growing downward.
  static Rgb PixelAt(int x, int y);
  // With the camera at the origin, the pixel whose lower-left corner is
  // world point (floor x, floor y): window column 600 + x, row 299 - y.
  static Rgb PixelAtWorld(float x, float y);
  // The whole window, top row first.
  static std::vector<Rgb> ReadWindow();

  // A mesh of one axis-aligned rectangle (two triangles) in one colour, with
  // u from 0 to 1 left to right and v from 0 (top) to 1 (bottom).
  static struct QNGfxVertexList* MakeRect(float x0, float y0, float x1, float y1, u32 colour);
};

#endif
