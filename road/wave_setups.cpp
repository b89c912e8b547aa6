// The fixed stage set-ups: the opening stage, the first three tutorial stages,
// the mirror car, the bosses, the multi-car bosses, the special runs and the
// big mixed wave. Each runs the same frame: reset the stage counters, spawn an
// empty road wave, set its cars up and plan the next fork.
#include <algorithm>

#include "engine/core/game_random.h"
#include "engine/core/math_helpers.h"
#include "trip/options_state.h"
#include "trip/car_model_traits.h"
#include "cars/cars.h"
#include "enemies/enemy_car.h"
#include "cars/car_objects.h"
#include "effects/projectiles.h"
#include "enemies/deployments.h"
#include "enemies/enemy_driver.h"
#include "economy/reroll_state.h"
#include "tuning/tuning.h"
#include "trip/car_model_decks.h"
#include "enemies/enemy_setup.h"
#include "road/encounter_director.h"
#include "trip/encounter_state.h"
#include "trip/shuffle_bags.h"
#include "trip/trip_state.h"
#include "cars/car_slots.h"
#include "road/waves.h"

namespace {

// Fills enemy car slots with fixed or drawn values, one slot for each Car or SpawnExtraCar call.
// BeginSetUp leaves the shared car count at 1 and the current index at 0, so a function that fills
// more slots writes its real count and sets the index to 0 again before PlanFork. Single-car
// bosses differ only in what they pass to Boss, and special runs only in their RunRow. Models,
// weapons and aims often come from shared random draws and bags, so reordering the draws changes
// the stage that results.
constexpr int kNone = 68;

// The region 0..4 (others clamped).
int ClampedRegion(int r) { return std::clamp(r, 0, 4); }

// Step 1 of every set-up.
void BeginSetUp(int layoutCode = kOrdinaryStageCode) {
  SetCurrentEnemyIndex(0);
  // One car is the default, so set-ups that fill only slot 0 never write the count again.
  SetEnemyCarCount(1);
  CurrentTrip.roadLayoutCode = layoutCode;
  CurrentEncounter.repeatCount = 0;
}

// Step 2: a road wave without kinds (it places nothing and leaves the stage's
// spawn kinds at 0); the template gaps for the opening and tutorial stages.
void SpawnEmptyWave(bool templateWave) {
  WaveDescription d;
  // This sets every slot's kind to 0, which is what makes the wave empty. It also gives a step
  // count of at least 256, so SpawnWave still walks those steps and draws one random number in
  // each.
  RandomiseWaveDescription(d);
  if (templateWave) {
    // The template values must follow the randomise call, which writes the same fields.
    d.gapScale = 2.0f;
    d.gapScaleSpread = 1.0f;
    d.gapAdd = 0.0f;
    d.gapAddSpread = 0.0f;
    d.slots[0].kind = 0;
    d.slots[0].freeX = 1;
    d.slots[0].noJitter = 0;
    d.slots[0].patternVariant = 0;
  }
  // Passing false permits the fork's re-roll of kinds, but that re-roll leaves kind 0 alone, so
  // the wave stays empty.
  SpawnWave(d, false);
}

void Car(int slot, float x, float y, float hull, float crew, int mask, int dp, int model, int a1 = 1, int a2 = 1,
         int a3 = 1, int w1 = kNone, int w2 = kNone, int w3 = kNone) {
  // The slot is selected first because SetUpEnemyCar is given no slot number. The y values passed
  // in this file are negative, which is ahead of the 0..1 range that the driving code treats as on
  // screen.
  SelectEnemyCar(slot);
  SetUpEnemyCar({.x = x,
                 .y = y,
                 .hull = hull,
                 .crewHealth = crew,
                 .seatMask = mask,
                 .drivePattern = dp,
                 .model = model,
                 .aim = {a1, a2, a3},
                 .weapon = {w1, w2, w3}});
}

// With Random01 in 0..1 this gives 5 to 7; callers negate it to place the car ahead of the player.
float BossDistance() { return 2.0f * Random01() + 5.0f; }
// A region of 0 gives 0.5, 1 gives 0.75, and 2 or more gives 1.0, since the clamp stops further
// growth.
float BossRegionFactor() { return std::clamp(static_cast<float>(GetRegion(1)) * 0.25f + 0.5f, 0.0f, 1.0f); }

// The single-car boss frame.
void Boss(int model, int dp, int mask, float hull, float crew, int variant = -1, int layoutCode = kOrdinaryStageCode) {
  // Boss leaves PlanFork to its caller, which must call it afterwards.
  BeginSetUp(layoutCode);
  SpawnEmptyWave(false);
  const float d = BossDistance();
  const float f = BossRegionFactor();
  // A negative variant leaves the slot's look as it was.
  if (variant >= 0) EnnemyCars[0].lookVariant = variant;
  // Only the hull is scaled by the region factor; crew health is used as passed.
  Car(0, 0.5f, -d, hull * f, crew, mask, dp, model);
}

// The region is clamped to 0..4 before it selects a weapon draw, so later regions share the draws
// of region 4.
int RegionRanged() { return DrawRangedWeaponIdRegion(ClampedRegion(GetRegion(0))); }
int RegionMelee() { return DrawMeleeWeaponIdRegion(ClampedRegion(GetRegion(0))); }

struct RunRow {
  int model;
  float y0;
  // Multiplies kSpecialRunHealth for the hull of the car in slot 0.
  float m;
  int mask;
  int dp;
  // One value for each of slots 1 to 7, so offsets[0] belongs to slot 1.
  float offsets[7];
  int group;
};

void SpecialRun(const RunRow& row) {
  BeginSetUp();
  CurrentTrip.kmLeft = 0;
  SpawnEmptyWave(false);
  // The lead car's crew gets a thousand times kCrewHealth, against sixteen times for most bosses,
  // so its hull is by far the easier target.
  Car(0, 0.5f, row.y0, kSpecialRunHealth() * row.m, kCrewHealth() * 1000.0f, row.mask, row.dp, row.model);
  for (int slot = 1; slot <= 7; ++slot) SpawnExtraCar(slot, row.offsets[slot - 1], false, row.group, 6);
  // Eight is the lead in slot 0 plus the seven extra cars.
  SetEnemyCarCount(8);
  SetCurrentEnemyIndex(0);
  PlanFork(false);
}

// The crew health of most bosses: sixteen times a crew member's.
float BossCrewHealth() { return kCrewHealth() * 16.0f; }

}  // namespace

