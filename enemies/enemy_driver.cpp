// The enemy driver: reset and pattern changes, the per-frame step with its own
// rules (wrecked player, pattern choice, screen edges, lanes, mines,
// stalemate), the smoothed steering, the player's trail and the save record.
#include <algorithm>
#include <cmath>

#include "enemies/drive_patterns.h"
#include "enemies/enemy_driver.h"
#include "engine/app/screen_state.h"
#include "engine/core/game_observer.h"
#include "engine/core/math_helpers.h"
#include "engine/core/state_records.h"
#include "trip/trip_state.h"
#include "engine/store/save_file.h"
#include "trip/car_model_traits.h"
#include "cars/car_speed.h"
#include "cars/cars.h"
#include "enemies/enemy_car.h"
#include "cars/car_objects.h"
#include "enemies/crew_gunner.h"
#include "actors/passenger.h"
#include "road_objects/road_objects.h"
#include "tuning/tuning.h"
#include "road_objects/world_objects.h"
#include "trip/shuffle_bags.h"
#include "road_objects/world_lists.h"
#include "trip/road_bounds.h"

namespace {

constexpr float kTrailPeriod = 0.1f;
constexpr float kKindRepickPeriod = 6.0f;
constexpr float kEdgeRetreatTime = 1.0f;
constexpr float kMinePeriod = 1.0f;
constexpr float kScreenReturnSpeed = 0.1f;
constexpr float kDeadDriverRollSpeed = 0.125f;

bool IsAliveAndPresent(const Passenger* p) { return p != nullptr && p->active && !p->dead; }

bool IsFirstBoss(int m) { return CarModelTraitsOf(m).firstBoss; }

// The cars that keep the patterns they drive by, which the region's draws
// never replace: the first bosses, Kinky Winky, the special cars up to the
// armoured gunner and the special runs.
bool KeepsOwnDrivePattern(int m) {
  return IsFirstBoss(m) || m == kKinkyWinkyModel || Between(m, kShotgunWagonModel, kArmoredGunnerModel) ||
         CarModelTraitsOf(m).specialRun;
}

int CountLivingCrew(const EnnemyCar* car) {
  int n = 0;
  for (const Passenger* p : car->seat) n += IsAliveAndPresent(p) ? 1 : 0;
  return n;
}

bool IsFinite(const float* v, int n) {
  for (int i = 0; i < n; ++i)
    if (!std::isfinite(v[i])) return false;
  return true;
}

}  // namespace

float CarWidth(const CarTemplate* car) { return car->widget.texture ? car->widget.texture->scaledWidth : 0.0f; }
float CarHeight(const CarTemplate* car) { return car->widget.texture ? car->widget.texture->scaledHeight : 0.0f; }

int DrawRegionDrivePattern() {
  switch (GetRegion(0)) {
    case 0: return DrawDrivePatternBag44();
    case 1: return DrawDrivePatternBag96();
    case 2: return DrawDrivePatternBag104();
    case 3: return DrawDrivePatternBag112();
    default: return DrawDrivePatternBag67();
  }
}

// ---------------------------------------------------------------------------
// Reset and pattern changes

void InitDriver(AIDriver& driver) {
  ResetDriver(driver);
  driver.update = nullptr;
}

void ResetDriver(AIDriver& driver) {
  driver.subState = 0;
  driver.lastChoice = 0;
  driver.patternClock = 0.0f;
  driver.circlePhase = 0.0f;
  for (float& p : driver.curvePhases) p = 0.0f;
  driver.kindClock = 0.0f;
  driver.scriptFlag = 0;
  driver.desiredMove[0] = driver.desiredMove[1] = 0.0f;
  driver.target[0] = driver.target[1] = 0.0f;
  driver.stalemateTravel = 0.0f;
  driver.stalemateClock = 0.0f;
  driver.curvePeriods[0] = driver.curvePeriods[1] = 1.0f;
  for (float(&t)[2] : driver.trail) t[0] = t[1] = 0.5f;
  for (float(&r)[2] : driver.moveRing) r[0] = r[1] = 0.0f;
  driver.trailCursor = 0;
  driver.ringCursor = 0;
  driver.trailClock = 0.0f;
  driver.flags[kDriverFlagShock] = 0;
  driver.flags[kDriverFlagWreckedPlayer] = 0;
  driver.flags[kDriverFlagFlash] = 0;
  driver.flags[kDriverFlagWeaponSwap] = 0;
  driver.mountExtension[0] = 0.0f;
  driver.mountExtension[1] = 0.05f;
  driver.mountExtension[2] = 0.1f;
  driver.mountExtension[3] = 0.15f;
  driver.weaponSwapBlend = 1.0f;
  driver.bossWear = 0.8f;
  driver.mineClock = 0.0f;
  driver.spareValue = 1.0f + 2.0f * Random01();
  driver.stalematePeriod = 4.0f * (1.0f + Random01());
  driver.playerHealthAtCheck = PlayerCarObject.GetHealthFraction();
  driver.playerCrewHealthAtCheck = PlayerCarObject.SumCrewHealth();
}

