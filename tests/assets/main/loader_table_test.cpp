// The start-up texture loaders in their order: each takes its first row and its
// number of rows, together rows 0 to 4436, as the manifest (the generated loader
// tables) and the directory say.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "effects/texture_loaders.h"
#include "engine/assets/asset_pack.h"
#include "engine/assets/loader_rows.h"
#include "engine/edition.h"
#include "engine/assets/texture_table.h"
#include "cars/texture_loaders.h"
#include "road_objects/texture_loaders.h"
#include "driving/hud_state.h"
#include "engine/game_interface.h"
#include "screens/texture_loaders.h"
#include "stops/texture_loaders.h"
#include "tests/assets/main/asset_test_support.h"
#include "driving/texture_loaders.h"
#include "engine/assets/assets_test_seams.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace loader_table_test {
namespace {

using assettest::AssetTest;

// A loader by name and function. The rows each takes come from the manifest
// (engine/assets/loader_rows.h); these lists say which function is which loader.
struct Loader {
  const char* name;
  void (*load)();
};

// The start-up order.
const Loader kStartUpLoaders[] = {
    {"LoadSplash25Texture", LoadSplash25Texture},
    {"LoadTooltipTextures", LoadTooltipTextures},
    {"LoadLogoTextures", LoadLogoTextures},
    {"LoadTitleTextures", LoadTitleTextures},
    {"LoadMainMenuTextures", LoadMainMenuTextures},
    {"LoadOptionsTextures", LoadOptionsTextures},
    {"LoadAchievementTextures", LoadAchievementTextures},
    {"InitDrivingTextures", InitDrivingTextures},
    {"LoadPictureSequenceTextures", LoadPictureSequenceTextures},
    {"LoadCarSelectionTextures", LoadCarSelectionTextures},
    {"LoadModeSelectionTextures", LoadModeSelectionTextures},
    {"LoadShopTextures", LoadShopTextures},
    {"LoadPictureScreenTextures", LoadPictureScreenTextures},
    {"LoadPictureScreen11Textures", LoadPictureScreen11Textures},
    {"LoadObituaryTextures", LoadObituaryTextures},
    {"BuildCarModelDecks", BuildCarModelDecks},
    {"LoadCreditsTextures", LoadCreditsTextures},
    {"LoadBadEndingTextures", LoadBadEndingTextures},
    {"LoadGoodEndingTextures", LoadGoodEndingTextures},
    {"LoadSplash19Textures", LoadSplash19Textures},
    {"LoadEndingPictureTextures", LoadEndingPictureTextures},
    {"LoadSlotMachineTextures", LoadSlotMachineTextures},
    {"LoadRouletteTextures", LoadRouletteTextures},
    {"LoadSeatWalkTextures", LoadSeatWalkTextures},
    {"LoadTripStartShopTextures", LoadTripStartShopTextures},
    {"LoadPictureCardTextures", LoadPictureCardTextures},
    {"LoadVictimsListTextures", LoadVictimsListTextures},
    {"LoadConfirmDialogTextures", LoadConfirmDialogTextures},
    {"LoadLaboratoryTextures", LoadLaboratoryTextures},
    {"LoadWsStopTextures", LoadWsStopTextures},
    {"LoadSwStopTextures", LoadSwStopTextures},
    {"LoadRerollStopTextures", LoadRerollStopTextures},
};

// The loaders that InitDrivingTextures and BuildCarModelDecks run inside themselves.
const Loader kInnerLoaders[] = {
    {"Passenger::LoadTextures", Passenger::LoadTextures},
    {"LoadVehicleTextures", LoadVehicleTextures},
    {"LoadHudTextures", LoadHudTextures},
    {"LoadEffectTextures", LoadEffectTextures},
    {"LoadTyreTrackTextures", LoadTyreTrackTextures},
    {"LoadBloodTextures", LoadBloodTextures},
    {"LoadBulletTextures", LoadBulletTextures},
    {"LoadDustTextures", LoadDustTextures},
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

// Both lists name the manifest's loaders in the manifest's order, so the rows
// below can be taken by position. The loaders that take no row (the logo and the
// title, whose pictures are built into the program, and BuildCarModelDecks
// itself) are listed in the manifest with 0 rows.
TEST(LoaderTable, TheLoadersAreTheManifestsInItsOrder) {
  ASSERT_EQ(std::size(kStartUpLoaders), std::size(kStartUpLoaderRows));
  for (size_t i = 0; i < std::size(kStartUpLoaders); ++i) {
    EXPECT_STREQ(kStartUpLoaders[i].name, kStartUpLoaderRows[i].name) << i;
    EXPECT_STREQ(kStartUpLoaderRows[i].runsIn, "") << i;
  }
  ASSERT_EQ(std::size(kInnerLoaders), std::size(kInnerLoaderRows));
  for (size_t i = 0; i < std::size(kInnerLoaders); ++i) EXPECT_STREQ(kInnerLoaders[i].name, kInnerLoaderRows[i].name) << i;
  EXPECT_EQ(LoaderRowCount("LoadLogoTextures"), 0);
  EXPECT_EQ(LoaderRowCount("LoadTitleTextures"), 0);
  int own = LoaderRowCount("BuildCarModelDecks");
  for (const LoaderRows& r : kInnerLoaderRows)
    if (std::string_view(r.runsIn) == "BuildCarModelDecks") own -= r.rows;
  EXPECT_EQ(own, 0);
}

// The game's start-up table runs exactly the loaders above, in their order: the
// first four before the engine's fonts and transition picture, the rest after.
TEST(LoaderTable, TheGamesStartUpStepsRunTheLoadersInOrder) {
  std::vector<Loader> run;
  for (int phase = 0; phase < 2; ++phase) {
    SCOPED_TRACE(phase);
    int count = -1;
    const GameStartUpStep* steps = GetGameStartUpSteps(phase, &count);
    ASSERT_NE(steps, nullptr);
    ASSERT_GT(count, 0);
    for (int i = 0; i < count; ++i)
      if (steps[i].loader) run.push_back({steps[i].loader, steps[i].run});
    if (phase == 0) EXPECT_EQ(run.size(), 4u) << "the loaders before the fonts";
  }
  ASSERT_EQ(run.size(), std::size(kStartUpLoaders));
  for (size_t i = 0; i < run.size(); ++i) {
    EXPECT_STREQ(run[i].name, kStartUpLoaders[i].name) << i;
    EXPECT_EQ(run[i].load, kStartUpLoaders[i].load) << kStartUpLoaders[i].name;
  }
  for (int phase : {-1, 2}) {
    int count = -1;
    EXPECT_EQ(GetGameStartUpSteps(phase, &count), nullptr) << phase;
    EXPECT_EQ(count, 0) << phase;
  }
}

// The steps that take no rows are the built-in tables' counts: the taglines and
// obituary lines before any loader, the name tables and place names after the
// title's loader; the phase after the fonts has none.
TEST(LoaderTable, TheCountStepsStandWhereTheTablesNeedThem) {
  struct Want {
    int at;
    void (*run)();
  };
  const Want kCounts[] = {{0, SetTaglineCount}, {1, SetObituaryCount}, {6, SetNameTableCounts}, {7, SetPlaceNameCounts}};
  int count = 0;
  const GameStartUpStep* steps = GetGameStartUpSteps(0, &count);
  ASSERT_EQ(count, 8);
  int unnamed = 0;
  for (int i = 0; i < count; ++i) unnamed += steps[i].loader == nullptr;
  EXPECT_EQ(unnamed, 4);
  for (const Want& w : kCounts) {
    EXPECT_EQ(steps[w.at].loader, nullptr) << w.at;
    EXPECT_EQ(steps[w.at].run, w.run) << w.at;
  }
  steps = GetGameStartUpSteps(1, &count);
  for (int i = 0; i < count; ++i) EXPECT_NE(steps[i].loader, nullptr) << i;
}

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
  for (size_t i = 0; i < std::size(kStartUpLoaders); ++i) {
    const LoaderRows& want = kStartUpLoaderRows[i];
    SCOPED_TRACE(want.name);
    const int before = GetNextAssetRow();
    EXPECT_EQ(before, want.firstRow);
    EXPECT_EQ(before, expectedNext);
    kStartUpLoaders[i].load();
    EXPECT_EQ(GetNextAssetRow() - before, want.rows);
    expectedNext = before + want.rows;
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
  for (size_t i = 0; i < std::size(kInnerLoaders); ++i) {
    const Loader& loader = kInnerLoaders[i];
    const LoaderRows& want = kInnerLoaderRows[i];
    SCOPED_TRACE(loader.name);
    ResetTexturesForTest(assettest::ScreenStateForTest, assettest::RendererUsableForTest);
    ResetAssetPackForTest();
    SetAssetDirectoryForTest(rows.data(), kAssetDirectoryRowCount, kAssetPictureRowCount);
    // Run the loaders before it so the row cursor stands where start-up has it.
    for (size_t k = 0; k < i; ++k) kInnerLoaders[k].load();
    const int before = GetNextAssetRow();
    loader.load();
    EXPECT_EQ(GetNextAssetRow() - before, want.rows);
  }
}

// The shop's loader with one registration too many.
void ShopLoaderOneRowTooMany() {
  LoadShopTextures();
  RegisterTexture("gvx", 0, 0);
}

// The check debug builds run after each start-up loader: the game's loaders pass
// it; with the shop's loader taking one row too many, the shop's loader is named
// (and not the loaders after it, which all start a row late).
TEST_F(AssetTest, TheStartUpCheckPassesTheLoadersAndNamesOneThatTakesARowTooMany) {
  const auto rows = PlainDirectory();
  for (bool extraRow : {false, true}) {
    SCOPED_TRACE(extraRow ? "the shop takes one row too many" : "the game's loaders");
    ResetTexturesForTest(assettest::ScreenStateForTest, assettest::RendererUsableForTest);
    ResetAssetPackForTest();
    SetAssetDirectoryForTest(rows.data(), kAssetDirectoryRowCount, kAssetPictureRowCount);
    StartUpLoaderCheck check;
    bool ok = true;
    for (const Loader& loader : kStartUpLoaders) {
      const bool shop = std::string_view(loader.name) == "LoadShopTextures";
      (extraRow && shop) ? ShopLoaderOneRowTooMany() : loader.load();
      ok = check.After(loader.name, GetNextAssetRow()) && ok;
    }
    ok = check.Finish() && ok;
    if (!extraRow) {
      EXPECT_TRUE(ok) << check.fault();
      EXPECT_EQ(check.fault(), "");
    } else {
      EXPECT_FALSE(ok);
      EXPECT_EQ(check.fault(),
                "texture loaders: LoadShopTextures took 184 rows from row 3846; the manifest gives it 183 (rows 3846 to 4028)");
    }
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
  for (const Loader& loader : kStartUpLoaders) loader.load();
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

// The tables compiled in are those of the checked-in manifest: each start-up
// loader with its first row and its rows and those of the loaders it runs, each
// inner loader with its own rows and the loader that runs it.
TEST(AssetManifest, LoaderTableMatchesTheManifest) {
  const char* source = std::getenv("GV_SOURCE_DIR");
  ASSERT_NE(source, nullptr);
  std::ifstream in(std::string(source) + "/data/assets/loaders.tsv");
  if (!in) GTEST_SKIP() << "no manifest";
  std::string line;
  size_t startUp = 0, inner = 0;
  int startUpRows = 0;  // the rows of the current start-up loader and its inner loaders
  auto closeStartUp = [&] {
    if (startUp > 0) {
      EXPECT_EQ(startUpRows, kStartUpLoaderRows[startUp - 1].rows) << kStartUpLoaderRows[startUp - 1].name;
    }
  };
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string name, runsIn;
    int first = -1, count = -1;
    fields >> name >> first >> count >> runsIn;
    SCOPED_TRACE(line);
    if (runsIn == "-") {
      closeStartUp();
      ASSERT_LT(startUp, std::size(kStartUpLoaderRows));
      const LoaderRows& r = kStartUpLoaderRows[startUp++];
      EXPECT_EQ(name, r.name);
      EXPECT_EQ(first, r.firstRow);
      startUpRows = count;
    } else {
      ASSERT_LT(inner, std::size(kInnerLoaderRows));
      const LoaderRows& r = kInnerLoaderRows[inner++];
      EXPECT_EQ(name, r.name);
      EXPECT_EQ(first, r.firstRow);
      EXPECT_EQ(count, r.rows);
      EXPECT_EQ(runsIn, r.runsIn);
      ASSERT_GT(startUp, 0u);
      EXPECT_EQ(runsIn, kStartUpLoaderRows[startUp - 1].name);
      startUpRows += count;
    }
  }
  closeStartUp();
  EXPECT_EQ(startUp, std::size(kStartUpLoaderRows));
  EXPECT_EQ(inner, std::size(kInnerLoaderRows));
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
  for (const LoaderRows& r : kStartUpLoaderRows)
    for (int i = 0; i < r.rows; ++i) owner[r.firstRow + i] = r.name;
  for (const LoaderRows& r : kInnerLoaderRows)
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
  for (const Loader& loader : kStartUpLoaders) loader.load();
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
}  // namespace loader_table_test
