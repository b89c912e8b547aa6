// The manifest against the game's texture-loader order: every loader's first
// row and row count, the sound rows and their numbering.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/asset_directory_data.h"
#include "tests/assetgen/assetgen_test_support.h"
#include "trip/name_tables.h"
#include "driving/texture_loaders.h"
#include "road_objects/texture_loaders.h"
#include "screens/texture_loaders.h"
#include "stops/texture_loaders.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace manifest_test {
namespace {

using assetgen_test::TheManifest;

struct LoaderCase {
  const char* loader;
  int firstRow;
  int rows;
  const char* runsIn;
};

// The start-up order of the texture loaders, each with the loader that runs it
// ("-": the start-up sequence). The logo and title loaders and BuildCarModelDecks
// take no row themselves.
const LoaderCase kLoaders[] = {
    {"LoadSplash25Texture", 0, 1, "-"},
    {"LoadTooltipTextures", 1, 235, "-"},
    {"LoadLogoTextures", 236, 0, "-"},
    {"LoadTitleTextures", 236, 0, "-"},
    {"LoadMainMenuTextures", 236, 3, "-"},
    {"LoadOptionsTextures", 239, 18, "-"},
    {"LoadAchievementTextures", 257, 33, "-"},
    {"InitDrivingTextures", 290, 195, "-"},
    {"Passenger::LoadTextures", 485, 1428, "InitDrivingTextures"},
    {"LoadVehicleTextures", 1913, 890, "InitDrivingTextures"},
    {"LoadHudTextures", 2803, 602, "InitDrivingTextures"},
    {"LoadEffectTextures", 3405, 249, "InitDrivingTextures"},
    {"LoadTyreTrackTextures", 3654, 2, "InitDrivingTextures"},
    {"LoadBloodTextures", 3656, 13, "InitDrivingTextures"},
    {"LoadBulletTextures", 3669, 81, "InitDrivingTextures"},
    {"LoadDustTextures", 3750, 24, "InitDrivingTextures"},
    {"LoadPictureSequenceTextures", 3774, 16, "-"},
    {"LoadCarSelectionTextures", 3790, 39, "-"},
    {"LoadModeSelectionTextures", 3829, 17, "-"},
    {"LoadShopTextures", 3846, 183, "-"},
    {"LoadPictureScreenTextures", 4029, 18, "-"},
    {"LoadPictureScreen11Textures", 4047, 3, "-"},
    {"LoadObituaryTextures", 4050, 18, "-"},
    {"BuildCarModelDecks", 4068, 0, "-"},
    {"Moto::LoadTextures", 4068, 2, "BuildCarModelDecks"},
    {"Junk::LoadTextures", 4070, 60, "BuildCarModelDecks"},
    {"Truck::LoadTextures", 4130, 25, "BuildCarModelDecks"},
    {"Oil::LoadTextures", 4155, 4, "BuildCarModelDecks"},
    {"Pedestrian::LoadTextures", 4159, 31, "BuildCarModelDecks"},
    {"PotHole::LoadTextures", 4190, 10, "BuildCarModelDecks"},
    {"RPG::LoadTextures", 4200, 5, "BuildCarModelDecks"},
    {"SuicideBomber::LoadTextures", 4205, 7, "BuildCarModelDecks"},
    {"Mine::LoadTextures", 4212, 2, "BuildCarModelDecks"},
    {"Gyro::LoadTextures", 4214, 2, "BuildCarModelDecks"},
    {"LoadCreditsTextures", 4216, 2, "-"},
    {"LoadBadEndingTextures", 4218, 2, "-"},
    {"LoadGoodEndingTextures", 4220, 2, "-"},
    {"LoadSplash19Textures", 4222, 2, "-"},
    {"LoadEndingPictureTextures", 4224, 2, "-"},
    {"LoadSlotMachineTextures", 4226, 9, "-"},
    {"LoadRouletteTextures", 4235, 16, "-"},
    {"LoadSeatWalkTextures", 4251, 17, "-"},
    {"LoadTripStartShopTextures", 4268, 32, "-"},
    {"LoadPictureCardTextures", 4300, 29, "-"},
    {"LoadVictimsListTextures", 4329, 53, "-"},
    {"LoadConfirmDialogTextures", 4382, 4, "-"},
    {"LoadLaboratoryTextures", 4386, 4, "-"},
    {"LoadWsStopTextures", 4390, 44, "-"},
    {"LoadSwStopTextures", 4434, 1, "-"},
    {"LoadRerollStopTextures", 4435, 2, "-"},
};

TEST(AssetManifest, ListsEveryPictureAndSoundRowInOrder) {
  const auto& m = TheManifest();
  ASSERT_EQ(m.pictures.size(), size_t(kAssetPictureRowCount));
  ASSERT_EQ(m.sounds.size(), size_t(kAssetDirectoryRowCount - kAssetPictureRowCount));
  ASSERT_EQ(m.sounds.size(), 181u);
  for (size_t i = 0; i < m.pictures.size(); ++i) ASSERT_EQ(m.pictures[i].row, int(i));
  for (size_t i = 0; i < m.sounds.size(); ++i) ASSERT_EQ(m.sounds[i].row, kAssetPictureRowCount + int(i));
}

TEST(AssetManifest, EveryLoaderStartsAtItsRowAndTakesItsCount) {
  const auto& m = TheManifest();
  ASSERT_EQ(m.loaders.size(), std::size(kLoaders));
  int next = 0;
  for (size_t i = 0; i < std::size(kLoaders); ++i) {
    const LoaderCase& want = kLoaders[i];
    SCOPED_TRACE(want.loader);
    EXPECT_EQ(m.loaders[i].loader, want.loader);
    EXPECT_EQ(m.loaders[i].firstRow, want.firstRow);
    EXPECT_EQ(m.loaders[i].rows, want.rows);
    EXPECT_EQ(m.loaders[i].runsIn, want.runsIn);
    EXPECT_EQ(want.firstRow, next) << "loaders must follow each other without a gap";
    // The picture rows themselves carry the loader and their place in it.
    for (int k = 0; k < want.rows; ++k) {
      const auto& r = m.pictures[size_t(want.firstRow + k)];
      ASSERT_EQ(r.loader, want.loader) << "row " << r.row;
      ASSERT_EQ(r.place, k) << "row " << r.row;
    }
    next = want.firstRow + want.rows;
  }
  EXPECT_EQ(next, kAssetPictureRowCount);
}

TEST(AssetManifest, GroupedLoadersAddUpToTheirTotals) {
  // The driving screen's loader with the crew, vehicle, HUD and effect loaders
  // it calls takes 3484 rows from 290; the road objects take 148 from 4068.
  const auto& m = TheManifest();
  auto rowsOf = [&](std::initializer_list<const char*> names) {
    int n = 0;
    for (const auto& l : m.loaders)
      for (const char* name : names)
        if (l.loader == name) n += l.rows;
    return n;
  };
  EXPECT_EQ(rowsOf({"InitDrivingTextures", "Passenger::LoadTextures", "LoadVehicleTextures", "LoadHudTextures",
                    "LoadEffectTextures", "LoadTyreTrackTextures", "LoadBloodTextures", "LoadBulletTextures",
                    "LoadDustTextures"}),
            3484);
  EXPECT_EQ(rowsOf({"Moto::LoadTextures", "Junk::LoadTextures", "Truck::LoadTextures", "Oil::LoadTextures",
                    "Pedestrian::LoadTextures", "PotHole::LoadTextures", "RPG::LoadTextures",
                    "SuicideBomber::LoadTextures", "Mine::LoadTextures", "Gyro::LoadTextures"}),
            148);
}

TEST(AssetManifest, SoundRowsFollowTheTrackAndClipFormulas) {
  const auto& m = TheManifest();
  std::set<int> tracks, clips;
  for (const auto& s : m.sounds) {
    SCOPED_TRACE(s.row);
    if (s.music) {
      EXPECT_EQ(s.row, s.number + 4436);
      EXPECT_GE(s.number, 1);
      EXPECT_LE(s.number, 53);
      tracks.insert(s.number);
    } else {
      EXPECT_EQ(s.row, s.number + 4490);
      EXPECT_GE(s.number, 0);
      EXPECT_LE(s.number, 127);
      clips.insert(s.number);
    }
    EXPECT_GT(s.seconds, 0);
    EXPECT_TRUE(s.channels == 1 || s.channels == 2);
  }
  EXPECT_EQ(tracks.size(), 53u);
  EXPECT_EQ(clips.size(), 128u);
  EXPECT_EQ(m.sounds.front().row, kFirstMusicRow);
  EXPECT_TRUE(m.sounds.front().music);
  EXPECT_EQ(m.sounds[size_t(kFirstClipRow - kAssetPictureRowCount)].number, 0);
  EXPECT_FALSE(m.sounds.back().music);
  EXPECT_EQ(m.sounds.back().number, 127);
}

TEST(AssetManifest, StatedSizesAndReadBackFormats) {
  const auto& m = TheManifest();
  struct Case {
    int row;
    int width, height;
    bool argb32;
    bool stated;
  };
  const Case cases[] = {
      {0, 1280, 800, false, true},             // the post-ending splash
      {1913, 128, 256, true, true},            // car model 0's hull look: read back by the game
      {1913 + 4 * 99, 192, 320, true, true},   // car model 99: driver look on top, damage zones to row 320
      {1913 + 4 * 30, 320, 320, true, true},   // car model 30: four 160 x 160 zones
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    const auto& r = m.pictures[size_t(c.row)];
    EXPECT_EQ(r.width, c.width);
    EXPECT_EQ(r.height, c.height);
    EXPECT_EQ(r.argb32, c.argb32);
    EXPECT_EQ(r.stated, c.stated);
  }
  // The enemy set-up copies the hull look of these models at 128 by 256 into a
  // look surface of that size, so each of their hull looks is 128 by 256 (a
  // shorter one would leave rows of the previous car's look in the surface).
  std::vector<int> copiedWhole;
  for (int model = 0; model < 110; ++model) {
    const bool inGroup = model <= 26 || model == 34 || (model >= 36 && model <= 40) || (model >= 42 && model <= 55) ||
                         (model >= 75 && model <= 97) || model == 109;
    if (inGroup) copiedWhole.push_back(model);
  }
  copiedWhole.push_back(56);  // the player's model 56 is copied at 128 by 256 into S1
  for (int model : copiedWhole)
    for (int level = 0; level < 4; ++level) {
      const auto& r = m.pictures[size_t(1913 + 4 * model + level)];
      ASSERT_NE(r.shows.find("car model " + std::to_string(model) + " hull look"), std::string::npos) << r.shows;
      EXPECT_EQ(r.width, 128) << r.shows;
      EXPECT_EQ(r.height, 256) << r.shows;
      EXPECT_TRUE(r.argb32) << r.shows;
    }
  // The damage-look update copies each zone rectangle from a model's hull looks
  // into its look surface: both must reach the zones' far corner, or the zone's
  // damage never shows.
  struct ZoneCase {
    int model;
    int right, bottom;  // the zones' far corner in pixels
    const char* lookSurface;
  };
  const ZoneCase zones[] = {
      {0, 128, 256, "lead look surface 0 texture 1"},   {27, 192, 192, "lead look surface 1 texture 1"},
      {28, 192, 320, "lead look surface 2 texture 1"},  {99, 192, 320, "lead look surface 2 texture 1"},
      {29, 256, 256, "lead look surface 3 texture 1"},  {30, 320, 320, "lead look surface 4 texture 1"},
      {32, 192, 512, "lead look surface 5 texture 1"},  {33, 96, 160, "lead look surface 6 texture 1"},
      {35, 96, 220, "lead look surface 7 texture 1"},   {98, 64, 64, "lead look surface 8 texture 1"},
      {103, 256, 512, "lead look surface 9 texture 1"}, {64, 64, 256, "player look surface S2 texture 1"},
      {73, 128, 128, "player look surface S5 texture 1"},
  };
  for (const ZoneCase& z : zones) {
    SCOPED_TRACE(z.model);
    for (int level = 0; level < 4; ++level) {
      const auto& r = m.pictures[size_t(1913 + 4 * z.model + level)];
      EXPECT_GE(r.width, z.right) << r.shows;
      EXPECT_GE(r.height, z.bottom) << r.shows;
    }
    const assetgen::PictureRow* surface = nullptr;
    for (const auto& r : m.pictures)
      if (r.shows == z.lookSurface) surface = &r;
    ASSERT_NE(surface, nullptr) << z.lookSurface;
    EXPECT_GE(surface->width, z.right) << z.lookSurface;
    EXPECT_GE(surface->height, z.bottom) << z.lookSurface;
  }
  // Model 99's last damage look stands in for its hull look at level 4, zones included.
  for (const auto& r : m.pictures)
    if (r.shows == "car model 99 last damage look") {
      EXPECT_GE(r.width, 192);
      EXPECT_GE(r.height, 320);
    }
  // Every picture whose pixels the game copies or paints (hull and character
  // looks, damage parts, paint surfaces) is uncompressed; DXT5 sizes are whole blocks.
  for (const auto& r : m.pictures) {
    bool readBack = r.kind == "surface" || r.kind == "mountdamage" ||
                    (r.kind == "car" && r.loader == "LoadVehicleTextures" && r.params.count("level") &&
                     r.shows.find("hull look") != std::string::npos);
    if (readBack) {
      EXPECT_TRUE(r.argb32) << r.row << " " << r.shows;
    }
    if (!r.argb32) {
      EXPECT_TRUE(r.width % 4 == 0 && r.height % 4 == 0) << r.row;
    }
    EXPECT_TRUE(r.width % 2 == 0 && r.height % 2 == 0) << "row " << r.row << " must halve exactly";
  }
}

}  // namespace
}  // namespace manifest_test

