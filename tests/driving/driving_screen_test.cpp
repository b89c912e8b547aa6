// The driving screen: the road scroller's tiles, transitions and overlays, the
// capped sprite lists, the world object list, the crushing of small cars, the
// rectangle tests and the stage entry (also after a loaded save).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "engine/app/screen_state.h"
#include "engine/app/screen_state_record.h"
#include "engine/core/game_random.h"
#include "engine/game_interface.h"
#include "trip/game_state.h"
#include "trip/trip_state.h"
#include "engine/store/save_file.h"
#include "tests/support/save_harness.h"
#include "tests/support/lab_state.h"
#include "tests/support/screen_states.h"
#include "tests/support/driving_fixture.h"
#include "driving/driving_screen.h"
#include "trip/car_model_decks.h"
#include "road/encounter_director.h"
#include "trip/encounter_state.h"
#include "road_objects/world_lists.h"
#include "economy/laboratory_state.h"
#include "driving/new_trip.h"
#include "enemies/enemy_car.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace driving_screen_test {
namespace {

// Stand-in pictures for every road texture, so a test can tell them apart.
class RoadScene : public DrivingScene {
 protected:
  void SetUp() override {
    DrivingScene::SetUp();
    SetPictures();
  }
  void SetPictures() {
    for (int r = 0; r < kRoadRegionCount; ++r)
      for (int i = 0; i < kRoadTilesPerRegion; ++i) RoadTiles[r][i] = &tiles_[r][i];
    for (int i = 0; i < kRoadTilesPerRegion; ++i) DrivingTextures[i] = RoadTiles[2][i];
    for (int i = 30; i < kDrivingTextureCount; ++i) DrivingTextures[i] = &others_[i];
    for (int i = 0; i < kRoadOverlayPieceCount; ++i) RoadOverlayPieces[i] = &overlays_[i];
    for (int i = 0; i < kRoadTopPieceCount; ++i) RoadTopPieces[i] = &tops_[i];
  }
  void TearDown() override {
    ResetDrivingScreen();
    DrivingScene::TearDown();
  }
  // Starts the road in region r with plain tiles and no overlays.
  void StartRoad(int region, float phase) {
    CurrentRun.currentRoadTile = CurrentRun.nextRoadTile = RoadTiles[region][0];
    CurrentRun.currentTileRegion = CurrentRun.nextTileRegion = region;
    CurrentRun.currentRoadOverlay = CurrentRun.nextRoadOverlay = nullptr;
    CurrentRun.roadTilePhase = phase;
  }
  // One boundary-crossing step of the road, lists emptied first.
  void CrossBoundary() {
    ClearDrivingLists();
    CurrentRun.roadTilePhase = 1.95f;
    UpdateRoad(0.1f);
  }
  TextureRecord tiles_[kRoadRegionCount][kRoadTilesPerRegion];
  TextureRecord others_[kDrivingTextureCount];
  TextureRecord overlays_[kRoadOverlayPieceCount];
  TextureRecord tops_[kRoadTopPieceCount];
};

TEST_F(RoadScene, APhaseOf1Point9Plus0Point3Gives0Point2WithOneBoundary) {
  StartRoad(2, 1.9f);
  SetRegionFlags(2);  // region 2
  TextureRecord* next = &tiles_[2][7];
  CurrentRun.nextRoadTile = next;
  UpdateRoad(0.3f);
  EXPECT_NEAR(CurrentRun.roadTilePhase, 0.2f, 1e-5);
  EXPECT_EQ(CurrentRun.currentRoadTile, next) << "the next tile moved up once";
  ASSERT_EQ(RoadSpriteList.count, 2);
  EXPECT_EQ(RoadSpriteList.items[0].texture, next);
  EXPECT_NEAR(RoadSpriteList.items[0].y, 0.2f, 1e-5);
  EXPECT_NEAR(RoadSpriteList.items[1].y, 0.2f - 2.0f, 1e-5);
}

TEST_F(RoadScene, ADistanceAboveTwoStillCrossesOnlyOneBoundary) {
  StartRoad(2, 0.5f);
  SetRegionFlags(2);
  TextureRecord* next = &tiles_[2][9];
  CurrentRun.nextRoadTile = next;
  UpdateRoad(4.6f);
  EXPECT_NEAR(CurrentRun.roadTilePhase, 1.1f, 1e-5);
  EXPECT_EQ(CurrentRun.currentRoadTile, next);
}

TEST_F(RoadScene, EnteringRegion3ShowsItsTransitionTileOnceThenRegion3Tiles) {
  StartRoad(2, 0.0f);
  SetRegionFlags(4);  // region 3
  CrossBoundary();
  EXPECT_EQ(CurrentRun.nextRoadTile, DrivingTextures[33]);
  int transitions = 0;
  for (int k = 0; k < 20; ++k) {
    CrossBoundary();
    if (CurrentRun.nextRoadTile == DrivingTextures[33]) ++transitions;
    const TextureRecord* t = CurrentRun.nextRoadTile;
    EXPECT_TRUE(t >= &tiles_[3][0] && t <= &tiles_[3][kRoadTilesPerRegion - 1]) << "boundary " << k;
  }
  EXPECT_EQ(transitions, 0);
  EXPECT_EQ(CurrentRun.currentTileRegion, 3);
}

TEST_F(RoadScene, RegionsZeroAndOneShareTheFirstTransitionTile) {
  StartRoad(0, 0.0f);
  SetRegionFlags(1);  // region 1
  CrossBoundary();
  EXPECT_EQ(CurrentRun.nextRoadTile, DrivingTextures[31]);
}

TEST_F(RoadScene, TheNinthRoadSpriteAndThe17thTopSpriteAreDropped) {
  Sprite s;
  for (int i = 0; i < 9; ++i) RoadSpriteList.Push(s);
  EXPECT_EQ(RoadSpriteList.count, 8);
  for (int i = 0; i < 17; ++i) RoadTopSpriteList.Push(s);
  EXPECT_EQ(RoadTopSpriteList.count, 16);
  for (int i = 0; i < 129; ++i) PushTopSprite(s);
  EXPECT_EQ(TopSpriteList.count, 128);
}

TEST_F(RoadScene, LayoutZeroRunsItsOverlaysOneThenTwo) {
  StartRoad(2, 0.0f);
  SetRegionFlags(2);
  CurrentTrip.roadLayoutCode = 0;
  CurrentTrip.roadScroll = 3.0f;
  std::vector<int> pieces;
  for (int k = 0; k < 3; ++k) {
    CrossBoundary();
    pieces.push_back(GetOverlayPieceNumber(CurrentRun.nextRoadOverlay));
  }
  EXPECT_EQ(pieces, (std::vector<int>{1, 2, 2}));
  // Piece 2 adds top piece 2 for each overlay (current and next).
  EXPECT_EQ(std::count_if(RoadTopSpriteList.items, RoadTopSpriteList.items + RoadTopSpriteList.count,
                          [&](const Sprite& s) { return s.texture == RoadTopPieces[2]; }),
            2);
}

TEST_F(RoadScene, AnOrdinaryStageClosesTheOverlayOfTheLayoutBefore) {
  struct Case {
    int before, after;
  } cases[] = {{1, 0}, {2, 0}, {0, -1}, {3, -1}, {4, -1}, {7, -1}, {10, -1}, {13, -1},
               {9, 10}, {11, 13}, {12, 13}, {8, 8}, {-1, -1}};
  CurrentTrip.roadLayoutCode = 48;
  for (const Case& c : cases) {
    StartRoad(2, 0.0f);
    SetRegionFlags(2);
    CurrentRun.nextRoadOverlay = c.before < 0 ? nullptr : RoadOverlayPieces[c.before];
    CrossBoundary();
    EXPECT_EQ(GetOverlayPieceNumber(CurrentRun.nextRoadOverlay), c.after) << "piece " << c.before;
  }
}

TEST_F(RoadScene, EachLayoutChoosesItsNextOverlayByTheScroll) {
  struct Case {
    int code;
    float scroll;  // before the boundary step (which adds 0.1)
    int before, after;
  } cases[] = {
      {0, 2.0f, -1, -1},  {0, 2.5f, -1, 1},   {3, 3.0f, 1, 2},    {3, 3.0f, 0, 1},
      {1, 7.0f, -1, 1},   {1, 7.0f, 1, 2},    {1, 4.9f, 1, 0},    {1, 4.9f, 0, -1},  {1, 1.5f, 2, 2},
      {2, 9.0f, -1, 1},   {2, 7.0f, 2, 0},    {5, 0.5f, -1, -1},  {5, 2.0f, -1, 3},  {9, 2.0f, 7, 7},
      {10, 0.0f, -1, 4},  {11, 9.0f, 2, 4},   {23, 1.0f, -1, 5},  {41, 1.0f, -1, 5}, {24, 1.0f, -1, 6},
      {28, 1.0f, -1, 7},  {38, 2.0f, -1, 8},  {43, 2.0f, 8, 9},   {40, 0.5f, -1, -1}, {44, 10.0f, -1, 11},
      {45, 10.0f, 11, 12}, {46, 61.0f, 12, 13}, {47, 61.0f, 11, -1}, {30, 5.0f, 3, 3},
  };
  for (const Case& c : cases) {
    StartRoad(2, 0.0f);
    SetRegionFlags(2);
    CurrentTrip.roadLayoutCode = c.code;
    CurrentTrip.roadScroll = c.scroll;
    CurrentRun.nextRoadOverlay = c.before < 0 ? nullptr : RoadOverlayPieces[c.before];
    CrossBoundary();
    EXPECT_EQ(GetOverlayPieceNumber(CurrentRun.nextRoadOverlay), c.after)
        << "code " << c.code << " scroll " << c.scroll << " piece " << c.before;
  }
}

TEST_F(RoadScene, TheSwayingPiecesOfAnEarlierLayoutFadeOut) {
  StartRoad(2, 0.5f);
  CurrentTrip.roadLayoutCode = 48;
  CurrentTrip.roadScroll = 1.0f;
  CurrentRun.currentRoadOverlay = RoadOverlayPieces[5];
  UpdateRoad(0.0f);
  int seen = 0;
  for (int i = 0; i < RoadSpriteList.count; ++i)
    if (RoadSpriteList.items[i].texture == RoadOverlayPieces[5]) {
      EXPECT_NEAR(RoadSpriteList.items[i].colour[3], 0.75f, 1e-5);
      ++seen;
    }
  EXPECT_EQ(seen, 1);
}

TEST_F(RoadScene, PieceFourGoesFourTimesAboveTheCarsAndFadesInUnderLayout10) {
  StartRoad(2, 0.5f);
  CurrentTrip.roadLayoutCode = 10;
  CurrentTrip.roadScroll = 4.25f;
  CurrentRun.currentRoadOverlay = RoadOverlayPieces[4];
  UpdateRoad(0.0f);
  int fours = 0;
  for (int i = 0; i < RoadTopSpriteList.count; ++i)
    if (RoadTopSpriteList.items[i].texture == RoadOverlayPieces[4]) {
      EXPECT_NEAR(RoadTopSpriteList.items[i].colour[3], 0.25f, 1e-5);
      ++fours;
    }
  EXPECT_EQ(fours, 4);
  EXPECT_EQ(RoadSpriteList.count, 2) << "only the two tiles go to the road list";
}

TEST_F(RoadScene, TheTutorialRoadShowsOnlyItsOwnTile) {
  StartRoad(2, 0.5f);
  PlayerCarObject.model = 75;
  CurrentTrip.stageNumber = 0;
  CurrentRun.currentRoadOverlay = RoadOverlayPieces[1];
  UpdateRoad(0.0f);
  ASSERT_EQ(RoadSpriteList.count, 2);
  EXPECT_EQ(RoadSpriteList.items[0].texture, DrivingTextures[30]);
  EXPECT_EQ(RoadSpriteList.items[1].texture, DrivingTextures[30]);
  EXPECT_EQ(RoadTopSpriteList.count, 0);
}

TEST(DrivingRects, OverlapAndContainRules) {
  const Rect zero{0, 0, 0, 0};
  const Rect a{0, 0, 1, 1};
  struct Case {
    Rect b;
    bool overlaps, contains;
  } cases[] = {
      {{0.2f, 0.2f, 0.8f, 0.8f}, true, true},
      {{0.0f, 0.2f, 0.8f, 0.8f}, true, false},  // on the left edge: not strictly inside
      {{1.0f, 0.2f, 1.5f, 0.8f}, true, false},  // touching edges overlap
      {{1.1f, 0.2f, 1.5f, 0.8f}, false, false},
      {{0.5f, -0.5f, 0.6f, 0.5f}, true, false},
      {zero, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RectOverlaps(a, c.b), c.overlaps) << c.b.left << "," << c.b.top;
    EXPECT_EQ(RectContains(a, c.b), c.contains) << c.b.left << "," << c.b.top;
  }
  EXPECT_FALSE(RectContains(zero, a));
}

class CrushScene : public DrivingScene {};

TEST_F(CrushScene, AModel98CarWhollyUnderThePlayerIsWreckedAndAPartlyCoveredOneIsNot) {
  TextureRecord big = Picture(0.2f, 0.3f), small = Picture(0.05f, 0.05f);
  Place(PlayerCarObject, 0, 0.5f, 0.5f, &big);
  Place(EnnemyCars[0], 98, 0.5f, 0.5f, &small);   // wholly inside
  Place(EnnemyCars[1], 98, 0.59f, 0.5f, &small);  // sticks out on the right
  CurrentRun.enemyCarCount = 2;
  CrushSmallCars();
  for (float z : EnnemyCars[0].hull.Zones()) EXPECT_EQ(z, 0.0f);
  for (float z : EnnemyCars[1].hull.Zones()) EXPECT_EQ(z, 100.0f);
}

TEST_F(CrushScene, AModel98CarUnderAnotherEnemyIsWreckedButNotUnderASpecialRunCar) {
  TextureRecord big = Picture(0.2f, 0.3f), small = Picture(0.05f, 0.05f);
  Place(PlayerCarObject, 0, 0.5f, 3.0f, &big);  // off screen
  Place(EnnemyCars[0], 101, 0.3f, 0.5f, &big);
  Place(EnnemyCars[1], 98, 0.3f, 0.5f, &small);
  Place(EnnemyCars[2], 5, 0.7f, 0.5f, &big);
  Place(EnnemyCars[3], 98, 0.7f, 0.5f, &small);
  CurrentRun.enemyCarCount = 4;
  CrushSmallCars();
  EXPECT_EQ(EnnemyCars[1].hull.Zone(0), 100.0f);
  EXPECT_EQ(EnnemyCars[3].hull.Zone(0), 0.0f);
}

class WorldListScene : public RoadScene {};

TEST_F(WorldListScene, ObjectsGoToTheirSpriteListsAndAnRpgAboveTheRoadActsUnseen) {
  TextureRecord pic = Picture(0.05f, 0.05f);
  CurrentTrip.roadScroll = 10.0f;
  auto place = [&](AI& o, float y) {
    o.active = 1;
    o.dead = 0;
    o.widget.texture = &pic;
    o.widget.flags = static_cast<uint8_t>(kSpriteCentred | kSpriteDrawn);
    o.widget.x = 0.5f;
    o.widget.y = y - 10.0f;  // world y of screen y
    o.widget.FitBoxToTexture();
  };
  RPG& aboveRpg = RpgPool.items[0];
  RPG& seenRpg = RpgPool.items[1];
  Gyro& gyro = GyroPool.items[0];
  Junk& junk = JunkPool.items[0];
  Oil& oil = OilPool.items[0];
  Junk& away = JunkPool.items[1];
  place(aboveRpg, -0.6f);
  place(seenRpg, 0.5f);
  place(gyro, 0.4f);
  place(junk, 0.3f);
  place(oil, 0.2f);
  place(away, 3.0f);
  for (AI* o : {static_cast<AI*>(&aboveRpg), static_cast<AI*>(&seenRpg), static_cast<AI*>(&gyro),
                static_cast<AI*>(&junk), static_cast<AI*>(&away)})
    AppendToWorldListA(o);
  AppendToWorldListB(&oil);
  ClearDrivingLists();
  BuildWorldObjectList();
  ASSERT_EQ(GetWorldObjectCount(), 5);
  EXPECT_EQ(WorldObjectAt(0), &aboveRpg);
  EXPECT_EQ(WorldObjectAt(4), &oil);
  EXPECT_EQ(MidSpriteList.count, 2) << "the seen RPG and the junk";
  EXPECT_EQ(TopSpriteList.count, 1);
  EXPECT_EQ(GroundSpriteList.count, 1);
  EXPECT_EQ(WorldObjectAt(kWorldObjectCapacity), nullptr);

  // Once the stage ends only the flagged objects stay in the world.
  FlagWorldObjects();
  Junk& late = JunkPool.items[2];
  place(late, 0.6f);
  late.widget.flags = static_cast<uint8_t>(kSpriteCentred | kSpriteDrawn);
  AppendToWorldListA(&late);
  ClearDrivingLists();
  BuildKeptWorldObjectList();
  EXPECT_EQ(GetWorldObjectCount(), 4) << "the RPG above the road is not drawn, so it is not kept";
  for (int i = 0; i < GetWorldObjectCount(); ++i) EXPECT_NE(WorldObjectAt(i), &late);
  for (AI* o : {static_cast<AI*>(&aboveRpg), static_cast<AI*>(&seenRpg), static_cast<AI*>(&gyro),
                static_cast<AI*>(&junk), static_cast<AI*>(&oil), static_cast<AI*>(&away), static_cast<AI*>(&late)}) {
    o->widget.texture = nullptr;
    o->widget.flags = static_cast<uint8_t>(kSpriteCentred | kSpriteDrawn);
    o->active = 0;
  }
}

class StageEntry : public RoadScene {
 protected:
  void TearDown() override {
    ScreenStates.Reset();
    RoadScene::TearDown();
  }
  // The screen state a load reads back before the trip's own sections.
  static void LoadScreenStateOfTheSave(int current, int requested) {
    PutScreenState(current, requested, 1.0f);
  }
};

TEST_F(StageEntry, EnteringClearsTheStageAndRunsTheDirectorOnce) {
  ListenToDrivingSteps(Record);
  CurrentTrip.paused = true;
  CurrentTrip.stageOver = true;
  CurrentRun.stageEscaped = 1;
  CurrentRun.playerWrecked = 1;
  CurrentRun.stageTime = 99.0;
  CurrentRun.enemyCarCount = 3;
  CurrentRun.enemyArrived[2] = 1;
  CurrentRun.roadTilePhase = 0.75f;
  CurrentTrip.roadScroll = 123.75f;
  EnterDriving();
  EXPECT_FALSE(CurrentTrip.paused);
  EXPECT_FALSE(CurrentTrip.stageOver);
  EXPECT_EQ(CurrentRun.stageEscaped, 0);
  EXPECT_EQ(CurrentRun.playerWrecked, 0);
  EXPECT_EQ(CurrentRun.stageTime, 0.0);
  EXPECT_EQ(CurrentRun.enemyArrived[2], 0);
  EXPECT_FLOAT_EQ(CurrentTrip.roadScroll, 0.75f) << "the new stage's scroll starts below 2";
  EXPECT_EQ(Steps(), std::vector<std::string>{"director"});
}

void RoadSection() { SaveRunState(); }

TEST_F(StageEntry, AResumedSavedTripSetsItsStageUpOnce) {
  SaveHarness harness;
  // The stop's exit sets the next stage up and then saves the trip, with the
  // switch to the road still to come.
  EnterDriving();
  CurrentRun.stageTime = 12.5;
  std::vector<uint8_t> image = harness.Save(RoadSection);
  ASSERT_TRUE(harness.LastSaveOk());

  ResetGameState();
  ListenToDrivingSteps(Record);
  LoadScreenStateOfTheSave(ScreenState::Driving, ScreenState::DrivingResume);
  ASSERT_TRUE(harness.Load(RoadSection, image));
  SetPaused();  // the load resumes paused
  Sprite stale;
  for (int i = 0; i < 8; ++i) RoadSpriteList.Push(stale);  // left from an earlier trip
  SetPictures();  // the reset above cleared them
  EnterDriving();  // the entry of the resumed trip
  EXPECT_EQ(Steps(), std::vector<std::string>{"resume"}) << "the loaded stage is not set up again";
  EXPECT_TRUE(CurrentTrip.paused);
  EXPECT_NEAR(CurrentRun.stageTime, 12.5, 1e-6);
  ASSERT_EQ(RoadSpriteList.count, 2) << "the paused screen shows the saved road";
  EXPECT_NE(RoadSpriteList.items[0].texture, nullptr);
  EnterDriving();  // the next stage
  EXPECT_EQ(Steps(), (std::vector<std::string>{"resume", "director"}));
}

void RoadAndSpawnSections() {
  SaveRunState();
  SerializeSpawnState();
}

// Leaving a stop sets the next stage up and then saves the trip; the entry of
// the resumed trip must not set it up a second time: the director, the fork
// plan (with the laboratory's count-down) and the repeat draw ran once.
TEST_F(StageEntry, AStopExitSavedAndResumedPlansItsForkOnce) {
  SaveHarness harness;
  GameSrand(5);
  BuildCarModelDeckContents();
  ResetEncounterState();
  CurrentTrip.stageNumber = 6;
  CurrentTrip.kmLeft = 640;
  SetEndurance(true);
  SetRegionFlags(2);  // region 2 with endurance: the repeat draw always gives 2
  SetLabTable(true, 3);
  CurrentEncounter.rightForkSpawnKinds[0] = 3;
  EnterDriving();  // the stop's exit
  ASSERT_EQ(GetLabTier(), 2) << "the fork counted the laboratory's return down";
  ASSERT_EQ(GetRepeatCount(), 2);
  const EncounterState planned = CurrentEncounter;
  std::vector<uint8_t> image = harness.Save(RoadAndSpawnSections);
  ASSERT_TRUE(harness.LastSaveOk());

  ResetGameState();
  SetLabTable(true, 2);
  LoadScreenStateOfTheSave(ScreenState::Driving, ScreenState::DrivingResume);
  ASSERT_TRUE(harness.Load(RoadAndSpawnSections, image));
  SetPictures();
  ListenToDrivingSteps(Record);
  EnterDriving();  // the resumed trip's entry
  EXPECT_EQ(Steps(), std::vector<std::string>{"resume"});
  EXPECT_EQ(GetLabTier(), 2) << "the fork is not planned again";
  EXPECT_EQ(GetRepeatCount(), 2) << "no second repeat draw and no replay yet";
  for (int j = 0; j < 4; ++j) {
    EXPECT_EQ(GetLeftForkSpawnKinds()[j], planned.leftForkSpawnKinds[j]);
    EXPECT_EQ(GetRightForkSpawnKinds()[j], planned.rightForkSpawnKinds[j]);
    EXPECT_EQ(CurrentEncounter.currentSpawnKinds[j], planned.currentSpawnKinds[j]);
  }
  EXPECT_EQ(GetLeftForkKm(), planned.leftForkKm);
  EXPECT_EQ(GetRightForkKm(), planned.rightForkKm);
  EXPECT_EQ(GetRouteFlags(), planned.routeFlags);
  EXPECT_EQ(std::memcmp(CurrentEncounter.forkStopFlags, planned.forkStopFlags, 8), 0);
  // The next entry is the first replay of the stage.
  EnterDriving();
  EXPECT_EQ(GetRepeatCount(), 1);
  EXPECT_EQ(GetLabTier(), 2) << "a replay keeps the fork";
}

// A trip saved on the road (pause and quit, or the window closed while driving)
// comes back on the road with no screen change to follow; the next entry to the
// road, after the next fork or stop, sets its stage up. So does the entry after
// a stop whose switch was under way when the trip was saved.
TEST_F(StageEntry, ALoadWithNoRoadEntryToFollowLeavesTheNextStageToBeSetUp) {
  struct Case {
    const char* what;
    int current, requested;
  } cases[] = {
      {"saved on the road", ScreenState::Driving, ScreenState::Driving},
      {"saved on the second road state", ScreenState::DrivingResume, ScreenState::DrivingResume},
      {"saved while fading out to a stop", ScreenState::Driving, ScreenState::Shop},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SaveHarness harness;
    ResetGameState();
    SetPictures();
    EnterDriving();
    CurrentRun.stageTime = 104.0;
    std::vector<uint8_t> image = harness.Save(RoadSection);
    ASSERT_TRUE(harness.LastSaveOk());

    ResetGameState();
    SetPictures();
    LoadScreenStateOfTheSave(c.current, c.requested);
    ASSERT_TRUE(harness.Load(RoadSection, image));
    EXPECT_NEAR(CurrentRun.stageTime, 104.0, 1e-4) << "the saved stage goes on where it was";
    EXPECT_FALSE(IsLoadedStageResumePending());
    Steps().clear();
    ListenToDrivingSteps(Record);
    EnterDriving();  // the road after the next fork, or after the stop
    EXPECT_EQ(Steps(), std::vector<std::string>{"director"});
    EXPECT_EQ(CurrentRun.stageTime, 0.0) << "the new stage's clock starts afresh";
    ListenToDrivingSteps(nullptr);
  }
}

TEST_F(StageEntry, ALoadKeepsTheWindowsFocusNotTheSavedOne) {
  SaveHarness harness;
  SetWindowFocus(false);
  std::vector<uint8_t> image = harness.Save(RoadSection);
  SetWindowFocus(true);
  ClearPaused();
  ASSERT_TRUE(harness.Load(RoadSection, image));
  EXPECT_TRUE(HasWindowFocus());
}

}  // namespace
}  // namespace driving_screen_test
