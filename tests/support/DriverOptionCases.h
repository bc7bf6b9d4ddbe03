// The driver's options at the edges of their ranges, as one table: run by
// the GoogleTest suite and, compiled by emcc, by the browser build's check
// (tests/web/driver_options_check.cpp), where a `long` is 32 bits.
#ifndef VEXMIRE_TEST_DRIVER_OPTION_CASES_H
#define VEXMIRE_TEST_DRIVER_OPTION_CASES_H

#include <cstdint>
#include <string>
#include <vector>

#include "devtools/TestDriver.h"

// One edge case: the arguments that follow the program name, and whether ParseDriverOptions must
// return true for them.
struct DriverOptionCase {
  std::vector<std::string> args;
  bool accepted;
  // For an accepted case: what the options must then hold (empty: nothing).
  bool (*check)(const DriverOptions& o);
};

// Built once, on the first call, as a function-local static, so every caller reads the same rows.
// The rows fix these bounds: a seed fills 32 unsigned bits, so 4294967295 and 0xFFFFFFFF pass
// while 4294967296, -1 and 2^64 - 1 fail, and frames run from 1 to 100000000. 4294967297 is 2^32 +
// 1, which would read as 1 if cut to 32 bits, so those rows catch a parse that wraps. The last two
// rows are refused for the options they combine, not for a number.
inline const std::vector<DriverOptionCase>& DriverOptionCases() {
  static const std::vector<DriverOptionCase> cases = {
      {{"--seed", "0"}, true, [](const DriverOptions& o) { return o.hasSeed && o.seed == 0u; }},
      {{"--seed", "7"}, true, [](const DriverOptions& o) { return o.seed == 7u; }},
      {{"--windowed", "--seed", "7"}, true, [](const DriverOptions& o) { return o.windowed && o.seed == 7u; }},
      {{"--seed", "2147483648"}, true, [](const DriverOptions& o) { return o.seed == 2147483648u; }},
      {{"--seed", "4294967295"}, true, [](const DriverOptions& o) { return o.seed == 4294967295u; }},
      {{"--seed", "0xFFFFFFFF"}, true, [](const DriverOptions& o) { return o.seed == 0xFFFFFFFFu; }},
      {{"--seed", "4294967296"}, false, nullptr},
      {{"--seed", "0x100000000"}, false, nullptr},
      {{"--seed", "-1"}, false, nullptr},
      {{"--seed", "18446744073709551615"}, false, nullptr},
      {{"--frames", "1"}, true, [](const DriverOptions& o) { return o.frames == 1; }},
      {{"--frames", "100000000"}, true, [](const DriverOptions& o) { return o.frames == 100000000; }},
      {{"--frames", "100000001"}, false, nullptr},
      {{"--frames", "4294967297"}, false, nullptr},
      {{"--frames", "0"}, false, nullptr},
      {{"--start", "20"}, true, [](const DriverOptions& o) { return o.startScreen == 20; }},
      {{"--start", "4294967296"}, false, nullptr},
      {{"--screenshot", "100000000:a.png"}, true,
       [](const DriverOptions& o) { return o.screenshots.size() == 1 && o.screenshots[0].frame == 100000000; }},
      {{"--screenshot", "4294967296:a.png"}, false, nullptr},
      {{"--trace-cursor", "100000000"}, true, [](const DriverOptions& o) { return o.traceCursorEvery == 100000000; }},
      {{"--trace-cursor", "4294967297"}, false, nullptr},
      {{"--profile", "3"}, true, [](const DriverOptions& o) { return o.profileSlot == 3; }},
      {{"--profile", "4294967297"}, false, nullptr},
      {{"--headless", "--screenshot", "5:a.png"}, false, nullptr},
      {{"--record", "r.txt", "--script", "s.txt"}, false, nullptr},
  };
  return cases;
}

// Runs every case through ParseDriverOptions; one line per case that came
// out otherwise.
inline std::vector<std::string> DriverOptionCaseFailures() {
  std::vector<std::string> failures;
  for (const DriverOptionCase& c : DriverOptionCases()) {
    std::vector<std::string> args = c.args;
    // ParseDriverOptions treats argv[0] as the program name, so one goes in front; the loop that
    // builds the case's name skips it again.
    args.insert(args.begin(), "vexmire");
    std::vector<char*> argv;
    // The pointers point into args, so args must not change size while argv is in use; &a[0] gives
    // the writable char buffer that argv's type asks for.
    for (std::string& a : args) argv.push_back(&a[0]);
    DriverOptions o;
    std::string error;
    const bool ok = ParseDriverOptions(static_cast<int>(argv.size()), argv.data(), &o, &error);
    std::string name;
    // The case's arguments are joined by spaces, e.g. {"--seed", "7"} becomes "--seed 7".
    for (size_t i = 1; i < args.size(); ++i) name += (i > 1 ? " " : "") + args[i];
    // A case fails in one of three ways: accept or refuse comes out the other way (a refusal
    // quotes the parser's error), an accepted case fails its check, or a refusal leaves the error
    // empty. A case with no check only has to be accepted.
    if (ok != c.accepted) {
      failures.push_back(name + (ok ? ": accepted" : ": refused (" + error + ")"));
    } else if (ok && c.check && !c.check(o)) {
      failures.push_back(name + ": accepted with the wrong value");
    } else if (!ok && error.empty()) {
      failures.push_back(name + ": refused without a reason");
    }
  }
  // Empty when every case came out as the table says.
  return failures;
}

#endif
