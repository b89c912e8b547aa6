// Minimal trip save sections and the saved-trip load's calls into the driving
// subsystem. The kill statistics, run state and spawn state are not streamed yet
// (their sections hold only their tags); a fresh run, the driving music and the
// road rebuild have nothing to do until the driving screen is built.
#include "engine/imports/driving.h"

void SaveKillStats() {}
void SaveRunState() {}
void SerializeSpawnState() {}
void StartNewRun() {}
void StartDrivingMusic() {}
void UpdateRoad(float) {}
