#include "battle/Hud.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

#include "QNGameStateMgr.h"
#include "QNGraphics.h"
#include "QNInput.h"
#include "QNSystem.h"
#include "audio/AudioSystem.h"
#include "audio/SoundIds.h"
#include "battle/BattleButtons.h"
#include "battle/FighterKinds.h"
#include "battle/Level.h"
#include "battle/LevelLayouts.h"
#include "framework/Button.h"
#include "framework/ButtonPass.h"
#include "framework/Camera.h"
#include "framework/DevKeys.h"
#include "framework/DevTools.h"
#include "framework/FontSet.h"
#include "framework/GameClock.h"
#include "framework/KeyCodes.h"
#include "framework/ObjectFactory.h"
#include "framework/Overlay.h"
#include "framework/Profile.h"
#include "framework/World.h"
#include "framework/DevKeys.h"
#include "framework/Overlay.h"
#include "framework/Profile.h"

namespace {

// Slot k of the row stands at x = -300 + 75 k and answers key '1' + k.
constexpr float kSoldierRowLeft = -300.0f;
constexpr float kSoldierRowStep = 75.0f;

// The kind in a slot, its price and its cooldown are the kind table's.
SoldierSend SendInSlot(int slot) {
  const FighterKind& kind = *KindInHudSlot(slot);
  return {OT_SOLDIER_BUTTON_0 + slot, kSoldierRowLeft + kSoldierRowStep * static_cast<float>(slot),
          static_cast<uint32_t>('1' + slot), kind.type, kind.price, kind.sendCooldown};
}

}  // namespace

const SoldierSend kSoldierSends[SOLDIER_KINDS] = {
    SendInSlot(0), SendInSlot(1), SendInSlot(2), SendInSlot(3), SendInSlot(4),
    SendInSlot(5), SendInSlot(6), SendInSlot(7), SendInSlot(8),
};

namespace {

// What the battle's keys do.
constexpr uint32_t kKeySaboteur = kKeyA;        // developer: a kid saboteur
constexpr uint32_t kKeyMoney = kKeyI;           // developer: 100 money
constexpr uint32_t kKeyPause = kKeyP;
constexpr uint32_t kKeyHitKids = kKeyU;         // developer: the kids' base loses a hit point
constexpr uint32_t kKeyHitGrannies = kKeyComma;  // developer: the grannies' base is hit

// Particle effects of the developer base hits.
constexpr int32_t kEffectBaseHitGround = 212;
constexpr int32_t kEffectBaseHitDust = 213;

constexpr int kHudFont = kFontBold25;

void Play(int sound) {
  if (gAudio) gAudio->PlayEffect(sound);
}

Resources& Money() { return gLevel->resources; }

// A soldier leaves the granny spawn point and the button cools down.
void Send(SoldierButton* b, const SoldierSend& send) {
  CreateObject(static_cast<ObjectType>(send.soldierType), 0.0f, 0.0f);
  const float before = Money().money;
  Money().money -= static_cast<float>(send.price);
  StartCooldown(b, send.cooldown);
  if (gDevTools.tracesInput())
    std::printf("Frame %ld: sent a granny for %d, money %.0f -> %.0f\n", gDevTools.frame(),
                send.price, static_cast<double>(before), static_cast<double>(Money().money));
}

// The level-up button lights up by itself (MojoButton::Update): the pass
// only presses it, and never while it is locked.
ButtonPollRules LevelUpRules() {
  ButtonPollRules rules;
  rules.idleOutside = false;
  rules.hoverInside = false;
  rules.keepState = BS_LOCKED;
  return rules;
}

bool UnderCursorInWorldAndShown(const Button& b) { return b.IsUnderCursorWorld() && b.visible; }

void HandleSoldierButton(SoldierButton* b) {
  const SoldierSend& send = SoldierSendFor(b->type);
  const bool keyHit = QNInputCheckTriggered(send.hotkey) || PadSendsSoldier(b->type);
  if (b->state == BS_LOCKED && keyHit) {
    Play(SND_BUTTON_INVALID);
    return;
  }
  const bool sentByKey = Money().money >= send.price && keyHit && b->state != BS_LOCKED;
  if (sentByKey) {
    Send(b, send);
    Play(SND_GRANDMA_BUTTON_SPAWN);
  }
  if (PollSoldierButton(b) != BUTTON_RELEASED) return;
  // A click released with the hotkey is the same order: one soldier, one
  // charge (the button only shows its lock after its own update).
  if (sentByKey) return;
  if (b->state == BS_LOCKED) {
    Play(SND_BUTTON_INVALID);
    return;
  }
  if (Money().money >= send.price) Send(b, send);
  Play(SND_GRANDMA_BUTTON_SPAWN);
}


// Whatever the button shows, the price must be payable now: a press that
// began elsewhere or before the money ran out buys nothing.
void BuyLevelUp(Button* b) {
  if (b->state != BS_LOCKED && LevelUpAvailable()) {
    Resources& r = Money();
    r.money -= r.maxMoney - static_cast<float>(LevelUpDiscount());
    r.maxMoney += 50.0f;
    r.incomeRate += 0.5f;
    b->SetState(BS_LOCKED);
  } else {
    Play(SND_BUTTON_INVALID);
  }
}

// The two effects of a developer base hit.
void BaseHitEffects() {
  gWorld->StartEffect(0.0f, 0.0f, kEffectBaseHitGround, 100.0f, 0.3f);
  gWorld->StartEffect(0.0f, 100.0f, kEffectBaseHitDust, 100.0f, 1.0f);
}

// The speed button shows its second group of frames at double speed.
void ShowSpeed(Button* b) {
  const float base = gClock->timeScale == 2 ? 0.5f : 0.0f;
  if (b->texBase == base) return;
  b->texBase = base;
  switch (b->state) {
    case BS_HOVER: b->SetFrame(1); break;
    case BS_PRESSED: b->SetFrame(2); break;
    default: b->SetFrame(0); break;
  }
}

}  // namespace

