// Test driver: command-line options and the input script format.
#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/DriverOptionCases.h"
#include "devtools/TestDriver.h"

namespace {

// Puts a program name in front, where argv[0] goes, and hands over writable pointers into the
// local copy of args, which lives until the call returns.
bool Parse(std::vector<std::string> args, DriverOptions* o, std::string* error) {
  args.insert(args.begin(), "vexmire");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(&a[0]);
  return ParseDriverOptions(static_cast<int>(argv.size()), argv.data(), o, error);
}

TEST(DriverOptions, NoArgumentsMeansTheNormalGame) {
  DriverOptions o;
  std::string error;
  // With no arguments, active stays false and frames is -1, and the test treats that as the normal
  // game.
  ASSERT_TRUE(Parse({}, &o, &error));
  EXPECT_FALSE(o.active);
  EXPECT_FALSE(o.windowed);
  EXPECT_FALSE(o.fixedStep);
  EXPECT_FALSE(o.hasSeed);
  EXPECT_EQ(o.frames, -1);
}

TEST(DriverOptions, AllOptionsAndTheirErrors) {
  DriverOptions o;
  std::string error;
  // A screenshot spec splits at its first colon only: "120:dir/b:c.png" gives frame 120 and the
  // path "dir/b:c.png".
  ASSERT_TRUE(Parse({"--windowed", "--fixed-step", "--seed", "42", "--frames", "300", "--script",
                     "in.txt", "--screenshot", "0:a.png", "--screenshot", "120:dir/b:c.png",
                     "--log", "out.txt", "--start", "13"},
                    &o, &error))
      << error;
  EXPECT_TRUE(o.active && o.windowed && o.fixedStep && o.hasSeed);
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.frames, 300);
  EXPECT_EQ(o.script, "in.txt");
  EXPECT_EQ(o.log, "out.txt");
  ASSERT_EQ(o.screenshots.size(), 2u);
  EXPECT_EQ(o.screenshots[1].frame, 120);
  EXPECT_EQ(o.screenshots[1].path, "dir/b:c.png");
  EXPECT_EQ(o.startScreen, 13);

  // Each row must fail with a non-empty error. The rows cover a missing value, signs, spaces,
  // trailing characters, an empty path after the colon, a start of 21, frames past 100000000, and
  // a trace interval of 0.
  const std::vector<std::vector<std::string>> bad = {
      {"--seed"},        {"--seed", "x"},       {"--seed", "-1"},    {"--frames", "0"},
      {"--frames", "5x"}, {"--screenshot", "a.png"}, {"--screenshot", "3:"},
      {"--script"},      {"--full-screen"},     {"--start", "21"},   {"--start"},
      {"--frames", "09x"}, {"--frames", "+5"},    {"--frames", " 5"},  {"--frames", "0x"},
      {"--frames", "100000001"}, {"--frames", "99999999999999999999"},
      {"--screenshot", "-0x1:a.png"}, {"--trace-cursor", "0"},
  };
  for (const auto& args : bad) {
    // The error is cleared on each pass, so a message left from the previous row cannot hide an
    // empty one.
    error.clear();
    EXPECT_FALSE(Parse(args, &o, &error)) << args[0];
    EXPECT_FALSE(error.empty());
  }
}

// Every numeric option at the edges of its range (the same table runs in
// the browser build, where a long is 32 bits).
TEST(DriverOptions, RangesHoldAtTheirEdges) {
  // One ADD_FAILURE per case that disagrees with the table, so every wrong case shows up in a
  // single run.
  for (const std::string& failure : DriverOptionCaseFailures()) ADD_FAILURE() << failure;
}