// The names a player reads on the car selection's previews, the encounter
// banner's own pictures and its titles over a crew line-up, and the picture
// cards: each a name of words (no stand-in number such as "CAR 32", "SPECIAL
// CAR 36" or "GANG 4"), each picture's name its own, and with a line of what it
// is under it on every preview and card.
namespace manifest_test {
namespace {


std::string NameOf(const std::string& label) { return label.substr(0, label.find('|')); }

bool IsStandInName(const std::string& name) {
  // Words followed by a bare number: a stand-in, not a name ("V666" and
  // "PELLA5" are names: their digits belong to the word).
  const size_t space = name.rfind(' ');
  if (space == std::string::npos) return false;
  const std::string last = name.substr(space + 1);
  return !last.empty() && last.find_first_not_of("0123456789") == std::string::npos;
}

TEST(AssetManifestNames, PreviewsBannerPicturesAndCardsCarryRealNames) {
  struct Group {
    const char* loader;
    std::string prefix;  // of what the row shows
    int count;
    bool needsLine;
  } groups[] = {{"LoadCarSelectionTextures", "car selection preview of car type ", 34, true},
                {"LoadHudTextures", "banner picture ", 0, false},
                {"LoadHudTextures", "banner title of ", 7, false},
                {"LoadPictureCardTextures", "picture card ", 14, true}};
  for (const Group& g : groups) {
    SCOPED_TRACE(g.loader);
    std::set<std::string> names;
    int seen = 0;
    for (const assetgen::PictureRow& r : TheManifest().pictures) {
      if (r.loader != g.loader || r.shows.rfind(g.prefix, 0) != 0) continue;
      if (r.shows.find("thumbnail") != std::string::npos) continue;
      ++seen;
      const std::string name = NameOf(r.label);
      SCOPED_TRACE(r.shows + ": " + r.label);
      EXPECT_GE(name.size(), 3u);
      EXPECT_FALSE(IsStandInName(name));
      EXPECT_TRUE(names.insert(name).second) << "two pictures share the name";
      if (g.needsLine) {
        ASSERT_NE(r.label.find('|'), std::string::npos) << "no line of what it is";
        EXPECT_GE(r.label.size() - name.size(), 8u);
      }
    }
    if (g.count > 0) EXPECT_EQ(seen, g.count);
    else EXPECT_GE(seen, 40);
  }
  // The stand-ins a player once saw are gone.
  for (const assetgen::PictureRow& r : TheManifest().pictures)
    for (const char* old : {"SPECIAL CAR 36", "CARD 6", "CAR 32", "BOSS CAR 27", "MELEE WEAPON 1", "SECOND WEAPON 1",
                            "IMPROVED MELEE WEAPON 1", "SPECIAL WEAPON 1", "MOUNTED WEAPON 1", "GANG 1", "DRIVER 34"})
      EXPECT_NE(r.label.rfind(old, 0), 0u) << r.shows;
}

// The player's cars and the enemies' own cars never share a name: a preview
// name on an opponent's banner would say the player meets his own car.
TEST(AssetManifestNames, NoOpponentIsNamedLikeAPlayersCar) {
  std::set<std::string> cars;
  for (const assetgen::PictureRow& r : TheManifest().pictures)
    if (r.loader == "LoadCarSelectionTextures" && r.shows.rfind("car selection preview of car type ", 0) == 0)
      cars.insert(NameOf(r.label));
  ASSERT_EQ(cars.size(), 34u);
  int banners = 0;
  for (const assetgen::PictureRow& r : TheManifest().pictures) {
    if (r.shows.rfind("banner picture ", 0) != 0) continue;
    ++banners;
    EXPECT_EQ(cars.count(NameOf(r.label)), 0u) << r.shows;
  }
  EXPECT_GE(banners, 40);
}

}  // namespace
}  // namespace manifest_test
