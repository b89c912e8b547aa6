// The trip end: the ending choice, the wreck check and its banner's prompt, the
// mount kits, the special runs' beaten escorts, the fallen-passenger check, the
// pause panel's cards and buttons, and the settling of the world behind the list.
#include <gtest/gtest.h>

#include "engine/app/screen_state_record.h"
#include "economy/pending_seat_items.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/app/screen_state.h"
#include "engine/assets/texture_table.h"
#include "engine/core/game_random.h"
#include "trip/game_state.h"
#include "trip/options_state.h"
#include "engine/store/save_file.h"
#include "cars/cars.h"
#include "enemies/enemy_car.h"
#include "cars/car_objects.h"
#include "road_objects/global_objects.h"
#include "road_objects/road_objects.h"
#include "driving/obituary_state.h"
#include "tests/support/screen_states.h"
#include "road_objects/world_lists.h"
#include "cars/victims_list.h"
#include "tests/support/trip_end_test_support.h"
#include "screens/obituary_notice.h"
#include "driving/picture_card_pictures.h"
#include "driving/prompt_pictures.h"
#include "driving/trip_end.h"
#include "driving/driving_screen.h"
#include "trip/trip_state.h"
#include "screens/pictures_internal.h"
#include "engine/store/store_test_seams.h"
#include "tests/support/file_bytes.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace trip_end_test {
namespace {

// Seats the player's crew: character, health and the ending flag per seat
// (character 36 leaves the seat empty).
struct Member {
  int character;
  float health;
  bool flagged;
};
void SeatCrew(const Member (&members)[4]) {
  PlayerCar& car = PlayerCarObject;
  for (int s = 0; s < 4; ++s) {
    Passenger& m = car.crew[s];
    m.Reset();
    m.character = members[s].character;
    m.health = members[s].health;
    m.active = members[s].character != kEmptySeatCharacter;
    m.dead = 0;
    m.item57Flag = members[s].flagged;
    car.seat[s] = &m;
  }
}

constexpr int E = kEmptySeatCharacter;

TEST(TripEnd, ChooseEndingByTheLivingCrew) {
  struct Case {
    const char* what;
    Member crew[4];
    int ending;
  } const cases[] = {
      {"all living flagged, own character alive", {{0, 50, true}, {3, 20, true}, {E, 0, false}, {E, 0, false}}, 17},
      {"all living flagged, own character dead", {{0, 0, true}, {3, 20, true}, {5, 10, true}, {E, 0, false}}, 18},
      {"own character alone, not flagged", {{0, 50, false}, {E, 0, false}, {E, 0, false}, {E, 0, false}}, 16},
      {"own character and an unflagged one", {{0, 50, true}, {4, 5, false}, {E, 0, false}, {E, 0, false}}, 16},
      {"others only, one unflagged", {{2, 50, true}, {4, 5, false}, {E, 0, false}, {E, 0, false}}, 19},
      {"nobody alive", {{0, 0, true}, {3, -5, false}, {E, 0, false}, {E, 0, false}}, 18},
      {"own character flagged in a back seat", {{7, 50, true}, {E, 0, false}, {0, 1, true}, {E, 0, false}}, 17},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SeatCrew(c.crew);
    PutScreenState(ScreenState::Driving, ScreenState::Driving, 0.0f);
    ChooseEnding();
    EXPECT_EQ(GetEndingState(), c.ending);
    EXPECT_EQ(GetRequestedScreenState(), ScreenState::VictimsList);
  }
  // A member flagged dead counts as not alive whatever its health.
  SeatCrew({{0, 50, false}, {3, 20, true}, {E, 0, false}, {E, 0, false}});
  PlayerCarObject.crew[0].dead = 1;
  ChooseEnding();
  EXPECT_EQ(GetEndingState(), 18);
  ScreenStates.Reset();
}

TEST(TripEnd, WreckCheckPlaysTheWreckMusicOnce) {
  PlayerCar& car = PlayerCarObject;
  car.hull.SetAllZones(50.0f);
  SetPendingSeatItem(1, EncodePendingItem(6));
  EXPECT_FALSE(CheckPlayerWrecked());
  EXPECT_FALSE(CurrentRun.playerWrecked);
  car.hull.SetZone(2, 0.0f);
  StopMusic();
  EXPECT_TRUE(CheckPlayerWrecked());
  EXPECT_TRUE(CurrentRun.playerWrecked);
  EXPECT_EQ(GetMusicTrack(), 3);
  StopMusic();
  EXPECT_TRUE(CheckPlayerWrecked());
  EXPECT_NE(GetMusicTrack(), 3);  // only the first time
  EXPECT_EQ(GetPendingSeatItem(1), EncodePendingItem(6));
  CurrentTrip.gameType = 1;
  EXPECT_TRUE(CheckPlayerWrecked());
  EXPECT_EQ(GetPendingSeatItem(1), -1);  // arcade: the pending items are emptied
  car.hull.SetAllZones(0.0f);
}

// The prompt shows 2 / 0.33 s (about 6.1 s) after the wreck; a click before does nothing.
TEST(TripEnd, WreckPromptTakesClicksOnlyAfterSixSeconds) {
  PutScreenState(ScreenState::Driving, ScreenState::Driving, 0.0f);
  CurrentRun.playerWrecked = 1;
  const float dt = 1.0f / 60.0f;
  tripend::SetStep(dt);
  int frames = 0;
  for (;; ++frames) {
    tripend::Click(0.5f, 0.5f);
    DrawDrivingWreckBanner();
    if (GetRequestedScreenState() != ScreenState::Driving) break;
    ASSERT_LT(frames, 2000);
  }
  EXPECT_NEAR(frames * dt, 2.0f / 0.33f, 0.05f);
  EXPECT_EQ(GetRequestedScreenState(), ScreenState::VictimsList);
  EXPECT_EQ(GetEndingState(), ScreenState::MainMenu);
  EXPECT_FLOAT_EQ(CurrentRun.bannerTime, 1.0f);
  // Any key does it too.
  PutScreenState(ScreenState::Driving, ScreenState::Driving, 0.0f);
  tripend::ReleaseKey('Q');
  DrawDrivingWreckBanner();
  EXPECT_EQ(GetRequestedScreenState(), ScreenState::VictimsList);
  // Without the wreck nothing happens at all.
  PutScreenState(ScreenState::Driving, ScreenState::Driving, 0.0f);
  CurrentRun.playerWrecked = 0;
  tripend::Click(0.5f, 0.5f);
  DrawDrivingWreckBanner();
  EXPECT_EQ(GetRequestedScreenState(), ScreenState::Driving);
  ClearInput();
  ScreenStates.Reset();
}

TEST(TripEnd, MountKitsInstallTheirMountsOnceAndAreUsedUp) {
  struct Case {
    int spare;
    unsigned mounts;  // bit per mount
  } const cases[] = {{49, 0x0C}, {50, 0xCC}, {51, 0x33}, {52, 0x03}, {48, 0x00}, {53, 0x00}, {68, 0x00}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spare);
    ResetGameState();
    PlayerCar& car = PlayerCarObject;
    car.hull.SetMaximum(300.0f);
    for (int m = 0; m < 8; ++m) {
      car.mounts.mountHealth[m] = 0.0f;
      car.mounts.mountType[m] = 0;
      car.mounts.mountLook[m] = 5;
    }
    SeatCrew({{0, 50, false}, {3, 50, false}, {E, 0, false}, {E, 0, false}});
    car.crew[1].spareWeapon = c.spare;
    GameSrand(99);
    InstallMountKits();
    for (int m = 0; m < 8; ++m) {
      if ((c.mounts >> m) & 1) {
        const int t = car.mounts.mountType[m];
        ASSERT_GE(t, 1);
        ASSERT_LE(t, 8);
        const float factor = t == 3 ? 1.666f : t >= 5 ? 0.666f : 1.0f;
        EXPECT_FLOAT_EQ(car.mounts.mountHealth[m], 300.0f * factor) << m;
        EXPECT_EQ(car.mounts.mountLook[m], -1) << m;
      } else {
        EXPECT_EQ(car.mounts.mountType[m], 0) << m;
        EXPECT_EQ(car.mounts.mountLook[m], 5) << m;
      }
    }
    EXPECT_EQ(car.crew[1].spareWeapon, c.mounts ? kNoWeapon : c.spare);
    EXPECT_EQ(CurrentRun.specialsApplied, c.mounts ? 1 : 0);
    // A second boss stage with no kits left changes nothing.
    float before[8];
    for (int m = 0; m < 8; ++m) before[m] = car.mounts.mountHealth[m] = car.mounts.mountHealth[m] * 0.5f;
    InstallMountKits();
    for (int m = 0; m < 8; ++m) EXPECT_FLOAT_EQ(car.mounts.mountHealth[m], before[m]);
  }
}

