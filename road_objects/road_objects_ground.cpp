// The simple road objects on or across the road: junk, mines, oil slicks,
// pedestrians and pot-holes.
#include <cmath>
#include <cstdint>

#include "engine/audio/audio.h"
#include "engine/core/frame_timer.h"
#include "engine/core/game_random.h"
#include "engine/core/math_helpers.h"
#include "engine/core/state_records.h"
#include "engine/render/sprite.h"
#include "cars/car_template.h"
#include "cars/cars.h"
#include "effects/effects.h"
#include "trip/trip_state.h"
#include "cars/car_slots.h"
#include "road_objects/world_lists.h"
#include "cars/kill_register.h"
#include "actors/road_object_common.h"
#include "road_objects/road_object_spawn_notes.h"
#include "cars/road_object_pictures.h"
#include "road_objects/road_objects.h"
#include "road_objects/bodies_on_foot.h"
#include "tuning/tuning.h"
#include "trip/sound_names.h"

using namespace road;

// The first row is the walk, with frame 0 between the two steps. The second is the fall, which
// repeats frame 5 at its end.
const int32_t kPedestrianFrameTables[2][4] = {{1, 0, 2, 0}, {3, 4, 5, 5}};

namespace {

constexpr int kWeaponKindRoad = 68;

// Null gives false, so callers can use this as their only check before reading the object.
bool IsVehicleKind(const AI* o) {
  return o && (o->kind == kEntityPlayerCar || o->kind == kEntityEnnemyCar || o->kind == kEntityTruck ||
               o->kind == kEntityMoto);
}

// The position a pedestrian is knocked away from: the toucher's own (world y).
void TouchPoint(const AI& toucher, float* x, float* y) {
  *x = toucher.widget.x;
  *y = IsCar(&toucher) ? CarWorldY(toucher) : toucher.widget.y;
}

}  // namespace

// ---- Junk ----

void Junk::SpawnWithLook(float x, float y, int newLook, float driftX, float driftY) {
  NoteRoadObjectSpawn(this, x, y, newLook);
  Place(x, y, newLook, driftX, driftY);
}

// Shared by the three spawn methods, which make their own spawn note first, so this one must not
// add another.
void Junk::Place(float x, float y, int newLook, float driftX, float driftY) {
  AI_HIT::Reset();
  lastToucher = nullptr;
  hitCount = 0;
  // A look outside the known range becomes 0, which keeps the texture lookups below and in Update
  // within range.
  look = (newLook >= 0 && newLook < road_textures::kJunkLooks) ? newLook : 0;
  velocityX = driftX;
  velocityY = driftY;
  widget.x = x;
  widget.y = y;
  widget.texture = road_textures::JunkBody(look);
  ClampToRoad();
  SetHeading(0.0f);
  widget.FitBoxToTexture();
}

void Junk::SpawnRandom(float x, float y, int, float driftX, float driftY) {
  // Noted with look 0 because the real look is drawn afterwards. The unnamed look parameter is
  // ignored.
  NoteRoadObjectSpawn(this, x, y, 0);
  // The draw covers looks 0 to 15, so a random piece is not the harmless look 16.
  Place(x, y, GameRand() % 16, driftX, driftY);
}

void Junk::SpawnHarmless(float x, float y) {
  NoteRoadObjectSpawn(this, x, y, 16);
  Place(x, y, 16, 0.0f, 0.0f);
  // Has to follow Place, which sets the heading to 0.
  SetHeading(Random01() * kTwoPi);
}

void Junk::Update(float dt) {
  widget.x += velocityX * dt;
  widget.y += velocityY * dt;
  float fx = 0.95f, fy = 0.95f;
  switch (look) {
    case 18: fx = 0.975f; break;
    case 19: fy = 0.975f; break;
    case 20: fx = fy = 0.975f; break;
    case 21: case 27: fx = 0.925f; break;
    case 22: fy = 0.925f; break;
    case 23: fx = fy = 0.925f; break;
    case 24: fx = 0.905f; break;
    case 25: case 26: case 28: fy = 0.905f; break;
    case 29: fx = 0.915f; break;
    default: break;
  }
  velocityX *= fx;
  velocityY *= fy;
  widget.x = Clampf(widget.x, kRoadLeft, kRoadRight);
  widget.FitBoxToTexture();
  // Look 17, the struck form of look 16, spins at 8 radians per second, with the direction taken
  // from its sideways speed.
  if (look == 17) SetHeading(GetHeading() + (velocityX < 0.0f ? 8.0f * dt : -8.0f * dt));
  PushSpriteBatch(road_textures::JunkShadow(look), widget.x + 0.01f, widget.y + 0.01f, GetHeading());
}

