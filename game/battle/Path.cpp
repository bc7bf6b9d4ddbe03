#include "battle/Path.h"

Path::Path(float x, float y, int32_t picture)
    : GameObject(x, y, SIDE_NEUTRAL, 100.0f, 100.0f, OC_PATH, picture) {}

void Path::Draw() {
  if (texture) DrawSprite();
}
