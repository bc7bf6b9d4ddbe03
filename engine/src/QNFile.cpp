/*
 * Opens a file for reading only once it is known to be a regular file within a byte bound, and
 * reads such a file whole into a NUL-terminated malloc buffer that the caller frees.
 * QNFileReadBounded builds on QNFileOpenBounded, and QNFileDescribe turns either one's status and
 * errno into a short phrase for messages.
 */
#include "QNFile.h"

#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

QNFileStatus QNFileOpenBounded(int* fd, const char* path, u64 maxBytes, int* error) {
  *fd = -1;
  *error = 0;
  int opened;
  do {
    // O_NONBLOCK keeps the open of a FIFO from waiting for a writer; an open interrupted by a
    // signal is retried.
    opened = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  } while (opened < 0 && errno == EINTR);
  if (opened < 0) {
    *error = errno;
    // A file in place of a folder on the way means no such file either.
    return errno == ENOENT || errno == ENOTDIR ? QN_FILE_MISSING : QN_FILE_FAILED;
  }
  struct stat st;
  if (fstat(opened, &st) != 0) {
    *error = errno;
    close(opened);
    return QN_FILE_FAILED;
  }
  // Each refusal closes the descriptor; only QN_FILE_OK hands one to the caller, and statuses that
  // are not system errors leave *error at 0.
  if (!S_ISREG(st.st_mode)) {
    close(opened);
    return QN_FILE_NOT_REGULAR;
  }
  if ((u64)st.st_size > maxBytes) {
    close(opened);
    return QN_FILE_TOO_LARGE;
  }
  // A regular file never blocks; callers may read it with stdio as usual.
  fcntl(opened, F_SETFL, fcntl(opened, F_GETFL) & ~O_NONBLOCK);
  *fd = opened;
  return QN_FILE_OK;
}

QNFileStatus QNFileReadBounded(char** data, size_t* size, const char* path, u64 maxBytes,
                               int* error) {
  *data = NULL;
  *size = 0;
  int fd = -1;
  const QNFileStatus status = QNFileOpenBounded(&fd, path, maxBytes, error);
  if (status != QN_FILE_OK) return status;
  // One byte past the bound tells a file that grew since the fstat.
  size_t room = 4096, used = 0;
  // room + 1 keeps space for the terminator. With maxBytes of 5000, a 5000-byte file fills 4096,
  // doubles to 8192, reads 904 more and ends, while a 5001st byte makes it too large.
  char* buffer = (char*)malloc(room + 1);
  QNFileStatus result = buffer ? QN_FILE_OK : QN_FILE_FAILED;
  if (!buffer) *error = ENOMEM;
  while (result == QN_FILE_OK) {
    if (used == room) {
      if ((u64)room > maxBytes) {
        result = QN_FILE_TOO_LARGE;
        break;
      }
      room *= 2;
      char* bigger = (char*)realloc(buffer, room + 1);
      if (!bigger) {
        *error = ENOMEM;
        result = QN_FILE_FAILED;
        break;
      }
      buffer = bigger;
    }
    const ssize_t n = read(fd, buffer + used, room - used);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      *error = errno;
      result = QN_FILE_FAILED;
    } else if (n == 0) {
      break;
    } else {
      used += (size_t)n;
      if ((u64)used > maxBytes) result = QN_FILE_TOO_LARGE;
    }
  }
  close(fd);
  if (result != QN_FILE_OK) {
    free(buffer);
    return result;
  }
  // size leaves out the terminator.
  buffer[used] = 0;
  *data = buffer;
  *size = used;
  return QN_FILE_OK;
}

void QNFileDescribe(char* text, size_t room, QNFileStatus status, int error, u64 maxBytes) {
  if (!room) return;
  switch (status) {
    case QN_FILE_OK:
      snprintf(text, room, "it can be read");
      break;
    case QN_FILE_NOT_REGULAR:
      snprintf(text, room, "it is not a regular file");
      break;
    case QN_FILE_TOO_LARGE:
      // Sizes are truncated: a bound of 1.5 MB prints as 1 MB, and one of 512 bytes as 0 KB.
      if (maxBytes >= (1u << 20))
        snprintf(text, room, "it is larger than %llu MB", (unsigned long long)(maxBytes >> 20));
      else
        snprintf(text, room, "it is larger than %llu KB", (unsigned long long)(maxBytes >> 10));
      break;
    default:
      // An error of 0 falls back to the text for EIO, so the phrase is not left empty.
      snprintf(text, room, "%s", strerror(error ? error : EIO));
      break;
  }
}
