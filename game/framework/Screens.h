// The table of screens: their state ids, the callbacks of each screen and
// their registration with the game state manager. Each screen (or family of
// screens) lives in a file of its own and exports one ScreenCallbacks row;
// this module only lists them.
#ifndef VEXMIRE_SCREENS_H
#define VEXMIRE_SCREENS_H

#include <cstdint>

enum GameStateId : uint32_t {
  GS_LEVEL_0 = 0,  // the tutorial battle
  GS_LEVEL_1 = 1,
  GS_LEVEL_2 = 2,
  GS_LEVEL_3 = 3,
  GS_LEVEL_4 = 4,
  GS_LEVEL_5 = 5,
  GS_LEVEL_6 = 6,
  GS_LEVEL_7 = 7,
  GS_LEVEL_8 = 8,
  GS_LEVEL_9 = 9,
  GS_LEVEL_10 = 10,
  GS_MAIN_MENU = 11,
  GS_PLAYER_SELECT = 12,
  GS_LEVEL_SELECT = 13,
  GS_SHOP = 14,
  GS_DEFEAT = 15,
  GS_VICTORY = 16,
  GS_OPTIONS = 17,
  GS_CREDITS = 18,
  GS_SPLASH_1 = 19,
  GS_SPLASH_2 = 20,
};

#define SCREEN_COUNT 21

typedef void (*ScreenFn)(void);

// The six callbacks of a screen, in the state manager's order; any may be
// null.
struct ScreenCallbacks {
  ScreenFn load;
  ScreenFn init;
  ScreenFn update;
  ScreenFn draw;
  ScreenFn free;
  ScreenFn unload;
};

// Display name of a screen id ("Main Menu"), or "?" for any other value.
const char* ScreenName(uint32_t id);

// One QNGameStateMgrAdd per screen, in registration order.
void RegisterScreens();

// Unload of every screen but the levels: World::ClearScreen.
void ClearScreenUnload();

// The screens, each defined in its own file.
extern const ScreenCallbacks kLevelScreens[11];  // battle/LevelScreens.cpp
extern const ScreenCallbacks kMainMenuScreen;      // frontend/MainMenu.cpp
extern const ScreenCallbacks kPlayerSelectScreen;  // frontend/PlayerSelect.cpp
extern const ScreenCallbacks kLevelSelectScreen;   // frontend/LevelSelect.cpp
extern const ScreenCallbacks kShopScreen;          // frontend/Shop.cpp
extern const ScreenCallbacks kDefeatScreen;        // frontend/EndScreens.cpp
extern const ScreenCallbacks kVictoryScreen;       // frontend/EndScreens.cpp
extern const ScreenCallbacks kOptionsScreen;       // frontend/Options.cpp
extern const ScreenCallbacks kCreditsScreen;       // frontend/Credits.cpp
extern const ScreenCallbacks kSplash1Screen;       // frontend/Splash.cpp
extern const ScreenCallbacks kSplash2Screen;       // frontend/Splash.cpp

#endif
