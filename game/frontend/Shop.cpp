// The shop screen: ten upgrade columns of two buttons each over their
// panels, a back button, the stars left, and the digit keys as a shortcut.
#include "frontend/Shop.h"

#include <cstdio>

#include "QNGameStateMgr.h"
#include "QNGraphics.h"
#include "QNInput.h"
#include "audio/AudioSystem.h"
#include "audio/SoundIds.h"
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

constexpr float kPanelY = -50.0f;

constexpr int kCaptionFont = kFontThin16;
constexpr int kStarsFont = kFontBold30;

int& LevelOf(const ShopColumn& column) { return gProfile.*column.level; }

// ---------------------------------------------------------------- buying

// A step-1 button: buys when nothing is bought yet; the button ends bought
// out either way.
void BuyStep1(DescriptionButton* button, const ShopColumn& column) {
  int& level = LevelOf(column);
  if (level == 0) {
    level = 1;
    gProfile.Stars_Collected -= kShopStepPrice[1];
  }
  gProfile.SaveProfile();
  button->SetState(BS_DONE);
}

// A step-2 button: silent without two stars. A locked button (step 1 not
// bought) refuses BS_DONE, so nothing visible changes.
void BuyStep2(DescriptionButton* button, const ShopColumn& column) {
  if (gProfile.Stars_Collected < kShopStepPrice[2]) return;
  UpgradeToStep2(KindOfColumn(column));
  button->SetState(BS_DONE);
}

void BuyWithButton(DescriptionButton* button) {
  const ShopColumn* column = ShopColumnFor(button->type, button->pos.x);
  if (!column) return;
  if (ShopStepOf(button->type) == 1) {
    BuyStep1(button, *column);
  } else {
    BuyStep2(button, *column);
  }
}

// -------------------------------------------------------------- the passes

void BackButtonAction(Button* button) {
  if (button->type == OT_BACK_BUTTON) gQNGameStateNext = GS_LEVEL_SELECT;
}

// Hover, press and the back button's release, for every button (the upgrade
// buttons included: a release on one clicks here and again when it buys).
void BackButtonPass() {
  ButtonPassRules rules;
  rules.action = BackButtonAction;
  PollButtons(gWorld->buttons, rules);
}

bool ShowsPanelOnly(const DescriptionButton* button) {
  return button->state == BS_LOCKED || button->state == BS_DONE;
}

void ShowPanel(DescriptionButton* button, bool shown) {
  if (button->description) button->description->visible = shown;
}

// Locked and bought-out buttons refuse every state the pass requests (the
// hover that shows their panel too), so the pass shows the panel itself.
// Only a release on the button buys it, and only with stars to spend.
void PurchasePass() {
  for (GameObject* object : gWorld->buttons) {
    auto* button = dynamic_cast<DescriptionButton*>(object);
    if (!button) continue;
    const ButtonPoll poll = PollButton(button);
    if (ShowsPanelOnly(button)) ShowPanel(button, poll != BUTTON_AWAY);
    if (poll == BUTTON_RELEASED && gProfile.Stars_Collected != 0) {
      BuyWithButton(button);
      PlayClick();
    }
  }
}

// The digit keys, '1' .. '9' then '0'. No stars at all, or an upgrade
// already bought out, ends the keys of this frame.
void KeyPurchases() {
  for (int kind = 0; kind < kShopColumnCount; ++kind) {
    const ShopColumn& column = *ShopColumnOfKind(kind);
    if (!QNInputCheckTriggered(static_cast<u32>(column.key))) continue;
    if (gProfile.Stars_Collected == 0) {
      std::printf("You have no Stars\n");
      return;
    }
    int& level = LevelOf(column);
    if (level == 0) {
      level = 1;
      gProfile.Stars_Collected -= kShopStepPrice[1];
      gProfile.SaveProfile();
    } else if (level == 1) {
      UpgradeToStep2(kind);
    } else {
      std::printf("You have already bought all upgrades for this item");
      return;
    }
  }
}

// ---------------------------------------------------------------- screen

void ShopLoad() {
  CreateObject(OT_BG_UPGRADE, 0, 0);
  CreateObject(OT_BACK_BUTTON, kCornerButtonX, kCornerButtonY);
  for (int i = 0; i < kShopColumnCount; ++i) {
    CreateObject(static_cast<ObjectType>(OT_UPGRADE_PANEL_0 + i), kShopColumns[i].x, kPanelY);
  }
  for (const ShopColumn& column : kShopColumns) {
    CreateObject(static_cast<ObjectType>(column.step1Type), column.x, kShopStep1Y);
    CreateObject(static_cast<ObjectType>(column.step2Type), column.x, kShopStep2Y);
  }
  CreateObject(OT_STARS_LEFT, -450, -250);
  if (gAudio) gAudio->StartMusic(MUSIC_MENU);
}

void ShopUpdate() {
  gWorld->Update();
  BackButtonPass();
  PurchasePass();
  if (BackReleased()) {
    std::printf("Going to level select\n");
    gQNGameStateNext = GS_LEVEL_SELECT;
  }
  KeyPurchases();
}

void ShopDraw() {
  gWorld->Draw();
  ResetTextState();
  const u32 caption = (*gFonts)[kCaptionFont];
  QNGfxPrint(caption, "THE SHOP", -300, 250, 0, 0, 1);
  QNGfxPrint(caption, "CLICK BACKSPACE TO GO TO LEVEL SELECT", -300, 200, 0, 0, 1);
  QNGfxPrint((*gFonts)[kStarsFont], StarsLeftText().c_str(), -414, -257, 1, 1, 1);
}

}  // namespace


void UpgradeToStep2(int kind) {
  if (gProfile.Stars_Collected < kShopStepPrice[2]) {
    std::printf("Insufficient Stars\n");
    return;
  }
  const ShopColumn* column = ShopColumnOfKind(kind);
  if (!column) return;
  int& level = LevelOf(*column);
  if (level == 1) {
    level = 2;
    gProfile.Stars_Collected -= kShopStepPrice[2];
  }
  gProfile.SaveProfile();
}

std::string StarsLeftText() {
  char text[1024];
  std::snprintf(text, sizeof text, "%d", gProfile.Stars_Collected);
  return text;
}

const ScreenCallbacks kShopScreen = {ShopLoad, nullptr, ShopUpdate, ShopDraw, nullptr,
                                     ClearScreenUnload};
