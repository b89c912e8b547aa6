// The driving frame at capacity: the player's car and eight enemy cars on
// screen, both world lists full (2048 objects each, of which 512 on screen make
// the frame's world object list), and the frame's own lists. Three timings in
// one run:
//   BM_UpdateDriving     CPU time of one UpdateDriving (goal: at most 1 ms)
//   BM_BuildSpriteLists  the list building of one frame (road, world objects)
//   BM_DrawDriving       drawing those lists through the renderer, to a GPU
//                        sync point, on an offscreen window
//   BM_UpdateDrivingFullPool  one frame with all 512 projectile slots live
//                        (refilled between frames), so each half-step tests
//                        512 shots against 8 cars and the 512 world objects;
//                        reports the hit step's share of the frame
//   BM_UpdateDrivingFullEffects  one UpdateDriving with the effect, blood and
//                        dust pools full over the nine cars
//   BM_EnemyDrivers      the eight enemy drivers' steps alone (their patterns,
//                        and each one's lane check over the 512 world objects);
//                        their share of the frame is this over BM_UpdateDriving
// Run: SDL_VIDEODRIVER=offscreen GV_HEADLESS=1 ./bench_driving
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "effects/effects.h"
#include "effects/projectiles.h"
#include "engine/app/screen_state.h"
#include "engine/render/paint_surface.h"
#include "engine/app/shell.h"
#include "engine/assets/texture_table.h"
#include "engine/core/frame_timer.h"
#include "engine/core/game_random.h"
#include "driving/driving_frame.h"
#include "engine/game_interface.h"
#include "trip/game_state.h"
#include "engine/render/renderer.h"
#include "cars/car_objects.h"
#include "enemies/enemy_car.h"
#include "road_objects/global_objects.h"
#include "platform/gfx.h"
#include "platform/gfx_test_window.h"
#include "tests/support/screen_states.h"
#include "tuning/tuning.h"
#include "enemies/enemy_driver.h"
#include "cars/cars.h"
#include "engine/core/game_observer.h"
#include "driving/driving_screen.h"
#include "trip/trip_state.h"
#include "road_objects/world_lists.h"

