#include "framework/Screens.h"

const ScreenCallbacks kLevelSelectScreen = kPlaceholderScreen;
