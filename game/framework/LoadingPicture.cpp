/*
 * Draws a loading bar and caption while the battles' files are still arriving. RunMainLoop asks
 * ScreenShowsBeforeLaterFiles about each screen and calls WaitForLaterFiles for any other screen.
 * WaitForLaterFiles runs its own frames through gLoopPlatform until LaterFilesArriving finds no
 * needed image or effect file still pending.
 */
#include "framework/LoadingPicture.h"

#include <cstdio>
#include <string>

#include "QNGraphics.h"
#include "QNMtx33.h"
#include "QNSystem.h"
#include "audio/AudioSystem.h"
#include "framework/AssetTable.h"
#include "framework/FontSet.h"
#include "framework/GameLoop.h"
#include "framework/Screens.h"

namespace {

constexpr uint32_t kBarBack = 0xFF3A2A1Eu;
constexpr uint32_t kBarFill = 0xFFE8B04Au;
constexpr float kBarLeft = -250.0f, kBarWidth = 500.0f, kBarTop = -10.0f, kBarHeight = 24.0f;

void DrawRect(float left, float top, float width, float height, uint32_t colour) {
  const float right = left + width, bottom = top - height;
  QNGfxMeshStart();
  QNGfxTriAdd(left, bottom, colour, 0, 1, right, bottom, colour, 1, 1, right, top, colour, 1, 0);
  QNGfxTriAdd(left, bottom, colour, 0, 1, right, top, colour, 1, 0, left, top, colour, 0, 0);
  QNGfxVertexList* mesh = QNGfxMeshEnd();
  QNGfxMeshDraw(mesh, QN_GFX_DM_TRIANGLES);
  QNGfxMeshFree(mesh);
}

void DrawLoading(float fraction) {
  QNMtx33 identity;
  QNMtx33Identity(&identity);
  QNGfxSetBlendMode(QN_GFX_BM_BLEND);
  QNGfxSetRenderMode(QN_GFX_RM_COLOR);
  QNGfxSetTransform(&identity);
  QNGfxSetTintColor(1, 1, 1, 1);
  QNGfxTextureSet(nullptr, 0, 0);
  QNGfxSetTransparency(1);
  // The back rectangle is 4 units larger on every side and frames the fill.
  DrawRect(kBarLeft - 4, kBarTop + 4, kBarWidth + 8, kBarHeight + 8, kBarBack);
  // A fraction of 0.5 fills 250 of the 500 units.
  DrawRect(kBarLeft, kBarTop, kBarWidth * fraction, kBarHeight, kBarFill);
  char text[32];
  // Rounds to the nearest percent: 0.996 shows 100%.
  std::snprintf(text, sizeof text, "Loading... %d%%", (int)(fraction * 100.0f + 0.5f));
  if (gFonts) QNGfxPrint((*gFonts)[kFontBold30], text, -90, 40, 1.0f, 0.9f, 0.7f);
}

}  // namespace

bool ScreenShowsBeforeLaterFiles(uint32_t screen) {
  switch (screen) {
    case GS_SPLASH_1:
    case GS_SPLASH_2:
    case GS_MAIN_MENU:
    case GS_PLAYER_SELECT:
    case GS_LEVEL_SELECT:
    case GS_OPTIONS:
    case GS_CREDITS: return true;
    default: return false;
  }
}

bool LaterFilesArriving() {
  s32 left = 0, total = 0;
  QNSysFilesArriving(&left, &total);
  // When the engine reports nothing pending, the per-file checks are skipped.
  if (left == 0) return false;
  for (const std::string& file : AssetTable::ImageFiles())
    if (QNSysFileArriving(("Resources/Graphics/" + file).c_str())) return true;
  for (const std::string& file : AudioSystem::DecodedEffectFiles("Resources/"))
    if (QNSysFileArriving(file.c_str())) return true;
  return false;
}

void WaitForLaterFiles() {
  if (!LaterFilesArriving()) return;
  std::printf("Waiting for the battle's files\n");
  LoopPlatform& p = gLoopPlatform;
  int frames = 0;
  // The window check ends the wait if the window closes while files are still pending.
  while (LaterFilesArriving() && p.windowExists()) {
    ++frames;
    s32 left = 0, total = 0;
    QNSysFilesArriving(&left, &total);
    p.frameStart();
    p.inputUpdate();
    // When total is 0 there is no count to show, so the bar is drawn full.
    DrawLoading(total > 0 ? (float)(total - left) / (float)total : 1.0f);
    p.frameEnd();
    p.audioUpdate();
  }
  std::printf("The battle's files came after %d frames\n", frames);
}