void RollOffset(AIDriver& driver) {
  driver.flags[kDriverFlagCrewRule] = 0;
  driver.flags[kDriverFlagEdgeRetreat] = 0;
  driver.edgeClock = (Random01() - 0.5f) * 0.2f;
}

void SetDrivePattern(AIDriver* driver, int pattern) {
  if (driver == nullptr) return;
  // A number outside the table (a bad bag entry) runs pattern 0.
  if (pattern < 0 || pattern >= kDrivePatternCount) pattern = 0;
  ResetDriver(*driver);
  driver->steeringGain = 4.0f;
  driver->pattern = pattern;
  GetDrivePatternEnter(pattern)(driver);
  driver->update = GetDrivePatternUpdate(pattern);
}

bool IsPursuitPattern(int pattern) { return Between(pattern, 11, 19) || Between(pattern, 40, 47); }

void PickRegionDrivePattern(EnnemyCar* car) {
  if (car == nullptr) return;
  const int m = car->model;
  if (KeepsOwnDrivePattern(m)) return;
  const int p = car->aiDriver.pattern;
  if (p == 49 || p == 62) return;
  SetDrivePattern(&car->aiDriver, DrawRegionDrivePattern());
}

// ---------------------------------------------------------------------------
// The per-frame step

void UpdateDriver(AIDriver& driver, EnnemyCar* car, float dt) {
  if (car == nullptr) return;
  PlayerCar& player = PlayerCarObject;
  // 1.
  driver.flags[kDriverFlagLaneSteering] = 0;
  // 2. The player's wreck: most cars go back to wandering, keeping their gain.
  const bool playerWrecked = player.CheckWrecked();
  if (playerWrecked && !driver.flags[kDriverFlagWreckedPlayer]) {
    const int m = car->model;
    if (!(m == kEscortCarModel || CarModelTraitsOf(m).specialRun || m == kWormyModel)) {
      const float gain = driver.steeringGain;
      SetDrivePattern(&driver, 0);
      driver.steeringGain = gain;
    }
    driver.flags[kDriverFlagWreckedPlayer] = 1;
  }
  // 3.
  if (driver.update == nullptr) return;
  // 4.
  ChoosePattern(driver, car, dt);
  // 5. Back toward the screen from above or below it.
  if (!playerWrecked) {
    const float half = CarHeight(car) * 0.5f;
    if (car->widget.y + half < 0.0f)
      car->widget.y += kScreenReturnSpeed * dt;
    else if (car->widget.y - half > 1.0f)
      car->widget.y -= kScreenReturnSpeed * dt;
  }
  // 6.
  if (CheckLanes(driver, car)) driver.flags[kDriverFlagLaneSteering] = 1;
  // 7. The pattern (ChoosePattern may have changed it).
  if (driver.update != nullptr) driver.update(&driver, car, dt);
  // 8.
  DropMines(driver, car, dt);
  // 9.
  CheckStalemate(driver, car, dt);
}

