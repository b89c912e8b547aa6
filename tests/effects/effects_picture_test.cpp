// Pictures of the effects for a reviewer, under the build folder's test-output/:
// a contact sheet of the 35 effect sets and the blood, dust and track textures
// decoded from the generated pack, and a frame of a seeded fight drawn by the
// driving screen with effects in every pass, whose layers the checks read.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <vector>

#include "ai/effects.h"
#include "ai/texture_loaders.h"
#include "engine/app/screen_state.h"
#include "engine/assets/asset_directory_data.h"
#include "engine/assets/asset_pack.h"
#include "engine/assets/loader_rows.h"
#include "engine/assets/texture_table.h"
#include "engine/core/frame_timer.h"
#include "engine/core/game_random.h"
#include "engine/edition.h"
#include "engine/imports/driving.h"
#include "engine/imports/game_state.h"
#include "engine/render/renderer.h"
#include "entities/global_objects.h"
#include "entities/neighbours.h"
#include "platform/image_decode.h"
#include "tests/render/render_test_support.h"
#include "tools/common/png_write.h"
#include "world/driving_screen.h"
#include "world/trip_state.h"
#include "world/world_lists.h"

namespace {

std::filesystem::path OutputDir() {
  const char* binary = std::getenv("GV_BINARY_DIR");
  if (!binary) return {};
  std::filesystem::path out = std::filesystem::path(binary) / "test-output";
  std::filesystem::create_directories(out);
  return out;
}

void WriteRgbaPng(const std::vector<uint8_t>& rgba, int w, int h, const std::filesystem::path& path) {
  const std::vector<uint8_t> png = tools::EncodePng(rgba, w, h, false);
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                              static_cast<std::streamsize>(png.size()));
}

// ---- The contact sheet ----

int ScreenStateZero() { return 0; }
bool Usable() { return true; }

int FirstRow(std::string_view name) {
  for (const LoaderRows& l : kStartUpLoaderRows)
    if (name == l.name) return l.firstRow;
  for (const LoaderRows& l : kInnerLoaderRows)
    if (name == l.name) return l.firstRow;
  return -1;
}

struct Sheet {
  int width, height;
  std::vector<uint8_t> rgba;
  Sheet(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 40) {
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  }
  void Blit(const std::vector<uint8_t>& bgra, int w, int h, int x0, int y0, int cell) {
    for (int y = 0; y < cell; ++y)
      for (int x = 0; x < cell; ++x) {
        const int sx = x * w / cell, sy = y * h / cell;
        const uint8_t* p = &bgra[(static_cast<size_t>(sy) * w + sx) * 4];
        const int back = ((x / 6 + y / 6) & 1) ? 110 : 80;
        uint8_t* d = &rgba[(static_cast<size_t>(y0 + y) * width + x0 + x) * 4];
        const int a = p[3];
        d[0] = static_cast<uint8_t>((p[2] * a + back * (255 - a)) / 255);
        d[1] = static_cast<uint8_t>((p[1] * a + back * (255 - a)) / 255);
        d[2] = static_cast<uint8_t>((p[0] * a + back * (255 - a)) / 255);
      }
  }
};

TEST(EffectPictures, ContactSheetOfEverySetAndDecal) {
  const std::filesystem::path out = OutputDir();
  if (out.empty()) GTEST_SKIP() << "GV_BINARY_DIR not set";
  std::ifstream pack(std::filesystem::path(std::getenv("GV_BINARY_DIR")) / "game" / kAssetPackFileName,
                     std::ios::binary);
  if (!pack) GTEST_SKIP() << "no generated pack";
  ResetTexturesForTest(ScreenStateZero, Usable);
  ResetAssetPackForTest();
  SetAssetDirectoryForTest(kAssetDirectoryTable, kAssetDirectoryRowCount, kAssetPictureRowCount);
  while (GetNextAssetRow() < FirstRow("LoadEffectTextures")) RegisterTexture("filler", 0, 0);
  LoadEffectTextures();
  LoadTyreTrackTextures();
  LoadBloodTextures();
  while (GetNextAssetRow() < FirstRow("LoadDustTextures")) RegisterTexture("filler", 0, 0);
  LoadDustTextures();

  // One row per effect set, then blood, the three dust looks and the tracks.
  std::vector<std::vector<TextureRecord*>> rows;
  for (int s = 0; s < kEffectSetCount; ++s) {
    std::vector<TextureRecord*> row;
    for (int i = 0; i < GetEffectSetSize(s); ++i) row.push_back(GetEffectTableEntry(GetEffectSetFirst(s) + i));
    rows.push_back(row);
  }
  rows.emplace_back();
  for (int i = 0; i < 13; ++i) rows.back().push_back(GetBloodTexture(i));
  for (int look = 0; look < 3; ++look) {
    rows.emplace_back();
    for (int f = 0; f < 8; ++f) rows.back().push_back(GetDustTexture(look, f));
  }
  rows.push_back({GetTyreTrackTexture(0), GetTyreTrackTexture(1)});

  constexpr int kCell = 40, kGap = 4;
  Sheet sheet(18 * (kCell + kGap), static_cast<int>(rows.size()) * (kCell + kGap));
  int decoded = 0;
  std::vector<uint8_t> bgra;
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c) {
      const TextureRecord* t = rows[r][c];
      ASSERT_NE(t, nullptr);
      ASSERT_GT(t->length, 0u) << r << "/" << c;
      std::vector<char> item(t->length);
      pack.seekg(t->offset);
      pack.read(item.data(), t->length);
      plat::Texture tex;
      ASSERT_TRUE(pack.good() && plat::DecodeImageFile(item.data(), item.size(), tex)) << r << "/" << c;
      plat::DecodeDxtToBgra(tex, bgra);
      ASSERT_FALSE(bgra.empty());
      EXPECT_EQ(tex.width, t->width);
      sheet.Blit(bgra, tex.width, tex.height, static_cast<int>(c) * (kCell + kGap),
                 static_cast<int>(r) * (kCell + kGap), kCell);
      ++decoded;
    }
  EXPECT_EQ(decoded, 249 + 13 + 24 + 2);
  WriteRgbaPng(sheet.rgba, sheet.width, sheet.height,
               out / (kIsExtendedEdition ? "effects_sheet.png" : "effects_sheet_base.png"));
  ResetEffectTexturesForTest();
  ResetBloodTexturesForTest();
  ResetDustTexturesForTest();
  ResetTyreTrackTexturesForTest();
  ResetTexturesForTest(nullptr, nullptr);
  ResetAssetPackForTest();
}

