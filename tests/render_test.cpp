// The renderer on a real window (Xvfb + Mesa): what reaches the pixels.
#include <glad/gl.h>
#include <SDL.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "QNGraphics.h"
#include "QNGraphicsInternal.h"
#include "QNInput.h"
#include "QNMath4.h"
#include "QNMtx33.h"
#include "QNSystem.h"
#include "QNTime.h"
#include "platform/QNPlatform.h"
#include "platform/QNPlatformFont.h"
#include "platform/QNPlatformImage.h"
#include "support/EngineWindow.h"

namespace {

constexpr u32 kWhite = 0xFFFFFFFFu;

std::string TempPath(const std::string& name) {
  return std::string(VEXMIRE_BINARY_DIR) + "/render_test_" + std::to_string(getpid()) + "_" + name;
}

// A 100 x 37 test image: every texel different, a transparent column and a
// half-transparent one.
constexpr int kTexW = 100, kTexH = 37;
Rgb TexelColour(int x, int y) { return Rgb{x * 2, y * 6, (x * 7 + y * 3) % 256}; }
int TexelAlpha(int x) { return x == 10 ? 0 : (x == 20 ? 128 : 255); }

std::vector<u8> TestImageRGBA() {
  std::vector<u8> px((size_t)kTexW * kTexH * 4);
  for (int y = 0; y < kTexH; ++y)
    for (int x = 0; x < kTexW; ++x) {
      const Rgb c = TexelColour(x, y);
      u8* p = &px[((size_t)y * kTexW + x) * 4];
      p[0] = (u8)c.r;
      p[1] = (u8)c.g;
      p[2] = (u8)c.b;
      p[3] = (u8)TexelAlpha(x);
    }
  return px;
}

void WritePng(const std::string& path, bool withAlpha) {
  std::vector<u8> rgba = TestImageRGBA();
  std::vector<u8> data;
  if (withAlpha) {
    data = rgba;
  } else {
    for (size_t i = 0; i < rgba.size(); i += 4) data.insert(data.end(), {rgba[i], rgba[i + 1], rgba[i + 2]});
  }
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  img.width = kTexW;
  img.height = kTexH;
  img.format = withAlpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  ASSERT_TRUE(png_image_write_to_file(&img, path.c_str(), 0, data.data(), 0, nullptr)) << img.message;
}

}  // namespace

using RenderTest = EngineWindowTest;

// ---- Window ------------------------------------------------------------------

TEST_F(RenderTest, WindowIsCentredWithExactClientSizeAndScreenshotsMatchIt) {
  SDL_Window* window = (SDL_Window*)QNSysGetWindowHandle();
  ASSERT_NE(window, nullptr);
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window, &w, &h);
  EXPECT_EQ(w, 1200);
  EXPECT_EQ(h, 600);
  s32 sw = 0, sh = 0;
  QNPlatformScreenSize(&sw, &sh);
  int x = 0, y = 0;
  SDL_GetWindowPosition(window, &x, &y);
  EXPECT_EQ(x, sw / 2 - 600);
  EXPECT_EQ(y, sh / 2 - 300);
  EXPECT_STREQ(SDL_GetWindowTitle(window), "Quorin Engine");
  EXPECT_EQ(QNSysDoesWindowExist(), 1);

  // A marker in the bottom-right client pixel shows up there in the file.
  QNGfxVertexList* mark = MakeRect(599, -300, 600, -299, 0xFFFF0000u);
  QNGfxMeshDraw(mark, QN_GFX_DM_TRIANGLES);
  QNGfxMeshFree(mark);
  const std::string path = TempPath("shot.png");
  ASSERT_EQ(QNGfxSaveScreenshot(path.c_str()), 1);
  u8* px = nullptr;
  s32 iw = 0, ih = 0;
  char reason[256];
  ASSERT_TRUE(QNPlatformDecodePngRGBA(path.c_str(), &px, &iw, &ih, reason, sizeof(reason))) << reason;
  EXPECT_EQ(iw, 1200);
  EXPECT_EQ(ih, 600);
  const u8* last = px + ((size_t)599 * 1200 + 1199) * 4;
  const u8* first = px;
  EXPECT_EQ(Rgb({last[0], last[1], last[2]}), Rgb({255, 0, 0}));
  EXPECT_EQ(Rgb({first[0], first[1], first[2]}), Rgb({255, 255, 255}));
  free(px);
  unlink(path.c_str());
}

TEST_F(RenderTest, FullScreenScalesUniformlyByTheFittingAxisAndBack) {
  s32 sw = 0, sh = 0;
  QNPlatformScreenSize(&sw, &sh);
  ASSERT_GT(sw, 0);
  QNToogleFullScreen(1);
  EXPECT_TRUE(gFullScreen);
  const float fit = std::min((float)sw / 1200.0f, (float)sh / 600.0f);
  EXPECT_FLOAT_EQ(gFullScreenScaleX, fit);
  EXPECT_FLOAT_EQ(gFullScreenScaleY, fit);
  QNToogleFullScreen(0);
  EXPECT_FALSE(gFullScreen);
  EXPECT_EQ(gFullScreenScaleX, 1.0f);
  EXPECT_EQ(gFullScreenScaleY, 1.0f);
}

