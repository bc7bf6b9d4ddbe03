// The tutorial: twelve picture pages laid over the level 0 battle, two of
// which wait for the player to send a granny and to build a tower. Level
// 0's Update runs TutorialStep and HandleTutorialKeys in place of the HUD
// handlers.
#ifndef VEXMIRE_TUTORIAL_H
#define VEXMIRE_TUTORIAL_H

// One frame of the guide on the given page (the profile's tutorialPage).
void TutorialStep(int page);
// The tutorial level's keys.
void HandleTutorialKeys();
// Page 7: true when a shooter was sent by a click this frame.
bool HandleTutorialSoldierButton();
// Page 9: true when a build spot holds a tower.
bool HandleTutorialTowerNode();
void ShowTutorialPage(int page);
void HideTutorialPage(int page);

#endif