void OpenPauseMenu() {
  PlayClick();
  gOverlay->Enter(OVK_PAUSE);
}

void PauseWhenWindowGoesAway() {
  if (QNSysCheckWentToBackground() && gQNGameStateCurr != GS_OVERLAY) OpenPauseMenu();
}

const SoldierSend& SoldierSendFor(int32_t buttonType) {
  const int k = buttonType - OT_SOLDIER_BUTTON_0;
  if (k < 0 || k >= SOLDIER_KINDS)
    throw std::out_of_range("SoldierSendFor: type " + std::to_string(buttonType));
  return kSoldierSends[k];
}

ButtonPoll PollSoldierButton(SoldierButton* b) {
  ButtonPollRules rules;
  rules.keepState = BS_LOCKED;
  const ButtonPoll poll = PollButton(b, rules);
  if (b->state == BS_LOCKED && b->description) b->description->visible = poll != BUTTON_AWAY;
  return poll;
}

ButtonPollRules TowerNodeRules() {
  ButtonPollRules rules;
  rules.underCursor = UnderCursorInWorldAndShown;
  rules.keepState = BS_OPEN;
  return rules;
}

int LevelUpDiscount() { return gProfile.Money_Rate_Upgrade == 2 ? 30 : 20; }

float LevelUpCeiling() { return gProfile.Money_Rate_Upgrade != 0 ? 500.0f : 300.0f; }

bool LevelUpAvailable() {
  const Resources& r = gLevel->resources;
  return r.maxMoney < LevelUpCeiling() &&
         r.money >= r.maxMoney - static_cast<float>(LevelUpDiscount());
}

void RunHudHandlers() {
  HandlePadSoldierPick();
  HandleSoldierButtons();
  HandleLevelUpButton();
  HandleTowerNodeSelection();
  HandleBattleKeys();
  HandlePauseAndSpeedButtons();
}

void HandleSoldierButtons() {
  // By index: a send adds soldiers, never buttons, but stay safe anyway.
  for (size_t i = 0; i < gWorld->buttons.size(); ++i) {
    if (auto* b = dynamic_cast<SoldierButton*>(gWorld->buttons[i])) HandleSoldierButton(b);
  }
}

