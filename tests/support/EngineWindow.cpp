/*
 * Starts the engine once for a suite of GL tests, puts each test in a known drawing state inside
 * one frame, and reads pixels back from the back buffer. SetUpTestSuite opens the window only when
 * DISPLAY is set and records whether that worked in sUp. SetUp then fails each test while sUp is
 * false, and TearDown ends the frame only when the engine is up. The readback helpers flip rows,
 * because GL counts them from the bottom while these helpers count from the top.
 */
#include "support/EngineWindow.h"

#include <glad/gl.h>
#include <math.h>
#include <stdlib.h>

#include "QNGraphics.h"
#include "QNSystem.h"
#include "QNTime.h"

namespace {
// Records whether QNSysInit succeeded; every fixture in the process shares it, and the suite
// teardown clears it.
bool sUp = false;
}

std::ostream& operator<<(std::ostream& os, const Rgb& c) {
  return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

::testing::AssertionResult RgbNear(const Rgb& actual, const Rgb& expected, int tolerance) {
  if (abs(actual.r - expected.r) <= tolerance && abs(actual.g - expected.g) <= tolerance &&
      abs(actual.b - expected.b) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel " << actual << ", expected " << expected
                                       << " within " << tolerance;
}

void EngineWindowTest::SetUpTestSuite() {
  // Without a display QNSysInit ends the process; report it as a failure of
  // the test instead.
  if (!getenv("DISPLAY")) return;
  QNTimeSetFixedStep(60);
  // Only a return of exactly 1 counts as the engine being up.
  sUp = QNSysInit(nullptr, 1, kWidth, kHeight, 0, 60, nullptr) == 1;
}

void EngineWindowTest::TearDownTestSuite() {
  if (sUp) QNSysExit();
  sUp = false;
  QNTimeSetFixedStep(0);
}

bool EngineWindowTest::EngineUp() { return sUp; }

void EngineWindowTest::SetUp() {
  ASSERT_TRUE(sUp) << "the engine could not open its window; GL tests need an X display "
                      "(run them under xvfb-run, as scripts/test.sh does)";
  QNGfxSetCamPosition(0.0f, 0.0f);
  QNGfxSetBackgroundColor(1.0f, 1.0f, 1.0f);
  QNSysFrameStart();
  QNGfxSetBlendMode(QN_GFX_BM_NONE);
  // The same five settings are reset once with the texture render mode selected and once with the
  // colour mode, so the colour mode is the one left selected when the test begins.
  QNGfxSetRenderMode(QN_GFX_RM_TEXTURE);
  QNGfxSetPosition(0.0f, 0.0f);
  QNGfxSetTintColor(1.0f, 1.0f, 1.0f, 1.0f);
  QNGfxSetBlendColor(0.0f, 0.0f, 0.0f, 0.0f);
  QNGfxSetTransparency(1.0f);
  QNGfxSetRenderMode(QN_GFX_RM_COLOR);
  QNGfxSetPosition(0.0f, 0.0f);
  QNGfxSetTintColor(1.0f, 1.0f, 1.0f, 1.0f);
  QNGfxSetBlendColor(0.0f, 0.0f, 0.0f, 0.0f);
  QNGfxSetTransparency(1.0f);
}

void EngineWindowTest::TearDown() {
  if (sUp) QNSysFrameEnd();
}

Rgb EngineWindowTest::PixelAt(int x, int y) {
  GLubyte p[4] = {0, 0, 0, 0};
  glReadBuffer(GL_BACK);
  // GL rows start at the bottom: with kHeight 600, window row 0 is GL row 599.
  glReadPixels(x, kHeight - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
  return Rgb{p[0], p[1], p[2]};
}

Rgb EngineWindowTest::PixelAtWorld(float x, float y) {
  // Example: world point (0.5, -0.2) floors to (0, -1), which gives column 600 and row 300.
  return PixelAt(600 + (int)floorf(x), 299 - (int)floorf(y));
}

std::vector<Rgb> EngineWindowTest::ReadWindow() {
  std::vector<GLubyte> raw((size_t)kWidth * kHeight * 4);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  std::vector<Rgb> out((size_t)kWidth * kHeight);
  for (int y = 0; y < kHeight; ++y) {
    // Output row y is read from GL row kHeight - 1 - y, so out begins with the top row; alpha is
    // dropped.
    const GLubyte* row = raw.data() + (size_t)(kHeight - 1 - y) * kWidth * 4;
    for (int x = 0; x < kWidth; ++x)
      out[(size_t)y * kWidth + x] = Rgb{row[x * 4], row[x * 4 + 1], row[x * 4 + 2]};
  }
  return out;
}

QNGfxVertexList* EngineWindowTest::MakeRect(float x0, float y0, float x1, float y1, u32 colour) {
  QNGfxMeshStart();
  // Both triangles share the diagonal from (x0, y0) to (x1, y1); the corners at y0 get v 1 and the
  // corners at y1 get v 0.
  QNGfxTriAdd(x0, y0, colour, 0.0f, 1.0f, x1, y0, colour, 1.0f, 1.0f, x1, y1, colour, 1.0f, 0.0f);
  QNGfxTriAdd(x0, y0, colour, 0.0f, 1.0f, x1, y1, colour, 1.0f, 0.0f, x0, y1, colour, 0.0f, 0.0f);
  return QNGfxMeshEnd();
}
