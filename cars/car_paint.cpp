// Painted damage and seat geometry: the damage level by quarters, the paint
// operations on the car's hit mask and the crew's wound surfaces, the damage look
// copied into the look and overlay surfaces, the hit tests against the zone and
// seat rectangles, the crew's seat poses, the health set-up, the damage smoke,
// edge sparks and debris burst, the shadow and the model overlays.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/assets/texture_table.h"
#include "engine/core/frame_timer.h"
#include "engine/core/game_random.h"
#include "engine/core/math_helpers.h"
#include "engine/render/paint_surface.h"
#include "engine/render/sprite.h"
#include "cars/car_drawing.h"
#include "trip/car_model_traits.h"
#include "cars/car_template.h"
#include "effects/effects.h"
#include "trip/rect_overlaps.h"
#include "cars/road_object_pictures.h"
#include "cars/vehicle_texture_bank.h"
#include "tuning/tuning.h"
#include "trip/trip_state.h"

namespace {

// All four edges must be exactly zero. A rectangle that merely starts at the origin but has a size
// is a real one.
bool IsAbsent(const Rect& r) { return r.left == 0.0f && r.top == 0.0f && r.right == 0.0f && r.bottom == 0.0f; }

// The paint methods ask this before they touch the pixels. The positive sizes matter as well,
// since PaintFlashSpecks divides by them to pick a pixel.
bool CanPaint(const PaintSurface* s) {
  return s != nullptr && s->texture != nullptr && s->pixels != nullptr && s->pixelWidth > 0 && s->pixelHeight > 0;
}

// Rows lie one after another without a gap. Null for a point outside lets callers pick freely and
// skip what misses.
uint32_t* PixelAt(PaintSurface* s, int x, int y) {
  if (x < 0 || y < 0 || x >= s->pixelWidth || y >= s->pixelHeight) return nullptr;
  return &s->pixels[static_cast<size_t>(y) * s->pixelWidth + x];
}

// A colour channel above 64 halved; a dark one stays.
uint32_t HalveIfBright(uint32_t c) { return c > 64u ? c >> 1 : c; }

// The pixel window of a hit on the car's hit mask (columns c0.., rows r0..). The
// window is taken from the smaller to the larger column and row, so a window
// whose random margin came out negative still covers the hit and not the pixels
// beside it.
struct HitWindow {
  int c0 = 0, c1 = 0, r0 = 0, r1 = 0;
  // Must be asked before Pick, which takes a remainder by the width and height and would divide by
  // zero on an empty window.
  bool IsEmpty() const { return c0 == c1 || r0 == r1; }
  // A random pixel of the window: column first, then row.
  void Pick(int* c, int* r) const {
    // The larger edge is left out: c0 = 40 and c1 = 30 give columns 30..39.
    const int cLo = std::min(c0, c1), rLo = std::min(r0, r1);
    *c = cLo + GameRand() % std::abs(c1 - c0);
    *r = rLo + GameRand() % std::abs(r1 - r0);
  }
};

// The window of the edges x0..x1, y0..y1 (relative to the sprite's top-left
// corner) on a surface of W x H pixels covering a sprite of w x h screen units.
// A sprite without a texture gives an empty window rather than dividing by zero.
HitWindow MakeWindow(const CarTemplate& car, const PaintSurface* s, float x0, float x1, float y0, float y1) {
  HitWindow win;
  const TextureRecord* t = car.widget.texture;
  if (t == nullptr || s == nullptr) return win;
  const float w = t->scaledWidth, h = t->scaledHeight;
  // Written as a negated test so that a size that is not a number is refused along with zero and
  // negative ones.
  if (!(w > 0.0f) || !(h > 0.0f)) return win;
  auto clampTo = [](float v, float cap) { return std::min(std::max(v, 0.0f), cap); };
  // A window partly off the sprite is cut at its edge. One wholly off it has both edges moved to
  // the same border, which makes it empty, so nothing is painted.
  x0 = clampTo(x0, w);
  x1 = clampTo(x1, w);
  y0 = clampTo(y0, h);
  y1 = clampTo(y1, h);
  const float W = static_cast<float>(s->pixelWidth), H = static_cast<float>(s->pixelHeight);
  // Scales screen units to pixels: on a surface 128 wide over a sprite 0.25 wide, edges 0.0625 and
  // 0.125 become columns 32 and 64. The fraction is dropped, so a very narrow window can end up
  // empty.
  win.c0 = static_cast<int>(W * x0 / w);
  win.c1 = static_cast<int>(W * x1 / w);
  win.r0 = static_cast<int>(H * y0 / h);
  win.r1 = static_cast<int>(H * y1 / h);
  return win;
}

// The widget's position is the sprite's centre, so half the size is taken off. The result is in
// screen coordinates, like the hit points and rectangles it is subtracted from.
void SpriteCorner(const CarTemplate& car, float* left, float* top) {
  const TextureRecord* t = car.widget.texture;
  const float w = t ? t->scaledWidth : 0.0f, h = t ? t->scaledHeight : 0.0f;
  *left = car.widget.x - w * 0.5f;
  *top = car.widget.y - GetRoadScroll() - h * 0.5f;
}

// The window around a point, with its random margin drawn once.
HitWindow PointWindow(const CarTemplate& car, const PaintSurface* s, float a, float b) {
  // The margin lies between -0.025 and 0.025 and serves both axes, so the window is at most 0.05
  // across. A negative margin swaps the edges, which Pick sorts out.
  const float m = (Random01() - 0.5f) * 0.05f;
  float L, T;
  SpriteCorner(car, &L, &T);
  return MakeWindow(car, s, a - m - L, a + m - L, b - m - T, b + m - T);
}

HitWindow RectWindow(const CarTemplate& car, const PaintSurface* s, const Rect& r) {
  float L, T;
  SpriteCorner(car, &L, &T);
  return MakeWindow(car, s, r.left - L, r.right - L, r.top - T, r.bottom - T);
}

// Lowers a pixel's alpha by 1 + (rand() & 31), not below the floor (a pixel
// already below the floor is raised to it); the colour stays.
void LowerAlpha(uint32_t* p, int floor) {
  const int a = static_cast<int>(*p >> 24);
  // With alpha 200 and a floor of 190 the draw alone would give 168..199, and the floor lifts
  // everything below 190 back to it.
  const int next = std::max(a - 1 - (GameRand() & 31), floor);
  *p = (*p & 0x00FFFFFFu) | (static_cast<uint32_t>(next) << 24);
}

// Turns the tuned strength into the lowest alpha a hole may reach. At 0.5 a light hit loses 64 and
// stops at 191, a heavy one loses 127 and stops at 128. The clamp keeps the result within one
// byte.
int BulletHoleFloor(bool light) {
  const int lost = std::clamp(static_cast<int>(kBulletHoleAlpha() * (light ? 128.0f : 255.0f)), 0, 255);
  return 255 - lost;
}

// Applies op to n pixels of the window; pixels outside the surface are skipped.
template <typename Op>
void PaintWindow(PaintSurface* s, const HitWindow& win, int n, Op op) {
  if (win.IsEmpty()) return;
  // Picks are independent, so one pixel can be chosen twice and then gets the operation twice; n
  // is an upper limit on the pixels changed.
  for (int i = 0; i < n; ++i) {
    int c, r;
    win.Pick(&c, &r);
    if (uint32_t* p = PixelAt(s, c, r)) op(p);
  }
}

// Zone rectangles of the look textures (x, y, width, height in pixels).
struct ZoneCopy {
  int x, y, w, h;
};

// The row of zone rectangles of each model, by model number; -1 copies nothing
// (the brain groupie); the formation cars (85-97) share row 14.
constexpr int kZoneCopyRows[kCarModelCount] = {
    /*   0 */ 0,  // kFamilySedanModel
    /*   1 */ 0,
    /*   2 */ 0,
    /*   3 */ 0,
    /*   4 */ 0,
    /*   5 */ 1,
    /*   6 */ 1,  // kMuscleCarModel
    /*   7 */ 2,
    /*   8 */ 2,  // kArmoredTruckModel
    /*   9 */ 3,
    /*  10 */ 3,  // kRocketCarModel
    /*  11 */ 4,
    /*  12 */ 4,  // kHarvesterModel
    /*  13 */ 0,
    /*  14 */ 0,
    /*  15 */ 0,
    /*  16 */ 0,
    /*  17 */ 0,  // kTurretCarModel
    /*  18 */ 0,
    /*  19 */ 0,
    /*  20 */ 0,
    /*  21 */ 0,
    /*  22 */ 0,
    /*  23 */ 1,
    /*  24 */ 0,
    /*  25 */ 0,
    /*  26 */ 0,
    /*  27 */ 5,  // kSawGroupiesModel
    /*  28 */ 6,  // kTankGroupiesModel
    /*  29 */ 7,  // kRoadTrainModel
    /*  30 */ 8,  // kSpaceGroupieModel
    /*  31 */ -1,  // kBrainGroupieModel
    /*  32 */ 9,  // kLandcruiserGroupiesModel
    /*  33 */ 10,  // kPella5Model
    /*  34 */ 0,  // kIronCoffinModel
    /*  35 */ 11,  // kClownsModel
    /*  36 */ 1,  // kRigidickModel
    /*  37 */ 0,  // kDildoraModel
    /*  38 */ 0,  // kMysteryVanModel
    /*  39 */ 2,  // kChuckBorisModel
    /*  40 */ 0,  // kCommandatorModel
    /*  41 */ 11,  // kKinkyWinkyModel
    /*  42 */ 1,  // kAssholoffModel
    /*  43 */ 1,  // kMaxMelModel
    /*  44 */ 0,  // kShotgunWagonModel
    /*  45 */ 0,  // kSniperCarModel
    /*  46 */ 0,  // kBrawlerCarModel
    /*  47 */ 0,  // kArmoredBrawlerModel
    /*  48 */ 0,  // kTurretCruiserModel
    /*  49 */ 0,  // kBuzzsawCruiserModel
    /*  50 */ 0,  // kArmoredGunnerModel
    /*  51 */ 2,  // kFlameWagonModel
    /*  52 */ 0,
    /*  53 */ 0,
    /*  54 */ 0,
    /*  55 */ 0,
    /*  56 */ 2,  // kAmbulanceModel
    /*  57 */ 0,  // kStreetCruiserModel
    /*  58 */ 1,  // kHearseModel
    /*  59 */ 0,  // kPunkVanModel
    /*  60 */ 1,  // kRageWagonModel
    /*  61 */ 1,  // kGothCoupeModel
    /*  62 */ 0,  // kSaucerCarModel
    /*  63 */ 0,  // kJalopyModel
    /*  64 */ 12,  // kHorseTrailerModel
    /*  65 */ 0,  // kWrestlingRigModel
    /*  66 */ 0,  // kDungeonVanModel
    /*  67 */ 0,  // kArmyJeepModel
    /*  68 */ 6,  // kTankModel
    /*  69 */ 6,  // kMechaVrellModel
    /*  70 */ 0,  // kFlowerBusModel
    /*  71 */ 0,  // kWarRigModel
    /*  72 */ 11,  // kBlackCoupeModel
    /*  73 */ 13,  // kLogTruckModel
    /*  74 */ 0,  // kShieldCarModel
    /*  75 */ 0,  // kTutorialCarModel
    /*  76 */ 0,
    /*  77 */ 0,
    /*  78 */ 0,
    /*  79 */ 0,
    /*  80 */ 0,
    /*  81 */ 0,
    /*  82 */ 0,
    /*  83 */ 0,
    /*  84 */ 0,
    /*  85 */ 14,
    /*  86 */ 14,
    /*  87 */ 14,
    /*  88 */ 14,
    /*  89 */ 14,
    /*  90 */ 14,
    /*  91 */ 14,
    /*  92 */ 14,
    /*  93 */ 14,
    /*  94 */ 14,
    /*  95 */ 14,
    /*  96 */ 14,
    /*  97 */ 14,
    /*  98 */ 15,  // kEscortCarModel
    /*  99 */ 16,  // kLootCarModel
    /* 100 */ 8,  // kPhredFelchModel
    /* 101 */ 8,  // kPrizePigModel
    /* 102 */ 8,  // kMechaCopModel
    /* 103 */ 17,  // kV666Model
    /* 104 */ 0,  // kPickupTruckModel
    /* 105 */ 0,  // kArmoredVanModel
    /* 106 */ 8,  // kBigMamaModel
    /* 107 */ 8,  // kWormyModel
    /* 108 */ 15,  // kSleazyRidersModel
    /* 109 */ 0,  // kFailedQuilloModel
};
static_assert(sizeof(kZoneCopyRows) / sizeof(kZoneCopyRows[0]) == kCarModelCount, "one row per car model");

// A number outside the models falls back to row 0, the common layout, and not to -1, so its zones
// are still copied.
int ZoneCopyRow(int m) { return IsCarModelNumber(m) ? kZoneCopyRows[m] : 0; }

// Each row holds zones 0..3 as upper left, upper right, lower left and lower right. A row need not
// cover the whole texture: row 0 leaves pixel rows 64..191 out, so a change of zone look does not
// alter that strip.
constexpr ZoneCopy kZoneCopies[18][4] = {
    {{0, 0, 64, 64}, {64, 0, 64, 64}, {0, 192, 64, 64}, {64, 192, 64, 64}},
    {{0, 0, 64, 128}, {64, 0, 64, 128}, {0, 192, 64, 64}, {64, 192, 64, 64}},
    {{0, 0, 64, 64}, {64, 0, 64, 64}, {0, 128, 64, 64}, {64, 128, 64, 64}},
    {{0, 0, 64, 64}, {64, 0, 64, 128}, {0, 192, 64, 64}, {64, 128, 64, 128}},
    {{0, 0, 64, 64}, {64, 0, 64, 128}, {0, 192, 64, 64}, {64, 192, 64, 64}},
    {{0, 0, 96, 96}, {96, 0, 96, 96}, {0, 96, 96, 96}, {96, 96, 96, 96}},
    {{0, 0, 96, 160}, {96, 0, 96, 160}, {0, 160, 96, 160}, {96, 160, 96, 160}},
    {{0, 0, 128, 128}, {128, 0, 128, 128}, {0, 128, 128, 128}, {128, 128, 128, 128}},
    {{0, 0, 160, 160}, {160, 0, 160, 160}, {0, 160, 160, 160}, {160, 160, 160, 160}},
    {{0, 0, 96, 256}, {96, 0, 96, 256}, {0, 256, 96, 256}, {96, 256, 96, 256}},
    {{0, 0, 48, 80}, {48, 0, 48, 80}, {0, 80, 48, 80}, {48, 80, 48, 80}},
    {{0, 0, 48, 110}, {48, 0, 48, 110}, {0, 110, 48, 110}, {48, 110, 48, 110}},
    {{0, 0, 32, 128}, {32, 0, 32, 128}, {0, 128, 32, 128}, {32, 128, 32, 128}},
    {{0, 0, 64, 64}, {64, 0, 64, 64}, {0, 64, 64, 64}, {64, 64, 64, 64}},
    {{0, 0, 64, 128}, {64, 0, 64, 128}, {0, 128, 64, 128}, {64, 128, 64, 128}},
    {{0, 0, 32, 32}, {32, 0, 32, 32}, {0, 32, 32, 32}, {32, 32, 32, 32}},
    {{0, 160, 96, 80}, {96, 160, 96, 80}, {0, 240, 96, 80}, {96, 240, 96, 80}},
    {{0, 0, 128, 256}, {128, 0, 128, 256}, {0, 256, 128, 256}, {128, 256, 128, 256}},
};

// The upper left corner of each mount's 64 x 64 square on the overlay surface. Mounts 0-3 use the
// same corners as the zones of row 0, and 4-7 fill the two rows between them.
constexpr int kMountPlaces[8][2] = {{0, 0}, {64, 0}, {0, 192}, {64, 192}, {0, 64}, {64, 64}, {0, 128}, {64, 128}};

bool HasMountOverlays(int m) { return CarModelTraitsOf(m).smallMounts; }

// The models whose crew is placed by the model's own drawing: the seat poses
// leave them alone (the bosses, the special runs and the special cars with a
// crew of their own).
bool IsCrewPlacedByModel(int m) {
  // The ranges depend on the order of the model numbers: they cover 27..34, 68..70, 98..103 and
  // 106..109. The Clowns at 35 lie just outside and get the ordinary seat poses, so a renumbering
  // of models must be checked here.
  return Between(m, kSawGroupiesModel, kIronCoffinModel) || m == kMysteryVanModel || m == kHorseTrailerModel ||
         Between(m, kTankModel, kFlowerBusModel) || m == kLogTruckModel || m == kShieldCarModel ||
         Between(m, kEscortCarModel, kV666Model) || Between(m, kBigMamaModel, kFailedQuilloModel);
}

}  // namespace

