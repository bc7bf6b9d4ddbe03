// The credits picture, left by its back button or Backspace.
#include <cstdio>

#include "QNGameStateMgr.h"
#include "QNInput.h"
#include "framework/FontSet.h"
#include "framework/ObjectFactory.h"
#include "framework/Screens.h"
#include "framework/World.h"
#include "QNGraphics.h"
#include "frontend/Button.h"
#include "frontend/ButtonPass.h"
#include "frontend/Captions.h"
#include "frontend/KeyCodes.h"

namespace {

void CreditsLoad() {
  CreateObject(OT_BG_CREDITS, 0, 0);
  CreateObject(OT_BACK_BUTTON, 550, 250);
}

void CreditsUpdate() {
  gWorld->Update();
  // Only the back button answers the pointer.
  for (GameObject* o : gWorld->buttons) {
    auto* b = dynamic_cast<Button*>(o);
    if (!b || b->type != OT_BACK_BUTTON || !PollButton(b)) continue;
    gQNGameStateNext = GS_MAIN_MENU;
    PlayClick();
  }
  if (QNInputCheckReleased(kKeyBackspace)) {
    std::printf("Going to Main Menu\n");
    gQNGameStateNext = GS_MAIN_MENU;
  }
}

void CreditsDraw() {
  gWorld->Draw();
  PrintDebugCaption("CLICK BACKSPACE TO GO TO MAIN MENU", 200);
  ResetTextState();
  QNGfxPrint((*gFonts)[kFontBold15], "REMEMBER CREDIT FMOD", 0, 0, 0, 0, 1);
}

}  // namespace

const ScreenCallbacks kCreditsScreen = {CreditsLoad, nullptr, CreditsUpdate,
                                        CreditsDraw, nullptr, ClearScreenUnload};
