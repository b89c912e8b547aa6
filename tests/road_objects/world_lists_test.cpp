// World lists, pools, the stage reset and section RGEN.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/core/game_random.h"
#include "cars/cars.h"
#include "trip/game_state.h"
#include "cars/car_objects.h"
#include "road_objects/global_objects.h"
#include "road_objects/road_objects.h"
#include "tests/support/save_harness.h"
#include "trip/car_model_decks.h"
#include "trip/encounter_state.h"
#include "trip/shuffle_bags.h"
#include "trip/trip_state.h"
#include "cars/car_slots.h"
#include "road_objects/world_lists.h"
#include "engine/store/store_test_seams.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace world_lists_test {
namespace {

// Byte offsets of RGEN's rows.
namespace rgen {
// Offsets count from the first byte after the harness's header. A bag is streamed as its position
// followed by its ids, four bytes each, so the 64-id bag at offset 0 takes 4 + 4 * 64 = 260 bytes
// and the 150-id bag starts at 260.
constexpr size_t kBag150 = 4 + 4 * 64;
// The table's 256 four-byte entries end at 3208 + 1024 = 4232, where the left-hand spawn kinds
// begin.
constexpr size_t kRandomTable = 3208;
// The rows are packed without padding: single-byte flags sit between the integers, so later
// integers start at odd offsets such as 4295. A row that grows or moves shifts every offset after
// it. Each list is a count and 2048 indexes, 8196 bytes whatever its count, which puts list B at
// 12895 and the pools at 21091.
constexpr size_t kLeftKinds = 4232, kCurrentKinds = 4264, kReroll = 4280, kStopFlags = 4282, kReserved = 4290,
                 kChosenSide = 4292, kRouteEventsOff = 4293, kTruckWave = 4294, kLeftKm = 4295,
                 kSpecialMask = 4303, kSpecialCount = 4307, kKind16Limit = 4319, kLabLimit = 4327,
                 kForkCode = 4331, kRouteFlags = 4339, kRegionFlags = 4343, kBossBag = 4347, kEarlyBag = 4407,
                 kForcedModel = 4451, kForcedSpecial = 4455, kHazard = 4459, kBossMode = 4651, kRepeat = 4691,
                 kRoadLayout = 4695, kListA = 4699, kListB = kListA + 4 + 4 * 2048,
                 kPools = kListB + 4 + 4 * 2048;
}  // namespace rgen

// The count includes the image's header, so callers that want the size of the data alone subtract
// kHarnessDataStart.
uint32_t BytesUsed(const std::vector<uint8_t>& image) {
  uint32_t used;
  std::memcpy(&used, image.data() + 12, 4);
  return used;
}

// Gives each record of a pool a value that tells it from its neighbours, base plus index, so that
// a later check can name the record it came from: truck 7 holds 2007. The bases are 1000 apart and
// the pools hold 1024, so the values identify a record only within its own pool.
template <typename Pool>
void Fill(Pool& pool, float base) {
  pool.used = Pool::kCapacity;
  for (int i = 0; i < Pool::kCapacity; ++i) pool.items[i].hitPoints = base + static_cast<float>(i);
}

// Marks every pool full without entering anything in the world lists. The two are separate: a
// pool's count says which records are in use, and a list decides which of them are streamed.
void FillAll() {
  Fill(JunkPool, 1000);
  Fill(TruckPool, 2000);
  Fill(OilPool, 3000);
  Fill(PedestrianPool, 4000);
  Fill(PotHolePool, 5000);
  Fill(RpgPool, 6000);
  Fill(SuicideBomberPool, 7000);
  Fill(MotoPool, 8000);
  Fill(GyroPool, 9000);
  Fill(MinePool, 10000);
}

// A stage as a running game leaves it: every pool full, list A with three
// objects, list B full.
void FillStage() {
  // Seeded before the reset and the bag draws, so that whatever they take from the game's
  // generator repeats from run to run.
  GameSrand(42);
  ResetEncounterState();
  FillAll();
  // Clearing empties both lists but also sets the pools' counts to 0, hence the second fill. It
  // resets truckWave too, so the encounter values have to be set after this call.
  ClearWorldPools();
  FillAll();
  // The three objects come from different pools and include the first and last record of one, so
  // that the indexes and the skipping of unlisted records are both exercised.
  AppendToWorldListA(&PedestrianPool.items[0]);
  AppendToWorldListA(&TruckPool.items[7]);
  AppendToWorldListA(&MinePool.items[1023]);
  // Even entries take pot-holes and odd ones oil slicks, each record once: entry 0 is pot-hole 0
  // and entry 2047 is oil slick 1023. The cast gives both arms of the conditional the common type
  // AI*.
  for (int i = 0; i < kWorldListCapacity; ++i)
    AppendToWorldListB(i % 2 ? static_cast<AI*>(&OilPool.items[i / 2]) : &PotHolePool.items[i / 2]);
  // Leaves the bag's position at 37, which the layout and round-trip tests look for.
  for (int i = 0; i < 37; ++i) DrawAimPatternBag150();
  for (int i = 0; i < 5; ++i) DrawBossCarModel(GetPlayerCarModel());
  // From here on the values are chosen to differ from their neighbours and, where a row is an
  // array, to sit away from its first entry, so that a row read at the wrong offset shows.
  CurrentEncounter.randomTable[255] = 12345;
  CurrentEncounter.currentSpawnKinds[2] = 13;
  CurrentEncounter.forkStopFlags[5] = 1;
  CurrentEncounter.chosenForkSide = 1;
  CurrentEncounter.truckWave = 1;
  CurrentEncounter.leftForkKm = 42;
  // Bits 0 and 5. The count below has to equal the number of bits set here, or the load refuses
  // the state.
  CurrentEncounter.specialCarMask = 0x21;
  CurrentEncounter.specialCarCount = 2;  // models 44 and 49 used
  CurrentEncounter.forkEncounterCode[1] = 512;
  CurrentEncounter.routeFlags = 0x1 | 0x1000 | 0x10;
  CurrentEncounter.forcedSpecialCar = -1;
  CurrentEncounter.repeatCount = 2;
  SetRegionFlags(3);
  CurrentTrip.roadLayoutCode = 17;
}

// The bytes one record of the pool's class takes in the stream.
template <typename Pool>
size_t RecordBytes(SaveHarness& h, Pool& pool) {
  // The lambda below captures nothing, and a static variable is what it can reach without a
  // capture. Each pool type gets its own copy of this pointer.
  static Pool* target;
  // Assigned apart from the declaration, because a static's initialiser would run on the first
  // call only.
  target = &pool;
  const std::vector<uint8_t> image = h.Save([] { target->items[0].Save(); });
  // Record 0 stands for its whole class: the tests multiply this size by the number of listed
  // records, which holds as long as every record of a class streams at the same length.
  return BytesUsed(image) - kHarnessDataStart;
}

// Zeroes the marks that Fill leaves and keeps the pool's count. After a load, a value other than
// zero must then have come from the stream.
template <typename Pool>
void ClearRecords(Pool& pool) {
  for (auto& r : pool.items) r.hitPoints = 0;
}

// Needed beside ClearWorldPools, which leaves the records' contents alone. Without it the checks
// after a load would pass on values left over from before the save.
void ClearPoolRecords() {
  ClearRecords(JunkPool);
  ClearRecords(TruckPool);
  ClearRecords(OilPool);
  ClearRecords(PedestrianPool);
  ClearRecords(PotHolePool);
  ClearRecords(RpgPool);
  ClearRecords(SuicideBomberPool);
  ClearRecords(MotoPool);
  ClearRecords(GyroPool);
  ClearRecords(MinePool);
}

// Clearing is a matter of counts: lists and pools report nothing in use, while the records keep
// their contents until they are taken again.
TEST(WorldLists, ClearWorldPoolsKeepsTheRecords) {
  FillAll();
  AppendToWorldListA(&JunkPool.items[3]);
  AppendToWorldListB(&OilPool.items[3]);
  SetEnemyCarCount(5);
  SelectEnemyCar(3);
  CurrentEncounter.truckWave = 1;
  ClearWorldPools();
  EXPECT_EQ(GetWorldListACount(), 0);
  EXPECT_EQ(GetWorldListBCount(), 0);
  EXPECT_EQ(JunkPool.used, 0);
  EXPECT_EQ(MinePool.used, 0);
  EXPECT_EQ(GyroPool.used, 0);
  // The enemy car count returns to 1, not 0, and the selection to the first car, though 5 cars and
  // index 3 were set above.
  EXPECT_EQ(GetEnemyCarCount(), 1);
  EXPECT_EQ(GetCurrentEnemyIndex(), 0);
  EXPECT_EQ(CurrentEncounter.truckWave, 0);
  EXPECT_FLOAT_EQ(JunkPool.items[3].hitPoints, 1003.0f);
}

TEST(WorldLists, PoolsAndListsStopAtTheirCapacity) {
  ClearWorldPools();
  // Records are handed out in index order from 0, which is what lets a used count alone tell which
  // records are in use.
  for (int i = 0; i < 1024; ++i) ASSERT_EQ(TakePoolRecord(JunkPool), &JunkPool.items[i]);
  EXPECT_EQ(TakePoolRecord(JunkPool), nullptr) << "the 1025th Junk is not created";
  EXPECT_EQ(JunkPool.used, 1024);
  // Appending does not look for duplicates: each junk record goes in twice to reach 2048 entries,
  // and the five calls beyond that are dropped.
  for (int i = 0; i < kWorldListCapacity + 5; ++i) AppendToWorldListA(&JunkPool.items[i % 1024]);
  EXPECT_EQ(GetWorldListACount(), kWorldListCapacity);
  EXPECT_EQ(GetWorldListAItem(2047), &JunkPool.items[2047 % 1024]);
  // One past the last entry gives null rather than a stale pointer.
  EXPECT_EQ(GetWorldListAItem(2048), nullptr);
  JunkPool.used = -3;  // never hands out a record outside the pool
  EXPECT_EQ(TakePoolRecord(JunkPool), nullptr);
}

// Compares the stream with fixed offsets instead of loading it back, so it catches a change of row
// order or width that a round trip would miss, since saving and loading would both follow the
// change.
TEST(RgenSection, LayoutOfTheRows) {
  SaveHarness h;
  FillStage();
  const std::vector<uint8_t> image = h.Save(SerializeSpawnState);
  ASSERT_TRUE(h.LastSaveOk());
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, rgen::kBag150), 37);
  // The table's last entry, at 3208 + 1020 = 4228, just before the spawn kinds. Reading it checks
  // the table's length as well as its start.
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, rgen::kRandomTable + 4 * 255), 12345);
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, rgen::kCurrentKinds + 8), 13);
  EXPECT_EQ(SaveHarness::Read<uint8_t>(image, rgen::kStopFlags + 5), 1);
  EXPECT_EQ(SaveHarness::Read<uint8_t>(image, rgen::kChosenSide), 1);
  EXPECT_EQ(SaveHarness::Read<uint8_t>(image, rgen::kTruckWave), 1);
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, rgen::kLeftKm), 42);
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, rgen::kSpecialMask), 0x21);
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, rgen::kForkCode + 4), 512);
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, rgen::kRegionFlags), 3);
  // FillStage does not set the forced model itself, so 110 is the value it is left with. The
  // corruption test shows the load refusing 50, -1 and 111 in this row.
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, rgen::kForcedModel), 110);
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, rgen::kForcedSpecial), -1);
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, rgen::kHazard), HazardLayoutOrder[0]);
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, rgen::kRepeat), 2);
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, rgen::kRoadLayout), 17);
  // List A: three indexes, then 2045 times -1.
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, rgen::kListA), 3);
  // Lists are streamed as table indexes, not pointers. The count takes the first four bytes, so
  // entry 0 is at +4 and entry 2 at +12.
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, rgen::kListA + 4), PedestrianPool.items[0].tableIndex);
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, rgen::kListA + 12), MinePool.items[1023].tableIndex);
  // The unused tail is written out as -1, which keeps the rows after it at fixed offsets. The load
  // refuses any other value past the count.
  for (int i = 3; i < 2048; ++i) ASSERT_EQ(SaveHarness::Read<int32_t>(image, rgen::kListA + 4 + 4 * i), -1) << i;
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, rgen::kListB), 2048);
  // Each pool: its used count, then only the records a list holds, in the
  // pool's order. List A holds pedestrian 0, truck 7 and mine 1023; list B every
  // oil slick and every pot-hole.
  const size_t truck = RecordBytes(h, TruckPool), ped = RecordBytes(h, PedestrianPool), oil = RecordBytes(h, OilPool),
               hole = RecordBytes(h, PotHolePool), mine = RecordBytes(h, MinePool);
  // From the pools on, positions depend on which records are listed, so the offset is carried
  // along by hand, one pool at a time.
  size_t at = rgen::kPools;
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, at), 1024) << "junk: none listed";
  at += 4;
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, at), 1024) << "trucks";
  // A record begins with its table index, so the four bytes after the pool's count tell which
  // record was written.
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, at + 4), TruckPool.items[7].tableIndex) << "truck 7 alone";
  at += 4 + truck;
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, at), 1024) << "oil";
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, at + 4), OilPool.items[0].tableIndex);
  // The 1024 slicks follow each other without gaps, so the last one starts 1023 records after the
  // count.
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, at + 4 + 1023 * oil), OilPool.items[1023].tableIndex);
  at += 4 + 1024 * oil;
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, at), 1024) << "pedestrians";
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, at + 4), PedestrianPool.items[0].tableIndex);
  at += 4 + ped;
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, at), 1024) << "pot-holes";
  at += 4 + 1024 * hole;
  // A pool with no listed record still writes its four-byte count, and so the offset moves by 4
  // for each of the four.
  for (int pool = 0; pool < 4; ++pool, at += 4)
    EXPECT_EQ(SaveHarness::Read<int32_t>(image, at), 1024) << "RPG, bombers, motorbikes, gyrocopters: none listed";
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, at), 1024) << "mines";
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, at + 4), MinePool.items[1023].tableIndex) << "mine 1023 alone";
  at += 4 + mine;
  // With the header taken off, the size must equal the offset reached by walking the pools, which
  // rules out stray bytes at the end.
  const size_t bytes = BytesUsed(image) - kHarnessDataStart;
  EXPECT_EQ(bytes, at) << "nothing follows the last listed mine";
  std::printf("RGEN with every pool full and 2051 listed records: %zu bytes\n", bytes);
}

