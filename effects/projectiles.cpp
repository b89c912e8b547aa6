// The projectile pool: 512 Bullets taken in index order, the damage table, the
// sounds, drawn with their glow and streamed as section BULT. Their flight and
// their hits on the cars and the roadside objects are the road's
// (road/projectile_flight.cpp).
#include "effects/projectiles.h"
#include "effects/projectiles_internal.h"

#include <algorithm>
#include <cmath>

#include "effects/effects.h"
#include "engine/assets/texture_table.h"
#include "engine/audio/audio.h"
#include "engine/core/frame_timer.h"
#include "engine/core/game_observer.h"
#include "engine/core/game_random.h"
#include "engine/core/math_helpers.h"
#include "engine/core/state_records.h"
#include "engine/store/save_file.h"
#include "effects/bullets.h"
#include "trip/car_models.h"
#include "trip/trip_state.h"
#include "actors/ai.h"
#include "actors/passenger.h"
#include "tuning/tuning.h"

namespace {

TextureRecord* g_shot[kBulletTextureCount] = {};
TextureRecord* g_glow[kBulletTextureCount] = {};
struct ProjectileState {
  bool beamFlag = false;
};
StateRecord<ProjectileState> g_projectiles;

// Projectile-set indexes of the animated types' frames, one list after another.
constexpr uint8_t kFrameTable[kBulletFrameTableSize] = {13, 14, 15, 16, 17, 18, 19, 20, 35, 36,
                                                        37, 38, 39, 40, 41, 42, 43, 44, 45};
struct FrameList {
  int type, offset, length;
};
constexpr FrameList kFrameLists[4] = {{13, 0, 4}, {15, 4, 4}, {35, 8, 6}, {41, 14, 5}};

// The glow twins that have no picture (their registrations carry no name):
// the thrown objects, the beam and sight-line pieces, the gyro drops, the driver
// weapons' shells and the ambient sparks.
constexpr int kNoGlow[11] = {5, 6, 11, 12, 26, 27, 28, 29, 31, 32, 33};

bool IsNoGlow(int i) {
  for (int k : kNoGlow)
    if (k == i) return true;
  return false;
}

Bullets* Pool() { return BulletPool.items; }

int FindShotTexture(const TextureRecord* t) {
  if (t == nullptr) return -1;
  for (int i = 0; i < kBulletTextureCount; ++i)
    if (g_shot[i] == t) return i;
  return -1;
}

}  // namespace

// ---- Sounds ----

void PlayProjectileSound(int id, AI* owner) {
  NoteGameEvent("ProjectileSound", id);
  PlaySound(id, owner);
}
void PlayProjectileOwnedSound(int id, AI* owner, bool loop) {
  NoteGameEvent("ProjectileSound", id);
  PlayOwnedSound(id, owner, loop, 1.0f, 1.0f);
}
void StopProjectileOwnedSound(int id, AI* owner) { StopOwnedSound(id, owner); }

// ---- The damage table ----

