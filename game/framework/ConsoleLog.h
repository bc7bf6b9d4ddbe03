// --log: a copy of everything the game writes to its standard output and
// standard error, in a file, while both still reach the console apart.
//
// The copy is made by a second process that the game cannot take down with
// it: the process that starts the log stays behind as the copier, and the
// game goes on in a child whose two streams are pipes to it. Whatever the
// game wrote before it died (an abort's report included) is still in the
// pipes; the copier drains them, then ends with the game's own exit status
// (or dies of the same signal), so the log is complete once the command
// that started the game has finished.
#ifndef VEXMIRE_CONSOLE_LOG_H
#define VEXMIRE_CONSOLE_LOG_H

#include <string>

// Returns true in the game's process. The copier never returns. False with
// a message (and nothing changed) when the file or the copier cannot be
// made.
bool StartConsoleLog(const std::string& path, std::string* error);

#endif
