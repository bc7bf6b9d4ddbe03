/*
 * Reads a bounded player file through the engine into a string, turning failures into readable
 * words.
 */
#include "framework/UserFile.h"

#include <cstdlib>

QNFileStatus ReadUserFile(const std::string& path, uint64_t maxBytes, std::string* text,
                          std::string* why) {
  text->clear();
  char* data = nullptr;
  size_t size = 0;
  int error = 0;
  const QNFileStatus status = QNFileReadBounded(&data, &size, path.c_str(), maxBytes, &error);
  if (status == QN_FILE_OK) {
    // The engine's buffer is copied, then released with free.
    text->assign(data, size);
    std::free(data);
  } else if (why) {
    char words[160];
    QNFileDescribe(words, sizeof(words), status, error, maxBytes);
    *why = words;
  }
  return status;
}
