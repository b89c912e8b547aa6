// Minimal car behaviour routines: sounds, dust, damage effects, pushes, wrecks
// and road edges belong to the car-behaviour code not built yet. The pushes run
// their timed move (speed x time left x dt, the time falling by dt) so that a
// pushed car is not stuck with a running push; everything else does nothing.
#include "entities/car_template.h"

namespace {
void RunPush(CarTemplate* car, float* push, float dt) {
  if (push[0] <= 0.0f) return;
  car->widget.x += push[1] * push[0] * dt;
  car->widget.y += push[2] * push[0] * dt;
  push[0] -= dt;
}
}  // namespace

void CarTemplate::UpdateEngineSound() {}
void CarTemplate::UpdateCrewSounds() {}
void CarTemplate::SpawnWheelDust() {}
void CarTemplate::SpawnWheelPuffs() {}
void CarTemplate::UpdateDamageEffects(float) {}
void CarTemplate::DriftDriverless(float) {}
void CarTemplate::UpdateWreck(float) {}
void CarTemplate::ApplyPushA(float dt) { RunPush(this, pushA, dt); }
void CarTemplate::ApplyPushB(float dt) { RunPush(this, pushB, dt); }
void CarTemplate::ApplyPushC(float dt) { RunPush(this, pushC, dt); }
void CarTemplate::UpdateRoadEdge(float) {}
void CarTemplate::LeaveTyreTracks(int) {}
void CarTemplate::RollDamageEffects() {}
