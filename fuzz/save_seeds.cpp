#include "engine/app/screen_state_record.h"
#include "fuzz/save_seeds.h"

#include "fuzz/fuzz_common.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "driving/driving_screen.h"
#include "effects/projectiles.h"
#include "road/projectile_flight.h"
#include "engine/app/screen_state.h"
#include "engine/core/frame_timer.h"
#include "engine/edition.h"
#include "engine/game_interface.h"
#include "trip/game_state.h"
#include "trip/trip_state.h"
#include "engine/app/shell.h"
#include "engine/render/renderer.h"
#include "effects/effects.h"
#include "cars/cars.h"
#include "enemies/enemy_car.h"
#include "platform/gfx_test_window.h"
#include "engine/store/save_file.h"
#include "cars/car_objects.h"
#include "road_objects/global_objects.h"
#include "actors/passenger.h"
#include "road_objects/road_objects.h"
#include "screens/car_selection.h"
#include "road_objects/world_lists.h"
#include "engine/store/store_test_seams.h"

namespace {

// A new trip with the car the car selection shows, on the road as its entry
// leaves it.
void StartTripOnTheRoad() {
  StartTripWithShownCar();
  SwitchScreenNow(ScreenState::Driving, false);
  EnterDriving();
}

// Frames of the screen loop at 60 per second.
void PlayFrames(int n) {
  for (int i = 0; i < n; ++i) {
    SetFrameDelta(1.0f / 60.0f);
    UpdateScreens();
    DrawScreens();
  }
}



bool KeepSaved(std::vector<SaveSeed>& seeds, const char* name);

// Section k's fields as the game streams them now, alone: the stream with every
// other owner empty holds the header, the tags before it, its fields, then the
// tags after it. Streams into the save image.
bool SectionAlone(int k, std::vector<uint8_t>& fields) {
  StreamOnlySection(k);
  StreamSaveSections();
  const bool failed = HasSaveStreamFailed();
  StreamOnlySection(-1);
  if (failed) return false;
  uint32_t length;
  std::memcpy(&length, GetSaveImage() + 12, 4);
  const size_t from = 16 + 4 * static_cast<size_t>(k + 1);
  const size_t to = length - 4 * static_cast<size_t>(kSaveSectionCount - 1 - k);
  if (to < from) return false;
  fields.assign(GetSaveImage() + from, GetSaveImage() + to);
  return true;
}

bool Keep(std::vector<SaveSeed>& seeds, const char* name) {
  GiveUnnamedCrewTheLoadedPrefix();
  SaveGameNow();
  return KeepSaved(seeds, name);
}

// The trip saved just now, whole and cut into its sections.
bool KeepSaved(std::vector<SaveSeed>& seeds, const char* name) {
  SaveSeed seed;
  seed.name = name;
  seed.input = CurrentSaveAsFuzzInput();
  if (seed.input.empty()) return false;
  for (int k = 0; k < kSaveSectionCount; ++k)
    if (!SectionAlone(k, seed.sections[k])) return false;
  seeds.push_back(std::move(seed));
  return true;
}

}  // namespace

// A crew record whose name was never rolled has no name prefix; the save
// stores that as "none", which loads as the last of the five prefixes. Giving
// every saved record without one that prefix first makes each save load to the
// trip it holds: the cars' crews, the pilots of the gyrocopters on the road
// and the shop's passenger on offer. (The laboratory's subject is a named crew
// member, and an empty laboratory loads its record without a prefix.)
void GiveUnnamedCrewTheLoadedPrefix() {
  auto give = [](Passenger& member) {
    if (member.namePrefix == nullptr) member.namePrefix = NamePrefix[4];
  };
  for (int slot = 0; slot < 9; ++slot)
    for (Passenger& member : GetCarSlot(slot)->crew) give(member);
  for (int i = 0; i < GyroPool.used; ++i) give(GyroPool.items[i].pilot);
  give(ShopOfferedPassenger);
}

