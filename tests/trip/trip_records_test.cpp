// A new trip and a load start from the trip records' fresh values: every field
// of a trip record, one added after its unit's reset was written included, goes
// back to its start value, a trip record keeps only the fields it names as
// outliving a trip, and the program's own records (options, progress, the
// screens' state) are left as they were.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/core/game_random.h"
#include "engine/core/state_records.h"
#include "engine/edition.h"
#include "engine/game_interface.h"
#include "trip/game_state.h"
#include "trip/options_state.h"
#include "engine/store/refused_load_state.h"
#include "engine/store/save_file.h"
#include "engine/store/settings.h"
#include "tests/store/temp_folder.h"
#include "driving/driving_screen.h"
#include "cars/kill_register.h"
#include "trip/trip_state.h"
#include "driving/new_trip.h"
#include "engine/store/store_test_seams.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace trip_records_test {
namespace {

// A trip record as a unit would write one, grown by `addedLater`, a field no
// reset names.
struct TripProbe {
  int count = 4;
  int addedLater = -7;
};
TripRecord<TripProbe> g_tripProbe;

// A trip record that carries one field into the next trip.
struct KeepingProbe {
  int lifetime = 0;
  int thisTrip = 0;
  int addedLater = -7;
  void KeepOverNewTrip(const KeepingProbe& last) { lifetime = last.lifetime; }
};
TripRecord<KeepingProbe> g_keepingProbe;

// A program record: a new trip and a load leave it alone.
struct ProgramProbe {
  int count = 4;
  int addedLater = -7;
};
StateRecord<ProgramProbe> g_programProbe;

void DirtyTheProbes() {
  g_tripProbe.count = 99;
  g_tripProbe.addedLater = 123;
  g_keepingProbe.lifetime = 50;
  g_keepingProbe.thisTrip = 9;
  g_keepingProbe.addedLater = 123;
  g_programProbe.count = 99;
  g_programProbe.addedLater = 123;
}

void ExpectTripProbesFreshAndProgramProbeKept() {
  EXPECT_EQ(g_tripProbe.count, 4);
  EXPECT_EQ(g_tripProbe.addedLater, -7);
  EXPECT_EQ(g_keepingProbe.lifetime, 50);
  EXPECT_EQ(g_keepingProbe.thisTrip, 0);
  EXPECT_EQ(g_keepingProbe.addedLater, -7);
  EXPECT_EQ(g_programProbe.count, 99);
  EXPECT_EQ(g_programProbe.addedLater, 123);
}

class TripRecords : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameState();
    GameSrand(5);
  }
  void TearDown() override { ResetGameState(); }
};

TEST_F(TripRecords, ANewTripStartsTheTripRecordsFreshAndLeavesTheProgramRecords) {
  DirtyTheProbes();
  StartNewRun();
  ExpectTripProbesFreshAndProgramProbeKept();
}

TEST_F(TripRecords, TheGameResetStillResetsEveryScopeKeptFieldsIncluded) {
  DirtyTheProbes();
  ResetGameState();
  EXPECT_EQ(g_tripProbe.addedLater, -7);
  EXPECT_EQ(g_keepingProbe.lifetime, 0);
  EXPECT_EQ(g_programProbe.count, 4);
  EXPECT_EQ(g_programProbe.addedLater, -7);
}

// What the last trip leaves in the game's own records: its run and stage state
// is gone at the new trip, its settings and the progress over all trips stay.
TEST_F(TripRecords, ANewTripKeepsTheSettingsAndTheProgressAndDropsTheLastTrip) {
  // The trip settings the mode selection chose, and the window's focus.
  CurrentTrip.difficulty = 2;
  CurrentTrip.gameType = 2;
  CurrentTrip.turbo = true;
  CurrentTrip.hasFocus = false;
  SetEndurance(true);
  // The progress over all trips and the options.
  AddAchievementBits(0x15);
  CurrentRun.playTime = 5000.0;
  CurrentRun.finishedCarMask[1] = 0x40;
  CurrentOptions.noPanning = 1;
  // The last trip's run and stage.
  CurrentTrip.paused = true;
  CurrentTrip.stageOver = true;
  CurrentTrip.roadLayoutCode = 7;
  CurrentTrip.roadScroll = 3.5f;
  CurrentRun.regionFlags = 8;
  CurrentRun.stageTime = 40.0;
  CurrentRun.enemyCarCount = 5;
  CurrentRun.enemyArrived[4] = 1;
  CurrentRun.carContactWord = 3;
  CurrentRun.playerWrecked = 1;
  MarkLoadedStageForResume(true);

  StartNewRun();

  EXPECT_EQ(GetDifficulty(), 2);
  EXPECT_EQ(GetGameType(), 2);
  EXPECT_TRUE(IsTurbo());
  EXPECT_FALSE(HasWindowFocus());
  EXPECT_TRUE(IsEndurance());
  EXPECT_EQ(GetAchievementMask(), 0x15);
  EXPECT_DOUBLE_EQ(GetPlayTime(), 5000.0);
  EXPECT_EQ(GetFinishedCarMaskHigh(), 0x40);
  EXPECT_EQ(CurrentOptions.noPanning, 1);

  EXPECT_FALSE(IsPaused());
  EXPECT_FALSE(IsStageOver());
  EXPECT_EQ(GetRoadLayoutCode(), 48);
  EXPECT_FLOAT_EQ(GetRoadScroll(), 0.0f);
  EXPECT_EQ(GetRegionFlags(), 0);
  EXPECT_DOUBLE_EQ(GetStageTime(), 0.0);
  EXPECT_EQ(GetEnemyCarCount(), 1);
  EXPECT_FALSE(HasEnemyArrived(4));
  EXPECT_EQ(CurrentRun.carContactWord, 0);
  EXPECT_FALSE(IsPlayerWrecked());
  EXPECT_FALSE(IsLoadedStageResumePending());
  // The new trip's start values by its rules: boss mode on hard.
  EXPECT_EQ(GetMoney(), 2250);
  EXPECT_EQ(GetKmLeft(), 666);
}

