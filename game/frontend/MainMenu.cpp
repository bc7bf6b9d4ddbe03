#include "framework/Screens.h"

const ScreenCallbacks kMainMenuScreen = kPlaceholderScreen;
