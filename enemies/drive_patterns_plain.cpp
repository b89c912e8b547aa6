// The general drive patterns 0-47 that the region bags deal out: paths, curves,
// chases, mirrors, swapped axes and heading for the player; the pattern tables,
// the fixed road points and the preset paths.
#include <algorithm>
#include <cmath>

#include "enemies/drive_patterns.h"
#include "engine/core/game_random.h"
#include "engine/core/math_helpers.h"
#include "cars/cars.h"
#include "enemies/enemy_car.h"
#include "cars/car_objects.h"
#include "trip/car_models.h"

namespace {

// Each row is x then y, and indices into this table are what the presets and random waypoints
// store. Rows 0-11 form four columns of three with y rising, 12 and 13 are the low-y and high-y
// ends near the middle, and 16 is the exact centre. Reordering rows changes the shape of the
// preset paths. The x values lie within ClampX's limits, so SetTargetToPoint can write them
// unclamped.
constexpr float kPathPoints[kPathPointCount][2] = {
    {0.262449f, 0.293367f}, {0.262449f, 0.51881f},  {0.262449f, 0.752591f}, {0.423862f, 0.231271f},
    {0.423862f, 0.473407f}, {0.423862f, 0.72381f},  {0.58263f, 0.272932f},  {0.58263f, 0.506711f},
    {0.58263f, 0.740517f},  {0.741302f, 0.306362f}, {0.741302f, 0.481709f}, {0.741302f, 0.698812f},
    {0.497483f, 0.116691f}, {0.499858f, 0.800722f}, {0.341359f, 0.5f},      {0.661386f, 0.5f},
    {0.5f, 0.5f}};

// Must match the rows below: a larger number still compiles but leaves entries with no points,
// which the random draw in EnterPresets could then pick.
constexpr int kPresetPathCount = 38;

// The first number says how many of the following indices count. UpdatePath wraps from the last
// point to the first, so {0, 1, 2, 1} runs 0, 1, 2, 1, 0 and so on without listing the return to
// 0.
constexpr PresetPath kPresetPaths[kPresetPathCount] = {
    {4, {0, 1, 2, 1}},   {2, {0, 2}},       {4, {9, 10, 11, 10}},  {2, {9, 11}},
    {6, {0, 3, 6, 9, 6, 3}}, {2, {0, 9}},   {6, {1, 4, 7, 10, 7, 4}}, {2, {1, 10}},
    {6, {2, 5, 8, 11, 8, 5}}, {2, {2, 11}}, {4, {12, 14, 13, 15}}, {4, {12, 15, 13, 14}},
    {4, {12, 1, 13, 10}}, {4, {12, 10, 13, 1}}, {4, {0, 9, 11, 2}}, {4, {0, 12, 0, 1}},
    {4, {9, 12, 9, 10}}, {4, {2, 13, 2, 1}}, {4, {11, 13, 11, 10}}, {8, {12, 9, 10, 9, 12, 0, 1, 0}},
    {8, {12, 0, 1, 0, 12, 9, 10, 9}}, {8, {13, 11, 10, 11, 13, 2, 1, 2}}, {8, {13, 2, 1, 2, 13, 11, 10, 11}},
    {8, {12, 16, 13, 16, 1, 16, 10, 16}}, {8, {12, 16, 13, 16, 10, 16, 1, 16}},
    {8, {12, 16, 1, 16, 13, 16, 10, 16}}, {3, {16, 12, 16}}, {3, {16, 1, 16}}, {3, {16, 13, 16}},
    {3, {16, 10, 16}}, {3, {16, 0, 16}}, {3, {16, 9, 16}}, {3, {16, 2, 16}}, {3, {16, 11, 16}},
    {2, {0, 11}}, {2, {9, 2}}, {2, {11, 0}}, {2, {2, 9}}};

using namespace drive;

void SetTargetToPoint(AIDriver* d, int i) {
  d->target[0] = PointX(i);
  d->target[1] = PointY(i);
}

// Patterns entered this way steer before or while choosing their own target, so they need a valid
// one from the start.
void EnterRandomPoint(AIDriver* d) { SetTargetToPoint(d, RandomPoint()); }

// ---- 0-3: paths ----

void AppendPreset(AIDriver* d, int preset) {
  const PresetPath& p = kPresetPaths[preset];
  // Appends after whatever is stored already. When the waypoint array is full the rest of the
  // preset is dropped, so a joined path can end partway through a preset.
  for (int i = 0; i < p.count && d->waypointCount < kWaypointCapacity; ++i) d->waypoints[d->waypointCount++] = p.points[i];
}

// Call only after waypoints[0] has been written, because the first target is read from it without
// looking at the count.
void StartPath(AIDriver* d) {
  d->waypointCursor = 0;
  SetTargetToPoint(d, d->waypoints[0]);
}

void EnterRandomWaypoints(AIDriver* d) {
  // The mask gives 0 to 63 and max turns 0 into 1, so there is a first waypoint for StartPath. The
  // loop below has no capacity check of its own: the mask and the size of the waypoint array have
  // to fit together.
  d->waypointCount = std::max(GameRand() & 63, 1);
  for (int i = 0; i < d->waypointCount; ++i) d->waypoints[i] = RandomPoint();
  StartPath(d);
}

void EnterPresets(AIDriver* d, int n) {
  // AppendPreset adds at waypointCount, so without this reset the path of an earlier pattern would
  // stay in front. The draws are independent and the same preset can come up twice.
  d->waypointCount = 0;
  for (int i = 0; i < n; ++i) AppendPreset(d, GameRand() % kPresetPathCount);
  StartPath(d);
}
void EnterPresetPath(AIDriver* d) { EnterPresets(d, 1); }
void EnterTwoPresetPaths(AIDriver* d) { EnterPresets(d, 2); }
void EnterThreePresetPaths(AIDriver* d) { EnterPresets(d, 3); }

void UpdatePath(AIDriver* d, EnnemyCar* car, float dt) {
  if (!SteerToTarget(d, car, dt, 0.01f)) return;
  // Keeps the modulo below from dividing by zero.
  if (d->waypointCount <= 0) return;
  // With four waypoints the cursor runs 0, 1, 2, 3, 0. The new target takes effect at the next
  // call, since steering has already run in this one.
  d->waypointCursor = (d->waypointCursor + 1) % d->waypointCount;
  SetTargetToPoint(d, d->waypoints[d->waypointCursor]);
}

// ---- 4-10: curves ----

void EnterCurve(AIDriver* d) {
  EnterRandomPoint(d);
  // Entries 0 and 2 are running phases; 1 and 3 are the amounts CurveArrived adds to them on
  // arrival. The values lie between -1 and 1, so a negative step runs the curve backwards.
  for (float& p : d->curvePhases) p = 2.0f * (Random01() - 0.5f);
  // The periods divide the angle, so they must stay above zero. With a step of 0.5 and a period of
  // 8, an arrival moves the angle by 2 * pi * 0.5 / 8, or 22.5 degrees; a step of 1 with the
  // shortest period gives 90 degrees.
  d->curvePeriods[0] = 4.0f + 12.0f * Random01();
  d->curvePeriods[1] = 4.0f + 12.0f * Random01();
}

// Advances the phases on arrival; false while still on the way.
bool CurveArrived(AIDriver* d, EnnemyCar* car, float dt, float* a, float* b) {
  // On false, a and b are left unwritten, so callers must return before reading them. The phases
  // move per arrival, not per second: a slower car traces the same curve more slowly.
  if (!SteerToTarget(d, car, dt, 0.05f)) return false;
  d->curvePhases[0] += d->curvePhases[1];
  d->curvePhases[2] += d->curvePhases[3];
  *a = 2.0f * kPi * d->curvePhases[0];
  *b = 2.0f * kPi * d->curvePhases[2];
  return true;
}

// x stays in 0.5 +/- 0.28, which is exactly ClampX's range, so it is written without clamping; y
// stays within 0.1 to 0.9.
void UpdateCurveBoth(AIDriver* d, EnnemyCar* car, float dt) {
  float a, b;
  if (!CurveArrived(d, car, dt, &a, &b)) return;
  const float tx = d->curvePeriods[0], ty = d->curvePeriods[1];
  switch (d->pattern) {
    case 4:
      d->target[0] = 0.5f + 0.28f * std::cos(a / tx);
      d->target[1] = 0.5f + 0.4f * std::sin(b / ty);
      break;
    case 5:
      // The inner sine only shifts the angle of the outer cosine, so the path bends while the
      // range stays the same.
      d->target[0] = 0.5f + 0.28f * std::cos(std::sin(b / tx) + a / tx);
      d->target[1] = 0.5f + 0.4f * std::sin(std::cos(a / ty) + b / ty);
      break;
    default:
      // Two waves are summed here, so the factors are half those of pattern 4 to keep the same
      // limits.
      d->target[0] = 0.5f + 0.14f * (std::cos(a / tx) + std::sin(a / ty));
      d->target[1] = 0.5f + 0.2f * (std::sin(b / ty) + std::cos(b / ty));
      break;
  }
}

// The random axis takes one coordinate of a road point and the curve supplies the other, so the
// target as a whole need not lie on a road point. The random coordinate is redrawn on arrival.
void UpdateCurveOne(AIDriver* d, EnnemyCar* car, float dt) {
  float a, b;
  if (!CurveArrived(d, car, dt, &a, &b)) return;
  const float tx = d->curvePeriods[0], ty = d->curvePeriods[1];
  switch (d->pattern) {
    case 7:
      d->target[0] = 0.5f + 0.28f * std::cos(a / tx);
      d->target[1] = PointY(RandomPoint());
      break;
    case 8:
      d->target[0] = PointX(RandomPoint());
      d->target[1] = 0.5f + 0.4f * std::sin(b / ty);
      break;
    case 9:
      d->target[0] = 0.5f + 0.14f * (std::cos(a / tx) + std::sin(b / ty));
      d->target[1] = PointY(RandomPoint());
      break;
    default:
      d->target[0] = PointX(RandomPoint());
      d->target[1] = 0.5f + 0.2f * (std::sin(a / tx) + std::cos(b / ty));
      break;
  }
}

// ---- 11-19: chases ----

// One player-sprite width beyond x on the side away from the car.
float Beside(float x, const EnnemyCar* car) { return x < car->widget.x ? x - PlayerWidth() : x + PlayerWidth(); }

// Only x is limited; y goes in as given, so callers are responsible for its range.
void SetTarget(AIDriver* d, float x, float y) {
  d->target[0] = ClampX(x);
  d->target[1] = y;
}

void UpdateChase(AIDriver* d, EnnemyCar* car, float dt) {
  // Steering uses the target left by the previous call; what is chosen below applies from the next
  // one.
  const bool arrived = SteerToTarget(d, car, dt, 0.01f);
  const float px = PlayerX(), py = PlayerY();
  float tx, ty;
  if (arrived) {
    // Pattern 11 works the opposite way to 12-19. It picks a random trail sample on arrival and
    // leaves the target alone on the way, while the others re-aim on every call until they are
    // within 0.01 and then keep the target they have.
    if (d->pattern != 11) return;
    d->GetTrailSample(GameRand() & 63, &tx, &ty);
    SetTarget(d, tx, ty);
    return;
  }
  switch (d->pattern) {
    case 11: return;
    case 12: SetTarget(d, px, py); break;
    case 13:
      // The draw is repeated on each call while under way, so the target can jump between the two
      // choices from frame to frame. The same holds for the draws in the cases below.
      if (OneInFour()) SetTarget(d, 0.2f, py);
      else SetTarget(d, px, py);
      break;
    case 14:
      d->GetTrailSample(32, &tx, &ty);
      SetTarget(d, tx, ty);
      break;
    case 15:
      if (Coin()) {
        SetTarget(d, px, py);
      } else {
        d->GetTrailSample(8, &tx, &ty);
        SetTarget(d, tx, ty);
      }
      break;
    case 16:
      // The less frequent branch moves only x to the centre and keeps the y from an earlier call.
      if (!OneInFour()) SetTarget(d, Beside(px, car), py);
      else SetTarget(d, 0.5f, d->target[1]);
      break;
    case 17:
      if (!OneInFour()) SetTarget(d, Beside(px, car), py);
      else SetTarget(d, 0.2f, py);
      break;
    case 18:
      if (!OneInFour()) {
        SetTarget(d, Beside(px, car), py);
      } else {
        d->GetTrailSample(32, &tx, &ty);
        SetTarget(d, tx, ty);
      }
      break;
    default:  // 19
      if (Coin()) {
        d->GetTrailSample(32, &tx, &ty);
        // Mixes two sources: x comes from beside the trail sample, y from the player's current
        // position.
        SetTarget(d, Beside(tx, car), py);
      } else {
        SetTarget(d, px, py);
      }
      break;
  }
}

// ---- 20-27: mirrors ----

void UpdateMirror(AIDriver* d, EnnemyCar* car, float dt) {
  const float px = PlayerX(), py = PlayerY();
  const int p = d->pattern;
  // Patterns 20-23 set the target before steering and so track the player continuously. 24-27 fix
  // a target and choose again on arrival, so they react to where the player was at that moment.
  if (p <= 23) {
    switch (p) {
      case 20: SetTarget(d, 1.0f - px, 1.0f - py); break;
      case 21: SetTarget(d, 1.0f - px, py); break;
      case 22: SetTarget(d, px, 1.0f - py); break;
      // Halfway between the mirrored point and the centre: a player at (0.3, 0.8) mirrors to (0.7,
      // 0.2), which gives (0.6, 0.35).
      default: SetTarget(d, (1.0f - px + 0.5f) / 2.0f, (1.0f - py + 0.5f) / 2.0f); break;
    }
    SteerToTarget(d, car, dt, 0.01f);
    return;
  }
  if (!SteerToTarget(d, car, dt, 0.01f)) return;
  switch (p) {
    case 24: SetTarget(d, 1.0f - px, 1.0f - py); break;
    case 25: {
      // One index serves both axes, so the mirrored point is averaged with a real road point
      // rather than with a mix of two.
      const int r = RandomPoint();
      SetTarget(d, (1.0f - px + PointX(r)) / 2.0f, (1.0f - py + PointY(r)) / 2.0f);
      break;
    }
    case 26: {
      const int r = RandomPoint();
      float x = 1.0f - px, y = 1.0f - py;
      if (Coin()) x = (x + PointX(r)) / 2.0f;
      else y = (y + PointY(r)) / 2.0f;
      SetTarget(d, x, y);
      break;
    }
    default: SetTarget(d, (1.0f - px + 0.5f) / 2.0f, (1.0f - py + 0.5f) / 2.0f); break;
  }
}

// ---- 28-31: mirrors on arrival ----

void UpdateMirrorAxis(AIDriver* d, EnnemyCar* car, float dt) {
  if (!SteerToTarget(d, car, dt, 0.05f)) return;
  const float px = PlayerX(), py = PlayerY();
  float x = px, y = py;
  switch (d->pattern) {
    case 28:
      if (Coin()) x = 1.0f - px;
      else y = 1.0f - py;
      break;
    case 29:
      // Both axes are first pulled halfway to the centre, then one is mirrored. A player at (0.3,
      // 0.8) becomes (0.4, 0.65), and the target is (0.6, 0.65) or (0.4, 0.35).
      x = (px + 0.5f) / 2.0f;
      y = (py + 0.5f) / 2.0f;
      if (Coin()) x = 1.0f - x;
      else y = 1.0f - y;
      break;
    case 30:
      if (Coin()) {
        x = 1.0f - px;
        y = (py + 0.5f) / 2.0f;
      } else {
        x = (px + 0.5f) / 2.0f;
        y = 1.0f - py;
      }
      break;
    default:
      // Halving often lands below the clamp: px 0.3 gives 0.15, which SetTarget raises to 0.22.
      // From px 0.44 up the halved value passes unchanged.
      if (Coin()) x = px / 2.0f;
      else y = 1.0f - py;
      break;
  }
  // Half of the time the result above is thrown away and the car goes for the player's own
  // position.
  if (Coin()) {
    x = px;
    y = py;
  }
  SetTarget(d, x, y);
}

// ---- 32-39: swapped axes ----

void EnterSwapped(AIDriver* d) {
  d->target[0] = 0.5f;
  d->target[1] = 0.25f;
  d->waypointCursor = RandomPoint();
}

// The player's y drives the target's x and the other way round, both inverted, then scaled into
// part of the road. For a player at (0.3, 0.8), pattern 33 gives (0.6, 0.85) and 37 gives (0.55,
// 0.675), while 32 computes x 0.1 and SetTarget lifts it to 0.22.
void SwappedTarget(AIDriver* d) {
  const float px = PlayerX(), py = PlayerY();
  float x, y;
  switch (d->pattern) {
    case 32: x = (1.0f - py) / 2.0f; y = (1.0f - px) / 2.0f; break;
    case 33: x = (1.0f - py) / 2.0f + 0.5f; y = (1.0f - px) / 2.0f + 0.5f; break;
    case 34: case 38: x = (1.0f - py) / 2.0f; y = 1.0f - px; break;
    case 35: case 39: x = (1.0f - py) / 2.0f - 0.5f; y = 1.0f - px; break;
    case 36: x = (1.0f - py) * 0.75f; y = (1.0f - px) * 0.75f; break;
    default: x = (1.0f - py) * 0.25f + 0.5f; y = (1.0f - px) * 0.25f + 0.5f; break;
  }
  SetTarget(d, x, y);
}

void UpdateSwapped(AIDriver* d, EnnemyCar* car, float dt) {
  // 36-39 recompute the target before each steering step; 32-35 do so only on arrival. That is
  // what separates 38 and 39 from 34 and 35, whose formulas they share.
  if (d->pattern >= 36) {
    SwappedTarget(d);
    SteerToTarget(d, car, dt, 0.01f);
    return;
  }
  if (SteerToTarget(d, car, dt, 0.01f)) SwappedTarget(d);
}

// ---- 40-47: heading for the player ----

void EnterHeadFor(AIDriver* d) {
  d->target[0] = PointX(RandomPoint());
  d->target[1] = 0.25f;
}

// Takes p as an argument instead of reading d->pattern, because UpdateHeadFor may run steps for
// numbers other than the stored pattern.
void HeadForTarget(AIDriver* d, int p) {
  const float px = PlayerX(), py = PlayerY();
  const bool most = !OneInFour();
  switch (p) {
    case 40:
      // Patterns 40-43 often write a single axis. The other keeps its earlier value, so the car
      // closes in on one axis at a time.
      if (most) d->target[1] = py;
      else d->target[0] = ClampX(px);
      break;
    case 41:
    case 42:
      if (most) {
        d->target[1] = py;
        // About three arrivals in eight also move x to the first lane; otherwise x stays as it
        // was.
        if (Coin()) d->target[0] = kLaneX[0];
      } else {
        d->target[0] = p == 41 ? ClampX(px) : kLaneX[3];
      }
      break;
    case 43:
      if (most) d->target[1] = py;
      else d->target[0] = Coin() ? kLaneX[0] : kLaneX[3];
      break;
    case 44:
    case 45: {
      const float pushed = PushedPlayerX();
      const float x = most ? pushed : ClampX(1.0f - pushed);
      // Pattern 45 squeezes y toward the middle by a quarter: a player at 0.9 gives 0.8.
      SetTarget(d, x, p == 44 ? py : (py - 0.5f) * 0.75f + 0.5f);
      break;
    }
    case 46:
      if (most) SetTarget(d, PushedPlayerX(), py);
      else SetTarget(d, 0.22f + 0.25f * Random01(), 0.5f + 0.75f * (Random01() - 0.5f));
      break;
    default:  // 47
      // With the player right of the middle the target is within 0.1 of the player on both axes
      // before clamping. Otherwise it is a random spot with x from 0.22 to 0.47 and y from 0.125
      // to 0.875.
      if (px > 0.5f) {
        const float x = px + 0.2f * (Random01() - 0.5f);
        SetTarget(d, x, py + 0.2f * (Random01() - 0.5f));
      } else {
        const float x = 0.22f + 0.25f * Random01();
        SetTarget(d, x, 0.5f + 0.75f * (Random01() - 0.5f));
      }
      break;
  }
}

// One step of pattern p; true on arrival.
bool HeadForStep(AIDriver* d, EnnemyCar* car, float dt, int p) {
  d->patternClock += dt;
  if (!SteerToTarget(d, car, dt, p <= 43 ? 0.01f : 0.05f)) return false;
  HeadForTarget(d, p);
  // The clock measures time since the last arrival, so it restarts together with the new target.
  d->patternClock = 0.0f;
  return true;
}

void UpdateHeadFor(AIDriver* d, EnnemyCar* car, float dt) {
  int p = d->pattern;
  bool arrived = HeadForStep(d, car, dt, p);
  // The Clowns' car goes on through the next patterns' steps in the same frame.
  if (car->model != kClownsModel) return;
  // The steps share d->target and stop at the first arrival, whose p then decides the next target.
  // A car in pattern 44 can thus steer up to four times in one call with the same dt, each step
  // also adding dt to the clock. d->pattern is untouched, so the next call begins at 44 again.
  while (!arrived && p >= 44 && p < 47) {
    ++p;
    arrived = HeadForStep(d, car, dt, p);
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// Shared helpers

namespace drive {
bool Coin() { return (GameRand() & 1) != 0; }
bool OneInFour() { return (GameRand() & 3) == 0; }
int RandomPoint() { return GameRand() % kPathPointCount; }
// Clamping keeps a bad index inside the table: -1 reads point 0.
float PointX(int i) { return kPathPoints[std::clamp(i, 0, kPathPointCount - 1)][0]; }
float PointY(int i) { return kPathPoints[std::clamp(i, 0, kPathPointCount - 1)][1]; }
float ClampX(float x) { return std::clamp(x, 0.22f, 0.78f); }
float PlayerX() { return PlayerCarObject.widget.x; }
float PlayerY() { return PlayerCarObject.widget.y; }
float PlayerWidth() { return CarWidth(&PlayerCarObject); }
// Exaggerates the player's offset, then clamps: 0.4 becomes 0.35, and from 0.52 upward the result
// is held at 0.78.
float PushedPlayerX() {
  const float px = PlayerX();
  return ClampX(px < 0.5f ? (px - 0.5f) * 1.5f + 0.5f : px * 1.5f);
}

// Steers on every call, including the one that reports arrival, so calling it twice in a frame
// applies dt twice. Arrival is judged per axis, making the zone a square around the target rather
// than a circle.
bool SteerToTarget(AIDriver* d, EnnemyCar* car, float dt, float threshold) {
  d->desiredMove[0] = d->target[0] - car->widget.x;
  d->desiredMove[1] = d->target[1] - car->widget.y;
  SteerToward(d, car, dt, d->desiredMove, false);
  return std::fabs(d->desiredMove[0]) < threshold && std::fabs(d->desiredMove[1]) < threshold;
}

bool StepDone(AIDriver* d, float n) {
  // Only tests the clock; the caller has to advance it. Exactly n is not yet done, and time beyond
  // n is dropped by the reset instead of carried into the next step.
  if (d->patternClock <= n) return false;
  d->patternClock = 0.0f;
  return true;
}

// Shifts the target, not the car, so it works only through later steering. A car 0.1 wide is
// nudged right when its centre is below 0.225 and left when it is above 0.775.
void BandKeep(AIDriver* d, EnnemyCar* car, float dt) {
  const float half = CarWidth(car) * 0.5f;
  if (car->widget.x - half < 0.175f) d->target[0] += 0.1f * dt;
  if (car->widget.x + half > 0.825f) d->target[0] -= 0.1f * dt;
}
}  // namespace drive

// ---------------------------------------------------------------------------
// Tables

const float (*GetPathPoints())[2] { return kPathPoints; }
const PresetPath* GetPresetPaths() { return kPresetPaths; }
int GetPresetPathCount() { return kPresetPathCount; }

// First and last numbers are inclusive. Functions serving several patterns branch on d->pattern
// and treat the remaining number of their range as default, so widening a row sends the added
// numbers into that default branch.
constexpr DrivePatternRow kPlainPatterns[] = {
    {0, 0, "DriveRandomWaypoints", "1..63 random road points, looping", EnterRandomWaypoints, UpdatePath},
    {1, 1, "DrivePresetPath", "one preset path, looping", EnterPresetPath, UpdatePath},
    {2, 2, "DriveTwoPresetPaths", "two preset paths joined", EnterTwoPresetPaths, UpdatePath},
    {3, 3, "DriveThreePresetPaths", "three preset paths joined", EnterThreePresetPaths, UpdatePath},
    {4, 6, "DriveCurve4-6", "both axes on curves", EnterCurve, UpdateCurveBoth},
    {7, 10, "DriveCurve7-10", "one axis on a curve, the other on random road points", EnterCurve, UpdateCurveOne},
    {11, 19, "DriveChase11-19", "toward the player, the trail or beside the player", EnterRandomPoint, UpdateChase},
    {20, 27, "DriveMirror20-27", "the player's position mirrored", EnterRandomPoint, UpdateMirror},
    {28, 31, "DriveMirrorAxis28-31", "one axis mirrored, or the player's position", EnterRandomPoint,
     UpdateMirrorAxis},
    {32, 39, "DriveSwapped32-39", "the player's axes swapped", EnterSwapped, UpdateSwapped},
    {40, 47, "DriveHeadFor40-47", "heading for the player", EnterHeadFor, UpdateHeadFor},
};

void FillPlainPatterns(DrivePatternEnter* enter, DrivePatternUpdate* update) {
  FillDrivePatternRows(kPlainPatterns, enter, update);
}

namespace {
// Slots start as null and stay so unless one of the three fill calls writes them. If two write the
// same slot, the later call wins.
struct PatternTables {
  DrivePatternEnter enter[kDrivePatternCount] = {};
  DrivePatternUpdate update[kDrivePatternCount] = {};
  PatternTables() {
    FillPlainPatterns(enter, update);
    FillScriptedPatterns(enter, update);
    FillBossPatterns(enter, update);
  }
};
const PatternTables& Tables() {
  // Built on the first lookup and constant afterwards, so lookups do not depend on the
  // initialization order of globals in other source files.
  static const PatternTables tables;
  return tables;
}
}  // namespace

DrivePatternEnter GetDrivePatternEnter(int pattern) {
  // Numbers out of range fall back to slot 0. An in-range slot that was never filled comes back
  // null.
  return Tables().enter[pattern >= 0 && pattern < kDrivePatternCount ? pattern : 0];
}
DrivePatternUpdate GetDrivePatternUpdate(int pattern) {
  // Uses the same fallback as the enter lookup, so a bad number yields a matching pair: the update
  // from slot 0 relies on state that its enter function prepares.
  return Tables().update[pattern >= 0 && pattern < kDrivePatternCount ? pattern : 0];
}
