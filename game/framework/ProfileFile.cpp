// The profile record and its file: the folder, opening (or creating),
// loading, saving through a temporary file, deleting, and reading another
// profile's totals for the player select.
#include "framework/Profile.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "QNGameStateMgr.h"
#include "QNSystem.h"
#include "framework/FileReplace.h"
#include "framework/Notice.h"
#include "framework/UserFile.h"
#include "framework/UserFolders.h"

Profile gProfile;

namespace {

const char* const kFileNames[3] = {"playerdata1.txt", "playerdata2.txt", "playerdata3.txt"};

// XDG_DOCUMENTS_DIR from user-dirs.dirs: a line such as
// XDG_DOCUMENTS_DIR="$HOME/Documents". Empty when not configured.
std::string XdgDocumentsFolder(const std::string& home) {
  const std::string config = XdgBaseFolder("XDG_CONFIG_HOME", ".config", home);
  if (config.empty()) return "";
  const std::string path = config + "/user-dirs.dirs";
  std::string text, why;
  const QNFileStatus status = ReadUserFile(path, kUserDirsFileBound, &text, &why);
  if (status != QN_FILE_OK && status != QN_FILE_MISSING)
    std::printf("Desktop folders file \"%s\" cannot be read (%s); ignoring it\n", path.c_str(),
                why.c_str());
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line.compare(start, 18, "XDG_DOCUMENTS_DIR=") != 0) continue;
    std::string value = line.substr(start + 18);
    if (value.size() < 2 || value.front() != '"') continue;
    size_t close = value.find('"', 1);
    if (close == std::string::npos) continue;
    value = value.substr(1, close - 1);
    if (value.compare(0, 5, "$HOME") == 0) {
      value = home + value.substr(5);
    } else if (value.empty() || value.front() != '/') {
      continue;
    }
    while (value.size() > 1 && value.back() == '/') value.pop_back();
    // "$HOME/" means the folder is disabled; home is the fallback anyway.
    return value;
  }
  return "";
}

// Temporary save files are the profile's name, ".saving-" and mkstemp's six
// letters or digits: a name no one would give a file of their own.
constexpr char kTempMark[] = ".saving-";
constexpr char kTempSuffix[] = ".saving-XXXXXX";

// The record written over path whole; false with the errno in *error.
bool WriteProfileFile(const std::string& path, const ProfileFields& fields, int* error) {
  const std::string text = FormatProfile(fields);
  bool ok = false;
  // A cleaner in another instance may, in the instant between creating the
  // temporary file and locking it, take it for a dead save's: try again.
  for (int attempt = 0; attempt < 2 && !ok; ++attempt) {
    ok = ReplaceFileContents(path, text, kTempSuffix, error);
    if (*error != ENOENT) break;
  }
  return ok;
}

}  // namespace

void RemoveStaleSaveFiles(const std::string& folder) {
  RemoveStaleTempFiles(folder, {kFileNames[0], kFileNames[1], kFileNames[2]}, kTempMark,
                       "Stars_Collected: ");
}

std::string FindProfileFolder() {
  const char* override = std::getenv("VEXMIRE_PROFILE_DIR");
  if (override && *override) return override;
  std::string home = HomeFolder();
  std::string docs = XdgDocumentsFolder(home);
  if (docs.empty()) docs = home;
  if (docs.empty() || docs.back() != '/') docs += '/';
  return docs + "Vexmire!";
}

Profile::Profile() { ResetProfile(); }

void Profile::ResetProfile() {
  static_cast<ProfileFields&>(*this) = ProfileFields();
  lastStars = 0;
  tutorialPage = 1;
}

void Profile::InitProfiles() {
  ResetProfile();
  profilePath.clear();
  profileFolder = FindProfileFolder();
  QNSysMakeFolders(profileFolder.c_str());
  RemoveStaleSaveFiles(profileFolder);
}

std::string Profile::ProfileFilePath(int k) const {
  return profileFolder + "/" + kFileNames[k - 1];
}

