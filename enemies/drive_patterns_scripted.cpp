// The scripted drive patterns 48-62 that the encounter set-ups give to
// particular cars: the opening stage, the loot car, the bosses 27-34 and the
// mirror car (the table at the end names them). A
// script keeps its step in the sub-state and its timing in the pattern clock.
#include <algorithm>
#include <cmath>

#include "effects/effects.h"
#include "trip/rect_overlaps.h"
#include "enemies/enemy_driver.h"
#include "enemies/drive_patterns.h"
#include "engine/audio/audio.h"
#include "engine/core/frame_timer.h"
#include "engine/core/game_random.h"
#include "engine/core/math_helpers.h"
#include "engine/input/input.h"
#include "engine/render/paint_surface.h"
#include "cars/car_behaviour.h"
#include "cars/car_speed.h"
#include "cars/cars.h"
#include "enemies/enemy_car.h"
#include "cars/car_objects.h"
#include "trip/trip_state.h"
#include "cars/car_slots.h"
#include "trip/sound_names.h"

namespace {

using namespace drive;

constexpr SoundId kBossGruntSound = 124;  // the Tank Groupies' grunt at a turn of their script
constexpr SoundId kShockSound = 139;      // the Brain Groupie's shock, owned by its car
constexpr SoundId kTeleportSound = 142;   // the Iron Coffin starts to flicker (its jumps)

float CoinX(float a, float b) { return Coin() ? a : b; }
// A random value in 0.25..0.75, the middle half of the road on either axis.
float RandomMidRoad() { return 0.25f + 0.5f * Random01(); }

// With no one in seat 1 this does nothing and Seat1Heading answers 0, so the sweep script can
// swing and spin the turret without checking the seat itself.
void SetSeat1Heading(EnnemyCar* car, float h) {
  if (car->seat[1] != nullptr) car->seat[1]->SetHeading(h);
}
float Seat1Heading(const EnnemyCar* car) { return car->seat[1] != nullptr ? car->seat[1]->GetHeading() : 0.0f; }

// ---- 48 DriveAlternatePoints: two points in turn ----

void EnterAlternatePoints(AIDriver* d) {
  // The Enter functions here set the gain and the first target but leave the sub-state and the
  // pattern clock as they find them. The update that follows carries on from whatever those two
  // hold.
  d->steeringGain = 2.0f;
  const int p = Coin() ? 1 : 10;
  d->target[0] = PointX(p);
  d->target[1] = PointY(p);
}
// Steering runs every frame, but a new point is considered once the clock passes 3 seconds. The
// clock restarts even when the car has not arrived: one that gets there at 3.5 seconds waits until
// about 6. The coin may also draw the point it already stands on, which keeps it there for another
// round.
void UpdateAlternatePoints(AIDriver* d, EnnemyCar* car, float dt) {
  d->patternClock += dt;
  const bool arrived = SteerToTarget(d, car, dt, 0.01f);
  if (d->patternClock <= 3.0f) return;
  d->patternClock = 0.0f;
  if (!arrived) return;
  const int p = Coin() ? 1 : 10;
  d->target[0] = PointX(p);
  d->target[1] = PointY(p);
}

// ---- 49 DriveLeave: rolls off the bottom ----

void EnterLeave(AIDriver* d) {
  d->steeringGain = 2.0f;
  d->target[0] = 0.5f;
  d->target[1] = 2.0f;
}
// The car is moved straight down through its y, so the target from EnterLeave plays no part in
// this step.
void UpdateLeave(AIDriver*, EnnemyCar* car, float dt) {
  const float speed = GetTuningByKind(car->model);
  car->widget.y += speed * dt * 0.5f;
  bool held = true;
  // An exact comparison, meant for zones that were assigned this very value. When all of them
  // match, the extra term raises the pace from 0.5 to 3.5 times the speed; one zone with another
  // value keeps the slow roll.
  for (float z : car->hull.Zones()) held = held && z == 0.01f;
  if (held) car->widget.y += 3.0f * speed * dt;
}

// ---- 50 DriveWaitThenCircle: wait, big circle, small circles, corners ----

void EnterWaitThenCircle(AIDriver* d) {
  d->steeringGain = 16.0f;
  d->target[0] = 0.5f;
  d->target[1] = 0.25f;
}
// The sub-states run 0, 1, then 2 or 4 by a coin, then 3 and back to 0. Each state writes the
// target, and the one MoveDirect at the end does the moving.
void UpdateWaitThenCircle(AIDriver* d, EnnemyCar* car, float dt) {
  d->patternClock += dt;
  switch (d->subState) {
    case 0:
      d->target[0] = 0.5f;
      d->target[1] = 0.25f;
      if (StepDone(d, 1.0f)) d->subState = 1;
      break;
    case 1: {
      // The phase grows by 16 a second and is divided by 16, which makes one turn a second. It is
      // not reset between states, so a circle starts at whatever angle the last one left.
      d->circlePhase += 16.0f * dt;
      const float t = 2.0f * kPi * d->circlePhase / 16.0f;
      d->target[0] = 0.5f + 0.28f * std::cos(t);
      d->target[1] = 0.5f + 0.4f * std::sin(t);
      if (StepDone(d, 2.0f)) d->subState = Coin() ? 2 : 4;
      break;
    }
    case 2:
    case 4: {
      // 64 a second over a period of 4 gives 16 turns a second on a much smaller ellipse. State 4
      // runs the same circle backwards.
      d->circlePhase += (d->subState == 2 ? 64.0f : -64.0f) * dt;
      const float t = 2.0f * kPi * d->circlePhase / 4.0f;
      d->target[0] = 0.5f + 0.05f * std::cos(t);
      d->target[1] = 0.5f + 0.08f * std::sin(t);
      if (StepDone(d, 1.0f)) {
        static constexpr float kCorners[4][2] = {{0.25f, 0.125f}, {0.75f, 0.125f}, {0.25f, 0.875f}, {0.75f, 0.875f}};
        static constexpr float kEdges[4][2] = {{0.25f, 0.5f}, {0.75f, 0.5f}, {0.5f, 0.125f}, {0.5f, 0.875f}};
        const int r = GameRand() & 3;
        // The table is picked while the sub-state still says which circle has ended: corners after
        // 2, edge middles after 4. Setting the sub-state to 3 before this would always pick the
        // edges.
        const float(&p)[2] = d->subState == 2 ? kCorners[r] : kEdges[r];
        d->target[0] = p[0];
        d->target[1] = p[1];
        d->subState = 3;
      }
      break;
    }
    default:  // 3: hold
      // The target stays on the drawn point during this state, giving the car time to get there
      // before state 0 calls it back to the top centre.
      if (StepDone(d, 1.0f)) d->subState = 0;
      break;
  }
  MoveDirect(d, car, dt, 1.0f);
}

// ---- 51 and 58: lane hops, the centre at low health ----

void EnterLaneHops(AIDriver* d) {
  d->steeringGain = 2.0f;
  d->target[0] = CoinX(0.25f, 0.75f);
  d->target[1] = 0.25f;
}
// States 0, 1 and 2 are waits with the grunt between the last two. The target changes on leaving 3
// (a new lane) or 4 (the centre). State 3 writes x alone, so once state 4 has set y to 0.5, later
// lane hops stay at that height.
void StepLaneHops(AIDriver* d, EnnemyCar* car, float dt) {
  d->patternClock += dt;
  BandKeep(d, car, dt);
  switch (d->subState) {
    case 0:
      if (StepDone(d, 2.0f)) d->subState = 1;
      break;
    case 1:
      if (StepDone(d, 0.5f)) {
        PlaySound(kBossGruntSound, car);
        d->subState = 2;
      }
      break;
    case 2:
      if (StepDone(d, 0.5f)) d->subState = car->GetHealthFraction() < 0.33f ? 4 : 3;
      break;
    case 3:
      if (StepDone(d, 2.0f)) {
        float x = kLaneX[GameRand() & 3];
        // A draw of the present lane is replaced by a coin between 0.25 and 0.75. If the present
        // lane is one of those two, the coin can still return it, so a hop is likely but not
        // certain.
        if (x == d->target[0]) x = CoinX(0.25f, 0.75f);
        d->target[0] = x;
        d->subState = 0;
      }
      break;
    default:  // 4
      if (StepDone(d, 2.0f)) {
        d->target[0] = 0.5f;
        d->target[1] = 0.5f;
        d->subState = 0;
      }
      break;
  }
  MoveDirect(d, car, dt, 1.0f);
}

// ---- 52 and 59: crossings, remembering the player ----

void EnterCrossings(AIDriver* d) {
  d->steeringGain = 2.0f;
  d->target[0] = CoinX(0.25f, 0.75f);
  d->target[1] = 0.75f;
}
// Six steps of 2 seconds each, in a ring. Step 1 changes no target and simply lengthens the stay
// after the first crossing.
void StepCrossings(AIDriver* d, EnnemyCar* car, float dt) {
  d->patternClock += dt;
  BandKeep(d, car, dt);
  if (StepDone(d, 2.0f)) {
    switch (d->subState) {
      case 0:
        // The side is judged by where the car really is, not by its target: from x 0.6 it goes to
        // 0.25, and from exactly 0.5 to 0.75.
        d->target[0] = car->widget.x > 0.5f ? 0.25f : 0.75f;
        d->subState = 1;
        break;
      case 1: d->subState = 2; break;
      case 2:
        d->target[0] = 0.5f;
        d->target[1] = 0.25f;
        d->subState = 3;
        break;
      case 3:
        d->target[0] = CoinX(0.25f, 0.75f);
        // On the other face of the coin y keeps the 0.25 set when step 2 ended.
        if (Coin()) d->target[1] = 0.5f;
        d->subState = 4;
        break;
      case 4:
        // Step 3 left x at 0.25 or 0.75, so this mirror swaps one for the other.
        d->target[0] = 1.0f - d->target[0];
        d->target[1] = 0.5f;
        d->subState = 5;
        break;
      default:
        d->target[0] = CoinX(0.25f, 0.75f);
        d->target[1] = 0.75f;
        d->subState = 0;
        break;
    }
    // Taken when a step ends, not every frame, so the remembered position can be as old as the
    // step is long.
    d->rememberedPlayer[0] = PlayerX();
    d->rememberedPlayer[1] = PlayerY();
  }
  MoveDirect(d, car, dt, 1.0f);
}

// ---- 53 and 60: up and down runs, random dashes at half health ----

void EnterUpDownRuns(AIDriver* d) {
  d->steeringGain = 1.5f;
  d->target[0] = CoinX(0.38f, 0.62f);
  d->target[1] = 0.2f;
}
// States 0 to 3 loop through the runs, down on leaving 1 and up in a fresh lane on leaving 3.
// States 4 and 5 are the dashes and lead only to each other, so a car that has dropped below half
// health does not return to the runs even if it is repaired.
void StepUpDownRuns(AIDriver* d, EnnemyCar* car, float dt) {
  d->patternClock += dt;
  BandKeep(d, car, dt);
  const int s = d->subState;
  if (s <= 3) {
    if (StepDone(d, 2.0f)) {
      const int next = (s + 1) & 3;
      if (s == 1) {
        PlaySound(kBossGruntSound, car);
        d->target[1] = 0.8f;
      } else if (s == 3) {
        d->target[0] = CoinX(0.38f, 0.62f);
        d->target[1] = 0.2f;
      }
      // Tested after the run's own target is set, so that the centre overrides it. The grunt of
      // state 1 has already been played by then.
      if (car->GetHealthFraction() < 0.5f) {
        d->target[0] = 0.5f;
        d->target[1] = 0.5f;
        d->subState = 4;
      } else {
        d->subState = next;
      }
    }
  } else if (s == 4) {
    if (StepDone(d, 0.5f)) {
      // The target drawn here also stands through the next state 4, so a dash has both half-second
      // waits to complete.
      d->target[0] = RandomMidRoad();
      d->target[1] = RandomMidRoad();
      d->subState = 5;
    }
  } else if (StepDone(d, 0.5f)) {
    d->scriptFlag = 1;
    d->axisFlag = Coin() ? 1 : 0;
    d->subState = 4;
  }
  MoveDirect(d, car, dt, 1.0f);
}

void UpdateLaneHops(AIDriver* d, EnnemyCar* car, float dt) { StepLaneHops(d, car, dt); }
void UpdateCrossings(AIDriver* d, EnnemyCar* car, float dt) { StepCrossings(d, car, dt); }
void UpdateUpDownRuns(AIDriver* d, EnnemyCar* car, float dt) { StepUpDownRuns(d, car, dt); }
// Both calls get the full dt, so clock, band keeping and movement all advance twice, and a wait of
// 2 seconds passes in 1. The state can change between the two calls, which a single call with a
// doubled dt would not allow.
void UpdateLaneHopsTwice(AIDriver* d, EnnemyCar* car, float dt) {
  StepLaneHops(d, car, dt);
  StepLaneHops(d, car, dt);
}
void UpdateCrossingsTwice(AIDriver* d, EnnemyCar* car, float dt) {
  StepCrossings(d, car, dt);
  StepCrossings(d, car, dt);
}
void UpdateUpDownRunsTwice(AIDriver* d, EnnemyCar* car, float dt) {
  StepUpDownRuns(d, car, dt);
  StepUpDownRuns(d, car, dt);
}

// ---- 54: lining up with the player ----

void EnterLineUp(AIDriver* d) {
  d->steeringGain = 16.0f;
  // Gives x between 0.375 and 0.625, near the middle of the road.
  d->target[0] = 0.5f + 0.25f * (Random01() - 0.5f);
  d->target[1] = 0.125f;
}
// A decision comes every half second, but steps 0 and 2 just count on, so the target changes on
// steps 1 and 3. The axis flag is 1 when the car keeps its x and takes the player's y, and 0 for
// the reverse.
void UpdateLineUp(AIDriver* d, EnnemyCar* car, float dt) {
  d->patternClock += dt;
  if (StepDone(d, 0.5f)) {
    const int s = d->subState;
    const float px = PlayerX(), py = PlayerY();
    if (s == 1) {
      if (Coin()) {
        d->target[0] = px;
        d->target[1] = py;
      } else {
        // The coin picks which test decides the axis. With the target at (0.4, 0.125) and the
        // player at (0.6, 0.8), the x test fails and the car lines up in x; the y test holds and
        // it lines up in y. The comparisons are exact, so a moving player makes this close to an
        // even choice.
        const bool holds = Coin() ? d->target[0] == px : d->target[1] != py;
        if (holds) {
          d->target[0] = car->widget.x;
          d->target[1] = py;
          d->axisFlag = 1;
        } else {
          d->target[0] = px;
          d->target[1] = car->widget.y;
          d->axisFlag = 0;
        }
      }
    } else if (s == 3) {
      if (Coin()) {
        d->target[0] = RandomMidRoad();
        d->target[1] = RandomMidRoad();
      } else {
        // Both tests are the reverse of those in step 1, and so are the branches: holding here
        // means taking the player's x.
        const bool holds = Coin() ? d->target[0] != px : d->target[1] == py;
        if (holds) {
          d->target[0] = px;
          d->target[1] = car->widget.y;
          d->axisFlag = 0;
        } else {
          d->target[0] = car->widget.x;
          d->target[1] = py;
          d->axisFlag = 1;
        }
      }
    }
    d->subState = (s + 1) & 3;
  }
  MoveDirect(d, car, dt, 0.5f);
}

// ---- 55: lane sweeps with the turret swinging ----

struct StepBag {
  // These are entry states of UpdateLaneSweeps: 1 and 6 start the two sweeps, 10 and 11 the turret
  // spins in either direction.
  int32_t ids[4] = {1, 6, 10, 11};
  int32_t cursor = 0;
};
// One bag for the whole game, not one per car: a car entering pattern 55 reshuffles it for any
// other car that is drawing from it.
StepBag g_sweepStepBag;

void ShuffleSweepSteps() {
  StepBag& b = g_sweepStepBag;
  // Swapping keeps the four ids a permutation, so each comes up once per shuffle.
  for (int i = 0; i < 4; ++i) std::swap(b.ids[i], b.ids[GameRand() % 4]);
  b.cursor = 0;
}

// The shuffle discards what was left of the bag. The first sweep is chosen by a coin in state 0;
// the bag comes into use after the turret swing of state 5.
void EnterLaneSweeps(AIDriver* d) {
  d->steeringGain = 16.0f;
  d->target[0] = 0.5f;
  d->target[1] = 0.25f;
  ShuffleSweepSteps();
}

// State 0 waits at the top centre, 1 to 4 and 6 to 9 are the sweeps, 5 is the turret swing, 10 and
// 11 are spins and 12 is a short return to the centre. The clock runs at 1.5 times the frame time,
// so a limit of 2 is reached after about 1.33 seconds.
void UpdateLaneSweeps(AIDriver* d, EnnemyCar* car, float dt) {
  static constexpr float kSweepA[4] = {0.262449f, 0.58263f, 0.423862f, 0.741302f};
  // The same four lanes as kSweepA in reverse order; both zigzag, two lanes on and one back.
  static constexpr float kSweepB[4] = {0.741302f, 0.423862f, 0.58263f, 0.262449f};
  d->patternClock += 1.5f * dt;
  const int s = d->subState;
  if (s == 0 || s == 12) {
    d->target[0] = 0.5f;
    d->target[1] = 0.25f;
    SetSeat1Heading(car, kPi);
    if (s == 0 && StepDone(d, 2.0f)) d->subState = Coin() ? 1 : 6;
    if (s == 12 && StepDone(d, 1.0f)) d->subState = 0;
  } else if ((s >= 1 && s <= 4) || (s >= 6 && s <= 9)) {
    d->target[0] = s <= 4 ? kSweepA[s - 1] : kSweepB[s - 6];
    if (StepDone(d, 1.0f)) {
      // A player in the upper half of the road breaks off the sweep after the current lane.
      if (PlayerY() < 0.5f) {
        d->subState = 12;
      } else if (s == 4 || s == 9) {
        d->subState = 5;
        SetSeat1Heading(car, kPi);
      } else {
        d->subState = s + 1;
      }
    }
  } else if (s == 5) {
    d->target[0] = 0.5f;
    d->target[1] = 0.25f;
    const float t = GetGameTime();
    // The swing grows and fades with the clock: its width is 0 at clock 0, 1 radian at 2 and 0
    // again at 4, so the turret leaves and rejoins its rest heading without a jump.
    SetSeat1Heading(car, kPi + 0.25f * std::sin(4.0f * t) * 2.0f * (2.0f - std::fabs(d->patternClock - 2.0f)));
    if (StepDone(d, 4.0f)) {
      SetSeat1Heading(car, kPi);
      d->subState = DrawPattern55Step();
    }
  } else {  // 10, 11
    d->target[0] = 0.5f;
    d->target[1] = 0.5f;
    // 5 on the faster clock is about 3.33 seconds, so the turret turns by some 5 radians, less
    // than a full circle, before it is set back to the rest heading.
    SetSeat1Heading(car, Seat1Heading(car) + (s == 10 ? 1.5f : -1.5f) * dt);
    if (StepDone(d, 5.0f)) {
      d->subState = 0;
      SetSeat1Heading(car, kPi);
    }
  }
  MoveDirect(d, car, dt, 1.0f);
}

// ---- 56: shocks, control swap, shoves ----

void EnterShocks(AIDriver* d) {
  d->steeringGain = 2.0f;
  const int p = Coin() ? 1 : 10;
  d->target[0] = PointX(p);
  d->target[1] = PointY(p);
  d->flags[kDriverFlagFlash] = 0;
}

// The pattern flashes, each followed by the lead car's sound.
void PatternFlashA(float x, float y) {
  SpawnPatternFlashA(x, y, 0.0f, 0.0f, 0.0f);
  PlayCarSound(kPatternFlashASound, GetCurrentEnemyCar(), false, 1.0f, 1.0f);
}
void PatternFlashB(AI* owner) {
  SpawnPatternFlashB(owner);
  PlayCarSound(kPatternFlashBSound, GetCurrentEnemyCar(), false, 1.0f, 1.0f);
}

void FlashPlayerCrew() {
  for (Passenger* p : PlayerCarObject.seat)
    if (p != nullptr && p->active && !p->dead) PatternFlashB(p);
}

// The spare field serves as the spot's age and stops at its size. Up to 0.5 the spot stays put,
// then it is drawn towards the origin (at 0.75 its offset halves each frame), and past 1 it orbits
// there. A size of 3 ends on an ellipse of 0.04 by 0.07. Index and size shift the angle so the
// spots do not move as one.
void AnimateHitSpots(float dt) {
  HitSpot* spots = HitSpotList::GetItems();
  const int n = HitSpotList::Count();
  const float t = GetGameTime();
  for (int i = 0; i < n; ++i) {
    HitSpot& h = spots[i];
    h.spare = std::min(h.spare + dt, h.size);
    if (h.spare < 1.0f) {
      const float f = std::min((1.0f - h.spare) * 2.0f, 1.0f);
      h.x *= f;
      h.y *= f;
    } else {
      const float a = static_cast<float>(i) + h.size + 8.0f * t;
      h.x = std::cos(a) * (h.spare - 1.0f) * 0.02f;
      h.y = std::sin(a) * (h.spare - 1.0f) * 0.035f;
    }
  }
}

// Two clocks of 4 seconds run side by side: the pattern clock moves the car and raises the shock
// flag, while circlePhase times the sub-state. The flash flag is dropped at the top of each frame,
// so it lasts only as long as state 1 raises it again.
void UpdateShocks(AIDriver* d, EnnemyCar* car, float dt) {
  d->flags[kDriverFlagFlash] = 0;
  d->patternClock += dt;
  d->circlePhase += dt;  // the script's own clock
  BandKeep(d, car, dt);
  SteerToTarget(d, car, dt, 0.01f);
  if (d->patternClock > 4.0f) {
    d->patternClock = 0.0f;
    d->flags[kDriverFlagShock] = 1;
    // Two coins in a row give points 1, 10, 12 and 13 an equal chance.
    const int p = Coin() ? (Coin() ? 1 : 10) : (Coin() ? 12 : 13);
    d->target[0] = PointX(p);
    d->target[1] = PointY(p);
  }
  const int s = d->subState;
  if (s == 1 && d->patternClock <= 0.5f) {
    d->flags[kDriverFlagFlash] = 1;
    FlashPlayerCrew();
  }
  if (s == 3 && PlayerCarObject.seat[0] != nullptr) PatternFlashB(PlayerCarObject.seat[0]);
  if (s == 4 && (GameRand() & 7) == 0) {
    // One side per second: below, above, right, left. The clamp is needed because the clock can
    // pass 4 here before the reset further down; 4.01 would otherwise index past the tables.
    const int side = std::clamp(static_cast<int>(d->circlePhase), 0, 3);
    const float w = CarWidth(car), h = CarHeight(car);
    static constexpr float kDir[4][2] = {{0.0f, 1.0f}, {0.0f, -1.0f}, {1.0f, 0.0f}, {-1.0f, 0.0f}};
    static constexpr float kShove[4][2] = {{0.0f, 4.0f}, {0.0f, -2.0f}, {3.0f, 0.0f}, {-3.0f, 0.0f}};
    const float ox = kDir[side][0] * w, oy = kDir[side][1] * h;
    PatternFlashA(car->widget.x + ox, car->widget.y - GetRoadScroll() + oy);
    // The car's box moved by one car size to the chosen side is the area that shoves. A player
    // touching it is pushed away from the car, hardest downwards and least upwards.
    Rect r = car->widget.box;
    r.left += ox;
    r.right += ox;
    r.top += oy;
    r.bottom += oy;
    PlayerCar& player = PlayerCarObject;
    if (player.widget.OverlapsRect(r)) {
      player.pushA[0] = 0.25f;
      player.pushA[1] = kShove[side][0];
      player.pushA[2] = kShove[side][1];
    }
  }
  if (d->circlePhase > 4.0f) {
    d->circlePhase = 0.0f;
    // State 2 is reached only from state 1. The other states draw evenly among 0, 1, 3 and 4; 3
    // shuffles the direction map, 2 and 4 reset it, and 0 and 1 leave it as it stands.
    if (s == 1) {
      ResetDirectionMap();
      d->subState = 2;
    } else {
      switch (GameRand() & 3) {
        case 1: d->subState = 1; break;
        case 2:
          ShuffleDirectionMap();
          d->subState = 3;
          break;
        case 3:
          ResetDirectionMap();
          d->subState = 4;
          break;
        default: d->subState = 0; break;
      }
    }
  }
  AnimateHitSpots(dt);
  if (d->flags[kDriverFlagShock] && d->patternClock < 0.05f) PlayOwnedSound(kShockSound, car, true, 1.0f, 1.0f);
}

// ---- 57: corner hops ----

void EnterCornerHops(AIDriver* d) {
  d->steeringGain = 1.0f;
  d->target[0] = CoinX(0.25f, 0.75f);
  d->target[1] = 0.25f;
}
void UpdateCornerHops(AIDriver* d, EnnemyCar* car, float dt) {
  static constexpr float kCorners[7][2] = {{0.5f, 0.25f}, {0.22f, 0.3f}, {0.78f, 0.3f}, {0.22f, 0.7f},
                                           {0.78f, 0.7f}, {0.22f, 0.5f}, {0.78f, 0.5f}};
  // Rows are the present corner. Of the four random values, 1 takes the first column, 3 the
  // second, and 0 and 2 the third, so from corner 1 the car goes to 2 or 3 a quarter of the time
  // each and to 5 half the time. Row 0 is a filler, since state 0 is handled apart.
  static constexpr int kNext[5][3] = {{0, 0, 0}, {2, 3, 5}, {1, 4, 6}, {4, 1, 5}, {3, 2, 6}};
  d->patternClock += dt;
  // Keeps an out-of-range sub-state from indexing past the tables.
  const int s = std::clamp(d->subState, 0, 6);
  if (s != 0) {
    d->target[0] = kCorners[s][0];
    d->target[1] = kCorners[s][1];
  }
  if (s == 0) {
    // State 0 is an opening that no later step leads back to; it keeps the target chosen on entry.
    if (StepDone(d, 2.0f)) d->subState = Coin() ? 1 : 2;
  } else if (StepDone(d, 4.0f)) {
    if (s <= 4) {
      const int r = GameRand() & 3;
      d->subState = kNext[s][r == 1 ? 0 : (r == 3 ? 1 : 2)];
    } else if (s == 5) {
      // States 5 and 6 are the middles of the left and right sides and lead to a corner on the
      // same side.
      d->subState = Coin() ? 1 : 3;
    } else {
      d->subState = Coin() ? 2 : 4;
    }
  }
  MoveDirect(d, car, dt, 1.0f);
}

// ---- 61: teleports with flicker ----

void EnterTeleports(AIDriver* d) {
  d->steeringGain = 16.0f;
  d->target[0] = 0.5f;
  d->target[1] = 0.25f;
}

// Indices 0 to 3 are the crew's wound surfaces, 4 the car's hit surface and anything above it the
// overlay. The flicker speckles the first five; the clearing covers all six.
PaintSurface* SurfaceOf(EnnemyCar* car, int i) {
  if (i < 4) return car->crew[i].woundSurface;
  return i == 4 ? car->looks.hitSurface : car->looks.overlaySurface;
}

// Scales about the centre, so 0.9 takes 5 percent off each side and cars that barely touch do not
// count as overlapping.
Rect Shrunk(const Rect& r, float f) {
  const float cx = (r.left + r.right) * 0.5f, cy = (r.top + r.bottom) * 0.5f;
  const float hw = (r.right - r.left) * 0.5f * f, hh = (r.bottom - r.top) * 0.5f * f;
  return Rect{cx - hw, cy - hh, cx + hw, cy + hh};
}

void UpdateTeleports(AIDriver* d, EnnemyCar* car, float dt) {
  static constexpr float kJumps[4][2] = {{0.262449f, 0.293367f}, {0.741302f, 0.306362f}, {0.262449f, 0.677332f},
                                         {0.741302f, 0.628931f}};
  // State 5 has two of the eight places and 6 has none, because 6 is entered from 5 alone.
  static constexpr int kDraw[8] = {1, 2, 3, 4, 5, 5, 7, 8};
  d->patternClock += dt;
  const int s = d->subState;
  if ((s >= 1 && s <= 4) || s == 8)
    for (int i = 0; i < 5; ++i) PaintSurface::SpeckleWhite(SurfaceOf(car, i));
  if (d->patternClock > 1.0f) {
    d->patternClock = 0.0f;
    int next;
    if (s >= 1 && s <= 4) next = 7;
    else if (s == 5) next = 6;
    else if (s == 6) next = 0;
    else next = kDraw[GameRand() & 7];
    // In effect this concerns 7 and 8: drawing the same state again sends the car back to the top
    // centre instead.
    if (next == s && !(s >= 1 && s <= 6)) next = 0;
    for (int i = 0; i < 6; ++i) PaintSurface::Clear(SurfaceOf(car, i));
    d->subState = next;
    if (next >= 1 && next <= 4) {
      // The teleport: car and target jump at once.
      car->widget.x = d->target[0] = kJumps[next - 1][0];
      car->widget.y = d->target[1] = kJumps[next - 1][1];
      // The box still lies at the old place after the jump and has to be refitted before the
      // overlap test.
      car->widget.FitBoxToTexture();
      if (RectOverlaps(Shrunk(car->widget.box, 0.9f), Shrunk(PlayerCarObject.widget.box, 0.9f))) {
        car->widget.x = d->target[0] = 0.741302f;
        car->widget.y = d->target[1] = 0.698812f;
        // Landing on the player moves the car to a fixed spot and swaps the state, 1 with 4 and 2
        // with 3. The result is still a jump state, so the flicker and the following step 7 are
        // unchanged.
        d->subState = 5 - next;
      }
    }
    // Read again because the overlap case may have replaced the state drawn above.
    const int now = d->subState;
    if ((now >= 1 && now <= 4) || now == 8) PlayOwnedSound(kTeleportSound, car, false, 1.0f, 1.0f);
    switch (now) {
      case 0:
        d->target[0] = 0.5f;
        d->target[1] = 0.25f;
        break;
      case 5:
        // State 5 lines up on one axis, the other keeping its old target; state 6 then goes for
        // both.
        if (Coin()) d->target[0] = PushedPlayerX();
        else d->target[1] = PlayerY();
        break;
      case 6:
        d->target[0] = PushedPlayerX();
        d->target[1] = PlayerY();
        break;
      case 7: {
        const int p = RandomPoint();
        d->target[0] = PointX(p);
        d->target[1] = PointY(p);
        break;
      }
      case 8:
        d->target[0] = 0.5f;
        d->target[1] = 0.5f;
        break;
      default: break;
    }
  }
  MoveDirect(d, car, dt, 1.0f);
}

// ---- 62 DriveMirrorPoint: the mirror car ----

void EnterMirrorPoint(AIDriver* d) {
  d->steeringGain = 16.0f;
  d->target[0] = 0.5f;
  d->target[1] = 0.5f;
}
void UpdateMirrorPoint(AIDriver* d, EnnemyCar* car, float dt) {
  // Worked out anew each frame with no clock or state: a player at (0.3, 0.8) puts the target at
  // (0.7, 0.2).
  d->target[0] = 1.0f - PlayerX();
  d->target[1] = 1.0f - PlayerY();
  MoveDirect(d, car, dt, 0.5f);
}

}  // namespace

