// The HUD's own work per frame, without a renderer (the draws return at once):
//   BM_HudOverlayDriving  a full crew, money rolling, a boss with its gauges and
//                         the encounter banner's crew line-up
//   BM_HudOverlaySigns    the fork: both signs fully in with their icons, names,
//                         kilometres and labels, and the hit test
// Run: ./bench_hud
#include <benchmark/benchmark.h>

#include "engine/core/frame_timer.h"
#include "trip/game_state.h"
#include "cars/car_objects.h"
#include "enemies/enemy_car.h"
#include "driving/hud_state.h"
#include "tuning/tuning.h"
#include "trip/encounter_state.h"
#include "trip/trip_state.h"

namespace {

// Static storage keeps these records alive after SetUpScene returns, since the picture tables hold
// plain pointers into this array.
TextureRecord g_records[800];

// The benchmark library may call a benchmark function several times while it settles on an
// iteration count, so this setup runs again on each call, outside the timed loop.
void SetUpScene() {
  ApplyBakedTuningValues();
  ResetGameState();
  int n = 0;
  auto next = [&]() {
    // The index wraps, so the 801st request would get record 0 again instead of running past the
    // array; slots may then share a record.
    TextureRecord* r = &g_records[n++ % 800];
    r->width = r->height = 64;
    r->scaledWidth = 0.05f;
    r->scaledHeight = 0.08f;
    return r;
  };
  HudTextureTables& t = HudPictures;
  for (auto& p : t.portraits) p = next();
  for (auto& p : t.digitsA) p = next();
  for (auto& p : t.digitsB) p = next();
  for (auto& p : t.hud) p = next();
  for (auto& p : t.classTiles) p = next();
  for (auto& p : t.icons) p = next();
  for (auto& p : t.hullGauge) p = next();
  for (auto& p : t.routeKindIcons) p = next();
  for (auto& p : t.routeSigns) p = next();
  for (auto& p : t.banner) p = next();
  SetFrameDelta(1.0f / 60.0f);
  PlayerCar& car = PlayerCarObject;
  car.hull.SetMaximum(100.0f);
  // Seats, crew and hull zones get stepped values: seat 0 has health 20 of 100 and zone 25, seat 3
  // has health 80 and zone 100.
  for (int s = 0; s < 4; ++s) {
    car.seat[s] = &car.crew[s];
    car.crew[s].active = 1;
    car.crew[s].character = 1 + s;
    car.crew[s].health = 20.0f + 20.0f * static_cast<float>(s);
    car.crew[s].maxHealth = 100.0f;
    car.crew[s].weapon = s;
    car.hull.SetZone(s, 25.0f * static_cast<float>(s + 1));
  }
  CurrentRun.money = 12345;
}

void BM_HudOverlayDriving(benchmark::State& state) {
  SetUpScene();
  EnnemyCar& boss = EnnemyCars[0];
  boss.model = 1;
  boss.hull.SetMaximum(300.0f);
  for (int s = 0; s < 4; ++s) {
    boss.seat[s] = &boss.crew[s];
    boss.crew[s].active = 1;
    boss.crew[s].health = 50.0f;
    boss.crew[s].character = 6;
  }
  CurrentRun.enemyCarCount = 1;
  for (auto _ : state) {
    // The flag, the banner and its clock are set again in each iteration, so that nothing an
    // earlier draw did to them carries over.
    CurrentRun.moneyChanged = 1;
    StartVersusBanner();
    VersusBanner.clock = 1.0f;
    boss.model = 1;
    DrawHudOverlay();
    boss.model = 27;
    DrawHudOverlay();
  }
  // Each iteration draws twice, once with model 1 and once with 27, so items per second counts
  // single draws while the reported time covers both.
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_HudOverlayDriving);

void BM_HudOverlaySigns(benchmark::State& state) {
  SetUpScene();
  CurrentTrip.stageOver = true;
  CurrentRun.stageEndTime = 3.0f;
  CurrentRun.enemyCarCount = 0;
  EncounterState& e = CurrentEncounter;
  e.forkStopFlags[0] = e.forkStopFlags[3] = 1;
  for (int i = 0; i < 4; ++i) e.leftForkSpawnKinds[i] = e.rightForkSpawnKinds[i] = 1 + i;
  MakePlaceNames(false);
  for (auto _ : state) {
    // Put back before each hit test and draw, so that each iteration starts from the same slide
    // value.
    RouteSigns.slide = 1.0f;
    HitTestRouteSigns();
    DrawHudOverlay();
  }
}
BENCHMARK(BM_HudOverlaySigns);

}  // namespace

BENCHMARK_MAIN();
