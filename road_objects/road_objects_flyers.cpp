// The road objects that carry crew: the gyrocopter (one pilot, one dropped
// shot) and the motorbike (a driver and a rear gunner who shoots at the
// player).
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "engine/audio/audio.h"
#include "engine/core/frame_timer.h"
#include "engine/core/game_random.h"
#include "engine/core/math_helpers.h"
#include "trip/trip_state.h"
#include "engine/render/sprite.h"
#include "trip/car_model_traits.h"
#include "cars/car_template.h"
#include "cars/cars.h"
#include "cars/car_objects.h"
#include "effects/effects.h"
#include "effects/projectiles.h"
#include "road_objects/world_lists.h"
#include "cars/kill_register.h"
#include "actors/road_object_common.h"
#include "road_objects/road_object_spawn_notes.h"
#include "cars/road_object_pictures.h"
#include "road_objects/road_objects.h"
#include "tuning/tuning.h"
#include "effects/sprite_lists.h"
#include "trip/sound_names.h"

using namespace road;

namespace {
// The gain of a flying object's engine: loudest at mid-screen.
float EngineGain(float screenY) {
  // Gain falls off linearly from screen height 0.5: 0.5 gives 1, 0.75 gives 0.5, and 0 or 1 gives
  // 0. The outer clamp keeps the result at 0 further out, where the formula would go negative (1.5
  // gives -1 before it).
  return Clampf(1.0f - 2.0f * Clampf(std::fabs(screenY - 0.5f), 0.0f, 1.0f), 0.0f, 1.0f);
}
}  // namespace

// ---- Gyrocopter ----

Gyro::Gyro() {
  kind = kEntityGyro;
  pilot.character = 21;
  firstFrame = 1;
  fired = 0;
  age = 0.0f;
  velocityX = velocityY = 0.0f;
}

// Sets the craft up for one flight. The body is placed and clamped to the road first, then
// flightPattern picks heading and speed, and the heading is given to both body and pilot. Update
// subtracts velocityY from y, so a positive velocityY means the craft moves towards lower y.
void Gyro::Spawn(float x, float y, int flightPattern, bool noSecond) {
  NoteRoadObjectSpawn(this, x, y, flightPattern);
  AI::Reset();
  hitPoints = 10.0f;
  age = 0.0f;
  velocityX = 0.0f;
  firstFrame = 1;
  fired = 0;
  noSecondShot = noSecond ? 1 : 0;
  widget.x = x;
  widget.y = y;
  widget.texture = road_textures::GyroBody();
  // Taken before ClampToRoad, so this is the x that was asked for and not the clamped one.
  startX = x;
  // The aim error is rolled once per spawn and saved with the craft, so the shot of pattern 3
  // keeps the same target offset however long it takes to come. With Random01 between 0 and 1, the
  // sideways error is at most 0.125 and aimY lies between 0.55 and 1.05.
  aimOffsetX = (Random01() - 0.5f) * 0.25f;
  aimY = 0.8f + (Random01() - 0.5f) * 0.5f;
  ClampToRoad();
  pilot.widget.texture = GetCharacterSprite(11, pilot.character, &pilot);
  rotor.texture = road_textures::GyroRotor();
  pilotOverlay.texture = GetCharacterSprite(15, pilot.character, &pilot);
  pattern = flightPattern;
  float heading = widget.rotation;
  switch (flightPattern) {
    case 0:
      // Pattern 0 crosses the road from the side it starts on: a craft spawned at x = 0.2 heads
      // right at 0.5 per second, one at 0.8 heads left.
      heading = x < 0.5f ? kPi / 2 : -kPi / 2;
      velocityX = x < 0.5f ? 0.5f : -0.5f;
      velocityY = 0.25f;
      break;
    case 1:
      heading = kPi;
      velocityX = 0.0f;
      velocityY = -0.125f;
      break;
    case 2:
      heading = kPi;
      velocityX = 0.0f;
      velocityY = -0.25f;
      break;
    case 3:
      heading = 0.0f;
      velocityX = 0.0f;
      velocityY = 1.5f;
      break;
    default:
      break;
  }
  SetHeading(heading);
  pilot.SetHeading(heading);
  widget.FitBoxToTexture();
}

