// Stage set-ups, which run inside the one frame that enters the driving screen
// (budget 16.7 ms at 60 frames per second):
//   BM_HazardLayout/n    each of the 48 hazard layouts with its lead car
//   BM_BigWave           the big mixed car wave (region 4: lead and escorts)
//   BM_SpecialRun        a special run's eight cars
//   BM_LongestSpawnWave  a road wave of the most steps a description can hold,
//                        all four kinds unlimited by distance
//   BM_OrdinaryStage     a whole stage entry of the director with its fork plan
// Run: ./bench_encounters
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/assets/texture_table.h"
#include "engine/core/game_random.h"
#include "road_objects/road_objects.h"
#include "road_objects/global_objects.h"
#include "cars/road_object_pictures.h"
#include "trip/car_model_decks.h"
#include "road/encounter_director.h"
#include "trip/encounter_state.h"
#include "trip/trip_state.h"
#include "road/waves.h"
#include "road_objects/world_lists.h"
#include "cars/pictures_internal.h"

namespace {

void StartTrip(unsigned seed) {
  static std::vector<TextureRecord> pictures(kRoadObjectTextureCount);
  static std::vector<TextureRecord*> records;
  if (records.empty()) {
    for (TextureRecord& r : pictures) {
      r.width = r.height = 32;
      r.scaledWidth = 32.0f / 1280.0f;
      r.scaledHeight = 32.0f / 800.0f;
      records.push_back(&r);
    }
  }
  SetRoadObjectTextures(records.data());
  GameSrand(seed);
  BuildCarModelDeckContents();
  ResetEncounterState();
  CurrentTrip.stageNumber = 12;
  CurrentTrip.kmLeft = 300;
  SetRegionFlags(8);
}

void BM_HazardLayout(benchmark::State& state) {
  StartTrip(7);
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    RunHazardLayout(n, true);
    benchmark::DoNotOptimize(GetWorldListACount());
  }
  state.counters["objects"] = GetWorldListACount() + GetWorldListBCount();
}
BENCHMARK(BM_HazardLayout)->DenseRange(0, kHazardLayoutCount - 1)->Unit(benchmark::kMicrosecond);

void BM_BigWave(benchmark::State& state) {
  StartTrip(7);
  for (auto _ : state) {
    SetUpBigWave();
    benchmark::DoNotOptimize(GetEnemyCarCount());
  }
}
BENCHMARK(BM_BigWave)->Unit(benchmark::kMicrosecond);

void BM_SpecialRun(benchmark::State& state) {
  StartTrip(7);
  for (auto _ : state) {
    SetUpSpecialRun100();
    CurrentTrip.kmLeft = 300;
    benchmark::DoNotOptimize(GetEnemyCarCount());
  }
}
BENCHMARK(BM_SpecialRun)->Unit(benchmark::kMicrosecond);

void BM_LongestSpawnWave(benchmark::State& state) {
  StartTrip(7);
  for (auto _ : state) {
    ClearWorldPools();
    WaveDescription d;
    RandomiseWaveDescription(d);
    d.stepCount = 256 + 1023 + 511;
    d.slots[0].kind = kSpawnTruck;
    d.slots[1].kind = kSpawnJunk;
    d.slots[2].kind = kSpawnOil;
    d.slots[3].kind = kSpawnPotHole;
    SpawnWave(d, false);
    benchmark::DoNotOptimize(GetWorldListACount());
  }
  state.counters["objects"] = GetWorldListACount() + GetWorldListBCount();
}
BENCHMARK(BM_LongestSpawnWave)->Unit(benchmark::kMicrosecond);

void BM_OrdinaryStage(benchmark::State& state) {
  StartTrip(7);
  for (auto _ : state) {
    CurrentEncounter.repeatCount = 0;
    CurrentEncounter.chosenForkSide = 0;
    const int32_t kinds[4] = {kSpawnJunk, kSpawnPedestrian, kSpawnCarWave15, kSpawnOil};
    for (int j = 0; j < 4; ++j) CurrentEncounter.rightForkSpawnKinds[j] = kinds[j];
    EncounterDirector();
    benchmark::DoNotOptimize(GetEnemyCarCount());
  }
}
BENCHMARK(BM_OrdinaryStage)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
