// The per-frame behaviours every car runs besides its driving and its crew:
// scraping along the road edge, drifting without a driver, fading pushes, wheel
// traces, the engine sound, smoke and fire of damaged zones, burning and jammed
// crews, the ends of the crew's weapon loops, the wreck's drift and explosions,
// and the AI driver's lane step.
#include "cars/car_behaviour.h"

#include <algorithm>
#include <cmath>

#include "engine/app/screen_state.h"
#include "engine/assets/texture_table.h"
#include "engine/audio/audio.h"
#include "engine/core/frame_timer.h"
#include "engine/core/game_random.h"
#include "engine/core/math_helpers.h"
#include "engine/core/state_records.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "trip/car_model_traits.h"
#include "cars/car_speed.h"
#include "cars/cars.h"
#include "cars/car_objects.h"
#include "effects/effects.h"
#include "trip/trip_state.h"
#include "cars/car_slots.h"
#include "trip/game_events.h"
#include "tuning/tuning.h"
#include "trip/road_bounds.h"
#include "trip/sound_names.h"

namespace {

// Applies what happens to a car each frame apart from steering and fighting, mostly by moving its
// widget, running down its timers and spawning effects. The loops are requested again on each
// frame they should sound and stopped when their cause ends, through PlayCarSound and
// StopCarSound, which also log the request. DriftDriverless runs the road edge first, the three
// pushes leave tyre tracks, and UpdateWreck ends in the wreck's explosions. Screen y grows
// downwards, and whatever is spawned on the road has the road scroll taken off its y.
constexpr float kVergeLeft = 0.22f;
// Between these limits a car is on the road proper. Outside them but inside the road edges it is
// on the verge, which wears the hull and also slows the fall of a wreck.
constexpr float kVergeRight = 0.78f;

// ---- The sound log ----
struct CarSoundLog {
  CarSoundLogEntry soundLog[kCarSoundLogCapacity] = {};
  int soundLogCount = 0;
};
StateRecord<CarSoundLog> g_carSounds;

// A ring of the latest requests. The count stays below twice the capacity (it
// drops by the capacity, which keeps its place in the ring) so it never overflows.
void NoteSound(const CarSoundLogEntry& e) {
  g_carSounds.soundLog[g_carSounds.soundLogCount++ % kCarSoundLogCapacity] = e;
  if (g_carSounds.soundLogCount >= 2 * kCarSoundLogCapacity) g_carSounds.soundLogCount -= kCarSoundLogCapacity;
}
// The counter can run past the capacity, so the number of readable entries is capped here.
int KeptSounds() { return std::min(g_carSounds.soundLogCount, kCarSoundLogCapacity); }
const CarSoundLogEntry& Kept(int i) {
  // Once the ring has wrapped, the next slot to be written holds the oldest entry. With a capacity
  // of 4 and a count of 6, slots 0 and 1 were overwritten and reading starts at 2. A count of
  // exactly 4 starts at 0 either way.
  const int first = g_carSounds.soundLogCount > kCarSoundLogCapacity ? g_carSounds.soundLogCount % kCarSoundLogCapacity : 0;
  return g_carSounds.soundLog[(first + i) % kCarSoundLogCapacity];
}

// A car without a texture counts as zero wide, which puts its wheels at its centre instead of
// reading a null pointer.
float TextureWidth(const CarTemplate& car) { return car.widget.texture ? car.widget.texture->scaledWidth : 0.0f; }
float TextureHeight(const CarTemplate& car) { return car.widget.texture ? car.widget.texture->scaledHeight : 0.0f; }

// The upgraded cars with a coupled escort (85-89) drive as a chain: only the car whose follower in the next
// enemy slot is gone (wrecked or crewless) leaves traces. The last enemy slot, and any
// car that is not in an enemy slot, has no follower and always leaves them.
bool ChainAllowsTraces(CarTemplate* car) {
  if (!CarModelTraitsOf(car->model).coupledEscort) return true;
  const int slot = EnemySlotOf(car);
  // The enemy slots run from 0 to 7, so slot 7 has no next one, and a negative slot means the car
  // is not an enemy in a slot.
  if (slot < 0 || slot + 1 > 7) return true;
  CarTemplate* next = GetCarSlot(slot + 1);
  if (next == nullptr) return true;
  return next->CheckWrecked() || next->IsCrewAllOut();
}

// Tested for tyre tracks and dust, but not for the puffs of SpawnWheelPuffs.
bool LeavesNoTraces(int m) { return m == kIronCoffinModel || m == kSpaceGroupieModel || m == kWormyModel; }

// The wheels of the tracks and the dust: up to two points in screen units.
struct Wheels {
  int count;
  float x[2];
  float y;
};

// The wheels sit 35% of the width to each side of the centre and 45% of the height below it. A
// texture 0.1 wide and 0.2 high gives x - 0.035 and x + 0.035 at y + 0.09.
Wheels WheelsOf(const CarTemplate& car, bool forTracks) {
  float w = 0.35f * TextureWidth(car), h = 0.45f * TextureHeight(car);
  if (car.model == kRoadTrainModel) {
    w *= 0.5f;
    h *= 0.5f;
  }
  const float x = car.widget.x, y = car.widget.y + h;
  if (car.model == kHorseTrailerModel) return {1, {x + kWheelDustOffsetLeft(), 0.0f}, y};
  // The escort car raises dust at one point but leaves two tracks, which is why the caller says
  // what the points are for.
  if (car.model == kLogTruckModel || (car.model == kEscortCarModel && !forTracks))
    return {1, {x + kWheelDustOffsetRight(), 0.0f}, y};
  return {2, {x - w, x + w}, y};
}

// A shard thrown from a zone's rectangle, as a hull hit throws one.
void ThrowShard(CarTemplate& car, int zone) {
  const Rect& z = car.hull.zoneRect[zone];
  const float zw = z.right - z.left, zh = z.bottom - z.top;
  const float zcx = (z.left + z.right) * 0.5f, zcy = (z.top + z.bottom) * 0.5f;
  const float r1 = Random01();
  const float r2 = Random01();
  // The random point stays within 37.5% of the zone's size from its centre, then becomes an offset
  // from the car, as SpawnHullShard gets the car as well.
  const float dx = (r1 - 0.5f) * zw * 0.75f + zcx - car.widget.x;
  // The zone rectangles already have the road scroll taken off their y, so it must come off the
  // car's y too before the two are subtracted.
  const float dy = (r2 - 0.5f) * zh * 0.75f + zcy - (car.widget.y - GetRoadScroll());
  SpawnHullShard(&car, dx, dy, 1);
}

// For these models the scrape throws its shards from the rear zone; the others pick front or rear
// at random.
bool RearShardOnly(int m) {
  return m == kTankGroupiesModel || m == kLandcruiserGroupiesModel || m == kTankModel || m == kMechaVrellModel;
}

// The seat-0 member braces against the scrape.
void BraceDriver(CarTemplate& car) {
  Passenger* d = car.seat[0];
  if (d == nullptr) return;
  if (!d->dead) {
    // A living driver gets one of the sprites 11 to 13, picked again on each call, so the pose
    // flickers while the scraping lasts.
    d->widget.texture = GetCharacterSprite(11 + GameRand() % 3, d->character, d);
  } else if (!d->gibbed) {
    d->widget.texture = GetCharacterSprite(10, d->character, d);
  } else if (d->remains && CharacterHasPose(d->character, 46)) {
    // Not every character has sprite 46, so it is asked for first; without it, or without remains,
    // the seat is drawn blank.
    d->widget.texture = GetCharacterSprite(46, d->character, d);
  } else {
    d->widget.texture = GetCrewBlankTexture();
  }
}

}  // namespace

