// The crew weapons' fire routines: each places the muzzle from the firing
// member's sprite and heading, spawns its projectiles through the projectile
// spawners and its muzzle flash; the two dispatch tables (player car, enemy
// gunner) and the mount volleys.
#include <algorithm>
#include <cmath>

#include "engine/assets/texture_table.h"
#include "engine/audio/audio.h"
#include "engine/core/game_random.h"
#include "engine/core/math_helpers.h"
#include "engine/core/state_records.h"
#include "engine/input/input.h"
#include "trip/car_model_traits.h"
#include "cars/car_template.h"
#include "cars/cars.h"
#include "cars/crew_weapons.h"
#include "effects/effects.h"
#include "effects/projectiles.h"
#include "cars/vehicle_texture_bank.h"
#include "tuning/tuning.h"
#include "trip/sound_names.h"
#include "trip/trip_state.h"

namespace {

// Turns a crew member's weapon number into bullets, flashes and sounds. A selection step maps
// weapon, car model, boss phase or aim pattern to a routine value without touching the game, and
// RunRoutine then calls the matching CarTemplate method. A fire method works from the member's
// heading and a position on the screen, and does no reload check of its own, so the caller sets
// the pace by how often it calls. Between calls the routines keep a shot counter and a barrel
// toggle on the member and one beam animation shared by everybody. Mount volleys run apart from
// this, on a timer held for each mount.
struct Vec {
  float x = 0.0f;
  float y = 0.0f;
};

// F(a): the forward unit vector of heading a.
Vec F(float a) {
  Vec v;
  AngleToVector(&v.x, &v.y, a);
  return v;
}

// E(a): the member's front edge offset along a.
Vec E(const Passenger* m, float a) {
  Vec v;
  m->GetFrontEdgeOffset(&v.x, &v.y, a);
  return v;
}

// The standard muzzle M(d): E(h + d) with y raised by 0.03.
Vec Muzzle(const Passenger* m, float d) {
  Vec v = E(m, m->GetHeading() + d);
  // FlashAt takes the same 0.03 off again before it scales, so both constants must change
  // together. An edge y of 0.05 gives a muzzle y of 0.08, and a flash at 1.8 lands at 0.09;
  // scaling the lift too would give 0.144.
  v.y += 0.03f;
  return v;
}

// The flash offset "flash k": (k mx, k (my - 0.03)).
Vec FlashAt(Vec muzzle, float k) { return Vec{k * muzzle.x, k * (muzzle.y - 0.03f)}; }

float GX(const AI* a) { return a->widget.x; }
// Widget y includes the road scroll, so it comes off here; spawners are given this y, while
// flashes are given offsets from their owner.
float GY(const AI* a) { return a->widget.y - GetRoadScroll(); }

// Counts the member's shot; true (and the counter back to 0) on every n-th.
bool CountShot(Passenger* m, int n) {
  // The counter belongs to the member, not the weapon, and the routines use different n. Testing
  // with >= copes with a leftover: a count of 6 from an n of 8 becomes 7 under an n of 4, which
  // reports a hit and resets instead of running on past 4.
  if (++m->shotCounter >= n) {
    m->shotCounter = 0;
    return true;
  }
  return false;
}

// Width and height of the car's turret texture (0 without one).
Vec TurretSize(const CarTemplate* car) {
  const TextureRecord* t = GetTurretTexture(0, car);
  // Without a texture the flash offsets built from this size shrink to their fixed y part, so the
  // flash sits at its owner's centre line.
  if (t == nullptr) return Vec{};
  return Vec{t->scaledWidth, t->scaledHeight};
}

// The width is the whole arc, half to each side: Spread(kPi / 16) turns a shot by at most kPi /
// 32, about 5.6 degrees, either way.
float Spread(float width) { return (Random01() - 0.5f) * width; }

// One record serves every beam, so two members firing weapon 61 in the same frame both advance it
// and the animation runs twice as fast.
struct BeamState {
  float beamPhase = 0.0f;
  int beamFrame = 0;
};
StateRecord<BeamState> g_beam;

// Two different barrels of four: the second draw decides, and the first is
// mirrored when they are equal.
void PickTwoBarrels(int* b1, int* b2) {
  *b1 = GameRand() & 3;
  *b2 = GameRand() & 3;
  // No whole number equals 3 minus itself, so the two always differ: 1 and 1 become 2 and 1, 0 and
  // 0 become 3 and 0. Because of this the mirrored pairs 0 with 3 and 1 with 2 come up twice as
  // often as other pairs.
  if (*b1 == *b2) *b1 = 3 - *b1;
}

}  // namespace

// Gives the frame FireWeapon61 last stepped to; it holds still while nobody fires the beam.
int GetBeamFrame() { return g_beam.beamFrame; }


// ---- The routines ----

void CarTemplate::FireWeapon0(Passenger* m, float, bool upgraded) {
  const float h = m->GetHeading();
  const Vec v = F(h + Spread(kPi / 16.0f));
  const Vec mz = Muzzle(m, kPi / 8.0f);
  // The y speed gets a constant -1 on top of the unit vector, so the speed passed on depends on
  // the heading: nothing at all for v.y = 1, and 2 for v.y = -1. The angle h is the member's own
  // heading without the random turn. Most routines below build their shots the same way.
  SpawnBulletType1(GX(m) + mz.x, GY(m) + mz.y, v.x, v.y - 1.0f, h, side, this, m, upgraded);
  const Vec f = FlashAt(mz, 1.8f);
  SpawnMuzzleFlash6(m, h, f.x, f.y);
}

void CarTemplate::FireWeapon1(Passenger* m, float, bool upgraded, bool spread) {
  const float h = m->GetHeading();
  float s = Spread(kPi / 8.0f);
  // Without spread the turn shrinks from at most 11.25 degrees either way to about 1.7. The random
  // number is drawn in both cases.
  if (!spread) s *= 0.15f;
  const Vec v = F(h + s);
  const Vec mz = Muzzle(m, kPi / 8.0f);
  SpawnBulletType2(GX(m) + mz.x, GY(m) + mz.y, v.x, v.y - 1.0f, h, side, this, m, upgraded, false);
  // The bullet leaves on every call but the flash only on every fourth, counted on the member's
  // shared counter.
  if (CountShot(m, 4)) {
    const Vec f = FlashAt(mz, 1.8f);
    SpawnMuzzleFlash11(m, h, f.x, f.y);
  }
}

