// The player car's frame update on the CPU: a crewed car driven left and right
// along the verge with the left mouse button held, so that every step of the
// update runs (driving, road edge, wheel dust, engine sound, crew aim and fire
// dispatch, damage effects). CPU time per update, in microseconds, for models 0,
// 64 (built-in guns) and 69.
//
// The five draw passes of the car (into sprite lists, no GPU) belong in this
// benchmark too; they join it once the car drawing is part of the build.
//
// Run: ./bench_player_car --benchmark_repetitions=5
#include <benchmark/benchmark.h>

#include "engine/assets/texture_table.h"
#include "trip/game_state.h"
#include "engine/input/input.h"
#include "cars/car_objects.h"
#include "tuning/tuning.h"

namespace {

void SetUpCar(PlayerCar& car, TextureRecord& picture, int model) {
  car.model = model;
  car.Initialise();
  car.SetHullHealth();
  car.widget.x = 0.5f;
  car.widget.y = 0.7f;
  car.widget.texture = &picture;
  car.looks.lookSurface = nullptr;
  car.looks.hitSurface = nullptr;
  car.looks.overlaySurface = nullptr;
  for (int s = 0; s < 4; ++s) {
    Passenger& m = car.crew[s];
    m.active = 1;
    m.dead = 0;
    m.health = m.maxHealth;
    m.character = s + 1;
    m.weapon = s == 0 ? kNoWeapon : 7;  // fast-firing gunners
    m.widget.texture = nullptr;
    car.seat[s] = &m;
  }
  car.UpdateHitLayout();
}

void PlayerCarUpdate(benchmark::State& state) {
  ResetGameState();
  TextureRecord picture{};
  picture.width = 16;
  picture.height = 32;
  picture.scaledWidth = 0.1f;
  picture.scaledHeight = 0.2f;
  PlayerCar& car = PlayerCarObject;
  SetUpCar(car, picture, static_cast<int>(state.range(0)));
  SetMouseButtonState(0, true);
  SetCursorPosition(0.5f, 0.1f);
  int frame = 0;
  for (auto _ : state) {
    // Sweep across the road every two seconds so both verges are scraped.
    const bool left = (frame / 120) % 2 == 0;
    SetKeyState('A', left);
    SetKeyState('D', !left);
    car.Update(1.0f / 60.0f);
    car.hull.SetAllZones(car.hull.Maximum());  // never wrecks
    ++frame;
  }
  car.widget.texture = nullptr;
  ClearInput();
}

}  // namespace

BENCHMARK(PlayerCarUpdate)->Arg(0)->Arg(64)->Arg(69)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  ApplyBakedTuningValues();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
