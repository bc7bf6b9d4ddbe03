/*
 * Turns the developer command line into DriverOptions through a table of option rows, refusing
 * unknown names, bad values and clashing combinations. TestDriverStart then loads the script,
 * opens the log and recorder, settles the seed and starts the built-in players, all into one
 * file-wide DriverState. At the end of each frame, TestDriverBeforeFrameEnd takes that frame's
 * screenshots, traces, hands the due script events to the input, lets the players and recorder
 * close the frame, and advances the counter. TestDriverStop winds everything down and turns the
 * collected failures into the exit status.
 */
#include "devtools/TestDriver.h"

#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "QNGameStateMgr.h"
#include "QNGraphics.h"
#include "QNInput.h"
#include "QNSystem.h"
#include "QNTime.h"
#include "devtools/AutoPlayer.h"
#include "devtools/Campaign.h"
#include "devtools/FrameTimes.h"
#include "devtools/InputRecorder.h"
#include "framework/CrashReport.h"
#include "framework/ConsoleLog.h"
#include "framework/GameClock.h"
#include "framework/Screens.h"

// Text only: the values a run accepts come from kOptions and Conflicts.
const char* const kDriverUsage =
    "Developer options (off by default):\n"
    "  --windowed             start in a window instead of full screen\n"
    "  --fixed-step           virtual clock advancing exactly 1/60 s per frame\n"
    "  --seed N               seed of the game's random generator\n"
    "  --frames N             close the window after N frames\n"
    "  --script FILE          timed input: '<frame> key <code> down|up',\n"
    "                         '<frame> mouse <x> <y>', '<frame> click', '<frame> close'\n"
    "                         (x, y: pixels of the game's 1200 x 600 picture)\n"
    "  --screenshot FRAME:PNG save the picture of that frame (repeatable)\n"
    "  --log FILE             copy the console output to FILE\n"
    "  --start SCREEN         start on that screen id (0..10 the levels, 11 the\n"
    "                         main menu, 12 player select, 13 level select, 14 shop)\n"
    "  --trace-input          print each key change the game sees and each screen\n"
    "                         it enters, with the frame number\n"
    "  --trace-cursor N       print the game's cursor (view units) every N frames\n"
    "  --frame-times          print the mean and slowest update and draw times\n"
    "                         every 180 frames\n"
    "  --no-draw-shortcuts    draw even what cannot show, resend unchanged GL\n"
    "                         state and upload every picture at start-up (to\n"
    "                         compare pictures against)\n"
    "  --record FILE          play in real time on the fixed step and write the\n"
    "                         input to FILE as a script (seed in its header);\n"
    "                         replay it with --script FILE --fixed-step\n"
    "  --autoplay STRATEGY    a built-in player plays the battle through the HUD\n"
    "                         (cheapest, balanced or aggressive), prints\n"
    "                         'Autoplay result: ...' and ends the run\n"
    "                         (planner: rehearses openings first, --headless only)\n"
    "  --campaign STRATEGY    the built-in player plays the whole game from a new\n"
    "                         profile through the screens, shopping after every\n"
    "                         battle; prints 'Campaign battle: ...' per battle and\n"
    "                         'Campaign result: ...', then ends the run\n"
    "  --campaign-until N     the campaign's last level (1..10, default 10)\n"
    "  --headless             no window and no drawing: the screens' updates only,\n"
    "                         on the fixed step, as fast as they run\n"
    "  --draw-only-screenshots  draw and present only the frames of --screenshot\n"
    "  --profile N            open profile slot N (1..3) at start\n"
    "  --dev-keys             developer keys and help captions: U and ',' hit the\n"
    "                         kids' and the grannies' base, I adds 100 money, A\n"
    "                         sends a kid; digits on the level select start locked\n"
    "                         levels; key 192 (`) quits the tutorial\n"
    "  --help                 print this list and stop\n"
    "  --version              print the game's version and stop\n"
    "Numbers are decimal, or hexadecimal after 0x. Frame numbers run up to 100000000.\n"
    "A run that cannot do what its options ask ends with a non-zero status.\n";

