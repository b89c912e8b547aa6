// The road objects that attack: the rocket soldier, the suicide bomber and the
// truck (one look of which carries a spraying turret).
#include <cmath>
#include <cstdint>

#include "engine/audio/audio.h"
#include "engine/core/frame_timer.h"
#include "engine/core/game_random.h"
#include "engine/core/math_helpers.h"
#include "engine/render/sprite.h"
#include "cars/car_template.h"
#include "cars/cars.h"
#include "effects/effects.h"
#include "effects/projectiles.h"
#include "trip/trip_state.h"
#include "cars/car_slots.h"
#include "cars/kill_register.h"
#include "actors/road_object_common.h"
#include "road_objects/road_object_spawn_notes.h"
#include "cars/road_object_pictures.h"
#include "road_objects/road_objects.h"
#include "road_objects/bodies_on_foot.h"
#include "tuning/tuning.h"
#include "effects/sprite_lists.h"
#include "trip/sound_names.h"

using namespace road;

// Runs the rocket soldier, the suicide bomber and the truck from spawn through update and contact
// to save. A spawn resets the shared AI part first and then sets the fields that the update steers
// by, and the update queues the sprites for drawing. Contacts change the state that later updates
// read: velocities, the dead flag and the truck's push values. The flags hit, dead and fired hold
// one-time events back from repeating, so their tests must stay ahead of the lines that set them.
// Damage from lasting contact is scaled by frame time.
const int32_t kRpgDyingFrames[4] = {1, 2, 3, 3};
const int32_t kBomberRunFrames[4] = {1, 0, 2, 0};

namespace {

constexpr int kWeaponKindRoad = 68;

void Explosions(float x, float y) {
  // The two random bits take 0 to 3 from 4, giving one to four explosions, each within 0.125 of
  // the point on either axis.
  const int n = 4 - (GameRand() & 3);
  for (int i = 0; i < n; ++i)
    SpawnExplosion(x + (Random01() - 0.5f) * 0.25f, y + (Random01() - 0.5f) * 0.25f, 0.0f, 0.0f);
}

}  // namespace

// ---- Rocket soldier ----

void RPG::Spawn(float x, float y, int firePattern) {
  NoteRoadObjectSpawn(this, x, y, firePattern);
  AI::Reset();
  hitPoints = kRpgHitPoints();
  widget.x = x;
  widget.y = y;
  aimTimer = 0.0f;
  fired = 0;
  pattern = firePattern;
  widget.texture = road_textures::RpgEntry(0);
  dyingAnimation = Clock{};
  // The clock runs to 3 and the table's fourth word repeats frame 3, so indexes 2 and 3 both show
  // the last dying picture.
  dyingAnimation.end = 3.0f;
  dyingAnimation.loop = 0;
  dyingAnimation.rate = 4.0f;
  dyingAnimation.table = kRpgDyingFrames;
  // Compared with aimTimer, which grows by 16 a second: 1.5 is reached after about 0.094 s on the
  // screen, 1.0 after 0.0625 s and 0.5 after about 0.031 s.
  fireDelay = pattern == 0 ? 1.5f : pattern == 2 ? 0.5f : 1.0f;
  velocityX = velocityY = 0.0f;
  widget.FitBoxToTexture();
}

