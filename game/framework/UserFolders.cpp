/*
 * Finds the player's home folder and the XDG base folders built on it; an absolute XDG variable
 * wins, otherwise the folder under home.
 */
#include "framework/UserFolders.h"

#include <cstdlib>

#include <pwd.h>
#include <unistd.h>

std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  if (home && *home) return home;
  if (const passwd* pw = getpwuid(getuid())) {
    if (pw->pw_dir) return pw->pw_dir;
  }
  return "";
}

std::string XdgBaseFolder(const char* variable, const char* underHome, const std::string& home) {
  const char* set = std::getenv(variable);
  if (set && set[0] == '/') return set;
  return home.empty() ? std::string() : home + "/" + underHome;
}