// ---- A seeded fight ----

constexpr uint32_t kRoad = 0xFF505050u;
constexpr uint32_t kPlayer = 0xFF1E5AFFu;
constexpr uint32_t kEnemy = 0xFFD02020u;
constexpr uint32_t kFx = 0xFFFFA000u;
constexpr uint32_t kBlood = 0xFF900000u;
constexpr uint32_t kDust = 0xFFC8B48Cu;
constexpr uint32_t kTrack = 0xFF202020u;
constexpr uint32_t kLine = 0xFFE0E0D0u;
constexpr uint32_t kVerge = 0xFF3C6E2Cu;

// A grey road with a dashed centre line between green verges.
uint32_t RoadPixel(int x, int y) {
  if (x < 110 || x >= 1170) return kVerge;
  if (x >= 634 && x < 646 && (y / 80) % 2 == 0) return kLine;
  return kRoad;
}

class FightPicture : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameState();
    rt::StartRenderer();
    ASSERT_TRUE(RendererUsable) << GetRenderErrorText();
    SetScreenStateForTest(ScreenState::Driving, ScreenState::Driving, 1.0f);
    SetFrameDelta(1.0f / 60.0f);
    EndSlowMotion();
  }
  void TearDown() override {
    for (int i = 0; i < 9; ++i) {
      CarTemplate* car = GetCarSlot(i);
      car->widget.texture = nullptr;
      car->hitSurface = nullptr;
      car->model = 0;
    }
    ResetEffectTexturesForTest();
    ResetBloodTexturesForTest();
    ResetDustTexturesForTest();
    ResetTyreTrackTexturesForTest();
    ResetEffectPoolsForTest();
    ResetDrivingScreen();
    ResetWorldLists();
    rt::StopRenderer();
    ResetGameState();
  }
  void PlaceCar(CarTemplate& car, float x, float y, TextureRecord* picture) {
    car.model = 1;
    car.widget.texture = picture;
    car.widget.x = x;
    car.widget.y = y;
    car.widget.flags = static_cast<uint8_t>(kSpriteCentred | kSpriteDrawn);
    for (float& c : car.widget.colour) c = 1.0f;
    car.widget.rotation = 0.0f;
    for (float& z : car.zoneHealth) z = 100.0f;
    car.maxZoneHealth = 100.0f;
    for (uint8_t& m : car.mountType) m = 0;
    car.widget.FitBoxToTexture();
    if (!car.hitSurface)
      car.hitSurface = car.IsPlayerCar() ? &VehicleSurfaces.playerHit
                                         : &VehicleSurfaces.enemyHit[static_cast<EnnemyCar*>(&car) - EnnemyCars];
    car.hitSurface->texture = rt::MakePicture(80, 128, 0xFFFFFFFFu);
  }
};