// ---- Opening and tutorial stages ----

void SetUpOpeningStage() {
  BeginSetUp();
  SpawnEmptyWave(true);
  PlayerCar& player = PlayerCarObject;
  // A car that was not rerolled gets module 5 in its first seat. A rerolled one keeps its seats,
  // and at most its first passenger is given a weapon.
  if (!WasCarRerolled()) {
    player.seats.seatModule[0] = 5;
  } else {
    // If nobody sits in seat 0 the first crew record is used, so the pointer is never null.
    Passenger* first = player.seat[0] ? player.seat[0] : &player.crew[0];
    // Only an empty hand is filled; a weapon already held is kept.
    if (first->weapon == kNone) {
      if (player.model == kTutorialCarModel) {
        const int r = GameRand() & 3;
        // Two of the four values give weapon 8 and the other two weapon 0, an even chance.
        first->weapon = (r == 0 || r == 2) ? 8 : 0;
      } else if (player.model == kFamilySedanModel && GetSkipHintsOption() == 0) {
        const int r = GameRand() & 3;
        first->weapon = (r == 0 || r == 2) ? 12 : 0;
      }
    }
  }
  // Cleared only after the branch above has read it, so a later stage doesn't see the same reroll
  // again.
  ClearRerollFlag();
  int model = DrawEarlySpecialCar();
  const bool tutorialCar = player.model == kTutorialCarModel;
  // For the tutorial car, models marked keptFromTutorialCar are drawn again. The limit of 64
  // redraws ends the loop even if the draw keeps returning such models, in which case the last one
  // is used.
  for (int tries = 0; tries < 64 && tutorialCar && CarModelTraitsOf(model).keptFromTutorialCar; ++tries)
    model = DrawEarlySpecialCar();
  const bool unarmed = CarModelTraitsOf(model).unarmedEarlySpecial;
  // The car has a quarter of the usual hull. An unarmed special gets seat mask 7 with crew health
  // 5, while the others get mask 0 with crew health 100.
  Car(0, 0.5f, -6.0f, kCarHullHealth() * 0.25f, unarmed ? 5.0f : 100.0f, unarmed ? 7 : 0, 48, model);
  PlanFork(false);
}