void ChoosePattern(AIDriver& driver, EnnemyCar* car, float dt) {
  const int m = car->model;
  if (KeepsOwnDrivePattern(m) || Between(m, kWormyModel, kFailedQuilloModel)) return;
  if (driver.pattern == kDriveOffPattern || driver.pattern == kMirrorCarPattern) return;
  // 1. Some models re-pick on a clock and nothing else.
  if (Between(m, 22, 25) || m == kEscortCarModel || m == kBigMamaModel) {
    driver.kindClock += dt;
    if (driver.kindClock > kKindRepickPeriod) {
      driver.kindClock = 0.0f;
      SetDrivePattern(&driver, DrawRegionDrivePattern());
    }
    return;
  }
  // 2. Edge retreat, once per car.
  if (!driver.flags[kDriverFlagEdgeRetreat]) {
    const float half = CarWidth(car) * 0.5f;
    if (car->widget.x - half < kRoadLeft || car->widget.x + half > kRoadRight) {
      driver.edgeClock += dt;
      if (GetStageNumber() > kEarlyStageCount() && driver.edgeClock > kEdgeRetreatTime) {
        driver.flags[kDriverFlagEdgeRetreat] = 1;
        SetDrivePattern(&driver, DrawDrivePatternBag12());
      }
    }
  }
  // 3. Crew rule, once per car.
  if (!driver.flags[kDriverFlagCrewRule]) {
    const int count = CountLivingCrew(car);
    if (count != car->crewCount) {
      if (count == 1) {
        SetDrivePattern(&driver, DrawDrivePatternBag12());
        driver.flags[kDriverFlagCrewRule] = 1;
      }
    } else if (car->GetHealthFraction() < 0.5f) {
      driver.flags[kDriverFlagCrewRule] = 1;
      SetDrivePattern(&driver, DrawRegionDrivePattern());
    }
  }
}

bool CheckLanes(AIDriver& driver, EnnemyCar* car) {
  // 1.
  if (car->widget.y < 0.0f) return false;
  // 2. Trucks and rough pot-holes block the lane nearest to them.
  bool blocked[4] = {};
  bool any = false;
  AI** objects = GetWorldObjects();
  const int n = GetWorldObjectCount();
  for (int i = 0; i < n; ++i) {
    const AI* o = objects[i];
    if (o == nullptr) continue;
    const bool blocks = o->kind == kEntityTruck ||
                        (o->kind == kEntityPotHole && static_cast<const PotHole*>(o)->IsRoughLook());
    if (!blocks) continue;
    int best = 0;
    float bestD = std::fabs(o->widget.x - kLaneX[0]);
    for (int l = 1; l < 4; ++l) {
      const float d = std::fabs(o->widget.x - kLaneX[l]);
      if (d < bestD) {  // strictly nearer: a tie keeps the lower lane
        bestD = d;
        best = l;
      }
    }
    blocked[best] = true;
    any = true;
  }
  if (!any) return false;
  // 3. The convoy layouts: keep out of the central band.
  const int layout = GetRoadLayoutCode();
  if (Between(layout, 44, 47)) {
    const TextureRecord* truck = GetTruckLook16Texture();
    const float w = 0.75f * (truck ? truck->scaledWidth : 0.0f);
    const float half = CarWidth(car) * 0.5f;
    const float left = car->widget.x - half;
    const float right = car->widget.x + half;
    const bool inBand = (left >= 0.5f - w && left <= 0.5f + w) || (right >= 0.5f - w && right <= 0.5f + w);
    if (!inBand) return false;
    driver.laneTargetX = car->widget.x < 0.5f ? 0.33f : 0.66f;
    driver.flags[kDriverFlagLaneSteering] = 1;
    return true;
  }
  // 4. Out of a blocked lane into the nearest free one.
  int nearest = 0;
  for (int l = 1; l < 4; ++l)
    if (std::fabs(car->widget.x - kLaneX[l]) < std::fabs(car->widget.x - kLaneX[nearest])) nearest = l;
  if (!blocked[nearest]) return false;
  int best = -1;
  for (int l = 0; l < 4; ++l) {
    if (blocked[l]) continue;
    if (best < 0 || std::fabs(car->widget.x - kLaneX[l]) < std::fabs(car->widget.x - kLaneX[best])) best = l;
  }
  if (best < 0) return false;
  driver.laneTargetX = kLaneX[best];
  return true;
}

