// The encounter director: each stage entry decides what the stage holds and
// builds it, then plans the next fork. Also the ordinary car wave, the rare
// special lead cars and the third tutorial stage. The extra cars, deployments
// and reinforcements, with the wave cars' draws, are enemies/deployments.cpp.
#include "road/encounter_director.h"

#include <algorithm>
#include <bit>

#include "enemies/enemy_driver.h"
#include "enemies/deployments.h"
#include "enemies/enemy_setup.h"
#include "engine/core/game_random.h"
#include "engine/core/math_helpers.h"
#include "trip/car_model_traits.h"
#include "cars/cars.h"
#include "enemies/enemy_car.h"
#include "cars/car_objects.h"
#include "road_objects/global_objects.h"
#include "effects/effects.h"
#include "actors/passenger.h"
#include "road_objects/road_objects.h"
#include "tuning/tuning.h"
#include "trip/car_model_decks.h"
#include "trip/encounter_state.h"
#include "trip/shuffle_bags.h"
#include "trip/trip_state.h"
#include "road/waves.h"
#include "road_objects/world_lists.h"

using namespace wave_cars;

namespace {

// Sits outside the 44 to 51 that DrawSpecialLeadCar can return, so the wave setup can compare
// against it to see that no special lead was drawn.
constexpr int kNoModel = 110;
// The bomber gauntlet of the third tutorial stage stops after this many rows
// even when its bombers have no height (a missing texture).
constexpr int kGauntletRowCap = 768;

// Side 1 is the left fork and any other value counts as the right. The result points into
// CurrentEncounter itself, not at a copy, so a later write to the fork's kinds shows through it.
const int32_t* ChosenSideKinds() {
  return CurrentEncounter.chosenForkSide == 1 ? CurrentEncounter.leftForkSpawnKinds
                                              : CurrentEncounter.rightForkSpawnKinds;
}

// kinds must point at four entries. A kind counts as held wherever it stands among them, and
// duplicates make no difference.
bool SideHolds(const int32_t* kinds, int32_t kind) { return std::find(kinds, kinds + 4, kind) != kinds + 4; }

// A lead that brings more cars along: an ordinary road car or a car-selection
// car, not a boss, a named driver or a special car (the escort car counts).
bool IsOrdinaryLeadModel(int m) { return m < kSawGroupiesModel || (m > kFlameWagonModel && m <= kEscortCarModel); }

struct SpecialLead {
  int weapon;
  int drivePattern;
};
// Indexed by model minus kShotgunWagonModel, so the rows must stay in model order, one for each
// model up to kFlameWagonModel.
constexpr SpecialLead kSpecialLeads[8] = {{2, 44}, {6, 20}, {11, 44}, {8, 44}, {5, 16}, {9, 40}, {1, 16}, {4, 12}};

// Slot 0 takes the lead and the slots after it the extra cars. A replay draws a fresh wave but
// skips the forced and special leads, the early special car, the kind-16 car, the copied escort
// hull and the fork plan.
void SetUpCarWaveImpl(float startOffset, bool centred, bool noForkPlan, bool replay) {
  EncounterState& e = CurrentEncounter;
  // 1.
  SetCurrentEnemyIndex(0);
  SetEnemyCarCount(1);
  WaveFactors f = DrawWaveFactors(GetRegion(1));
  int dp = f.drivePattern;
  // 2.
  int model = DrawCarModel(false);
  // The forced special car is used once: it is reset to -1 even when its value was out of range. A
  // value of 3 gives model 47. DrawSpecialLeadCar still runs afterwards and its result wins, so a
  // forced stage can also use up one of the limited special cars.
  if (!replay) {
    if (e.forcedSpecialCar >= 0 && e.forcedSpecialCar <= 7) model = 44 + e.forcedSpecialCar;
    e.forcedSpecialCar = -1;
    const int special = DrawSpecialLeadCar();
    if (special != kNoModel) model = special;
  }
  // 3.
  Seats s;
  s.mask = SeatMaskFor(model, f.gunners);
  // 4.
  const int32_t* side = ChosenSideKinds();
  // The seat mask above was drawn for the earlier model, so OverrideSpecialMask has to run after
  // this change to see the final one.
  if (SideHolds(side, kSpawnCarWave14)) model = 98;
  const bool kind16 = !replay && SideHolds(side, kSpawnCarWave16);
  s.mask = OverrideSpecialMask(model, s.mask);
  // 5.
  ArmSeats(s, dp, true);
  // 6.
  const float x = WaveX(dp, centred);
  // Distance ahead, negated when it becomes the car's y. With no start offset it lies between 3
  // and 4, or between 4.5 and 6 once the escort car's factor of 1.5 is applied below.
  float d = Random01() + startOffset + 3.0f;
  // 7. An early special car.
  if (!replay && GetStageNumber() <= 2 && Random01() < kLayoutExtraCarChance()) {
    model = DrawEarlySpecialCar();
    const bool tutorialCar = PlayerCarObject.model == kTutorialCarModel;
    // The redraw is bounded so that an unlucky run cannot hang the stage entry. After 64 tries the
    // last model drawn stands, even if it is one kept from the tutorial car.
    for (int tries = 0; tries < 64 && tutorialCar && CarModelTraitsOf(model).keptFromTutorialCar; ++tries)
      model = DrawEarlySpecialCar();
    if (CarModelTraitsOf(model).unarmedEarlySpecial) {
      // The crew keeps a twentieth of its drawn factor, and mask 7 fills the three seats while
      // each of them carries no weapon.
      f.crew *= 0.05f;
      s.mask = 7;
      for (int& w : s.weapon) w = kNoWeaponId;
    }
  }
  // 8. Special lead cars.
  if (In(model, kShotgunWagonModel, kFlameWagonModel)) {
    // The three seats share the lead's weapon but draw separate aim patterns. The lane and the
    // first arming have already used the wave's own drive pattern, so the one set here reaches the
    // car through SetUp.
    const SpecialLead& lead = kSpecialLeads[model - kShotgunWagonModel];
    for (int k = 0; k < 3; ++k) {
      s.aim[k] = DrawAimPatternBag104();
      s.weapon[k] = lead.weapon;
    }
    dp = lead.drivePattern;
  }
  if (!kind16) {
    // 9.
    const float hull = f.hull * (model == kEscortCarModel ? kModel98HullHealth() : kCarHullHealth());
    const float crew = kCrewHealth() * f.crew;
    if (model == kEscortCarModel) d *= 1.5f;
    // On odd stages this model gets seat 0 occupied but unarmed. Even stages keep whatever the
    // mask and the arming gave.
    if (model == kChuckBorisModel && (GetStageNumber() & 1)) {
      s.mask |= 1;
      s.weapon[0] = kNoWeaponId;
    }
    SetUp(0, x, -d, hull, crew, s, dp, model);
  } else {
    // 10. The kind-16 car.
    const float x16 = 0.5f + (Random01() - 0.5f) * 0.2f;
    const float y16 = -(2.0f * Random01() + 5.0f);
    Seats none;
    none.aim[0] = none.aim[1] = none.aim[2] = 1;
    SetUp(0, x16, y16, kModel99Health() * f.hull, kModel99Health() * f.hull * 2.0f, none, 49, 99);
  }
  // 11. More cars.
  const int leadModel = EnnemyCars[0].model;
  if (GetStageNumber() > 2 && IsOrdinaryLeadModel(leadModel)) {
    const int32_t* current = e.currentSpawnKinds;
    const int leadGroup = GetDriverCharacterForModel(leadModel);
    if (SideHolds(current, kSpawnCarWave15)) {
      const bool far = Random01() < kKind15FarStartChance();
      // Without the offset, a near start gives 1 to 6 and 3 to 8, a far one 8 to 13 and 16 to 21.
      // The near ranges overlap, so min and max below make sure that car 1 gets the shorter
      // distance.
      const float d1 = 5.0f * Random01() + (far ? 8.0f : 1.0f) + startOffset;
      const float d2 = 5.0f * Random01() + (far ? 16.0f : 3.0f) + startOffset;
      SpawnExtraCar(1, std::min(d1, d2), false, leadGroup, 6);
      int n = 2;
      if (Random01() < kSecondCarChance(Region4(GetRegion(0)))) {
        SpawnExtraCar(2, std::max(d1, d2), false, leadGroup, GetDriverCharacterForModel(EnnemyCars[1].model));
        n = 3;
      }
      const int rg = Region4(GetRegion(0));
      if (Random01() < kExtraCarsChance(rg)) {
        // The maximum is exclusive: a minimum of 2 and a maximum of 5 give 2, 3 or 4 cars. The
        // clamp keeps the divisor at 1 or more when both are equal, and n < 8 stops the loop at
        // slot 7.
        const int m = kExtraCarsMin(rg) + GameRand() % std::clamp(kExtraCarsMax(rg) - kExtraCarsMin(rg), 1, 8);
        for (int i = 0; i < m && n < 8; ++i, ++n) SpawnExtraCar(n, startOffset + 8.0f * Random01() + 3.0f, true, 6, 6);
      }
      SetEnemyCarCount(n);
      SetCurrentEnemyIndex(0);
    } else if (SideHolds(side, kSpawnCarWave14)) {
      const int rg = Region4(GetRegion(0));
      const int m = kKind14CarsMin(rg) + GameRand() % std::clamp(kKind14CarsMax(rg) - kKind14CarsMin(rg), 1, 8);
      int n = 1;
      for (int i = 0; i < m && n < 8; ++i, ++n) SpawnExtraCar(n, startOffset + 12.0f * Random01(), true, 6, 6);
      SetEnemyCarCount(n);
      SetCurrentEnemyIndex(0);
    }
  }
  // 12. The escort of the upgraded cars.
  if (CarModelTraitsOf(leadModel).coupledEscort) {
    // The count is raised to two but not lowered, so extra cars built above stay in play. The
    // escort itself goes into slot 1.
    if (GetEnemyCarCount() < 2) SetEnemyCarCount(2);
    static constexpr int kPlainEscorts[4] = {90, 95, 96, 97};
    const int rg = Region4(GetRegion(0));
    int escort = rg == 0 ? 94 : kPlainEscorts[GameRand() & 3];
    // The five rolls are independent and a later success replaces an earlier one. If rolls 1 and 3
    // succeed, the escort is 93. Roll 0 picks again among the plain escorts, and if none succeeds
    // the default above stands.
    for (int i = 0; i < 5; ++i) {
      if (!(Random01() < kEscortModelChance(rg, i))) continue;
      escort = i == 0 ? kPlainEscorts[GameRand() & 3] : 90 + i;
    }
    Seats es;
    es.mask = 7;
    for (int k = 0; k < 3; ++k) es.weapon[k] = Random01() >= 0.5f ? RegionRangedPick() : RegionMeleePick();
    if (escort == 94)
      for (int& w : es.weapon) w = kNoWeaponId;
    es.aim[0] = rg == 0 ? DrawAimPatternBag64() : DrawAimPatternBag104();
    for (int k = 1; k < 3; ++k) es.aim[k] = AimFromBag104Or150ByRegion(rg);
    const float leadY = EnnemyCars[0].widget.y;
    SetUp(1, 0.5f, leadY, kConvoyHullFactor() * 125.0f * f.hull, 100.0f * f.crew, es, DrawDrivePatternBag67(), escort);
    if (!replay && leadModel == 89) {
      EnnemyCar& lead = EnnemyCars[0];
      // This has to follow both SetUp calls, because it reads the lead's finished hull and writes
      // back the armour the escort has just been given.
      EnnemyCar& car = EnnemyCars[1];
      // The lead's hull, the escort's own armour.
      car.hull.Restore(lead.hull.Zones(), lead.hull.Maximum(), lead.hull.Quarter(), car.hull.Armour(), car.hull.MaxArmour());
    }
    SetCurrentEnemyIndex(0);
  }
  // 13.
  if (!noForkPlan && !replay) PlanFork(false);
}

void ClearEntityTags(WorldList& list) {
  // The count is clamped to the list's capacity and empty entries are skipped, so neither leads to
  // a bad access. The other flag bits of each sprite are kept.
  const int n = std::clamp(list.count, 0, kWorldListCapacity);
  for (int i = 0; i < n; ++i)
    if (list.items[i]) list.items[i]->widget.flags = static_cast<uint8_t>(list.items[i]->widget.flags & ~kSpriteEntityTag);
}

void ClearListedEntityTags() {
  ClearEntityTags(WorldListA);
  ClearEntityTags(WorldListB);
}

}  // namespace

