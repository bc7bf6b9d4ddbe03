// Reading a file the player's folders hold (settings, profiles, caches)
// without trusting what sits under its name: a FIFO or a device must not
// block the game, and nothing is read past a size the caller names.
//
// Every open uses O_NONBLOCK (a FIFO with no writer opens at once instead of
// waiting), then fstat on the open file refuses anything but a regular file,
// so a folder, a FIFO, a socket or a device (a link to /dev/zero too) is
// never read. A regular file over the bound is refused whole, and the read
// itself stops past the bound, so a file that grows meanwhile is refused
// too. The caller prints its own line with QNFileDescribe's words.
#ifndef QN_FILE_H
#define QN_FILE_H

#include <stddef.h>

#include "QNTypes.h"

QN_C_BEGIN

typedef enum QNFileStatus {
  QN_FILE_OK = 0,
  QN_FILE_MISSING,      // nothing under that name (ENOENT, ENOTDIR)
  QN_FILE_FAILED,       // open or read failed: the errno is kept
  QN_FILE_NOT_REGULAR,  // a folder, FIFO, socket or device
  QN_FILE_TOO_LARGE     // over the caller's bound
} QNFileStatus;

// Opens path for reading (blocking reads again, close-on-exec) when it is a
// regular file of at most maxBytes: *fd is then the descriptor, else -1,
// and *error the errno of a QN_FILE_FAILED or QN_FILE_MISSING (else 0).
QNFileStatus QNFileOpenBounded(int* fd, const char* path, u64 maxBytes, int* error);

// The whole of such a file in *data (malloc'd, with one 0 byte after the
// text; free it with free()) and its length in *size; *data is NULL on any
// other status.
QNFileStatus QNFileReadBounded(char** data, size_t* size, const char* path, u64 maxBytes,
                               int* error);

// Words for a refusal, to follow a file's name in a console line: "it is not
// a regular file", "it is larger than 64 KB", or the system's reason.
void QNFileDescribe(char* text, size_t room, QNFileStatus status, int error, u64 maxBytes);

QN_C_END

#endif
