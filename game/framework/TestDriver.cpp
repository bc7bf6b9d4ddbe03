/*
 * Turns the developer command line and an input script into a repeatable run and copies the
 * console to a log file. ParseDriverOptions fills a DriverOptions, and TestDriverStart keeps it in
 * sDriver, loads the script, starts the console copy and sets the fixed clock step and
 * scripted-only input. Each frame's call to TestDriverBeforeFrameEnd then saves that frame's
 * screenshots, hands due events to the engine and counts the frame. TestDriverStop prints the
 * count once and ends the copy. The console copy sends stdout and stderr into one pipe, which a
 * worker thread drains to the saved console and to the log.
 */
#include "framework/TestDriver.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include "QNGraphics.h"
#include "QNInput.h"
#include "QNSystem.h"
#include "QNTime.h"

const char* const kDriverUsage =
    "Developer options (off by default):\n"
    "  --windowed             start in a window instead of full screen\n"
    "  --fixed-step           virtual clock advancing exactly 1/60 s per frame\n"
    "  --seed N               seed of the game's random generator\n"
    "  --frames N             close the window after N frames\n"
    "  --script FILE          timed input: '<frame> key <code> down|up',\n"
    "                         '<frame> mouse <x> <y>', '<frame> click', '<frame> close'\n"
    "  --screenshot FRAME:PNG save the picture of that frame (repeatable)\n"
    "  --log FILE             copy the console output to FILE\n"
    "  --start SCREEN         start on that screen id (0..10 the levels, 11 the\n"
    "                         main menu, 12 player select, 13 level select, 14 shop)\n"
    "  --frame-times          print the mean and slowest update and draw times\n"
    "                         every 180 frames\n"
    "  --no-draw-shortcuts    draw even what cannot show and resend unchanged\n"
    "                         GL state (to compare pictures against)\n";

