// The 94 aim patterns of the crew gunners: 0 and 76 idle, 1-75 general (glance,
// fixed directions and sweeps, paths, along the driver, at the player) and
// 77-93 synchronised with the boss drivers' script steps and clocks.
#include <cmath>

#include "enemies/crew_gunner.h"
#include "enemies/enemy_driver.h"
#include "engine/audio/audio.h"
#include "engine/core/frame_timer.h"
#include "engine/core/game_random.h"
#include "engine/core/math_helpers.h"
#include "cars/cars.h"
#include "enemies/enemy_car.h"
#include "cars/car_objects.h"
#include "trip/encounter_state.h"
#include "trip/trip_state.h"
#include "trip/sound_names.h"

namespace {

// Steers a gunner's heading and decides on each update whether it may fire. GetAimPatternUpdate
// turns a pattern number into an update function, which reads the car's script step and clock, the
// player's position or the game time, then writes the member's heading and the gunner's
// fireAllowed. EnterAimPattern has to run before a path pattern's first update, because it fills
// the waypoint list that AimPath walks. Several updates change the heading relative to its last
// value, so their result depends on how often they are called.
constexpr float kHalfPi = kPi * 0.5f;
constexpr float kQuarterPi = kPi * 0.25f;

bool Coin() { return (GameRand() & 1) != 0; }

float PlayerX() { return PlayerCarObject.widget.x; }
float PlayerY() { return PlayerCarObject.widget.y; }

// FaceDirection takes own position minus target, so a point with a smaller y gives a positive
// second argument. The fixed directions in AimFixed use the same sign.
void Face(Passenger* m, float x, float y) { m->FaceDirection(m->widget.x - x, m->widget.y - y); }

// The heading that facing the point would give, without turning.
float HeadingTo(Passenger* m, float x, float y) {
  // The heading is saved first because Face overwrites it. Putting it back lets TurnToward start
  // its step from the real heading rather than from the goal.
  const float h = m->GetHeading();
  Face(m, x, y);
  const float to = m->GetHeading();
  m->SetHeading(h);
  return to;
}

// Turns by at most `step` toward the side where the desired angle is larger,
// stopping on it.
void TurnToward(Passenger* m, float desired, float step) {
  // The angles are compared as plain numbers, without wrapping. From 3.0 toward -3.0 the heading
  // goes down through 0, not over the half turn.
  const float h = m->GetHeading();
  if (std::fabs(desired - h) <= step)
    m->SetHeading(desired);
  else
    m->SetHeading(desired > h ? h + step : h - step);
}

int SubState(const EnnemyCar* car) { return car->aiDriver.subState; }
float Clock(const EnnemyCar* car) { return car->aiDriver.patternClock; }
void GetDriverTarget(const AIDriver* d, float* x, float* y) {
  *x = d->target[0];
  *y = d->target[1];
}
bool GetDriverScriptFlag(const AIDriver* d) { return d->scriptFlag != 0; }
bool GetDriverAxisFlag(const AIDriver* d) { return d->axisFlag != 0; }
float GetDriverWeaponSwapBlend(const AIDriver* d) { return d->weaponSwapBlend; }
void GetDriverTrailSample(const AIDriver* d, int back, float* x, float* y) { d->GetTrailSample(back, x, y); }
float Frac(float v) { return v - std::floor(v); }

void Allow(CrewGunner* g, bool on) { g->fireAllowed = on ? 1 : 0; }

// ---- 0, 1 and 76 ----
void AimIdle(CrewGunner*, EnnemyCar*, Passenger*) {}

// Re-aims on about one call in sixteen and keeps the old heading in between. It leaves fireAllowed
// as it was, unlike the patterns from 2 up to 75.
void AimGlancePlayer(CrewGunner*, EnnemyCar*, Passenger* m) {
  if ((GameRand() & 15) == 0) Face(m, PlayerX(), PlayerY());
}

// ---- 2-31 ----
void AimFixed(CrewGunner* g, EnnemyCar*, Passenger* m) {
  // Patterns 4 to 31 split into a base direction, (p - 4) & 3, and a motion, (p - 4) / 4. Pattern
  // 14 gives 10, so direction 2 with motion 2, the faster sweep.
  const int p = g->aimPattern;
  if (p == 2) {
    // Passing the member's own y leaves only the horizontal difference, so it looks level toward
    // the player's side. Pattern 3 does the same with x and looks straight up or down the screen.
    Face(m, PlayerX(), m->widget.y);
  } else if (p == 3) {
    Face(m, m->widget.x, PlayerY());
  } else {
    static constexpr float kDirs[4][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
    const int k = (p - 4) & 3;
    m->FaceDirection(kDirs[k][0], kDirs[k][1]);
    const float t = GetGameTime();
    float add = 0.0f;
    switch ((p - 4) / 4) {
      // The absolute sine runs from 0 to 1, so the offset swings between -45 and +45 degrees
      // around the base direction.
      case 1: add = kHalfPi * std::fabs(std::sin(t)) - kQuarterPi; break;
      case 2: add = kHalfPi * std::fabs(std::sin(2.0f * t)) - kQuarterPi; break;
      case 3: add = 0.5f * t; break;
      case 4: add = t; break;
      case 5: add = -0.5f * t; break;
      case 6: add = -t; break;
      default: break;
    }
    // The heading was set afresh by FaceDirection above, so the offset is absolute and does not
    // pile up from call to call. The spins turn because t itself grows.
    m->SetHeading(m->GetHeading() + add);
  }
  Allow(g, true);
}

// ---- 32-43: paths ----
int TableEntry(int i) { return CurrentEncounter.randomTable[i & 255]; }

void AppendPreset(CrewGunner* g, int index) {
  const int n = GetPresetPathCount();
  if (n <= 0) return;
  // The remainder keeps the sign of the dividend, and table entries may be negative. With 10
  // presets, -3 stays -3 and is then lifted to 7.
  index %= n;
  if (index < 0) index += n;
  const PresetPath& p = GetPresetPaths()[index];
  // Points go after those already in the list, so two calls in a row join two presets. Whatever
  // would pass the sixteenth entry is cut off.
  for (int k = 0; k < p.count && g->pathCount < 16; ++k) g->pathList[g->pathCount++] = p.points[k];
}

void EnterPath(CrewGunner* g, int pattern) {
  g->pathCount = 0;
  g->pathCursor = 0;
  // Patterns 32-37 and 38-43 build their lists alike, and AimPath adds the sweep for the second
  // six. Cases 0 to 2 draw from the random generator, cases 3 to 5 from the encounter's table.
  switch ((pattern - 32) % 6) {
    case 0: {
      // The mask gives 0 to 15 and 0 is raised to 1, so the list has at least one entry and stays
      // below its 16 places.
      int n = GameRand() & 15;
      if (n < 1) n = 1;
      for (int k = 0; k < n; ++k) g->pathList[g->pathCount++] = GameRand() % 17;
      break;
    }
    case 1: AppendPreset(g, GameRand() % GetPresetPathCount()); break;
    case 2:
      AppendPreset(g, GameRand() % GetPresetPathCount());
      AppendPreset(g, GameRand() % GetPresetPathCount());
      break;
    case 3: {
      // Every gunner set up from the same table follows the same path.
      int n = TableEntry(0) & 15;
      if (n < 1) n = 1;
      for (int k = 0; k < n; ++k) {
        int v = TableEntry(1 + k) % 17;
        // A negative table entry leaves a negative remainder. Adding 17 brings it back into the
        // waypoint range: -20 gives -3, then 14.
        if (v < 0) v += 17;
        g->pathList[g->pathCount++] = v;
      }
      break;
    }
    case 4: AppendPreset(g, TableEntry(0)); break;
    case 5:
      AppendPreset(g, TableEntry(0));
      AppendPreset(g, TableEntry(1));
      break;
    default: break;
  }
}

void AimPath(CrewGunner* g, EnnemyCar*, Passenger* m) {
  // The cursor is held to the list's 16 places and the waypoint to the 17 points, so both array
  // reads stay in range whatever the gunner's fields contain.
  if (g->pathCursor < 0) g->pathCursor = 0;
  if (g->pathCursor > 15) g->pathCursor = 15;
  int index = g->pathList[g->pathCursor];
  if (index < 0) index = 0;
  if (index > 16) index = 16;
  const float (*points)[2] = GetPathPoints();
  Face(m, points[index][0], points[index][1]);
  g->pathClock += GetFrameTime();
  if (g->pathClock >= 1.0f) {
    // Subtracting 1 instead of zeroing carries the excess over, so uneven frame times do not
    // lengthen the stay at each waypoint.
    g->pathClock -= 1.0f;
    // A path without entries stays on its first waypoint.
    g->pathCursor = g->pathCount > 0 ? (g->pathCursor + 1) % g->pathCount : 0;
  }
  if (g->aimPattern >= 38)
    m->SetHeading(m->GetHeading() + kHalfPi * std::fabs(std::sin(2.0f * GetGameTime())) - kQuarterPi);
  Allow(g, true);
}

// ---- 44-51: along the driver ----
void AimAlongDriver(CrewGunner* g, EnnemyCar* car, Passenger* m) {
  float tx = 0.0f, ty = 0.0f;
  GetDriverTarget(&car->aiDriver, &tx, &ty);
  const float dx = m->widget.x - tx, dy = m->widget.y - ty;
  // The squared distance is compared, so 0.01 means a distance of 0.1. Closer than that the
  // heading is left alone, since a nearby target would swing it wildly, but firing is still
  // allowed.
  if (dx * dx + dy * dy > 0.01f) {
    // Patterns 44-47 snap to the target, with 45 degrees added, taken off or a random jitter in
    // the last three. Patterns 48-51 turn gradually to an offset: pattern 50 gives k = 6 and
    // kAdd[2], a quarter turn to the negative side.
    const int k = g->aimPattern - 44;
    if (k < 4) {
      Face(m, tx, ty);
      if (k == 1) m->SetHeading(m->GetHeading() + kQuarterPi);
      if (k == 2) m->SetHeading(m->GetHeading() - kQuarterPi);
      if (k == 3) m->SetHeading(m->GetHeading() + (Random01() - 0.5f) * kQuarterPi);
    } else {
      static constexpr float kAdd[4] = {0.0f, kHalfPi, -kHalfPi, kPi};
      TurnToward(m, HeadingTo(m, tx, ty) + kAdd[k - 4], 2.0f * GetFrameTime());
    }
  }
  Allow(g, true);
}

// ---- 52-75: at the player ----
void AimAtPlayer(CrewGunner* g, EnnemyCar* car, Passenger* m) {
  const int p = g->aimPattern;
  float ax = PlayerX(), ay = PlayerY();
  // Three groups of eight share the switch below: 52-59 use the player's present position, 60-67
  // the driver's trail sample 4 and 68-75 sample 2. Pattern 70 thus runs case 2 with sample 2.
  if (p >= 60) GetDriverTrailSample(&car->aiDriver, p >= 68 ? 2 : 4, &ax, &ay);
  // Drawn once per call, whichever case follows. Case 1 ignores it and re-aims each time; the
  // others keep their heading on about three calls in four.
  const bool oneInFour = (GameRand() & 3) == 0;
  switch ((p - 52) % 8) {
    case 0:
      if (oneInFour) Face(m, ax, ay + 0.5f * (Random01() - 0.5f));
      break;
    case 1:
      Face(m, ax, ay);
      m->SetHeading(m->GetHeading() + 0.5f * (Random01() - 0.5f));
      break;
    case 2:
      if (oneInFour) Face(m, ax + 0.5f * (Random01() - 0.5f), ay);
      break;
    case 3:
    case 4:
      if (oneInFour) {
        const TextureRecord* t = PlayerCarObject.widget.texture;
        const float w = t ? t->scaledWidth : 0.0f, h = t ? t->scaledHeight : 0.0f;
        // The scatter scales with the player's picture and shrinks as the difficulty factor grows:
        // a factor of 2 gives f = 2, a factor of 4 gives 1. Without a texture the size is 0 and
        // the aim has no scatter.
        const float f = 4.0f / GetDifficultyFactor();
        const float ox = w * (Random01() - 0.5f) * f;
        const float oy = h * (Random01() - 0.5f) * f;
        Face(m, ax + ox, ay + oy);
      }
      break;
    case 5:
      if (oneInFour) Face(m, ax, ay);
      break;
    case 6:
      if (oneInFour) {
        const float a = g->orbitAngle;
        // This circles the player's present position and not ax, ay, so patterns 58, 66 and 74
        // behave alike. The offset stays within about 0.21 across and 0.11 along the road.
        Face(m, PlayerX() + 0.25f * std::cos(std::cos(a) + kHalfPi), PlayerY() + 0.125f * std::sin(std::sin(a)));
        // The angle advances only when the gunner re-aims, so one full loop takes sixteen re-aims
        // rather than a set time.
        g->orbitAngle += kPi / 8.0f;
      }
      break;
    case 7:
      if (oneInFour) {
        const float ox = 0.5f * (Random01() - 0.5f);
        const float oy = 0.5f * (Random01() - 0.5f);
        Face(m, ax + ox, ay + oy);
      }
      break;
    default: break;
  }
  Allow(g, true);
}

// ---- 77-93: synchronised with the boss scripts ----
// 77 (Saw Groupies): in step 3 toward the blend of the player and the member's
// mirrored place; straight down otherwise, firing only in step 0.
void AimMirrorBlend(CrewGunner* g, EnnemyCar* car, Passenger* m) {
  const int s = SubState(car);
  if (s == 3) {
    // The weight is the clock's distance from 1: at 0 the aim is on the mirrored place, at 1 on
    // the player, and at 2 back on the mirrored place.
    const float b = std::fabs(Clock(car) - 1.0f);
    Face(m, Lerp(PlayerX(), 1.0f - m->widget.x, b), Lerp(PlayerY(), 1.0f - m->widget.y, b));
    Allow(g, true);
  } else {
    m->SetHeading(kPi);
    Allow(g, s == 0);
  }
}

// 78 (Tank Groupies): tracks the player with the gun, then sprays with the
// cannon in steps 3 and 4.
void AimTrackThenSpray(CrewGunner* g, EnnemyCar* car, Passenger* m) {
  const int s = SubState(car);
  // Firing starts out off and single steps turn it on again, so a step not listed holds fire.
  Allow(g, false);
  switch (s) {
    case 2:
      m->weapon = 1;
      Allow(g, true);
      break;
    case 3:
      m->weapon = 36;
      Allow(g, true);
      // The turn is a fixed 3.75 degrees per call, not scaled by frame time, and its direction
      // depends on the car's half of the screen.
      m->SetHeading(m->GetHeading() + (car->widget.x < 0.5f ? -kPi / 48.0f : kPi / 48.0f));
      break;
    case 4:
      m->weapon = 36;
      Allow(g, true);
      // Each call steps 11.25 degrees to one side or the other at random, so the heading wanders
      // instead of sweeping.
      m->SetHeading(m->GetHeading() + (Coin() ? kPi / 16.0f : -kPi / 16.0f));
      break;
    default:
      // Step 0, step 1 and those past 4 land here and turn at most 1 radian per unit of frame
      // time. Step 2 has no turn, so the gun fires along the heading reached before it.
      TurnToward(m, HeadingTo(m, PlayerX(), PlayerY()), GetFrameTime());
      if (s == 0) {
        m->weapon = 1;
        Allow(g, (GameRand() & 7) == 0);
      }
      break;
  }
}

// 79 (Tank Groupies): sine sweeps of the beam to the side and down the road.
void AimBeamSweeps(CrewGunner* g, EnnemyCar* car, Passenger* m) {
  const int s = SubState(car);
  const float c = Clock(car);
  float tx = 0.0f, ty = 0.0f;
  GetDriverTarget(&car->aiDriver, &tx, &ty);
  const float sideHalfPi = tx < 0.5f ? kHalfPi : -kHalfPi;
  switch (s) {
    case 0:
      // Each call eases the heading toward a quarter turn: it settles where h = 0.9875h + kPi /
      // 160, which is kPi / 2, or its negative for the other side.
      m->SetHeading(m->GetHeading() * 0.9875f + (tx > 0.5f ? kPi / 160.0f : -kPi / 160.0f));
      Allow(g, false);
      break;
    case 1:
      // The heading comes straight from the clock: one full swing of 45 degrees either way per
      // clock unit. Step 2 swings at half that pace but 81 degrees wide.
      m->SetHeading(std::sin(2.0f * kPi * c) * kQuarterPi + sideHalfPi);
      Allow(g, true);
      break;
    case 2:
      m->SetHeading(std::sin(kPi * c) * 1.4137167f + sideHalfPi);
      Allow(g, true);
      break;
    case 3:
      m->SetHeading(kPi + std::sin(kPi * c) * kHalfPi);
      Allow(g, true);
      break;
    case 4:
    case 5:
      m->SetHeading(kPi + std::sin(kPi * c) * 1.2566371f);
      Allow(g, true);
      break;
    default: Allow(g, false); break;
  }
  // Runs after the switch so that it sees this call's decision. The end sound plays only if this
  // car's loop was still sounding, and stopping the loop keeps it from repeating on later frames.
  if (!g->fireAllowed && IsOwnedSoundPlaying(kType10BeamLoop, car)) {
    StopOwnedSound(kType10BeamLoop, car);
    PlayOwnedSound(kType10BeamEnd, car, false, 1.0f, 1.0f);
  }
}

// 80 (Tank Groupies): turns to the side, fires, then spins by the driver's
// flags.
void AimSideTurns(CrewGunner* g, EnnemyCar* car, Passenger* m) {
  const int s = SubState(car);
  const bool right = car->widget.x > 0.5f;
  const float dt = GetFrameTime();
  Allow(g, false);
  switch (s) {
    // Step 1 turns to one side and step 3 on to 45 degrees past the middle on the other. On the
    // right half that is from -90 to +45 degrees, so the fire sweeps through 0.
    case 1: TurnToward(m, right ? -kHalfPi : kHalfPi, dt); break;
    case 2: Allow(g, true); break;
    case 3:
      Allow(g, true);
      TurnToward(m, right ? kQuarterPi : -kQuarterPi, dt);
      break;
    case 4:
      Allow(g, GetDriverScriptFlag(&car->aiDriver));
      // The axis flag picks the direction of the spin, while the script flag above decides about
      // firing on its own, so the gunner may spin without shooting.
      m->SetHeading(m->GetHeading() + (GetDriverAxisFlag(&car->aiDriver) ? 2.0f * dt : -2.0f * dt));
      break;
    default: break;
  }
}

// 81 (Road Train): at the player offset to one side, the side drawn while
// resting.
void AimFlankPlayer(CrewGunner* g, EnnemyCar* car, Passenger* m) {
  const int s = SubState(car);
  Allow(g, false);
  if (s >= 0 && s <= 2) {
    // Step 0 aims without firing. In steps 1 and 2 a coin is tossed on each call, so fire is
    // allowed about half the time.
    if (s == 1 || s == 2) Allow(g, Coin());
    Face(m, PlayerX(), PlayerY());
    // Step 2 swaps the side that steps 0 and 1 use. With side = 1 they add 22.5 degrees and step 2
    // takes them off.
    const bool plus = (g->side != 0) == (s != 2);
    m->SetHeading(m->GetHeading() + (plus ? kPi / 8.0f : -kPi / 8.0f));
    m->SetHeading(m->GetHeading() + (Coin() ? kPi / 32.0f : -kPi / 32.0f));
  } else {
    // The side is drawn again on each resting call, so the last draw before the attack counts and
    // then holds through steps 0 to 2.
    g->side = Coin() ? 1 : 0;
    m->SetHeading(kPi);
  }
}

// 82 (Space Groupie): fire by the script step's clock, with sounds when it
// turns on or off.
void AimTimedBeam(CrewGunner* g, EnnemyCar* car, Passenger* m) {
  const int s = SubState(car);
  const float c = Clock(car);
  // Kept before Allow overwrites it, because the sounds below must play on a change only and not
  // on each frame.
  const uint8_t before = g->fireAllowed;
  bool on = false;
  if (s == 0) on = false;
  else if (s == 10) on = true;
  else on = c >= (s == 5 ? 0.25f : 0.5f);
  Allow(g, on);
  if (!on) StopOwnedSound(kBeamLoopSound, m);
  if (g->fireAllowed != before) PlaySound(on ? kFireAllowedSound : kFireHeldSound, car);
}

// 83 (Brain Groupie): a volley every 8 s while the player car has hit spots.
void AimSpotVolleys(CrewGunner* g, EnnemyCar*, Passenger*) {
  // Without spots the clock stands still and keeps its value, so the wait goes on from there when
  // spots return.
  if (HitSpotList::Count() <= 0) {
    Allow(g, false);
    return;
  }
  // Uses the same pathClock field as AimPath. This update sets fireAllowed when the 8 are reached
  // and clears it only once the spots are gone.
  g->pathClock += GetFrameTime();
  if (g->pathClock >= 8.0f) {
    g->pathClock -= 8.0f;
    Allow(g, true);
  }
}

// 84 (Landcruiser Groupies): the three gunners fan out by role and step.
void AimRoleFan(CrewGunner* g, EnnemyCar* car, Passenger* m) {
  const int s = SubState(car);
  const float c = Clock(car);
  // Set before the early return, so firing follows the clock even in steps outside 1 to 6, where
  // the heading is left alone.
  Allow(g, c > 2.0f);
  if (s < 1 || s > 6) return;
  const int i = s - 1;
  // Even columns are one side, odd ones its mirror. In step 1 the roles point to 90, 135 and 180
  // degrees, in step 2 to the same angles with a minus sign.
  static constexpr float kRole0[6] = {kHalfPi, -kHalfPi, kQuarterPi, -kQuarterPi, kQuarterPi, -kQuarterPi};
  static constexpr float kRole1[6] = {3.0f * kQuarterPi, -3.0f * kQuarterPi, kHalfPi, -kHalfPi, kHalfPi, -kHalfPi};
  static constexpr float kRole2[6] = {kPi, -kPi, kHalfPi, -kHalfPi, kHalfPi, -kHalfPi};
  switch (g->orderNumber) {
    case 0: m->SetHeading(kRole0[i]); break;
    case 1: {
      float target = kRole1[i];
      // Role 1 wavers by up to 0.125 radians while firing. It also turns gradually, where roles 0
      // and 2 jump to their angle.
      if (c > 2.0f) target += 0.125f * std::sin(4.0f * GetGameTime());
      TurnToward(m, target, GetFrameTime());
      break;
    }
    case 2: m->SetHeading(kRole2[i]); break;
    default: break;
  }
}

// 85-87 (Pella 5): 78-80 run twice per frame.
void AimTrackThenSprayTwice(CrewGunner* g, EnnemyCar* car, Passenger* m) {
  // Turns made per call double: step 3 spins 7.5 degrees per frame instead of 3.75. The second
  // call decides about firing, since each call begins by switching it off.
  AimTrackThenSpray(g, car, m);
  AimTrackThenSpray(g, car, m);
}
void AimBeamSweepsTwice(CrewGunner* g, EnnemyCar* car, Passenger* m) {
  // Steps 1 to 5 take the heading from the clock, so the second call repeats the first. Only the
  // easing of step 0 goes further.
  AimBeamSweeps(g, car, m);
  AimBeamSweeps(g, car, m);
}
void AimSideTurnsTwice(CrewGunner* g, EnnemyCar* car, Passenger* m) {
  // Both calls add a full frame's turn, so step 4 spins at 4 radians per unit of frame time
  // instead of 2.
  AimSideTurns(g, car, m);
  AimSideTurns(g, car, m);
}

// 88 (Iron Coffin): the gunners by role face mirrored points of the driver's
// target and fire one after the other.
void AimRoleCrossfire(CrewGunner* g, EnnemyCar* car, Passenger* m) {
  const int s = SubState(car);
  const float c = Clock(car);
  const int role = g->orderNumber;
  Allow(g, false);
  // Only steps 1 to 4 and 8 go on to aim and fire. The rest switch the weapon back to 11 and hold
  // fire.
  if (s <= 0 || (s >= 5 && s <= 7) || s > 8) {
    m->weapon = 11;
    return;
  }
  m->weapon = 5;
  float tx = 0.0f, ty = 0.0f;
  GetDriverTarget(&car->aiDriver, &tx, &ty);
  if (s <= 4) {
    // The aim is taken in the first quarter of the clock and then held until the shot. For a
    // target at (0.2, 0.3), role 0 faces (0.2, 0.7), role 1 (0.8, 0.7) and role 2 (0.8, 0.3).
    if (c < 0.25f) {
      if (role == 0) Face(m, tx, 1.0f - ty);
      else if (role == 1) Face(m, 1.0f - tx, 1.0f - ty);
      else if (role == 2) Face(m, 1.0f - tx, ty);
    }
  } else {
    static constexpr float kPoints[3][2] = {{0.5f, 0.0f}, {0.33f, 1.0f}, {0.66f, 1.0f}};
    if (role >= 0 && role <= 2) Face(m, kPoints[role][0], kPoints[role][1]);
  }
  // Later thresholds delay the higher roles, so they join in one after another near the end of the
  // clock's first unit. A role outside 0 to 2 stays silent.
  static constexpr float kThreshold[3] = {0.9f, 0.925f, 0.975f};
  if (role >= 0 && role <= 2) Allow(g, c > kThreshold[role]);
}

// 89 (the mirror car): at the player, one shot for each of the player's.
void AimAnswerPlayerShots(CrewGunner* g, EnnemyCar*, Passenger* m) {
  Face(m, PlayerX(), PlayerY());
  const int32_t shots = PlayerCarObject.shotCount;
  // Must compare before the stored count is updated below, or the two would match and the gunner
  // would never fire.
  Allow(g, shots != g->lastPlayerShotCount);
  g->lastPlayerShotCount = shots;
}

// Cuts each clock unit into `parts` slots and gives even slots to role 0, odd ones to role 1. At
// clock 1.3 with 8 parts, 0.3 * 8 = 2.4 gives slot 2, so role 0 fires. Other roles never match.
bool Alternating(float c, float parts, int role) { return (static_cast<int>(Frac(c) * parts) & 1) == role; }

// 90 (Phred Felch): fire on the steps of the swings-and-escorts script.
void AimWithSwingsAndEscorts(CrewGunner* g, EnnemyCar* car, Passenger*) {
  Allow(g, false);
  // Fire was switched off just above, so the gunners stay silent until the weapon swap has blended
  // in fully.
  if (GetDriverWeaponSwapBlend(&car->aiDriver) < 1.0f) return;
  const int s = SubState(car);
  const float c = Clock(car);
  switch (s) {
    case 2: case 3: case 5: case 6: case 8: case 10: Allow(g, true); break;
    case 17: case 19: case 117: case 119: Allow(g, Alternating(c, 8.0f, g->orderNumber)); break;
    case 39: case 40: Allow(g, c >= 0.75f); break;
    case 48: Allow(g, c >= 2.0f); break;
    default: break;
  }
}

// 91 (Prize Pig): never fires, no aim change.
void AimHoldFire(CrewGunner* g, EnnemyCar*, Passenger*) { Allow(g, false); }

// 92 (Mecha Cop): fire on the steps of the blade-run script.
void AimWithBladeRuns(CrewGunner* g, EnnemyCar* car, Passenger*) {
  Allow(g, false);
  if (GetDriverWeaponSwapBlend(&car->aiDriver) < 1.0f) return;
  const int s = SubState(car);
  const float c = Clock(car);
  if (s >= 11 && s <= 13) Allow(g, Alternating(c, 6.0f, g->orderNumber));
  else if (s == 32) Allow(g, c > 0.1f);
  else if (s == 33) Allow(g, c < 0.1f);
  else if (s == 34) Allow(g, true);
}

// 93 (V666): fire in the slow sweep steps, the gunners in turn.
void AimWithSweepsAndCalls(CrewGunner* g, EnnemyCar* car, Passenger*) {
  const int s = SubState(car);
  const bool firing = s == 2 || s == 4 || s == 6 || s == 8 || s == 12 || s == 13;
  // With 4 parts each gunner gets a quarter of a clock unit at a time: role 0 fires from 0 to
  // 0.25, role 1 from 0.25 to 0.5, and so on.
  Allow(g, firing && Alternating(Clock(car), 4.0f, g->orderNumber));
}

}  // namespace

void EnterAimPattern(CrewGunner* gunner, int pattern) {
  if (gunner == nullptr) return;
  // Only the path patterns need preparing. Other fields that patterns carry between calls, such as
  // side, orbitAngle and pathClock, are not reset here.
  if (pattern >= 32 && pattern <= 43) EnterPath(gunner, pattern);
}

namespace {

// One row of the aim patterns' dispatch: the patterns first..last (the pattern
// number is the data's own key), the design's name or what they do, and the
// update they share.
struct AimPatternRow {
  // Both bounds are inclusive. The lookup uses them and not the position of the row, so a row may
  // cover many patterns.
  int first;
  int last;
  const char* name;
  AimPatternUpdate update;
};

// The rows cover 0 to 93 without gap or overlap. The lookup takes the first match, so a new row
// that overlapped an earlier one would be partly hidden.
constexpr AimPatternRow kAimPatterns[] = {
    {0, 0, "AimIdle", AimIdle},
    {1, 1, "AimGlancePlayer", AimGlancePlayer},
    {2, 31, "fixed directions and sweeps", AimFixed},
    {32, 43, "along a path of road points", AimPath},
    {44, 51, "along the driver's target", AimAlongDriver},
    {52, 75, "at the player", AimAtPlayer},
    {76, 76, "idle", AimIdle},
    {77, 77, "mirror blend (Saw Groupies)", AimMirrorBlend},
    {78, 78, "track, then spray (Tank Groupies)", AimTrackThenSpray},
    {79, 79, "beam sweeps (Tank Groupies)", AimBeamSweeps},
    {80, 80, "side turns (Tank Groupies)", AimSideTurns},
    {81, 81, "flank the player (Road Train)", AimFlankPlayer},
    {82, 82, "timed beam (Space Groupie)", AimTimedBeam},
    {83, 83, "spot volleys (Brain Groupie)", AimSpotVolleys},
    {84, 84, "role fan (Landcruiser Groupies)", AimRoleFan},
    {85, 85, "track, then spray, twice per frame (Pella 5)", AimTrackThenSprayTwice},
    {86, 86, "beam sweeps twice per frame (Pella 5)", AimBeamSweepsTwice},
    {87, 87, "side turns twice per frame (Pella 5)", AimSideTurnsTwice},
    {88, 88, "role crossfire (Iron Coffin)", AimRoleCrossfire},
    {89, 89, "answer the player's shots (the mirror car)", AimAnswerPlayerShots},
    {90, 90, "with the swings-and-escorts script (Phred Felch)", AimWithSwingsAndEscorts},
    {91, 91, "hold fire (Prize Pig)", AimHoldFire},
    {92, 92, "with the blade-run script (Mecha Cop)", AimWithBladeRuns},
    {93, 93, "with the sweeps-and-calls script (V666)", AimWithSweepsAndCalls},
};

}  // namespace

// The result is never null, so a caller can run it directly. Numbers such as -1 or 94 get AimIdle,
// which changes neither heading nor fireAllowed.
AimPatternUpdate GetAimPatternUpdate(int p) {
  for (const AimPatternRow& row : kAimPatterns)
    if (p >= row.first && p <= row.last) return row.update;
  return AimIdle;  // anything outside the table
}
