// Places on the screens (view units: x right in -600 .. 600, y up in
// -300 .. 300) that more than one file must agree on: a place every screen
// shares, or where a screen or the HUD puts a thing and other code finds it
// again by its place (the factory telling two gauges or two volume bars
// apart by row, the battle restarting the wave bar, the developer tools
// clicking a button). A place only one file uses stays in that file.
#ifndef VEXMIRE_SCREEN_LAYOUT_H
#define VEXMIRE_SCREEN_LAYOUT_H

// The top right corner's button: back on the menu screens, pause in battle
// (the speed button sits beside it).
inline constexpr float kCornerButtonX = 550.0f;
inline constexpr float kCornerButtonY = 250.0f;

// ---- Battle HUD
// The base gauges, one row per side: the grannies' above the kids'.
inline constexpr float kBaseGaugeX = 500.0f;
inline constexpr float kGrannyGaugeY = -205.0f;
inline constexpr float kKidGaugeY = -255.0f;
// The wave bar's row, and where its filling starts (its left end).
inline constexpr float kWaveBarY = -140.0f;
inline constexpr float kWaveFillerX = -540.0f;
// The level-up button of levels 1 .. 10 (the tutorial's sits elsewhere).
inline constexpr float kLevelUpX = -510.0f;
inline constexpr float kLevelUpY = -245.0f;

// ---- Menus
// The main menu's row of four buttons; play is the first.
inline constexpr float kMainMenuRowY = -220.0f;
inline constexpr float kPlayButtonX = -450.0f;
// The options screen's two volume rows.
inline constexpr float kMusicRowY = 50.0f;
inline constexpr float kEffectsRowY = -50.0f;
// The shop's two upgrade steps of every column.
inline constexpr float kShopStep1Y = -50.0f;
inline constexpr float kShopStep2Y = 50.0f;

#endif