void CarTemplate::FireWeapon1Side(Passenger* m, float, bool spread, bool flag) {
  const float h = m->GetHeading();
  float s = Spread(kPi / 16.0f);
  if (!spread) s *= 0.15f;
  const Vec v = F(h + s);
  const Vec mz = Muzzle(m, kPi / 6.0f);
  SpawnBulletType8(GX(m) + mz.x + 0.003f, GY(m) + mz.y, v.x, v.y - 1.0f, h, side, this, m, flag);
  // The flash is stretched more in y than in x, so it can't use FlashAt and takes the 0.03 lift
  // off by hand.
  SpawnMuzzleFlash7(m, h, 1.8f * mz.x, 2.25f * (mz.y - 0.03f));
}

void CarTemplate::FireWeapon1Vehicle(Passenger* m, float) {
  const float h = m->GetHeading();
  for (int i = 0; i < 4; ++i) {
    // Each of the four tries fires half the time, so a call gives two bullets on average and none
    // at all once in sixteen. The test is written so that a skipped try doesn't advance the shot
    // counter either.
    if (!(Random01() < 0.5f)) continue;
    const Vec v = F(h + Spread(kPi / 32.0f));
    SpawnBulletType10(GX(m) + 0.0625f * v.x, GY(m) + 0.125f * v.y + 0.04f, v.x, v.y - 1.0f, h, side, this, m);
    if (CountShot(m, 8)) SpawnMuzzleFlash5(m, h, 0.1f * v.x, 0.175f * v.y + 0.02f);
  }
}

void CarTemplate::FireWeapon2(Passenger* m, float, bool upgraded) {
  const float h = m->GetHeading();
  // The mask gives 0 to 7, so a shot holds 8 to 15 pellets; the upgrade doubles the sum, giving
  // even counts from 16 to 30.
  int n = 8 + (GameRand() & 7);
  if (upgraded) n *= 2;
  const Vec mz = Muzzle(m, model == kEscortCarModel ? 0.125f : kPi / 8.0f);
  for (int i = 0; i < n; ++i) {
    Vec v = F(h + Spread(kPi / 4.0f));
    // Each pellet gets its own speed, x cut to between a half and the whole and y to between three
    // quarters and the whole. The pellets therefore string out instead of flying as one arc. The
    // constant -1 is applied after this and isn't scaled.
    v.x *= (Random01() + 1.0f) * 0.5f;
    v.y *= 0.75f + 0.25f * Random01();
    SpawnBulletType3(GX(m) + mz.x, GY(m) + mz.y, v.x, v.y - 1.0f, h, side, this, m);
    // One flash and, after the loop, one sound stand for the whole burst, however many pellets it
    // holds.
    if (i == 0) {
      const Vec f = model == kEscortCarModel ? Vec{2.2f * mz.x, 2.2f * mz.y - 0.08f} : FlashAt(mz, 1.8f);
      SpawnMuzzleFlash7(m, h, f.x, f.y);
    }
  }
  PlaySound(upgraded ? kScatterUpgradedShotSound : kScatterShotSound, m);
}

void CarTemplate::FireWeapon2Model83(Passenger* m, float) {
  // The list comes from the save file too: read only its first 0..128 spots.
  const int count = std::clamp(HitSpotList::Count(), 0, HitSpotList::kCapacity);
  HitSpot* spots = HitSpotList::GetItems();
  // Counts the spots that stay. They are packed to the front of the same array, which is sound
  // because kept never passes i, so no unread spot is overwritten. With spots 1 and 3 of five
  // charged, spots 0, 2 and 4 move to places 0 to 2 and the count becomes 3.
  int kept = 0;
  // A null list skips the firing but not the rest: the count is set to 0 and the sound still
  // plays.
  if (spots != nullptr) {
    const bool scatter = IsMouseButtonDown(0);
    const float cx = GX(this), cy = GY(this);
    for (int i = 0; i < count; ++i) {
      const HitSpot s = spots[i];
      // A spot fires and leaves the list once spare reaches 1. The negated test also keeps a spot
      // whose spare is not a number, rather than firing it.
      if (!(s.spare >= 1.0f)) {
        spots[kept++] = s;
        continue;
      }
      // The shot flies outward along the line from the car's centre to the spot: a spot at (0.05,
      // -0.02) gets the speed (0.1, -1.04). Holding the mouse button replaces this with a random
      // speed of at most 0.125 either way around (0, -1).
      float vx = 2.0f * s.x, vy = 2.0f * s.y - 1.0f;
      if (scatter) {
        vx = (Random01() - 0.5f) * 0.25f;
        vy = (Random01() - 0.5f) * 0.25f - 1.0f;
      }
      SpawnBulletType24(cx + s.x, cy + s.y, vx, vy, m->GetHeading(), side, this, m);
    }
  }
  HitSpotList::SetCount(kept);
  PlaySound(kChargedSpotsSound, m);
}

void CarTemplate::FireWeapon3(Passenger* m, float, bool upgraded) {
  const float h = m->GetHeading();
  const Vec v = F(h);
  const Vec mz = Muzzle(m, kPi / 8.0f);
  SpawnBulletType4(GX(m) + mz.x, GY(m) + mz.y, v.x, v.y - 1.0f, h, side, this, m, upgraded);
  const Vec f = FlashAt(mz, 1.8f);
  SpawnMuzzleFlash12(m, h, f.x, f.y);
}

namespace {
// Weapon 4's direction and start offset, shared by the plain and looped forms.
void Weapon4Shot(const CarTemplate* car, const Passenger* m, bool doubled, Vec* v, Vec* start) {
  const float h = m->GetHeading();
  *v = F(h + Spread(kPi / 16.0f));
  // The sideways speed is halved first, so the doubled form restores x and doubles y. A vector of
  // (0.6, -0.8) gives (0.3, -0.8) plain and (0.6, -1.6) doubled. The callers still have to add
  // their constant y speed.
  v->x *= 0.5f;
  if (doubled) {
    v->x *= 2.0f;
    v->y *= 2.0f;
  }
  if (car->model == kEscortCarModel) {
    const Vec e = E(m, h);
    *start = Vec{1.8f * e.x, 1.8f * e.y + 0.015f};
  } else {
    *start = Muzzle(m, kPi / 8.0f);
  }
}
}  // namespace

