// Car models with rules of their own (the medic car, the module reroller, the
// crawler, the paid special, boss 106's aim, the debris steps of model 109),
// the mounts rolled at set-up, the convoy and model 102's
// arm beams.
#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/core/frame_timer.h"
#include "engine/core/game_random.h"
#include "engine/core/math_helpers.h"
#include "engine/input/input.h"
#include "trip/car_model_traits.h"
#include "cars/cars.h"
#include "cars/car_objects.h"
#include "effects/effects.h"
#include "effects/projectiles.h"
#include "trip/car_model_decks.h"
#include "trip/shuffle_bags.h"
#include "trip/trip_state.h"
#include "cars/car_slots.h"
#include "tuning/tuning.h"
#include "trip/sound_names.h"

namespace {

constexpr float kMountToughFactor = 1.666f;
constexpr float kMountWeakFactor = 0.666f;
constexpr float kMountZoneFactor = 0.666f;
// Held-button time, added up from dt, that must be exceeded before a fee is taken.
constexpr float kFeeClockPeriod = 3.0f;

bool IsWreckedRead(const CarTemplate& car) { return car.hull.AnyZoneGone(); }

// Mount type by rand() & 7.
uint8_t RollMountType() {
  // Type 1 fills two of the eight places, so it comes up twice as often as each other type here.
  // Type 2 is missing because PlaceMount decides it separately.
  static constexpr uint8_t kType[8] = {1, 5, 8, 6, 4, 3, 7, 1};
  return kType[GameRand() & 7];
}

// The mount's health derives from the hull maximum: with 100, type 3 gets 166.6, types 5 to 8 get
// 66.6 and the rest 100. Type 2 replaces the rolled type before these factors apply, so it keeps
// the plain value. A slot placed twice keeps the later mount, while its hull zone is scaled on
// both calls.
void PlaceMount(CarTemplate* car, int s, float type2Chance) {
  float hp = car->hull.Maximum();
  uint8_t type = RollMountType();
  if (Random01() < type2Chance) type = 2;
  if (type == 3) hp *= kMountToughFactor;
  if (type >= 5) hp *= kMountWeakFactor;
  car->mounts.mountHealth[s] = hp;
  car->mounts.mountType[s] = type;
  // Slots 4..7 sit over the seats and have no hull zone of their own.
  if (s >= 0 && s < 4) car->hull.ScaleZone(s, kMountZoneFactor);
}

void ShuffleBySwaps(int32_t* ids, int count) {
  for (int i = 0; i < count; ++i) std::swap(ids[i], ids[GameRand() % count]);
}

// Heals one crew member at a time. The patient is kept until the timer runs out or they can no
// longer be healed; then the living member with the lowest health below their maximum is picked.
// Both values live in the car's special state, so they carry over between frames.
void UpdateMedic(CarTemplate* car, float dt) {
  if (IsStageOver()) return;
  float& timer = car->specialState[1];
  int32_t& patient = car->specialTarget[1];
  // The stored value indexes crew[], so anything outside 0..3 is turned into -1, meaning no
  // patient.
  if (patient < -1 || patient > 3) patient = -1;
  timer -= dt;
  if (patient >= 0) {
    const Passenger& p = car->crew[patient];
    // Zeroing the timer makes the block below choose a new patient in this same frame.
    if (p.dead || !p.active || p.health <= 0.0f) timer = 0.0f;
  }
  if (timer <= 0.0f) {
    timer = kMedicInterval();
    int taken = -1;
    float best = car->crew[0].maxHealth;
    for (int i = 0; i < 4; ++i) {
      const Passenger& c = car->crew[i];
      if (c.dead || !c.active) continue;
      // The strict comparison gives ties to the lower index. With 40, 25 and 25 health left, the
      // first member at 25 is taken.
      if (c.health != c.maxHealth && c.health > 0.0f && c.health < best) {
        taken = i;
        best = c.health;
      }
    }
    if (taken < 0) {
      // With nobody to heal the timer stays at zero, so the next frame searches again instead of
      // waiting a full interval.
      timer = 0.0f;
      return;
    }
    patient = taken;
  } else if (patient < 0) {
    timer = 0.0f;
    return;
  }
  Passenger& p = car->crew[patient];
  // The cap matters because a patient who is already healed stays selected until the interval
  // ends.
  p.health = std::min(p.health + kMedicHealRate() * dt * 0.75f, p.maxHealth);
  if ((GameRand() & 7) == 0) SpawnPuffOnSprite(&p, p.widget.x, p.widget.y);
}

// The clock is kept on the car passed in, but the modules changed are those of the player's car.
// It advances by the raw frame time, not by the dt that UpdateSpecialModel hands to the other
// models.
void UpdateModuleReroll(CarTemplate* car) {
  float& clock = car->specialState[2];
  clock += GetRawFrameTime();
  if (clock < kModel59ModuleRerollTime()) return;
  clock = 0.0f;
  PlayerCar& player = PlayerCarObject;
  for (int s = 0; s < 4; ++s) {
    const Passenger* m = player.seat[s];
    if (m == nullptr || m->dead || !m->active) continue;
    int kind = GameRand() % kSeatModuleKindCount;
    // A reroll never leaves a living member with kind 0: that result becomes 5.
    if (kind == 0) kind = 5;
    player.seats.seatModule[s] = kind;
  }
}

void UpdatePaidSpecial(CarTemplate* car, float dt) {
  // The paid special is the player's: it charges the player's money while the
  // player's button is held, so an enemy car of this model never runs it.
  if (!car->IsPlayerCar()) return;
  if (GetMoney() <= 0) {
    car->specialActive = 0;
    return;
  }
  bool held = IsMouseButtonDown(0);
  if (GetGameType() == 1 || !IsStageOver()) {
    // Held time adds up over separate presses: two holds of two seconds pass the three-second
    // period during the second one. In game type 1 this goes on after the stage is over; elsewhere
    // the end of the stage switches the special off.
    if (held) car->specialState[3] += dt;
  } else {
    held = false;
  }
  if (car->specialState[3] > kFeeClockPeriod) {
    car->specialState[3] = 0.0f;
    AddMoney(kModel74SpecialFee(), false);
  }
  car->specialActive = held ? 1 : 0;
}

}  // namespace