TEST(TripEnd, MountKitTypesAreOneToEightByTheLowBits) {
  PlayerCar& car = PlayerCarObject;
  car.hull.SetMaximum(100.0f);
  SeatCrew({{0, 50, false}, {E, 0, false}, {E, 0, false}, {E, 0, false}});
  car.crew[0].spareWeapon = 50;
  GameSrand(7);
  int expected[4];
  for (int& e : expected) e = 1 + (GameRand() & 7);
  GameSrand(7);
  InstallMountKits();
  const int mounts[4] = {2, 3, 6, 7};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(car.mounts.mountType[mounts[k]], expected[k]);
}

TEST(TripEnd, StageEndBannerOfABossInstallsTheKits) {
  CurrentTrip.stageOver = true;
  PlayerCarObject.hull.SetMaximum(100.0f);
  SeatCrew({{0, 50, false}, {E, 0, false}, {E, 0, false}, {E, 0, false}});
  PlayerCarObject.crew[0].spareWeapon = 52;
  EnnemyCars[0].model = 12;  // no boss: nothing
  DrawStageEndBanner();
  EXPECT_EQ(PlayerCarObject.crew[0].spareWeapon, 52);
  EnnemyCars[0].model = 30;
  CurrentRun.stageEscaped = 1;  // escaped: nothing
  DrawStageEndBanner();
  EXPECT_EQ(PlayerCarObject.crew[0].spareWeapon, 52);
  CurrentRun.stageEscaped = 0;
  DrawStageEndBanner();
  EXPECT_EQ(PlayerCarObject.crew[0].spareWeapon, kNoWeapon);
  EXPECT_EQ(CurrentRun.specialsApplied, 1);
  EnnemyCars[0].model = 0;
}

