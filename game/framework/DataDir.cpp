/*
 * Finds the folder that holds Resources/ and changes into it. EnterDataDir keeps the working
 * directory when it already has Resources/. Otherwise it reads the executable's path from
 * /proc/self/exe, turns it into candidate folders through DataDirCandidates and AbsoluteFrom, and
 * chdirs into the first one that HasResources.
 */
#include "framework/DataDir.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <string>
#include <vector>

namespace {

std::string ParentOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  // A bare file name has no slash, so its parent is the working directory, and "/game" gives "/"
  // rather than an empty string.
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string ExecutablePath() {
  char buffer[PATH_MAX];
  // readlink does not terminate the buffer, so exactly n bytes are kept. A failure (-1) or an
  // empty result gives "", which DataDirCandidates turns into no candidates.
  const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return "";
  return std::string(buffer, static_cast<size_t>(n));
}

}  // namespace

std::vector<std::string> DataDirCandidates(const std::string& exePath,
                                           const std::string& relativeDataDir) {
  if (exePath.empty()) return {};
  const std::string exeDir = ParentOf(exePath);
  return {AbsoluteFrom(exeDir, relativeDataDir), exeDir};
}

bool HasResources(const std::string& dir) {
  struct stat st;
  return stat((dir + "/Resources").c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string EnterDataDir(const std::string& relativeDataDir) {
  if (HasResources(".")) return "";
  for (const std::string& dir : DataDirCandidates(ExecutablePath(), relativeDataDir)) {
    if (HasResources(dir) && chdir(dir.c_str()) == 0) return dir;
  }
  return "";
}

std::string AbsoluteFrom(const std::string& dir, const std::string& path) {
  if (path.empty() || path[0] == '/' || dir.empty()) return path;
  return dir.back() == '/' ? dir + path : dir + "/" + path;
}

std::string CurrentDir() {
  char buffer[PATH_MAX];
  return getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string();
}
