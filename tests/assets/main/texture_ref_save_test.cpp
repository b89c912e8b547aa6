// Texture references in the save stream: the table index, -1 for none.
#include <gtest/gtest.h>

#include "engine/app/screen_state.h"

#include <cstdlib>
#include <cstring>

#include "engine/edition.h"
#include "engine/assets/texture_table.h"
#include "engine/store/save_file.h"
#include "tests/assets/common/image_fixtures.h"
#include "tests/assets/main/asset_test_support.h"
#include "engine/assets/assets_test_seams.h"
#include "engine/store/store_test_seams.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace texture_ref_save_test {
namespace {

using assettest::AssetTest;

TextureRecord* g_refs[6];
void SerialiseRefs() {
  for (TextureRecord*& ref : g_refs) SerializeTextureRef(&ref);
}

int32_t WordAt(const uint8_t* image, size_t at) {
  int32_t v;
  std::memcpy(&v, image + at, 4);
  return v;
}

TEST_F(AssetTest, TextureReferencesRoundTripThroughTheSaveStream) {
  setenv("APPDATA", assettest::TempFolder().c_str(), 1);
  const AssetDirectoryRow rows[3] = {{0, 1, 1, 1}, {1, 1, 1, 1}, {2, 1, 1, 1}};
  SetAssetDirectoryForTest(rows, 3, 3);
  TextureRecord* t0 = RegisterTexture("gvx", 0, 0);
  TextureRecord* t1 = RegisterTexture("gvx", 0, 0);
  TextureRecord* t2 = RegisterTexture("gvx", 0, 0);
  const auto png = fixtures::GradientPng(2, 2, true);
  TextureRecord* embedded = CreateEmbeddedTexture(png.data(), static_cast<uint32_t>(png.size()), 0);
  TextureRecord* bare = RegisterTexture("", 0, 0);

  ResetSaveDataForTest();
  InitSaveData();
  SetSaveSectionOverrideForTest(0, SerialiseRefs);
  TextureRecord* saved[6] = {t2, nullptr, embedded, t0, bare, t1};
  std::memcpy(g_refs, saved, sizeof g_refs);
  // A trip is saved on the road; a save made anywhere else does not load.
  SwitchScreenNow(ScreenState::Driving, false);
  SaveGameNow();
  ASSERT_NE(GetSaveImage(), nullptr);
  std::vector<uint8_t> image(GetSaveImage(), GetSaveImage() + kSaveImageSize);
  constexpr size_t kFirst = 20;  // after the 16-byte header and the first section's tag
  // An embedded picture and a record outside the table cannot be found again by index: none.
  const int32_t expected[6] = {2, -1, -1, 0, -1, 1};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(WordAt(image.data(), kFirst + 4 * i), expected[i]) << i;

  // Load: in-range indexes select their entry; -1, 8192, the count and negatives give none.
  const int32_t loaded[6] = {1, -1, 8192, 3, -7, 0};
  for (int i = 0; i < 6; ++i) std::memcpy(image.data() + kFirst + 4 * i, &loaded[i], 4);
  const uint32_t checksum = ComputeSaveChecksum(image.data());
  std::memcpy(image.data() + 8, &checksum, 4);
  for (TextureRecord*& ref : g_refs) ref = t2;
  EXPECT_TRUE(LoadSaveImageForTest(image.data(), image.size()));
  TextureRecord* const want[6] = {t1, nullptr, nullptr, nullptr, nullptr, t0};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(g_refs[i], want[i]) << i;

  SetSaveSectionOverrideForTest(0, nullptr);
  ResetSaveDataForTest();
}

}  // namespace
}  // namespace texture_ref_save_test