BulletHitRule GetBulletHitRule(int type, BulletTarget target, int mode, float s, int leadModel) {
  using K = BulletHitKind;
  const bool player = target == BulletTarget::kPlayer, roadside = target == BulletTarget::kRoadside;
  BulletHitRule r;
  auto set = [&r](K k, float amount) {
    r.kind = k;
    r.amount = amount;
  };
  switch (type) {
    case 0:
    case 24: {
      float d = mode == 0 ? kBulletDamageType0() : kBulletDamageType0Alt();
      if (type == 0 && player) {
        if (leadModel == kPhredFelchModel) d *= 0.33f;
        if (leadModel == kV666Model) d *= 0.33f;
      }
      set(K::kExplode, d);
      break;
    }
    case 1: set(K::kImpact, kBulletDamageType1() * s); break;
    case 2: set(K::kImpact, kBulletDamageType2() * s); break;
    case 3: set(K::kImpact, kBulletDamageType3() * s); break;
    case 4: set(K::kImpact, kBulletDamageType4() * s); break;
    case 5:
      if (!roadside) set(K::kExplode, kBulletDamageType5());
      break;
    case 6:
    case 28:
      if (!roadside) set(K::kJam, 0.0f);
      break;
    case 7: set(K::kImpact, kBulletDamageType7() * s); break;
    case 8: set(K::kImpact, kBulletDamageType8() * s); break;
    case 9: set(K::kImpact, kBulletDamageType9() * s); break;
    case 10: set(K::kImpact, roadside ? kBulletDamageType10() * s : kBulletDamageType10()); break;
    case 11:
      if (!roadside) {
        set(K::kExplode, kBulletDamageType11());
        r.bounces = true;
      }
      break;
    case 12:
    case 29:
      if (!roadside) {
        set(K::kFire, 0.0f);
        r.fireSource = (type == 12 && target == BulletTarget::kEnemy) ? 1 : 0;
      }
      break;
    case 13:
      set(K::kImpact, kBulletDamageType13() * s);
      r.stays = true;
      break;
    case 15:
      set(K::kImpact, kBulletDamageType15() * s);
      r.stays = true;
      break;
    case 16:
      if (roadside) {
        set(K::kImpact, kBulletDamageType16());
      } else {
        set(K::kExplode, kBulletDamageType16());
        r.bounces = true;
      }
      break;
    case 21:
      set(K::kImpact, target == BulletTarget::kEnemy ? kBulletDamageType21VsEnemy() : kBulletDamageType21());
      r.stays = true;
      break;
    case 22: set(K::kExplode, kBulletDamageType22()); break;
    case 25: set(K::kImpact, roadside ? kBulletDamageType25() * s : kBulletDamageType25()); break;
    case 30:
      set(K::kImpact, roadside ? kBulletDamageType30() * s : kBulletDamageType30());
      r.stays = true;
      break;
    case 31: set(K::kExplode, kBulletDamageType31() * 0.66f); break;
    case 32: set(K::kExplode, kBulletDamageType31() * 0.0125f); break;
    case 33:
      if (!roadside) {
        set(K::kImpact, kContactDamageRate());
        r.stays = true;
      }
      break;
    case 34:
      set(K::kImpact, kBulletDamageType34() * s);
      r.weaponKind = target == BulletTarget::kEnemy ? 59 : (player ? 53 : 68);
      r.stays = true;
      break;
    case 35:
      set(K::kImpact, kBulletDamageType35() * s);
      r.weaponKind = roadside ? 68 : 55;
      r.stays = true;
      break;
    case 41:
      set(K::kImpact, kBulletDamageType41());
      r.weaponKind = roadside ? 68 : 56;
      r.stays = true;
      break;
    default: break;  // 14, 17-20, 23, 26, 27, 36-40: no effect
  }
  return r;
}

// ---- Pool ----

Bullets* SpawnBullet(float x, float y, float vx, float vy, float angle, int mode, AI* owner, int type,
                     TextureRecord* texture, AI* shooter, float damageScale) {
  if (texture == nullptr) return nullptr;
  Bullets* pool = Pool();
  for (int i = 0; i < kBulletPoolSize; ++i) {
    Bullets& b = pool[i];
    if (b.IsLive()) continue;
    b.reflected = 0;
    b.crewFlag = 0;
    b.widget.ResetTint();
    b.widget.flags = kSpriteCentred | kSpriteDrawn;
    b.dead = 0;
    b.active = 1;
    float factor = 1.0f;
    if (shooter != nullptr && shooter->kind == kEntityPassenger)
      factor = static_cast<const Passenger*>(shooter)->GetDamageFactor();
    b.damageScale = damageScale * factor;
    b.ownerCar = owner;
    b.shooter = shooter;
    b.shooterSide = mode;
    b.type = type;
    b.widget.texture = texture;
    b.widget.x = b.puffX = x;
    b.widget.y = b.puffY = y;
    b.vx = vx;
    b.vy = vy;
    b.widget.rotation = angle;
    b.age = 0.0f;
    b.trailClock = 0.0f;
    b.anim = BulletAnimation{};
    b.widget.FitBoxToTexture();
    return &b;
  }
  return nullptr;
}