void SetUpTutorialStage0() {
  BeginSetUp();
  SpawnEmptyWave(true);
  PlayerCarObject.seats.seatModule[0] = 25;
  Car(0, 0.5f, -100.0f, 125.0f, 100.0f, 0, 48, 6);
  // Written after Car so that these values stand whatever the set-up stored. Car collisions read
  // stats[1] as the sideways push weight and stats[2] and stats[3] as the lengthways ones.
  EnnemyCars[0].stats[1] = EnnemyCars[0].stats[3] = EnnemyCars[0].stats[2] = 4;
  PlanFork(false);
}

void SetUpTutorialStage1() {
  BeginSetUp();
  SpawnEmptyWave(true);
  Car(0, 0.5f, -100.0f, 31.25f, 100.0f, 0, 48, 6);
  // With all three at 0 the car's base push weight is 0 unless it is boosting, so it yields to
  // nearly any push. Its hull is also a quarter of the previous stage's: 31.25 against 125.
  EnnemyCars[0].stats[1] = EnnemyCars[0].stats[3] = EnnemyCars[0].stats[2] = 0;
  PlanFork(false);
}

void SetUpTutorialStage2() {
  BeginSetUp();
  SpawnEmptyWave(true);
  Car(0, 0.5f, -5.0f, 31.25f, 10.0f, 7, 0, 41);
  EnnemyCars[0].stats[3] = 8;
  EnnemyCars[0].stats[2] = 8;
  // Sideways weight is twice the lengthways 8, so this car is harder to shove aside than to push
  // along the road.
  EnnemyCars[0].stats[1] = 16;
  // The one set-up here that passes true to PlanFork.
  PlanFork(true);
}

void SetUpMirrorCar() {
  BeginSetUp();
  SpawnEmptyWave(false);
  // The enemy takes whatever model the player drives at this moment. Its hull uses boss 29's
  // health without the region factor.
  Car(0, 0.5f, -3.0f, kBoss29Health(), 800.0f, 3, 62, PlayerCarObject.model);
  PlanFork(false);
}

// ---- Bosses ----

void SetUpBoss27() { Boss(27, 50, 3, kBoss27Health(), BossCrewHealth()); PlanFork(false); }
// The three forms of boss 28 share model, health and seat mask; only the drive pattern and the
// look variant differ. Boss 33 is arranged in the same way.
void SetUpBoss28A() { Boss(28, 51, 1, kBoss28Health(), BossCrewHealth(), 2); PlanFork(false); }
void SetUpBoss28B() { Boss(28, 52, 1, kBoss28Health(), BossCrewHealth(), 1); PlanFork(false); }
void SetUpBoss28C() { Boss(28, 53, 1, kBoss28Health(), BossCrewHealth(), 0); PlanFork(false); }
void SetUpBoss29() { Boss(29, 54, 3, kBoss29Health(), kCrewHealth() * 8.0f); PlanFork(false); }
void SetUpBoss30() { Boss(30, 55, 3, kBoss30Health(), kCrewHealth() * 100.0f); PlanFork(false); }
void SetUpBoss31() { Boss(31, 56, 3, kBoss31Health(), kCrewHealth() * 100.0f); PlanFork(false); }
void SetUpBoss32() { Boss(32, 57, 7, kBoss32Health(), BossCrewHealth()); PlanFork(false); }
void SetUpBoss33A() { Boss(33, 58, 1, kBoss33Health(), BossCrewHealth(), 2); PlanFork(false); }
void SetUpBoss33B() { Boss(33, 59, 1, kBoss33Health(), BossCrewHealth(), 1); PlanFork(false); }
void SetUpBoss33C() { Boss(33, 60, 1, kBoss33Health(), BossCrewHealth(), 0); PlanFork(false); }
void SetUpBoss34() { Boss(34, 61, 7, kBoss34Health(), kBoss34CrewHealth()); PlanFork(false); }
void SetUpBoss35() {
  // The pattern is an argument, so it is drawn before Boss resets the stage and draws its
  // distance.
  Boss(35, DrawDrivePatternBag67(), 7, kBoss35Health(), kCrewHealth() * kBoss35CrewHealthFactor());
  PlanFork(false);
}