TEST(TripEnd, EncounterBeatenWhenEveryCarInUseIsWrecked) {
  auto healthy = [] {
    for (int s = 0; s < 8; ++s) {
      EnnemyCars[s].model = 12;
      EnnemyCars[s].hull.SetAllZones(80.0f);
    }
  };
  healthy();
  CurrentRun.enemyCarCount = 0;
  EXPECT_TRUE(IsEncounterBeaten());  // no car: beaten
  CurrentRun.enemyCarCount = 3;
  EXPECT_FALSE(IsEncounterBeaten());
  EnnemyCars[0].hull.SetZone(1, 0.0f);
  EnnemyCars[1].hull.SetZone(3, -4.0f);
  EXPECT_FALSE(IsEncounterBeaten());
  EnnemyCars[2].hull.SetZone(0, 0.0f);
  EXPECT_TRUE(IsEncounterBeaten());
  EXPECT_GT(EnnemyCars[3].hull.Zone(0), 0.0f);  // slots past the count are left alone

  // A wrecked special-run lead takes every car in use with it.
  for (int lead : {100, 101, 102, 103, 106, 107, 104, 108}) {
    SCOPED_TRACE(lead);
    healthy();
    EnnemyCars[0].model = lead;
    EnnemyCars[0].hull.SetZone(2, 0.0f);
    const bool special = lead <= 103 || lead == 106 || lead == 107;
    EXPECT_EQ(IsEncounterBeaten(), special);
    EXPECT_EQ(EnnemyCars[1].hull.Zone(0) == 0.0f, special);
    EXPECT_EQ(EnnemyCars[2].hull.Zone(0) == 0.0f, special);
    EXPECT_GT(EnnemyCars[3].hull.Zone(0), 0.0f);
  }
  for (int s = 0; s < 8; ++s) EnnemyCars[s].model = 0;
}

TEST(TripEnd, FallenPassengerOpensTheNotice) {
  PutScreenState(ScreenState::Driving, ScreenState::Driving, 0.0f);
  SeatCrew({{0, 50, false}, {3, 20, false}, {E, -1, false}, {E, 0, false}});
  EXPECT_FALSE(CheckFallenPassengers(12));  // an empty seat with no health is no passenger
  EXPECT_EQ(GetScreenState(), ScreenState::Driving);
  PlayerCarObject.crew[1].health = 0.0f;
  EXPECT_TRUE(CheckFallenPassengers(12));
  EXPECT_EQ(GetScreenState(), ScreenState::Obituary);
  EXPECT_EQ(Obituaries.interrupted, ScreenState::Driving);
  EXPECT_EQ(Obituaries.next, 12);
  ScreenStates.Reset();
}