namespace {

// The run's state: events sorted by frame, with nextEvent the first not yet handed over; frame
// counts frames ended; stopped lets TestDriverStop act only once.
struct DriverState {
  DriverOptions options;
  std::vector<ScriptEvent> events;
  size_t nextEvent = 0;
  long frame = 0;
  bool stopped = false;
};
DriverState sDriver;

// Console copy: stdout and stderr go into one pipe; a thread copies it to
// the original stdout and to the log file, in write order.
struct Tee {
  int savedOut = -1;
  int savedErr = -1;
  int logFd = -1;
  int readFd = -1;
  std::thread worker;
  bool running = false;
};
Tee sTee;

// Loops until every byte is written, because write may take only part of the buffer; EINTR
// retries, while any other error or a zero write drops the rest.
void WriteAll(int fd, const char* data, ssize_t n) {
  while (n > 0) {
    ssize_t w = write(fd, data, static_cast<size_t>(n));
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return;
    data += w;
    n -= w;
  }
}

// Ends when read returns 0, which happens only once no descriptor holds the pipe's write end, that
// is after StopTee has put stdout and stderr back.
void TeeLoop(int readFd, int outFd, int logFd) {
  char buffer[4096];
  for (;;) {
    ssize_t n = read(readFd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    WriteAll(outFd, buffer, n);
    WriteAll(logFd, buffer, n);
  }
}

// The running flag turns a second call into a no-op, since both TestDriverStop and the atexit hook
// call this.
void StopTee() {
  if (!sTee.running) return;
  sTee.running = false;
  std::fflush(stdout);
  std::fflush(stderr);
  // Putting the original descriptors back closes the pipe's last write end.
  dup2(sTee.savedOut, STDOUT_FILENO);
  dup2(sTee.savedErr, STDERR_FILENO);
  // The join has to come before closing readFd, because the worker is still reading from it until
  // end of file.
  if (sTee.worker.joinable()) sTee.worker.join();
  close(sTee.readFd);
  close(sTee.logFd);
  close(sTee.savedOut);
  close(sTee.savedErr);
}

bool StartTee(const std::string& path, std::string* error) {
  // O_TRUNC starts each run's log empty, and O_CLOEXEC keeps the descriptor out of any child
  // process.
  sTee.logFd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (sTee.logFd < 0) {
    *error = "cannot write the log file " + path + ": " + std::strerror(errno);
    return false;
  }
  int fds[2];
  if (pipe(fds) != 0) {
    *error = std::string("cannot copy the console: ") + std::strerror(errno);
    close(sTee.logFd);
    return false;
  }
  std::fflush(stdout);
  std::fflush(stderr);
  // Duplicates of the real console. The worker writes to savedOut so output still shows, and
  // StopTee restores both.
  sTee.savedOut = dup(STDOUT_FILENO);
  sTee.savedErr = dup(STDERR_FILENO);
  dup2(fds[1], STDOUT_FILENO);
  dup2(fds[1], STDERR_FILENO);
  // Leaves descriptors 1 and 2 as the only write ends; without this close, StopTee's dup2 calls
  // would never bring end of file, and the join would wait forever.
  close(fds[1]);
  sTee.readFd = fds[0];
  // Line by line, so the copy keeps the order of stdout and stderr lines.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  sTee.worker = std::thread(TeeLoop, sTee.readFd, sTee.savedOut, sTee.logFd);
  sTee.running = true;
  // exit() from anywhere (fatal errors) still drains the copy.
  static bool registered = false;
  if (!registered) {
    std::atexit(StopTee);
    registered = true;
  }
  return true;
}

// Base 0 accepts decimal, 0x hex and leading-zero octal ("0x41" is 65). Trailing text ("12a"),
// out-of-range values (errno set) and null or empty text return false and leave *out unchanged.
bool ParseLong(const char* text, long* out) {
  if (!text || !*text) return false;
  char* end = nullptr;
  errno = 0;
  long v = std::strtol(text, &end, 0);
  if (errno != 0 || *end != '\0') return false;
  *out = v;
  return true;
}

}  // namespace

// Builds into a local copy, so *out changes only on success. Options with a value consume the next
// argument through ++i, and each accepted option marks the run as active.
bool ParseDriverOptions(int argc, char** argv, DriverOptions* out, std::string* error) {
  DriverOptions o;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    auto need = [&](const char* what) {
      *error = arg + " needs " + what;
      return false;
    };
    long n = 0;
    if (arg == "--windowed") {
      o.windowed = true;
    } else if (arg == "--frame-times") {
      o.frameTimes = true;
    } else if (arg == "--no-draw-shortcuts") {
      o.noDrawShortcuts = true;
    } else if (arg == "--fixed-step") {
      o.fixedStep = true;
    } else if (arg == "--seed") {
      if (!ParseLong(value, &n) || n < 0 || n > 0xFFFFFFFFL) return need("a number 0..4294967295");
      o.hasSeed = true;
      o.seed = static_cast<uint32_t>(n);
      ++i;
    } else if (arg == "--frames") {
      if (!ParseLong(value, &n) || n < 1) return need("a number of frames above 0");
      o.frames = n;
      ++i;
    } else if (arg == "--start") {
      // 20 is the largest GameStateId (GS_SPLASH_2).
      if (!ParseLong(value, &n) || n < 0 || n > 20) return need("a screen id 0..20");
      o.startScreen = n;
      ++i;
    } else if (arg == "--script" || arg == "--log") {
      if (!value || !*value) return need("a file name");
      (arg == "--script" ? o.script : o.log) = value;
      ++i;
    } else if (arg == "--screenshot") {
      // The first colon splits the value, so the path may contain colons: "30:a:b.png" gives frame
      // 30 and path "a:b.png".
      const char* colon = value ? std::strchr(value, ':') : nullptr;
      if (!colon || colon[1] == '\0') return need("FRAME:FILE");
      if (!ParseLong(std::string(value, colon).c_str(), &n) || n < 0)
        return need("FRAME:FILE with a frame number of 0 or more");
      o.screenshots.push_back({n, colon + 1});
      ++i;
    } else {
      *error = "unknown option " + arg;
      return false;
    }
    o.active = true;
  }
  *out = o;
  return true;
}

