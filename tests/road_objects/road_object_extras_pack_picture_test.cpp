// One driving frame drawn headless with the generated pack's own pictures: the
// road, the player's car, and a gyrocopter (pilot and rotor), a motorbike (rider
// and gunner) and the look-14 truck (turret and wheels), each spawned as the
// game spawns it and updated by the frame. The frame goes to test-output/.
//
// That the extra sprites are drawn is told by pixels: the same scene is drawn a
// second time with only the extras' pictures made see-through, and around each
// extra the two frames must differ, while the road away from the objects is the
// same in both.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/assets/asset_pack.h"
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
#include "cars/vehicle_texture_bank.h"
#include "tests/render/render_test_support.h"
#include "tests/support/driving_picture.h"
#include "tests/support/test_pictures.h"
#include "driving/driving_screen.h"
#include "trip/trip_state.h"
#include "road_objects/world_lists.h"
#include "actors/pictures_internal.h"
#include "cars/pictures_internal.h"
#include "driving/texture_loaders.h"
#include "road_objects/texture_loaders.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace road_object_extras_pack_picture_test {
namespace {

// The characters riding the road objects: the gyrocopter's pilot is 21, the
// motorbike's rider and gunner 18.
constexpr int kPilotCharacter = 21;
constexpr int kBikerCharacter = 18;

// Where the extras of one object were on the drawn frame (screen units).
struct Extra {
  std::string what;
  float x, y;    // centre
  float halfW, halfH;
};

// The share of pixels in the box around an extra where the two frames differ
// by more than a little in some channel.
float DifferingShare(const rt::Frame& a, const rt::Frame& b, const Extra& e) {
  const int x0 = std::max(0, static_cast<int>((e.x - e.halfW) * static_cast<float>(a.width)));
  const int x1 = std::min(a.width - 1, static_cast<int>((e.x + e.halfW) * static_cast<float>(a.width)));
  const int y0 = std::max(0, static_cast<int>((e.y - e.halfH) * static_cast<float>(a.height)));
  const int y1 = std::min(a.height - 1, static_cast<int>((e.y + e.halfH) * static_cast<float>(a.height)));
  int differing = 0, total = 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      ++total;
      if (!rt::Near(a.At(x, y), b.At(x, y), 24)) ++differing;
    }
  return total > 0 ? static_cast<float>(differing) / static_cast<float>(total) : 0.0f;
}

class RoadObjectExtrasPackPicture : public DrivingPictureTest {
 protected:
  void SetUp() override {
    DrivingPictureTest::SetUp();
    if (HasFatalFailure()) return;
    if (!pack_.Open(kAssetPackFileName)) GTEST_SKIP() << "no generated pack";
    // The rows as start-up registers them: the road tiles (the driving
    // textures' first rows), the crew and the vehicles, then the road objects'
    // loaders.
    test_pictures::StartRowsOnPackDirectory();
    test_pictures::RegisterFillersUpTo(test_pictures::FirstLoaderRow("InitDrivingTextures"));
    for (auto& region : RoadTiles)
      for (TextureRecord*& t : region) t = RegisterBackdropTexture("road tile", 0, 0);
    test_pictures::LoadCrewAndVehiclePictures();
    test_pictures::RegisterFillersUpTo(test_pictures::FirstLoaderRow("BuildCarModelDecks"));
    for (void (*load)() : {Moto::LoadTextures, Junk::LoadTextures, Truck::LoadTextures, Oil::LoadTextures,
                           Pedestrian::LoadTextures, PotHole::LoadTextures, RPG::LoadTextures,
                           SuicideBomber::LoadTextures, Mine::LoadTextures, Gyro::LoadTextures})
      load();
    for (int i = 0; i < kRoadObjectTextureCount; ++i) {
      TextureRecord* r = GetRoadObjectTexture(i);
      ASSERT_NE(r, nullptr) << i;
      pack_.Attach(r);
      records_.push_back(r);
    }
    for (int character : {kPilotCharacter, kBikerCharacter})
      for (int pose = 0; pose < kCrewPoseCount; ++pose)
        if (CharacterHasPose(character, pose)) {
          TextureRecord* t = GetCharacterSprite(pose, character, nullptr);
          pack_.Attach(t);
          riders_.push_back({character, pose, t});
        }
    for (auto& region : RoadTiles)
      for (TextureRecord* t : region) pack_.Attach(t);
    for (int level = 0; level < 4; ++level) ASSERT_NE(pack_.Attach(GetHullTexture(level)), nullptr);
    clear_ = rt::MakePicture(4, 4, 0u);
  }
  void TearDown() override {
    SetRoadObjectTextures(nullptr);
    for (const Rider& r : riders_) SetCharacterSprite(r.character, r.pose, nullptr);
    pack_.Detach();
    DrivingPictureTest::TearDown();
    // The registrations moved the row cursor and filled the table.
    test_pictures::ResetTextureTableAndPack();
  }

  // The extras' pictures see-through (or the pack's again).
  void HideExtras(bool hide) {
    std::vector<TextureRecord*> table = records_;
    if (hide) {
      using namespace road_textures;
      table[kGyroFirst + 1] = clear_;   // the rotor
      table[kTruckFirst + 23] = clear_;  // the turret (entry 21, registered after the shadows)
      table[kTruckFirst + 24] = clear_;  // the wheels (entry 22)
    }
    SetRoadObjectTextures(table.data());
    HideRiders(hide);
  }
  // The riders' poses see-through, or their registered pictures back.
  void HideRiders(bool hide) {
    for (const Rider& r : riders_) SetCharacterSprite(r.character, r.pose, hide ? clear_ : r.registered);
  }