namespace {

// --- Options ---------------------------------------------------------------

// One option: its name, what its value is (null for a flag) and how it
// applies; a false result names what the value must be.
struct OptionRow {
  const char* name;
  // Null marks a flag, which takes no following argument; otherwise this is what the error message
  // says the value must be.
  const char* value;
  // May write into the options and still return false; the parse then stops, and its local copy is
  // dropped.
  bool (*apply)(const std::string& value, DriverOptions* o);
};

// Every flag's lambda returns the true it assigns, so a flag never fails; names are unique, so row
// order does not affect parsing.
const OptionRow kOptions[] = {
    {"--windowed", nullptr,
     [](const std::string&, DriverOptions* o) { return o->windowed = true; }},
    {"--fixed-step", nullptr,
     [](const std::string&, DriverOptions* o) { return o->fixedStep = true; }},
    {"--seed", "a number 0..4294967295",
     [](const std::string& v, DriverOptions* o) {
       // A bad value leaves hasSeed false, but the false result ends the parse anyway. The 64-bit
       // bound keeps 4294967295 reachable where long is 32 bits.
       return o->hasSeed = ParseDriverNumber(v, 0, UINT32_MAX, &o->seed);
     }},
    {"--frames", "a number of frames 1..100000000",
     [](const std::string& v, DriverOptions* o) {
       // The lower bound of 1 leaves values below it free to mean no limit, which
       // CheckFramesReachable reads as frames < 0.
       return ParseDriverNumber(v, 1, kMaxDriverFrame, &o->frames);
     }},
    {"--start", "a screen id 0..20",
     [](const std::string& v, DriverOptions* o) {
       // Conflicts takes startScreen >= 0 as given, so 0 names a real screen.
       return ParseDriverNumber(v, 0, 20, &o->startScreen);
     }},
    {"--script", "a file name",
     [](const std::string& v, DriverOptions* o) { return !(o->script = v).empty(); }},
    {"--log", "a file name",
     [](const std::string& v, DriverOptions* o) { return !(o->log = v).empty(); }},
    {"--screenshot", "FRAME:FILE with a frame number 0..100000000",
     [](const std::string& v, DriverOptions* o) {
       // The first colon splits, so "12:a:b.png" is frame 12 saved as "a:b.png"; a missing or
       // trailing colon is refused, and "x:shot.png" fails the number.
       const size_t colon = v.find(':');
       long frame = 0;
       if (colon == std::string::npos || colon + 1 == v.size() ||
           !ParseDriverNumber(v.substr(0, colon), 0, kMaxDriverFrame, &frame))
         return false;
       // Repeats append, and TakeScreenshots writes every entry, so two shots of one frame are
       // both saved.
       o->screenshots.push_back({frame, v.substr(colon + 1)});
       return true;
     }},
    {"--trace-input", nullptr,
     [](const std::string&, DriverOptions* o) { return o->traceInput = true; }},
    {"--trace-cursor", "a number of frames 1..100000000",
     [](const std::string& v, DriverOptions* o) {
       // A lower bound of 1 keeps Trace's frame % every away from zero, and Trace tests every > 0
       // before printing.
       return ParseDriverNumber(v, 1, kMaxDriverFrame, &o->traceCursorEvery);
     }},
    {"--frame-times", nullptr,
     [](const std::string&, DriverOptions* o) { return o->frameTimes = true; }},
    {"--no-draw-shortcuts", nullptr,
     [](const std::string&, DriverOptions* o) { return o->noDrawShortcuts = true; }},
    {"--crash-at", "a frame number 0..100000000",
     [](const std::string& v, DriverOptions* o) {
       // TestDriverBeforeFrameEnd crashes at the end of the frame equal to this number, before the
       // counter moves on.
       return ParseDriverNumber(v, 0, kMaxDriverFrame, &o->crashAtFrame);
     }},
    {"--record", "a file name",
     [](const std::string& v, DriverOptions* o) { return !(o->record = v).empty(); }},
    {"--autoplay", "a strategy: cheapest, balanced, aggressive or planner",
     [](const std::string& v, DriverOptions* o) {
       // Stored even when the name is unknown; the false result discards the copy.
       o->autoplay = v;
       return IsAutoStrategy(v);
     }},
    {"--campaign", "a strategy: cheapest, balanced, aggressive or planner",
     [](const std::string& v, DriverOptions* o) {
       o->campaign = v;
       return IsAutoStrategy(v);
     }},
    {"--campaign-until", "a level 1..10",
     [](const std::string& v, DriverOptions* o) {
       // Passed on to StartCampaign as an int.
       return ParseDriverNumber(v, 1, 10, &o->campaignUntil);
     }},
    {"--headless", nullptr,
     [](const std::string&, DriverOptions* o) { return o->headless = o->fixedStep = true; }},
    {"--draw-only-screenshots", nullptr,
     [](const std::string&, DriverOptions* o) { return o->drawOnlyScreenshots = true; }},
    {"--profile", "a profile slot 1..3",
     [](const std::string& v, DriverOptions* o) {
       // Conflicts tests profileSlot > 0, so the range starts at 1.
       return ParseDriverNumber(v, 1, 3, &o->profileSlot);
     }},
    {"--dev-keys", nullptr,
     [](const std::string&, DriverOptions* o) { return o->devKeys = true; }},
};

// Options that cannot go together: a message, or empty.
std::string Conflicts(const DriverOptions& o) {
  // Checked in order and the first message wins: --record with both --script and --headless
  // reports only the script.
  if (!o.record.empty() && !o.script.empty()) return "--record takes the real input, not --script";
  if (!o.record.empty() && !o.autoplay.empty()) return "--record takes the real input, not --autoplay";
  if (!o.record.empty() && o.headless) return "--record needs a window to play in";
  if (o.headless && !o.screenshots.empty()) return "--headless draws nothing to take a screenshot of";
  if (!o.campaign.empty()) {
    if (!o.autoplay.empty()) return "--campaign plays every battle itself, not with --autoplay";
    if (!o.script.empty() || !o.record.empty())
      return "--campaign gives all the input itself, not --script or --record";
    if (o.startScreen >= 0) return "--campaign starts at the first screen, not --start";
    if (o.profileSlot > 0) return "--campaign starts from a new profile, not --profile";
  }
  if ((AutoStrategyPlans(o.autoplay) || AutoStrategyPlans(o.campaign)) && !o.headless)
    return "the planner rehearses in copies of a headless run: add --headless";
  return "";
}

// Exact, linear match against the static table, so "--seed=5" is an unknown option.
const OptionRow* FindOption(const std::string& name) {
  for (const OptionRow& row : kOptions) {
    if (name == row.name) return &row;
  }
  return nullptr;
}

// Frames named by the options that a run limited to --frames never reaches.
bool CheckFramesReachable(const DriverOptions& o, const std::vector<ScriptEvent>& events,
                          std::string* error) {
  // A negative frame count means no --frames limit, so nothing can lie past it.
  if (o.frames < 0) return true;
  // With --frames 100 the suffix reads " is past the last frame (99, from --frames 100)".
  const std::string limit = " is past the last frame (" + std::to_string(o.frames - 1) +
                            ", from --frames " + std::to_string(o.frames) + ")";
  for (const DriverOptions::Shot& shot : o.screenshots) {
    // Frames run 0..frames-1, so a shot at frame 100 under --frames 100 is refused.
    if (shot.frame >= o.frames) {
      *error = "screenshot frame " + std::to_string(shot.frame) + limit;
      return false;
    }
  }
  // With --frames 100, "99 click" passes although its release sits at frame 100. Any release of
  // key 1 is exempt, even one written as its own line, and any other event at frame 100 fails.
  for (const ScriptEvent& e : events) {
    // A click's release lands one frame after its press; the press counts.
    if (e.frame >= o.frames && !(e.kind == ScriptEvent::KEY && e.a == 1 && e.b == 0)) {
      *error = "script event at frame " + std::to_string(e.frame) + limit;
      return false;
    }
  }
  return true;
}

bool LoadScript(const std::string& path, std::vector<ScriptEvent>* events, ScriptHeader* header,
                std::string* error) {
  // A directory gets its own message here rather than whatever the stream would make of it.
  struct stat st;
  if (stat(path.c_str(), &st) != 0) {
    *error = "cannot read the script " + path + ": " + std::strerror(errno);
    return false;
  }
  if (S_ISDIR(st.st_mode)) {
    *error = "cannot read the script " + path + ": it is a directory";
    return false;
  }
  std::ifstream in(path);
  if (!in) {
    *error = "cannot read the script " + path + ": " + std::strerror(errno);
    return false;
  }
  // The parse error reads "script line N: ..."; the path goes in front.
  if (!ParseScript(in, events, error)) {
    *error = path + ": " + *error;
    return false;
  }
  // The parse read to the end and left eof set; without the clear, the seek and the header read
  // would fail and find no header.
  in.clear();
  in.seekg(0);
  *header = ReadScriptHeader(in);
  return true;
}

// --- The run ---------------------------------------------------------------

struct DriverState {
  DriverOptions options;
  std::vector<ScriptEvent> events;
  ScriptHeader header;
  // Set only through TestDriverRequestClose; the headless loop ends on it.
  bool closeRequested = false;
  // The first event not yet handed over; events are in frame order, so one forward index is
  // enough.
  size_t nextEvent = 0;
  // The frame under way, counted from 0; it moves on only at the end of TestDriverBeforeFrameEnd.
  long frame = 0;
  // Starts outside the ids Trace accepts, so the first screen entered is always printed.
  uint32_t tracedScreen = 0xFFFFFFFFu;
  // Any entry makes TestDriverStop return 1.
  std::vector<std::string> failures;
  // Makes a second TestDriverStop return the status without stopping or printing again.
  bool stopped = false;
};
// Reset by each TestDriverStart.
DriverState sDriver;

void TakeScreenshots(DriverState& d) {
  for (const DriverOptions::Shot& shot : d.options.screenshots) {
    // Skips shots of other frames and shots whose save succeeded; only a failed save falls
    // through.
    if (shot.frame != d.frame || QNGfxSaveScreenshot(shot.path.c_str())) continue;
    const std::string why = "screenshot " + shot.path + " of frame " + std::to_string(shot.frame) +
                            " could not be written";
    // Printed now and kept as well; TestDriverStop recognises these by their wording and does not
    // print them twice.
    std::fprintf(stderr, "vexmire: %s\n", why.c_str());
    d.failures.push_back(why);
  }
}

void Trace(DriverState& d) {
  if (d.options.traceInput) {
    // Only a change of screen prints.
    if (gQNGameStateCurr < SCREEN_COUNT && gQNGameStateCurr != d.tracedScreen) {
      d.tracedScreen = gQNGameStateCurr;
      std::printf("Frame %ld: screen %s\n", d.frame, ScreenName(gQNGameStateCurr));
    }
    // Keys 1..255, each checked for both edges within the same frame.
    for (u32 key = 1; key < 256; ++key) {
      if (QNInputCheckTriggered(key)) std::printf("Frame %ld: key %u down\n", d.frame, key);
      if (QNInputCheckReleased(key)) std::printf("Frame %ld: key %u up\n", d.frame, key);
    }
  }
  // Every 30 prints frames 0, 30, 60 and so on; nothing prints while gCursor is null.
  if (d.options.traceCursorEvery > 0 && d.frame % d.options.traceCursorEvery == 0 && gCursor)
    std::printf("Frame %ld: cursor %g %g\n", d.frame, gCursor->x, gCursor->y);
}

void HandOverEvents(DriverState& d) {
  // Everything due by this frame goes out at once: three events at frame 5 are all handed over at
  // the end of frame 5.
  while (d.nextEvent < d.events.size() && d.events[d.nextEvent].frame <= d.frame) {
    const ScriptEvent& e = d.events[d.nextEvent++];
    switch (e.kind) {
      case ScriptEvent::KEY: QNInputScriptKey(static_cast<u8>(e.a), e.b); break;
      case ScriptEvent::MOUSE: QNInputScriptMouse(e.a, e.b); break;
      // A scripted close takes the same path as the end of --frames.
      case ScriptEvent::CLOSE: TestDriverRequestClose(); break;
      case ScriptEvent::PAD_BUTTON: QNInputScriptPadButton(e.a, e.b); break;
      case ScriptEvent::PAD_AXIS: QNInputScriptPadAxis(e.a, e.b); break;
      case ScriptEvent::PAD_ATTACH: QNInputScriptPadAttach(); break;
      case ScriptEvent::PAD_DETACH: QNInputScriptPadDetach(); break;
    }
  }
}

}  // namespace