void Gyro::Update(float dt) {
  if (dead) return;
  const float h = TexH(widget.texture);
  // The first update moves nothing by speed and returns before the crew and rotor are pushed.
  // Pattern 3 uses it to shift the craft by its own height plus 1.1 towards higher y, from where
  // it climbs at 1.5 per second.
  if (firstFrame) {
    firstFrame = 0;
    if (pattern == 3) widget.y += h + 1.1f;
    return;
  }
  widget.x += velocityX * dt;
  widget.y -= velocityY * dt;
  widget.FitBoxToTexture();
  const float sy = ScreenY(*this);
  const float b = sy + h;
  // The argument before the gain drops as the craft comes down the screen: b = 0 gives 1.25, b = 1
  // gives 0.75.
  if (active) PlayOwnedSound(kGyroEngineSound, this, false, 1.25f - 0.5f * b, EngineGain(sy));

  // The pilot and its overlay share one position, taken after the move above, so they don't trail
  // the body by a frame.
  pilotOverlay.x = pilot.widget.x = widget.x + kGyroPilotOffsetX();
  pilotOverlay.y = pilot.widget.y = widget.y + kGyroPilotOffsetY();
  PushTopSprite(pilotOverlay);
  PushTopSprite(pilot.widget);
  float fx = 0.0f, fy = 0.0f;
  // The rotor offset is scaled by the heading vector, so the hub turns with the body instead of
  // staying at a fixed screen offset.
  AngleToVector(&fx, &fy, GetHeading());
  rotor.x = widget.x + kGyroRotorOffsetX() * fx;
  rotor.y = widget.y + kGyroRotorOffsetY() * fy;
  rotor.rotation += kGyroRotorSpinRate() * dt;
  PushTopSprite(rotor);

  age += dt;
  // One shot per flight: fired is cleared in Spawn and set below. While the craft is inactive age
  // still grows, so a shot that is already due goes off on the first active update.
  if (active && !fired) {
    const float threshold = pattern == 0 ? 1.0f : (pattern == 1 || pattern == 2) ? 0.8f : 1.5f;
    if (age > threshold) {
      float dx = 0.0f, dy = 0.0f;
      if (pattern == 0) {
        // Pattern 0 aims level towards the middle of the road: x = 0.25 gives dx = 0.5 and x =
        // 0.75 gives -0.5. Patterns 1 and 2 shoot straight towards lower y, and pattern 3 aims
        // near the player's x at screen height aimY.
        dx = 1.0f - 2.0f * widget.x;
      } else if (pattern == 1 || pattern == 2) {
        dy = -1.0f;
      } else if (pattern == 3) {
        dx = GetPlayerCarX() + aimOffsetX - widget.x;
        dy = aimY - sy;
      }
      // Both parts are negated, so the angle is measured from the target back to the craft. The
      // motorbike's gunner in pattern 3 uses the same convention.
      const float heading = FastAtan2(-dy, -dx);
      Normalize2(dx, dy);
      // The extra -1 goes on after normalising, so its share does not depend on how far away the
      // target was. A level shot (dy = 0) gets vy = -0.75 and a straight one (dy = -1) gets -1.5.
      const float vx = 0.75f * dx, vy = 0.75f * (dy - 1.0f);
      if (pattern == 3 && (GameRand() & 1) && !noSecondShot)
        SpawnBulletType29(widget.x, widget.y, vx, vy, heading, 1, this, nullptr);
      else
        SpawnBulletType28(widget.x, widget.y, vx, vy, heading, 1, this, nullptr);
      fired = 1;
      PlaySound(kGyroRocketSound, this);
    }
  }
  // Pattern 3 ends once its full height has passed the top of the screen. The other patterns are
  // not ended by this method.
  if (pattern == 3 && b <= 0.0f) {
    dead = 1;
    active = 0;
  }
}

