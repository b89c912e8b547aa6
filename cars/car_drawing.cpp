// The five draw passes of a car: DrawCar (mounts, model parts, the body with its
// painted damage, hanging debris), DrawCrew (seats and crew), DrawOverlays
// (special weapon props, turrets, overlay surfaces, boss heads, boost exhaust),
// DrawSpecialWeapons (the props of crew weapons 53..60) and DrawTopLayer (armour
// plates and top parts). Every sprite is a fresh record in the car's own screen
// coordinates; effects take world y (screen y minus the road scroll).
#include "cars/car_drawing.h"

#include <algorithm>
#include <cmath>

#include "engine/app/screen_state.h"
#include "engine/assets/texture_table.h"
#include "engine/audio/audio.h"
#include "engine/core/frame_timer.h"
#include "engine/core/game_observer.h"
#include "engine/core/game_random.h"
#include "engine/core/math_helpers.h"
#include "engine/game_interface.h"
#include "engine/input/input.h"
#include "engine/render/paint_surface.h"
#include "trip/car_model_traits.h"
#include "effects/effects.h"
#include "effects/projectiles.h"
#include "cars/car_template.h"
#include "cars/cars.h"
#include "cars/car_objects.h"
#include "trip/trip_state.h"
#include "cars/car_slots.h"
#include "cars/vehicle_texture_bank.h"
#include "trip/sound_names.h"