// A value on a boundary belongs to the worse level: of a maximum of 100, 76 gives 0, 75 gives 1,
// 50 gives 2 and 25 gives 3. The result stops at 3; a level of 4 is chosen by the callers.
int GetDamageLevel(float health, float maximum) {
  const float q = maximum * 0.25f;
  if (health <= q) return 3;
  if (health <= 2.0f * q) return 2;
  if (health <= 3.0f * q) return 1;
  return 0;
}

bool RectContainsPoint(const Rect& r, float x, float y) {
  // The edges count as inside, so without this test an absent rectangle would contain the point
  // (0, 0).
  if (IsAbsent(r)) return false;
  return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
}

// ---- Predicates ----

bool CarTemplate::IsCrewAllDead() const {
  // A member with no health left counts as dead even before the dead flag is set. A car with
  // nobody in it gives true.
  for (const Passenger* member : seat)
    if (member && !member->dead && member->active && member->health > 0.0f) return false;
  return true;
}

// ---- Hit tests ----

int CarTemplate::FindZoneAtPoint(float x, float y) const {
  // A zone with no health left is passed over, so a hit there can still reach a seat behind it.
  // Where rectangles overlap, the lowest zone number wins.
  for (int i = 0; i < 4; ++i)
    if (hull.Zone(i) > 0.0f && RectContainsPoint(hull.zoneRect[i], x, y)) return i;
  return -1;
}