// ---- The director ----

void EncounterDirector() {
  EncounterState& e = CurrentEncounter;
  // 1. A replay of the wave just played.
  if (e.repeatCount > 0) {
    // The count is lowered before the replay, so a value of 2 covers the next two stage entries.
    // Returning here also keeps the repeat draw below from adding more.
    e.repeatCount = std::max(0, e.repeatCount - 1);
    ReplayStage();
    return;
  }
  // 2.
  ClearWorldPools();
  const int s = GetStageNumber();
  e.repeatCount = 0;
  // 3. How often this ordinary stage is played again.
  if (s >= kEarlyStageCount()) {
    const int r = Region4(GetRegion(1));
    const bool endurance = IsEndurance();
    const float once = endurance ? kEnduranceRepeatWaveChance(r) : kRepeatWaveChance(r);
    const float twice = endurance ? kEnduranceRepeatWaveTwiceChance(r) : kRepeatWaveTwiceChance(r);
    // The second roll is made only if the first succeeds. With chances of 0.2 and 0.5, one stage
    // in ten is repeated twice and another one in ten once.
    if (Random01() < once) {
      e.repeatCount = 1;
      if (Random01() < twice) e.repeatCount = 2;
    }
  }
  // 4. Boss mode.
  if (CurrentTrip.gameType == 2) {
    // Drops any repeats drawn just above, so that the next entry goes on with the boss sequence.
    e.repeatCount = 0;
    RunBossModeDirector();
    return;
  }
  // 5. A loaded forced encounter.
  if (e.forcedEncounterCarModel != kNoForcedEncounterCarModel) {
    StartStageWave(0.0f);
    return;
  }
  // 6.
  if (PlayerCarObject.model == kTutorialCarModel && s >= 0 && s <= 3) {
    // Past stage 3 the tutorial car falls through to the ordinary wave, while other cars get the
    // opening stage at 0 and ordinary waves afterwards.
    switch (s) {
      case 0: SetUpTutorialStage0(); break;
      case 1: SetUpTutorialStage1(); break;
      case 2: SetUpTutorialStage2(); break;
      default: SetUpTutorialStage3(); break;
    }
  } else if (PlayerCarObject.model != kTutorialCarModel && s == 0) {
    SetUpOpeningStage();
    return;
  } else {
    StartStageWave(0.0f);
  }
  // 7.
  ClearListedEntityTags();
}

