// The driving screen drawn headless: a seeded first stage with the player's car,
// two enemy cars and a wave of road objects, one frame updated and drawn, read
// back from the scene target and written as a PNG under test-output/. The checks
// read the layers where the frame puts them: the road below everything, the
// roadside overlay on the road, the ground objects under the cars, the road
// objects over the cars, the flying objects over everything, and the road's top
// pieces above the cars.
#include <gtest/gtest.h>

#include "engine/core/game_random.h"
#include "engine/edition.h"
#include "driving/driving_frame.h"
#include "engine/game_interface.h"
#include "engine/render/renderer.h"
#include "cars/car_objects.h"
#include "enemies/enemy_car.h"
#include "road_objects/global_objects.h"
#include "tests/render/render_test_support.h"
#include "tests/support/driving_picture.h"
#include "tests/support/test_pictures.h"
#include "driving/driving_screen.h"
#include "trip/trip_state.h"
#include "road_objects/world_lists.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace driving_picture_test {
namespace {

constexpr uint32_t kRoad = 0xFF505050u;
constexpr uint32_t kLine = 0xFFE0E0E0u;
constexpr uint32_t kVerge = 0xFF2E7D32u;
constexpr uint32_t kTopStrip = 0xFFFFD600u;
constexpr uint32_t kPlayer = 0xFF1E5AFFu;
constexpr uint32_t kEnemy = 0xFFD02020u;
constexpr uint32_t kOil = 0xFF3A2A10u;
constexpr uint32_t kJunk = 0xFFFF8C00u;
constexpr uint32_t kGyro = 0xFFFF00FFu;
constexpr uint32_t kWalker = 0xFFF0C8A0u;
constexpr uint32_t kHint = 0xFF00E0E0u;
constexpr uint32_t kBomber = 0xFF603080u;
constexpr uint32_t kBomberSign = 0xFFFFFFFFu;

uint32_t RoadPixel(int x, int y) {
  // A grey road with a dashed centre line.
  if (x >= 634 && x < 646 && (y / 80) % 2 == 0) return kLine;
  return kRoad;
}
uint32_t VergePixel(int x, int) { return (x < 110 || x >= 1170) ? kVerge : 0u; }
uint32_t TopStripPixel(int x, int) { return x < 24 ? kTopStrip : 0u; }

using DrivingPicture = DrivingPictureTest;

TEST_F(DrivingPicture, AFirstStageFrameShowsEachLayerWhereItBelongs) {
  GameSrand(18);
  TextureRecord* road = rt::MakePicture(1280, 1600, RoadPixel);
  for (auto& region : RoadTiles)
    for (TextureRecord*& t : region) t = road;
  for (int i = 0; i < kDrivingTextureCount; ++i) DrivingTextures[i] = road;
  // The first-stage hint shows at the top-left corner at half brightness when the
  // game clock is at 0.
  DrivingTextures[35] = rt::MakePicture(160, 40, kHint);
  DrivingTextures[46] = rt::MakePicture(16, 16, kBomberSign);
  TextureRecord* verge = rt::MakePicture(1280, 1600, VergePixel);
  TextureRecord* strip = rt::MakePicture(1280, 1600, TopStripPixel);
  for (TextureRecord*& t : RoadOverlayPieces) t = verge;
  for (TextureRecord*& t : RoadTopPieces) t = strip;

  // The trip's first stage, its road in a hazard layout with verges on both sides.
  CurrentTrip.stageNumber = 0;
  CurrentTrip.roadLayoutCode = 4;
  CurrentTrip.roadScroll = 0.5f;
  CurrentRun.roadTilePhase = 0.5f;
  CurrentRun.currentRoadTile = CurrentRun.nextRoadTile = road;
  CurrentRun.currentRoadOverlay = CurrentRun.nextRoadOverlay = RoadOverlayPieces[3];
  SetRegionFlags(0);

  TextureRecord* playerPic = rt::MakePicture(80, 128, kPlayer);
  TextureRecord* enemyPic = rt::MakePicture(80, 128, kEnemy);
  PlaceCar(PlayerCarObject, 0, 0.5f, 0.75f, playerPic);
  PlaceCar(EnnemyCars[0], 5, 0.35f, 0.3f, enemyPic);
  PlaceCar(EnnemyCars[1], 5, 0.65f, 0.3f, enemyPic);
  CurrentRun.enemyCarCount = 2;
  CurrentRun.enemyArrived[0] = CurrentRun.enemyArrived[1] = 1;
  CurrentRun.versusBannerStarted = 1;

  TextureRecord* oilPic = rt::MakePicture(60, 60, kOil);
  TextureRecord* junkPic = rt::MakePicture(40, 40, kJunk);
  TextureRecord* gyroPic = rt::MakePicture(50, 50, kGyro);
  TextureRecord* walkerPic = rt::MakePicture(20, 30, kWalker);
  PlaceObject(OilPool.items[0], 0.5f, 0.84f, oilPic, true);   // partly under the player's car
  PlaceObject(JunkPool.items[0], 0.38f, 0.36f, junkPic, false);  // over enemy car 0's corner
  PlaceObject(GyroPool.items[0], 0.65f, 0.3f, gyroPic, false);   // flying over enemy car 1
  PlaceObject(SuicideBomberPool.items[0], 0.8f, 0.6f, rt::MakePicture(20, 30, kBomber), false);
  for (int i = 0; i < 3; ++i)
    PlaceObject(PedestrianPool.items[i], 0.3f + 0.2f * static_cast<float>(i), 0.55f, walkerPic, false);

  UpdateDriving();
  BeginFrame();
  DrawDriving();
  const rt::Frame f = rt::ReadScene();
  ASSERT_GT(f.width, 0);

  test_pictures::SaveFrame(kIsExtendedEdition ? "driving_frame.png" : "driving_frame_base.png", f.pixels, f.width,
                           f.height);

  // Everything moved down by the frame's scroll (1/60 of a screen) except the cars.
  const float s = 1.0f / 60.0f;
  const rt::Probe probes[] = {
      {"road", 0.2f, 0.6f, kRoad},
      {"verge overlay on the road", 0.05f, 0.6f, kVerge},
      {"top piece above the verge", 0.005f, 0.6f, kTopStrip},
      {"player car over the oil", 0.5f, 0.81f, kPlayer},
      {"oil beyond the car", 0.5f, 0.86f + s, kOil},
      {"enemy car", 0.32f, 0.25f, kEnemy},
      {"junk over the enemy car", 0.375f, 0.36f + s, kJunk},
      {"gyro over the other enemy car", 0.65f, 0.3f + s, kGyro},
      {"the other enemy car around the gyro", 0.65f, 0.36f, kEnemy},
      {"a pedestrian of the wave", 0.5f, 0.55f + s, kWalker},
      {"first-stage hint", 0.05f, 0.02f, 0xFF007070u},
  };
  rt::ExpectProbes(f, probes, 8);
  EXPECT_TRUE(rt::Near(rt::PixelAt(f, 0.8f, 0.6f + s), kBomber, 8)) << "the bomber on the road";

  // The overlay pass draws the bombers' sign where the bomber is, into the glow
  // layer, which captures it for the glow replay that ends the pass.
  DrawDrivingOverlay();
  bool signed_ = false;
  for (int i = 0; i < GetGlowCount(); ++i) {
    const GlowEntry& e = GetGlowEntry(i);
    if (e.sprite.texture == DrivingTextures[46]) {
      // The bomber runs during the frame: his sign follows him.
      EXPECT_NEAR(e.sprite.x, 0.8f, 0.005f);
      EXPECT_NEAR(e.sprite.y + e.dy, 0.6f + s, 0.005f);
      signed_ = true;
    }
  }
  EXPECT_TRUE(signed_) << "no sign over the suicide bomber";
  EXPECT_FALSE(IsGlowCaptureOn()) << "the replay ends the capture";
}

}  // namespace
}  // namespace driving_picture_test