bool CarTemplate::IsPointOnCar(float x, float y) const {
  if (FindZoneAtPoint(x, y) >= 0) return true;
  for (int i = 0; i < 4; ++i) {
    const Passenger* member = seat[i];
    if (member && member->active && !member->dead && RectContainsPoint(seats.seatRect[i], x, y)) return true;
  }
  return false;
}

// Tells only whether something was touched, not which zone. The zones are tried first, then the
// seats.
bool CarTemplate::FindZonesHitByRect(const Rect& rect) const {
  for (int i = 0; i < 4; ++i)
    if (hull.Zone(i) > 0.0f && RectOverlaps(hull.zoneRect[i], rect)) return true;
  const int m = model;
  const bool armoured = CarModelTraitsOf(m).armouredSeats;
  for (int i = 0; i < 4; ++i) {
    // On a model with armoured seats the seat's place counts as long as the hull has armour, even
    // if nobody sits there or the member is dead.
    if (armoured && hull.Armour() > 0.0f && RectOverlaps(seats.seatRect[i], rect)) return true;
    const Passenger* member = seat[i];
    if (member && member->active && !member->dead && RectOverlaps(seats.seatRect[i], rect)) return true;
  }
  return false;
}

bool CarTemplate::FindCrewHitByRect(const Rect& rect) const {
  const int m = model;
  if (CarModelTraitsOf(m).crewImmune) return false;
  // Any armour left shields the whole crew, whichever seat the rectangle touches.
  if (hull.Armour() > 0.0f) return false;
  // Unlike IsPointOnCar, this does not ask for the dead flag: a dead member who is still active
  // can be hit, which is how remains come to be struck again.
  for (int i = 0; i < 4; ++i)
    if (seat[i] && seat[i]->active && RectOverlaps(seats.seatRect[i], rect)) return true;
  return false;
}

