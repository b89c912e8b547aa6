// The tutorial's part of a saved trip: 78 bytes, every field back as it was,
// and a value no tutorial could hold failing the load with the running
// tutorial left as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "trip/tutorial_state.h"
#include "tests/support/save_harness.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace tutorial_section_test {
namespace {

// Byte offsets in the section (from the start of its data).
constexpr size_t kStepAt = 0, kFadeAt = 4, kTimerAt = 8, kFlagsAt = 12, kPlayingAt = 18, kBanterAt = 22,
                 kReplyAt = 26, kCountdownAt = 30, kPhaseAt = 34, kXAt = 38, kYAt = 42, kCharactersAt = 46,
                 kSpecialsAt = 62, kSectionSize = 78;

// Gives the global Tutorial a known state that both tests save. The fractions are all exact in
// binary (0.625 is 5/8, 0.8125 is 13/16), so they survive a 32-bit float unchanged. Fields not
// named here, such as firstWait, keep whatever they held.
void Fill() {
  TutorialState& t = Tutorial;
  t.step = 43;
  t.fade = 0.625f;
  t.stepTimer = 0.5f;
  t.enemyPlacedA = 1;
  t.carMoved = 0;
  t.timeoutForced = 1;
  t.enemyPlacedB = 0;
  t.enemyPlacedC = 1;
  t.active = 1;
  // The clip numbers have to pass the load's own checks, or the round trip would fail. The cases
  // below show the limits: 65 and 116 are refused as playing clips, 96 as a banter clip and 95 as
  // a reply clip, so 70 fits a banter and 101 a reply.
  t.banterPlaying = 101;
  t.banterClip = 70;
  t.replyClip = 101;
  t.banterCountdown = 12.5f;
  t.banterPhase = 1;
  t.rememberedX = 0.375f;
  t.rememberedY = 0.8125f;
  const int characters[4] = {17, 0, 36, 9};
  const float specials[4] = {0.25f, -1.5f, 3.0f, 7.75f};
  for (int s = 0; s < 4; ++s) {
    t.rememberedCharacter[s] = characters[s];
    t.rememberedSpecial[s] = specials[s];
  }
}

TEST(TutorialSection, ARoundTripKeepsEveryField) {
  SaveHarness h;
  Fill();
  const std::vector<uint8_t> image = h.Save(SerializeTutorial);
  ASSERT_TRUE(h.LastSaveOk());
  // The fields in their places.
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, kStepAt), 43);
  EXPECT_FLOAT_EQ(SaveHarness::Read<float>(image, kFadeAt), 0.625f);
  EXPECT_FLOAT_EQ(SaveHarness::Read<float>(image, kTimerAt), 0.5f);
  // One byte per flag, in the order Fill sets them, with active last. The six bytes take offsets
  // 12 to 17, which is why the next 32-bit field starts at 18 and not on a multiple of four.
  const uint8_t flags[6] = {1, 0, 1, 0, 1, 1};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(SaveHarness::Read<uint8_t>(image, kFlagsAt + i), flags[i]) << i;
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, kPlayingAt), 101);
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, kBanterAt), 70);
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, kReplyAt), 101);
  EXPECT_FLOAT_EQ(SaveHarness::Read<float>(image, kCountdownAt), 12.5f);
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, kPhaseAt), 1);
  EXPECT_FLOAT_EQ(SaveHarness::Read<float>(image, kXAt), 0.375f);
  EXPECT_FLOAT_EQ(SaveHarness::Read<float>(image, kYAt), 0.8125f);
  // Only the last element of each array is checked in the image: 46 + 12 = 58 and 62 + 12 = 74.
  // The second is a four-byte float, so it ends exactly at 78.
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, kCharactersAt + 12), 9);
  EXPECT_FLOAT_EQ(SaveHarness::Read<float>(image, kSpecialsAt + 12), 7.75f);
  // Nothing after the section's 78 bytes: the stream ends there.
  Tutorial = TutorialState();
  // An empty section shows what the harness itself puts after the data. If the serializer wrote
  // even one byte too many, the 16 bytes after offset 78 would no longer match it.
  const std::vector<uint8_t> empty = h.Save([] {});
  for (size_t at = 0; at < 16; ++at)
    EXPECT_EQ(image[kHarnessDataStart + kSectionSize + at], empty[kHarnessDataStart + at]) << at;

  // Clears what Fill left, so the checks below see what the load wrote and not the values from
  // before the save.
  Tutorial = TutorialState();
  Tutorial.firstWait = 7.0f;
  ASSERT_TRUE(h.Load(SerializeTutorial, image));
  const TutorialState& t = Tutorial;
  EXPECT_EQ(t.step, 43);
  EXPECT_FLOAT_EQ(t.fade, 0.625f);
  EXPECT_FLOAT_EQ(t.stepTimer, 0.5f);
  EXPECT_EQ(t.enemyPlacedA, 1);
  EXPECT_EQ(t.carMoved, 0);
  EXPECT_EQ(t.timeoutForced, 1);
  EXPECT_EQ(t.enemyPlacedB, 0);
  EXPECT_EQ(t.enemyPlacedC, 1);
  EXPECT_EQ(t.active, 1);
  EXPECT_EQ(t.banterPlaying, 101);
  EXPECT_EQ(t.banterClip, 70);
  EXPECT_EQ(t.replyClip, 101);
  EXPECT_FLOAT_EQ(t.banterCountdown, 12.5f);
  EXPECT_EQ(t.banterPhase, 1);
  EXPECT_FLOAT_EQ(t.rememberedX, 0.375f);
  EXPECT_FLOAT_EQ(t.rememberedY, 0.8125f);
  const int characters[4] = {17, 0, 36, 9};
  const float specials[4] = {0.25f, -1.5f, 3.0f, 7.75f};
  for (int s = 0; s < 4; ++s) {
    EXPECT_EQ(t.rememberedCharacter[s], characters[s]);
    EXPECT_FLOAT_EQ(t.rememberedSpecial[s], specials[s]);
  }
}

