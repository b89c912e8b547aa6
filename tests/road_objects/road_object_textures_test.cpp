// The road objects' texture loaders: 148 highlighted registrations in the
// start-up order, each class's table in its own registration order (the
// truck's 0-20, 23, 24, 21, 22), and a PNG sheet of every road object in each
// of its looks and animation frames, decoded from the generated pack, written
// under the build folder's test-output/.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "engine/assets/asset_pack.h"
#include "engine/assets/loader_rows.h"
#include "engine/assets/texture_table.h"
#include "engine/edition.h"
#include "cars/road_object_pictures.h"
#include "road_objects/road_objects.h"
#include "tests/support/test_pictures.h"
#include "cars/pictures_internal.h"
#include "road_objects/texture_loaders.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace road_object_textures_test {
namespace {

struct Loader {
  const char* name;
  void (*load)();
};
const Loader kOrder[] = {
    {"Moto::LoadTextures", Moto::LoadTextures},
    {"Junk::LoadTextures", Junk::LoadTextures},
    {"Truck::LoadTextures", Truck::LoadTextures},
    {"Oil::LoadTextures", Oil::LoadTextures},
    {"Pedestrian::LoadTextures", Pedestrian::LoadTextures},
    {"PotHole::LoadTextures", PotHole::LoadTextures},
    {"RPG::LoadTextures", RPG::LoadTextures},
    {"SuicideBomber::LoadTextures", SuicideBomber::LoadTextures},
    {"Mine::LoadTextures", Mine::LoadTextures},
    {"Gyro::LoadTextures", Gyro::LoadTextures},
};

const LoaderRows* FindRows(std::string_view name) {
  for (const LoaderRows& l : kInnerLoaderRows)
    if (name == l.name) return &l;
  return nullptr;
}

class RoadObjectTextures : public ::testing::Test {
 protected:
  void SetUp() override {
    test_pictures::StartTextureTableOnPackDirectory();
    const LoaderRows* first = FindRows("Moto::LoadTextures");
    ASSERT_NE(first, nullptr);
    test_pictures::RegisterFillersUpTo(first->firstRow);
  }
  void TearDown() override {
    SetRoadObjectTextures(nullptr);
    test_pictures::ResetTextureTableAndPack();
  }
  void LoadAll() {
    for (const Loader& l : kOrder) l.load();
  }
};

TEST_F(RoadObjectTextures, LoadersTakeTheirRowsInTheStartUpOrder) {
  int total = 0;
  for (const Loader& l : kOrder) {
    SCOPED_TRACE(l.name);
    const LoaderRows* rows = FindRows(l.name);
    ASSERT_NE(rows, nullptr);
    EXPECT_STREQ(rows->runsIn, "BuildCarModelDecks");
    EXPECT_EQ(GetNextAssetRow(), rows->firstRow);
    l.load();
    EXPECT_EQ(GetNextAssetRow(), rows->firstRow + rows->rows);
    total += rows->rows;
  }
  EXPECT_EQ(total, kRoadObjectTextureCount);
  for (int i = 0; i < kRoadObjectTextureCount; ++i) {
    SCOPED_TRACE(i);
    const TextureRecord* r = GetRoadObjectTexture(i);
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->flags & kTextureFlagHighlighted);
    if (i > 0) {
      EXPECT_EQ(r->index, GetRoadObjectTexture(i - 1)->index + 1);
    }
  }
}