void ReplayStage() {
  ClearWorldPools();
  CurrentTrip.roadLayoutCode = kOrdinaryStageCode;
  WaveDescription d;
  RandomiseWaveDescription(d);
  // The kinds come from the stage being played, not from the chosen fork side as in
  // StartStageWave, so the replay holds the same kinds of things in a new arrangement.
  for (int j = 0; j < 4; ++j) d.slots[j].kind = CurrentEncounter.currentSpawnKinds[j];
  CurrentEncounter.truckWave = 0;
  SpawnWave(d, true);
  SetUpReplayCarWave(0.0f, false);
  ClearListedEntityTags();
}

void StartStageWave(float startOffset) {
  EncounterState& e = CurrentEncounter;
  SetCurrentEnemyIndex(0);
  SetEnemyCarCount(1);
  CurrentTrip.roadLayoutCode = kOrdinaryStageCode;
  WaveDescription d;
  RandomiseWaveDescription(d);
  const int32_t* side = ChosenSideKinds();
  for (int j = 0; j < 4; ++j) d.slots[j].kind = side[j];
  if (e.forcedEncounterCarModel == kNoForcedEncounterCarModel) {
    if (SideHolds(side, kSpawnForkEncounter)) {
      StartScheduledEncounter();
    } else {
      e.truckWave = 0;
      SpawnWave(d, false);
      SetUpCarWave(startOffset, false, false);
    }
  } else {
    // The forced model must be cleared after this call, not before: StartScheduledEncounter reads
    // it to choose the boss. Clearing it afterwards lets the next stage follow the fork again.
    StartScheduledEncounter();
    e.forcedEncounterCarModel = kNoForcedEncounterCarModel;
  }
}

