// The car-model trait table against the rules it replaced: each rule below is
// the model test the game used to write out where the rule is applied, and
// every model must get the same answer from the table.
#include <gtest/gtest.h>

#include "trip/car_model_traits.h"
#include "cars/car_template.h"

namespace car_model_traits_test {
namespace {

// Both ends belong to the range, so In(m, 0, 4) holds for the five models 0 to 4.
bool In(int m, int lo, int hi) { return m >= lo && m <= hi; }
const CarModelTraits& T(int m) { return CarModelTraitsOf(m); }

// The two columns are plain function pointers, so a rule can only be a lambda without captures
// that decides from the model number alone.
struct RuleCase {
  const char* rule;
  bool (*before)(int model);
  bool (*now)(int model);
};

// The old group tests as they were written at their places of use, and what
// those places ask now.
const RuleCase kRules[] = {
    {"small car", [](int m) { return In(m, 0, 4) || In(m, 52, 55) || In(m, 76, 79); },
     [](int m) { return T(m).smallCar; }},
    {"small car taking character 33", [](int m) { return In(m, 1, 4) || In(m, 52, 55) || In(m, 76, 79); },
     [](int m) { return m != 0 && T(m).smallCar; }},
    {"small mounts", [](int m) { return In(m, 0, 4) || In(m, 52, 55) || In(m, 76, 84); },
     [](int m) { return T(m).smallMounts; }},
    {"armoured seats", [](int m) { return In(m, 13, 16) || m == 47 || m == 50 || m == 58 || m == 63 || m == 105; },
     [](int m) { return T(m).armouredSeats; }},
    {"turret seat", [](int m) { return In(m, 17, 21) || m == 26 || m == 48 || m == 49 || m == 62; },
     [](int m) { return T(m).turretSeat; }},
    {"turret seat drawn with its gun", [](int m) { return In(m, 17, 21) || m == 26 || m == 48 || m == 49; },
     [](int m) { return T(m).turretSeat && m != 62; }},
    {"back seats face back", [](int m) { return m == 7 || m == 8 || m == 56 || m == 93; },
     [](int m) { return T(m).backSeatsFaceBack; }},
    {"boss or special run", [](int m) { return In(m, 27, 35) || In(m, 100, 103) || In(m, 106, 109); },
     [](int m) { return IsBossOrSpecialRunModel(m); }},
    {"boss", [](int m) { return In(m, 27, 35) || In(m, 106, 109); }, [](int m) { return T(m).boss; }},
    {"special run", [](int m) { return In(m, 100, 103); }, [](int m) { return T(m).specialRun; }},
    {"boss phases", [](int m) { return In(m, 80, 84) || m == 92 || m == 109; },
     [](int m) { return T(m).bossPhases; }},
    {"boss phases but 109", [](int m) { return In(m, 80, 84) || m == 92; },
     [](int m) { return T(m).bossPhases && m != 109; }},
    {"crew drawn without poses", [](int m) { return In(m, 80, 84) || m == 92 || m == 94 || m == 99 || m == 109; },
     [](int m) { return T(m).bossPhases || m == 94 || m == 99; }},
    {"formation", [](int m) { return In(m, 85, 97); }, [](int m) { return T(m).formation; }},
    {"convoy", [](int m) { return In(m, 90, 97); }, [](int m) { return T(m).convoy; }},
    {"convoy driver shoots", [](int m) { return m == 90 || m == 91 || In(m, 93, 97); },
     [](int m) { return T(m).convoy && m != 92; }},
    {"crew cannot be struck",
     [](int m) { return m == 28 || In(m, 30, 33) || m == 70 || In(m, 80, 84) || m == 92 || m == 99 || In(m, 106, 109); },
     [](int m) { return T(m).crewImmune; }},
    {"crew takes no damage",
     [](int m) {
       // This form has no upper end: it is true for 127 as well, while the table gives a number
       // outside the models no traits. The two columns can agree only because the comparison stops
       // at kCarModelCount. Model 94 is named apart because its crew takes no damage yet is not in
       // the "cannot be struck" group above.
       return m == 28 || In(m, 30, 33) || m == 70 || In(m, 80, 84) || m == 92 || m == 94 || m == 99 || m >= 106;
     },
     [](int m) { return T(m).crewImmune || m == 94; }},
    {"crew dies with the wreck", [](int m) { return m == 37 || m == 41; },
     [](int m) { return T(m).crewDiesWithWreck; }},
    {"gun vehicle", [](int m) { return m == 68 || m == 69; }, [](int m) { return T(m).gunVehicle; }},
    {"launch stock", [](int m) { return m == 35 || m == 108; }, [](int m) { return T(m).launchStock; }},
    {"unarmed early special", [](int m) { return m == 41 || m == 38; },
     [](int m) { return T(m).unarmedEarlySpecial; }},
    {"kept from the tutorial car", [](int m) { return m == 75 || m == 6; },
     [](int m) { return T(m).keptFromTutorialCar; }},
};

// Walks the whole model range for each rule and compares the two answers. The checks do not stop
// the test, so one run lists every model on which a changed table row disagrees, together with the
// rule it breaks.
TEST(CarModelTraits, EveryRuleChoosesTheSameModelsAsBefore) {
  for (const RuleCase& c : kRules)
    for (int m = 0; m < kCarModelCount; ++m) EXPECT_EQ(c.before(m), c.now(m)) << c.rule << ", model " << m;
}

TEST(CarModelTraits, CrewKillsScoreAsBefore) {
  for (int m = 0; m < kCarModelCount; ++m)
    for (int seatNumber = 0; seatNumber < 8; ++seatNumber) {
      // Models 30 and 31 score only for seat numbers that are multiples of four: 4 & 3 is 0, so
      // seat number 4 counts as 0 does, while 5 & 3 is 1 and scores nothing. Running to 7 covers
      // this wrap; models 33, 34 and 98 never score in any seat.
      const bool noKill = m == 33 || m == 34 || m == 98 || ((m == 30 || m == 31) && (seatNumber & 3) != 0);
      EXPECT_EQ(!noKill, CrewKillScores(m, seatNumber)) << "model " << m << ", seat number " << seatNumber;
    }
}

TEST(CarModelTraits, NumbersOutsideTheModelsHaveNoTraits) {
  // Takes negative numbers, the first number past the last model, and numbers far beyond it, so a
  // lookup that indexed the table without a range test would read outside it here.
  for (int m : {-1, -110, kCarModelCount, 127, 1000}) {
    const CarModelTraits& t = CarModelTraitsOf(m);
    // One check covers all sixteen flags, so a failure names the model but not the flag. A flag
    // added to the traits is only covered once it is added to this list.
    EXPECT_FALSE(t.smallCar || t.smallMounts || t.armouredSeats || t.turretSeat || t.backSeatsFaceBack || t.boss || t.specialRun ||
                 t.bossPhases || t.formation || t.convoy || t.crewImmune || t.crewDiesWithWreck || t.gunVehicle ||
                 t.launchStock || t.unarmedEarlySpecial || t.keptFromTutorialCar)
        << "model " << m;
    // Without traits the answer falls to scoring. Seat number 1 is used because it is one that
    // models 30 and 31 refuse.
    EXPECT_TRUE(CrewKillScores(m, 1)) << "model " << m;
  }
}

// The rules above write these models as bare numbers, so the named constants are pinned to the
// same values: 98 is in the list that never scores, and 75 is one of the two models kept from the
// tutorial car.
TEST(CarModelTraits, NamedModelsAreTheTutorialCarAndTheEscort) {
  EXPECT_EQ(75, kTutorialCarModel);
  EXPECT_EQ(98, kEscortCarModel);
  EXPECT_EQ(CrewKillScore::kNever, CarModelTraitsOf(kEscortCarModel).crewKills);
  EXPECT_TRUE(CarModelTraitsOf(kTutorialCarModel).keptFromTutorialCar);
}

}  // namespace
}  // namespace car_model_traits_test
