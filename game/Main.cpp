// Entry point of Vexmire!. With no arguments the game starts exactly as it
// ships (full screen, real clock); the developer options of the test driver
// (see --help) make runs scriptable and repeatable. The one file that sees
// every floor: it installs the developer tools into the loop.
#include <cstdio>
#include <string>

#include "devtools/DevToolsHooks.h"
#include "devtools/TestDriver.h"
#include "framework/CrashReport.h"
#include "framework/DataDir.h"
#include "framework/GameLoop.h"

namespace {

// Files named on the command line belong to the folder the game was started
// in, even when the game then changes into its installed data folder.
void AnchorDriverFiles(DriverOptions* options, const std::string& startDir) {
  options->script = AbsoluteFrom(startDir, options->script);
  options->log = AbsoluteFrom(startDir, options->log);
  options->record = AbsoluteFrom(startDir, options->record);
  for (DriverOptions::Shot& shot : options->screenshots)
    shot.path = AbsoluteFrom(startDir, shot.path);
}

}  // namespace

int main(int argc, char** argv) {
  // Whole lines reach a pipe or a file as they are printed, so nothing the
  // game said is held back when it dies.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  DriverOptions options;
  std::string error;
  if (!ParseDriverOptions(argc, argv, &options, &error)) {
    std::fprintf(stderr, "vexmire: %s\nRun 'vexmire --help' for the options.\n", error.c_str());
    return 2;
  }
  if (options.help) {
    std::printf("Usage: vexmire [options]\n%s", kDriverUsage);
    return 0;
  }
  if (options.version) {
    std::printf("Vexmire! %s\n", VEXMIRE_VERSION);
    return 0;
  }
  AnchorDriverFiles(&options, CurrentDir());
  EnterDataDir(VEXMIRE_DATA_DIR_FROM_BIN);
  InstallDevTools();
  if (!TestDriverStart(options, &error)) {
    std::fprintf(stderr, "vexmire: %s\n", error.c_str());
    return 2;
  }
  // After the console log's copier has split off: the game's own process
  // reports its crashes.
  StartCrashReports(VEXMIRE_VERSION);
  const int status = RunGame(options);
  const int driverStatus = TestDriverStop();
  return status != 0 ? status : driverStatus;
}
