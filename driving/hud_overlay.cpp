// The HUD over the road: the player's crew column (faces by quarter of health,
// health bars, weapon and item icons, key labels), the hull gauges and
// percentages, the money, the run's kills, the launch stock and hull gauges of
// a boss, the loot grid of the model-99 car and, in the arcade game type, the
// welcome line of a new passenger. Its textures are registered here too.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/core/math_helpers.h"
#include "engine/assets/texture_table.h"
#include "engine/audio/audio.h"
#include "engine/core/frame_timer.h"
#include "engine/core/game_random.h"
#include "engine/input/input.h"
#include "engine/render/bitmap_font.h"
#include "engine/render/renderer.h"
#include "trip/car_model_traits.h"
#include "cars/car_objects.h"
#include "enemies/enemy_car.h"
#include "cars/cars.h"
#include "economy/pending_seat_items.h"
#include "enemies/crew_gunner.h"
#include "economy/shop_catalogue.h"
#include "economy/shop_stock.h"
#include "actors/passenger.h"
#include "driving/hud_state.h"
#include "driving/tutorial.h"
#include "tuning/tuning.h"
#include "cars/kill_register.h"
#include "trip/trip_state.h"
#include "cars/car_slots.h"
#include "trip/sound_names.h"

// The slots point at records owned by the texture table. LoadHudTextures fills them and
// ForgetHudTextures lets them go again, so a slot can be null between the two. Put, Queue and
// HudDraw skip a null texture for that reason.
HudTextureTables HudPictures;
// What the HUD remembers between frames. The held loot slot and the money roll timer also go
// through SerializeHud, while the flash clocks, gauge references and welcome text do not.
HudOverlayState HudState;

