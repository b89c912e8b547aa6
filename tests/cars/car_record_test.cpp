// The car record: construction values, the save stream with its four crew
// records, seat links and names, the load checks, and the model predicates.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <string>

#include "engine/render/paint_surface.h"
#include "cars/car_objects.h"
#include "enemies/enemy_car.h"
#include "actors/passenger.h"
#include "tests/support/save_harness.h"
#include "trip/tutorial_state.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace car_record_test {
namespace {

using namespace stream_offsets;

// The stream callback takes no arguments, so this pointer tells it which car to work on. Set it
// before each first h.Save or h.Load in a test, otherwise the callback works on the previous
// test's car, or on null when no test has set it yet.
CarTemplate* g_car = nullptr;
// The tests hand this one callback to both h.Save and h.Load, so the car's Save() runs in both
// directions: it writes the record in the first case and reads it back in the second.
void StreamCar() { g_car->Save(); }

// Sets values that the tests can tell apart in the stream, and leaves the other fields as the car
// had them. The cars are shared globals that keep their state between tests, which is why the
// tests here each take a car of their own.
void FillCar(CarTemplate& car) {
  car.model = 57;
  // A surface pointer goes into the stream as a number: this one is expected as 18, the hit
  // surface below as 32, and the null overlay as -1.
  car.looks.lookSurface = &VehicleSurfaces.slotLooks[3];
  car.looks.hitSurface = &VehicleSurfaces.enemyHit[2];
  car.looks.overlaySurface = nullptr;
  car.lookVariant = 2;
  car.hull.SetZone(1, 33.0f);
  car.builtInWeapon = 12;
  car.bossPhase = 3;
  car.mounts.mountType[5] = 8;
  car.mounts.mountLook[5] = 4;
  car.looks.debris[4].part = 8;
  car.looks.debris[4].hangTime = 12.0f;
  car.seats.seatModule[2] = 44;
  car.specialTarget[1] = 2;
  car.looks.drawScale = 1.25f;
  car.hull.zoneRect[2] = {0.1f, 0.2f, 0.3f, 0.4f};
  // The values depend on i, so a crew record read from the wrong place shows: record 2 gets
  // character 20, while record 3 gets character 21 and wound surface 11.
  for (int i = 0; i < 4; ++i) {
    car.crew[i].character = 18 + i;
    car.crew[i].weapon = i * 10;
    car.crew[i].woundSurface = &CrewSurfaces.enemy[8 + i];
    // A record without a prefix saves -1, which loads as the last prefix: a
    // rolled crew (every crew on the road) keeps its prefix through the trip.
    car.crew[i].namePrefix = NamePrefix[i];
  }
  car.crew[0].firstName = "Abigail";
  // Too long on purpose: a name slot has 64 bytes with the ending zero, so 63 of the 66 characters
  // survive and the last three are lost.
  car.crew[0].secondName = "Ravensworth-Hollingsbrooke-Fitzwilliam-Montgomery-Pemberton-Smythe";  // 66 characters
  // A null name can be saved, but the null itself is not kept: it loads as an empty string.
  car.crew[2].firstName = nullptr;
  car.crew[2].secondName = "Moss";
  // The driver's seat and seat 1 swapped their records.
  car.seat[0] = &car.crew[1];
  // Seats 2 and 3 are not assigned here. The check that link 3 reads 3 therefore relies on the car
  // still having crew[3] in its last seat.
  car.seat[1] = &car.crew[0];
}

// Saves, checks a few offsets, changes the live car, loads the image and saves again. The change
// in between matters: without it, a load that did nothing would pass as well.
TEST(CarSave, RoundTripsTheCarWithItsFourCrewByteForByte) {
  SaveHarness h;
  CarTemplate& car = EnnemyCars[2];
  g_car = &car;
  FillCar(car);
  const auto image = h.Save(StreamCar);
  ASSERT_TRUE(h.LastSaveOk());
  // Spot checks of the stream layout.
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, kAiTableIndex), car.tableIndex);
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, kCarModel), 57);
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, kCarLookSurface), 18);
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, kCarHitSurface), 32);
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, kCarOverlaySurface), -1);
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, kCarCrew + 2 * kPassengerSize + kPassengerCharacter), 20);
  // A seat link is the index of the crew record that the seat points to, not an address. The
  // swapped front seats give 1 and 0, and the link 12 bytes in belongs to seat 3.
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, kCarSeatLinks), 1);
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, kCarSeatLinks + 4), 0);
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, kCarSeatLinks + 12), 3);
  // A name longer than 63 characters is cut to 63 in its slot.
  const std::string lastName(reinterpret_cast<const char*>(image.data() + kHarnessDataStart + kCarFirstNames + 256));
  // The 256 added to the offset above skips four first-name slots of 64 bytes, which lands on the
  // second name of crew[0].
  EXPECT_EQ(lastName.size(), 63u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(image.data() + kHarnessDataStart + kCarFirstNames)), "Abigail");
  EXPECT_EQ(image[kHarnessDataStart + kCarSize], 0);  // nothing after the record

  // Another state, then the load brings the saved one back.
  car.model = 3;
  // Undoes the swap, so the seat checks after the load pass only if the links were really read
  // back.
  car.seat[0] = &car.crew[0];
  car.seat[1] = &car.crew[1];
  car.looks.lookSurface = nullptr;
  car.crew[3].character = 1;
  ASSERT_TRUE(h.Load(StreamCar, image));
  EXPECT_EQ(car.model, 57);
  EXPECT_EQ(car.looks.lookSurface, &VehicleSurfaces.slotLooks[3]);
  EXPECT_EQ(car.looks.hitSurface, &VehicleSurfaces.enemyHit[2]);
  EXPECT_EQ(car.looks.overlaySurface, nullptr);
  EXPECT_EQ(car.seat[0], &car.crew[1]);
  EXPECT_EQ(car.seat[1], &car.crew[0]);
  EXPECT_EQ(car.crew[3].character, 21);
  EXPECT_EQ(car.crew[3].woundSurface, &CrewSurfaces.enemy[11]);
  // The names now live in the car's own blocks.
  EXPECT_EQ(car.crew[0].firstName, car.seats.crewFirstName[0]);
  EXPECT_STREQ(car.crew[0].firstName, "Abigail");
  EXPECT_EQ(std::strlen(car.crew[0].secondName), 63u);
  // This name was null when saved. Code that runs after a load sees an empty string here, so a
  // null test no longer tells that the name is missing.
  EXPECT_STREQ(car.crew[2].firstName, "");
  EXPECT_STREQ(car.crew[2].secondName, "Moss");
  // The second save reads the names from the car's own blocks, already cut to 63 characters, and
  // must still give the same bytes. FirstDifference returns -1 when the two images match.
  EXPECT_EQ(FirstDifference(h.Save(StreamCar), image), -1);
}