// Fails on the first bad line with its number in *error, and *out is left untouched. Blank and
// comment-only lines are skipped.
bool ParseScript(std::istream& in, std::vector<ScriptEvent>* out, std::string* error) {
  std::vector<ScriptEvent> events;
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    // With no '#', find returns npos and substr keeps the whole line.
    line = line.substr(0, line.find('#'));
    std::istringstream words(line);
    std::string frameText, verb;
    if (!(words >> frameText)) continue;  // blank or comment
    long frame = 0;
    auto bad = [&](const std::string& why) {
      *error = "script line " + std::to_string(lineNo) + ": " + why;
      return false;
    };
    if (!ParseLong(frameText.c_str(), &frame) || frame < 0) return bad("frame number expected");
    if (!(words >> verb)) return bad("event expected after the frame");
    std::string a, b, extra;
    long x = 0, y = 0;
    if (verb == "key") {
      if (!(words >> a >> b) || !ParseLong(a.c_str(), &x) || x < 0 || x > 255 ||
          (b != "down" && b != "up"))
        return bad("expected: key <code 0..255> down|up");
      events.push_back({frame, ScriptEvent::KEY, static_cast<int32_t>(x), b == "down" ? 1 : 0});
    } else if (verb == "mouse") {
      if (!(words >> a >> b) || !ParseLong(a.c_str(), &x) || !ParseLong(b.c_str(), &y))
        return bad("expected: mouse <x> <y>");
      events.push_back({frame, ScriptEvent::MOUSE, static_cast<int32_t>(x), static_cast<int32_t>(y)});
    } else if (verb == "click") {
      // A click is two events: key code 1 goes down at the given frame and up at the next.
      events.push_back({frame, ScriptEvent::KEY, 1, 1});
      events.push_back({frame + 1, ScriptEvent::KEY, 1, 0});
    } else if (verb == "close") {
      events.push_back({frame, ScriptEvent::CLOSE, 0, 0});
    } else {
      return bad("unknown event " + verb);
    }
    if (words >> extra) return bad("unexpected " + extra);
  }
  // A stable sort keeps the file's order among events of the same frame, so a key down written
  // before a mouse move on that frame stays first.
  std::stable_sort(events.begin(), events.end(),
                   [](const ScriptEvent& l, const ScriptEvent& r) { return l.frame < r.frame; });
  *out = std::move(events);
  return true;
}

// Resetting sDriver starts the frame count at 0. A failed script read or parse returns before the
// log, the fixed step or scripted input is set up.
bool TestDriverStart(const DriverOptions& options, std::string* error) {
  sDriver = DriverState();
  sDriver.options = options;
  if (!options.script.empty()) {
    std::ifstream in(options.script);
    if (!in) {
      *error = "cannot read the script " + options.script;
      return false;
    }
    if (!ParseScript(in, &sDriver.events, error)) return false;
  }
  if (!options.log.empty() && !StartTee(options.log, error)) return false;
  if (options.fixedStep) QNTimeSetFixedStep(60);
  // A scripted run takes its input from the script alone, so the same
  // script gives the same run whatever the display's pointer does.
  if (!options.script.empty()) QNInputSetScriptedOnly(1);
  return true;
}

void TestDriverBeforeFrameEnd() {
  DriverState& d = sDriver;
  // This runs before the increment, so frame 0 is the first frame's picture.
  for (const DriverOptions::Shot& shot : d.options.screenshots) {
    if (shot.frame == d.frame && !QNGfxSaveScreenshot(shot.path.c_str()))
      std::fprintf(stderr, "Screenshot %s could not be written\n", shot.path.c_str());
  }
  // Hands over every event due by now (frame <= d.frame), in sorted order.
  while (d.nextEvent < d.events.size() && d.events[d.nextEvent].frame <= d.frame) {
    const ScriptEvent& e = d.events[d.nextEvent++];
    switch (e.kind) {
      // ParseScript limits key codes to 0..255, so the cast keeps the value.
      case ScriptEvent::KEY: QNInputScriptKey(static_cast<u8>(e.a), e.b); break;
      case ScriptEvent::MOUSE: QNInputScriptMouse(e.a, e.b); break;
      case ScriptEvent::CLOSE: QNSysRequestClose(); break;
    }
  }
  ++d.frame;
  // With --frames 3, the close request comes as the third frame ends. The default of -1 never
  // matches.
  if (d.options.frames > 0 && d.frame == d.options.frames) QNSysRequestClose();
}

long TestDriverFrame() { return sDriver.frame; }

void TestDriverStop() {
  if (sDriver.stopped) return;
  sDriver.stopped = true;
  if (sDriver.options.active) std::printf("Frames run: %ld\n", sDriver.frame);
  // Flushes so the frame count goes through the pipe before StopTee restores the console.
  std::fflush(stdout);
  StopTee();
}
