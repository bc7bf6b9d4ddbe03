// The game's way to read a small file from the player's folders (settings,
// profiles, the desktop's user-dirs file): the engine's safe open (no FIFO
// or device is waited on or read, nothing past the bound), as a string.
#ifndef VEXMIRE_USER_FILE_H
#define VEXMIRE_USER_FILE_H

#include <cstdint>
#include <string>

#include "QNFile.h"

// Bounds of the files the game reads: each far above what the game writes.
constexpr uint64_t kSettingsFileBound = 64u << 10;
constexpr uint64_t kProfileFileBound = 64u << 10;
constexpr uint64_t kUserDirsFileBound = 64u << 10;

// The file's text in *text (empty unless QN_FILE_OK); *why, when given, has
// the words for any other status ("it is not a regular file", ...).
QNFileStatus ReadUserFile(const std::string& path, uint64_t maxBytes, std::string* text,
                          std::string* why = nullptr);

#endif