void ToggleGameSpeed() { gClock->timeScale = gClock->timeScale == 2 ? 1 : 2; }

void HandleLevelUpButton() {
  if (DevKeyTriggered(kKeyMoney)) Money().money += 100.0f;
  HandleLevelUpClicks();
}

void HandleLevelUpClicks() {
  for (GameObject* o : gWorld->buttons) {
    if (o->type != OT_LEVEL_UP_BUTTON) continue;
    auto* b = static_cast<Button*>(o);
    // The pad's Y buys it wherever the cursor is.
    if (QNInputCheckTriggered(QN_KEY_PAD_Y)) BuyLevelUp(b);
    if (PollButton(b, LevelUpRules()) == BUTTON_RELEASED) BuyLevelUp(b);
  }
}

void HandleTowerNodeSelection() {
  for (GameObject* o : gWorld->buttons) {
    auto* n = dynamic_cast<TowerNodeButton*>(o);
    if (!n || n->state == BS_DONE) continue;
    const ButtonPoll poll = PollButton(n, TowerNodeRules());
    if (poll == BUTTON_RELEASED) {
      n->SetState(BS_OPEN);
      Play(SND_TOWER_NODE_SELECT);
    } else if (poll == BUTTON_AWAY && n->state == BS_OPEN && QNInputCheckTriggered(kMouseLeft)) {
      n->SetState(BS_IDLE);  // a click elsewhere closes the ring
    }
    // The pad's B closes an open ring wherever the cursor is.
    if (n->state == BS_OPEN && QNInputCheckTriggered(QN_KEY_PAD_B)) n->SetState(BS_IDLE);
  }
}

void HandleZoomAndPauseKeys() {
  if (QNInputCheckCurr(kKeyUp)) gCamera->ZoomStep(true);
  if (QNInputCheckCurr(kKeyDown)) gCamera->ZoomStep(false);
  // A pad pulled out mid-battle pauses, as the player cannot play on.
  if (QNInputCheckTriggered(kKeyPause) || QNInputCheckTriggered(kKeyEscape) ||
      QNInputPadUnplugged())
    OpenPauseMenu();
  PauseWhenWindowGoesAway();
}

void HandleBattleKeys() {
  if (DevKeyTriggered(kKeySaboteur)) CreateObject(OT_KID_SABOTEUR, 0.0f, 0.0f);
  HandleZoomAndPauseKeys();
  if (QNInputCheckTriggered(kKeyTab)) ToggleGameSpeed();
  if (DevKeyTriggered(kKeyHitGrannies)) {
    HitGrannyBase();
    BaseHitEffects();
  }
  if (DevKeyTriggered(kKeyHitKids)) {
    HitKidBase();
    BaseHitEffects();
  }
}

void HandlePauseAndSpeedButtons() {
  for (GameObject* o : gWorld->buttons) {
    if (o->type != OT_PAUSE_BUTTON && o->type != OT_TIME_BUTTON) continue;
    auto* b = static_cast<Button*>(o);
    if (PollButton(b) == BUTTON_RELEASED && b->state != BS_DISABLED) {
      if (b->type == OT_PAUSE_BUTTON) {
        OpenPauseMenu();
      } else {
        PlayClick();
        ToggleGameSpeed();
      }
    }
    if (b->type == OT_TIME_BUTTON) ShowSpeed(b);
  }
}

void StartCooldown(SoldierButton* button, double seconds) {
  button->cooldownTotal = seconds;
  button->cooldownLeft = seconds;
  button->cooldownFill->size.x = 0.0f;
  button->cooldownBar->visible = true;
  button->cooldownFill->visible = true;
}

void CreateSoldierButtons(int levelNumber) {
  ResetPadSlot();
  const int unlocked = LevelLayoutFor(levelNumber).soldierButtons;
  for (int k = 0; k < SOLDIER_KINDS; ++k) {
    const SoldierSend& send = kSoldierSends[k];
    const ObjectType type =
        k < unlocked ? static_cast<ObjectType>(send.buttonType) : OT_LOCKED_GRANNY;
    CreateObject(type, send.x, SOLDIER_ROW_Y);
  }
}