namespace {
// Runs frames until the window system has given the drawable its new size.
bool FramesUntilDrawableIs(int w, int h) {
  int dw = 0, dh = 0;
  for (int i = 0; i < 200; ++i) {
    QNSysFrameEnd();
    QNSysFrameStart();
    SDL_GL_GetDrawableSize((SDL_Window*)QNSysGetWindowHandle(), &dw, &dh);
    if (dw == w && dh == h) return true;
    SDL_Delay(5);
  }
  return false;
}

Rgb GLPixelAt(int x, int yFromBottom) {
  GLubyte p[4];
  glReadPixels(x, yFromBottom, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
  return Rgb{p[0], p[1], p[2]};
}

// Draws the view's corner squares (10 units, blue top right, green bottom
// left) and checks where they land in a drawable of w x h: in a picture of
// the view's proportions, centred, with dark bars on the rest.
void ExpectLetterboxedCorners(int w, int h) {
  QNGfxSetRenderMode(QN_GFX_RM_COLOR);
  QNGfxSetPosition(0, 0);
  QNGfxVertexList* topRight = EngineWindowTest::MakeRect(590, 290, 600, 300, 0xFF0000FFu);
  QNGfxVertexList* bottomLeft = EngineWindowTest::MakeRect(-600, -300, -590, -290, 0xFF00FF00u);
  QNGfxMeshDraw(topRight, QN_GFX_DM_TRIANGLES);
  QNGfxMeshDraw(bottomLeft, QN_GFX_DM_TRIANGLES);
  QNGfxMeshFree(topRight);
  QNGfxMeshFree(bottomLeft);
  const float s = std::min(w / 1200.0f, h / 600.0f);
  const int pw = (int)std::lround(1200 * s), ph = (int)std::lround(600 * s);
  const int left = (w - pw) / 2, top = (h - ph) / 2;
  const int bottom = h - top - ph;  // rows from the bottom, as GL counts
  const std::string at = std::to_string(w) + "x" + std::to_string(h);
  EXPECT_EQ(GLPixelAt(left + pw - 1, bottom + ph - 1), Rgb({0, 0, 255})) << at;
  EXPECT_EQ(GLPixelAt(left, bottom), Rgb({0, 255, 0})) << at;
  // 10 view units are 10 * s pixels: just past the squares is background.
  const int past = (int)std::ceil(10 * s) + 1;
  EXPECT_EQ(GLPixelAt(left + pw - 1 - past, bottom + ph - 1), Rgb({255, 255, 255})) << at;
  EXPECT_EQ(GLPixelAt(left + past, bottom), Rgb({255, 255, 255})) << at;
  // The bars: dark, and never drawn over.
  if (top > 0) {
    EXPECT_EQ(GLPixelAt(left + pw - 1, bottom + ph), Rgb({8, 8, 9})) << at;
    EXPECT_EQ(GLPixelAt(left, bottom - 1), Rgb({8, 8, 9})) << at;
  }
  if (left > 0) {
    EXPECT_EQ(GLPixelAt(left - 1, bottom), Rgb({8, 8, 9})) << at;
    EXPECT_EQ(GLPixelAt(left + pw, bottom + ph - 1), Rgb({8, 8, 9})) << at;
  }
}
}  // namespace

TEST_F(RenderTest, FullScreenPictureIsLetterboxedOnTheScreen) {
  s32 sw = 0, sh = 0;
  QNPlatformScreenSize(&sw, &sh);
  QNToogleFullScreen(1);
  ASSERT_TRUE(FramesUntilDrawableIs(sw, sh));
  ExpectLetterboxedCorners(sw, sh);
  QNToogleFullScreen(0);
  EXPECT_TRUE(FramesUntilDrawableIs(1200, 600));
}

TEST_F(RenderTest, ResizedWindowLetterboxesAndReturnsFromFullScreenToItsSize) {
  const struct {
    int w, h;
  } sizes[] = {{1600, 700}, {900, 600}, {1200, 600}};
  for (const auto& size : sizes) {
    QNSysSetWindowedSize(size.w, size.h);
    ASSERT_TRUE(FramesUntilDrawableIs(size.w, size.h)) << size.w << "x" << size.h;
    ExpectLetterboxedCorners(size.w, size.h);
  }
  QNSysSetWindowedSize(1000, 700);
  ASSERT_TRUE(FramesUntilDrawableIs(1000, 700));
  QNToogleFullScreen(1);
  QNToogleFullScreen(0);
  EXPECT_TRUE(FramesUntilDrawableIs(1000, 700));
  s32 w = 0, h = 0;
  QNSysGetWindowedSize(&w, &h);
  EXPECT_EQ(w, 1000);
  EXPECT_EQ(h, 700);
  QNSysSetWindowedSize(1200, 600);
  EXPECT_TRUE(FramesUntilDrawableIs(1200, 600));
}

namespace {
// Marks the window events this test makes: the suite's other windows share
// the virtual display, and the focus they take or give back must not reach
// the frames counted here.
constexpr Sint32 kOwnEvent = 0x5e1f;

int OnlyOwnWindowEvents(void*, SDL_Event* e) {
  return e->type != SDL_WINDOWEVENT || e->window.data1 == kOwnEvent;
}

void PushWindowEvent(Uint8 which) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = which;
  e.window.windowID = SDL_GetWindowID((SDL_Window*)QNSysGetWindowHandle());
  e.window.data1 = kOwnEvent;
  SDL_PushEvent(&e);
}
// The pump at the frame's end, then the next frame's start.
void NextFrame() {
  QNSysFrameEnd();
  QNSysFrameStart();
}
}  // namespace

TEST_F(RenderTest, WindowGoingToTheBackgroundIsSeenInTheNextFrameOnly) {
  SDL_SetEventFilter(OnlyOwnWindowEvents, nullptr);
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);  // whatever the display did before
  NextFrame();
  NextFrame();
  EXPECT_EQ(QNSysCheckWentToBackground(), 0);
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  NextFrame();
  EXPECT_EQ(gQNSysAppActive, 0);
  EXPECT_EQ(QNSysCheckWentToBackground(), 1);
  NextFrame();
  EXPECT_EQ(QNSysCheckWentToBackground(), 0);  // still away, but no news
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  NextFrame();
  EXPECT_EQ(QNSysCheckWentToBackground(), 0);
  // Minimised while focused (a taskbar click), then restored.
  PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  NextFrame();
  EXPECT_EQ(QNSysIsMinimized(), 1);
  EXPECT_EQ(QNSysCheckWentToBackground(), 1);
  PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
  NextFrame();
  EXPECT_EQ(QNSysIsMinimized(), 0);
  EXPECT_EQ(QNSysCheckWentToBackground(), 0);
  // A run made to be replayed does not follow the focus at all.
  QNSysFollowFocus(0);
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  NextFrame();
  EXPECT_EQ(QNSysCheckWentToBackground(), 0);
  QNSysFollowFocus(1);
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  NextFrame();
  SDL_SetEventFilter(nullptr, nullptr);
}

// (What the window manager reads, _NET_WM_ICON, is checked on the real
// game by tests/game/screens.test.sh.)
TEST_F(RenderTest, WindowIconComesFromAPngAndAMissingOneIsNoFailure) {
  const std::string path = TempPath("icon.png");
  WritePng(path, true);
  EXPECT_EQ(QNSysSetWindowIcon(path.c_str()), 1);
  EXPECT_EQ(QNSysSetWindowIcon((path + ".missing").c_str()), 0);
  unlink(path.c_str());
}

// ---- Colour program and blend modes -----------------------------------------

struct ColourCase {
  const char* name;
  u32 vertex;
  float blend[4];
  float tint[4];
  float transparency;
  u32 blendMode;
  float background[3];
  Rgb expected;
};

// Deterministic test names in CTest (the default prints raw bytes).
void PrintTo(const ColourCase& c, std::ostream* os) { *os << c.name; }

class ColourProgramTest : public EngineWindowTest,
                          public ::testing::WithParamInterface<ColourCase> {};

TEST_P(ColourProgramTest, SurfaceColour) {
  const ColourCase& c = GetParam();
  // The background applies from the next clear: start the frame again.
  QNGfxSetBackgroundColor(c.background[0], c.background[1], c.background[2]);
  QNGfxStart();
  QNGfxSetBlendMode(c.blendMode);
  QNGfxSetBlendColor(c.blend[0], c.blend[1], c.blend[2], c.blend[3]);
  QNGfxSetTintColor(c.tint[0], c.tint[1], c.tint[2], c.tint[3]);
  QNGfxSetTransparency(c.transparency);
  QNGfxVertexList* rect = MakeRect(-50, -50, 50, 50, c.vertex);
  QNGfxMeshDraw(rect, QN_GFX_DM_TRIANGLES);
  QNGfxMeshFree(rect);
  EXPECT_TRUE(RgbNear(PixelAtWorld(0, 0), c.expected, 2));
  EXPECT_EQ(PixelAtWorld(60, 0), Rgb({(int)(c.background[0] * 255), (int)(c.background[1] * 255),
                                      (int)(c.background[2] * 255)}));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, ColourProgramTest, ::testing::Values(
    ColourCase{"VertexColourUnpacked", 0xFF0000FFu, {0, 0, 0, 0}, {1, 1, 1, 1}, 1, 0, {1, 1, 1}, {0, 0, 255}},
    ColourCase{"HalfRedBlendOnWhite", kWhite, {1, 0, 0, 0.5f}, {1, 1, 1, 1}, 1, 0, {1, 1, 1}, {255, 128, 128}},
    ColourCase{"BlendAlphaZeroIgnored", 0xFF00FF00u, {1, 0, 0, 0}, {1, 1, 1, 1}, 1, 0, {1, 1, 1}, {0, 255, 0}},
    ColourCase{"TintAfterBlend", kWhite, {0, 0, 1, 1}, {1, 1, 0.5f, 1}, 1, 0, {1, 1, 1}, {0, 0, 128}},
    ColourCase{"TransparencyIgnoredWithoutBlending", 0xFFFF0000u, {0, 0, 0, 0}, {1, 1, 1, 1}, 0.5f, 0, {1, 1, 1}, {255, 0, 0}},
    ColourCase{"TransparencyBlendsOverWhite", 0xFF000000u, {0, 0, 0, 0}, {1, 1, 1, 1}, 0.5f, 1, {1, 1, 1}, {128, 128, 128}},
    ColourCase{"VertexAndTintAlphaMultiply", 0x80000000u, {0, 0, 0, 0}, {1, 1, 1, 0.5f}, 1, 1, {1, 1, 1}, {191, 191, 191}},
    ColourCase{"AdditiveWeightsByAlpha", 0x80FF4000u, {0, 0, 0, 0}, {1, 1, 1, 1}, 1, 2, {0.2f, 0.2f, 0.2f}, {179, 83, 51}},
    ColourCase{"AdditiveSaturates", 0xFFFFFFFFu, {0, 0, 0, 0}, {1, 1, 1, 1}, 1, 2, {0.6f, 0.2f, 0}, {255, 255, 255}},
    ColourCase{"InvalidBlendModeKeepsState", 0xFF000000u, {0, 0, 0, 0}, {1, 1, 1, 1}, 0.5f, 7, {1, 1, 1}, {0, 0, 0}}),
    [](const ::testing::TestParamInfo<ColourCase>& i) { return std::string(i.param.name); });