void SetUpBoss106() {
  BeginSetUp(26);
  SpawnEmptyWave(false);
  const float d = BossDistance();
  const float f = BossRegionFactor();
  Car(0, 0.5f, -d, kBoss106Health() * f, BossCrewHealth(), 1, DrawDrivePatternBag44(), 106);
  // The count includes the boss: regions 0 and 1 give 3 cars, 2 and 3 give 4, and region 4 gives
  // 5.
  const int n = std::clamp(ClampedRegion(GetRegion(0)) / 2 + 3, 1, 7);
  for (int i = 1; i < n; ++i) {
    ResetEnemySlotFlags(i);
    // Each escort starts 2 further ahead than the one before. With d = 6 the boss is at -6 and
    // slots 1 and 2 are at -8 and -10.
    SpawnExtraCar(i, -(2.0f * static_cast<float>(i) + d), true, 6, 6);
  }
  SetEnemyCarCount(n);
  SetCurrentEnemyIndex(0);
  PlanFork(false);
}

// The -1 keeps the current look and is needed only to reach the layout code after it.
void SetUpBoss107() { Boss(107, 67, 1, kBoss107Health(), BossCrewHealth(), -1, 38); PlanFork(false); }

void SetUpBoss108() {
  BeginSetUp(22);
  SpawnEmptyWave(false);
  const float d = BossDistance();
  const float f = BossRegionFactor();
  for (int i = 0; i < 8; ++i) {
    ResetEnemySlotFlags(i);
    // Each draw has its own statement because C++ doesn't fix the order in which function
    // arguments are evaluated; drawn inside the Car call, the same random state could give
    // different cars.
    const int w1 = RegionRanged();
    const int w2 = RegionRanged();
    const int w3 = RegionRanged();
    const int rg = ClampedRegion(GetRegion(0));
    const int a3 = wave_cars::AimFromBag104Or150ByRegion(rg);
    const int a2 = wave_cars::AimFromBag104Or150ByRegion(rg);
    // Only the first seat's aim uses bag 64 in region 0; from region 1 on it uses bag 104.
    const int a1 = rg == 0 ? DrawAimPatternBag64() : DrawAimPatternBag104();
    const int dp = DrawDrivePatternBag44();
    // Gives x between 0.25 and 0.75.
    const float x = (Random01() + 0.5f) * 0.5f;
    // The cars share one d and one f and sit 0.2 apart, so slot 7 starts 1.4 ahead of slot 0.
    Car(i, x, -(0.2f * static_cast<float>(i) + d), kModel108HullHealth() * f, BossCrewHealth(), 1, dp, 108, a1, a2, a3,
        w1, w2, w3);
  }
  SetEnemyCarCount(8);
  SetCurrentEnemyIndex(0);
  PlanFork(false);
}

void SetUpBoss109() {
  int code = kOrdinaryStageCode;
  // The code is chosen before BeginSetUp because that call stores it. A draw of 0 keeps the
  // ordinary code, so each of the four outcomes has one chance in four.
  switch (GameRand() & 3) {
    case 1: code = 0; break;
    case 2: code = 24; break;
    case 3: code = 10; break;
    default: break;
  }
  BeginSetUp(code);
  SpawnEmptyWave(false);
  const float d = BossDistance();
  const float f = BossRegionFactor();
  for (int i = 0; i < 3; ++i) {
    ResetEnemySlotFlags(i);
    int a = DrawAimPatternBag64();
    // An unwanted aim is redrawn once only, and the second result is accepted whatever it is.
    if (a == 94 || a <= 1) a = DrawAimPatternBag64();
    int w[3];
    for (int& v : w) v = (GameRand() & 1) ? RegionRanged() : RegionMelee();
    const int dp = DrawDrivePatternBag44();
    // The three cars start side by side at x 0.25, 0.5 and 0.75, and one aim serves all three
    // seats of a car.
    Car(i, static_cast<float>(i + 1) * 0.25f, -d, kCarHullHealth() * f, BossCrewHealth(), 1, dp, 109, a, a, a, w[0],
        w[1], w[2]);
  }
  SetEnemyCarCount(3);
  SetCurrentEnemyIndex(0);
  PlanFork(false);
}

// ---- Special runs ----

