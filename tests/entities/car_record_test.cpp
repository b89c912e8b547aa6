// The car record: construction values, the save stream with its four crew
// records, seat links and names, the load checks, and the model predicates.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "engine/render/paint_surface.h"
#include "cars/car_objects.h"
#include "actors/passenger.h"
#include "save_harness.h"
#include "trip/tutorial_state.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace car_record_test {
namespace {

using namespace stream_offsets;

// The harness calls a function without arguments, so the car under test is handed over here. Set
// it before the first h.Save or h.Load of a test. The same StreamCar serves both directions:
// CarTemplate::Save writes the record when the harness saves and reads it back when the harness
// loads.
CarTemplate* g_car = nullptr;
void StreamCar() { g_car->Save(); }

// Gives the car a recognisable state for the save tests. Many values go to an inner element of
// their array, so a value streamed to the wrong index shows up. Seats 2 and 3 are not touched and
// keep the links they had.
void FillCar(CarTemplate& car) {
  car.model = 57;
  car.lookSurface = &VehicleSurfaces.slotLooks[3];
  car.hitSurface = &VehicleSurfaces.enemyHit[2];
  car.overlaySurface = nullptr;
  car.lookVariant = 2;
  car.zoneHealth[1] = 33.0f;
  car.builtInWeapon = 12;
  car.bossPhase = 3;
  // Several values sit at the edge of what a load accepts: mount type 8 here, debris part 8 and
  // seat module 44 below all load, while the bad-value test shows 9, 9 and 45 refused.
  car.mountType[5] = 8;
  car.mountLook[5] = 4;
  car.debris[4].part = 8;
  car.debris[4].hangTime = 12.0f;
  car.seatModule[2] = 44;
  car.specialTarget[1] = 2;
  car.drawScale = 1.25f;
  car.zoneRect[2] = {0.1f, 0.2f, 0.3f, 0.4f};
  for (int i = 0; i < 4; ++i) {
    // Each record gets its own values, so mixed-up records are noticed: characters 18 to 21,
    // weapons 0, 10, 20 and 30, and wound surfaces 8 to 11.
    car.crew[i].character = 18 + i;
    car.crew[i].weapon = i * 10;
    car.crew[i].woundSurface = &CrewSurfaces.enemy[8 + i];
    // A record without a prefix saves -1, which loads as the last prefix: a
    // rolled crew (every crew on the road) keeps its prefix through the trip.
    car.crew[i].namePrefix = NamePrefix[i];
  }
  // The names point at string literals for now, outside the car's own name blocks; a load moves
  // the pointers to those blocks.
  car.crew[0].firstName = "Abigail";
  car.crew[0].secondName = "Ravensworth-Hollingsbrooke-Fitzwilliam-Montgomery-Pemberton-Smythe";  // 66 characters
  // A missing name has no mark of its own in the stream: it comes back as an empty string, not as
  // null.
  car.crew[2].firstName = nullptr;
  car.crew[2].secondName = "Moss";
  // The driver's seat and seat 1 swapped their records.
  car.seat[0] = &car.crew[1];
  car.seat[1] = &car.crew[0];
}

// Saves a filled car, checks chosen offsets, disturbs the car, loads the image and saves again.
// The last comparison covers the whole image, including fields without a check of their own.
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
  // Surface pointers are stored as positions in the surface registry, with -1 for null, so
  // slotLooks[3] is written as 18 and the missing overlay as -1.
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, kCarLookSurface), 18);
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, kCarHitSurface), 32);
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, kCarOverlaySurface), -1);
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, kCarCrew + 2 * kPassengerSize + kPassengerCharacter), 20);
  // A seat link is stored as the index of the crew record it points to. The swap in FillCar
  // therefore reads 1, 0, and the untouched seat 3 still reads 3.
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, kCarSeatLinks), 1);
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, kCarSeatLinks + 4), 0);
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, kCarSeatLinks + 12), 3);
  // A name longer than 63 characters is cut to 63 in its slot.
  const std::string lastName(reinterpret_cast<const char*>(image.data() + kHarnessDataStart + kCarFirstNames + 256));
  // The 256 bytes skipped above are four first-name slots of 64 bytes, which puts the second name
  // of crew record 0 right behind them. One byte of each slot is kept for the ending zero.
  EXPECT_EQ(lastName.size(), 63u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(image.data() + kHarnessDataStart + kCarFirstNames)), "Abigail");
  EXPECT_EQ(image[kHarnessDataStart + kCarSize], 0);  // nothing after the record

  // Another state, then the load brings the saved one back.
  car.model = 3;
  // Undoing the swap matters: with the links left as saved, a load that ignored them would still
  // pass.
  car.seat[0] = &car.crew[0];
  car.seat[1] = &car.crew[1];
  car.lookSurface = nullptr;
  car.crew[3].character = 1;
  ASSERT_TRUE(h.Load(StreamCar, image));
  EXPECT_EQ(car.model, 57);
  EXPECT_EQ(car.lookSurface, &VehicleSurfaces.slotLooks[3]);
  EXPECT_EQ(car.hitSurface, &VehicleSurfaces.enemyHit[2]);
  EXPECT_EQ(car.overlaySurface, nullptr);
  EXPECT_EQ(car.seat[0], &car.crew[1]);
  EXPECT_EQ(car.seat[1], &car.crew[0]);
  EXPECT_EQ(car.crew[3].character, 21);
  // Surface 8 + 3 from FillCar, found again from its stored position.
  EXPECT_EQ(car.crew[3].woundSurface, &CrewSurfaces.enemy[11]);
  // The names now live in the car's own blocks.
  EXPECT_EQ(car.crew[0].firstName, car.crewFirstName[0]);
  EXPECT_STREQ(car.crew[0].firstName, "Abigail");
  EXPECT_EQ(std::strlen(car.crew[0].secondName), 63u);
  EXPECT_STREQ(car.crew[2].firstName, "");
  EXPECT_STREQ(car.crew[2].secondName, "Moss");
  // -1 means no difference. The cut name and the null name have changed in memory by now, but both
  // give the same bytes again, so repeated saving and loading is stable.
  EXPECT_EQ(FirstDifference(h.Save(StreamCar), image), -1);
}

