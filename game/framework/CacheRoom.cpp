#include "framework/CacheRoom.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <sys/statvfs.h>
#include <unistd.h>

namespace {

// The folder itself, else the nearest one above it that exists (the cache
// folders are made at the first write).
std::string ExistingFolder(std::string folder) {
  while (!folder.empty() && access(folder.c_str(), F_OK) != 0) {
    const size_t slash = folder.find_last_of('/');
    folder = slash == std::string::npos ? std::string() : folder.substr(0, slash);
  }
  return folder.empty() ? "/" : folder;
}

}  // namespace

std::string CacheFolderProblem(const std::string& folder) {
#ifdef __EMSCRIPTEN__
  // A page keeps no caches on a disk.
  (void)folder;
  return "";
#else
  if (folder.empty()) return "";
  const std::string existing = ExistingFolder(folder);
  if (access(existing.c_str(), W_OK) != 0)
    return std::string("cannot be written (") + std::strerror(errno) + ")";
  struct statvfs disk;
  if (statvfs(existing.c_str(), &disk) != 0)
    return std::string("cannot be examined (") + std::strerror(errno) + ")";
  const uint64_t room = static_cast<uint64_t>(disk.f_bavail) * disk.f_frsize;
  if (room < kCacheRoomBytes) return "is full (" + std::to_string(room >> 10) + " KiB free)";
  return "";
#endif
}

void TurnDriverCacheOff() {
  // Mesa's switch; other drivers keep their caches elsewhere or not at all.
  setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
}
