// The start-up texture loaders in their order: each takes its first row and its
// number of rows, together rows 0 to 4436, as the manifest and the directory say.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "ai/texture_loaders.h"
#include "engine/assets/asset_pack.h"
#include "engine/edition.h"
#include "engine/assets/texture_table.h"
#include "entities/texture_loaders.h"
#include "engine/imports/screens.h"
#include "screens/texture_loaders.h"
#include "engine/imports/stops.h"
#include "stops/texture_loaders.h"
#include "tests/assets/main/asset_test_support.h"
#include "world/texture_loaders.h"

namespace {

using assettest::AssetTest;

struct LoaderRow {
  const char* name;
  void (*load)();
  int firstRow;  // -1: takes no row
  int rows;
};

// The start-up order, with the first row and count each loader takes.
const LoaderRow kStartUpLoaders[] = {
    {"LoadSplash25Texture", LoadSplash25Texture, 0, 1},
    {"LoadTooltipTextures", LoadTooltipTextures, 1, 235},
    {"LoadLogoTextures", LoadLogoTextures, -1, 0},
    {"LoadTitleTextures", LoadTitleTextures, -1, 0},
    {"LoadMainMenuTextures", LoadMainMenuTextures, 236, 3},
    {"LoadOptionsTextures", LoadOptionsTextures, 239, 18},
    {"LoadAchievementTextures", LoadAchievementTextures, 257, 33},
    {"InitDrivingTextures", InitDrivingTextures, 290, 3484},
    {"LoadPictureSequenceTextures", LoadPictureSequenceTextures, 3774, 16},
    {"LoadCarSelectionTextures", LoadCarSelectionTextures, 3790, 39},
    {"LoadModeSelectionTextures", LoadModeSelectionTextures, 3829, 17},
    {"LoadShopTextures", LoadShopTextures, 3846, 183},
    {"LoadPictureScreenTextures", LoadPictureScreenTextures, 4029, 18},
    {"LoadPictureScreen11Textures", LoadPictureScreen11Textures, 4047, 3},
    {"LoadObituaryTextures", LoadObituaryTextures, 4050, 18},
    {"BuildCarModelDecks", BuildCarModelDecks, 4068, 148},
    {"LoadCreditsTextures", LoadCreditsTextures, 4216, 2},
    {"LoadBadEndingTextures", LoadBadEndingTextures, 4218, 2},
    {"LoadGoodEndingTextures", LoadGoodEndingTextures, 4220, 2},
    {"LoadSplash19Textures", LoadSplash19Textures, 4222, 2},
    {"LoadEndingPictureTextures", LoadEndingPictureTextures, 4224, 2},
    {"LoadSlotMachineTextures", LoadSlotMachineTextures, 4226, 9},
    {"LoadRouletteTextures", LoadRouletteTextures, 4235, 16},
    {"LoadSeatWalkTextures", LoadSeatWalkTextures, 4251, 17},
    {"LoadTripStartShopTextures", LoadTripStartShopTextures, 4268, 32},
    {"LoadPictureCardTextures", LoadPictureCardTextures, 4300, 29},
    {"LoadVictimsListTextures", LoadVictimsListTextures, 4329, 53},
    {"LoadConfirmDialogTextures", LoadConfirmDialogTextures, 4382, 4},
    {"LoadLaboratoryTextures", LoadLaboratoryTextures, 4386, 4},
    {"LoadWsStopTextures", LoadWsStopTextures, 4390, 44},
    {"LoadSwStopTextures", LoadSwStopTextures, 4434, 1},
    {"LoadRerollStopTextures", LoadRerollStopTextures, 4435, 2},
};

// The loaders that InitDrivingTextures and BuildCarModelDecks run inside themselves.
const LoaderRow kInnerLoaders[] = {
    {"Passenger::LoadTextures", Passenger::LoadTextures, 485, 1428},
    {"LoadVehicleTextures", LoadVehicleTextures, 1913, 890},
    {"LoadHudTextures", LoadHudTextures, 2803, 602},
    {"LoadEffectTextures", LoadEffectTextures, 3405, 249},
    {"LoadTyreTrackTextures", LoadTyreTrackTextures, 3654, 2},
    {"LoadBloodTextures", LoadBloodTextures, 3656, 13},
    {"LoadBulletTextures", LoadBulletTextures, 3669, 81},
    {"LoadDustTextures", LoadDustTextures, 3750, 24},
    {"Moto::LoadTextures", Moto::LoadTextures, 4068, 2},
    {"Junk::LoadTextures", Junk::LoadTextures, 4070, 60},
    {"Truck::LoadTextures", Truck::LoadTextures, 4130, 25},
    {"Oil::LoadTextures", Oil::LoadTextures, 4155, 4},
    {"Pedestrian::LoadTextures", Pedestrian::LoadTextures, 4159, 31},
    {"PotHole::LoadTextures", PotHole::LoadTextures, 4190, 10},
    {"RPG::LoadTextures", RPG::LoadTextures, 4200, 5},
    {"SuicideBomber::LoadTextures", SuicideBomber::LoadTextures, 4205, 7},
    {"Mine::LoadTextures", Mine::LoadTextures, 4212, 2},
    {"Gyro::LoadTextures", Gyro::LoadTextures, 4214, 2},
};

// A directory of 4437 picture rows and 181 sound rows for registration only.
std::vector<AssetDirectoryRow> PlainDirectory() {
  std::vector<AssetDirectoryRow> rows(kAssetDirectoryRowCount);
  for (int i = 0; i < kAssetDirectoryRowCount; ++i) rows[i] = {static_cast<uint32_t>(i), 1, 1, 1};
  return rows;
}

TEST_F(AssetTest, StartUpLoadersTakeTheirRowsInOrderAndAccountForEveryPictureRow) {
  const auto rows = PlainDirectory();
  SetAssetDirectoryForTest(rows.data(), kAssetDirectoryRowCount, kAssetPictureRowCount);
  int expectedNext = 0;
  for (const LoaderRow& loader : kStartUpLoaders) {
    SCOPED_TRACE(loader.name);
    const int before = GetNextAssetRow();
    if (loader.firstRow >= 0) {
      EXPECT_EQ(before, loader.firstRow);
    }
    EXPECT_EQ(before, expectedNext);
    loader.load();
    EXPECT_EQ(GetNextAssetRow() - before, loader.rows);
    expectedNext = before + loader.rows;
  }
  EXPECT_EQ(GetNextAssetRow(), kAssetPictureRowCount);
  EXPECT_EQ(GetTextureCount(), kAssetPictureRowCount);
  // Every row was taken once, in order: record i holds row i.
  for (int i = 0; i < kAssetPictureRowCount; ++i) ASSERT_EQ(GetTexture(i)->offset, static_cast<uint32_t>(i)) << i;
  EXPECT_EQ(GetPendingTextureCount(), kAssetPictureRowCount);
}

TEST_F(AssetTest, InnerLoadersTakeTheirRows) {
  const auto rows = PlainDirectory();
  SetAssetDirectoryForTest(rows.data(), kAssetDirectoryRowCount, kAssetPictureRowCount);
  for (const LoaderRow& loader : kInnerLoaders) {
    SCOPED_TRACE(loader.name);
    ResetTexturesForTest(assettest::ScreenStateForTest, assettest::RendererUsableForTest);
    ResetAssetPackForTest();
    SetAssetDirectoryForTest(rows.data(), kAssetDirectoryRowCount, kAssetPictureRowCount);
    // Run the loaders before it so the row cursor stands where start-up has it.
    for (const LoaderRow& other : kInnerLoaders) {
      if (&other == &loader) break;
      other.load();
    }
    const int before = GetNextAssetRow();
    loader.load();
    EXPECT_EQ(GetNextAssetRow() - before, loader.rows);
  }
}

// The variant each picture row is registered with, in row order over the whole
// start-up: plain, highlighted (flag bit 1), hidden (flag bit 2, the paint
// surfaces' records) or backdrop (plain, and the first 128 enter the backdrop list).
enum class Kind { Plain, High, Hidden, Backdrop };

struct VariantRun {
  const char* what;
  int count;
  Kind kind;
};

const VariantRun kVariantRuns[] = {
    {"post-ending splash", 1, Kind::High},
    {"tooltips", 235, Kind::High},
    {"share buttons", 3, Kind::High},
    {"options", 18, Kind::High},
    {"achievements", 33, Kind::High},
    {"road tiles", 150, Kind::Backdrop},
    {"road overlay and top pieces", 24, Kind::High},
    {"tutorial road", 1, Kind::Backdrop},
    {"transition tiles", 4, Kind::Plain},
    {"banners, pause panel, buttons, tints", 10, Kind::High},
    {"signs and lamp", 5, Kind::Plain},
    {"first-stage hint", 1, Kind::High},
    {"crew sprites and props", 1339 + 15, Kind::High},
    {"crew surfaces", 72, Kind::Hidden},
    {"blank and fallback crew", 2, Kind::High},
    {"hull, character and turret looks", 541, Kind::Plain},
    {"shadows and wheel", 3, Kind::High},
    {"wheel, top and moving parts", 4, Kind::Plain},
    {"model shadows", 8, Kind::High},
    {"model parts and health looks", 47, Kind::Plain},
    {"look and hit surfaces", 76, Kind::Hidden},
    {"mount, car and damage parts", 97, Kind::Plain},
    {"overlay surfaces", 18, Kind::Hidden},
    {"tops and special parts", 46, Kind::Plain},
    {"shadows of 103, 80-84, 90-97", 3, Kind::High},
    {"phase looks, models 106 and 107", 46, Kind::Plain},
    {"model 107's shadow", 1, Kind::High},
    {"HUD portraits, flashes, health bar", 158, Kind::High},
    {"HUD digits and pictures 0-5", 26, Kind::Plain},
    {"HUD pictures 6, 7", 2, Kind::High},
    {"HUD pictures 8-11", 4, Kind::Plain},
    {"HUD pictures 12, 13 to the banners", 2 + 59 + 290, Kind::High},
    {"tutorial step pictures", 61, Kind::Plain},
    {"effects, tracks, blood, projectiles, dust", 249 + 2 + 13 + 81 + 24, Kind::High},
    {"picture sequence, car and mode selection", 16 + 39 + 17, Kind::High},
    {"shop backgrounds", 8, Kind::Plain},
    {"shop badge and hint", 2, Kind::High},
    {"shop tabs and panels", 9, Kind::Plain},
    {"shop undo and icons 0-25", 1 + 26, Kind::High},
    {"shop icons 26-28", 3, Kind::Plain},
    {"shop icons 29-79", 51, Kind::High},
    {"shop icons 80-83", 4, Kind::Plain},
    {"shop icons 84-144 and lessons", 61 + 15, Kind::High},
    {"shop missing-seat plate", 1, Kind::Plain},
    {"shop leave buttons", 2, Kind::High},
    {"picture screens, obituary, road objects, endings, slots, roulette, seat walk, perks, cards",
     18 + 3 + 18 + 148 + 10 + 9 + 16 + 17 + 32 + 29, Kind::High},
    {"victims list panels", 2, Kind::Plain},
    {"victims list overlay", 1, Kind::High},
    {"ending pictures", 50, Kind::Plain},
    {"confirm questions", 2, Kind::Plain},
    {"confirm buttons, laboratory", 2 + 4, Kind::High},
    {"W.S! background", 1, Kind::Plain},
    {"W.S! pictures, S.W.!, !@#$", 43 + 1 + 2, Kind::High},
};

uint8_t ExpectedFlags(Kind kind) {
  if (!kIsExtendedEdition) return 0;  // the base edition registers everything plainly
  if (kind == Kind::High) return kTextureFlagHighlighted;
  if (kind == Kind::Hidden) return kTextureFlagHidden;
  return 0;
}

TEST_F(AssetTest, StartUpLoadersRegisterEachRowWithItsVariant) {
  const auto rows = PlainDirectory();
  SetAssetDirectoryForTest(rows.data(), kAssetDirectoryRowCount, kAssetPictureRowCount);
  for (const LoaderRow& loader : kStartUpLoaders) loader.load();
  ASSERT_EQ(GetTextureCount(), kAssetPictureRowCount);
  int row = 0;
  int backdrops = 0;
  for (const VariantRun& run : kVariantRuns) {
    for (int i = 0; i < run.count; ++i, ++row) {
      ASSERT_LT(row, kAssetPictureRowCount) << run.what;
      ASSERT_EQ(GetTexture(row)->flags, ExpectedFlags(run.kind)) << run.what << ", row " << row;
      if (run.kind == Kind::Backdrop && kIsExtendedEdition && backdrops < kBackdropTextureCapacity) {
        ASSERT_EQ(GetBackdropTexture(backdrops), GetTexture(row)) << run.what << ", row " << row;
        ++backdrops;
      }
    }
  }
  EXPECT_EQ(row, kAssetPictureRowCount);
  // Only the first 128 of the 151 backdrop registrations enter the list.
  EXPECT_EQ(GetBackdropTextureCount(), kIsExtendedEdition ? kBackdropTextureCapacity : 0);
}

// The checked-in manifest names the same loaders with the same first rows and counts.
TEST(AssetManifest, LoaderTableMatchesTheManifest) {
  const char* source = std::getenv("GV_SOURCE_DIR");
  ASSERT_NE(source, nullptr);
  std::ifstream in(std::string(source) + "/data/assets/loaders.tsv");
  if (!in) GTEST_SKIP() << "no manifest";
  std::vector<LoaderRow> all;
  for (const LoaderRow& r : kStartUpLoaders)
    if (r.rows > 0 && std::string(r.name) != "BuildCarModelDecks") all.push_back(r);
  for (const LoaderRow& r : kInnerLoaders) all.push_back(r);
  std::string line;
  int matched = 0;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string name;
    int first = -1, count = -1;
    fields >> name >> first >> count;
    bool found = false;
    for (const LoaderRow& r : all)
      if (name == r.name) {
        found = true;
        const int ownRows = name == "InitDrivingTextures" ? 195 : r.rows;
        EXPECT_EQ(first, r.firstRow) << name;
        EXPECT_EQ(count, ownRows) << name;
      }
    EXPECT_TRUE(found) << name;
    matched += found;
  }
  EXPECT_EQ(matched, 47);
}