void StartScheduledEncounter() {
  EncounterState& e = CurrentEncounter;
  SetCurrentEnemyIndex(0);
  SetEnemyCarCount(1);
  CurrentTrip.roadLayoutCode = kOrdinaryStageCode;
  e.repeatCount = 0;
  const bool forced = e.forcedEncounterCarModel != kNoForcedEncounterCarModel;
  // A forced model counts as code 1, the boss case. Otherwise the code was stored with the fork,
  // index 0 for left and 1 for right.
  const int code = forced ? 1 : e.forkEncounterCode[e.chosenForkSide == 1 ? 0 : 1];
  switch (code) {
    case 1: {
      SetRegionFlags(e.routeFlags);
      const int model = forced ? e.forcedEncounterCarModel : DrawBossCarModel(GetPlayerCarModel());
      const bool shieldCar = PlayerCarObject.model == kShieldCarModel;
      switch (model) {
        case kFamilySedanModel: SetUpMirrorCar(); break;
        case kSawGroupiesModel: SetUpBoss27(); break;
        case kTankGroupiesModel:
          // The shield car draws between variants A and B, other cars among all three. The same
          // split applies to kPella5Model below.
          if (shieldCar) {
            if (GameRand() & 1) SetUpBoss28B(); else SetUpBoss28A();
          } else {
            switch (GameRand() % 3) { case 0: SetUpBoss28A(); break; case 1: SetUpBoss28B(); break; default: SetUpBoss28C(); }
          }
          break;
        case kRoadTrainModel: SetUpBoss29(); break;
        case kSpaceGroupieModel: SetUpBoss30(); break;
        case kBrainGroupieModel: SetUpBoss31(); break;
        case kLandcruiserGroupiesModel: SetUpBoss32(); break;
        case kPella5Model:
          if (shieldCar) {
            if (GameRand() & 1) SetUpBoss33B(); else SetUpBoss33A();
          } else {
            switch (GameRand() % 3) { case 0: SetUpBoss33A(); break; case 1: SetUpBoss33B(); break; default: SetUpBoss33C(); }
          }
          break;
        case kIronCoffinModel: SetUpBoss34(); break;
        case kClownsModel: SetUpBoss35(); break;
        case kPhredFelchModel: SetUpSpecialRun100(); break;
        case kPrizePigModel: SetUpSpecialRun101(); break;
        case kMechaCopModel: SetUpSpecialRun102(); break;
        case kV666Model: SetUpSpecialRun103(); break;
        case kBigMamaModel: SetUpBoss106(); break;
        case kWormyModel: SetUpBoss107(); break;
        case kSleazyRidersModel: SetUpBoss108(); break;
        case kFailedQuilloModel: SetUpBoss109(); break;
        default: break;
      }
      break;
    }
    case 2: SetUpBigWave(); break;
    case 8: case 16: case 32: case 64: case 128: case 256: case 512: case 1024:
      // Turns the single set bit into a layout index: 8 has three trailing zeros and gives 0, 1024
      // has ten and gives 7.
      RunHazardLayout(std::countr_zero(static_cast<unsigned>(code)) - 3, false);
      break;
    case 2048:
      switch (GameRand() & 3) {
        case 0: SetUpSpecialRun100(); break;
        case 1: SetUpSpecialRun101(); break;
        case 2: SetUpSpecialRun102(); break;
        default: SetUpSpecialRun103(); break;
      }
      break;
    default: break;
  }
}