// clang-format on

TEST_F(RenderTest, RenderModeSwitchesAndDroppedUniforms) {
  QNGfxVertexList* rect = MakeRect(-5, -5, 5, 5, kWhite);

  // A tint set with no program current reaches no program.
  QNGfxSetRenderMode(QN_GFX_RM_NONE);
  QNGfxSetTintColor(0, 0, 0, 1);
  QNGfxSetRenderMode(7);  // ignored: still none
  QNGfxMeshDraw(rect, QN_GFX_DM_TRIANGLES);
  EXPECT_EQ(PixelAtWorld(0, 0), Rgb({255, 255, 255})) << "nothing draws without a program";
  QNGfxSetBackgroundColor(0, 0, 0);
  QNGfxStart();
  QNGfxSetRenderMode(QN_GFX_RM_COLOR);
  QNGfxMeshDraw(rect, QN_GFX_DM_TRIANGLES);
  EXPECT_EQ(PixelAtWorld(0, 0), Rgb({255, 255, 255}));

  // Uniforms belong to their program and survive switches.
  QNGfxSetTintColor(1, 0, 0, 1);
  QNGfxSetRenderMode(QN_GFX_RM_TEXTURE);
  QNGfxSetRenderMode(QN_GFX_RM_COLOR);
  QNGfxSetPosition(100, 0);
  QNGfxMeshDraw(rect, QN_GFX_DM_TRIANGLES);
  EXPECT_EQ(PixelAtWorld(100, 0), Rgb({255, 0, 0}));
  QNGfxMeshFree(rect);
}

TEST_F(RenderTest, CameraMovesFromTheNextProgramSwitchOn) {
  QNGfxSetCamPosition(100, 50);
  EXPECT_EQ(QNGfxGetWinMinX(), -500.0f);
  EXPECT_EQ(QNGfxGetWinMaxX(), 700.0f);
  EXPECT_EQ(QNGfxGetWinMinY(), -250.0f);
  EXPECT_EQ(QNGfxGetWinMaxY(), 350.0f);
  float cx = 0, cy = 0;
  QNGfxGetCamPosition(&cx, &cy);
  EXPECT_EQ(cx, 100.0f);
  EXPECT_EQ(cy, 50.0f);

  QNGfxVertexList* rect = MakeRect(-5, -5, 5, 5, 0xFF0000FFu);
  QNGfxSetPosition(100, 50);
  QNGfxSetRenderMode(QN_GFX_RM_COLOR);  // no switch: the old view stays
  QNGfxMeshDraw(rect, QN_GFX_DM_TRIANGLES);
  EXPECT_EQ(PixelAt(700, 250), Rgb({0, 0, 255}));
  EXPECT_EQ(PixelAt(600, 300), Rgb({255, 255, 255}));

  QNGfxStart();
  QNGfxSetRenderMode(QN_GFX_RM_TEXTURE);
  QNGfxSetRenderMode(QN_GFX_RM_COLOR);
  QNGfxSetPosition(100, 50);
  QNGfxMeshDraw(rect, QN_GFX_DM_TRIANGLES);
  EXPECT_EQ(PixelAt(600, 300), Rgb({0, 0, 255}));
  EXPECT_EQ(PixelAt(700, 250), Rgb({255, 255, 255}));
  QNGfxMeshFree(rect);
}

TEST_F(RenderTest, WorldTransformsKeepTranslationInTheLastColumn) {
  // Both map model (x, y) to world (100 - 2y, 50 + x): a 10 x 5 model
  // rectangle from the origin covers world x 90..100, y 50..60.
  QNMtx33 m2{};
  const float rows[3][3] = {{0, -2, 100}, {1, 0, 50}, {0, 0, 1}};
  memcpy(m2.m, rows, sizeof(rows));
  const Matrix4 m4(0, -2, 0, 100, 1, 0, 0, 50, 0, 0, 1, 0, 0, 0, 0, 1);
  QNGfxVertexList* rect = MakeRect(0, 0, 10, 5, 0xFF0000FFu);
  for (int which = 0; which < 2; ++which) {
    QNGfxStart();
    if (which == 0) QNGfxSetTransform(&m2);
    else QNGfxSetTransform3D(&m4);
    QNGfxMeshDraw(rect, QN_GFX_DM_TRIANGLES);
    const char* name = which == 0 ? "QNGfxSetTransform" : "QNGfxSetTransform3D";
    EXPECT_EQ(PixelAtWorld(95, 55), Rgb({0, 0, 255})) << name;
    EXPECT_EQ(PixelAtWorld(105, 55), Rgb({255, 255, 255})) << name;
    EXPECT_EQ(PixelAtWorld(95, 45), Rgb({255, 255, 255})) << name;
    EXPECT_EQ(PixelAtWorld(95, 62), Rgb({255, 255, 255})) << name;
  }
  QNGfxMeshFree(rect);
}

// ---- Meshes -------------------------------------------------------------------

TEST_F(RenderTest, MeshBuildingSharesOneStagingArea) {
  QNGfxMeshStart();
  QNGfxTriAdd(0, 0, kWhite, 0, 0, 1, 0, kWhite, 0, 0, 0, 1, kWhite, 0, 0);
  QNGfxMeshStart();  // does not clear
  QNGfxTriAdd(0, 0, kWhite, 0, 0, 1, 0, kWhite, 0, 0, 0, 1, kWhite, 0, 0);
  QNGfxVertexList* six = QNGfxMeshEnd();
  EXPECT_EQ(six->vertexCount, 6u);

  QNGfxMeshStart();
  QNGfxVertexAdd(0, 0, kWhite, 0, 0);
  QNGfxReset();  // discards the half-built mesh
  QNGfxVertexList* empty = QNGfxMeshEnd();
  EXPECT_EQ(empty->vertexCount, 0u);
  QNGfxMeshDraw(empty, QN_GFX_DM_TRIANGLES);
  EXPECT_EQ(PixelAtWorld(0, 0), Rgb({255, 255, 255}));
  QNGfxMeshFree(six);
  QNGfxMeshFree(empty);
}