// The cars on the road are placed in screen units, what lies on the road in
// road units (drawn at y + scroll): when the background world behind the victims
// list restarts its scroll at 5, the cars keep their places (the player's wreck
// stays in view and goes on falling behind) and the road's objects move with the
// scroll, so every object keeps its place on the screen.
TEST(TripEnd, SettleKeepsTheSceneAndRestartsTheScrollAtFive) {
  ResetGameState();
  CurrentTrip.roadScroll = 104.0f;
  PlayerCarObject.widget.y = 0.8f;
  EnnemyCars[0].widget.y = 0.3f;
  EnnemyCars[1].widget.y = -2.0f;  // still waiting in world coordinates
  CurrentRun.enemyArrived[0] = 1;
  CurrentRun.enemyArrived[1] = 0;
  Junk& body = JunkPool.items[0];
  body.active = 1;
  body.widget.y = 0.6f - 104.0f;  // at 0.6 on the screen
  AppendToWorldListA(&body);
  Junk& slick = JunkPool.items[1];
  slick.active = 1;
  slick.widget.y = 0.2f - 104.0f;
  AppendToWorldListB(&slick);
  SettleWorldForVictimsList();
  EXPECT_FLOAT_EQ(CurrentTrip.roadScroll, 5.0f);
  EXPECT_FLOAT_EQ(CurrentRun.roadTilePhase, 5.0f);
  EXPECT_DOUBLE_EQ(CurrentRun.stageTime, 5.0);
  EXPECT_FLOAT_EQ(PlayerCarObject.widget.y, 0.8f) << "the wreck stays in view";
  EXPECT_FLOAT_EQ(EnnemyCars[0].widget.y, 0.3f);
  EXPECT_FLOAT_EQ(EnnemyCars[1].widget.y, -2.0f);
  EXPECT_NEAR(body.widget.y + CurrentTrip.roadScroll, 0.6f, 1e-4f);
  EXPECT_NEAR(slick.widget.y + CurrentTrip.roadScroll, 0.2f, 1e-4f);
  EXPECT_FLOAT_EQ(EnnemyCars[0].widget.y - PlayerCarObject.widget.y, 0.3f - 0.8f);
  ResetGameState();
}

// The player's wreck falls behind on the road in both game types: it never moves
// up the screen, and it slows to 0.375 of the pace at the road's edge.
TEST(TripEnd, ThePlayersWreckFallsBehindInEveryGameType) {
  for (int gameType : {0, 1}) {
    SCOPED_TRACE(gameType);
    ResetGameState();
    PutScreenState(ScreenState::Driving, ScreenState::Driving, 1.0f);
    SetGameType(gameType);
    tripend::SetStep(1.0f / 60.0f);
    PlayerCar& car = PlayerCarObject;
    car.widget.x = 0.5f;
    car.widget.y = 0.75f;
    car.hull.SetAllZones(0.0f);
    ASSERT_TRUE(car.CheckWrecked());
    float last = car.widget.y;
    for (int frame = 0; frame < 60; ++frame) {
      car.Update(1.0f / 60.0f);
      ASSERT_GE(car.widget.y, last) << frame;
      last = car.widget.y;
    }
    // Half the frame time at 0.6 units a second: 0.3 in a second.
    EXPECT_NEAR(car.widget.y, 0.75f + 0.3f, 0.01f);
    car.widget.x = 0.1f;
    const float before = car.widget.y;
    car.Update(1.0f / 60.0f);
    EXPECT_NEAR(car.widget.y - before, 0.375f * 0.5f / 60.0f, 1e-4f);
    EXPECT_FLOAT_EQ(car.widget.x, 0.175f) << "held on the road";
    ScreenStates.Reset();
  }
  ResetGameState();
}