// ---- Sounds ----

namespace {

// The drivers with engine themes of their own, by character.
constexpr int kCharacter34 = 34;
constexpr int kCharacter35 = 35;

// A model's engine or theme sounds (SoundIds), -1 (kNoEngineSound) where it
// plays none.
struct EngineSounds {
  int engine;          // with any other driver
  int forCharacter34;  // with character 34 at the wheel
  int forCharacter35;  // with character 35 at the wheel
};

// One row per model; the convoy cars (90-97) play nothing.
constexpr EngineSounds kEngineSoundsByModel[kCarModelCount] = {
    /*   0 */ {6, -1, -1},  // kFamilySedanModel
    /*   1 */ {17, 253, 261},
    /*   2 */ {18, 253, 261},
    /*   3 */ {19, 253, 261},
    /*   4 */ {20, 253, 261},
    /*   5 */ {25, 259, -1},
    /*   6 */ {26, -1, -1},  // kMuscleCarModel
    /*   7 */ {27, -1, -1},
    /*   8 */ {28, -1, -1},  // kArmoredTruckModel
    /*   9 */ {7, -1, 267},
    /*  10 */ {8, -1, 267},  // kRocketCarModel
    /*  11 */ {9, -1, -1},
    /*  12 */ {10, -1, -1},  // kHarvesterModel
    /*  13 */ {34, 258, 266},
    /*  14 */ {35, 258, 266},
    /*  15 */ {36, 258, 266},
    /*  16 */ {37, 258, 266},
    /*  17 */ {11, 260, 268},  // kTurretCarModel
    /*  18 */ {12, 260, 268},
    /*  19 */ {13, 260, 268},
    /*  20 */ {14, 260, 268},
    /*  21 */ {15, -1, -1},
    /*  22 */ {38, -1, -1},
    /*  23 */ {39, -1, -1},
    /*  24 */ {40, -1, -1},
    /*  25 */ {41, -1, -1},
    /*  26 */ {16, -1, -1},
    /*  27 */ {42, -1, -1},  // kSawGroupiesModel
    /*  28 */ {43, -1, -1},  // kTankGroupiesModel
    /*  29 */ {44, -1, -1},  // kRoadTrainModel
    /*  30 */ {45, -1, -1},  // kSpaceGroupieModel
    /*  31 */ {46, -1, -1},  // kBrainGroupieModel
    /*  32 */ {47, -1, -1},  // kLandcruiserGroupiesModel
    /*  33 */ {48, -1, -1},  // kPella5Model
    /*  34 */ {49, -1, -1},  // kIronCoffinModel
    /*  35 */ {50, -1, -1},  // kClownsModel
    /*  36 */ {29, -1, -1},  // kRigidickModel
    /*  37 */ {30, -1, -1},  // kDildoraModel
    /*  38 */ {31, -1, -1},  // kMysteryVanModel
    /*  39 */ {32, -1, -1},  // kChuckBorisModel
    /*  40 */ {33, -1, -1},  // kCommandatorModel
    /*  41 */ {50, -1, -1},  // kKinkyWinkyModel
    /*  42 */ {29, -1, -1},  // kAssholoffModel
    /*  43 */ {29, -1, -1},  // kMaxMelModel
    /*  44 */ {157, -1, -1},  // kShotgunWagonModel
    /*  45 */ {158, -1, -1},  // kSniperCarModel
    /*  46 */ {159, -1, -1},  // kBrawlerCarModel
    /*  47 */ {160, -1, -1},  // kArmoredBrawlerModel
    /*  48 */ {161, -1, -1},  // kTurretCruiserModel
    /*  49 */ {162, -1, -1},  // kBuzzsawCruiserModel
    /*  50 */ {163, -1, -1},  // kArmoredGunnerModel
    /*  51 */ {164, -1, -1},  // kFlameWagonModel
    /*  52 */ {165, 257, 265},
    /*  53 */ {166, 257, 265},
    /*  54 */ {167, 257, 265},
    /*  55 */ {168, 257, 265},
    /*  56 */ {169, -1, -1},  // kAmbulanceModel
    /*  57 */ {170, -1, -1},  // kStreetCruiserModel
    /*  58 */ {171, -1, -1},  // kHearseModel
    /*  59 */ {172, -1, -1},  // kPunkVanModel
    /*  60 */ {173, -1, -1},  // kRageWagonModel
    /*  61 */ {174, -1, -1},  // kGothCoupeModel
    /*  62 */ {175, -1, -1},  // kSaucerCarModel
    /*  63 */ {176, -1, -1},  // kJalopyModel
    /*  64 */ {177, -1, -1},  // kHorseTrailerModel
    /*  65 */ {178, -1, -1},  // kWrestlingRigModel
    /*  66 */ {179, -1, -1},  // kDungeonVanModel
    /*  67 */ {180, -1, -1},  // kArmyJeepModel
    /*  68 */ {43, -1, -1},  // kTankModel
    /*  69 */ {43, -1, -1},  // kMechaVrellModel
    /*  70 */ {31, -1, -1},  // kFlowerBusModel
    /*  71 */ {181, -1, -1},  // kWarRigModel
    /*  72 */ {182, -1, -1},  // kBlackCoupeModel
    /*  73 */ {56, -1, -1},  // kLogTruckModel
    /*  74 */ {184, -1, -1},  // kShieldCarModel
    /*  75 */ {223, -1, -1},  // kTutorialCarModel
    /*  76 */ {21, 254, 262},
    /*  77 */ {22, 254, 262},
    /*  78 */ {23, 254, 262},
    /*  79 */ {24, 254, 262},
    /*  80 */ {232, 255, 263},
    /*  81 */ {232, 255, 263},
    /*  82 */ {232, 255, 263},
    /*  83 */ {232, 255, 263},
    /*  84 */ {232, -1, -1},
    /*  85 */ {235, 256, 264},
    /*  86 */ {235, 256, 264},
    /*  87 */ {235, 256, 264},
    /*  88 */ {235, 256, 264},
    /*  89 */ {235, -1, -1},
    /*  90 */ {-1, -1, -1},
    /*  91 */ {-1, -1, -1},
    /*  92 */ {-1, -1, -1},
    /*  93 */ {-1, -1, -1},
    /*  94 */ {-1, -1, -1},
    /*  95 */ {-1, -1, -1},
    /*  96 */ {-1, -1, -1},
    /*  97 */ {-1, -1, -1},
    /*  98 */ {185, -1, -1},  // kEscortCarModel
    /*  99 */ {187, -1, -1},  // kLootCarModel
    /* 100 */ {51, -1, -1},  // kPhredFelchModel
    /* 101 */ {52, -1, -1},  // kPrizePigModel
    /* 102 */ {51, -1, -1},  // kMechaCopModel
    /* 103 */ {53, -1, -1},  // kV666Model
    /* 104 */ {237, -1, -1},  // kPickupTruckModel
    /* 105 */ {238, -1, -1},  // kArmoredVanModel
    /* 106 */ {51, -1, -1},  // kBigMamaModel
    /* 107 */ {270, -1, -1},  // kWormyModel
    /* 108 */ {56, -1, -1},  // kSleazyRidersModel
    /* 109 */ {223, -1, -1},  // kFailedQuilloModel
};

}  // namespace


