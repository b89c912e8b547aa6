// The crew controller: driver replacement, deaths, the jam, the WeaponClass
// table, one-use items, thrown weapons, the repairman and the medic.
#include <gtest/gtest.h>

#include <string>

#include "cars/cars.h"
#include "enemies/enemy_car.h"
#include "cars/crew_weapons.h"
#include "cars/car_objects.h"
#include "tests/cars/crew_test_support.h"
#include "trip/trip_state.h"
#include "cars/car_slots.h"
#include "tests/support/recording_observer.h"
#include "trip/tutorial_state.h"
#include "tests/support/hull_values.h"
#include "cars/player_car.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace crew_controller_test {
namespace {

// Runs UpdateCrew on enemy slot 3 and on the player's car with fixed frame times, then reads the
// outcome from the crew, seat and hull fields and from the recorder of spawns, effects and money.
// Both cars are globals, so SetUp puts them in a known state before each test and TearDown clears
// what must not outlive it. Tests then change just the fields they need. Weapon id 68 stands for
// an empty hand or slot, while 0 is a real weapon.
class CrewController : public ::testing::Test {
 protected:
  void SetUp() override {
    // Tests compare exact call counts, so the recorder has to start empty.
    ResetObservedEffects();
    CurrentTrip.roadScroll = 0.0f;
    // Must be the slot that enemy_ refers to.
    SelectEnemyCar(3);
    SetUpCar(EnnemyCars[3], 1, 0.5f);
    SetUpCar(PlayerCarObject, 1, 0.3f);
  }
  void TearDown() override {
    for (CarTemplate* car : {static_cast<CarTemplate*>(&EnnemyCars[3]), static_cast<CarTemplate*>(&PlayerCarObject)}) {
      car->model = 0;
      car->weaponJamTimer = 0.0f;
      car->boost = 0;
      // Some tests point a member's texture at a record on their own stack. The cars outlive that
      // record, so the pointer must not stay behind.
      for (Passenger& m : car->crew) m.widget.texture = nullptr;
    }
  }
  // Also called in mid-test to switch models. It resets the crew, the modules and the swap timer,
  // so values special to a case have to be set after this call.
  static void SetUpCar(CarTemplate& car, int model, float x) {
    car.model = model;
    car.bossPhase = 0;
    car.builtInWeapon = 68;
    car.weaponJamTimer = 0.0f;
    car.seats.driverSwapTimer = 0.0f;
    car.boost = 0;
    car.widget.x = x;
    car.widget.y = 0.5f;
    car.hull.SetMaximum(100.0f);
    // Armour starts at 0 of 20, which lets the repair tests see it rise and stop at the maximum.
    SetHullArmour(car.hull, 0.0f, 20.0f);
    for (int z = 0; z < 4; ++z) {
      car.hull.SetZone(z, 100.0f);
      // Four bands of height 0.05 stacked downwards: zone 0 spans 0.40 to 0.45 and zone 3 spans
      // 0.55 to 0.60, each 0.1 wide around the car's x.
      car.hull.zoneRect[z] = Rect{x - 0.05f, 0.4f + 0.05f * z, x + 0.05f, 0.45f + 0.05f * z};
    }
    for (int i = 0; i < 4; ++i) {
      Passenger& m = car.crew[i];
      m.Reset();
      m.InitClocks();
      m.character = 1;
      m.seatNumber = i;
      m.counted = 0;
      // Seats stand 0.01 apart, so the enemy's seat 1 is at 0.51.
      m.widget.x = x + 0.01f * static_cast<float>(i);
      m.widget.y = 0.5f;
      car.seat[i] = &m;
      car.seats.seatModule[i] = 0;
    }
  }
  EnnemyCar& enemy_ = EnnemyCars[3];
  PlayerCar& player_ = PlayerCarObject;
};

TEST(CrewWeaponClass, TableMapsEveryIdToItsClass) {
  // Ids 0 to 31 share a class in pairs sixteen apart, so 3 and 19 are both class 3. From 32 on the
  // grouping is irregular and has to be listed.
  const std::vector<std::pair<int, std::vector<int>>> classes = {
      {0, {0, 16}},   {1, {1, 17}},   {2, {2, 18}},   {3, {3, 19}},   {4, {4, 20}},
      {5, {5, 21}},   {6, {6, 22}},   {7, {7, 23}},   {8, {8, 24}},   {9, {9, 25}},
      {10, {10, 26}}, {11, {11, 27}}, {12, {12, 28}}, {13, {13, 29}}, {14, {14, 30}},
      {15, {15, 31}}, {16, {32, 33, 37, 40}}, {17, {34}}, {18, {35}}, {19, {36}},
      {20, {38}},     {21, {39}},     {22, {41}},     {23, {42, 43, 44, 48, 49, 50, 51, 52}},
      {24, {45}},     {25, {46}},     {26, {47}},     {27, {53, 54, 55, 56, 57}},
      {28, {58}},     {29, {59}},     {30, {60}},     {31, {62, 63, 64, 65, 66}},
      {32, {67}},     {33, {68}},     {34, {61}},
  };
  int seen = 0;
  for (const auto& [cls, ids] : classes)
    for (const int w : ids) {
      EXPECT_EQ(GetWeaponClass(w), cls) << "weapon " << w;
      ++seen;
    }
  // Ids 0 to 68 make 69 entries. An id listed under two classes would already have failed one of
  // the comparisons above.
  EXPECT_EQ(seen, 69);
  // Covers both sides of the table and values far away: 1 << 30 would turn into the valid id 0 if
  // it were cut down to 16 bits.
  for (const int w : {-1, -68, 69, 255, 1 << 30}) EXPECT_EQ(GetWeaponClass(w), -1) << w;
}

TEST_F(CrewController, DeadDriverIsReplacedAfterAQuarterSecondByAnUnarmedMember) {
  enemy_.crew[0].dead = 1;
  enemy_.crew[0].health = 0.0f;
  // Weapon 0 counts as armed, so seat 1 is passed over although it comes first.
  enemy_.crew[1].weapon = 0;
  const int32_t unarmedSerial = enemy_.crew[2].serial;
  const int32_t driverSerial = enemy_.crew[0].serial;
  // Modules become 5, 6, 7, 8, so each seat's value shows where it came from.
  for (int i = 0; i < 4; ++i) enemy_.seats.seatModule[i] = 5 + i;
  enemy_.UpdateCrew(0.1f, false);
  enemy_.UpdateCrew(0.1f, false);
  EXPECT_EQ(enemy_.crew[0].serial, driverSerial) << "0.8 of the way: not yet";
  // The timer gains 0.4 per 0.1 s step: 0.8 after two steps, past 1 on the third, which triggers
  // the swap.
  enemy_.UpdateCrew(0.1f, false);
  // Serials identify people, not seats: the two members trade places, and the dead driver ends up
  // in seat 2.
  EXPECT_EQ(enemy_.crew[0].serial, unarmedSerial);
  EXPECT_EQ(enemy_.crew[0].dead, 0);
  EXPECT_EQ(enemy_.crew[2].serial, driverSerial);
  EXPECT_EQ(enemy_.crew[2].dead, 1);
  // The new driver brings module 7 along from seat 2. The old driver's module 5 is dropped rather
  // than traded, which leaves seat 2 with 0.
  EXPECT_EQ(enemy_.seats.seatModule[0], 7);
  EXPECT_EQ(enemy_.seats.seatModule[2], 0);
  EXPECT_EQ(enemy_.seats.seatModule[1], 6);
  EXPECT_EQ(enemy_.seats.driverSwapTimer, 0.0f);
  EXPECT_EQ(enemy_.crew[0].GetHeading(), 0.0f);
}

// One case for the choice of a new driver. Bit 0 is unused because seat 0 holds the dead driver:
// living 0b1110 with armed 0b0010 means seats 1 to 3 live and seat 1 is armed, so seat 2 drives.
struct SwapRow {
  int model;
  int livingSeats;  // bit k: seat k living and present
  int armedSeats;   // bit k: seat k holds a weapon
  int expected;     // the seat that takes the wheel, -1 none
};

// An unarmed member is preferred and the lowest seat breaks ties, but the model can rule seats out
// first. On model 71 seat 1 drives although armed, because the unarmed seats 2 and 3 may not.
TEST_F(CrewController, SeatsThatNeverDriveAreSkipped) {
  const SwapRow rows[] = {
      {1, 0b1110, 0b0000, 1},   // first unarmed
      {1, 0b1110, 0b0010, 2},   // unarmed preferred over seat 1
      {1, 0b1110, 0b1110, 1},   // all armed: the first
      {1, 0b1000, 0b1000, 3},
      {1, 0b0000, 0b0000, -1},  // nobody left
      {71, 0b1100, 0b0000, -1},  // model 71's rear seats
      {71, 0b1110, 0b0010, 1},
      {17, 0b0100, 0b0000, -1},  // the turret seat
      {17, 0b1100, 0b0000, 3},
      {7, 0b1100, 0b0000, -1},   // passive rear seats
      {56, 0b1110, 0b0000, 1},
      {90, 0b1110, 0b0000, -1},  // the convoy models never replace their driver
      {97, 0b1110, 0b0000, -1},
  };
  for (const SwapRow& r : rows) {
    SCOPED_TRACE("model " + std::to_string(r.model) + " living " + std::to_string(r.livingSeats));
    SetUpCar(enemy_, r.model, 0.5f);
    enemy_.crew[0].dead = 1;
    for (int k = 1; k < 4; ++k) {
      const bool living = (r.livingSeats >> k) & 1;
      enemy_.crew[k].dead = living ? 0 : 1;
      enemy_.crew[k].health = living ? 100.0f : 0.0f;
      enemy_.crew[k].counted = 1;
      enemy_.crew[k].weapon = ((r.armedSeats >> k) & 1) ? 3 : 68;
    }
    int32_t serials[4];
    // Taken before the updates, since a swap moves the serials between seats.
    for (int k = 0; k < 4; ++k) serials[k] = enemy_.crew[k].serial;
    // Three steps add up to 0.3 s, enough for the quarter-second wait to run out.
    for (int f = 0; f < 3; ++f) enemy_.UpdateCrew(0.1f, false);
    if (r.expected < 0) {
      EXPECT_EQ(enemy_.crew[0].serial, serials[0]);
    } else {
      EXPECT_EQ(enemy_.crew[0].serial, serials[r.expected]);
      EXPECT_EQ(enemy_.crew[r.expected].serial, serials[0]);
    }
    // Holds in the rows without a swap too: the timer may not be left at or above 1 when nobody
    // can take the wheel.
    EXPECT_LT(enemy_.seats.driverSwapTimer, 1.0f);
  }
}

TEST_F(CrewController, AJamFreezesPosesAndItemsButMembersStillDie) {
  // A marker picture: the controller replaces it as soon as it poses the member, so finding it
  // unchanged proves that the pose step was skipped.
  SizedRecord pose(0.02f, 0.02f);
  enemy_.weaponJamTimer = 0.5f;
  enemy_.crew[1].weapon = 0;
  enemy_.crew[1].widget.texture = &pose.record;
  enemy_.crew[2].spareWeapon = 38;  // boost
  enemy_.crew[2].holdSpare = 1;
  enemy_.crew[3].health = 0.0f;
  enemy_.UpdateCrew(0.016f, false);
  EXPECT_EQ(enemy_.crew[1].widget.texture, &pose.record);
  EXPECT_EQ(enemy_.boost, 0);
  EXPECT_EQ(enemy_.crew[2].spareWeapon, 38);
  EXPECT_EQ(enemy_.crew[3].dead, 1);
  // The jam is ended by hand. The same members then get their pose and the boost item is used up,
  // so the jam alone held them back.
  enemy_.weaponJamTimer = 0.0f;
  enemy_.UpdateCrew(0.016f, false);
  EXPECT_NE(enemy_.crew[1].widget.texture, &pose.record);
  EXPECT_EQ(enemy_.boost, 1);
  EXPECT_EQ(enemy_.crew[2].spareWeapon, 68);
}

// These ids have class -1, so the update must neither pose the member nor spawn a shot.
TEST_F(CrewController, AWeaponIdOutsideTheTableDoesNothing) {
  SizedRecord pose(0.02f, 0.02f);
  for (const int w : {-1, -40, 69, 1000}) {
    enemy_.crew[1].weapon = w;
    enemy_.crew[1].widget.texture = &pose.record;
    enemy_.UpdateCrew(0.016f, false);
    EXPECT_EQ(enemy_.crew[1].widget.texture, &pose.record) << w;
  }
  EXPECT_EQ(ObservedSpawnCount(), 0);
}

TEST_F(CrewController, TheBeamFiresFromItsHolder) {
  enemy_.crew[1].weapon = 22;
  enemy_.UpdateCrew(0.016f, false);
  // A single update of one holder makes all 96 calls.
  EXPECT_EQ(CountCalls("BulletType26"), 96);
}

// The spare is dropped on both sides, but the shot depends on the car being the player's.
TEST_F(CrewController, Weapon36DropsTheSpareAndFiresOnlyForThePlayer) {
  enemy_.crew[1].weapon = 36;
  enemy_.crew[1].spareWeapon = 45;
  enemy_.UpdateCrew(0.016f, false);
  EXPECT_EQ(enemy_.crew[1].spareWeapon, 68);
  EXPECT_EQ(ObservedSpawnCount(), 0);
  player_.crew[1].weapon = 36;
  player_.crew[1].spareWeapon = 45;
  player_.UpdateCrew(0.016f, true);
  EXPECT_EQ(player_.crew[1].spareWeapon, 68);
  EXPECT_EQ(CountCalls("BulletType0"), 1);
  // Models 68 and 69 leave weapon 36 to the car.
  SetUpCar(player_, 69, 0.3f);
  player_.crew[1].weapon = 36;
  player_.crew[1].spareWeapon = 45;
  player_.UpdateCrew(0.016f, true);
  EXPECT_EQ(player_.crew[1].spareWeapon, 45);
}

TEST_F(CrewController, AThrownWeaponTurnsTheSpareIntoTheThrowThenNone) {
  // The throw aims at the player car's own position, so it is moved well away from the thrower.
  PlayerCarObject.widget.x = 0.7f;
  PlayerCarObject.widget.y = 0.2f;
  Passenger& m = enemy_.crew[1];
  m.weapon = 0;
  m.spareWeapon = 33;
  m.holdSpare = 1;
  enemy_.UpdateCrew(0.016f, false);
  const std::vector<SpawnCall> shots = Shots();
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_STREQ(shots[0].name, "BulletType6");
  EXPECT_EQ(shots[0].side, 1);  // thrown from an enemy car
  // With the thrower at 0.51 this is 2 * 0.19 = 0.38. The vertical speed below is 2 * -0.3 - 1 =
  // -1.6, the extra -1 being a fixed upward push.
  EXPECT_FLOAT_EQ(shots[0].vx, 2.0f * (0.7f - m.widget.x));
  EXPECT_FLOAT_EQ(shots[0].vy, 2.0f * (0.2f - 0.5f) - 1.0f);
  // Id 67 marks the throw in progress. It keeps the slot occupied until the animation ends, so the
  // weapon is not thrown twice.
  EXPECT_EQ(m.spareWeapon, 67);
  int frames = 0;
  // The limit of 100 frames keeps a throw that never ends from hanging the test.
  while (m.spareWeapon == 67 && frames < 100) {
    enemy_.UpdateCrew(0.05f, false);
    ++frames;
  }
  EXPECT_EQ(m.spareWeapon, 68);
  EXPECT_EQ(m.holdSpare, 0);
  EXPECT_GE(frames, 5);  // the one-shot animation runs about half a second
  EXPECT_LE(frames, 12);
  EXPECT_EQ(Shots().size(), 1u);
}

TEST_F(CrewController, RepairKitsRepairEveryZoneUpToTheMaximumOnThePlayersSideOnly) {
  for (const int model : {1, 7}) {  // 7: zones 2 and 3 share numbers with passive rear seats
    SCOPED_TRACE(model);
    SetUpCar(player_, model, 0.3f);
    player_.hull.SetAllZones(90.0f);
    player_.hull.SetZone(0, 40.0f);
    player_.crew[1].spareWeapon = 45;
    player_.crew[1].holdSpare = 1;
    ResetObservedEffects();
    player_.UpdateCrew(0.016f, true);
    // The kit adds 25: 40 becomes 65, while the zones at 90 would reach 115 and stop at 100.
    EXPECT_FLOAT_EQ(player_.hull.Zone(0), 65.0f);
    for (int z = 1; z < 4; ++z) EXPECT_FLOAT_EQ(player_.hull.Zone(z), 100.0f) << z;
    EXPECT_FLOAT_EQ(player_.hull.Armour(), 20.0f);
    EXPECT_EQ(player_.crew[1].spareWeapon, 68);
    EXPECT_EQ(CountCalls("SeatBurst"), 32);
  }
  enemy_.hull.SetZone(0, 40.0f);
  enemy_.crew[1].spareWeapon = 46;
  enemy_.crew[1].holdSpare = 1;
  enemy_.UpdateCrew(0.016f, false);
  EXPECT_FLOAT_EQ(enemy_.hull.Zone(0), 40.0f);
  // The enemy's kit is not merely without effect, it is not used up either.
  EXPECT_EQ(enemy_.crew[1].spareWeapon, 46);
}

// A patient must be alive and below the holder's own maximum of 100. Without one the kit is kept
// for a later frame.
TEST_F(CrewController, HealKitStaysWhenNobodyQualifies) {
  Passenger& holder = player_.crew[1];
  holder.spareWeapon = 47;
  holder.holdSpare = 1;
  player_.crew[2].dead = 1;  // dead, at 0
  player_.crew[2].health = 0.0f;
  player_.crew[2].counted = 1;
  player_.crew[3].maxHealth = 200.0f;  // wounded, but above the holder's own maximum
  player_.crew[3].health = 150.0f;
  player_.UpdateCrew(0.016f, true);
  EXPECT_EQ(holder.spareWeapon, 47);
  EXPECT_EQ(CountCalls("PuffOnSprite"), 0);
  player_.crew[3].health = 90.0f;  // now below 100
  player_.crew[0].health = 95.0f;  // the driver too, but less wounded
  player_.UpdateCrew(0.016f, true);
  EXPECT_EQ(holder.spareWeapon, 68);
  // The lowest health wins, 90 before 95, and the patient is filled to their own maximum of 200,
  // not to the holder's 100.
  EXPECT_FLOAT_EQ(player_.crew[3].health, 200.0f);
  EXPECT_FLOAT_EQ(player_.crew[0].health, 95.0f);
  EXPECT_EQ(CountCalls("PuffOnSprite"), 8);
}

// Adds a repairman in seat 1, enough money and two damaged zones, with zone 1 the worse, so that
// the choice of zone is unambiguous.
class Repairman : public CrewController {
 protected:
  void SetUp() override {
    CrewController::SetUp();
    SetMoney(1000);
    player_.hull.SetZone(1, 50.0f);
    player_.hull.SetZone(2, 80.0f);
    player_.crew[1].weapon = 34;
  }
  void Run(float seconds) {
    // Converts to steps of 0.1 s. Adding 0.5 rounds to the nearest count, so a product just under
    // a whole number does not lose a frame.
    const int frames = static_cast<int>(seconds * 10.0f + 0.5f);
    for (int f = 0; f < frames; ++f) player_.UpdateCrew(0.1f, true);
  }
  // Counts every payment recorded so far, not those since the last call, and checks that each one
  // is the price of 25 charged through the seats.
  static int Charges() {
    int n = 0;
    for (int i = 0; i < ObservedMoneyCount(); ++i) {
      const MoneyLogEntry& e = ObservedMoney(i);
      EXPECT_EQ(e.amount, -25);
      EXPECT_TRUE(e.bySeats);
      ++n;
    }
    return n;
  }
};

TEST_F(Repairman, ChargesOncePerFiveSecondsAndRepairsTheWorstZoneAtSixPerSecond) {
  Run(1.0f);
  EXPECT_EQ(Charges(), 1);
  EXPECT_EQ(player_.crew[1].repairZone, 1);
  EXPECT_NEAR(player_.hull.Zone(1), 56.0f, 1e-3f);
  EXPECT_NEAR(player_.hull.Armour(), 6.0f, 1e-3f);
  EXPECT_FLOAT_EQ(player_.hull.Zone(2), 80.0f);
  // Total time is now 4.9 s, just inside the first paid job, so no second charge is due.
  Run(3.9f);
  EXPECT_EQ(Charges(), 1);
  Run(5.0f);
  EXPECT_EQ(Charges(), 2);
  // The first job took zone 1 from 50 to about 80; the second took the then
  // lowest zone 2 from 80 to its cap.
  EXPECT_NEAR(player_.hull.Zone(1), 80.3f, 0.35f);
  EXPECT_EQ(player_.crew[1].repairZone, 2);
  EXPECT_FLOAT_EQ(player_.hull.Zone(2), 100.0f);
  EXPECT_FLOAT_EQ(player_.hull.Armour(), 20.0f);
}

TEST_F(Repairman, TutorialStep47SpeedsTheZoneButNotTheArmour) {
  SetPlayerCarModel(75);
  Tutorial.active = 1;
  Tutorial.step = 47;
  ASSERT_TRUE(IsTutorialActive());
  Run(0.5f);
  // The zone gains 48 per second here, eight times the usual 6, while armour keeps its normal rate
  // and reaches 3 in half a second.
  EXPECT_NEAR(player_.hull.Zone(1), 50.0f + 48.0f * 0.5f, 1e-3f);
  EXPECT_NEAR(player_.hull.Armour(), 3.0f, 1e-3f);
  Tutorial.step = 46;
  const float before = player_.hull.Zone(1);
  Run(0.5f);
  EXPECT_NEAR(player_.hull.Zone(1), before + 3.0f, 1e-3f);
}

TEST_F(Repairman, RestsAndChargesNothingWithoutMoneyOrWork) {
  // One short of the price of 25: the work must not start on credit.
  SetMoney(24);
  Run(2.0f);
  EXPECT_EQ(Charges(), 0);
  EXPECT_FLOAT_EQ(player_.hull.Zone(1), 50.0f);
  SetMoney(1000);
  player_.hull.SetAllZones(100.0f);
  Run(2.0f);
  EXPECT_EQ(Charges(), 0);
  // An enemy repairman never works.
  enemy_.hull.SetZone(1, 50.0f);
  enemy_.crew[1].weapon = 34;
  for (int f = 0; f < 10; ++f) enemy_.UpdateCrew(0.1f, false);
  EXPECT_FLOAT_EQ(enemy_.hull.Zone(1), 50.0f);
  EXPECT_EQ(Charges(), 0);
}

TEST_F(CrewController, MedicChargesPerTenSecondsAndTreatsTheWorstPatient) {
  SetMoney(1000);
  player_.crew[1].weapon = 35;
  player_.crew[2].health = 40.0f;
  player_.crew[3].health = 60.0f;
  for (int f = 0; f < 10; ++f) player_.UpdateCrew(0.1f, true);
  EXPECT_EQ(player_.crew[1].patientSeat, 2);
  // Treatment gives 4 health per second, so one second takes 40 to 44. Seat 3 gets nothing while
  // seat 2 is being treated.
  EXPECT_NEAR(player_.crew[2].health, 44.0f, 1e-3f);
  EXPECT_FLOAT_EQ(player_.crew[3].health, 60.0f);
  ASSERT_EQ(ObservedMoneyCount(), 1);
  EXPECT_EQ(ObservedMoney(0).amount, -25);
  // A dead patient ends the treatment; the next one is chosen and paid for.
  player_.crew[2].dead = 1;
  player_.crew[2].counted = 1;
  // Only 1.1 s have passed, so the second charge comes from the change of patient and not from the
  // ten seconds running out.
  player_.UpdateCrew(0.1f, true);
  EXPECT_EQ(player_.crew[1].patientSeat, 3);
  EXPECT_EQ(ObservedMoneyCount(), 2);
}

}  // namespace
}  // namespace crew_controller_test
