/*
 * Names the screens for display and registers each screen's callbacks with the game state manager.
 * kScreenTable pairs each screen id with its ScreenCallbacks. RegisterScreens passes those six
 * callbacks to QNGameStateMgrAdd, row by row in table order.
 */
#include "framework/Screens.h"

#include "QNGameStateMgr.h"
#include "framework/World.h"

namespace {

// Indexed by screen id, so the names must follow the id order; kScreenTable's order is only the
// registration order.
const char* const kNames[SCREEN_COUNT] = {
    "Level 0",   "Level 1",     "Level 2",       "Level 3",      "Level 4",     "Level 5",
    "Level 6",   "Level 7",     "Level 8",       "Level 9",      "Level 10",    "Main Menu",
    "Player Select", "Level Select", "Shop",     "Defeat",       "Victory",     "Options",
    "Credits",   "Splash 1",    "Splash 2",
};

struct ScreenRow {
  uint32_t id;
  const ScreenCallbacks* screen;
};

// Registration order.
const ScreenRow kScreenTable[] = {
    {GS_LEVEL_0, &kLevelScreens[0]},    {GS_LEVEL_1, &kLevelScreens[1]},
    {GS_LEVEL_2, &kLevelScreens[2]},    {GS_LEVEL_3, &kLevelScreens[3]},
    {GS_LEVEL_4, &kLevelScreens[4]},    {GS_LEVEL_5, &kLevelScreens[5]},
    {GS_LEVEL_6, &kLevelScreens[6]},    {GS_LEVEL_7, &kLevelScreens[7]},
    {GS_LEVEL_8, &kLevelScreens[8]},    {GS_LEVEL_9, &kLevelScreens[9]},
    {GS_LEVEL_10, &kLevelScreens[10]},  {GS_MAIN_MENU, &kMainMenuScreen},
    {GS_LEVEL_SELECT, &kLevelSelectScreen}, {GS_PLAYER_SELECT, &kPlayerSelectScreen},
    {GS_SHOP, &kShopScreen},            {GS_CREDITS, &kCreditsScreen},
    {GS_OPTIONS, &kOptionsScreen},      {GS_DEFEAT, &kDefeatScreen},
    {GS_VICTORY, &kVictoryScreen},      {GS_SPLASH_1, &kSplash1Screen},
    {GS_SPLASH_2, &kSplash2Screen},
};

}  // namespace

// An id at or past SCREEN_COUNT gives "?" instead of reading past the table.
const char* ScreenName(uint32_t id) { return id < SCREEN_COUNT ? kNames[id] : "?"; }

// Dereferences gWorld without a check, so the World must exist whenever a screen that uses this
// unload step is left.
void ClearScreenUnload() { gWorld->ClearScreen(); }

void RegisterScreens() {
  for (const ScreenRow& row : kScreenTable) {
    const ScreenCallbacks& s = *row.screen;
    // The callbacks go in the order load, init, update, draw, free, unload.
    QNGameStateMgrAdd(row.id, s.load, s.init, s.update, s.draw, s.free, s.unload);
  }
}