// The wreck state is read once, before anything moves. A wreck fires no mount volleys and does not
// sway, but the switch on the model still runs for it, and a case that must stop on a wreck tests
// the flag itself.
void CarTemplate::UpdateSpecialModel(float dt) {
  const bool wrecked = IsWreckedRead(*this);
  if (!wrecked) {
    FireMountVolleys(dt);
    for (int s = 1; s <= 3; ++s) {
      const Passenger* m = seat[s];
      if (m == nullptr || !m->active || m->character == 36 || m->weapon != 57 || m->dead) continue;
      if (m->seatNumber != s || IsConvoyCar() || IsPaused()) continue;
      // This adds a velocity times dt, not a position, so the sway builds on wherever the car is,
      // and two qualifying members double it.
      widget.x += kWeapon57SwayAmount() * std::sin(kWeapon57SwayFactor() * kSwayFrequency() * GetGameTime()) * dt;
    }
  }
  switch (model) {
    case kAmbulanceModel: UpdateMedic(this, dt); break;
    case kPunkVanModel: UpdateModuleReroll(this); break;
    case kJalopyModel: {
      // Starting at 1 means zones above the thresholds cause no drift. The worst zone decides: at
      // 0.01 or less the car slides at twice the rate used up to 0.05.
      float m = 1.0f;
      for (float z : hull.Zones()) m = std::min(m, z);
      if (m <= 0.01f)
        widget.y += dt * 0.0625f;
      else if (m <= 0.05f)
        widget.y += dt * 0.03125f;
      break;
    }
    case kShieldCarModel: UpdatePaidSpecial(this, dt); break;
    case kBigMamaModel: {
      if (!wrecked && seat[0] != nullptr && seat[1] != nullptr) {
        const PlayerCar& player = PlayerCarObject;
        Passenger* m0 = seat[0];
        // Seat 0 turns to the player first, so seat 1 eases toward this frame's heading, not the
        // last one.
        m0->FaceDirection(player.widget.x - m0->widget.x, player.widget.y - m0->widget.y);
        seat[1]->SetHeading(LerpAngle(seat[1]->GetHeading(), m0->GetHeading(), dt * 4.0f));
      }
      break;
    }
    case kFailedQuilloModel: {
      float f = hull.Maximum() > 0.0f ? GetLowestZoneHealth() / hull.Maximum() : 0.0f;
      if (!(f >= 0.0f)) f = 0.0f;  // NaN too
      // The steps run from 0 to 4, and 4 needs full health: 0.6 gives 2.4 and so step 2. Debris
      // bursts once per change of step, in either direction, because specialCount remembers the
      // last one.
      const int step = static_cast<int>(std::clamp(f, 0.0f, 1.0f) * 4.0f);
      if (step != specialCount) {
        specialCount = step;
        BurstDebris();
      }
      break;
    }
    default: break;
  }
}

