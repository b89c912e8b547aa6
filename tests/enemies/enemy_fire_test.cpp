// An enemy gunner in the driving frame: a car set up through the enemy car
// factory with a ranged weapon in seat 1, run through the whole driving update
// and drawn by the driving screen. Its shots leave the car, fly toward the
// player's car, strike it, and show in the drawn frame (written as a PNG under
// test-output/).
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "effects/bullets.h"
#include "enemies/crew_gunner.h"
#include "enemies/enemy_setup.h"
#include "effects/projectiles.h"
#include "engine/core/game_random.h"
#include "engine/edition.h"
#include "driving/driving_frame.h"
#include "engine/render/renderer.h"
#include "cars/cars.h"
#include "enemies/enemy_car.h"
#include "cars/car_objects.h"
#include "road_objects/road_objects.h"
#include "actors/passenger.h"
#include "tests/render/render_test_support.h"
#include "tests/support/driving_picture.h"
#include "tests/support/test_pictures.h"
#include "driving/driving_screen.h"
#include "trip/trip_state.h"
#include "cars/car_slots.h"
#include "road_objects/world_lists.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace enemy_fire_test {
namespace {

constexpr uint32_t kRoad = 0xFF505050u;
constexpr uint32_t kPlayer = 0xFF1E5AFFu;
constexpr uint32_t kEnemy = 0xFFD02020u;
constexpr uint32_t kShot = 0xFFFF00FFu;  // every projectile picture: magenta

class EnemyFire : public DrivingPictureTest {
 protected:
  void SetUp() override {
    DrivingPictureTest::SetUp();
    if (HasFatalFailure()) return;
    // The crew's pictures from the pack, registered in their rows as start-up
    // does: a gunner's muzzle sits at the front edge of its picture.
    if (!pack_.Open(kAssetPackFileName)) GTEST_SKIP() << "no generated pack";
    test_pictures::StartRowsOnPackDirectory();
    test_pictures::LoadCrewAndVehiclePictures();
    shots_.assign(kBulletTextureCount, rt::MakePicture(12, 12, kShot));
    SetBulletTextures(shots_.data(), nullptr);
    TextureRecord* road = rt::MakePicture(1280, 1600, kRoad);
    for (auto& region : RoadTiles)
      for (TextureRecord*& t : region) t = road;
    CurrentRun.currentRoadTile = CurrentRun.nextRoadTile = road;
    CurrentTrip.roadScroll = 0.0f;
    CurrentTrip.roadLayoutCode = 4;  // an ordinary road: no lead-car upgrade
    SetRegionFlags(0);
  }
  void TearDown() override {
    ResetProjectiles();
    SetBulletTextures(nullptr, nullptr);
    pack_.Detach();
    DrivingPictureTest::TearDown();
    // The crew's registrations moved the row cursor.
    test_pictures::ResetTextureTableAndPack();
  }

  // The player's idle car at its stage start with a living driver.
  void PlacePlayer() {
    PlayerCar& p = PlayerCarObject;
    PlaceCar(p, 0, 0.5f, 0.75f, rt::MakePicture(80, 128, kPlayer));
    for (int i = 0; i < 4; ++i) {
      p.seat[i] = &p.crew[i];
      p.crew[i].active = i == 0 ? 1 : 0;
      p.crew[i].dead = 0;
      p.crew[i].health = p.crew[i].maxHealth = i == 0 ? 100.0f : 0.0f;
    }
  }

  // One enemy car in slot 0 set up as a wave does: one armed seat (mask 1) with
  // the weapon and aim pattern, ahead of the player on the alternating-points
  // course of the opening stages, already arrived. Its body is a red test
  // picture so that the shots are seen against the road and the car.
  EnnemyCar& SetUpGunnerCar(int model, int weapon, int aim, unsigned seed) {
    GameSrand(seed);
    CurrentTrip.stageNumber = 5;
    SelectEnemyCar(0);
    SetUpEnemyCar({.x = 0.5f,
                   .y = 0.25f,
                   .hull = 125.0f,
                   .crewHealth = 100.0f,
                   .seatMask = 1,
                   .drivePattern = 48,
                   .model = model,
                   .aim = {aim, 1, 1},
                   .weapon = {weapon, kNoWeapon, kNoWeapon}});
    EnnemyCar& car = EnnemyCars[0];
    car.looks.lookSurface = nullptr;
    PlaceCar(car, car.model, 0.5f, 0.25f, rt::MakePicture(80, 128, kEnemy));
    CurrentRun.enemyCarCount = 1;
    CurrentRun.enemyArrived[0] = 1;
    CurrentRun.enemyWasOnScreen[0] = 1;
    CurrentRun.versusBannerStarted = 1;
    // Every pose of the crew's characters, so that the gunners are drawn.
    for (const Passenger& m : car.crew)
      for (int pose = 0; pose < kCrewPoseCount; ++pose)
        if (TextureRecord* t = GetCharacterSprite(pose, m.character, nullptr)) pack_.Attach(t);
    return car;
  }

  // One frame of the driving screen as the shell runs it: the update, then the
  // drawing, which also seats each crew member on its car.
  static void Frame() {
    UpdateDriving();
    BeginFrame();
    DrawDriving();
  }

  static float Hull(const CarTemplate& c) {
    return c.hull.Zone(0) + c.hull.Zone(1) + c.hull.Zone(2) + c.hull.Zone(3);
  }