void RunBossModeDirector() {
  EncounterState& e = CurrentEncounter;
  SetCurrentEnemyIndex(0);
  SetEnemyCarCount(1);
  CurrentTrip.roadLayoutCode = kOrdinaryStageCode;
  e.repeatCount = 0;
  // 2. The warm-up stages.
  const int s = GetStageNumber();
  if (s < kBossModeWarmupStages()) {
    if (s <= 0) {
      SetUpOpeningStage();
    } else {
      StartStageWave(0.0f);
      ClearListedEntityTags();
    }
    return;
  }
  // 3.
  e.routeFlags |= 0xFFFF0;
  SetRegionFlags(e.routeFlags);
  const ShuffleBag bag = GetShuffleBag(kBossModeSequence);
  // Read before DealBossModeSequence, so it is the place in the sequence of the boss about to be
  // dealt.
  const int p = *bag.position;
  if (p < 0 || p >= 9) {
    // 4. After the nine bosses, a special run.
    e.routeFlags |= kFinalRunBit;
    switch (GameRand() & 3) {
      case 0: SetUpSpecialRun100(); break;
      case 1: SetUpSpecialRun101(); break;
      case 2: SetUpSpecialRun102(); break;
      default: SetUpSpecialRun103(); break;
    }
  } else {
    // 5.
    int& km = CurrentTrip.kmLeft;
    // The position, not the boss, sets the distance left. The first two places can only lower it:
    // at position 0, 700 becomes 600 but 580 stays. Later places set it outright, down to 0 at the
    // ninth.
    switch (p) {
      case 0: e.routeFlags |= 1; if (km > 600) km = 600; break;
      case 1: e.routeFlags |= 2; if (km > 550) km = 550; break;
      case 2: e.routeFlags |= 4; km = 500; break;
      case 3: e.routeFlags |= 8; km = 450; break;
      case 4: km = 400; break;
      case 5: km = 350; break;
      case 6: km = 300; break;
      case 7: km = 150; break;
      default: km = 0; break;
    }
    // 6.
    const int b = DealBossModeSequence();
    switch (b) {
      case 0: SetUpBoss27(); break;
      case 1:
        switch (GameRand() % 3) { case 0: SetUpBoss28A(); break; case 1: SetUpBoss28B(); break; default: SetUpBoss28C(); }
        break;
      case 2: if (Random01() < 0.5f) SetUpBoss29(); else SetUpBoss106(); break;
      case 3: if (Random01() < 0.5f) SetUpBoss30(); else SetUpBoss107(); break;
      case 4: SetUpBoss31(); break;
      case 5: SetUpBoss32(); break;
      case 6:
        switch (GameRand() % 3) { case 0: SetUpBoss33A(); break; case 1: SetUpBoss33B(); break; default: SetUpBoss33C(); }
        break;
      case 7: if (Random01() < 0.5f) SetUpBoss34(); else SetUpBoss108(); break;
      case 8: if (Random01() < 0.5f) SetUpBoss35(); else SetUpBoss109(); break;
      default: break;
    }
  }
  // 7. Whichever branch is taken leads back here.
  for (int j = 0; j < 4; ++j) {
    // Warm-up stages have returned by now and keep their planned kinds. From the first boss on,
    // the current stage and both fork sides hold nothing but encounters.
    e.currentSpawnKinds[j] = kSpawnForkEncounter;
    e.leftForkSpawnKinds[j] = kSpawnForkEncounter;
    e.rightForkSpawnKinds[j] = kSpawnForkEncounter;
  }
}

