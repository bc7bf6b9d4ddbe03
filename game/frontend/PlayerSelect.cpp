#include "framework/Screens.h"

const ScreenCallbacks kPlayerSelectScreen = kPlaceholderScreen;