// The fullest RGEN: every pool full and both lists full of the largest records
// they take. It stays far below what every record of every pool took
// (2,175,627 bytes), which did not fit the base edition's image beside the car
// surfaces.
TEST(RgenSection, TheFullestListsStreamAtMostTheirOwnRecords) {
  SaveHarness h;
  FillStage();
  // Drops the lists that FillStage built but keeps the rest of its state. The fill after it is
  // needed because clearing also zeroes the pools' counts.
  ClearWorldPools();
  FillAll();
  struct Entry {
    AI* (*record)(int);
    size_t bytes;
  };
  const size_t moto = RecordBytes(h, MotoPool), gyro = RecordBytes(h, GyroPool), truck = RecordBytes(h, TruckPool),
               junk = RecordBytes(h, JunkPool), mine = RecordBytes(h, MinePool), oil = RecordBytes(h, OilPool);
  std::printf("record bytes: moto %zu gyro %zu truck %zu junk %zu mine %zu oil %zu pedestrian %zu rpg %zu bomber %zu "
              "pot-hole %zu\n",
              moto, gyro, truck, junk, mine, oil, RecordBytes(h, PedestrianPool), RecordBytes(h, RpgPool),
              RecordBytes(h, SuicideBomberPool), RecordBytes(h, PotHolePool));
  // Two records per list on each pass, so 1024 passes fill both lists exactly. In list A the
  // motorbikes take the even entries and the gyrocopters the odd ones.
  for (int i = 0; i < 1024; ++i) {
    AppendToWorldListA(&MotoPool.items[i]);
    AppendToWorldListA(&GyroPool.items[i]);
    AppendToWorldListB(&JunkPool.items[i]);
    AppendToWorldListB(&OilPool.items[i]);
  }
  AppendToWorldListA(&TruckPool.items[0]);  // dropped: list A is full
  ASSERT_EQ(GetWorldListACount(), kWorldListCapacity);
  ASSERT_EQ(GetWorldListBCount(), kWorldListCapacity);
  const std::vector<uint8_t> image = h.Save(SerializeSpawnState);
  ASSERT_TRUE(h.LastSaveOk());
  const size_t bytes = BytesUsed(image) - kHarnessDataStart;
  // Ten pool counts of four bytes and 1024 records from each of four pools. The truck that found
  // list A full must add nothing here, though its pool's count is still written.
  EXPECT_EQ(bytes, rgen::kPools + 10 * 4 + 1024 * (moto + gyro + junk + oil));
  // Gyrocopters and motorbikes are the largest records list A takes, junk and
  // oil slicks the largest of list B.
  for (size_t other : {truck, RecordBytes(h, PedestrianPool), RecordBytes(h, RpgPool), RecordBytes(h, SuicideBomberPool), mine})
    EXPECT_LE(other, moto);
  for (size_t other : {RecordBytes(h, PotHolePool), mine}) EXPECT_LE(other, oil);
  std::printf("RGEN with every pool and both lists full: %zu bytes\n", bytes);
  EXPECT_LT(bytes, 1200000u);
  // And it loads back: every listed record, each pool's count.
  ResetGameState();
  ClearWorldPools();
  ClearPoolRecords();
  // The same function writes and reads the section, so both directions share one order of rows.
  ASSERT_TRUE(h.Load(SerializeSpawnState, image));
  // No truck is listed, yet the count comes back, because it is streamed apart from the records.
  EXPECT_EQ(TruckPool.used, 1024);
  EXPECT_EQ(GetWorldListAItem(2047), &GyroPool.items[1023]);
  EXPECT_FLOAT_EQ(JunkPool.items[1023].hitPoints, 1000.0f + 1023.0f);
  EXPECT_FLOAT_EQ(OilPool.items[0].hitPoints, 3000.0f);
  EXPECT_FLOAT_EQ(GyroPool.items[512].hitPoints, 9000.0f + 512.0f);
  EXPECT_FLOAT_EQ(MinePool.items[0].hitPoints, 0.0f) << "no list holds the mines";
}