int DrawPattern55Step() {
  StepBag& b = g_sweepStepBag;
  // An exhausted bag is refilled before the read, which also keeps the index in range. Four draws
  // give each id once, but the first after a refill may repeat the last one before it.
  if (b.cursor < 0 || b.cursor >= 4) ShuffleSweepSteps();
  return b.ids[b.cursor++];
}

// Puts back the listed order and a zero cursor without using up a random number.
void ResetSweepStepBag() { g_sweepStepBag = StepBag{}; }

// Patterns 58-60 enter as 51-53 and run their steps twice per frame.
constexpr DrivePatternRow kScriptedPatterns[] = {
    {48, 48, "DriveAlternatePoints", "points 1 and 10 in turn (opening stage, tutorial)", EnterAlternatePoints,
     UpdateAlternatePoints},
    {49, 49, "DriveLeave", "rolls off the bottom (the loot car)", EnterLeave, UpdateLeave},
    {50, 50, "DriveWaitThenCircle", "wait, big circle, small circles, corners (Saw Groupies)", EnterWaitThenCircle,
     UpdateWaitThenCircle},
    {51, 51, "DriveScript51", "lane hops, the centre at low health (Tank Groupies)", EnterLaneHops, UpdateLaneHops},
    {52, 52, "DriveScript52", "crossings, remembering the player (Tank Groupies)", EnterCrossings, UpdateCrossings},
    {53, 53, "DriveScript53", "up and down runs, dashes at half health (Tank Groupies)", EnterUpDownRuns,
     UpdateUpDownRuns},
    {54, 54, "DriveScript54", "lining up with the player one axis at a time (Road Train)", EnterLineUp, UpdateLineUp},
    {55, 55, "DriveScript55", "lane sweeps with the turret swinging (Space Groupie)", EnterLaneSweeps,
     UpdateLaneSweeps},
    {56, 56, "DriveScript56", "shocks, control swap, shoves (Brain Groupie)", EnterShocks, UpdateShocks},
    {57, 57, "DriveScript57", "corner hops every 4 s (Landcruiser Groupies)", EnterCornerHops, UpdateCornerHops},
    {58, 58, "DriveScript58", "lane hops at double rate (Pella 5)", EnterLaneHops, UpdateLaneHopsTwice},
    {59, 59, "DriveScript59", "crossings at double rate (Pella 5)", EnterCrossings, UpdateCrossingsTwice},
    {60, 60, "DriveScript60", "up and down runs at double rate (Pella 5)", EnterUpDownRuns, UpdateUpDownRunsTwice},
    {61, 61, "DriveScript61", "teleports with flicker (Iron Coffin)", EnterTeleports, UpdateTeleports},
    {62, 62, "DriveMirrorPoint", "the player's point mirrored through the centre (the mirror car)", EnterMirrorPoint,
     UpdateMirrorPoint},
};

void FillScriptedPatterns(DrivePatternEnter* enter, DrivePatternUpdate* update) {
  FillDrivePatternRows(kScriptedPatterns, enter, update);
}
