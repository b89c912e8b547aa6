// The picture cards: the draw of a card not seen yet, the seen mask kept in the
// settings file, and the reveal screen's wait and way out into the trip.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

#include "engine/app/screen_state.h"
#include "engine/app/screen_state_record.h"
#include "engine/core/game_random.h"
#include "engine/edition.h"
#include "stops/trip_start_shop.h"
#include "trip/game_state.h"
#include "trip/options_state.h"
#include "engine/input/input.h"
#include "engine/store/save_file.h"
#include "engine/store/settings.h"
#include "cars/car_objects.h"
#include "screens/picture_cards.h"
#include "screens/picture_screens.h"
#include "trip/picture_sequence.h"
#include "tests/store/temp_folder.h"
#include "tests/support/screen_states.h"
#include "tests/support/trip_end_test_support.h"
#include "engine/store/store_test_seams.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace picture_cards_test {
namespace {

// One bit per card, with card n at bit n, so the fourteen cards fill bits 0 to 13. Anything set
// above them belongs to no card, and the tests below check that such bits neither count as seen
// nor get lost.
constexpr int kAll = 0x3FFF;

// One candidate is left, so the answer must not depend on the random state. The forty seeds would
// expose a draw that gives up or settles on a seen card when its first random pick misses.
TEST(PictureCards, WithThirteenSeenTheDrawAlwaysGivesTheLastOne) {
  for (int missing = 0; missing < kPictureCardCount; ++missing) {
    for (uint32_t seed = 0; seed < 40; ++seed) {
      SCOPED_TRACE(testing::Message() << "card " << missing << " missing, seed " << seed);
      GameSrand(seed);
      // For missing = 3 this stores 0x3FF7. The draw must then return 3 and mark it seen by
      // itself, bringing the mask to 0x3FFF.
      SetCardsSeenMask(kAll & ~(1 << missing));
      ASSERT_FALSE(AreAllCardsSeen());
      EXPECT_EQ(DrawUnseenCard(), missing);
      EXPECT_EQ(GetCardsSeenMask(), kAll);
      EXPECT_TRUE(AreAllCardsSeen());
    }
  }
}

TEST(PictureCards, WithAllSeenTheDrawGivesNoneAndChangesNothing) {
  struct Case {
    const char* what;
    int stored;
  } const cases[] = {
      {"the fourteen bits", kAll},
      {"every bit of the word", -1},
      {"fourteen bits and a stray bit above them", kAll | (1 << 20)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameSrand(7);
    // The field is written directly, so the stored word holds exactly the case's bits, 0x103FFF in
    // the last case. The check after the draw then shows that stray bits are left as they were.
    CurrentOptions.cardsSeenMask = c.stored;
    const uint32_t randomBefore = GetGameRandState();
    EXPECT_TRUE(AreAllCardsSeen());
    EXPECT_EQ(DrawUnseenCard(), -1);
    EXPECT_EQ(CurrentOptions.cardsSeenMask, c.stored);
    // A draw with nothing to give must not consume a random number, or it would shift every later
    // random choice of the game.
    EXPECT_EQ(GetGameRandState(), randomBefore);
  }
}

TEST(PictureCards, FourteenDrawsGiveEveryCardOnceThenNone) {
  GameSrand(12345);
  SetCardsSeenMask(0);
  std::set<int> drawn;
  for (int i = 0; i < kPictureCardCount; ++i) {
    const int card = DrawUnseenCard();
    // The range is asserted before the card is used, since a -1 here would otherwise go on into
    // the set and into IsCardSeen.
    ASSERT_GE(card, 0);
    ASSERT_LT(card, kPictureCardCount);
    EXPECT_TRUE(drawn.insert(card).second) << "card " << card << " drawn twice";
    EXPECT_TRUE(IsCardSeen(card));
  }
  EXPECT_TRUE(AreAllCardsSeen());
  EXPECT_EQ(DrawUnseenCard(), -1);
}

TEST(PictureCards, CardToShowIsACardOrNone) {
  // Each pair is the number asked for and the number read back. 13 is the last card and 14 the
  // first number past it; whatever lies outside 0 to 13 reads back as -1, no card.
  const int cases[][2] = {{0, 0}, {13, 13}, {7, 7}, {-1, -1}, {14, -1}, {-2, -1}, {1000, -1}};
  for (const auto& c : cases) {
    SetCardToShow(c[0]);
    EXPECT_EQ(GetCardToShow(), c[1]) << "asked " << c[0];
  }
}

// ---- The mask in the settings file ----

class PictureCardSettings : public ::testing::Test {
 protected:
  // The settings are reset on both sides of each test, so a loaded flag or mask from one test
  // can't reach the next.
  void SetUp() override { ResetSettingsForTest(); }
  void TearDown() override { ResetSettingsForTest(); }
  // A settings file whose card field holds `mask`, the rest as a fresh profile.
  void WriteSettingsWithMask(int32_t mask) {
    // Building the file by hand instead of through SaveSettings lets a test store a mask that the
    // draw alone would never produce.
    Settings s = DefaultSettings();
    s.cardsSeenMask = mask;
    std::vector<uint8_t> bytes(sizeof s);
    std::memcpy(bytes.data(), &s, sizeof s);
    // The same call scrambles here and unscrambles in MaskInTheFile, so these helpers rely on it
    // being its own inverse over the same length.
    ScrambleSettingsBytes(bytes.data(), bytes.size());
    dir.MakeFolder();
    TempAppData::WriteBytes(dir.File("Settings.gvx"), bytes);
  }
  int32_t MaskInTheFile() {
    std::vector<uint8_t> bytes = TempAppData::ReadBytes(dir.File("Settings.gvx"));
    // A file too short for a whole Settings gives 0 instead of letting the copy read past the
    // buffer. The test that uses this expects -1, so it still fails in that case.
    if (bytes.size() < sizeof(Settings)) return 0;
    ScrambleSettingsBytes(bytes.data(), bytes.size());
    Settings s;
    std::memcpy(&s, bytes.data(), sizeof s);
    return s.cardsSeenMask;
  }
  // A new run of the program: its state fresh, the settings read from the file.
  static void StartAgain() {
    // Both resets come before the load; after it they would wipe what was just read. The assertion
    // at the end leaves only this function, which is why callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    ResetGameState();
    ResetSettingsForTest();
    LoadSettings();
    ASSERT_TRUE(IsSettingsLoaded());
  }
  TempAppData dir;
};

TEST_F(PictureCardSettings, SeenCardsSurviveASaveAndALoad) {
  GameSrand(99);
  for (int i = 0; i < 5; ++i) DrawUnseenCard();
  const int seen = GetCardsSeenMask();
  // Five draws must set five different bits. Without this check an empty mask would survive the
  // save and load just as well and prove nothing.
  ASSERT_EQ(__builtin_popcount(seen), 5);
  SaveSettings();
  ASSERT_NO_FATAL_FAILURE(StartAgain());
  EXPECT_EQ(GetCardsSeenMask(), seen);
  for (int card = 0; card < kPictureCardCount; ++card) EXPECT_EQ(IsCardSeen(card), ((seen >> card) & 1) != 0);
}

TEST_F(PictureCardSettings, BitsAboveTheFourteenNeitherHangTheDrawNorCostACard) {
  // Every bit set but card 9's: the cards count as thirteen seen.
  const int32_t stored = static_cast<int32_t>(0xFFFFFFFFu & ~(1u << 9));
  // The stored word is 0xFFFFFDFF, and the getter must cut it down to 0x3DFF. A draw that compared
  // the whole word with 0x3FFF would misjudge how many cards are left.
  WriteSettingsWithMask(stored);
  ASSERT_NO_FATAL_FAILURE(StartAgain());
  EXPECT_EQ(GetCardsSeenMask(), kAll & ~(1 << 9));
  EXPECT_FALSE(AreAllCardsSeen());
  GameSrand(3);
  EXPECT_EQ(DrawUnseenCard(), 9);
  EXPECT_TRUE(AreAllCardsSeen());
  EXPECT_EQ(DrawUnseenCard(), -1);
  // Written back: the fourteen bits all set, the bits above as they were read.
  SaveSettings();
  // Bit 9 joins the bits already set, so all 32 are set and the signed value is -1. Saving only
  // the card bits would give 0x3FFF instead.
  EXPECT_EQ(MaskInTheFile(), -1);
  ASSERT_NO_FATAL_FAILURE(StartAgain());
  EXPECT_TRUE(AreAllCardsSeen());
}

TEST_F(PictureCardSettings, BitsAboveTheFourteenAloneAreNoCardSeen) {
  // This is the exact complement of kAll: every bit that is no card, and none that is.
  WriteSettingsWithMask(static_cast<int32_t>(0xFFFFC000u));
  ASSERT_NO_FATAL_FAILURE(StartAgain());
  EXPECT_EQ(GetCardsSeenMask(), 0);
  EXPECT_FALSE(AreAllCardsSeen());
  GameSrand(1);
  std::set<int> drawn;
  for (int i = 0; i < kPictureCardCount; ++i) drawn.insert(DrawUnseenCard());
  EXPECT_EQ(drawn.size(), 14u);
  // The size alone isn't enough: thirteen cards and one -1 would also make fourteen distinct
  // values.
  EXPECT_EQ(drawn.count(-1), 0u);
}

// ---- The reveal ----

class CardReveal : public ::testing::Test {
 protected:
  void SetUp() override {
    tripend::SetStep(1.0f / 16.0f);  // exact in binary: 48 frames are 3 s
    ClearInput();
    ResetSaveDataForTest();
    InitSaveData();
    // Current and requested state are the same, so no change is pending at the start and a later
    // one must come from the update.
    PutScreenState(ScreenState::PictureCardReveal, ScreenState::PictureCardReveal, 1.0f);
  }
  void TearDown() override {
    ClearInput();
    ScreenStates.Reset();
    ResetSaveDataForTest();
    PlayerCarObject.model = 0;
  }
  // A click and a released key in the same frame, then the update.
  static void FrameWithInput() {
    tripend::Click(0.5f, 0.5f);
    // The key goes down and up because its release is what counts as input on this screen.
    SetKeyState(' ', true);
    SetKeyState(' ', false);
    UpdatePictureCardReveal();
  }
  void RevealAfterASavedTrip(int card) {
    // A valid save must exist first, or the later check that leaving erases it would pass without
    // anything having been erased.
    SaveGameNow();
    ASSERT_TRUE(IsSavedGameValid());
    SetCardToShow(card);
    EnterPictureCardReveal();
  }
  TempAppData dir;
};

TEST_F(CardReveal, InputIsIgnoredForThreeSeconds) {
  ASSERT_NO_FATAL_FAILURE(RevealAfterASavedTrip(5));
  // The last of these frames brings the clock to 48 / 16 = 3.0 s, and even its input is refused:
  // the wait must be exceeded, not just reached.
  for (int frame = 0; frame < 48; ++frame) {
    FrameWithInput();
    ASSERT_FALSE(IsScreenChangePending()) << "frame " << frame;
  }
  EXPECT_FLOAT_EQ(GetCardRevealClock(), 3.0f);
  EXPECT_EQ(GetCardToShow(), 5);
  EXPECT_TRUE(IsSavedGameValid());
  // Past three seconds a frame without input still waits.
  ClearFrameInput();
  UpdatePictureCardReveal();
  EXPECT_FALSE(IsScreenChangePending());
  FrameWithInput();
  EXPECT_TRUE(IsScreenChangePending());
}

TEST_F(CardReveal, LeavingErasesTheOldTripAndGoesWhereTheShopWouldGo) {
  struct Case {
    const char* what;
    int model;
    bool click;
    int next;
  } const cases[] = {
      {"a click, any car: the road", 10, true, ScreenState::Driving},
      {"a released key, any car: the road", 3, false, ScreenState::Driving},
      {"the tutorial car: its picture pages first", kTutorialCarModel, true, ScreenState::PictureSequence},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The previous case ended with a change pending, which would break the check before this
    // case's input.
    ScreenStates.Reset();
    PutScreenState(ScreenState::PictureCardReveal, ScreenState::PictureCardReveal, 1.0f);
    PlayerCarObject.model = c.model;
    ASSERT_NO_FATAL_FAILURE(RevealAfterASavedTrip(11));
    // 49 frames make 3.0625 s, just past the wait. Time alone must not leave the screen, as the
    // next assertion checks.
    for (int frame = 0; frame < 49; ++frame) UpdatePictureCardReveal();
    ASSERT_FALSE(IsScreenChangePending());
    if (c.click) {
      tripend::Click(0.2f, 0.8f);
    } else {
      ClearFrameInput();
      SetKeyState('Q', true);
      SetKeyState('Q', false);
    }
    UpdatePictureCardReveal();
    EXPECT_EQ(GetRequestedScreenState(), c.next);
    EXPECT_EQ(GetCardToShow(), -1);
    EXPECT_FALSE(IsSavedGameValid()) << "the old trip is still saved";
    std::vector<uint8_t> file = TempAppData::ReadBytes(dir.File(kSaveFileName));
    // One non-zero byte left on disk makes the count fall short of the size. The cast matches the
    // signed type that std::count returns.
    EXPECT_EQ(std::count(file.begin(), file.end(), 0), static_cast<long>(file.size()));
    if (c.next == ScreenState::PictureSequence) {
      EXPECT_EQ(GetPictureSequencePage(), 2);
      EXPECT_EQ(GetPictureSequenceReturn(), ScreenState::Driving);
    }
    // A click left over here would act during the next case's 49 frames and leave the screen too
    // early.
    ClearInput();
  }
}

TEST_F(CardReveal, EnteringRestartsTheClockAndTheFlash) {
  SetCardToShow(2);
  EnterPictureCardReveal();
  // Twenty frames put the clock at 1.25 s, so the zero read below can only come from the second
  // entry.
  for (int frame = 0; frame < 20; ++frame) UpdatePictureCardReveal();
  EnterPictureCardReveal();
  EXPECT_FLOAT_EQ(GetCardRevealClock(), 0.0f);
  EXPECT_FLOAT_EQ(GetCardRevealFlash(), 1.0f);
}

TEST_F(CardReveal, EnteringPlaysTheRevealSound) {
  // Audio has to run before the screen is entered, since entering is what requests the sound. The
  // fixture doesn't stop it, so the test does so at its end.
  ASSERT_TRUE(tripend::StartNullAudio());
  SetCardToShow(0);
  EnterPictureCardReveal();
  EXPECT_EQ(tripend::SlotsHolding(186), 1);
  ShutDownAudio();
}

}  // namespace
}  // namespace picture_cards_test