// Fills a local copy and writes *out only on success, so a failed parse leaves the caller's
// options untouched.
bool ParseDriverOptions(int argc, char** argv, DriverOptions* out, std::string* error) {
  DriverOptions o;
  // Questions about the program are answered whatever else is asked.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) o.help = true;
    if (std::strcmp(argv[i], "--version") == 0) o.version = true;
  }
  // Help or version returns before any other check, so "--help --bogus" succeeds.
  if (o.help || o.version) {
    *out = o;
    return true;
  }
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const OptionRow* row = FindOption(arg);
    if (!row) {
      *error = "unknown option " + arg;
      return false;
    }
    std::string value;
    if (row->value) {
      if (i + 1 >= argc) {
        *error = arg + " needs " + row->value;
        return false;
      }
      // The next argument is taken as it stands, so "--seed --frames" reads "--frames" as the seed
      // and fails.
      value = argv[++i];
    }
    // Only rows with a value can fail, so row->value is never null in this message.
    if (!row->apply(value, &o)) {
      *error = arg + " needs " + row->value + ", not '" + value + "'";
      return false;
    }
    // Any option marks the run active; TestDriverStop prints "Frames run" only then.
    o.active = true;
  }
  *error = Conflicts(o);
  if (!error->empty()) return false;
  // Applied after the conflict checks; --headless has already set fixedStep in its own row.
  if (!o.record.empty()) o.fixedStep = true;
  *out = o;
  return true;
}