void RPG::Update(float dt) {
  widget.x += velocityX * dt;
  widget.y += velocityY * dt;
  if (dead) {
    dyingAnimation.Step(dt);
    widget.texture = road_textures::RpgEntry(AnimationFrame(dyingAnimation, kRpgDyingFrames));
  } else {
    // Aiming time only builds up while the soldier is on the screen and drawn, so one waiting
    // ahead of the screen does not use up his delay or fire from there.
    if (widget.IsOnScreen(GetRoadScroll()) && (widget.flags & kSpriteDrawn)) {
      aimTimer += 16.0f * dt;
      if (!fired) {
        PlaySound(kBulletShotSound, this);
        if (pattern == 0) {
          // Pattern 0 ignores where the player is: a soldier left of 0.5 fires to the right and
          // any other fires to the left, level across the road.
          const float towards = widget.x < 0.5f ? 1.0f : -1.0f;
          FaceDirection(-towards, 0.0f);
          if (aimTimer > fireDelay) {
            const float o = 0.5f * TexW(widget.texture) * towards;
            SpawnBulletType0(widget.x + o, widget.y, 0.5f * towards, 0.0f, GetHeading(), 1, this, nullptr);
            SpawnRpgMuzzleFlash(widget.x + 1.8f * o, widget.y, GetHeading());
            // Spawn is what clears this again, so a soldier fires one rocket per spawn; the flag
            // is saved too, so a loaded game does not give him a second one.
            fired = 1;
          }
        } else {
          FacePlayer();
          if (aimTimer > fireDelay) {
            const float lead = pattern == 1 ? -0.25f : pattern == 2 ? -0.5f : -0.75f;
            // These two differences are both the shot's velocity and the source of its heading.
            // Each axis is clamped by itself, so a distant target bends the direction: a
            // difference of (0.8, 0.4) becomes (0.5, 0.4). A nearer target gets a slower shot.
            const float l = Clampf(GetPlayerCarX() - widget.x, -0.5f, 0.5f);
            const float m = Clampf(GetPlayerCarWorldY() + lead - widget.y, -0.5f, 0.5f);
            const float h = HeadingAlong(l, m);
            SetHeading(h);
            float mx = 0.0f, my = 0.0f;
            GetFrontEdgeOffset(&mx, &my, h);
            SpawnBulletType0(widget.x + mx, widget.y + my, l, m, h, 1, this, nullptr);
            SpawnRpgMuzzleFlash(widget.x + 1.8f * mx, widget.y + 1.8f * my, h);
            fired = 1;
          }
        }
      }
    }
  }
  // The sight line: 96 resting pieces fading along the heading. They come from
  // the 512 shared projectiles, so only a soldier on the screen (where the line
  // can be seen) draws his: a wave keeps many soldiers alive ahead of the
  // screen, and their lines would take every free projectile.
  if (!dead && widget.IsOnScreen(GetRoadScroll())) {
    float fx = 0.0f, fy = 0.0f, ox = 0.0f, oy = 0.0f;
    AngleToVector(&fx, &fy, GetHeading());
    GetFrontEdgeOffset(&ox, &oy, GetHeading());
    // The last argument falls from 1.0 at the first piece to 0.5 at i = 48 and about 0.01 at i =
    // 95. The pieces are spread over almost one unit along the heading, starting at twice the
    // front edge offset.
    for (int i = 0; i < 96; ++i) {
      const float f = static_cast<float>(i) / 96.0f;
      SpawnBulletType27(widget.x + 2 * ox + fx * f, widget.y + 2 * oy + fy * f, 0.0f, 0.0f, GetHeading(), 1, this,
                        nullptr, 1.0f - f);
    }
  }
  // Fitted last because both the movement and the dying frames above can change what the box must
  // cover.
  widget.FitBoxToTexture();
  PushSpriteBatch(road_textures::RpgEntry(4), widget.x + 0.01f, widget.y + 0.01f, GetHeading());
}

void RPG::OnContact(AI* other) {
  if (other == nullptr) return;
  if (IsCar(other)) {
    const float cx = other->widget.x, cy = CarWorldY(*other);
    // WoundBodyOnFoot sets flagA at the first bullet touch, so a corpse that was shot is shoved
    // sideways by a car, while one that was only run over takes the next branch and is just marked
    // hit.
    if (dead && flagA) {
      velocityX = 0.2f * SignOf(widget.x - cx);
      velocityY = 0.0f;
      if (GameRand() & 1) SpawnBloodSplat(widget.x, widget.y);
    } else if (dead) {
      hit = 1;
    } else {
      // Reached only while the soldier is alive, and dead is set below, so neither another car nor
      // a bullet can credit this kill again. The dying clock keeps its rate of 4 here, where a
      // bullet raises it to 8.
      RegisterKill(1, this);
      PayModel57Reward(other, this);
      SpawnBloodSplat(widget.x, widget.y);
      SpawnBloodDrops(widget.x, widget.y);
      velocityX = Clampf(widget.x - cx, -2.0f, 2.0f);
      velocityY = Clampf(widget.y - cy, -2.0f, 2.0f);
      PlayKnockdownSound();
      dead = 1;
      hit = 1;
    }
    return;
  }
  if (other->kind != kEntityBullets) return;
  WoundBodyOnFoot(*this, *other, 1, false, 2.0f, velocityX, velocityY, dyingAnimation);
}

