#include "devtools/InputRecorder.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "QNInput.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kFrame = std::chrono::microseconds(1000000 / 60);

struct Recorder {
  std::FILE* file = nullptr;
  uint32_t seed = 0;
  // The pointer's place before the first frame's events (start-up, and any
  // move the first frame reads).
  int32_t startX = 0, startY = 0;
  bool headerWritten = false;
  Clock::time_point start;
  // The last frame ended; -1 before the first.
  long frameEnded = -1;
};
Recorder sRec;

void WriteLine(const char* text) {
  std::fputs(text, sRec.file);
  std::fputc('\n', sRec.file);
  std::fflush(sRec.file);  // a game that dies keeps what was played so far
}

void WriteHeader() {
  if (sRec.headerWritten) return;
  sRec.headerWritten = true;
  char line[96];
  std::snprintf(line, sizeof line, "# Vexmire! recording: replay with --script FILE --fixed-step");
  WriteLine(line);
  std::snprintf(line, sizeof line, "# seed %u", sRec.seed);
  WriteLine(line);
  std::snprintf(line, sizeof line, "# cursor %d %d", sRec.startX, sRec.startY);
  WriteLine(line);
}

void Seen(int kind, s32 a, s32 b) {
  if (!sRec.file) return;
  // Taken in during frame n + 1 (or at start-up): an event of frame n.
  const long frame = sRec.frameEnded;
  if (frame < 0 || !sRec.headerWritten) {
    if (kind == QN_INPUT_SEEN_CURSOR) {
      sRec.startX = a;
      sRec.startY = b;
      return;
    }
    WriteHeader();
  }
  char line[64];
  if (kind == QN_INPUT_SEEN_KEY) {
    std::snprintf(line, sizeof line, "%ld key %d %s", frame < 0 ? 0 : frame, a, b ? "down" : "up");
  } else {
    std::snprintf(line, sizeof line, "%ld mouse %d %d", frame, a, b);
  }
  WriteLine(line);
}

}  // namespace

bool StartInputRecorder(const std::string& path, uint32_t seed, std::string* error) {
  sRec = Recorder();
  sRec.file = std::fopen(path.c_str(), "w");
  if (!sRec.file) {
    *error = "cannot write the recording " + path + ": " + std::strerror(errno);
    return false;
  }
  sRec.seed = seed;
  sRec.start = Clock::now();
  QNInputSetObserver(Seen);
  return true;
}

void InputRecorderFrameEnd(long frame) {
  if (!sRec.file) return;
  sRec.frameEnded = frame;
  if (frame == 0) {
    WriteHeader();
    sRec.start = Clock::now();
  }
  // The game steps a fixed 1/60 s; a person needs it to take that long.
  std::this_thread::sleep_until(sRec.start + kFrame * (frame + 1));
}

void StopInputRecorder(long framesRun) {
  if (!sRec.file) return;
  QNInputSetObserver(nullptr);
  WriteHeader();
  if (framesRun > 0) {
    char line[48];
    std::snprintf(line, sizeof line, "%ld close", framesRun - 1);
    WriteLine(line);
  }
  std::fclose(sRec.file);
  sRec.file = nullptr;
}

bool InputRecorderActive() { return sRec.file != nullptr; }