  std::vector<TextureRecord*> shots_;
  test_pictures::PackPictures pack_;
};

struct GunnerCase {
  const char* name;
  int model;
  int weapon;
  int aim;
};

// Seat 1 armed with a pistol, a shotgun and a rifle, aiming at the player in
// three ways; each car is on screen, far enough from the player and not jammed,
// so each may fire.
TEST_F(EnemyFire, AnArmedGunnerFiresShotsThatFlyAndStrikeThePlayer) {
  const GunnerCase cases[] = {
      {"model 5, weapon 0, aim 57 (at the player)", 5, 0, 57},
      {"model 10, weapon 2, aim 52 (at the player, jittered)", 10, 2, 52},
      {"model 6, weapon 3, aim 61 (at the player's trail)", 6, 3, 61},
  };
  for (const GunnerCase& c : cases) {
    SCOPED_TRACE(c.name);
    ResetProjectiles();
    PlacePlayer();
    EnnemyCar& car = SetUpGunnerCar(c.model, c.weapon, c.aim, 7);
    ASSERT_EQ(car.seat[1]->weapon, c.weapon);
    ASSERT_EQ(car.gunner[1].aimPattern, c.aim);
    ASSERT_EQ(car.seat[1]->active, 1);
    const float hull = Hull(PlayerCarObject);
    const float crew = PlayerCarObject.crew[0].health;

    int fired = 0;       // enemy shots seen for the first time
    int moved = 0;       // enemy shots seen again, somewhere else
    float nearest = 2.0f;  // the closest an enemy shot came to the player's car
    // Each slot's last screen place (x, y + scroll), for the shots of the car.
    std::vector<std::pair<float, float>> last(kBulletPoolSize, {-10.0f, -10.0f});
    std::vector<bool> was(kBulletPoolSize, false);
    for (int frame = 0; frame < 240; ++frame) {
      Frame();
      for (int i = 0; i < kBulletPoolSize; ++i) {
        const Bullets& b = GetBulletSlot(i);
        if (!b.IsLive() || b.ownerCar != &car) continue;
        const std::pair<float, float> at{b.widget.x, b.widget.y + CurrentTrip.roadScroll};
        if (!was[i])
          ++fired;
        else if (at != last[i])
          ++moved;
        const float dy = b.widget.y + CurrentTrip.roadScroll - PlayerCarObject.widget.y;
        const float dx = b.widget.x - PlayerCarObject.widget.x;
        nearest = std::min(nearest, dx * dx + dy * dy);
      }
      for (int i = 0; i < kBulletPoolSize; ++i) {
        const Bullets& b = GetBulletSlot(i);
        was[i] = b.IsLive() && b.ownerCar == &car;
        last[i] = {b.widget.x, b.widget.y + CurrentTrip.roadScroll};
      }
    }
    EXPECT_GT(fired, 2) << "the gunner fired";
    EXPECT_GT(moved, fired) << "its shots flew";
    EXPECT_LT(nearest, 0.01f) << "its shots reached the player's car";
    const bool struck = Hull(PlayerCarObject) < hull || PlayerCarObject.crew[0].health < crew;
    EXPECT_TRUE(struck) << "hull " << Hull(PlayerCarObject) << " of " << hull << ", driver "
                        << PlayerCarObject.crew[0].health << " of " << crew;
    // Nothing else touched the player: it is where it started, on screen.
    EXPECT_NEAR(PlayerCarObject.widget.y, 0.75f, 1e-4);
    EXPECT_FALSE(CurrentTrip.playerOffscreen);
    EXPECT_LT(car.widget.y, 0.5f) << "the gunner's car stayed ahead";
  }
}

// The shots in flight are drawn by the driving screen: magenta pixels where a
// live enemy shot is, on the road between the two cars.
TEST_F(EnemyFire, TheGunnersShotsAreDrawnInTheDrivingFrame) {
  PlacePlayer();
  EnnemyCar& car = SetUpGunnerCar(5, 0, 57, 7);
  // Drive until a shot of the car flies on the open road between the cars.
  const Bullets* shown = nullptr;
  for (int frame = 0; frame < 240 && !shown; ++frame) {
    Frame();
    for (int i = 0; i < kBulletPoolSize && !shown; ++i) {
      const Bullets& b = GetBulletSlot(i);
      const float y = b.widget.y + CurrentTrip.roadScroll;
      if (b.IsLive() && b.ownerCar == &car && y > 0.42f && y < 0.58f && b.widget.colour[3] > 0.99f) shown = &b;
    }
  }
  ASSERT_NE(shown, nullptr) << "no enemy shot between the cars";
  // The frame drawn after the update that showed the shot.
  const rt::Frame f = rt::ReadScene();
  ASSERT_GT(f.width, 0);
  test_pictures::SaveFrame(kIsExtendedEdition ? "enemy_fire_frame.png" : "enemy_fire_frame_base.png", f.pixels,
                           f.width, f.height);

  const float sx = shown->widget.x;
  const float sy = shown->widget.y + CurrentTrip.roadScroll;
  EXPECT_TRUE(rt::Near(rt::PixelAt(f, sx, sy), kShot, 8))
      << "at the shot (" << sx << ", " << sy << "): " << rt::Hex(rt::PixelAt(f, sx, sy));
  // Away from every shot the road is plain, and the cars show where they are.
  EXPECT_TRUE(rt::Near(rt::PixelAt(f, 0.25f, 0.5f), kRoad, 8));
  EXPECT_TRUE(rt::Near(rt::PixelAt(f, PlayerCarObject.widget.x, 0.78f), kPlayer, 8));
  EXPECT_TRUE(rt::Near(rt::PixelAt(f, car.widget.x, car.widget.y - 0.02f), kEnemy, 8));
  int magenta = 0;
  for (uint32_t p : f.pixels) magenta += rt::Near(p, kShot, 8) ? 1 : 0;
  EXPECT_GT(magenta, 20) << "shot pixels in the frame";
}

}  // namespace
}  // namespace enemy_fire_test