void Gyro::OnContact(AI*) {}

// The same calls write a save and read one back, so the order and byte sizes here are the save
// format. Stream failure is checked before the pilot is handled and again after it, and a loaded
// craft with a non-finite number is rejected at the end.
void Gyro::Save() {
  AI::Save();
  SerializeBytes(&firstFrame, 1);
  SerializeBytes(&noSecondShot, 1);
  SerializeBytes(&fired, 1);
  SerializeBytes(&velocityX, 4);
  SerializeBytes(&velocityY, 4);
  SerializeBytes(&age, 4);
  SerializeBytes(&startX, 4);
  if (HasSaveStreamFailed()) return;
  pilot.Save();
  if (HasSaveStreamFailed()) return;
  SaveSprite(&pilotOverlay);
  SaveSprite(&rotor);
  SerializeBytes(&pattern, 4);
  SerializeBytes(&aimOffsetX, 4);
  SerializeBytes(&aimY, 4);
  RequireOnLoad(Finite(velocityX) && Finite(velocityY) && Finite(age) && Finite(startX) && Finite(aimOffsetX) &&
                Finite(aimY));
}

// ---- Motorbike ----

Moto::Moto() {
  kind = kEntityMoto;
  rider.character = 18;
  gunner.character = 18;
  firstFrame = 1;
  age = 0.0f;
  velocityX = velocityY = 0.0f;
}

// Resets the bike and its two crew for a new run. gunnerPattern selects how Update aims and fires
// the gunner, and aim picks the side that pattern 3 shoots off to.
void Moto::Spawn(float x, float y, int gunnerPattern, bool aim) {
  NoteRoadObjectSpawn(this, x, y, gunnerPattern);
  AI::Reset();
  hitPoints = kMotoHitPoints();
  // CheckDestroyed clears this bit when the bike blows up, so it has to be set again for an object
  // that is reused.
  widget.flags |= kSpriteDrawn;
  age = 0.0f;
  velocityX = 0.0f;
  firstFrame = 1;
  aimSide = aim ? 1 : 0;
  widget.x = previousX = x;
  widget.y = previousY = y;
  widget.texture = road_textures::MotoBody();
  // Kept unclamped. Pattern 2 later steers towards 1 - startX, the mirror image of this x.
  startX = x;
  ClampToRoad();
  velocityY = 1.5f;
  widget.FitBoxToTexture();
  rider.widget.texture = GetCharacterSprite(11, rider.character, &rider);
  gunner.widget.texture = GetCharacterSprite(19, gunner.character, &gunner);
  riderOverlay.texture = GetCharacterSprite(15, rider.character, &rider);
  gunnerOverlay.texture = GetCharacterSprite(15, gunner.character, &gunner);
  pattern = gunnerPattern;
  // Patterns 1 and 2 need a starting heading because Update turns the gunner from it or leaves it
  // alone. Patterns 0 and 3 set the heading afresh on each active update.
  if (pattern == 1 || pattern == 2) gunner.SetHeading(kPi);
}

