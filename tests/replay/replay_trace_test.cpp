// The trace reader: every event a trace may hold is read into what the player
// posts, and every kind of bad line is refused with its line number.
#include <gtest/gtest.h>

#include <string>

#include "platform/pad.h"
#include "tests/app/trip_script.h"
#include "tests/replay/replay_trace.h"

namespace replay_trace_test {
namespace {

using replay::Op;

// One text holds the different forms an event can take, and the events must come out in the order
// of the lines.
TEST(ReplayTraceTest, EveryEventIsReadWithItsFrameAndLine) {
  const std::string text =
      "# a comment, then a blank line\n"
      "\n"
      "0 expect state 1\n"
      "3 key enter down\n"
      "3 key f2 up\n"
      "4 key 0x41 down\r\n"
      "4 key s up\n"
      "4 key 7 down\n"
      "5 move 0.25 1\n"
      "6 button left down\n"
      "7 pad start down\n"
      "7 pad lb up\n"
      "8 expect money -40\n"
      "9 shot road_1\n"
      "10 beat-stage lab\n"
      "12 close\n"
      "12 save shop-stop\n";
  replay::Trace trace;
  std::string error;
  ASSERT_TRUE(replay::ParseTrace(text, trace, error)) << error;
  // 17 lines less the comment and the blank one leave 15 events. This must hold before the loop,
  // which uses the same index for the events and for want.
  ASSERT_EQ(trace.events.size(), 15u);
  // A code of 0 or a down of false is also the default of a field the event does not use, so these
  // rows check that nothing stray was written, as with the move. f2 is expected as 0x71, and 0x41
  // as the same code as 'A'. The key written 7 must be the digit's key '7', not virtual key 7.
  const struct {
    int line, frame;
    Op op;
    int code;
    bool down;
  } want[] = {
      {3, 0, Op::ExpectState, 1, false},   {4, 3, Op::Key, 13, true},
      {5, 3, Op::Key, 0x71, false},        {6, 4, Op::Key, 'A', true},
      {7, 4, Op::Key, 'S', false},         {8, 4, Op::Key, '7', true},
      {9, 5, Op::Move, 0, false},          {10, 6, Op::Button, 0, true},
      {11, 7, Op::Pad, plat::kPadStart, true}, {12, 7, Op::Pad, plat::kPadLeftShoulder, false},
      {13, 8, Op::ExpectMoney, -40, false}, {14, 9, Op::Shot, 0, false},
      {15, 10, Op::BeatStage, static_cast<int>(tripscript::kForkLab), false},
      {16, 12, Op::Close, 0, false},       {17, 12, Op::Save, 0, false},
  };
  for (size_t i = 0; i < trace.events.size(); ++i) {
    const replay::TraceEvent& e = trace.events[i];
    EXPECT_EQ(e.line, want[i].line) << i;
    EXPECT_EQ(e.frame, want[i].frame) << i;
    EXPECT_EQ(e.op, want[i].op) << i;
    EXPECT_EQ(e.code, want[i].code) << i;
    EXPECT_EQ(e.down, want[i].down) << i;
  }
  // Event 6 is the move. Its y of 1 shows that the upper end of the range is allowed and that a
  // number needs no decimal point.
  EXPECT_FLOAT_EQ(trace.events[6].x, 0.25f);
  EXPECT_FLOAT_EQ(trace.events[6].y, 1.0f);
  // Events 11 and 14 are the shot and the save; between them their names use an underscore, a
  // digit and a hyphen.
  EXPECT_EQ(trace.events[11].name, "road_1");
  EXPECT_EQ(trace.events[14].name, "shop-stop");
}

// Each stop named at the fork sets its two flags (left and right sign); none
// sets no flag but is still a beating (a nonzero code), so the road goes on
// from the fork without a stop.
TEST(ReplayTraceTest, BeatStageNamesTheForksStopOrNone) {
  // The flags are unsigned here while TraceEvent holds an int, hence the cast in the comparison
  // below.
  const struct {
    const char* word;
    unsigned flags;
  } cases[] = {{"shop", tripscript::kForkShop},         {"slot", tripscript::kForkSlot},
               {"roulette", tripscript::kForkRoulette}, {"lab", tripscript::kForkLab},
               {"none", 0u}};
  for (const auto& c : cases) {
    replay::Trace trace;
    std::string error;
    ASSERT_TRUE(replay::ParseTrace(std::string("4 beat-stage ") + c.word + "\n", trace, error)) << error;
    ASSERT_EQ(trace.events.size(), 1u) << c.word;
    const replay::TraceEvent& e = trace.events[0];
    EXPECT_EQ(e.op, Op::BeatStage) << c.word;
    // For none this is the check that counts: a code of 0 would pass the flag test below just as
    // well.
    EXPECT_NE(e.code, 0) << c.word;
    // The mask keeps the low eight bits, where the stops' flags are. For none, 0x100 & 0xFF is 0,
    // so the marker bit drops out.
    EXPECT_EQ(static_cast<unsigned>(e.code) & 0xFFu, c.flags) << c.word;
  }
}

// The profile's kill credits take any count from 0 up, which a failure names.
TEST(ReplayTraceTest, KillCreditsTakeTheirCount) {
  // Both ends of the allowed range and a value between them; 2147483647 is the largest that fits
  // the event's int code. One more is refused in the bad-line test.
  for (int credits : {0, 250, 2147483647}) {
    replay::Trace trace;
    std::string error;
    ASSERT_TRUE(replay::ParseTrace("240 kill-credits " + std::to_string(credits) + "\n", trace, error)) << error;
    ASSERT_EQ(trace.events.size(), 1u) << credits;
    const replay::TraceEvent& e = trace.events[0];
    EXPECT_EQ(e.op, Op::KillCredits) << credits;
    EXPECT_EQ(e.frame, 240) << credits;
    EXPECT_EQ(e.code, credits);
    // The count must come back in the message as it was written, so that a failure can be matched
    // to its trace line.
    EXPECT_EQ(replay::Describe(e), "line 1 (frame 240 kill-credits " + std::to_string(credits) + ")");
  }
}

// The seed goes at frame 0; the signs and the wreck are expected as 0 or 1,
// the stage as its number.
TEST(ReplayTraceTest, TheSeedAndTheRoadsExpectationsTakeTheirValues) {
  // All four events go into one trace, which also shows that a seed at frame 0 leaves later frames
  // free and that two expectations may share frame 900.
  replay::Trace trace;
  std::string error;
  ASSERT_TRUE(
      replay::ParseTrace("0 seed 4294967\n900 expect signs 1\n900 expect wrecked 0\n960 expect stage 2\n", trace, error))
      << error;
  ASSERT_EQ(trace.events.size(), 4u);
  EXPECT_EQ(trace.events[0].op, Op::Seed);
  EXPECT_EQ(trace.events[0].code, 4294967);
  EXPECT_EQ(trace.events[1].op, Op::ExpectSigns);
  EXPECT_EQ(trace.events[1].code, 1);
  EXPECT_EQ(trace.events[2].op, Op::ExpectWrecked);
  EXPECT_EQ(trace.events[2].code, 0);
  EXPECT_EQ(trace.events[3].op, Op::ExpectStage);
  EXPECT_EQ(trace.events[3].code, 2);
  EXPECT_EQ(replay::Describe(trace.events[1]), "line 2 (frame 900 expect signs 1)");
  EXPECT_EQ(replay::Describe(trace.events[3]), "line 4 (frame 960 expect stage 2)");
}

// First means the first event, not the first line: the comment above it in the text does not
// count. Another event at frame 0 may follow. The refusals, a later place or a later frame, are in
// the bad-line test.
TEST(ReplayTraceTest, ContinueFromIsTheFirstEventAtFrameZero) {
  replay::Trace trace;
  std::string error;
  ASSERT_TRUE(replay::ParseTrace("# resume\n0 continue-from shop_stop\n0 expect state 1\n", trace, error)) << error;
  ASSERT_EQ(trace.events.size(), 2u);
  EXPECT_EQ(trace.events[0].op, Op::ContinueFrom);
  EXPECT_EQ(trace.events[0].name, "shop_stop");
}

// Each text breaks one rule, and the whole message is compared, so a change of wording in the
// parser has to be made here as well.
TEST(ReplayTraceTest, ABadLineFailsWithItsLineNumberAndWhy) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"0 expect state 1\n\n3 jump\n", "line 3: unknown event 'jump'"},
      {"x key enter down\n", "line 1: 'x' is not a frame number"},
      {"-1 key enter down\n", "line 1: '-1' is not a frame number"},
      {"+5 key enter down\n", "line 1: '+5' is not a frame number"},
      {"007 key enter down\n", "line 1: '007' is not a frame number"},
      {"5\n", "line 1: a frame and an event are needed"},
      {"1 key enter\n", "line 1: 'key' takes 2 words"},
      {"1 key enter down now\n", "line 1: 'key' takes 2 words"},
      {"1 key hyper down\n", "line 1: unknown key 'hyper'"},
      {"1 key f13 down\n", "line 1: unknown key 'f13'"},
      {"1 key 300 down\n", "line 1: unknown key '300'"},
      {"1 key enter pressed\n", "line 1: a key goes down or up, not 'pressed'"},
      {"1 move 0.5 1.5\n", "line 1: a move goes to x and y in 0..1"},
      {"1 move 0.5 y\n", "line 1: a move goes to x and y in 0..1"},
      {"1 button right down\n", "line 1: only the left button is traced, not 'right'"},
      {"1 pad z down\n", "line 1: unknown pad button 'z'"},
      {"1 expect speed 3\n", "line 1: nothing to expect called 'speed'"},
      {"1 expect money 3k\n", "line 1: '3k' is not a whole number"},
      {"1 shot ../up\n", "line 1: '../up' is not a file name (letters, digits, _ and -)"},
      {"1 beat-stage casino\n", "line 1: no stop called 'casino' at the fork"},
      {"1 close now\n", "line 1: 'close' takes 0 words"},
      {"1 kill-credits\n", "line 1: 'kill-credits' takes 1 words"},
      {"1 kill-credits -5\n", "line 1: '-5' is not a count of credits (0 or more)"},
      {"1 kill-credits 2147483648\n", "line 1: '2147483648' is not a count of credits (0 or more)"},
      {"1 kill-credits lots\n", "line 1: 'lots' is not a count of credits (0 or more)"},
      {"5 key enter down\n4 key enter up\n", "line 2: frame 4 comes before the previous line's frame 5"},
      {"1 key enter down\n1 continue-from a\n", "line 2: continue-from is the first event, at frame 0"},
      {"2 continue-from a\n", "line 1: continue-from is the first event, at frame 0"},
      {"1 close\n2 key enter down\n", "line 2: only save lines follow the close"},
      {"3 seed 7\n", "line 1: the seed is set at frame 0"},
      {"0 seed -7\n", "line 1: '-7' is not a seed (0 or more)"},
      {"0 seed\n", "line 1: 'seed' takes 1 words"},
      {"1 expect signs 2\n", "line 1: '2' is not 0 or 1"},
      {"1 expect wrecked yes\n", "line 1: 'yes' is not 0 or 1"},
  };
  for (const auto& c : cases) {
    // A new trace and error for each row, so nothing left by the row before can satisfy the
    // checks.
    replay::Trace trace;
    std::string error;
    EXPECT_FALSE(replay::ParseTrace(c.text, trace, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
    // This matters most for the rows whose first line is good: its event had already been kept and
    // must be gone after the failure.
    EXPECT_TRUE(trace.events.empty()) << c.text;
  }
}

}  // namespace
}  // namespace replay_trace_test
