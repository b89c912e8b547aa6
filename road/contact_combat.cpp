// Contact combat between cars (see road/contact_combat.h). Every amount is a
// rate per second times the half-step time.
#include "road/contact_combat.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/core/frame_timer.h"
#include "engine/core/game_observer.h"
#include "engine/core/game_random.h"
#include "engine/core/math_helpers.h"
#include "engine/input/input.h"
#include "cars/car_behaviour.h"
#include "trip/car_model_traits.h"
#include "cars/cars.h"
#include "enemies/enemy_car.h"
#include "cars/car_objects.h"
#include "effects/effects.h"
#include "trip/rect_overlaps.h"
#include "enemies/enemy_driver.h"
#include "actors/passenger.h"
#include "cars/vehicle_texture_bank.h"
#include "tuning/tuning.h"
#include "trip/trip_state.h"
#include "cars/car_slots.h"

namespace {

// Turns overlaps between the current enemy car and either the player's car or a second enemy car
// into hull damage, crew damage, sparks and sounds. Each entry point fills a Call, runs
// BodyContact first and then the special rules in a fixed order; a rule whose gate holds describes
// its box in a Rule, and Strike applies it. The Call also carries results forward: destroyed and
// p4Struck are gathered on the way and read at the end of the player version by PayBounty and
// SelfRepair. Two coordinate spaces meet here: sprite positions, and hull zone rectangles that a
// sprite box reaches only after the road scroll is subtracted.
constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;

// Each special rule whose gate held tells the game's observer its name.
void Trace(const char* rule) {
  if (GameObserver* o = ActiveGameObserver()) o->OnRuleApplied(rule);
}

// ---- Geometry ----
float TexW(const TextureRecord* t) { return t ? t->scaledWidth : 0.0f; }
// A null texture counts as size 0, so a box built from it shrinks to its centre point.
float TexH(const TextureRecord* t) { return t ? t->scaledHeight : 0.0f; }
// Takes half sizes, not full ones: centre (0.5, 0.4) with halves 0.1 and 0.05 gives left 0.4, top
// 0.35, right 0.6, bottom 0.45.
Rect Box(float cx, float cy, float hw, float hh) { return Rect{cx - hw, cy - hh, cx + hw, cy + hh}; }
// Only y moves. With a scroll of 2.0, a box from 0.3 to 0.5 becomes -1.7 to -1.5, the space the
// hull's zone rectangles are compared in.
Rect ToWorld(Rect r, float scroll) {
  r.top -= scroll;
  r.bottom -= scroll;
  return r;
}
// The sprite box shrunk to 0.9 of the texture, in sprite coordinates.
Rect BodyBox(const CarTemplate& c) {
  return Box(c.widget.x, c.widget.y, TexW(c.widget.texture) * 0.45f, TexH(c.widget.texture) * 0.45f);
}
// Only the vertical position counts, and a partly visible car passes. With a texture height of
// 0.2, y = -0.05 is on screen (lower edge at 0.05) and y = -0.15 is not (lower edge at -0.05).
bool OnScreen(const CarTemplate& c) {
  const float h = TexH(c.widget.texture) * 0.5f;
  return c.widget.y + h >= 0.0f && c.widget.y - h <= 1.0f;
}

// ---- Members and factors ----
bool Alive(const Passenger* m) { return m && m->active && !m->dead; }
// Each point of stats[2] adds a quarter: 2 points give 1.5. An empty seat gives the neutral 1.0.
// Only null is tested, so a dead member still in the seat keeps the factor.
float StatFactor(const Passenger* m) { return m ? 1.0f + 0.25f * static_cast<float>(m->stats[2]) : 1.0f; }
float DriverFactor(const CarTemplate& c) { return StatFactor(c.seat[0]); }
float Heading(const Passenger* m) { return m ? m->widget.rotation : 0.0f; }


// The offsets are scaled by 0.75 and measured from the left and top edges, so sparks gather toward
// the upper left of the rectangle. A degenerate rectangle puts them all on one point.
void SparksIn(const Rect& r, int count) {
  for (int i = 0; i < count; ++i)
    SpawnSparks(r.left + Random01() * 0.75f * (r.right - r.left), r.top + Random01() * 0.75f * (r.bottom - r.top));
}

// Mounts come in mirrored pairs: k / 2 picks the table row, even k lies left of the car's centre
// line and odd k right. Mount 5 is row 2 on the right side.
void MountOffset(int k, float* x, float* y) {
  const int pair = k / 2;
  *x = kMountOffset(pair, 0) * ((k % 2 == 0) ? -1.0f : 1.0f);
  *y = kMountOffset(pair, 1);
}

// ---- One call's state ----
struct Call {
  CarTemplate* enemy;   // the enemy car (A)
  CarTemplate* other;   // the player car, or enemy car B
  // Tells the two entry points apart. With two enemy cars it is false, and then Strike never sets
  // destroyed and model kHearseModel's front strike spares the crew.
  bool playerVersion;
  bool reversal;        // the player's model-74 special turns enemy damage back
  float dt;
  float scroll;
  // BodyContact reads this for the crash sound before any special rule runs, so a hit by a special
  // rule alone does not cause a crash sound.
  bool contact = false;
  // Set when a zone of the enemy is found at or below 0 after contact; PayBounty needs it.
  bool destroyed = false;
  // Set by RuleMounts for the other car's mounts; SelfRepair does nothing without it.
  bool p4Struck = false;
};

// One special rule (or one box of a rule with several).
struct Rule {
  const char* name;
  CarTemplate* attacker;
  CarTemplate* struck;
  Rect box;  // sprite coordinates
  // Per second and per struck zone: a box over two zones costs each of them this much.
  float zoneDamage;
  // Per second, but applied once per Strike however many zones the box covers.
  float crewDamage;
  int kind;
  int sound;
  bool looping;
  // Sparks per struck zone, not per strike.
  int sparks = 1;
  // Under the model-74 reversal (enemy attackers in the player version): the
  // enemy's own zone loss, and the crew damage its crew takes per struck zone
  // (0 for none).
  float reversalZone = 0.0f;
  float reversalCrew = 0.0f;
};

// Asked again before each special rule, so a car wrecked by an earlier rule ends the later ones.
// Rules with several boxes ask once before their loop, so their remaining boxes still strike.
bool EitherWrecked(Call& c) { return c.enemy->CheckWrecked() || c.other->CheckWrecked(); }

// Steps 2 to 5 of a special rule; true when a zone was struck.
bool Strike(Call& c, const Rule& r) {
  CarTemplate& a = *r.attacker;
  CarTemplate& s = *r.struck;
  // Both boxes are still in sprite coordinates here. A box that reaches a zone rectangle but
  // misses the 0.9 body box has no effect at all, on the crew either.
  if (!RectOverlaps(r.box, BodyBox(s))) return false;
  const Rect box = ToWorld(r.box, c.scroll);
  // Only the enemy's own attacks are turned back; the player's strikes run the normal way while
  // the reversal is active.
  const bool reversed = c.reversal && &a == c.enemy;
  bool struck = false;
  for (int z = 0; z < 4; ++z) {
    if (!RectOverlaps(s.hull.zoneRect[z], box) || s.IsPassiveRearSeat(z)) continue;
    struck = true;
    c.contact = true;
    if (reversed) {
      // The attacker loses from its own zone of the same number as the one it struck, and the
      // struck zone is spared.
      a.HitZone(z, r.reversalZone * c.dt, MountHit::kWear);
      // This sits inside the zone loop, so a box over two zones hurts the attacker's crew twice.
      if (r.reversalCrew > 0.0f) a.DamageCrew(&box, r.reversalCrew * c.dt, c.other, 1, 0, r.kind);
    } else {
      s.HitZone(z, r.zoneDamage * c.dt, MountHit::kWear);
    }
    PlayCarSound(r.sound, &a, r.looping, 1.0f, 1.0f);
    SparksIn(s.hull.zoneRect[z], r.sparks);
    // Looks at the zone's state after the hit, so a zone that was already at 0 counts too;
    // PayBounty guards against paying again.
    if (c.playerVersion && &a == c.other && s.hull.Zone(z) <= 0.0f) c.destroyed = true;
  }
  // Outside the zone loop and independent of the reversal: once the body box is touched, the
  // struck car's crew is exposed even if no zone was hit.
  s.DamageCrew(&box, r.crewDamage * c.dt, &a, 1, 0, r.kind);
  return struck;
}

// A rule of one box: steps 1 to 6.
void RunRule(Call& c, const Rule& r) {
  // Told before the wreck check, so the observer hears of a rule whose gate held even when it
  // strikes nothing.
  Trace(r.name);
  const bool struck = !EitherWrecked(c) && Strike(c, r);
  if (struck) return;
  // A looping sound belongs to the attacker and has to be stopped on a miss, or it would go on
  // after the cars part.
  if (r.looping)
    StopCarSound(r.sound, r.attacker);
  else
    StopCarSound(r.sound, r.struck);
}

// ---- The rules ----

// The member of the swinging weapon 57 and whether its box is live.
bool Weapon57Member(CarTemplate& car, Passenger** member, int* seatIndex) {
  if (!car.IsWeapon57Ready()) return false;
  int s = car.FindWeapon57Seat();
  // A ready weapon without a seat of its own falls back to seat 0, which then also decides the
  // half of the swing that is live.
  if (s < 0) s = 0;
  Passenger* m = car.seat[s];
  if (m == nullptr || IsPaused()) return false;
  // Bits 8 to 15 of upgradeLevel are a count of speed steps: 0x0300 gives 3, a factor of 1.15
  // below.
  const float speedSteps = static_cast<float>((m->upgradeLevel >> 8) & 0xFF);
  // The factor is applied after the wrap, so the cycle keeps its length while the angle runs
  // faster and can pass two pi. With 3 steps it reaches about 7.23, and the stretch above 6.28 is
  // live for neither kind of seat.
  const float a = std::fmod(GetGameTime() * kSwayFrequency(), kTwoPi) * (1.0f + 0.05f * speedSteps);
  const bool odd = (s & 1) != 0;
  // Odd seats strike in the first half of the swing, even seats in the second: at a = 1.0 only an
  // odd seat is live, at a = 4.0 only an even one. The exact end points are live for neither.
  const bool live = (odd && a > 0.0f && a < kPi) || (!odd && a > kPi && a < kTwoPi);
  if (!live) return false;
  *member = m;
  *seatIndex = s;
  return true;
}

// Every spinning blade box shares these half sizes, 0.9 of the spinning mount's texture, whatever
// car or turret carries it.
float SpinHalfW() { return 0.45f * TexW(GetSpinningMountTexture()); }
float SpinHalfH() { return 0.45f * TexH(GetSpinningMountTexture()); }

// Model 91's cutting part, below its front.
void RuleCuttingPart(Call& c, CarTemplate& a, CarTemplate& s) {
  if (a.model != 91) return;
  TextureRecord* t = GetModel91PartTexture();
  // The part's box is 0.95 of its texture, centred 0.08 further down the screen than the car. No
  // driver factor applies, and the reversal hands back the same two rates.
  Rule r{"E1", &a, &s, Box(a.widget.x, a.widget.y + 0.08f, 0.475f * TexW(t), 0.475f * TexH(t)), kModel91HullDamage(),
         kModel91CrewDamage(), 68, kCuttingContactSound, false};
  r.reversalZone = kModel91HullDamage();
  r.reversalCrew = kModel91CrewDamage();
  RunRule(c, r);
}

// The swinging crew weapon (weapon 57), live on its swing.
void RuleSwingingWeapon(Call& c, CarTemplate& a, CarTemplate& s, const char* name, bool player) {
  Passenger* m = nullptr;
  int seat = 0;
  if (!Weapon57Member(a, &m, &seat)) return;
  TextureRecord* t = GetCrewPropTexture(6);
  // The factor comes from the member holding the weapon, not from the driver in seat 0.
  const float f = StatFactor(m);
  float crew = kWeapon57CrewDamage() * f;
  // Against kLootCarModel only the crew damage drops to a quarter; the hull damage stays whole.
  if (player && s.model == kLootCarModel) crew *= 0.25f;
  Rule r{name, &a, &s, Box(m->widget.x, m->widget.y, 0.5f * TexW(t), 0.5f * TexH(t)), kWeapon57HullDamage() * f, crew,
         57, 246, false};
  r.reversalZone = kWeapon57HullDamage() * f;
  r.reversalCrew = kWeapon57CrewDamage();
  RunRule(c, r);
}

// A ram for cars that pass IsModel11or12, with a box wider than the car and flat: 1.425 of the
// texture's width by 0.425 of its height. The player flag means the Call's other car, which may be
// a second enemy; quarterVs99 is passed as true only for the real player.
void RuleWideRam(Call& c, CarTemplate& a, CarTemplate& s, const char* name, bool player, bool quarterVs99) {
  if (!a.IsModel11or12()) return;
  const float f = DriverFactor(a);
  const float hull = player ? kPlayerWideRamHullDamage() : kWideRamHullDamage();
  float crew = (player ? kPlayerWideRamCrewDamage() : kWideRamCrewDamage()) * f;
  if (quarterVs99 && s.model == kLootCarModel) crew *= 0.25f;
  const TextureRecord* t = a.widget.texture;
  Rule r{name, &a, &s, Box(a.widget.x, a.widget.y, 0.7125f * TexW(t), 0.2125f * TexH(t)), hull * f, crew, 68, 73,
         false};
  // Always the enemy's rates, whatever the player flag says, because Strike reverses only attacks
  // made by the enemy.
  r.reversalZone = kWideRamHullDamage() * f;
  r.reversalCrew = kWideRamCrewDamage();
  RunRule(c, r);
}

// The member of seat 1 spinning in the last boss phase of models 80-84.
void RuleSpinningSeatMember(Call& c, CarTemplate& a, CarTemplate& s, const char* name) {
  if (!a.IsModel80to84Phase5() || !Alive(a.seat[1])) return;
  float vx, vy;
  AngleToVector(&vx, &vy, Heading(a.seat[1]));
  const float f = DriverFactor(a);
  // The blade circles the car on an ellipse, reaching 0.08 sideways and 0.128 vertically along the
  // member's heading. The strength comes from the driver in seat 0, not from the spinning member.
  Rule r{name, &a, &s, Box(a.widget.x + 0.08f * vx, a.widget.y + 0.128f * vy, SpinHalfW(), SpinHalfH()),
         kContactDamageRate() * f, kFrontRamCrewDamage() * f, 65, kCuttingContactSound, true};
  r.reversalZone = kContactDamageRate() * f;
  RunRule(c, r);
}

// A manned turret blade (weapon 65) in seat 2.
void RuleTurretBlade(Call& c, CarTemplate& a, CarTemplate& s, const char* name) {
  if (!a.HasMannedTurretBlade() || !Alive(a.seat[2])) return;
  float vx, vy;
  AngleToVector(&vx, &vy, Heading(a.seat[2]));
  const TextureRecord* u = GetTurretTexture(3, nullptr);
  const float f = DriverFactor(a);
  // The blade's centre follows the gunner's heading, scaled by the turret texture, around a point
  // 0.0825 below the car's centre.
  Rule r{name, &a, &s,
         Box(a.widget.x + 0.4f * TexW(u) * vx, a.widget.y + 0.39f * TexH(u) * vy + 0.0825f, SpinHalfW(), SpinHalfH()),
         kContactDamageRate() * f, kFrontRamCrewDamage() * f, 65, kCuttingContactSound, true};
  r.reversalZone = kContactDamageRate();
  RunRule(c, r);
}

// E6 and the mounts of P4: one box per used mount; the cutting sound stops once after
// the last box when none struck.
void RuleMounts(Call& c, CarTemplate& a, CarTemplate& s, const char* name, bool player) {
  // These two models strike even without a blade mount, but only as the Call's other car. Their
  // driver factor then applies to all boxes of this rule; other cars use 1.
  const bool gothCoupe = player && a.model == kGothCoupeModel;
  const bool logTruck = player && a.model == kLogTruckModel;
  if (!a.mounts.HasStrikingMount() && !gothCoupe && !logTruck) return;
  Trace(name);
  const float f = (gothCoupe || logTruck) ? DriverFactor(a) : 1.0f;
  bool any = false;
  if (!EitherWrecked(c)) {
    for (int k = 0; k < 8; ++k) {
      const uint8_t type = a.mounts.mountType[k];
      const bool spinning = (type == kSpinningBladeMount || type == kFlyingPartMount) && a.mounts.mountHealth[k] > 0.0f;
      // The goth coupe always strikes with mounts 0 and 1 and the log truck with mount 0, whatever
      // is fitted there. Any other mount needs a spinning type and health above 0.
      if (!spinning && !(gothCoupe && k < 2) && !(logTruck && k == 0)) continue;
      float ox, oy;
      MountOffset(k, &ox, &oy);
      // Replaces the table offset for every mount of the log truck, not just mount 0.
      if (logTruck) ox = 0.04f, oy = 0.01f;
      // A flying part deals half the damage of a spinning blade, and its sound does not loop.
      const float t = type == kFlyingPartMount ? 0.5f : 1.0f;
      const bool flyingPart = type == kFlyingPartMount;
      Rule r{name, &a, &s, Box(a.widget.x + ox, a.widget.y + oy, SpinHalfW(), SpinHalfH()),
             kContactDamageRate() * t * f, (player ? kContactDamageRate() : kFrontRamCrewDamage()) * t * f, 68,
             flyingPart ? 227 : kCuttingContactSound, !flyingPart};
      r.reversalZone = kContactDamageRate() * t;
      // Strike is called on its own line first; folded into the || below it, it would be skipped
      // for every box after the first hit.
      const bool struck = Strike(c, r);
      any = any || struck;
    }
  }
  if (player && any) c.p4Struck = true;
  if (!any) StopCarSound(kCuttingContactSound, &a);
}

// The blades slide out sideways in pairs, driven by the enemy driver's disc extent. Model
// kMechaCopModel takes part only in the player version, where model102Too is true.
void RuleBlades(Call& c, CarTemplate& a, CarTemplate& s, bool model102Too) {
  if (!(a.model == kPhredFelchModel || (model102Too && a.model == kMechaCopModel))) return;
  Trace("E7");
  // Only a car that is not the player's may be cast to EnnemyCar. Without a driver every extent is
  // 0 and no blade strikes.
  const EnnemyCar* driver = a.IsPlayerCar() ? nullptr : static_cast<const EnnemyCar*>(&a);
  bool any = false;
  if (!EitherWrecked(c)) {
    for (int k = 0; k < 8; ++k) {
      const float e = driver ? GetEnemyDriverDiscExtent(driver, k / 2) : 0.0f;
      // A pair strikes only once it is at least half out. Written this way round, the test also
      // skips an extent that is not a number.
      if (!(e >= 0.5f)) continue;
      float ox, oy;
      MountOffset(k, &ox, &oy);
      // Keeps only y from the mount table. x grows with the extent: 0.2375 of the car's width at
      // 0.5, and 0.475, close to the edge, at 1.
      ox = e * 0.475f * TexW(a.widget.texture) * ((k % 2 == 0) ? -1.0f : 1.0f);
      Rule r{"E7", &a, &s, Box(a.widget.x + ox, a.widget.y + oy, SpinHalfW(), SpinHalfH()), kContactDamageRate(),
             kFrontRamCrewDamage(), 68, kCuttingContactSound, true};
      r.reversalZone = kContactDamageRate() * 0.666f;
      const bool struck = Strike(c, r);
      any = any || struck;
    }
  }
  if (!any) StopCarSound(kCuttingContactSound, &a);
}

void RuleBeams(Call& c, CarTemplate& a, CarTemplate& s) {
  if (a.model != kMechaCopModel) return;
  Trace("E8");
  const TextureRecord* u = GetCarBodyPartTexture(0);
  bool any = false;
  if (!EitherWrecked(c)) {
    for (int side = 0; side < 2; ++side) {
      float dx = 0.0f, dy = 0.0f;
      // A side without a beam offset is skipped, so one beam can strike while the other does not.
      if (!a.GetModel102BeamOffset(side == 1, &dx, &dy)) continue;
      // The box hangs below the beam's offset point, 0.11 of the part texture's width by 0.25 of
      // its height. Each struck zone throws 8 sparks.
      Rule r{"E8", &a, &s, Box(a.widget.x + dx, a.widget.y + dy + 0.11f * TexH(u), 0.055f * TexW(u), 0.125f * TexH(u)),
             kContactDamageRate() * 1.5f, kFrontRamCrewDamage(), 68, kCuttingContactSound, true, 8};
      r.reversalZone = kContactDamageRate() * 0.666f;
      const bool struck = Strike(c, r);
      any = any || struck;
    }
  }
  if (!any) StopCarSound(kCuttingContactSound, &a);
}

void RuleModel98Turret(Call& c, CarTemplate& a, CarTemplate& s) {
  const Passenger* m = a.seat[1];
  if (a.model != kEscortCarModel || !Alive(m) || m->weapon != kTurretBlade) return;
  float vx, vy;
  AngleToVector(&vx, &vy, Heading(m));
  const TextureRecord* u = GetTurretTexture(3, nullptr);
  const float f = DriverFactor(a);
  // Unlike RuleTurretBlade, the blade turns around the car's own centre, at 0.225 of the turret
  // texture in both directions.
  Rule r{"E9", &a, &s,
         Box(a.widget.x + 0.225f * TexW(u) * vx, a.widget.y + 0.225f * TexH(u) * vy, SpinHalfW(), SpinHalfH()),
         kContactDamageRate() * f, kFrontRamCrewDamage() * f, 68, kCuttingContactSound, true};
  r.reversalZone = kContactDamageRate();
  RunRule(c, r);
}

// ---- Body contact ----

// The zone losses of one touching pair: (other's zone j, enemy's zone i).
void PairRates(const Call& c, int model, float* otherLoss, float* enemyStraight, float* enemyShielded,
               bool* alwaysSparks) {
  const float cdf = kContactDamageFactor();
  const float zdf = kZoneDamageFactor();
  // Negative means the model has no boss rate; a boss rate tuned to 0 still takes the boss branch
  // below.
  float boss = -1.0f;
  switch (model) {
    case kSawGroupiesModel: boss = kBossContactDamage27(); break;
    case kTankGroupiesModel: case kPella5Model: boss = kBossContactDamage28(); break;
    case kRoadTrainModel: boss = kBossContactDamage29(); break;
    case kSpaceGroupieModel: boss = kBossContactDamage30(); break;
    case kBrainGroupieModel: boss = kBossContactDamage31(); break;
    case kLandcruiserGroupiesModel: boss = kBossContactDamage32(); break;
    default: break;
  }
  *enemyShielded = 0.0f;
  *alwaysSparks = true;
  // Under the reversal the other car loses nothing in any branch. A boss then loses the zone
  // factor plus its own rate instead of the plain contact factor, and kClownsModel loses nothing
  // either way. Ordinary models move their loss to enemyShielded, which BodyContact applies
  // through HitZone instead of DamageZone.
  if (boss >= 0.0f) {
    *otherLoss = c.reversal ? 0.0f : boss;
    *enemyStraight = c.reversal ? zdf + boss : cdf;
  } else if (model == kIronCoffinModel) {
    *otherLoss = c.reversal ? 0.0f : cdf;
    *enemyStraight = c.reversal ? zdf : cdf;
  } else if (model == kClownsModel) {
    *otherLoss = c.reversal ? 0.0f : cdf;
    *enemyStraight = 0.0f;
  } else {
    *otherLoss = c.reversal ? 0.0f : cdf;
    *enemyStraight = c.reversal ? 0.0f : cdf;
    *enemyShielded = c.reversal ? zdf : 0.0f;
    *alwaysSparks = false;
  }
}

// Runs once per enemy zone after the bodies have met. The attacker is always the Call's other car,
// with a box of its own for each of two models.
void FrontStrikes(Call& c, int i) {
  CarTemplate& a = *c.other;
  CarTemplate& e = *c.enemy;
  // The zone rectangles are in scrolled coordinates, so the boxes here are built from a scrolled
  // y.
  const float worldY = a.widget.y - c.scroll;
  const float w = TexW(a.widget.texture), h = TexH(a.widget.texture);
  if (a.model == kHearseModel) {
    const Rect box = Box(a.widget.x, worldY + 0.02f, 0.45f * w, 0.25f * h);
    if (RectOverlaps(box, e.hull.zoneRect[i])) {
      c.contact = true;
      e.HitZone(i, kModel58ContactDamage() * DriverFactor(a) * c.dt, MountHit::kWear);
      // Against another enemy the strike only grinds the hull.
      if (c.playerVersion) e.DamageCrew(&box, kModel58ContactDamage() * c.dt, &a, 1, 0, 68);
    }
  } else if (a.model == kHorseTrailerModel) {
    const Rect box = Box(a.widget.x, worldY + 1.25f * kMountDrawOffset(), 0.625f * w, 0.165f * h);
    // The done flag lets a single zone take this strike: the first one hit sets it, and later
    // zones and calls are refused while it stays set.
    if (RectOverlaps(box, e.hull.zoneRect[i]) && !a.model64StrikeDone) {
      // Measured from the attacker's centre to the lower edge of the enemy's sprite; the resulting
      // angle is held within -1 to 1.
      const float dy = (e.widget.y + TexH(e.widget.texture) * 0.5f) - a.widget.y;
      const float dx = e.widget.x - a.widget.x;
      a.model64StrikeAngle = std::clamp(FastAtan2(dy, dx), -1.0f, 1.0f);
      a.model64StrikeDone = 1;
      // The strike counts as contact in both versions: the crash sound plays.
      c.contact = true;
      e.HitZone(i, kModel64ContactDamage() * DriverFactor(a) * c.dt, MountHit::kWear);
      e.DamageCrew(&box, kModel64ContactDamage() * c.dt, &a, 1, 0, 68);
    }
  }
  // Tested for every model and even when no front strike landed, so a zone already at 0 marks the
  // enemy destroyed as soon as the bodies touch.
  if (e.hull.Zone(i) <= 0.0f) c.destroyed = true;
}

void BodyContact(Call& c) {
  CarTemplate& e = *c.enemy;
  CarTemplate& o = *c.other;
  e.widget.FitBoxToTexture();
  o.widget.FitBoxToTexture();
  if (!RectOverlaps(BodyBox(o), BodyBox(e))) return;
  // The shield car hurts the enemy's crew over its whole sprite box, not the 0.9 body box, while
  // the button is held and there is money left. The money is only checked here, not spent.
  if (c.playerVersion && o.model == kShieldCarModel && IsMouseButtonDown(0) && GetMoney() > 0) {
    const Rect full = ToWorld(o.widget.box, c.scroll);
    e.DamageCrew(&full, kContactDamageFactor() * kZoneDamageFactor() * c.dt, &o, 1, 0, 68);
  }
  if (!e.CheckWrecked()) {
    float otherLoss, enemyStraight, enemyShielded;
    bool alwaysSparks;
    PairRates(c, e.model, &otherLoss, &enemyStraight, &enemyShielded, &alwaysSparks);
    // Losses add up per overlapping pair of zones: an enemy zone touching two of the other car's
    // zones is charged twice in one call.
    for (int i = 0; i < 4; ++i) {
      for (int j = 0; j < 4; ++j) {
        const Rect& ri = e.hull.zoneRect[i];
        const Rect& rj = o.hull.zoneRect[j];
        if (!RectOverlaps(rj, ri)) continue;
        c.contact = true;
        o.hull.DamageZone(j, otherLoss * c.dt);
        e.hull.DamageZone(i, enemyStraight * c.dt);
        if (enemyShielded > 0.0f) e.HitZone(i, enemyShielded * c.dt, MountHit::kWear);
        // Ordinary models spark on about one pair in four. When alwaysSparks is set, the test
        // short-circuits and draws no random number.
        if (alwaysSparks || (GameRand() & 3) == 0)
          SpawnSparks((ri.left + ri.right + rj.left + rj.right) * 0.25f,
                      (ri.top + ri.bottom + rj.top + rj.bottom) * 0.25f);
        if (e.model == kSawGroupiesModel && c.playerVersion) PlayCarSound(kCuttingContactSound, &e, true, 1.0f, 1.0f);
        if (e.hull.Zone(i) <= 0.0f) c.destroyed = true;
      }
      FrontStrikes(c, i);
    }
  }
  if (c.contact)
    PlayCarSound(kFirstCrashSound + GameRand() % kCrashSoundCount, &o, false, 1.0f, 1.0f);
  else if (e.model == kSawGroupiesModel && c.playerVersion)
    StopCarSound(kCuttingContactSound, &e);
}

// ---- Self-repair and bounties ----

void SelfRepair(Call& c) {
  CarTemplate& p = *c.other;
  // Repair is earned by striking: the goth coupe mends only in a call where its mounts hit a zone.
  if (!c.p4Struck || p.model != kGothCoupeModel) return;
  for (int z = 0; z < 4; ++z) {
    p.hull.RepairZone(z, kSelfRepairHullRate() * c.dt, HullCap::kMax);
    // A mask of 31 gives the effect about once in 32 tries per zone; the mask of 15 below gives
    // one in 16 per crew member.
    if ((GameRand() & 31) == 0) SpawnSeatBurst(&p, p.hull.zoneRect[z]);
  }
  for (Passenger& m : p.crew) {
    // Members at 0 health are passed over, so the repair never brings anyone back.
    if (m.dead || !m.active || !(m.health > 0.0f)) continue;
    if ((GameRand() & 15) == 0) SpawnPuffOnSprite(&m);
    // The healing stops at the member's own maximum.
    m.health = std::min(m.health + kSelfRepairCrewRate() * c.dt, m.maxHealth);
  }
}

// Pays once per set-up of the enemy's slot: a car held at 0.01 (model 63 with
// its crew aboard) would otherwise pay again in every half-step of contact.
void PayBounty(Call& c) {
  CarTemplate& e = *c.enemy;
  CarTemplate& p = *c.other;
  if (!c.destroyed || e.contactBountyPaid) return;
  // Marked before the model checks, so a car that turns out to pay nothing is not looked at again
  // either.
  e.contactBountyPaid = 1;
  const int m = e.model;
  if (m == kEscortCarModel) {
    // An escort car pays nothing while slot 0 holds kBigMamaModel.
    if (EnnemyCars[0].model == kBigMamaModel) return;
    // One pass over the seats, 0 first, whatever the kind: the loot and timer
    // draws follow the seat order.
    for (int s = 0; s < 4; ++s) {
      // For an escort, modules 1 to 4 and 9 to 12 pay with the last argument true and 21 to 24
      // with false; 5 to 8 pay nothing here, though they do for ordinary cars below.
      const int k = p.seats.seatModule[s];
      if ((k >= 1 && k <= 4) || (k >= 9 && k <= 12))
        p.seats.PaySeatModule(s, kSeatModuleMoneyReward(k), &e, true);
      else if (k >= 21 && k <= 24)
        p.seats.PaySeatModule(s, kSeatModuleMoneyReward(k), &e, false);
    }
    return;
  }
  const EnnemyCar* driver = static_cast<const EnnemyCar*>(&e);
  if (GetEnemyDrivePattern(driver) == kMirrorCarPattern || CarModelTraitsOf(m).paysNoBounty) return;
  for (int s = 0; s < 4; ++s) {
    const int k = p.seats.seatModule[s];
    if (k >= 1 && k <= 12) p.seats.PaySeatModule(s, kSeatModuleMoneyReward(k), &e, true);
  }
}

}  // namespace