void Moto::Update(float dt) {
  if (dead) return;
  const float h = TexH(widget.texture);
  if (firstFrame) {
    firstFrame = 0;
    widget.y += h * 0.5f + 1.1f;
    return;
  }
  if (Random01() < kMotoDustChance()) {
    const int region = GetRegion(1);
    SpawnDust(widget.x + kWheelDustOffsetRight(), widget.y + h * 0.45f, 0.0f, 0.0f, region != 0 && region != 4);
  }
  // The clamp comes before the sideways speed is added. A bike moved over the edge in this update
  // is then still outside when UpdateRoadEdge runs, which is how it takes edge damage; clamping
  // after the move would hide that.
  widget.x = Clampf(widget.x, kRoadLeft, kRoadRight);
  widget.x += velocityX * dt;
  velocityX *= 0.9f;
  widget.y -= velocityY * dt;
  widget.FitBoxToTexture();
  PushSpriteBatch(GetMotoShadowTexture(), widget.x + 0.0125f, widget.y + 0.0125f, GetHeading());

  const float sy = ScreenY(*this);
  const float b = sy + h;
  if (active) PlayOwnedSound(kMotoEngineSound, this, false, 1.25f - 0.5f * b, EngineGain(sy));

  // The crew are placed from the position stored at the end of the last update or contact, not
  // from the x and y just moved. Offsets 0 and 1 are the rider's x and y, 2 and 3 the gunner's.
  riderOverlay.x = rider.widget.x = previousX + kMotoRiderOffset(0);
  riderOverlay.y = rider.widget.y = previousY + kMotoRiderOffset(1);
  gunnerOverlay.x = gunner.widget.x = previousX + kMotoRiderOffset(2);
  gunnerOverlay.y = gunner.widget.y = previousY + kMotoRiderOffset(3);
  PushMidSprite(riderOverlay);
  PushMidSprite(rider.widget);
  PushMidSprite(gunnerOverlay);
  PushMidSprite(gunner.widget);

  age += dt;
  const float px = GetPlayerCarX();
  // The scroll turns the player's world y into a screen y, so that it can be compared with sy.
  const float playerScreenY = GetPlayerCarWorldY() + GetRoadScroll();
  const float dy = std::fabs(playerScreenY - sy);
  if (active) {
    switch (pattern) {
      case 0:
        // The gunner points 72 degrees to the side the player is on and fires on each update while
        // the height difference is between 0.2 and 0.35.
        gunner.SetHeading(widget.x - px <= 0.0f ? 1.2566371f : -1.2566371f);
        if (dy > 0.2f && dy < 0.35f) FireGunner();
        break;
      case 1:
        // For 0.2 seconds the gunner fires on each update while turning at 2 radians per second, a
        // sweep of about 0.4 radians (23 degrees). The turn direction depends on which side of the
        // bike the player is.
        if (age > 1.0f && age < 1.2f) {
          gunner.SetHeading(gunner.GetHeading() + (widget.x < px ? -2.0f * dt : 2.0f * dt));
          FireGunner();
        }
        break;
      case 2:
        // Drifts to the mirrored x: a bike spawned at 0.2 heads for 0.8. Speed is capped at 0.25
        // per second and eases off once the gap is below 0.25.
        widget.x += Clampf(1.0f - startX - widget.x, -0.25f, 0.25f) * dt;
        if (age > 1.5f && age < 1.75f && (GameRand() & 1)) FireGunner();
        break;
      case 3: {
        const float aim = aimSide ? 0.25f : -0.25f;
        // Both y values are world positions, so no scroll is added here. aimSide moves the aim
        // point by 0.25 along the road, ahead of or behind the player.
        gunner.SetHeading(FastAtan2(gunner.widget.y - GetPlayerCarWorldY() + aim, gunner.widget.x - px));
        if (age > 0.5f && age < 1.75f && (GameRand() & 7) == 0) FireGunner();
        break;
      }
      default:
        break;
    }
  }
  // Leaving the top stops sound and shooting, which are tied to active, but does not set dead, so
  // no kill is counted.
  if (b <= 0.0f) active = 0;
  // Runs before the position is stored, so the crew follow the clamped x on the next update.
  UpdateRoadEdge(dt);
  previousX = widget.x;
  previousY = widget.y;
}

// Off the road the bike sparks, shakes hard and loses hit points at the off-screen rate. In the
// strips between the edge and 0.22 or 0.78 it shakes less and loses them at the road-edge rate.
// The closing CheckDestroyed also catches a crew member who was killed since the last update.
void Moto::UpdateRoadEdge(float dt) {
  float& x = widget.x;
  if (x < kRoadLeft || x > kRoadRight) {
    if (GameRand() & 1) SpawnSideSparks(x < kRoadLeft);
    if (hitPoints > 0.0f) {
      hitPoints -= kOffscreenDamageRate() * dt * 2.0f;
      x += (Random01() - 0.5f) * 4.0f * dt;
    }
  } else if ((x < 0.22f || x > 0.78f) && hitPoints > 0.0f) {
    x += (Random01() - 0.5f) * dt;
    hitPoints -= kRoadEdgeDamageRate() * dt * 2.0f;
  }
  x = Clampf(x, kRoadLeft, kRoadRight);
  CheckDestroyed();
}