// A -1 in the driver's own column means silence and does not fall back to the engine. Model 5
// gives 259 with character 34, nothing with character 35 and 25 with anyone else.
int GetEngineSoundId(int c, int m) {
  if (!IsCarModelNumber(m)) return kNoEngineSound;
  const EngineSounds& row = kEngineSoundsByModel[m];
  if (c == kCharacter35) return row.forCharacter35;
  if (c == kCharacter34) return row.forCharacter34;
  return row.engine;
}

void PlayCarSound(int32_t id, AI* owner, bool loop, float pitch, float gain) {
  // The log holds requests, so a loop that is asked for on each frame fills an entry each time.
  NoteSound({id, owner, true, loop, pitch, gain});
  PlayOwnedSound(id, owner, loop, pitch, gain);
}

void StopCarSound(int32_t id, AI* owner) {
  // Stops are logged whether or not the sound was playing.
  NoteSound({id, owner, false, false, 0.0f, 0.0f});
  StopOwnedSound(id, owner);
}

int GetCarSoundLogCount() { return KeptSounds(); }
// Index 0 is the oldest entry. The index is clamped to the capacity, not to the number kept, so
// past the last entry of a ring not yet full this returns a blank one.
const CarSoundLogEntry& GetCarSoundLogEntry(int i) { return Kept(std::clamp(i, 0, kCarSoundLogCapacity - 1)); }

