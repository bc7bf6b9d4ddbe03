#include "framework/Screens.h"

const ScreenCallbacks kOptionsScreen = kPlaceholderScreen;
