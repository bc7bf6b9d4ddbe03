/*
 * Saves a file whole by writing a locked mkstemp temporary beside it and renaming that over the
 * target. RemoveStaleTempFiles later finds leftover temporaries by name. It deletes only those it
 * can lock and whose contents are a prefix of the expected first line, so a save still holding its
 * lock is never touched.
 */
#include "framework/FileReplace.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>

bool ReplaceFileContents(const std::string& path, const std::string& text,
                         const char* tempPattern, int* error) {
  std::string tmp = path + tempPattern;
  // mkstemp rewrites the trailing XXXXXX of tmp in place, so tmp then holds the real name that
  // rename and unlink use.
  const int fd = mkstemp(&tmp[0]);
  if (fd < 0) {
    *error = errno;
    return false;
  }
  // The lock lasts until close, after the rename, which is how IsStaleTemp tells a save in
  // progress from an abandoned one.
  flock(fd, LOCK_EX);
  fchmod(fd, 0644);
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  // fsync comes before rename, so the name never points at contents that are not yet on the disk.
  bool ok = done == text.size() && fsync(fd) == 0;
  if (ok) ok = std::rename(tmp.c_str(), path.c_str()) == 0;
  *error = ok ? 0 : errno;
  if (!ok) unlink(tmp.c_str());
  // A failing close still returns false, even though the rename has already put the new contents
  // in place.
  return close(fd) == 0 && ok;
}

namespace {

bool IsTempName(const std::string& name, const std::vector<std::string>& names,
                const std::string& mark) {
  for (const std::string& file : names) {
    const size_t n = file.size();
    // For example, the name "settings.cfg" (12 characters) with the mark ".tmp" (4) only matches a
    // 22-character name whose last six characters are all letters or digits.
    if (name.size() != n + mark.size() + 6 || name.compare(0, n, file) != 0 ||
        name.compare(n, mark.size(), mark) != 0)
      continue;
    bool letters = true;
    for (size_t i = n + mark.size(); i < name.size(); ++i)
      letters = letters && std::isalnum(static_cast<unsigned char>(name[i]));
    if (letters) return true;
  }
  return false;
}

bool IsStaleTemp(const std::string& path, const std::string& start) {
  const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  bool stale = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid() &&
               flock(fd, LOCK_EX | LOCK_NB) == 0;
  if (stale) {
    std::string head(start.size(), '\0');
    const ssize_t n = read(fd, &head[0], head.size());
    const size_t got = n > 0 ? static_cast<size_t>(n) : 0;
    // read may return fewer bytes than start holds, and only those bytes are compared, so an empty
    // file (got 0) counts as stale.
    stale = n >= 0 && start.compare(0, got, head, 0, got) == 0;
  }
  close(fd);
  return stale;
}

}  // namespace

void RemoveStaleTempFiles(const std::string& folder, const std::vector<std::string>& names,
                          const std::string& tempMark, const std::string& start) {
  DIR* dir = opendir(folder.c_str());
  if (!dir) return;
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (!IsTempName(name, names, tempMark)) continue;
    const std::string path = folder + "/" + name;
    if (IsStaleTemp(path, start)) unlink(path.c_str());
  }
  closedir(dir);
}
