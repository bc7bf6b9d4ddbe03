// The plain defeat and victory screens, left for the level select by their
// button or Enter, or for the main menu by Backspace. Both keys act while
// held, once pressed here: the loop ignores keys still held from the battle.
#include <cstdio>
#include <cstring>

#include "QNGameStateMgr.h"
#include "QNGraphics.h"
#include "QNInput.h"
#include "framework/Button.h"
#include "framework/ButtonPass.h"
#include "framework/FontSet.h"
#include "framework/GameObject.h"
#include "framework/KeyCodes.h"
#include "framework/ObjectFactory.h"
#include "framework/Profile.h"
#include "framework/Screens.h"
#include "framework/World.h"
#include "frontend/Captions.h"

namespace {

struct StarSpot {
  float x, y;
};

// Star pictures by the stars of the last battle won (1 .. 3).
const StarSpot kStarsOne[] = {{0, 50}};
const StarSpot kStarsTwo[] = {{-50, 0}, {50, 0}};
const StarSpot kStarsThree[] = {{0, 50}, {-50, 0}, {50, 0}};

template <size_t N>
void AddStars(const StarSpot (&spots)[N]) {
  for (const StarSpot& s : spots) {
    // The factory makes no stars; the victory panel's size is used here too.
    gWorld->Add(new GameObject(s.x, s.y, SIDE_NEUTRAL, 60, 60, OC_HUD, OT_STAR));
  }
}

// The end panels' level-select button, larger, under the title.
constexpr int32_t kLevelSelectButton = OT_END_GAME_2;

void AddLevelSelectButton() {
  gWorld->Add(new Button(0, -150, 120, 120, kLevelSelectButton, 0.25f));
}

void DefeatLoad() {
  CreateObject(OT_GRASS, 0, 0);
  AddLevelSelectButton();
}

void VictoryLoad() {
  CreateObject(OT_GRASS, 0, 0);
  AddLevelSelectButton();
  switch (gProfile.lastStars) {
    case 1: AddStars(kStarsOne); break;
    case 2: AddStars(kStarsTwo); break;
    case 3: AddStars(kStarsThree); break;
    default: break;
  }
}

void GoToLevelSelect(Button*) {
  std::printf("Going to level select\n");
  gQNGameStateNext = GS_LEVEL_SELECT;
}

void EndScreenUpdate() {
  gWorld->Update();
  ButtonPassRules rules;
  rules.action = GoToLevelSelect;
  PollButtons(gWorld->buttons, rules);
  if (QNInputCheckCurr(kKeyBackspace)) {
    std::printf("Going to main menu\n");
    gQNGameStateNext = GS_MAIN_MENU;
  }
  if (QNInputCheckCurr(kKeyEnter)) {
    std::printf("Going to level select\n");
    gQNGameStateNext = GS_LEVEL_SELECT;
  }
}

// The title, large and white above the button; the old help lines for the
// developer only.
constexpr int kTitleFont = kFontBold30;
constexpr int32_t kTitleY = 20;
constexpr float kTitleLetterWidth = 20.0f;

void EndScreenCaptions(const char* title) {
  ResetTextState();
  const int32_t x = -static_cast<int32_t>(kTitleLetterWidth * std::strlen(title) / 2);
  QNGfxPrint((*gFonts)[kTitleFont], title, x + 2, kTitleY - 2, 0, 0, 0);
  QNGfxPrint((*gFonts)[kTitleFont], title, x, kTitleY, 1, 1, 1);
  PrintDebugCaption("CLICK BACKSPACE TO RETURN TO MAIN MENU", 200);
  PrintDebugCaption("CLICK ENTER TO RETURN TO LEVEL SELECT", 150);
}

void DefeatDraw() {
  gWorld->Draw();
  EndScreenCaptions("GAME OVER");
}

void VictoryDraw() {
  gWorld->Draw();
  EndScreenCaptions("VICTORY");
}

}  // namespace

const ScreenCallbacks kDefeatScreen = {DefeatLoad, nullptr, EndScreenUpdate,
                                       DefeatDraw, nullptr, ClearScreenUnload};
const ScreenCallbacks kVictoryScreen = {VictoryLoad, nullptr, EndScreenUpdate,
                                        VictoryDraw, nullptr, ClearScreenUnload};