void Profile::ReportProblem(const std::string& what, const std::string& why) {
  problem = what + ": " + why;
  std::fprintf(stderr, "GG player save can't be opened\n%s\n", problem.c_str());
}

bool Profile::OpenProfile(int k) {
  if (k < 1 || k > 3) {
    std::printf("this isn't supposed to happen nani\n");
    return false;
  }
  CloseProfile();
  RemoveStaleSaveFiles(profileFolder);
  profilePath = ProfileFilePath(k);
  // Whatever the file holds is read over the defaults, never over the
  // profile open before: a damaged file must not inherit another player's
  // progress (and pass it on at the next save). The tutorial's page is no
  // stored value: the tutorial goes on where it was left, unless the
  // profile is created new below.
  const int page = tutorialPage;
  ResetProfile();
  tutorialPage = page;
  unsavedProgress = false;
  bool ok = true;
  std::string text, why;
  const QNFileStatus status = ReadUserFile(profilePath, kProfileFileBound, &text, &why);
  if (status == QN_FILE_OK) {
    profileStream.str(text);
    std::printf("file exists\n");
    LoadProfile();
  } else if (status != QN_FILE_MISSING) {
    // There but unreadable (a folder, a FIFO or a device in its place, a
    // file far too big to be a profile): never replace someone's progress
    // with defaults.
    ReportProblem(profilePath, why);
    ok = false;
  } else {
    std::printf("file does not exist\n");
    tutorialPage = 1;
    QNSysMakeFolders(profileFolder.c_str());
    int error = 0;
    ok = WriteProfileFile(profilePath, *this, &error);
    if (!ok) ReportProblem(profileFolder, std::strerror(error ? error : EIO));
  }
  CloseProfile();
  openFailed = !ok;
  if (!ok) gQNGameStateNext = GS_QUIT;
  return ok;
}

void Profile::CloseProfile() {
  profileStream.str("");
  profileStream.clear();
}

void Profile::LoadProfile() {
  const std::string lastKey = ReadProfileFields(profileStream, this);
  std::printf("stars:collected %d, %s \n", Stars_Collected, lastKey.c_str());
}

bool Profile::SaveProfile() {
  CloseProfile();
  // A run with no profile open (a tool's run) keeps its results in memory.
  if (profilePath.empty()) return true;
  int error = 0;
  const bool ok = WriteProfileFile(profilePath, *this, &error);
  unsavedProgress = !ok;
  if (ok) {
    problem.clear();
  } else {
    const char* why = std::strerror(error ? error : EIO);
    problem = profileFolder + ": " + why;
    std::fprintf(stderr,
                 "Progress cannot be saved to \"%s\" (%s); it is kept until the next save\n",
                 profilePath.c_str(), why);
    ShowNotice("PROGRESS NOT SAVED: " + problem);
  }
  return ok;
}

bool Profile::DeleteProfileFile(const std::string& path) {
  // Any regular file in a slot may go, a huge one too; a FIFO or device
  // is not the game's to remove.
  int fd = -1, error = 0;
  if (QNFileOpenBounded(&fd, path.c_str(), UINT64_MAX, &error) != QN_FILE_OK) return false;
  close(fd);
  CloseProfile();
  bool removed = std::remove(path.c_str()) == 0;
  std::printf(removed ? "Save file successfully deleted.\n" : "Error! Failed to delete save file.\n");
  return removed;
}

bool Profile::ReadProfileSummary(int k, int* starsCollected, int* starsAwarded,
                                 int* levelsComplete) const {
  const std::string path = ProfileFilePath(k);
  std::string text;
  if (ReadUserFile(path, kProfileFileBound, &text) != QN_FILE_OK) return false;
  std::istringstream in(text);
  ProfileFields values;
  ReadProfileFields(in, &values);
  *starsCollected = values.Stars_Collected;
  *starsAwarded = values.Stars_Awarded;
  *levelsComplete = values.Levels_Complete;
  return true;
}
