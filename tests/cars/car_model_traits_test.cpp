// The car-model trait table against the rules it replaced: each rule below is
// the model test the game used to write out where the rule is applied, and
// every model must get the same answer from the table.
#include <gtest/gtest.h>

#include <initializer_list>
#include <iterator>
#include <set>
#include <vector>

#include "engine/core/math_helpers.h"
#include "trip/car_model_traits.h"
#include "cars/car_template.h"

namespace car_model_traits_test {
namespace {

// Checks the trait table from two sides: against model tests written out by number, and against a
// full list of members for each flag. In and Span both include their two end points, so In(m, 27,
// 35) and Span(27, 35) cover the same nine models. The loops put each row to every model number
// below kCarModelCount, which catches a model wrongly added as well as one dropped. Further tests
// cover the kill scoring by seat, numbers outside the range and the named model constants.
bool In(int m, int lo, int hi) { return m >= lo && m <= hi; }
// Returns a reference into whatever CarModelTraitsOf hands out, so a rule can read one flag
// without copying the struct.
const CarModelTraits& T(int m) { return CarModelTraitsOf(m); }

// Pairs two answers to one question. Both are plain function pointers, so the lambdas cannot
// capture and must depend on the model number alone.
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
       // The open-ended m >= 106 means 106 to 109 here, since the loop stops at kCarModelCount.
       // Those four are already in crewImmune, which leaves 94 as the one model the new form has
       // to name.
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
    {"blade mounts", [](int m) { return m == 100 || m == 102; }, [](int m) { return T(m).bladeMounts; }},
    {"roof over the crew", [](int m) { return m == 25 || m == 38 || m == 70; },
     [](int m) { return T(m).roofOverCrew; }},
    {"voice over the music", [](int m) { return m == 101 || m == 102; },
     [](int m) { return T(m).voiceOverMusic; }},
    {"no crew upgrades",
     [](int m) { return In(m, 13, 16) || m == 25 || m == 38 || m == 47 || m == 50 || m == 58 || m == 63 || m == 70 || m == 105; },
     [](int m) { return T(m).noCrewUpgrades; }},
    {"pays no bounty", [](int m) { return m == 99 || m >= 106 || In(m, 90, 97); },
     [](int m) { return T(m).paysNoBounty; }},
    // car operations
    {"drips oil", [](int m) { return In(m, 76, 79); }, [](int m) { return T(m).dripsOil; }},
    {"elite upgrade", [](int m) { return m >= 80 && m <= 84; }, [](int m) { return T(m).eliteUpgrade; }},
    {"crew weapon upgrade where crew upgrades are allowed",
     [](int m) {
       // The exclusion is read from the table on this side too, so the row tests the spans that
       // remain. Taking 13 to 16, 58, 63, 70 and 105 out leaves 1 to 12, 52 to 57, 59 to 62, 64 to
       // 69, 71 to 74, 76 to 79 and 104, the same models as the crewWeaponUpgrade row in kMembers.
       return !T(m).noCrewUpgrades && (In(m, 1, 16) || In(m, 52, 74) || In(m, 76, 79) || m == 104 || m == 105);
     },
     [](int m) { return T(m).crewWeaponUpgrade; }},
    {"rides steady", [](int m) { return In(m, 27, 35) || In(m, 100, 103); },
     [](int m) { return Between(m, kSawGroupiesModel, kClownsModel) || T(m).specialRun; }},
    {"crew torn apart", [](int m) { return In(m, 0, 26) || In(m, 35, 97) || In(m, 99, 105); },
     [](int m) { return m != kEscortCarModel && (!T(m).boss || m == kClownsModel); }},
    {"drives in a chain", [](int m) { return In(m, 85, 89); },
     [](int m) { return T(m).formation && !T(m).convoy; }},
    {"passive rear seats", [](int m) { return m == 7 || m == 8 || m == 51 || m == 56 || m == 93; },
     [](int m) { return T(m).backSeatsFaceBack || m == kFlameWagonModel; }},
    {"turret or boss seat", [](int m) { return In(m, 27, 33) || In(m, 80, 84) || m == 106 || m == 107 || m == 109; },
     [](int m) {
       // No single flag fits this group, so it is put together from a range of named models, one
       // flag and three single models. The range has to answer for 27 to 33, eliteUpgrade for 80
       // to 84, and the three names for 106, 107 and 109; 108 stays out. Renumbering any of these
       // constants makes the row fail.
       return Between(m, kSawGroupiesModel, kPella5Model) || T(m).eliteUpgrade || m == kBigMamaModel ||
              m == kWormyModel || m == kFailedQuilloModel;
     }},
    // enemies
    {"first boss", [](int m) { return In(m, 27, 35); }, [](int m) { return T(m).firstBoss; }},
    {"convoy car without a boss turret", [](int m) { return T(m).convoy && m != 92; },
     [](int m) { return T(m).convoy && !T(m).bossPhases; }},
    {"turret car drawing a turret weapon", [](int m) { return In(m, 17, 21) || m == 26; },
     [](int m) { return T(m).turretSeat && m != 48 && m != 49 && m != 62; }},
    {"car rolling mounts", [](int m) { return In(m, 0, 4) || In(m, 52, 55) || In(m, 76, 84); },
     [](int m) { return T(m).smallMounts; }},
    {"region car before the first boss", [](int m) { return In(m, 0, 26); },
     [](int m) { return In(m, kFamilySedanModel, kSawGroupiesModel - 1); }},
    {"escort coupled behind", [](int m) { return In(m, 85, 89); }, [](int m) { return T(m).coupledEscort; }},
};

// EXPECT keeps going after a mismatch, so one run names every rule and model that disagree.
TEST(CarModelTraits, EveryRuleChoosesTheSameModelsAsBefore) {
  for (const RuleCase& c : kRules)
    for (int m = 0; m < kCarModelCount; ++m) EXPECT_EQ(c.before(m), c.now(m)) << c.rule << ", model " << m;
}

// Every trait with the exact list of models that have it: a model dropped from
// a group or added to one fails here.
struct TraitMembers {
  const char* trait;
  // A pointer to member, so a single loop can read whichever flag the row names through the .*
  // operator.
  bool CarModelTraits::*flag;
  // Order does not matter, because the test turns the list into a set, but each model may appear
  // only once.
  std::vector<int> models;
};

// Both ends are included: Span(13, 16) gives 13, 14, 15, 16. If lo is above hi the result is
// empty.
std::vector<int> Span(int lo, int hi) {
  std::vector<int> v;
  for (int m = lo; m <= hi; ++m) v.push_back(m);
  return v;
}

// Appends the parts in order and keeps duplicates, so overlapping spans still reach the test that
// rejects them. A braced part such as {92, 99} is a list of those two models, not a span between
// them.
std::vector<int> Join(std::initializer_list<std::vector<int>> parts) {
  std::vector<int> v;
  for (const std::vector<int>& p : parts) v.insert(v.end(), p.begin(), p.end());
  return v;
}

// Needs one row per flag, because MemberTableCoversEveryFlag compares the number of rows with the
// size of the struct. When a model joins or leaves a group, its row here changes along with the
// table, and so does any rule in kRules that spells the group out.
const TraitMembers kMembers[] = {
    {"smallCar", &CarModelTraits::smallCar, Join({Span(0, 4), Span(52, 55), Span(76, 79)})},
    {"smallMounts", &CarModelTraits::smallMounts, Join({Span(0, 4), Span(52, 55), Span(76, 84)})},
    {"armouredSeats", &CarModelTraits::armouredSeats, Join({Span(13, 16), {47, 50, 58, 63, 105}})},
    {"turretSeat", &CarModelTraits::turretSeat, Join({Span(17, 21), {26, 48, 49, 62}})},
    {"backSeatsFaceBack", &CarModelTraits::backSeatsFaceBack, {7, 8, 56, 93}},
    {"boss", &CarModelTraits::boss, Join({Span(27, 35), Span(106, 109)})},
    {"specialRun", &CarModelTraits::specialRun, Span(100, 103)},
    {"bossPhases", &CarModelTraits::bossPhases, Join({Span(80, 84), {92, 109}})},
    {"formation", &CarModelTraits::formation, Span(85, 97)},
    {"convoy", &CarModelTraits::convoy, Span(90, 97)},
    {"crewImmune", &CarModelTraits::crewImmune,
     Join({{28}, Span(30, 33), {70}, Span(80, 84), {92, 99}, Span(106, 109)})},
    {"crewDiesWithWreck", &CarModelTraits::crewDiesWithWreck, {37, 41}},
    {"gunVehicle", &CarModelTraits::gunVehicle, {68, 69}},
    {"launchStock", &CarModelTraits::launchStock, {35, 108}},
    {"unarmedEarlySpecial", &CarModelTraits::unarmedEarlySpecial, {38, 41}},
    {"keptFromTutorialCar", &CarModelTraits::keptFromTutorialCar, {6, 75}},
    {"bladeMounts", &CarModelTraits::bladeMounts, {100, 102}},
    {"roofOverCrew", &CarModelTraits::roofOverCrew, {25, 38, 70}},
    {"voiceOverMusic", &CarModelTraits::voiceOverMusic, {101, 102}},
    {"noCrewUpgrades", &CarModelTraits::noCrewUpgrades, Join({Span(13, 16), {25, 38, 47, 50, 58, 63, 70, 105}})},
    {"paysNoBounty", &CarModelTraits::paysNoBounty, Join({Span(90, 97), {99}, Span(106, 109)})},
    // car operations
    {"dripsOil", &CarModelTraits::dripsOil, Span(76, 79)},
    {"eliteUpgrade", &CarModelTraits::eliteUpgrade, Span(80, 84)},
    {"crewWeaponUpgrade", &CarModelTraits::crewWeaponUpgrade,
     Join({Span(1, 12), Span(52, 57), {59, 60, 61, 62}, Span(64, 69), Span(71, 74), Span(76, 79), {104}})},
    // enemies
    {"firstBoss", &CarModelTraits::firstBoss, Span(27, 35)},
    {"coupledEscort", &CarModelTraits::coupledEscort, Span(85, 89)},
};

TEST(CarModelTraits, EachTraitHoldsExactlyItsModels) {
  for (const TraitMembers& t : kMembers) {
    std::set<int> members(t.models.begin(), t.models.end());
    // The set drops repeats, so a smaller size means a model was listed twice, usually through two
    // spans that overlap.
    EXPECT_EQ(members.size(), t.models.size()) << t.trait << " lists a model twice";
    // Compares membership in both directions: a listed model must have the flag, and an unlisted
    // one must not.
    for (int m = 0; m < kCarModelCount; ++m)
      EXPECT_EQ(members.count(m) == 1, CarModelTraitsOf(m).*(t.flag)) << t.trait << ", model " << m;
  }
}

// The member table names every flag of CarModelTraits: a flag added to the
// struct without a row here makes this fail.
TEST(CarModelTraits, MemberTableCoversEveryFlag) {
  // Counts bytes: one bool per row plus the crewKills field. This holds only while the struct has
  // no padding and no other kind of field, so adding a field that is not a bool needs its own term
  // here.
  EXPECT_EQ(sizeof(CarModelTraits), std::size(kMembers) * sizeof(bool) + sizeof(CrewKillScore));
}

TEST(CarModelTraits, CrewKillsScoreAsBefore) {
  for (int m = 0; m < kCarModelCount; ++m)
    for (int seatNumber = 0; seatNumber < 8; ++seatNumber) {
      // Models 33, 34 and 98 score for no seat. Models 30 and 31 score only where the low two bits
      // are 0, that is seats 0 and 4; seat 5 gives 5 & 3 = 1 and does not score.
      const bool noKill = m == 33 || m == 34 || m == 98 || ((m == 30 || m == 31) && (seatNumber & 3) != 0);
      EXPECT_EQ(!noKill, CrewKillScores(m, seatNumber)) << "model " << m << ", seat number " << seatNumber;
    }
}

TEST(CarModelTraits, NumbersOutsideTheModelsHaveNoTraits) {
  // Takes the numbers directly on either side of the valid range and some far from it. The lookup
  // must return a usable reference for each of them, because the flags are read from it straight
  // away.
  for (int m : {-1, -110, kCarModelCount, 127, 1000}) {
    const CarModelTraits& t = CarModelTraitsOf(m);
    // The flags are joined with ||, so a single true one fails the check. The list is written by
    // hand, and a new flag has to be added to it as well as to kMembers.
    EXPECT_FALSE(t.smallCar || t.smallMounts || t.armouredSeats || t.turretSeat || t.backSeatsFaceBack || t.boss || t.specialRun ||
                 t.bossPhases || t.formation || t.convoy || t.crewImmune || t.crewDiesWithWreck || t.gunVehicle ||
                 t.launchStock || t.unarmedEarlySpecial || t.keptFromTutorialCar || t.bladeMounts || t.roofOverCrew ||
                 t.voiceOverMusic || t.noCrewUpgrades || t.paysNoBounty || t.dripsOil || t.eliteUpgrade ||
                 t.crewWeaponUpgrade || t.firstBoss ||
                 t.coupledEscort)
        << "model " << m;
    // Numbers that are no model fall back to scoring. Seat 1 is a telling choice, since models 30
    // and 31 refuse it, so a true result also rules out their seat limit as the fallback.
    EXPECT_TRUE(CrewKillScores(m, 1)) << "model " << m;
  }
}

TEST(CarModelTraits, ModelNumbersAreZeroTo109) {
  for (int m = 0; m < kCarModelCount; ++m) EXPECT_TRUE(IsCarModelNumber(m)) << m;
  // kCarModelCount is itself the first number past the end, so an off-by-one in the upper bound
  // fails here.
  for (int m : {-1000, -110, -1, kCarModelCount, 111, 1000}) EXPECT_FALSE(IsCarModelNumber(m)) << m;
}

TEST(CarModelTraits, NamedModelsAreTheTutorialCarAndTheEscort) {
  // Pins the constants to their numbers, because other rows mix the two forms: the rule for crew
  // torn apart skips 98 by number on one side and by kEscortCarModel on the other.
  EXPECT_EQ(75, kTutorialCarModel);
  EXPECT_EQ(98, kEscortCarModel);
  // Ties the escort's table entry to the scoring test above, where model 98 scores for none of the
  // eight seats.
  EXPECT_EQ(CrewKillScore::kNever, CarModelTraitsOf(kEscortCarModel).crewKills);
  EXPECT_TRUE(CarModelTraitsOf(kTutorialCarModel).keptFromTutorialCar);
}

}  // namespace
}  // namespace car_model_traits_test