  // The scene from the same draws each time: the road of region 0, the player's
  // car of model 0 near the bottom, the three objects spawned ahead of it; one
  // frame updated and drawn. The extras' places are noted.
  rt::Frame DrawScene(bool hideExtras, std::vector<Extra>* extras) {
    HideExtras(hideExtras);
    ResetWorldLists();
    ClearDrivingLists();
    GameSrand(5);
    CurrentTrip.stageNumber = 1;
    CurrentTrip.roadLayoutCode = 48;
    CurrentTrip.roadScroll = 0.5f;
    CurrentRun.roadTilePhase = 0.5f;
    CurrentRun.currentRoadTile = CurrentRun.nextRoadTile = RoadTiles[0][0];
    CurrentRun.currentRoadOverlay = CurrentRun.nextRoadOverlay = nullptr;
    SetRegionFlags(0);
    // The player's car shows its undamaged hull look from the pack.
    PlayerCar& player = PlayerCarObject;
    player.looks.lookSurface = nullptr;
    player.looks.overlaySurface = nullptr;
    PlaceCar(player, 0, 0.5f, 0.82f, GetHullTexture(0));
    // One enemy car, above the screen and not yet arrived: the stage goes on.
    PlaceCar(EnnemyCars[0], 5, 0.5f, -1.5f, rt::MakePicture(80, 128, 0xFFD02020u));
    CurrentRun.enemyCarCount = 1;
    CurrentRun.enemyArrived[0] = 0;
    CurrentRun.versusBannerStarted = 1;

    // Each scene takes records of its own, as new as the pools give them.
    const int item = hideExtras ? 1 : 0;
    const float r = CurrentTrip.roadScroll;
    Gyro& gyro = GyroPool.items[item];
    gyro.Spawn(0.28f, 0.3f - r, 1, true);
    PlaceObject(gyro, 0.28f, 0.3f, gyro.widget.texture, false);
    gyro.firstFrame = 0;
    Moto& moto = MotoPool.items[item];
    moto.Spawn(0.72f, 0.3f - r, 3, false);
    PlaceObject(moto, 0.72f, 0.3f, moto.widget.texture, false);
    moto.firstFrame = 0;
    Truck& truck = TruckPool.items[item];
    truck.SpawnTurret(0.3f, 0.62f - r);
    PlaceObject(truck, 0.3f, 0.62f, truck.widget.texture, false);
    EXPECT_EQ(truck.GetLook(), 14);

    UpdateDriving();
    BeginFrame();
    DrawDriving();
    rt::Frame f = rt::ReadScene();
    if (extras) {
      const float s = CurrentTrip.roadScroll;
      auto half = [](const TextureRecord* t, bool height) {
        return t ? 0.5f * (height ? t->scaledHeight : t->scaledWidth) : 0.0f;
      };
      auto note = [&](const char* what, const Sprite& sp) {
        extras->push_back({what, sp.x, sp.y + s, half(sp.texture, false), half(sp.texture, true)});
      };
      note("gyrocopter pilot", gyro.pilot.widget);
      note("gyrocopter rotor", gyro.rotor);
      note("motorbike rider", moto.rider.widget);
      note("motorbike gunner", moto.gunner.widget);
      note("truck turret", truck.turretSprite);
      note("truck's left wheel", truck.leftWheel);
      note("truck's right wheel", truck.rightWheel);
    }
    return f;
  }

  test_pictures::PackPictures pack_;
  std::vector<TextureRecord*> records_;
  struct Rider {
    int character, pose;
    TextureRecord* registered;
  };
  std::vector<Rider> riders_;
  TextureRecord* clear_ = nullptr;
};

TEST_F(RoadObjectExtrasPackPicture, TheRoadObjectsExtraSpritesShowWithThePacksPictures) {
  std::vector<Extra> extras;
  const rt::Frame shown = DrawScene(false, &extras);
  ASSERT_GT(shown.width, 0);
  test_pictures::SaveFrame(kIsExtendedEdition ? "road_object_extras_pack.png" : "road_object_extras_pack_base.png",
                           shown.pixels, shown.width, shown.height);
  const rt::Frame hidden = DrawScene(true, nullptr);
  ASSERT_EQ(hidden.width, shown.width);
  ASSERT_EQ(hidden.height, shown.height);
  test_pictures::SaveFrame(
      kIsExtendedEdition ? "road_object_extras_pack_hidden.png" : "road_object_extras_pack_hidden_base.png",
      hidden.pixels, hidden.width, hidden.height);

  ASSERT_EQ(extras.size(), 7u);
  for (const Extra& e : extras) {
    SCOPED_TRACE(e.what);
    // Every extra has a picture of its own and lies on the screen.
    EXPECT_GT(e.halfW, 0.0f);
    EXPECT_GT(e.halfH, 0.0f);
    EXPECT_GT(e.x, 0.0f);
    EXPECT_LT(e.x, 1.0f);
    EXPECT_GT(e.y, 0.0f);
    EXPECT_LT(e.y, 1.0f);
    // Its pixels are on the frame: at least a tenth of its box changes when it
    // is made see-through.
    EXPECT_GT(DifferingShare(shown, hidden, e), 0.1f);
  }
  // The rest of the scene is drawn the same both times: the road at the left
  // and right edges, away from every object, and the player's car.
  for (const Extra& e : {Extra{"road, upper right", 0.95f, 0.1f, 0.03f, 0.05f},
                         Extra{"road, lower left", 0.05f, 0.9f, 0.03f, 0.05f},
                         Extra{"player's car", 0.5f, 0.82f, 0.02f, 0.04f}}) {
    SCOPED_TRACE(e.what);
    EXPECT_EQ(DifferingShare(shown, hidden, e), 0.0f);
  }
}

}  // namespace
}  // namespace road_object_extras_pack_picture_test
