// The player select: three profile slots (an empty-slot button where a slot
// has no file), keys to create, choose and delete profiles, and the star and
// level totals of every saved profile.
#include <cstdio>
#include <cstddef>
#include <fstream>
#include <vector>

#include "QNGameStateMgr.h"
#include "QNInput.h"
#include "framework/ObjectFactory.h"
#include "framework/Screens.h"
#include "framework/World.h"
#include "frontend/Button.h"
#include "frontend/ButtonPass.h"
#include "frontend/Captions.h"
#include "frontend/KeyCodes.h"
#include "frontend/Profile.h"

namespace {

// Slot k (1 .. 3) sits at kSlotX[k - 1].
constexpr float kSlotX[3] = {-350, 0, 350};
constexpr float kSlotY = -100;
// The first digit key of each key row: "1" .. "3" choose, "7" .. "9" delete.
constexpr int kChooseDigit = 1;
constexpr int kDeleteDigit = 7;

// One profile button per slot: the slot's own picture when its file can be
// read, else the empty slot.
void AddProfileButtons() {
  for (int k = 1; k <= 3; ++k) {
    const bool saved = std::ifstream(gProfile.ProfileFilePath(k)).is_open();
    CreateObject(saved ? OT_PLAYER_BUTTON_0 + k : OT_PLAYER_BUTTON_0, kSlotX[k - 1], kSlotY);
  }
}

// Makes profile k the one in use (creating its file) and goes on to the
// level select, unless opening it asked to quit because the file cannot be
// made.
void ChooseProfile(int k) {
  gProfile.CloseProfile();
  gProfile.OpenProfile(k);
  if (gQNGameStateNext != GS_QUIT) gQNGameStateNext = GS_LEVEL_SELECT;
}

// Slot of an empty-slot button by its x, or 0.
int SlotAt(float x) {
  for (int k = 1; k <= 3; ++k) {
    if (x == kSlotX[k - 1]) return k;
  }
  return 0;
}

void PlayerSelectAction(Button* b) {
  if (b->type == OT_PLAYER_BUTTON_0) {
    if (const int k = SlotAt(b->pos.x)) ChooseProfile(k);
  } else if (b->type > OT_PLAYER_BUTTON_0 && b->type <= OT_PLAYER_BUTTON_3) {
    ChooseProfile(b->type - OT_PLAYER_BUTTON_0);
  } else if (b->type == OT_BACK_BUTTON) {
    gQNGameStateNext = GS_MAIN_MENU;
  }
}

bool IsProfileButton(const GameObject* o) {
  return o->type >= OT_PLAYER_BUTTON_0 && o->type <= OT_PLAYER_BUTTON_3;
}

// The file of profile k goes; the profile buttons are made again whether or
// not there was a file, so every slot shows what is on disk. The old ones
// go first: left under the new ones they would answer the same click too.
void DeleteProfile(int k) {
  gProfile.DeleteProfileFile(gProfile.ProfileFilePath(k));
  std::vector<GameObject*>& buttons = gWorld->buttons;
  for (size_t i = buttons.size(); i-- > 0;) {
    if (!IsProfileButton(buttons[i])) continue;
    delete buttons[i];
    buttons.erase(buttons.begin() + static_cast<std::ptrdiff_t>(i));
  }
  AddProfileButtons();
}

// Enter goes on with the profile in use; with none open yet, slot 1 is
// opened (or created) first, so play never runs on a record without a file.
void GoToLevelSelect() {
  std::printf("Going to Level Select\n");
  if (gProfile.profilePath.empty()) {
    ChooseProfile(1);
  } else {
    gQNGameStateNext = GS_LEVEL_SELECT;
  }
}

void PlayerSelectKeys() {
  // A stray Escape goes back rather than ending the game.
  if (BackTriggered()) {
    std::printf("Going to main menu\n");
    gQNGameStateNext = GS_MAIN_MENU;
  }
  if (QNInputCheckTriggered(kKeyEnter)) GoToLevelSelect();
  for (int k = 1; k <= 3; ++k) {
    if (!QNInputCheckReleased(DigitKey(kChooseDigit + k - 1))) continue;
    std::printf("make new player save\n");
    ChooseProfile(k);
  }
  for (int k = 1; k <= 3; ++k) {
    if (QNInputCheckReleased(DigitKey(kDeleteDigit + k - 1))) DeleteProfile(k);
  }
}

void PlayerSelectLoad() {
  CreateObject(OT_BG_MAIN_MENU, 0, 0);
  CreateObject(OT_BACK_BUTTON, 550, 250);
  AddProfileButtons();
}

void PlayerSelectUpdate() {
  gWorld->Update();
  ButtonPassRules rules;
  rules.action = PlayerSelectAction;
  PollButtons(gWorld->buttons, rules);
  PlayerSelectKeys();
}

void PlayerSelectDraw() {
  gWorld->Draw();
  PrintCaption("LEVEL SELECT", 250);
  PrintCaption("CLICK BACKSPACE TO GO TO MAIN MENU", 200);
  PrintCaption("CLICK ENTER TO GO TO LEVEL SELECT", 150);
  PrintCaption("CLICK 1 TO CREATE PLAYER", 100);
  gProfile.DrawProfileSummary();
}

}  // namespace

const ScreenCallbacks kPlayerSelectScreen = {PlayerSelectLoad, nullptr, PlayerSelectUpdate,
                                             PlayerSelectDraw, nullptr, ClearScreenUnload};