void FormatLevelUpPrice(char* out, int size) {
  const float maxMoney = gLevel->resources.maxMoney;
  if (maxMoney < LevelUpCeiling()) {
    std::snprintf(out, static_cast<size_t>(size), "%d",
                  static_cast<int>(maxMoney) - LevelUpDiscount());
  } else {
    std::snprintf(out, static_cast<size_t>(size), "MAX");
  }
}

namespace {

// Where a text of the HUD's font starts so it sits on the level-up button's
// price plate: (-10, -15) from the button's centre.
constexpr float kPriceDx = -10.0f;
constexpr float kPriceDy = -15.0f;

const GameObject* LevelUpButton() {
  for (const GameObject* o : gWorld->buttons) {
    if (o->type == OT_LEVEL_UP_BUTTON) return o;
  }
  return nullptr;
}

// Prices of an open ring's choices, readable without hovering: beside each
// choice, on the side away from the spot, in the small bold font with a
// dark shadow.
constexpr int kRingPriceFont = kFontBold15;
constexpr float kRingPriceGap = 3.0f;
constexpr float kDigitWidth = 9.0f;

void DrawRingPrices(const TowerNodeButton* node) {
  const uint32_t font = (*gFonts)[kRingPriceFont];
  const float zoom = gCamera ? gCamera->zoom : 1.0f;
  for (int i = 0; i < 5; ++i) {
    const DescriptionButton* choice = node->choices[i];
    if (!choice || !choice->visible) continue;
    char text[16];
    std::snprintf(text, sizeof text, "%d", kTowerChoices[i].price);
    const float width = kDigitWidth * static_cast<float>(std::strlen(text));
    const float half = choice->size.x * 0.5f * zoom;
    const float cx = choice->pos.x * zoom;
    const float x = choice->pos.x >= node->pos.x ? cx + half + kRingPriceGap
                                                  : cx - half - kRingPriceGap - width;
    const float y = choice->pos.y * zoom - 6.0f;
    QNGfxPrint(font, text, static_cast<int32_t>(x) + 1, static_cast<int32_t>(y) - 1, 0, 0, 0);
    QNGfxPrint(font, text, static_cast<int32_t>(x), static_cast<int32_t>(y), 1.0f, 0.9f, 0.3f);
  }
}

}  // namespace

void DrawBattleTexts() {
  const Resources& r = gLevel->resources;
  const uint32_t font = (*gFonts)[kHudFont];
  const float minX = QNGfxGetWinMinX();
  const float maxX = QNGfxGetWinMaxX();
  const float maxY = QNGfxGetWinMaxY();
  auto print = [font](const char* text, float x, float y) {
    QNGfxSetRenderMode(QN_GFX_RM_COLOR);
    QNGfxSetTintColor(1, 1, 1, 1);
    QNGfxTextureSet(nullptr, 0, 0);
    QNGfxSetTransparency(1);
    QNGfxPrint(font, text, static_cast<int32_t>(x), static_cast<int32_t>(y), 1, 1, 1);
  };
  char text[64];
  // Rounded down: the money shown is always money that can be spent.
  std::snprintf(text, sizeof text, "%.0f / %.0f", std::floor(r.money), std::floor(r.maxMoney));
  print(text, minX + 80.0f, maxY - 500.0f);
  FormatLevelUpPrice(text, sizeof text);
  // On the button wherever the level places it (the tutorial's sits higher).
  if (const GameObject* b = LevelUpButton()) {
    print(text, minX + 600.0f + b->pos.x + kPriceDx, maxY - 300.0f + b->pos.y + kPriceDy);
  }
  std::snprintf(text, sizeof text, "%d", r.grannyBaseHp);
  print(text, maxX - 70.0f, maxY - 510.0f);
  std::snprintf(text, sizeof text, "%d", r.kidBaseHp);
  print(text, maxX - 70.0f, maxY - 560.0f);
  for (const GameObject* o : gWorld->buttons) {
    const auto* node = dynamic_cast<const TowerNodeButton*>(o);
    if (node && node->state == BS_OPEN) DrawRingPrices(node);
  }
}