// Searches from the newest entry back. The pointer leads into the ring, so later sounds can
// overwrite what it shows; null means no such play is still kept.
const CarSoundLogEntry* FindLastCarSoundPlay(int32_t id, const AI* owner) {
  for (int i = KeptSounds() - 1; i >= 0; --i) {
    const CarSoundLogEntry& e = Kept(i);
    if (e.play && e.id == id && e.owner == owner) return &e;
  }
  return nullptr;
}

// Counts only what the ring still holds, so plays pushed out by newer requests are missing.
int CountCarSoundPlays(int32_t id, const AI* owner) {
  int n = 0;
  for (int i = 0; i < KeptSounds(); ++i) n += Kept(i).play && Kept(i).id == id && Kept(i).owner == owner;
  return n;
}

int CountCarSoundStops(int32_t id, const AI* owner) {
  int n = 0;
  for (int i = 0; i < KeptSounds(); ++i) n += !Kept(i).play && Kept(i).id == id && Kept(i).owner == owner;
  return n;
}

void ResetCarSoundLog() { g_carSounds.Reset(); }

// ---- Road edge ----

void CarTemplate::UpdateRoadEdge(float dt) {
  float& x = widget.x;
  const float y = widget.y;
  // Below the screen the scraping ends at once: both loops stop without waiting for their timers,
  // and there is no wear or clamping.
  if (y > 1.5f) {
    StopCarSound(kRoadEdgeScrapeLoop, this);
    StopCarSound(kVergeScrapeLoop, this);
    return;
  }
  // x is a reference that the jitter below changes, so the edge and verge tests use the position
  // from before it.
  const float x0 = x;
  // One side test for the sparks and the damage: a car clamped onto the left
  // edge (x exactly 0.175) scrapes on its left.
  const bool left = x0 < 0.5f;
  // Above y = -1 the car still takes the wear, only without the sound.
  const bool sounding = y >= -1.0f && y <= 2.0f;
  bool scraped = false;
  const int m = model;

  // The edges themselves count, because the clamp below puts a car exactly on them; with strict
  // tests a car pressed against the edge would fall into the verge case.
  if (x0 <= kRoadLeft || x0 >= kRoadRight) {
    if (GameRand() & 1) SpawnEdgeSparks(left);
    if (!CheckWrecked()) {
      // A car without a crew wears ten times as fast: with dt = 0.02 it loses 0.2 of the damage
      // rate in the frame instead of 0.02.
      const float f = IsCrewAllOut() ? 10.0f : 1.0f;
      if (!IsStageOver()) {
        // Zones 0 and 2 are the left side, 1 and 3 the right. Adding 4 gives the seat mounts of
        // the same side, 4 and 6 or 5 and 7.
        const int front = left ? 0 : 1, rear = left ? 2 : 3;
        if (GameRand() & 1) ThrowShard(*this, RearShardOnly(m) ? rear : ((GameRand() & 1) ? rear : front));
        const float loss = kOffscreenDamageRate() * f * dt;
        for (int zone : {front, rear}) HitZone(zone, loss, MountHit::kWear);
        // The seat mounts on this side wear too; they have no zone behind them.
        for (int j : {front + 4, rear + 4})
          if (mounts.Shields(j)) mounts.TakeHit(j, loss, MountHit::kWear);
      }
      scraped = true;
      // Shakes the car by up to 2 * dt to either side, four times as hard as on the verge; the
      // clamp below takes back whatever leaves the road.
      x += (Random01() - 0.5f) * dt * 4.0f;
    }
    if (sounding) {
      PlayCarSound(kRoadEdgeScrapeLoop, this, true, 1.0f, 1.0f);
      // Each frame of contact renews this, so the loop outlasts the last contact by 0.125 and does
      // not break off when the car bounces.
      edgeTimer = 0.125f;
    }
  } else if (x0 < kVergeLeft || x0 > kVergeRight) {
    if (!IsConvoyCar()) BraceDriver(*this);
    if (!CheckWrecked()) {
      const float f = IsCrewAllOut() ? 10.0f : 1.0f;
      x += (Random01() - 0.5f) * dt;
      if (!IsStageOver()) {
        const bool leftVerge = x0 < kVergeLeft;
        const int front = leftVerge ? 0 : 1, rear = leftVerge ? 2 : 3;
        // One frame in four throws a shard here, against one in two at the road edge.
        if ((GameRand() & 3) == 0) ThrowShard(*this, RearShardOnly(m) ? rear : ((GameRand() & 1) ? rear : front));
        const float loss = kRoadEdgeDamageRate() * f * dt;
        // The verge wears the hull directly: no mount shields it.
        hull.DamageZone(front, loss);
        hull.DamageZone(rear, loss);
      }
      scraped = true;
    }
    if (sounding) {
      PlayCarSound(kVergeScrapeLoop, this, true, 1.0f, 1.0f);
      edgeSide = 0.05f;
    }
  }

  x = std::clamp(x, kRoadLeft, kRoadRight);
  // The timer is tested before it is lowered, so the stop is sent once, on the frame it runs out.
  if (edgeTimer > 0.0f) {
    edgeTimer -= dt;
    if (edgeTimer <= 0.0f) StopCarSound(kRoadEdgeScrapeLoop, this);
  }
  if (edgeSide > 0.0f) {
    edgeSide -= dt;
    if (edgeSide <= 0.0f) StopCarSound(kVergeScrapeLoop, this);
  }

  // Forcing an enemy off the road pays the player's seat modules.
  if (!scraped || kind != kEntityEnnemyCar) return;
  // The checks below look at the current enemy's record, not at this car's model, so without a
  // current enemy nothing is paid.
  EnemyCarRecord* current = GetCurrentEnemyCar();
  if (current == nullptr) return;
  const int cm = current->model;
  if (GetEnemyDrivePattern(current) == kMirrorCarPattern || CarModelTraitsOf(cm).paysNoBounty) return;
  // scraped is set only if the car was not yet a wreck at the contact. Being one now means this
  // scrape finished it, so the payment comes once and not on each later frame.
  if (!CheckWrecked()) return;
  if (!IsCrewAllOut()) PlayerCarObject.seats.PaySeatModuleKinds(1, this, true);
  if (cm == kEscortCarModel) {
    // Escort cars pay their own kind, and not even that when the car in slot 0 is the
    // kBigMamaModel they accompany.
    const CarTemplate* lead = GetCarSlot(0);
    if (!(lead && lead->model == kBigMamaModel)) PlayerCarObject.seats.PaySeatModuleKinds(21, current, false);
  } else {
    PlayerCarObject.seats.PaySeatModuleKinds(5, this, true);
  }
}