// Breaks one value of a good image at a time. A refused load must return false and also leave the
// car as it was, so the values have to be checked before any of them is applied.
TEST(CarSave, BadValuesFailTheLoadWithNothingApplied) {
  SaveHarness h;
  CarTemplate& car = EnnemyCars[5];
  g_car = &car;
  FillCar(car);
  const auto good = h.Save(StreamCar);
  ASSERT_TRUE(h.LastSaveOk());
  // Start of the second crew record. Aiming at crew[1] shows that the checks reach past the first
  // record.
  const size_t crew1 = kCarCrew + kPassengerSize;
  // Fields without an offset constant are reached from a named neighbour. For example,
  // kCarZoneHealth - 16 is 205 - 16 = 189, the row of the driver swap timer in kStreamedFields. If
  // fields move in the stream, these sums have to be worked out again.
  struct Corruption {
    const char* what;
    // Counted from the start of the car record. The harness's Read and Write take such offsets as
    // they are, while direct access through image.data() has to add kHarnessDataStart.
    size_t at;
    int32_t value;
    // When set, a float NaN is written and value is ignored.
    bool isFloatNan;
  } cases[] = {
      {"car table index", kAiTableIndex, 7, false},
      {"car kind", kAiKind, kEntityPlayerCar, false},
      {"model 110", kCarModel, 110, false},
      {"model -1", kCarModel, -1, false},
      {"side 2", kCarSide, 2, false},
      {"look surface past the registry", kCarLookSurface, 83, false},
      {"hit surface -2", kCarHitSurface, -2, false},
      {"overlay surface huge", kCarOverlaySurface, 1 << 20, false},
      {"look variant 3", kCarLookVariant, 3, false},
      {"zone look 5", kCarZoneLook + 8, 5, false},
      {"built-in weapon 69", kCarBuiltInWeapon, 69, false},
      {"negative built-in weapon", kCarBuiltInWeapon, -1, false},
      {"boss phase 6", kCarBossPhase, 6, false},
      {"mount look -2", kCarMountLook + 4, -2, false},
      {"mount type 9", kCarMountType, 9, false},
      {"seat link 4", kCarSeatLinks + 8, 4, false},
      {"seat link -1", kCarSeatLinks, -1, false},
      {"debris part 9", kCarDebris + 32 * 3 + 8, 9, false},
      {"debris part -2", kCarDebris + 8, -2, false},
      {"seat module 45", kCarSeatModule + 4, 45, false},
      {"special target 4", kCarSpecialTarget + 4, 4, false},
      {"crew character 37", crew1 + kPassengerCharacter, 37, false},
      {"crew weapon -1", crew1 + kPassengerWeapon, -1, false},
      {"crew identity of a car", crew1 + kAiTableIndex, 1, false},
      {"crew wound surface", crew1 + kPassengerWoundSurface, 500, false},
      {"crew frame table", crew1 + kPassengerClocks + 3 * kClockSize + 16, 4, false},
      {"NaN zone health", kCarZoneHealth + 4, 0, true},
      {"NaN maximum zone health", kCarMaxZoneHealth, 0, true},
      // Each float of the four-float runs is checked on its own.
      {"NaN driver swap timer", kCarZoneHealth - 16, 0, true},
      {"NaN weapon jam timer", kCarZoneHealth - 12, 0, true},
      {"NaN fire timer", kCarZoneHealth - 8, 0, true},
      {"NaN oil drip timer", kCarZoneHealth - 4, 0, true},
      {"NaN quarter zone health", kCarMaxZoneHealth + 4, 0, true},
      {"NaN maximum armour", kCarMaxZoneHealth + 8, 0, true},
      {"NaN armour", kCarMaxZoneHealth + 12, 0, true},
      {"NaN speed factor", kCarMountType + 8 + 36, 0, true},
      {"NaN drift angle", kCarMountType + 8 + 40, 0, true},
      {"NaN set-up factor", kCarMountType + 8 + 44, 0, true},
      {"NaN edge timer", kCarSeatLinks + 16 + 128, 0, true},
      {"NaN edge side", kCarSeatLinks + 16 + 132, 0, true},
      {"NaN model-98 timer", kCarSpecialTarget + 24, 0, true},
      {"NaN draw timer", kCarSpecialTarget + 28, 0, true},
      {"NaN draw level", kCarSpecialTarget + 32, 0, true},
      {"NaN crew health", crew1 + kPassengerHealth, 0, true},
  };
  for (const Corruption& c : cases) {
    // A fresh copy for each case keeps the earlier corruptions out, so a refusal can only come
    // from the value under test.
    auto bad = good;
    if (c.isFloatNan)
      SaveHarness::Write<float>(bad, c.at, std::nanf(""));
    else
      SaveHarness::Write<int32_t>(bad, c.at, c.value);
    // The good image holds model 57. Giving the live car another model makes a partly applied load
    // visible, since it would bring 57 back.
    car.model = 9;
    car.seat[2] = &car.crew[3];
    // Taken after the changes above and before the load, so it is exactly the state that the
    // refused load must leave behind.
    const auto stateBefore = h.Save(StreamCar);
    EXPECT_FALSE(h.Load(StreamCar, bad)) << c.what;
    EXPECT_EQ(FirstDifference(h.Save(StreamCar), stateBefore), -1) << c.what;
  }
}

