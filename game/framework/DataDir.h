// Where the game's data is: the folder that holds Resources/, which every
// image and sound is opened relative to. A build tree runs from its own
// folder; an installed game is started from anywhere (a desktop menu starts
// it in the home folder), so when the working directory has no Resources/
// the game changes into the data folder installed beside its executable
// (<folder of the executable>/../share/vexmire for the usual layout). The
// executable is found through /proc/self/exe, so a moved prefix still works.
//
// Order: the working directory, then the installed data folder, then the
// executable's own folder (a build tree started from elsewhere).
#ifndef VEXMIRE_DATA_DIR_H
#define VEXMIRE_DATA_DIR_H

#include <string>
#include <vector>

// The folders tried after the working directory, in order, for an
// executable at exePath with the data folder at relativeDataDir from it.
std::vector<std::string> DataDirCandidates(const std::string& exePath,
                                           const std::string& relativeDataDir);

// True when dir holds a Resources/ folder.
bool HasResources(const std::string& dir);

// Changes into the first candidate with Resources/ unless the working
// directory has one. Returns the folder entered, or "" when the working
// directory stays (it has Resources/, or no candidate has: loading then
// reports the missing files).
std::string EnterDataDir(const std::string& relativeDataDir);

// path made absolute against dir; absolute and empty paths stay as they are.
std::string AbsoluteFrom(const std::string& dir, const std::string& path);

// The working directory ("" when it cannot be read).
std::string CurrentDir();

#endif