namespace {

// Index into the portraits. Below it lie 18 characters with 8 faces each (0 to 143) and the
// armoured van's four faces (144 to 147).
constexpr int kDeadFace = 148;
constexpr int kFlashFrame0 = 151;
constexpr int kBarFill = 156;
constexpr int kBarFrame = 157;
// DrawHudOverlay queues at most 12 sprites a frame: six from the hull gauges and six from the
// money line. A sprite beyond the capacity is dropped by Queue.
constexpr int kOverlayCapacity = 128;

struct OverlayList {
  int count = 0;
  Sprite items[kOverlayCapacity];
};
// Sprites collected during the frame and drawn by one HudDrawList call, so they appear in the
// order they were queued, over what was drawn directly before that call.
OverlayList g_overlay;
// Set up afresh on each DrawForkPanel pass that shows the grid. Their boxes double as the hit
// areas for picking up loot.
BoxedSprite g_lootIcon[4];

// A bad index gives a null texture instead of an error, so callers can pass the -1 that means no
// picture straight through.
TextureRecord* Portrait(int i) { return i >= 0 && i < kPortraitCount ? HudPictures.portraits[i] : nullptr; }
TextureRecord* HudTexture(int i) { return i >= 0 && i < kHudTextureCount ? HudPictures.hud[i] : nullptr; }

Sprite At(TextureRecord* t, float x, float y) {
  Sprite s;
  s.texture = t;
  s.x = x;
  s.y = y;
  return s;
}

void Put(TextureRecord* t, float x, float y) {
  if (t) HudDraw(At(t, x, y));
}

void Queue(const Sprite& s) {
  if (s.texture && g_overlay.count < kOverlayCapacity) g_overlay.items[g_overlay.count++] = s;
}

float TexW(const TextureRecord* t) { return t ? t->scaledWidth : 0.0f; }
float TexH(const TextureRecord* t) { return t ? t->scaledHeight : 0.0f; }

bool IsPresent(const Passenger* m) { return m && m->active; }

// Models 68 and 69 carry one seat: every crew element shows seat 0 only.
int SeatCount(const CarTemplate& car) { return CarModelTraitsOf(car.model).gunVehicle ? 1 : 4; }

// A fill that empties from the top: its height scaled by f, its centre moved down.
void DrawFill(TextureRecord* t, float x, float y, float f, const float* colour = nullptr) {
  if (!t) return;
  f = std::clamp(f, 0.0f, 1.0f);
  // Moving the centre down by half of the missing height keeps the bottom edge still. With a
  // height of 0.08 and f = 0.25 the centre moves 0.03 down and the fill is 0.02 high, so the
  // bottom stays at y + 0.04. The clamp does not stop a value that is not a number; callers filter
  // that out first.
  Sprite s = At(t, x, y + (1.0f - f) * TexH(t) * 0.5f);
  if (colour)
    for (int c = 0; c < 3; ++c) s.colour[c] = colour[c];
  HudDrawSized(s, TexW(t), TexH(t) * f);
}

float HullFraction(const CarTemplate& car, int zone) {
  // A maximum of 0 is replaced by 1 to avoid dividing by zero. The result is not clamped: a zone
  // above the maximum gives more than 1.
  const float max = car.hull.Maximum() == 0.0f ? 1.0f : car.hull.Maximum();
  return car.hull.Zone(zone) / max;
}

// The loot grid's item-to-weapon mapping: items 16..68 give a weapon (the spare
// weapon for 16-19 and 52-68, the weapon for 20-51); item 57 is not a weapon.
constexpr int kItemWeapon[53] = {32, 35, 33, 34, 8,  9,  10, 1,  0,  3,  2,  11, 4,  5,  6,  7,  12, 13,
                                 14, 15, 24, 25, 26, 17, 16, 19, 18, 27, 20, 21, 22, 23, 28, 29, 30, 31,
                                 36, 37, 38, 39, 40, -1, 42, 43, 44, 45, 46, 47, 48, 49, 50, 52, 51};
// Item 20, for example, reads entry 4 and gives weapon 8. Item 57 and items outside the table give
// -1.
int ItemToWeapon(int item) { return item >= 16 && item <= 68 ? kItemWeapon[item - 16] : -1; }
int WeaponToItem(int weapon) {
  // The same table searched backwards: weapon 8 stands at entry 4 and gives item 20. Weapon 41 has
  // no entry and gives -1. The -1 entry of item 57 would match a weapon of -1, so an empty weapon
  // slot has to be handled before calling this.
  for (int i = 0; i < 53; ++i)
    if (kItemWeapon[i] == weapon) return i + 16;
  return -1;
}

// ---- Faces and health bars ----

void StepFaceFlash(int seat, float x, float y) {
  PlayerCar& car = PlayerCarObject;
  // The seat's word is the request for a flash: 1 to 4 picks a row of kFrames, and any other value
  // means nothing is playing.
  const int code = car.seatWords[seat];
  if (code < 1 || code > 4) return;
  static constexpr int kFrames[4][5] = {{3, 4}, {2, 3, 4}, {1, 2, 3, 4}, {0, 1, 2, 3, 4}};
  // Row n holds n + 1 frames. Code 2 plays frames 2, 3 and 4, which at 16 frames a second takes
  // 3/16 of a second.
  const int frames = code + 1;
  FaceFlash& a = HudState.flash[seat][code - 1];
  a.clock += GetFrameTime() * 16.0f;
  const int frame = static_cast<int>(a.clock);
  // The end of the row clears both the clock and the seat's word; without clearing the word the
  // flash would start over on the next frame. The second test also ends a flash whose clock is
  // negative, which could index before the row.
  if (frame >= frames || !(a.clock >= 0.0f)) {
    a.clock = 0.0f;
    a.finished = 0;
    car.seatWords[seat] = 0;
    return;
  }
  Put(Portrait(kFlashFrame0 + kFrames[code - 1][frame]), x, y);
}

void DrawCrewFaces() {
  PlayerCar& car = PlayerCarObject;
  const bool wrecked = car.CheckWrecked();
  for (int seat = 0; seat < SeatCount(car); ++seat) {
    const Passenger* m = car.seat[seat];
    if (!IsPresent(m)) continue;
    // May be -1 for a character without a portrait. The wreck test leaves that -1 alone, so such a
    // member does not gain a dead face from it.
    int face = GetPortraitIndex(m, car.model);
    if (wrecked && face >= 0) face = kDeadFace;
    // This comes after the wreck test, so a living member of these two models keeps the vehicle's
    // picture even in a wreck, and gets one even when his character has no portrait.
    if (m->health > 0.0f) {
      if (car.model == kTankModel) face = 149;
      if (car.model == kMechaVrellModel) face = 150;
    }
    if (face < 0) continue;  // a character without a portrait shows no face
    const float x = kCrewPortraitX(), y = kCrewPortraitY() + static_cast<float>(seat) * kCrewRowStep();
    Put(Portrait(face), x, y);
    // The bar goes over the face and the flash over both. A dead face has no bar but can still
    // flash.
    if (face != kDeadFace) DrawCrewHealthBar(x, y, seat);
    StepFaceFlash(seat, x, y);
  }
}

// ---- The crew column ----

int ClassTile(const CarTemplate& car, int seat, const Passenger& m) {
  // Order matters here: the first seat and the turret seats have fixed tiles whatever their member
  // carries. The remaining seats are sorted by the weapon in hand, which is the spare one while
  // holdSpare is set. A weapon in none of the ranges gives -1 and no tile is drawn.
  if (seat == 0) return 0;
  if (car.IsTurretSeat(seat)) return 5;
  const int w = m.holdSpare ? m.spareWeapon : m.weapon;
  if (Between(w, 0, 7) || Between(w, 16, 23)) return 1;
  if (w == kNoWeapon) return 2;
  if (Between(w, 8, 15) || Between(w, 24, 31)) return 3;
  if (Between(w, 32, 52)) return 4;
  return -1;
}

// The crew column's weapon icon: the lookup icon, except weapon 36's own.
int ColumnWeaponIcon(int weapon) {
  if (weapon == 36) return 32;
  // Upgraded weapons share the pictures of the plain ones 16 below them: weapon 18 becomes 2 and
  // gives icon 10, weapon 25 becomes 9 and gives icon 19. DrawCrewColumn tells them apart by a
  // yellow tint taken from the unreduced id.
  if (Between(weapon, 16, 31)) weapon -= 16;
  if (Between(weapon, 0, 7)) return 8 + weapon;
  switch (weapon) {
    case 8: return 16;
    case 9: return 19;
    case 10: return 17;
    case 11: return 18;
    case 12: case 13: case 14: case 15: return 20 + (weapon - 12);
    case 53: return 52;
    case 54: return 45;
    case 55: return 51;
    case 56: return 50;
    case 57: return 46;
    case 58: return 47;
    case 59: return 49;
    case 60: return 48;
    default: return -1;
  }
}

int SecondItemIconIndex(int spare) {
  static constexpr int kIcons[21] = {24, 26, 25, 27, 32, 28, 29, 30, 31, 33, 34,
                                     35, 36, 37, 38, 39, 40, 41, 42, 44, 43};
  // The spare weapon minus 32 is the table index: 36 reads entry 4 and gives icon 32, 52 reads the
  // last entry and gives 43.
  return Between(spare, 32, 52) ? kIcons[spare - 32] : -1;
}

void DrawSeatModuleFlash(int seat) {
  PlayerCar& car = PlayerCarObject;
  // A reference into the car's own state, so the step below is kept for the next frame. The level
  // rises by 2 a second and is full half a second after it was 0. It advances even when the module
  // has no icon.
  float& level = car.seats.seatModuleTimer[seat];
  // Written as a negated comparison so that a value that is not a number also restarts from 0.
  if (!(level >= 0.0f)) level = 0.0f;
  level = std::min(1.0f, level + 2.0f * GetFrameTime());
  TextureRecord* icon = GetSeatModuleIcon(car.seats.seatModule[seat]);
  if (!icon) return;
  Sprite s = At(icon, kSeatIconX() + 0.005f, kSeatIconY() + static_cast<float>(seat) * kSeatIconStep());
  if (level < 1.0f) {
    const float flash[3] = {kSeatFlashR(), kSeatFlashG(), kSeatFlashB()};
    // The tint starts at the flash colour and goes halfway to white while the icon grows. A
    // channel of 0.2 is 0.4 at level 0.5 and nearly 0.6 just before level 1, where the untinted
    // full-size sprite takes over.
    for (int c = 0; c < 3; ++c) s.colour[c] = flash[c] + (1.0f - flash[c]) * (level / 2.0f);
    HudDrawSized(s, TexW(icon) * level, TexH(icon) * level);
  } else {
    HudDraw(s);
  }
}

void DrawPendingRewardTile(int seat) {
  const PendingSeatEntry v = DecodePendingSeatItem(GetPendingSeatItem(seat));
  if (v.kind == PendingKind::None) return;
  const float x = 0.945f, y = 0.3f + 0.2f * static_cast<float>(seat);
  bool drawn = false;
  // Remembers whether a picture was really drawn. A kind whose icon is missing must not leave a
  // key label standing alone.
  auto put = [&](TextureRecord* t) {
    if (!t) return;
    Put(t, x, y);
    drawn = true;
  };
  if (v.kind == PendingKind::Item) put(GetItemIcon(v.id));
  // A passenger entry shows the current offer and not v.id. With showDead false a dead offer has
  // no face, and so no key label either.
  if (v.kind == PendingKind::Passenger) put(GetCrewHealthIcon(GetPassengerOffer(), false));
  if (v.kind == PendingKind::Service) put(GetServiceIcon(v.id));
  if (drawn) Put(GetHudIcon(seat), kCrewSideTileX(), kCrewSideTileY() + 0.2f * static_cast<float>(seat));
}

void DrawCrewColumn() {
  PlayerCar& car = PlayerCarObject;
  const bool arcade = GetGameType() == 1;
  for (int seat = 0; seat < SeatCount(car); ++seat) {
    const Passenger* m = car.seat[seat];
    if (!IsPresent(m)) continue;
    const float row = 0.2f * static_cast<float>(seat);
    const int tile = ClassTile(car, seat, *m);
    if (tile >= 0) Put(HudPictures.classTiles[tile], kCrewColumnX(), kCrewClassTileY() + row);
    const int icon = ColumnWeaponIcon(m->weapon);
    if (icon >= 0) {
      Sprite s = At(GetHudIcon(icon), kCrewWeaponIconX(), kCrewWeaponIconY() + row);
      // The tint goes by the weapon id itself, since the icon index no longer shows whether the
      // weapon was upgraded.
      if (IsUpgradedWeaponId(m->weapon)) {
        s.colour[0] = 1.0f;
        s.colour[1] = 0.8671875f;
        s.colour[2] = 0.0f;
      }
      if (s.texture) HudDraw(s);
    }
    Put(GetSecondItemIcon(m), kCrewItemIconX(), kCrewItemIconY() + row);
    if (m->item57Flag) Put(GetHudIcon(33), 0.032f - 0.01f, (0.24f + 0.35f) / 2.0f + row);
    // Icons 0 to 3 are the key labels of the seats and 4 to 7 those for the pad. In the arcade
    // type the label comes with the pending reward instead.
    if (!arcade) Put(GetHudIcon(IsPadActive() ? seat + 4 : seat), 0.088f + 0.005f, 0.24f + row);
    if (arcade)
      DrawPendingRewardTile(seat);
    else
      DrawSeatModuleFlash(seat);
  }
  DrawKillCounter();
}

// ---- Money, launch stock, boss gauges, model-99 overlays ----

void QueueMoney() {
  RunState& run = CurrentRun;
  float& timer = HudState.moneyRollTimer;
  // Loading a save checks just that this timer is finite, so it is brought back into 0 to 1 here
  // before it widens the digits.
  if (!(timer >= 0.0f) || timer > 1.0f) timer = 0.0f;
  if (HasMoneyChanged()) timer = 0.25f;
  float x = kMoneyX();
  const float y = kMoneyY();
  Queue(At(HudTexture(1), x, y));
  // The digits spread by a quarter when the amount changes and close up again as the timer runs
  // down.
  const float step = kMoneyDigitAdvance() * (1.0f + timer);
  // Kept from before the countdown, so the digits still roll on the frame in which the timer
  // reaches 0.
  const float before = timer;
  timer = std::max(0.0f, timer - GetFrameTime());
  int power = 10000;
  // A debt is shown as zero. Five digits are drawn with leading zeros: 1234 gives 01234, and
  // 123456 loses its first digit and gives 23456.
  const long long money = run.money < 0 ? 0 : run.money;
  for (int k = 0; k < 5; ++k, power /= 10) {
    int digit = static_cast<int>((money / power) % 10);
    // A zero stands still while the other digits roll. Each rolling digit takes a number from the
    // game's shared random sequence, so drawing the HUD affects the later rolls.
    if (before > 0.0f && digit != 0) digit = GameRand() % 10;
    x += step;
    Queue(At(HudPictures.digitsA[digit], x, y));
  }
}

void DrawLaunchStock() {
  if (IsStageOver()) return;
  const EnemyCarRecord& car = *GetCurrentEnemyCar();
  TextureRecord* icon = car.model == kClownsModel ? HudTexture(2) : car.model == kSleazyRidersModel ? HudTexture(3) : nullptr;
  // The trait alone decides whether the stock is shown. A model with the trait but without a
  // picture of its own still gets its number.
  if (!CarModelTraitsOf(car.model).launchStock) return;
  Put(icon, 0.5f, 0.05f);
  char text[16];
  // The limits keep the text three characters wide: 5 gives 005, and the lowest value gives -99.
  std::snprintf(text, sizeof text, "%03d", std::clamp(car.launchStock, -99, 999));
  DrawTextPixelHiRes(0.44f, -0.0225f, text, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f);
}

void DrawBossGauges() {
  if (IsStageOver()) return;
  EnnemyCar& lead = EnnemyCars[0];
  if (!lead.IsBossModel() || lead.model == kSleazyRidersModel || lead.model == kFailedQuilloModel) return;
  Put(HudTexture(8), 0.5f, 0.5f);
  // The reference is taken once per stage, on the first frame the gauges show. Later changes to
  // the hull's maximum therefore do not rescale the gauges within that stage.
  if (HudState.bossStageSeen != GetStageNumber()) {
    HudState.bossStageSeen = GetStageNumber();
    for (float& r : HudState.bossReference) r = lead.hull.Maximum();
  }
  for (int i = 0; i < 4; ++i) {
    const float x = (i & 1) ? 0.965f : 0.925f;
    const float y = i < 2 ? 0.475f : 0.815f;
    if ((lead.model == kTankGroupiesModel || lead.model == kLandcruiserGroupiesModel) && i < 2) {
      Put(HudTexture(12), x, y);
      continue;
    }
    Put(HudTexture(9), x, y);
    const float value = lead.hull.Zone(i);
    TextureRecord* fill = HudTexture(10);
    // A zone whose value differs from the last frame drawn uses the other fill picture for this
    // one frame, which makes a hit blink.
    if (value != HudState.bossLastValue[i]) {
      fill = HudTexture(11);
      HudState.bossLastValue[i] = value;
    }
    // A reference of 0 (or one that is not a number) shows an empty gauge.
    const float ref = HudState.bossReference[i];
    const float f = ref > 0.0f && std::isfinite(value / ref) ? value / ref : 0.0f;
    DrawFill(fill, x, y, f);
  }
  if (lead.model == kSpaceGroupieModel && !IsLeadGunnerFlagSet()) Put(HudTexture(13), 0.5f, 0.5f);
}

void DrawLootCarOverlays() {
  const int slot = GetCurrentEnemyIndex();
  const EnemyCarRecord& car = *GetCurrentEnemyCar();
  if (car.model != kLootCarModel || !HasEnemyArrived(slot)) return;
  TextureRecord* t = HudTexture(7);
  for (int i = 0; i < 4; ++i) {
    // The overlay belongs to broken zones. Its level falls by 1.25 a second, so from 1 it shrinks
    // to nothing in 0.8 seconds, and it stays hidden once below 0.
    if (GetModel99ZoneHealth(i) > 0.01f) continue;
    float& level = HudState.zoneOverlayLevel[i];
    level -= 1.25f * GetFrameTime();
    if (!(level > 0.0f) || !t) continue;
    // The zone rectangle gives the centre, and the road scroll is added so that the overlay moves
    // with the road.
    const Rect& r = car.hull.zoneRect[i];
    Sprite s = At(t, (r.left + r.right) * 0.5f, (r.top + r.bottom) * 0.5f + GetRoadScroll());
    HudDrawSized(s, TexW(t) * level, TexH(t) * level);
  }
}

// ---- The welcome line ----

void DrawWelcome() {
  HudOverlayState& h = HudState;
  // Ends the text by force before it is measured and drawn, so an unterminated buffer cannot be
  // read past its end.
  h.welcome[sizeof h.welcome - 1] = '\0';
  if (!h.welcome[0]) return;
  h.welcomeTimer += 0.5f * GetFrameTime();
  // The timer runs from 0 to 2 at half speed, four seconds in all. Alpha rises to 1 at the middle
  // and falls again: a timer of 1.5 gives 0.5.
  float alpha = h.welcomeTimer > 1.0f ? 2.0f - h.welcomeTimer : h.welcomeTimer;
  alpha = std::clamp(alpha, 0.0f, 1.0f);
  // The filter change is meant for this text alone, so point filtering is set again right after
  // it.
  SetLinearFiltering(-1);
  DrawTextPixel((1.0f - TextWidthPixel(h.welcome)) / 2.0f, 0.95f, h.welcome, 1.0f, 1.0f, 1.0f, 1.0f, alpha);
  SetPointFiltering(-1);
  if (h.welcomeTimer > 2.0f) h.welcome[0] = '\0';
}

// Signs show once the stage is over and the enemies are gone: wrecked and below
// the screen. After an escape the enemies are not wrecked and fall back below
// the screen alive, so there a car also counts as gone once it is wholly off the
// screen; otherwise the signs would never come.
bool AreSignsDue() {
  if (!IsStageOver()) return false;
  if (AreEnemiesGone()) return true;
  if (!CurrentRun.stageEscaped) return false;
  const int count = std::clamp(CurrentRun.enemyCarCount, 0, 8);
  for (int i = 0; i < count; ++i) {
    EnnemyCar& car = EnnemyCars[i];
    const float half = TexH(car.widget.texture) * 0.5f;
    // The position is the car's centre, so half the height is taken off or added to find the edge.
    // A car 0.2 high is gone below from y = 1.1 and above from y = -0.1.
    const bool below = car.widget.y - half >= 1.0f, above = car.widget.y + half <= 0.0f;
    if (!below && !above) return false;
  }
  return true;
}

}  // namespace