TEST_F(RoadObjectTextures, EachTableNamesItsOwnRegistrations) {
  LoadAll();
  using namespace road_textures;
  auto at = [](int p) { return GetRoadObjectTexture(p); };
  // The truck's registration order: entries 0..20, then 23, 24, 21, 22.
  for (int e = 0; e <= 20; ++e) EXPECT_EQ(TruckEntry(e), at(kTruckFirst + e)) << e;
  EXPECT_EQ(TruckEntry(23), at(kTruckFirst + 21));
  EXPECT_EQ(TruckEntry(24), at(kTruckFirst + 22));
  EXPECT_EQ(TruckEntry(21), at(kTruckFirst + 23));
  EXPECT_EQ(TruckEntry(22), at(kTruckFirst + 24));
  EXPECT_EQ(GetTruckLook16Texture(), at(kTruckFirst + 16));
  // Junk: body and shadow pairwise.
  EXPECT_EQ(JunkBody(0), at(kJunkFirst));
  EXPECT_EQ(JunkShadow(0), at(kJunkFirst + 1));
  EXPECT_EQ(JunkBody(29), at(kJunkFirst + 58));
  EXPECT_EQ(JunkShadow(29), at(kJunkFirst + 59));
  // Pedestrian: six frames per look, then the shadow.
  EXPECT_EQ(PedestrianFrame(4, 5), at(kPedestrianFirst + 29));
  EXPECT_EQ(PedestrianShadow(), at(kPedestrianFirst + 30));
  EXPECT_EQ(GetMotoShadowTexture(), at(1));
  EXPECT_EQ(GyroRotor(), at(kRoadObjectTextureCount - 1));
  // Outside the tables: nothing.
  for (TextureRecord* t : {JunkBody(30), JunkBody(-1), TruckEntry(25), PedestrianFrame(5, 0), PedestrianFrame(0, 6),
                           PotHoleLook(10), RpgEntry(5), BomberEntry(7), MineEntry(2), OilLook(4)})
    EXPECT_EQ(t, nullptr);
}

// ---- The picture sheet ----

TEST_F(RoadObjectTextures, SheetOfEveryLookAndFrame) {
  if (test_pictures::OutputFolder().empty()) GTEST_SKIP() << "GV_BINARY_DIR not set";
  test_pictures::PackPictures pack;
  if (!pack.Open(kAssetPackFileName)) GTEST_SKIP() << "no generated pack";
  LoadAll();
  using namespace road_textures;
  // One row per class, in its tables' order.
  std::vector<std::vector<TextureRecord*>> rows(11);
  rows[0] = {MotoBody(), GetMotoShadowTexture()};
  for (int l = 0; l < kJunkLooks; ++l) rows[1].push_back(JunkBody(l));
  for (int l = 0; l < kJunkLooks; ++l) rows[2].push_back(JunkShadow(l));
  for (int e = 0; e < kTruckEntries; ++e) rows[3].push_back(TruckEntry(e));
  for (int l = 0; l < kOilLooks; ++l) rows[4].push_back(OilLook(l));
  for (int l = 0; l < kPedestrianLooks; ++l)
    for (int f = 0; f < 6; ++f) rows[5].push_back(PedestrianFrame(l, f));
  rows[5].push_back(PedestrianShadow());
  for (int l = 0; l < kPotHoleLooks; ++l) rows[6].push_back(PotHoleLook(l));
  for (int e = 0; e < 5; ++e) rows[7].push_back(RpgEntry(e));
  for (int e = 0; e < 7; ++e) rows[8].push_back(BomberEntry(e));
  rows[9] = {MineEntry(0), MineEntry(1)};
  rows[10] = {GyroBody(), GyroRotor()};
  constexpr int kCell = 48, kGap = 4;
  test_pictures::Sheet sheet(31 * (kCell + kGap), static_cast<int>(rows.size()) * (2 * kCell + kGap));
  // Tall pictures (trucks, the bike) keep their shape in a double-height cell.
  int decoded = 0;
  ASSERT_NO_FATAL_FAILURE(
      test_pictures::DrawRowsOnSheet(pack, rows, sheet, kCell, kGap, 2 * kCell + kGap, true, decoded));
  EXPECT_EQ(decoded, kRoadObjectTextureCount + 0);
  sheet.Save(kIsExtendedEdition ? "road_objects.png" : "road_objects_base.png");
}

}  // namespace
}  // namespace road_object_textures_test