TEST(TutorialSection, ImpossibleValuesFailTheLoad) {
  // Every ordered comparison with a NaN is false, so a range check that only asks "below the low
  // end or above the high end" would let it through. That is why NaN has cases apart from the
  // infinities.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* what;
    size_t at;
    int32_t word;   // written as a 32-bit word unless byte
    // Checked first: when set, value is written and word is ignored.
    bool isFloat;
    float value;
    // Flags need a one-byte write. A 32-bit word at kFlagsAt + 5 = 17 would run on to offset 20
    // and spoil the playing clip at 18 as well, so the case would no longer test the flag alone.
    bool isByte;
  } const cases[] = {
      {"step 61", kStepAt, 61, false, 0, false},
      {"step -2", kStepAt, -2, false, 0, false},
      {"a NaN fade", kFadeAt, 0, true, nan, false},
      {"a NaN timer", kTimerAt, 0, true, nan, false},
      {"a flag of 2", kFlagsAt + 3, 2, false, 0, true},
      {"the active flag 255", kFlagsAt + 5, 255, false, 0, true},
      {"a playing clip of 65", kPlayingAt, 65, false, 0, false},
      {"a playing clip of 116", kPlayingAt, 116, false, 0, false},
      {"a banter clip that is a reply", kBanterAt, 96, false, 0, false},
      {"a reply clip of 999", kReplyAt, 999, false, 0, false},
      {"a reply clip that is a banter", kReplyAt, 95, false, 0, false},
      {"an infinite countdown", kCountdownAt, 0, true, inf, false},
      {"phase 2", kPhaseAt, 2, false, 0, false},
      {"a NaN x", kXAt, 0, true, nan, false},
      {"an infinite y", kYAt, 0, true, -inf, false},
      {"a seat character of 37", kCharactersAt + 4, 37, false, 0, false},
      {"a negative seat character", kCharactersAt + 8, -1, false, 0, false},
      {"a NaN seat special", kSpecialsAt + 8, 0, true, nan, false},
  };
  SaveHarness h;
  Fill();
  const std::vector<uint8_t> image = h.Save(SerializeTutorial);
  ASSERT_TRUE(h.LastSaveOk());
  // The untouched image must load, so that each refusal below can only come from the one field its
  // case changes.
  ASSERT_TRUE(h.Load(SerializeTutorial, image));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh copy per case keeps the edits from piling up.
    std::vector<uint8_t> bad = image;
    if (c.isFloat)
      SaveHarness::Write<float>(bad, c.at, c.value);
    else if (c.isByte)
      SaveHarness::Write<uint8_t>(bad, c.at, static_cast<uint8_t>(c.word));
    else
      SaveHarness::Write<int32_t>(bad, c.at, c.word);
    // The running tutorial before the load: a step and clips the bad image
    // does not hold.
    Tutorial = TutorialState();
    Tutorial.step = 12;
    EXPECT_FALSE(h.Load(SerializeTutorial, bad));
    // When the damaged field lies after the step, a load that stored fields as it read them would
    // already have put 43 here before failing. The clip checks do the same for fields further on.
    EXPECT_NE(Tutorial.step, 43) << "nothing of the bad image reaches the tutorial";
    EXPECT_NE(Tutorial.banterClip, 70);
    EXPECT_NE(Tutorial.replyClip, 101);
  }
}

}  // namespace
}  // namespace tutorial_section_test