// ---- Textures ----

namespace {
// When the texture table frees its records the HUD lets go of its pictures until
// the loader registers them again.
void ForgetHudTextures() {
  // Each table that LoadHudTextures fills is listed here. A new table must be added too, or its
  // pointers would outlive the freed records.
  HudTextureTables& t = HudPictures;
  for (auto* table : {&t.digitsA, &t.digitsB})
    for (TextureRecord*& r : *table) ForgetTextureRecord(r);
  for (TextureRecord*& r : t.portraits) ForgetTextureRecord(r);
  for (TextureRecord*& r : t.hud) ForgetTextureRecord(r);
  for (TextureRecord*& r : t.classTiles) ForgetTextureRecord(r);
  for (TextureRecord*& r : t.icons) ForgetTextureRecord(r);
  for (TextureRecord*& r : t.hullGauge) ForgetTextureRecord(r);
  for (TextureRecord*& r : t.routeKindIcons) ForgetTextureRecord(r);
  for (TextureRecord*& r : t.routeSigns) ForgetTextureRecord(r);
  for (TextureRecord*& r : t.banner) ForgetTextureRecord(r);
}
// The value itself is not needed. Initialising it is what registers the callback at program start.
const bool kHudTexturesHeld = RegisterTextureHolder(&ForgetHudTextures);
}  // namespace

