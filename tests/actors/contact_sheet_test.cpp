// Contact sheets of the generated pictures as the loaders place them: every car
// model's hull look at damage levels 0 to 3 (the vehicle bank's first 440
// positions) and the crew sprite table (36 characters x 49 poses), written as
// PNG files under the build folder's test-output/ so a reviewer sees at a
// glance that each entry shows its own picture.
#include <gtest/gtest.h>

#include <vector>

#include "engine/assets/texture_table.h"
#include "engine/edition.h"
#include "actors/passenger.h"
#include "cars/vehicle_texture_bank.h"
#include "tests/support/test_pictures.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace contact_sheet_test {
namespace {

using test_pictures::kCoarseChecker;

class ContactSheet : public ::testing::Test {
 protected:
  void SetUp() override {
    if (test_pictures::OutputFolder().empty()) GTEST_SKIP() << "GV_BINARY_DIR not set";
    if (!pack_.Open(kAssetPackFileName)) GTEST_SKIP() << "no generated pack";
    test_pictures::RegisterCrewAndVehiclePictures();
  }
  void TearDown() override { pack_.Release(); }
  test_pictures::PackPictures pack_;
};

TEST_F(ContactSheet, HullLooksOfEveryModelAtEachDamageLevel) {
  constexpr int kCellW = 48, kCellH = 96, kModelsPerRow = 10;
  test_pictures::Sheet sheet(kModelsPerRow * 4 * kCellW + (kModelsPerRow - 1) * 8, 11 * (kCellH + 8));
  std::vector<uint8_t> bgra;
  int decoded = 0;
  for (int model = 0; model < 110; ++model)
    for (int level = 0; level < 4; ++level) {
      int w = 0, h = 0;
      const TextureRecord* r = GetHullTexture(4 * model + level);
      ASSERT_TRUE(pack_.Decode(r, bgra, w, h)) << model << "/" << level;
      EXPECT_EQ(w, r->width);
      const int col = model % kModelsPerRow, row = model / kModelsPerRow;
      sheet.Blit(bgra, w, h, col * (4 * kCellW + 8) + level * kCellW, row * (kCellH + 8), kCellW, kCellH,
                 kCoarseChecker);
      ++decoded;
    }
  EXPECT_EQ(decoded, 440);
  sheet.Save(kIsExtendedEdition ? "vehicle_hull_looks.png" : "vehicle_hull_looks_base.png");
}

TEST_F(ContactSheet, CrewSpriteTable) {
  constexpr int kCell = 32;
  test_pictures::Sheet sheet(kCrewPoseCount * kCell, kCharacterCount * kCell);
  std::vector<uint8_t> bgra;
  int decoded = 0;
  for (int c = 0; c < kCharacterCount; ++c)
    for (int pose = 0; pose < kCrewPoseCount; ++pose) {
      if (!CharacterHasPose(c, pose)) continue;
      int w = 0, h = 0;
      ASSERT_TRUE(pack_.Decode(GetCharacterSprite(pose, c, nullptr), bgra, w, h)) << c << "/" << pose;
      sheet.Blit(bgra, w, h, pose * kCell, c * kCell, kCell, kCell, kCoarseChecker);
      ++decoded;
    }
  EXPECT_EQ(decoded, 1339);
  sheet.Save(kIsExtendedEdition ? "crew_sprite_table.png" : "crew_sprite_table_base.png");
}

}  // namespace
}  // namespace contact_sheet_test
