// A small road scene for the road-object tests: test pictures in place of the
// 148 road-object textures (each class its own size, each entry its own
// record), a fixed frame time, the road scroll at 0 and the player car at
// (0.5, 0.75).
#pragma once

#include <algorithm>
#include <string>

#include "tests/support/recording_observer.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/frame_timer.h"
#include "engine/core/game_random.h"
#include "trip/game_state.h"
#include "trip/trip_state.h"
#include "cars/car_objects.h"
#include "enemies/enemy_car.h"
#include "road_objects/global_objects.h"
#include "effects/bullets.h"
#include "cars/road_object_pictures.h"
#include "road_objects/road_objects.h"
#include "tests/support/damage_fixture.h"
#include "cars/pictures_internal.h"

inline std::vector<TestRecord>& RoadObjectPictures() {
  static std::vector<TestRecord> pictures = [] {
    std::vector<TestRecord> p;
    p.reserve(kRoadObjectTextureCount);
    using namespace road_textures;
    for (int i = 0; i < kRoadObjectTextureCount; ++i) {
      int w = 8, h = 8;  // junk, 0.05 x 0.05
      if (i < kJunkFirst) w = 8, h = 16;                     // moto
      else if (i >= kTruckFirst && i < kOilFirst) w = 24, h = 48;  // truck
      else if (i >= kOilFirst && i < kPedestrianFirst) w = 16, h = 16;
      else if (i >= kPedestrianFirst && i < kPotHoleFirst) w = 6, h = 6;
      else if (i >= kPotHoleFirst && i < kRpgFirst) w = 12, h = 12;
      else if (i >= kRpgFirst && i < kMineFirst) w = 6, h = 6;
      else if (i >= kMineFirst && i < kGyroFirst) w = 6, h = 6;
      else if (i >= kGyroFirst) w = 16, h = 16;
      p.emplace_back(w, h);
    }
    return p;
  }();
  return pictures;
}

class RoadObjects : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameState();
    std::vector<TextureRecord*> records;
    for (TestRecord& r : RoadObjectPictures()) records.push_back(&r.record);
    SetRoadObjectTextures(records.data());
    SetFrameDelta(1.0f / 60.0f);
    GameSrand(7);
    CurrentTrip.roadScroll = 0.0f;
    CurrentTrip.playerCarX = 0.5f;
    CurrentTrip.playerCarWorldY = 0.75f;
  }
  void TearDown() override {
    SetRoadObjectTextures(nullptr);
    if (carsUsed_) {
      ReleaseDamageCar(EnnemyCars[3]);
      ReleaseDamageCar(PlayerCarObject);
    }
    SetFrameDelta(1.0f / 60.0f);
    ResetGameState();
  }
  // The enemy car of slot 3 at (x, y) (a 0.1 x 0.2 sprite, 100 health per zone).
  EnnemyCar& Enemy(float x, float y, int model = 1) {
    carsUsed_ = true;
    SetUpDamageCar(EnnemyCars[3], model, x, y);
    EnnemyCars[3].kind = kEntityEnnemyCar;
    EnnemyCars[3].widget.FitBoxToTexture();
    return EnnemyCars[3];
  }
  PlayerCar& Player(float x, float y, int model = 1) {
    carsUsed_ = true;
    SetUpDamageCar(PlayerCarObject, model, x, y, true);
    PlayerCarObject.kind = kEntityPlayerCar;
    PlayerCarObject.widget.FitBoxToTexture();
    CurrentTrip.playerCarX = x;
    CurrentTrip.playerCarWorldY = y;
    return PlayerCarObject;
  }
  static float ZoneSum(const CarTemplate& car) {
    float s = 0;
    for (float z : car.hull.Zones()) s += z;
    return s;
  }
  // What the road objects asked of the effects: the road objects' own log
  // (sight line, rocket, blood, sprite lists) merged with the shared spawner log
  // (bullets 0 and 2, flash 11, effect set 31) and the car effects (blasts).
  RoadEffectLog Effects() const {
    RoadEffectLog e = ObservedRoadEffects();
    const int n = std::min(ObservedSpawnCount(), kSpawnLogCapacity);
    for (int i = 0; i < n; ++i) {
      const SpawnCall& c = ObservedSpawn(i);
      const std::string name = c.name;
      const int type = name == "BulletType0" ? 0 : name == "BulletType2" ? 2 : -1;
      if (type >= 0) {
        ++e.shots[type];
        e.lastShot = ShotRecord{type, c.x, c.y, c.vx, c.vy, c.angle, const_cast<AI*>(static_cast<const AI*>(c.owner)),
                                const_cast<AI*>(static_cast<const AI*>(c.shooter)), 1.0f};
      }
      e.set31 += name == "EffectSet31";
      e.muzzleFlashes += name == "MuzzleFlash11";
    }
    e.bigExplosions += ObservedCarEffects().bigExplosions;
    e.explosionFlashes += ObservedCarEffects().explosionFlashes;
    e.dust += ObservedCarEffects().dust;
    return e;
  }

 private:
  bool carsUsed_ = false;
};