void LoadHudTextures() {
  HudTextureTables& t = HudPictures;
  // Together the three portrait loops fill indexes 0 to 157 once each, with 149 and 150 for the
  // two special vehicles and 156 and 157 for the health bar.
  for (int i = 0; i <= 148; ++i) t.portraits[i] = RegisterTextureHighlighted("hud face", 0, 0);
  for (int i = 151; i <= 155; ++i) t.portraits[i] = RegisterTextureHighlighted("hud flash", 0, 0);
  for (int i : {149, 150, 156, 157}) t.portraits[i] = RegisterTextureHighlighted("hud face", 0, 0);
  char name[64];
  for (int i = 0; i < 10; ++i) {
    std::snprintf(name, sizeof name, "data\\fonts\\%d.png", i);
    t.digitsA[i] = RegisterTexture(name, 0, 0);
    std::snprintf(name, sizeof name, "data\\fonts\\T%d.png", i);
    t.digitsB[i] = RegisterTexture(name, 0, 0);
  }
  for (int i = 0; i < kHudTextureCount; ++i) {
    const bool high = i == 6 || i == 7 || i == 12 || i == 13;
    t.hud[i] = high ? RegisterTextureHighlighted("hud", 0, 0) : RegisterTexture("hud", 0, 0);
  }
  for (TextureRecord*& r : t.classTiles) r = RegisterTextureHighlighted("class tile", 0, 0);
  for (TextureRecord*& r : t.icons) r = RegisterTextureHighlighted("hud icon", 0, 0);
  for (TextureRecord*& r : t.hullGauge) r = RegisterTextureHighlighted("hull gauge", 0, 0);
  for (TextureRecord*& r : t.routeKindIcons) r = RegisterTextureHighlighted("route icon", 0, 0);
  for (TextureRecord*& r : t.routeSigns) r = RegisterTextureHighlighted("route sign", 0, 0);
  for (int i = 0; i < 247; ++i) t.banner[i] = RegisterTextureHighlighted("banner", 0, 0);
  t.banner[247] = RegisterTextureHighlighted("data\\Hud\\Versus\\VadevEvorav.png", 0, 0);
  t.banner[248] = RegisterTextureHighlighted("data\\Hud\\Versus\\Velmaro.png", 0, 0);
  LoadTutorialPictures();
}

