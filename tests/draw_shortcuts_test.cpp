// The renderer's draw shortcuts (state GL already holds is not sent again,
// draws that cannot show are left out) change no pixel: a busy battle scene
// with the HUD, drawn at several camera positions and zooms with sprites
// straddling every edge, reads back identical with the shortcuts on and off;
// a layer at transparency 0 still paints when blending is off.
#include <gtest/gtest.h>

#include <glad/gl.h>

#include <cstdlib>
#include <vector>

#include "QNGraphics.h"
#include "QNMtx33.h"
#include "battle/Level.h"
#include "battle/Path.h"
#include "battle/Projectile.h"
#include "battle/Soldier.h"
#include "framework/AssetTable.h"
#include "framework/BlackScreen.h"
#include "framework/Camera.h"
#include "framework/GameObject.h"
#include "framework/ObjectFactory.h"
#include "framework/World.h"
#include "support/EngineWindow.h"

namespace {

class DrawShortcutsTest : public EngineWindowTest {
 protected:
  static void SetUpTestSuite() {
    EngineWindowTest::SetUpTestSuite();
    if (!EngineUp()) return;
    gAssets = new AssetTable();
    gAssets->LoadAll();
    gCamera = new Camera();
  }
  static void TearDownTestSuite() {
    if (gAssets) {
      gAssets->FreeAll();
      delete gAssets;
      gAssets = nullptr;
    }
    delete gCamera;
    gCamera = nullptr;
    EngineWindowTest::TearDownTestSuite();
  }
  void TearDown() override {
    QNGfxSetDrawShortcuts(1);
    EngineWindowTest::TearDown();
  }