void CarTemplate::DriftDriverless(float dt) {
  UpdateRoadEdge(dt);
  // With stats[1] at 2 and a tuning value of 0.4 the limit is 1.5 * 0.4 * 0.5 = 0.3. The absolute
  // value matters because clamp needs its lower bound not to exceed the upper one.
  const float limit = std::fabs((static_cast<float>(stats[1]) * 0.25f + 1.0f) * GetTuningByKind(model) * 0.5f);
  // Below a speedFactor of -0.666 this turns negative, and the car drifts to the side opposite to
  // the one sideFlag gives.
  const float v = std::clamp((speedFactor + 0.666f) * 4.0f, -limit, limit);
  widget.x += sideFlag ? v * dt : -v * dt;
  widget.x = std::clamp(widget.x, kRoadLeft, kRoadRight);
  widget.y += dt * 0.25f;
}

// ---- Pushes ----

namespace {
void StepPush(CarTemplate& car, float (&push)[3], float dt) {
  // push[0] is the time left and also the strength, so the push fades out evenly: a time of 1 with
  // a sideways speed of 0.4 moves the car about 0.2 in all. Call this only while the time is above
  // zero, since a negative one would reverse the push. Nothing here keeps the car on the road.
  const float t = push[0];
  car.widget.x += push[1] * t * dt;
  car.widget.y += push[2] * t * dt;
  push[0] = t - dt;
  car.LeaveTyreTracks(0);
}
}  // namespace

// The three pushes have separate times and speeds, so they can run in the same frame and add up.
void CarTemplate::ApplyPushA(float dt) { StepPush(*this, pushA, dt); }
void CarTemplate::ApplyPushB(float dt) { StepPush(*this, pushB, dt); }
void CarTemplate::ApplyPushC(float dt) { StepPush(*this, pushC, dt); }