// ---- Crew panels ----

void ResetCrewPanels() {
  // This rewinds the flash clocks but leaves the car's seatWords alone, so a flash still requested
  // there plays from its first frame.
  for (auto& seat : HudState.flash)
    for (FaceFlash& f : seat) f = FaceFlash();
  for (auto& lines : HudState.nameLine) {
    lines[0] = lines[1] = nullptr;
    RollCharacterName(&lines[0], &lines[1]);
  }
}

const char* GetCrewNameLine1(int seat) { return seat >= 0 && seat < 4 ? HudState.nameLine[seat][0] : nullptr; }
const char* GetCrewNameLine2(int seat) { return seat >= 0 && seat < 4 ? HudState.nameLine[seat][1] : nullptr; }

int GetPortraitIndex(const Passenger* m, int model) {
  if (!m) return kDeadFace;
  // The negated comparison counts a health that is not a number as dead too.
  if (!(m->health > 0.0f)) return kDeadFace;
  const float q = m->maxHealth / 4.0f;
  // Quarters of the maximum with strict limits: of 100, a health of 76 gives 0, 75 gives 1 and 25
  // gives 3.
  const int k = m->health > 3.0f * q ? 0 : m->health > 2.0f * q ? 1 : m->health > q ? 2 : 3;
  if (m->character == 0 && model == kArmoredVanModel) return 144 + k;
  if (m->character < 0 || m->character > 17) return -1;
  // Eight faces per character, four for each variant. Character 2 with variant 1 and 60 of 100
  // health gives 16 + 4 + 1 = 21. The highest result is 143, just below the van's faces.
  return 8 * m->character + 4 * (m->faceVariant & 1) + k;
}