void SetUpCarWave(float startOffset, bool centred, bool noForkPlan) {
  SetUpCarWaveImpl(startOffset, centred, noForkPlan, false);
}

void SetUpReplayCarWave(float startOffset, bool centred) { SetUpCarWaveImpl(startOffset, centred, true, true); }

int DrawSpecialLeadCar() {
  EncounterState& e = CurrentEncounter;
  if (e.specialCarCount >= e.specialCarLimit || GetStageNumber() <= 7) return kNoModel;
  const int rg = GetRegion(1);
  // Regions 0 and 1 need a coin toss as well, which halves the 0.075 chance to 0.0375.
  if ((rg == 0 || rg == 1) && (GameRand() & 1) != 1) return kNoModel;
  if (!(Random01() < 0.075f)) return kNoModel;
  int model;
  switch (rg) {
    case 0: case 1: model = (GameRand() & 1) ? 44 : 47; break;
    case 2: { static constexpr int k[6] = {44, 45, 46, 47, 49, 51}; model = k[GameRand() % 6]; break; }
    case 3: { static constexpr int k[5] = {45, 46, 48, 49, 51}; model = k[GameRand() % 5]; break; }
    case 4: { static constexpr int k[4] = {45, 48, 49, 50}; model = k[GameRand() & 3]; break; }
    default: return kNoModel;
  }
  const int bit = 1 << (model - 44);
  // A model appears once at most while its bit is set; 47 uses bit 3. A repeat is not redrawn but
  // yields no special car, so the real chance falls as the mask fills.
  if (e.specialCarMask & bit) return kNoModel;
  e.specialCarMask |= bit;
  e.specialCarCount += 1;
  return model;
}

