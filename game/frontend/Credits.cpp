#include "framework/Screens.h"

const ScreenCallbacks kCreditsScreen = kPlaceholderScreen;