void CarTemplate::FireWeapon4(Passenger* m, float, bool upgraded) {
  Vec v, o;
  Weapon4Shot(this, m, upgraded, &v, &o);
  SpawnBulletType13(GX(m) + o.x, GY(m) + o.y, v.x, v.y - 1.0f, m->GetHeading(), side, this, m, 0);
}

void CarTemplate::FireWeapon4Looped(Passenger* m, float, bool flag) {
  Vec v, o;
  Weapon4Shot(this, m, flag, &v, &o);
  // Differs from the plain form in a start set 1.2 times as far out in x and a slightly larger
  // constant y speed. The melee code also calls this, in place of a blow, when the player's crew
  // holds weapon 30.
  SpawnBulletType13Looped(GX(m) + 1.2f * o.x, GY(m) + o.y, v.x, v.y - 1.1f, m->GetHeading(), side, this, m, 0);
}

void CarTemplate::FireWeapon4Vehicle(Passenger* m, float) {
  const float h = m->GetHeading();
  // All eight shots leave in one call and are told apart by speed: k climbs from 1 to 2.75, and y
  // is doubled besides, so they stretch into a stream. Straight along v.y = -1 the last one gets a
  // y speed of -6.5.
  for (int i = 0; i < 8; ++i) {
    const Vec v = F(h + Spread(kPi / 16.0f));
    Vec o{0.0625f * v.x, 0.095f * v.y + 0.025f};
    if (model == kV666Model) o = Vec{1.5f * o.x, 1.5f * o.y};
    // This rebuilds the offset from v instead of scaling the one above, so it must come after the
    // default.
    if (model == kLandcruiserGroupiesModel) o = Vec{0.06125f * v.x, 0.0925f * v.y + 0.037f};
    const float k = 1.0f + 0.25f * static_cast<float>(i);
    SpawnBulletType13(GX(m) + o.x, GY(m) + o.y, k * v.x, 2.0f * k * v.y - 1.0f, h, side, this, m, 0);
  }
}

void CarTemplate::FireWeapon5(Passenger* m, float, bool upgraded) {
  const float h = m->GetHeading();
  const Vec v = F(h + Spread(kPi / 16.0f));
  const Vec mz = Muzzle(m, model == kEscortCarModel ? 0.125f : kPi / 8.0f);
  SpawnBulletType8(GX(m) + mz.x, GY(m) + mz.y, v.x, v.y - 1.0f, h, side, this, m, upgraded);
  const Vec f = model == kEscortCarModel ? Vec{2.2f * mz.x, 2.2f * mz.y - 0.08f} : FlashAt(mz, 1.8f);
  SpawnMuzzleFlash7(m, h, f.x, f.y);
  if (!upgraded) {
    // The recoil: pushB holds time, x speed and y speed.
    pushB[0] += kWeapon5KickTime();
    pushB[1] = -kWeapon5KickSpeed() * v.x;
    pushB[2] = -kWeapon5KickSpeed() * v.y;
  }
}

void CarTemplate::FireWeapon5Model34(Passenger* m, float) {
  const float h = m->GetHeading();
  const Vec v = F(h + Spread(kPi / 16.0f));
  const Vec mz = Muzzle(m, kPi / 8.0f);
  SpawnBulletType25(GX(m) + mz.x, GY(m) + mz.y, v.x, v.y - 1.0f, h, side, this, m);
}

void CarTemplate::FireWeapon6(Passenger* m, float, bool upgraded) {
  const float h = m->GetHeading();
  const Vec v = F(h);
  const Vec mz = Muzzle(m, model == kEscortCarModel ? 0.0f : kPi / 8.0f);
  SpawnBulletType9(GX(m) + mz.x, GY(m) + mz.y, v.x, v.y - 1.0f, h, side, this, m, upgraded);
  const Vec f = FlashAt(mz, 1.8f);
  SpawnMuzzleFlash12(m, h, f.x, f.y);
}

void CarTemplate::FireWeapon7(Passenger* m, float, bool upgraded) {
  const float h = m->GetHeading();
  float s = Spread(kPi / 4.0f);
  // The upgrade tightens the aim from 22.5 degrees either way to 11.25.
  if (upgraded) s *= 0.5f;
  const Vec v = F(h + s);
  const Vec mz = Muzzle(m, model == kEscortCarModel ? 0.25f : kPi / 8.0f);
  SpawnBulletType7(GX(m) + mz.x, GY(m) + mz.y, v.x, v.y - 1.0f, h, side, this, m, upgraded);
  if (CountShot(m, 2)) {
    const Vec f = model == kEscortCarModel ? Vec{1.9f * mz.x, 1.9f * mz.y - 0.07f} : FlashAt(mz, 1.8f);
    SpawnMuzzleFlash6(m, h, f.x, f.y);
  }
}

void CarTemplate::FireWeapon36(Passenger* m, float) {
  const float h = m->GetHeading();
  const Vec v = F(h);
  const Vec mz = Muzzle(m, kPi / 8.0f);
  SpawnBulletType0(GX(m) + mz.x, GY(m) + mz.y, v.x, v.y - 1.0f, h, side, this, m);
  // The flash has its own edge point, turned a little from the heading and without the 0.03 lift,
  // which is why FlashAt isn't used.
  const Vec e = E(m, h + kPi / 32.0f);
  SpawnMuzzleFlash3(m, h, 1.8f * e.x, 1.8f * e.y);
}