void Moto::SpawnSideSparks(bool leftSide) {
  const float w = TexW(widget.texture), h = TexH(widget.texture);
  const float sx = leftSide ? widget.x - 0.4f * w : widget.x + 0.4f * w;
  SpawnSparks(sx, widget.y - h / 2 + Random01() * h - GetRoadScroll());
}

// Fires one bullet from the gunner's front edge. The flight direction is spread by up to pi/16
// (about 11 degrees) either way, while the bullet's own heading stays the gunner's exact heading.
void Moto::FireGunner() {
  float dx = 0.0f, dy = 0.0f;
  AngleToVector(&dx, &dy, gunner.GetHeading() + (Random01() - 0.5f) * -0.3926991f);
  float mx = 0.0f, my = 0.0f;
  gunner.GetFrontEdgeOffset(&mx, &my, gunner.GetHeading());
  // Copied before my is nudged by 0.03, so the muzzle flash uses the plain edge offset.
  const float fx = mx, fy = my;
  my += 0.03f;
  SpawnBulletType2(gunner.widget.x + mx, gunner.widget.y + my, dx, dy - 1.0f, gunner.GetHeading(), 1, this, &gunner,
                   false, false);
  // A flash is shown on every fourth shot.
  if (++gunner.shotCounter >= 4) {
    gunner.shotCounter = 0;
    SpawnMuzzleFlash11(&gunner, gunner.GetHeading(), fx * 1.8f, fy * 1.8f);
  }
}

// Called from both Update and OnContact. The dead test lets the destruction run once, so the kill
// is registered and the explosions are spawned a single time. Losing either crew member destroys
// the bike as surely as losing its hit points.
void Moto::CheckDestroyed() {
  if (dead) return;
  if (!(hitPoints <= 0.0f || rider.health <= 0.0f || gunner.health <= 0.0f)) return;
  widget.flags &= static_cast<uint8_t>(~kSpriteDrawn);
  dead = 1;
  active = 0;
  hitPoints = 0.0f;
  RegisterKill(4, this);
  SpawnExplosionFlash(this, 1);
  SpawnBigExplosion(this, 1);
  PlaySound((GameRand() & 1) ? kCarExplosionSoundB : kCarExplosionSound, this);
  SpawnExplosionAt(widget.x, widget.y);
}