// ---- Paint operations ----

void CarTemplate::PaintBulletHoles(float a, float b, bool light) {
  if (model == kIronCoffinModel || model == kEscortCarModel) return;
  if (!IsPointOnCar(a, b)) return;
  // Done before the surface test, so the crew still get their wounds when the car has no hit
  // surface to paint.
  PaintCrewHoles(a, b);
  PaintSurface* s = looks.hitSurface;
  if (!CanPaint(s)) return;
  const HitWindow win = PointWindow(*this, s, a, b);
  // The floor is worked out once, before the sixteen picks, so each pixel of this hit stops at the
  // same alpha.
  const int floor = BulletHoleFloor(light);
  PaintWindow(s, win, 16, [floor](uint32_t* p) { LowerAlpha(p, floor); });
  s->dirty = 1;
}

void CarTemplate::PaintCrewHoles(float a, float b) {
  for (int i = 0; i < 4; ++i) {
    Passenger* member = seat[i];
    if (member == nullptr || !member->active || member->widget.texture == nullptr) continue;
    // The crew holes follow the zone rectangle of the same number.
    if (!RectContainsPoint(hull.zoneRect[i], a, b)) continue;
    PaintSurface* s = member->woundSurface;
    if (!CanPaint(s)) continue;
    // The range comes from the member's current sprite, not from the wound surface. If the sprite
    // is larger, PixelAt drops the picks that fall outside.
    const int w = member->widget.texture->width, h = member->widget.texture->height;
    if (w <= 0 || h <= 0) continue;
    for (int k = 0; k < 4; ++k) {
      // The holes are spread over the whole sprite; the hit point only decided whether this member
      // is wounded at all.
      const int x = GameRand() % w;
      const int y = GameRand() % h;
      if (uint32_t* p = PixelAt(s, x, y)) LowerAlpha(p, 128);
    }
    s->dirty = 1;
  }
}

