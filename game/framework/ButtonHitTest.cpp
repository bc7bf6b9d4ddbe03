// Where the cursor meets a button: screen-space buttons directly, the
// battle's world-space build spots through the camera.
#include "framework/Button.h"
#include "framework/Camera.h"
#include "framework/GameClock.h"

bool Button::IsUnderCursor() const {
  const float hw = size.x * 0.5f;
  const float hh = size.y * 0.5f;
  return pos.x - hw <= gCursor->x && gCursor->x <= pos.x + hw && pos.y - hh <= gCursor->y &&
         gCursor->y <= pos.y + hh;
}

bool Button::IsUnderCursorWorld() const {
  const float cx = gCursor->x;
  const float cy = gCursor->y;
  // The HUD strip takes the clicks below y = -122, except its two corners.
  const bool aboveHud = cy >= -122.0f;
  const bool hudCorner = cy >= -150.0f && cy <= -123.0f && (cx <= -550.0f || cx >= 550.0f);
  if (!aboveHud && !hudCorner) return false;
  // Build spots answer over their whole plate, not just the button.
  const bool node = type >= OT_NODE_BUTTON_1 && type <= OT_NODE_BUTTON_4;
  const float hw = node ? 50.0f : size.x * 0.5f;
  const float hh = node ? 50.0f : size.y * 0.5f;
  const float z = gCamera->zoom;
  return (pos.x - hw) * z - gCamera->pos.x <= cx && cx <= (pos.x + hw) * z - gCamera->pos.x &&
         (pos.y - hh) * z - gCamera->pos.y <= cy && cy <= (pos.y + hh) * z - gCamera->pos.y;
}
