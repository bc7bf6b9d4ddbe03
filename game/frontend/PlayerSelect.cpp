// The player select: three profile slots (an empty-slot button where a slot
// has no file), keys to create, choose and delete profiles (a deletion asks
// first), and the star and level totals of every saved profile.
#include <cstdio>
#include <cstddef>
#include <vector>

#include "QNGameStateMgr.h"
#include "QNGraphics.h"
#include "QNInput.h"
#include "framework/Button.h"
#include "framework/ButtonPass.h"
#include "framework/FontSet.h"
#include "framework/KeyCodes.h"
#include "framework/ObjectFactory.h"
#include "framework/Profile.h"
#include "framework/ScreenLayout.h"
#include "framework/Screens.h"
#include "framework/World.h"
#include "frontend/Captions.h"

namespace {

// Slot k (1 .. 3) sits at kSlotX[k - 1].
constexpr float kSlotX[3] = {-350, 0, 350};
constexpr float kSlotY = -100;
// The first digit key of each key row: "1" .. "3" choose, "7" .. "9" delete.
constexpr int kChooseDigit = 1;
constexpr int kDeleteDigit = 7;

// The question before a deletion: a card with yes and no, hidden until
// asked.
constexpr float kDeleteQuestionPicture = 0.5f;  // frame 2 of the card
constexpr int32_t kYesButton = OT_YES_NO_0;
constexpr int32_t kNoButton = OT_YES_NO_1;
constexpr uint32_t kKeyYes = kKeyY;
constexpr uint32_t kKeyNo = kKeyN;

// Slot whose deletion is asked about; 0 while nothing is asked.
int sDeleteAsked = 0;

// One profile button per slot: the slot's own picture when its file can be
// read, else the empty slot.
void AddProfileButtons() {
  for (int k = 1; k <= 3; ++k) {
    int collected = 0, awarded = 0, levels = 0;
    const bool saved = gProfile.ReadProfileSummary(k, &collected, &awarded, &levels);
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

void DeleteProfile(int k);

bool IsYesOrNo(const GameObject* o) { return o->type == kYesButton || o->type == kNoButton; }

bool IsProfileButton(const GameObject* o) {
  return o->type >= OT_PLAYER_BUTTON_0 && o->type <= OT_PLAYER_BUTTON_3;
}

void AddDeleteQuestion() {
  auto* card = new GameObject(0, 0, SIDE_NEUTRAL, 300, 300, OC_HUD, OT_CONFIRMATION);
  card->texOffset = kDeleteQuestionPicture;
  card->visible = false;
  gWorld->Add(card);
  for (int32_t type : {kYesButton, kNoButton}) {
    auto* b = new Button(type == kYesButton ? -100.0f : 100.0f, -50, 50, 50, type, 0.25f);
    b->visible = false;
    b->SetState(BS_DISABLED);
    gWorld->Add(b);
  }
}

// Puts the question about slot k up (k > 0) or takes it down (0): only yes
// and no answer while it is up; the profile buttons hide behind it.
void AskToDelete(int k) {
  sDeleteAsked = k;
  const bool asking = k > 0;
  for (GameObject* o : gWorld->interface) {
    if (o->type == OT_CONFIRMATION) o->visible = asking;
  }
  for (GameObject* o : gWorld->buttons) {
    auto* b = dynamic_cast<Button*>(o);
    if (!b) continue;
    const bool reachable = IsYesOrNo(b) == asking;
    if (IsYesOrNo(b) || IsProfileButton(b)) b->visible = reachable;
    b->SetState(reachable ? BS_ENABLED : BS_DISABLED);
    if (reachable) b->SetState(BS_IDLE);
  }
}

void AnswerDelete(bool yes) {
  const int k = sDeleteAsked;
  AskToDelete(0);
  if (yes) DeleteProfile(k);
}

// Yes or no clicked this frame (0: neither); answered after the button
// pass, so the profile buttons a deletion makes again do not see the click.
int sClickedAnswer = 0;
constexpr int kAnswerYes = 1;
constexpr int kAnswerNo = 2;

void PlayerSelectAction(Button* b) {
  if (b->type == kYesButton) {
    sClickedAnswer = kAnswerYes;
  } else if (b->type == kNoButton) {
    sClickedAnswer = kAnswerNo;
  } else if (b->type == OT_PLAYER_BUTTON_0) {
    if (const int k = SlotAt(b->pos.x)) ChooseProfile(k);
  } else if (b->type > OT_PLAYER_BUTTON_0 && b->type <= OT_PLAYER_BUTTON_3) {
    ChooseProfile(b->type - OT_PLAYER_BUTTON_0);
  } else if (b->type == OT_BACK_BUTTON) {
    gQNGameStateNext = GS_MAIN_MENU;
  }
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

// While the question is up: Y or Enter deletes, N, Escape or Backspace
// keeps the file.
void DeleteQuestionKeys() {
  if (QNInputCheckTriggered(kKeyYes) || QNInputCheckTriggered(kKeyEnter)) {
    AnswerDelete(true);
  } else if (QNInputCheckTriggered(kKeyNo) || QNInputCheckTriggered(kKeyEscape) ||
             QNInputCheckTriggered(kKeyBackspace)) {
    AnswerDelete(false);
  }
}

void PlayerSelectKeys() {
  if (sDeleteAsked) {
    DeleteQuestionKeys();
    return;
  }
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
    if (QNInputCheckReleased(DigitKey(kDeleteDigit + k - 1))) {
      AskToDelete(k);
      return;
    }
  }
}

void PlayerSelectLoad() {
  CreateObject(OT_BG_MAIN_MENU, 0, 0);
  CreateObject(OT_BACK_BUTTON, kCornerButtonX, kCornerButtonY);
  AddProfileButtons();
  AddDeleteQuestion();
  sDeleteAsked = 0;
}

void PlayerSelectUpdate() {
  gWorld->Update();
  ButtonPassRules rules;
  rules.action = PlayerSelectAction;
  rules.skipDisabled = true;
  sClickedAnswer = 0;
  PollButtons(gWorld->buttons, rules);
  if (sClickedAnswer) {
    AnswerDelete(sClickedAnswer == kAnswerYes);
    return;
  }
  PlayerSelectKeys();
}

// Star and level totals of every profile with a file, printed over its
// slot's button; a slot without a file prints nothing.
void DrawProfileSummary() {
  const int32_t starsX[3] = {-427, -75, 275};
  const int32_t levelsX[3] = {-287, 65, 415};
  constexpr int32_t kSummaryY = -207;
  const uint32_t font = (*gFonts)[kFontBold30];
  char text[1024];
  for (int k = 1; k <= 3; ++k) {
    int collected = 0, awarded = 0, levels = 0;
    if (!gProfile.ReadProfileSummary(k, &collected, &awarded, &levels)) continue;
    QNGfxSetRenderMode(QN_GFX_RM_COLOR);
    QNGfxSetTintColor(1, 1, 1, 1);
    QNGfxTextureSet(nullptr, 0, 0);
    QNGfxSetTransparency(1);
    std::snprintf(text, sizeof text, "%d / 30", awarded);
    QNGfxPrint(font, text, starsX[k - 1], kSummaryY, 1, 1, 1);
    std::snprintf(text, sizeof text, "%d / 10", levels);
    QNGfxPrint(font, text, levelsX[k - 1], kSummaryY, 1, 1, 1);
  }
}

void PlayerSelectDraw() {
  // The sprites blend over what is below (the help captions used to leave
  // this set for the next frame).
  QNGfxSetBlendMode(QN_GFX_BM_BLEND);
  gWorld->Draw();
  PrintDebugCaption("LEVEL SELECT", 250);
  PrintDebugCaption("CLICK BACKSPACE TO GO TO MAIN MENU", 200);
  PrintDebugCaption("CLICK ENTER TO GO TO LEVEL SELECT", 150);
  PrintDebugCaption("CLICK 1 TO CREATE PLAYER", 100);
  if (!sDeleteAsked) DrawProfileSummary();
}

}  // namespace

const ScreenCallbacks kPlayerSelectScreen = {PlayerSelectLoad, nullptr, PlayerSelectUpdate,
                                             PlayerSelectDraw, nullptr, ClearScreenUnload};
