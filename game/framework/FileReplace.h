#pragma once
// Saving a small file so that a crash, a full disk or a reader at the wrong
// moment sees the old file or the new one, never a torn one. Shared by the
// profiles and the settings.
#include <string>
#include <vector>

// Writes text to a new temporary file beside path (path + tempPattern, whose
// last six characters are mkstemp's XXXXXX), flushes it to the disk and
// renames it over path. The temporary file stays locked (flock) until it has
// its final name, so a locked one belongs to a save in progress; a failed
// one is removed. False on failure, with *error the errno seen (0 when a
// write stopped short without one).
bool ReplaceFileContents(const std::string& path, const std::string& text,
                         const char* tempPattern, int* error);

// Removes what saves cut short (a killed game) left in folder: files named
// one of names, then tempMark, then mkstemp's six letters or digits, that
// are regular, ours, not locked by a save in progress, and empty or holding
// the beginning of start (the first line the game writes). Anything else is
// left alone.
void RemoveStaleTempFiles(const std::string& folder, const std::vector<std::string>& names,
                          const std::string& tempMark, const std::string& start);
