/*
 * Keeps one global player record and its three slot files in a folder taken from an override
 * variable, the XDG documents folder or home. OpenProfile reads a slot's text file into the
 * record, or creates the file with defaults when it is missing; SaveProfile writes the record to a
 * temporary file and renames it over the slot file. LoadProfile reads back the layout
 * FormatProfile writes by position, and ReadProfileSummary reads its first three values, so all
 * three depend on the same field order.
 */
#include "frontend/Profile.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "QNGameStateMgr.h"
#include "QNGraphics.h"
#include "framework/FontSet.h"

Profile gProfile;

namespace {

const char* const kFileNames[3] = {"playerdata1.txt", "playerdata2.txt", "playerdata3.txt"};

// HOME when it is set and not empty, else the password entry's home folder, else empty.
std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  if (home && *home) return home;
  if (const passwd* pw = getpwuid(getuid())) {
    if (pw->pw_dir) return pw->pw_dir;
  }
  return "";
}

// XDG_DOCUMENTS_DIR from user-dirs.dirs: a line such as
// XDG_DOCUMENTS_DIR="$HOME/Documents". Empty when not configured.
std::string XdgDocumentsFolder(const std::string& home) {
  std::string config;
  // Only an absolute XDG_CONFIG_HOME is used; otherwise home/.config, or nothing when there is no
  // home.
  const char* xdgConfig = std::getenv("XDG_CONFIG_HOME");
  if (xdgConfig && *xdgConfig == '/')
    config = xdgConfig;
  else if (!home.empty())
    config = home + "/.config";
  else
    return "";
  std::ifstream in(config + "/user-dirs.dirs");
  std::string line;
  while (std::getline(in, line)) {
    size_t start = line.find_first_not_of(" \t");
    // 18 is the length of the key with its equals sign; leading blanks are skipped and other lines
    // are ignored.
    if (start == std::string::npos || line.compare(start, 18, "XDG_DOCUMENTS_DIR=") != 0) continue;
    std::string value = line.substr(start + 18);
    if (value.size() < 2 || value.front() != '"') continue;
    size_t close = value.find('"', 1);
    if (close == std::string::npos) continue;
    value = value.substr(1, close - 1);
    // With home /home/u, "$HOME/Documents" becomes /home/u/Documents; relative paths and unquoted
    // or unclosed values move on to the next line.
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
void MakeFolders(const std::string& path) {
  // Creates each prefix that ends at a slash, then the whole path: /a/b makes /a, then /a/b.
  // Starting at 1 skips the empty prefix before a leading slash.
  for (size_t i = 1; i <= path.size(); ++i) {
    if (i == path.size() || path[i] == '/') mkdir(path.substr(0, i).c_str(), 0755);
  }
}

bool FileExists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

}  // namespace

// A non-empty VEXMIRE_PROFILE_DIR is used as it is, without the Vexmire! subfolder.
std::string FindProfileFolder() {
  const char* override = std::getenv("VEXMIRE_PROFILE_DIR");
  if (override && *override) return override;
  std::string home = HomeFolder();
  std::string docs = XdgDocumentsFolder(home);
  if (docs.empty()) docs = home;
  if (docs.empty() || docs.back() != '/') docs += '/';
  return docs + "Vexmire!";
}

// Each field goes on its own "Name: value" line ending in CRLF; Level_Stars puts all its values
// after one label, and the bool is written as 1 or 0 so LoadProfile can read it back.
std::string FormatProfile(const Profile& p) {
  std::ostringstream out;
  out << "Stars_Collected: " << p.Stars_Collected << "\r\n";
  out << "Stars_Awarded: " << p.Stars_Awarded << "\r\n";
  out << "Levels_Complete: " << p.Levels_Complete << "\r\n";
  out << "Tutorial_Complete: " << (p.Tutorial_Complete ? 1 : 0) << "\r\n";
  out << "Level_Stars: ";
  for (int s : p.Level_Stars) out << s << ' ';
  out << "\r\n";
  out << "Money_Rate_Upgrade: " << p.Money_Rate_Upgrade << "\r\n";
  out << "Shooter_Upgrade: " << p.Shooter_Upgrade << "\r\n";
  out << "Tank_Upgrade: " << p.Tank_Upgrade << "\r\n";
  out << "Speed_Upgrade: " << p.Speed_Upgrade << "\r\n";
  out << "Saboteur_Upgrade: " << p.Saboteur_Upgrade << "\r\n";
  out << "Slow_Upgrade: " << p.Slow_Upgrade << "\r\n";
  out << "Bruiser_Upgrade: " << p.Bruiser_Upgrade << "\r\n";
  out << "Stun_Upgrade: " << p.Stun_Upgrade << "\r\n";
  out << "Heal_Upgrade: " << p.Heal_Upgrade << "\r\n";
  out << "Buff_Upgrade: " << p.Buff_Upgrade << "\r\n";
  return out.str();
}

Profile::Profile() { ResetProfile(); }

void Profile::ResetProfile() {
  Stars_Collected = 0;
  Stars_Awarded = 0;
  Levels_Complete = 0;
  Level_Stars.fill(0);
  Tutorial_Complete = false;
  Money_Rate_Upgrade = 0;
  Shooter_Upgrade = 0;
  Tank_Upgrade = 0;
  Speed_Upgrade = 0;
  Saboteur_Upgrade = 0;
  Slow_Upgrade = 0;
  Bruiser_Upgrade = 0;
  Stun_Upgrade = 0;
  Heal_Upgrade = 0;
  Buff_Upgrade = 0;
  lastStars = 0;
  tutorialPage = 1;
}

void Profile::InitProfiles() {
  ResetProfile();
  profilePath.clear();
  profileFolder = FindProfileFolder();
  MakeFolders(profileFolder);
}

std::string Profile::ProfileFilePath(int k) const {
  // k is not checked here; it must be 1 .. 3 to index kFileNames.
  return profileFolder + "/" + kFileNames[k - 1];
}

void Profile::OpenProfile(int k) {
  if (k < 1 || k > 3) {
    std::printf("this isn't supposed to happen nani\n");
    return;
  }
  CloseProfile();
  profilePath = ProfileFilePath(k);
  // A readable file is loaded; a file that exists but cannot be opened asks to quit; a missing
  // file is created with defaults, and a failed create also asks to quit.
  if (std::ifstream(profilePath, std::ios::binary).is_open()) {
    profileStream.open(profilePath, std::ios::in | std::ios::binary);
    std::printf("file exists\n");
    LoadProfile();
  } else if (FileExists(profilePath)) {
    // There but unreadable: never replace someone's progress with defaults.
    std::fprintf(stderr, "GG player save can't be opened\n");
    gQNGameStateNext = GS_QUIT;
  } else {
    std::printf("file does not exist\n");
    MakeFolders(profileFolder);
    ResetProfile();
    if (!SaveProfile()) gQNGameStateNext = GS_QUIT;
  }
  // Closed again in every case, so the stream stays open only while LoadProfile runs.
  CloseProfile();
}

void Profile::CloseProfile() {
  if (profileStream.is_open()) profileStream.close();
  // clear resets the error flags a failed read leaves, so the next open starts with a good stream.
  profileStream.clear();
}

void Profile::LoadProfile() {
  std::istream& in = profileStream;
  std::string word;
  std::string lastWord;
  // Labels are read and thrown away without being checked; the last one read is kept only for the
  // log line.
  auto key = [&]() {
    if (in >> word) lastWord = word;
  };
  // The first value that cannot be read (bad text or end of file) becomes 0;
  // after it the stream stays failed and the later fields keep what they
  // held in memory.
  bool failed = false;
  auto value = [&](auto& field) {
    if (failed) return;
    // Reading into a copy of the field gives the right type; a bool reads back the 1 or 0 that was
    // written.
    auto v = field;
    if (in >> v) {
      field = v;
    } else {
      field = {};
      failed = true;
    }
  };
  int* ups[] = {&Money_Rate_Upgrade, &Shooter_Upgrade, &Tank_Upgrade, &Speed_Upgrade,
                &Saboteur_Upgrade,   &Slow_Upgrade,    &Bruiser_Upgrade, &Stun_Upgrade,
                &Heal_Upgrade,       &Buff_Upgrade};
  key();
  value(Stars_Collected);
  key();
  value(Stars_Awarded);
  key();
  value(Levels_Complete);
  key();
  value(Tutorial_Complete);
  key();
  for (int& s : Level_Stars) value(s);
  for (int* v : ups) {
    key();
    value(*v);
  }
  std::printf("stars:collected %d, %s \n", Stars_Collected, lastWord.c_str());
}

bool Profile::SaveProfile() {
  CloseProfile();
  const std::string text = FormatProfile(*this);
  std::string tmp = profilePath + ".XXXXXX";
  bool ok = false;
  // mkstemp creates the temporary file beside the slot file with owner-only permissions, hence
  // fchmod; the rename replaces the old save only after the new text is fully written and synced.
  int fd = mkstemp(&tmp[0]);
  if (fd >= 0) {
    fchmod(fd, 0644);
    size_t done = 0;
    while (done < text.size()) {
      ssize_t n = write(fd, text.data() + done, text.size() - done);
      // A partial write continues where it stopped and an interrupted one retries; a zero or
      // failed write stops the loop.
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    ok = done == text.size() && fsync(fd) == 0;
    ok = (close(fd) == 0) && ok;
    if (ok) ok = std::rename(tmp.c_str(), profilePath.c_str()) == 0;
    if (!ok) unlink(tmp.c_str());
  }
  if (!ok) std::fprintf(stderr, "GG player save can't be opened\n");
  return ok;
}

bool Profile::DeleteProfileFile(const std::string& path) {
  // A file that cannot be opened for reading, whether or not it exists, counts as nothing deleted.
  if (!std::ifstream(path).is_open()) return false;
  CloseProfile();
  bool removed = std::remove(path.c_str()) == 0;
  std::printf(removed ? "Save file successfully deleted.\n" : "Error! Failed to delete save file.\n");
  return removed;
}

void Profile::RecordLevelStars(int h, int n) {
  if (n == 0) return;
  // Stars are h / 6 with a minimum of 1: h 14 gives 2, h 5 gives 1.
  int s = h / 6;
  if (s == 0) s = 1;
  lastStars = s;
  // at throws for n outside 1 .. size; only an improvement counts and adds the difference to both
  // totals, so best 1 and s 3 add 2.
  int& best = Level_Stars.at(static_cast<size_t>(n - 1));
  if (best >= s) return;
  int d = s - best;
  best += d;
  Stars_Collected += d;
  Stars_Awarded += d;
}

bool Profile::ReadProfileSummary(int k, int* starsCollected, int* starsAwarded,
                                 int* levelsComplete) const {
  std::ifstream in(ProfileFilePath(k), std::ios::binary);
  if (!in.is_open()) return false;
  std::string word;
  int values[3] = {0, 0, 0};
  // Reads the first three label/value pairs; a value that cannot be read stays 0, and any file
  // that opens returns true.
  for (int& v : values) in >> word >> v;
  *starsCollected = values[0];
  *starsAwarded = values[1];
  *levelsComplete = values[2];
  return true;
}

void Profile::DrawProfileSummary() {
  // Star and level totals over the three profile buttons.
  const int32_t starsX[3] = {-427, -75, 275};
  const int32_t levelsX[3] = {-287, 65, 415};
  char text[1024];
  for (int k = 1; k <= 3; ++k) {
    int collected = 0, awarded = 0, levels = 0;
    if (!ReadProfileSummary(k, &collected, &awarded, &levels)) continue;
    QNGfxSetRenderMode(1);
    QNGfxSetTintColor(1, 1, 1, 1);
    QNGfxTextureSet(nullptr, 0, 0);
    QNGfxSetTransparency(1);
    std::snprintf(text, sizeof text, "%d / 30", awarded);
    QNGfxPrint((*gFonts)[4], text, starsX[k - 1], -207, 1, 1, 1);
    std::snprintf(text, sizeof text, "%d / 10", levels);
    QNGfxPrint((*gFonts)[4], text, levelsX[k - 1], -207, 1, 1, 1);
  }
}
