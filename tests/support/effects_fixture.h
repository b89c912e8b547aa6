// A small road for the contact-combat and effects tests: the player car and the
// enemy car of slot 0 (each a 0.1 x 0.2 sprite with four living members and 100
// health per zone, from the damage fixture), the road scroll at 0, one enemy in
// use, and pools emptied. Zone rectangles can be laid out by hand so a test
// decides exactly which zones touch.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "effects/effects.h"
#include "effects/effects_internal.h"
#include "effects/texture_loaders.h"
#include "engine/assets/asset_directory_data.h"
#include "engine/assets/asset_pack.h"
#include "engine/assets/loader_rows.h"
#include "engine/assets/texture_table.h"
#include "engine/core/frame_timer.h"
#include "engine/core/game_random.h"
#include "trip/game_state.h"
#include "cars/car_behaviour.h"
#include "cars/cars.h"
#include "enemies/enemy_car.h"
#include "cars/car_objects.h"
#include "tests/support/damage_fixture.h"
#include "tests/support/test_pictures.h"
#include "effects/projectiles.h"
#include "road/contact_combat.h"
#include "tests/support/recording_observer.h"
#include "trip/trip_state.h"

// The effect, track, blood and dust textures registered in their rows of the
// asset directory, as start-up does (saves refer to textures by table index).
inline void RegisterEffectTexturesForTest() {
  test_pictures::StartTextureTableOnPackDirectory();
  test_pictures::RegisterFillersUpTo(test_pictures::FirstLoaderRow("LoadEffectTextures"));
  LoadEffectTextures();
  LoadTyreTrackTextures();
  LoadBloodTextures();
  test_pictures::RegisterFillersUpTo(test_pictures::FirstLoaderRow("LoadDustTextures"));
  LoadDustTextures();
}
inline void ReleaseEffectTexturesForTest() {
  ResetEffectTextures();
  ResetBloodTextures();
  ResetDustTextures();
  ResetTyreTrackTextures();
  test_pictures::ResetTextureTableAndPack();
}

class EffectsRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameState();
    GameSrand(11);
    CurrentTrip.roadScroll = 0.0f;
    SetEnemyCarCount(1);
    SetCurrentEnemyIndex(0);
  }
  void TearDown() override {
    if (carsUsed_) {
      for (CarTemplate* c : {static_cast<CarTemplate*>(&EnnemyCars[0]), static_cast<CarTemplate*>(&EnnemyCars[1])})
        for (uint8_t& t : c->mounts.mountType) t = 0;
      for (uint8_t& t : PlayerCarObject.mounts.mountType) t = 0;
      ReleaseDamageCar(EnnemyCars[1]);
      ReleaseDamageCar(EnnemyCars[0]);
      ReleaseDamageCar(PlayerCarObject);
    }
    if (texturesRegistered_) ReleaseEffectTexturesForTest();
    ResetGameState();
  }
  void RegisterTextures() {
    RegisterEffectTexturesForTest();
    texturesRegistered_ = true;
  }
  // A car of `model` at (x, y) with no mounts and no seat modules.
  CarTemplate& Car(CarTemplate& car, int model, float x, float y) {
    carsUsed_ = true;
    SetUpDamageCar(car, model, x, y, &car == &PlayerCarObject);
    car.kind = &car == &PlayerCarObject ? kEntityPlayerCar : kEntityEnnemyCar;
    for (uint8_t& t : car.mounts.mountType) t = 0;
    for (float& h : car.mounts.mountHealth) h = 0.0f;
    for (int& m : car.seats.seatModule) m = 0;
    car.specialActive = 0;
    car.model64StrikeDone = 0;
    car.contactBountyPaid = 0;
    car.widget.FitBoxToTexture();
    return car;
  }
  CarTemplate& Player(int model, float x = 0.5f, float y = 0.5f) { return Car(PlayerCarObject, model, x, y); }
  CarTemplate& Enemy(int model, float x = 0.5f, float y = 0.5f) { return Car(EnnemyCars[0], model, x, y); }
  // Every zone rectangle far apart from every other (nothing touches).
  static void Scatter(CarTemplate& car, float base) {
    for (int z = 0; z < 4; ++z) car.hull.zoneRect[z] = Rect{base + z, 5.0f, base + z + 0.01f, 5.01f};
  }
  static Rect Small(float x, float y) { return Rect{x - 0.005f, y - 0.005f, x + 0.005f, y + 0.005f}; }

 private:
  bool carsUsed_ = false;
  bool texturesRegistered_ = false;
};
