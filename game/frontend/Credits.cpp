// The credits picture, left by its back button, Backspace or Escape; below
// its columns, who made the game, with what, and which version this is.
#include <cstdio>

#include "QNGameStateMgr.h"
#include "QNGraphics.h"
#include "QNInput.h"
#include "framework/Button.h"
#include "framework/ButtonPass.h"
#include "framework/FontSet.h"
#include "framework/KeyCodes.h"
#include "framework/ObjectFactory.h"
#include "framework/ScreenLayout.h"
#include "framework/Screens.h"
#include "framework/World.h"
#include "frontend/Captions.h"

namespace {

void CreditsLoad() {
  CreateObject(OT_BG_CREDITS, 0, 0);
  CreateObject(OT_BACK_BUTTON, kCornerButtonX, kCornerButtonY);
}

void CreditsUpdate() {
  gWorld->Update();
  // Only the back button answers the pointer.
  for (GameObject* o : gWorld->buttons) {
    auto* b = dynamic_cast<Button*>(o);
    if (!b || b->type != OT_BACK_BUTTON || PollButton(b) != BUTTON_RELEASED) continue;
    gQNGameStateNext = GS_MAIN_MENU;
    PlayClick();
  }
  if (BackReleased()) {
    std::printf("Going to Main Menu\n");
    gQNGameStateNext = GS_MAIN_MENU;
  }
}

// The libraries the shipped game runs on (the full list with licences is
// in THIRD_PARTY.md).
constexpr const char* kCreditLines[] = {
    "Vexmire! " VEXMIRE_VERSION " - made by the Vexmire! team",
    "Built with SDL2, OpenAL Soft, FreeType, libpng, libvorbis and glad",
    "Font: Comic Neue (SIL Open Font Licence)",
};

void CreditsDraw() {
  gWorld->Draw();
  PrintDebugCaption("CLICK BACKSPACE TO GO TO MAIN MENU", 200);
  ResetTextState();
  // In the card's empty lower left corner, clear of its columns.
  int y = -190;
  for (const char* line : kCreditLines) {
    QNGfxPrint((*gFonts)[kFontBold15], line, -400, y, 0, 0, 1);
    y -= 22;
  }
}

}  // namespace

const ScreenCallbacks kCreditsScreen = {CreditsLoad, nullptr, CreditsUpdate,
                                        CreditsDraw, nullptr, ClearScreenUnload};
