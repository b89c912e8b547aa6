// The entities' tables of pictures when the texture table frees its records: the
// crew's sprites, props and wound surfaces, the vehicle bank and its surfaces,
// the road objects' pictures and the speckle list let go of every freed record,
// and the loaders fill them again as at start-up.
#include <gtest/gtest.h>

#include <vector>

#include "engine/assets/asset_directory_data.h"
#include "engine/assets/asset_pack.h"
#include "engine/assets/texture_table.h"
#include "engine/render/paint_surface.h"
#include "actors/passenger.h"
#include "cars/road_object_pictures.h"
#include "road_objects/road_objects.h"
#include "cars/vehicle_texture_bank.h"
#include "engine/assets/assets_test_seams.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace picture_tables_release_test {
namespace {

int ScreenState() { return 0; }
bool RendererUsable() { return true; }

// Every picture row i at offset i, 2 x (1 + i % 3) pixels.
std::vector<AssetDirectoryRow> Directory() {
  std::vector<AssetDirectoryRow> rows(kAssetDirectoryRowCount);
  for (int i = 0; i < kAssetDirectoryRowCount; ++i)
    rows[i] = {static_cast<uint32_t>(i), 2, static_cast<uint32_t>(1 + i % 3), 1};
  return rows;
}

void LoadRoadObjectTextures() {
  for (void (*load)() : {Moto::LoadTextures, Junk::LoadTextures, Truck::LoadTextures, Oil::LoadTextures,
                         Pedestrian::LoadTextures, PotHole::LoadTextures, RPG::LoadTextures,
                         SuicideBomber::LoadTextures, Mine::LoadTextures, Gyro::LoadTextures})
    load();
}

// Every surface the crew and the vehicle bank attach records to.
std::vector<PaintSurface*> HeldSurfaces() {
  std::vector<PaintSurface*> surfaces;
  for (int i = 0; i < kCrewSurfaceCount; ++i) surfaces.push_back(GetCrewSurface(i));
  for (int i = 0; i < kVehicleSurfaceCount; ++i) surfaces.push_back(GetVehicleSurfaceInRegistrationOrder(i));
  return surfaces;
}

// Every record the entities' tables hand out, with what it is for a failure.
struct Held {
  const char* what;
  int index;
  const TextureRecord* record;
};
std::vector<Held> HeldRecords() {
  std::vector<Held> held;
  for (int character = 0; character < kCharacterCount; ++character)
    for (int pose = 0; pose < kCrewPoseCount; ++pose)
      held.push_back({"crew sprite", character * kCrewPoseCount + pose, GetCharacterSprite(pose, character, nullptr)});
  for (int i = 0; i < 15; ++i) held.push_back({"crew prop", i, GetCrewPropTexture(i)});
  held.push_back({"crew blank", 0, GetCrewBlankTexture()});
  held.push_back({"crew fallback", 0, GetCrewFallbackTexture()});
  for (int i = 0; i < kVehicleBankSize; ++i) held.push_back({"vehicle bank", i, GetVehicleBankTexture(i)});
  for (int i = 0; i < kRoadObjectTextureCount; ++i) held.push_back({"road object", i, GetRoadObjectTexture(i)});
  for (PaintSurface* s : HeldSurfaces()) {
    held.push_back({"surface front", s->index, s->texture});
    held.push_back({"surface back", s->index, s->backTexture});
  }
  return held;
}

class PictureTablesRelease : public ::testing::Test {
 protected:
  void SetUp() override {
    rows_ = Directory();
    speckledBefore_ = GetSpeckleListCount();
    Load();
  }
  void TearDown() override {
    ResetTexturesForTest(nullptr, nullptr);
    ResetAssetPackForTest();
  }
  // The entities' loaders as start-up runs them, on a fresh texture table.
  void Load() {
    ResetTexturesForTest(ScreenState, RendererUsable);
    ResetAssetPackForTest();
    SetAssetDirectoryForTest(rows_.data(), kAssetDirectoryRowCount, kAssetPictureRowCount);
    Passenger::LoadTextures();
    LoadVehicleTextures();
    LoadRoadObjectTextures();
  }

  std::vector<AssetDirectoryRow> rows_;
  int speckledBefore_ = 0;
};

TEST_F(PictureTablesRelease, NoTableKeepsARecordTheTextureTableFreed) {
  // Loaded: the tables hold the table's records and the surfaces are paintable.
  int loaded = 0;
  for (const Held& h : HeldRecords()) loaded += h.record != nullptr;
  EXPECT_GT(loaded, kVehicleBankSize);
  const int speckledLoaded = GetSpeckleListCount();
  EXPECT_GT(speckledLoaded, speckledBefore_);

  ResetTexturesForTest(ScreenState, RendererUsable);

  for (const Held& h : HeldRecords()) EXPECT_EQ(h.record, nullptr) << h.what << " " << h.index;
  for (PaintSurface* s : HeldSurfaces()) {
    EXPECT_EQ(s->pixels, nullptr) << s->index;
    // Painting a surface without records paints nothing.
    PaintSurface::FillWhite(s);
    EXPECT_EQ(s->dirty, 0) << s->index;
  }
  // The surfaces left the speckle list with their records.
  EXPECT_EQ(GetSpeckleListCount(), speckledBefore_);
}

TEST_F(PictureTablesRelease, ALoadAfterTheTableWasEmptiedFillsTheTablesAsAtStartUp) {
  const int speckledLoaded = GetSpeckleListCount();
  Load();
  // Each surface is listed once, as after the first load.
  EXPECT_EQ(GetSpeckleListCount(), speckledLoaded);
  // The tables hand out records of the new table, never the freed ones.
  for (const Held& h : HeldRecords()) {
    if (h.record == nullptr || h.record->index == 0) continue;
    EXPECT_EQ(GetTexture(h.record->index), h.record) << h.what << " " << h.index;
  }
  // A wound surface is paintable again, white.
  PaintSurface* wound = GetCrewSurface(0);
  ASSERT_NE(wound->texture, nullptr);
  ASSERT_NE(wound->pixels, nullptr);
  PaintSurface::Clear(wound);
  PaintSurface::FillWhite(wound);
  EXPECT_EQ(wound->pixels[0], 0xFFFFFFFFu);
  EXPECT_EQ(wound->dirty, 1);
}

}  // namespace
}  // namespace picture_tables_release_test
