// A boxed sprite through the save stream: the sprite part field by field (flag
// bits 0-5 only, chroma weights not kept), then the box.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/store/save_file.h"
#include "engine/store/store_test_seams.h"
#include "tests/support/file_bytes.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace boxed_sprite_save_test {
namespace {

BoxedSprite g_saved;

void NoSection() {}
void SpriteSection() { g_saved.Serialize(); }

TEST(BoxedSpriteSave, RoundTripKeepsFieldsLowFlagBitsAndTheBox) {
  char pattern[] = "/tmp/gv_render_save_XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string dir = pattern;
  setenv("APPDATA", dir.c_str(), 1);
  ResetSaveDataForTest();
  for (int i = 0; i < 17; ++i) SetSaveSectionOverrideForTest(i, i == 0 ? SpriteSection : NoSection);

  g_saved = BoxedSprite();
  g_saved.x = 0.25f;
  g_saved.y = -0.5f;
  g_saved.flags = 0xFF;  // bits 6 and 7 are not saved
  g_saved.colour[2] = 0.5f;
  g_saved.addColour[0] = 0.125f;
  g_saved.pivotX = -1.0f;
  g_saved.rotation = 2.0f;
  g_saved.chromaU = 0.75f;
  g_saved.box = Rect{0.1f, 0.2f, 0.3f, 0.4f};
  InitSaveData();
  SaveGameNow();
  EXPECT_EQ(g_saved.chromaU, 0.0f) << "saving clears the chroma weights";
  std::vector<uint8_t> bytes = testfiles::ReadFileBytes(GetSaveFilePath());
  ASSERT_FALSE(bytes.empty());

  g_saved = BoxedSprite();
  g_saved.flags = 0x80;  // the top two bits stay as they are on load
  g_saved.chromaV = 1.0f;
  ASSERT_TRUE(LoadSaveImageForTest(bytes.data(), bytes.size()));
  EXPECT_EQ(g_saved.texture, nullptr);
  EXPECT_EQ(g_saved.x, 0.25f);
  EXPECT_EQ(g_saved.y, -0.5f);
  EXPECT_EQ(g_saved.flags, 0x80 | 0x3F);
  EXPECT_EQ(g_saved.colour[2], 0.5f);
  EXPECT_EQ(g_saved.addColour[0], 0.125f);
  EXPECT_EQ(g_saved.pivotX, -1.0f);
  EXPECT_EQ(g_saved.rotation, 2.0f);
  EXPECT_EQ(g_saved.chromaV, 0.0f);
  EXPECT_EQ(g_saved.box.left, 0.1f);
  EXPECT_EQ(g_saved.box.bottom, 0.4f);

  for (int i = 0; i < 17; ++i) SetSaveSectionOverrideForTest(i, nullptr);
  ResetSaveDataForTest();
  unsetenv("APPDATA");
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

}  // namespace
}  // namespace boxed_sprite_save_test