// All eight slots are cleared first, so a car that fails its chance, or whose model has neither
// trait, ends with no mounts.
void CarTemplate::RollMounts() {
  for (int i = 0; i < 8; ++i) {
    mounts.mountHealth[i] = 0.0f;
    mounts.mountLook[i] = -1;
    mounts.mountType[i] = 0;
  }
  const int r = GetRegion(0);
  const int lo = kMountCountMin(r);
  const int hi = kMountCountMax(r);
  const float chance = kMountChance(r);
  const float type2 = kMountType2Chance(r);
  const int m = model;
  if (CarModelTraitsOf(m).smallCar) {
    if (!(Random01() < chance)) return;
    // The upper limit is exclusive: 2 and 4 give two or three mounts. The max keeps the divisor at
    // 1 or more when the limits are equal or reversed.
    const int n = lo + GameRand() % std::max(hi - lo, 1);
    int32_t deck[8] = {0, 1, 2, 3, 4, 5, 6, 7};
    ShuffleBySwaps(deck, 8);
    int pos = 0;
    for (int i = 0; i < n; ++i) {
      // Eight draws use every slot once; further mounts reshuffle the deck and land on slots
      // already filled.
      if (pos == 8) {
        ShuffleBySwaps(deck, 8);
        pos = 0;
      }
      PlaceMount(this, deck[pos++], type2);
    }
  } else if (CarModelTraitsOf(m).eliteUpgrade) {
    if (!(Random01() < chance * 2.5f)) return;
    // Capped at the size of the deck, so no card is drawn twice.
    const int n = std::min(lo + GameRand() % std::max(hi - lo, 1), 8);
    // Only slots 0, 1, 6 and 7 are used, each with two cards. A slot drawn twice holds just the
    // later mount, so the car may show fewer than n.
    int32_t deck[8] = {0, 1, 0, 1, 6, 7, 6, 7};
    ShuffleCountedIds(deck, 8);
    int pos = 0;
    for (int i = 0; i < n; ++i) {
      if (pos == 8) {
        ShuffleBySwaps(deck, 8);
        pos = 0;
      }
      PlaceMount(this, deck[pos++], type2);
    }
  }
}

void CarTemplate::UpdateConvoyCar() {
  if (!IsConvoyCar()) return;
  const int k = EnemySlotOf(this);
  // Past this test the car is known to sit in an enemy slot, which the cast to EnemyCarRecord
  // below relies on.
  if (k < 0) return;
  if (k > 0) {
    const EnemyCarRecord& ahead = EnemyCarAt(k - 1);
    const float h = ahead.widget.texture ? ahead.widget.texture->scaledHeight : 0.0f;
    widget.x = ahead.widget.x;
    // Each follower is placed from the car one slot ahead, not from the leader, so spacing depends
    // on that car's picture height. The box is refitted afterwards because the position was set
    // directly.
    widget.y = ahead.widget.y + kCarSeparationFactor() * h;
    widget.FitBoxToTexture();
  }
  if (model != 93) return;
  EnemyCarRecord* self = static_cast<EnemyCarRecord*>(this);
  Passenger* m = seat[self->convoyFlags & 1];
  self->convoyTimer -= GetFrameTime();
  if (self->convoyTimer < 0.0f) {
    self->convoyTimer = Random01() + 0.25f;
    // Bit 0 picks the seat and the side, bit 1 the distance along the car. They hold for 0.25 to
    // about 1.25 seconds, while a bullet leaves on every call.
    self->convoyFlags = GameRand() & 3;
    if (m != nullptr) PlayOwnedSound(kConvoySideFireSound, m, false, 1.0f, 1.0f);
  }
  if (m == nullptr) return;
  const float b = (self->convoyFlags & 1) ? kPi * 0.5f : -kPi * 0.5f;
  // The jitter is at most pi / 32, about 5.6 degrees, to either side of straight sideways.
  const float a = b + (Random01() - 0.5f) * kPi / 16.0f;
  float dx = 0.0f, dy = 0.0f, ex = 0.0f, ey = 0.0f;
  AngleToVector(&dx, &dy, a);
  m->GetFrontEdgeOffset(&ex, &ey, b);
  const float x = m->widget.x + 1.2f * ex;
  const float y = m->widget.y - GetRoadScroll() + ey + 0.03f + ((self->convoyFlags & 2) ? 0.055f : 0.197f);
  SpawnBulletType13Silent(x, y, 0.5f * dx, dy - 1.1f, m->GetHeading(), side, this, m, 0);
}

