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

void AIDriver::Init() {
  Reset();
  update = nullptr;
}

void AIDriver::Reset() {
  subState = 0;
  lastChoice = 0;
  patternClock = 0.0f;
  circlePhase = 0.0f;
  for (float& p : curvePhases) p = 0.0f;
  kindClock = 0.0f;
  scriptFlag = 0;
  desiredMove[0] = desiredMove[1] = 0.0f;
  target[0] = target[1] = 0.0f;
  stalemateTravel = 0.0f;
  stalemateClock = 0.0f;
  curvePeriods[0] = curvePeriods[1] = 1.0f;
  for (float(&t)[2] : trail) t[0] = t[1] = 0.5f;
  for (float(&r)[2] : moveRing) r[0] = r[1] = 0.0f;
  trailCursor = 0;
  ringCursor = 0;
  trailClock = 0.0f;
  flags[kDriverFlagShock] = 0;
  flags[kDriverFlagWreckedPlayer] = 0;
  flags[kDriverFlagFlash] = 0;
  flags[kDriverFlagWeaponSwap] = 0;
  mountExtension[0] = 0.0f;
  mountExtension[1] = 0.05f;
  mountExtension[2] = 0.1f;
  mountExtension[3] = 0.15f;
  weaponSwapBlend = 1.0f;
  bossWear = 0.8f;
  mineClock = 0.0f;
  spareValue = 1.0f + 2.0f * Random01();
  stalematePeriod = 4.0f * (1.0f + Random01());
  playerHealthAtCheck = PlayerCarObject.GetHealthFraction();
  playerCrewHealthAtCheck = PlayerCarObject.SumCrewHealth();
}

void AIDriver::RollOffset() {
  flags[kDriverFlagCrewRule] = 0;
  flags[kDriverFlagEdgeRetreat] = 0;
  edgeClock = (Random01() - 0.5f) * 0.2f;
}

