// CPU time of the five car draw passes for one driving frame: the player's car
// and eight enemy cars of mixed models with full crews, mounts and debris, each
// pass over the enemy cars in slot order and then the player's car, the sprites
// collected into a list by a watcher of the game (the renderer is not running: no
// GPU work).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/assets/asset_directory_data.h"
#include "engine/assets/asset_pack.h"
#include "engine/assets/texture_table.h"
#include "engine/core/game_observer.h"
#include "engine/core/game_random.h"
#include "trip/game_state.h"
#include "cars/car_drawing.h"
#include "cars/car_objects.h"
#include "enemies/enemy_car.h"
#include "actors/passenger.h"
#include "trip/trip_state.h"
#include "cars/car_slots.h"
#include "cars/vehicle_texture_bank.h"
#include "engine/assets/assets_test_seams.h"

namespace {

// Setup happens once, outside the timed loop: game, texture and asset state are reset, textures
// are registered, and SetUpCar dresses nine cars. A ListSink then becomes the game observer, and
// each iteration empties it and draws the same cars again, so the work per frame stays comparable.
// The old observer and empty test tables are put back at the end.
int ScreenStateNow() { return 0; }
bool Usable() { return true; }

struct ListSink : GameObserver {
  std::vector<CarDrawCall> list;
  void OnCarSpriteDrawn(const Sprite& sprite, int kind, const void* mask, float scale, float width,
                        float height) override {
    // The observer hands the mask over as a const void pointer, while the list entry takes a
    // mutable TextureRecord, hence the two casts.
    list.push_back({sprite, static_cast<CarDrawKind>(kind),
                    const_cast<TextureRecord*>(static_cast<const TextureRecord*>(mask)), scale, width, height});
  }
};

// The car keeps pointers to these surfaces and to its own crew, so they must outlive the drawing.
// Only look may be null here without a check failing: the widget then has no texture.
void SetUpCar(CarTemplate& car, int model, float x, float y, PaintSurface* hit, PaintSurface* look,
              PaintSurface* overlay, PaintSurface* const wounds[4]) {
  car.model = model;
  car.widget.x = x;
  car.widget.y = y;
  car.looks.hitSurface = hit;
  car.looks.lookSurface = look;
  car.looks.overlaySurface = overlay;
  car.widget.texture = look ? look->texture : nullptr;
  car.SetHealth(100.0f, 100.0f);
  car.hull.SetZone(1, 60.0f);
  car.builtInWeapon = model == 17 ? 65 : kNoWeapon;
  for (int i = 0; i < 4; ++i) {
    Passenger& m = car.crew[i];
    m.active = 1;
    m.dead = 0;
    m.character = 1 + i;
    m.seatNumber = i;
    // Member 1 gets a weapon from 53 to 60 by model, e.g. model 13 gives 53 + 5 = 58; member 2
    // gets 65, the others 0.
    m.weapon = i == 1 ? 53 + (model % 8) : (i == 2 ? 65 : 0);
    m.widget.texture = GetCharacterSprite(0, m.character, &m);
    m.woundSurface = wounds[i];
    car.seat[i] = &m;
  }
  if (car.IsSmallCarModel()) {
    car.mounts.mountType[0] = 2;
    car.mounts.mountType[3] = 4;
    car.mounts.mountHealth[0] = car.mounts.mountHealth[3] = 70.0f;
  }
  for (int k = 0; k < 6; ++k) {
    // Pieces are spread along a diagonal, from (0, 0) for the first to (0.05, -0.05) for the last.
    car.looks.debris[k].part = k;
    car.looks.debris[k].x = 0.01f * k;
    car.looks.debris[k].y = -0.01f * k;
  }
  car.boost = model == 0;
}

void BM_FiveCarPassesPerFrame(benchmark::State& state) {
  ResetGameState();
  ResetTexturesForTest(ScreenStateNow, Usable);
  ResetAssetPackForTest();
  SetAssetDirectoryForTest(kAssetDirectoryTable, kAssetDirectoryRowCount, kAssetPictureRowCount);
  while (GetNextAssetRow() < 485) RegisterTexture("filler", 0, 0);
  // The filler entries have moved the next asset row up to 485, where these loads begin. They come
  // before SetUpCar, which reads look->texture and asks for character sprites.
  Passenger::LoadTextures();
  LoadVehicleTextures();
  // A fixed seed makes the random sequence repeat from run to run.
  GameSrand(1);
  const int models[8] = {1, 17, 7, 13, 58, 62, 98, 100};
  for (int s = 0; s < 8; ++s) {
    SelectEnemyCar(s);
    // Each enemy car owns four consecutive surfaces: slot 7 takes 28 to 31.
    PaintSurface* wounds[4] = {&CrewSurfaces.enemy[4 * s], &CrewSurfaces.enemy[4 * s + 1],
                               &CrewSurfaces.enemy[4 * s + 2], &CrewSurfaces.enemy[4 * s + 3]};
    // Overlay 0 belongs to the player's car, so enemy slots are shifted by one.
    SetUpCar(EnnemyCars[s], models[s], 0.2f + 0.08f * s, 0.3f + 0.05f * s, &VehicleSurfaces.enemyHit[s],
             &VehicleSurfaces.slotLooks[s], &VehicleSurfaces.overlays[1 + s], wounds);
  }
  PaintSurface* playerWounds[4] = {&CrewSurfaces.player[0], &CrewSurfaces.player[1], &CrewSurfaces.player[2],
                                   &CrewSurfaces.player[3]};
  SetUpCar(PlayerCarObject, 0, 0.5f, 0.7f, &VehicleSurfaces.playerHit, &VehicleSurfaces.looks[0],
           &VehicleSurfaces.overlays[0], playerWounds);
  ListSink sink;
  // Room is set aside up front so that growing the list does not count as drawing time.
  sink.list.reserve(1024);
  GameObserver* previous = ActiveGameObserver();
  SetGameObserver(&sink);
  CarTemplate* cars[9];
  for (int s = 0; s < 8; ++s) cars[s] = &EnnemyCars[s];
  cars[8] = &PlayerCarObject;
  size_t sprites = 0;
  for (auto _ : state) {
    // Clearing keeps the capacity, and makes the sprite count that of one frame.
    sink.list.clear();
    for (CarTemplate* car : cars) car->DrawCar();
    for (CarTemplate* car : cars) car->DrawCrew(-1);
    for (CarTemplate* car : cars) car->DrawOverlays();
    for (CarTemplate* car : cars) car->DrawTopLayer();
    sprites = sink.list.size();
    benchmark::DoNotOptimize(sink.list.data());
  }
  state.counters["sprites"] = static_cast<double>(sprites);
  // The sink is a local, so it must stop being the observer before this function returns.
  SetGameObserver(previous);
  ResetTexturesForTest(nullptr, nullptr);
  ResetAssetPackForTest();
}
BENCHMARK(BM_FiveCarPassesPerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