void CarTemplate::FireWeapon36Heavy(Passenger* m, float) {
  const float h = m->GetHeading();
  const Vec v = F(h);
  const float gx = GX(m), gy = GY(m);
  if (model == kV666Model) {
    SpawnBulletType0(gx + 0.1f * v.x, gy + 0.16f * v.y + 0.025f, v.x, v.y - 1.0f, h, side, this, m);
    SpawnMuzzleFlash2(m, h, 0.145f * v.x, 0.232f * v.y + 0.005f);
    return;
  }
  if (model == kPhredFelchModel) {
    const bool seat2 = m == seat[2];
    // Only the starting point is turned, outward to opposite sides for seat 2 and for any other
    // member; the flight still follows v. The size of the turn depends on which half circle the
    // heading lies in, so h is compared with kPi: seat 2 at h = 4 starts from 4.125, at h = 2 from
    // 2.3.
    const float turn = seat2 ? (h > kPi ? 0.125f : 0.3f) : -(h > kPi ? 0.25f : 0.2f);
    const Vec d = F(h + turn);
    SpawnBulletType0(gx + 0.1f * d.x, gy + 0.2f * d.y, v.x, v.y - 1.0f, h, side, this, m);
    const Vec fd = F(h + (seat2 ? 0.175f : -0.175f));
    SpawnMuzzleFlash2(m, h, 0.133f * fd.x, 0.21375f * fd.y);
    return;
  }
  const Vec o = model == kPella5Model ? Vec{0.08f * v.x, 0.128f * v.y + 0.025f} : Vec{0.0625f * v.x, 0.125f * v.y + 0.025f};
  SpawnBulletType0(gx + o.x, gy + o.y, v.x, v.y - 1.0f, h, side, this, m);
  SpawnMuzzleFlash3(m, h, o.x, o.y - 0.035f);
}

void CarTemplate::FireWeapon36Spread(Passenger* m, float) {
  const float h = m->GetHeading();
  for (int i = 0; i < 5; ++i) {
    // Each of the five shots draws its own turn of up to 22.5 degrees either way, and its start
    // moves with it.
    const Vec v = F(h + Spread(kPi / 4.0f));
    const float x = GX(m) + 0.08f * v.x, y = GY(m) + 0.02f + 0.128f * v.y;
    if (i == 0)
      SpawnBulletType0(x, y, v.x, v.y - 1.0f, h, side, this, m);
    else
      SpawnBulletType0Silent(x, y, v.x, v.y - 1.0f, h, side, this, m);
  }
  // The single flash follows the true heading rather than one of the random ones, at 1.25 times
  // the starting distance of the shots.
  const Vec f = F(h);
  SpawnMuzzleFlash3(m, h, 1.25f * 0.08f * f.x, 1.25f * 0.128f * f.y - 0.02f);
}

namespace {
enum class Special { k53, k54, k55, k56 };
// The four weapons share one muzzle and differ in bullet type and tuned speed. Both pairs of
// factors keep y at 1.6 times x, since 1.75 times 1.6 is 2.8, so weapon 56 starts farther out
// along the same line. The speed scales only the direction: with S = 2 and v = (0, -1) the y speed
// is -3, not -4.
void FireSpecial(CarTemplate* car, Passenger* m, Special which) {
  const float h = m->GetHeading();
  const Vec v = F(h);
  const float K = kSpecialWeaponMuzzleOffset();
  const float a = which == Special::k56 ? 1.75f : 1.0f;
  const float b = which == Special::k56 ? 2.8f : 1.6f;
  const float x = GX(m) + K * a * v.x, y = GY(m) + K * b * v.y + 0.025f;
  switch (which) {
    case Special::k53: {
      const float S = kWeapon53ShotSpeed();
      SpawnBulletType34(x, y, S * v.x, S * v.y - 1.0f, h, car->side, car, m);
      break;
    }
    case Special::k54: {
      const float S = kWeapon54ShotSpeed();
      SpawnBulletType16(x, y, S * v.x, S * v.y - 1.0f, h, car->side, car, m);
      break;
    }
    case Special::k55: {
      const float S = kWeapon55ShotSpeed();
      SpawnBulletType35(x, y, S * v.x, S * v.y - 1.0f, h, car->side, car, m);
      break;
    }
    case Special::k56: {
      const float S = kWeapon56ShotSpeed();
      SpawnBulletType41(x, y, S * v.x, S * v.y - 1.0f, h, car->side, car, m);
      break;
    }
  }
}
}  // namespace

void CarTemplate::FireWeapon53(Passenger* m, float) { FireSpecial(this, m, Special::k53); }
void CarTemplate::FireWeapon54(Passenger* m, float) { FireSpecial(this, m, Special::k54); }
void CarTemplate::FireWeapon55(Passenger* m, float) { FireSpecial(this, m, Special::k55); }
void CarTemplate::FireWeapon56(Passenger* m, float) { FireSpecial(this, m, Special::k56); }

void CarTemplate::FireWeapon61(Passenger* m, float dt) {
  const float h = m->GetHeading();
  g_beam.beamPhase += 16.0f * dt;
  // A phase that is not a finite number would never come down; start it over.
  if (!std::isfinite(g_beam.beamPhase)) g_beam.beamPhase = 0.0f;
  // A loop rather than a single test lets a long frame catch up. With dt = 0.15 the phase grows by
  // 2.4, which steps two frames and leaves 0.4; the mask turns frame 4 back into 0.
  while (g_beam.beamPhase >= 1.0f) {
    g_beam.beamFrame = (g_beam.beamFrame + 1) & 3;
    g_beam.beamPhase -= 1.0f;
  }
  const Vec v = F(h);
  const Vec e = E(m, h + kPi / 8.0f);
  const float x0 = GX(m) + 3.0f * e.x, y0 = GY(m) + 3.0f * e.y - 0.025f;
  // The beam is a row of 225 bullets with no speed of their own, not even the constant -1, laid
  // from the muzzle along the heading. It spans just under 1 in x and 1.6 in y, and all of them
  // show the same frame.
  for (int i = 0; i < 225; ++i) {
    const float t = static_cast<float>(i) / 225.0f;
    SpawnBulletType21(x0 + t * v.x, y0 + 1.6f * t * v.y, 0.0f, 0.0f, h, side, this, m, g_beam.beamFrame);
  }
  PlayOwnedSound(kBeamLoopSound, m, true, 1.0f, 1.0f);
}

namespace {
// Two angles added to the heading, one for the bullet's start and one for the flash. Their roles
// aren't fixed: FireWeapon62 starts bullets at k and flashes at g, while FireWeapon63 and the boss
// phases do the reverse, so a table can't be moved between them as it stands.
struct Barrel {
  float g, k;
};
}  // namespace