// A mesh drawn again reuses its vertex arrays; a mesh freed and another
// made (often at the same address), a switch of program or text drawn in
// between must each draw from the right buffers.
TEST_F(RenderTest, RepeatedMeshDrawsFollowFreesProgramsAndText) {
  QNGfxSetBlendMode(QN_GFX_BM_NONE);
  QNGfxSetRenderMode(QN_GFX_RM_COLOR);
  QNGfxVertexList* left = MakeRect(-100, -10, -80, 10, 0xFFFF0000u);
  QNGfxMeshDraw(left, QN_GFX_DM_TRIANGLES);
  QNGfxMeshFree(left);
  QNGfxVertexList* right = MakeRect(80, -10, 100, 10, 0xFF00FF00u);
  QNGfxMeshDraw(right, QN_GFX_DM_TRIANGLES);
  EXPECT_EQ(PixelAtWorld(90, 0), Rgb({0, 255, 0}));

  const u32 font = QNGfxCreateFont("Buxton Sketch", 16, 0, 0);
  QNGfxPrint(font, "x", -300, 100, 1.0f, 1.0f, 1.0f);
  QNGfxVertexList* middle = MakeRect(-10, -10, 10, 10, 0xFF0000FFu);
  QNGfxMeshDraw(middle, QN_GFX_DM_TRIANGLES);
  QNGfxPrint(font, "x", -300, 150, 1.0f, 1.0f, 1.0f);
  QNGfxMeshDraw(right, QN_GFX_DM_TRIANGLES);
  EXPECT_EQ(PixelAtWorld(0, 0), Rgb({0, 0, 255}));

  // The texture program reads the same mesh's texture coordinates.
  std::vector<u8> px = TestImageRGBA();
  for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
  QNGfxTexture* tex = QNGfxTextureLoadFromMemory(px.data(), kTexW, kTexH);
  QNGfxSetRenderMode(QN_GFX_RM_TEXTURE);
  QNGfxTextureSet(tex, 0, 0);
  QNGfxVertexList* picture = MakeRect(-200, 50, -100, 87, kWhite);
  QNGfxMeshDraw(picture, QN_GFX_DM_TRIANGLES);
  QNGfxMeshDraw(picture, QN_GFX_DM_TRIANGLES);
  EXPECT_EQ(PixelAtWorld(-200 + 40.5f, 87 - 20.5f), TexelColour(40, 20));
  QNGfxTextureUnload(tex);
  QNGfxMeshFree(picture);
  QNGfxMeshFree(middle);
  QNGfxMeshFree(right);
}

TEST_F(RenderTest, DrawModesAndTheInvalidModeMessage) {
  QNGfxSetBackgroundColor(0, 0, 0);
  QNGfxStart();
  // One triangle as a line strip: two of its edges, not its inside.
  QNGfxMeshStart();
  QNGfxTriAdd(-100.5f, -100.5f, kWhite, 0, 0, 100.5f, -100.5f, kWhite, 0, 0, 100.5f, 100.5f, kWhite, 0, 0);
  QNGfxVertexList* tri = QNGfxMeshEnd();

  testing::internal::CaptureStdout();
  QNGfxMeshDraw(tri, 4);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Mesh Draw Mode 4 is invalid!\n");
  EXPECT_EQ(PixelAtWorld(0, -100), Rgb({0, 0, 0}));

  QNGfxMeshDraw(tri, QN_GFX_DM_LINE_STRIP);
  EXPECT_EQ(PixelAtWorld(0, -101), Rgb({255, 255, 255})) << "bottom edge";
  EXPECT_EQ(PixelAtWorld(100, 0), Rgb({255, 255, 255})) << "right edge";
  EXPECT_EQ(PixelAtWorld(50, -50), Rgb({0, 0, 0})) << "inside stays empty";
  QNGfxMeshDraw(tri, QN_GFX_DM_TRIANGLES);
  EXPECT_EQ(PixelAtWorld(50, -50), Rgb({255, 255, 255}));
  QNGfxMeshFree(tri);
}

TEST_F(RenderTest, LineDrawsOnlyWithTheColourProgram) {
  QNGfxSetRenderMode(QN_GFX_RM_TEXTURE);
  QNGfxLine(-100.5f, 10.5f, 0, 0, 0, 1, 1, 100.5f, 10.5f, 0, 0, 0, 1, 1);
  EXPECT_EQ(PixelAtWorld(0, 10), Rgb({255, 255, 255}));
  QNGfxSetRenderMode(QN_GFX_RM_COLOR);
  QNGfxLine(-100.5f, 10.5f, 0, 0, 0, 1, 1, 100.5f, 10.5f, 0, 0, 0, 1, 1);
  EXPECT_EQ(PixelAtWorld(0, 10), Rgb({0, 0, 255}));
}

// ---- Textures -----------------------------------------------------------------

class TextureFileTest : public EngineWindowTest,
                        public ::testing::WithParamInterface<std::tuple<bool, bool>> {};

// Drawn at its own size with nearest filtering, every texel lands on one
// pixel: the image arrives exactly, top row at the top. A file decoded ahead
// on a worker loads without its pixels and gets the very same ones at its
// first bind.
TEST_P(TextureFileTest, PngDrawsAtItsSizeTexelForTexel) {
  const auto [withAlpha, decodedAhead] = GetParam();
  const std::string path = TempPath(withAlpha ? "rgba.png" : "rgb.png");
  WritePng(path, withAlpha);
  const char* paths[] = {path.c_str()};
  if (decodedAhead) QNGfxTextureDecodeAhead(paths, 1, 1);
  QNGfxTexture* tex = QNGfxTextureLoad(path.c_str());
  if (decodedAhead) QNGfxTextureDecodeAheadEnd();
  ASSERT_NE(tex, nullptr);
  EXPECT_STREQ(tex->fileName, path.c_str());
  EXPECT_EQ(QNGfxTexturePendingCount(), decodedAhead ? 1 : 0);

  QNGfxSetBlendMode(QN_GFX_BM_BLEND);
  QNGfxSetRenderMode(QN_GFX_RM_TEXTURE);
  QNGfxTextureSet(tex, 0, 0);
  unlink(path.c_str());
  EXPECT_EQ(QNGfxTexturePendingCount(), 0);
  QNGfxVertexList* rect = MakeRect(-50, 0, 50, 37, kWhite);
  QNGfxMeshDraw(rect, QN_GFX_DM_TRIANGLES);
  QNGfxMeshFree(rect);

  GLint w = 0, h = 0;
  glBindTexture(GL_TEXTURE_2D, *tex->handle);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
  EXPECT_EQ(w, kTexW);
  EXPECT_EQ(h, kTexH);

  const std::vector<Rgb> win = ReadWindow();
  int wrong = 0;
  for (int y = 0; y < kTexH; ++y)
    for (int x = 0; x < kTexW; ++x) {
      Rgb want = TexelColour(x, y);
      const int a = withAlpha ? TexelAlpha(x) : 255;
      // Straight alpha over the white background.
      want.r = (want.r * a + 255 * (255 - a) + 127) / 255;
      want.g = (want.g * a + 255 * (255 - a) + 127) / 255;
      want.b = (want.b * a + 255 * (255 - a) + 127) / 255;
      const Rgb got = win[(size_t)(300 - 37 + y) * 1200 + 550 + x];
      if (!RgbNear(got, want, 1) && ++wrong <= 5)
        ADD_FAILURE() << "texel (" << x << ", " << y << "): " << RgbNear(got, want, 1).message();
    }
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(win[(size_t)(300 - 38) * 1200 + 600], Rgb({255, 255, 255})) << "row above the image";
  EXPECT_EQ(win[(size_t)300 * 1200 + 600], Rgb({255, 255, 255})) << "row below the image";
  QNGfxTextureUnload(tex);
}

