// What the enemy drivers need from others that do not exist yet: the escort and
// reinforcement deployments of the encounter director, and the two flashes of
// pattern 56 from the effects. Until those units are built,
// ai/minimal_director_deployments.cpp and ai/minimal_driver_effects.cpp keep a
// recording version of each.
#pragma once

struct AI;

// ---- Encounter director ----
// Boss 63's escorts: car slot n (1..7) gets an escort car; the any-slot version
// takes the first free slot.
void DeployEscortCar(int slot);
void DeployEscortCarAnySlot();
// Boss 65: a car comes in ahead of the boss.
void DeployCarAhead();
// Boss 66's reinforcement calls; the argument is 0 at half health or more, else 1.
void CallReinforcementSlot1(int strength);
void CallReinforcementSlot2(int strength);

// ---- Effects ----
// Pattern 56's shock effect at a point in world coordinates, and its flash on a
// crew member.
void SpawnPatternFlashA(float x, float y);
void SpawnPatternFlashB(AI* member);

// What the recording deployments saw since the last reset (tests).
struct DeploymentLog {
  int escortCar[8] = {};  // DeployEscortCar calls by slot
  int escortAnySlot = 0;
  int carAhead = 0;
  int reinforcement1[2] = {};  // by strength
  int reinforcement2[2] = {};
};
const DeploymentLog& GetDeploymentLog();
void ResetDeploymentLog();
// Pattern flashes counted since the last reset (which: 0 A, 1 B).
int GetPatternFlashCount(int which);
void ResetPatternFlashCounts();