// A load must check the whole record before it writes any of it. Many cases corrupt a late field,
// such as one in crew record 1, where a load that applied values as it read them would already
// have changed the model.
TEST(CarSave, BadValuesFailTheLoadWithNothingApplied) {
  SaveHarness h;
  CarTemplate& car = EnnemyCars[5];
  g_car = &car;
  FillCar(car);
  const auto good = h.Save(StreamCar);
  ASSERT_TRUE(h.LastSaveOk());
  const size_t crew1 = kCarCrew + kPassengerSize;
  struct Corruption {
    const char* what;
    size_t at;
    int32_t value;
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
      {"NaN crew health", crew1 + kPassengerHealth, 0, true},
  };
  for (const Corruption& c : cases) {
    // A fresh copy for each case keeps one corruption from hiding behind an earlier one.
    auto bad = good;
    // NaN compares false with every number, so a plain test for "too small" or "too large" lets it
    // through. These cases need a check of their own in the load.
    if (c.isFloatNan)
      SaveHarness::Write<float>(bad, c.at, std::nanf(""));
    else
      SaveHarness::Write<int32_t>(bad, c.at, c.value);
    // The car must differ from the good image, or a partly applied load would go unseen: the image
    // holds model 57, so a leaked model shows against 9.
    car.model = 9;
    car.seat[2] = &car.crew[3];
    const auto stateBefore = h.Save(StreamCar);
    EXPECT_FALSE(h.Load(StreamCar, bad)) << c.what;
    EXPECT_EQ(FirstDifference(h.Save(StreamCar), stateBefore), -1) << c.what;
  }
}

