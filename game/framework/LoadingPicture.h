// The short picture a screen waits on while files it needs are still on
// their way (the browser page downloads the battles' pictures and sounds
// after the first screens show): a caption and a bar that fills as they
// come. On the desktop every file is there and no screen ever waits.
#ifndef VEXMIRE_LOADING_PICTURE_H
#define VEXMIRE_LOADING_PICTURE_H

#include <cstdint>

// True for the screens that show before the later files come: the
// splashes, the main menu, the player and level selects, options, credits.
bool ScreenShowsBeforeLaterFiles(uint32_t screen);

// True while any picture or effect sound the battles use is still coming.
bool LaterFilesArriving();

// Runs frames of the loading picture until those files have come or the
// window closes; returns at once when nothing is missing.
void WaitForLaterFiles();

#endif