namespace {

struct Picture {
  plat::Texture texture;
  TextureRecord record;
};

// Pictures of a given pixel size, one solid colour each.
Picture* MakePicture(int w, int h, uint32_t argb) {
  static std::vector<Picture*> keep;
  Picture* p = new Picture;
  p->texture.width = w;
  p->texture.height = h;
  p->texture.format = plat::PixelFormat::A8R8G8B8;
  p->texture.pixels.resize(static_cast<size_t>(w) * h * 4);
  for (size_t i = 0; i < static_cast<size_t>(w) * h; ++i) {
    p->texture.pixels[i * 4 + 0] = argb & 0xFF;
    p->texture.pixels[i * 4 + 1] = (argb >> 8) & 0xFF;
    p->texture.pixels[i * 4 + 2] = (argb >> 16) & 0xFF;
    p->texture.pixels[i * 4 + 3] = (argb >> 24) & 0xFF;
  }
  p->record.width = w;
  p->record.height = h;
  p->record.scaledWidth = static_cast<float>(w) / 1280.0f;
  p->record.scaledHeight = static_cast<float>(h) / 800.0f;
  p->record.texture = &p->texture;
  keep.push_back(p);
  return p;
}

bool g_sceneReady = false;
plat::WindowHandle g_window = nullptr;

float Unit() { return static_cast<float>(GameRand()) / static_cast<float>(kGameRandMax); }

template <typename Pool>
void FillPool(Pool& pool, TextureRecord* picture, bool ground) {
  for (auto& o : pool.items) {
    o.active = 1;
    o.dead = 0;
    o.widget.texture = picture;
    o.widget.x = 0.15f + 0.7f * Unit();
    // Half of them on screen, the rest further up the road.
    o.widget.y = (GameRand() & 1) ? Unit() - 0.5f : -2.0f - 3.0f * Unit();
    o.widget.FitBoxToTexture();
    if (ground)
      AppendToWorldListB(&o);
    else
      AppendToWorldListA(&o);
  }
}

void PlaceCars() {
  static Picture* car = MakePicture(80, 128, 0xFF3050C0u);
  CarTemplate* player = GetCarSlot(8);
  player->widget.texture = &car->record;
  player->widget.x = 0.5f;
  player->widget.y = 0.8f;
  for (int i = 0; i < 8; ++i) {
    EnnemyCar& e = EnnemyCars[i];
    e.model = 5;
    e.widget.texture = &car->record;
    e.widget.x = 0.2f + 0.6f * static_cast<float>(i % 4) / 3.0f;
    e.widget.y = 0.15f + 0.3f * static_cast<float>(i / 4);
    e.prevPosition[0] = e.widget.x;
    e.prevPosition[1] = e.widget.y;
    e.widget.FitBoxToTexture();
    // A living driver, and a pattern from each general group.
    static constexpr int kPatterns[8] = {0, 5, 12, 20, 28, 33, 41, 46};
    e.crew[0].active = 1;
    e.crew[0].dead = 0;
    e.crew[0].health = 100.0f;
    e.seat[0] = &e.crew[0];
    e.crewCount = 1;
    e.hull.SetMaximum(100.0f);
    e.hull.SetAllZones(100.0f);
    SetDrivePattern(&e.aiDriver, kPatterns[i]);
    CurrentRun.enemyArrived[i] = 1;
  }
  CurrentRun.enemyCarCount = 8;
  CurrentRun.versusBannerStarted = 1;
  CurrentTrip.roadScroll = 0.5f;
  CurrentRun.roadTilePhase = 0.5f;
  CurrentTrip.stageNumber = 5;
}

void SetUpScene() {
  if (g_sceneReady) return;
  ApplyBakedTuningValues();
  ResetGameState();
  GameSrand(18);
  Picture* road = MakePicture(256, 320, 0xFF505050u);
  road->record.scaledWidth = 1.0f;
  road->record.scaledHeight = 2.0f;
  for (auto& region : RoadTiles)
    for (TextureRecord*& t : region) t = &road->record;
  for (int i = 0; i < kDrivingTextureCount; ++i) DrivingTextures[i] = &road->record;
  Picture* small = MakePicture(24, 24, 0xFFC08030u);
  Picture* flat = MakePicture(40, 40, 0xFF202020u);
  FillPool(JunkPool, &small->record, false);
  FillPool(PedestrianPool, &small->record, false);
  FillPool(OilPool, &flat->record, true);
  FillPool(PotHolePool, &flat->record, true);
  PlaceCars();
  SetFrameDelta(1.0f / 60.0f);
  g_sceneReady = true;
}

void BM_UpdateDriving(benchmark::State& state) {
  SetUpScene();
  for (auto _ : state) {
    // The road stays where the scene put it, so every frame sees the same world.
    CurrentTrip.roadScroll = 0.5f;
    CurrentRun.roadTilePhase = 0.5f;
    CurrentTrip.stageOver = false;
    CurrentRun.stageTime = 10.0;
    UpdateDriving();
  }
  state.counters["world_objects"] = GetWorldObjectCount();
  state.counters["ground_sprites"] = GroundSpriteList.count;
  state.counters["mid_sprites"] = MidSpriteList.count;
}

void BM_EnemyDrivers(benchmark::State& state) {
  SetUpScene();
  CurrentTrip.roadScroll = 0.5f;
  ClearDrivingLists();
  BuildWorldObjectList();
  float x[8], y[8];
  for (int i = 0; i < 8; ++i) {
    x[i] = EnnemyCars[i].widget.x;
    y[i] = EnnemyCars[i].widget.y;
  }
  for (auto _ : state) {
    for (int i = 0; i < 8; ++i) {
      EnnemyCar& e = EnnemyCars[i];
      // Each run starts from the same place, so every frame does the same work.
      e.widget.x = x[i];
      e.widget.y = y[i];
      UpdateDriver(e.aiDriver, &e, 1.0f / 120.0f);
    }
    benchmark::DoNotOptimize(EnnemyCars[0].widget.x);
  }
  state.counters["world_objects"] = GetWorldObjectCount();
}

void BM_BuildSpriteLists(benchmark::State& state) {
  SetUpScene();
  for (auto _ : state) {
    CurrentTrip.roadScroll = 0.5f;
    CurrentRun.roadTilePhase = 0.5f;
    ClearDrivingLists();
    UpdateRoad(1.0f / 60.0f);
    BuildWorldObjectList();
    benchmark::DoNotOptimize(GetWorldObjectCount());
  }
  state.counters["world_objects"] = GetWorldObjectCount();
}

void BM_DrawDriving(benchmark::State& state) {
  SetUpScene();
  if (!g_window) {
    g_window = plat::gfx::CreateTestWindow(1280, 800);
    if (!g_window) {
      state.SkipWithError("no window");
      return;
    }
    MainWindow = g_window;
    NoVsync = 1;
    InitRenderer();
  }
  if (!RendererUsable) {
    state.SkipWithError("no renderer");
    return;
  }
  PutScreenState(ScreenState::Driving, ScreenState::Driving, 1.0f);
  CurrentTrip.roadScroll = 0.5f;
  CurrentRun.roadTilePhase = 0.5f;
  UpdateDriving();
  BeginFrame();
  DrawDriving();  // the first frame uploads the pictures
  plat::gfx::Finish();
  for (auto _ : state) {
    plat::gfx::Clear(0xFF000000u);
    DrawDriving();
    plat::gfx::Finish();
  }
  state.counters["sprites"] = RoadSpriteList.count + GroundSpriteList.count + MidSpriteList.count +
                              RoadTopSpriteList.count + TopSpriteList.count + 9;
}

// Where the time of one frame goes: a watcher of the game notes a clock reading
// at every step of the frame; the time from one step to the next is charged to
// the first.
struct StepCost {
  const char* step;
  double seconds;
};
std::vector<StepCost> g_costs;
const char* g_lastStep = nullptr;
std::chrono::steady_clock::time_point g_lastTime;

void ChargeStep(const char* step) {
  const auto now = std::chrono::steady_clock::now();
  if (g_lastStep) {
    const double d = std::chrono::duration<double>(now - g_lastTime).count();
    bool found = false;
    for (StepCost& c : g_costs)
      if (std::strcmp(c.step, g_lastStep) == 0) {
        c.seconds += d;
        found = true;
      }
    if (!found) g_costs.push_back({g_lastStep, d});
  }
  g_lastStep = step;
  g_lastTime = std::chrono::steady_clock::now();
}

struct StepTimer : GameObserver {
  void OnDrivingStep(const char* step) override { ChargeStep(step); }
};
StepTimer g_stepTimer;

void BM_UpdateDrivingSteps(benchmark::State& state) {
  SetUpScene();
  g_costs.clear();
  SetGameObserver(&g_stepTimer);
  int64_t frames = 0;
  for (auto _ : state) {
    CurrentTrip.roadScroll = 0.5f;
    CurrentRun.roadTilePhase = 0.5f;
    CurrentTrip.stageOver = false;
    CurrentRun.stageTime = 10.0;
    UpdateDriving();
    ChargeStep(nullptr);
    ++frames;
  }
  SetGameObserver(nullptr);
  std::sort(g_costs.begin(), g_costs.end(), [](const StepCost& a, const StepCost& b) { return a.seconds > b.seconds; });
  for (size_t i = 0; i < g_costs.size() && i < 8; ++i) {
    const double us = g_costs[i].seconds / static_cast<double>(frames) * 1e6;
    state.counters[std::string("us_") + g_costs[i].step] = us;
  }
}

// Fills every free projectile slot with a long-lived shell (type 24) at rest
// somewhere on the screen, owned by nobody, so it can hit every car and object.
void FillProjectiles() {
  static Picture* shell = MakePicture(8, 8, 0xFFFFFF40u);
  static bool textures = false;
  if (!textures) {
    TextureRecord* shots[kBulletTextureCount];
    for (TextureRecord*& t : shots) t = &shell->record;
    SetBulletTextures(shots, shots);
    textures = true;
  }
  for (int i = 0; i < kBulletPoolSize; ++i) {
    if (GetBulletSlot(i).IsLive()) continue;
    SpawnBullet(0.15f + 0.7f * Unit(), Unit() - CurrentTrip.roadScroll, 0.0f, 0.0f, 0.0f, 1, nullptr, 24,
                &shell->record, nullptr, 1.0f);
  }
}

void BM_UpdateDrivingFullPool(benchmark::State& state) {
  SetUpScene();
  g_costs.clear();
  SetGameObserver(&g_stepTimer);
  int64_t frames = 0;
  double total = 0.0;
  for (auto _ : state) {
    CurrentTrip.roadScroll = 0.5f;
    CurrentRun.roadTilePhase = 0.5f;
    CurrentTrip.stageOver = false;
    CurrentRun.stageTime = 10.0;
    // Cars keep their health so every frame tests the same hits.
    for (int i = 0; i < 9; ++i)
      GetCarSlot(i)->hull.SetAllZones(1e9f);
    FillProjectiles();
    const auto start = std::chrono::steady_clock::now();
    UpdateDriving();
    ChargeStep(nullptr);
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ++frames;
  }
  SetGameObserver(nullptr);
  double hits = 0.0, motion = 0.0;
  for (const StepCost& c : g_costs) {
    if (std::strcmp(c.step, "bullet hits") == 0) hits += c.seconds;
    if (std::strcmp(c.step, "bullets") == 0) motion += c.seconds;
  }
  const double n = static_cast<double>(std::max<int64_t>(frames, 1));
  state.counters["us_frame"] = total / n * 1e6;
  state.counters["us_bullet_hits"] = hits / n * 1e6;
  state.counters["us_bullet_motion"] = motion / n * 1e6;
  state.counters["hit_share_pct"] = total > 0.0 ? 100.0 * hits / total : 0.0;
  state.counters["live_shots"] = CountLiveBullets();
  ResetProjectiles();
}

// The same frame with the effect, blood and dust pools full over the nine cars:
// every spray and dust particle stains or scuffs the car it lies on in every
// frame (their clocks are held, so the pools stay full). Counters: the live
// records and the paint surfaces flagged for upload per frame.
std::vector<uint32_t> g_surfacePixels[9];

void GiveCarsSurfaces() {
  for (int slot = 0; slot < 9; ++slot) {
    CarTemplate* car = GetCarSlot(slot);
    PaintSurface* s = slot == 8 ? &VehicleSurfaces.playerHit : &VehicleSurfaces.enemyHit[slot];
    g_surfacePixels[slot].assign(80 * 128, 0xFFFFFFFFu);
    s->texture = car->widget.texture;
    s->pixels = g_surfacePixels[slot].data();
    s->pixelWidth = 80;
    s->pixelHeight = 128;
    car->looks.hitSurface = s;
  }
}

void FillEffectPools() {
  ResetEffectPools();
  for (int i = 0; i < kEffectPoolSize; ++i) {
    CarTemplate* car = GetCarSlot(i % 9);
    const float x = car->widget.x + (Unit() - 0.5f) * 0.05f;
    const float y = car->widget.y - CurrentTrip.roadScroll + (Unit() - 0.5f) * 0.12f;
    switch (i % 4) {
      case 0: SpawnSparks(x, y); break;
      case 1: SpawnExplosion(x, y, 0.0f, 0.0f); break;
      case 2: SpawnSmokePuff(x, y); break;
      default: SpawnMuzzleFlash2(car, 0.0f, 0.01f, 0.02f); break;
    }
  }
  for (int i = 0; i < kBloodPoolSize; ++i) {
    CarTemplate* car = GetCarSlot(i % 9);
    SpawnBloodSplat(Unit(), Unit() - CurrentTrip.roadScroll);
    SpawnBloodBurstA(car->widget.x + (Unit() - 0.5f) * 0.05f,
                     car->widget.y - CurrentTrip.roadScroll + (Unit() - 0.5f) * 0.12f, 0.0f, 0.0f);
  }
  for (int i = 0; i < kDustPoolSize; ++i) {
    CarTemplate* car = GetCarSlot(i % 9);
    SpawnDust(car->widget.x + (Unit() - 0.5f) * 0.05f,
              car->widget.y - CurrentTrip.roadScroll + (Unit() - 0.5f) * 0.12f, 0.0f, 0.0f, i & 1);
  }
  for (EffectParticle& e : Effects.items) e.animation.rate = 0.0f;
  for (AnimatedBloodSprite& b : AnimatedBlood) b.animation.rate = 0.0f;
  for (DustParticle& d : DustPool) {
    d.animation.rate = 0.0f;
    d.animation.clock = 1.0f;  // a later frame: it scuffs
  }
}

void BM_UpdateDrivingFullEffects(benchmark::State& state) {
  SetUpScene();
  GiveCarsSurfaces();
  CurrentTrip.roadScroll = 0.5f;
  FillEffectPools();
  int64_t frames = 0, uploads = 0;
  for (auto _ : state) {
    CurrentTrip.roadScroll = 0.5f;
    CurrentRun.roadTilePhase = 0.5f;
    CurrentTrip.stageOver = false;
    CurrentRun.stageTime = 10.0;
    for (int slot = 0; slot < 9; ++slot) GetCarSlot(slot)->looks.hitSurface->dirty = 0;
    UpdateDriving();
    for (int slot = 0; slot < 9; ++slot) uploads += GetCarSlot(slot)->looks.hitSurface->dirty ? 1 : 0;
    ++frames;
  }
  state.counters["effects"] = CountLiveEffects();
  state.counters["blood"] = CountLiveAnimatedBlood() + CountLiveBloodSplats();
  state.counters["dust"] = CountLiveDust();
  state.counters["uploads_per_frame"] = frames ? static_cast<double>(uploads) / static_cast<double>(frames) : 0.0;
  for (int slot = 0; slot < 9; ++slot) {
    PaintSurface* s = GetCarSlot(slot)->looks.hitSurface;
    s->pixels = nullptr;
    s->texture = nullptr;
    s->pixelWidth = s->pixelHeight = 0;
    GetCarSlot(slot)->looks.hitSurface = nullptr;
  }
  ResetEffectPools();
}

}  // namespace

BENCHMARK(BM_UpdateDrivingFullPool)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UpdateDrivingFullEffects)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UpdateDrivingSteps)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UpdateDriving)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EnemyDrivers)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildSpriteLists)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawDriving)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_MAIN();