// Recording, the autoplayer and the draw-skipping runs: what they imply
// and what they cannot be combined with.
TEST(DriverOptions, PlayModesAndTheirConflicts) {
  DriverOptions o;
  std::string error;
  // --record turns on fixedStep without being asked to; --headless does the same below.
  ASSERT_TRUE(Parse({"--record", "r.txt", "--windowed", "--profile", "2"}, &o, &error)) << error;
  EXPECT_EQ(o.record, "r.txt");
  EXPECT_TRUE(o.fixedStep) << "a recording plays on the fixed step";
  EXPECT_EQ(o.profileSlot, 2);
  ASSERT_TRUE(Parse({"--headless", "--autoplay", "aggressive", "--start", "3"}, &o, &error)) << error;
  EXPECT_TRUE(o.headless && o.fixedStep);
  EXPECT_EQ(o.autoplay, "aggressive");
  ASSERT_TRUE(Parse({"--draw-only-screenshots", "--screenshot", "5:a.png"}, &o, &error)) << error;
  EXPECT_TRUE(o.drawOnlyScreenshots && !o.headless);
  ASSERT_TRUE(Parse({"--campaign", "balanced", "--campaign-until", "2"}, &o, &error)) << error;
  EXPECT_EQ(o.campaign, "balanced");
  EXPECT_EQ(o.campaignUntil, 2);
  ASSERT_TRUE(Parse({"--headless", "--campaign", "planner"}, &o, &error)) << error;
  // Without --campaign-until, the campaign runs to 10; a value of 11 is refused below.
  EXPECT_EQ(o.campaignUntil, 10) << "the whole game unless told";

  // Refused rows: an unknown play mode, profile slots 0 and 4, a recording together with a script,
  // autoplay or headless, headless together with screenshots, and a campaign together with
  // anything that would set its start, profile or inputs. A planner campaign or a planner autoplay
  // without --headless is refused too.
  const std::vector<std::vector<std::string>> bad = {
      {"--autoplay", "random"},          {"--autoplay"},
      {"--profile", "0"},                {"--profile", "4"},
      {"--record"},                      {"--record", "r.txt", "--script", "s.txt"},
      {"--record", "r.txt", "--autoplay", "balanced"},
      {"--record", "r.txt", "--headless"},
      {"--headless", "--screenshot", "5:a.png"},
      // The campaign starts from a new profile on the first screen and
      // gives every input itself.
      {"--campaign", "random"},
      {"--campaign", "balanced", "--campaign-until", "11"},
      {"--campaign", "balanced", "--start", "3"},
      {"--campaign", "balanced", "--profile", "1"},
      {"--campaign", "balanced", "--autoplay", "balanced"},
      {"--campaign", "balanced", "--script", "s.txt"},
      // The planner forks copies of the run, which a window cannot share.
      {"--campaign", "planner"},
      {"--autoplay", "planner", "--start", "2"},
  };
  for (const auto& args : bad) {
    error.clear();
    // args.size() tells apart the rows that begin with the same option.
    EXPECT_FALSE(Parse(args, &o, &error)) << args[0] << " " << args.size();
    EXPECT_FALSE(error.empty());
  }
}

// Numbers are decimal, hexadecimal only after 0x: a leading zero is not
// octal.
TEST(DriverOptions, NumbersAreDecimalOrHex) {
  DriverOptions o;
  std::string error;
  // Leading zeros stay decimal (0100 is 100, 09 is 9, 010 is 10), and 0x marks hex (0x0D is 13,
  // 0x10 is 16).
  ASSERT_TRUE(Parse({"--frames", "0100", "--seed", "09", "--start", "0x0D", "--screenshot",
                     "010:a.png", "--trace-cursor", "0x10"},
                    &o, &error))
      << error;
  EXPECT_EQ(o.frames, 100);
  EXPECT_EQ(o.seed, 9u);
  EXPECT_EQ(o.startScreen, 13);
  EXPECT_EQ(o.screenshots[0].frame, 10);
  EXPECT_EQ(o.traceCursorEvery, 16);
}

TEST(DriverOptions, HelpAnywhereWinsAndUnknownOptionsNameThemselves) {
  // help is set wherever --help or -h appears, even after an unknown option or a bad value, and
  // parsing still succeeds.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--help"}, {"--windowed", "--help"}, {"--frames", "0", "-h"}, {"--bogus", "--help"}}) {
    DriverOptions o;
    std::string error;
    EXPECT_TRUE(Parse(args, &o, &error)) << args.size();
    EXPECT_TRUE(o.help);
  }
  DriverOptions o;
  std::string error;
  // --version wins over the bad --frames value in the same way, and it does not set help.
  EXPECT_TRUE(Parse({"--frames", "x", "--version"}, &o, &error));
  EXPECT_TRUE(o.version);
  EXPECT_FALSE(o.help);
  EXPECT_FALSE(Parse({"--windowed", "--bogus"}, &o, &error));
  // Without help, an unknown option makes parsing fail, and the error names that option exactly.
  EXPECT_EQ(error, "unknown option --bogus");
}

