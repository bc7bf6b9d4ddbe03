// Player profiles: the one profile in use (gProfile) and its file, fifteen
// "Key: value" lines ending in CR LF, in the folder "Vexmire!" of the user's
// documents folder (VEXMIRE_PROFILE_DIR overrides the whole folder).
//
// The file's text is ProfileText.*, the file itself ProfileFile.cpp, the
// stars rule ProfileStars.*; the player select draws every profile's totals.
#ifndef VEXMIRE_PROFILE_H
#define VEXMIRE_PROFILE_H

#include <sstream>
#include <string>

#include "framework/ProfileText.h"

// The stored values come from ProfileFields; the rest lives in memory only.
class Profile : public ProfileFields {
 public:
  Profile();

  // Builds the profile folder and creates it. Called once at start-up,
  // before any screen runs. Temporary files left by saves that were cut
  // short are removed here and whenever a profile is opened.
  void InitProfiles();
  // Makes profile k (1..3) the one in use, starting from the defaults: its
  // file is read over them, or created with them when it is missing. The
  // tutorial's page (memory only) is kept, except for a profile created
  // new, which starts it at page 1. A file that exists but cannot be read
  // (a folder, a FIFO or a device in its place, or over 64 KB), or one
  // that cannot be made, is
  // reported (with the path and the reason, kept in problem) and the game
  // stops, nothing touched: false.
  bool OpenProfile(int k);
  void CloseProfile();
  // Reads profileStream (the file's text, read whole by OpenProfile) into
  // the record, positionally.
  void LoadProfile();
  // Writes the record to profilePath through a temporary file renamed over
  // it. On failure prints "Progress cannot be saved to" the file with the
  // reason on standard error, leaves the previous file untouched, keeps the
  // record (unsavedProgress, problem) and returns false; the next save
  // writes it all again. Every failure is also shown on screen. With no
  // profile open (a tool's run) nothing is written or said.
  bool SaveProfile();
  void ResetProfile();
  // Deletes a profile file (the in-memory record is kept). Returns true when
  // a file was removed. The player select re-creates its profile buttons.
  bool DeleteProfileFile(const std::string& path);
  // The stars rule (ProfileStars.cpp): a win of level n (1 .. 10) with base
  // health h left is worth StarsForBaseHealth(h), kept in lastStars; a
  // better result than the level's best so far adds the difference to the
  // level and to both star counts. Level 0, the tutorial, gives none.
  void RecordLevelStars(int h, int n);
  std::string GetProfileFolder() const { return profileFolder; }

  // File name of profile k inside the folder ("playerdata1.txt" ...).
  std::string ProfileFilePath(int k) const;
  // First three values of profile k's file (Stars_Collected, Stars_Awarded,
  // Levels_Complete), read as the loader reads them; false when there is no
  // readable file.
  bool ReadProfileSummary(int k, int* starsCollected, int* starsAwarded,
                          int* levelsComplete) const;

  // Prints why a profile cannot be opened or made ("GG player save can't be
  // opened", then what: a folder or file, and why) and keeps it in problem.
  void ReportProblem(const std::string& what, const std::string& why);

  std::string profilePath;
  // The last OpenProfile failed (the game stops with a non-zero status).
  bool openFailed = false;
  // A change the file does not hold yet: the last save failed.
  bool unsavedProgress = false;
  // Why the last open or save failed: the folder or file and the reason.
  std::string problem;
  int lastStars;
  int tutorialPage;
  std::string profileFolder;
  std::istringstream profileStream;
};

// The documents folder followed by "Vexmire!", or VEXMIRE_PROFILE_DIR when
// that is set and not empty.
std::string FindProfileFolder();

// Removes what saves cut short (a killed game) left in the folder: files
// named like our temporary save files ("playerdata1.txt.saving-XXXXXX"),
// regular, ours, not held by a save in progress, and holding nothing or the
// start of a profile. Anything else is left alone.
void RemoveStaleSaveFiles(const std::string& folder);

extern Profile gProfile;

#endif