void SetUpTutorialStage3() {
  SetCurrentEnemyIndex(0);
  SetEnemyCarCount(1);
  CurrentTrip.roadLayoutCode = kOrdinaryStageCode;
  CurrentEncounter.repeatCount = 0;
  SetUpCarWave(1000.0f, false, false);
  EnnemyCar& lead = EnnemyCars[0];
  // The lead is pinned far up the road, replacing the drawn distance, and its box is refitted
  // after the move so that it matches the new place.
  lead.widget.y = -1000.0f;
  lead.widget.FitBoxToTexture();
  ClearWorldPools();
  // The bomber gauntlet: alternately at the two roadsides until past 15 screens.
  float d = 5.0f;
  for (int row = 0; row < kGauntletRowCap; ++row) {
    SuicideBomber* b = TakePoolRecord(SuicideBomberPool);
    if (!b) break;
    b->Spawn((row & 1) ? 0.825f : 0.175f, -d, 1, true);
    AppendToWorldListA(b);
    // Tested after the spawn, so the last row lies just beyond 15 and the wall starts at that same
    // distance. With a texture height of 0.05 the step is 0.8, and fourteen rows run from 5.0 to
    // 15.4.
    if (d > 15.0f) break;
    d += 16.0f * (b->widget.texture ? b->widget.texture->scaledHeight : 0.0f);
  }
  // The closing wall of fifteen, every odd one doubled.
  for (int j = 0; j < 15; ++j) {
    // Spreads the wall from x 0.15 to 0.85 in steps of 0.05.
    const float x = 0.5f + static_cast<float>(j - 7) * 0.05f;
    if (SuicideBomber* b = TakePoolRecord(SuicideBomberPool)) {
      b->Spawn(x, -d, 1, true);
      AppendToWorldListA(b);
    }
    if (j & 1) {
      if (SuicideBomber* b = TakePoolRecord(SuicideBomberPool)) {
        // The second bomber stands behind the first, 0.25 further for j = 1, 5, 9 and 13 and 0.125
        // for 3, 7 and 11. That makes 22 in the wall if the pool has enough records; a failed take
        // just leaves a gap.
        b->Spawn(x, -(d + ((j & 2) ? 0.125f : 0.25f)), 1, true);
        AppendToWorldListA(b);
      }
    }
  }
}