TEST_F(TripRecords, ANewTripClearsTheTripsKillsAndKeepsTheLifetimeCountAndCredits) {
  Settings settings{};
  settings.lifetimeKills = 300;
  settings.killCredits = 40;
  ReadKillStats(settings);
  RegisterKill(5, nullptr);
  ASSERT_EQ(GetKillsByKind(5), 1);
  ASSERT_EQ(GetRunKills(), 1);
  StartNewRun();
  EXPECT_EQ(GetRunKills(), 0);
  EXPECT_EQ(GetKillsByKind(5), 0);
  EXPECT_EQ(GetLifetimeKills(), 301);
  EXPECT_EQ(GetKillCredits(), 41);
}

// ---- Loads ----
// Every section streams nothing but the one standing for the saved trip, which
// carries the money; a load reads it after the trip records are reset.
constexpr int kRoadSection = 12;  // BLOD BULT FX VREL DUST DECO LERT HUDR LVL LAB LEVL SHOP ROAD
constexpr int kLateSection = 16;
bool g_refuseLate = false;

void StreamMoney() { SerializeValue(CurrentRun.money); }
void StreamLate() {
  int32_t word = 1;
  SerializeValue(word);
  // The save's own bytes are refused; the snapshot of the fresh trip loads.
  if (IsLoadingSave() && !IsRestoringStateBeforeLoad() && g_refuseLate) FailSaveStream();
}

class TripRecordsLoad : public TripRecords {
 protected:
  void SetUp() override {
    TripRecords::SetUp();
    g_refuseLate = false;
  }
  void TearDown() override {
    ResetSaveDataForTest();
    g_refuseLate = false;
    TripRecords::TearDown();
  }
  static void Prepare() {
    ResetSaveDataForTest();
    for (int i = 0; i < kSaveSectionCount; ++i) SetSaveSectionOverrideForTest(i, [] {});
    SetSaveSectionOverrideForTest(kRoadSection, StreamMoney);
    SetSaveSectionOverrideForTest(kLateSection, StreamLate);
    InitSaveData();
  }
  // The trip saved with `money`, as a checked image.
  static std::vector<uint8_t> SaveWithMoney(int money) {
    CurrentRun.money = money;
    Prepare();
    StreamSaveSections();
    EXPECT_FALSE(HasSaveStreamFailed());
    std::vector<uint8_t> image(GetSaveImage(), GetSaveImage() + kSaveImageSize);
    const uint32_t sum = ComputeSaveChecksum(image.data());
    std::memcpy(image.data() + 8, &sum, 4);
    return image;
  }
  TempAppData appData_;
};

TEST_F(TripRecordsLoad, ALoadResetsTheTripRecordsBeforeReadingTheSave) {
  const std::vector<uint8_t> image = SaveWithMoney(4321);
  DirtyTheProbes();
  CurrentRun.money = 5;
  CurrentRun.stageTime = 40.0;  // carried by the real save: here the load leaves it fresh
  AddAchievementBits(0x3);
  CurrentOptions.noPanning = 1;

  Prepare();
  ASSERT_TRUE(LoadSaveImageForTest(image.data(), image.size()));

  EXPECT_EQ(GetMoney(), 4321);
  EXPECT_DOUBLE_EQ(GetStageTime(), 0.0);
  ExpectTripProbesFreshAndProgramProbeKept();
  EXPECT_EQ(GetAchievementMask(), 0x3);
  EXPECT_EQ(CurrentOptions.noPanning, 1);
}

// A refused load gives back the fresh trip it started from: the saved money it
// read before the refusal is undone, and nothing of the trip before the load
// comes back.
TEST_F(TripRecordsLoad, ARefusedLoadGivesBackTheFreshTripAndKeepsTheProgramRecords) {
  const std::vector<uint8_t> image = SaveWithMoney(4321);
  CurrentTrip.gameType = 0;
  CurrentTrip.difficulty = 2;
  DirtyTheProbes();
  CurrentRun.money = 5;
  AddAchievementBits(0x3);
  g_refuseLate = true;

  Prepare();
  ASSERT_FALSE(LoadSaveImageForTest(image.data(), image.size()));

  EXPECT_TRUE(RefusedLoad.restoredFromSnapshot);
  EXPECT_EQ(GetMoney(), 180);  // a new trip's money on hard
  ExpectTripProbesFreshAndProgramProbeKept();
  EXPECT_EQ(GetAchievementMask(), 0x3);
}

}  // namespace
}  // namespace trip_records_test