// ---- Wheel traces ----

void CarTemplate::LeaveTyreTracks(int variant) {
  if (LeavesNoTraces(model) || !ChainAllowsTraces(this)) return;
  const Wheels w = WheelsOf(*this, true);
  // With the scroll taken off, the tracks are placed on the road and not on the screen.
  const float scroll = GetRoadScroll();
  for (int i = 0; i < w.count; ++i) SpawnTyreTrack(w.x[i], w.y - scroll, variant);
}

void CarTemplate::SpawnWheelPuffs() {
  if (!ChainAllowsTraces(this)) return;
  // Uses the plain wheel offsets for each model, without the exceptions of WheelsOf, and scatters
  // the puffs by up to 0.005 to either side.
  const float w = 0.35f * TextureWidth(*this), h = 0.45f * TextureHeight(*this);
  const float y = widget.y + h - GetRoadScroll();
  SpawnTrailPuff(widget.x - w + (Random01() - 0.5f) * 0.01f, y, 0.0f, 0.0f);
  SpawnTrailPuff(widget.x + w + (Random01() - 0.5f) * 0.01f, y, 0.0f, 0.0f);
}

void CarTemplate::SpawnWheelDust() {
  if (LeavesNoTraces(model) || !ChainAllowsTraces(this)) return;
  // The car's lower edge is still above the screen, so its dust would not be seen.
  if (widget.y + TextureHeight(*this) * 0.5f < 0.0f) return;
  // The dust chance below is rolled per call, not per unit of time, so in strong slow motion only
  // about one call in eight goes on; otherwise the dust would pile up.
  if (GetTimeScale() < 0.25f && (GameRand() & 7) != 0) return;
  const int region = GetRegion(1);
  const int variant = (region == 0 || region == 4) ? 0 : 1;
  // The dust's speed comes from the distance moved since prevPosition, so this must run after the
  // car has moved and before prevPosition catches up, or the speed is zero.
  const float vx = (widget.x - prevPosition[0]) * kWheelDustSpread();
  const float vy = (widget.y - prevPosition[1]) * kWheelDustSpeedFactor();
  const Wheels w = WheelsOf(*this, false);
  const float scroll = GetRoadScroll();
  for (int i = 0; i < w.count; ++i)
    if (Random01() < kWheelDustChance()) SpawnDust(w.x[i], w.y - scroll, vx, vy, variant);
}

// ---- Engine ----

void CarTemplate::UpdateEngineSound() {
  // An empty driver's seat still gets a character number, so the table can be asked without a
  // special case.
  const int driver = seat[0] ? seat[0]->character : kEmptySeatCharacter;
  const int id = GetEngineSoundId(driver, model);
  if (id == kNoEngineSound) return;
  const float y = widget.y;
  // Well off the screen at either end the loop is stopped, not just made silent.
  if (y > 1.5f || y < -1.5f) {
    StopCarSound(id, this);
    return;
  }
  // The pitch is 1 at mid-screen and falls towards the bottom if the factor is positive: with 0.2,
  // a car at y = 1 gets 0.9 and one at y = 0 gets 1.1.
  float pitch = 1.0f - (y - 0.5f) * kEngineSoundHeightFactor();
  if (PlayerCarObject.weaponJamTimer > 0.0f || PlayerCarObject.fireTimer > 0.0f) pitch *= 0.25f;
  if (boost) pitch *= kBoostSoundPitch();
  // Full volume from the top of the screen down, fading above it: y = -0.25 gives 0.75, and from
  // -1 upwards the loop is silent.
  const float gain = std::clamp(y + 1.0f, 0.0f, 1.0f);
  PlayCarSound(id, this, true, pitch, gain);
}

// ---- Damage effects ----

void CarTemplate::RollDamageEffects() {
  // The points are fractions of a zone, 0 to 1, kept with the car so that its smoke rises from the
  // same spots frame after frame, wherever the zone has moved.
  for (auto& zone : looks.smokePoint)
    for (auto& point : zone) {
      point[0] = Random01();
      point[1] = Random01();
    }
  // The latches decide whether the car's damage shows at all: half the cars can smoke at the first
  // point and, independently, a quarter at the second.
  looks.smokeLatchA = Random01() < 0.5f ? 1 : 0;
  looks.smokeLatchB = Random01() < 0.25f ? 1 : 0;
}

