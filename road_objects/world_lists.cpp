// World lists, the stage reset of the pools, and section RGEN (the encounter
// state: bags, fork plan, director counters, both lists and the pools' records
// in use).
#include "road_objects/world_lists.h"

#include <algorithm>
#include <bit>
#include <bitset>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/game_random.h"
#include "engine/core/math_helpers.h"
#include "engine/core/state_records.h"
#include "engine/store/save_file.h"
#include "actors/ai.h"
#include "engine/assets/texture_table.h"
#include "cars/cars.h"
#include "road_objects/global_objects.h"
#include "effects/effects.h"
#include "road_objects/road_objects.h"
#include "trip/car_model_decks.h"
#include "trip/encounter_state.h"
#include "trip/shuffle_bags.h"
#include "trip/trip_state.h"

WorldList WorldListA;
WorldList WorldListB;

int GetWorldListACount() { return WorldListA.count; }
AI* GetWorldListAItem(uint32_t index) { return index < kWorldListCapacity ? WorldListA.items[index] : nullptr; }
int GetWorldListBCount() { return WorldListB.count; }
AI* GetWorldListBItem(uint32_t index) { return index < kWorldListCapacity ? WorldListB.items[index] : nullptr; }

namespace {
void Append(WorldList& list, AI* object) {
  if (list.count < 0 || list.count >= kWorldListCapacity) return;
  list.items[list.count++] = object;
}
}  // namespace

void AppendToWorldListA(AI* object) { Append(WorldListA, object); }
void AppendToWorldListB(AI* object) { Append(WorldListB, object); }

void ClearWorldPools() {
  WorldListA.count = 0;
  WorldListB.count = 0;
  JunkPool.used = 0;
  TruckPool.used = 0;
  OilPool.used = 0;
  PedestrianPool.used = 0;
  PotHolePool.used = 0;
  RpgPool.used = 0;
  SuicideBomberPool.used = 0;
  MotoPool.used = 0;
  GyroPool.used = 0;
  MinePool.used = 0;
  CurrentEncounter.truckWave = 0;
  SetEnemyCarCount(1);
  SetCurrentEnemyIndex(0);
}

namespace {
// Alternates the lane of SpawnMotoAhead.
struct MotoLane {
  uint8_t motoSideToggle = 0;
};
StateRecord<MotoLane> g_motoLane;
}  // namespace

void SpawnMotoAhead() {
  g_motoLane.motoSideToggle = !g_motoLane.motoSideToggle;
  const float x = g_motoLane.motoSideToggle ? 0.75f : 0.25f;
  Moto* moto = TakePoolRecord(MotoPool);
  if (!moto) return;
  moto->Spawn(x, -(GetRoadScroll() + 1.0f), GameRand() % 4, 0);
  AppendToWorldListA(moto);
}

void SpawnOilSlickAt(float x, float y) {
  Oil* oil = TakePoolRecord(OilPool);
  if (!oil) return;
  oil->Spawn(x, y, -1);
  AppendToWorldListB(oil);
}

void SpawnWreckDebris(float x, float y, AI* car) {
  const TextureRecord* t = car ? car->widget.texture : nullptr;
  const float w = t ? t->scaledWidth : 0.0f;
  const float h = t ? t->scaledHeight : 0.0f;
  for (int i = 0; i < 12; ++i) {
    if (Random01() > 0.33f) continue;
    const float r1 = Random01();
    const float r2 = Random01();
    const float r3 = Random01();
    const float r4 = Random01();
    Junk* piece = TakePoolRecord(JunkPool);
    if (!piece) continue;
    piece->SpawnWithLook(x + (r4 - 0.5f) * w * 0.66f, (y - GetRoadScroll()) + (r3 - 0.5f) * h * 0.66f, 18 + i,
                         (r2 - 0.5f) * 0.66f, (r1 - 0.5f) * 0.66f - 1.0f);
    AppendToWorldListB(piece);
    piece->widget.flags |= 0x10;  // kept by the world-object passes after the stage ends
  }
}