void Junk::OnContact(AI* other) {
  if (!IsVehicleKind(other)) return;
  // The same vehicle staying in contact counts as one hit. Damage, the shove and the sound are
  // applied again when a different vehicle touches the piece.
  if (other != lastToucher) {
    lastToucher = other;
    ++hitCount;
    // Just the first three counted hits can hurt a car, and looks 16 and 17 do no damage. The test
    // comes before 16 turns into 17 below.
    if (look != 16 && look != 17 && IsCar(other) && hitCount < 4) {
      const Rect box = ScreenBox(*this);
      static_cast<CarTemplate*>(other)->TakeDamage(&box, kJunkHitDamage() * GetFrameTime(), 0, this, 1,
                                                   kWeaponKindRoad);
    }
    if (look == 16) {
      look = 17;
      widget.texture = road_textures::JunkBody(17);
    }
    // Throws the piece sideways away from the vehicle. The speed along the road is kept.
    velocityX = widget.x > other->widget.x ? 0.48f : -0.48f;
    // Once either mark points at this piece, further hits make no crash sound.
    if (playerTouch != this && enemyTouch != this) {
      PlaySound(kFirstCrashSound + GameRand() % kCrashSoundCount, other);
      if (other->kind == kEntityPlayerCar)
        playerTouch = this;
      else
        enemyTouch = this;
    }
  }
  dead = 1;
}

void Junk::Save() {
  AI::Save();
  SerializeBytes(&velocityX, 4);
  SerializeBytes(&velocityY, 4);
  SerializeBytes(&look, 4);
  SerializeBytes(&hitCount, 4);
  // look is used as a picture index in Update, so a loaded value outside the range is refused.
  RequireOnLoad(look >= 0 && look < road_textures::kJunkLooks && Finite(velocityX) && Finite(velocityY));
}

// ---- Mine ----

void Mine::Spawn(float x, float y, bool isStrong) {
  NoteRoadObjectSpawn(this, x, y, isStrong);
  strong = isStrong ? 1 : 0;
  AI::Reset();
  widget.flags |= kSpriteDrawn;
  hitPoints = 1.0f;
  widget.x = x;
  widget.y = y;
  // Arms the mine: OnContact goes off while this is 0.
  hit = 0;
  widget.texture = road_textures::MineEntry(0);
  ClampToRoad();
  widget.FitBoxToTexture();
}

void Mine::Update(float) {
  // The frame depends on whether the tick is odd or even. At a rate of 4 and time 0.6 the tick is
  // 2, which shows entry 1. As the game time is shared, mines blink in step.
  const long tick = static_cast<long>(std::floor(kMineBlinkRate() * GetGameTime()));
  widget.texture = road_textures::MineEntry((tick & 1) ? 0 : 1);
  widget.FitBoxToTexture();
}

void Mine::OnContact(AI* other) {
  if (!IsVehicleKind(other)) return;
  // The mine explodes on its first vehicle contact; later contacts just set hit again.
  if (!hit) {
    active = 0;
    const float d = (strong ? kMineDamageStrong() : kMineDamage()) * GetFrameTime();
    if (IsCar(other)) {
      auto* car = static_cast<CarTemplate*>(other);
      const Rect box = ScreenBox(*this);
      car->TakeDamage(&box, d, 0, this, 1, kWeaponKindRoad);
      // The crew are damaged separately from the bodywork, with the same amount and box.
      car->DamageCrew(&box, d, this, 0, 0, kWeaponKindRoad);
    } else if (other->kind == kEntityTruck) {
      auto* truck = static_cast<Truck*>(other);
      // A truck takes no damage here. It is nudged by up to 0.04 sideways and 0.02 along the road.
      truck->pushX = (Random01() - 0.5f) * 0.08f;
      truck->pushY = (Random01() - 0.5f) * 0.04f;
    } else {
      // Of the vehicle kinds, the motorbike is the one left for this branch. Its own
      // CheckDestroyed sees the zero on its next update and registers the kill.
      other->hitPoints = 0.0f;
      SpawnExplosionAt(other->widget.x, other->widget.y);
    }
    if (other->kind != kEntityTruck) {
      // Gives 1 to 4 explosions, each scattered by up to 0.125 around the mine.
      const int n = 4 - (GameRand() & 3);
      for (int i = 0; i < n; ++i)
        SpawnExplosion(widget.x + (Random01() - 0.5f) * 0.25f, widget.y + (Random01() - 0.5f) * 0.25f, 0.0f, 0.0f);
    }
    PlayExplosionSound();
  }
  hit = 1;
}

