/*
 * Builds plain and description buttons and applies their state changes. SetState turns each
 * requested state into a strip frame, plays the hover sound and shows or hides the description
 * panel. The two sheet helpers walk the World's button list to hide those panels, or bring them
 * back, around overlays.
 */
#include "framework/Button.h"

#include "audio/AudioSystem.h"
#include "audio/SoundIds.h"
#include "framework/World.h"

void MakeButton(const CatalogueRow& row, ObjectType type, float x, float y) {
  gWorld->Add(new Button(x, y, row.width, row.height, type, row.frameStep, row.category,
                         row.side));
}

void PlayHoverSound() {
  // Silent when no audio system exists.
  if (gAudio) gAudio->PlayEffect(SND_BUTTON_HOVER);
}

namespace {

// Tolerates null because only tower choices get a panel; other description buttons keep
// description null.
void Show(GameObject* o, bool shown) {
  if (o) o->visible = shown;
}

// The panel starts hidden and is filed in the World, which owns it; the button keeps only the
// pointer.
GameObject* MakeHiddenPanel(float x, float y, float w, float h, int32_t category, int32_t slot) {
  GameObject* panel = new GameObject(x, y, SIDE_NEUTRAL, w, h, category, slot);
  panel->visible = false;
  gWorld->Add(panel);
  return panel;
}

}  // namespace

// ---------------------------------------------------------------- Button

void HideDescriptionSheets() {
  if (!gWorld) return;
  for (GameObject* o : gWorld->buttons) {
    // The cast skips every plain Button in the list.
    auto* b = dynamic_cast<DescriptionButton*>(o);
    if (b && b->description) b->description->visible = false;
  }
}

void ShowHoveredDescriptionSheets() {
  if (!gWorld) return;
  for (GameObject* o : gWorld->buttons) {
    auto* b = dynamic_cast<DescriptionButton*>(o);
    if (!b || !b->description || !b->visible) continue;
    // Hover showed the sheet; a request for the same state would not again.
    if (b->state != BS_HOVER && b->state != BS_PRESSED) continue;
    // Screen-space categories use the view hit test; all others go through the camera.
    const bool over = GameObject::IsScreenSpace(b->category) ? b->IsUnderCursor()
                                                             : b->IsUnderCursorWorld();
    if (over) b->description->visible = true;
  }
}

Button::Button(float x, float y, float width, float height, int32_t type_, float frameStep_,
               int32_t category_, int32_t side_)
    : GameObject(x, y, side_, width, height, category_, type_) {
  // texBase and texOffset start at 0, so frame n shows n × frameStep: with a frameStep of 0.25,
  // hover gives 0.25.
  frameStep = frameStep_;
  texBase = 0.0f;
  texOffset = 0.0f;
}

void Button::SetState(int request) {
  // BS_ENABLED and BS_DISABLED reach the default case, so changing between them keeps the last
  // picture.
  if (state == BS_DISABLED && request != BS_ENABLED) return;
  // Repeated requests are dropped, so the hover sound plays only on entering hover.
  if (request == state) return;
  switch (request) {
    case BS_IDLE: SetFrame(0); break;
    case BS_HOVER:
      SetFrame(1);
      PlayHoverSound();
      break;
    case BS_PRESSED: SetFrame(2); break;
    case BS_LOCKED: SetFrame(3); break;
    default: break;
  }
  state = request;
}

// ----------------------------------------------------- DescriptionButton

DescriptionButton::DescriptionButton(NoPanel, float x, float y, float width, float height,
                                     int32_t type_, float frameStep_, int32_t category_)
    : Button(x, y, width, height, type_, frameStep_, category_, SIDE_NEUTRAL) {}

DescriptionButton::DescriptionButton(float x, float y, float width, float height,
                                     int32_t type_, float frameStep_, int32_t category_)
    : DescriptionButton(NoPanel{}, x, y, width, height, type_, frameStep_, category_) {
  // Tower choices from OT_TOWER_BUTTON_0 up to, but not including, OT_TOWER_BUTTON_5 get a 300 ×
  // 150 panel offset by (150, 75), with sprite slot type + 6, and start locked in frame 3.
  if (type_ >= OT_TOWER_BUTTON_0 && type_ < OT_TOWER_BUTTON_5) {
    AttachPanel(x + 150.0f, y + 75.0f, 300.0f, 150.0f, OC_WORLD_PANEL, type_ + 6);
    SetFrame(3);
    state = BS_LOCKED;
  }
}

void DescriptionButton::AttachPanel(float x, float y, float width, float height,
                                    int32_t category_, int32_t slot) {
  description = MakeHiddenPanel(x, y, width, height, category_, slot);
}

void DescriptionButton::SetState(int request) {
  // BS_DONE is final: no request leaves it, and a locked button answers only BS_UNLOCK.
  if (request == state || state == BS_DONE) return;
  if (state == BS_LOCKED && request != BS_UNLOCK) return;
  switch (request) {
    case BS_IDLE:
      SetFrame(0);
      Show(description, false);
      break;
    case BS_HOVER:
      SetFrame(1);
      PlayHoverSound();
      Show(description, true);
      break;
    case BS_PRESSED: SetFrame(2); break;
    case BS_DONE: SetFrame(4); break;
    case BS_LOCKED: SetFrame(3); break;
    // Returns early so the state becomes BS_IDLE rather than BS_UNLOCK; the panel's visibility is
    // left as it was.
    case BS_UNLOCK:
      SetFrame(0);
      state = BS_IDLE;
      return;
    default: break;
  }
  state = request;
}