namespace {

constexpr float kMountOffset[4][2] = {{0.04f, -0.15f}, {0.04f, 0.15f}, {0.04f, -0.045f}, {0.04f, 0.045f}};
constexpr float kMountPartFlyChance = 0.75f;
constexpr float kMountPartFlySpeed = 0.25f;
constexpr float kMountDrawOffset = 0.085f;
constexpr float kCarDrawOffsetY = 0.0f;
constexpr float kSpecialWeaponMuzzleOffset = 0.025f;
constexpr float kProjectileSpinRate = 22.0f;
constexpr float kSwayFrequency = 10.0f;
constexpr float kWeapon58ReachX = 0.033f;
constexpr int kWeapon60TrailCount = 16;
constexpr float kTopLayerPartOffset = 0.035f;
constexpr float kTopLayerPartOffset2 = 0.021f;
constexpr float kHalfPi = kPi * 0.5f;
constexpr float kQuarterPi = kPi * 0.25f;
constexpr float kShedMarker = -1024.0f;

// Bank positions of the single looks.
namespace pos {
constexpr int kWheel11 = 557;
constexpr int kWheel9 = 558;
constexpr int kTop25 = 559;
constexpr int kModel31Body = 570;
constexpr int kModel31Head = 571;
constexpr int kModel31HeadFlagged = 572;
constexpr int kModel31Wreck = 573;
constexpr int kBossLooks28 = 578;  // look 0, look 1, its blinking step, look 2
constexpr int kBossLooks68 = 582;
constexpr int kModel30Head = 586;
constexpr int kModel30Detail = 587;
constexpr int kModel30Shield = 588;
constexpr int kModel34Frame = 749;
constexpr int kTop38 = 808;
constexpr int kTop70 = 809;
constexpr int kModel98Damage = 814;
constexpr int kModel98WeaponLooks = 818;
constexpr int kModel74Special = 824;
constexpr int kModel34Sign = 825;
constexpr int kTop29 = 826;
constexpr int kModel100Tops = 831;
constexpr int kModel100WreckTop = 835;
constexpr int kArmLooks = 836;
constexpr int kModel100Core = 842;
constexpr int kModel101Tops = 843;
constexpr int kModel103Seat1 = 852;
constexpr int kModel103Seat2 = 853;
constexpr int kModel106Part = 905;
constexpr int kModel107Flash = 907;
}  // namespace pos

void Emit(const CarDrawCall& call) {
  if (GameObserver* o = ActiveGameObserver())
    o->OnCarSpriteDrawn(call.sprite, static_cast<int>(call.kind), call.mask, call.scale, call.width, call.height);
  Sprite s = call.sprite;
  switch (call.kind) {
    case CarDrawKind::kPlain: DrawSprites(&s, 1, 0.0f, 0.0f); break;
    case CarDrawKind::kDust: DrawSpritesDust(&s, 1, call.mask, 0.0f, 0.0f); break;
    case CarDrawKind::kMasked: DrawSpritesMasked(&s, 1, call.mask, 0.0f, 0.0f); break;
    case CarDrawKind::kScaled: DrawSpritesScaled(&s, 1, call.scale); break;
    case CarDrawKind::kSized: DrawSpritesSized(&s, 1, 0.0f, 0.0f, call.width, call.height); break;
  }
}

void Plain(const Sprite& s) {
  CarDrawCall c;
  c.sprite = s;
  Emit(c);
}
void WithMask(const Sprite& s, CarDrawKind kind, TextureRecord* mask) {
  CarDrawCall c;
  c.sprite = s;
  c.kind = kind;
  c.mask = mask;
  Emit(c);
}

// A fresh sprite: colour 1, add colour 0, centred and drawn.
Sprite Fresh(TextureRecord* t, float x, float y, float rotation) {
  Sprite s;
  s.texture = t;
  s.x = x;
  s.y = y;
  s.rotation = rotation;
  return s;
}

float Width(const TextureRecord* t) { return t ? t->scaledWidth : 0.0f; }
float Height(const TextureRecord* t) { return t ? t->scaledHeight : 0.0f; }

// A spin value: game time x rate, 0 while the game is paused.
float Spin(float rate) { return IsPaused() ? 0.0f : GetGameTime() * rate; }

// A wrecked car as the drawing sees it: a hull zone at or below 0. Read only;
// the wreck test of the damage code also settles the zones.
bool IsWreckedForDrawing(const CarTemplate& car) { return car.hull.AnyZoneGone(); }

int LowestZoneLevel(const CarTemplate& car) { return GetDamageLevel(car.GetLowestZoneHealth(), car.hull.Maximum()); }

const EnnemyCar* AsEnemy(const CarTemplate& car) {
  return car.kind == kEntityEnnemyCar ? static_cast<const EnnemyCar*>(&car) : nullptr;
}

// The player's car has no burst gates: it counts as open.
bool GateOpen(const CarTemplate& car, int s) {
  const EnnemyCar* e = AsEnemy(car);
  return e == nullptr || !IsEnemyBurstGateClosed(e, s);
}

float DriverLevel(const CarTemplate& car) {
  const EnnemyCar* e = AsEnemy(car);
  return e ? GetEnemyDriverLevel(e) : 1.0f;
}

Passenger* SeatMember(const CarTemplate& car, int s) { return s >= 0 && s < 4 ? car.seat[s] : nullptr; }

float SeatHeading(const CarTemplate& car, int s) {
  const Passenger* m = SeatMember(car, s);
  return m ? m->GetHeading() : 0.0f;
}

int SeatWeapon(const CarTemplate& car, int s) {
  const Passenger* m = SeatMember(car, s);
  return m ? m->weapon : kNoWeapon;
}

bool IsPresent(const Passenger* m) { return m && m->active && m->character != kEmptySeatCharacter; }
bool IsAlive(const Passenger* m) { return m && !m->dead && m->health > 0.0f; }

Sprite Vec(float h) {
  Sprite v;
  AngleToVector(&v.x, &v.y, h);
  return v;
}

// The look of the boss parts of models 28, 32 and 68: first, second (with its
// blinking step) or third look.
TextureRecord* BossLook(int base, int lookVariant, bool blink) {
  switch (lookVariant) {
    case 0: return GetVehicleBankTexture(base);
    case 1: return GetVehicleBankTexture(base + (blink ? 2 : 1));
    case 2: return GetVehicleBankTexture(base + 3);
    default: return nullptr;
  }
}

// The turret index of a crew weapon on models 17-21, 26, 48 and 49 (-1: none).
int TurretIndex(int weapon, int model) {
  const bool m26 = model == 26;
  switch (weapon) {
    case 62: return m26 ? 4 : 0;
    case 63: return m26 ? 5 : 1;
    case 64: return m26 ? 6 : 2;
    case 65: return m26 ? 7 : 3;
    case 66: return m26 ? 10 : 8;
    default: return -1;
  }
}

// The turret index of a weapon on model 32's seats 1 and 3 (-1: none).
int Model32TurretIndex(int weapon) {
  switch (weapon) {
    case 62: return 4;
    case 63: return 5;
    case 64: return 6;
    case 65: return 7;
    case 66: return 10;
    default: return -1;
  }
}

// Model 98's seat-1 weapon look (818 + look; -1: none).
int Model98WeaponLook(int weapon) {
  switch (weapon) {
    case 2: return 4;
    case 4: return 0;
    case 5: return 1;
    case 6: return 2;
    case 7: return 5;
    case 65: return 3;
    default: return -1;
  }
}

// The seat offsets of the crew placement (offsets of seatNumber 0..3).
struct SeatOffsets {
  float o[4][2];
};
constexpr SeatOffsets kSeatsStandard{{{-0.015f, -0.0225f}, {0.015f, -0.0225f}, {-0.015f, 0.029f}, {0.015f, 0.029f}}};
constexpr SeatOffsets kSeatsRow40{{{-0.015f, 0.04f}, {0.015f, 0.04f}, {-0.015f, 0.04f}, {0.015f, 0.04f}}};
constexpr SeatOffsets kSeatsLong{{{-0.015f, -0.025f}, {0.015f, -0.025f}, {-0.015f, 0.09f}, {0.015f, 0.09f}}};
constexpr SeatOffsets kSeatsBike9{{{-0.015f, -0.029f}, {-0.015f, 0.029f}, {-0.015f, -0.029f}, {-0.015f, 0.029f}}};
constexpr SeatOffsets kSeatsBike11{{{-0.015f, -0.025f}, {-0.015f, 0.029f}, {0.015f, 0.029f}, {0.015f, 0.029f}}};
constexpr SeatOffsets kSeatsTurret{{{-0.015f, -0.025f}, {0.015f, -0.025f}, {0.0f, 0.08f}, {0.0f, 0.08f}}};
constexpr SeatOffsets kSeatsBoss{{{0.0f, 0.025f}, {0.0f, 0.025f}, {0.0f, 0.025f}, {0.0f, 0.025f}}};
constexpr SeatOffsets kSeats32{{{0.0f, -0.1f}, {0.04f, -0.215f}, {0.0f, -0.075f}, {-0.03f, 0.12f}}};
constexpr SeatOffsets kSeats43{{{0.015f, 0.04f}, {-0.015f, 0.04f}, {-0.015f, 0.04f}, {0.015f, 0.04f}}};
constexpr SeatOffsets kSeats71{{{-0.015f, 0.035f}, {0.015f, 0.03f}, {-0.018f, -0.13f}, {0.018f, -0.13f}}};
constexpr SeatOffsets kSeats73{{{0.007f, 0.0225f}, {-0.03f, 0.0225f}, {-0.015f, 0.029f}, {0.015f, 0.029f}}};
constexpr SeatOffsets kSeats74{{{-0.0175f, -0.0225f}, {0.015f, -0.0225f}, {-0.015f, 0.029f}, {0.015f, 0.029f}}};
constexpr SeatOffsets kSeatsWide{{{-0.025f, -0.035f}, {0.025f, -0.035f}, {-0.025f, 0.045f}, {0.025f, 0.045f}}};
constexpr SeatOffsets kSeats93{{{-0.018f, -0.13f}, {0.018f, -0.13f}, {-0.015f, 0.09f}, {0.015f, 0.09f}}};
constexpr SeatOffsets kSeats108{{{0.019f, 0.018f}, {-0.019f, 0.02f}, {-0.015f, 0.029f}, {0.015f, 0.029f}}};

// The offset table of a model; null for the models placed otherwise.
const SeatOffsets* SeatTable(int m) {
  switch (m) {
    case 5: case 6: case 23: case 36: case 42: case 58: case 60: case 61: return &kSeatsRow40;
    case 7: case 8: case 39: case 51: case 56: return &kSeatsLong;
    case 9: case 10: return &kSeatsBike9;
    case 11: case 12: return &kSeatsBike11;
    case 17: case 18: case 19: case 20: case 21: case 26: case 48: case 49: case 62: return &kSeatsTurret;
    case 27: case 30: case 31: case 100: case 101: case 102: case 106: case 107: return &kSeatsBoss;
    case 29: return &kSeatsRow40;
    case 32: return &kSeats32;
    case 43: return &kSeats43;
    case 71: return &kSeats71;
    case 73: return &kSeats73;
    case 74: return &kSeats74;
    case 90: case 91: case 95: case 96: case 97: return &kSeatsWide;
    case 93: return &kSeats93;
    case 108: return &kSeats108;
    default: break;
  }
  if (Between(m, 0, 4) || Between(m, 13, 16) || m == 22 || m == 24 || m == 25 || m == 34 || m == 35 || m == 37 ||
      m == 38 || m == 40 || m == 41 || Between(m, 44, 47) || m == 50 || Between(m, 52, 55) || m == 57 || m == 59 ||
      m == 63 || Between(m, 65, 67) || m == 70 || m == 72 || Between(m, 75, 79) || Between(m, 85, 89) || m == 104 ||
      m == 105)
    return &kSeatsStandard;
  return nullptr;
}

}  // namespace