void RPG::Save() {
  // The order and sizes of these calls are the layout of the record in the save, so moving or
  // resizing one makes existing saves unreadable.
  AI::Save();
  SerializeBytes(&fired, 1);
  SerializeBytes(&aimTimer, 4);
  SerializeBytes(&fireDelay, 4);
  SerializeBytes(&pattern, 4);
  SerializeBytes(&velocityX, 4);
  SerializeBytes(&velocityY, 4);
  if (HasSaveStreamFailed()) return;
  SaveSpriteAnimation(&dyingAnimation, kRpgDyingFrames, 1);
  // The velocities are added to the position in every update, so a value that is not finite would
  // spread to the soldier's place on the road; the load is refused instead.
  RequireOnLoad(Finite(aimTimer) && Finite(fireDelay) && Finite(velocityX) && Finite(velocityY));
}

// ---- Suicide bomber ----

void SuicideBomber::Spawn(float x, float y, int type, bool limited) {
  NoteRoadObjectSpawn(this, x, y, type);
  AI::Reset();
  hitPoints = kBomberHitPoints();
  widget.flags |= kSpriteDrawn;
  widget.x = x;
  widget.y = y;
  limitedBlast = limited ? 1 : 0;
  runType = type;
  weak = 0;
  velocityX = velocityY = 0.0f;
  widget.texture = road_textures::BomberEntry(0);
  runAnimation = Clock{};
  runAnimation.end = 4.0f;
  runAnimation.loop = 1;
  runAnimation.rate = type == 2 ? 8.0f : type == 3 ? 16.0f : 4.0f;
  runAnimation.table = kBomberRunFrames;
  // The clamp may move the bomber, so it comes before the box is fitted.
  ClampToRoad();
  widget.FitBoxToTexture();
  const int layout = GetRoadLayoutCode();
  // On these four layouts the bomber credits no kill and throws no debris parts, and his blast
  // does a quarter of the damage unless limitedBlast is set, which is tested first.
  if (layout == 38 || layout == 39 || layout == 40 || layout == 43) weak = 1;
}

void SuicideBomber::Update(float dt) {
  const float dx = GetPlayerCarX() - widget.x;
  const float dy = GetPlayerCarWorldY() - widget.y;
  // The clamp makes him run at full speed from afar and ease in when close. With dx = 0.2, type 0
  // gives 0.0625, type 1 gives 0.05, type 2 gives 0.125 and type 3 gives 0.2. Any other type keeps
  // the velocity it has.
  switch (runType) {
    case 0:
      velocityX = Clampf(dx, -0.0625f, 0.0625f);
      velocityY = Clampf(dy, -0.0625f, 0.0625f);
      break;
    case 1:
      velocityX = Clampf(dx * 0.25f, -0.125f, 0.125f);
      velocityY = Clampf(dy * 0.25f, -0.125f, 0.125f);
      break;
    case 2:
      velocityX = Clampf(dx, -0.125f, 0.125f);
      velocityY = Clampf(dy, -0.125f, 0.125f);
      break;
    case 3:
      velocityX = Clampf(dx, -0.25f, 0.25f);
      velocityY = Clampf(dy, -0.125f, 0.125f);
      break;
    default:
      break;
  }
  widget.x += velocityX * dt;
  widget.y += velocityY * dt;
  runAnimation.Step(dt);
  widget.texture = road_textures::BomberEntry(AnimationFrame(runAnimation, kBomberRunFrames));
  if (weak) widget.texture = road_textures::BomberEntry(4);
  // Copying the whole widget sprite below overwrites the vest's rotation, so it is kept here for
  // the run types whose vest spins on from it. Type 0 takes the widget's rotation instead.
  const float vestRotation = vestSprite.rotation;
  static_cast<Sprite&>(vestSprite) = static_cast<const Sprite&>(widget);
  if (runType >= 1 && runType <= 3) {
    vestSprite.texture = road_textures::BomberEntry(5);
    vestSprite.rotation = vestRotation + GetGameTime();
  } else {
    vestSprite.texture = road_textures::BomberEntry(6);
  }
  PushGroundSprite(vestSprite);
  FacePlayer();
  widget.FitBoxToTexture();
  if (!weak) PushSpriteBatch(road_textures::BomberEntry(3), widget.x + 0.01f, widget.y + 0.01f, GetHeading());
}

