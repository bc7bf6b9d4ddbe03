// The battle HUD: soldier buttons with their hotkeys, the level-up button,
// the build spots, the camera and pause keys, the corner buttons and the
// texts drawn over the battle. The wave bar (WaveBar.h) and the base gauges
// (BaseGauge.h) sit beside it.
//
// The handlers keep no state of their own: button states live in the
// buttons, money and base health in gLevel.
#ifndef VEXMIRE_HUD_H
#define VEXMIRE_HUD_H

#include <cstdint>

#include "framework/ButtonPass.h"

class SoldierButton;

// One soldier button of the row along the bottom of the screen.
struct SoldierSend {
  int32_t buttonType;   // OT_SOLDIER_BUTTON_0 + k
  float x;              // at y = SOLDIER_ROW_Y
  uint32_t hotkey;      // '1' .. '9'
  int32_t soldierType;  // granny kind k
  int price;
  double cooldown;  // seconds
};

#define SOLDIER_ROW_Y -230.0f
#define SOLDIER_KINDS 9

// The nine buttons in slot order, shooter first: each slot's kind, price and
// cooldown come from the kind table (FighterKinds.h).
extern const SoldierSend kSoldierSends[SOLDIER_KINDS];
// Row of a soldier button type (19 .. 27); any other type ends the process
// with the standard out-of-range report.
const SoldierSend& SoldierSendFor(int32_t buttonType);

// The level-up (money cap) rules, shared by the button, the handler and
// the price text, with the profile's Money_Rate_Upgrade r:
// the price is maxMoney - LevelUpDiscount() (20, or 30 when r is 2), the cap
// rises to LevelUpCeiling() at most (300, or 500 when r is 1 or 2).
int LevelUpDiscount();
float LevelUpCeiling();
// maxMoney below the ceiling and money at least the price.
bool LevelUpAvailable();

// The five handlers, in this order, at the start of every battle frame.
void RunHudHandlers();
void HandleSoldierButtons();
void HandleLevelUpButton();
// The level-up button's clicks alone (HandleLevelUpButton without the
// developer's money key).
void HandleLevelUpClicks();
// Tab and the speed button: game speed 1 <-> 2.
void ToggleGameSpeed();
void HandleTowerNodeSelection();
void HandleBattleKeys();
// The keys a battle and the tutorial share: Up and Down zoom; P, Escape or a
// lost pad open the pause menu, as does the window going away.
void HandleZoomAndPauseKeys();
void HandlePauseAndSpeedButtons();

// Opens the pause menu exactly as the P key does (the click, then the pause
// overlay). For anything else that must stop a battle the player cannot
// see or steer: the window going to the background, a lost controller.
void OpenPauseMenu();
// OpenPauseMenu when the window went to the background (lost the focus or
// was minimised) since the last frame, unless an overlay already runs.
void PauseWhenWindowGoesAway();

// The pointer on one soldier button: a locked one gets no state request
// and shows its description sheet while the cursor rests on it; the others
// idle, hover and press as every button does.
ButtonPoll PollSoldierButton(SoldierButton* button);
// The pointer rules of the build spots: hit through the camera, only while
// shown, and an open spot keeps its ring whatever the cursor does.
ButtonPollRules TowerNodeRules();

// Starts a soldier button's cooldown of the given seconds: empties its bar
// and shows the bar and its frame.
void StartCooldown(SoldierButton* button, double seconds);

// HUD creation at level load (the wave bar: WaveBar.h). The soldier row:
// the unlocked kinds' buttons, a lock on every other slot.
void CreateSoldierButtons(int levelNumber);

// Money, level-up price and both bases' hit points, over the World.
void DrawBattleTexts();

// The pad's quick send (its slot starts on the first soldier at each level
// load): the d-pad moves the slot, X sends the soldier in it.
void ResetPadSlot();
int PadSlot();
void HandlePadSoldierPick();
bool PadSendsSoldier(int32_t buttonType);
// The slot's highlight, while a pad is plugged in (levels 1 .. 10).
void DrawPadSlot();
// A dark panel with the highlight's yellow edge, w x h centred on view
// point (x, y), for the pad's help.
void DrawPadPanel(float x, float y, float w, float h);
// The level-up price text: the price as a whole number, or "MAX".
void FormatLevelUpPrice(char* out, int size);

#endif
