// The player's folders by the XDG base-directory rules: one place for the
// rule every file the game keeps (settings, profiles, crash reports, the
// renderer's cache) follows.
#ifndef VEXMIRE_USER_FOLDERS_H
#define VEXMIRE_USER_FOLDERS_H

#include <string>

// $HOME, else the home folder the password database gives; "" when neither.
std::string HomeFolder();

// The folder the XDG variable names when it is an absolute path (the rules
// ignore a relative one), else home/underHome; "" when neither (no home).
std::string XdgBaseFolder(const char* variable, const char* underHome, const std::string& home);

#endif
