#include "framework/Screens.h"

const ScreenCallbacks kDefeatScreen = kPlaceholderScreen;
const ScreenCallbacks kVictoryScreen = kPlaceholderScreen;