// Contact with a car or truck: sparks, wear by time in contact, then separation. All the ways to
// die here just set hitPoints to 0, and the CheckDestroyed near the end acts on them, so it must
// stay after them.
void Moto::OnContact(AI* other) {
  if (other == nullptr) return;
  if (other->kind != kEntityPlayerCar && other->kind != kEntityEnnemyCar && other->kind != kEntityTruck) return;
  const float t = GetFrameTime();
  if (IsCar(other)) {
    auto* car = static_cast<CarTemplate*>(other);
    for (const Rect& z : car->hull.zoneRect) {
      const Rect m = ScreenBox(*this);
      if (!BoxesOverlap(m, z)) continue;
      if (GameRand() & 1) {
        // The spark sits halfway between the centre of the touched car zone and the centre of the
        // bike.
        SpawnSparks(((z.left + z.right) / 2 + (m.left + m.right) / 2) / 2,
                    ((z.top + z.bottom) / 2 + (m.top + m.bottom) / 2) / 2);
      }
    }
  }
  hitPoints -= kContactDamageFactor() * t * 0.25f;
  if (other->kind == kEntityTruck) {
    hitPoints = 0.0f;
  } else {
    // Push the bike out of the car, a step at a time. The separations use the
    // car's width x 0.45 and the bike's x 0.5 (half widths), and so does the
    // test that they are apart: a bike pushed sideways clear of the car lives.
    const float carHalfW = TexW(other->widget.texture) * 0.45f;
    const float carHalfH = TexH(other->widget.texture) * 0.5f;
    // With a car 0.1 wide and a bike 0.05 wide, needX is 0.045 + 0.025 = 0.07. If the centres are
    // 0.04 apart, sepX is 0.03 and the bike moves that much sideways.
    const float needX = carHalfW + TexW(widget.texture) * 0.5f;
    const float needY = carHalfH + TexH(widget.texture) * 0.5f;
    for (int step = 0; step < 33; ++step) {
      // Tested at the start of each step, so a bike shoved over the road edge by the previous step
      // is destroyed.
      if (widget.x < kRoadLeft || widget.x > kRoadRight) {
        hitPoints = 0.0f;
        break;
      }
      const float ddx = widget.x - other->widget.x;
      const float ddy = widget.y - CarWorldY(*other);
      const float sepX = needX - std::fabs(ddx);  // missing horizontal distance
      const float sepY = needY - std::fabs(ddy);
      if (sepX <= 0.0f || sepY <= 0.0f) break;
      // The axis with the smaller overlap wins. A sideways overlap is resolved by pushing the bike
      // clear, while a lengthwise one, front or rear, also kills it.
      if (sepX <= sepY) {
        widget.x += SignOf(ddx) * sepX;
        widget.FitBoxToTexture();
      } else {
        widget.y += SignOf(ddy) * sepY;
        hitPoints = 0.0f;
        widget.FitBoxToTexture();
        break;
      }
    }
  }
  // A bike that encloses a car (the player car, or an on-screen model 98) dies.
  auto encloses = [this](const CarTemplate& car) {
    const Rect& c = car.widget.box;
    const float cx = (c.left + c.right) / 2, cy = (c.top + c.bottom) / 2;
    // Uses 90 percent of the car's box around its centre. For a car spanning 0.40 to 0.50 the bike
    // has to cover 0.405 to 0.495.
    const float hw = (c.right - c.left) * 0.45f, hh = (c.bottom - c.top) * 0.45f;
    const Rect m = ScreenBox(*this);
    return m.left < cx - hw && m.right > cx + hw && m.top < cy - hh && m.bottom > cy + hh;
  };
  for (int slot = 0; slot < 8; ++slot) {
    const EnemyCarRecord& car = EnemyCarAt(slot);
    if (car.model == kEscortCarModel && car.widget.IsOnScreen(0.0f) && encloses(car)) hitPoints = 0.0f;
  }
  if (encloses(PlayerCarObject)) hitPoints = 0.0f;
  // Stored after the push, so the crew are drawn with the bike where it ended up.
  previousX = widget.x;
  previousY = widget.y;
  CheckDestroyed();
  hit = 1;
}

void Moto::Save() {
  AI::Save();
  SerializeBytes(&firstFrame, 1);
  SerializeBytes(&aimSide, 1);
  SerializeBytes(&velocityX, 4);
  SerializeBytes(&velocityY, 4);
  SerializeBytes(&age, 4);
  SerializeBytes(&startX, 4);
  if (HasSaveStreamFailed()) return;
  // The qualified call saves just the AI part of each crew member, whatever overrides exist.
  rider.AI::Save();
  if (HasSaveStreamFailed()) return;
  gunner.AI::Save();
  if (HasSaveStreamFailed()) return;
  // The overlays are not in the save. On load their textures are looked up again, which has to
  // wait until both crew members have been read.
  if (IsLoadingSave()) {
    riderOverlay.texture = GetCharacterSprite(15, rider.character, &rider);
    gunnerOverlay.texture = GetCharacterSprite(15, gunner.character, &gunner);
  }
  SerializeBytes(&previousX, 4);
  SerializeBytes(&previousY, 4);
  SerializeBytes(&pattern, 4);
  RequireOnLoad(Finite(velocityX) && Finite(velocityY) && Finite(age) && Finite(startX) && Finite(previousX) &&
                Finite(previousY));
}