// A name with no ending zero does not fail the load, unlike the bad numbers above: it is cut to 63
// characters.
TEST(CarSave, NamesAlwaysEndInsideTheirSlots) {
  SaveHarness h;
  CarTemplate& car = EnnemyCars[6];
  g_car = &car;
  FillCar(car);
  auto image = h.Save(StreamCar);
  // 512 bytes are both name blocks, two times four slots of 64, so no slot has a zero left. If the
  // load did not end each name itself, strlen would run on into the next slot.
  std::memset(image.data() + kHarnessDataStart + kCarFirstNames, 'Z', 512);
  ASSERT_TRUE(h.Load(StreamCar, image));
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(std::strlen(car.crew[i].firstName), 63u);
    EXPECT_EQ(std::strlen(car.crew[i].secondName), 63u);
  }
}

// Where each streamed field of the car record sits, in stream order. The rows
// tile the record from the end of the AI part to its last byte, so a field that
// moves, grows or changes its place in the stream breaks the table.
struct StreamedField {
  // The key for FieldNamed. For plain fields it is the member path as written in the table, such
  // as "seats.seatModule".
  const char* name;
  size_t at;
  size_t bytes;
  void* (*of)(CarTemplate&);  // null: a field the save computes (checked apart)
};
// The hull's values are the hull's own to write: their rows fill a staged copy,
// which the car's hull then takes through its restore.
struct StagedHull {
  float zones[4];
  // Kept in stream order, with the maximum armour before the armour. The hull's Restore takes
  // these two the other way round.
  float maximum, quarter, maxArmour, armour;
} g_stagedHull;
// The size is written by hand and not taken from the member, so the table states the expected
// layout instead of following the struct. The lambda captures nothing, which lets it convert to
// the plain function pointer in StreamedField.
#define GV_FIELD(member, at, bytes) {#member, at, bytes, [](CarTemplate& c) -> void* { return &c.member; }}
#define GV_HULL(name, staged, at, bytes) {name, at, bytes, [](CarTemplate&) -> void* { return &g_stagedHull.staged; }}
#define GV_COMPUTED(name, at, bytes) {name, at, bytes, nullptr}
// The stream has no padding: the eight single bytes at 181 to 188 are followed directly by a
// four-byte timer at 189. A new field needs its own row, and the offsets of all later rows move up
// by its size.
const StreamedField kStreamedFields[] = {
    GV_FIELD(stats, 93, 16),
    GV_FIELD(prevPosition, 109, 8),
    GV_FIELD(jitter, 117, 8),
    GV_FIELD(reserved, 125, 32),
    GV_FIELD(side, 157, 4),
    GV_FIELD(model, 161, 4),
    GV_COMPUTED("lookSurface", 165, 4),
    GV_COMPUTED("hitSurface", 169, 4),
    GV_COMPUTED("overlaySurface", 173, 4),
    GV_FIELD(lookVariant, 177, 4),
    GV_FIELD(sideFlag, 181, 1),
    GV_FIELD(boost, 182, 1),
    GV_FIELD(oilDripping, 183, 1),
    GV_FIELD(wreckExploded, 184, 1),
    GV_FIELD(seats.crewDiesWithWreck, 185, 1),
    GV_FIELD(touching, 186, 1),
    GV_FIELD(specialActive, 187, 1),
    GV_FIELD(spareByte, 188, 1),
    GV_FIELD(seats.driverSwapTimer, 189, 4),
    GV_FIELD(weaponJamTimer, 193, 4),
    GV_FIELD(fireTimer, 197, 4),
    GV_FIELD(oilDripTimer, 201, 4),
    GV_HULL("hull.zoneHealth", zones, 205, 16),
    GV_FIELD(looks.smokePoint, 221, 64),
    GV_HULL("hull.maxZoneHealth", maximum, 285, 4),
    GV_HULL("hull.quarterZoneHealth", quarter, 289, 4),
    GV_HULL("hull.maxArmour", maxArmour, 293, 4),
    GV_HULL("hull.armour", armour, 297, 4),
    GV_FIELD(looks.zoneLook, 301, 16),
    GV_FIELD(builtInWeapon, 317, 4),
    GV_FIELD(bossPhase, 321, 4),
    GV_FIELD(mounts.mountHealth, 325, 32),
    GV_FIELD(mounts.mountLook, 357, 32),
    GV_FIELD(mounts.mountType, 389, 8),
    GV_FIELD(pushA, 397, 12),
    GV_FIELD(pushB, 409, 12),
    GV_FIELD(pushC, 421, 12),
    GV_FIELD(speedFactor, 433, 4),
    GV_FIELD(driftAngle, 437, 4),
    GV_FIELD(setupFactor, 441, 4),
    GV_FIELD(meleeShove, 445, 8),
    GV_FIELD(looks.drawScale, 453, 4),
    GV_COMPUTED("crew", 457, 4 * kPassengerSize),
    GV_COMPUTED("seat links", 1929, 16),
    GV_FIELD(hull.zoneRect, 1945, 64),
    GV_FIELD(seats.seatRect, 2009, 64),
    GV_FIELD(edgeTimer, 2073, 4),
    GV_FIELD(edgeSide, 2077, 4),
    GV_FIELD(looks.debris, 2081, 640),
    GV_FIELD(seats.seatModule, 2721, 16),
    GV_FIELD(seats.seatModuleTimer, 2737, 16),
    GV_FIELD(specialTarget, 2753, 8),
    GV_FIELD(specialState, 2761, 16),
    GV_FIELD(model98Timer, 2777, 4),
    GV_FIELD(looks.drawTimer, 2781, 4),
    GV_FIELD(looks.drawLevel, 2785, 4),
    GV_FIELD(looks.drawOn, 2789, 1),
    GV_FIELD(looks.drawCount, 2790, 4),
    GV_FIELD(looks.smokeLatchA, 2794, 1),
    GV_FIELD(looks.smokeLatchB, 2795, 1),
    GV_COMPUTED("crewFirstName", 2796, 256),
    GV_COMPUTED("crewLastName", 3052, 256),
};
#undef GV_FIELD
#undef GV_HULL
#undef GV_COMPUTED
// Written as a number, 3052 + 256 from the last row, so that comparing it with kCarSize checks one
// against the other.
constexpr size_t kRecordEnd = 3308;