TEST_F(FightPicture, EveryPassDrawsItsEffectsInItsLayer) {
  GameSrand(26);
  TextureRecord* road = rt::MakePicture(1280, 1600, RoadPixel);
  for (auto& region : RoadTiles)
    for (TextureRecord*& t : region) t = road;
  for (int i = 0; i < kDrivingTextureCount; ++i) DrivingTextures[i] = road;
  for (TextureRecord*& t : RoadOverlayPieces) t = nullptr;
  for (TextureRecord*& t : RoadTopPieces) t = nullptr;
  CurrentTrip.stageNumber = 3;
  CurrentTrip.roadScroll = 0.0f;
  CurrentRun.roadTilePhase = 0.0f;
  CurrentRun.currentRoadTile = CurrentRun.nextRoadTile = road;
  CurrentRun.currentRoadOverlay = CurrentRun.nextRoadOverlay = nullptr;

  PlaceCar(PlayerCarObject, 0.5f, 0.7f, rt::MakePicture(80, 128, kPlayer));
  PlaceCar(EnnemyCars[0], 0.5f, 0.35f, rt::MakePicture(80, 128, kEnemy));
  CurrentRun.enemyCarCount = 1;
  CurrentRun.enemyArrived[0] = 1;
  CurrentRun.versusBannerStarted = 1;

  SetEffectTexturesForTest(rt::MakePicture(24, 24, kFx));
  SetBloodTexturesForTest(rt::MakePicture(32, 32, kBlood));
  SetDustTexturesForTest(rt::MakePicture(32, 32, kDust));
  SetTyreTrackTexturesForTest(rt::MakePicture(12, 40, kTrack));

  // Under the player car and beside it: tracks, a blood splat, dust (frame 0:
  // the back layer). Over it: a loose spark. Beside the enemy: an attached flash.
  SpawnTyreTrack(0.5f, 0.7f, 0);
  SpawnTyreTrack(0.3f, 0.8f, 0);
  SpawnBloodSplat(0.5f, 0.75f);
  SpawnBloodSplat(0.7f, 0.8f);
  SpawnDust(0.5f, 0.65f, 0.0f, 0.0f, 0);
  SpawnDust(0.2f, 0.6f, 0.0f, 0.0f, 0);
  SpawnSparks(0.53f, 0.7f);
  SpawnMuzzleFlash2(&EnnemyCars[0], 0.0f, 0.12f, 0.0f);
  SpawnExplosion(0.8f, 0.3f, 0.0f, 0.0f);
  SpawnBloodBurstA(0.2f, 0.3f, 0.0f, 0.0f);
  SpawnRearExhaust(&PlayerCarObject, 0.47f, 0.8f);
  for (int i = 0; i < 8; ++i) SpawnDebrisPart(0.3f + 0.05f * i, 0.5f, i, false);

  // The road under the fight, laid as the driving update lays it each frame:
  // the current tile at the tile phase (nothing here runs that update, which
  // would also move the effects).
  Sprite tile;
  tile.texture = road;
  tile.x = 0.5f;
  tile.y = CurrentRun.roadTilePhase;
  RoadSpriteList.Push(tile);

  BeginFrame();
  DrawDriving();
  const rt::Frame f = rt::ReadScene();
  ASSERT_GT(f.width, 0);
  const std::filesystem::path out = OutputDir();
  if (!out.empty()) {
    std::vector<uint8_t> rgba(static_cast<size_t>(f.width) * f.height * 4);
    for (size_t i = 0; i < f.pixels.size(); ++i) {
      const uint32_t c = f.pixels[i];
      rgba[i * 4 + 0] = static_cast<uint8_t>(c >> 16);
      rgba[i * 4 + 1] = static_cast<uint8_t>(c >> 8);
      rgba[i * 4 + 2] = static_cast<uint8_t>(c);
      rgba[i * 4 + 3] = 255;
    }
    WriteRgbaPng(rgba, f.width, f.height, out / (kIsExtendedEdition ? "effects_fight.png" : "effects_fight_base.png"));
  }
  auto at = [&](float x, float y) {
    return f.At(static_cast<int>(x * static_cast<float>(f.width)), static_cast<int>(y * static_cast<float>(f.height)));
  };
  struct Probe {
    const char* what;
    float x, y;
    uint32_t expected;
  } probes[] = {
      {"a track under the player car", 0.5f, 0.7f, kPlayer},
      {"a track on the road", 0.3f, 0.8f, kTrack},
      {"a blood splat on the road", 0.7f, 0.8f, kBlood},
      {"back-layer dust on the road", 0.2f, 0.6f, kDust},
      {"a loose spark over the player car", 0.53f, 0.7f, kFx},
      {"an attached flash beside the enemy", 0.62f, 0.35f, kFx},
      {"an explosion on the road", 0.8f, 0.3f, kFx},
      {"a spray over the road", 0.2f, 0.3f, kBlood},
      {"the bare road", 0.1f, 0.5f, kRoad},
  };
  for (const Probe& p : probes)
    EXPECT_TRUE(rt::Near(at(p.x, p.y), p.expected, 12))
        << p.what << ": " << rt::Hex(at(p.x, p.y)) << " instead of " << rt::Hex(p.expected);
}

}  // namespace
