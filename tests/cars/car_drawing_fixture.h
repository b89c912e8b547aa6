// The car drawing scene: the vehicle bank and crew sprites registered from the
// generated asset directory (records with their sizes, no pictures needed), an
// enemy car of slot 3 and the player's car set up by the damage fixture, a
// recording sprite sink, and a game clock the test drives.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "tests/support/recording_observer.h"
#include "enemies/enemy_driver.h"
#include "engine/assets/asset_directory_data.h"
#include "engine/assets/asset_pack.h"
#include "engine/assets/texture_table.h"
#include "engine/core/frame_timer.h"
#include "engine/core/game_random.h"
#include "cars/car_drawing.h"
#include "enemies/enemy_car.h"
#include "effects/effects.h"
#include "cars/cars.h"
#include "trip/trip_state.h"
#include "cars/car_slots.h"
#include "road_objects/world_lists.h"
#include "cars/vehicle_texture_bank.h"
#include "platform/platform.h"
#include "tests/support/damage_fixture.h"
#include "tests/support/test_pictures.h"
#include "tests/support/enemy_state.h"

namespace cdt {

// The car sprites drawn while the test collects them.
struct Recorder {
  std::vector<CarDrawCall> calls;
};

// The game clock: ticks of at most 1/40 s from 0 up to `seconds`.
inline void SetGameClock(double seconds) {
  static uint64_t now = 0;
  now = 0;
  plat::SetCounterOverride([] { return now; });
  InitFrameTimer();
  const double f = static_cast<double>(plat::CounterFrequency());
  double t = 0.0;
  while (t < seconds - 1e-9) {
    const double step = std::min(0.025, seconds - t);
    t += step;
    now = static_cast<uint64_t>(t * f + 0.5);
    TickFrameTimer();
  }
}

inline TextureRecord* Bank(int position) { return GetVehicleBankTexture(position); }

class CarDrawing : public ::testing::Test {
 protected:
  static constexpr int kSlot = 3;
  EnnemyCar& enemy = EnnemyCars[kSlot];
  PlayerCar& player = PlayerCarObject;
  Recorder rec;
  std::vector<CarDrawCall>* previous_ = nullptr;

  void SetUp() override {
    test_pictures::RegisterCrewAndVehiclePictures();
    GameSrand(5);
    SelectEnemyCar(kSlot);
    SetUpDamageCar(enemy, 0, 0.5f, 0.5f);
    SetUpDamageCar(player, 0, 0.5f, 0.7f, true);
    ResetEnemyDrivers();
    ResetEnemyDriverDrawState();
    ResetObservedCarDrawingEffects();
    ResetObservedEffects();
    HitSpotList::SetCount(0);
    ClearPaused();
    SetGameClock(0.1);
    previous_ = CollectCarSprites(&rec.calls);
  }
  void TearDown() override {
    CollectCarSprites(previous_);
    plat::SetCounterOverride(nullptr);
    ClearPaused();
    for (CarTemplate* car : {static_cast<CarTemplate*>(&enemy), static_cast<CarTemplate*>(&player)}) {
      for (Debris& d : car->looks.debris) d.part = -1;
      car->boost = 0;
      car->looks.drawScale = 1.0f;
      car->looks.drawOn = 0;
      car->looks.drawTimer = car->looks.drawLevel = 0.0f;
      car->looks.drawCount = 0;
      car->lookVariant = 0;
      for (Passenger& m : car->crew) m.stateBytes[0] = 0;
    }
    ReleaseDamageCar(enemy);
    ReleaseDamageCar(player);
    player.model = 0;
    enemy.model = 0;
    ResetEnemyDrivers();
    ResetEnemyDriverDrawState();
    test_pictures::ResetTextureTableAndPack();
  }

  // A car set up afresh as `model`, recorded calls emptied.
  void Model(CarTemplate& car, int model) {
    SetUpDamageCar(car, model, car.widget.x, car.widget.y, &car == &player);
    rec.calls.clear();
  }
  TextureRecord* Mask(const CarTemplate& car) const { return car.looks.hitSurface ? car.looks.hitSurface->texture : nullptr; }
};

inline float T() { return GetGameTime(); }

}  // namespace cdt

#define EXPECT_AT(call, tex, px, py, rot)                         \
  do {                                                            \
    EXPECT_EQ((call).sprite.texture, (tex));                      \
    EXPECT_NEAR((call).sprite.x, (px), 1e-5f);                    \
    EXPECT_NEAR((call).sprite.y, (py), 1e-5f);                    \
    EXPECT_NEAR((call).sprite.rotation, (rot), 1e-4f);            \
  } while (0)