bool TestDriverStart(const DriverOptions& options, std::string* error) {
  // A fresh state, so nothing from an earlier start carries over.
  sDriver = DriverState();
  sDriver.options = options;
  DriverOptions& o = sDriver.options;
  // The events must be loaded before CheckFramesReachable can test them, and the log opens only
  // after both pass.
  if (!o.script.empty() && !LoadScript(o.script, &sDriver.events, &sDriver.header, error))
    return false;
  if (!CheckFramesReachable(o, sDriver.events, error)) return false;
  if (!o.log.empty() && !StartConsoleLog(o.log, error)) return false;
  // A replayed recording plays on the recording's seed unless told otherwise.
  if (!o.hasSeed && sDriver.header.hasSeed) {
    o.hasSeed = true;
    o.seed = sDriver.header.seed;
  }
  if (!o.record.empty()) {
    if (!o.hasSeed) {
      o.hasSeed = true;
      // A wall-clock seed masked to 31 bits; the recorder writes it into the header, and a replay
      // picks it up there.
      o.seed = static_cast<uint32_t>(
          std::chrono::system_clock::now().time_since_epoch().count() & 0x7FFFFFFF);
    }
    if (!StartInputRecorder(o.record, o.seed, error)) return false;
  }
  gFrameTimes.enabled = o.frameTimes;
  // 60 steps to the second, matching the 1/60 s the recorder paces.
  if (o.fixedStep) QNTimeSetFixedStep(60);
  // A scripted run takes its input from the script alone, so the same
  // script gives the same run whatever the display's pointer does.
  if (!o.script.empty() || !o.autoplay.empty() || !o.campaign.empty() || o.headless)
    QNInputSetScriptedOnly(1);
  // Nor does the focus pause a run that is replayed or recorded for replay:
  // a replay could not see the focus the recording lost.
  if (!o.script.empty() || !o.record.empty() || !o.autoplay.empty() || !o.campaign.empty())
    QNSysFollowFocus(0);
  if (!o.autoplay.empty()) StartAutoPlayer(o.autoplay);
  if (!o.campaign.empty()) {
    // The campaign needs the player in every battle, not just one.
    StartAutoPlayer(o.campaign, AutoPlayerRun::kEveryBattle);
    StartCampaign(o.campaign, static_cast<int>(o.campaignUntil));
  }
  return true;
}