void CarTemplate::FireWeapon62(Passenger* m, float) {
  static constexpr Barrel kBarrels[4] = {{-0.212f, -0.375f}, {0.0f, -0.165f}, {0.205f, 0.165f}, {0.4f, 0.375f}};
  const float h = m->GetHeading();
  const Vec v = F(h);
  const Vec ts = TurretSize(this);
  int b[2];
  PickTwoBarrels(&b[0], &b[1]);
  // Both shots share the direction v and differ only in their start, so they fly parallel from two
  // different barrels.
  for (const int bi : b) {
    const Barrel& br = kBarrels[bi];
    const Vec fk = F(h + br.k);
    SpawnBulletType2Quiet(GX(m) + 0.055f * fk.x, GY(m) + 0.075f * fk.y + 0.0125f, v.x, v.y - 1.0f, h, side, this, m);
    if (Random01() < 0.5f) {
      const Vec fg = F(h + br.g);
      const float fx = 0.3f * ts.x * fg.x, fy = 0.3f * ts.y * fg.y + 0.06f;
      // On this model the flash hangs on the member instead of the car, and the extra y shift goes
      // with that change of owner. The offset and the owner must be changed together.
      if (model == kLandcruiserGroupiesModel)
        SpawnMuzzleFlash9(m, h, fx, fy - 0.071f);
      else
        SpawnMuzzleFlash9(this, h, fx, fy);
    }
  }
}

void CarTemplate::FireWeapon63(Passenger* m, float) {
  // Flipping first means a member whose toggle is 0 fires his first shot from the -0.375 barrel
  // and the next from the 0.375 one.
  m->stateByte2 = m->stateByte2 ? 0 : 1;
  // The barrel other than the toggle: barrel 3 when it became 0, barrel 0 when 1.
  Barrel br = m->stateByte2 == 0 ? Barrel{0.375f, 0.35f} : Barrel{-0.375f, -0.2f};
  // Only the bullet's angle is pulled in; the flash keeps its full br.k.
  if (model == kLandcruiserGroupiesModel) br.g *= 0.75f;
  const float h = m->GetHeading();
  const Vec v = F(h);
  const Vec fg = F(h + br.g);
  const float extra = model == kLandcruiserGroupiesModel ? 0.01f : 0.0f;
  SpawnBulletType8(GX(m) + 0.055f * fg.x, GY(m) + 0.085f * fg.y + 0.013f + extra, v.x, v.y - 1.0f, h, side, this, m,
                   false);
  const Vec ts = TurretSize(this);
  const Vec fk = F(h + br.k);
  const float fx = 0.325f * ts.x * fk.x, fy = 0.325f * ts.y * fk.y + 0.062f;
  if (model == kLandcruiserGroupiesModel)
    SpawnMuzzleFlash9(m, h, fx, fy - 0.0725f);
  else
    SpawnMuzzleFlash9(this, h, fx, fy);
}

void CarTemplate::FireWeapon64(Passenger* m, float) {
  const float h = m->GetHeading();
  const Vec v = F(h);
  // Shot and flash start 15 degrees to one side of the heading, but the shot flies along the
  // heading itself.
  const Vec d = F(h - kPi / 12.0f);
  const float x = GX(m) + 0.055f * d.x;
  const float y = GY(m) + 0.085f * d.y + 0.014f + (model == kLandcruiserGroupiesModel ? 0.01f : 0.0f);
  if (model == kTurretCarModel)
    SpawnBulletType22(x, y, v.x, v.y - 1.0f, h, side, this, m);
  else
    SpawnBulletType0(x, y, v.x, v.y - 1.0f, h, side, this, m);
  const Vec ts = TurretSize(this);
  const float fx = 0.325f * ts.x * d.x, fy = 0.325f * ts.y * d.y + 0.062f;
  if (model == kLandcruiserGroupiesModel)
    SpawnMuzzleFlash3(m, h, fx, fy - 0.085f);
  else
    SpawnMuzzleFlash3(this, h, fx, fy);
}

void CarTemplate::FireWeapon66(Passenger* m, float) {
  const bool flagged = sideFlag != 0;
  // The car's side flag alone sets the direction, a quarter turn to one side or the other; the
  // member's heading plays no part. The offsets below are separate for each side because they
  // aren't mirror images: the bullets start at x -0.075 or 0.0825.
  const float c = flagged ? -kPi * 0.5f : kPi * 0.5f;
  const float e = flagged ? -0.05f : 0.055f;
  const float f = flagged ? 0.048f : -0.0015f;
  for (int i = 0; i < 4; ++i) {
    if (!(Random01() < 0.5f)) continue;
    const Vec v = F(c + Spread(kPi / 8.0f));
    SpawnBulletType10(GX(m) + 1.5f * e, GY(m) + f, v.x, v.y - 1.0f, c, side, this, m);
    if (CountShot(m, 8)) SpawnMuzzleFlash5(m, c, 1.35f * (flagged ? -0.078f : 0.078f), flagged ? 0.028f : -0.025f);
  }
}

void CarTemplate::FireModelCannon(Passenger* m, float) {
  const float h = m->GetHeading();
  const Vec v = F(h);
  const Vec e = E(m, h - kPi / 64.0f);
  SpawnMuzzleFlash4(this, h, 3.75f * e.x, 3.75f * e.y + 0.06f);
  SpawnBulletType30(GX(m) + 0.055f * v.x, GY(m) + 0.085f * v.y + 0.014f, v.x, v.y - 1.0f, h, side, this, m);
}

// The second argument is an angle here, where most routines take the frame time. It turns only the
// starting point, and any value but 0 also adds 0.015 to y; the beam still runs along the heading.
void CarTemplate::FireBeam(Passenger* m, float offset) {
  // The enemy gunner's aim is its heading too: its aiming step turns the member.
  const float a = m->GetHeading();
  const Vec f = F(a);
  const Vec e = E(m, a + offset);
  const float x0 = GX(m) + 2.0f * e.x;
  const float y0 = GY(m) + 2.0f * e.y + (offset != 0.0f ? 0.015f : 0.0f);
  for (int i = 0; i < 96; ++i) {
    const float t = static_cast<float>(i) / 96.0f;
    // The last argument falls from 1 at the muzzle to 1/96 at the far end. Unlike weapon 61, y
    // isn't stretched by 1.6.
    SpawnBulletType26(x0 + t * f.x, y0 + t * f.y, 0.0f, 0.0f, a, side, this, m, 1.0f - t);
  }
}