// Every road-object pool taken to its last record, each object placed by its
// class's own spawn ahead of the car, and both world lists filled as far as
// they go (the rest stay in their pools, as a running stage leaves them).
void FillEveryPool() {
  for (int i = 0; TakePoolRecord(JunkPool); ++i) {
    Junk& o = JunkPool.items[JunkPool.used - 1];
    o.SpawnRandom(0.2f + 0.0005f * static_cast<float>(i), -20.0f - 0.01f * static_cast<float>(i), 0, 0.0f, 0.0f);
    (i & 1 ? AppendToWorldListB : AppendToWorldListA)(&o);
  }
  for (int i = 0; TakePoolRecord(TruckPool); ++i) {
    TruckPool.items[TruckPool.used - 1].SpawnRandom(0.3f, -30.0f - 0.02f * static_cast<float>(i));
    AppendToWorldListA(&TruckPool.items[TruckPool.used - 1]);
  }
  for (int i = 0; TakePoolRecord(OilPool); ++i) {
    OilPool.items[OilPool.used - 1].Spawn(0.6f, -25.0f - 0.01f * static_cast<float>(i), i & 3);
    AppendToWorldListB(&OilPool.items[OilPool.used - 1]);
  }
  for (int i = 0; TakePoolRecord(PedestrianPool); ++i) {
    PedestrianPool.items[PedestrianPool.used - 1].Spawn(0.25f, -22.0f - 0.01f * static_cast<float>(i), i & 3, false);
    AppendToWorldListA(&PedestrianPool.items[PedestrianPool.used - 1]);
  }
  for (int i = 0; TakePoolRecord(PotHolePool); ++i) {
    PotHolePool.items[PotHolePool.used - 1].Spawn(0.45f, -26.0f - 0.01f * static_cast<float>(i), i & 3);
    AppendToWorldListB(&PotHolePool.items[PotHolePool.used - 1]);
  }
  for (int i = 0; TakePoolRecord(RpgPool); ++i) {
    RpgPool.items[RpgPool.used - 1].Spawn(0.15f, -24.0f - 0.01f * static_cast<float>(i), i & 3);
    AppendToWorldListA(&RpgPool.items[RpgPool.used - 1]);
  }
  for (int i = 0; TakePoolRecord(SuicideBomberPool); ++i) {
    SuicideBomberPool.items[SuicideBomberPool.used - 1].Spawn(0.7f, -23.0f - 0.01f * static_cast<float>(i),
                                                              1 + (i & 1), false);
    AppendToWorldListA(&SuicideBomberPool.items[SuicideBomberPool.used - 1]);
  }
  for (int i = 0; TakePoolRecord(MotoPool); ++i) {
    MotoPool.items[MotoPool.used - 1].Spawn(0.75f, -27.0f - 0.01f * static_cast<float>(i), i & 3, false);
    AppendToWorldListA(&MotoPool.items[MotoPool.used - 1]);
  }
  for (int i = 0; TakePoolRecord(GyroPool); ++i) {
    GyroPool.items[GyroPool.used - 1].Spawn(0.5f, -28.0f - 0.01f * static_cast<float>(i), i & 3, false);
    AppendToWorldListA(&GyroPool.items[GyroPool.used - 1]);
  }
  for (int i = 0; TakePoolRecord(MinePool); ++i) {
    MinePool.items[MinePool.used - 1].Spawn(0.55f, -29.0f - 0.01f * static_cast<float>(i), i & 1);
    AppendToWorldListB(&MinePool.items[MinePool.used - 1]);
  }
}

bool StartHeadlessRenderer() {
  if (IsRendererUsable()) return true;
  if (MainWindow == nullptr) MainWindow = plat::gfx::CreateTestWindow(kRenderTargetWidth, kRenderTargetHeight);
  if (MainWindow == nullptr) return false;
  InitRenderer();
  return IsRendererUsable();
}

std::vector<uint8_t> CurrentSaveAsFuzzInput() {
  const uint8_t* image = GetSaveImage();
  if (!image || !IsSavedGameValid()) return {};
  uint32_t length;
  std::memcpy(&length, image + 12, 4);
  if (length < 16 || length > kSaveImageSize - 64) return {};
  return std::vector<uint8_t>(image + 12, image + length + 64);
}

