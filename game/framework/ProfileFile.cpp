// The profile record and its file: the folder, opening (or creating),
// loading, saving through a temporary file, deleting, and reading another
// profile's totals for the player select.
#include "framework/Profile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "QNGameStateMgr.h"
#include "QNSystem.h"
#include "framework/FileReplace.h"
#include "framework/Notice.h"
#include "framework/UserFolders.h"

Profile gProfile;

namespace {

const char* const kFileNames[3] = {"playerdata1.txt", "playerdata2.txt", "playerdata3.txt"};

// XDG_DOCUMENTS_DIR from user-dirs.dirs: a line such as
// XDG_DOCUMENTS_DIR="$HOME/Documents". Empty when not configured.
std::string XdgDocumentsFolder(const std::string& home) {
  const std::string config = XdgBaseFolder("XDG_CONFIG_HOME", ".config", home);
  if (config.empty()) return "";
  std::ifstream in(config + "/user-dirs.dirs");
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

// mkdir -p; failures (for example an existing folder) are left to the
// first open, which reports them.
bool FileExists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

bool IsRegularFile(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Temporary save files are the profile's name, ".saving-" and mkstemp's six
// letters or digits: a name no one would give a file of their own.
constexpr char kTempMark[] = ".saving-";
constexpr char kTempSuffix[] = ".saving-XXXXXX";

bool IsTempSaveName(const std::string& name) {
  const size_t mark = std::strlen(kTempMark);
  for (const char* file : kFileNames) {
    const size_t n = std::strlen(file);
    if (name.size() != n + mark + 6 || name.compare(0, n, file) != 0 ||
        name.compare(n, mark, kTempMark) != 0)
      continue;
    bool letters = true;
    for (size_t i = n + mark; i < name.size(); ++i)
      letters = letters && std::isalnum(static_cast<unsigned char>(name[i]));
    if (letters) return true;
  }
  return false;
}

// True for a temporary save file a dead save left: ours, unlocked, and
// empty or the beginning of a profile's text.
bool IsStaleSave(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  bool stale = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid() &&
               flock(fd, LOCK_EX | LOCK_NB) == 0;
  if (stale) {
    static const std::string kStart = "Stars_Collected: ";
    char head[sizeof "Stars_Collected: "] = {};
    const ssize_t n = read(fd, head, kStart.size());
    stale = n >= 0 && kStart.compare(0, static_cast<size_t>(n), head, static_cast<size_t>(n)) == 0;
  }
  close(fd);
  return stale;
}

}  // namespace

void RemoveStaleSaveFiles(const std::string& folder) {
  DIR* dir = opendir(folder.c_str());
  if (!dir) return;
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (!IsTempSaveName(name)) continue;
    const std::string path = folder + "/" + name;
    if (IsStaleSave(path)) unlink(path.c_str());
  }
  closedir(dir);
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

void Profile::ReportProblem(const std::string& what, int error) {
  problem = what + ": " + (error ? std::strerror(error) : "it is not a file");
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
  if (IsRegularFile(profilePath) && std::ifstream(profilePath, std::ios::binary).is_open()) {
    profileStream.open(profilePath, std::ios::in | std::ios::binary);
    std::printf("file exists\n");
    LoadProfile();
  } else if (FileExists(profilePath)) {
    // There but unreadable (or a folder where the file should be): never
    // replace someone's progress with defaults.
    ReportProblem(profilePath, IsRegularFile(profilePath) ? EACCES : 0);
    ok = false;
  } else {
    std::printf("file does not exist\n");
    tutorialPage = 1;
    QNSysMakeFolders(profileFolder.c_str());
    ok = SaveProfile();
    // Nothing was played on it yet: there is no progress to lose.
    unsavedProgress = false;
  }
  CloseProfile();
  openFailed = !ok;
  if (!ok) gQNGameStateNext = GS_QUIT;
  return ok;
}

void Profile::CloseProfile() {
  if (profileStream.is_open()) profileStream.close();
  profileStream.clear();
}

void Profile::LoadProfile() {
  const std::string lastKey = ReadProfileFields(profileStream, this);
  std::printf("stars:collected %d, %s \n", Stars_Collected, lastKey.c_str());
}

bool Profile::SaveProfile() {
  CloseProfile();
  const std::string text = FormatProfile(*this);
  bool ok = false;
  int error = 0;
  // A cleaner in another instance may, in the instant between creating the
  // temporary file and locking it, take it for a dead save's: try again.
  for (int attempt = 0; attempt < 2 && !ok; ++attempt) {
    ok = ReplaceFileContents(profilePath, text, kTempSuffix, &error);
    if (error != ENOENT) break;
  }
  unsavedProgress = !ok;
  if (ok) {
    problem.clear();
  } else {
    ReportProblem(profileFolder, error ? error : EIO);
    ShowNotice("PROGRESS NOT SAVED: " + problem);
  }
  return ok;
}

bool Profile::DeleteProfileFile(const std::string& path) {
  if (!std::ifstream(path).is_open()) return false;
  CloseProfile();
  bool removed = std::remove(path.c_str()) == 0;
  std::printf(removed ? "Save file successfully deleted.\n" : "Error! Failed to delete save file.\n");
  return removed;
}

bool Profile::ReadProfileSummary(int k, int* starsCollected, int* starsAwarded,
                                 int* levelsComplete) const {
  const std::string path = ProfileFilePath(k);
  if (!IsRegularFile(path)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in.is_open()) return false;
  ProfileFields values;
  ReadProfileFields(in, &values);
  *starsCollected = values.Stars_Collected;
  *starsAwarded = values.Stars_Awarded;
  *levelsComplete = values.Levels_Complete;
  return true;
}