void CarTemplate::PaintExplosionHit(float a, float b) {
  if (model == kIronCoffinModel || model == kEscortCarModel) return;
  if (!IsPointOnCar(a, b)) return;
  PaintSurface* s = looks.hitSurface;
  if (!CanPaint(s)) return;
  // Moves all four bytes, alpha included, halfway to white: 0 becomes 127, 200 becomes 227 and 255
  // becomes 254. The mask removes the bit shifted in from the neighbouring byte, and since 127 +
  // 127 is 254 no byte carries into the next.
  PaintWindow(s, PointWindow(*this, s, a, b), 16, [](uint32_t* p) { *p = ((*p >> 1) & 0x7F7F7F7Fu) + 0x7F7F7F7Fu; });
  s->dirty = 1;
}

void CarTemplate::PaintBloodHit(float a, float b) {
  if (model == kIronCoffinModel) return;
  if (!IsPointOnCar(a, b)) return;
  PaintSurface* s = looks.hitSurface;
  if (!CanPaint(s)) return;
  // Wormy bleeds green; every other car red.
  const bool green = model == kWormyModel;
  // Pushes eight pixels to the full blood colour and halves only the bright parts of the other two
  // channels: (40, 200, 60) turns into (255, 100, 60) on a red-bleeding car. Alpha goes back to
  // full, so blood also covers pixels that bullet holes had thinned.
  PaintWindow(s, PointWindow(*this, s, a, b), 8, [green](uint32_t* p) {
    uint32_t r = (*p >> 16) & 0xFF, g = (*p >> 8) & 0xFF, bl = *p & 0xFF;
    if (green) {
      r = HalveIfBright(r);
      bl = HalveIfBright(bl);
      g = 255;
    } else {
      g = HalveIfBright(g);
      bl = HalveIfBright(bl);
      r = 255;
    }
    *p = 0xFF000000u | (r << 16) | (g << 8) | bl;
  });
  s->dirty = 1;
}

void CarTemplate::PaintHitRect(const Rect& rect) {
  if (model == kIronCoffinModel) return;
  if (!FindZonesHitByRect(rect)) return;
  PaintSurface* s = looks.hitSurface;
  if (!CanPaint(s)) return;
  PaintWindow(s, RectWindow(*this, s, rect), 16, [](uint32_t* p) {
    // Repeated hits darken a channel in steps and then stop: 200 goes to 100, then to 50, and
    // stays there because it is no longer above 64.
    const uint32_t r = HalveIfBright((*p >> 16) & 0xFF), g = HalveIfBright((*p >> 8) & 0xFF), b = HalveIfBright(*p & 0xFF);
    *p = 0xFF000000u | (r << 16) | (g << 8) | b;
  });
  s->dirty = 1;
}

void CarTemplate::PaintFlashSpecks(const Rect& rect) {
  if (!FindZonesHitByRect(rect)) return;
  PaintSurface* s = looks.hitSurface;
  if (!CanPaint(s)) return;
  s->dirty = 1;
  // The window only decides whether the rectangle lies over the sprite. The specks themselves are
  // scattered over the whole surface below.
  if (RectWindow(*this, s, rect).IsEmpty()) return;
  for (int i = 0; i < 32; ++i) {
    const int c = GameRand() % s->pixelWidth;
    const int r = GameRand() % s->pixelHeight;
    uint32_t* p = PixelAt(s, c, r);
    // Takes blue as the pixel's brightness and writes the raised value to all four bytes, so the
    // speck is grey and its alpha changes too. A blue of 100 gives 164; at 191 the sum is just
    // 255, and from 192 the cap prevents an overflow into the next byte.
    const uint32_t blue = *p & 0xFF;
    const uint32_t v = blue >= 192 ? 255u : blue + 64u;
    *p = v * 0x01010101u;
  }
}

// Darkens the whole mask rather than a window. Each pixel is halved or quartered at random, so 200
// becomes 100 or 50 and the burn looks uneven. Every further call darkens it again, so it belongs
// at the one moment of wrecking.
void CarTemplate::PaintWreckBurn() {
  PaintSurface* s = looks.hitSurface;
  if (!CanPaint(s)) return;
  const size_t n = static_cast<size_t>(s->pixelWidth) * s->pixelHeight;
  for (size_t i = 0; i < n; ++i) {
    const int shift = (GameRand() & 1) ? 2 : 1;
    const uint32_t p = s->pixels[i];
    const uint32_t r = ((p >> 16) & 0xFF) >> shift, g = ((p >> 8) & 0xFF) >> shift, b = (p & 0xFF) >> shift;
    s->pixels[i] = 0xFF000000u | (r << 16) | (g << 8) | b;
  }
  s->dirty = 1;
}

// ---- Damage look ----

TextureRecord* CarTemplate::DriverLookTexture() const {
  const Passenger* driver = seat[0];
  // Null tells UpdateDamageLook that there is no separate driver picture; only the loot car with
  // someone in seat 0 has one.
  if (model != kLootCarModel || driver == nullptr) return nullptr;
  const float hd = driver->health;
  // The start of 396 is 4 * 99, the loot car's own group of four hull pictures, and the level 0..3
  // picks within it. With no health left the wreck picture is used instead.
  return hd <= 0.0f ? GetVehicleBankTexture(577) : GetHullTexture(396 + GetDamageLevel(hd, driver->maxHealth));
}