void SpawnExplosionAt(float x, float y) {
  PlayerCar::PayKillBonuses();
  for (int i = 0; i < 9; ++i) SpawnDebrisPart(x, y, i, false);
  for (int i = 0; i < 4; ++i) {
    if (!(Random01() < 0.5f)) continue;
    const float r1 = Random01();
    const float r2 = Random01();
    Junk* piece = TakePoolRecord(JunkPool);
    if (!piece) continue;
    piece->SpawnWithLook(x, y, 12 + i, r2 - 0.5f, r1 - 0.5f - 1.0f);
    AppendToWorldListA(piece);
  }
}

void SpawnMineAt(float x, float y, int variant) {
  Mine* mine = TakePoolRecord(MinePool);
  if (!mine) return;
  mine->Spawn(x, y, variant);
  AppendToWorldListB(mine);
}

void SpawnSuicideBomberAt(float x, float y) {
  const int runType = Random01() < 0.5f ? 1 : 2;
  SuicideBomber* bomber = TakePoolRecord(SuicideBomberPool);
  if (!bomber) return;
  bomber->Spawn(x, -y, runType, 0);
  AppendToWorldListA(bomber);
}

void ResetWorldLists() {
  g_motoLane.Reset();
  ClearWorldPools();
  std::fill(std::begin(WorldListA.items), std::end(WorldListA.items), nullptr);
  std::fill(std::begin(WorldListB.items), std::end(WorldListB.items), nullptr);
}