const StreamedField& FieldNamed(const char* name) {
  for (const StreamedField& f : kStreamedFields)
    if (std::string(f.name) == name) return f;
  // A fatal assertion needs a function that returns void, so this one records the failure and goes
  // on. The first row is returned only to give the caller a valid reference.
  ADD_FAILURE() << "no streamed field " << name;
  return kStreamedFields[0];
}

// First checks the table against itself and the shared offsets, then fills the car with known
// bytes, saves it and looks for each field's bytes at the row's offset.
TEST(CarSave, EveryStreamedFieldSitsAtItsOffset) {
  // The rows follow each other with no gap or overlap, from the AI part's end
  // to the end of the record the offsets of the other tests use.
  EXPECT_EQ(kStreamedFields[0].at, kAiSize);
  for (size_t i = 1; i < std::size(kStreamedFields); ++i)
    EXPECT_EQ(kStreamedFields[i - 1].at + kStreamedFields[i - 1].bytes, kStreamedFields[i].at) << kStreamedFields[i].name;
  const StreamedField& last = kStreamedFields[std::size(kStreamedFields) - 1];
  EXPECT_EQ(last.at + last.bytes, kRecordEnd);
  EXPECT_EQ(kRecordEnd, kCarSize);
  EXPECT_EQ(FieldNamed("hull.zoneHealth").at, kCarZoneHealth);
  EXPECT_EQ(FieldNamed("seats.seatModule").at, kCarSeatModule);
  EXPECT_EQ(FieldNamed("looks.debris").at, kCarDebris);

  SaveHarness h;
  CarTemplate& car = EnnemyCars[4];
  g_car = &car;
  FillCar(car);
  // Kept for the end of the test, because the pattern bytes below leave values in the car that
  // mean nothing as game state.
  const auto before = h.Save(StreamCar);
  ASSERT_TRUE(h.LastSaveOk());

  // Every stored field gets bytes no other field has: byte k of row r is
  // r * 37 + k * 11 (mod 256), so a field read from another row's place, or
  // shifted by even one byte, shows.
  auto patternByte = [](size_t row, size_t k) { return static_cast<uint8_t>(row * 37 + k * 11 + 1); };
  // The pattern wraps at 256: byte 0 of row 7 is 7 * 37 + 1 = 260, stored as 4.
  for (size_t r = 0; r < std::size(kStreamedFields); ++r) {
    const StreamedField& f = kStreamedFields[r];
    // Computed rows have no address to fill. They get real values further down and are compared
    // one by one after the save.
    if (f.of == nullptr) continue;
    auto* bytes = static_cast<uint8_t*>(f.of(car));
    for (size_t k = 0; k < f.bytes; ++k) bytes[k] = patternByte(r, k);
  }
  const StagedHull& sh = g_stagedHull;
  // Must come after the loop, which has only filled the staged copy; until this call the car's
  // hull still has its old values.
  car.hull.Restore(sh.zones, sh.maximum, sh.quarter, sh.armour, sh.maxArmour);
  car.looks.lookSurface = &VehicleSurfaces.slotLooks[1];
  car.looks.hitSurface = &VehicleSurfaces.enemyHit[5];
  car.looks.overlaySurface = &VehicleSurfaces.slotLooks[6];
  const char* firstNames[4] = {"Ada", "Bruno", "Cyd", "Dora"};
  const char* lastNames[4] = {"Esk", "Fenwick", "Gale", "Holm"};
  // No seat gets the record of its own number, and the order differs from its reverse: a save that
  // wrote the seat of each record instead would give 1, 3, 0, 2. The plain swap in FillCar could
  // not show that mistake.
  const int links[4] = {2, 0, 3, 1};
  for (int i = 0; i < 4; ++i) {
    car.crew[i].character = 20 + i;
    car.crew[i].firstName = firstNames[i];
    car.crew[i].secondName = lastNames[i];
    car.seat[i] = &car.crew[links[i]];
  }
  const auto image = h.Save(StreamCar);
  ASSERT_TRUE(h.LastSaveOk());
  const uint8_t* record = image.data() + kHarnessDataStart;

  for (size_t r = 0; r < std::size(kStreamedFields); ++r) {
    const StreamedField& f = kStreamedFields[r];
    if (f.of == nullptr) continue;
    // Counting the wrong bytes gives one failure per field instead of one for each byte.
    size_t wrong = 0;
    for (size_t k = 0; k < f.bytes; ++k) wrong += record[f.at + k] != patternByte(r, k);
    EXPECT_EQ(wrong, 0u) << f.name << " at " << f.at;
  }
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, FieldNamed("lookSurface").at), car.looks.lookSurface->index);
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, FieldNamed("hitSurface").at), car.looks.hitSurface->index);
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, FieldNamed("overlaySurface").at), car.looks.overlaySurface->index);
  // Guards the checks above: if both surfaces had the same index, a save that mixed up the two
  // fields would go unnoticed.
  EXPECT_NE(car.looks.lookSurface->index, car.looks.overlaySurface->index);
  for (int i = 0; i < 4; ++i) {
    // A crew record begins with the same AI part as the car, so kAiTableIndex also works from the
    // start of a member.
    const size_t member = FieldNamed("crew").at + i * kPassengerSize;
    EXPECT_EQ(SaveHarness::Read<int32_t>(image, member + kAiTableIndex), car.crew[i].tableIndex) << i;
    EXPECT_EQ(SaveHarness::Read<int32_t>(image, member + kPassengerCharacter), 20 + i) << i;
    EXPECT_EQ(SaveHarness::Read<int32_t>(image, FieldNamed("seat links").at + 4 * i), links[i]) << i;
    const char* first = reinterpret_cast<const char*>(record + FieldNamed("crewFirstName").at + 64 * i);
    const char* last = reinterpret_cast<const char*>(record + FieldNamed("crewLastName").at + 64 * i);
    EXPECT_STREQ(first, firstNames[i]);
    EXPECT_STREQ(last, lastNames[i]);
  }
  EXPECT_EQ(image[kHarnessDataStart + kRecordEnd], 0);  // nothing after the record

  // The car gets its valid state back for the tests that follow.
  ASSERT_TRUE(h.Load(StreamCar, before));
}

