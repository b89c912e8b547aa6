// The fixture of the tests that draw a screen headless from the generated
// pack's pictures and write its frames under the build folder's test-output/
// (names ending _base in the base edition): the renderer on a design-size
// window, the pack read once for the suite and only the rows the suite draws
// made into pictures, the HUD scene reset for each test, and the frame read
// back and written as a PNG.
//
// A suite derives from StopPicture<itself> and gives
//   static void LoadRows();  // registers its rows, the pack open and loaded
// and may hide
//   static constexpr bool kDrawsHudPictures;  // keeps the loaded HUD tables
//   static bool PicturesMade();               // a further check of the rows
//   void SetUpStop();                          // its own set-up of each test
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/asset_directory_data.h"
#include "engine/assets/asset_pack.h"
#include "engine/assets/texture_table.h"
#include "engine/edition.h"
#include "engine/render/bitmap_font.h"
#include "engine/render/renderer.h"
#include "driving/hud_state.h"
#include "stops/shop_screen.h"
#include "tests/support/hud_fixture.h"
#include "tests/render/render_test_support.h"
#include "tools/common/png_write.h"
#include "tuning/tuning.h"
#include "engine/assets/assets_test_seams.h"

namespace stoppicture {

// The build folder's generated pack; empty when the build folder is not known.
inline std::filesystem::path PackFile() {
  const char* binary = std::getenv("GV_BINARY_DIR");
  if (!binary) return {};
  return std::filesystem::path(binary) / "game" / kAssetPackFileName;
}

template <class Suite>
class StopPicture : public hudtest::HudScene {
 protected:
  static constexpr bool kDrawsHudPictures = true;
  static bool PicturesMade() { return true; }

  // The pack is read, and the suite's pictures made from it, once for all the
  // suite's tests.
  static void SetUpTestSuite() {
    const std::filesystem::path pack = PackFile();
    if (pack.empty() || !std::filesystem::exists(pack)) return;
    rt::EnsureWindow(kDesignWidth, kDesignHeight);
    rt::StartRenderer();
    if (!RendererUsable) return;
    started_ = true;
    ResetAssetPackForTest();
    SetAssetDirectoryForTest(kAssetDirectoryTable, kAssetDirectoryRowCount, kAssetPictureRowCount);
    StartAssetPackLoaderFrom(pack.string());
    for (int i = 0; i < 1200 && !IsAssetPackLoaded(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (!IsAssetPackLoaded()) return;
    if (Suite::kDrawsHudPictures) HudPictures = HudTextureTables();
    Suite::LoadRows();
    LoadFonts();
    for (int i = 0; i < 20000 && GetPendingTextureCount() > 0; ++i) CreatePendingTextures();
    real_ = HudPictures;
    ready_ = GetPendingTextureCount() == 0 && Suite::PicturesMade();
  }
  static void TearDownTestSuite() {
    if (started_) rt::StopRenderer();
    started_ = false;
    ResetAssetPackForTest();
    SetAssetDirectoryForTest(nullptr, 0, 0);
    ForgetShopLoaderPictures();
  }

  // The shop screen keeps its loader's pictures across its resets, as they live
  // for the game's whole run; here they went with the pack, so the shop forgets
  // them and a later test in the program finds no picture that is gone.
  static void ForgetShopLoaderPictures() {
    const ShopWidgets& w = GetShopScreenState().w;
    SetUpShopScreenWidgets(nullptr, nullptr, nullptr, w.offerCard.x, w.offerCard.y);
    SetShopSeatModuleBadges(nullptr);
  }

  // The rows before `row` registered as fillers (each made into a picture).
  static void FillRowsUpTo(int row) {
    while (GetNextAssetRow() < row) RegisterTexture("filler", 0, 0);
  }
  // The rows before `row` passed over: no picture is made of them.
  static void SkipRowsUpTo(int row) {
    while (GetNextAssetRow() < row) AdvanceAssetRow();
  }

  void SetUp() final {
    HudScene::SetUp();
    const std::filesystem::path pack = PackFile();
    if (pack.empty()) GTEST_SKIP() << "GV_BINARY_DIR not set";
    if (!std::filesystem::exists(pack)) GTEST_SKIP() << "no generated pack";
    ASSERT_TRUE(started_) << GetRenderErrorText();
    ASSERT_TRUE(ready_) << "the pack's pictures were not made";
    out_ = pack.parent_path().parent_path() / "test-output";
    std::filesystem::create_directories(out_);
    if (Suite::kDrawsHudPictures) HudPictures = real_;
    SetUpStop();
  }
  virtual void SetUpStop() {}

  // Reads the frame drawn back into frame_ and writes it as `name` (with the
  // edition's ending) in test-output/.
  void SaveFrame(const std::string& name) {
    frame_ = rt::ReadScene();
    ASSERT_GT(frame_.width, 0);
    std::vector<uint8_t> rgba(frame_.pixels.size() * 4);
    for (size_t i = 0; i < frame_.pixels.size(); ++i) {
      rgba[i * 4 + 0] = static_cast<uint8_t>(frame_.pixels[i] >> 16);
      rgba[i * 4 + 1] = static_cast<uint8_t>(frame_.pixels[i] >> 8);
      rgba[i * 4 + 2] = static_cast<uint8_t>(frame_.pixels[i]);
      rgba[i * 4 + 3] = 0xFF;
    }
    const std::vector<uint8_t> png = tools::EncodePng(rgba, frame_.width, frame_.height, false);
    const std::string file = name + (kIsExtendedEdition ? "" : "_base") + ".png";
    std::ofstream(out_ / file, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  }

  // How much a box (screen units) of this frame differs from the same box of
  // another frame: the share of its pixels that are not near. A box reaching
  // past the screen's edge counts only its pixels on the screen.
  double Changed(const rt::Frame& other, float x0, float y0, float x1, float y1) const {
    int n = 0, hit = 0;
    const int w = frame_.width, h = frame_.height;
    for (int y = std::max(0, static_cast<int>(y0 * h)); y < std::min(h, static_cast<int>(y1 * h)); ++y)
      for (int x = std::max(0, static_cast<int>(x0 * w)); x < std::min(w, static_cast<int>(x1 * w)); ++x) {
        ++n;
        hit += !rt::Near(frame_.At(x, y), other.At(x, y), 12);
      }
    return n ? static_cast<double>(hit) / n : 0.0;
  }

  static inline bool started_ = false;
  static inline bool ready_ = false;
  static inline HudTextureTables real_;
  std::filesystem::path out_;
  rt::Frame frame_;
};

}  // namespace stoppicture