// ---- Section RGEN ----
namespace {

void Fail() { FailSaveStream(); }

void StreamRanged(int32_t& v, int32_t lo, int32_t hi) {
  SerializeValue(v);
  if (IsLoadingSave() && !HasSaveStreamFailed() && (v < lo || v > hi)) {
    v = lo;
    Fail();
  }
}

// A value just loaded that is not valid fails the load and is put back to a
// harmless one.
void CheckLoaded(int32_t& v, bool valid, int32_t fallback = 0) {
  if (IsLoadingSave() && !HasSaveStreamFailed() && !valid) {
    v = fallback;
    Fail();
  }
}

void StreamFlag(uint8_t& v, uint8_t hi = 1) {
  SerializeValue(v);
  if (IsLoadingSave() && !HasSaveStreamFailed() && v > hi) {
    v = 0;
    Fail();
  }
}

// True when `got` holds the ids of `want`, each as often, in any order. The
// bags' ids are small numbers: they are counted in a table on the stack, which
// costs no allocation and no sort on every load (a load refused at its last
// section runs this for every bag). Ids outside the table's range fall back to
// sorted copies.
bool IsSameMultiset(const int32_t* got, int32_t gotSize, const int32_t* want, int32_t wantSize) {
  if (gotSize != wantSize) return false;
  constexpr int32_t kCountedIds = 256;
  int32_t count[kCountedIds] = {};
  for (int32_t i = 0; i < wantSize; ++i) {
    const int32_t id = want[i];
    if (id < 0 || id >= kCountedIds) {
      std::vector<int32_t> a(got, got + gotSize), b(want, want + wantSize);
      std::sort(a.begin(), a.end());
      std::sort(b.begin(), b.end());
      return a == b;
    }
    ++count[id];
  }
  // Same sizes, and no id taken more often than `want` holds it: the same ids.
  for (int32_t i = 0; i < gotSize; ++i) {
    const int32_t id = got[i];
    if (id < 0 || id >= kCountedIds || --count[id] < 0) return false;
  }
  return true;
}

// A bag: its position (0..n, n meaning the pass is dealt out), then its n ids,
// which must be the bag's own multiset in some order.
void StreamBag(int bag) {
  const ShuffleBag b = GetShuffleBag(bag);
  StreamRanged(*b.position, 0, b.size);
  SerializeBytes(b.ids, 4 * b.size);
  if (!IsLoadingSave() || HasSaveStreamFailed()) return;
  const int32_t* initial;
  int32_t n;
  GetInitialBagContents(bag, &initial, &n);
  if (!IsSameMultiset(b.ids, b.size, initial, n)) Fail();
}

bool IsKnownSpawnKind(int32_t k) {
  switch (k) {
    case 0: case 1: case 2: case 3: case 4: case 5: case 6: case 8: case 9: case 12: case 13: case 14: case 15:
    case 16:
      return true;
    default:
      return false;
  }
}

void StreamSpawnKinds(int32_t (&kinds)[4]) {
  SerializeArray(kinds, 4);
  if (!IsLoadingSave() || HasSaveStreamFailed()) return;
  for (int32_t& k : kinds)
    if (!IsKnownSpawnKind(k)) {
      k = 0;
      Fail();
    }
}

// The object is one of the pool's records (its AI part at a record's place).
template <typename Pool>
bool InPool(const Pool& pool, const AI* object) {
  const uintptr_t first = reinterpret_cast<uintptr_t>(static_cast<const AI*>(&pool.items[0]));
  const uintptr_t at = reinterpret_cast<uintptr_t>(object);
  constexpr uintptr_t stride = sizeof(pool.items[0]);
  if (at < first) return false;
  const uintptr_t offset = at - first;
  return offset % stride == 0 && offset / stride < static_cast<uintptr_t>(Pool::kCapacity);
}

// The record's place in the pool, or -1 when the object is not one of its records.
template <typename Pool>
int RecordIndex(const Pool& pool, const AI* object) {
  if (!InPool(pool, object)) return -1;
  const uintptr_t first = reinterpret_cast<uintptr_t>(static_cast<const AI*>(&pool.items[0]));
  return static_cast<int>((reinterpret_cast<uintptr_t>(object) - first) / sizeof(pool.items[0]));
}

// The ten road-object pools, numbered in the order the stream holds them.
enum RoadPool : int {
  kJunkPool, kTruckPool, kOilPool, kPedestrianPool, kPotHolePool, kRpgPool, kSuicideBomberPool, kMotoPool,
  kGyroPool, kMinePool, kRoadPoolCount
};
constexpr int kRoadPoolCapacity = 1024;

// Which pool an object is a record of, and which record (pool -1: none).
struct PoolRecord {
  int pool = -1;
  int record = -1;
};

template <typename Pool>
bool FindRecordIn(const Pool& pool, int id, const AI* object, PoolRecord& found) {
  static_assert(Pool::kCapacity <= kRoadPoolCapacity);
  const int record = RecordIndex(pool, object);
  if (record < 0) return false;
  found = {id, record};
  return true;
}

PoolRecord FindPoolRecord(const AI* object) {
  PoolRecord found;
  FindRecordIn(JunkPool, kJunkPool, object, found) || FindRecordIn(TruckPool, kTruckPool, object, found) ||
      FindRecordIn(OilPool, kOilPool, object, found) ||
      FindRecordIn(PedestrianPool, kPedestrianPool, object, found) ||
      FindRecordIn(PotHolePool, kPotHolePool, object, found) || FindRecordIn(RpgPool, kRpgPool, object, found) ||
      FindRecordIn(SuicideBomberPool, kSuicideBomberPool, object, found) ||
      FindRecordIn(MotoPool, kMotoPool, object, found) || FindRecordIn(GyroPool, kGyroPool, object, found) ||
      FindRecordIn(MinePool, kMinePool, object, found);
  return found;
}

// The pools whose records may stand in each list.
constexpr uint32_t PoolBit(int pool) { return 1u << pool; }
constexpr uint32_t kListAPools = PoolBit(kPedestrianPool) | PoolBit(kRpgPool) | PoolBit(kSuicideBomberPool) |
                                 PoolBit(kJunkPool) | PoolBit(kTruckPool) | PoolBit(kMotoPool) |
                                 PoolBit(kGyroPool) | PoolBit(kMinePool);
constexpr uint32_t kListBPools = PoolBit(kOilPool) | PoolBit(kPotHolePool) | PoolBit(kMinePool) | PoolBit(kJunkPool);

// A list: its count, then always 2048 AiTable indexes (-1 past the count). On
// load every entry inside the count must name a record of a pool that the list
// holds (`pools`, a bit per pool); entries past it must be -1.
// The indexes go through the stream as one block of words; a load checks them
// in order and stops at the first it refuses.
void StreamList(WorldList& list, uint32_t pools) {
  StreamRanged(list.count, 0, kWorldListCapacity);
  const bool loading = IsLoadingSave();
  int32_t indexes[kWorldListCapacity];
  for (int i = 0; i < kWorldListCapacity; ++i)
    indexes[i] = !loading && i < list.count && list.items[i] ? list.items[i]->tableIndex : -1;
  SerializeArray(indexes, kWorldListCapacity);
  if (!loading) return;
  for (int i = 0; i < kWorldListCapacity && !HasSaveStreamFailed(); ++i) {
    const int32_t index = indexes[i];
    if (i >= list.count) {
      list.items[i] = nullptr;
      if (index != -1) Fail();
      continue;
    }
    AI* object = index >= 0 && index < AiTable::kCapacity ? AiTable::Lookup(index) : nullptr;
    const PoolRecord record = object ? FindPoolRecord(object) : PoolRecord{};
    if (record.pool < 0 || (pools & PoolBit(record.pool)) == 0) {
      list.items[i] = nullptr;
      Fail();
      continue;
    }
    list.items[i] = object;
  }
  if (HasSaveStreamFailed()) list.count = 0;
}

// The records each pool has in the two lists, found in one pass over them.
struct ListedRecords {
  std::bitset<kRoadPoolCapacity> records[kRoadPoolCount];
};

void FindListedRecords(ListedRecords& listed) {
  for (const WorldList* list : {&WorldListA, &WorldListB}) {
    for (int i = 0; i < list->count; ++i) {
      const PoolRecord record = FindPoolRecord(list->items[i]);
      if (record.pool >= 0) listed.records[record.pool].set(static_cast<size_t>(record.record));
    }
  }
}

// A pool: its used count, then the records in use, in the pool's order, each
// through its class's save operation. A record is in use when the pool has
// handed it out and a world list holds it: only those are updated, drawn and
// hit. A record handed out while its list was full is never seen by the world
// and is re-initialised when the next stage takes it, so it is left out, as are
// the free records past the count. Both directions find the listed records
// from the lists, which come before the pools in the stream, so the records
// need no index of their own. On load, a list entry that names a record past
// its pool's count fails the load: the stream holds no state for it.
// `listed` holds the records the lists name (FindListedRecords).
template <typename Pool>
void StreamPool(Pool& pool, const std::bitset<kRoadPoolCapacity>& listed) {
  StreamRanged(pool.used, 0, Pool::kCapacity);
  if (HasSaveStreamFailed()) return;
  const bool pastCount = (listed >> static_cast<size_t>(pool.used)).any();
  if (pastCount && IsLoadingSave()) {
    Fail();
    return;
  }
  for (int i = 0; i < pool.used; ++i) {
    if (!listed.test(static_cast<size_t>(i))) continue;
    if (HasSaveStreamFailed()) return;
    pool.items[i].Save();
  }
}

// Whether the order holds every hazard layout exactly once (a loaded save's
// order is checked before it is used).
bool IsHazardLayoutPermutation(const int32_t* order) {
  bool seen[kHazardLayoutCount] = {};
  for (int i = 0; i < kHazardLayoutCount; ++i) {
    if (order[i] < 0 || order[i] >= kHazardLayoutCount || seen[order[i]]) return false;
    seen[order[i]] = true;
  }
  return true;
}

}  // namespace