void Mine::Save() {
  AI::Save();
  SerializeBytes(&strong, 1);
}

// ---- Oil ----

void Oil::Spawn(float x, float y, int look) {
  NoteRoadObjectSpawn(this, x, y, look);
  AI::Reset();
  widget.x = x;
  widget.y = y;
  spinSign = (GameRand() & 1) ? 1.0f : -1.0f;
  // On half of the spawns the requested look is replaced by a random one.
  if (spinSign < 0.0f) look = GameRand() & 3;
  // The mask folds any number into 0 to 3, so 6 becomes 2.
  widget.texture = road_textures::OilLook(look & 3);
  ClampToRoad();
  widget.FitBoxToTexture();
  // A new slick starts weak; the strong values in OnContact apply if this is set after Spawn.
  strong = 0;
}

void Oil::Update(float) {}

void Oil::OnContact(AI* other) {
  if (!IsCar(other)) return;
  auto* car = static_cast<CarTemplate*>(other);
  // A car whose slide time is still running is left alone, so crossing a slick does not restart
  // the slide on each frame. Cars with y above 1 are ignored too.
  if (car->pushA[0] > 0.0f || car->widget.y > 1.0f) return;
  float speed;
  if (strong) {
    car->pushA[0] = kOilSlideTimeStrong();
    speed = kOilSpinBaseStrong() + kOilSpinRandomStrong() * Random01();
  } else {
    car->pushA[0] = kOilSlideTime();
    speed = kOilSpinBase() + kOilSpinRandom() * Random01();
  }
  // The slide goes either way with equal chance.
  if (GameRand() & 1) speed = -speed;
  car->pushA[1] = speed;
}

void Oil::Save() {
  AI::Save();
  SerializeBytes(&spinSign, 4);
  SerializeBytes(&strong, 1);
  RequireOnLoad(Finite(spinSign));
}

// ---- Pedestrian ----

void Pedestrian::Spawn(float x, float y, int newMotion, bool forceLook) {
  NoteRoadObjectSpawn(this, x, y, newMotion);
  AI::Reset();
  // Look 4 appears when forced; the random draw covers 0 to 3.
  look = forceLook ? 4 : (GameRand() & 3);
  reachedEdge = 0;
  dead = 0;
  hit = 0;
  hitPoints = kPedestrianHitPoints();
  widget.x = x;
  widget.y = y;
  motion = newMotion;
  widget.texture = road_textures::PedestrianFrame(look, 0);
  walkAnimation = Clock{};
  walkAnimation.rate = 4.0f;
  walkAnimation.end = 4.0f;
  walkAnimation.loop = 1;
  walkAnimation.table = kPedestrianFrameTables[0];
  dyingAnimation = Clock{};
  dyingAnimation.rate = 8.0f;
  // The fall does not loop and ends at 3, the index of the last entry in its row. The walk loops
  // with an end of 4, the number of entries.
  dyingAnimation.end = 3.0f;
  dyingAnimation.loop = 0;
  dyingAnimation.table = kPedestrianFrameTables[1];
  ClampToRoad();
  switch (motion) {
    case 0:
      velocityY = Random01() * 0.25f;
      velocityX = (Random01() - 0.5f) * 0.1f;
      break;
    case 1:
      velocityX = velocityY = 0.0f;
      break;
    case 2:
      velocityY = (Random01() - 0.5f) * 0.1f;
      velocityX = 0.0625f;
      break;
    case 3:
      // Motion 3 crosses at twice the speed of motion 2, and the walk rate is doubled with it so
      // the steps keep pace.
      walkAnimation.rate = 8.0f;
      velocityY = 0.0f;
      velocityX = 0.125f;
      break;
    default:
      velocityX = velocityY = 0.0f;
      break;
  }
  // Half of the crossing pedestrians walk the other way.
  if ((motion == 2 || motion == 3) && (GameRand() & 1)) velocityX = -velocityX;
  widget.FitBoxToTexture();
}