TextureRecord* CarTemplate::ZoneLookTexture(int level) const {
  const int m = model;
  const Passenger* driver = seat[0];
  // Four pictures per model: model 8 at level 2 gives 34. The tests that follow replace this
  // choice, and a later one wins over an earlier one.
  TextureRecord* t = GetHullTexture(4 * m + level);
  if (m == kMechaCopModel) t = GetHullTexture(400 + level);
  // Needed because level 4 does not fit the group of four: 4 * 99 + 4 is 400, which is already the
  // first picture of model 100.
  if (m == kLootCarModel && level == 4) t = GetVehicleBankTexture(577);
  // The seat number must be exactly 0. Once PoseSeatMember has marked a dead driver with the value
  // 4, this look no longer applies and the model's own picture returns.
  if (driver && driver->character == 33 && driver->seatNumber == 0) t = GetCharacter33Look(m, level);
  if (!CarModelTraitsOf(m).convoy && driver) {
    if (driver->character == 34) t = GetCharacter34Look(m, level);
    else if (driver->character == 35) t = GetCharacter35Look(m, level);
  }
  return t;
}

void CarTemplate::UpdateDamageLook(bool fullRepair) {
  const int m = model;
  // Runs on every call, not just on a change. It fills the upper 160 pixel rows, and the loot
  // car's zone rectangles start right below at 160, so neither overwrites the other.
  if (TextureRecord* t = DriverLookTexture(); t && looks.lookSurface) CopyTextureRect(t, looks.lookSurface, 0, 0, 192, 160);
  bool changed = false;
  const int row = ZoneCopyRow(m);
  for (int i = 0; i < 4; ++i) {
    int level = GetDamageLevel(hull.Zone(i), hull.Maximum());
    if (m == kLootCarModel && hull.Zone(i) <= 0.01f) level = 4;
    // Copies only on a change of level. SetHealth stores -1 in all four, which no level equals, so
    // the next call copies every zone.
    if (level == looks.zoneLook[i]) continue;
    // A lower level than before means the zone was repaired, so old hit marks must fade. This acts
    // on the whole mask and runs once for each improved zone, so two zones repaired together
    // brighten it twice.
    if (level < looks.zoneLook[i]) {
      if (fullRepair)
        PaintSurface::FillWhite(looks.hitSurface);
      else
        PaintSurface::Brighten(looks.hitSurface);
    }
    // Stored before the texture is looked up, so a picture that is missing now is not tried again
    // until the level changes.
    looks.zoneLook[i] = level;
    changed = true;
    TextureRecord* t = ZoneLookTexture(level);
    if (row < 0 || t == nullptr || looks.lookSurface == nullptr) continue;
    const ZoneCopy& z = kZoneCopies[row][i];
    CopyTextureRect(t, looks.lookSurface, z.x, z.y, z.w, z.h);
  }
  if (!HasMountOverlays(m)) return;
  for (int j = 0; j < 8; ++j) {
    if (mounts.mountType[j] == 0) continue;
    // A mount is measured against the hull's maximum, not one of its own: 30 points on a hull of
    // 100 show level 2. With nothing left it gets a fifth look, level 4.
    const int level = mounts.mountHealth[j] <= 0.0f ? 4 : GetDamageLevel(mounts.mountHealth[j], hull.Maximum());
    // A change in any zone copies all fitted mounts again, even those whose own level is the same.
    if (!changed && level == mounts.mountLook[j]) continue;
    mounts.mountLook[j] = level;
    TextureRecord* t = GetDamagePartTexture(mounts.mountType[j], level);
    if (t && looks.overlaySurface) CopyTextureRect(t, looks.overlaySurface, kMountPlaces[j][0], kMountPlaces[j][1], 64, 64);
  }
}

// ---- Seats and crew ----

void CarTemplate::PoseSeatMember(Passenger* member) {
  if (member == nullptr) return;
  const int m = model;
  if (IsCrewPlacedByModel(m)) {
    // Adds the value 4 without touching the low two bits, so the seat can still be read with & 3.
    // RenumberSeats takes the mark off again.
    member->seatNumber |= 4;
    return;
  }
  // Tested before the seat, so a dead member gets pose 10 with a straight heading wherever they
  // sit.
  if (member->dead || member->health <= 0.0f) {
    member->seatNumber |= 4;
    member->SetHeading(0.0f);
    member->widget.texture = GetCharacterSprite(10, member->character, member);
    return;
  }
  const int s = member->seatNumber & 3;
  // Seat 0 has no branch and keeps the texture it had. In seats 2 and 3 a character without pose
  // 48 is marked like a crew the model places.
  if (s == 1) {
    member->widget.texture = GetCharacterSprite(12, member->character, member);
  } else if (s == 2 || s == 3) {
    if (CharacterHasPose(member->character, 48))
      member->widget.texture = GetCharacterSprite(48, member->character, member);
    else
      member->seatNumber |= 4;
  }
}

