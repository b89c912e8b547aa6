/*
 * Brings the loader, the directory and the texture table to the same start before and after a
 * test, and gives tests real pack files to load. The table gets two functions that read the
 * globals here, so a test can change the screen state or the renderer flag while it runs. LoadPack
 * sets the directory, writes the pack and then waits for the loader thread to end.
 */
#include "tests/assets/main/asset_test_support.h"

#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "platform/platform.h"
#include "engine/assets/assets_test_seams.h"

namespace assettest {

int g_screenState = 3;
bool g_rendererUsable = true;
int ScreenStateForTest() { return g_screenState; }
bool RendererUsableForTest() { return g_rendererUsable; }

std::filesystem::path TempFolder() {
  static std::filesystem::path folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "gv_assets_XXXXXX").string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    // mkdtemp replaces the X's in place, so it needs a writable copy ending in a null byte.
    buf.push_back('\0');
    const char* made = mkdtemp(buf.data());
    return std::filesystem::path(made ? made : "/tmp");
  }();
  return folder;
}

std::string WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) {
  const std::filesystem::path path = TempFolder() / name;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // The stream closes on return, which flushes the bytes to the file before the loader opens it.
  return path.string();
}

void AssetTest::SetUp() {
  ResetAssetPackForTest();
  SetAssetDirectoryForTest(nullptr, 0, 0);
  g_screenState = 3;
  g_rendererUsable = true;
  ResetTexturesForTest(ScreenStateForTest, RendererUsableForTest);
  plat::SetMessageBoxHook([](const char*, const char*) {});
}

void AssetTest::TearDown() {
  ResetAssetPackForTest();
  SetAssetDirectoryForTest(nullptr, 0, 0);
  ResetTexturesForTest(ScreenStateForTest, RendererUsableForTest);
  plat::SetMessageBoxHook(nullptr);
  plat::SetCounterOverride(nullptr);
}

void AssetTest::WaitForLoader() {
  // Gives up after 5000 sleeps of at least 1 ms, so a stuck loader is reported as a failure here.
  for (int i = 0; i < 5000 && !HasAssetPackLoaderEnded(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_TRUE(HasAssetPackLoaderEnded());
}

void AssetTest::LoadPack(const FixturePack& pack, const std::string& name) {
  SetAssetDirectoryForTest(pack.rows.data(), static_cast<int>(pack.rows.size()), static_cast<int>(pack.rows.size()));
  StartAssetPackLoaderFrom(WriteFile(name, pack.bytes));
  WaitForLoader();
}

}  // namespace assettest
