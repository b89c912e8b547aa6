// Pictures of the effects for a reviewer, under the build folder's test-output/:
// a contact sheet of the 35 effect sets and the blood, dust and track textures
// decoded from the generated pack, and a frame of a seeded fight drawn by the
// driving screen with effects in every pass, whose layers the checks read.
#include <gtest/gtest.h>

#include <vector>

#include "effects/effects.h"
#include "effects/effects_internal.h"
#include "effects/texture_loaders.h"
#include "engine/assets/texture_table.h"
#include "engine/core/game_random.h"
#include "engine/edition.h"
#include "driving/driving_frame.h"
#include "engine/render/renderer.h"
#include "cars/car_objects.h"
#include "enemies/enemy_car.h"
#include "effects/projectiles.h"
#include "tests/support/effects_fixture.h"
#include "tests/render/render_test_support.h"
#include "tests/support/driving_picture.h"
#include "tests/support/test_pictures.h"
#include "driving/driving_screen.h"
#include "trip/trip_state.h"
#include "road_objects/world_lists.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace effects_picture_test {
namespace {

// ---- The contact sheet ----

TEST(EffectPictures, ContactSheetOfEverySetAndDecal) {
  if (test_pictures::OutputFolder().empty()) GTEST_SKIP() << "GV_BINARY_DIR not set";
  test_pictures::PackPictures pack;
  if (!pack.Open(kAssetPackFileName)) GTEST_SKIP() << "no generated pack";
  RegisterEffectTexturesForTest();

  // One row per effect set, then blood, the three dust looks and the tracks.
  std::vector<std::vector<TextureRecord*>> rows;
  for (int s = 0; s < kEffectSetCount; ++s) {
    std::vector<TextureRecord*> row;
    for (int i = 0; i < GetEffectSetSize(s); ++i) row.push_back(GetEffectTableEntry(GetEffectSetFirst(s) + i));
    rows.push_back(row);
  }
  rows.emplace_back();
  for (int i = 0; i < 13; ++i) rows.back().push_back(GetBloodTexture(i));
  for (int look = 0; look < 3; ++look) {
    rows.emplace_back();
    for (int f = 0; f < 8; ++f) rows.back().push_back(GetDustTexture(look, f));
  }
  rows.push_back({GetTyreTrackTexture(0), GetTyreTrackTexture(1)});

  constexpr int kCell = 40, kGap = 4;
  test_pictures::Sheet sheet(18 * (kCell + kGap), static_cast<int>(rows.size()) * (kCell + kGap));
  int decoded = 0;
  ASSERT_NO_FATAL_FAILURE(
      test_pictures::DrawRowsOnSheet(pack, rows, sheet, kCell, kGap, kCell + kGap, false, decoded));
  EXPECT_EQ(decoded, 249 + 13 + 24 + 2);
  sheet.Save(kIsExtendedEdition ? "effects_sheet.png" : "effects_sheet_base.png");
  ReleaseEffectTexturesForTest();
}

// ---- A seeded fight ----

constexpr uint32_t kRoad = 0xFF505050u;
constexpr uint32_t kPlayer = 0xFF1E5AFFu;
constexpr uint32_t kEnemy = 0xFFD02020u;
constexpr uint32_t kFx = 0xFFFFA000u;
constexpr uint32_t kBlood = 0xFF900000u;
constexpr uint32_t kDust = 0xFFC8B48Cu;
constexpr uint32_t kTrack = 0xFF202020u;
constexpr uint32_t kLine = 0xFFE0E0D0u;
constexpr uint32_t kVerge = 0xFF3C6E2Cu;

// A grey road with a dashed centre line between green verges.
uint32_t RoadPixel(int x, int y) {
  if (x < 110 || x >= 1170) return kVerge;
  if (x >= 634 && x < 646 && (y / 80) % 2 == 0) return kLine;
  return kRoad;
}

class FightPicture : public DrivingPictureTest {
 protected:
  void TearDown() override {
    ResetEffectTextures();
    ResetBloodTextures();
    ResetDustTextures();
    ResetTyreTrackTextures();
    ResetEffectPools();
    DrivingPictureTest::TearDown();
  }
};

TEST_F(FightPicture, EveryPassDrawsItsEffectsInItsLayer) {
  GameSrand(26);
  TextureRecord* road = rt::MakePicture(1280, 1600, RoadPixel);
  for (auto& region : RoadTiles)
    for (TextureRecord*& t : region) t = road;
  for (int i = 0; i < kDrivingTextureCount; ++i) DrivingTextures[i] = road;
  for (TextureRecord*& t : RoadOverlayPieces) t = nullptr;
  for (TextureRecord*& t : RoadTopPieces) t = nullptr;
  CurrentTrip.stageNumber = 3;
  CurrentTrip.roadScroll = 0.0f;
  CurrentRun.roadTilePhase = 0.0f;
  CurrentRun.currentRoadTile = CurrentRun.nextRoadTile = road;
  CurrentRun.currentRoadOverlay = CurrentRun.nextRoadOverlay = nullptr;

  PlaceCar(PlayerCarObject, 1, 0.5f, 0.7f, rt::MakePicture(80, 128, kPlayer));
  PlaceCar(EnnemyCars[0], 1, 0.5f, 0.35f, rt::MakePicture(80, 128, kEnemy));
  CurrentRun.enemyCarCount = 1;
  CurrentRun.enemyArrived[0] = 1;
  CurrentRun.versusBannerStarted = 1;

  SetEffectTextures(rt::MakePicture(24, 24, kFx));
  SetBloodTextures(rt::MakePicture(32, 32, kBlood));
  SetDustTextures(rt::MakePicture(32, 32, kDust));
  SetTyreTrackTextures(rt::MakePicture(12, 40, kTrack));

  // Under the player car and beside it: tracks, a blood splat, dust (frame 0:
  // the back layer). Over it: a loose spark. Beside the enemy: an attached flash.
  SpawnTyreTrack(0.5f, 0.7f, 0);
  SpawnTyreTrack(0.3f, 0.8f, 0);
  SpawnBloodSplat(0.5f, 0.75f);
  SpawnBloodSplat(0.7f, 0.8f);
  SpawnDust(0.5f, 0.65f, 0.0f, 0.0f, 0);
  SpawnDust(0.2f, 0.6f, 0.0f, 0.0f, 0);
  SpawnSparks(0.53f, 0.7f);
  SpawnMuzzleFlash2(&EnnemyCars[0], 0.0f, 0.12f, 0.0f);
  SpawnExplosion(0.8f, 0.3f, 0.0f, 0.0f);
  SpawnBloodBurstA(0.2f, 0.3f, 0.0f, 0.0f);
  SpawnRearExhaust(&PlayerCarObject, 0.47f, 0.8f);
  for (int i = 0; i < 8; ++i) SpawnDebrisPart(0.3f + 0.05f * i, 0.5f, i, false);

  // The road under the fight, laid as the driving update lays it each frame:
  // the current tile at the tile phase (nothing here runs that update, which
  // would also move the effects).
  Sprite tile;
  tile.texture = road;
  tile.x = 0.5f;
  tile.y = CurrentRun.roadTilePhase;
  RoadSpriteList.Push(tile);

  BeginFrame();
  DrawDriving();
  const rt::Frame f = rt::ReadScene();
  ASSERT_GT(f.width, 0);
  test_pictures::SaveFrame(kIsExtendedEdition ? "effects_fight.png" : "effects_fight_base.png", f.pixels, f.width,
                           f.height);
  const rt::Probe probes[] = {
      {"a track under the player car", 0.5f, 0.7f, kPlayer},
      {"a track on the road", 0.3f, 0.8f, kTrack},
      {"a blood splat on the road", 0.7f, 0.8f, kBlood},
      {"back-layer dust on the road", 0.2f, 0.6f, kDust},
      {"a loose spark over the player car", 0.53f, 0.7f, kFx},
      {"an attached flash beside the enemy", 0.62f, 0.35f, kFx},
      {"an explosion on the road", 0.8f, 0.3f, kFx},
      {"a spray over the road", 0.2f, 0.3f, kBlood},
      {"the bare road", 0.1f, 0.5f, kRoad},
  };
  rt::ExpectProbes(f, probes, 12);
}

}  // namespace
}  // namespace effects_picture_test