void DrawCarSprite(const CarDrawCall& call) { Emit(call); }

// ---------------------------------------------------------------------------
void CarTemplate::DrawCar() {
  UpdateDamageLook(IsPlayerCar() ? GetStageNumber() < 5 : true);
  const int m = model;
  const float x = widget.x, y = widget.y;
  const float scroll = GetRoadScroll();
  const bool paused = IsPaused();
  TextureRecord* bodyMask = looks.hitSurface ? looks.hitSurface->texture : nullptr;
  const bool wrecked = IsWreckedForDrawing(*this);

  // Mount sprites.
  if (Between(m, 0, 4) || Between(m, 52, 55) || Between(m, 76, 84)) {
    const float t20 = Spin(20.0f);
    for (int i = 0; i < 8; ++i) {
      const int type = mounts.mountType[i];
      if (type != 2 && type != 4) continue;
      const bool even = (i & 1) == 0;
      const float dx = even ? -kMountOffset[i / 2][0] : kMountOffset[i / 2][0];
      const float dy = kMountOffset[i / 2][1];
      if (type == 2) {
        const float r = mounts.mountHealth[i] <= 0.0f ? 0.0f : (even ? -t20 : t20);
        Plain(Fresh(GetSpinningMountTexture(), x + dx, y + dy, r));
        continue;
      }
      TextureRecord* part = GetFlyingPartTexture();
      if (mounts.mountHealth[i] <= 0.0f) {
        // Shed once: the first frame it is found gone it flies off in one piece
        // with a burst of sparks over its box.
        if (mounts.mountHealth[i] > kShedMarker) {
          mounts.mountHealth[i] = kShedMarker;
          SpawnCarPartDebris(part, x + dx, y + dy - scroll);
          for (int k = 0; k < 8; ++k)
            SpawnSparks(x + dx + (Random01() - 0.5f) * Width(part), y + dy + (Random01() - 0.5f) * Height(part) - scroll);
        }
        continue;
      }
      // A car without hull health reads as an unhurt mount (no division by 0).
      const float fraction = hull.Maximum() > 0.0f ? mounts.mountHealth[i] / hull.Maximum() : 1.0f;
      const float k = std::fabs(1.0f - fraction) * kMountPartFlyChance + kMountPartFlySpeed;
      Sprite s = Fresh(part, x + dx, y + dy, static_cast<float>(i) * kQuarterPi + k);
      if (!paused) {
        const float shake = std::clamp(k, 0.0f, 1.0f) * 0.01f;
        s.x += (Random01() - 0.5f) * shake;
        s.y += (Random01() - 0.5f) * shake;
      }
      Plain(s);
    }
  }
  if (m == 100) {
    const EnnemyCar* e = AsEnemy(*this);
    const float second = e ? GetEnemyDriverSecondLevel(e) : 0.0f;
    Plain(Fresh(GetVehicleBankTexture(pos::kModel100Core), x, y + Height(widget.texture) * second * 0.5f, 0.0f));
  }
  if (CarModelTraitsOf(m).bladeMounts) {
    const EnnemyCar* e = AsEnemy(*this);
    const float t20 = (m == 102 && wrecked) ? 0.0f : Spin(20.0f);
    for (int j = 0; j < 8; ++j) {
      const float extent = e ? GetEnemyDriverDiscExtent(e, j / 2) : 0.0f;
      if (!(extent >= 0.5f)) continue;
      const bool even = (j & 1) == 0;
      const float dx = Width(widget.texture) * extent * 0.475f;
      Plain(Fresh(GetSpinningMountTexture(), even ? x - dx : x + dx, y + kMountOffset[j / 2][1], even ? -t20 : t20));
    }
  }

  // Model parts, then the body unless the part is all there is.
  switch (m) {
    case 9: case 10: case 11: case 12: {
      if (m <= 10 && !paused && GetScreenState() != 11 && (GameRand() & 1))
        SpawnBulletType15(x, y - scroll + 0.19f, 0.0f, 0.0f, 0.0f, side, this);
      const Passenger* driver = seat[0];
      const bool wheels = m >= 11 || (driver && driver->character == 35);
      if (wheels) {
        TextureRecord* wheel = GetVehicleBankTexture(m >= 11 ? pos::kWheel11 : pos::kWheel9);
        const float t10 = Spin(10.0f);
        Plain(Fresh(wheel, x - 0.025f, y, -t10));
        Plain(Fresh(wheel, x + 0.025f, y, t10));
      }
      break;
    }
    case 27:
      Plain(Fresh(GetModel91PartTexture(), x, y, GetGameTime() * 20.0f));
      break;
    case 30:
      SetHeading(GetGameTime() * 20.0f);
      break;
    case 31:
      WithMask(Fresh(GetVehicleBankTexture(pos::kModel31Body), x, y, 0.0f), CarDrawKind::kDust, bodyMask);
      return;
    case 34:
      WithMask(widget, CarDrawKind::kMasked, bodyMask);
      return;
    case 61: {
      const float t20 = Spin(20.0f);
      Plain(Fresh(GetSpinningMountTexture(), x - 0.04f, y - 0.15f, -t20));
      Plain(Fresh(GetSpinningMountTexture(), x + 0.04f, y - 0.15f, t20));
      break;
    }
    case 64: {
      const float dt = GetFrameTime();
      if (looks.drawOn) {
        looks.drawTimer += dt * 12.0f;
        if (looks.drawTimer >= 4.0f) looks.drawOn = 0;
      } else {
        looks.drawTimer = 0.0f;
        looks.drawLevel = Lerp(looks.drawLevel, 0.0f, dt * 4.0f);
      }
      const int frame = paused ? 0 : (static_cast<int>(looks.drawTimer) & 3);
      if (frame == 3 && looks.drawCount != 3) PlaySound(kDrawFrameSound, this);
      looks.drawCount = frame;
      Sprite s = Fresh(GetCarTopTexture(frame), x, y + kMountDrawOffset, looks.drawLevel);
      s.pivotX = 0.0f;
      s.pivotY = -0.5f;
      Plain(s);
      break;
    }
    case 73:
      Plain(Fresh(GetSpinningMountTexture(), x + 0.04f, y + 0.01f, Spin(20.0f)));
      break;
    case 91:
      Plain(Fresh(GetModel91PartTexture(), x, y + 0.08f, wrecked ? 0.0f : Spin(20.0f)));
      break;
    case 103:
      if (!paused && GetScreenState() != 11) {
        const float h = GetHealthFraction();
        auto shot = [&](float dx, float dy) {
          if (GameRand() & 1) SpawnBulletType15(x + dx, y - scroll + dy, 0.0f, 0.0f, 0.0f, side, this);
        };
        shot(0.0f, 0.35f);
        if (h < 0.75f && h >= 0.5f) {
          if (GameRand() & 1) shot((GameRand() & 1) ? 0.025f : -0.025f, 0.345f);
        } else if (h < 0.5f) {
          shot(-0.025f, 0.345f);
          shot(0.025f, 0.345f);
        }
      }
      break;
    case 108: {
      const float lowest = GetLowestZoneHealth();
      hull.SetAllZones(lowest);
      const int level = GetDamageLevel(lowest, hull.Maximum());
      WithMask(Fresh(GetHullTexture(4 * 108 + level), x, y, 0.0f), CarDrawKind::kDust, bodyMask);
      return;
    }
    default:
      break;
  }

  // The body, masked by its hit surface, then the hanging debris.
  WithMask(widget, CarDrawKind::kDust, bodyMask);
  for (const Debris& d : looks.debris) {
    if (d.part < 0) continue;
    Plain(Fresh(GetFxTexture29(std::clamp(static_cast<int>(d.part), 0, 8)), x + d.x, y + d.y, d.angle));
  }
}

