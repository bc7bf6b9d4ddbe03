// The tutorial's guide over the level 0 battle: which page shows, what ends
// it, and the level's own handlers in place of the battle HUD's.
#include "battle/Tutorial.h"

#include "QNGameStateMgr.h"
#include "QNGraphics.h"
#include "QNInput.h"
#include "audio/AudioSystem.h"
#include "audio/SoundIds.h"
#include "battle/BattleButtons.h"
#include "battle/Hud.h"
#include "battle/Level.h"
#include "framework/Camera.h"
#include "framework/FontSet.h"
#include "framework/KeyCodes.h"
#include "framework/PadControls.h"
#include "framework/ObjectFactory.h"
#include "framework/Screens.h"
#include "framework/World.h"
#include "framework/Button.h"
#include "framework/ButtonPass.h"
#include "framework/DevKeys.h"
#include "framework/Overlay.h"
#include "framework/Profile.h"

bool gTutorialKidSent = false;

namespace {

// What the tutorial's keys do.
constexpr u32 kKeyShooter = DigitKey(1);
constexpr u32 kKeyMute = kKeyM;
constexpr u32 kKeyRestart = kKeyR;
constexpr u32 kKeyQuit = kKeyBackquote;  // developer: ends the program

// What ends a page.
enum PageEnd {
  kClick,        // a release of the left mouse button
  kShooterSent,  // a shooter granny sent by a click on its button
  kTowerBuilt,   // a tower built on the level's node
  kLastClick,    // a release, then the tutorial is complete
};

// Pages 1 .. 12.
constexpr PageEnd kPages[kTutorialPageCount] = {
    kClick, kClick,      kClick, kClick, kClick, kClick,
    kShooterSent, kClick, kTowerBuilt, kClick, kClick, kLastClick,
};

// The pages that teach the level-up button and the game-speed key: from
// there on the control works.
constexpr int kLevelUpPage = 10;
constexpr int kSpeedPage = 11;

// The speed button before the page that teaches the speed: drawn faded, as
// it does nothing yet.
constexpr float kNotYetOpacity = 0.4f;

// The kid sent by the page that waits for a shooter, and the money given by
// the page that waits for a tower (exactly the single-target tower's price).
constexpr float kTowerPageMoney = 100.0f;
constexpr float kShooterPrice = 10.0f;
constexpr double kShooterCooldown = 3.0;

float& Money() { return gLevel->resources.money; }

// The pad's B closed a ring: its Backspace does not also leave the tutorial.
bool sPadClosedRing = false;

// The pad's controls, shown on the first page while a pad is plugged in.
constexpr const char* kPadGuideTitle = "Playing with a game pad";
constexpr const char* kPadGuide[] = {
    "Left stick: move the pointer.   A: click.   B: back.",
    "In battle, d-pad left / right picks a granny, X sends her.",
    "Y: level up.   Right stick: move the view.   Shoulders: zoom.",
    "Start: pause.   Back: double speed.",
};

void PlayEffect(int id) {
  if (gAudio) gAudio->PlayEffect(id);
}

void SetPageVisible(int page, bool visible) {
  for (GameObject* item : gWorld->overlayItems) {
    if (item->type == OT_TUTORIAL_PAGE_1 - 1 + page) item->visible = visible;
  }
}

// Marks the profile, saves it and fades into level 1.
void CompleteTutorial() {
  gProfile.Tutorial_Complete = true;
  gProfile.tutorialPage = 1;
  gTutorialKidSent = false;
  gProfile.SaveProfile();
  if (gAudio) gAudio->FadeOutMusic(MUSIC_BATTLE);
  gOverlay->Enter(OVK_FADE);
  gQNGameStateNext = GS_LEVEL_1;
}

// The shooter granny, charged and cooled down as the HUD would.
void SendShooter(SoldierButton* button) {
  CreateObject(OT_GRANNY_SHOOTER, -400, 0);
  Money() -= kShooterPrice;
  StartCooldown(button, kShooterCooldown);
  PlayEffect(SND_GRANDMA_BUTTON_SPAWN);
}

bool IsShooterButton(const SoldierButton* button) {
  return button->type == OT_SOLDIER_BUTTON_0;
}

// One tower node's hover, press and open, with the ring closed by a click
// elsewhere. A hidden node under the cursor is left as it is.
void PollTowerNode(TowerNodeButton* node) {
  if (!node->visible && node->IsUnderCursorWorld()) return;
  const ButtonPoll poll = PollButton(node, TowerNodeRules());
  if (poll == BUTTON_RELEASED) {
    node->SetState(BS_OPEN);
    PlayClick();
    return;
  }
  if (poll == BUTTON_OVER || node->state != BS_OPEN) return;
  if (QNInputCheckTriggered(kMouseLeft)) {
    node->SetState(BS_IDLE);
  } else if (QNInputCheckTriggered(QN_KEY_PAD_B)) {
    node->SetState(BS_IDLE);
    sPadClosedRing = true;
  }
}

bool IsCornerButton(const GameObject* o) {
  return o->type == OT_PAUSE_BUTTON || o->type == OT_TIME_BUTTON;
}

// The speed button answers from the page that teaches the speed key on, as
// Tab does; before it, it is disabled and drawn faded.
void OfferSpeedButton(int page) {
  const bool offered = page >= kSpeedPage;
  for (GameObject* o : gWorld->buttons) {
    if (o->type != OT_TIME_BUTTON) continue;
    auto* b = static_cast<Button*>(o);
    if (offered && b->state == BS_DISABLED) {
      b->SetState(BS_ENABLED);
      b->SetState(BS_IDLE);
    } else if (!offered && b->state != BS_DISABLED) {
      b->SetState(BS_IDLE);
      b->SetState(BS_DISABLED);
    }
    b->opacity = offered ? 1.0f : kNotYetOpacity;
  }
}

// A release on the pause or speed button is theirs: it turns no page.
bool CornerButtonUnderCursor() {
  for (const GameObject* o : gWorld->buttons) {
    if (IsCornerButton(o) && o->visible && static_cast<const Button*>(o)->IsUnderCursor())
      return true;
  }
  return false;
}

}  // namespace