void DropMines(AIDriver& driver, EnnemyCar* car, float dt) {
  if (!Between(car->model, 52, 55)) return;
  driver.mineClock += dt;
  if (driver.mineClock <= kMinePeriod) return;
  driver.mineClock = 0.0f;
  SpawnMineAt(car->widget.x, car->widget.y - GetRoadScroll() + 0.2f, 0);
}

void CheckStalemate(AIDriver& driver, EnnemyCar* car, float dt) {
  const int m = car->model;
  if (IsFirstBoss(m) || m >= kPhredFelchModel) return;
  if (driver.pattern == kDriveOffPattern || driver.pattern == kMirrorCarPattern) return;
  if (car->widget.y <= 0.0f) return;
  const bool c34 = car->IsDriverCharacter34();
  driver.stalemateClock += 2.0f * dt;
  if (c34) driver.stalemateClock += 3.0f * dt;
  if (car->IsDriverCharacter35()) driver.stalemateClock += 1.5f * dt;
  if (driver.stalemateClock < driver.stalematePeriod) return;
  driver.stalemateClock = 0.0f;
  const float health = PlayerCarObject.GetHealthFraction();
  const float crew = PlayerCarObject.SumCrewHealth();
  bool stalled = health == driver.playerHealthAtCheck && crew == driver.playerCrewHealthAtCheck && m != kKinkyWinkyModel;
  if (c34 && Random01() < 0.25f) stalled = true;
  driver.ownHealthAtCheck = car->GetHealthFraction();
  driver.stalemateTravel = 0.0f;
  driver.playerHealthAtCheck = health;
  driver.playerCrewHealthAtCheck = crew;
  if (stalled) SetDrivePattern(&driver, DrawRegionDrivePattern());
}

// ---------------------------------------------------------------------------
// Steering

void SteerToward(AIDriver* d, EnnemyCar* car, float dt, float move[2], bool sidewaysOnly) {
  // 1. The car's speed, its driver and its mounts.
  const int m = car->model;
  float c = GetTuningByKind(m);
  if (m == 5 && car->IsDriverCharacter34()) c *= kModel5SpeedFactor();
  c *= 1.0f - 0.02f * static_cast<float>(car->mounts.CountLive());
  // 2. The lane check overrides the sideways request.
  if (d->flags[kDriverFlagLaneSteering]) {
    move[0] = d->laneTargetX - car->widget.x;
    d->target[0] = d->laneTargetX;
  }
  // 3. The ring: the move becomes the mean of the last 16 requests. The cursor is
  // kept inside the ring before it is used.
  const int slot = ((d->ringCursor % kMoveRingLength) + kMoveRingLength) % kMoveRingLength;
  d->moveRing[slot][0] = move[0];
  d->moveRing[slot][1] = move[1];
  d->ringCursor = (slot + 1) % kMoveRingLength;
  float sx = 0.0f, sy = 0.0f;
  for (const float(&r)[2] : d->moveRing) {
    sx += r[0];
    sy += r[1];
  }
  move[0] = sx * 0.0625f;
  move[1] = sy * 0.0625f;
  // 4.
  float mx = move[0] * d->steeringGain;
  float my = move[1] * d->steeringGain;
  // 5. Clamps.
  if (IsFirstBoss(m) || Between(m, kPhredFelchModel, kSleazyRidersModel)) {
    mx = std::clamp(mx, -3.0f * c, 3.0f * c);
    my = std::clamp(my, -3.0f * c, 3.0f * c);
  } else {
    const float lx = (1.0f + 0.25f * static_cast<float>(car->stats[1])) * c * 0.5f;
    const int s = my >= 0.0f ? car->stats[3] : car->stats[2];
    const float ly = (1.0f + 0.25f * static_cast<float>(s)) * c * 0.5f;
    mx = std::clamp(mx, -lx, lx);
    my = std::clamp(my, -ly, ly);
  }
  d->stalemateTravel += std::fabs(mx * dt) + std::fabs(my * dt);
  // 6. and 7.
  const Passenger* driver = car->seat[0];
  if (IsAliveAndPresent(driver)) {
    car->widget.x += mx * dt;
    if (!sidewaysOnly) car->widget.y += my * dt;
    return;
  }
  if (IsFirstBoss(m)) return;
  float w = (Random01() - 0.5f) * dt;
  if (car->speedFactor <= 0.8f) {
    const float push = dt * Random01() * car->speedFactor * 0.33f;
    w += car->sideFlag ? push : -push;
  }
  car->widget.x += w;
  car->widget.y += kDeadDriverRollSpeed * dt;
}

