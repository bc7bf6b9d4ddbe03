#include "framework/FileReplace.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

bool ReplaceFileContents(const std::string& path, const std::string& text,
                         const char* tempPattern, int* error) {
  std::string tmp = path + tempPattern;
  const int fd = mkstemp(&tmp[0]);
  if (fd < 0) {
    *error = errno;
    return false;
  }
  flock(fd, LOCK_EX);
  fchmod(fd, 0644);
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  bool ok = done == text.size() && fsync(fd) == 0;
  if (ok) ok = std::rename(tmp.c_str(), path.c_str()) == 0;
  *error = ok ? 0 : errno;
  if (!ok) unlink(tmp.c_str());
  return close(fd) == 0 && ok;
}
