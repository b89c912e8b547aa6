// The tutorial scene: the game state back to its start, the tutorial car on the
// road of stage 1 with its driver (character 17) and the player (character 0)
// aboard, a fixed frame step of 1/60 s, no clip playing and the clip log empty.
// Ready() makes every step's condition hold at once where they do not conflict.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "engine/app/screen_state.h"
#include "engine/app/screen_state_record.h"
#include "engine/audio/audio.h"
#include "engine/core/frame_timer.h"
#include "engine/core/game_random.h"
#include "trip/game_state.h"
#include "cars/car_objects.h"
#include "cars/cars.h"
#include "driving/hud_state.h"
#include "driving/tutorial.h"
#include "trip/tutorial_state.h"
#include "economy/shop_catalogue.h"
#include "economy/shop_stock.h"
#include "tests/support/screen_states.h"
#include "trip/trip_state.h"
#include "cars/car_slots.h"
#include "stops/tutorial_script.h"
#include "tests/support/recording_observer.h"
#include "engine/audio/audio_test_seams.h"

namespace tuttest {

inline constexpr float kDt = 1.0f / 60.0f;

class TutorialScene : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameState();
    GameSrand(1234);
    UseFixedFrameSteps(kDt);
    TickFrameTimer();
    EndClipForTest();
    ResetObservedClips();
    PlayerCar& car = PlayerCarObject;
    car.model = kTutorialCarModel;
    car.widget.x = 0.5f;
    car.widget.y = 0.75f;
    SeatCrew({17, 0, 5, 36});
    EnemyIntact(true);
    OnRoad();
    SetStageNumber(1);
  }
  void TearDown() override {
    EndClipForTest();
    UseFixedFrameSteps(0.0f);
    ScreenStates.Reset();
  }

  // The four seats' characters (36 an empty seat), no weapons.
  static void SeatCrew(std::initializer_list<int> characters) {
    PlayerCar& car = PlayerCarObject;
    int s = 0;
    for (int c : characters) {
      Passenger& m = car.crew[s];
      m.character = c;
      m.active = 1;
      m.dead = 0;
      m.health = 100.0f;
      m.weapon = kNoWeapon;
      m.spareWeapon = kNoWeapon;
      m.holdSpare = 0;
      car.seat[s] = &m;
      car.seats.seatModule[s] = 0;
      ++s;
    }
  }
  static Passenger& Member(int s) { return *PlayerCarObject.seat[s]; }
  static void EnemyIntact(bool intact) {
    EnemyCarRecord* enemy = SelectEnemyCar(0);
    enemy->model = 1;
    enemy->hull.SetAllZones(intact ? 100.0f : 0.0f);
    enemy->widget.y = 0.3f;
  }
  static void OnRoad() { PutScreenState(ScreenState::Driving, ScreenState::Driving, 1.0f); }
  static void InShop() { PutScreenState(ScreenState::Shop, ScreenState::Shop, 1.0f); }

  // Every condition that does not conflict with another holds: the road far
  // along, the car moved, a long contact, the enemy wrecked and arrived, the
  // player holding the driver's gun on seat 1 with a seat module and the spare
  // whose special is taught switched on, the shelf empty and no passenger offered.
  static void Ready() {
    CurrentTrip.roadScroll = 25.0f;
    Tutorial.rememberedX = 0.1f;
    CurrentRun.playerContactTime = 2.0f;
    EnemyIntact(false);
    CurrentRun.enemyArrived[0] = 1;
    Passenger& player = Member(1);
    player.weapon = 8;
    player.spareWeapon = 34;
    player.holdSpare = 1;
    for (int s = 0; s < 4; ++s) PlayerCarObject.seats.seatModule[s] = 3;
    for (int& c : Tutorial.rememberedCharacter) c = 30;
    ClearShopOffers();
    ShopOfferedPassenger.active = 0;
  }

  // Puts the tutorial at a step with a fresh wait.
  static void At(int step) {
    Tutorial.step = step;
    Tutorial.stepTimer = 0.0f;
    Tutorial.fade = 0.0f;
  }
  // One frame of the dispatcher.
  static void Frame() {
    TickFrameTimer();
    UpdateTutorial();
  }
  // Runs frames until the step changes; the number of frames run.
  static int RunUntilStepChanges(int maxFrames) {
    const int from = GetTutorialStep();
    int n = 0;
    while (n < maxFrames && GetTutorialStep() == from) {
      Frame();
      ++n;
    }
    return n;
  }
};

}  // namespace tuttest
