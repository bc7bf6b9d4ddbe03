// Entry point of Vexmire!. With no arguments the game starts exactly as it
// ships (full screen, real clock); the developer options of the test driver
// (see --help) make runs scriptable and repeatable.
#include <cstdio>
#include <cstring>
#include <string>

#include "framework/GameLoop.h"
#include "framework/TestDriver.h"

int main(int argc, char** argv) {
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::printf("Usage: vexmire [options]\n%s", kDriverUsage);
    return 0;
  }
  DriverOptions options;
  std::string error;
  if (!ParseDriverOptions(argc, argv, &options, &error)) {
    std::fprintf(stderr, "vexmire: %s\nUsage: vexmire [options]\n%s", error.c_str(), kDriverUsage);
    return 2;
  }
  if (!TestDriverStart(options, &error)) {
    std::fprintf(stderr, "vexmire: %s\n", error.c_str());
    return 2;
  }
  const int status = RunGame(options);
  TestDriverStop();
  return status;
}