// Behind the victims list the dead pedestrians and rocket soldiers lie where
// they fell: a body knocked sliding stops, while the living walk on.
TEST(TripEnd, SettleStopsTheSlidingBodies) {
  CurrentTrip.roadScroll = 12.0f;
  struct Body {
    AI* object;
    float* vx;
    float* vy;
    bool dead;
  };
  Pedestrian& deadWalker = PedestrianPool.items[0];
  Pedestrian& liveWalker = PedestrianPool.items[1];
  RPG& deadSoldier = RpgPool.items[0];
  const Body bodies[] = {
      {&deadWalker, &deadWalker.velocityX, &deadWalker.velocityY, true},
      {&liveWalker, &liveWalker.velocityX, &liveWalker.velocityY, false},
      {&deadSoldier, &deadSoldier.velocityX, &deadSoldier.velocityY, true},
  };
  for (const Body& b : bodies) {
    b.object->active = 1;
    b.object->dead = b.dead ? 1 : 0;
    b.object->widget.x = 0.5f;
    b.object->widget.y = -11.5f;
    *b.vx = 0.3f;  // knocked aside by a car
    *b.vy = 0.1f;
    AppendToWorldListA(b.object);
  }
  SettleWorldForVictimsList();
  for (const Body& b : bodies) {
    const float x = b.object->widget.x, y = b.object->widget.y;
    for (int frame = 0; frame < 30; ++frame) b.object->Update(1.0f / 60.0f);
    if (b.dead) {
      EXPECT_FLOAT_EQ(b.object->widget.x, x) << "kind " << b.object->kind;
      EXPECT_FLOAT_EQ(b.object->widget.y, y) << "kind " << b.object->kind;
    } else {
      EXPECT_GT(b.object->widget.x, x) << "the living keep walking";
    }
  }
  ResetWorldLists();
  for (const Body& b : bodies) {
    b.object->active = 0;
    b.object->dead = 0;
    *b.vx = *b.vy = 0.0f;
  }
}

// ---- Pause panel ----

class PausePanel : public ::testing::Test {
 protected:
  void SetUp() override {
    PutScreenState(ScreenState::Driving, ScreenState::Driving, 0.0f);
    CurrentTrip.paused = true;
    for (int i = 0; i < 14; ++i) {
      thumbs_[i].scaledWidth = thumbs_[i].scaledHeight = 0.05f;
      pictures_[i].scaledWidth = pictures_[i].scaledHeight = 0.4f;
      SetPictureCardPictures(i, &thumbs_[i], &pictures_[i]);
    }
    locked_.scaledWidth = locked_.scaledHeight = 0.05f;
    SetLockedCardThumbnail(&locked_);
    buttons_[0].scaledWidth = buttons_[1].scaledWidth = 0.1f;
    buttons_[0].scaledHeight = buttons_[1].scaledHeight = 0.05f;
    GetPauseButton(0).texture = &buttons_[0];
    GetPauseButton(1).texture = &buttons_[1];
    tripend::SetStep(1.0f / 60.0f);
  }
  void TearDown() override {
    // The fixture's pictures die with it.
    for (int i = 0; i < 14; ++i) SetPictureCardPictures(i, nullptr, nullptr);
    SetLockedCardThumbnail(nullptr);
    GetPauseButton(0).texture = GetPauseButton(1).texture = nullptr;
    ClearInput();
    ScreenStates.Reset();
    ShutDownAudio();
  }
  static float CardX(int i) { return 0.535f + 0.07f * static_cast<float>(i - 7); }
  static void Hover(float x, float y) {
    ClearFrameInput();
    SetCursorPosition(x, y);
    UpdatePausePanel();
    DrawPausePanel();
  }
  TextureRecord thumbs_[14];
  TextureRecord pictures_[14];
  TextureRecord locked_;
  TextureRecord buttons_[2];
};

TEST_F(PausePanel, LockedCardNeverZoomsOrSounds) {
  ASSERT_TRUE(tripend::StartNullAudio());
  CurrentOptions.cardsSeenMask = ~(1 << 4);  // card 4 still locked
  for (int f = 0; f < 30; ++f) Hover(CardX(4), 0.94f);
  EXPECT_FLOAT_EQ(CurrentRun.pauseCardZoom, 0.0f);
  EXPECT_EQ(CurrentRun.pauseHoverCard, -1);
  EXPECT_EQ(tripend::SlotsHolding(186), 0);
}