INSTANTIATE_TEST_SUITE_P(
    RgbAndRgba, TextureFileTest, ::testing::Combine(::testing::Bool(), ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<bool, bool>>& i) {
      return std::string(std::get<0>(i.param) ? "Rgba" : "Rgb") +
             (std::get<1>(i.param) ? "DecodedAhead" : "");
    });

// Textures still waiting for their pixels get them in a frame's spare time,
// in load order, one at least and more while the time allows; one unloaded
// first never gets them; the workers stop once none waits.
TEST_F(RenderTest, DecodedAheadTexturesFillInSpareTimeInLoadOrder) {
  std::vector<std::string> files;
  for (const char* name : {"ahead1.png", "ahead2.png", "ahead3.png", "ahead4.png"}) {
    files.push_back(TempPath(name));
    WritePng(files.back(), true);
  }
  std::vector<const char*> paths;
  for (const std::string& f : files) paths.push_back(f.c_str());
  // Only the first at once: the first spare-time upload lets the rest go.
  QNGfxTextureDecodeAhead(paths.data(), (s32)paths.size(), 1);
  std::vector<QNGfxTexture*> textures;
  for (const std::string& f : files) textures.push_back(QNGfxTextureLoad(f.c_str()));
  QNGfxTextureDecodeAheadEnd();
  ASSERT_EQ(QNGfxTexturePendingCount(), 4);
  QNGfxTextureUnload(textures[1]);
  EXPECT_EQ(QNGfxTexturePendingCount(), 3);

  auto width = [](QNGfxTexture* t) {
    GLint w = 0;
    glBindTexture(GL_TEXTURE_2D, *t->handle);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    glBindTexture(GL_TEXTURE_2D, 0);
    return w;
  };
  // No time left still fills one, once its file is decoded.
  for (int tries = 0; tries < 500 && QNGfxTexturePendingCount() == 3; ++tries) {
    QNGfxTextureUploadPending(0.0);
    if (QNGfxTexturePendingCount() == 3) usleep(10000);
  }
  EXPECT_EQ(QNGfxTexturePendingCount(), 2);
  EXPECT_EQ(width(textures[0]), kTexW);
  EXPECT_EQ(width(textures[2]), 0);
  for (int tries = 0; tries < 500 && QNGfxTexturePendingCount() > 0; ++tries) {
    QNGfxTextureUploadPending(1.0);
    if (QNGfxTexturePendingCount() > 0) usleep(10000);
  }
  EXPECT_EQ(QNGfxTexturePendingCount(), 0);
  EXPECT_EQ(width(textures[2]), kTexW);
  EXPECT_EQ(width(textures[3]), kTexW);
  for (size_t i = 0; i < textures.size(); ++i) {
    if (i != 1) QNGfxTextureUnload(textures[i]);
  }
  for (const std::string& f : files) unlink(f.c_str());
}

struct OffsetCase {
  const char* name;
  float offsetU;
  int sampledAtTexel0;   // texel column sampled by the image's first column
  int sampledAtTexel90;  // and by column 90
};

void PrintTo(const OffsetCase& c, std::ostream* os) { *os << c.name; }

class TextureOffsetTest : public EngineWindowTest,
                          public ::testing::WithParamInterface<OffsetCase> {};

TEST_P(TextureOffsetTest, OffsetShiftsAndWrapsOnlyAboveOne) {
  const OffsetCase& c = GetParam();
  std::vector<u8> px = TestImageRGBA();
  for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
  QNGfxTexture* tex = QNGfxTextureLoadFromMemory(px.data(), kTexW, kTexH);
  QNGfxSetRenderMode(QN_GFX_RM_TEXTURE);
  QNGfxTextureSet(tex, c.offsetU, 0);
  QNGfxVertexList* rect = MakeRect(-50, 0, 50, 37, kWhite);
  QNGfxMeshDraw(rect, QN_GFX_DM_TRIANGLES);
  QNGfxMeshFree(rect);
  EXPECT_EQ(PixelAt(550, 263), TexelColour(c.sampledAtTexel0, 0));
  EXPECT_EQ(PixelAt(640, 263), TexelColour(c.sampledAtTexel90, 0));
  QNGfxTextureUnload(tex);
}

// The shader takes 1 off a coordinate above 1; below 0 GL's repeat wrap applies.
INSTANTIATE_TEST_SUITE_P(Cases, TextureOffsetTest, ::testing::Values(
    OffsetCase{"None", 0.0f, 0, 90},
    OffsetCase{"Quarter", 0.25f, 25, 15},
    OffsetCase{"WholeUnitsDropped", 2.25f, 25, 15},
    OffsetCase{"NegativeHalf", -0.5f, 50, 40}),
    [](const ::testing::TestParamInfo<OffsetCase>& i) { return std::string(i.param.name); });

// An opaque picture at full alpha is drawn without blending when the draw
// shortcuts are on: every case must match the blended picture exactly,
// over a ground of two colours, and the translucent ones must still blend.
TEST_F(RenderTest, PicturesLookTheSameWhetherOrNotBlendingIsSkipped) {
  struct Case {
    const char* name;
    bool opaque;
    f32 transparency;
    f32 tintAlpha;
  };
  const Case cases[] = {
      {"opaque", true, 1.0f, 1.0f},
      {"opaque at half transparency", true, 0.5f, 1.0f},
      {"opaque at half tint alpha", true, 1.0f, 0.5f},
      {"with translucent texels", false, 1.0f, 1.0f},
  };
  auto draw = [](QNGfxTexture* tex, const Case& c, s32 shortcuts) {
    QNGfxSetDrawShortcuts(shortcuts);
    QNGfxStart();
    QNGfxSetBlendMode(QN_GFX_BM_BLEND);
    QNGfxSetRenderMode(QN_GFX_RM_COLOR);
    QNGfxVertexList* ground = MakeRect(-60, -10, 60, 20, 0xFF2040C0u);
    QNGfxMeshDraw(ground, QN_GFX_DM_TRIANGLES);
    QNGfxMeshFree(ground);
    QNGfxSetRenderMode(QN_GFX_RM_TEXTURE);
    QNGfxSetTintColor(1.0f, 1.0f, 1.0f, c.tintAlpha);
    QNGfxSetTransparency(c.transparency);
    QNGfxTextureSet(tex, 0, 0);
    QNGfxVertexList* rect = MakeRect(-50, 0, 50, 37, kWhite);
    QNGfxMeshDraw(rect, QN_GFX_DM_TRIANGLES);
    QNGfxMeshFree(rect);
    QNGfxSetTintColor(1.0f, 1.0f, 1.0f, 1.0f);
    QNGfxSetTransparency(1.0f);
    return ReadWindow();
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<u8> px = TestImageRGBA();
    if (c.opaque) {
      for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
    }
    QNGfxTexture* tex = QNGfxTextureLoadFromMemory(px.data(), kTexW, kTexH);
    const std::vector<Rgb> shortcut = draw(tex, c, 1);
    const std::vector<Rgb> blended = draw(tex, c, 0);
    EXPECT_TRUE(shortcut == blended) << "pictures differ";
    // Where the ground lies under the picture, a translucent draw shows it.
    const Rgb onGround = blended[(size_t)(300 - 5) * 1200 + 550 + 30];
    const bool showsGround = !(onGround == TexelColour(30, 32));
    EXPECT_EQ(showsGround, c.transparency < 1.0f || c.tintAlpha < 1.0f);
    QNGfxTextureUnload(tex);
  }
  QNGfxSetDrawShortcuts(1);
}

