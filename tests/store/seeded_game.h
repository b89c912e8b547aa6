// The game as start-up leaves it, with the save fuzzers' seeds made from it: the
// set-up and tear-down the seed tests share.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/asset_pack.h"
#include "engine/assets/texture_table.h"
#include "engine/core/frame_timer.h"
#include "engine/core/game_random.h"
#include "trip/game_state.h"
#include "engine/store/save_file.h"
#include "fuzz/fuzz_common.h"
#include "fuzz/save_seeds.h"
#include "tests/store/temp_folder.h"
#include "engine/assets/assets_test_seams.h"
#include "engine/store/store_test_seams.h"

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
  // The game's state and the save's go back with the test. The picture records
  // start-up registered stay until the next start-up frees them (Start): the
  // cars keep pointing at theirs, and a later test of the program may save or
  // draw them.
  static void End() {
    ResetGameState();
    StreamOnlySection(-1);
    ResetSaveDataForTest();
  }
  // Loads a fuzz input as the save fuzzer does.
  static bool Load(const std::vector<uint8_t>& input) { return LoadSaveStreamForTest(input.data(), input.size()); }
};
