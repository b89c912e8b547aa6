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

// Bank positions of the single looks, named after the car that shows them.
namespace pos {
constexpr int kWheel11 = 557;
constexpr int kWheel9 = 558;
constexpr int kTop25 = 559;
constexpr int kBrainGroupieBody = 570;
constexpr int kBrainGroupieHead = 571;
constexpr int kBrainGroupieHeadFlagged = 572;
constexpr int kBrainGroupieWreck = 573;
constexpr int kTankGroupiesLooks = 578;  // look 0, look 1, its blinking step, look 2
constexpr int kTankLooks = 582;
constexpr int kSpaceGroupieHead = 586;
constexpr int kSpaceGroupieDetail = 587;
constexpr int kSpaceGroupieShield = 588;
constexpr int kIronCoffinFrame = 749;
constexpr int kMysteryVanTop = 808;
constexpr int kFlowerBusTop = 809;
constexpr int kEscortCarDamage = 814;
constexpr int kEscortCarWeaponLooks = 818;
constexpr int kShieldCarSpecial = 824;
constexpr int kIronCoffinSign = 825;
constexpr int kRoadTrainTop = 826;
constexpr int kPhredFelchTops = 831;
constexpr int kPhredFelchWreckTop = 835;
constexpr int kArmLooks = 836;
constexpr int kPhredFelchCore = 842;
constexpr int kPrizePigTops = 843;
constexpr int kV666Seat1 = 852;
constexpr int kV666Seat2 = 853;
constexpr int kBigMamaPart = 905;
constexpr int kWormyFlash = 907;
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

const EnemyCarRecord* AsEnemy(const CarTemplate& car) {
  return car.kind == kEntityEnnemyCar ? static_cast<const EnemyCarRecord*>(&car) : nullptr;
}

// The player's car has no burst gates: it counts as open.
bool GateOpen(const CarTemplate& car, int s) {
  const EnemyCarRecord* e = AsEnemy(car);
  return e == nullptr || !IsEnemyBurstGateClosed(e, s);
}

float DriverLevel(const CarTemplate& car) {
  const EnemyCarRecord* e = AsEnemy(car);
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

// The look of the boss parts of the tank groupies, the landcruiser groupies and
// the tank: first, second (with its blinking step) or third look.
TextureRecord* BossLook(int base, int lookVariant, bool blink) {
  switch (lookVariant) {
    case 0: return GetVehicleBankTexture(base);
    case 1: return GetVehicleBankTexture(base + (blink ? 2 : 1));
    case 2: return GetVehicleBankTexture(base + 3);
    default: return nullptr;
  }
}

// Model 26 keeps its turret looks at other indexes than the other turret cars.
constexpr int kAltTurretLooksModel = 26;

// The turret index of a crew weapon on the turret-seat cars (-1: none).
int TurretIndex(int weapon, int model) {
  const bool alt = model == kAltTurretLooksModel;
  switch (weapon) {
    case 62: return alt ? 4 : 0;
    case 63: return alt ? 5 : 1;
    case 64: return alt ? 6 : 2;
    case kTurretBlade: return alt ? 7 : 3;
    case kSideGuns: return alt ? 10 : 8;
    default: return -1;
  }
}

// The turret index of a weapon on the landcruiser groupies' seats 1 and 3 (-1: none).
int LandcruiserTurretIndex(int weapon) {
  switch (weapon) {
    case 62: return 4;
    case 63: return 5;
    case 64: return 6;
    case kTurretBlade: return 7;
    case kSideGuns: return 10;
    default: return -1;
  }
}

// The escort car's seat-1 weapon look (an offset from its first weapon look; -1: none).
int EscortCarWeaponLook(int weapon) {
  switch (weapon) {
    case 2: return 4;
    case 4: return 0;
    case 5: return 1;
    case 6: return 2;
    case 7: return 5;
    case kTurretBlade: return 3;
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
constexpr SeatOffsets kSeatsLandcruiserGroupies{{{0.0f, -0.1f}, {0.04f, -0.215f}, {0.0f, -0.075f}, {-0.03f, 0.12f}}};
constexpr SeatOffsets kSeatsMaxMel{{{0.015f, 0.04f}, {-0.015f, 0.04f}, {-0.015f, 0.04f}, {0.015f, 0.04f}}};
constexpr SeatOffsets kSeatsWarRig{{{-0.015f, 0.035f}, {0.015f, 0.03f}, {-0.018f, -0.13f}, {0.018f, -0.13f}}};
constexpr SeatOffsets kSeatsLogTruck{{{0.007f, 0.0225f}, {-0.03f, 0.0225f}, {-0.015f, 0.029f}, {0.015f, 0.029f}}};
constexpr SeatOffsets kSeatsShieldCar{{{-0.0175f, -0.0225f}, {0.015f, -0.0225f}, {-0.015f, 0.029f}, {0.015f, 0.029f}}};
constexpr SeatOffsets kSeatsWide{{{-0.025f, -0.035f}, {0.025f, -0.035f}, {-0.025f, 0.045f}, {0.025f, 0.045f}}};
constexpr SeatOffsets kSeats93{{{-0.018f, -0.13f}, {0.018f, -0.13f}, {-0.015f, 0.09f}, {0.015f, 0.09f}}};
constexpr SeatOffsets kSeatsSleazyRiders{{{0.019f, 0.018f}, {-0.019f, 0.02f}, {-0.015f, 0.029f}, {0.015f, 0.029f}}};

// The seat offsets of each model, by model number; null for the models whose
// crew is placed otherwise (on the car's centre or by a rule of its own).
constexpr const SeatOffsets* kSeatTables[kCarModelCount] = {
    /*   0 */ &kSeatsStandard,  // kFamilySedanModel
    /*   1 */ &kSeatsStandard,
    /*   2 */ &kSeatsStandard,
    /*   3 */ &kSeatsStandard,
    /*   4 */ &kSeatsStandard,
    /*   5 */ &kSeatsRow40,
    /*   6 */ &kSeatsRow40,  // kMuscleCarModel
    /*   7 */ &kSeatsLong,
    /*   8 */ &kSeatsLong,  // kArmoredTruckModel
    /*   9 */ &kSeatsBike9,
    /*  10 */ &kSeatsBike9,  // kRocketCarModel
    /*  11 */ &kSeatsBike11,
    /*  12 */ &kSeatsBike11,  // kHarvesterModel
    /*  13 */ &kSeatsStandard,
    /*  14 */ &kSeatsStandard,
    /*  15 */ &kSeatsStandard,
    /*  16 */ &kSeatsStandard,
    /*  17 */ &kSeatsTurret,  // kTurretCarModel
    /*  18 */ &kSeatsTurret,
    /*  19 */ &kSeatsTurret,
    /*  20 */ &kSeatsTurret,
    /*  21 */ &kSeatsTurret,
    /*  22 */ &kSeatsStandard,
    /*  23 */ &kSeatsRow40,
    /*  24 */ &kSeatsStandard,
    /*  25 */ &kSeatsStandard,
    /*  26 */ &kSeatsTurret,
    /*  27 */ &kSeatsBoss,  // kSawGroupiesModel
    /*  28 */ nullptr,  // kTankGroupiesModel
    /*  29 */ &kSeatsRow40,  // kRoadTrainModel
    /*  30 */ &kSeatsBoss,  // kSpaceGroupieModel
    /*  31 */ &kSeatsBoss,  // kBrainGroupieModel
    /*  32 */ &kSeatsLandcruiserGroupies,  // kLandcruiserGroupiesModel
    /*  33 */ nullptr,  // kPella5Model
    /*  34 */ &kSeatsStandard,  // kIronCoffinModel
    /*  35 */ &kSeatsStandard,  // kClownsModel
    /*  36 */ &kSeatsRow40,  // kRigidickModel
    /*  37 */ &kSeatsStandard,  // kDildoraModel
    /*  38 */ &kSeatsStandard,  // kMysteryVanModel
    /*  39 */ &kSeatsLong,  // kChuckBorisModel
    /*  40 */ &kSeatsStandard,  // kCommandatorModel
    /*  41 */ &kSeatsStandard,  // kKinkyWinkyModel
    /*  42 */ &kSeatsRow40,  // kAssholoffModel
    /*  43 */ &kSeatsMaxMel,  // kMaxMelModel
    /*  44 */ &kSeatsStandard,  // kShotgunWagonModel
    /*  45 */ &kSeatsStandard,  // kSniperCarModel
    /*  46 */ &kSeatsStandard,  // kBrawlerCarModel
    /*  47 */ &kSeatsStandard,  // kArmoredBrawlerModel
    /*  48 */ &kSeatsTurret,  // kTurretCruiserModel
    /*  49 */ &kSeatsTurret,  // kBuzzsawCruiserModel
    /*  50 */ &kSeatsStandard,  // kArmoredGunnerModel
    /*  51 */ &kSeatsLong,  // kFlameWagonModel
    /*  52 */ &kSeatsStandard,
    /*  53 */ &kSeatsStandard,
    /*  54 */ &kSeatsStandard,
    /*  55 */ &kSeatsStandard,
    /*  56 */ &kSeatsLong,  // kAmbulanceModel
    /*  57 */ &kSeatsStandard,  // kStreetCruiserModel
    /*  58 */ &kSeatsRow40,  // kHearseModel
    /*  59 */ &kSeatsStandard,  // kPunkVanModel
    /*  60 */ &kSeatsRow40,  // kRageWagonModel
    /*  61 */ &kSeatsRow40,  // kGothCoupeModel
    /*  62 */ &kSeatsTurret,  // kSaucerCarModel
    /*  63 */ &kSeatsStandard,  // kJalopyModel
    /*  64 */ nullptr,  // kHorseTrailerModel
    /*  65 */ &kSeatsStandard,  // kWrestlingRigModel
    /*  66 */ &kSeatsStandard,  // kDungeonVanModel
    /*  67 */ &kSeatsStandard,  // kArmyJeepModel
    /*  68 */ nullptr,  // kTankModel
    /*  69 */ nullptr,  // kMechaVrellModel
    /*  70 */ &kSeatsStandard,  // kFlowerBusModel
    /*  71 */ &kSeatsWarRig,  // kWarRigModel
    /*  72 */ &kSeatsStandard,  // kBlackCoupeModel
    /*  73 */ &kSeatsLogTruck,  // kLogTruckModel
    /*  74 */ &kSeatsShieldCar,  // kShieldCarModel
    /*  75 */ &kSeatsStandard,  // kTutorialCarModel
    /*  76 */ &kSeatsStandard,
    /*  77 */ &kSeatsStandard,
    /*  78 */ &kSeatsStandard,
    /*  79 */ &kSeatsStandard,
    /*  80 */ nullptr,
    /*  81 */ nullptr,
    /*  82 */ nullptr,
    /*  83 */ nullptr,
    /*  84 */ nullptr,
    /*  85 */ &kSeatsStandard,
    /*  86 */ &kSeatsStandard,
    /*  87 */ &kSeatsStandard,
    /*  88 */ &kSeatsStandard,
    /*  89 */ &kSeatsStandard,
    /*  90 */ &kSeatsWide,
    /*  91 */ &kSeatsWide,
    /*  92 */ nullptr,
    /*  93 */ &kSeats93,
    /*  94 */ nullptr,
    /*  95 */ &kSeatsWide,
    /*  96 */ &kSeatsWide,
    /*  97 */ &kSeatsWide,
    /*  98 */ nullptr,  // kEscortCarModel
    /*  99 */ nullptr,  // kLootCarModel
    /* 100 */ &kSeatsBoss,  // kPhredFelchModel
    /* 101 */ &kSeatsBoss,  // kPrizePigModel
    /* 102 */ &kSeatsBoss,  // kMechaCopModel
    /* 103 */ nullptr,  // kV666Model
    /* 104 */ &kSeatsStandard,  // kPickupTruckModel
    /* 105 */ &kSeatsStandard,  // kArmoredVanModel
    /* 106 */ &kSeatsBoss,  // kBigMamaModel
    /* 107 */ &kSeatsBoss,  // kWormyModel
    /* 108 */ &kSeatsSleazyRiders,  // kSleazyRidersModel
    /* 109 */ nullptr,  // kFailedQuilloModel
};
static_assert(sizeof(kSeatTables) / sizeof(kSeatTables[0]) == kCarModelCount, "one row per car model");

const SeatOffsets* SeatTable(int m) { return IsCarModelNumber(m) ? kSeatTables[m] : nullptr; }
}  // namespace

void DrawCarSprite(const CarDrawCall& call) { Emit(call); }

namespace {

// Model predicates of the drawing: groups of models a drawing rule treats alike.
bool IsBikeModel(int m) { return Between(m, 9, 12); }
// The bikes of the first pair (9 and the rocket car) shoot exhaust behind them.
bool IsExhaustBikeModel(int m) { return m == 9 || m == kRocketCarModel; }
// The bikes of the second pair (11 and the harvester) always show their wheels.
bool IsWheeledBikeModel(int m) { return m == 11 || m == kHarvesterModel; }
// Models whose crew sits on the car's centre: their boss parts draw the crew.
bool IsCrewOnCentreModel(int m) {
  return m == kTankGroupiesModel || m == kPella5Model || m == kTankModel || m == kMechaVrellModel || m == 94 ||
         m == kEscortCarModel || m == kLootCarModel;
}
// Models whose crew takes no place of its own: the members only follow the car.
bool IsCrewParkedModel(int m) { return CarModelTraitsOf(m).bossPhases || m == 94 || m == kLootCarModel; }
// The armour-plated tops drawn over the crew, as the row of their car parts.
bool IsPlatedTopModel(int m) { return m == kArmoredBrawlerModel || m == kArmoredGunnerModel || m == kJalopyModel; }
int PlatedTopPartRow(int m) { return m == kArmoredBrawlerModel ? 20 : m == kArmoredGunnerModel ? 25 : 35; }
// The bank position of a roof drawn over the crew.
int RoofTop(int m) { return m == 25 ? pos::kTop25 : m == kMysteryVanModel ? pos::kMysteryVanTop : pos::kFlowerBusTop; }

// ---- DrawCar's steps ----

// The spinning blades and flying parts fitted on the small cars' mounts. A
// flying part found gone is shed once, with its sparks.
void DrawMountSprites(CarTemplate& car) {
  const float x = car.widget.x, y = car.widget.y;
  const float scroll = GetRoadScroll();
  const bool paused = IsPaused();
  const float t20 = Spin(20.0f);
  for (int i = 0; i < 8; ++i) {
    const int type = car.mounts.mountType[i];
    if (type != kSpinningBladeMount && type != kFlyingPartMount) continue;
    const bool even = (i & 1) == 0;
    const float dx = even ? -kMountOffset[i / 2][0] : kMountOffset[i / 2][0];
    const float dy = kMountOffset[i / 2][1];
    if (type == kSpinningBladeMount) {
      const float r = car.mounts.mountHealth[i] <= 0.0f ? 0.0f : (even ? -t20 : t20);
      Plain(Fresh(GetSpinningMountTexture(), x + dx, y + dy, r));
      continue;
    }
    TextureRecord* part = GetFlyingPartTexture();
    if (car.mounts.mountHealth[i] <= 0.0f) {
      // Shed once: the first frame it is found gone it flies off in one piece
      // with a burst of sparks over its box.
      if (car.mounts.mountHealth[i] > kShedMarker) {
        car.mounts.mountHealth[i] = kShedMarker;
        SpawnCarPartDebris(part, x + dx, y + dy - scroll);
        for (int k = 0; k < 8; ++k)
          SpawnSparks(x + dx + (Random01() - 0.5f) * Width(part), y + dy + (Random01() - 0.5f) * Height(part) - scroll);
      }
      continue;
    }
    // A car without hull health reads as an unhurt mount (no division by 0).
    const float fraction = car.hull.Maximum() > 0.0f ? car.mounts.mountHealth[i] / car.hull.Maximum() : 1.0f;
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

// Phred Felch's core, lowered by the driver's second level.
void DrawPhredFelchCore(const CarTemplate& car) {
  const EnemyCarRecord* e = AsEnemy(car);
  const float second = e ? GetEnemyDriverSecondLevel(e) : 0.0f;
  Plain(Fresh(GetVehicleBankTexture(pos::kPhredFelchCore), car.widget.x,
              car.widget.y + Height(car.widget.texture) * second * 0.5f, 0.0f));
}

// The blade discs the driver runs out of the blade-mount cars, once out half way.
void DrawBladeDiscs(const CarTemplate& car) {
  const float x = car.widget.x, y = car.widget.y;
  const EnemyCarRecord* e = AsEnemy(car);
  const float t20 = (car.model == kMechaCopModel && IsWreckedForDrawing(car)) ? 0.0f : Spin(20.0f);
  for (int j = 0; j < 8; ++j) {
    const float extent = e ? GetEnemyDriverDiscExtent(e, j / 2) : 0.0f;
    if (!(extent >= 0.5f)) continue;
    const bool even = (j & 1) == 0;
    const float dx = Width(car.widget.texture) * extent * 0.475f;
    Plain(Fresh(GetSpinningMountTexture(), even ? x - dx : x + dx, y + kMountOffset[j / 2][1], even ? -t20 : t20));
  }
}

// A bike's exhaust shots (the first pair) and its two wheels.
void DrawBikeParts(CarTemplate& car) {
  const int m = car.model;
  const float x = car.widget.x, y = car.widget.y;
  if (IsExhaustBikeModel(m) && !IsPaused() && GetScreenState() != 11 && (GameRand() & 1))
    SpawnBulletType15(x, y - GetRoadScroll() + 0.19f, 0.0f, 0.0f, 0.0f, car.side, &car);
  const Passenger* driver = car.seat[0];
  const bool wheels = IsWheeledBikeModel(m) || (driver && driver->character == 35);
  if (wheels) {
    TextureRecord* wheel = GetVehicleBankTexture(IsWheeledBikeModel(m) ? pos::kWheel11 : pos::kWheel9);
    const float t10 = Spin(10.0f);
    Plain(Fresh(wheel, x - 0.025f, y, -t10));
    Plain(Fresh(wheel, x + 0.025f, y, t10));
  }
}

// The goth coupe's two front blades.
void DrawGothCoupeBlades(const CarTemplate& car) {
  const float t20 = Spin(20.0f);
  Plain(Fresh(GetSpinningMountTexture(), car.widget.x - 0.04f, car.widget.y - 0.15f, -t20));
  Plain(Fresh(GetSpinningMountTexture(), car.widget.x + 0.04f, car.widget.y - 0.15f, t20));
}

// The horse trailer's top: it swings out while drawOn runs, sounding on its
// fourth frame, and settles back when it stops.
void DrawHorseTrailerTop(CarTemplate& car) {
  CarLooks& looks = car.looks;
  const float dt = GetFrameTime();
  if (looks.drawOn) {
    looks.drawTimer += dt * 12.0f;
    if (looks.drawTimer >= 4.0f) looks.drawOn = 0;
  } else {
    looks.drawTimer = 0.0f;
    looks.drawLevel = Lerp(looks.drawLevel, 0.0f, dt * 4.0f);
  }
  const int frame = IsPaused() ? 0 : (static_cast<int>(looks.drawTimer) & 3);
  if (frame == 3 && looks.drawCount != 3) PlaySound(kDrawFrameSound, &car);
  looks.drawCount = frame;
  Sprite s = Fresh(GetCarTopTexture(frame), car.widget.x, car.widget.y + kMountDrawOffset, looks.drawLevel);
  s.pivotX = 0.0f;
  s.pivotY = -0.5f;
  Plain(s);
}

// V666's exhaust shots, more of them as its health falls.
void SpawnV666ExhaustShots(CarTemplate& car) {
  if (IsPaused() || GetScreenState() == 11) return;
  const float x = car.widget.x, y = car.widget.y;
  const float scroll = GetRoadScroll();
  const float h = car.GetHealthFraction();
  auto shot = [&](float dx, float dy) {
    if (GameRand() & 1) SpawnBulletType15(x + dx, y - scroll + dy, 0.0f, 0.0f, 0.0f, car.side, &car);
  };
  shot(0.0f, 0.35f);
  if (h < 0.75f && h >= 0.5f) {
    if (GameRand() & 1) shot((GameRand() & 1) ? 0.025f : -0.025f, 0.345f);
  } else if (h < 0.5f) {
    shot(-0.025f, 0.345f);
    shot(0.025f, 0.345f);
  }
}

// The sleazy riders' body: every zone is kept at the lowest one's health, and
// the body drawn at that damage level.
void DrawSleazyRidersBody(CarTemplate& car, TextureRecord* bodyMask) {
  const float lowest = car.GetLowestZoneHealth();
  car.hull.SetAllZones(lowest);
  const int level = GetDamageLevel(lowest, car.hull.Maximum());
  WithMask(Fresh(GetHullTexture(4 * kSleazyRidersModel + level), car.widget.x, car.widget.y, 0.0f), CarDrawKind::kDust,
           bodyMask);
}

// The parts of a model drawn under its body. Returns false when the model's own
// body has been drawn in place of the common one.
bool DrawModelParts(CarTemplate& car, TextureRecord* bodyMask) {
  const int m = car.model;
  const float x = car.widget.x, y = car.widget.y;
  if (IsBikeModel(m)) {
    DrawBikeParts(car);
    return true;
  }
  switch (m) {
    case kSawGroupiesModel:
      Plain(Fresh(GetModel91PartTexture(), x, y, GetGameTime() * 20.0f));
      break;
    case kSpaceGroupieModel:
      car.SetHeading(GetGameTime() * 20.0f);
      break;
    case kBrainGroupieModel:
      WithMask(Fresh(GetVehicleBankTexture(pos::kBrainGroupieBody), x, y, 0.0f), CarDrawKind::kDust, bodyMask);
      return false;
    case kIronCoffinModel:
      WithMask(car.widget, CarDrawKind::kMasked, bodyMask);
      return false;
    case kGothCoupeModel:
      DrawGothCoupeBlades(car);
      break;
    case kHorseTrailerModel:
      DrawHorseTrailerTop(car);
      break;
    case kLogTruckModel:
      Plain(Fresh(GetSpinningMountTexture(), x + 0.04f, y + 0.01f, Spin(20.0f)));
      break;
    case 91:
      Plain(Fresh(GetModel91PartTexture(), x, y + 0.08f, IsWreckedForDrawing(car) ? 0.0f : Spin(20.0f)));
      break;
    case kV666Model:
      SpawnV666ExhaustShots(car);
      break;
    case kSleazyRidersModel:
      DrawSleazyRidersBody(car, bodyMask);
      return false;
    default:
      break;
  }
  return true;
}

// The body, masked by its hit surface, then the hanging debris.
void DrawBodyAndDebris(const CarTemplate& car, TextureRecord* bodyMask) {
  WithMask(car.widget, CarDrawKind::kDust, bodyMask);
  for (const Debris& d : car.looks.debris) {
    if (d.part < 0) continue;
    Plain(Fresh(GetFxTexture29(std::clamp(static_cast<int>(d.part), 0, 8)), car.widget.x + d.x, car.widget.y + d.y,
                d.angle));
  }
}

// ---- DrawCrew's steps ----

// Puts the members of seats first..last on their seats' places.
void PlaceSeatMembers(CarTemplate& car, int first, int last) {
  const int m = car.model;
  const float x = car.widget.x, y = car.widget.y;
  const SeatOffsets* table = SeatTable(m);
  for (int i = first; i <= last; ++i) {
    Passenger* member = car.seat[i];
    if (!IsPresent(member)) continue;
    const int s = member->seatNumber & 3;
    float px = x, py = y;
    if (IsCrewOnCentreModel(m)) {
    } else if (m == kHorseTrailerModel) {
      py = y - 0.0225f;
    } else if (m == kV666Model) {
      py = (s & 1) == 0 ? y + 0.175f : y - 0.175f;
    } else if (m == kSaucerCarModel && s == 2) {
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
}

// A crew sprite masked by the member's wound surface.
void DrawCrewMasked(const CarTemplate& car, const Passenger& member, const Sprite& s) {
  const CarDrawKind maskKind = car.model == kIronCoffinModel ? CarDrawKind::kMasked : CarDrawKind::kDust;
  WithMask(s, maskKind, member.woundSurface ? member.woundSurface->texture : nullptr);
}

// A turret seat firing side guns: its member sits turned to the flagged side.
bool IsSideGunTurret(const CarTemplate& car, int i, const Passenger& member) {
  return car.IsTurretSeat(i) && (member.weapon == kSideGuns || car.builtInWeapon == kSideGuns);
}

// The seat under member i, in the member's colours; a striking member's seat
// tilts to his side.
void DrawSeat(CarTemplate& car, int i, Passenger* member, Passenger& own, bool sideGunTurret) {
  const int m = car.model;
  Sprite seatSprite;
  if (sideGunTurret) {
    member->widget.x += car.sideFlag ? 0.028f : -0.028f;
    if (car.sideFlag) member->widget.y -= 0.008f;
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
  if (car.IsPassiveRearSeat(i)) {
    seatSprite.rotation = kPi;
    seatSprite.pivotY += 1.1f * member->widget.pivotY;
  }
  if (sideGunTurret) seatSprite.rotation += car.sideFlag ? -kHalfPi : kHalfPi;
  const bool inOwnSeat = (member->seatNumber & 3) == i;
  if ((inOwnSeat || member->dead) && m != kEscortCarModel && (m != kWarRigModel || i <= 1))
    DrawCrewMasked(car, *member, seatSprite);
}

// The driver sitting in another seat than the wheel, posed for that seat.
void DrawDriverInOtherSeat(CarTemplate& car, Passenger* member, Passenger& own) {
  const int m = car.model;
  const int s = member->seatNumber & 3;
  if (s == 1 && IsBikeModel(m)) {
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
    DrawCrewMasked(car, *member, copy);
    member->widget.x -= 0.02f;
    member->SetHeading(-0.5f);
  } else if (s == 2 && !IsWheeledBikeModel(m)) {
    member->widget.x -= 0.004f;
    member->widget.y -= 0.025f;
  } else {
    member->SetHeading(-0.6f);
    member->widget.x -= 0.004f;
    member->widget.y -= 0.032f;
  }
  DrawCrewMasked(car, *member, member->widget);
}

// A living member on a car still whole: striking, at the wheel, or the driver
// moved to another seat.
void DrawLivingMember(CarTemplate& car, int i, Passenger* member, Passenger& own, bool sideGunTurret) {
  if (car.IsPassiveRearSeat(i) && !member->holdSpare && member->weapon == kNoWeapon) member->SetHeading(kPi);
  if (sideGunTurret) member->SetHeading(car.sideFlag ? -kHalfPi : kHalfPi);
  if (car.model == kEscortCarModel) return;
  if (member->stateBytes[0]) {
    Sprite copy = member->widget;
    copy.x += member->aimAngles[1];
    DrawCrewMasked(car, *member, copy);
    member->stateBytes[0] = 0;
  } else if (!(i == 0 && (member->seatNumber & 3) != 0)) {
    DrawCrewMasked(car, *member, member->widget);
  } else {
    DrawDriverInOtherSeat(car, member, own);
  }
}

// A dead member, or any member of a wrecked car: slumped, or his remains.
void DrawFallenMember(CarTemplate& car, int i, Passenger* member, Passenger& own, bool sideGunTurret) {
  if (car.IsPassiveRearSeat(i)) member->SetHeading(kPi);
  if (member->gibbed) {
    TextureRecord* remains =
        member->remains && CharacterHasPose(own.character, 46) ? GetCharacterSprite(46, own.character, &own) : nullptr;
    member->widget.texture = remains ? remains : GetCrewBlankTexture();
  } else {
    member->widget.texture = GetCharacterSprite(10, own.character, &own);
  }
  if (sideGunTurret) member->SetHeading(car.sideFlag ? -kHalfPi : kHalfPi);
  if (car.model != kEscortCarModel) DrawCrewMasked(car, *member, member->widget);
}

// ---- DrawOverlays' steps ----

TextureRecord* BodyMask(const CarTemplate& car) {
  return car.looks.hitSurface ? car.looks.hitSurface->texture : nullptr;
}

// The overlay surface (the mounts' damage looks), masked by the hit surface.
void DrawOverlaySurface(const CarTemplate& car) {
  if (car.looks.overlaySurface)
    WithMask(Fresh(car.looks.overlaySurface->texture, car.widget.x, car.widget.y, 0.0f), CarDrawKind::kDust,
             BodyMask(car));
}

// A spin for a blade worked by a member, stopped once he is gone or dead.
float SpinWhileAlive(const Passenger* member) { return IsPresent(member) && !member->dead ? Spin(16.0f) : 0.0f; }

// The turret of seat 2 with its blade or flashing side guns, then its gunner.
void DrawSeatTurret(CarTemplate& car) {
  const int m = car.model;
  const float x = car.widget.x, y = car.widget.y;
  const float gameTime = GetGameTime();
  Passenger* gunner = car.seat[2];
  const int weapon = m == kTurretCarModel ? car.builtInWeapon : SeatWeapon(car, 2);
  int index = TurretIndex(weapon, m);
  const bool gunnerAlive = gunner && gunner->health > 0.0f;
  if (weapon == kSideGuns) {
    const bool odd = m == kTurretCarModel
                         ? IsMouseButtonDown(0) && gunnerAlive && (static_cast<int>(gameTime * 12.0f) & 1)
                         : gunnerAlive && (static_cast<int>(gameTime * 16.0f) & 1);
    if (odd) ++index;
    if (m == kTurretCarModel && gunner) gunner->SetHeading(car.sideFlag ? 0.0f : -kPi);
  }
  if (index >= 0) {
    TextureRecord* turret = GetTurretTexture(index, &car);
    const float heading = SeatHeading(car, 2);
    if (weapon == kTurretBlade) {
      Sprite v = Vec(heading);
      Plain(Fresh(GetSpinningMountTexture(), x + Width(turret) * v.x * 0.4f, y + Height(turret) * v.y * 0.39f + 0.0825f,
                  SpinWhileAlive(gunner)));
    }
    Sprite s = Fresh(turret, x, y, heading);
    s.pivotY = 0.5f;
    s.chromaU = car.widget.chromaU;
    Plain(s);
  }
  car.DrawCrew(2);
}

// The boss part of the tank groupies and the tank in its current look, blinking
// while it fires.
void DrawTankBossPart(const CarTemplate& car) {
  const bool tankGroupies = car.model == kTankGroupiesModel;
  const bool blink = (static_cast<int>(GetGameTime() * 16.0f) & 1) && (tankGroupies ? GateOpen(car, 1) : IsMouseButtonDown(0));
  Sprite s = Fresh(BossLook(tankGroupies ? pos::kTankGroupiesLooks : pos::kTankLooks, car.lookVariant, blink),
                   car.widget.x, car.widget.y, SeatHeading(car, 1));
  s.pivotY = 0.1f;
  if (s.texture) Plain(s);
}

// The space groupie's detail and head, and its shield while its gate is shut.
void DrawSpaceGroupieHead(const CarTemplate& car) {
  const float x = car.widget.x, y = car.widget.y;
  Plain(Fresh(GetVehicleBankTexture(pos::kSpaceGroupieDetail), x, y, 0.0f));
  Plain(Fresh(GetVehicleBankTexture(pos::kSpaceGroupieHead), x, y, SeatHeading(car, 1)));
  if (!GateOpen(car, 1)) Plain(Fresh(GetVehicleBankTexture(pos::kSpaceGroupieShield), x, y, 0.0f));
}

// The brain groupie's head: wrecked, the head and the wreck; else the throbbing
// head facing the player, the hit flashes and the damaged body.
void DrawBrainGroupieHead(CarTemplate& car) {
  const float x = car.widget.x, y = car.widget.y;
  if (IsWreckedForDrawing(car)) {
    Plain(Fresh(GetVehicleBankTexture(pos::kBrainGroupieHead), x, y, 0.0f));
    Plain(Fresh(GetVehicleBankTexture(pos::kBrainGroupieWreck), x, y, 0.0f));
    return;
  }
  const int head = IsCurrentEnemyDriverFlagged() ? pos::kBrainGroupieHeadFlagged : pos::kBrainGroupieHead;
  const float face = FastAtan2(y - PlayerCarObject.widget.y, x - PlayerCarObject.widget.x);
  car.looks.drawScale = (car.looks.drawScale + 0.9f + 0.1f * Random01()) * 0.5f;
  CarDrawCall c;
  c.sprite = Fresh(GetVehicleBankTexture(head), x, y, face);
  c.kind = CarDrawKind::kScaled;
  c.scale = car.looks.drawScale;
  Emit(c);
  const int count = HitSpotList::Count();
  const HitSpot* spots = HitSpotList::GetItems();
  for (int k = 0; k < count; ++k) Plain(Fresh(GetFxTexture20(k & 3), x + spots[k].x, y + spots[k].y, 0.0f));
  WithMask(Fresh(GetHullTexture(4 * kBrainGroupieModel + LowestZoneLevel(car)), x, y, 0.0f), CarDrawKind::kDust,
           BodyMask(car));
}

// The landcruiser groupies: the turrets and gunners of seats 1 and 3 around the
// boss part of seat 2.
void DrawLandcruiserTurrets(CarTemplate& car) {
  const float x = car.widget.x, y = car.widget.y;
  for (int s = 1; s <= 3; ++s) {
    Passenger* member = car.seat[s];
    if (s == 2) {
      const bool blink = (static_cast<int>(GetGameTime() * 16.0f) & 1) && GateOpen(car, 2);
      Sprite b = Fresh(BossLook(pos::kTankGroupiesLooks, car.lookVariant, blink), x, y - 0.07f, SeatHeading(car, 2));
      b.pivotY = 0.1f;
      if (b.texture) Plain(b);
      continue;
    }
    if (member == nullptr) continue;
    member->widget.pivotY = 0.0f;
    const int index = LandcruiserTurretIndex(member->weapon);
    if (index >= 0) {
      Sprite t = Fresh(GetTurretTexture(index, &car), s == 1 ? x + 0.04f : x - 0.03f, s == 1 ? y - 0.29f : y + 0.045f,
                       member->GetHeading());
      t.pivotY = 0.5f;
      t.chromaU = car.widget.chromaU;
      t.chromaV = car.widget.chromaV;
      Plain(t);
    }
    car.DrawCrew(s);
  }
}

// The iron coffin's frame and its living members' signs, while its driver is
// in the sub-states that show them.
void DrawIronCoffinSigns(const CarTemplate& car) {
  const EnemyCarRecord* current = GetCurrentEnemyCar();
  const int sub = current ? GetEnemyDriverSubState(current) : 0;
  if (!(Between(sub, 1, 4) || sub == 8)) return;
  Plain(Fresh(GetVehicleBankTexture(pos::kIronCoffinFrame), car.widget.x, car.widget.y, 0.0f));
  for (int s = 1; s <= 3; ++s) {
    const Passenger* member = car.seat[s];
    if (member && member->health > 0.0f)
      Plain(Fresh(GetVehicleBankTexture(pos::kIronCoffinSign), member->widget.x, member->widget.y, member->GetHeading()));
  }
}

// The saucer car's turret, then its gunner.
void DrawSaucerTurret(CarTemplate& car) {
  Plain(Fresh(GetTurretTexture(12, &car), car.widget.x, car.widget.y, SeatHeading(car, 2)));
  car.DrawCrew(2);
}

// A boss-phase car: the overlay, the phase-5 blade and the phase look.
void DrawBossPhaseLook(const CarTemplate& car) {
  const float x = car.widget.x, y = car.widget.y;
  DrawOverlaySurface(car);
  const float heading = SeatHeading(car, 1);
  if (car.bossPhase == 5) {
    Sprite v = Vec(heading);
    const Passenger* gunner = car.seat[1];
    Plain(Fresh(GetSpinningMountTexture(), x + 0.08f * v.x, y + 0.128f * v.y,
                IsPresent(gunner) && IsAlive(gunner) ? Spin(16.0f) : 0.0f));
  }
  Sprite s = Fresh(GetPhaseLook(car.bossPhase, &car), x, y + kCarDrawOffsetY, heading);
  s.chromaU = car.widget.chromaU;
  Plain(s);
}

// The escort car's turret by its damage, and the look of its seat-1 weapon.
void DrawEscortCarTurret(const CarTemplate& car) {
  const float x = car.widget.x, y = car.widget.y;
  const float h = car.GetHealthFraction();
  const int level = h > 0.75f ? 0 : h > 0.5f ? 1 : h > 0.25f ? 2 : 3;
  const float heading = SeatHeading(car, 1);
  Plain(Fresh(GetVehicleBankTexture(pos::kEscortCarDamage + level), x, y, heading));
  const int weapon = SeatWeapon(car, 1);
  const int look = EscortCarWeaponLook(weapon);
  if (look < 0) return;
  TextureRecord* t = GetVehicleBankTexture(pos::kEscortCarWeaponLooks + look);
  if (weapon == kTurretBlade) {
    Sprite v = Vec(heading);
    Plain(Fresh(GetSpinningMountTexture(), x + 0.225f * Width(t) * v.x, y + 0.225f * Height(t) * v.y, Spin(16.0f)));
  }
  Plain(Fresh(t, x, y, heading));
}

// The model's own overlays: turrets, boss parts and heads.
void DrawModelOverlays(CarTemplate& car) {
  const int m = car.model;
  const float x = car.widget.x, y = car.widget.y;
  const CarModelTraits& traits = CarModelTraitsOf(m);
  if (traits.smallCar) {
    DrawOverlaySurface(car);
    return;
  }
  if (traits.turretSeat && m != kSaucerCarModel) {
    DrawSeatTurret(car);
    return;
  }
  if (traits.bossPhases) {
    DrawBossPhaseLook(car);
    return;
  }
  switch (m) {
    case kTankGroupiesModel: case kTankModel: DrawTankBossPart(car); break;
    case kSpaceGroupieModel: DrawSpaceGroupieHead(car); break;
    case kBrainGroupieModel: DrawBrainGroupieHead(car); break;
    case kLandcruiserGroupiesModel: DrawLandcruiserTurrets(car); break;
    case kIronCoffinModel: DrawIronCoffinSigns(car); break;
    case kSaucerCarModel: DrawSaucerTurret(car); break;
    case kShieldCarModel:
      if (car.specialActive) Plain(Fresh(GetVehicleBankTexture(pos::kShieldCarSpecial), x, y, 0.0f));
      break;
    case kEscortCarModel: DrawEscortCarTurret(car); break;
    case kBigMamaModel: Plain(Fresh(GetVehicleBankTexture(pos::kBigMamaPart), x, y, SeatHeading(car, 1))); break;
    default: break;
  }
}

// Boost exhaust out of the car's two rear corners.
void SpawnBoostExhaust(CarTemplate& car) {
  const float w = Width(car.widget.texture), h = Height(car.widget.texture);
  const float ey = car.widget.y + h * 0.45f - GetRoadScroll();
  SpawnRearExhaust(&car, car.widget.x - w * 0.325f, ey);
  SpawnRearExhaust(&car, car.widget.x + w * 0.325f, ey);
}

// ---- DrawSpecialWeapons' steps ----

// A prop of a crew weapon: a copy of the member's sprite (position, heading,
// colours) with the prop's picture.
Sprite CrewProp(const Passenger& member, int index, float px, float py, float rotation) {
  Sprite p = member.widget;
  p.texture = GetCrewPropTexture(index);
  p.x = px;
  p.y = py;
  p.rotation = rotation;
  return p;
}

// Weapon 53: the spinning shot at the muzzle, then the holder.
void DrawSpinningShotProp(const Passenger& member, const Sprite& fwd) {
  const float mx = member.widget.x, my = member.widget.y;
  Plain(CrewProp(member, 1, mx + kSpecialWeaponMuzzleOffset * fwd.x, my + kSpecialWeaponMuzzleOffset * fwd.y,
                 IsPaused() ? 0.0f : kProjectileSpinRate * GetGameTime()));
  Plain(CrewProp(member, 0, mx, my, member.GetHeading()));
}

// Weapon 57: the handle, then the blade, spinning (and sounding) unless paused,
// faster with each speed step of the member's upgrades.
void DrawSpinningBladeProp(CarTemplate& car, const Passenger& member) {
  const float mx = member.widget.x, my = member.widget.y;
  Plain(CrewProp(member, 5, mx, my, member.GetHeading()));
  float spin = 0.0f;
  if (!IsPaused()) {
    PlayOwnedSound(kSpinningBladeLoop, &car, true, 1.0f, 1.0f);
    const int speedSteps = (member.upgradeLevel >> 8) & 0xFF;
    spin = kSwayFrequency * GetGameTime() * (1.0f + 0.05f * static_cast<float>(speedSteps));
  }
  Plain(CrewProp(member, 6, mx, my, spin));
}

// Weapon 58: the shaft stretched from the handle to the tip, the handle, the tip.
void DrawReachingArmProp(const Passenger& member, const Sprite& fwd) {
  const float mx = member.widget.x, my = member.widget.y, heading = member.GetHeading();
  const float reach = kWeapon58ReachX + std::fabs(member.aimAngles[1]);
  const float ex = mx + reach * fwd.x, ey = my + reach * fwd.y;
  TextureRecord* handle = GetCrewPropTexture(7);
  TextureRecord* tip = GetCrewPropTexture(8);
  const float sign = fwd.x >= 0.0f ? 1.0f : -1.0f;
  const float from = mx + sign * Width(handle) * 0.25f;
  const float to = ex - sign * Width(tip) * 0.5f;
  const float gap = to - from;
  if (gap != 0.0f) {
    CarDrawCall c;
    c.sprite = CrewProp(member, 9, (from + to) * 0.5f, (my + ey) * 0.5f, heading);
    c.kind = CarDrawKind::kSized;
    c.width = std::fabs(gap);
    c.height = Height(GetCrewPropTexture(9));
    Emit(c);
  }
  Plain(CrewProp(member, 7, mx, my, heading));
  Plain(CrewProp(member, 8, ex, ey, heading));
}

// Weapon 60: the holder, then (while the car is near the screen) the swaying
// trail of links out to the tip, and the tip.
void DrawSwayingTrailProp(const CarTemplate& car, const Passenger& member) {
  const float mx = member.widget.x, my = member.widget.y, heading = member.GetHeading();
  Plain(CrewProp(member, 12, mx, my, heading));
  if (!(car.widget.y >= -0.5f && car.widget.y <= 1.5f)) return;
  const float gameTime = GetGameTime();
  const float half = Width(GetCrewPropTexture(12)) * 0.5f;
  const float tipX = mx + member.extra[0], tipY = my + member.extra[1];
  for (int k = 0; k < kWeapon60TrailCount; ++k) {
    const float f = static_cast<float>(k) / kWeapon60TrailCount;
    Sprite v = Vec(heading + std::sin(f * kPi + gameTime) * f);
    const float sx = mx + half * v.x, sy = my + half * v.y * 1.6f;
    Plain(CrewProp(member, 14, Lerp(sx, tipX, f), Lerp(sy, tipY, f), heading));
  }
  Plain(CrewProp(member, 13, tipX, tipY, member.extra[2]));
}

// The props of one member's crew weapon (53..60).
void DrawCrewWeaponProps(CarTemplate& car, const Passenger& member) {
  const float mx = member.widget.x, my = member.widget.y, heading = member.GetHeading();
  Sprite fwd = Vec(heading);
  fwd.y *= 1.6f;
  const int weapon = member.weapon;
  switch (weapon) {
    case 53: DrawSpinningShotProp(member, fwd); break;
    case 54: case 55: case 56: Plain(CrewProp(member, 2 + (weapon - 54), mx, my, heading)); break;
    case 57: DrawSpinningBladeProp(car, member); break;
    case 58: DrawReachingArmProp(member, fwd); break;
    case 59: Plain(CrewProp(member, 10, mx + member.aimAngles[1], my, heading)); break;
    case 60: DrawSwayingTrailProp(car, member); break;
    default: break;
  }
}

// ---- DrawTopLayer's steps ----

// A top over the car, masked by its hit surface.
void DrawMaskedTop(const CarTemplate& car, TextureRecord* t, float y) {
  WithMask(Fresh(t, car.widget.x, y, 0.0f), CarDrawKind::kDust, BodyMask(car));
}

// The armour plates of the armoured-seat cars, worn by armour step 0..4; a car
// without armour shows its plates fully worn. The plates of models 13-16 change
// with the driver characters 34 and 35.
void DrawArmourPlates(const CarTemplate& car) {
  const int m = car.model;
  const float y = car.widget.y;
  const float armourFraction = car.hull.MaxArmour() > 0.0f ? car.hull.Armour() / car.hull.MaxArmour() : 0.0f;
  const int a = std::clamp(static_cast<int>((1.0f - armourFraction) * 4.0f), 0, 4);
  if (Between(m, 13, 16)) {
    int row = m - 13;
    if (car.IsDriverCharacter34()) row = 9;
    if (car.IsDriverCharacter35()) row = 10;
    DrawMaskedTop(car, GetCarPartTexture(a + 5 * row), y);
  } else if (IsPlatedTopModel(m)) {
    DrawMaskedTop(car, GetCarPartTexture(a + PlatedTopPartRow(m)), y);
  } else if (m == kHearseModel) {
    DrawMaskedTop(car, GetCarPartTexture(a + 30), y + kTopLayerPartOffset);
  } else if (m == kArmoredVanModel) {
    DrawMaskedTop(car, GetCarPartTexture(a + 40), y + kTopLayerPartOffset2);
  }
}

// The blade-mount cars' two arms, reaching out by the driver's level; on Phred
// Felch, also its body part and top by damage.
void DrawBladeArms(const CarTemplate& car) {
  const int m = car.model;
  const float x = car.widget.x, y = car.widget.y;
  const bool phred = m == kPhredFelchModel;
  const float heading = SeatHeading(car, 1);
  const Sprite h = Vec(heading);
  const float level = DriverLevel(car);
  const float spread = phred ? 0.4f : 0.6f;
  const float sx = phred ? 0.0625f : 0.15f, sy = phred ? 0.1f : 0.25f;
  const float reach = phred ? level : std::max(level, 0.5f);
  int look;
  if (phred) {
    const int w = SeatWeapon(car, 2);
    look = w == 4 ? 2 : w == 36 ? 5 : 3;
  } else {
    const int step = static_cast<int>(GetGameTime() * 12.0f);
    look = SeatWeapon(car, 2) == kTurretBlade ? ((step & 1) == 0 ? 1 : 0) : ((step & 1) ? 3 : 4);
  }
  for (int k = 0; k < 2; ++k) {
    const float angle = heading + (k == 0 ? -spread : spread);
    const Sprite arm = Vec(angle);
    Plain(Fresh(GetVehicleBankTexture(pos::kArmLooks + look), x + sx * (arm.x - (1.0f - reach) * h.x),
                y + sy * (arm.y - (1.0f - reach) * h.y), angle));
  }
  if (phred) {
    const int level3 = LowestZoneLevel(car);
    Plain(Fresh(GetCarBodyPartTexture(level3), x, y, 0.0f));
    Plain(Fresh(GetVehicleBankTexture(IsWreckedForDrawing(car) ? pos::kPhredFelchWreckTop : pos::kPhredFelchTops + level3),
                x, y, 0.0f));
  }
}

// V666's two seat pictures over its members.
void DrawV666Seats(const CarTemplate& car) {
  for (int s = 1; s <= 2; ++s) {
    const Passenger* member = car.seat[s];
    if (member == nullptr) continue;
    Sprite copy = member->widget;
    copy.flags |= kSpriteCentred;
    copy.texture = GetVehicleBankTexture(s == 1 ? pos::kV666Seat1 : pos::kV666Seat2);
    Plain(copy);
  }
}

// Wormy's flash, fading in and out over a quarter second of its driver's clock.
void DrawWormyFlash(const CarTemplate& car) {
  const EnemyCarRecord* e = AsEnemy(car);
  const float clock = e ? GetEnemyDriverClock(e) : 0.0f;
  if (car.dead || !(clock >= 3.5f && clock <= 3.75f)) return;
  Sprite s = Fresh(GetVehicleBankTexture(pos::kWormyFlash), car.widget.x, car.widget.y, 0.0f);
  s.colour[3] = std::fabs(std::sin((clock - 3.5f) * 8.0f * kPi));
  WithMask(s, CarDrawKind::kMasked, BodyMask(car));
}

}  // namespace

// ---------------------------------------------------------------------------
void CarTemplate::DrawCar() {
  UpdateDamageLook(IsPlayerCar() ? GetStageNumber() < 5 : true);
  TextureRecord* bodyMask = BodyMask(*this);
  const CarModelTraits& traits = CarModelTraitsOf(model);
  if (traits.smallMounts) DrawMountSprites(*this);
  if (model == kPhredFelchModel) DrawPhredFelchCore(*this);
  if (traits.bladeMounts) DrawBladeDiscs(*this);
  if (!DrawModelParts(*this, bodyMask)) return;
  DrawBodyAndDebris(*this, bodyMask);
}

// ---------------------------------------------------------------------------
void CarTemplate::DrawCrew(int which) {
  if (model == kWormyModel) return;
  if (IsCrewParkedModel(model)) {
    for (Passenger* member : seat)
      if (member) {
        member->widget.x = widget.x;
        member->widget.y = widget.y;
      }
    return;
  }
  if (which < -1 || which > 3) return;
  const int first = which < 0 ? 0 : which, last = which < 0 ? 3 : which;
  const bool wrecked = IsWreckedForDrawing(*this);

  PoseSeatMember(seat[0]);
  PlaceSeatMembers(*this, first, last);
  for (int i = first; i <= last; ++i) {
    Passenger* member = seat[i];
    if (!IsPresent(member)) continue;
    Passenger& own = crew[i];
    const bool sideGunTurret = IsSideGunTurret(*this, i, *member);
    DrawSeat(*this, i, member, own, sideGunTurret);
    const bool alive = !member->dead && member->health > 0.0f;
    if (alive && !wrecked)
      DrawLivingMember(*this, i, member, own, sideGunTurret);
    else
      DrawFallenMember(*this, i, member, own, sideGunTurret);
    if (sideGunTurret) member->SetHeading(sideFlag ? 0.0f : -kPi);
  }
}

// ---------------------------------------------------------------------------
void CarTemplate::DrawOverlays() {
  DrawSpecialWeapons();
  DrawModelOverlays(*this);
  if (boost) SpawnBoostExhaust(*this);
}

// ---------------------------------------------------------------------------
void CarTemplate::DrawSpecialWeapons() {
  const bool wrecked = IsWreckedForDrawing(*this);
  for (int s = 0; s < 4; ++s) {
    Passenger* member = seat[s];
    if (!IsPresent(member) || member->weapon < 53 || member->weapon > 60) continue;
    if (member->dead || member->health <= 0.0f || wrecked) {
      if (member->weapon == 57) StopOwnedSound(kSpinningBladeLoop, this);
      continue;
    }
    if (s == 0 && !IsConvoyCar()) continue;
    if (IsTurretSeat(s)) continue;
    DrawCrewWeaponProps(*this, *member);
  }
}

// ---------------------------------------------------------------------------
void CarTemplate::DrawTopLayer() {
  const int m = model;
  if (CarModelTraitsOf(m).armouredSeats) {
    DrawArmourPlates(*this);
  } else if (CarModelTraitsOf(m).roofOverCrew) {
    DrawMaskedTop(*this, GetVehicleBankTexture(RoofTop(m)), widget.y);
  } else if (m == kRoadTrainModel) {
    DrawMaskedTop(*this, GetVehicleBankTexture(pos::kRoadTrainTop), widget.y);
  } else if (CarModelTraitsOf(m).bladeMounts) {
    DrawBladeArms(*this);
  } else if (m == kPrizePigModel) {
    Plain(Fresh(GetVehicleBankTexture(pos::kPrizePigTops + (IsWreckedForDrawing(*this) ? 4 : LowestZoneLevel(*this))),
                widget.x, widget.y, 0.0f));
  } else if (m == kV666Model) {
    DrawV666Seats(*this);
  } else if (m == kWormyModel) {
    DrawWormyFlash(*this);
  }
}
