// Shared set-up of the enemy-driver tests: one enemy car (slot 1) of a chosen
// model on the road with a plain 0.1 x 0.15 sprite, the player car at
// (0.5, 0.75) with full hull and crew, stage 5 in region 2, and helpers to run
// the driver frame by frame.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "enemies/drive_patterns.h"
#include "enemies/enemy_driver.h"
#include "engine/core/game_random.h"
#include "trip/game_state.h"
#include "trip/trip_state.h"
#include "cars/car_speed.h"
#include "cars/cars.h"
#include "enemies/enemy_car.h"
#include "cars/car_objects.h"
#include "road_objects/global_objects.h"
#include "tests/support/enemy_fixture.h"

namespace driver_test {

inline constexpr float kFrame = 1.0f / 60.0f;

inline TextureRecord& DriverCarPicture() {
  static TextureRecord r = [] {
    TextureRecord t;
    t.width = 128;
    t.height = 120;
    t.scaledWidth = 0.1f;
    t.scaledHeight = 0.15f;
    return t;
  }();
  return r;
}

inline void PlacePlayer(float x, float y) {
  PlayerCarObject.widget.x = x;
  PlayerCarObject.widget.y = y;
  PlayerCarObject.widget.FitBoxToTexture();
}

inline void HealPlayer() {
  PlayerCar& p = PlayerCarObject;
  p.hull.SetMaximum(100.0f);
  p.hull.SetAllZones(100.0f);
}

class DriverTest : public ::testing::Test {
 public:
  void SetUp() override {
    ResetGameState();
    PlayerCarObject.widget.texture = &DriverCarPicture();
    HealPlayer();
    PlacePlayer(0.5f, 0.75f);
    CurrentTrip.roadScroll = 0.0f;
  }
  // A car of the model with all four seats manned, at (x, y), running the pattern.
  EnnemyCar& MakeCar(int model, int pattern, float x = 0.5f, float y = 0.4f, uint32_t seed = 1, int slot = 1) {
    enemy_test::Wave w;
    w.slot = slot;
    w.model = model;
    w.drivePattern = pattern;
    w.x = x;
    w.y = y;
    w.seed = seed;
    EnnemyCar& car = enemy_test::SetUpWave(w);
    car.widget.texture = &DriverCarPicture();
    car.widget.x = x;
    car.widget.y = y;
    car.widget.FitBoxToTexture();
    car.hull.SetMaximum(100.0f);
    car.hull.SetAllZones(100.0f);
    return car;
  }
  static void Frame(EnnemyCar& car, float dt = kFrame) {
    RecordPlayerTrail(car.aiDriver, dt);
    UpdateDriver(car.aiDriver, &car, dt);
    car.widget.FitBoxToTexture();
  }
};

// Marks the running pattern so that a later SetDrivePattern shows: the reset
// puts the curve periods back to 1 (curve patterns then draw 4..16), and only
// the curve patterns touch them.
inline void Mark(AIDriver& d) { d.curvePeriods[0] = 77.0f; }
inline bool Changed(const AIDriver& d) { return d.curvePeriods[0] != 77.0f; }

inline void SetHealth(CarTemplate& car, float fraction) {
  car.hull.SetAllZones(car.hull.Maximum() * fraction);
}

}  // namespace driver_test
