// Wave descriptions and wave spawning: a stage's road population laid out ahead
// of the player in one call at stage start.
#pragma once

#include <cstdint>

struct AI;

// SpawnKind: the EntityKind of what a slot places (0 none); 8 and 14..16 are
// encounter markers that place nothing here.
enum SpawnKind : int32_t {
  kSpawnNone = 0,
  kSpawnPedestrian = 1,
  kSpawnRpg = 2,
  kSpawnJunk = 3,
  kSpawnOil = 4,
  kSpawnPotHole = 5,
  kSpawnSuicideBomber = 6,
  kSpawnForkEncounter = 8,
  kSpawnTruck = 9,
  kSpawnMoto = 12,
  kSpawnGyro = 13,
  kSpawnCarWave14 = 14,
  kSpawnCarWave15 = 15,
  kSpawnCarWave16 = 16,
};

inline constexpr float kLaneCentres[4] = {0.262449f, 0.423862f, 0.58263f, 0.741302f};

struct SpawnKindSlot {
  int32_t kind = 0;
  float xPattern[32] = {0.5f};
  int32_t variantPattern[32] = {};
  int32_t patternLength = 1;
  uint8_t laneMode = 0;
  uint8_t freeX = 0;
  uint8_t noJitter = 0;
  uint8_t patternVariant = 0;
  float jitter = 0.0f;
  int32_t fixedVariant = 0;
  float weight = 1.0f;
  int32_t laneOrder[4] = {0, 1, 2, 3};
};

struct WaveDescription {
  float gapScale = 1.0f;
  float gapScaleSpread = 0.0f;
  float gapAdd = 1.0f;
  float gapAddSpread = 0.0f;
  float burstLevel = 0.0f;
  float burstStep = 0.0f;
  float burstGapScale = 1.0f;
  float burstGapScaleSpread = 0.0f;
  float startDistance = 1.0f;
  uint8_t fixedGaps = 0;
  uint8_t burstsOn = 0;
  int32_t stepCount = 0;
  int32_t kindsInUse = 0;
  SpawnKindSlot slots[4];
};

void RandomiseWaveDescription(WaveDescription& d);
void SpawnWave(WaveDescription& d, bool keepKinds);
// The height one step occupies (placed: four objects, null for none).
float MeasureWaveStep(AI* const placed[4]);
// The lane centre nearest to x.
float SnapToLane(float x);