TextureRecord* GetCrewHealthIcon(const Passenger* m, bool showDead) {
  // No passenger at all gives the dead face whatever showDead says, while an inactive one gives no
  // picture. Callers must keep the two cases apart.
  if (!m) return Portrait(kDeadFace);
  if (!m->active) return nullptr;
  if (m->dead || !(m->health > 0.0f)) return showDead ? Portrait(kDeadFace) : nullptr;
  return Portrait(GetPortraitIndex(m, PlayerCarObject.model));
}

void DrawCrewHealthBar(float x, float y, int seat) {
  if (seat < 0 || seat > 3) return;
  const Passenger* m = PlayerCarObject.seat[seat];
  if (!m) return;
  const float bx = x + kCrewHealthBarOffsetX(), by = y + kCrewHealthBarOffsetY();
  Put(Portrait(kBarFrame), bx, by);
  // A maximum of 0 gives an empty bar instead of a division by zero, and a result that is not
  // finite is also drawn empty.
  const float f = m->maxHealth > 0.0f ? m->health / m->maxHealth : 0.0f;
  DrawFill(Portrait(kBarFill), bx, by, std::isfinite(f) ? f : 0.0f);
}

void DrawCrewHealthBars(int seat) {
  DrawCrewHealthBar(kCrewPortraitX(), kCrewPortraitY() + static_cast<float>(seat) * kCrewRowStep(), seat);
}

// ---- Icons ----

TextureRecord* GetHudIcon(int i) { return i >= 0 && i < kHudIconCount ? HudPictures.icons[i] : nullptr; }
TextureRecord* GetPlaceholderTexture() { return GetHudIcon(33); }
bool IsUpgradedWeaponId(int weapon) { return Between(weapon, 16, 31); }
bool IsUpgradedWeapon(const Passenger* m) { return m && IsUpgradedWeaponId(m->weapon); }
TextureRecord* GetWeaponIcon(int weapon) {
  // Weapon 36 has two pictures: icon 10 here and icon 32 in the crew column. This has to come
  // before the shared lookup, which would return the column's.
  if (weapon == 36) return GetHudIcon(10);
  return GetHudIcon(ColumnWeaponIcon(weapon));
}
TextureRecord* GetWeaponIconOf(const Passenger* m) { return m ? GetWeaponIcon(m->weapon) : nullptr; }
TextureRecord* GetSecondItemIcon(const Passenger* m) {
  return m ? GetHudIcon(SecondItemIconIndex(m->spareWeapon)) : nullptr;
}

// ---- Kills and hull ----

void DrawKillCounter() {
  Put(HudTexture(4), kKillCountIconX(), kKillCountIconY());
  char text[16];
  std::snprintf(text, sizeof text, "%d", GetRunKills());
  DrawTextPlain(kKillCountTextX() - TextWidthPlain(text) / 2.0f, kKillCountTextY(), text, 1.0f, 1.0f, 1.0f, 1.0f,
                1.0f);
}

