// A small fight for the projectile and gunner tests: test pictures for the 46
// projectile textures (and their glow twins), the player car at (0.5, 0.75) and
// an enemy car in slot 0 at (0.5, 0.3), each with four living crew members, the
// road scroll at 0 and a fixed frame time.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "enemies/crew_gunner.h"
#include "effects/projectiles.h"
#include "engine/core/frame_timer.h"
#include "engine/core/game_random.h"
#include "engine/core/math_helpers.h"
#include "trip/game_state.h"
#include "cars/cars.h"
#include "enemies/enemy_car.h"
#include "cars/car_objects.h"
#include "road_objects/global_objects.h"
#include "effects/bullets.h"
#include "effects/effects.h"
#include "road_objects/world_lists.h"
#include "enemies/enemy_driver.h"
#include "actors/passenger.h"
#include "tests/support/damage_fixture.h"
#include "trip/trip_state.h"
#include "cars/car_slots.h"

inline std::vector<TestRecord>& ProjectilePictures() {
  static std::vector<TestRecord> pictures = [] {
    std::vector<TestRecord> p;
    p.reserve(2 * kBulletTextureCount);
    for (int i = 0; i < 2 * kBulletTextureCount; ++i) p.emplace_back(4, 4);  // 0.025 x 0.025
    return p;
  }();
  return pictures;
}

class ProjectileFight : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameState();
    std::vector<TextureRecord*> shots, glows;
    for (int i = 0; i < kBulletTextureCount; ++i) {
      shots.push_back(&ProjectilePictures()[2 * i].record);
      glows.push_back(&ProjectilePictures()[2 * i + 1].record);
    }
    SetBulletTextures(shots.data(), glows.data());
    SetFrameDelta(1.0f / 60.0f);
    GameSrand(11);
    CurrentTrip.roadScroll = 0.0f;
    SetUpDamageCar(PlayerCarObject, 0, 0.5f, 0.75f, true);
    SetUpDamageCar(EnnemyCars[0], 10, 0.5f, 0.3f, false);
    SelectEnemyCar(0);
  }
  void TearDown() override {
    ResetProjectiles();
    SetBulletTextures(nullptr, nullptr);
    ReleaseDamageCar(EnnemyCars[0]);
    ReleaseDamageCar(PlayerCarObject);
  }
  static PlayerCar& Player() { return PlayerCarObject; }
  static EnnemyCar& Enemy() { return EnnemyCars[0]; }
  static TextureRecord* Shot(int i) { return GetBulletTexture(i); }
  // A shot of `type` at (x, y) world, moving (vx, vy), owned by `owner`.
  static Bullets* Fire(int type, float x, float y, float vx, float vy, AI* owner, int mode = 1, int texture = 1) {
    return SpawnBullet(x, y, vx, vy, 0.0f, mode, owner, type, Shot(texture), nullptr, 1.0f);
  }
  static float ZoneSum(const CarTemplate& c) {
    return c.hull.Zone(0) + c.hull.Zone(1) + c.hull.Zone(2) + c.hull.Zone(3);
  }
};
