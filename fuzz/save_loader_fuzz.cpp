// Fuzz target: the saved-trip loader and every section owner on arbitrary
// section data behind a valid header, loaded into the game as start-up leaves
// it. A refused load must give the state from before it back whole; a load the
// game accepts is played for a few frames, then the game starts over.
//
// GV_FUZZ_SECTION=<tag letters> (BLOD ... CARS) makes it a section target: the
// input is that section's fields alone and every other owner streams nothing.
// Without it the input is the whole stream from the length word on.
// The game runs without a renderer, as its seeds were made (fuzz/make_seeds.cpp):
// a texture registration then takes no table entry and the paint surfaces no
// pixels. With the renderer (the seed test runs both ways) an input runs four to
// five times slower, and Mesa's software rasteriser, whose shader compiler is
// LLVM, ends the process with a double free inside libLLVM at exit under
// AddressSanitizer.
// GV_FUZZ_BASES=<folder> makes the inputs patch lists over the files in that
// folder (whole streams, or one section's fields for a section target), held in
// memory: libFuzzer then mutates a few dozen bytes instead of a section of up to
// several hundred kilobytes, which it copies, hashes and reshuffles on every
// run. The list's format is ApplyPatchList's (fuzz/fuzz_common.h).
// A section target keeps the snapshot of the fresh trip a load takes and puts
// it back after every refused load, rather than streaming the section out again
// on every input: after a refused load the next input starts the same new trip
// from the same state and random numbers (a load that works drops the kept
// snapshot: the game starts over after it). Every 16th input still takes a
// fresh snapshot and compares it with the kept one; a difference is a finding.
// Only the sections with the largest fresh-trip state keep it (BLOD, BULT, FX,
// RGEN); the others take their own every time: ROAD holds the trip's start
// date, which the clock moves between inputs, a new trip shuffles the crew deck
// (GLB2) from the order it is in, and a SHOP corpus replay found a fresh trip
// that differed. The whole-stream target keeps the sections of the record pools
// at the stream's start (BLOD to DUST: most of the time a fresh snapshot took) and
// streams the others afresh on every input; its check compares those sections.
// A refused load puts back only the sections up to the one it stopped in, and
// in a pool of records only those up to the one it stopped in: every 16th
// refused load saves the state it left and compares it with the snapshot it put
// back; a difference is a finding.
// GV_FUZZ_TALLY=1 prints at exit how many inputs loaded whole and where the
// others were refused (run it over a corpus with -runs=0 to see which sections
// a corpus reaches).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/app/shell.h"
#include "engine/core/frame_timer.h"
#include "engine/core/game_random.h"
#include "engine/store/refused_load_state.h"
#include "engine/store/save_file.h"
#include "fuzz/fuzz_common.h"
#include "fuzz/save_seeds.h"
#include "tuning/tuning.h"
#include "engine/store/store_test_seams.h"

namespace {
int g_section = -1;
constexpr int kFramesAfterALoad = 3;
constexpr int kCheckKeptSnapshotEvery = 16;
constexpr int kCheckRestoredStateEvery = 16;

// The base inputs of the patch mode, in file-name order (empty: inputs are raw).
std::vector<std::vector<uint8_t>> g_bases;

bool ReadBases(const char* folder) {
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.is_regular_file()) files.push_back(entry.path());
  if (ec) return false;
  std::sort(files.begin(), files.end());
  for (const auto& path : files) {
    std::ifstream f(path, std::ios::binary);
    g_bases.emplace_back(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  }
  return !g_bases.empty();
}

// [0] header, [1 + k] refused in section k, [1 + 17] refused on the stream's
// length, [2 + 17] loaded whole.
long g_tally[kSaveSectionCount + 3] = {};

void PrintTally() {
  long total = 0;
  for (long n : g_tally) total += n;
  std::fprintf(stderr, "tally: %ld inputs, %ld loaded whole\n", total, g_tally[kSaveSectionCount + 2]);
  // An input refused in section k got past the sections before it.
  long reached = total;
  for (int k = 0; k < kSaveSectionCount; ++k) {
    reached -= k == 0 ? g_tally[0] : g_tally[k];
    std::fprintf(stderr, "tally: %-4s reached by %ld, refused there %ld\n", GetSaveSections()[k].name, reached,
                 g_tally[1 + k]);
  }
  std::fprintf(stderr, "tally: refused on the stream length %ld\n", g_tally[kSaveSectionCount + 1]);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* name = std::getenv("GV_FUZZ_SECTION");
  if (name != nullptr && *name != 0) {
    g_section = FindSaveSection(name);
    if (g_section < 0) {
      std::fprintf(stderr, "GV_FUZZ_SECTION=%s names no save section\n", name);
      std::exit(2);
    }
  }
  const char* bases = std::getenv("GV_FUZZ_BASES");
  if (bases != nullptr && *bases != 0 && !ReadBases(bases)) {
    std::fprintf(stderr, "GV_FUZZ_BASES=%s holds no base input\n", bases);
    std::exit(2);
  }
  ApplyBakedTuningValues();
  GameSrand(1);
  InitFrameTimer();
  StartUpGame();
  StreamOnlySection(g_section);
  for (const char* kept : {"BLOD", "BULT", "FX", "RGEN"})
    if (g_section >= 0 && g_section == FindSaveSection(kept)) KeepLoadSnapshot(true, kCheckKeptSnapshotEvery);
  if (g_section < 0) KeepLoadSnapshot(true, kCheckKeptSnapshotEvery, FindSaveSection("DECO"));
  CheckRestoredLoadState(kCheckRestoredStateEvery);
  const char* tally = std::getenv("GV_FUZZ_TALLY");
  if (tally != nullptr && *tally == '1') std::atexit(PrintTally);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::vector<uint8_t> stream;
  static std::vector<uint8_t> patched;
  if (!g_bases.empty()) {
    ApplyPatchList(g_bases, data, size, patched);
    data = patched.data();
    size = patched.size();
  }
  // Every input meets the same game: the same random numbers from here on.
  GameSrand(1);
  bool loaded;
  if (g_section >= 0) {
    BuildSectionStream(g_section, data, size, stream);
    loaded = LoadSaveStreamForTest(stream.data(), stream.size());
  } else {
    loaded = LoadSaveStreamForTest(data, size);
  }
  g_tally[loaded ? kSaveSectionCount + 2 : 1 + RefusedLoad.section]++;
  if (DidKeptLoadSnapshotDiffer()) {
    std::fprintf(stderr, "the fresh trip before a load differed from the one the first load started from\n");
    std::abort();
  }
  if (!loaded) {
    if (!RefusedLoad.restoredFromSnapshot) {
      std::fprintf(stderr, "a refused load did not give back the state from before it\n");
      std::abort();
    }
    if (DidRestoredLoadStateDiffer()) {
      std::fprintf(stderr, "the state a refused load put back saves other bytes than the snapshot it put back\n");
      std::abort();
    }
    return 0;
  }
  PlayLoadedTripAndStartOver(kFramesAfterALoad);
  return 0;
}