void CarTemplate::FireDriverWeaponA(Passenger* m, float) {
  const float h = m->GetHeading();
  const Vec v = F(h);
  // Only the direction is halved, not the constant -1: v = (0, -1) gives a y speed of -1.5.
  // FireDriverWeaponB differs from this in the bullet type alone.
  SpawnBulletType32(GX(m) + 0.125f * v.x, GY(m) + 0.2f * v.y, 0.5f * v.x, 0.5f * v.y - 1.0f, h, side, this, m);
  SpawnMuzzleFlash2(m, h, 0.125f * v.x, 0.2f * v.y);
}

void CarTemplate::FireDriverWeaponB(Passenger* m, float) {
  const float h = m->GetHeading();
  const Vec v = F(h);
  SpawnBulletType31(GX(m) + 0.125f * v.x, GY(m) + 0.2f * v.y, 0.5f * v.x, 0.5f * v.y - 1.0f, h, side, this, m);
  SpawnMuzzleFlash2(m, h, 0.125f * v.x, 0.2f * v.y);
}

void CarTemplate::FireBossPhase0(Passenger* m, float) {
  const bool wasOne = m->stateByte2 != 0;
  m->stateByte2 = wasOne ? 0 : 1;
  // Successive shots swing between two sides of the heading, starting with +0.15 when the toggle
  // is 0. Start and flash are measured from the car's centre, not the member's, and so are those
  // of the other boss phases.
  const float e = wasOne ? -0.15f : 0.15f;
  const float h = m->GetHeading();
  const Vec v = F(h);
  const Vec d = F(h + e);
  SpawnBulletType22(GX(this) + 0.07f * d.x, GY(this) + 0.112f * d.y + 0.025f, v.x, v.y - 1.0f, h, side, this, m);
  const Vec fd = F(h + e * 0.5f);
  SpawnMuzzleFlash3(this, h, 0.1f * fd.x, 0.16f * fd.y - 0.025f);
}

void CarTemplate::FireBossPhase1(Passenger* m, float) {
  const float h = m->GetHeading();
  for (int i = 0; i < 3; ++i) {
    const Vec v = F(h + Spread(kPi / 16.0f));
    // The three shots of a call get the factors 1, 1.25 and 1.5, so they leave together and draw
    // apart.
    const float k = 1.0f + 0.25f * static_cast<float>(i);
    SpawnBulletType13(GX(this) + 0.06f * v.x, GY(this) + 0.096f * v.y + 0.02f, k * v.x, 2.0f * k * v.y - 1.0f, h, side,
                      this, m, 0);
  }
}

void CarTemplate::FireBossPhase2(Passenger* m, float) {
  static constexpr Barrel kBarrels[4] = {{-0.325f, -0.212f}, {-0.154f, 0.0f}, {0.154f, 0.205f}, {0.325f, 0.4f}};
  const float h = m->GetHeading();
  const Vec v = F(h);
  int b[2];
  PickTwoBarrels(&b[0], &b[1]);
  for (const int bi : b) {
    const Barrel& br = kBarrels[bi];
    const Vec fg = F(h + br.g);
    SpawnBulletType2Quiet(GX(this) + 0.06f * fg.x, GY(this) + 0.096f * fg.y + 0.02f, v.x, v.y - 1.0f, h, side, this,
                          m);
    if (Random01() < 0.5f) {
      // The flash angle is narrowed to three quarters, so the outermost barrel's 0.4 becomes 0.3.
      const Vec fk = F(h + 0.75f * br.k);
      SpawnMuzzleFlash9(this, h, 0.08f * fk.x, 0.128f * fk.y - 0.02f);
    }
  }
}

void CarTemplate::FireBossPhase3(Passenger* m, float) {
  m->stateByte2 = m->stateByte2 ? 0 : 1;
  Barrel br = m->stateByte2 == 0 ? Barrel{0.375f, 0.35f} : Barrel{-0.375f, -0.2f};
  br.g *= 0.75f;
  const float h = m->GetHeading();
  const Vec v = F(h);
  const Vec fg = F(h + br.g);
  SpawnBulletType8(GX(this) + 0.065f * fg.x, GY(this) + 0.104f * fg.y + 0.025f, v.x, v.y - 1.0f, h, side, this, m,
                   false);
  const Vec fk = F(h + 0.8f * br.k);
  SpawnMuzzleFlash9(this, h, 0.085f * fk.x, 0.136f * fk.y - 0.015f);
}

void CarTemplate::FireBossPhase4(Passenger* m, float) {
  const float h = m->GetHeading();
  const Vec v = F(h);
  SpawnBulletType22(GX(this) + 0.07f * v.x, GY(this) + 0.112f * v.y + 0.025f, v.x, v.y - 1.0f, h, side, this, m);
  SpawnMuzzleFlash3(this, h, 0.1f * v.x, 0.16f * v.y - 0.025f);
}

// ---- Dispatch ----

namespace {
CrewFireRoutine PlainRoutine(int base) {
  static constexpr CrewFireRoutine kPlain[8] = {
      CrewFireRoutine::kWeapon0, CrewFireRoutine::kWeapon1, CrewFireRoutine::kWeapon2, CrewFireRoutine::kWeapon3,
      CrewFireRoutine::kWeapon4, CrewFireRoutine::kWeapon5, CrewFireRoutine::kWeapon6, CrewFireRoutine::kWeapon7};
  // The mask keeps the index inside the table for any number; the callers already pass 0 to 7.
  return kPlain[base & 7];
}

CrewFireRoutine SharedRoutine(int w) {
  switch (w) {
    case 53: return CrewFireRoutine::kWeapon53;
    case 54: return CrewFireRoutine::kWeapon54;
    case 55: return CrewFireRoutine::kWeapon55;
    case 56: return CrewFireRoutine::kWeapon56;
    case 61: return CrewFireRoutine::kWeapon61;
    case 62: return CrewFireRoutine::kWeapon62;
    case 63: return CrewFireRoutine::kWeapon63;
    case 64: return CrewFireRoutine::kWeapon64;
    // A number without a row here gives no routine, so the trigger does nothing.
    default: return CrewFireRoutine::kNone;
  }
}
}  // namespace