void DrawHullGauges(bool atShop) {
  const PlayerCar& car = PlayerCarObject;
  const float x = atShop ? kShopStatusPanelX() : kStatusPanelX();
  const float y = atShop ? kShopStatusPanelY() : kStatusPanelY();
  // The shop draws at once. On the road the sprites wait in the queue, so there the gauges appear
  // only when DrawHudOverlay hands the queue over.
  auto emit = [&](const Sprite& s) {
    if (atShop)
      HudDraw(s);
    else
      Queue(s);
  };
  emit(At(HudPictures.hullGauge[0], x, y));
  const float dx[4] = {-0.025f, -0.025f + kHullGaugeColumnStep(), -0.025f, -0.025f + 0.05f};
  const float dy[4] = {-0.04f, -0.04f, -0.04f + kHullGaugeRowStep(), -0.04f + 0.08f};
  for (int zone = 0; zone < 4; ++zone) {
    Sprite s = At(HudPictures.hullGauge[1 + zone], x + dx[zone], y + dy[zone]);
    const float f = HullFraction(car, zone);
    // Red gives way to green as the hull fills while blue stays full: a fraction of 0.25 gives
    // 0.75, 0.25 and 1.
    s.colour[0] = 1.0f - f;
    s.colour[1] = f;
    s.colour[2] = 1.0f;
    if (s.texture) emit(s);
  }
  if (HudPictures.hullGauge[5]) emit(At(HudPictures.hullGauge[5], x, y));
}

// The glyphs of a hull percentage: the hundreds digit from 100 %, the tens and
// units, then -1 for the percent sign. Returns how many.
static int HullPercentGlyphs(int p, int glyphs[4]) {
  // Expects 0 to 999, which needs at most the four places of the array. 7 gives 0, 7, -1 and
  // returns 3; 100 gives 1, 0, 0, -1 and returns 4.
  int n = 0;
  if (p >= 100) glyphs[n++] = (p / 100) % 10;
  glyphs[n++] = (p / 10) % 10;
  glyphs[n++] = p % 10;
  glyphs[n++] = -1;
  return n;
}

namespace {
void DrawPercentAt(int zone, float x, float y) {
  const float f = HullFraction(PlayerCarObject, zone);
  // A fraction that is not a number or gives more than three digits is skipped.
  if (!std::isfinite(f) || f > 9.99f) return;
  // Cut down, not rounded, so 0.999 shows 99. A negative hull shows 00, which also keeps the digit
  // indexes from going negative.
  const int p = std::max(0, static_cast<int>(100.0f * f));
  int glyphs[4];
  const int n = HullPercentGlyphs(p, glyphs);
  for (int i = 0; i < n; ++i) {
    TextureRecord* t = glyphs[i] < 0 ? HudTexture(0) : HudPictures.digitsB[glyphs[i]];
    Put(t, x, y);
    // The next glyph starts one texture width further on, so digits of different widths stay close
    // together.
    x += TexW(t);
  }
}
}  // namespace

void DrawHullPercentages(bool atShop) {
  const float ax = atShop ? kShopStatusPanelX() : kStatusPanelX();
  const float ay = atShop ? kShopStatusPanelY() : kStatusPanelY();
  for (int zone = 0; zone < 4; ++zone) {
    const float x = ax + ((zone & 1) ? kHullPercentRightX() : kHullPercentLeftX());
    const float y = ay + (zone < 2 ? kHullPercentTopY() : kHullPercentBottomY());
    DrawPercentAt(zone, x, y);
  }
}

void DrawHullPercentagesAt(const BoxedSprite& widget) {
  // Without a texture both sizes are 0 and the four numbers fall on the widget's centre.
  const float w = widget.texture ? static_cast<float>(widget.texture->width) : 0.0f;
  const float h = widget.texture ? static_cast<float>(widget.texture->height) : 0.0f;
  const float designW = static_cast<float>(GetDesignWidth());
  const float designH = designW * 0.625f;
  for (int zone = 0; zone < 4; ++zone) {
    // The layout of DrawHullPercentages turned a quarter clockwise: zones 0 and 1 stand on the
    // right, 2 and 3 on the left. That is why the picture's height sets the sideways distance and
    // its width the vertical one.
    const float dx = zone < 2 ? 0.25f * h / designH : -0.28125f * h / designH;
    const float dy = (zone & 1) ? 0.72f * w / designW : -0.72f * w / designW;
    DrawPercentAt(zone, widget.x + dx, widget.y + dy);
  }
}

// ---- The model-99 loot grid ----