namespace {

// A saved file's stream cut into its sections' fields by walking the tags in
// order (each looked for from where the one before it ends). False when a tag
// is missing or the stream's length word does not fit the file.
bool SplitSavedStream(const std::vector<uint8_t>& file, std::vector<uint8_t> (&fields)[kSaveSectionCount]) {
  if (file.size() < 20) return false;
  uint32_t end;
  std::memcpy(&end, file.data() + 12, 4);
  if (end > file.size() || end < 16 + 4 * kSaveSectionCount) return false;
  size_t tagAt[kSaveSectionCount + 1];
  size_t from = 16;
  for (int k = 0; k < kSaveSectionCount; ++k) {
    const uint32_t tag = GetSaveSections()[k].tag;
    size_t at = from;
    for (uint32_t word = 0; at + 4 <= end; ++at) {
      std::memcpy(&word, file.data() + at, 4);
      if (word == tag) break;
    }
    if (at + 4 > end || (k == 0 && at != 16)) return false;
    tagAt[k] = at;
    from = at + 4;
  }
  tagAt[kSaveSectionCount] = end;
  for (int k = 0; k < kSaveSectionCount; ++k)
    fields[k].assign(file.begin() + static_cast<std::ptrdiff_t>(tagAt[k] + 4),
                     file.begin() + static_cast<std::ptrdiff_t>(tagAt[k + 1]));
  return true;
}

}  // namespace

bool KeepSaveFile(std::vector<SaveSeed>& seeds, const std::string& name, const std::vector<uint8_t>& file) {
  // Without a renderer the paint surfaces hold no pixels, and the sections that
  // end in them (the crew portraits at the end of GLB2, the cars' bodies that
  // make up CARS) stream only the fields before them; their lengths here are
  // what the game streams now, before the load.
  // (A save first: the stream's direction stays "loading" after a load.)
  constexpr int kGlb2 = kSaveSectionCount - 2, kCars = kSaveSectionCount - 1;
  std::vector<uint8_t> withoutPixels[2];
  SaveGameNow();
  if (!SectionAlone(kGlb2, withoutPixels[0]) || !SectionAlone(kCars, withoutPixels[1])) return false;

  // A loaded trip is kept as the game saves it again (Keep), which also turns
  // the stream's direction back to saving for the sections cut alone.
  bool kept = LoadSaveImageForTest(file.data(), file.size()) && Keep(seeds, name.c_str());
  std::vector<uint8_t> fields[kSaveSectionCount];
  if (!kept && SplitSavedStream(file, fields)) {
    // A trip the game saved with its renderer running: its surfaces' pixels cut
    // off, the rest of the trip kept.
    fields[kGlb2].resize(std::min(fields[kGlb2].size(), withoutPixels[0].size()));
    fields[kCars].resize(std::min(fields[kCars].size(), withoutPixels[1].size()));
    std::vector<uint8_t> stream(4, 0);
    for (int k = 0; k < kSaveSectionCount; ++k) {
      const uint32_t tag = GetSaveSections()[k].tag;
      const uint8_t* t = reinterpret_cast<const uint8_t*>(&tag);
      stream.insert(stream.end(), t, t + 4);
      stream.insert(stream.end(), fields[k].begin(), fields[k].end());
    }
    const uint32_t end = static_cast<uint32_t>(12 + stream.size());
    std::memcpy(stream.data(), &end, 4);
    kept = LoadSaveStreamForTest(stream.data(), stream.size()) && Keep(seeds, name.c_str());
  }
  ResetGameState();
  SetUpGameAtStartUp();
  ScreenStates.Reset();
  return kept;
}

void PlayLoadedTripAndStartOver(int frames) {
  EnterDriving();
  ClearPaused();
  PlayFrames(frames);
  ResetGameState();
  SetUpGameAtStartUp();
  ScreenStates.Reset();
}