// ---------------------------------------------------------------------------
void CarTemplate::DrawCrew(int which) {
  const int m = model;
  if (m == 107) return;
  const float x = widget.x, y = widget.y;
  if (CarModelTraitsOf(m).bossPhases || m == 94 || m == 99) {
    for (Passenger* member : seat)
      if (member) {
        member->widget.x = x;
        member->widget.y = y;
      }
    return;
  }
  if (which < -1 || which > 3) return;
  const int first = which < 0 ? 0 : which, last = which < 0 ? 3 : which;
  const bool wrecked = IsWreckedForDrawing(*this);

  // Placement.
  PoseSeatMember(seat[0]);
  const SeatOffsets* table = SeatTable(m);
  for (int i = first; i <= last; ++i) {
    Passenger* member = seat[i];
    if (!IsPresent(member)) continue;
    const int s = member->seatNumber & 3;
    float px = x, py = y;
    if (m == 28 || m == 33 || m == 68 || m == 69 || m == 94 || m == kEscortCarModel || m == 99) {
    } else if (m == 64) {
      py = y - 0.0225f;
    } else if (m == 103) {
      py = (s & 1) == 0 ? y + 0.175f : y - 0.175f;
    } else if (m == 62 && s == 2) {
      Sprite v = Vec(member->GetHeading());
      px = x - 0.02f * v.x;
      py = y + 0.08f - 0.035f * v.y;
    } else if (table) {
      px = x + table->o[s][0];
      py = y + table->o[s][1];
    }
    member->widget.x = px;
    member->widget.y = py;
  }

  const CarDrawKind maskKind = m == 34 ? CarDrawKind::kMasked : CarDrawKind::kDust;
  auto drawMasked = [&](const Passenger& member, const Sprite& s) {
    WithMask(s, maskKind, member.woundSurface ? member.woundSurface->texture : nullptr);
  };
  auto isTurret66 = [&](int i, const Passenger& member) {
    return IsTurretSeat(i) && (member.weapon == kSideGuns || builtInWeapon == kSideGuns);
  };

  for (int i = first; i <= last; ++i) {
    Passenger* member = seat[i];
    if (!IsPresent(member)) continue;
    Passenger& own = crew[i];
    const bool turret66 = isTurret66(i, *member);

    // The seat.
    Sprite seatSprite;
    if (turret66) {
      member->widget.x += sideFlag ? 0.028f : -0.028f;
      if (sideFlag) member->widget.y -= 0.008f;
    }
    seatSprite.x = member->widget.x;
    seatSprite.y = member->widget.y;
    for (int c = 0; c < 4; ++c) seatSprite.colour[c] = member->widget.colour[c];
    seatSprite.chromaU = member->widget.chromaU;
    seatSprite.chromaV = member->widget.chromaV;
    seatSprite.texture = GetCharacterSprite(15, own.character, &own);
    if (member->stateBytes[0]) {
      seatSprite.texture = GetCharacterSprite(30, own.character, &own);
      const bool mirrored = member->aimAngles[1] >= 0.0f;
      if (mirrored) seatSprite.flags |= kSpriteMirrored;
      seatSprite.pivotX = member->widget.pivotX;
      seatSprite.pivotY = member->widget.pivotY;
      seatSprite.rotation = mirrored ? kQuarterPi : -kQuarterPi;
    }
    if (IsPassiveRearSeat(i)) {
      seatSprite.rotation = kPi;
      seatSprite.pivotY += 1.1f * member->widget.pivotY;
    }
    if (turret66) seatSprite.rotation += sideFlag ? -kHalfPi : kHalfPi;
    const bool inOwnSeat = (member->seatNumber & 3) == i;
    if ((inOwnSeat || member->dead) && m != kEscortCarModel && (m != 71 || i <= 1)) drawMasked(*member, seatSprite);

    // The member.
    const bool alive = !member->dead && member->health > 0.0f;
    if (alive && !wrecked) {
      if (IsPassiveRearSeat(i) && !member->holdSpare && member->weapon == kNoWeapon) member->SetHeading(kPi);
      if (turret66) member->SetHeading(sideFlag ? -kHalfPi : kHalfPi);
      if (m != kEscortCarModel) {
        if (member->stateBytes[0]) {
          Sprite copy = member->widget;
          copy.x += member->aimAngles[1];
          drawMasked(*member, copy);
          member->stateBytes[0] = 0;
        } else if (!(i == 0 && (member->seatNumber & 3) != 0)) {
          drawMasked(*member, member->widget);
        } else {
          // The driver sitting in another seat.
          const int s = member->seatNumber & 3;
          if (s == 1 && Between(m, 9, 12)) {
            member->widget.texture = GetCharacterSprite(48, member->character, member);
            member->widget.x -= 0.004f;
            member->widget.y -= 0.025f;
          } else if (s == 1) {
            Sprite copy = member->widget;
            copy.texture = GetCharacterSprite(30, own.character, &own);
            copy.flags &= static_cast<uint8_t>(~kSpriteMirrored);
            copy.rotation = 1.0f - kQuarterPi;
            copy.x -= 0.007f;
            copy.y += 0.002f;
            drawMasked(*member, copy);
            member->widget.x -= 0.02f;
            member->SetHeading(-0.5f);
          } else if (s == 2 && m != 11 && m != 12) {
            member->widget.x -= 0.004f;
            member->widget.y -= 0.025f;
          } else {
            member->SetHeading(-0.6f);
            member->widget.x -= 0.004f;
            member->widget.y -= 0.032f;
          }
          drawMasked(*member, member->widget);
        }
      }
    } else {
      if (IsPassiveRearSeat(i)) member->SetHeading(kPi);
      if (member->gibbed) {
        TextureRecord* remains = member->remains && CharacterHasPose(own.character, 46)
                                     ? GetCharacterSprite(46, own.character, &own)
                                     : nullptr;
        member->widget.texture = remains ? remains : GetCrewBlankTexture();
      } else {
        member->widget.texture = GetCharacterSprite(10, own.character, &own);
      }
      if (turret66) member->SetHeading(sideFlag ? -kHalfPi : kHalfPi);
      if (m != kEscortCarModel) drawMasked(*member, member->widget);
    }
    if (turret66) member->SetHeading(sideFlag ? 0.0f : -kPi);
  }
}

