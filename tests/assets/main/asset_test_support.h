// Shared set-up of the asset tests: a temporary folder, fixture packs built from
// image files with a matching directory, a driven screen state and renderer flag.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/asset_directory_data.h"
#include "engine/assets/asset_pack.h"
#include "engine/assets/texture_table.h"

namespace assettest {

extern int g_screenState;
extern bool g_rendererUsable;
int ScreenStateForTest();
bool RendererUsableForTest();

// A pack made of items back to back, with one directory row per item.
struct FixturePack {
  std::vector<uint8_t> bytes;
  std::vector<AssetDirectoryRow> rows;
  // Appends an item; width and height are what its row says.
  void Add(const std::vector<uint8_t>& item, uint32_t width, uint32_t height) {
    rows.push_back({static_cast<uint32_t>(bytes.size()), width, height, static_cast<uint32_t>(item.size())});
    bytes.insert(bytes.end(), item.begin(), item.end());
  }
};

std::filesystem::path TempFolder();
std::string WriteFile(const std::string& name, const std::vector<uint8_t>& bytes);

// Resets the loader and the texture table, with the test's screen state and
// renderer flag, and no directory override.
class AssetTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Installs the pack's directory (all rows are pictures), writes the pack and
  // loads it completely.
  void LoadPack(const FixturePack& pack, const std::string& name = "pack.gvx");
  // Waits until the loader thread has ended.
  static void WaitForLoader();
};

}  // namespace assettest