TEST_F(PausePanel, AnotherCardRestartsTheZoomWithOneSound) {
  ASSERT_TRUE(tripend::StartNullAudio());
  CurrentOptions.cardsSeenMask = 0x3FFF;
  for (int f = 0; f < 10; ++f) Hover(CardX(2), 0.94f);
  EXPECT_EQ(CurrentRun.pauseHoverCard, 2);
  EXPECT_NEAR(CurrentRun.pauseCardZoom, 10 * 4.0f / 60.0f, 1e-4f);
  EXPECT_EQ(tripend::SlotsHolding(186), 1);
  for (int f = 0; f < 30; ++f) Hover(CardX(2), 0.94f);
  EXPECT_FLOAT_EQ(CurrentRun.pauseCardZoom, 1.0f);  // grows to 1 and stays
  EXPECT_EQ(tripend::SlotsHolding(186), 1);
  Hover(CardX(3), 0.94f);
  EXPECT_EQ(CurrentRun.pauseHoverCard, 3);
  EXPECT_NEAR(CurrentRun.pauseCardZoom, 4.0f / 60.0f, 1e-5f);  // restarted at 0, one step on
  EXPECT_EQ(tripend::SlotsHolding(186), 2);
  Hover(0.5f, 0.3f);  // off every card
  EXPECT_EQ(CurrentRun.pauseHoverCard, -1);
  EXPECT_FLOAT_EQ(CurrentRun.pauseCardZoom, 0.0f);
}

TEST_F(PausePanel, CardsLayOutInARow) {
  CurrentOptions.cardsSeenMask = 0x3FFF;
  for (int i = 0; i < 14; ++i) {
    Hover(CardX(i), 0.94f);
    EXPECT_EQ(CurrentRun.pauseHoverCard, i);
    // The box is 0.9 of the thumbnail: just inside its edge still hovers.
    Hover(CardX(i) + 0.0224f, 0.94f + 0.0224f);
    EXPECT_EQ(CurrentRun.pauseHoverCard, i);
  }
  Hover(CardX(0) - 0.03f, 0.94f);
  EXPECT_EQ(CurrentRun.pauseHoverCard, -1);
}

TEST_F(PausePanel, ContinueResumesAndQuitSavesThenLeaves) {
  // Continue.
  tripend::Click(0.414f, 0.774f);
  UpdatePausePanel();
  EXPECT_FALSE(CurrentTrip.paused);
  EXPECT_EQ(GetRequestedScreenState(), ScreenState::Driving);
  EXPECT_FLOAT_EQ(GetPauseButton(0).colour[1], 0.189f);  // highlighted under the cursor
  // Quit: the trip is saved first.
  char tmpl[] = "/tmp/gv_pause_quit_XXXXXX";
  const std::string root = ::mkdtemp(tmpl);
  ::setenv("APPDATA", root.c_str(), 1);
  ResetSaveDataForTest();
  InitSaveData();
  ASSERT_FALSE(IsSavedGameValid());
  CurrentTrip.paused = true;
  tripend::Click(0.548f, 0.774f);
  UpdatePausePanel();
  EXPECT_TRUE(IsSavedGameValid());
  EXPECT_FALSE(CurrentTrip.paused);
  EXPECT_EQ(GetRequestedScreenState(), ScreenState::MainMenu);
  ResetSaveDataForTest();
  std::error_code ec;
  std::filesystem::remove_all(root, ec);
}

// Quit leaves a trip that Continue brings back on the road: Quit over the road
// in either of its states, or over an obituary notice on the road (the trip is
// saved from the road beneath it); and a window closed while the road still
// fades to the menu after Quit keeps that save rather than one that would fade
// to the menu again as soon as it is continued.
TEST_F(PausePanel, AQuitTripIsContinuedOnTheRoad) {
  struct Case {
    const char* what;
    int road;
    bool notice;
    bool closedInTheFade;
  } const cases[] = {
      {"on the road", ScreenState::Driving, false, false},
      {"on the road's other state", ScreenState::DrivingResume, false, false},
      {"over an obituary notice on the road", ScreenState::Driving, true, false},
      {"on the road, the window closed in the fade to the menu", ScreenState::Driving, false, true},
      {"over a notice, the window closed in the fade to the menu", ScreenState::DrivingResume, true, true},
  };
  char tmpl[] = "/tmp/gv_pause_quit_XXXXXX";
  const std::string root = ::mkdtemp(tmpl);
  ::setenv("APPDATA", root.c_str(), 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetSaveDataForTest();
    InitSaveData();
    ClearSavedGame();
    ScreenStates.previous = ScreenState::CarSelection;
    if (c.notice) {
      Obituaries.interrupted = c.road;
      Obituaries.next = ScreenState::Driving;
      PutScreenState(ScreenState::Obituary, ScreenState::Obituary, 1.0f);
    } else {
      PutScreenState(c.road, c.road, 1.0f);
    }
    CurrentTrip.paused = true;
    tripend::Click(0.548f, 0.774f);
    UpdatePausePanel();
    ASSERT_TRUE(IsSavedGameValid());
    EXPECT_EQ(GetRequestedScreenState(), ScreenState::MainMenu);
    if (c.closedInTheFade) SaveAtExit();
    // The next start reads the file, and Continue loads it from the menu.
    InitSaveData();
    ASSERT_TRUE(IsSavedGameValid());
    const std::vector<uint8_t> file = testfiles::ReadFileBytes(GetSaveFilePath());
    PutScreenState(ScreenState::MainMenu, ScreenState::MainMenu, 1.0f);
    EXPECT_TRUE(LoadSaveImageForTest(file.data(), file.size()));
    EXPECT_EQ(GetScreenState(), c.road);
    EXPECT_EQ(GetRequestedScreenState(), c.road) << "the continued trip goes on, not to the menu";
    ClearInput();
  }
  ResetSaveDataForTest();
  std::error_code ec;
  std::filesystem::remove_all(root, ec);
}