// Names that fill their slots do not fail the load, unlike the values above; they are cut to fit.
TEST(CarSave, NamesAlwaysEndInsideTheirSlots) {
  SaveHarness h;
  CarTemplate& car = EnnemyCars[6];
  g_car = &car;
  FillCar(car);
  auto image = h.Save(StreamCar);
  // 512 bytes are all eight slots of 64, first and second names together. No zero byte is left in
  // them, so the load itself has to end each name at its 64th byte.
  std::memset(image.data() + kHarnessDataStart + kCarFirstNames, 'Z', 512);
  ASSERT_TRUE(h.Load(StreamCar, image));
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(std::strlen(car.crew[i].firstName), 63u);
    EXPECT_EQ(std::strlen(car.crew[i].secondName), 63u);
  }
}

TEST(CarPredicates, ByModelAndCrew) {
  CarTemplate& car = EnnemyCars[7];
  // The tutorial state is shared by the whole test program, so it is set here instead of relying
  // on what an earlier test left.
  Tutorial.active = 0;
  // The columns are independent: model 0 is small but allows neither an upgrade nor character 33,
  // and models 9 and 104 allow the upgrade only.
  struct Case {
    int model;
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
    EXPECT_EQ(car.AllowsCharacter33Crew(), c.character33) << c.model;
    EXPECT_EQ(car.IsSmallCarModel(), c.small) << c.model;
    EXPECT_EQ(car.IsModel13to16Set(), c.set13to16) << c.model;
  }
  car.model = 81;
  // For models 80 to 84 the phase decides as well as the model: 5 passes and 4 does not.
  car.bossPhase = 5;
  EXPECT_TRUE(car.IsModel80to84Phase5());
  EXPECT_TRUE(car.IsTurretOrBossSeat(0));
  car.bossPhase = 4;
  EXPECT_FALSE(car.IsModel80to84Phase5());
  car.model = 17;
  EXPECT_TRUE(car.IsTurretOrBossSeat(2));
  // A turret model answers by seat: on model 17 seat 2 qualifies and seat 1 does not.
  EXPECT_FALSE(car.IsTurretOrBossSeat(1));
  for (int m = 0; m < 110; ++m) {
    EXPECT_EQ(CanSwapToModel5(m), m >= 7 && m <= 12) << m;
    // Neither predicate accepts its own target: 5 is not in 7 to 12, and 10 is missing from this
    // list, as are 6 and 9.
    EXPECT_EQ(CanSwapToModel10(m), m == 5 || m == 7 || m == 8 || m == 11 || m == 12) << m;
  }
  // The crew checks below read through the seats, so records and links are first put in a known
  // order.
  for (Passenger& p : car.crew) p.Reset();
  for (int i = 0; i < 4; ++i) car.seat[i] = &car.crew[i];
  car.crew[2].character = 5;
  car.crew[2].weapon = 55;
  EXPECT_TRUE(car.HasCrewWeapon53to60());
  // The weapon stays 55 throughout. An inactive member and an empty seat each rule it out on their
  // own, which is why the member is made active again before the character changes.
  car.crew[2].active = 0;
  EXPECT_FALSE(car.HasCrewWeapon53to60());
  car.crew[2].active = 1;
  car.crew[2].character = kEmptySeatCharacter;
  EXPECT_FALSE(car.HasCrewWeapon53to60());
  car.crew[0].character = 34;
  EXPECT_TRUE(car.IsDriverCharacter34());
  // The driver is whoever seat 0 points to, not crew record 0: that record still holds character
  // 34, yet the check for 34 now fails.
  car.seat[0] = &car.crew[1];
  car.crew[1].character = 35;
  EXPECT_TRUE(car.IsDriverCharacter35());
  EXPECT_FALSE(car.IsDriverCharacter34());
}

}  // namespace
}  // namespace car_record_test
