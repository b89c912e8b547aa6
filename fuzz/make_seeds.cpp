// Writes the seed corpora of the fuzz targets: settings files (defaults, an
// older file, a short file) and saves of trips played by the game's own code,
// started up as the game starts (fuzz/save_seeds.cpp), and, given a folder of
// saved trips in the word-run encoding (the replay tests' golden saves), those
// that load in this edition. Like the save fuzz target it runs the game without
// a renderer, so that its seeds load whole there.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/shell.h"
#include "engine/core/frame_timer.h"
#include "engine/core/game_random.h"
#include "engine/store/save_file.h"
#include "engine/store/settings.h"
#include "fuzz/save_seeds.h"
#include "tests/support/word_runs.h"
#include "tuning/tuning.h"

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

// The saved trips in the word-run files (*.gvwr) of `folder`, in name order.
std::vector<std::pair<std::string, std::vector<uint8_t>>> ReadWordRunFiles(const std::string& folder) {
  std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (entry.path().extension() != ".gvwr") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::vector<uint8_t> encoded((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<uint8_t> file;
    std::string error;
    if (!word_runs::Decode(encoded, file, error)) {
      std::fprintf(stderr, "%s: %s\n", entry.path().c_str(), error.c_str());
      continue;
    }
    files.emplace_back(entry.path().stem().string(), std::move(file));
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && argc != 5) {
    std::fprintf(stderr, "usage: %s <settings seed dir> <save seed dir> <scratch dir> [<saved trips dir>]\n",
                 argv[0]);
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

  // The data folder must be an absolute path (a relative one is ignored and the
  // save would land in the user's own folder).
  std::error_code ec;
  const std::string scratch = std::filesystem::absolute(argv[3], ec).string();
  if (ec || scratch.empty()) return 1;
  ::setenv("APPDATA", scratch.c_str(), 1);
  ApplyBakedTuningValues();
  GameSrand(1);
  InitFrameTimer();
  StartUpGame();
  std::vector<SaveSeed> seeds = MakeSaveSeeds();
  if (seeds.empty()) {
    std::fprintf(stderr, "a seed scene could not be saved\n");
    return 1;
  }
  // Saved trips played through the real shell by input alone (the replay
  // tests' golden saves): live sections from a whole game. Only this edition's
  // saves load; the others are named and left out.
  if (argc == 5) {
    for (const auto& [name, file] : ReadWordRunFiles(argv[4])) {
      if (KeepSaveFile(seeds, "saved_" + name, file))
        continue;
      std::printf("saved trip %s does not load in this edition: left out\n", name.c_str());
    }
  }
  // The whole streams for the whole-stream target; each section's fields into
  // <save seed dir>_<TAG> for that section's target.
  for (const SaveSeed& seed : seeds) {
    WriteFile(saveDir + "/" + seed.name, seed.input.data(), seed.input.size());
    std::printf("seed %-20s %8zu bytes:", seed.name.c_str(), seed.input.size());
    for (int k = 0; k < kSaveSectionCount; ++k) {
      const std::string dir = saveDir + "_" + GetSaveSections()[k].name;
      std::filesystem::create_directories(dir, ec);
      WriteFile(dir + "/" + seed.name, seed.sections[k].data(), seed.sections[k].size());
      std::printf(" %s %zu", GetSaveSections()[k].name, seed.sections[k].size());
    }
    std::printf("\n");
  }
  // One cut short: the loader meets the end of the image in the middle of a section.
  const std::vector<uint8_t>& first = seeds.front().input;
  WriteFile(saveDir + "/" + seeds.front().name + "_cut", first.data(), first.size() / 2);
  return 0;
}