TEST(RgenSection, RoundTripWithFullPools) {
  SaveHarness h;
  FillStage();
  // Copied into vectors because the bag's ids are read through a pointer into live state, which
  // the reset below changes.
  const std::vector<int32_t> bag150(GetShuffleBag(kAimPatternBag150).ids, GetShuffleBag(kAimPatternBag150).ids + 150);
  const std::vector<int32_t> hazard(HazardLayoutOrder, HazardLayoutOrder + 48);
  const EncounterState saved = CurrentEncounter;
  const std::vector<uint8_t> image = h.Save(SerializeSpawnState);
  ASSERT_TRUE(h.LastSaveOk());
  ResetGameState();
  ClearWorldPools();
  ClearPoolRecords();
  ASSERT_TRUE(h.Load(SerializeSpawnState, image));
  EXPECT_EQ(std::vector<int32_t>(GetShuffleBag(kAimPatternBag150).ids, GetShuffleBag(kAimPatternBag150).ids + 150),
            bag150);
  EXPECT_EQ(*GetShuffleBag(kAimPatternBag150).position, 37);
  EXPECT_EQ(std::vector<int32_t>(HazardLayoutOrder, HazardLayoutOrder + 48), hazard);
  // Compares the whole struct, so a new field of EncounterState that is not streamed shows up here
  // once FillStage gives it a value other than the reset one.
  EXPECT_EQ(std::memcmp(&CurrentEncounter, &saved, sizeof saved), 0);
  EXPECT_EQ(GetRegionFlags(), 3);
  EXPECT_EQ(GetRoadLayoutCode(), 17);
  ASSERT_EQ(GetWorldListACount(), 3);
  EXPECT_EQ(GetWorldListAItem(1), &TruckPool.items[7]);
  EXPECT_EQ(GetWorldListAItem(2), &MinePool.items[1023]);
  EXPECT_EQ(GetWorldListAItem(3), nullptr);
  ASSERT_EQ(GetWorldListBCount(), 2048);
  // Entry 2047 is odd, so it is an oil slick, number 2047 / 2 = 1023.
  EXPECT_EQ(GetWorldListBItem(2047), &OilPool.items[1023]);
  EXPECT_EQ(JunkPool.used, 1024);
  EXPECT_EQ(MinePool.used, 1024);
  // The listed records come back; a record no list holds is not in the stream
  // and keeps what it had.
  EXPECT_FLOAT_EQ(MinePool.items[1023].hitPoints, 11023.0f);
  EXPECT_FLOAT_EQ(TruckPool.items[7].hitPoints, 2007.0f);
  EXPECT_FLOAT_EQ(OilPool.items[1023].hitPoints, 4023.0f);
  EXPECT_FLOAT_EQ(PotHolePool.items[512].hitPoints, 5512.0f);
  // The junk pool's count is 1024 again, but no list held this record, so it keeps the zero
  // written before the load.
  EXPECT_FLOAT_EQ(JunkPool.items[1023].hitPoints, 0.0f);
  EXPECT_FLOAT_EQ(MinePool.items[5].hitPoints, 0.0f);
  // The bags deal on from where they stood.
  const int next = GetShuffleBag(kAimPatternBag150).ids[37];
  // The 37 draws before the save took entries 0 to 36. The next draw must therefore return entry
  // 37 and not shuffle the bag anew.
  EXPECT_EQ(DrawAimPatternBag150(), next);
}

