// Seats, health tests, crew loss, debris, jitter, the vans' drip and the
// specials' reset.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "trip/trip_state.h"
#include "tests/support/recording_observer.h"
#include "engine/assets/texture_table.h"
#include "engine/core/game_random.h"
#include "cars/car_objects.h"
#include "enemies/enemy_car.h"
#include "road_objects/global_objects.h"
#include "trip/name_table_data.h"
#include "trip/name_tables.h"
#include "cars/victims_list.h"
#include "tests/support/victims_state.h"
#include "cars/kill_register.h"
#include "road_objects/world_lists.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace car_operations_test {
namespace {

// Compares the text and not the pointers, so a name held in a std::string can match a table entry.
// The scan reads exactly size entries and gives false for a size of 0.
bool InTable(const char* name, const char* const* table, int size) {
  for (int i = 0; i < size; ++i)
    if (std::strcmp(name, table[i]) == 0) return true;
  return false;
}

// Every call reuses slot 4, so a reference from an earlier call sees the new model too. Only the
// fields set here are renewed: mounts, debris, jitter and the oil timer keep what the last test
// left, and a test that reads them must set them itself.
EnnemyCar& FreshCar(int model) {
  EnnemyCar& car = EnnemyCars[4];
  car.model = model;
  car.bossPhase = 0;
  for (int i = 0; i < 4; ++i) {
    car.crew[i].Reset();
    car.crew[i].seatNumber = i;
    // The turret test swaps these pointers, so each seat is tied to its own record again.
    car.seat[i] = &car.crew[i];
  }
  car.hull.SetAllZones(100.0f);
  car.hull.SetMaximum(100.0f);
  // No picture by default. The debris test hangs a local texture here, and the slot outlives that
  // local.
  car.widget.texture = nullptr;
  car.widget.x = 0.5f;
  car.widget.y = 0.5f;
  return car;
}

TEST(CarSeats, HasSeatByModel) {
  // An even stage: models 37 to 40 have seat 0 alone on it, and seats 0 and 1 on an odd one.
  CurrentTrip.stageNumber = 2;
  struct Case {
    int model;
    // For example 0x7 is seats 0 to 2, and model 27's 0x2 is seat 1 without seat 0. Models 110 and
    // -1 lie outside 0 to 109 and have no seat.
    unsigned seats;  // bit s: seat s exists
  } cases[] = {{0, 0xF}, {57, 0xF}, {105, 0xF}, {11, 0x7}, {19, 0x7}, {62, 0x7}, {5, 0x3}, {84, 0x3},
               {109, 0x3}, {27, 0x2}, {30, 0x1}, {31, 0x1}, {99, 0x1}, {38, 0x1}, {110, 0x0}, {-1, 0x0}};
  for (const Case& c : cases)
    for (int s = 0; s < 4; ++s) EXPECT_EQ(FreshCar(c.model).HasSeat(s), ((c.seats >> s) & 1u) != 0) << c.model << "/" << s;
  CurrentTrip.stageNumber = 3;
  EXPECT_TRUE(FreshCar(38).HasSeat(1));
  EXPECT_FALSE(FreshCar(38).HasSeat(2));
  // Index 4 is one past the last seat, so it must be refused even on a model that has all four.
  EXPECT_FALSE(FreshCar(0).HasSeat(4));
}

TEST(CarSeats, SeatLayoutClearsTheRecordsTheModelHasNoRoomFor) {
  struct Case {
    int model, stage;
    // This is not always the seat mask: models 30 and 31 have seat 0 alone (0x1) but keep the
    // records of seats 0 and 1 (0x3).
    unsigned present;  // crew records left present
  } cases[] = {{57, 2, 0xF}, {30, 2, 0x3}, {31, 2, 0x3}, {27, 2, 0x2}, {11, 2, 0x7}, {64, 2, 0x1},
               {38, 2, 0x1}, {38, 3, 0x3}, {85, 2, 0x3}, {107, 2, 0x3}};
  for (const Case& c : cases) {
    CurrentTrip.stageNumber = c.stage;
    EnnemyCar& car = FreshCar(c.model);
    car.ApplySeatLayout();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(car.crew[i].active, (c.present >> i) & 1u) << c.model << "/" << i;
  }
}

// The seats and the cleared crew records of every model on both stage
// parities, against the per-model rules written out one by one.
unsigned SeatsAsWrittenOut(int m, bool oddStage) {
  auto in = [m](int lo, int hi) { return m >= lo && m <= hi; };
  // The range test has to come first, or a model such as -1 or 110 would fall through to the last
  // line and get four seats.
  if (m < 0 || m > 109) return 0x0;
  if (in(37, 40)) return oddStage ? 0x3 : 0x1;
  if (m == 27) return 0x2;
  for (int one : {30, 31, 64, 74, 91, 94, 99})
    if (m == one) return 0x1;
  for (int three : {11, 12, 26, 48, 49, 62})
    if (m == three) return 0x7;
  for (int two : {5, 6, 9, 10, 23, 28, 29, 33, 36, 42, 43, 58, 60, 61, 68, 69, 73, 92, 98})
    if (m == two) return 0x3;
  if (in(17, 21)) return 0x7;
  if (in(80, 89) || in(106, 109)) return 0x3;
  // Whatever no rule above names has all four seats, so a new model with fewer needs a rule of its
  // own here.
  return 0xF;
}

unsigned ClearedAsWrittenOut(int m, bool oddStage) {
  // Out-of-range models have no seats but lose no records either. The complement below would
  // wrongly expect all four to be cleared.
  if (m < 0 || m > 109) return 0x0;
  // Clears records 2 and 3. The complement of their seat mask 0x1 would be 0xE and would clear
  // record 1 as well.
  if (m == 30 || m == 31) return 0xC;  // seat 1's record stays
  // The mask drops the high bits that the complement sets: seats 0x7 give 0x8, so only record 3 is
  // cleared.
  return ~SeatsAsWrittenOut(m, oddStage) & 0xFu;
}

TEST(CarSeats, EveryModelsSeatsAndClearedRecordsOnBothStageParities) {
  for (int stage : {2, 3}) {
    CurrentTrip.stageNumber = stage;
    // Runs past both ends of the valid range 0 to 109, so the out-of-range answers are checked as
    // well.
    for (int m = -2; m <= 112; ++m) {
      const unsigned seats = SeatsAsWrittenOut(m, stage & 1);
      for (int s = 0; s < 4; ++s)
        EXPECT_EQ(FreshCar(m).HasSeat(s), ((seats >> s) & 1u) != 0) << m << "/" << s << " stage " << stage;
      // Set up anew for each model, because ApplySeatLayout changes the crew records and the next
      // model must not start from them.
      EnnemyCar& car = FreshCar(m);
      car.ApplySeatLayout();
      const unsigned cleared = ClearedAsWrittenOut(m, stage & 1);
      for (int i = 0; i < 4; ++i)
        EXPECT_EQ(car.crew[i].active, ((cleared >> i) & 1u) ? 0u : 1u) << m << "/" << i << " stage " << stage;
    }
  }
}

TEST(CarSeats, TurretRenumberAndOwnership) {
  EnnemyCar& car = FreshCar(17);
  EXPECT_TRUE(car.IsTurretSeat(2));
  EXPECT_FALSE(car.IsTurretSeat(1));
  // The model is changed in place, so bossPhase is still 0 from FreshCar. Seat 2 of model 109 is
  // no turret then, but is one at phase 5.
  car.model = 109;
  EXPECT_FALSE(car.IsTurretSeat(2));
  car.bossPhase = 5;
  EXPECT_TRUE(car.IsTurretSeat(2));
  // Swaps the pointers, not the records. RenumberSeats then writes each seat's index into the
  // record it points to, so crew[3] becomes number 0 and crew[0] number 3.
  car.seat[0] = &car.crew[3];
  car.seat[3] = &car.crew[0];
  car.RenumberSeats();
  EXPECT_EQ(car.crew[3].seatNumber, 0);
  EXPECT_EQ(car.crew[0].seatNumber, 3);
  EXPECT_TRUE(car.IsSelfOrCrew(&car));
  EXPECT_TRUE(car.IsSelfOrCrew(&car.crew[3]));
  // A crew record of another car does not belong to this one, and neither does null.
  EXPECT_FALSE(car.IsSelfOrCrew(&EnnemyCars[0].crew[0]));
  EXPECT_FALSE(car.IsSelfOrCrew(nullptr));
}

TEST(CarHealth, FractionSumsAndMountsWithoutDividingByZero) {
  EnnemyCar& car = FreshCar(1);
  // The weakest zone alone sets the fraction: 25 of 100 is 0.25, where the mean of the four zones
  // would give 0.8125.
  car.hull.SetZone(2, 25.0f);
  EXPECT_FLOAT_EQ(car.GetLowestZoneHealth(), 25.0f);
  EXPECT_FLOAT_EQ(car.GetHealthFraction(), 0.25f);
  car.hull.SetMaximum(0.0f);
  EXPECT_EQ(car.GetHealthFraction(), 0.0f);
  // Only members 0 and 1 count, 10 + 20 = 30. Member 2 is dead and member 3 is not active, so
  // their 30 and 40 stay out.
  car.crew[0].health = 10;
  car.crew[1].health = 20;
  car.crew[2].health = 30;
  car.crew[2].dead = 1;
  car.crew[3].health = 40;
  car.crew[3].active = 0;
  EXPECT_FLOAT_EQ(car.SumCrewHealth(), 30.0f);
  // The types run 0, 1, 2, 0, 1, 2, 0, 1. Mounts 0 and 3 have health but no type, mount 7 has a
  // type but no health, and mount 6 has neither, so none of these is live.
  for (int i = 0; i < 8; ++i) {
    car.mounts.mountType[i] = static_cast<uint8_t>(i % 3);
    car.mounts.mountHealth[i] = i < 6 ? 5.0f : 0.0f;
  }
  EXPECT_EQ(car.mounts.CountLive(), 4);  // mounts 1, 2, 4, 5
}

struct LossCase {
  const char* what;
  int model;
  int character;
  int lastHitWeapon;
  // Goes into the member's remains field before the blow.
  uint8_t melee;
  float health;
  // Expected both as the return value of OnCrewMemberKilled and as the member's gibbed flag.
  bool gibs;
};

TEST(CrewLoss, RegisteredOnceAndGibbedByTheRules) {
  // Weapon 55 gibs a member of model 1 even at health 0, while on models 80 and 27 the same weapon
  // at health -50 does not. The kill is registered in every row, gibbed or not.
  const LossCase cases[] = {
      {"overkill-proof model 80", 80, 18, 55, 0, -50.0f, false},
      {"weapon 55 always gibs", 1, 18, 55, 0, 0.0f, true},
      {"model 35 gibs in place", 35, 18, 68, 0, 0.0f, true},
      {"model 41 gibs in place", 41, 18, 68, 1, 0.0f, true},
      {"bosses stop after the register", 27, 18, 55, 0, -50.0f, false},
      {"no overkill, no gib", 1, 18, 3, 0, -1.0f, false},
  };
  for (const LossCase& c : cases) {
    // Both tallies are running totals, so they start from zero for each row; otherwise the exact
    // count of 1 below would fail from the second row on.
    ClearRunKills();
    ResetObservedEffects();
    EnnemyCar& car = FreshCar(c.model);
    Passenger& m = car.crew[1];
    m.character = c.character;
    m.lastHitWeapon = c.lastHitWeapon;
    m.remains = c.melee;
    m.health = c.health;
    EXPECT_EQ(car.OnCrewMemberKilled(&m), c.gibs) << c.what;
    EXPECT_EQ(m.gibbed != 0, c.gibs) << c.what;
    EXPECT_EQ(m.counted, 1) << c.what;
    EXPECT_EQ(GetKillsByKind(3), 1) << c.what;
    // The member is already marked as counted, so this call must leave the tally at 1.
    car.OnCrewMemberKilled(&m);
    EXPECT_EQ(GetKillsByKind(3), 1) << c.what << ": a second blow registers nothing";
    if (c.gibs) {
      EXPECT_GT(ObservedEffectPieceCount(), 0) << c.what;
    }
  }
}

TEST(CrewLoss, KillsByModelAndTheplayersOwnCrew) {
  ClearRunKills();
  EnnemyCar& car = FreshCar(33);
  car.OnCrewMemberKilled(&car.crew[0]);
  EXPECT_EQ(GetKillsByKind(3), 0);
  // The returned reference can be dropped, since car already refers to the same slot. On model 38
  // one loss adds 5 kills of kind 3.
  FreshCar(38);
  car.OnCrewMemberKilled(&car.crew[0]);
  EXPECT_EQ(GetKillsByKind(3), 5);
  ClearRunKills();
  FreshCar(31);
  car.OnCrewMemberKilled(&car.crew[1]);  // seat number 1 on model 31: no kill
  EXPECT_EQ(GetKillsByKind(3), 0);
  car.OnCrewMemberKilled(&car.crew[0]);
  EXPECT_EQ(GetKillsByKind(3), 1);

  ClearRunKills();
  ForgetRecordedVictims();
  // A lost member of the player's own car is tallied under kind 7 and also entered among the
  // victims with his own first name.
  Passenger& own = PlayerCarObject.crew[2];
  own.Reset();
  own.firstName = "Greta";
  own.secondName = "Holm";
  PlayerCarObject.OnCrewMemberKilled(&own);
  EXPECT_EQ(GetKillsByKind(7), 1);
  EXPECT_EQ(GetRecordedVictimCount(), 1);
  EXPECT_EQ(GetLastVictimKind(), 7);
  EXPECT_STREQ(GetLastVictimFirstName(), "Greta");
}

TEST(CrewLoss, VictimEntriesByModelAndCharacter) {
  // These three are markers that the loop compares by address, not by text. A row must use the
  // constant itself, as a literal with the same words could have another address.
  static const char* const kRandomFemale = "<female first name>";
  static const char* const kRandomMaleRider = "<male first name> (Sleazy Rider)";
  static const char* const kClownName = "<clown name>";
  struct Case {
    int model, stage, seat, character;
    const char* first;
    int kind;  // -1: no entry
  } cases[] = {
      {6, 2, 1, 18, "Brutal Nick", 3},  {41, 2, 2, 18, "Caca", 3},   {39, 2, 1, 18, "Chuck Boris", 3},
      {39, 3, 1, 18, "Brusk", 3},       {39, 3, 2, 18, "Vex", 3},    {40, 3, 0, 18, "Metal Canyon", 3},
      {40, 2, 0, 18, "Commandator", 3}, {31, 2, 0, 18, "Briana", 12}, {31, 2, 1, 18, nullptr, -1},
      {100, 2, 0, 18, "Phred Felch", 3}, {100, 2, 1, 18, nullptr, -1}, {109, 2, 0, 18, "Failed Quillo", 3},
      {108, 2, 2, 18, kRandomMaleRider, 3}, {34, 2, 0, 18, nullptr, -1}, {35, 2, 0, 18, kClownName, 13},
      {1, 2, 1, 19, "Own", 9},          {1, 2, 1, 22, kRandomFemale, 12},    {1, 2, 1, 34, "Own", 15},
      {1, 2, 1, 5, nullptr, -1},
  };
  for (const Case& c : cases) {
    // Some names depend on the stage: model 39's seat 1 is Chuck Boris on stage 2 and Brusk on
    // stage 3.
    CurrentTrip.stageNumber = c.stage;
    ForgetRecordedVictims();
    EnnemyCar& car = FreshCar(c.model);
    Passenger& m = car.crew[c.seat];
    m.character = c.character;
    // Rows that expect "Own" show the member's name being kept; the other rows with an entry show
    // it being replaced.
    m.firstName = "Own";
    m.secondName = "Name";
    GameSrand(321);
    std::string drawn;
    if (c.first == kClownName) drawn = RandomClownName();
    // Seeded again because the draw above may have moved the generator on. The clown name matches
    // only if AddCrewVictim draws it from the same starting point.
    GameSrand(321);
    car.AddCrewVictim(&m);
    if (c.kind < 0) {
      EXPECT_EQ(GetRecordedVictimCount(), 0) << c.model << "/" << c.seat;
      // With no entry in the list there is no last victim to read, so the checks below are
      // skipped.
      continue;
    }
    EXPECT_EQ(GetRecordedVictimCount(), 1) << c.model;
    EXPECT_EQ(GetLastVictimKind(), c.kind) << c.model;
    // Names drawn from the tables: the expected one is drawn again from the same seed.
    if (c.first == kClownName) {
      EXPECT_STREQ(GetLastVictimFirstName(), drawn.c_str()) << c.model;
      continue;
    }
    // Drawn together with a surname in one call's arguments: only the table is certain.
    if (c.first == kRandomFemale) {
      EXPECT_TRUE(InTable(GetLastVictimFirstName(), kFemaleFirstNameTable, kFemaleFirstNameTableSize)) << c.model;
      EXPECT_TRUE(InTable(GetLastVictimSurname(), kSurnameTable, kSurnameTableSize)) << c.model;
      continue;
    }
    if (c.first == kRandomMaleRider) {
      std::string name = GetLastVictimFirstName();
      const std::string rider = " (Sleazy Rider)";
      // Must stop the test on failure: the sizes are unsigned, so a shorter name would make the
      // subtraction below wrap round. It also demands at least one letter before the suffix.
      ASSERT_GT(name.size(), rider.size());
      EXPECT_EQ(name.substr(name.size() - rider.size()), rider);
      EXPECT_TRUE(InTable(name.substr(0, name.size() - rider.size()).c_str(), kMaleFirstNameTable,
                          kMaleFirstNameTableSize));
      continue;
    }
    EXPECT_STREQ(GetLastVictimFirstName(), c.first) << c.model;
  }
}

TEST(CarDebris, LaunchHangFallAndTheFullList) {
  CurrentTrip.roadScroll = 0.0f;
  EnnemyCar& car = FreshCar(1);
  car.ResetDebris();
  // A zone 0.2 wide and 0.2 high, which gives the limits below: x from 0.4 to 0.57 and y from 0.31
  // to 0.49.
  car.hull.zoneRect[1] = {0.4f, 0.3f, 0.6f, 0.5f};
  // A negative zone launches nothing. A part of -1 marks a free slot.
  car.LaunchDebris(-1, 3);
  for (const Debris& d : car.looks.debris) EXPECT_EQ(d.part, -1);
  GameSrand(11);
  car.LaunchDebris(5, 12);  // zone 5 is zone 1; part clamped to 8
  const Debris& d = car.looks.debris[0];
  EXPECT_EQ(d.part, 8);
  // Debris positions are kept relative to the car, so the car's own position is added before
  // comparing with the zone.
  EXPECT_GE(d.x + car.widget.x, 0.4f);
  EXPECT_LE(d.x + car.widget.x, 0.4f + 0.2f * 0.85f);
  EXPECT_GE(d.y + car.widget.y, 0.3f + 0.2f * 0.05f);
  EXPECT_LE(d.y + car.widget.y, 0.3f + 0.2f * 0.95f);
  EXPECT_GE(d.hangTime, 10.0f);
  EXPECT_LT(d.hangTime, 40.0f);
  EXPECT_GT(d.fallAcceleration, 0.0f);
  // Nineteen more pieces fill the 20 slots. A further launch must then change no byte of the list,
  // so it neither replaces a piece nor writes past the end.
  for (int i = 1; i < 20; ++i) car.LaunchDebris(1, i % 9);
  Debris before[20];
  std::memcpy(before, car.looks.debris, sizeof before);
  car.LaunchDebris(1, 2);
  EXPECT_EQ(std::memcmp(before, car.looks.debris, sizeof before), 0);

  // Hangs, then falls past half the texture's height and is dropped.
  TextureRecord texture;
  texture.scaledHeight = 0.2f;
  car.widget.texture = &texture;
  car.ResetDebris();
  car.LaunchDebris(1, 4);
  ResetObservedEffects();
  // The hang time is random, so it is read back; half of it must pass with the piece still at
  // rest.
  const float hang = car.looks.debris[0].hangTime;
  car.UpdateDebris(hang * 0.5f);
  EXPECT_EQ(car.looks.debris[0].fallSpeed, 0.0f);
  int steps = 0;
  // The step limit makes a piece that never drops fail the check below instead of hanging the
  // test.
  while (car.looks.debris[0].part != -1 && steps < 100000) {
    car.UpdateDebris(0.05f);
    ++steps;
  }
  EXPECT_EQ(car.looks.debris[0].part, -1);
  EXPECT_EQ(ObservedEffectPieceCount(), 1);
  // The texture is a local of this test, so the shared car must not keep its address.
  car.widget.texture = nullptr;
}

TEST(CarWobble, ScalesWithDamageAndSkipsTheBosses) {
  EnnemyCar& car = FreshCar(1);
  for (int i = 0; i < 200; ++i) {
    // The wobble moves the car itself, so x is put back before each draw; otherwise the offsets
    // would add up and the check against 0.5 would fail.
    car.widget.x = 0.5f;
    car.ApplyDamageWobble();
    // An undamaged car gets a tenth of the full jitter: at most 0.5 * 0.1 * 0.00625 = 0.0003125.
    // The 1e-9 allows for rounding.
    EXPECT_LE(std::fabs(car.jitter[0]), 0.5f * 0.1f * 0.00625f + 1e-9f);
    EXPECT_FLOAT_EQ(car.widget.x, 0.5f + car.jitter[0]);
  }
  car.hull.SetMaximum(0.0f);  // no division by zero: full jitter
  car.ApplyDamageWobble();
  EXPECT_TRUE(std::isfinite(car.jitter[0]));
  EXPECT_LE(std::fabs(car.jitter[0]), 0.5f * 0.00625f);
  EnnemyCar& boss = FreshCar(30);
  // A leftover value shows that a boss's jitter is actively set to 0, not just left alone.
  boss.jitter[0] = 1.0f;
  boss.ApplyDamageWobble();
  EXPECT_EQ(boss.jitter[0], 0.0f);
  EXPECT_FLOAT_EQ(boss.widget.x, 0.5f);
}

TEST(CarOilDrip, VansLayASlickAfterTheInterval) {
  EnnemyCar& van = FreshCar(77);
  van.oilDripping = 0;
  van.oilDripTimer = 1.25f;
  // A step of no time is enough to start the drip, as the timer already stands at 1.25. The timer
  // then restarts just above 0.
  van.UpdateModelTimer(0.0f);
  EXPECT_EQ(van.oilDripping, 1);
  EXPECT_LT(van.oilDripTimer, 0.011f);
  int steps = 0;
  // Twelve steps bring the timer to at most about 1.21, still short of 1.25, and the thirteenth
  // passes it. The pool must be empty on entry, or the loop would not run at all.
  while (OilPool.used == 0 && steps < 100) {
    van.UpdateModelTimer(0.1f);
    ++steps;
  }
  EXPECT_EQ(steps, 13);  // 1.25 s at 0.1 s a frame, from a restart below 0.01
  EXPECT_EQ(van.oilDripping, 0);
  van.UpdateModelTimer(0.1f);  // the next frame starts the next drip
  EXPECT_EQ(van.oilDripping, 1);
  EnnemyCar& car = FreshCar(1);
  car.oilDripping = 0;
  // Far past the vans' interval, yet model 1 starts no drip and the pool keeps its single slick.
  car.oilDripTimer = 5.0f;
  car.UpdateModelTimer(1.0f);
  EXPECT_EQ(car.oilDripping, 0);
  EXPECT_EQ(OilPool.used, 1);
  EXPECT_EQ(GetWorldListBCount(), 1);
  EXPECT_EQ(GetWorldListBItem(0), &OilPool.items[0]);
}

TEST(CarSpecials, ResetAndFallBack) {
  EnnemyCar& car = FreshCar(56);
  // Values unlike the reset ones are put in first, so that each check below sees a real change.
  car.specialTarget[1] = 2;
  car.specialState[3] = 4.0f;
  car.looks.drawOn = 1;
  car.builtInWeapon = 3;
  car.bossPhase = 2;
  car.ResetSpecials();
  EXPECT_EQ(car.specialTarget[0], -1);
  EXPECT_EQ(car.specialTarget[1], -1);
  EXPECT_EQ(car.specialState[3], 0.0f);
  EXPECT_EQ(car.looks.drawOn, 0);
  EXPECT_EQ(car.builtInWeapon, kNoWeapon);
  EXPECT_EQ(car.bossPhase, 0);
  EXPECT_EQ(car.specialCount, 4);
  // Start position, time step and expected position. In one second the car at x 0.5 drops by 0.6,
  // but those at 0.2 and 0.1 by 0.25, and the one at 0.1 also moves right to 0.175. At y 1.6 the
  // car stays where it is.
  struct Case {
    float x, y, dt, ex, ey;
  } cases[] = {{0.5f, 0.0f, 1.0f, 0.5f, 0.6f}, {0.2f, 0.0f, 1.0f, 0.2f, 0.25f}, {0.1f, 0.0f, 1.0f, 0.175f, 0.25f},
               {0.5f, 1.6f, 1.0f, 0.5f, 1.6f}};
  for (const Case& c : cases) {
    car.widget.x = c.x;
    car.widget.y = c.y;
    car.FallBack(c.dt);
    EXPECT_FLOAT_EQ(car.widget.x, c.ex);
    EXPECT_FLOAT_EQ(car.widget.y, c.ey);
  }
}

}  // namespace
}  // namespace car_operations_test
