// libFuzzer target: the profile file reader shared by the loader and the
// player select's summary. Whatever the file holds, reading never fails
// hard, and what it read writes out and reads back the same.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "framework/ProfileText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  ProfileFields fields;
  ReadProfileFields(in, &fields);
  const std::string text = FormatProfile(fields);
  std::istringstream again(text);
  ProfileFields reread;
  if (ReadProfileFields(again, &reread) != "Buff_Upgrade:") __builtin_trap();
  if (FormatProfile(reread) != text) __builtin_trap();
  return 0;
}