namespace {
// b = 1 - max(v, 0.5) with v the enemy driver's weapon-swap blend (arms out on the player's car).
float ArmRetraction(const CarTemplate* car) {
  // The kind test guards the cast. For an enemy, a blend of 0.5 or less gives 0.5, 0.8 gives 0.2
  // and 1 gives 0, arms fully out.
  if (car->kind != kEntityEnnemyCar) return 0.0f;
  const float v = static_cast<const EnemyCarRecord*>(car)->aiDriver.weaponSwapBlend;
  return 1.0f - std::max(v, 0.5f);
}
float Seat1Heading(const CarTemplate* car) { return car->seat[1] ? car->seat[1]->GetHeading() : 0.0f; }
}  // namespace

void CarTemplate::GetModel102ArmOffsetA(bool s, float* x, float* y) const {
  const float h1 = Seat1Heading(this);
  const float b = ArmRetraction(this);
  // The jitter is redrawn on each call, up to about 3.75 degrees either way, so two calls for the
  // same arm give different points.
  const float a = h1 + (Random01() - 0.5f) * 0.1308997f + (s ? 0.45f : -0.45f);
  float ax, ay, hx, hy;
  AngleToVector(&ax, &ay, a);
  AngleToVector(&hx, &hy, h1);
  *x = (ax - hx * b) * 0.185f;
  *y = (ay - hy * b) * 0.296f + 0.035f;
}

// Works like offset A but without jitter and slightly farther out, which gives the muzzle flash a
// steady place.
void CarTemplate::GetModel102ArmOffsetB(bool s, float* x, float* y) const {
  const float h1 = Seat1Heading(this);
  const float b = ArmRetraction(this);
  const float a = h1 + (s ? 0.41f : -0.4f);
  float ax, ay, hx, hy;
  AngleToVector(&ax, &ay, a);
  AngleToVector(&hx, &hy, h1);
  *x = (ax - hx * b) * 0.21f;
  *y = (ay - hy * b) * 0.336f;
}

// On false, x and y are left unwritten, so the caller must test the result before using them.
bool CarTemplate::GetModel102BeamOffset(bool s, float* x, float* y) const {
  if (model != kMechaCopModel) return false;
  const Passenger* m = seat[2];
  if (m == nullptr || m->weapon != kTurretBlade) return false;
  const float h1 = Seat1Heading(this);
  const float b = ArmRetraction(this);
  float ax, ay, hx, hy;
  AngleToVector(&ax, &ay, h1 + (s ? 0.6f : -0.6f));
  AngleToVector(&hx, &hy, h1);
  *x = (ax - hx * b) * 0.15f;
  *y = (ay - hy * b) * 0.25f;
  return true;
}

void CarTemplate::FireWeapon66Model102(Passenger* member, float) {
  if (member == nullptr) return;
  const bool s = member->seatNumber == 3;
  const float h1 = Seat1Heading(this);
  for (int i = 0; i < 4; ++i) {
    float ox, oy, vx, vy;
    // Asking again for each bullet scatters the four starting points, while all four share one
    // heading.
    GetModel102ArmOffsetA(s, &ox, &oy);
    AngleToVector(&vx, &vy, h1);
    SpawnBulletType10(widget.x + ox, widget.y - GetRoadScroll() + oy, vx, vy - 1.0f, h1, side, this, member);
    member->shotCounter += 1;
    // The count carries over between calls. Starting from zero, the first call ends at 4 without a
    // flash, and the second flashes on its first bullet and ends at 3.
    if (member->shotCounter >= 5) {
      member->shotCounter = 0;
      float bx, by;
      GetModel102ArmOffsetB(s, &bx, &by);
      SpawnMuzzleFlash5(member, h1, bx, by);
    }
  }
}