void MoveDirect(AIDriver* d, EnnemyCar* car, float dt, float scale) {
  const float k = GetTuningByKind(car->model) * d->steeringGain * dt * scale;
  car->widget.x += k * (d->target[0] - car->widget.x);
  car->widget.y += k * (d->target[1] - car->widget.y);
}

void SteerToLaneTarget(AIDriver& driver, EnnemyCar* car, float dt) {
  if (PlayerCarObject.CheckWrecked()) return;
  if (!CheckLanes(driver, car)) return;
  driver.target[0] = driver.laneTargetX;
  float move[2] = {driver.laneTargetX - car->widget.x, 0.0f};
  SteerToward(&driver, car, dt, move, true);
}

// The car code's lane step for a car not yet on the road.
void SteerToLaneTarget(EnnemyCar* car, float dt) {
  if (car == nullptr) return;
  const int s = EnemySlotOf(car);
  if (s >= 0) NoteGameEvent("LaneStep", s);
  SteerToLaneTarget(car->aiDriver, car, dt);
}

// The driver's step of a car that has not arrived on the road yet (the driving
// frame runs it in place of the car's update): the lane step, unless the car is
// wrecked or crewless or the victims list is showing.
void UpdateAiDriver(CarTemplate& car, float dt) {
  if (GetScreenState() == 26) return;
  const bool wrecked = car.CheckWrecked();
  if (wrecked || car.IsCrewAllOut()) return;
  if (car.kind == kEntityEnnemyCar) SteerToLaneTarget(static_cast<EnnemyCar*>(&car), dt);
}

// ---------------------------------------------------------------------------
// The player's trail

void RecordPlayerTrail(AIDriver& driver, float dt) {
  driver.trailClock += dt;
  if (driver.trailClock <= kTrailPeriod) return;
  driver.trailClock -= kTrailPeriod;
  // The cursor is brought back into the ring whatever it held.
  driver.trailCursor = (((driver.trailCursor + 1) % kTrailLength) + kTrailLength) % kTrailLength;
  driver.trail[driver.trailCursor][0] = PlayerCarObject.widget.x;
  driver.trail[driver.trailCursor][1] = PlayerCarObject.widget.y;
}

void EnnemyCar::TickAiDriver(float dt) { ::RecordPlayerTrail(aiDriver, dt); }

// ---------------------------------------------------------------------------
// Save record