// Enemy and player rules are interleaved, and each special rule rechecks for wrecks, so their
// order decides who still gets to strike. A car fully off screen ends the call before any damage.
void ResolvePlayerEnemyContact(float dt) {
  EnemyCarRecord* enemy = GetCurrentEnemyCar();
  if (enemy == nullptr) return;
  PlayerCar& player = PlayerCarObject;
  if (!OnScreen(player) || !OnScreen(*enemy)) return;
  Call c{enemy, &player, true, player.IsModel74Active(), dt, GetRoadScroll()};
  BodyContact(c);
  CarTemplate& e = *enemy;
  CarTemplate& p = player;
  RuleCuttingPart(c, e, p);
  RuleSwingingWeapon(c, e, p, "E2", false);
  RuleWideRam(c, e, p, "E3", false, false);
  RuleSpinningSeatMember(c, e, p, "E4");
  RuleTurretBlade(c, e, p, "E5");
  RuleTurretBlade(c, p, e, "P1");
  RuleSwingingWeapon(c, p, e, "P2", true);
  RuleWideRam(c, p, e, "P3", true, true);
  RuleMounts(c, e, p, "E6", false);
  RuleBlades(c, e, p, true);
  RuleBeams(c, e, p);
  RuleModel98Turret(c, e, p);
  RuleMounts(c, p, e, "P4", true);
  // Must follow the P4 mounts, which set p4Struck.
  SelfRepair(c);
  // Comes last, because body contact and each of the player's rules can still set destroyed.
  PayBounty(c);
}