void CarTemplate::UpdateSeatPose(Passenger* member, int s) {
  if (member == nullptr) return;
  const float dt = GetFrameTime();
  const bool rearFacing = CarModelTraitsOf(model).backSeatsFaceBack && (s == 2 || s == 3);
  // Each call keeps nine tenths of the heading, so it settles towards 0. With 0.31415927 added it
  // settles at pi instead: 0.9 * 3.1416 + 0.3142 is 3.1416 again. The step is per call and does
  // not depend on the frame time.
  member->SetHeading(rearFacing ? member->GetHeading() * 0.9f + 0.31415927f : member->GetHeading() * 0.9f);
  switch (member->weapon) {
    case 58:
      member->aimAngles[0] = 0.0f;
      member->weaponTimer = 0.0f;
      member->stateBytes[0] = 0;
      member->aimAngles[1] = Lerp(member->aimAngles[1], 0.0f, kWeapon58TurnRate() * dt);
      if (!member->dead && member->health > 0.0f) {
        // The member turns towards the car's middle: one to the right of the centre faces left,
        // the others face right.
        if (member->widget.x > widget.x)
          member->FaceDirection(-1.0f, 0.0f);
        else
          member->FaceDirection(1.0f, 0.0f);
      }
      break;
    case 59:
      member->aimAngles[1] = Lerp(member->aimAngles[1], 0.0f, 4.0f * dt);
      break;
    case 60: {
      const float g = GetGameTime();
      const float t = g * 0.333f;
      // The bracket stays between -2 and 2, so the target swings between -2 and 2 full turns.
      // Mixing several speeds of the game time keeps the motion from repeating visibly.
      const float target = (std::cos(5.0f * t - std::sin(1.5f * t)) + std::sin(t)) * kTwoPi;
      // Always between 0.666 and 1, so the sway weakens at times but does not stop.
      const float k = std::min(1.0f, std::fabs((std::cos(-0.5f * g) - std::sin(0.333f * g)) * std::sin(0.123f * g)) + 0.666f);
      const float r = kWeapon60SwayAmount() * k * 0.25f;
      member->widget.texture = GetCharacterSprite(11, member->character, member);
      // The angle follows the target gradually instead of jumping to it. Both offsets below depend
      // on it or on r, so with a sway amount of 1 the second one lies between about 0.27 and 0.4.
      member->extra[2] = Lerp(member->extra[2], target, kWeapon60SwayRate() * dt);
      member->extra[0] = std::sin(member->extra[2]) * r * 0.25f;
      member->extra[1] = r * 1.6f;
      break;
    }
    default:
      break;
  }
}

// A full set-up, not a repair: it also removes every mount and its timer, so mounts must be fitted
// after this call. The crew records all get the same health, whether or not the car has their
// seat.
void CarTemplate::SetHealth(float hullHealth, float crewHealth) {
  hull.SetUp(hullHealth, kHullArmourFactor() * hullHealth);
  for (Passenger& member : crew) {
    member.health = crewHealth;
    member.previousHealth = crewHealth;
    member.maxHealth = crewHealth;
  }
  for (int i = 0; i < 8; ++i) {
    mounts.mountHealth[i] = 0.0f;
    mounts.mountLook[i] = -1;
    mounts.mountType[i] = 0;
    mounts.mountTimer[i] = 0.0f;
  }
  // Forgets the looks so that UpdateDamageLook paints all zones anew. Since any level is above -1,
  // that first pass does not count as a repair and leaves the hit mask alone.
  for (int32_t& look : looks.zoneLook) look = -1;
}

// ---- Effects and drawing ----

void CarTemplate::EmitDamageSmoke(float) {
  if (model == kWormyModel) return;
  for (int i = 0; i < 4; ++i) {
    // Exactly a quarter does not smoke yet, although GetDamageLevel already gives it the worst
    // level.
    if (!(hull.Zone(i) < hull.Quarter())) continue;
    // Each weak zone smokes on about half the calls. The time step is not used, so the amount of
    // smoke follows how often this is called.
    if ((GameRand() & 1) == 0) continue;
    const Rect& r = hull.zoneRect[i];
    const float x = r.left + Random01() * (r.right - r.left);
    const float y = r.top + Random01() * (r.bottom - r.top);
    SpawnSmokePuff(x, y);
  }
}

void CarTemplate::SpawnEdgeSparks(bool leftSide) {
  const TextureRecord* t = widget.texture;
  const float w = t ? t->scaledWidth : 0.0f, h = t ? t->scaledHeight : 0.0f;
  // At 0.4 of the width from the centre the sparks start a little inside the edge, while the
  // height is drawn over the whole side.
  const float x = widget.x + (leftSide ? -0.4f : 0.4f) * w;
  const float y = widget.y - h * 0.5f + Random01() * h - GetRoadScroll();
  SpawnSparks(x, y);
}

void CarTemplate::BurstDebris() {
  const TextureRecord* t = widget.texture;
  const float w = t ? t->scaledWidth : 0.0f, h = t ? t->scaledHeight : 0.0f;
  // Throws 36 parts, four of each kind, from the middle half of the sprite. They go straight to
  // the effects and do not take slots from the hanging debris.
  for (int round = 0; round < 4; ++round)
    for (int part = 0; part < 9; ++part) {
      const float x = widget.x + (Random01() - 0.5f) * w * 0.5f;
      const float y = widget.y + (Random01() - 0.5f) * h * 0.5f - GetRoadScroll();
      SpawnDebrisPart(x, y, part, IsPlayerCar());
    }
}