void SerializeDriver(AIDriver& driver) {
  SerializeBytes(&driver.pattern, 4);
  SerializeBytes(driver.desiredMove, 8);
  SerializeBytes(driver.target, 8);
  SerializeBytes(driver.moveRing, 128);
  SerializeBytes(driver.rememberedPlayer, 8);
  SerializeBytes(&driver.trailCursor, 4);
  SerializeBytes(&driver.ringCursor, 4);
  SerializeBytes(&driver.trailClock, 4);
  SerializeBytes(driver.trail, 512);
  SerializeBytes(&driver.steeringGain, 4);
  SerializeBytes(&driver.stalemateTravel, 4);
  SerializeBytes(&driver.stalemateClock, 4);
  SerializeBytes(&driver.ownHealthAtCheck, 4);
  SerializeBytes(&driver.playerHealthAtCheck, 4);
  SerializeBytes(&driver.playerCrewHealthAtCheck, 4);
  SerializeBytes(&driver.stalematePeriod, 4);
  SerializeBytes(&driver.kindClock, 4);
  SerializeBytes(&driver.scriptFlag, 1);
  SerializeBytes(&driver.spareFloat, 4);
  SerializeBytes(&driver.circlePhase, 4);
  SerializeBytes(driver.curvePhases, 16);
  SerializeBytes(driver.curvePeriods, 8);
  SerializeBytes(&driver.axisFlag, 1);
  SerializeBytes(&driver.subState, 4);
  SerializeBytes(&driver.lastChoice, 4);
  SerializeBytes(&driver.patternClock, 4);
  SerializeBytes(&driver.waypointCursor, 4);
  SerializeBytes(driver.waypoints, 256);
  SerializeBytes(&driver.waypointCount, 4);
  SerializeBytes(driver.flags, 7);
  SerializeBytes(&driver.laneTargetX, 4);
  SerializeBytes(&driver.mineClock, 4);
  SerializeBytes(&driver.spareValue, 4);
  SerializeBytes(&driver.weaponSwapBlend, 4);
  SerializeBytes(&driver.bossWear, 4);
  SerializeBytes(driver.mountExtension, 16);
  SerializeBytes(&driver.edgeClock, 4);
  SerializeBytes(&driver.spareWord, 4);
  if (!IsLoadingSave() || HasSaveStreamFailed()) return;
  // The file is outside input: every cursor and index must stay inside its table
  // and no number may be NaN or infinite.
  // The waypoint cursor is not always below the count: the swapped-axes
  // patterns (32-39) park a random path point in it, and the path step wraps
  // any cursor by the count before it reads a waypoint. So it only has to be a
  // value the game can write: a waypoint slot or a path point.
  constexpr int kWaypointCursorLimit = std::max(kWaypointCapacity, kPathPointCount);
  bool ok = driver.ringCursor >= 0 && driver.ringCursor < kMoveRingLength && driver.trailCursor >= 0 && driver.trailCursor < kTrailLength &&
            driver.waypointCount >= 0 && driver.waypointCount <= kWaypointCapacity && driver.waypointCursor >= 0 &&
            driver.waypointCursor < kWaypointCursorLimit;
  for (int i = 0; i < kWaypointCapacity && ok; ++i) ok = driver.waypoints[i] >= 0 && driver.waypoints[i] < kPathPointCount;
  ok = ok && IsFinite(driver.desiredMove, 2) && IsFinite(driver.target, 2) && IsFinite(&driver.moveRing[0][0], 32) &&
       IsFinite(driver.rememberedPlayer, 2) && std::isfinite(driver.trailClock) && IsFinite(&driver.trail[0][0], 128) &&
       std::isfinite(driver.steeringGain) && std::isfinite(driver.stalemateTravel) && std::isfinite(driver.stalemateClock) &&
       std::isfinite(driver.ownHealthAtCheck) && std::isfinite(driver.playerHealthAtCheck) &&
       std::isfinite(driver.playerCrewHealthAtCheck) && std::isfinite(driver.stalematePeriod) && std::isfinite(driver.kindClock) &&
       std::isfinite(driver.spareFloat) && std::isfinite(driver.circlePhase) && IsFinite(driver.curvePhases, 4) &&
       IsFinite(driver.curvePeriods, 2) && std::isfinite(driver.patternClock) && std::isfinite(driver.laneTargetX) &&
       std::isfinite(driver.mineClock) && std::isfinite(driver.spareValue) && std::isfinite(driver.weaponSwapBlend) &&
       std::isfinite(driver.bossWear) && IsFinite(driver.mountExtension, 4) && std::isfinite(driver.edgeClock);
  if (!ok) {
    FailSaveStream();
    return;
  }
  // A pattern number outside the table resumes as pattern 0 (its enter is not run).
  driver.update = GetDrivePatternUpdate(driver.pattern >= 0 && driver.pattern < kDrivePatternCount ? driver.pattern : 0);
}

// ---------------------------------------------------------------------------
// What the drawing reads of the lead car's driver

int GetLeadDriverStep() { return EnnemyCars[0].aiDriver.subState; }
float GetLeadDriverStepClock() { return EnnemyCars[0].aiDriver.patternClock; }

// ---------------------------------------------------------------------------
// Test hooks

void ResetEnemyDrivers() {
  ResetDrivePatternBags();
  for (EnnemyCar& car : EnnemyCars) {
    car.aiDriver = AIDriver{};
    InitDriver(car.aiDriver);
    for (CrewGunner& g : car.gunner) InitGunner(g);
  }
}

// The drawing state of every slot's driver back to zero (drawing tests start
// from a plain car).
// The game's state reset runs this unit's reset with every other registered one.
namespace {
const bool kResetEnemyDriversRegistered = RegisterStateReset(&ResetEnemyDrivers);
}  // namespace
