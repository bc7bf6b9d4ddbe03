// The pad's quick send in battle: the d-pad walks a highlight along the
// unlocked soldier slots, X sends the soldier under it, Y buys the level-up;
// the highlight is drawn while a pad is plugged in.
#include <cstdint>

#include "QNGraphics.h"
#include "QNInput.h"
#include "QNMtx33.h"
#include "battle/Hud.h"
#include "battle/Level.h"
#include "battle/LevelLayouts.h"
#include "framework/Camera.h"
#include "framework/ObjectTypes.h"
#include "framework/PadControls.h"

namespace {

int sPadSlot = 0;

// Soldier slots of the running level (at least the first).
int UnlockedSlots() {
  const int n = gLevel ? LevelLayoutFor(gLevel->levelNumber).soldierButtons : 1;
  return n < 1 ? 1 : n > SOLDIER_KINDS ? SOLDIER_KINDS : n;
}

// A frame of thickness t around a w x h box centred on the origin.
void AddFrame(float w, float h, float t, uint32_t colour) {
  const float x0 = -w * 0.5f, x1 = w * 0.5f, y0 = -h * 0.5f, y1 = h * 0.5f;
  const float bars[4][4] = {{x0 - t, y1, x1 + t, y1 + t},
                            {x0 - t, y0 - t, x1 + t, y0},
                            {x0 - t, y0, x0, y1},
                            {x1, y0, x1 + t, y1}};
  for (const auto& b : bars) {
    QNGfxTriAdd(b[0], b[1], colour, 0, 0, b[2], b[1], colour, 0, 0, b[0], b[3], colour, 0, 0);
    QNGfxTriAdd(b[2], b[1], colour, 0, 0, b[2], b[3], colour, 0, 0, b[0], b[3], colour, 0, 0);
  }
}

}  // namespace

void ResetPadSlot() { sPadSlot = 0; }

int PadSlot() { return sPadSlot; }

void HandlePadSoldierPick() {
  const int slots = UnlockedSlots();
  if (QNInputCheckTriggered(QN_KEY_PAD_DPRIGHT)) sPadSlot = (sPadSlot + 1) % slots;
  if (QNInputCheckTriggered(QN_KEY_PAD_DPLEFT)) sPadSlot = (sPadSlot + slots - 1) % slots;
  if (sPadSlot >= slots) sPadSlot = 0;
}

bool PadSendsSoldier(int32_t buttonType) {
  return QNInputCheckTriggered(QN_KEY_PAD_X) && buttonType == OT_SOLDIER_BUTTON_0 + sPadSlot;
}

// Draws the mesh built since QNGfxMeshStart at view point (x, y).
void DrawBuiltAt(float x, float y) {
  const float camX = gCamera ? gCamera->pos.x + gCamera->shakeOffset.x : 0.0f;
  const float camY = gCamera ? gCamera->pos.y + gCamera->shakeOffset.y : 0.0f;
  QNMtx33 t;
  QNMtx33Trans(&t, camX + x, camY + y);
  QNGfxVertexList* mesh = QNGfxMeshEnd();
  QNGfxSetRenderMode(QN_GFX_RM_COLOR);
  QNGfxSetTransform(&t);
  QNGfxSetTintColor(1, 1, 1, 1);
  QNGfxTextureSet(nullptr, 0, 0);
  QNGfxSetTransparency(1);
  QNGfxMeshDraw(mesh, QN_GFX_DM_TRIANGLES);
  QNGfxMeshFree(mesh);
}

void DrawPadSlot() {
  if (!PadInUse() || !gLevel || gLevel->levelNumber < 1) return;
  const SoldierSend& send = SoldierSendFor(OT_SOLDIER_BUTTON_0 + sPadSlot);
  QNGfxMeshStart();
  // A dark edge keeps the bright frame visible on any ground.
  AddFrame(72.0f, 72.0f, 7.0f, 0xFF2A1A08u);
  AddFrame(68.0f, 68.0f, 4.0f, 0xFFFFD23Cu);
  DrawBuiltAt(send.x, SOLDIER_ROW_Y);
}

void DrawPadPanel(float x, float y, float w, float h) {
  QNGfxMeshStart();
  const float x0 = -w * 0.5f, x1 = w * 0.5f, y0 = -h * 0.5f, y1 = h * 0.5f;
  const uint32_t fill = 0xFF3B2614u;
  QNGfxTriAdd(x0, y0, fill, 0, 0, x1, y0, fill, 0, 0, x0, y1, fill, 0, 0);
  QNGfxTriAdd(x1, y0, fill, 0, 0, x1, y1, fill, 0, 0, x0, y1, fill, 0, 0);
  AddFrame(w, h, 4.0f, 0xFFFFD23Cu);
  DrawBuiltAt(x, y);
}
