// Root of everything the game shows or simulates: position, size, rotation,
// the sprite of its object type, side, category and serial number.
//
// Objects are made on the heap (CreateObject or their owner), filed in the
// World by category and destroyed there through the virtual destructor.
// Textures and meshes belong to the AssetTable; an object only copies the
// three handles of its sprite slot and frees nothing.
#ifndef VEXMIRE_GAME_OBJECT_H
#define VEXMIRE_GAME_OBJECT_H

#include <cstdint>

#include "QNGraphics.h"
#include "QNMath.h"
#include "QNMtx33.h"
#include "framework/ObjectTypes.h"

class GameObject {
 public:
  // type is also the sprite slot: a type outside 0 .. 215 throws
  // std::out_of_range (an uncaught programming error that ends the process).
  // Soldiers (category OC_SOLDIER) of sides 0 and 1 ignore (x, y) and start
  // at their side's spawn point of the running battle (RegisterSpawnPoints).
  GameObject(float x, float y, int32_t side, float width, float height, int32_t category,
             int32_t type, float rotation = 0.0f);
  virtual ~GameObject() = default;

  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  // Per-frame behaviour. The base version moves the cursor sprite onto the
  // cursor; other objects do nothing.
  virtual void Update();
  // Draws the sprite when visible.
  virtual void Draw();

  // Common draw routine: nothing without a mesh; colour program without a
  // texture; fade layers take their opacity from the World's fade slots.
  void DrawSprite();
  // Rebuilds transform = T x S x R. Screen-space categories follow the
  // camera centre (plus shake) and ignore the zoom; world-space ones are
  // zoomed about the world origin.
  void BuildTransform();

  // True for the categories drawn in view units around the camera centre.
  static bool IsScreenSpace(int32_t category);

  QNGfxTexture* texture = nullptr;
  QNGfxVertexList* mesh = nullptr;
  QNGfxVertexList* outlineMesh = nullptr;
  QNVec2 pos = {0.0f, 0.0f};
  QNMtx33 transform = {};
  QNVec2 size = {0.0f, 0.0f};
  float radius = 0.0f;
  bool headingSet = false;
  int32_t side = 0;
  int32_t category = 0;
  int32_t type = 0;
  uint64_t id = 0;
  float texOffset = 0.0f;
  float frameTimer = 0.0f;
  float frameStep = 0.0f;
  float texBase = 0.0f;
  float rotation = 0.0f;  // degrees, counter-clockwise
  // Its own translucency, 0 .. 1 (a control shown but not offered yet).
  float opacity = 1.0f;
  bool visible = false;
};

// Where a soldier of a side starts: the battle registers the rule while the
// program starts (Level.cpp); it answers false when no battle runs or the
// side has no spawn point. Returns true.
typedef bool (*SpawnPointRule)(int32_t side, QNVec2* at);
bool RegisterSpawnPoints(SpawnPointRule rule);

#endif