// Row by row: the manifest's loader for each picture row is the loader (or the
// inner loader) that takes it at start-up, and its size is the compiled-in
// directory's (the base edition's pictures are half size).
TEST_F(AssetTest, ManifestRowsMatchTheLoadersAndTheDirectory) {
  const char* source = std::getenv("GV_SOURCE_DIR");
  ASSERT_NE(source, nullptr);
  std::ifstream in(std::string(source) + "/data/assets/pictures.tsv");
  if (!in) GTEST_SKIP() << "no manifest";
  std::vector<std::string> owner(kAssetPictureRowCount);
  for (const LoaderRow& r : kStartUpLoaders)
    for (int i = 0; i < r.rows; ++i) owner[r.firstRow + i] = r.name;
  for (const LoaderRow& r : kInnerLoaders)
    for (int i = 0; i < r.rows; ++i) owner[r.firstRow + i] = r.name;
  std::vector<std::string> kinds(kAssetPictureRowCount), formats(kAssetPictureRowCount);
  std::string line;
  int rows = 0;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    int row = -1, place = -1;
    std::string loader, kind;
    uint32_t width = 0, height = 0;
    std::string sizeWord, format;
    fields >> row >> loader >> place >> kind >> width >> height >> sizeWord >> format;
    ASSERT_EQ(row, rows) << line;
    ASSERT_LT(row, kAssetPictureRowCount) << line;
    kinds[row] = kind;
    formats[row] = format;
    ASSERT_EQ(loader, owner[row]) << "row " << row;
    const AssetDirectoryRow& d = kAssetDirectoryTable[row];
    if (kIsExtendedEdition) {
      ASSERT_EQ(d.width, width) << "row " << row;
      ASSERT_EQ(d.height, height) << "row " << row;
    } else {
      ASSERT_LE(std::abs(static_cast<int>(2 * d.width) - static_cast<int>(width)), 1) << "row " << row;
      ASSERT_LE(std::abs(static_cast<int>(2 * d.height) - static_cast<int>(height)), 1) << "row " << row;
    }
    ++rows;
  }
  EXPECT_EQ(rows, kAssetPictureRowCount);

  // The real loaders over the compiled-in directory: record i holds row i's size.
  for (const LoaderRow& loader : kStartUpLoaders) loader.load();
  ASSERT_EQ(GetTextureCount(), kAssetPictureRowCount);
  for (int i = 0; i < kAssetPictureRowCount; ++i) {
    ASSERT_EQ(GetTexture(i)->width, static_cast<int32_t>(kAssetDirectoryTable[i].width)) << i;
    ASSERT_EQ(GetTexture(i)->offset, kAssetDirectoryTable[i].offset) << i;
    ASSERT_EQ(GetTexture(i)->length, kAssetDirectoryTable[i].length) << i;
  }
  // The paint surfaces' records (hidden) are exactly the manifest's surface rows,
  // and those are stored uncompressed so they can be read back.
  for (int i = 0; i < kAssetPictureRowCount; ++i) {
    if (kinds[i] == "surface") {
      ASSERT_EQ(formats[i], "argb32") << "row " << i;
    }
    if (!kIsExtendedEdition) continue;
    ASSERT_EQ((GetTexture(i)->flags & kTextureFlagHidden) != 0, kinds[i] == "surface") << "row " << i;
  }
}

}  // namespace