bool TutorialPageHoldsBattle(int page) {
  if (page < 1 || page > kTutorialPageCount) return false;
  const PageEnd end = kPages[page - 1];
  return end == kClick || end == kLastClick;
}

void ShowTutorialPage(int page) { SetPageVisible(page, true); }
void HideTutorialPage(int page) { SetPageVisible(page, false); }

void TutorialStep(int page) {
  if (page < 1 || page > kTutorialPageCount) {
    gQNGameStateNext = GS_LEVEL_SELECT;
    return;
  }
  ShowTutorialPage(page);
  if (page >= kLevelUpPage) HandleLevelUpClicks();
  OfferSpeedButton(page);
  HandlePauseAndSpeedButtons();
  const bool released = QNInputCheckReleased(kMouseLeft) && !CornerButtonUnderCursor();
  switch (kPages[page - 1]) {
    case kClick:
      if (!released) return;
      HideTutorialPage(page);
      gProfile.tutorialPage = page + 1;
      return;
    case kShooterSent:
      if (!gTutorialKidSent) {
        CreateObject(OT_KID_SHOOTER, 500, 0);
        gTutorialKidSent = true;
      }
      if (!HandleTutorialSoldierButton()) return;
      HideTutorialPage(page);
      gProfile.tutorialPage = page + 1;
      return;
    case kTowerBuilt:
      Money() = kTowerPageMoney;
      if (!HandleTutorialTowerNode()) return;
      gProfile.tutorialPage = page + 1;
      HideTutorialPage(page);
      return;
    case kLastClick:
      if (!released) return;
      HideTutorialPage(page);
      CompleteTutorial();
      return;
  }
}

bool HandleTutorialSoldierButton() {
  for (GameObject* object : gWorld->buttons) {
    auto* button = dynamic_cast<SoldierButton*>(object);
    if (!button) continue;
    const bool sentByKey = IsShooterButton(button) && Money() >= kShooterPrice &&
                           QNInputCheckTriggered(kKeyShooter) && button->state != BS_LOCKED;
    if (sentByKey) SendShooter(button);  // a hotkey send does not end the page
    if (PollSoldierButton(button) != BUTTON_RELEASED) continue;
    // A click released with the hotkey is the same order: one shooter, but
    // the click still ends the page.
    if (sentByKey) return true;
    if (button->state != BS_LOCKED && IsShooterButton(button) && Money() >= kShooterPrice) {
      SendShooter(button);
      return true;
    }
  }
  return false;
}

bool HandleTutorialTowerNode() {
  for (GameObject* object : gWorld->buttons) {
    auto* node = dynamic_cast<TowerNodeButton*>(object);
    if (!node) continue;
    if (node->state != BS_DONE) PollTowerNode(node);
    if (node->state == BS_DONE) return true;
  }
  return false;
}

void HandleTutorialKeys() {
  HandleZoomAndPauseKeys();
  if (gProfile.tutorialPage >= kSpeedPage && QNInputCheckTriggered(kKeyTab)) ToggleGameSpeed();
  if (DevKeyTriggered(kKeyQuit)) gQNGameStateNext = GS_QUIT;
  if (QNInputCheckTriggered(kKeyRestart)) gQNGameStateNext = GS_RESTART;
  if (QNInputCheckReleased(kKeyBackspace) && sPadClosedRing) {
    sPadClosedRing = false;
  } else if (QNInputCheckReleased(kKeyBackspace)) {
    // A run started again from page 1 sends its kid again.
    gProfile.tutorialPage = 1;
    gTutorialKidSent = false;
    gQNGameStateNext = GS_LEVEL_SELECT;
    if (gAudio) gAudio->FadeOutMusic(MUSIC_BATTLE);
    gOverlay->Enter(OVK_FADE);
  }
  if (QNInputCheckTriggered(kKeyMute) && gAudio) gAudio->ToggleMusicMute();
}

void DrawTutorialPadGuide() {
  if (!gLevel || gLevel->levelNumber != 0 || gProfile.tutorialPage != 1 || !PadInUse() || !gFonts)
    return;
  // Beside the first page, above the road (view units).
  constexpr float kLeft = -120.0f, kTop = 285.0f, kWidth = 520.0f, kHeight = 132.0f;
  DrawPadPanel(kLeft + kWidth * 0.5f, kTop - kHeight * 0.5f, kWidth, kHeight);
  const float left = QNGfxGetWinMinX() + 600.0f + kLeft + 16.0f;
  float y = QNGfxGetWinMaxY() - 300.0f + kTop - 28.0f;
  QNGfxSetRenderMode(QN_GFX_RM_COLOR);
  QNGfxSetTintColor(1, 1, 1, 1);
  QNGfxTextureSet(nullptr, 0, 0);
  QNGfxSetTransparency(1);
  QNGfxPrint((*gFonts)[kFontBold20], kPadGuideTitle, static_cast<int>(left),
             static_cast<int>(y), 1.0f, 0.82f, 0.24f);
  for (const char* line : kPadGuide) {
    y -= 24.0f;
    QNGfxPrint((*gFonts)[kFontBold15], line, static_cast<int>(left), static_cast<int>(y), 1.0f,
               0.97f, 0.9f);
  }
}