// A run must be able to reach every frame it is asked about, and a script
// must be a readable file.
TEST(DriverStart, RefusesWhatTheRunCannotDo) {
  namespace fs = std::filesystem;
  // The process id in the folder name keeps runs of this test in separate processes apart.
  const fs::path dir = fs::temp_directory_path() / ("vexmire_driver_" + std::to_string(getpid()));
  fs::create_directories(dir);
  // late.txt has an event at frame 10, which a 10-frame run never reaches; ok.txt stops at frame
  // 9.
  std::ofstream(dir / "late.txt") << "5 click\n10 key 27 down\n";
  std::ofstream(dir / "ok.txt") << "5 click\n9 close\n";
  struct Case {
    const char* name;
    std::vector<std::string> args;
    const char* error;  // null: accepted
  } cases[] = {
      {"screenshot past the end", {"--frames", "10", "--screenshot", "10:x.png"}, "screenshot frame 10 is past"},
      {"event past the end", {"--frames", "10", "--script", (dir / "late.txt").string()}, "script event at frame 10 is past"},
      {"script is a directory", {"--script", dir.string()}, "it is a directory"},
      {"missing script", {"--script", (dir / "none.txt").string()}, "cannot read the script"},
      {"within the limit", {"--frames", "10", "--screenshot", "9:x.png", "--script", (dir / "ok.txt").string()}, nullptr},
  };
  for (const Case& c : cases) {
    DriverOptions o;
    std::string error;
    ASSERT_TRUE(Parse(c.args, &o, &error)) << c.name << ": " << error;
    // Parsing accepts every case, so only TestDriverStart decides. With --frames 10 the last frame
    // that can be reached is 9: frame 10 for a screenshot or an event is refused, and frame 9
    // passes. The expected text only has to appear somewhere in the error.
    const bool ok = TestDriverStart(o, &error);
    EXPECT_EQ(ok, c.error == nullptr) << c.name;
    if (c.error) EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
  }
  fs::remove_all(dir);
}

// A replayed recording plays on the seed in its header unless --seed says
// otherwise.
TEST(DriverStart, ScriptSeedUnlessOneIsGiven) {
  namespace fs = std::filesystem;
  const fs::path file = fs::temp_directory_path() / ("vexmire_seed_" + std::to_string(getpid()));
  // The header gives seed 1234 and a start cursor; the lines after it are ordinary key events.
  std::ofstream(file) << "# seed 1234\n# cursor 700 200\n5 key 49 down\n6 key 49 up\n";
  struct Case {
    std::vector<std::string> args;
    uint32_t seed;
  } cases[] = {{{"--script", file.string()}, 1234u},
               {{"--script", file.string(), "--seed", "9"}, 9u}};
  for (const Case& c : cases) {
    DriverOptions o;
    std::string error;
    ASSERT_TRUE(Parse(c.args, &o, &error)) << error;
    ASSERT_TRUE(TestDriverStart(o, &error)) << error;
    uint32_t seed = 0;
    // The seed is read only after TestDriverStart has run; it comes from the header unless --seed
    // was given.
    ASSERT_TRUE(TestDriverSeed(&seed));
    EXPECT_EQ(seed, c.seed);
  }
  fs::remove(file);
}