// ---------------------------------------------------------------------------
void CarTemplate::DrawOverlays() {
  DrawSpecialWeapons();
  const int m = model;
  const float x = widget.x, y = widget.y;
  const float gameTime = GetGameTime();
  TextureRecord* bodyMask = looks.hitSurface ? looks.hitSurface->texture : nullptr;
  const bool wrecked = IsWreckedForDrawing(*this);
  auto overlay = [&]() {
    if (looks.overlaySurface) WithMask(Fresh(looks.overlaySurface->texture, x, y, 0.0f), CarDrawKind::kDust, bodyMask);
  };
  auto spinWhileAlive = [&](const Passenger* member) {
    return IsPresent(member) && !member->dead ? Spin(16.0f) : 0.0f;
  };

  if (Between(m, 0, 4) || Between(m, 52, 55) || Between(m, 76, 79)) {
    overlay();
  } else if (CarModelTraitsOf(m).turretSeat && m != 62) {
    Passenger* gunner = seat[2];
    const int weapon = m == 17 ? builtInWeapon : SeatWeapon(*this, 2);
    int index = TurretIndex(weapon, m);
    const bool gunnerAlive = gunner && gunner->health > 0.0f;
    if (weapon == kSideGuns) {
      const bool odd = m == 17 ? IsMouseButtonDown(0) && gunnerAlive && (static_cast<int>(gameTime * 12.0f) & 1)
                               : gunnerAlive && (static_cast<int>(gameTime * 16.0f) & 1);
      if (odd) ++index;
      if (m == 17 && gunner) gunner->SetHeading(sideFlag ? 0.0f : -kPi);
    }
    if (index >= 0) {
      TextureRecord* turret = GetTurretTexture(index, this);
      const float heading = SeatHeading(*this, 2);
      if (weapon == kTurretBlade) {
        Sprite v = Vec(heading);
        Plain(Fresh(GetSpinningMountTexture(), x + Width(turret) * v.x * 0.4f,
                    y + Height(turret) * v.y * 0.39f + 0.0825f, spinWhileAlive(gunner)));
      }
      Sprite s = Fresh(turret, x, y, heading);
      s.pivotY = 0.5f;
      s.chromaU = widget.chromaU;
      Plain(s);
    }
    DrawCrew(2);
  } else if (m == 28 || m == 68) {
    const bool blink = (static_cast<int>(gameTime * 16.0f) & 1) &&
                       (m == 28 ? GateOpen(*this, 1) : IsMouseButtonDown(0));
    Sprite s = Fresh(BossLook(m == 28 ? pos::kBossLooks28 : pos::kBossLooks68, lookVariant, blink), x, y,
                     SeatHeading(*this, 1));
    s.pivotY = 0.1f;
    if (s.texture) Plain(s);
  } else if (m == 30) {
    Plain(Fresh(GetVehicleBankTexture(pos::kModel30Detail), x, y, 0.0f));
    Plain(Fresh(GetVehicleBankTexture(pos::kModel30Head), x, y, SeatHeading(*this, 1)));
    if (!GateOpen(*this, 1)) Plain(Fresh(GetVehicleBankTexture(pos::kModel30Shield), x, y, 0.0f));
  } else if (m == 31) {
    if (wrecked) {
      Plain(Fresh(GetVehicleBankTexture(pos::kModel31Head), x, y, 0.0f));
      Plain(Fresh(GetVehicleBankTexture(pos::kModel31Wreck), x, y, 0.0f));
    } else {
      const int head = IsCurrentEnemyDriverFlagged() ? pos::kModel31HeadFlagged : pos::kModel31Head;
      const float face = FastAtan2(y - PlayerCarObject.widget.y, x - PlayerCarObject.widget.x);
      looks.drawScale = (looks.drawScale + 0.9f + 0.1f * Random01()) * 0.5f;
      CarDrawCall c;
      c.sprite = Fresh(GetVehicleBankTexture(head), x, y, face);
      c.kind = CarDrawKind::kScaled;
      c.scale = looks.drawScale;
      Emit(c);
      const int count = HitSpotList::Count();
      const HitSpot* spots = HitSpotList::GetItems();
      for (int k = 0; k < count; ++k) Plain(Fresh(GetFxTexture20(k & 3), x + spots[k].x, y + spots[k].y, 0.0f));
      WithMask(Fresh(GetHullTexture(4 * 31 + LowestZoneLevel(*this)), x, y, 0.0f), CarDrawKind::kDust, bodyMask);
    }
  } else if (m == 32) {
    for (int s = 1; s <= 3; ++s) {
      Passenger* member = seat[s];
      if (s == 2) {
        const bool blink = (static_cast<int>(gameTime * 16.0f) & 1) && GateOpen(*this, 2);
        Sprite b = Fresh(BossLook(pos::kBossLooks28, lookVariant, blink), x, y - 0.07f, SeatHeading(*this, 2));
        b.pivotY = 0.1f;
        if (b.texture) Plain(b);
        continue;
      }
      if (member == nullptr) continue;
      member->widget.pivotY = 0.0f;
      const int index = Model32TurretIndex(member->weapon);
      if (index >= 0) {
        Sprite t = Fresh(GetTurretTexture(index, this), s == 1 ? x + 0.04f : x - 0.03f, s == 1 ? y - 0.29f : y + 0.045f,
                         member->GetHeading());
        t.pivotY = 0.5f;
        t.chromaU = widget.chromaU;
        t.chromaV = widget.chromaV;
        Plain(t);
      }
      DrawCrew(s);
    }
  } else if (m == 34) {
    const EnnemyCar* current = GetCurrentEnemyCar();
    const int sub = current ? GetEnemyDriverSubState(current) : 0;
    if (Between(sub, 1, 4) || sub == 8) {
      Plain(Fresh(GetVehicleBankTexture(pos::kModel34Frame), x, y, 0.0f));
      for (int s = 1; s <= 3; ++s) {
        const Passenger* member = seat[s];
        if (member && member->health > 0.0f)
          Plain(Fresh(GetVehicleBankTexture(pos::kModel34Sign), member->widget.x, member->widget.y, member->GetHeading()));
      }
    }
  } else if (m == 62) {
    Plain(Fresh(GetTurretTexture(12, this), x, y, SeatHeading(*this, 2)));
    DrawCrew(2);
  } else if (m == 74) {
    if (specialActive) Plain(Fresh(GetVehicleBankTexture(pos::kModel74Special), x, y, 0.0f));
  } else if (CarModelTraitsOf(m).bossPhases) {
    overlay();
    const float heading = SeatHeading(*this, 1);
    if (bossPhase == 5) {
      Sprite v = Vec(heading);
      const Passenger* gunner = seat[1];
      Plain(Fresh(GetSpinningMountTexture(), x + 0.08f * v.x, y + 0.128f * v.y,
                  IsPresent(gunner) && IsAlive(gunner) ? Spin(16.0f) : 0.0f));
    }
    Sprite s = Fresh(GetPhaseLook(bossPhase, this), x, y + kCarDrawOffsetY, heading);
    s.chromaU = widget.chromaU;
    Plain(s);
  } else if (m == kEscortCarModel) {
    const float h = GetHealthFraction();
    const int level = h > 0.75f ? 0 : h > 0.5f ? 1 : h > 0.25f ? 2 : 3;
    const float heading = SeatHeading(*this, 1);
    Plain(Fresh(GetVehicleBankTexture(pos::kModel98Damage + level), x, y, heading));
    const int weapon = SeatWeapon(*this, 1);
    const int look = Model98WeaponLook(weapon);
    if (look >= 0) {
      TextureRecord* t = GetVehicleBankTexture(pos::kModel98WeaponLooks + look);
      if (weapon == kTurretBlade) {
        Sprite v = Vec(heading);
        Plain(Fresh(GetSpinningMountTexture(), x + 0.225f * Width(t) * v.x, y + 0.225f * Height(t) * v.y, Spin(16.0f)));
      }
      Plain(Fresh(t, x, y, heading));
    }
  } else if (m == 106) {
    Plain(Fresh(GetVehicleBankTexture(pos::kModel106Part), x, y, SeatHeading(*this, 1)));
  }

  if (boost) {
    const float w = Width(widget.texture), h = Height(widget.texture);
    const float ey = y + h * 0.45f - GetRoadScroll();
    SpawnRearExhaust(this, x - w * 0.325f, ey);
    SpawnRearExhaust(this, x + w * 0.325f, ey);
  }
}

