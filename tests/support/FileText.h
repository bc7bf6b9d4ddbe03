// A whole file's bytes as a string, for tests that check what was written.
#ifndef VEXMIRE_TEST_FILE_TEXT_H
#define VEXMIRE_TEST_FILE_TEXT_H

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// Empty when the file cannot be read.
inline std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

#endif