void DrawForkPanel() {
  EnemyCarRecord& car = *GetCurrentEnemyCar();
  if (car.model != kLootCarModel || !IsStageOver()) return;
  const Passenger* first = car.seat[0];
  // Loot is offered while the enemy car's first seat is alive. Otherwise the other frame is shown
  // and no icon gets a texture, so nothing can be picked up.
  const bool crewAlive = first && first->health > 0.0f;
  Put(HudTexture(crewAlive ? 5 : 6), kItemGridFrameX(), kItemGridFrameY());
  HudOverlayState& h = HudState;
  if (h.heldLootSlot < -1 || h.heldLootSlot > 3) h.heldLootSlot = -1;
  const float cx = GetCursorX(), cy = GetCursorY();
  for (int i = 0; i < 4; ++i) {
    BoxedSprite& icon = g_lootIcon[i];
    icon.texture = nullptr;
    // A zone must be broken before its shelf item shows. Clearing the texture first also takes an
    // unbroken zone out of the hit test below.
    if (crewAlive && GetModel99ZoneHealth(i) <= 0.01f) icon.texture = GetItemIcon(GetShelfItem(i));
    icon.x = (i & 1) ? kItemGridRightX() : kItemGridLeftX();
    icon.y = i < 2 ? kItemGridTopY() : kItemGridBottomY();
    icon.FitBoxToTexture();
    if (icon.texture) HudDraw(icon);
  }
  // The button's state is read, not the moment of pressing, so dragging onto an icon with the
  // button held picks it up as well. While something is held nothing changes until the button is
  // released.
  if (IsMouseButtonDown(0)) {
    if (h.heldLootSlot >= 0) return;
    for (int i = 0; i < 4; ++i) {
      if (g_lootIcon[i].texture && g_lootIcon[i].ContainsPoint(cx, cy, 0.0f, 0.0f)) {
        h.heldLootSlot = i;
        PlayUiSound(kPickUpSound);
        return;
      }
    }
    return;
  }
  if (h.heldLootSlot < 0) return;
  const int slot = h.heldLootSlot;
  // Let go before the drop is judged, so the item leaves the cursor on each way out below,
  // including a refused drop.
  h.heldLootSlot = -1;
  PlayerCar& player = PlayerCarObject;
  for (int seat = 0; seat < SeatCount(player); ++seat) {
    Passenger* m = player.seat[seat];
    if (!IsPresent(m)) continue;
    BoxedSprite face;
    face.texture = GetCrewHealthIcon(m, true);
    // A member without a portrait still needs a box to drop on, so the dead face supplies its
    // size.
    if (!face.texture) face.texture = Portrait(kDeadFace);
    face.x = kCrewPortraitX();
    face.y = kCrewPortraitY() + static_cast<float>(seat) * kCrewRowStep();
    face.FitBoxToTexture();
    if (!face.texture || !face.ContainsPoint(cx, cy, 0.0f, 0.0f)) continue;
    car.model = 0;  // the loot ends: the grid shows no more
    const int item = GetShelfItem(slot);
    const int weapon = ItemToWeapon(item);
    PlayUiSound(kPlacedSound);
    if (weapon < 0) return;
    const bool spare = Between(item, 16, 19) || Between(item, 52, 68);
    int32_t& target = spare ? m->spareWeapon : m->weapon;
    // The member's old weapon goes back to the shelf slot the loot came from. Dropping item 20 on
    // a member with weapon 1 gives him weapon 8 and puts item 23 in the slot. An empty hand leaves
    // item 77, and a weapon without an item leaves the slot as it was.
    const int previous = target;
    target = weapon;
    const int back = previous == kNoWeapon ? 77 : WeaponToItem(previous);
    if (back >= 0) SetShelfItem(slot, back);
    return;
  }
  // Reached when the item was released over no member's face. The weapons and the shelf are
  // unchanged.
  PlayOwnedSound(kRefusedSound, &player, false, 1.0f, 1.0f);
}

TextureRecord* GetHeldItemCursor() {
  const int slot = HudState.heldLootSlot;
  // The same conditions as the grid, so the cursor picture goes away as soon as a drop sets the
  // car's model to 0.
  if (slot < 0 || slot > 3 || GetCurrentEnemyCar()->model != 99 || !IsStageOver()) return nullptr;
  return GetItemIcon(GetShelfItem(slot));
}

// ---- The whole overlay ----

void DrawHudOverlay() {
  // 1.
  if (GetGameType() == 1) DrawWelcome();
  // 2.
  g_overlay.count = 0;
  // 3.
  if (AreSignsDue())
    DrawRouteSigns();
  else
    DrawLootCarOverlays();
  // 4.-6.
  DrawCrewFaces();
  DrawLaunchStock();
  DrawCrewColumn();
  // 7.-9.
  DrawHullGauges(false);
  // Queued after the gauges, so the money lies over them where they meet. The arcade type shows no
  // money.
  if (GetGameType() != 1) QueueMoney();
  // Has to follow both functions that queue and come before the percentages, whose digits are
  // drawn directly and must lie over the gauges.
  HudDrawList(g_overlay.items, g_overlay.count);
  // 10.
  DrawHullPercentages(false);
  // 11.
  if (!IsPaused() && IsVersusBannerShowing()) {
    if (IsKeyDown(32)) SetTimeScale(0.1f);
    DrawVersusBanner();
  }
  // 12.
  DrawBossGauges();
}

void ResetHudOverlay() {
  // These two live outside HudState, so ResetHudState cannot clear them by assigning a fresh state
  // and calls this as well.
  g_overlay.count = 0;
  for (BoxedSprite& b : g_lootIcon) b = BoxedSprite();
}