void SerializeSpawnState() {
  EncounterState& e = CurrentEncounter;
  if (IsLoadingSave()) ResetEncounterState();
  for (int bag = kAimPatternBag64; bag <= kDrivePatternBag12; ++bag) StreamBag(bag);
  SerializeArray(e.randomTable, 256);
  for (int32_t& v : e.randomTable) CheckLoaded(v, 0 <= v && v <= kGameRandMax);
  StreamSpawnKinds(e.leftForkSpawnKinds);
  StreamSpawnKinds(e.rightForkSpawnKinds);
  StreamSpawnKinds(e.currentSpawnKinds);
  for (uint8_t& f : e.forkRerollFlags) StreamFlag(f);
  for (uint8_t& f : e.forkStopFlags) StreamFlag(f);
  for (uint8_t& f : e.reserved) StreamFlag(f, 0);
  StreamFlag(e.chosenForkSide);
  StreamFlag(e.routeEventsOff, 0);
  StreamFlag(e.truckWave);
  StreamRanged(e.leftForkKm, 0, 100000);
  StreamRanged(e.rightForkKm, 0, 100000);
  StreamRanged(e.specialCarMask, 0, 0xFF);
  StreamRanged(e.specialCarCount, 0, 8);
  StreamRanged(e.specialCarLimit, 0, 8);
  StreamRanged(e.kind16Count, 0, 1 << 24);
  StreamRanged(e.kind16Limit, 0, 4);
  StreamRanged(e.labVisitCount, 0, 1 << 24);
  StreamRanged(e.labVisitLimit, 0, 3);
  // The director's counters never pass their trip limits.
  CheckLoaded(e.specialCarCount, e.specialCarCount <= e.specialCarLimit &&
                                     e.specialCarCount == std::popcount(static_cast<uint32_t>(e.specialCarMask)));
  CheckLoaded(e.kind16Count, e.kind16Count <= e.kind16Limit);
  CheckLoaded(e.labVisitCount, e.labVisitCount <= e.labVisitLimit);
  SerializeArray(e.forkEncounterCode, 2);
  for (int32_t& code : e.forkEncounterCode) CheckLoaded(code, IsKnownForkEncounterCode(code), 1);
  SerializeValue(e.routeFlags);
  CheckLoaded(e.routeFlags, (e.routeFlags & ~kRouteFlagsMask) == 0);
  // A boss encounter copies the route bits into the region bits.
  int32_t regionFlags = CurrentRun.regionFlags;
  SerializeValue(regionFlags);
  CheckLoaded(regionFlags, (regionFlags & ~kRouteFlagsMask) == 0);
  if (IsLoadingSave()) CurrentRun.regionFlags = regionFlags;
  StreamBag(kBossCarBag);
  StreamBag(kEarlySpecialCarBag);
  SerializeValue(e.forcedEncounterCarModel);
  CheckLoaded(e.forcedEncounterCarModel, IsDispatchedEncounterModel(e.forcedEncounterCarModel),
              kNoForcedEncounterCarModel);
  StreamRanged(e.forcedSpecialCar, -1, 7);
  SerializeArray(HazardLayoutOrder, kHazardLayoutCount);
  if (IsLoadingSave() && !HasSaveStreamFailed() && !IsHazardLayoutPermutation(HazardLayoutOrder)) {
    BuildHazardLayoutOrder();
    Fail();
  }
  StreamBag(kBossModeSequence);
  StreamRanged(e.repeatCount, 0, 2);
  int32_t layout = CurrentTrip.roadLayoutCode;
  StreamRanged(layout, 0, 48);
  if (IsLoadingSave()) CurrentTrip.roadLayoutCode = layout;
  StreamList(WorldListA, kListAPools);
  StreamList(WorldListB, kListBPools);
  ListedRecords listed;
  FindListedRecords(listed);
  StreamPool(JunkPool, listed.records[kJunkPool]);
  StreamPool(TruckPool, listed.records[kTruckPool]);
  StreamPool(OilPool, listed.records[kOilPool]);
  StreamPool(PedestrianPool, listed.records[kPedestrianPool]);
  StreamPool(PotHolePool, listed.records[kPotHolePool]);
  StreamPool(RpgPool, listed.records[kRpgPool]);
  StreamPool(SuicideBomberPool, listed.records[kSuicideBomberPool]);
  StreamPool(MotoPool, listed.records[kMotoPool]);
  StreamPool(GyroPool, listed.records[kGyroPool]);
  StreamPool(MinePool, listed.records[kMinePool]);
}

// The game's state reset runs this unit's reset with every other registered one.
namespace {
const bool kResetWorldListsRegistered = RegisterStateReset(&ResetWorldLists);
}  // namespace