// ---------------------------------------------------------------------------
void CarTemplate::DrawSpecialWeapons() {
  const bool wrecked = IsWreckedForDrawing(*this);
  const bool paused = IsPaused();
  const float gameTime = GetGameTime();
  for (int s = 0; s < 4; ++s) {
    Passenger* member = seat[s];
    if (!IsPresent(member) || member->weapon < 53 || member->weapon > 60) continue;
    const int weapon = member->weapon;
    if (member->dead || member->health <= 0.0f || wrecked) {
      if (weapon == 57) StopOwnedSound(kSpinningBladeLoop, this);
      continue;
    }
    if (s == 0 && !IsConvoyCar()) continue;
    if (IsTurretSeat(s)) continue;

    // Props are copies of the member's sprite (position, heading, colours).
    const float mx = member->widget.x, my = member->widget.y, heading = member->GetHeading();
    Sprite fwd = Vec(heading);
    fwd.y *= 1.6f;
    auto prop = [&](int index, float px, float py, float rotation) {
      Sprite p = member->widget;
      p.texture = GetCrewPropTexture(index);
      p.x = px;
      p.y = py;
      p.rotation = rotation;
      return p;
    };
    switch (weapon) {
      case 53:
        Plain(prop(1, mx + kSpecialWeaponMuzzleOffset * fwd.x, my + kSpecialWeaponMuzzleOffset * fwd.y,
                   paused ? 0.0f : kProjectileSpinRate * gameTime));
        Plain(prop(0, mx, my, heading));
        break;
      case 54: case 55: case 56:
        Plain(prop(2 + (weapon - 54), mx, my, heading));
        break;
      case 57: {
        Plain(prop(5, mx, my, heading));
        float spin = 0.0f;
        if (!paused) {
          PlayOwnedSound(kSpinningBladeLoop, this, true, 1.0f, 1.0f);
          const int speedSteps = (member->upgradeLevel >> 8) & 0xFF;
          spin = kSwayFrequency * gameTime * (1.0f + 0.05f * static_cast<float>(speedSteps));
        }
        Plain(prop(6, mx, my, spin));
        break;
      }
      case 58: {
        const float reach = kWeapon58ReachX + std::fabs(member->aimAngles[1]);
        const float ex = mx + reach * fwd.x, ey = my + reach * fwd.y;
        TextureRecord* handle = GetCrewPropTexture(7);
        TextureRecord* tip = GetCrewPropTexture(8);
        const float sign = fwd.x >= 0.0f ? 1.0f : -1.0f;
        const float from = mx + sign * Width(handle) * 0.25f;
        const float to = ex - sign * Width(tip) * 0.5f;
        const float gap = to - from;
        if (gap != 0.0f) {
          CarDrawCall c;
          c.sprite = prop(9, (from + to) * 0.5f, (my + ey) * 0.5f, heading);
          c.kind = CarDrawKind::kSized;
          c.width = std::fabs(gap);
          c.height = Height(GetCrewPropTexture(9));
          Emit(c);
        }
        Plain(prop(7, mx, my, heading));
        Plain(prop(8, ex, ey, heading));
        break;
      }
      case 59:
        Plain(prop(10, mx + member->aimAngles[1], my, heading));
        break;
      case 60: {
        Plain(prop(12, mx, my, heading));
        if (widget.y >= -0.5f && widget.y <= 1.5f) {
          const float half = Width(GetCrewPropTexture(12)) * 0.5f;
          const float tipX = mx + member->extra[0], tipY = my + member->extra[1];
          for (int k = 0; k < kWeapon60TrailCount; ++k) {
            const float f = static_cast<float>(k) / kWeapon60TrailCount;
            Sprite v = Vec(heading + std::sin(f * kPi + gameTime) * f);
            const float sx = mx + half * v.x, sy = my + half * v.y * 1.6f;
            Plain(prop(14, Lerp(sx, tipX, f), Lerp(sy, tipY, f), heading));
          }
          Plain(prop(13, tipX, tipY, member->extra[2]));
        }
        break;
      }
      default:
        break;
    }
  }
}

