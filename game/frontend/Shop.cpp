#include "framework/Screens.h"

const ScreenCallbacks kShopScreen = kPlaceholderScreen;
