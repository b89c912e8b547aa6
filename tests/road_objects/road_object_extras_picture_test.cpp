// The road objects' extra sprites in a driving frame drawn headless: the
// gyrocopter's pilot and rotor, the motorbike's rider and gunner, the turret
// truck's turret and wheels and the suicide bomber's vest. Each object is
// spawned as the game spawns it, updated by the frame, and its extra sprites are
// looked for where the object put them; the frame goes to test-output/.
//
// The pictures are flat colours, so that a pixel tells which sprite it shows;
// the wheels, the rotor and the vest are round, since they spin.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/game_random.h"
#include "engine/edition.h"
#include "driving/driving_frame.h"
#include "engine/render/renderer.h"
#include "cars/car_objects.h"
#include "enemies/enemy_car.h"
#include "road_objects/global_objects.h"
#include "actors/passenger.h"
#include "cars/road_object_pictures.h"
#include "road_objects/road_objects.h"
#include "tests/render/render_test_support.h"
#include "tests/support/driving_picture.h"
#include "tests/support/test_pictures.h"
#include "driving/driving_screen.h"
#include "trip/trip_state.h"
#include "road_objects/world_lists.h"
#include "actors/pictures_internal.h"
#include "cars/pictures_internal.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace road_object_extras_picture_test {
namespace {

constexpr uint32_t kRoad = 0xFF505050u;
constexpr uint32_t kPlayer = 0xFF1E5AFFu;
constexpr uint32_t kEnemy = 0xFFD02020u;
constexpr uint32_t kGyro = 0xFFFF00FFu;
constexpr uint32_t kPilot = 0xFF00FF00u;
constexpr uint32_t kRotor = 0xFFFFFF00u;
constexpr uint32_t kMoto = 0xFF804000u;
constexpr uint32_t kRider = 0xFF00FFFFu;
constexpr uint32_t kGunner = 0xFFFF8000u;
constexpr uint32_t kTruck = 0xFF2040A0u;
constexpr uint32_t kTurret = 0xFFFF3030u;
constexpr uint32_t kWheel = 0xFFFFFFFFu;
constexpr uint32_t kBomber = 0xFF603080u;
constexpr uint32_t kVest = 0xFFC0C000u;

// A disc filling its square picture, and a ring of it (the rotor's sweep).
uint32_t Disc(int x, int y, int size, uint32_t colour, float inner) {
  const float c = 0.5f * static_cast<float>(size);
  const float r = std::hypot(static_cast<float>(x) + 0.5f - c, static_cast<float>(y) + 0.5f - c);
  return r <= c && r >= inner * c ? colour : 0u;
}
uint32_t WheelPixel(int x, int y) { return Disc(x, y, 24, kWheel, 0.0f); }
uint32_t VestPixel(int x, int y) { return Disc(x, y, 44, kVest, 0.0f); }
uint32_t RotorPixel(int x, int y) { return Disc(x, y, 40, kRotor, 0.7f); }

// The frame's screen y of a sprite kept in world y.
float ScreenYOf(const Sprite& s) { return s.y + CurrentTrip.roadScroll; }
// Half a picture's size in screen units.
float HalfW(const TextureRecord* t) { return 0.5f * t->scaledWidth; }

class RoadObjectExtras : public DrivingPictureTest {
 protected:
  void SetUp() override {
    DrivingPictureTest::SetUp();
    if (HasFatalFailure()) return;
    TextureRecord* clear = rt::MakePicture(4, 4, 0u);
    std::vector<TextureRecord*> pictures(kRoadObjectTextureCount, clear);
    using namespace road_textures;
    pictures[kGyroFirst] = rt::MakePicture(50, 50, kGyro);
    pictures[kGyroFirst + 1] = rt::MakePicture(40, 40, RotorPixel);
    pictures[kMotoFirst] = rt::MakePicture(24, 56, kMoto);
    pictures[kTruckFirst + 14] = rt::MakePicture(60, 120, kTruck);
    pictures[kTruckFirst + 23] = rt::MakePicture(20, 40, kTurret);  // entry 21, registered after the shadows
    pictures[kTruckFirst + 24] = rt::MakePicture(24, 24, WheelPixel);  // entry 22
    for (int frame = 0; frame < 3; ++frame) pictures[kBomberFirst + frame] = rt::MakePicture(20, 30, kBomber);
    pictures[kBomberFirst + 5] = pictures[kBomberFirst + 6] = rt::MakePicture(44, 44, VestPixel);
    SetRoadObjectTextures(pictures.data());

    // The pilot is character 21, the bike's rider and gunner character 18; the
    // overlays (pose 15) are see-through here.
    SetCharacterSprite(21, 11, rt::MakePicture(16, 16, kPilot));
    SetCharacterSprite(18, 11, rt::MakePicture(14, 14, kRider));
    SetCharacterSprite(18, 19, rt::MakePicture(14, 14, kGunner));
    SetCharacterSprite(21, 15, clear);
    SetCharacterSprite(18, 15, clear);
  }
  void TearDown() override {
    SetRoadObjectTextures(nullptr);
    for (int pose : {11, 15, 19}) {
      SetCharacterSprite(18, pose, nullptr);
      SetCharacterSprite(21, pose, nullptr);
    }
    DrivingPictureTest::TearDown();
  }
};

TEST_F(RoadObjectExtras, EachRoadObjectsExtraSpritesAreDrawnWhereItPutsThem) {
  GameSrand(5);
  TextureRecord* road = rt::MakePicture(1280, 1600, kRoad);
  for (auto& region : RoadTiles)
    for (TextureRecord*& t : region) t = road;
  for (int i = 0; i < kDrivingTextureCount; ++i) DrivingTextures[i] = road;
  TextureRecord* none = rt::MakePicture(4, 4, 0u);
  for (TextureRecord*& t : RoadOverlayPieces) t = none;
  for (TextureRecord*& t : RoadTopPieces) t = none;
  CurrentTrip.stageNumber = 1;
  CurrentTrip.roadLayoutCode = 48;
  CurrentTrip.roadScroll = 0.5f;
  CurrentRun.roadTilePhase = 0.5f;
  CurrentRun.currentRoadTile = CurrentRun.nextRoadTile = road;
  CurrentRun.currentRoadOverlay = CurrentRun.nextRoadOverlay = none;
  SetRegionFlags(0);

  PlaceCar(PlayerCarObject, 0, 0.5f, 0.8f, rt::MakePicture(80, 128, kPlayer));
  TextureRecord* enemyPic = rt::MakePicture(80, 128, kEnemy);
  PlaceCar(EnnemyCars[0], 5, 0.22f, 0.1f, enemyPic);
  PlaceCar(EnnemyCars[1], 5, 0.78f, 0.1f, enemyPic);
  CurrentRun.enemyCarCount = 2;
  CurrentRun.enemyArrived[0] = CurrentRun.enemyArrived[1] = 1;
  CurrentRun.versusBannerStarted = 1;

  // Spawned at their world y as the waves do, then entered in the world lists.
  const float r = CurrentTrip.roadScroll;
  Gyro& gyro = GyroPool.items[0];
  gyro.Spawn(0.3f, 0.38f - r, 1, true);
  PlaceObject(gyro, 0.3f, 0.38f, gyro.widget.texture, false);
  gyro.firstFrame = 0;
  Moto& moto = MotoPool.items[0];
  moto.Spawn(0.7f, 0.3f - r, 3, false);
  PlaceObject(moto, 0.7f, 0.3f, moto.widget.texture, false);
  moto.firstFrame = 0;
  Truck& truck = TruckPool.items[0];
  truck.SpawnTurret(0.3f, 0.68f - r);
  PlaceObject(truck, 0.3f, 0.68f, truck.widget.texture, false);
  SuicideBomber& bomber = SuicideBomberPool.items[0];
  bomber.Spawn(0.72f, 0.62f - r, 1, false);
  PlaceObject(bomber, 0.72f, 0.62f, bomber.widget.texture, false);
  ASSERT_EQ(truck.GetLook(), 14);

  UpdateDriving();
  BeginFrame();
  DrawDriving();
  const rt::Frame f = rt::ReadScene();
  ASSERT_GT(f.width, 0);
  test_pictures::SaveFrame(kIsExtendedEdition ? "road_object_extras.png" : "road_object_extras_base.png", f.pixels,
                           f.width, f.height);

  const float rotorRadius = 0.9f * HalfW(gyro.rotor.texture);
  const float wheelReach = 0.7f * HalfW(truck.leftWheel.texture);
  const float vestReach = 0.8f * HalfW(bomber.vestSprite.texture);
  const rt::Probe probes[] = {
      {"gyrocopter pilot", gyro.pilot.widget.x, ScreenYOf(gyro.pilot.widget), kPilot},
      {"gyrocopter rotor, left of its hub", gyro.rotor.x - rotorRadius, ScreenYOf(gyro.rotor), kRotor},
      {"gyrocopter rotor, right of its hub", gyro.rotor.x + rotorRadius, ScreenYOf(gyro.rotor), kRotor},
      {"motorbike rider", moto.rider.widget.x, ScreenYOf(moto.rider.widget), kRider},
      {"motorbike gunner", moto.gunner.widget.x, ScreenYOf(moto.gunner.widget), kGunner},
      {"truck turret", truck.turretSprite.x, ScreenYOf(truck.turretSprite), kTurret},
      {"truck's left wheel, outside the body", truck.leftWheel.x - wheelReach, ScreenYOf(truck.leftWheel), kWheel},
      {"truck's right wheel, outside the body", truck.rightWheel.x + wheelReach, ScreenYOf(truck.rightWheel),
       kWheel},
      {"bomber's vest, left of him", bomber.vestSprite.x - vestReach, ScreenYOf(bomber.vestSprite), kVest},
      {"bomber's vest, right of him", bomber.vestSprite.x + vestReach, ScreenYOf(bomber.vestSprite), kVest},
  };
  rt::ExpectProbes(f, probes, 8);
  // The bodies are there too, under their riders and around their extras.
  EXPECT_TRUE(rt::Near(rt::PixelAt(f, truck.widget.x, ScreenYOf(truck.widget) + 0.02f), kTruck, 8)) << "truck";
  EXPECT_TRUE(rt::Near(rt::PixelAt(f, bomber.widget.x, ScreenYOf(bomber.widget)), kBomber, 8)) << "bomber";
  // The bike is drawn where the frame found it, before its update moved it on.
  EXPECT_TRUE(rt::Near(rt::PixelAt(f, 0.7f, 0.3f - r + CurrentTrip.roadScroll), kMoto, 8)) << "motorbike";
}

}  // namespace
}  // namespace road_object_extras_picture_test
