// The tutorial: twelve picture pages laid over the level 0 battle, two of
// which wait for the player to send a granny and to build a tower. Level
// 0's Update runs TutorialStep and HandleTutorialKeys in place of the HUD
// handlers.
#ifndef VEXMIRE_TUTORIAL_H
#define VEXMIRE_TUTORIAL_H

inline constexpr int kTutorialPageCount = 12;

// The kid shooter of page 7 has been sent in this run of the tutorial (kept
// in memory only; a restart does not send a second one).
extern bool gTutorialKidSent;

// One frame of the guide on the given page (the profile's tutorialPage),
// with the corner buttons: pause as in a battle on every page, the game
// speed from the page that teaches it (faded and disabled before). A click
// on them turns no page.
void TutorialStep(int page);
// True on the pages that are only read: the battle waits while they show.
bool TutorialPageHoldsBattle(int page);
// The tutorial level's keys.
void HandleTutorialKeys();
// Page 7: true when a shooter was sent by a click this frame.
bool HandleTutorialSoldierButton();
// Page 9: true when a build spot holds a tower.
bool HandleTutorialTowerNode();
// Shows, or hides, page k (1..12) wherever it is filed.
void ShowTutorialPage(int page);
void HideTutorialPage(int page);
// The pad's controls over the first page, while a pad is plugged in.
void DrawTutorialPadGuide();

#endif