void SuicideBomber::OnContact(AI* other) {
  if (other == nullptr) return;
  const int k = other->kind;
  if (k == kEntityPlayerCar || k == kEntityEnnemyCar || k == kEntityTruck || k == kEntityMoto) {
    // A bomber shot dead also has hit set, so a vehicle driving over his remains sets off no
    // second blast.
    if (!hit) {
      active = 0;
      // A truck or a motorbike sets off the blast as well, but only a car is damaged here.
      if (IsCar(other)) {
        auto* car = static_cast<CarTemplate*>(other);
        const float t = GetFrameTime();
        const Rect box = ScreenBox(*this);
        if (limitedBlast) {
          float before[4];
          // The zones are read before the damage so that a wrecked one can be told apart
          // afterwards. Zones the blast did not reach are clamped too: one at 0.9 ends at 0.5, and
          // one knocked down to 0.1 comes back to 0.2. This branch leaves the crew unhurt.
          for (int z = 0; z < 4; ++z) before[z] = car->hull.Zone(z);
          car->TakeDamage(&box, kBomberBlastDamage() * t, 0, this, 1, kWeaponKindRoad);
          // The tutorial's blast leaves the car it hit damaged but driving:
          // only that car's zones are held inside 0.2..0.5, and a zone that was
          // already wrecked to 0 before the blast is not lifted.
          for (int z = 0; z < 4; ++z)
            if (before[z] > 0.0f) car->hull.ClampZone(z, 0.2f, 0.5f);
        } else if (weak) {
          car->TakeDamage(&box, kBomberBlastDamage() * t * 0.25f, 0, this, 1, kWeaponKindRoad);
          car->DamageCrew(&box, kBomberBlastCrewDamage() * t * 0.25f, this, 0, 0, kWeaponKindRoad);
        } else {
          car->TakeDamage(&box, kBomberBlastDamage() * t, 0, this, 1, kWeaponKindRoad);
          car->DamageCrew(&box, kBomberBlastCrewDamage() * t, this, 0, 0, kWeaponKindRoad);
        }
      }
      SpawnBloodSplat(widget.x, widget.y);
      Explosions(widget.x, widget.y);
      SpawnBloodDrops(widget.x, widget.y);
      PlayExplosionSound();
      // Paid for a weak bomber too; only the kill credit and the debris parts below depend on
      // weak.
      PlayerCar::PayKillBonuses();
      if (!weak) {
        for (int p = 0; p < 9; ++p) SpawnDebrisPart(widget.x, widget.y, p, false);
        RegisterKill(2, this);
      }
    }
    hit = 1;
    return;
  }
  if (k != kEntityBullets) return;
  // Ten points go for each second of bullet contact, so a frame of 0.02 s takes 0.2 of a point.
  hitPoints -= GetFrameTime() * 10.0f;
  if (hitPoints > 0.0f) return;
  // A bomber blows up once: later shots through his remains neither blast
  // again nor pay the kill bonuses a second time.
  if (dead) return;
  if (!weak) RegisterKill(2, this);
  // Hides the body after the blast; Spawn sets the flag again when the object is reused.
  widget.flags &= static_cast<uint8_t>(~kSpriteDrawn);
  dead = 1;
  active = 0;
  hit = 1;
  SpawnBloodSplat(widget.x, widget.y);
  Explosions(widget.x, widget.y);
  SpawnBloodDrops(widget.x, widget.y);
  PlayExplosionSound();
  PlayerCar::PayKillBonuses();
  if (!weak)
    for (int p = 0; p < 9; ++p) SpawnDebrisPart(widget.x, widget.y, p, false);
}