// ---------------------------------------------------------------------------
void CarTemplate::DrawTopLayer() {
  const int m = model;
  const float x = widget.x, y = widget.y;
  TextureRecord* bodyMask = looks.hitSurface ? looks.hitSurface->texture : nullptr;
  const bool wrecked = IsWreckedForDrawing(*this);
  // Armour step 0..4; a car without armour shows its plates fully worn.
  const float armourFraction = hull.MaxArmour() > 0.0f ? hull.Armour() / hull.MaxArmour() : 0.0f;
  const int a = std::clamp(static_cast<int>((1.0f - armourFraction) * 4.0f), 0, 4);
  auto masked = [&](TextureRecord* t, float py) { WithMask(Fresh(t, x, py, 0.0f), CarDrawKind::kDust, bodyMask); };

  if (Between(m, 13, 16)) {
    int row = m - 13;
    if (IsDriverCharacter34()) row = 9;
    if (IsDriverCharacter35()) row = 10;
    masked(GetCarPartTexture(a + 5 * row), y);
  } else if (CarModelTraitsOf(m).roofOverCrew) {
    masked(GetVehicleBankTexture(m == 25 ? pos::kTop25 : m == 38 ? pos::kTop38 : pos::kTop70), y);
  } else if (m == 29) {
    masked(GetVehicleBankTexture(pos::kTop29), y);
  } else if (m == 47 || m == 50 || m == 63) {
    masked(GetCarPartTexture(a + (m == 47 ? 20 : m == 50 ? 25 : 35)), y);
  } else if (m == 58) {
    masked(GetCarPartTexture(a + 30), y + kTopLayerPartOffset);
  } else if (m == 105) {
    masked(GetCarPartTexture(a + 40), y + kTopLayerPartOffset2);
  } else if (CarModelTraitsOf(m).bladeMounts) {
    const float heading = SeatHeading(*this, 1);
    const Sprite h = Vec(heading);
    const float level = DriverLevel(*this);
    const float spread = m == 100 ? 0.4f : 0.6f;
    const float sx = m == 100 ? 0.0625f : 0.15f, sy = m == 100 ? 0.1f : 0.25f;
    const float reach = m == 100 ? level : std::max(level, 0.5f);
    int look;
    if (m == 100) {
      const int w = SeatWeapon(*this, 2);
      look = w == 4 ? 2 : w == 36 ? 5 : 3;
    } else {
      const int step = static_cast<int>(GetGameTime() * 12.0f);
      look = SeatWeapon(*this, 2) == kTurretBlade ? ((step & 1) == 0 ? 1 : 0) : ((step & 1) ? 3 : 4);
    }
    for (int k = 0; k < 2; ++k) {
      const float angle = heading + (k == 0 ? -spread : spread);
      const Sprite arm = Vec(angle);
      Plain(Fresh(GetVehicleBankTexture(pos::kArmLooks + look), x + sx * (arm.x - (1.0f - reach) * h.x),
                  y + sy * (arm.y - (1.0f - reach) * h.y), angle));
    }
    if (m == 100) {
      const int level3 = LowestZoneLevel(*this);
      Plain(Fresh(GetCarBodyPartTexture(level3), x, y, 0.0f));
      Plain(Fresh(GetVehicleBankTexture(wrecked ? pos::kModel100WreckTop : pos::kModel100Tops + level3), x, y, 0.0f));
    }
  } else if (m == 101) {
    Plain(Fresh(GetVehicleBankTexture(pos::kModel101Tops + (wrecked ? 4 : LowestZoneLevel(*this))), x, y, 0.0f));
  } else if (m == 103) {
    for (int s = 1; s <= 2; ++s) {
      const Passenger* member = seat[s];
      if (member == nullptr) continue;
      Sprite copy = member->widget;
      copy.flags |= kSpriteCentred;
      copy.texture = GetVehicleBankTexture(s == 1 ? pos::kModel103Seat1 : pos::kModel103Seat2);
      Plain(copy);
    }
  } else if (m == 107) {
    const EnnemyCar* e = AsEnemy(*this);
    const float clock = e ? GetEnemyDriverClock(e) : 0.0f;
    if (!dead && clock >= 3.5f && clock <= 3.75f) {
      Sprite s = Fresh(GetVehicleBankTexture(pos::kModel107Flash), x, y, 0.0f);
      s.colour[3] = std::fabs(std::sin((clock - 3.5f) * 8.0f * kPi));
      WithMask(s, CarDrawKind::kMasked, bodyMask);
    }
  }
}
