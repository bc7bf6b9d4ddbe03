/*
 * Builds the common object: the constructor checks the type, copies the three sprite handles of
 * that type's slot from the asset table and, for soldiers, sets up frame stepping and the spawn
 * point from the rule passed to RegisterSpawnPoints. Update only moves cursor objects, Draw goes
 * through DrawSprite, and BuildTransform turns pos, size and rotation into the matrix DrawSprite
 * hands to the renderer.
 */
#include "framework/GameObject.h"

#include <stdexcept>

#include "framework/AssetTable.h"
#include "framework/BlackScreen.h"
#include "framework/Camera.h"
#include "framework/GameClock.h"
#include "framework/World.h"

namespace {

SpawnPointRule sSpawnPoint = nullptr;

void CheckSlot(int32_t type) {
  // Any type outside 0 .. OBJECT_TYPE_COUNT - 1 throws here, before the sprite table is read.
  if (type < 0 || type >= OBJECT_TYPE_COUNT) {
    throw std::out_of_range("invalid array<T, N> subscript");
  }
}

}  // namespace

bool RegisterSpawnPoints(SpawnPointRule rule) {
  sSpawnPoint = rule;
  return true;
}

GameObject::GameObject(float x, float y, int32_t side_, float width, float height,
                       int32_t category_, int32_t type_, float rotation_) {
  CheckSlot(type_);
  if (gAssets) {
    // An empty slot leaves all three handles null, and DrawSprite then draws nothing.
    if (const Sprite* sprite = gAssets->sprites.at(static_cast<size_t>(type_))) {
      texture = sprite->texture;
      mesh = sprite->mesh;
      outlineMesh = sprite->outline;
    }
  }
  size = {width, height};
  radius = width * 0.5f;
  pos = {x, y};
  rotation = rotation_;
  headingSet = false;
  side = side_;
  category = category_;
  type = type_;
  visible = true;

  if (category_ == OC_SOLDIER) {
    // Eight frames across the sheet; the first shown is the second frame.
    texOffset = 0.125f;
    frameTimer = 0.05f;
    // One step of 0.125 moves the texture across by one frame of the eight.
    frameStep = 0.125f;
    QNVec2 spawn;
    // Without a rule, or when it answers false, the soldier keeps the (x, y) it was given.
    if (sSpawnPoint && sSpawnPoint(side_, &spawn)) pos = spawn;
  }
}

void GameObject::Update() {
  if (category == OC_CURSOR) {
    // The picture's top-left corner sits on the cursor point.
    if (gCursor) pos = {gCursor->x + size.x * 0.5f, gCursor->y - size.y * 0.5f};
  }
}

void GameObject::Draw() {
  if (visible) DrawSprite();
}

void GameObject::DrawSprite() {
  if (!mesh) return;
  QNGfxSetRenderMode(texture ? QN_GFX_RM_TEXTURE : QN_GFX_RM_COLOR);
  QNGfxSetTransform(&transform);
  QNGfxSetTintColor(1.0f, 1.0f, 1.0f, 1.0f);
  QNGfxTextureSet(texture, texOffset, 0.0f);
  float transparency = 1.0f;
  if (category == OC_FADE_BACK && gWorld && gWorld->fadeBack) {
    transparency = gWorld->fadeBack->alpha;
  } else if (category == OC_FADE_FRONT && gWorld && gWorld->fadeFront) {
    transparency = gWorld->fadeFront->alpha;
  }
  // The two factors multiply: a front fade at alpha 0.75 on an object of opacity 0.5 draws at
  // 0.375.
  QNGfxSetTransparency(transparency * opacity);
  QNGfxMeshDraw(mesh, QN_GFX_DM_TRIANGLES);
}

bool GameObject::IsScreenSpace(int32_t category) {
  switch (category) {
    case OC_HUD:
    case OC_BUTTON:
    case OC_OVERLAY_ITEM:
    case OC_FADE_BACK:
    case OC_FADE_FRONT:
    case OC_CURSOR: return true;
    default: return false;
  }
}

void GameObject::BuildTransform() {
  // Without a camera (tools, tests) the view is at rest.
  float camX = 0.0f, camY = 0.0f, zoom = 1.0f;
  if (gCamera) {
    camX = gCamera->pos.x + gCamera->shakeOffset.x;
    camY = gCamera->pos.y + gCamera->shakeOffset.y;
    zoom = gCamera->zoom;
  }
  QNMtx33 r, s, t;
  QNMtx33RotDeg(&r, rotation);
  if (IsScreenSpace(category)) {
    QNMtx33Scale(&s, size.x, size.y);
    // The camera offset keeps the object fixed on screen: camera at (100, 0) and pos (10, 5) give
    // a translation of (110, 5), with no zoom.
    QNMtx33Trans(&t, camX + pos.x, camY + pos.y);
  } else {
    QNMtx33Scale(&s, size.x * zoom, size.y * zoom);
    // With zoom 2, pos (10, 5) lands at (20, 10) and the size doubles as well.
    QNMtx33Trans(&t, pos.x * zoom, pos.y * zoom);
  }
  QNMtx33Concat(&transform, &t, &s);
  QNMtx33Concat(&transform, &transform, &r);
}