void ResolveEnemyEnemyContact(float dt, EnnemyCar* other) {
  EnemyCarRecord* enemy = GetCurrentEnemyCar();
  if (enemy == nullptr || other == nullptr || enemy == other) return;
  // Two cars that both belong to a formation pass through each other unharmed.
  if (CarModelTraitsOf(enemy->model).formation && CarModelTraitsOf(other->model).formation) return;
  // Neither the reversal nor the player version applies, so no repair or bounty follows.
  Call c{enemy, other, false, false, dt, GetRoadScroll()};
  BodyContact(c);
  CarTemplate& a = *enemy;
  CarTemplate& b = *other;
  RuleCuttingPart(c, a, b);
  RuleSwingingWeapon(c, a, b, "E2", false);
  RuleWideRam(c, a, b, "E3", false, false);
  RuleSpinningSeatMember(c, a, b, "E4");
  RuleTurretBlade(c, a, b, "E5");
  RuleSpinningSeatMember(c, b, a, "E4B");
  RuleTurretBlade(c, b, a, "P1");
  RuleSwingingWeapon(c, b, a, "P2", true);
  RuleWideRam(c, b, a, "P3", true, false);
  RuleMounts(c, a, b, "E6", false);
  RuleBlades(c, a, b, false);
  RuleModel98Turret(c, a, b);
  RuleMounts(c, b, a, "P4", true);
}

// Visits ordered pairs, so two cars meet twice per call with their roles swapped: (0, 1) and then
// (1, 0). Body contact between them is therefore charged both times.
void ResolveEnemyPairs(float dt, bool enabled) {
  if (!enabled) return;
  // The count is read again on each pass and clamped to 0 to 8, which bounds the index into
  // EnnemyCars.
  for (int i = 0; i < std::clamp(GetEnemyCarCount(), 0, 8); ++i) {
    for (int j = 0; j < std::clamp(GetEnemyCarCount(), 0, 8); ++j) {
      if (i == j) continue;
      // ResolveEnemyEnemyContact makes no screen test of its own, so it is done here.
      if (!OnScreen(EnnemyCars[i]) || !OnScreen(EnnemyCars[j])) continue;
      // The callee takes its first car from GetCurrentEnemyCar, so the index has to be set before
      // the call. Afterwards it goes back to 0, not to the value it had before.
      SetCurrentEnemyIndex(i);
      ResolveEnemyEnemyContact(dt, &EnnemyCars[j]);
      SetCurrentEnemyIndex(0);
    }
  }
}
