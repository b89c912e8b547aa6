// Contact sheets of the generated pictures as the loaders place them: every car
// model's hull look at damage levels 0 to 3 (the vehicle bank's first 440
// positions) and the crew sprite table (36 characters x 49 poses), written as
// PNG files under the build folder's test-output/ so a reviewer sees at a
// glance that each entry shows its own picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/asset_directory_data.h"
#include "engine/assets/asset_pack.h"
#include "engine/assets/texture_table.h"
#include "engine/edition.h"
#include "entities/passenger.h"
#include "entities/vehicle_texture_bank.h"
#include "platform/image_decode.h"
#include "tools/common/png_write.h"

namespace {

int ScreenState() { return 0; }
bool RendererUsable() { return true; }

// The pixels are rows from the top, four bytes each in R, G, B, A order. A new sheet is opaque
// dark grey, which stays visible wherever no picture is drawn.
struct Sheet {
  int width, height;
  std::vector<uint8_t> rgba;
  Sheet(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {
    for (size_t i = 0; i < rgba.size(); i += 4) {
      rgba[i] = rgba[i + 1] = rgba[i + 2] = 40;
      rgba[i + 3] = 255;
    }
  }
  // Draws a decoded picture (B, G, R, A rows) scaled into a cell, over a checker
  // so transparent parts show.
  void Blit(const std::vector<uint8_t>& bgra, int w, int h, int x0, int y0, int cw, int ch) {
    // The cell must lie inside the sheet, since positions are not checked here.
    for (int y = 0; y < ch; ++y)
      for (int x = 0; x < cw; ++x) {
        // Takes the nearest source pixel. As x stays below cw, sx stays below w: for a 16-pixel
        // picture in a 48-pixel cell, x = 47 gives 15.
        const int sx = x * w / cw, sy = y * h / ch;
        const uint8_t* p = &bgra[(static_cast<size_t>(sy) * w + sx) * 4];
        const int back = ((x / 8 + y / 8) & 1) ? 90 : 60;
        uint8_t* d = &rgba[(static_cast<size_t>(y0 + y) * width + x0 + x) * 4];
        const int a = p[3];
        // Blends over the checker and swaps blue and red on the way. With alpha 128, a value of
        // 200 over 60 gives (25600 + 7620) / 255 = 130.
        d[0] = static_cast<uint8_t>((p[2] * a + back * (255 - a)) / 255);
        d[1] = static_cast<uint8_t>((p[1] * a + back * (255 - a)) / 255);
        d[2] = static_cast<uint8_t>((p[0] * a + back * (255 - a)) / 255);
      }
  }
  void Write(const std::filesystem::path& path) const {
    const std::vector<uint8_t> png = tools::EncodePng(rgba, width, height, false);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                 static_cast<std::streamsize>(png.size()));
  }
};

class ContactSheet : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* binary = std::getenv("GV_BINARY_DIR");
    // A skip here leaves SetUp and keeps the test body from running, but TearDown still runs, so
    // it must cope with a half-finished set-up.
    if (!binary) GTEST_SKIP() << "GV_BINARY_DIR not set";
    out_ = std::filesystem::path(binary) / "test-output";
    std::filesystem::create_directories(out_);
    pack_.open(std::filesystem::path(binary) / "game" / kAssetPackFileName, std::ios::binary);
    if (!pack_) GTEST_SKIP() << "no generated pack";
    ResetTexturesForTest(ScreenState, RendererUsable);
    ResetAssetPackForTest();
    SetAssetDirectoryForTest(kAssetDirectoryTable, kAssetDirectoryRowCount, kAssetPictureRowCount);
    while (GetNextAssetRow() < 485) RegisterTexture("filler", 0, 0);
    // The filler records above move the next asset row up to 485, where the crew loader starts;
    // the vehicle loader follows on from it. Changing the order would change the rows each one
    // takes.
    Passenger::LoadTextures();
    LoadVehicleTextures();
  }
  void TearDown() override {
    ResetTexturesForTest(nullptr, nullptr);
    ResetAssetPackForTest();
  }
  // Reads and decodes a record's picture from the pack; false when it has none.
  bool Decode(const TextureRecord* r, std::vector<uint8_t>& bgra, int& w, int& h) {
    if (r == nullptr || r->length == 0) return false;
    std::vector<char> item(r->length);
    pack_.seekg(r->offset);
    pack_.read(item.data(), r->length);
    plat::Texture t;
    // The stream is tested first, so a short read never reaches the decoder. A failed read also
    // leaves the stream failed for later calls; both tests stop at the first false.
    if (!pack_.good() || !plat::DecodeImageFile(item.data(), item.size(), t)) return false;
    plat::DecodeDxtToBgra(t, bgra);
    w = t.width;
    h = t.height;
    return !bgra.empty();
  }
  std::filesystem::path out_;
  std::ifstream pack_;
};

TEST_F(ContactSheet, HullLooksOfEveryModelAtEachDamageLevel) {
  constexpr int kCellW = 48, kCellH = 96, kModelsPerRow = 10;
  // Ten models of four 48-pixel cells with nine gaps of 8 make 1992 pixels across; eleven rows of
  // 104 make 1144 down.
  Sheet sheet(kModelsPerRow * 4 * kCellW + (kModelsPerRow - 1) * 8, 11 * (kCellH + 8));
  std::vector<uint8_t> bgra;
  int decoded = 0;
  for (int model = 0; model < 110; ++model)
    for (int level = 0; level < 4; ++level) {
      int w = 0, h = 0;
      // Each model owns four consecutive positions, one per damage level: model 57 at level 2 is
      // 230, and the last is 439.
      const TextureRecord* r = GetHullTexture(4 * model + level);
      ASSERT_TRUE(Decode(r, bgra, w, h)) << model << "/" << level;
      EXPECT_EQ(w, r->width);
      const int col = model % kModelsPerRow, row = model / kModelsPerRow;
      // Model 57 at level 2 lands in column 7, row 5: x = 7 * 200 + 2 * 48 = 1496 and y = 5 * 104
      // = 520.
      sheet.Blit(bgra, w, h, col * (4 * kCellW + 8) + level * kCellW, row * (kCellH + 8), kCellW, kCellH);
      ++decoded;
    }
  EXPECT_EQ(decoded, 440);
  // Each edition has its own file name, so a run of one does not overwrite the other's sheet.
  sheet.Write(out_ / (kIsExtendedEdition ? "vehicle_hull_looks.png" : "vehicle_hull_looks_base.png"));
}

TEST_F(ContactSheet, CrewSpriteTable) {
  constexpr int kCell = 32;
  Sheet sheet(kCrewPoseCount * kCell, kCharacterCount * kCell);
  std::vector<uint8_t> bgra;
  int decoded = 0;
  for (int c = 0; c < kCharacterCount; ++c)
    for (int pose = 0; pose < kCrewPoseCount; ++pose) {
      // A pose the character lacks is no failure; its cell stays plain grey.
      if (!CharacterHasPose(c, pose)) continue;
      int w = 0, h = 0;
      ASSERT_TRUE(Decode(GetCharacterSprite(pose, c, nullptr), bgra, w, h)) << c << "/" << pose;
      sheet.Blit(bgra, w, h, pose * kCell, c * kCell, kCell, kCell);
      ++decoded;
    }
  // Since lacking poses are skipped silently, only this total reveals a pose that has gone
  // missing. Of the 36 * 49 = 1764 cells, 425 stay empty.
  EXPECT_EQ(decoded, 1339);
  sheet.Write(out_ / (kIsExtendedEdition ? "crew_sprite_table.png" : "crew_sprite_table_base.png"));
}

}  // namespace
