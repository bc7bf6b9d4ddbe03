// The table of screens: their state ids and their registration with the
// game state manager. Screens whose own code is not written yet run as
// placeholders that say so on the console.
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

// Display name of a screen id ("Main Menu"), or "?" for any other value.
const char* ScreenName(uint32_t id);

// One QNGameStateMgrAdd per screen, in registration order.
void RegisterScreens();

// The two splash screens (shared Init and Draw).
void Splash1Load();
void Splash2Load();
void SplashInit();
void Splash1Update();
void Splash2Update();
void SplashDraw();

// Stand-ins for screens not built yet: a picture where the screen has one,
// Escape leaves (the main menu quits, the others go to the main menu).
void PlaceholderLoad();
void PlaceholderUpdate();
void PlaceholderDraw();

// Unload of every screen but the levels: World::ClearScreen.
void ClearScreenUnload();

#endif