void SetUpSpecialRun100() { SpecialRun({100, -64.0f, 1.111f, 7, 63, {5, 10, 15, 20, 25, 30, 35}, 20}); }
// The repeated values give slots 2 and 3, 4 and 5, and 6 and 7 equal offsets.
void SetUpSpecialRun101() { SpecialRun({101, -64.0f, 1.2f, 7, 64, {10, 15, 15, 20, 20, 30, 30}, 19}); }
void SetUpSpecialRun102() { SpecialRun({102, -64.0f, 1.25f, 7, 65, {7, 12, 17, 22, 27, 32, 37}, 18}); }
void SetUpSpecialRun103() { SpecialRun({103, -50.0f, 1.5f, 3, 66, {5, 10, 15, 20, 25, 30, 35}, 21}); }

// ---- The big mixed wave ----

void SetUpBigWave() {
  BeginSetUp();
  SpawnEmptyWave(false);
  const int rg = GetRegion(0);
  // The clamped region looks up the health ranges, while the raw one picks the branch below, where
  // anything other than 0 or 1 takes the last branch.
  const int r = ClampedRegion(rg);
  float h = kExtraCarHullHealthMin(r) + Random01() * (kExtraCarHullHealthMax(r) - kExtraCarHullHealthMin(r));
  float c = kExtraCarCrewHealthMin(r) + Random01() * (kExtraCarCrewHealthMax(r) - kExtraCarCrewHealthMin(r));
  h *= 1.5f;
  c *= 1.5f;
  // h and c are multipliers on base values of 125 and 100. A drawn h of 1.0 becomes 1.5 and then a
  // hull of 187.5.
  const float hull = 125.0f * h;
  const float crew = 100.0f * c;
  if (rg == 0) {
    // Four equally likely cars: two fully fixed apart from their drive pattern, and two with drawn
    // models, aims and weapons.
    switch (GameRand() & 3) {
      case 1:
        Car(0, 0.2f, -6.0f, hull, crew, 7, DrawDrivePatternBag39(), 22, 17, 18, 19, 4, 4, 4);
        break;
      case 2: {
        const int model = (GameRand() & 1) ? 22 : 24;
        const int dp = DrawDrivePatternBag39();
        const int a1 = DrawAimPatternBag64(), a2 = DrawAimPatternBag150(), a3 = DrawAimPatternBag150();
        const int w1 = DrawMeleeWeaponId(), w2 = DrawMeleeWeaponId(), w3 = DrawMeleeWeaponId();
        Car(0, 0.2f, -6.0f, hull, crew, 7, dp, model, a1, a2, a3, w1, w2, w3);
        break;
      }
      case 3: {
        const int model = (GameRand() & 1) ? 24 : 22;
        const int dp = DrawDrivePatternBag104();
        const int a1 = DrawAimPatternBag64(), a2 = DrawAimPatternBag150(), a3 = DrawAimPatternBag150();
        const int w1 = DrawRangedWeaponId(), w2 = DrawRangedWeaponId(), w3 = DrawRangedWeaponId();
        Car(0, 0.5f, -6.0f, hull, crew, 7, dp, model, a1, a2, a3, w1, w2, w3);
        break;
      }
      default:
        Car(0, 0.5f, -6.0f, hull, crew, 7, DrawDrivePatternBag67(), 24, 29, 30, 31, 7, 7, 7);
        break;
    }
  } else if (rg == 1) {
    // The first seat always draws from bag 104, while the other two each toss a coin between bags
    // 104 and 150.
    auto aims = [](int& a1, int& a2, int& a3) {
      a1 = DrawAimPatternBag104();
      a2 = (GameRand() & 1) ? DrawAimPatternBag104() : DrawAimPatternBag150();
      a3 = (GameRand() & 1) ? DrawAimPatternBag104() : DrawAimPatternBag150();
    };
    int a1, a2, a3;
    switch (GameRand() & 3) {
      case 1: {
        const int model = (GameRand() & 1) ? 22 : 24;
        const int dp = DrawDrivePatternBag39();
        aims(a1, a2, a3);
        // Declarators are evaluated from left to right, so the third seat takes the first draw
        // here. Putting the names in numeric order would hand the draws to different seats.
        const int w3 = DrawMeleeWeaponId(), w2 = DrawRangedWeaponId(), w1 = DrawMeleeWeaponId();
        Car(0, 0.2f, -6.0f, hull, crew, 7, dp, model, a1, a2, a3, w1, w2, w3);
        break;
      }
      case 2: {
        const int dp = DrawDrivePatternBag112();
        a1 = DrawAimPatternBag104();
        a2 = (GameRand() & 1) ? DrawAimPatternBag104() : DrawAimPatternBag150();
        const int w1 = DrawRangedWeaponId(), w2 = DrawRangedWeaponId(), w3 = DrawRangedWeaponId();
        Car(0, 0.5f, -6.0f, hull, crew, 7, dp, 26, a1, a2, 31, w1, w2, w3);
        break;
      }
      case 3: {
        const int model = (GameRand() & 1) ? 25 : 24;
        const int dp = DrawDrivePatternBag112();
        aims(a1, a2, a3);
        const int w3 = DrawRangedWeaponId(), w2 = DrawMeleeWeaponId(), w1 = DrawRangedWeaponId();
        Car(0, 0.5f, -6.0f, hull, crew, 7, dp, model, a1, a2, a3, w1, w2, w3);
        break;
      }
      default:
        Car(0, 0.5f, -6.0f, hull, crew, 7, DrawDrivePatternBag67(), 22, 29, 30, 31, 1, 1, 1);
        break;
    }
  } else {
    // Drawn before the rest because the weapons, aims and x below depend on whether this is a
    // pursuit pattern.
    const int dp = DrawDrivePatternBag67();
    static constexpr int kModels[4] = {22, 24, 25, 26};
    int model = kModels[GameRand() & 3];
    const int mask = CarModelTraitsOf(model).turretSeat ? 3 : 7;
    if (GameRand() & 1) model = 26;
    int aim[3] = {1, 1, 1};
    int weapon[3] = {kNone, kNone, kNone};
    int armed[3];
    int g = 0;
    // Collects the open seats: mask 3 gives seats 0 and 1 with g = 2, mask 7 gives all three with
    // g = 3. As g is never 0, the remainders by g below are valid.
    for (int s = 0; s < 3; ++s)
      if (mask & (1 << s)) armed[g++] = s;
    if (IsPursuitPattern(dp)) {
      for (int k = 0; k < g; ++k) {
        weapon[armed[k]] = DrawMeleeWeaponId();
        aim[armed[k]] = 0;
      }
      // A pursuit car is all melee with aim 0, except that by this chance one seat is switched to
      // a ranged weapon and an aim to go with it.
      if (g >= 2 && Random01() < kPursuitCarRangedSeatChance()) {
        const int k = GameRand() % g;
        weapon[armed[k]] = DrawRangedWeaponId();
        aim[armed[k]] = DrawAimPattern(k);
      }
    } else {
      for (int k = 0; k < g; ++k) {
        weapon[armed[k]] = DrawRangedWeaponId();
        aim[armed[k]] = DrawAimPattern(k);
      }
      // The reverse exception for gun cars: one seat's weapon becomes melee, but its aim stays as
      // drawn.
      if (g >= 2 && Random01() < kGunCarMeleeSeatChance()) weapon[armed[GameRand() % g]] = DrawMeleeWeaponId();
    }
    const float rx = Random01();
    const float x = IsPursuitPattern(dp) ? 0.33f + (rx - 0.5f) * 0.25f : (rx - 0.5f) * 0.66f;
    const float y = -(2.0f * Random01() + 3.0f);
    Car(0, x, y, hull, crew, mask, dp, model, aim[0], aim[1], aim[2], weapon[0], weapon[1], weapon[2]);
    // One or two companions, so the stage holds two or three cars.
    const int k = (GameRand() & 1) + 1;
    for (int j = 1; j <= k; ++j) {
      const float xj = (Random01() - 0.5f) * 0.66f;
      const int dpj = DrawDrivePatternBag67();
      const int a1 = DrawAimPatternBag104(), a2 = DrawAimPatternBag104(), a3 = DrawAimPatternBag104();
      const int w1 = (GameRand() & 1) ? RegionMelee() : RegionRanged();
      const int w2 = RegionMelee();
      const int w3 = RegionRanged();
      // Companions start at -8 and -16 with three quarters of the lead's hull and equal crew
      // health. For h = 1.5 that is 140.625 against 187.5.
      Car(j, xj, -8.0f * static_cast<float>(j), 125.0f * h * 0.75f, 100.0f * c, 1, dpj, 23, a1, a2, a3, w1, w2, w3);
    }
    // The branches for regions 0 and 1 set up one car and rely on the count of 1 from BeginSetUp.
    SetEnemyCarCount(k + 1);
    SetCurrentEnemyIndex(0);
  }
  PlanFork(false);
}