void SuicideBomber::Save() {
  AI::Save();
  SerializeBytes(&runType, 4);
  SerializeBytes(&velocityX, 4);
  SerializeBytes(&velocityY, 4);
  if (HasSaveStreamFailed()) return;
  SaveSpriteAnimation(&runAnimation, kBomberRunFrames, 1);
  SerializeBytes(&limitedBlast, 1);
  SerializeBytes(&weak, 1);
  SaveSprite(&vestSprite);
  RequireOnLoad(Finite(velocityX) && Finite(velocityY));
}

// ---- Truck ----

int Truck::GetLook() const { return road_textures::FindTruckLook(widget.texture); }

void Truck::SpawnRandom(float x, float y) {
  NoteRoadObjectSpawn(this, x, y, 0);
  AI::Reset();
  // Keeps the x that was asked for, before ClampToRoad may move the truck. Update steers back to
  // this value and clamps the result to the road.
  startX = x;
  widget.x = x;
  widget.y = y;
  letsShotsPass = 0;
  pushX = pushY = 0.0f;
  widget.texture = road_textures::TruckEntry(GameRand() % 14);
  ClampToRoad();
  speed = kTruckSpeed();
  widget.FitBoxToTexture();
}

void Truck::SpawnTurret(float x, float y) {
  // Must come first, since it resets the truck and picks a look from 0 to 13 that is then
  // replaced. The new texture may differ in size, so the box is fitted again.
  SpawnRandom(x, y);
  widget.texture = road_textures::TruckEntry(14);
  widget.FitBoxToTexture();
  turretHeading = kPi / 2;
  // Gives a period from 0.5 to 2 seconds and starts the timer full, so the turret aims before it
  // sprays.
  turretPeriod = turretTimer = Random01() * 1.5f + 0.5f;
}

void Truck::SpawnLook15(float x, float y) {
  SpawnRandom(x, y);
  widget.texture = road_textures::TruckEntry(15);
  widget.FitBoxToTexture();
}

void Truck::SpawnLook16to19(float x, float y) {
  SpawnRandom(x, y);
  widget.texture = road_textures::TruckEntry(16 + (GameRand() & 3));
  widget.FitBoxToTexture();
  // Set after SpawnRandom, which clears the flag and gives the truck its normal speed.
  letsShotsPass = 1;
  speed = 0.0f;
}

int Truck::LetsShotsPass(int word, Truck* truck) {
  // For example, the word 0x1234 with the flag at 1 becomes 0x1201; a null truck gives a low byte
  // of 0.
  return static_cast<int>((static_cast<uint32_t>(word) & 0xFFFFFF00u) | (truck ? truck->letsShotsPass : 0u));
}