void SetDrivePattern(AIDriver* driver, int pattern) {
  if (driver == nullptr) return;
  // A number outside the table (a bad bag entry) runs pattern 0.
  if (pattern < 0 || pattern >= kDrivePatternCount) pattern = 0;
  driver->Reset();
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

void AIDriver::Update(EnnemyCar* car, float dt) {
  if (car == nullptr) return;
  PlayerCar& player = PlayerCarObject;
  // 1.
  flags[kDriverFlagLaneSteering] = 0;
  // 2. The player's wreck: most cars go back to wandering, keeping their gain.
  const bool playerWrecked = player.CheckWrecked();
  if (playerWrecked && !flags[kDriverFlagWreckedPlayer]) {
    const int m = car->model;
    if (!(m == kEscortCarModel || CarModelTraitsOf(m).specialRun || m == kWormyModel)) {
      const float gain = steeringGain;
      SetDrivePattern(this, 0);
      steeringGain = gain;
    }
    flags[kDriverFlagWreckedPlayer] = 1;
  }
  // 3.
  if (update == nullptr) return;
  // 4.
  ChoosePattern(car, dt);
  // 5. Back toward the screen from above or below it.
  if (!playerWrecked) {
    const float half = CarHeight(car) * 0.5f;
    if (car->widget.y + half < 0.0f)
      car->widget.y += kScreenReturnSpeed * dt;
    else if (car->widget.y - half > 1.0f)
      car->widget.y -= kScreenReturnSpeed * dt;
  }
  // 6.
  if (CheckLanes(car)) flags[kDriverFlagLaneSteering] = 1;
  // 7. The pattern (ChoosePattern may have changed it).
  if (update != nullptr) update(this, car, dt);
  // 8.
  DropMines(car, dt);
  // 9.
  CheckStalemate(car, dt);
}

void AIDriver::ChoosePattern(EnnemyCar* car, float dt) {
  const int m = car->model;
  if (KeepsOwnDrivePattern(m) || Between(m, kWormyModel, kFailedQuilloModel)) return;
  if (pattern == kDriveOffPattern || pattern == kMirrorCarPattern) return;
  // 1. Some models re-pick on a clock and nothing else.
  if (Between(m, 22, 25) || m == kEscortCarModel || m == kBigMamaModel) {
    kindClock += dt;
    if (kindClock > kKindRepickPeriod) {
      kindClock = 0.0f;
      SetDrivePattern(this, DrawRegionDrivePattern());
    }
    return;
  }
  // 2. Edge retreat, once per car.
  if (!flags[kDriverFlagEdgeRetreat]) {
    const float half = CarWidth(car) * 0.5f;
    if (car->widget.x - half < kRoadLeft || car->widget.x + half > kRoadRight) {
      edgeClock += dt;
      if (GetStageNumber() > kEarlyStageCount() && edgeClock > kEdgeRetreatTime) {
        flags[kDriverFlagEdgeRetreat] = 1;
        SetDrivePattern(this, DrawDrivePatternBag12());
      }
    }
  }
  // 3. Crew rule, once per car.
  if (!flags[kDriverFlagCrewRule]) {
    const int count = CountLivingCrew(car);
    if (count != car->crewCount) {
      if (count == 1) {
        SetDrivePattern(this, DrawDrivePatternBag12());
        flags[kDriverFlagCrewRule] = 1;
      }
    } else if (car->GetHealthFraction() < 0.5f) {
      flags[kDriverFlagCrewRule] = 1;
      SetDrivePattern(this, DrawRegionDrivePattern());
    }
  }
}

bool AIDriver::CheckLanes(EnnemyCar* car) {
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
    laneTargetX = car->widget.x < 0.5f ? 0.33f : 0.66f;
    flags[kDriverFlagLaneSteering] = 1;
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
  laneTargetX = kLaneX[best];
  return true;
}

void AIDriver::DropMines(EnnemyCar* car, float dt) {
  if (!Between(car->model, 52, 55)) return;
  mineClock += dt;
  if (mineClock <= kMinePeriod) return;
  mineClock = 0.0f;
  SpawnMineAt(car->widget.x, car->widget.y - GetRoadScroll() + 0.2f, 0);
}

void AIDriver::CheckStalemate(EnnemyCar* car, float dt) {
  const int m = car->model;
  if (IsFirstBoss(m) || m >= kPhredFelchModel) return;
  if (pattern == kDriveOffPattern || pattern == kMirrorCarPattern) return;
  if (car->widget.y <= 0.0f) return;
  const bool c34 = car->IsDriverCharacter34();
  stalemateClock += 2.0f * dt;
  if (c34) stalemateClock += 3.0f * dt;
  if (car->IsDriverCharacter35()) stalemateClock += 1.5f * dt;
  if (stalemateClock < stalematePeriod) return;
  stalemateClock = 0.0f;
  const float health = PlayerCarObject.GetHealthFraction();
  const float crew = PlayerCarObject.SumCrewHealth();
  bool stalled = health == playerHealthAtCheck && crew == playerCrewHealthAtCheck && m != kKinkyWinkyModel;
  if (c34 && Random01() < 0.25f) stalled = true;
  ownHealthAtCheck = car->GetHealthFraction();
  stalemateTravel = 0.0f;
  playerHealthAtCheck = health;
  playerCrewHealthAtCheck = crew;
  if (stalled) SetDrivePattern(this, DrawRegionDrivePattern());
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

void AIDriver::SteerToLaneTarget(EnnemyCar* car, float dt) {
  if (PlayerCarObject.CheckWrecked()) return;
  if (!CheckLanes(car)) return;
  target[0] = laneTargetX;
  float move[2] = {laneTargetX - car->widget.x, 0.0f};
  SteerToward(this, car, dt, move, true);
}

// The car code's lane step for a car not yet on the road.
void SteerToLaneTarget(EnnemyCar* car, float dt) {
  if (car == nullptr) return;
  const int s = EnemySlotOf(car);
  if (s >= 0) NoteGameEvent("LaneStep", s);
  car->aiDriver.SteerToLaneTarget(car, dt);
}

// The driver's step of a car that has not arrived on the road yet (the driving
// frame runs it in place of the car's update): the lane step, unless the car is
// wrecked or crewless or the victims list is showing.
void CarTemplate::UpdateAiDriver(float dt) {
  if (GetScreenState() == 26) return;
  const bool wrecked = CheckWrecked();
  if (wrecked || IsCrewAllOut()) return;
  if (kind == kEntityEnnemyCar) SteerToLaneTarget(static_cast<EnnemyCar*>(this), dt);
}

// ---------------------------------------------------------------------------
// The player's trail

void AIDriver::RecordPlayerTrail(float dt) {
  trailClock += dt;
  if (trailClock <= kTrailPeriod) return;
  trailClock -= kTrailPeriod;
  // The cursor is brought back into the ring whatever it held.
  trailCursor = (((trailCursor + 1) % kTrailLength) + kTrailLength) % kTrailLength;
  trail[trailCursor][0] = PlayerCarObject.widget.x;
  trail[trailCursor][1] = PlayerCarObject.widget.y;
}

void AIDriver::GetTrailSample(int k, float* x, float* y) const {
  const int i = (((trailCursor - k) % kTrailLength) + kTrailLength) % kTrailLength;
  *x = trail[i][0];
  *y = trail[i][1];
}

void EnnemyCar::TickAiDriver(float dt) { aiDriver.RecordPlayerTrail(dt); }

// ---------------------------------------------------------------------------
// Save record

void AIDriver::Serialize() {
  SerializeBytes(&pattern, 4);
  SerializeBytes(desiredMove, 8);
  SerializeBytes(target, 8);
  SerializeBytes(moveRing, 128);
  SerializeBytes(rememberedPlayer, 8);
  SerializeBytes(&trailCursor, 4);
  SerializeBytes(&ringCursor, 4);
  SerializeBytes(&trailClock, 4);
  SerializeBytes(trail, 512);
  SerializeBytes(&steeringGain, 4);
  SerializeBytes(&stalemateTravel, 4);
  SerializeBytes(&stalemateClock, 4);
  SerializeBytes(&ownHealthAtCheck, 4);
  SerializeBytes(&playerHealthAtCheck, 4);
  SerializeBytes(&playerCrewHealthAtCheck, 4);
  SerializeBytes(&stalematePeriod, 4);
  SerializeBytes(&kindClock, 4);
  SerializeBytes(&scriptFlag, 1);
  SerializeBytes(&spareFloat, 4);
  SerializeBytes(&circlePhase, 4);
  SerializeBytes(curvePhases, 16);
  SerializeBytes(curvePeriods, 8);
  SerializeBytes(&axisFlag, 1);
  SerializeBytes(&subState, 4);
  SerializeBytes(&lastChoice, 4);
  SerializeBytes(&patternClock, 4);
  SerializeBytes(&waypointCursor, 4);
  SerializeBytes(waypoints, 256);
  SerializeBytes(&waypointCount, 4);
  SerializeBytes(flags, 7);
  SerializeBytes(&laneTargetX, 4);
  SerializeBytes(&mineClock, 4);
  SerializeBytes(&spareValue, 4);
  SerializeBytes(&weaponSwapBlend, 4);
  SerializeBytes(&bossWear, 4);
  SerializeBytes(mountExtension, 16);
  SerializeBytes(&edgeClock, 4);
  SerializeBytes(&spareWord, 4);
  if (!IsLoadingSave() || HasSaveStreamFailed()) return;
  // The file is outside input: every cursor and index must stay inside its table
  // and no number may be NaN or infinite.
  // The waypoint cursor is not always below the count: the swapped-axes
  // patterns (32-39) park a random path point in it, and the path step wraps
  // any cursor by the count before it reads a waypoint. So it only has to be a
  // value the game can write: a waypoint slot or a path point.
  constexpr int kWaypointCursorLimit = std::max(kWaypointCapacity, kPathPointCount);
  bool ok = ringCursor >= 0 && ringCursor < kMoveRingLength && trailCursor >= 0 && trailCursor < kTrailLength &&
            waypointCount >= 0 && waypointCount <= kWaypointCapacity && waypointCursor >= 0 &&
            waypointCursor < kWaypointCursorLimit;
  for (int i = 0; i < kWaypointCapacity && ok; ++i) ok = waypoints[i] >= 0 && waypoints[i] < kPathPointCount;
  ok = ok && IsFinite(desiredMove, 2) && IsFinite(target, 2) && IsFinite(&moveRing[0][0], 32) &&
       IsFinite(rememberedPlayer, 2) && std::isfinite(trailClock) && IsFinite(&trail[0][0], 128) &&
       std::isfinite(steeringGain) && std::isfinite(stalemateTravel) && std::isfinite(stalemateClock) &&
       std::isfinite(ownHealthAtCheck) && std::isfinite(playerHealthAtCheck) &&
       std::isfinite(playerCrewHealthAtCheck) && std::isfinite(stalematePeriod) && std::isfinite(kindClock) &&
       std::isfinite(spareFloat) && std::isfinite(circlePhase) && IsFinite(curvePhases, 4) &&
       IsFinite(curvePeriods, 2) && std::isfinite(patternClock) && std::isfinite(laneTargetX) &&
       std::isfinite(mineClock) && std::isfinite(spareValue) && std::isfinite(weaponSwapBlend) &&
       std::isfinite(bossWear) && IsFinite(mountExtension, 4) && std::isfinite(edgeClock);
  if (!ok) {
    FailSaveStream();
    return;
  }
  // A pattern number outside the table resumes as pattern 0 (its enter is not run).
  update = GetDrivePatternUpdate(pattern >= 0 && pattern < kDrivePatternCount ? pattern : 0);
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
    car.aiDriver.Init();
    for (CrewGunner& g : car.gunner) g.Init();
  }
}

// The drawing state of every slot's driver back to zero (drawing tests start
// from a plain car).
// The game's state reset runs this unit's reset with every other registered one.
namespace {
const bool kResetEnemyDriversRegistered = RegisterStateReset(&ResetEnemyDrivers);
}  // namespace
