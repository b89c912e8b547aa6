// Writes the seed corpora of the fuzz targets: settings files (defaults, an
// older file, a short file) and save streams made by the real save code.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ai/projectiles.h"
#include "entities/neighbours.h"
#include "world/driving_neighbours.h"
#include "engine/edition.h"
#include "engine/store/save_file.h"
#include "engine/store/settings.h"
#include "entities/global_objects.h"
#include "entities/passenger.h"
#include "world/world_lists.h"

namespace {

void WriteFile(const std::string& path, const uint8_t* bytes, size_t n) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(n));
}

void SettingsSeed(const std::string& dir, const char* name, Settings s, size_t n) {
  uint8_t bytes[kSettingsSize];
  std::memcpy(bytes, &s, kSettingsSize);
  ScrambleSettingsBytes(bytes, kSettingsSize);
  WriteFile(dir + "/" + name, bytes, n);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s <settings seed dir> <save seed dir> <scratch dir>\n", argv[0]);
    return 2;
  }
  const std::string settingsDir = argv[1], saveDir = argv[2];
  Settings s = DefaultSettings();
  SettingsSeed(settingsDir, "defaults", s, kSettingsSize);
  s.displayMode = 2;
  s.lifetimeKills = 4000;
  s.boundKeys[0] = 'I';
  s.finishedCarMaskHigh = 5;
  std::memcpy(s.magic, "1XVG", 4);
  SettingsSeed(settingsDir, "older", s, kSettingsSize);
  SettingsSeed(settingsDir, "short", s, 20);

  // A save made by the game's own stream, cut after its sections.
  // The data folder must be an absolute path (a relative one is ignored and the
  // save would land in the user's own folder).
  std::error_code ec;
  const std::string scratch = std::filesystem::absolute(argv[3], ec).string();
  if (ec || scratch.empty()) return 1;
  ::setenv("APPDATA", scratch.c_str(), 1);
  InitSaveData();
  SaveGameNow();
  const uint8_t* image = GetSaveImage();
  if (!image) return 1;
  uint32_t length;
  std::memcpy(&length, image + 12, 4);
  if (length < 16 || length > kSaveImageSize) return 1;
  WriteFile(saveDir + "/fresh_trip", image + 12, length - 12 + 64);
  WriteFile(saveDir + "/fresh_trip_cut", image + 12, (length - 12) / 2);

  // A trip under way: the crew deck shuffled and partly drawn (section GLB2).
  CrewCharacterDeck::Shuffle();
  for (int i = 0; i < 5; ++i) CrewCharacterDeck::Draw();
  SaveGameNow();
  image = GetSaveImage();
  if (!image) return 1;
  std::memcpy(&length, image + 12, 4);
  if (length < 16 || length > kSaveImageSize) return 1;
  WriteFile(saveDir + "/trip_under_way", image + 12, length - 12 + 64);

  // A full trip: every road-object pool full and both world lists full of the
  // largest records each takes (section RGEN at its largest: the pools stream
  // only the records a list holds).
  ClearWorldPools();
  JunkPool.used = TruckPool.used = OilPool.used = PedestrianPool.used = PotHolePool.used = 1024;
  RpgPool.used = SuicideBomberPool.used = MotoPool.used = GyroPool.used = MinePool.used = 1024;
  for (int i = 0; i < 1024; ++i) {
    AppendToWorldListA(&GyroPool.items[i]);
    AppendToWorldListA(&MotoPool.items[i]);
    AppendToWorldListB(&JunkPool.items[i]);
    AppendToWorldListB(&OilPool.items[i]);
  }
  SaveGameNow();
  image = GetSaveImage();
  if (!image) return 1;
  std::memcpy(&length, image + 12, 4);
  if (length < 16 || length > kSaveImageSize) return 1;
  WriteFile(saveDir + "/full_trip", image + 12, length - 12 + 64);

  // Shots in flight: a live projectile of every type with owners, crew shooters
  // and animation blocks (section BULT), then the animated spawners' own shots.
  LoadBulletTextures();
  for (int t = 0; t < kBulletTypeCount; ++t) {
    AI* owner = (t % 3) ? static_cast<AI*>(&EnnemyCars[t % 8]) : static_cast<AI*>(&PlayerCarObject);
    AI* shooter = (t & 1) ? static_cast<AI*>(&EnnemyCars[t % 8].crew[1]) : nullptr;
    SpawnBullet(0.2f + 0.015f * static_cast<float>(t), 0.5f, 0.1f, -0.3f, 0.2f, t & 1, owner, t,
                GetBulletTexture(t % kBulletTextureCount), shooter, 1.0f);
  }
  SpawnBulletType13(0.4f, 0.4f, 0.0f, 1.0f, 0.0f, 1, &EnnemyCars[0], &EnnemyCars[0].crew[1], 0);
  SpawnBulletType15(0.4f, 0.4f, 0.0f, 1.0f, 0.0f, 2, nullptr, nullptr);
  SpawnBulletType35(0.4f, 0.4f, 0.0f, 1.0f, 0.0f, 1, &EnnemyCars[0], &EnnemyCars[0].crew[2]);
  SpawnBulletType41(0.4f, 0.4f, 0.0f, 1.0f, 0.0f, 1, &EnnemyCars[0], &EnnemyCars[0].crew[3]);
  UpdateBullets(0.05f, 0.0f);
  SaveGameNow();
  image = GetSaveImage();
  if (!image) return 1;
  std::memcpy(&length, image + 12, 4);
  if (length < 16 || length > kSaveImageSize) return 1;
  WriteFile(saveDir + "/shots_in_flight", image + 12, length - 12 + 64);
  return 0;
}