TEST_F(RenderTest, TextureSetNullKeepsOffsetAndTextureModeFilters) {
  std::vector<u8> px = TestImageRGBA();
  for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
  QNGfxTexture* tex = QNGfxTextureLoadFromMemory(px.data(), kTexW, kTexH);
  QNGfxSetRenderMode(QN_GFX_RM_TEXTURE);
  QNGfxTextureSet(tex, 0.25f, 0);
  QNGfxTextureSet(nullptr, 0.9f, 0);
  GLint bound = -1;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  EXPECT_EQ(bound, 0);
  GLfloat offset[2] = {0, 0};
  GLint program = 0;
  glGetIntegerv(GL_CURRENT_PROGRAM, &program);
  glGetUniformfv(program, glGetUniformLocation(program, "uTextureOffset"), offset);
  EXPECT_FLOAT_EQ(offset[0], 0.25f);
  // Whole units come off above 1 only: 1 itself and negatives pass.
  const float sent[][2] = {{2.3f, 1.0f}, {-0.25f, 0.0f}, {1e9f, 0.5f}};
  const float want[][2] = {{0.3f, 1.0f}, {-0.25f, 0.0f}, {1.0f, 0.5f}};
  for (int i = 0; i < 3; ++i) {
    QNGfxTextureSet(tex, sent[i][0], sent[i][1]);
    glGetUniformfv(program, glGetUniformLocation(program, "uTextureOffset"), offset);
    EXPECT_NEAR(offset[0], want[i][0], 1e-6) << "sent " << sent[i][0];
    EXPECT_NEAR(offset[1], want[i][1], 1e-6) << "sent " << sent[i][1];
  }

  QNGfxTextureSet(tex, 0, 0);
  GLint filter = 0;
  QNGfxSetTextureMode(1);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &filter);
  EXPECT_EQ(filter, GL_LINEAR);
  testing::internal::CaptureStdout();
  QNGfxSetTextureMode(2);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Unsupported texture mode!\n");
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &filter);
  EXPECT_EQ(filter, GL_LINEAR);
  QNGfxTextureUnload(tex);
  QNGfxTextureUnload(nullptr);
}

TEST_F(RenderTest, PathsOf256CharactersAreRefused) {
  // A 255-character path to a real image loads; one more character does not.
  std::string dir = TempPath("d");
  ASSERT_EQ(mkdir(dir.c_str(), 0755), 0);
  std::string path = dir + "/";
  path += std::string(255 - path.size() - 4, 'p') + ".png";
  ASSERT_EQ(path.size(), 255u);
  WritePng(path, true);
  QNGfxTexture* tex = QNGfxTextureLoad(path.c_str());
  EXPECT_NE(tex, nullptr);
  QNGfxTextureUnload(tex);
  EXPECT_EQ(QNGfxTextureLoad((path + "x").c_str()), nullptr);
  unlink(path.c_str());
  rmdir(dir.c_str());
}

using RenderDeathTest = EngineWindowTest;

// The halt report goes to standard output: the child sends it to standard
// error, where the death test reads it, and has no terminal on standard
// input, so the halt must not wait for a key.
#define HALTS_WITH(statement, pattern)                                  \
  EXPECT_EXIT(                                                          \
      {                                                                 \
        if (!freopen("/dev/null", "r", stdin)) _exit(3);                \
        dup2(2, 1);                                                     \
        statement;                                                      \
      },                                                                \
      ::testing::ExitedWithCode(1), pattern)

TEST_F(RenderDeathTest, UnloadableImagesEndTheProgramWithPathAndReason) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Fixed names: the death test's child is a new process with another pid.
  const std::string missing = std::string(VEXMIRE_BINARY_DIR) + "/render_test_missing.png";
  const std::string broken = std::string(VEXMIRE_BINARY_DIR) + "/render_test_broken.png";
  FILE* f = fopen(broken.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  fputs("not a png at all", f);
  fclose(f);
  HALTS_WITH(QNGfxTextureLoad(missing.c_str()),
             "HALT:.*cannot load image \"" + missing + "\": No such file or directory");
  HALTS_WITH(QNGfxTextureLoad(broken.c_str()),
             "HALT:.*cannot load image \"" + broken + "\": Not a PNG file");
  // Decoded ahead: a missing file is still reported by its load, a broken
  // one by its first bind, with the same report.
  const char* paths[] = {missing.c_str(), broken.c_str()};
  HALTS_WITH(
      {
        QNGfxTextureDecodeAhead(paths, 2, 2);
        QNGfxTextureLoad(missing.c_str());
      },
      "HALT:.*cannot load image \"" + missing + "\": No such file or directory");
  // The broken one the same whether a worker decoded it at once or it was
  // held back for after the first frame and so is decoded at its bind.
  for (const s32 now : {2, 0}) {
    HALTS_WITH(
        {
          QNGfxTextureDecodeAhead(paths, 2, now);
          QNGfxTexture* texture = QNGfxTextureLoad(broken.c_str());
          if (QNGfxTexturePendingCount() != 1) _exit(4);
          QNGfxTextureSet(texture, 0, 0);
        },
        "HALT:.*cannot load image \"" + broken + "\": Not a PNG file");
  }
  unlink(broken.c_str());
}

// An image GL cannot hold is reported with its file when it is loaded, not
// later as a GL error somewhere else.
TEST_F(RenderDeathTest, AnImageLargerThanTheTextureLimitIsReportedWithItsFile) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  GLint maxSize = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
  ASSERT_GT(maxSize, 0);
  const std::string wide = std::string(VEXMIRE_BINARY_DIR) + "/render_test_too_wide.png";
  std::vector<u8> row((size_t)(maxSize + 1) * 4, 0xFF);
  char reason[256];
  ASSERT_TRUE(QNPlatformWritePngRGBA(wide.c_str(), row.data(), maxSize + 1, 1, 0, reason,
                                     sizeof reason))
      << reason;
  HALTS_WITH(QNGfxTextureLoad(wide.c_str()),
             "HALT:.*cannot load image \"" + wide + "\": " + std::to_string(maxSize + 1) +
                 " x 1 pixels is larger than the largest texture");
  unlink(wide.c_str());
}

TEST_F(RenderDeathTest, GLErrorsAreReportedAtTheNextCheckAndHalt) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  HALTS_WITH(
      {
        glBindTexture(0x1234, 0);  // GL_INVALID_ENUM, unchecked here
        QNGfxEnd();
      },
      "CHECK_GL_ERROR:\nLine: [0-9]+\nFunc: QNGfxEnd\nFile: .*\nCode: 0x00000500\nMesg: ");
}

// ---- Text ---------------------------------------------------------------------

namespace {

// Non-white pixels of the window and their bounding box.
struct Ink {
  int count = 0, minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
  std::vector<Rgb> colours;
};

Ink FindInk() {
  Ink ink;
  const std::vector<Rgb> win = EngineWindowTest::ReadWindow();
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 1200; ++x) {
      const Rgb& c = win[(size_t)y * 1200 + x];
      if (c == Rgb({255, 255, 255})) continue;
      ++ink.count;
      ink.minX = std::min(ink.minX, x);
      ink.maxX = std::max(ink.maxX, x);
      ink.minY = std::min(ink.minY, y);
      ink.maxY = std::max(ink.maxY, y);
      ink.colours.push_back(c);
    }
  return ink;
}

}  // namespace