std::vector<SaveSeed> MakeSaveSeeds() {
  std::vector<SaveSeed> seeds;
  StartTripOnTheRoad();
  PlayFrames(30);
  if (!Keep(seeds, "road_start")) return {};

  // The crew deck shuffled and partly drawn (section GLB2).
  CrewCharacterDeck::Shuffle();
  for (int i = 0; i < 5; ++i) CrewCharacterDeck::Draw();
  if (!Keep(seeds, "crew_deck_drawn")) return {};

  // The road in action: blood sprayed and splatted, dust, tyre tracks,
  // explosions, sparks and smoke, hit spots on the enemy car and the hits
  // painted into both cars' bodies, a few frames into their flight.
  for (int i = 0; i < 12; ++i) {
    const float x = 0.1f + 0.07f * static_cast<float>(i), y = 0.2f + 0.05f * static_cast<float>(i);
    SpawnBloodSplat(x, y);
    SpawnBloodBurstA(x, y, 0.1f, -0.2f);
    SpawnBloodBurstB(x, y, -0.1f, 0.1f);
    SpawnBloodBurstC(x, y, 0.0f, 0.3f);
    SpawnDust(x, y, 0.05f, 0.1f, i & 1);
    SpawnTyreTrack(x, y + 0.1f, i & 1);
    SpawnSparks(x, y);
    SpawnSmokePuff(x, y);
    SpawnExplosion(x, y, 0.0f, 0.1f);
    HitSpotList::Add(&EnnemyCars[i % 8]);
    PlayerCarObject.PaintBulletHoles(0.3f + 0.03f * static_cast<float>(i), 0.5f, (i & 1) != 0);
    EnnemyCars[0].PaintBloodHit(0.5f, 0.2f + 0.05f * static_cast<float>(i));
  }
  PlayerCarObject.PaintExplosionHit(0.5f, 0.5f);
  PlayerCarObject.PaintCrewHoles(0.4f, 0.6f);
  PlayFrames(4);
  if (!Keep(seeds, "road_action")) return {};

  // Shots in flight: a live projectile of every type with owners, crew shooters
  // and animation blocks (section BULT), then the animated spawners' own shots.
  for (int t = 0; t < kBulletTypeCount; ++t) {
    AI* owner = (t % 3) ? static_cast<AI*>(&EnnemyCars[t % 8]) : static_cast<AI*>(&PlayerCarObject);
    AI* shooter = (t & 1) ? static_cast<AI*>(&EnnemyCars[t % 8].crew[1]) : nullptr;
    SpawnBullet(0.2f + 0.015f * static_cast<float>(t), 0.5f, 0.1f, -0.3f, 0.2f, t & 1, owner, t,
                GetBulletTexture(t % kBulletTextureCount), shooter, 1.0f);
  }
  SpawnBulletType13(0.4f, 0.4f, 0.0f, 1.0f, 0.0f, 1, &EnnemyCars[0], &EnnemyCars[0].crew[1], 0);
  SpawnBulletType15(0.4f, 0.4f, 0.0f, 1.0f, 0.0f, 2, nullptr, nullptr);
  SpawnBulletType35(0.4f, 0.4f, 0.0f, 1.0f, 0.0f, 1, &EnnemyCars[0], &EnnemyCars[0].crew[2]);
  SpawnBulletType41(0.4f, 0.4f, 0.0f, 1.0f, 0.0f, 1, &EnnemyCars[0], &EnnemyCars[0].crew[3]);
  UpdateBullets(0.05f, 0.0f);
  if (!Keep(seeds, "shots_in_flight")) return {};

  // A full trip: every road-object pool full of objects placed by their own
  // spawns ahead of the car, and both world lists filled as far as they go
  // (section RGEN at its largest: the pools stream only the records a list
  // holds).
  FillEveryPool();
  if (!Keep(seeds, "full_trip")) return {};

  // Each stop that saves, quit from: the stop hands over to the road and the
  // save resumes the road. The next stop is requested from the road again.
  const int kStopsThatSave[] = {ScreenState::WsStop,          ScreenState::Shop,       ScreenState::SlotMachine,
                                ScreenState::RussianRoulette, ScreenState::Laboratory, ScreenState::SwStop};
  const char* kStopNames[] = {"stop_ws", "stop_shop", "stop_slot_machine", "stop_roulette", "stop_laboratory",
                              "stop_sw"};
  for (int i = 0; i < 6; ++i) {
    RequestScreen(kStopsThatSave[i]);
    for (int f = 0; f < 120 && GetScreenState() != kStopsThatSave[i]; ++f) PlayFrames(1);
    if (GetScreenState() != kStopsThatSave[i]) return {};
    PlayFrames(5);
    GiveUnnamedCrewTheLoadedPrefix();
    SaveTripOnQuit();
    if (!KeepSaved(seeds, kStopNames[i])) return {};
    // The road's resume, as the next frame would run it.
    PlayFrames(2);
  }
  return seeds;
}
