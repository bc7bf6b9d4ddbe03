// The main menu: play (player select), options, credits and quit, which asks
// first; while the question is up only its yes and no answer. Escape opens
// the question, and answers no to it.
#include "QNGameStateMgr.h"
#include "QNGraphics.h"
#include "audio/AudioSystem.h"
#include "framework/BlackScreen.h"
#include "framework/Button.h"
#include "framework/ButtonPass.h"
#include "framework/KeyCodes.h"
#include "framework/ObjectFactory.h"
#include "framework/ScreenLayout.h"
#include "framework/Screens.h"
#include "framework/World.h"
#include "framework/BlackScreen.h"
#include "framework/Button.h"
#include "framework/ButtonPass.h"
#include "framework/KeyCodes.h"

namespace {

constexpr int32_t kPlayButton = OT_MENU_BUTTON_0;
constexpr int32_t kOptionsButton = OT_MENU_BUTTON_0 + 1;
constexpr int32_t kCreditsButton = OT_MENU_BUTTON_0 + 2;
constexpr int32_t kQuitButton = OT_MENU_BUTTON_3;
constexpr int32_t kYesButton = OT_QUIT_BUTTON_0;
constexpr int32_t kNoButton = OT_QUIT_BUTTON_1;
// Frame of the shared panel strip (OT_GAME_STAT) that asks about quitting.
constexpr float kQuitQuestionPicture = 0.75f;

GameObject* QuitQuestion() {
  for (GameObject* o : gWorld->interface) {
    if (o->type == OT_GAME_STAT) return o;
  }
  return nullptr;
}

bool IsYesOrNo(const Button* b) { return b->type == kYesButton || b->type == kNoButton; }

// Opens the quit question (asking) or withdraws it. Only its yes and no
// answer while it is up; the menu's own buttons only while it is not.
void AskToQuit(bool asking) {
  gWorld->fadeFront->alpha = asking ? 0.5f : 0.0f;
  if (GameObject* question = QuitQuestion()) question->visible = asking;
  for (GameObject* o : gWorld->buttons) {
    auto* b = dynamic_cast<Button*>(o);
    if (!b) continue;
    if (IsYesOrNo(b) == asking) {
      if (IsYesOrNo(b)) b->visible = true;
      b->SetState(BS_ENABLED);
      b->SetState(BS_IDLE);
    } else {
      if (IsYesOrNo(b)) b->visible = false;
      b->SetState(BS_DISABLED);
    }
  }
}

void MainMenuAction(Button* b) {
  switch (b->type) {
    case kPlayButton: gQNGameStateNext = GS_PLAYER_SELECT; break;
    case kOptionsButton: gQNGameStateNext = GS_OPTIONS; break;
    case kCreditsButton: gQNGameStateNext = GS_CREDITS; break;
    case kQuitButton: AskToQuit(true); break;
    case kYesButton: gQNGameStateNext = GS_QUIT; break;
    case kNoButton: AskToQuit(false); break;
    default: break;
  }
}

void MainMenuLoad() {
  QNGfxSetBackgroundColor(1, 1, 1);
  CreateObject(OT_BG_MAIN_MENU, 0, 0);
  CreateObject(kPlayButton, kPlayButtonX, kMainMenuRowY);
  CreateObject(kOptionsButton, -150, kMainMenuRowY);
  CreateObject(kCreditsButton, 150, kMainMenuRowY);
  CreateObject(kQuitButton, 450, kMainMenuRowY);
  CreateObject(OT_GAME_STAT, 0, 0);  // hidden until asked
  CreateObject(kYesButton, -150, -150);  // hidden and disabled
  CreateObject(kNoButton, 150, -150);
  if (gAudio) gAudio->StartMusic(MUSIC_MENU);
}

void MainMenuInit() {
  if (GameObject* question = QuitQuestion()) question->texOffset = kQuitQuestionPicture;
}

void MainMenuUpdate() {
  gWorld->Update();
  ButtonPassRules rules;
  rules.action = MainMenuAction;
  // A disabled button neither reacts nor clicks.
  rules.skipDisabled = true;
  PollButtons(gWorld->buttons, rules);
  // Escape asks about quitting, and in the question answers no.
  if (QNInputCheckTriggered(kKeyEscape)) {
    const GameObject* question = QuitQuestion();
    AskToQuit(!(question && question->visible));
  }
}

void MainMenuDraw() {
  QNGfxSetBlendMode(QN_GFX_BM_BLEND);
  gWorld->Draw();
}

}  // namespace

const ScreenCallbacks kMainMenuScreen = {MainMenuLoad,   MainMenuInit, MainMenuUpdate,
                                         MainMenuDraw,   nullptr,      ClearScreenUnload};