TEST(DriverScript, HeaderOfARecording) {
  std::istringstream in(
      "# Vexmire! recording\n# seed 0x10\n#cursor 1 2\n# cursor -5 300\n"
      "3 mouse 1 1 # seed 77 (not a header line)\n# seed x\n");
  // 0x10 reads as 16. Neither the "# seed 77" that follows an event on its line nor the unreadable
  // "# seed x" changes it. The cursor comes from the later "# cursor -5 300" line, so negative
  // values are kept.
  const ScriptHeader h = ReadScriptHeader(in);
  EXPECT_TRUE(h.hasSeed);
  EXPECT_EQ(h.seed, 16u);
  EXPECT_TRUE(h.hasCursor);
  EXPECT_EQ(h.cursorX, -5);
  EXPECT_EQ(h.cursorY, 300);
  std::istringstream widest("# seed 4294967295\n");
  EXPECT_EQ(ReadScriptHeader(widest).seed, 4294967295u);
  std::istringstream none("1 click\n# a comment\n");
  const ScriptHeader empty = ReadScriptHeader(none);
  EXPECT_FALSE(empty.hasSeed || empty.hasCursor);
}

TEST(DriverScript, EventsInFrameOrder) {
  std::istringstream in(
      "# skip the splash\n"
      "120 key 27 down\n"
      "\n"
      "121 key 0x1B up   # Escape\n"
      "200 mouse 600 -5\n"
      "30 click\n"
      "300 close\n");
  std::vector<ScriptEvent> events;
  std::string error;
  // Events come out sorted by frame even though "30 click" is written after 200. A click becomes
  // key 1 down at its frame and key 1 up at the next frame, blank and comment lines give no event,
  // and 0x1B is key 27.
  ASSERT_TRUE(ParseScript(in, &events, &error)) << error;
  struct Want {
    long frame;
    ScriptEvent::Kind kind;
    int a, b;
  } want[] = {
      {30, ScriptEvent::KEY, 1, 1},   {31, ScriptEvent::KEY, 1, 0},
      {120, ScriptEvent::KEY, 27, 1}, {121, ScriptEvent::KEY, 27, 0},
      {200, ScriptEvent::MOUSE, 600, -5}, {300, ScriptEvent::CLOSE, 0, 0},
  };
  ASSERT_EQ(events.size(), std::size(want));
  for (size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(events[i].frame, want[i].frame) << i;
    EXPECT_EQ(events[i].kind, want[i].kind) << i;
    EXPECT_EQ(events[i].a, want[i].a) << i;
    EXPECT_EQ(events[i].b, want[i].b) << i;
  }
}

TEST(DriverScript, PadEventsByGameControllerNames) {
  std::istringstream in(
      "10 pad a down\n"
      "11 pad a up\n"
      "12 pad dpright down\n"
      "13 pad leftx -32768\n"
      "14 pad triggerright 32767\n"
      "15 pad rightshoulder up\n"
      "5 pad attach\n"
      "20 pad detach\n");
  std::vector<ScriptEvent> events;
  std::string error;
  // Pad buttons and axes are named and stored as numbers: a is button 0, dpright 14 and
  // rightshoulder 10; leftx is axis 0 and triggerright is axis 5. The attach at frame 5 sorts
  // first.
  ASSERT_TRUE(ParseScript(in, &events, &error)) << error;
  struct Want {
    long frame;
    ScriptEvent::Kind kind;
    int a, b;
  } want[] = {
      {5, ScriptEvent::PAD_ATTACH, 0, 0},    {10, ScriptEvent::PAD_BUTTON, 0, 1},
      {11, ScriptEvent::PAD_BUTTON, 0, 0},   {12, ScriptEvent::PAD_BUTTON, 14, 1},
      {13, ScriptEvent::PAD_AXIS, 0, -32768}, {14, ScriptEvent::PAD_AXIS, 5, 32767},
      {15, ScriptEvent::PAD_BUTTON, 10, 0},  {20, ScriptEvent::PAD_DETACH, 0, 0},
  };
  ASSERT_EQ(events.size(), std::size(want));
  for (size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(events[i].frame, want[i].frame) << i;
    EXPECT_EQ(events[i].kind, want[i].kind) << i;
    EXPECT_EQ(events[i].a, want[i].a) << i;
    EXPECT_EQ(events[i].b, want[i].b) << i;
  }
}

