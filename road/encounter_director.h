// The encounter director: what each stage entry builds (a replay, the opening
// and tutorial stages, boss mode, a scheduled encounter or an ordinary car wave),
// the wave set-ups, the hazard layouts and the plan of the next fork with the
// trip's scheduled route events.
#pragma once

#include <cstdint>

// The extra cars, deployments and reinforcements of the enemy cars.
#include "enemies/deployments.h"
// The encounter record with its plain readers and writers (the fork's stops and
// kilometres, the route flags, the random table, the repeat count).
#include "trip/encounter_state.h"

// ---- Director (encounter_director.cpp) ----
void EncounterDirector();
void ReplayStage();
void StartStageWave(float startOffset);
void StartScheduledEncounter();
void RunBossModeDirector();
void SetUpCarWave(float startOffset, bool centred, bool noForkPlan);
void SetUpReplayCarWave(float startOffset, bool centred);
// A rare special lead car (CarModel 44..51), or 110 for none.
int DrawSpecialLeadCar();
void SetUpTutorialStage3();

// ---- Wave set-ups (wave_setups.cpp) ----
void SetUpOpeningStage();
void SetUpTutorialStage0();
void SetUpTutorialStage1();
void SetUpTutorialStage2();
void SetUpMirrorCar();
void SetUpBoss27();
void SetUpBoss28A();
void SetUpBoss28B();
void SetUpBoss28C();
void SetUpBoss29();
void SetUpBoss30();
void SetUpBoss31();
void SetUpBoss32();
void SetUpBoss33A();
void SetUpBoss33B();
void SetUpBoss33C();
void SetUpBoss34();
void SetUpBoss35();
void SetUpBoss106();
void SetUpBoss107();
void SetUpBoss108();
void SetUpBoss109();
void SetUpSpecialRun100();
void SetUpSpecialRun101();
void SetUpSpecialRun102();
void SetUpSpecialRun103();
void SetUpBigWave();

// ---- Hazard layouts (hazard_layouts.cpp) ----
inline constexpr int kOrdinaryStageCode = 48;
// Runs layout HazardLayoutOrder[n], or layout n itself when direct; a number
// outside 0..47 runs nothing.
void RunHazardLayout(int n, bool direct);
// Runs one layout routine 0..47 (others do nothing).
void RunHazardLayoutRoutine(int layout);
// The most rows a layout may place, and whether the layout is a truck layout.
int GetHazardLayoutRowCap(int layout);
bool IsTruckLayout(int layout);

// ---- Fork plan (fork_plan.cpp) ----
void PlanFork(bool tutorialKinds);
bool ScheduleRouteEvents(float f);
int DrawForkSpawnKind();
void DeduplicateForkKinds();
bool CheckTripMilestone();