void Truck::Update(float dt) {
  // Such a truck only queues its extra part: everything below, from movement and box fitting to
  // dust and engine sound, is skipped.
  if (letsShotsPass) {
    Sprite part;
    part.texture = road_textures::TruckEntry(20);
    part.x = widget.x + kTruckPartOffsetX();
    part.y = widget.y + kTruckPartOffsetY();
    part.rotation = GetHeading();
    PushMidSprite(part);
    return;
  }
  const int look = GetLook();
  widget.x = Lerp(widget.x, startX - pushX, dt);
  // As the push fades to 0 the target above becomes startX again, so a shoved truck drifts back to
  // its own line.
  pushX = Lerp(pushX, 0.0f, dt);
  widget.x = Clampf(widget.x, kRoadLeft, kRoadRight);
  if (look != 15) widget.y -= speed * dt;
  if (pushY != 0.0f) {
    widget.y = Lerp(widget.y, widget.y - pushY, dt);
    pushY = Lerp(pushY, 0.0f, dt);
  }
  widget.FitBoxToTexture();
  const float w = TexW(widget.texture), h = TexH(widget.texture);
  const int region = GetRegion(1);
  const int variant = region != 0 && region != 4;
  if (Random01() < kTruckDustChance()) SpawnDust(widget.x - 0.35f * w, widget.y + 0.45f * h, 0.0f, 0.0f, variant);
  if (Random01() < kTruckDustChance()) SpawnDust(widget.x + 0.35f * w, widget.y + 0.45f * h, 0.0f, 0.0f, variant);
  PushSpriteBatch(road_textures::TruckEntry(look == 15 ? 24 : 23), widget.x + 0.025f, widget.y + 0.025f, GetHeading());
  // The pitch falls from 1.25 at screen y 0 to 0.75 at screen y 1.
  const float pitch = 1.25f - 0.5f * ScreenY(*this);
  PlayOwnedSound(kTruckEngineSound, this, false, pitch, 1.0f);
  if (look != 14) return;

  turretSprite.texture = road_textures::TruckEntry(21);
  turretSprite.x = widget.x + kTruckLook14PartOffsetX();
  turretSprite.y = widget.y + kTruckLook14PartOffsetY();
  turretSprite.rotation = turretHeading;
  PushMidSprite(turretSprite);
  const float t = GetGameTime();
  leftWheel.texture = rightWheel.texture = road_textures::TruckEntry(22);
  leftWheel.x = widget.x - 0.425f * w;
  rightWheel.x = widget.x + 0.425f * w;
  leftWheel.y = rightWheel.y = widget.y + 0.2f * h;
  leftWheel.rotation = -8.0f * t;
  rightWheel.rotation = 8.0f * t;
  PushGroundSprite(leftWheel);
  PushGroundSprite(rightWheel);
  turretTimer -= dt;
  // The timer runs from the period down to its negative and then jumps back. With a period of 1.2
  // the turret aims for about 1.2 s and sprays for about 1.2 s.
  if (turretTimer < -turretPeriod) turretTimer = turretPeriod;
  if (turretTimer > 0.0f) {
    turretHeading = LerpAngle(turretHeading,
                              FastAtan2(widget.y - GetPlayerCarWorldY(), widget.x - GetPlayerCarX()), 8.0f * dt);
    // Followed all through the aiming half and left alone while spraying, so the sweep swings
    // around the last aim and no longer tracks the player.
    turretBaseHeading = turretHeading;
    StopOwnedSound(kTruckSprayLoop, this);
  } else if (turretTimer < 0.0f) {
    // The target swings 0.5 radians to each side of the base heading, one full swing taking about
    // 1.57 s.
    turretHeading = LerpAngle(turretHeading, turretBaseHeading + 0.5f * std::sin(4.0f * t), 8.0f * dt);
    float fx = 0.0f, fy = 0.0f;
    AngleToVector(&fx, &fy, turretHeading);
    fx *= kTruckSprayFactor();
    fy *= kTruckSprayFactor();
    SpawnEffectSet31(turretSprite.x + 0.0375f * fx, turretSprite.y + 0.068f * fy + 0.02f, fx, fy - 0.85f, nullptr);
    PlayOwnedSound(kTruckSprayLoop, this, true, pitch, 1.0f);
  }
}