TEST(DriverScript, NumbersWithLeadingZerosAreDecimal) {
  // Numbers with leading zeros read as decimal: 0300 is 300, 027 is 27, -010 is -10 and 007 is 7.
  // Sorted by frame, the mouse line comes first and the 0300 line last.
  std::istringstream in("0300 key 027 down\n0x10 key 0x1b up\n0 mouse -010 007\n");
  std::vector<ScriptEvent> events;
  std::string error;
  ASSERT_TRUE(ParseScript(in, &events, &error)) << error;
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].frame, 0);
  EXPECT_EQ(events[0].a, -10);
  EXPECT_EQ(events[0].b, 7);
  EXPECT_EQ(events[1].frame, 16);
  EXPECT_EQ(events[1].a, 27);
  EXPECT_EQ(events[2].frame, 300);
  EXPECT_EQ(events[2].a, 27);
}

// A script is read only so far: a file without line feeds (/dev/zero) or
// one that never ends is refused once it passes the bounds, not read on.
TEST(DriverScript, OverlongLinesAndEndlessScriptsAreRefused) {
  // Comment lines near the bound, without end.
  struct Endless : std::streambuf {
    // Every refill hands out the same comment line of kMaxScriptLine characters (4096, as the
    // expected errors state), so the stream never ends and no line goes over the line limit; only
    // the total size bound can stop the parse.
    std::string line = "#" + std::string(kMaxScriptLine - 1, ' ') + "\n";
    int_type underflow() override {
      setg(&line[0], &line[0], &line[0] + line.size());
      // Returns the first character without moving past it, as underflow must.
      return traits_type::to_int_type(line[0]);
    }
  };
  // longLine has 7 + kMaxScriptLine characters before its line feed, so it is past the bound.
  const std::string longLine = "1 click" + std::string(kMaxScriptLine, ' ') + "\n";
  // /dev/zero has no line feeds, so its first line already goes past the bound.
  std::ifstream zeros("/dev/zero", std::ios::binary);
  std::istringstream overlong("2 click\n" + longLine);
  Endless endless;
  std::istream forever(&endless);
  const struct {
    const char* name;
    std::istream* in;
    const char* error;
  } cases[] = {
      {"/dev/zero", &zeros, "script line 1 is longer than 4096 characters"},
      {"a long second line", &overlong, "script line 2 is longer than 4096 characters"},
      {"an endless script", &forever, "the script is larger than 64 MB"},
  };
  for (const auto& c : cases) {
    std::vector<ScriptEvent> events;
    std::string error;
    EXPECT_FALSE(ParseScript(*c.in, &events, &error)) << c.name;
    EXPECT_EQ(error, c.error) << c.name;
  }
  // Right at the bound is still a line.
  std::istringstream atBound("1 click" + std::string(kMaxScriptLine - 7, ' ') + "\n");
  std::vector<ScriptEvent> events;
  std::string error;
  EXPECT_TRUE(ParseScript(atBound, &events, &error)) << error;
}

TEST(DriverScript, BadLinesAreReportedWithTheirNumber) {
  // The bad lines include key 256 and key 0400 (400, since leading zeros are decimal), which fall
  // outside a byte, pad axis values past -32768..32767, a frame past 100000000, a pad button in
  // upper case, and extra words after a complete event.
  const char* bad[] = {"x key 1 down", "5 key 256 down", "5 key 65 pressed", "5 mouse 3",
                       "5 jump",       "-1 click",       "5 click now",     "5",
                       "9x click",     "5 key 0400 up",  "9223372036854775807 click",
                       "100000001 click", "5 mouse 1 99999999999", "0x 5 close",
                       "5 pad", "5 pad z down", "5 pad a pressed", "5 pad a", "5 pad leftx 32768",
                       "5 pad lefty -32769", "5 pad leftx down", "5 pad attach now", "5 pad A down"};
  for (const char* line : bad) {
    std::istringstream in(std::string("1 click\n") + line + "\n");
    std::vector<ScriptEvent> events;
    std::string error;
    EXPECT_FALSE(ParseScript(in, &events, &error)) << line;
    EXPECT_EQ(error.rfind("script line 2:", 0), 0u) << error;
  }
}

}  // namespace