  // Draws the World (as its last update left it) as a frame does, from a
  // fresh frame start.
  static std::vector<Rgb> DrawFrame(bool shortcuts) {
    QNGfxSetDrawShortcuts(shortcuts ? 1 : 0);
    QNGfxSetBackgroundColor(0.2f, 0.3f, 0.4f);
    QNGfxStart();
    QNGfxSetRenderMode(QN_GFX_RM_NONE);
    QNGfxSetBlendMode(QN_GFX_BM_BLEND);
    gWorld->Draw();
    return ReadWindow();
  }
};

void BuildBusyField() {
  gLevel = new Level();
  CreateObject(OT_GRASS, 900.0f, 0.0f);
  const int dirs[] = {DIR_RIGHT, DIR_RIGHT, DIR_UP, DIR_UP, DIR_RIGHT, DIR_DOWN, DIR_DOWN,
                      DIR_DOWN, DIR_RIGHT, DIR_RIGHT, DIR_UP, DIR_RIGHT, DIR_RIGHT, DIR_RIGHT};
  for (int d : dirs) AddPathNode(d, OT_PATH_0);
  OrientPathTiles();
  SetupBattle(10);
  gWorld->CreatePools();
  StartBattle();
  std::srand(3);
  for (int i = 0; i < 40; ++i) {
    CreateObject(static_cast<ObjectType>(i % 9), 0, 0);
    gWorld->grannies.back()->pos = {-700.0f + 53.0f * static_cast<float>(i),
                                    -320.0f + 17.0f * static_cast<float>(i % 40)};
    gWorld->grannies.back()->rotation = 13.0f * static_cast<float>(i);
  }
  for (int i = 0; i < 30; ++i) {
    CreateObject(static_cast<ObjectType>(9 + i % 10), 0, 0);
    gWorld->kids.back()->pos = {1400.0f - 61.0f * static_cast<float>(i),
                                330.0f - 23.0f * static_cast<float>(i)};
  }
  for (int k = 0; k < 5; ++k) {
    CreateObject(static_cast<ObjectType>(OT_GRANNY_TOWER_SINGLE + k), 590.0f + 40.0f * k, 290.0f);
    CreateObject(static_cast<ObjectType>(OT_KID_TOWER_SINGLE + k), -610.0f, -300.0f + 150.0f * k);
  }
  for (int i = 0; i < 60; ++i) {
    LaunchProjectile(-620.0f + 41.0f * static_cast<float>(i), 305.0f, OT_SHOT_COOKIE + i % 5, 0,
                     gWorld->kids[static_cast<size_t>(i) % gWorld->kids.size()]);
  }
  for (int i = 0; i < 40; ++i) {
    gWorld->StartEffect(-640.0f + 35.0f * static_cast<float>(i), -310.0f + 15.0f * (i % 40),
                        203 + i % 12, 50.0f, 1.0f);
  }
  CreateObject(OT_UI_PANEL, 0.0f, -225.0f);
  CreateObject(OT_WAVE_BAR, 0.0f, -140.0f);
  CreateObject(OT_PAUSE_BUTTON, 590.0f, 290.0f);
  CreateObject(OT_BLACK_SCREEN, 0, 0);
}

void ClearField() {
  delete gWorld->fadeBack;
  delete gWorld->fadeFront;
  gWorld->fadeBack = gWorld->fadeFront = nullptr;
  gWorld->ClearBattle();
  gWorld->ClearScreen();
  ReleaseBattle();
}

TEST_F(DrawShortcutsTest, BusyBattleIsPixelIdenticalAtEveryViewAndFade) {
  gWorld = new World();
  BuildBusyField();
  struct View {
    float x, y, zoom, fade;
  };
  const View views[] = {{0, 0, 1.0f, 0.0f},      {450, 120, 1.0f, 0.0f},  {-300, -80, 1.5f, 0.5f},
                        {200, 0, 0.5f, 0.0f},    {1200, 300, 0.75f, 1.0f}, {37.5f, -12.25f, 1.25f, 0.0f}};
  for (const View& v : views) {
    gCamera->pos = {v.x, v.y};
    gCamera->zoom = v.zoom;
    QNGfxSetCamPosition(v.x, v.y);
    gWorld->Update();  // transforms for this view; the scene moves on a step
    if (gWorld->fadeBack) {
      gWorld->fadeBack->alpha = v.fade;
      gWorld->fadeBack->shown = true;
      gWorld->fadeBack->fading = false;
    }
    const std::vector<Rgb> plain = DrawFrame(false);
    const std::vector<Rgb> quick = DrawFrame(true);
    size_t differ = 0, first = 0;
    for (size_t i = 0; i < plain.size(); ++i) {
      if (plain[i] == quick[i]) continue;
      if (differ++ == 0) first = i;
    }
    EXPECT_EQ(differ, 0u) << "view (" << v.x << ", " << v.y << ") zoom " << v.zoom << " fade "
                          << v.fade << ": first at pixel (" << first % 1200 << ", "
                          << first / 1200 << ") " << plain[first] << " vs " << quick[first];
  }
  ClearField();
  delete gWorld;
  gWorld = nullptr;
  QNGfxSetCamPosition(0.0f, 0.0f);
}

// Without blending a fragment's alpha does not matter: a layer at
// transparency 0 still paints its colour, so it must still be drawn.
TEST_F(DrawShortcutsTest, TransparencyZeroPaintsWhenBlendingIsOff) {
  QNGfxVertexList* rect = MakeRect(-50, -50, 50, 50, 0xFFFF0000u);
  for (u32 blend : {QN_GFX_BM_NONE, QN_GFX_BM_BLEND, QN_GFX_BM_ADD}) {
    QNGfxStart();
    QNGfxSetBlendMode(blend);
    QNGfxSetRenderMode(QN_GFX_RM_COLOR);
    QNGfxSetPosition(0, 0);
    QNGfxSetTintColor(1, 1, 1, 1);
    QNGfxSetTransparency(0.0f);
    QNGfxMeshDraw(rect, QN_GFX_DM_TRIANGLES);
    const Rgb want = blend == QN_GFX_BM_NONE ? Rgb{255, 0, 0} : Rgb{255, 255, 255};
    EXPECT_EQ(PixelAtWorld(0, 0), want) << "blend mode " << blend;
  }
  QNGfxSetTransparency(1.0f);
  QNGfxMeshFree(rect);
}

// A value sent behind the renderer's back is forgotten at the next frame
// start: the frame after draws with what the game asks for.
TEST_F(DrawShortcutsTest, FrameStartForgetsWhatWasSent) {
  QNGfxVertexList* rect = MakeRect(-50, -50, 50, 50, 0xFF0000FFu);
  QNGfxSetBlendMode(QN_GFX_BM_NONE);
  QNGfxSetRenderMode(QN_GFX_RM_COLOR);
  QNGfxSetTintColor(1, 1, 1, 1);
  GLint program = 0;
  glGetIntegerv(GL_CURRENT_PROGRAM, &program);
  glUniform4f(glGetUniformLocation(program, "uTintColor"), 0, 0, 0, 1);
  QNGfxStart();
  QNGfxSetRenderMode(QN_GFX_RM_COLOR);
  QNGfxSetPosition(0, 0);
  QNGfxSetTintColor(1, 1, 1, 1);
  QNGfxMeshDraw(rect, QN_GFX_DM_TRIANGLES);
  EXPECT_EQ(PixelAtWorld(0, 0), Rgb({0, 0, 255}));
  QNGfxMeshFree(rect);
}

}  // namespace