// Each case changes one value of a good image and expects the whole load to fail, then checks that
// the rejected load left counts and positions within range.
TEST(RgenSection, CorruptedValuesFailTheLoad) {
  SaveHarness h;
  FillStage();
  const std::vector<uint8_t> good = h.Save(SerializeSpawnState);
  ASSERT_TRUE(h.LastSaveOk());
  // These three are valid indexes of real objects. They are refused for the kind of object or for
  // the place they are written to, not for their range.
  const int32_t passenger = PlayerCarObject.crew[0].tableIndex;
  const int32_t oil = OilPool.items[0].tableIndex;
  const int32_t truck = TruckPool.items[0].tableIndex;
  // The second entry of the hazard order. Written over the first, it makes one layout appear twice
  // and another not at all, though every number stays in range.
  const int32_t entry1 = SaveHarness::Read<int32_t>(good, rgen::kHazard + 4);
  // The early special-car bag holds ten different models.
  const int32_t earlySecond = SaveHarness::Read<int32_t>(good, rgen::kEarlyBag + 8);
  // Needed to reach the oil pool's count, which lies after the junk count, the truck count and the
  // one listed truck. A count of 1000 there leaves slicks 1000 to 1023 listed but not in use;
  // likewise a truck count of 7 covers only trucks 0 to 6.
  const size_t truckBytes = RecordBytes(h, TruckPool);
  struct Case {
    const char* what;
    size_t at;
    // Must match the row's real width: four bytes written over a one-byte flag would also change
    // the rows beside it, and the load could then fail for another reason.
    int width;  // 1 or 4
    int64_t value;
  } const cases[] = {
      {"bag position -1", 0, 4, -1},
      {"bag position past the bag", 0, 4, 65},
      {"bag position hugely negative", rgen::kBag150, 4, INT32_MIN},
      {"foreign id in a bag", 4, 4, 99},
      {"negative id in a bag", rgen::kBag150 + 8, 4, -1},
      {"bag id 300", rgen::kBag150 + 8, 4, 300},
      {"bag id hugely large", rgen::kBag150 + 8, 4, INT32_MAX},
      {"an id twice in a bag, another missing", rgen::kEarlyBag + 4, 4, earlySecond},
      {"unknown spawn kind 7", rgen::kLeftKinds, 4, 7},
      {"negative spawn kind", rgen::kCurrentKinds + 12, 4, -1},
      {"re-roll flag 2", rgen::kReroll, 1, 2},
      {"stop flag 9", rgen::kStopFlags + 7, 1, 9},
      {"reserved byte set", rgen::kReserved, 1, 1},
      {"fork side 2", rgen::kChosenSide, 1, 2},
      {"route events off", rgen::kRouteEventsOff, 1, 1},
      {"truck wave 3", rgen::kTruckWave, 1, 3},
      {"fork km negative", rgen::kLeftKm, 4, -5},
      {"special car count 9", rgen::kSpecialCount, 4, 9},
      {"kind-16 limit 5", rgen::kKind16Limit, 4, 5},
      {"lab limit -1", rgen::kLabLimit, 4, -1},
      {"region flags past the route bits", rgen::kRegionFlags, 4, 0x200000},
      {"region flags negative", rgen::kRegionFlags, 4, -1},
      {"random table entry negative", rgen::kRandomTable + 4 * 7, 4, -1},
      {"random table entry past the generator", rgen::kRandomTable + 4 * 200, 4, kGameRandMax + 1},
      {"fork code 3", rgen::kForkCode, 4, 3},
      {"fork code negative", rgen::kForkCode + 4, 4, -8},
      {"fork code 4096", rgen::kForkCode + 4, 4, 4096},
      {"route flags past the schedule", rgen::kRouteFlags, 4, 0x200000},
      {"route flags negative", rgen::kRouteFlags, 4, -1},
      {"special cars not matching their mask", rgen::kSpecialCount, 4, 1},
      {"special cars past their limit", rgen::kSpecialMask, 4, 0xFF},
      {"kind-16 cars past their limit", rgen::kKind16Limit - 4, 4, 5},
      {"lab visits past their limit", rgen::kLabLimit - 4, 4, 4},
      {"lab visits negative", rgen::kLabLimit - 4, 4, -1},
      {"forced model without an encounter", rgen::kForcedModel, 4, 50},
      {"forced model -1", rgen::kForcedModel, 4, -1},
      {"repeat count 3", rgen::kRepeat, 4, 3},
      {"boss bag entry 44", rgen::kBossBag + 4, 4, 44},
      {"early bag position 11", rgen::kEarlyBag, 4, 11},
      {"forced model 111", rgen::kForcedModel, 4, 111},
      {"forced special car 8", rgen::kForcedSpecial, 4, 8},
      {"forced special car -2", rgen::kForcedSpecial, 4, -2},
      {"hazard order repeats a layout", rgen::kHazard, 4, entry1},
      {"hazard layout 48", rgen::kHazard + 40, 4, 48},
      {"boss-mode position -1", rgen::kBossMode, 4, -1},
      {"repeat count negative", rgen::kRepeat, 4, -1},
      {"road layout 49", rgen::kRoadLayout, 4, 49},
      {"list count 5000", rgen::kListA, 4, 5000},
      {"list count -1", rgen::kListA, 4, -1},
      {"null inside the count", rgen::kListA + 4, 4, -1},
      {"index past the table", rgen::kListA + 8, 4, 40000},
      {"a passenger in list A", rgen::kListA + 4, 4, passenger},
      {"an oil slick in list A", rgen::kListA + 4, 4, oil},
      {"a truck in list B", rgen::kListB + 4, 4, truck},
      {"an entry past the count", rgen::kListA + 4 + 4 * 10, 4, truck},
      {"pool used 1025", rgen::kPools, 4, 1025},
      {"pool used -1", rgen::kPools, 4, -1},
      {"a listed truck past its pool's count", rgen::kPools + 4, 4, 7},
      {"listed oil past its pool's count", rgen::kPools + 4 + 4 + truckBytes, 4, 1000},
      {"no trucks in use while one is listed", rgen::kPools + 4, 4, 0},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case, so that only one value is wrong at a time.
    std::vector<uint8_t> bad = good;
    if (c.width == 1) SaveHarness::Write<uint8_t>(bad, c.at, static_cast<uint8_t>(c.value));
    if (c.width == 4) SaveHarness::Write<int32_t>(bad, c.at, static_cast<int32_t>(c.value));
    // Keeps what a refused load left behind from reaching the next case.
    ResetGameState();
    EXPECT_FALSE(h.Load(SerializeSpawnState, bad)) << c.what;
    // Whatever failed, nothing left behind indexes out of range.
    EXPECT_GE(GetWorldListACount(), 0) << c.what;
    EXPECT_LE(GetWorldListACount(), kWorldListCapacity) << c.what;
    // Every entry within the count must name an object, even when the case put a null or a bad
    // index there.
    for (int i = 0; i < GetWorldListACount(); ++i) ASSERT_NE(GetWorldListAItem(i), nullptr) << c.what;
    EXPECT_GE(JunkPool.used, 0) << c.what;
    EXPECT_LE(JunkPool.used, 1024) << c.what;
    EXPECT_GE(*GetShuffleBag(kAimPatternBag64).position, 0) << c.what;
  }
  ResetGameState();
  // The untouched image still loads after all the refusals, so the failures came from the changed
  // values and none of them blocks a later good load.
  EXPECT_TRUE(h.Load(SerializeSpawnState, good));
}

// A full trip (every section, every road pool full) fits the save image.
TEST(SaveImage, AFullTripFits) {
  SaveHarness h;  // a private save folder
  FillStage();
  // The save data is returned to its starting state before it is set up, so that nothing from an
  // earlier test counts towards the size measured here.
  ResetSaveDataForTest();
  InitSaveData();
  StreamSaveSections();
  EXPECT_FALSE(HasSaveStreamFailed());
  uint32_t used;
  std::memcpy(&used, GetSaveImage() + 12, 4);
  std::printf("A full trip uses %u of %zu bytes\n", used, static_cast<size_t>(kSaveImageSize));
  // The count at byte 12 includes the image's header, so it is compared with the full image size.
  EXPECT_LE(used, kSaveImageSize);
  // A lower bound, so that a stream which wrote next to nothing cannot pass: the spawn section's
  // rows before its pools already take 21091 bytes.
  EXPECT_GT(used, rgen::kPools);
}

}  // namespace
}  // namespace world_lists_test