CrewFireChoice SelectPlayerFireRoutine(int model, int w) {
  CrewFireChoice c;
  // Tested before the models, so an upgraded weapon uses the plain routine on every car: weapon 17
  // on the tank fires weapon 1's upgraded form, not the vehicle one.
  if (Between(w, 16, 23)) {
    c.routine = PlainRoutine(w - 16);
    c.upgraded = true;
    return c;
  }
  // The model cases must stand before the general range 0 to 7, which would otherwise catch
  // weapons 1, 4 and 5 first.
  if (w == 1 && model == kTankModel) c.routine = CrewFireRoutine::kWeapon1Vehicle;
  else if (w == 4 && model == kTankModel) c.routine = CrewFireRoutine::kWeapon4Vehicle;
  else if (w == 5 && model == kIronCoffinModel) c.routine = CrewFireRoutine::kWeapon5Model34;
  else if (Between(w, 0, 7)) c.routine = PlainRoutine(w);
  else if (w == 36) c.routine = model == kMechaVrellModel ? CrewFireRoutine::kWeapon36Spread : CrewFireRoutine::kWeapon36Heavy;
  else if (w == kSideGuns) c.routine = CrewFireRoutine::kWeapon66;
  else c.routine = SharedRoutine(w);
  return c;
}

CrewFireChoice SelectEnemyFireRoutine(int model, int bossPhase, int w, int aimPattern) {
  CrewFireChoice c;
  // For these models the phase decides alone and the weapon number is ignored. A phase outside 0
  // to 4 leaves the choice as it was constructed.
  if (CarModelTraitsOf(model).bossPhases) {
    static constexpr CrewFireRoutine kBoss[5] = {CrewFireRoutine::kBossPhase0, CrewFireRoutine::kBossPhase1,
                                                 CrewFireRoutine::kBossPhase2, CrewFireRoutine::kBossPhase3,
                                                 CrewFireRoutine::kBossPhase4};
    if (Between(bossPhase, 0, 4)) c.routine = kBoss[bossPhase];
    return c;
  }
  const int p = aimPattern;
  switch (w) {
    case 1:
      // The enemy's vehicle forms hang on the aim pattern, not on the model as for the player, so
      // a new pattern must be added to these lists to get them. No branch sets the upgraded flag,
      // and weapons 16 to 23 fall through to no routine.
      c.routine = (p == 79 || p == 84 || p == 86) ? CrewFireRoutine::kWeapon1Vehicle : CrewFireRoutine::kWeapon1;
      break;
    case 2: c.routine = p == 83 ? CrewFireRoutine::kWeapon2Model83 : CrewFireRoutine::kWeapon2; break;
    case 4:
      c.routine = (p == 80 || p == 84 || p == 87 || p == 90 || p == 93) ? CrewFireRoutine::kWeapon4Vehicle
                                                                          : CrewFireRoutine::kWeapon4;
      break;
    case 5: c.routine = model == kIronCoffinModel ? CrewFireRoutine::kWeapon5Model34 : CrewFireRoutine::kWeapon5; break;
    case 0:
    case 3:
    case 6:
    case 7: c.routine = PlainRoutine(w); break;
    case 36:
      c.routine = (p == 78 || p == 85 || p == 90 || p == 93) ? CrewFireRoutine::kWeapon36Heavy
                                                              : CrewFireRoutine::kWeapon36;
      break;
    case 66: c.routine = model == kMechaCopModel ? CrewFireRoutine::kWeapon66Model102 : CrewFireRoutine::kWeapon66; break;
    default: c.routine = SharedRoutine(w); break;
  }
  return c;
}

namespace {
void RunRoutine(CarTemplate* car, Passenger* m, float dt, CrewFireChoice c) {
  const bool up = c.upgraded;
  // There is no default case: a routine value without a row here would be chosen and then fire
  // nothing. The upgraded flag reaches only weapons 0 to 7 in their plain routines.
  switch (c.routine) {
    case CrewFireRoutine::kNone: break;
    case CrewFireRoutine::kWeapon0: car->FireWeapon0(m, dt, up); break;
    case CrewFireRoutine::kWeapon1: car->FireWeapon1(m, dt, up, true); break;
    case CrewFireRoutine::kWeapon1Vehicle: car->FireWeapon1Vehicle(m, dt); break;
    case CrewFireRoutine::kWeapon2: car->FireWeapon2(m, dt, up); break;
    case CrewFireRoutine::kWeapon2Model83: car->FireWeapon2Model83(m, dt); break;
    case CrewFireRoutine::kWeapon3: car->FireWeapon3(m, dt, up); break;
    case CrewFireRoutine::kWeapon4: car->FireWeapon4(m, dt, up); break;
    case CrewFireRoutine::kWeapon4Vehicle: car->FireWeapon4Vehicle(m, dt); break;
    case CrewFireRoutine::kWeapon5: car->FireWeapon5(m, dt, up); break;
    case CrewFireRoutine::kWeapon5Model34: car->FireWeapon5Model34(m, dt); break;
    case CrewFireRoutine::kWeapon6: car->FireWeapon6(m, dt, up); break;
    case CrewFireRoutine::kWeapon7: car->FireWeapon7(m, dt, up); break;
    case CrewFireRoutine::kWeapon36: car->FireWeapon36(m, dt); break;
    case CrewFireRoutine::kWeapon36Heavy: car->FireWeapon36Heavy(m, dt); break;
    case CrewFireRoutine::kWeapon36Spread: car->FireWeapon36Spread(m, dt); break;
    case CrewFireRoutine::kWeapon53: car->FireWeapon53(m, dt); break;
    case CrewFireRoutine::kWeapon54: car->FireWeapon54(m, dt); break;
    case CrewFireRoutine::kWeapon55: car->FireWeapon55(m, dt); break;
    case CrewFireRoutine::kWeapon56: car->FireWeapon56(m, dt); break;
    case CrewFireRoutine::kWeapon61: car->FireWeapon61(m, dt); break;
    case CrewFireRoutine::kWeapon62: car->FireWeapon62(m, dt); break;
    case CrewFireRoutine::kWeapon63: car->FireWeapon63(m, dt); break;
    case CrewFireRoutine::kWeapon64: car->FireWeapon64(m, dt); break;
    case CrewFireRoutine::kWeapon66: car->FireWeapon66(m, dt); break;
    case CrewFireRoutine::kWeapon66Model102: car->FireWeapon66Model102(m, dt); break;
    case CrewFireRoutine::kBossPhase0: car->FireBossPhase0(m, dt); break;
    case CrewFireRoutine::kBossPhase1: car->FireBossPhase1(m, dt); break;
    case CrewFireRoutine::kBossPhase2: car->FireBossPhase2(m, dt); break;
    case CrewFireRoutine::kBossPhase3: car->FireBossPhase3(m, dt); break;
    case CrewFireRoutine::kBossPhase4: car->FireBossPhase4(m, dt); break;
  }
}
}  // namespace