void CarTemplate::UpdateDamageEffects(float dt) {
  const int m = model;
  const bool stageOver = IsStageOver();
  const float W = TextureWidth(*this), H = TextureHeight(*this);
  const float scroll = GetRoadScroll();

  // 1. Smoke and fire points of badly damaged zones.
  const bool smokeless = Between(m, kSawGroupiesModel, kClownsModel) || Between(m, kEscortCarModel, kV666Model) ||
                         m == kWormyModel;
  // The test of the maximum also guards the division below.
  if (!stageOver && !smokeless && hull.Maximum() > 0.0f) {
    for (int z = 0; z < 4; ++z) {
      // With a maximum of 200, a zone at 30 gives 0.15: the first point can smoke, while the
      // second waits until the zone is down to 20.
      const float h = hull.Zone(z) / hull.Maximum();
      const Rect& r = hull.zoneRect[z];
      const float cx = (r.left + r.right) * 0.5f, cy = (r.top + r.bottom) * 0.5f;
      const float zw = r.right - r.left, zh = r.bottom - r.top;
      for (int p = 0; p < 2; ++p) {
        const bool on = p == 0 ? (looks.smokeLatchA && h <= 0.2f) : (looks.smokeLatchB && h <= 0.1f);
        // A lit point emits on about a third of the frames.
        if (!on || !(Random01() < 0.33f)) continue;
        // No road scroll is taken off here, since the zone rectangles already lack it.
        const float px = cx + (looks.smokePoint[z][p][0] - 0.5f) * zw * 0.75f;
        const float py = cy + (looks.smokePoint[z][p][1] - 0.5f) * zh * 0.75f;
        SpawnZoneDamageEffect(this, px, py, 0.0f, -0.75f);
      }
    }
  }

  // 2. Fire: flames and the crew burning.
  bool burning = false;
  if (!stageOver && fireTimer > 0.0f) {
    burning = true;
    fireTimer -= dt;
    for (int i = 0; i < kFirePuffCount(); ++i) {
      const float r1 = Random01();
      const float r2 = Random01();
      SpawnFirePuff(widget.x + (r1 - 0.5f) * W, widget.y + (r2 - 0.5f) * H * 0.5f - scroll);
    }
    PlayCarSound(kFireOrJamLoop, this, true, 1.0f, 1.0f);
    // Whether the car burns depends on fireTimer alone; onFire only picks the rate at which the
    // crew loses health.
    const float rate = onFire ? kFireCrewDamageRateFast() : kFireCrewDamageRate();
    for (int s = 0; s < 4; ++s) {
      Passenger* member = seat[s];
      // Only the members aboard burn: an empty seat's record has nobody to kill.
      if (member == nullptr || member->dead || !member->active) continue;
      member->health -= rate * dt;
      if (member->health > 0.0f) continue;
      if (kind == kEntityEnnemyCar) {
        EnemyCarRecord* current = GetCurrentEnemyCar();
        // For these enemies the death brings no payment and no arcade kill, but the member still
        // dies below.
        const bool exempt =
            current != nullptr &&
            (GetEnemyDrivePattern(current) == kMirrorCarPattern || CarModelTraitsOf(current->model).launchStock);
        if (!exempt) {
          if (GetGameType() == 1) OnArcadeCrewKill();
          PlayerCarObject.seats.PaySeatModuleKinds(25, member, true);
        }
      }
      member->dead = 1;
      // The cry is played only if OnCrewMemberKilled returns false. Picking it with a bit mask
      // needs kDyingCrySoundCount to be a power of two.
      if (!OnCrewMemberKilled(member)) PlaySound(kFirstDyingCrySound + (GameRand() & (kDyingCrySoundCount - 1)), this);
    }
  } else if (fireTimer != 0.0f) {
    // Clears the overshoot of the last step, and also puts out a fire still burning when the stage
    // ends.
    fireTimer = 0.0f;
  }

  // 3. Jam: smoke puffs and a shaking car.
  bool jammed = false;
  if (weaponJamTimer > 0.0f) {
    jammed = true;
    // Unlike the fire, the jam keeps running down after the stage is over.
    weaponJamTimer -= dt;
    for (int i = 0; i < kSmokePuffCount(); ++i) {
      const float r1 = Random01();
      const float r2 = Random01();
      SpawnJammedEffect(widget.x + (r1 - 0.5f) * W, widget.y + (r2 - 0.5f) * H * 0.5f - scroll);
    }
    PlayCarSound(kFireOrJamLoop, this, true, 1.0f, 1.0f);
    widget.x += kSmokeJitterX() * (Random01() - 0.5f) * dt;
  } else {
    weaponJamTimer = 0.0f;
  }
  // Fire and jam share one loop: it ends only once neither runs, so that one
  // does not cut the other's sound every frame.
  if (!burning && !jammed) StopCarSound(kFireOrJamLoop, this);
}

