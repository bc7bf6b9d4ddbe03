// Player profiles: the one profile in use (gProfile) and its file, fifteen
// "Key: value" lines ending in CR LF, in the folder "Vexmire!" of the user's
// documents folder (VEXMIRE_PROFILE_DIR overrides the whole folder).
#ifndef VEXMIRE_PROFILE_H
#define VEXMIRE_PROFILE_H

#include <array>
#include <fstream>
#include <string>

class Profile {
 public:
  Profile();

  // Builds the profile folder and creates it. Called once at start-up,
  // before any screen runs.
  void InitProfiles();
  // Makes profile k (1..3) the one in use, creating its file with the
  // defaults when it is missing.
  void OpenProfile(int k);
  void CloseProfile();
  // Reads the open profileStream into the record, positionally.
  void LoadProfile();
  // Writes the record to profilePath through a temporary file renamed over
  // it. On failure prints "GG player save can't be opened" on standard
  // error, leaves the previous file untouched and returns false.
  bool SaveProfile();
  void ResetProfile();
  // Deletes a profile file (the in-memory record is kept). Returns true when
  // a file was removed. The player select re-creates its profile buttons.
  bool DeleteProfileFile(const std::string& path);
  // Stars for a level won with base health h (level 0, the tutorial, gives
  // none).
  void RecordLevelStars(int h, int n);
  // Star and level totals of every existing profile, printed over the
  // player select's three buttons.
  void DrawProfileSummary();
  std::string GetProfileFolder() const { return profileFolder; }

  // File name of profile k inside the folder ("playerdata1.txt" ...).
  std::string ProfileFilePath(int k) const;
  // First three values of profile k's file (Stars_Collected, Stars_Awarded,
  // Levels_Complete); false when the file cannot be opened.
  bool ReadProfileSummary(int k, int* starsCollected, int* starsAwarded,
                          int* levelsComplete) const;

  int Stars_Collected;
  int Stars_Awarded;
  int Levels_Complete;
  std::array<int, 10> Level_Stars;
  bool Tutorial_Complete;
  int Money_Rate_Upgrade;
  int Shooter_Upgrade;
  int Tank_Upgrade;
  int Speed_Upgrade;
  int Saboteur_Upgrade;
  int Slow_Upgrade;
  int Bruiser_Upgrade;
  int Stun_Upgrade;
  int Heal_Upgrade;
  int Buff_Upgrade;
  std::string profilePath;
  int lastStars;
  int tutorialPage;
  std::string profileFolder;
  std::fstream profileStream;
};

// The documents folder followed by "Vexmire!", or VEXMIRE_PROFILE_DIR when
// that is set and not empty.
std::string FindProfileFolder();

// The fifteen lines of the file format, CR LF terminated.
std::string FormatProfile(const Profile& p);

extern Profile gProfile;

#endif
