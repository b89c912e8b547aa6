// The game as start-up leaves it, with the save fuzzers' seeds made from it: the
// set-up and tear-down the seed tests share.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/asset_pack.h"
#include "engine/assets/texture_table.h"
#include "engine/core/frame_timer.h"
#include "engine/core/game_random.h"
#include "engine/store/save_file.h"
#include "fuzz/fuzz_common.h"
#include "fuzz/save_seeds.h"
#include "tests/store/temp_folder.h"

struct SeededGame {
  TempAppData dir;
  std::vector<SaveSeed> seeds;

  // Start-up registers every picture from the directory's first row on, as in a
  // new process: an earlier start-up's records are freed first.
  void Start() {
    ResetTexturesForTest(nullptr, nullptr);
    ResetAssetPackForTest();
    StartUpGame();
    seeds = MakeSaveSeeds();
  }
  // The game's random numbers and clock as every seed test starts them, then
  // start-up and the seeds.
  void StartSeeded() {
    GameSrand(7);
    InitFrameTimer();
    Start();
  }
  // The records start-up registered go back with the test.
  static void End() {
    StreamOnlySection(-1);
    ResetSaveDataForTest();
    ResetTexturesForTest(nullptr, nullptr);
    ResetAssetPackForTest();
  }
  // Loads a fuzz input as the save fuzzer does.
  static bool Load(const std::vector<uint8_t>& input) { return LoadSaveStreamForTest(input.data(), input.size()); }
};