void Pedestrian::Update(float dt) {
  if (dead) {
    // A body keeps the speed it was knocked away with, since this method does not slow it down.
    widget.x += velocityX * dt;
    widget.y += velocityY * dt;
    dyingAnimation.Step(dt);
    widget.texture = road_textures::PedestrianFrame(look, AnimationFrame(dyingAnimation, kPedestrianFrameTables[1]));
  } else {
    widget.y += velocityY * dt;
    widget.x += velocityX * dt;
    // At the road edge the walker turns once to go along the road, at 0.125 to 0.375 per second.
    // The clamp below leaves x exactly on the edge, so without reachedEdge this would roll a new
    // speed on each update.
    if (!reachedEdge && (widget.x <= kRoadLeft || widget.x >= kRoadRight)) {
      velocityX = 0.0f;
      reachedEdge = 1;
      velocityY = Random01() * 0.25f + 0.125f;
    }
    if (motion == 1) {
      FacePlayer();
      widget.texture = road_textures::PedestrianFrame(look, 0);
    } else {
      walkAnimation.Step(dt);
      widget.texture = road_textures::PedestrianFrame(look, AnimationFrame(walkAnimation, kPedestrianFrameTables[0]));
      // Facing is set from the negated velocity, the same reversed convention that the flyers'
      // shots use.
      FaceDirection(-velocityX, -velocityY);
    }
  }
  // flagB is set when a body is struck again by a vehicle; it then leaves blood on about half of
  // the updates.
  if (flagB && (GameRand() & 1)) SpawnBloodSplat(widget.x, widget.y);
  widget.x = Clampf(widget.x, kRoadLeft, kRoadRight);
  widget.FitBoxToTexture();
  PushSpriteBatch(road_textures::PedestrianShadow(), widget.x + 0.01f, widget.y + 0.01f, GetHeading());
}

// Behind the victims list the dead lie still: a body's two motion values go to
// 0. Only pedestrians and rocket soldiers are asked; other objects are left as
// they are.
void StopRoadObjectMotion(AI* object) {
  if (object == nullptr) return;
  // The kind test is what makes each cast valid, so a new kind needs its own branch.
  if (object->kind == kEntityPedestrian) {
    auto* p = static_cast<Pedestrian*>(object);
    p->velocityX = p->velocityY = 0.0f;
  } else if (object->kind == kEntityRpg) {
    auto* r = static_cast<RPG*>(object);
    r->velocityX = r->velocityY = 0.0f;
  }
}

// Vehicles are handled by the state of the pedestrian: a body with flagA set is thrown again, any
// other body just gets hit set, and a living one is killed. Bullets go to WoundBodyOnFoot, and
// other kinds, motorbikes included, have no effect.
void Pedestrian::OnContact(AI* other) {
  if (other == nullptr) return;
  if (other->kind == kEntityPlayerCar || other->kind == kEntityEnnemyCar || other->kind == kEntityTruck) {
    float tx = 0.0f, ty = 0.0f;
    TouchPoint(*other, &tx, &ty);
    if (dead && flagA) {
      velocityX = 0.3f * SignOf(widget.x - tx);
      velocityY = 0.0f;
      // The sound plays on the first throw; flagB then keeps it quiet.
      if (!flagB) PlayKnockdownSound();
      flagB = 1;
    } else if (dead) {
      hit = 1;
    } else {
      RegisterKill(0, this);
      PayModel57Reward(other, this);
      SpawnBloodSplat(widget.x, widget.y);
      SpawnBloodDrops(widget.x, widget.y);
      PlaySound((GameRand() & 1) ? kFirstKnockdownSound + 1 : kFirstKnockdownSound, this);
      dead = 1;
      // The knock speed is the distance from the vehicle's centre, so a pedestrian at 0.55 hit by
      // a car at 0.50 drifts right at 0.05 per second. It is limited to 3 either way.
      velocityX = Clampf(widget.x - tx, -3.0f, 3.0f);
      velocityY = Clampf(widget.y - ty, -3.0f, 3.0f);
      hit = 1;
    }
    return;
  }
  if (other->kind != kEntityBullets) return;
  WoundBodyOnFoot(*this, *other, 0, true, 3.0f, velocityX, velocityY, dyingAnimation);
}

void Pedestrian::Save() {
  AI::Save();
  SerializeBytes(&motion, 4);
  SerializeBytes(&velocityX, 4);
  SerializeBytes(&velocityY, 4);
  SerializeBytes(&reachedEdge, 1);
  SerializeBytes(&look, 4);
  if (HasSaveStreamFailed()) return;
  SaveSpriteAnimation(&walkAnimation, kPedestrianFrameTables[0], 2);
  SaveSpriteAnimation(&dyingAnimation, kPedestrianFrameTables[0], 2);
  RequireOnLoad(look >= 0 && look < road_textures::kPedestrianLooks && Finite(velocityX) && Finite(velocityY));
}