void CarTemplate::UpdateCrewSounds() {
  const bool wrecked = CheckWrecked();
  if (wrecked) {
    // The beam loop belongs to the member in seat 1, while the weapon loops below belong to the
    // car, so each must be stopped with its own owner.
    if (seat[1]) StopCarSound(kBeamLoopSound, seat[1]);
    if (CarModelTraitsOf(model).voiceOverMusic) StopClip();
  }
  for (int s = 0; s < 4; ++s) {
    Passenger* member = seat[s];
    if (member == nullptr) continue;
    if (member->dead || wrecked) {
      // Clears bytes 1 to 5 and leaves byte 0 as it is.
      for (int b = 1; b <= 5; ++b) member->stateBytes[b] = 0;
    } else if (IsPlayerCar() && !IsMouseButtonDown(0)) {
      // Asking whether the loop is playing makes its end sound play once: the first living member
      // stops the car's loop, and the other seats then find it silent.
      if (IsOwnedSoundPlaying(kFlameLoop, this)) {
        StopCarSound(kFlameLoop, this);
        PlayCarSound(kFlameLoopEnd, this, false, 1.0f, 1.0f);
      }
      if (IsOwnedSoundPlaying(kGunLoop, this)) {
        StopCarSound(kGunLoop, this);
        PlayCarSound(kGunLoopEnd, this, false, 1.0f, 1.0f);
      }
      if (IsOwnedSoundPlaying(kUpgradedGunLoop, this)) {
        StopCarSound(kUpgradedGunLoop, this);
        PlayCarSound(kUpgradedGunLoopEnd, this, false, 1.0f, 1.0f);
      }
      // This loop has no end sound, so it is just cut.
      if (IsOwnedSoundPlaying(kGunFireLoopSound, this)) StopCarSound(kGunFireLoopSound, this);
    }
  }
}

// ---- Wrecks ----

void CarTemplate::UpdateWreck(float dt) {
  // Comes before the position test so that the crew of a wreck already below the screen is
  // registered too.
  RegisterWreckedCrew();
  if (widget.y > (model == kWormyModel ? 3.0f : 1.5f)) return;
  float& x = widget.x;
  if (model == kEscortCarModel) {
    model98Timer += dt;
    // The escort's wreck falls straight until 4, then sways. At 8 the timer goes back to 4, not 0,
    // so from then on it changes sides every 4 without another pause.
    if (model98Timer >= 4.0f) {
      if (model98Timer >= 8.0f) {
        model98Timer = 4.0f;
        sideFlag = sideFlag ? 0 : 1;
      }
      const float r1 = Random01();
      const float r2 = Random01();
      // The first term shakes evenly by up to dt; the second always pulls towards the chosen side,
      // by 0.25 * dt on average.
      x += (r1 - 0.5f) * dt * 2.0f + (sideFlag ? r2 * dt * 0.5f : -r2 * dt * 0.5f);
    }
  }
  // On the verge a wreck falls behind more slowly, 0.375 against 0.6.
  widget.y += (x < kVergeLeft || x > kVergeRight) ? dt * 0.375f : dt * 0.6f;
  x = std::clamp(x, kRoadLeft, kRoadRight);
  UpdateWreckEffects();
}

void CarTemplate::UpdateWreckEffects() {
  const float y = widget.y;
  if (y < -1.0f || y > 2.0f || model == kJalopyModel) return;
  // A loot car that is wrecked with crew still in it does not explode until they are all out.
  if (model == kLootCarModel && !IsCrewAllOut()) return;
  const int m = model;
  if (!wreckExploded) {
    // This flag limits the flash, the debris and the arcade deal to one time per wreck; only the
    // small explosions at the end repeat.
    wreckExploded = 1;
    RequestWhiteFlash();
    SpawnExplosionFlash(this, 1);
    SpawnBigExplosion(this, 1);
    if (m == kFailedQuilloModel || m == kPhredFelchModel || m == kPrizePigModel) {
      BurstDebris();
    } else if (Between(m, kSawGroupiesModel, kClownsModel) || m == kEscortCarModel || m == kLootCarModel ||
               m == kMechaCopModel || m == kV666Model) {
      // These wrecks throw nothing more.
    } else if (m == kWormyModel) {
      // Burns the wreck's picture like an ordinary one but throws no debris.
      PaintWreckBurn();
    } else {
      Events().spawnWreckDebris(widget.x, widget.y, this);
      PaintWreckBurn();
    }
    PlayCarSound((GameRand() & 1) ? kCarExplosionSoundB : kCarExplosionSound, this, false, 1.0f, 1.0f);
    if (!IsPlayerCar() && GetGameType() == 1) {
      // The model of the car in slot 0 decides, not that of this wreck, so an escort's wreck
      // follows its leader; an empty slot 0 deals nothing.
      const CarTemplate* lead = GetCarSlot(0);
      // Models numbered from the special runs on deal no seat items.
      if (lead && lead->model < kPhredFelchModel) Events().dealPendingSeatItems(0);
    }
    if (m == kBrainGroupieModel) ResetDirectionMap();
  }
  // About half the frames add an explosion somewhere on the wreck, and half of those also sound,
  // so one frame in four is heard.
  if (GameRand() & 1) {
    if (GameRand() & 1) PlayExplosionSound();
    // Two separate statements fix the order of the draws, which C++ leaves open between the
    // arguments of one call.
    const float r1 = Random01();
    const float r2 = Random01();
    SpawnExplosion(widget.x + (r1 - 0.5f) * TextureWidth(*this),
                   widget.y + (r2 - 0.5f) * TextureHeight(*this) - GetRoadScroll(), 0.0f, 0.0f);
  }
}
