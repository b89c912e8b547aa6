// The trip's rules for the post-processing pass: the colour grade that follows the
// region and the trip's progress, and the shaking colour channels.
#include "engine/app/screen_state.h"
#include "engine/core/math_helpers.h"
#include "cars/victims_list.h"
#include "enemies/enemy_car.h"
#include "engine/game_interface.h"
#include "cars/cars.h"
#include "trip/trip_state.h"
#include "trip/car_model_traits.h"
#include "cars/car_slots.h"
#include "tuning/tuning.h"
#include "trip/car_models.h"

namespace {

constexpr float kFractionPerKm = 0.0015015015f;  // one 666th of the trip

int CurrentEnemyModel() {
  const EnemyCarRecord* car = GetCurrentEnemyCar();
  return car ? car->model : -1;
}

void GradeTriple(int k, float out[3]) {
  for (int c = 0; c < 3; ++c) out[c] = kColourGrade(3 * k + c);
}

}  // namespace

bool GetScreenColourGrade(int state, float grade[3]) {
  if (!IsRoadScreen(state) && state != ScreenState::VictimsList) return false;
  // Each region blends into the next over its fifth of the trip; the last bosses
  // (models 100-103) have their own grade.
  float p = 1.0f - static_cast<float>(GetKmLeft()) * kFractionPerKm;
  float from[3], to[3];
  bool blend = true;
  const int model = CurrentEnemyModel();
  if (CarModelTraitsOf(model).specialRun) {
    GradeTriple(5, from);
    GradeTriple(5, to);
  } else {
    const int r = GetRegion(1);
    if (r >= 0 && r <= 4) {
      GradeTriple(r, from);
      GradeTriple(r + 1, to);
      p -= 0.2f * static_cast<float>(r);
    } else {
      grade[0] = grade[1] = grade[2] = 1.0f;
      blend = false;
    }
  }
  if (blend) {
    float t = p < 0.0f ? 0.0f : (p > 0.2f ? 0.2f : p);
    t = 5.0f * t;
    for (int c = 0; c < 3; ++c) grade[c] = (1.0f - t) * from[c] + t * to[c];
  }
  // The picture flickers while the player's car is off the screen.
  if (IsPlayerOffscreen() && !IsStageOver()) {
    grade[0] *= 0.75f + 0.25f * Random01();
    grade[1] *= 0.75f + 0.125f * Random01();
    grade[2] *= 0.75f + 0.125f * Random01();
  }
  if (state == ScreenState::VictimsList) {
    if (GetEndingState() == ScreenState::MainMenu) {
      for (int c = 0; c < 3; ++c) grade[c] = kVictimsListGrade(c);
    } else {
      grade[0] = grade[1] = grade[2] = 1.0f;
    }
  }
  return true;
}

void ShakeRoadChromaOffset(int state, float tw, float th, float& x, float& y) {
  if (!IsRoadScreen(state)) return;
  if (IsPlayerOffscreen() && !IsStageOver()) {
    y = Random01() * 10.0f * th;
    x = Random01() * 20.0f * tw;
  }
  // The flagged model-31 boss shakes the channels hard while it runs. The wreck
  // test only reads the car: a drawing pass must not change its zones.
  if (CurrentEnemyModel() == kBrainGroupieModel && IsCurrentEnemyDriverFlagged() && !IsCarSlotWrecked(GetCurrentEnemyIndex())) {
    y = (Random01() - 0.5f) * 20.0f * th;
    x = (Random01() - 0.5f) * 80.0f * tw;
  }
}