void DrawBullets(float dx, float dy) {
  Bullets* pool = Pool();
  for (int i = 0; i < kBulletPoolSize; ++i)
    if (pool[i].IsLive()) DrawSprites(&pool[i].widget, 1, dx, dy);
}

void DrawBulletsOverlay(float dx, float dy) {
  Bullets* pool = Pool();
  for (int i = 0; i < kBulletPoolSize; ++i) {
    Bullets& b = pool[i];
    if (!b.IsLive()) continue;
    const int t = FindShotTexture(b.widget.texture);
    if (t < 0 || g_glow[t] == nullptr) continue;
    Sprite glow = b.widget;
    glow.texture = g_glow[t];
    DrawSprites(&glow, 1, dx, dy);
  }
  for (int i = 0; i < kBulletPoolSize; ++i) {
    Bullets& b = pool[i];
    if (b.IsLive() && (b.type == 21 || b.type == 26 || b.type == 27)) FreeBullet(b);
  }
}

namespace {
// When the texture table frees its records the shots let go of their pictures
// until the loader registers them again.
void ForgetBulletTextures() {
  for (TextureRecord*& t : g_shot) ForgetTextureRecord(t);
  for (TextureRecord*& t : g_glow) ForgetTextureRecord(t);
}
const bool kBulletTexturesHeld = RegisterTextureHolder(&ForgetBulletTextures);
}  // namespace

void LoadBulletTextures() {
  for (int i = 0; i < kBulletTextureCount; ++i) {
    g_shot[i] = RegisterTextureHighlighted("gvx", 0, 0);
    // A twin without a picture keeps its place in the order but takes no row;
    // its record is not kept, so the overlay draws no glow for that shot.
    TextureRecord* glow = RegisterTextureHighlighted(IsNoGlow(i) ? "" : "gvx", 0, 0);
    g_glow[i] = IsNoGlow(i) ? nullptr : glow;
  }
}

TextureRecord* GetBulletTexture(int i) { return i >= 0 && i < kBulletTextureCount ? g_shot[i] : nullptr; }
TextureRecord* GetBulletGlowTexture(int i) { return i >= 0 && i < kBulletTextureCount ? g_glow[i] : nullptr; }
const uint8_t* GetBulletFrameTable() { return kFrameTable; }
int GetBulletFrameListOffset(int type) {
  for (const FrameList& l : kFrameLists)
    if (l.type == type) return l.offset;
  return -1;
}
Bullets& GetBulletSlot(int i) { return Pool()[std::clamp(i, 0, kBulletPoolSize - 1)]; }
int CountLiveBullets() {
  int n = 0;
  for (int i = 0; i < kBulletPoolSize; ++i) n += Pool()[i].IsLive() ? 1 : 0;
  return n;
}
bool IsBeamTouchingPlayer() { return g_projectiles.beamFlag; }
void SetBeamTouchingPlayer(bool touching) { g_projectiles.beamFlag = touching; }
Bullets* ProjectilePool() { return Pool(); }
int GetBulletFrameListLength(const uint8_t* table) {
  for (const FrameList& l : kFrameLists)
    if (table == kFrameTable + l.offset) return l.length;
  return 0;
}

// ---- Section BULT ----

namespace {

int32_t RefIndex(const AI* a) { return a ? a->tableIndex : -1; }

bool IsFiniteAll(std::initializer_list<float> values) {
  for (float v : values)
    if (!std::isfinite(v)) return false;
  return true;
}

// Streams the animation block with its frame table as an offset from the
// shared table; on load checks it.
bool SaveAnimation(BulletAnimation& a) {
  SerializeBytes(&a.clock, 4);
  SerializeBytes(&a.rate, 4);
  SerializeBytes(&a.count, 4);
  SerializeBytes(&a.previous, 4);
  int32_t offset = a.table ? static_cast<int32_t>(a.table - kFrameTable) : -1;
  SerializeBytes(&offset, 4);
  SerializeBytes(&a.loop, 1);
  SerializeBytes(&a.finished, 1);
  if (!IsLoadingSave()) return true;
  if (!IsFiniteAll({a.clock, a.rate, a.count, a.previous})) return false;
  // A looping clock wraps by its count, and a frame is read at the clock's
  // integer part: both need a positive count and a clock inside it.
  if (a.loop && !(a.count > 0.0f)) return false;
  if (a.clock < 0.0f) return false;
  if (a.loop > 1 || a.finished > 1) return false;
  a.table = nullptr;
  if (offset == -1) return true;
  for (const FrameList& l : kFrameLists) {
    if (offset != l.offset) continue;
    if (!(a.count > 0.0f) || a.count > static_cast<float>(l.length) || !(a.clock < a.count)) return false;
    a.table = kFrameTable + l.offset;
    return true;
  }
  return false;
}

}  // namespace