void Truck::OnContact(AI* other) {
  if (!IsCar(other)) return;
  auto* car = static_cast<CarTemplate*>(other);
  const float t = GetFrameTime();
  PlayOwnedSound(kFirstCrashSound + GameRand() % kCrashSoundCount, car, false, 1.0f, 1.0f);
  car->touching = 1;
  const bool parked = GetLook() == 15;
  if (!letsShotsPass) {
    const float give = parked ? 0.25f : 1.0f;
    const float ex = (car->widget.x - widget.x) * give;
    const float ey = (CarWorldY(*car) - widget.y) * give;
    // The limit is tested before the step is added, so the push can pass 0.035 by one step and
    // then stops growing until Update has let it fade. A parked truck gives way at a quarter of
    // the rate.
    if (std::fabs(pushX) < 0.035f) {
      pushX -= ex * t;
      widget.x -= ex * t;
    }
    if (std::fabs(pushY) < 0.035f) {
      pushY -= ey * t;
      widget.y -= ey * t;
    }
  }
  widget.FitBoxToTexture();
  // Taken after the shove and the new fit, so the zones are tested against where the truck now
  // stands.
  const Rect truckBox = ScreenBox(*this);
  for (int z = 0; z < 4; ++z) {
    const Rect& r = car->hull.zoneRect[z];
    if (!BoxesOverlap(r, truckBox)) continue;
    car->hull.DamageZone(z, kContactDamageFactor() * t);
    if (GameRand() & 1) {
      const float sy = (r.top + r.bottom) / 2;
      // The sparks fly from the zone's side that faces the truck: its right edge when the car is
      // on the left.
      if (car->widget.x < widget.x)
        SpawnSparks(r.right - Random01() * 0.005f, sy);
      else
        SpawnSparks(r.left + Random01() * 0.005f, sy);
    }
  }
  // Push the car out, a step at a time.
  const float halfW = TexW(car->widget.texture) * 0.45f + TexW(widget.texture) * 0.5f;
  // The width above counts only 0.45 of the car's texture, so the car may overlap the truck
  // slightly at the side, while the height counts both halves in full.
  const float halfH = (TexH(car->widget.texture) + TexH(widget.texture)) * 0.5f;
  for (int step = 0; step < 65; ++step) {
    const float ddx = car->widget.x - widget.x;
    const float ddy = CarWorldY(*car) - widget.y;
    const float sepX = halfW - std::fabs(ddx);
    const float sepY = halfH - std::fabs(ddy);
    if (sepX <= 0.0f || sepY <= 0.0f) break;
    // The car leaves along the axis with the smaller overlap: with 0.02 in x and 0.1 in y it moves
    // 0.02 sideways.
    if (sepX <= sepY) {
      car->widget.x += SignOf(ddx) * sepX;
      for (float* x : {&car->widget.x, &widget.x}) {
        // A car or truck past the road's edge is pulled back by 80% of the excess, so 0.1 outside
        // becomes 0.02. That can bring the overlap back, which is why the loop tries again, up to
        // 65 passes.
        if (*x < kRoadLeft) *x += (kRoadLeft - *x) * 0.8f;
        if (*x > kRoadRight) *x += (kRoadRight - *x) * 0.8f;
      }
    } else {
      car->widget.y += SignOf(ddy) * sepY;
    }
    car->widget.FitBoxToTexture();
    widget.FitBoxToTexture();
    if (!BoxesOverlap(car->widget.box, ScreenBox(*this))) break;
  }
  hit = 1;
}

void Truck::Save() {
  AI::Save();
  SerializeBytes(&speed, 4);
  SerializeBytes(&startX, 4);
  SerializeBytes(&pushX, 4);
  SerializeBytes(&pushY, 4);
  SerializeBytes(&turretBaseHeading, 4);
  SerializeBytes(&turretHeading, 4);
  SerializeBytes(&turretPeriod, 4);
  SerializeBytes(&turretTimer, 4);
  SerializeBytes(&letsShotsPass, 1);
  if (HasSaveStreamFailed()) return;
  SaveSprite(&turretSprite);
  SaveSprite(&leftWheel);
  SaveSprite(&rightWheel);
  RequireOnLoad(Finite(speed) && Finite(startX) && Finite(pushX) && Finite(pushY) && Finite(turretBaseHeading) &&
                Finite(turretHeading) && Finite(turretPeriod) && Finite(turretTimer));
}