// The order matters: the screenshot shows the frame before its events are handed over, the trace
// sees this frame's keys, the recorder's pacing closes the frame, and a crash at frame N comes
// before the counter moves on.
void TestDriverBeforeFrameEnd() {
  DriverState& d = sDriver;
  if (TestDriverDrawsFrame()) TakeScreenshots(d);
  Trace(d);
  HandOverEvents(d);
  // The players say when they are done; the driver ends the run.
  if (AutoPlayerFrameEnd(d.frame)) TestDriverRequestClose();
  if (CampaignFrameEnd(d.frame)) TestDriverRequestClose();
  InputRecorderFrameEnd(d.frame);
  if (d.frame == d.options.crashAtFrame) CrashOnPurpose();
  ++d.frame;
  // With --frames 100 the counter reaches 100 after frame 99, and the close is requested then.
  if (d.options.frames > 0 && d.frame == d.options.frames) TestDriverRequestClose();
}

long TestDriverFrame() { return sDriver.frame; }

bool TestDriverTracesInput() { return sDriver.options.traceInput; }

// The seed comes from --seed, from a replayed recording's header, or from the clock when
// recording.
bool TestDriverSeed(uint32_t* seed) {
  if (!sDriver.options.hasSeed) return false;
  *seed = sDriver.options.seed;
  return true;
}

