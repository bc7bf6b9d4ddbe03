// One line the player must read now (a save that failed), shown at the top
// of the window over every screen and overlay for a few seconds. The loop
// draws it after each drawn frame's screen and overlay.
#ifndef VEXMIRE_NOTICE_H
#define VEXMIRE_NOTICE_H

#include <string>

// Shows text from now on for kNoticeSeconds (replacing any notice shown).
void ShowNotice(const std::string& text);
// The notice on screen now, or empty.
std::string CurrentNotice();
// Draws the notice, if one is up, at the top of the view.
void DrawNotice();
void ClearNotice();

inline constexpr double kNoticeSeconds = 8.0;

#endif