// The beam flag, then every slot of the pool; a load stops at the first value
// it refuses.
void SerializeBullets() {
  uint8_t beam = g_projectiles.beamFlag ? 1 : 0;
  SerializeBytes(&beam, 1);
  if (IsLoadingSave() && !HasSaveStreamFailed() && beam > 1) {
    FailSaveStream();
    return;
  }
  Bullets* pool = Pool();
  SerializeRecords(kBulletPoolSize, [pool](int32_t i) {
    Bullets& b = pool[i];
    b.Save();
    int32_t owner = RefIndex(b.ownerCar), shooter = RefIndex(b.shooter);
    SerializeBytes(&owner, 4);
    SerializeBytes(&shooter, 4);
    SerializeBytes(&b.shooterSide, 4);
    SerializeBytes(&b.type, 4);
    SerializeBytes(&b.vx, 4);
    SerializeBytes(&b.vy, 4);
    SerializeBytes(&b.puffX, 4);
    SerializeBytes(&b.puffY, 4);
    SerializeBytes(&b.age, 4);
    SerializeBytes(&b.trailClock, 4);
    SerializeBytes(&b.damageScale, 4);
    const bool animOk = SaveAnimation(b.anim);
    SerializeBytes(&b.reflected, 1);
    if (!IsLoadingSave() || HasSaveStreamFailed()) return;
    // Owner and shooter come back as table entries: the owner may be anything
    // but another shot, the shooter only a crew member.
    AI* ownerObject = owner == -1 ? nullptr : (owner >= 0 && owner < AiTable::GetCount() ? AiTable::Lookup(owner) : nullptr);
    AI* shooterObject =
        shooter == -1 ? nullptr : (shooter >= 0 && shooter < AiTable::GetCount() ? AiTable::Lookup(shooter) : nullptr);
    const bool ownerOk = owner == -1 || (ownerObject != nullptr && ownerObject->kind != kEntityBullets);
    const bool shooterOk = shooter == -1 || (shooterObject != nullptr && shooterObject->kind == kEntityPassenger);
    const bool ok = animOk && ownerOk && shooterOk && b.type >= 0 && b.type < kBulletTypeCount && b.reflected <= 1 &&
                    IsFiniteAll({b.vx, b.vy, b.puffX, b.puffY, b.age, b.trailClock, b.damageScale});
    b.ownerCar = ownerObject;
    b.shooter = shooterObject;
    b.crewFlag = 0;
    if (!ok) FailSaveStream();
  });
  if (!IsLoadingSave() || HasSaveStreamFailed()) return;
  g_projectiles.beamFlag = beam != 0;
}

// ---- Tests ----

void SetBulletTextures(TextureRecord* const* shots, TextureRecord* const* glows) {
  for (int i = 0; i < kBulletTextureCount; ++i) {
    g_shot[i] = shots ? shots[i] : nullptr;
    g_glow[i] = glows ? glows[i] : nullptr;
  }
}

void ResetProjectiles() {
  for (int i = 0; i < kBulletPoolSize; ++i) {
    Bullets& b = Pool()[i];
    FreeBullet(b);
    b.ownerCar = b.shooter = nullptr;
  }
  g_projectiles.Reset();
  ResetProjectileSpawnerState();
}

// The game's state reset runs this unit's reset with every other registered one.
namespace {
const bool kResetProjectilesRegistered = RegisterStateReset(&ResetProjectiles);
}  // namespace