struct TextCase {
  const char* name;
  u32 blendMode;
  float colour[3];
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class TextColourTest : public EngineWindowTest, public ::testing::WithParamInterface<TextCase> {};

// Glyphs take the requested colour (times the tint) and sit right of and on
// the origin; without blending, edge pixels are either glyph or background.
TEST_P(TextColourTest, GlyphsInTheColourAtTheOrigin) {
  const TextCase& c = GetParam();
  const u32 font = QNGfxCreateFont("Buxton Sketch", 30, 1, 0);
  QNGfxSetBlendMode(c.blendMode);
  QNGfxPrint(font, "H", 0, 0, c.colour[0], c.colour[1], c.colour[2]);
  const Ink ink = FindInk();
  ASSERT_GT(ink.count, 40);
  EXPECT_GE(ink.minX, 600);
  EXPECT_LE(ink.minX, 606);
  EXPECT_GE(ink.maxY, 297) << "glyph bottom at the baseline (window row 299)";
  EXPECT_LE(ink.maxY, 300);
  EXPECT_GE(ink.maxY - ink.minY, 15);
  const Rgb full{(int)(c.colour[0] * 255), (int)(c.colour[1] * 255), (int)(c.colour[2] * 255)};
  int exact = 0, stray = 0;
  for (const Rgb& px : ink.colours) {
    if (px == full) ++exact;
    // Blending a glyph edge over white moves each channel between the two.
    const bool between = (px.r >= std::min(full.r, 255) && px.g >= full.g && px.b >= full.b);
    if (c.blendMode == QN_GFX_BM_NONE ? !(px == full) : !between) ++stray;
  }
  EXPECT_GT(exact, 20);
  EXPECT_EQ(stray, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextColourTest, ::testing::Values(
    TextCase{"RedBlended", QN_GFX_BM_BLEND, {1, 0, 0}},
    TextCase{"BlueUnblended", QN_GFX_BM_NONE, {0, 0, 1}}),
    [](const ::testing::TestParamInfo<TextCase>& i) { return std::string(i.param.name); });

struct BandCase {
  int x, y;
  bool printed;
};

void PrintTo(const BandCase& c, std::ostream* os) {
  *os << "(" << c.x << ", " << c.y << (c.printed ? ") printed" : ") skipped");
}

class TextBandTest : public EngineWindowTest, public ::testing::WithParamInterface<BandCase> {};

// A printed text leaves the world matrix at identity and the blend colour
// cleared; one outside the band returns before touching anything.
TEST_P(TextBandTest, OriginsOutsideTheBandAreSkipped) {
  const BandCase& c = GetParam();
  const u32 font = QNGfxCreateFont("Buxton Sketch", 16, 0, 0);
  QNGfxSetBlendColor(0, 1, 0, 1);
  QNGfxSetPosition(300, 0);
  GLint before = 0, after = 0;
  glGetIntegerv(GL_CURRENT_PROGRAM, &before);
  QNGfxPrint(font, "", c.x, c.y, 1, 0, 0);
  glGetIntegerv(GL_CURRENT_PROGRAM, &after);
  EXPECT_EQ(after, before);
  QNGfxVertexList* rect = MakeRect(-5, -5, 5, 5, kWhite);
  QNGfxSetBackgroundColor(0, 0, 0);
  QNGfxStart();
  QNGfxMeshDraw(rect, QN_GFX_DM_TRIANGLES);
  QNGfxMeshFree(rect);
  if (c.printed) {
    EXPECT_EQ(PixelAtWorld(0, 0), Rgb({255, 255, 255}));
  } else {
    EXPECT_EQ(PixelAtWorld(300, 0), Rgb({0, 255, 0}));
  }
}

INSTANTIATE_TEST_SUITE_P(Window1200x600, TextBandTest, ::testing::Values(
    BandCase{599, 0, true}, BandCase{600, 0, false},
    BandCase{-1799, 0, true}, BandCase{-1800, 0, false},
    BandCase{0, 299, true}, BandCase{0, 300, false},
    BandCase{0, -899, true}, BandCase{0, -900, false}));

TEST_F(RenderTest, PrintDrawsAtMost255CharactersVerbatim) {
  const u32 font = QNGfxCreateFont("Buxton Sketch", 15, 1, 0);
  QNPlatformFontAtlas atlas;
  ASSERT_TRUE(QNPlatformFontBuildAtlas("Buxton Sketch", 15, true, false, &atlas));
  const int space = atlas.glyphs[0].advance;
  ASSERT_GT(space, 0);
  ASSERT_LE(255 * space, 1299) << "the leading spaces must fit inside the print band";
  QNGfxSetBlendMode(QN_GFX_BM_BLEND);

  // An 'H' as the 255th character is drawn, as the 256th it is not.
  QNGfxPrint(font, (std::string(254, ' ') + "H").c_str(), -500 - 254 * space, 0, 0, 0, 0);
  EXPECT_GT(FindInk().count, 10);
  QNGfxStart();
  QNGfxPrint(font, (std::string(255, ' ') + "H").c_str(), -500 - 255 * space, 0, 0, 0, 0);
  EXPECT_EQ(FindInk().count, 0);

  // Format directives are just characters.
  QNGfxStart();
  QNGfxPrint(font, "%d%s%n", 0, 0, 0, 0, 0);
  const Ink directives = FindInk();
  QNGfxStart();
  QNGfxPrint(font, "%", 0, 0, 0, 0, 0);
  EXPECT_GT(directives.maxX, FindInk().maxX + 3 * space);
}

// Fonts rasterised ahead, on a worker while the window opens, are taken by
// the fonts created afterwards in any order, each by its own size and
// weight: the text looks exactly as with fonts rasterised at creation.
TEST_F(RenderTest, FontsRasterisedAheadDrawTheSameText) {
  const QNGfxFontSpec specs[] = {{"Buxton Sketch", 15, 1, 0}, {"Buxton Sketch", 30, 1, 0},
                                 {"Buxton Sketch", 30, 0, 0}};
  QNGfxCreateFontsAhead(specs, 3);
  const u32 ahead[3] = {QNGfxCreateFont("Buxton Sketch", 30, 0, 0),
                        QNGfxCreateFont("Buxton Sketch", 15, 1, 0),
                        QNGfxCreateFont("Buxton Sketch", 30, 1, 0)};
  const u32 atOnce[3] = {QNGfxCreateFont("Buxton Sketch", 30, 0, 0),
                         QNGfxCreateFont("Buxton Sketch", 15, 1, 0),
                         QNGfxCreateFont("Buxton Sketch", 30, 1, 0)};
  QNGfxSetBlendMode(QN_GFX_BM_BLEND);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // The first is printed before the background work starts, so the print
    // rasterises it; then the worker takes the rest.
    if (i == 1) QNGfxTextureUploadPending(0.0);
    QNGfxStart();
    QNGfxPrint(ahead[i], "Whisk 42", -200, 0, 0.2f, 0.1f, 0.6f);
    const std::vector<Rgb> taken = ReadWindow();
    QNGfxStart();
    QNGfxPrint(atOnce[i], "Whisk 42", -200, 0, 0.2f, 0.1f, 0.6f);
    EXPECT_TRUE(taken == ReadWindow());
    EXPECT_GT(FindInk().count, 50);
  }
  for (int i = 0; i < 3; ++i) {
    QNGfxDestroyFont(ahead[i]);
    QNGfxDestroyFont(atOnce[i]);
  }
}

TEST(Fonts, BuxtonSketchStaysFirstWithHandDrawnStandIns) {
  const std::vector<std::string> order = QNPlatformFontFamilyOrder("Buxton Sketch");
  ASSERT_GE(order.size(), 2u);
  EXPECT_EQ(order[0], "Buxton Sketch");
  EXPECT_EQ(order[1], "Comic Neue");
  const std::string chosen = QNPlatformFontMatchFamily("Buxton Sketch", true);
  if (chosen != "Buxton Sketch") EXPECT_EQ(chosen, "Comic Neue");

  QNPlatformFontAtlas atlas;
  ASSERT_TRUE(QNPlatformFontBuildAtlas("Buxton Sketch", 16, false, false, &atlas));
  for (int code = 33; code < 127; ++code)
    EXPECT_GT(atlas.glyphs[code - 32].width, 0) << "no glyph for '" << (char)code << "'";
}

// At 700 px a 'W' is wider than a 512-pixel shelf: it must still fit its row.
TEST(Fonts, EveryGlyphLiesInsideTheAtlasAtAnyHeight) {
  for (const s32 height : {15, 700}) {
    QNPlatformFontAtlas atlas;
    ASSERT_TRUE(QNPlatformFontBuildAtlas("Buxton Sketch", height, true, false, &atlas));
    ASSERT_EQ(atlas.coverage.size(), (size_t)atlas.width * atlas.height);
    for (int k = 0; k < QN_FONT_CHAR_COUNT; ++k) {
      const QNPlatformGlyph& g = atlas.glyphs[k];
      if (g.width == 0) continue;
      EXPECT_LE(g.atlasX + g.width, atlas.width) << "'" << (char)(32 + k) << "' at " << height;
      EXPECT_LE(g.atlasY + g.height, atlas.height) << "'" << (char)(32 + k) << "' at " << height;
    }
  }
}

TEST(ImmediatePrimitives, ComputeIntoTheStagingAreaWithoutDrawingOrCounting) {
  QNGfxReset();
  gGfxStaging[1055].x = gGfxStaging[1056].x = 12345.0f;
  QNGfxSphere(0, 0, 0, 1, 0xFF000000u, 0xFFFFFFFFu, 100);  // clamped to 32 segments
  EXPECT_EQ(gGfxStagingCount, 0u);
  EXPECT_NE(gGfxStaging[1055].x, 12345.0f) << "32 segments fill 1056 entries";
  EXPECT_EQ(gGfxStaging[1056].x, 12345.0f);
  QNGfxQuad(1, 2, 0, 0xFF000001u, 3, 4, 0, 0xFF000002u, 5, 6, 0, 0xFF000003u, 7, 8, 0, 0xFF000004u);
  EXPECT_EQ(gGfxStagingCount, 0u);
  EXPECT_EQ(gGfxStaging[3].x, 7.0f);
  EXPECT_EQ(gGfxStaging[3].colour, 0xFF000004u);
}

TEST(ColourInterpolation, PerChannelTruncatedAndClamped) {
  EXPECT_EQ(QNGfxColInterp(0xFF000000u, 0xFFFFFFFFu, 0.5f), 0xFF7F7F7Fu);
  EXPECT_EQ(QNGfxColInterp(0xFF000000u, 0xFFFFFFFFu, 2.0f), 0xFFFFFFFFu);
  EXPECT_EQ(QNGfxColInterp(0xFF000000u, 0xFFFFFFFFu, -1.0f), 0xFF000000u);
  EXPECT_EQ(QNGfxColInterp(0x00FF8000u, 0xFF00FF10u, 0.25f), 0x3FBF9F04u);
}

// ---- Frames, clock and events ------------------------------------------------

TEST_F(RenderTest, FixedStepFramesAdvanceTheClockExactlyWithoutWaiting) {
  QNSysFrameEnd();
  // From the virtual clock's start: how many frames the tests before this
  // one ran (window resizes wait for many) must not decide whether the
  // differences below come out exact in doubles.
  QNTimeSetFixedStep(0);
  QNTimeSetFixedStep(60);
  const double t0 = QNGetTime(nullptr);
  const u32 n0 = QNFrameRateControllerGetFrameCount();
  for (int i = 0; i < 300; ++i) {
    QNSysFrameStart();
    EXPECT_DOUBLE_EQ(QNGetTime(nullptr) - t0, i / 60.0);
    QNSysFrameEnd();
    ASSERT_NEAR(QNFrameRateControllerGetFrameTime(), 1.0 / 60.0, 1e-12);
  }
  EXPECT_NEAR(QNGetTime(nullptr) - t0, 5.0, 1e-9);
  EXPECT_EQ(QNFrameRateControllerGetFrameCount() - n0, 300u);
  QNSysFrameStart();
}

TEST_F(RenderTest, RealClockFramesLastAtLeastOneSixtieth) {
  QNSysFrameEnd();
  QNTimeSetFixedStep(0);
  for (int i = 0; i < 20; ++i) {
    QNSysFrameStart();
    QNSysFrameEnd();
    EXPECT_GE(QNFrameRateControllerGetFrameTime(), 1.0 / 60.0);
  }
  QNTimeSetFixedStep(60);
  QNSysFrameStart();
}

namespace {
void PushKey(Uint32 type, SDL_Scancode sc) {
  SDL_Event e{};
  e.type = type;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = sc;
  SDL_PushEvent(&e);
}
}  // namespace

TEST_F(RenderTest, KeyAndButtonEventsReachInputAsVirtualKeys) {
  // Other tests' windows on the same display move the focus around, and a
  // real focus loss lets go of every key: keep window events out meanwhile.
  SDL_EventState(SDL_WINDOWEVENT, SDL_IGNORE);
  QNSysUpdate();
  QNInputUpdate();
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_A);
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT);
  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONDOWN;
  click.button.button = SDL_BUTTON_RIGHT;
  click.button.state = SDL_PRESSED;
  SDL_PushEvent(&click);
  QNSysUpdate();
  QNInputUpdate();
  EXPECT_TRUE(QNInputCheckTriggered('A'));
  EXPECT_TRUE(QNInputCheckCurr(16));
  EXPECT_TRUE(QNInputCheckCurr(160));
  EXPECT_TRUE(QNInputCheckTriggered(2));
  PushKey(SDL_KEYUP, SDL_SCANCODE_A);
  QNSysUpdate();
  QNInputUpdate();
  EXPECT_TRUE(QNInputCheckReleased('A'));
  EXPECT_TRUE(QNInputCheckCurr(16));

  // Shift stays down while either Shift key is held.
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_RSHIFT);
  PushKey(SDL_KEYUP, SDL_SCANCODE_LSHIFT);
  QNSysUpdate();
  QNInputUpdate();
  EXPECT_TRUE(QNInputCheckCurr(16)) << "right Shift still held";
  EXPECT_FALSE(QNInputCheckCurr(160));
  EXPECT_TRUE(QNInputCheckCurr(161));
  PushKey(SDL_KEYUP, SDL_SCANCODE_RSHIFT);
  QNSysUpdate();
  QNInputUpdate();
  EXPECT_TRUE(QNInputCheckReleased(16));
  EXPECT_TRUE(QNInputCheckReleased(161));
  SDL_EventState(SDL_WINDOWEVENT, SDL_ENABLE);
}

using WindowCloseTest = EngineWindowTest;

TEST_F(WindowCloseTest, ClosingTheWindowIsSeenAfterTheFrame) {
  PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
  EXPECT_EQ(QNSysDoesWindowExist(), 1) << "the frame in progress finishes";
  QNSysFrameEnd();
  EXPECT_EQ(QNSysDoesWindowExist(), 0);
  QNSysFrameStart();
}

using RequestCloseTest = EngineWindowTest;

TEST_F(RequestCloseTest, TheHookBehavesLikeTheUserClosing) {
  QNSysRequestClose();
  EXPECT_EQ(QNSysDoesWindowExist(), 1);
  QNSysFrameEnd();
  EXPECT_EQ(QNSysDoesWindowExist(), 0);
  QNSysFrameStart();
}