// ---- Pot-hole ----

namespace {
// Shared by every pot-hole: the lowest rough piece so far and whether the
// strip's end piece is set.
struct PotHoleStrip {
  float roughMaxY = 0.0f;
  uint8_t capSet = 0;
};
StateRecord<PotHoleStrip> g_strip;
}  // namespace

void ResetPotHoleStrip() { g_strip.Reset(); }

void PotHole::Spawn(float x, float y, int look) {
  NoteRoadObjectSpawn(this, x, y, look);
  AI_HIT::Reset();
  // Each spawn clears the shared strip, so the lowest piece is worked out again by the updates
  // that follow, with the new pot-hole included.
  g_strip.roughMaxY = 0.0f;
  g_strip.capSet = 0;
  rumbleScroll = 0.0f;
  widget.x = x;
  widget.y = y;
  widget.texture = road_textures::PotHoleLook(look);
  ClampToRoad();
  widget.FitBoxToTexture();
}

bool PotHole::IsRoughLook() const {
  // The look is not stored but found from the texture, so changing the texture also changes how
  // the pot-hole behaves.
  const int look = road_textures::FindPotHoleLook(widget.texture);
  return look >= 4 && look <= 6;
}

void PotHole::Update(float) {
  const int look = road_textures::FindPotHoleLook(widget.texture);
  if (look < 4 || look > 6) return;
  for (AI* touch : {playerTouch, enemyTouch}) {
    if (!IsCar(touch)) continue;
    // Contact refreshes rumbleScroll. Once the road has scrolled more than 0.1 since the last
    // contact, the car has left the rough stretch and its loop is stopped.
    if (IsOwnedSoundPlaying(kPotHoleRumbleLoop, touch) && std::fabs(rumbleScroll - GetRoadScroll()) > 0.1f)
      StopOwnedSound(kPotHoleRumbleLoop, touch);
  }
  if (look == 5 && widget.y > g_strip.roughMaxY) g_strip.roughMaxY = widget.y;
  if (widget.flags & kSpriteEntityTag) {
    if (look == 6) {
      // A real end piece is already there, so no other piece needs converting.
      g_strip.capSet = 1;
    } else if (!g_strip.capSet && look == 5 && widget.y == g_strip.roughMaxY) {
      // The lowest look 5 piece becomes the end piece. The exact float comparison works because
      // roughMaxY was copied from a piece's own y.
      g_strip.capSet = 1;
      widget.texture = road_textures::PotHoleLook(6);
    }
  }
}

void PotHole::OnContact(AI* other) {
  if (!IsCar(other)) return;
  auto* car = static_cast<CarTemplate*>(other);
  const float t = GetFrameTime();
  const int look = road_textures::FindPotHoleLook(widget.texture);
  const Rect box = ScreenBox(*this);
  if (look >= 4 && look <= 6) {
    // Rough pieces shake the car sideways by up to 0.25 per second of contact, and the single
    // holes below by up to 0.5. The clamp keeps it on the road.
    car->widget.x = Clampf(car->widget.x + t * (Random01() - 0.5f) * 0.5f, kRoadLeft, kRoadRight);
    car->TakeDamage(&box, kPotHoleRoughHitDamage() * t, 0, this, 1, kWeaponKindRoad);
    // Must be refreshed on each contact, or Update would stop the rumble while the car is still on
    // the strip.
    rumbleScroll = GetRoadScroll();
    PlayOwnedSound(kPotHoleRumbleLoop, car, true, 1.0f, 1.0f);
    if (car->kind == kEntityPlayerCar)
      playerTouch = car;
    else
      enemyTouch = car;
  } else if (look >= 0 && look <= 3) {
    car->widget.x = Clampf(car->widget.x + t * (Random01() - 0.5f), kRoadLeft, kRoadRight);
    car->TakeDamage(&box, kPotHoleHitDamage() * t, 0, this, 1, kWeaponKindRoad);
    // The bump sound plays once per pot-hole and side.
    AI*& touch = car->kind == kEntityPlayerCar ? playerTouch : enemyTouch;
    // In this branch the mark holds the pot-hole itself, whereas rough pieces store the car there
    // so that Update can find whose loop to stop.
    if (touch != this) {
      PlaySound(kPotHoleBumpSound, car);
      touch = this;
    }
  }
}

void PotHole::Save() {
  AI::Save();
  SerializeBytes(&rumbleScroll, 4);
  RequireOnLoad(Finite(rumbleScroll));
}