TEST(CarPredicates, ByModelAndCrew) {
  CarTemplate& car = EnnemyCars[7];
  Tutorial.active = 0;
  struct Case {
    int model;
    // Expected results, in the order in which the loop asks the four predicates. The last column
    // is also true for models 58 and 105, so it is not limited to the range in its name.
    bool upgrade, character33, small, set13to16;
  } cases[] = {
      {0, false, false, true, false},  {1, true, true, true, false},    {7, false, false, false, false},
      {9, true, false, false, false},  {13, false, false, false, true}, {54, true, true, true, false},
      {58, false, false, false, true}, {71, false, false, false, false}, {75, false, false, false, false},
      {78, true, true, true, false},   {93, false, false, false, false}, {104, true, false, false, false},
      {105, false, false, false, true}, {109, false, false, false, false},
  };
  for (const Case& c : cases) {
    car.model = c.model;
    EXPECT_EQ(car.AllowsCrewWeaponUpgrade(), c.upgrade) << c.model;
    EXPECT_EQ(car.AllowsSpecialCrew(), c.character33) << c.model;
    EXPECT_EQ(car.IsSmallCarModel(), c.small) << c.model;
    EXPECT_EQ(car.HasNoCrewUpgrades(), c.set13to16) << c.model;
  }
  car.model = 81;
  car.bossPhase = 5;
  EXPECT_TRUE(car.IsModel80to84Phase5());
  EXPECT_TRUE(car.IsTurretOrBossSeat(0));
  // Only the phase changes here, which shows that the model alone is not enough.
  car.bossPhase = 4;
  EXPECT_FALSE(car.IsModel80to84Phase5());
  // With this model the answer depends on the seat: true for seat 2, false for seat 1.
  car.model = 17;
  EXPECT_TRUE(car.IsTurretOrBossSeat(2));
  EXPECT_FALSE(car.IsTurretOrBossSeat(1));
  // Runs over every model that a load accepts, 0 to 109. Neither swap target is a plain range to
  // copy from the other: the second leaves out 9 and 10 but takes in 5.
  for (int m = 0; m < 110; ++m) {
    EXPECT_EQ(CanSwapToModel5(m), m >= 7 && m <= 12) << m;
    EXPECT_EQ(CanSwapToModel10(m), m == 5 || m == 7 || m == 8 || m == 11 || m == 12) << m;
  }
  // Clears what earlier steps left in the crew, and the next line puts each record back in its own
  // seat, so the checks below depend only on the values set here.
  for (Passenger& p : car.crew) p.Reset();
  for (int i = 0; i < 4; ++i) car.seat[i] = &car.crew[i];
  car.crew[2].character = 5;
  car.crew[2].weapon = 55;
  EXPECT_TRUE(car.HasCrewWeapon53to60());
  // The weapon stays at 55, so this shows that an inactive crew member does not count.
  car.crew[2].active = 0;
  EXPECT_FALSE(car.HasCrewWeapon53to60());
  // Made active again so that the empty-seat character alone decides the next result.
  car.crew[2].active = 1;
  car.crew[2].character = kEmptySeatCharacter;
  EXPECT_FALSE(car.HasCrewWeapon53to60());
  car.crew[0].character = 34;
  EXPECT_TRUE(car.IsDriverCharacter34());
  // The driver is whoever seat[0] points to, not crew[0]. That record still has character 34, yet
  // the check for 34 must now fail.
  car.seat[0] = &car.crew[1];
  car.crew[1].character = 35;
  EXPECT_TRUE(car.IsDriverCharacter35());
  EXPECT_FALSE(car.IsDriverCharacter34());
}

}  // namespace
}  // namespace car_record_test