void CarTemplate::QueueShadow() {
  const int m = model;
  const float scroll = GetRoadScroll();
  const float x = widget.x, y = widget.y;
  // The usual shadow lies 0.025 to the right and below the car and shares its wobble. Models that
  // need another offset or no wobble push their own batch instead.
  auto atDefault = [&](int position, float angle) {
    PushSpriteBatch(GetVehicleBankTexture(position), x + jitter[0] + 0.025f, y + jitter[1] + 0.025f - scroll, angle);
  };
  switch (m) {
    case 11: case 12: atDefault(556, 0.0f); return;
    // The angle grows with the game time, so this shadow keeps spinning; the other fixed ones stay
    // at 0.
    case kSawGroupiesModel: atDefault(562, GetGameTime() * 20.0f); return;
    case kTankGroupiesModel: case kBrainGroupieModel: case kTankModel: case kMechaVrellModel:
      PushSpriteBatch(GetVehicleBankTexture(563), x + kShadowOffsetModel28X(), y + kShadowOffsetModel28Y() - scroll, 0.0f);
      return;
    case kRoadTrainModel: atDefault(564, 0.0f); return;
    case kSpaceGroupieModel: atDefault(565, 0.0f); return;
    case kLandcruiserGroupiesModel:
      PushSpriteBatch(GetVehicleBankTexture(566), x + kShadowOffsetModel32X(), y + kShadowOffsetModel32Y() - scroll, 0.0f);
      return;
    case kPella5Model: {
      TextureRecord* look = lookVariant == 0   ? GetHealthLookA(true)
                            : lookVariant == 1 ? GetHealthLookBlink(true)
                            : lookVariant == 2 ? GetHealthLookB(true)
                                               : nullptr;
      const float heading = seat[1] ? seat[1]->GetHeading() : 0.0f;
      // The figure's shadow is queued before the car's and turns with the member in seat 1. A
      // lookVariant outside 0..2 leaves it out, but the car's own shadow is still queued.
      if (look) PushSpriteBatch(look, x + 0.025f, y + 0.025f - scroll, heading);
      atDefault(567, 0.0f);
      return;
    }
    case kIronCoffinModel: return;
    case kClownsModel: case kKinkyWinkyModel: case kBlackCoupeModel: atDefault(568, 0.0f); return;
    case kHorseTrailerModel: atDefault(569, 0.0f); return;
    case kLogTruckModel: case kSleazyRidersModel:
      PushSpriteBatch(GetMotoShadowTexture(), x + jitter[0] + kShadowOffsetModel73X() * 0.25f,
                      y + jitter[1] + kShadowOffsetModel73Y() * 0.25f - scroll, 0.0f);
      return;
    case kEscortCarModel: atDefault(575, 0.0f); return;
    case kLootCarModel: atDefault(576, 0.0f); return;
    case kPhredFelchModel: case kPrizePigModel: case kMechaCopModel: case kBigMamaModel:
      PushSpriteBatch(GetVehicleBankTexture(574), x + jitter[0] + kBossShadowOffsetX(),
                      y + jitter[1] + kBossShadowOffsetY() - scroll, 0.0f);
      return;
    case kV666Model: atDefault(854, 0.0f); return;
    case kWormyModel: {
      TextureRecord* t = GetVehicleBankTexture(908);
      // A quarter of the texture's height is taken off so the shadow sits further up; if the
      // texture is missing the height counts as 0.
      const float th = t ? t->scaledHeight : 0.0f;
      PushSpriteBatch(t, x + jitter[0] + 0.033f, y + jitter[1] + 0.05f - scroll - 0.25f * th, 0.0f);
      return;
    }
    default:
      break;
  }
  // The range 80..84 is tested before the convoy trait, so it keeps its own shadow even if a model
  // in it is marked as a convoy car.
  if (Between(m, 80, 84)) atDefault(855, 0.0f);
  else if (CarModelTraitsOf(m).convoy) atDefault(856, 0.0f);
  else atDefault(555, 0.0f);
}

void CarTemplate::DrawModelOverlay() {
  const int m = model;
  if (m != kPella5Model && m != kMechaVrellModel && m != kWormyModel) return;
  CarDrawCall call;
  Sprite& s = call.sprite;
  s.x = widget.x;
  s.y = widget.y;
  for (float& c : s.colour) c = 1.0f;
  // The overlay turns with the member in seat 1, as its shadow does in QueueShadow; an empty seat
  // leaves it straight.
  const float heading = seat[1] ? seat[1]->GetHeading() : 0.0f;
  if (m == kPella5Model) {
    s.texture = lookVariant == 0   ? GetHealthLookA(false)
                : lookVariant == 1 ? GetHealthLookBlink(false)
                : lookVariant == 2 ? GetHealthLookB(false)
                                   : nullptr;
    s.rotation = heading;
    s.pivotX = 0.0f;
    s.pivotY = 0.1f;
  } else if (m == kMechaVrellModel) {
    s.texture = GetVehicleBankTexture(848);
    s.rotation = heading;
  } else {
    s.texture = GetVehicleBankTexture(906);
    // Lifts the overlay by its full height, so its centre lies one picture height above the car's
    // centre.
    if (s.texture != nullptr) s.y -= s.texture->scaledHeight;
    call.kind = CarDrawKind::kDust;
    // Hands over the car's own hit mask, so the marks painted on the car are available to this
    // second picture too.
    call.mask = looks.hitSurface ? looks.hitSurface->texture : nullptr;
  }
  // Catches both a picture that is not there and a lookVariant outside 0..2, which leaves the
  // texture null.
  if (s.texture == nullptr) return;
  DrawCarSprite(call);
}