// Puts the pointer where the recording saw it at start-up, so a replay begins from the same place.
void TestDriverSystemStarted() {
  if (sDriver.header.hasCursor)
    QNInputPlaceCursor(sDriver.header.cursorX, sDriver.header.cursorY);
}

// Headless never draws; with a window, every frame draws unless --draw-only-screenshots limits
// drawing to the frames listed in the shots.
bool TestDriverDrawsFrame() {
  const DriverOptions& o = sDriver.options;
  if (o.headless) return false;
  if (!o.drawOnlyScreenshots) return true;
  for (const DriverOptions::Shot& shot : o.screenshots) {
    if (shot.frame == sDriver.frame) return true;
  }
  return false;
}

// The flag serves the headless loop; the engine request serves the windowed one.
void TestDriverRequestClose() {
  sDriver.closeRequested = true;
  QNSysRequestClose();
}

bool TestDriverCloseRequested() { return sDriver.closeRequested; }

int TestDriverStop() {
  DriverState& d = sDriver;
  // A repeat call only recomputes the status.
  if (d.stopped) return d.failures.empty() ? 0 : 1;
  d.stopped = true;
  StopCampaign(d.frame);
  StopAutoPlayer();
  // The recorder writes its close at frame d.frame - 1, the last frame that ran.
  StopInputRecorder(d.frame);
  if (d.options.active) std::printf("Frames run: %ld\n", d.frame);
  std::fflush(stdout);
  // A run that ended after 50 frames never reached frames 50 and on, so their shots count as
  // failures.
  for (const DriverOptions::Shot& shot : d.options.screenshots) {
    if (shot.frame >= d.frame)
      d.failures.push_back("screenshot " + shot.path + " of frame " + std::to_string(shot.frame) +
                           " not taken: the run ended after " + std::to_string(d.frame) +
                           " frames");
  }
  // Only the failures not yet printed reach stderr here.
  for (const std::string& why : d.failures) {
    // Screenshot write failures were reported as they happened.
    if (why.find("could not be written") == std::string::npos)
      std::fprintf(stderr, "vexmire: %s\n", why.c_str());
  }
  if (!d.failures.empty())
    std::fprintf(stderr, "vexmire: the run could not do everything it was asked\n");
  std::fflush(stderr);
  return d.failures.empty() ? 0 : 1;
}