TEST_F(PausePanel, ButtonsHighlightUnderTheCursor) {
  Hover(0.414f, 0.774f);
  EXPECT_FLOAT_EQ(GetPauseButton(0).colour[0], 0.853f);
  EXPECT_FLOAT_EQ(GetPauseButton(0).colour[1], 0.189f);
  EXPECT_FLOAT_EQ(GetPauseButton(0).colour[2], 0.0f);
  EXPECT_FLOAT_EQ(GetPauseButton(1).colour[1], 1.0f);
  Hover(0.1f, 0.1f);
  EXPECT_FLOAT_EQ(GetPauseButton(0).colour[1], 1.0f);
  // Nothing while a screen change is pending.
  PutScreenState(ScreenState::Driving, ScreenState::MainMenu, 0.0f);
  tripend::Click(0.414f, 0.774f);
  UpdatePausePanel();
  EXPECT_TRUE(CurrentTrip.paused);
}

}  // namespace

namespace {

// The stop screens' banners: the clock rises to 1 and stays, the prompt clock
// runs at a third of the frame time; the wreck banner only while wrecked.
TEST(TripEnd, StopBannersRunTheirClocks) {
  tripend::SetStep(0.1f);
  DrawWreckedBanner();
  EXPECT_FLOAT_EQ(CurrentRun.bannerTime, 0.0f);
  CurrentRun.playerWrecked = 1;
  for (int f = 0; f < 15; ++f) DrawWreckedBanner();
  EXPECT_FLOAT_EQ(CurrentRun.bannerTime, 1.0f);
  EXPECT_NEAR(CurrentRun.wreckPromptTime, 15 * 0.1f * 0.33f, 1e-4f);
  CurrentRun.playerWrecked = 0;
  CurrentRun.bannerTime = 0.0f;
  CurrentRun.wreckPromptTime = 0.0f;
  for (int f = 0; f < 5; ++f) DrawRouletteBanner();
  EXPECT_NEAR(CurrentRun.bannerTime, 0.5f, 1e-5f);
  EXPECT_NEAR(CurrentRun.wreckPromptTime, 5 * 0.1f * 0.33f, 1e-5f);
}

// An arcade stage end without an escape only moves the clock: up while the
// stage has been over for less than 2 s, then down twice as fast.
TEST(TripEnd, ArcadeStageEndOnlyMovesTheBannerClock) {
  tripend::SetStep(0.1f);
  CurrentTrip.stageOver = true;
  CurrentTrip.gameType = 1;
  EnnemyCars[0].model = 27;
  CurrentRun.stageEndTime = 1.0f;
  for (int f = 0; f < 4; ++f) DrawStageEndBanner();
  EXPECT_NEAR(CurrentRun.bannerTime, 0.4f, 1e-5f);
  CurrentRun.stageEndTime = 2.5f;
  DrawStageEndBanner();
  EXPECT_NEAR(CurrentRun.bannerTime, 0.2f, 1e-5f);
  for (int f = 0; f < 5; ++f) DrawStageEndBanner();
  EXPECT_FLOAT_EQ(CurrentRun.bannerTime, 0.0f);
  EnnemyCars[0].model = 0;
}

}  // namespace
}  // namespace trip_end_test
