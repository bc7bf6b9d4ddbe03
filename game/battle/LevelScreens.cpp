#include "framework/Screens.h"

const ScreenCallbacks kLevelScreens[11] = {
    kPlaceholderScreen, kPlaceholderScreen, kPlaceholderScreen, kPlaceholderScreen,
    kPlaceholderScreen, kPlaceholderScreen, kPlaceholderScreen, kPlaceholderScreen,
    kPlaceholderScreen, kPlaceholderScreen, kPlaceholderScreen};
