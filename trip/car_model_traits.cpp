/*
 * Answers questions about a car model from a constant table whose row position is the model
 * number. CarModelTraitsOf is the way in: it checks the number and returns a reference to the
 * matching row, or to an empty record when the number is outside the table. CrewKillScores uses
 * the same lookup and combines the row's scoring rule with a seat number. The data is fixed at
 * compile time and nothing here changes it, so no set-up call is needed and calls can come in any
 * order.
 */
#include "trip/car_model_traits.h"

#include "cars/car_template.h"

namespace {

// Holds the same values as a row written {}, so an unknown model reads just like a model in no
// group. It has static storage, which keeps a returned reference valid for the whole run.
constexpr CarModelTraits kNoTraits{};

// One row per model; a model in no group has an empty row.
constexpr CarModelTraits kRows[] = {
    /*   0 */ {.smallCar = true, .smallMounts = true},
    /*   1 */ {.smallCar = true, .smallMounts = true},
    /*   2 */ {.smallCar = true, .smallMounts = true},
    /*   3 */ {.smallCar = true, .smallMounts = true},
    /*   4 */ {.smallCar = true, .smallMounts = true},
    /*   5 */ {},
    /*   6 */ {.keptFromTutorialCar = true},
    /*   7 */ {.backSeatsFaceBack = true},
    /*   8 */ {.backSeatsFaceBack = true},
    /*   9 */ {},
    /*  10 */ {},
    /*  11 */ {},
    /*  12 */ {},
    /*  13 */ {.armouredSeats = true},
    /*  14 */ {.armouredSeats = true},
    /*  15 */ {.armouredSeats = true},
    /*  16 */ {.armouredSeats = true},
    /*  17 */ {.turretSeat = true},
    /*  18 */ {.turretSeat = true},
    /*  19 */ {.turretSeat = true},
    /*  20 */ {.turretSeat = true},
    /*  21 */ {.turretSeat = true},
    /*  22 */ {},
    /*  23 */ {},
    /*  24 */ {},
    /*  25 */ {},
    /*  26 */ {.turretSeat = true},
    /*  27 */ {.boss = true},
    /*  28 */ {.boss = true, .crewImmune = true},
    /*  29 */ {.boss = true},
    /*  30 */ {.boss = true, .crewImmune = true, .crewKills = CrewKillScore::kAtWheelOnly},
    /*  31 */ {.boss = true, .crewImmune = true, .crewKills = CrewKillScore::kAtWheelOnly},
    /*  32 */ {.boss = true, .crewImmune = true},
    /*  33 */ {.boss = true, .crewImmune = true, .crewKills = CrewKillScore::kNever},
    /*  34 */ {.boss = true, .crewKills = CrewKillScore::kNever},
    /*  35 */ {.boss = true, .launchStock = true},
    /*  36 */ {},
    /*  37 */ {.crewDiesWithWreck = true},
    /*  38 */ {.unarmedEarlySpecial = true},
    /*  39 */ {},
    /*  40 */ {},
    /*  41 */ {.crewDiesWithWreck = true, .unarmedEarlySpecial = true},
    /*  42 */ {},
    /*  43 */ {},
    /*  44 */ {},
    /*  45 */ {},
    /*  46 */ {},
    /*  47 */ {.armouredSeats = true},
    /*  48 */ {.turretSeat = true},
    /*  49 */ {.turretSeat = true},
    /*  50 */ {.armouredSeats = true},
    /*  51 */ {},
    /*  52 */ {.smallCar = true, .smallMounts = true},
    /*  53 */ {.smallCar = true, .smallMounts = true},
    /*  54 */ {.smallCar = true, .smallMounts = true},
    /*  55 */ {.smallCar = true, .smallMounts = true},
    /*  56 */ {.backSeatsFaceBack = true},
    /*  57 */ {},
    /*  58 */ {.armouredSeats = true},
    /*  59 */ {},
    /*  60 */ {},
    /*  61 */ {},
    /*  62 */ {.turretSeat = true},
    /*  63 */ {.armouredSeats = true},
    /*  64 */ {},
    /*  65 */ {},
    /*  66 */ {},
    /*  67 */ {},
    /*  68 */ {.gunVehicle = true},
    /*  69 */ {.gunVehicle = true},
    /*  70 */ {.crewImmune = true},
    /*  71 */ {},
    /*  72 */ {},
    /*  73 */ {},
    /*  74 */ {},
    /*  75 */ {.keptFromTutorialCar = true},
    /*  76 */ {.smallCar = true, .smallMounts = true},
    /*  77 */ {.smallCar = true, .smallMounts = true},
    /*  78 */ {.smallCar = true, .smallMounts = true},
    /*  79 */ {.smallCar = true, .smallMounts = true},
    /*  80 */ {.smallMounts = true, .bossPhases = true, .crewImmune = true},
    /*  81 */ {.smallMounts = true, .bossPhases = true, .crewImmune = true},
    /*  82 */ {.smallMounts = true, .bossPhases = true, .crewImmune = true},
    /*  83 */ {.smallMounts = true, .bossPhases = true, .crewImmune = true},
    /*  84 */ {.smallMounts = true, .bossPhases = true, .crewImmune = true},
    /*  85 */ {.formation = true},
    /*  86 */ {.formation = true},
    /*  87 */ {.formation = true},
    /*  88 */ {.formation = true},
    /*  89 */ {.formation = true},
    /*  90 */ {.formation = true, .convoy = true},
    /*  91 */ {.formation = true, .convoy = true},
    /*  92 */ {.bossPhases = true, .formation = true, .convoy = true, .crewImmune = true},
    /*  93 */ {.backSeatsFaceBack = true, .formation = true, .convoy = true},
    /*  94 */ {.formation = true, .convoy = true},
    /*  95 */ {.formation = true, .convoy = true},
    /*  96 */ {.formation = true, .convoy = true},
    /*  97 */ {.formation = true, .convoy = true},
    /*  98 */ {.crewKills = CrewKillScore::kNever},
    /*  99 */ {.crewImmune = true},
    /* 100 */ {.specialRun = true},
    /* 101 */ {.specialRun = true},
    /* 102 */ {.specialRun = true},
    /* 103 */ {.specialRun = true},
    /* 104 */ {},
    /* 105 */ {.armouredSeats = true},
    /* 106 */ {.boss = true, .crewImmune = true},
    /* 107 */ {.boss = true, .crewImmune = true},
    /* 108 */ {.boss = true, .crewImmune = true, .launchStock = true},
    /* 109 */ {.boss = true, .bossPhases = true, .crewImmune = true},
};
// Catches a row added or dropped without a matching change to kCarModelCount, but not two rows
// swapped: the numbers in the row comments are not checked, and only position ties a row to its
// model. The 110 rows cover models 0 to 109.
static_assert(sizeof(kRows) / sizeof(kRows[0]) == kCarModelCount, "one row per car model");

}  // namespace

// Callers get a reference into constant data, so there is no null case to test and nothing to
// release.
const CarModelTraits& CarModelTraitsOf(int model) {
  // Both bounds are tested before the index is used, so -1 and 110 both give kNoTraits while 109
  // gives the last row.
  return model >= 0 && model < kCarModelCount ? kRows[model] : kNoTraits;
}

// The model's row decides first and the seat matters only for kAtWheelOnly. Model 33 is kNever and
// gives false for every seat, while model 30 gives true for seat 0 and false for seats 1 to 3.
bool CrewKillScores(int model, int seatNumber) {
  // There is no default case, so an enumerator added later without its own case would fall through
  // to the final return and score.
  switch (CarModelTraitsOf(model).crewKills) {
    case CrewKillScore::kNever: return false;
    // Only the low two bits of the seat number count, so seats 0, 4 and 8 pass while 5 (5 & 3 = 1)
    // does not.
    case CrewKillScore::kAtWheelOnly: return (seatNumber & 3) == 0;
    case CrewKillScore::kAlways: break;
  }
  return true;
}
