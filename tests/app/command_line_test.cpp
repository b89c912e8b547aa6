// The "-novsync" switch: a case-sensitive substring of any argument.
#include <gtest/gtest.h>

#include <vector>

#include "engine/app/shell.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace command_line_test {
namespace {

TEST(CommandLine, NoVsyncIsAPlainCaseSensitiveSubstring) {
  struct Case {
    std::vector<const char*> args;
    bool expected;
  };
  const Case cases[] = {
      {{"GorevanePlus"}, false},
      {{"GorevanePlus", "-novsync"}, true},
      {{"GorevanePlus", "x-novsyncy"}, true},          // letters before and after do not matter
      {{"GorevanePlus", "--novsync"}, true},
      {{"GorevanePlus", "-other", "abc-novsync"}, true},  // any argument, not only the first
      {{"GorevanePlus", "-NOVSYNC"}, false},           // upper case does not match
      {{"GorevanePlus", "-NoVsync"}, false},
      {{"GorevanePlus", "novsync"}, false},            // the dash is part of the text
      {{"GorevanePlus", "-novsyn"}, false},
      {{"/games/-novsync/GorevanePlus"}, true},        // the program's own path is an argument too
      {{}, false},
  };
  for (const Case& c : cases) {
    std::vector<char*> argv;
    for (const char* a : c.args) argv.push_back(const_cast<char*>(a));
    EXPECT_EQ(CommandLineHasNoVsync(static_cast<int>(argv.size()), argv.data()), c.expected)
        << (c.args.size() > 1 ? c.args[1] : (c.args.empty() ? "(none)" : c.args[0]));
  }
}

TEST(FramePacing, LimiterRunsWhenVsyncDoesNotHoldTheLoopToSixty) {
  struct Case {
    int refreshRate;
    double frameSeconds;
    bool limit;
  };
  const Case cases[] = {
      {60, 1.0 / 60.0, false},   // vsync at 60 Hz paces the loop
      {59, 1.0 / 59.0, false},
      {0, 1.0 / 60.0, false},    // refresh rate unknown, present waits
      {60, 0.002, true},         // vsync ignored by the driver
      {0, 0.0, true},            // nothing measured yet
      {75, 1.0 / 75.0, true},    // faster displays
      {144, 1.0 / 144.0, true},
      {144, 1.0 / 60.0, true},
      {30, 1.0 / 30.0, false},   // slower than 60: nothing to hold back
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShouldLimitFrameRate(c.refreshRate, c.frameSeconds), c.limit) << c.refreshRate << " " << c.frameSeconds;
  }
}

}  // namespace
}  // namespace command_line_test
