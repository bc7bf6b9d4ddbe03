// Test driver: command-line options and the input script format.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "framework/TestDriver.h"

namespace {

bool Parse(std::vector<std::string> args, DriverOptions* o, std::string* error) {
  args.insert(args.begin(), "vexmire");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(&a[0]);
  return ParseDriverOptions(static_cast<int>(argv.size()), argv.data(), o, error);
}

TEST(DriverOptions, NoArgumentsMeansTheNormalGame) {
  DriverOptions o;
  std::string error;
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

  const std::vector<std::vector<std::string>> bad = {
      {"--seed"},        {"--seed", "x"},       {"--seed", "-1"},    {"--frames", "0"},
      {"--frames", "5x"}, {"--screenshot", "a.png"}, {"--screenshot", "3:"},
      {"--script"},      {"--full-screen"},     {"--start", "21"},   {"--start"},
  };
  for (const auto& args : bad) {
    error.clear();
    EXPECT_FALSE(Parse(args, &o, &error)) << args[0];
    EXPECT_FALSE(error.empty());
  }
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

TEST(DriverScript, BadLinesAreReportedWithTheirNumber) {
  const char* bad[] = {"x key 1 down", "5 key 256 down", "5 key 65 pressed", "5 mouse 3",
                       "5 jump",       "-1 click",       "5 click now",     "5"};
  for (const char* line : bad) {
    std::istringstream in(std::string("1 click\n") + line + "\n");
    std::vector<ScriptEvent> events;
    std::string error;
    EXPECT_FALSE(ParseScript(in, &events, &error)) << line;
    EXPECT_EQ(error.rfind("script line 2:", 0), 0u) << error;
  }
}

}  // namespace