void CarTemplate::FirePlayerCrewWeapon(Passenger* m, float dt, int w) {
  if (m == nullptr) return;
  RunRoutine(this, m, dt, SelectPlayerFireRoutine(model, w));
}

void CarTemplate::FireEnemyCrewWeapon(Passenger* m, float dt, int aimPattern) {
  if (m == nullptr) return;
  // The weapon comes from the member here, while the player's path is handed the number by its
  // caller.
  RunRoutine(this, m, dt, SelectEnemyFireRoutine(model, bossPhase, m->weapon, aimPattern));
}

// ---- Mount volleys ----

void CarTemplate::FireMountVolleys(float dt) {
  static constexpr float kPointLift[4] = {0.025f, 0.02f, 0.03f, 0.015f};
  // Directions in radians for mounts 0 to 3, 31.5 degrees and 135 degrees to either side. The
  // table is indexed by j itself, so mounts 4 to 7 must never read it; kPointLift goes by the pair
  // number j / 2.
  static constexpr float kFixedAngles[4] = {-0.5497787f, 0.5497787f, -2.3561945f, 2.3561945f};
  const float cx = GX(this), cy = GY(this);
  for (int j = 0; j < 8; ++j) {
    if (!mounts.Shields(j)) continue;
    const int type = mounts.mountType[j];
    // The mount's health as a share of the hull's maximum, held to 0..1, and 0 when that maximum
    // isn't positive. It scales both the chance and the sideways speed below, so a worn mount
    // fires less often and less far.
    const float f = hull.Maximum() > 0.0f ? std::clamp(mounts.mountHealth[j] / hull.Maximum(), 0.0f, 1.0f) : 0.0f;
    const float s = (j & 1) ? 0.5f : -0.5f;
    if (type == 5 || type == 6 || type == 8) {
      float threshold, reloadBase, reloadRandom, speed;
      if (type == 5) {
        threshold = kMountVolleyType5(0), reloadBase = kMountVolleyType5(1);
        reloadRandom = kMountVolleyType5(2), speed = kMountVolleyType5(3);
      } else if (type == 6) {
        threshold = kMountVolleyType6(0), reloadBase = kMountVolleyType6(1);
        reloadRandom = kMountVolleyType6(2), speed = kMountVolleyType6(3);
      } else {
        threshold = kMountVolleyType8(0), reloadBase = kMountVolleyType8(1);
        reloadRandom = kMountVolleyType8(2), speed = kMountVolleyType8(3);
      }
      mounts.mountTimer[j] -= dt;
      const int k = j / 2;
      const float X = kMountOffset(k, 0), Y = kMountOffset(k, 1);
      const float px = (j & 1) ? cx + X : cx - X;
      const float py = cy + Y + kPointLift[k];
      // While the timer is at or above 0 the mount is reloading. Below 0 it's in its volley and
      // may fire on each call until the timer passes -threshold: with a threshold of 0.5 the
      // volley lasts half a unit of dt.
      if (!(mounts.mountTimer[j] < 0.0f)) continue;
      if (mounts.mountTimer[j] < -threshold) {
        // The reload starts here, yet this call still goes on to the chance below, so a last shot
        // can leave with the timer already reset.
        mounts.mountTimer[j] = reloadBase + reloadRandom * Random01();
        if (type == 6) PlayOwnedSound(kConvoySideFireSound, this, false, 1.0f, 1.0f);
      }
      const float chance = type == 8 ? 0.666f * f : f;
      if (!(Random01() < chance)) continue;
      // The angle is handed to the bullet but doesn't steer it: the speed comes from the mount's
      // side and health. At f = 0.5 and speed 1 an even mount gets an x speed of -0.25.
      const float angle = Random01() * kTwoPi;
      if (type == 5)
        SpawnBulletType35(px, py, speed * f * s, -1.0f, angle, side, this, nullptr);
      else if (type == 6)
        SpawnBulletType13Silent(px, py, speed * f * s, -1.25f, angle, side, this, nullptr, 0);
      else
        SpawnEffectSet31(px, py, speed * f * s, -1.0f, this);
    } else if (type == 7) {
      const float step = kMountVolleyType7_1() * hull.Maximum();
      // Hull damage lowers the timer; a burst answers each full step of it.
      if (!(step > 0.0f) || !(mounts.mountTimer[j] <= -step)) continue;
      // One step is paid back per call, so heavy damage is answered over several calls: with a
      // step of 10, a timer of -25 goes to -15 and then -5, giving two bursts.
      mounts.mountTimer[j] += step;
      PlaySound(kBlastSound, this);
      // Holding this at 0 or more keeps the divisor below at 1 or more. A base of 3 with an extra
      // of 2 gives 3 to 5 pieces.
      const int extra = std::max(0, kMountVolleyType7_3());
      const int n = kMountVolleyType7_2() + GameRand() % (extra + 1);
      // Mounts 4 to 7 throw pieces only one time in four. The step and the sound are already spent
      // by then, so a skipped burst isn't made up later.
      if (j >= 4 && !(Random01() < 0.25f)) continue;
      const Rect& r = j < 4 ? hull.zoneRect[j] : seats.seatRect[j - 4];
      for (int i = 0; i < n; ++i) {
        const float x = r.left + Random01() * (r.right - r.left);
        const float y = r.top + Random01() * (r.bottom - r.top);
        SpawnBlast(x, y, 0.0f, 0.0f);
        // Mounts 4 to 7 throw straight out to their side, within 22.5 degrees either way; mounts 0
        // to 3 use their fixed direction, within 45.
        const float a = j >= 4 ? ((j & 1) ? kPi * 0.5f : -kPi * 0.5f) + Spread(kPi / 4.0f)
                               : kFixedAngles[j] + Spread(kPi / 2.0f);
        const Vec d = F(a);
        SpawnBulletType3(x, y, kMountVolleyType7_0() * d.x, d.y - 1.0f, Random01() * kTwoPi, side, this, nullptr);
      }
    }
  }
}
