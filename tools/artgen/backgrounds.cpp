// Full-screen backgrounds and panels: background_*.png (splashes, main menu,
// credits, options, shop), game_stat.png, confirmation.png, UI_Panel.png,
// general_upgrade_panel.png and general_stars_left.png.
#include "kit.h"
