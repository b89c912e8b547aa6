// The effects pool: 512 animated sprites for every short-lived picture on the
// road that is not a decal. Its texture table, the start-up registration, the
// five draw passes and the save section FX. The per-frame update, which moves
// the effects over the cars, is the cars' own (cars/effects_on_cars.cpp).
#include "effects/effects.h"
#include "effects/effects_internal.h"

#include <algorithm>
#include <iterator>
#include <cmath>

#include "effects/texture_loaders.h"
#include "engine/audio/audio.h"
#include "engine/assets/texture_table.h"
#include "engine/core/game_random.h"
#include "engine/core/math_helpers.h"
#include "tuning/tuning.h"
#include "engine/store/save_file.h"
#include "trip/trip_state.h"
#include "actors/ai.h"
#include "engine/render/sprite.h"

// Holds the effect slots and the one texture table they take their pictures from. The table's
// layout is worked out at compile time; at run time it is filled with blank records on first use,
// overwritten by LoadEffectTextures, and refilled with blanks after its texture records are freed.
// An effect keeps a table index in setRef, from which the draw passes look up its set; the set and
// withCars decide whether the glow, attached, loose or top pass draws it. The overlay pass then
// draws effects whose set has a light half a second time. SerializeEffects streams the same slots
// in both directions and checks the table index and owner before a slot takes them.
EffectPool Effects;

namespace {

// Textures per set and the size of each set's light half.
constexpr int kSetSize[kEffectSetCount] = {8, 8, 4, 8, 4, 8, 8, 8, 8, 8, 8, 4, 8, 6, 4, 8, 4, 4,
                                           8, 8, 4, 8, 5, 8, 8, 5, 18, 7, 4, 9, 5, 6, 8, 16, 4};
// A non-zero value is half the set's size: the plain frames come first and the light frames follow
// in the same order. Zero means the set has no light frames.
constexpr int kLightHalf[kEffectSetCount] = {4, 4, 0, 4, 0, 4, 4, 4, 4, 4, 4, 2, 4, 3, 0, 4, 0, 0,
                                             4, 4, 0, 4, 0, 4, 4, 0, 9, 0, 0, 0, 0, 0, 0, 8, 0};
constexpr int SumSizes() {
  int n = 0;
  for (int s : kSetSize) n += s;
  return n;
}
static_assert(SumSizes() == 249, "the effect sets hold 249 textures");

// The table's layout: the sets in this order, the empty entry (-1) before 33.
constexpr int kLayoutOrder[] = {0,  1,  2,  3,  4,  5,  6,  7,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
                                20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 8,  30, 31, 32, -1, 33, 34};

// Three views of one layout: where a set starts, which set owns an entry, and which entry the k-th
// registration fills. All are derived from kLayoutOrder and kSetSize, so a new set or size is
// entered there and not here.
struct EffectTable {
  int first[kEffectSetCount] = {};
  int8_t setOf[kEffectTableSize] = {};
  int16_t registration[249] = {};
  constexpr EffectTable() {
    // The running position gives each set its start: sets 0 to 7 fill entries 0 to 55, set 9
    // starts at 56, set 8 only at 202, the empty entry is 229 and set 33 starts at 230.
    int at = 0;
    for (int s : kLayoutOrder) {
      if (s < 0) {
        setOf[at++] = -1;
        continue;
      }
      first[s] = at;
      for (int i = 0; i < kSetSize[s]; ++i) setOf[at++] = static_cast<int8_t>(s);
    }
    // Registration does not follow the table: sets 0 and 1 alternate (entries 0, 8, 1, 9, ...),
    // sets 6, 7 and 8 go in threes (40, 48, 202, 41, ...) and sets 16 and 17 alternate again.
    int r = 0;
    auto add = [&](int s, int i) { registration[r++] = static_cast<int16_t>(first[s] + i); };
    for (int i = 0; i < 8; ++i) add(0, i), add(1, i);
    for (int s = 2; s <= 5; ++s)
      for (int i = 0; i < kSetSize[s]; ++i) add(s, i);
    for (int i = 0; i < 8; ++i) add(6, i), add(7, i), add(8, i);
    for (int s = 9; s <= 15; ++s)
      for (int i = 0; i < kSetSize[s]; ++i) add(s, i);
    for (int i = 0; i < 4; ++i) add(16, i), add(17, i);
    for (int s = 18; s <= 34; ++s)
      for (int i = 0; i < kSetSize[s]; ++i) add(s, i);
  }
};
// Being constexpr, the constructor runs in the compiler, so a layout that writes past one of the
// arrays stops the build.
constexpr EffectTable kTable{};
static_assert(kTable.first[33] == 230 && kTable.first[34] == 246, "the empty entry sits before set 33");

// Until the loader runs, every entry is a blank record of its own (no picture,
// never drawn), so effects spawned before start-up registration stay live and
// every entry is told apart.
TextureRecord* BlankEffectRecords() {
  static TextureRecord blanks[kEffectTableSize];
  // The records are filled once and live as long as the program, so a refilled table hands out the
  // same pointers again.
  static bool ready = false;
  if (!ready) {
    for (TextureRecord& r : blanks) {
      r.width = r.height = 32;
      r.scaledWidth = 32.0f / 1280.0f;
      r.scaledHeight = 32.0f / 800.0f;
      r.refused = true;
    }
    ready = true;
  }
  return blanks;
}
TextureRecord* g_table[kEffectTableSize];
bool g_tableLoaded = false;  // filled, with the blanks or the registered records

void EnsureTable() {
  if (g_tableLoaded) return;
  TextureRecord* blanks = BlankEffectRecords();
  // The empty entry stays null; the others must not, because a null texture marks an effect's slot
  // as free.
  for (int i = 0; i < kEffectTableSize; ++i) g_table[i] = kTable.setOf[i] < 0 ? nullptr : &blanks[i];
  g_tableLoaded = true;
}

// The frame lists, together at the byte offsets the save section holds.
constexpr uint8_t kFrameBlob[140] = {
    0, 1,  // {0, 1} at 0
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // filler up to 84
    0, 1, 2, 0,                                             // {0, 1, 2} at 84
    0, 1, 2, 3,                                             // 88
    0, 1, 2, 3, 4, 0, 0, 0,                                 // 92
    0, 1, 2, 3, 4, 5, 0, 0,                                 // 100
    0, 1, 2, 3, 4, 5, 6, 0,                                 // 108
    0, 1, 2, 1, 2, 1, 2, 3,                                 // the flicker list at 116
    0, 1, 2, 3, 4, 5, 6, 7, 8, 0, 0, 0,                     // {0 .. 8} at 124
    0, 0, 0, 0,                                             // still pieces at 136
};
constexpr int32_t kFrameOffsets[9] = {0, 84, 88, 92, 100, 108, 116, 124, 136};
// Runs parallel to kFrameOffsets. A length counts the usable frames without the filler: the list
// at 108 has 7 although 8 bytes lie before the next one.
constexpr int32_t kFrameLengths[9] = {2, 3, 4, 5, 6, 7, 8, 9, 4};
const FrameListSet kEffectLists{kFrameBlob, kFrameOffsets, kFrameLengths, 9};

void DrawOne(EffectParticle& e, float dx, float dy) { DrawSprites(&e.sprite, 1, dx, dy); }

}  // namespace

// ---- Animation ----

void SpriteAnimation::Step(float dt) {
  previousClock = clock;
  clock += rate * dt;
  // Written as a negation so that a NaN count ends the animation too.
  if (!(count > 0.0f)) {
    clock = 0.0f;
    finished = 1;
    return;
  }
  if (loop) {
    // The remainder keeps the overshoot: with count 4, a clock of 4.7 goes on at 0.7 and not at 0.
    if (clock >= count) clock = std::fmod(clock, count);
  } else if (clock >= count) {
    // Resting at count - 1 keeps the last frame showing: with count 4 the clock goes back to 3.
    clock = count - 1.0f;
    finished = 1;
  }
  // Catches a negative rate, a one-shot count below 1 (0.5 would give -0.5) and a NaN clock.
  if (!(clock >= 0.0f)) clock = 0.0f;
}

int SpriteAnimation::Frame() const {
  if (frames == nullptr) return 0;
  // At least 1, since the clamp below needs an upper bound that is not under its lower one. With
  // count 4, a clock of 3.9 or of 6 gives index 3.
  const int n = std::max(1, static_cast<int>(count));
  int i = clock >= 0.0f ? static_cast<int>(clock) : 0;
  i = std::clamp(i, 0, n - 1);
  return frames[i];
}

void SaveSpriteAnimation(SpriteAnimation* a, const FrameListSet& lists) {
  SerializeBytes(&a->clock, 4);
  SerializeBytes(&a->rate, 4);
  SerializeBytes(&a->count, 4);
  SerializeBytes(&a->previousClock, 4);
  int32_t offset = -1;
  // Stored relative to the blob, because an address means nothing in a later run. On load the
  // offset read from the stream replaces the -1.
  if (!IsLoadingSave() && a->frames != nullptr) offset = static_cast<int32_t>(a->frames - lists.base);
  SerializeBytes(&offset, 4);
  SerializeBytes(&a->loop, 1);
  SerializeBytes(&a->finished, 1);
  // Saving ends here; the checks below concern only values that were just read.
  if (!IsLoadingSave() || HasSaveStreamFailed()) return;
  bool ok = std::isfinite(a->clock) && std::isfinite(a->rate) && std::isfinite(a->count) &&
            std::isfinite(a->previousClock) && a->clock >= 0.0f && a->count > 0.0f;
  int length = -1;
  // Only an exact list start is accepted. Offset 116 gives length 8, so a count up to 8 passes;
  // offset 117 matches nothing and fails.
  for (int i = 0; i < lists.count; ++i)
    if (lists.offsets[i] == offset) length = lists.lengths[i];
  if (offset != -1 && length < 0) ok = false;
  if (ok && offset != -1 && a->count > static_cast<float>(length)) ok = false;
  if (!ok) {
    a->frames = nullptr;
    FailSaveStream();
    return;
  }
  a->frames = offset == -1 ? nullptr : lists.base + offset;
}

// ---- Pool and table ----

EffectParticle::EffectParticle() {
  sprite.texture = nullptr;
  // The list {0, 1, 2, 3}, which fits the animation's default count of 4.
  animation.frames = &kFrameBlob[88];
}

int GetEffectSetFirst(int set) { return set >= 0 && set < kEffectSetCount ? kTable.first[set] : -1; }
int GetEffectSetSize(int set) { return set >= 0 && set < kEffectSetCount ? kSetSize[set] : 0; }
int GetEffectSetLightHalf(int set) { return set >= 0 && set < kEffectSetCount ? kLightHalf[set] : 0; }
int GetEffectSetOfEntry(int entry) { return entry >= 0 && entry < kEffectTableSize ? kTable.setOf[entry] : -1; }
void EnsureEffectTable() { EnsureTable(); }
TextureRecord* GetEffectTableEntry(int entry) {
  EnsureTable();
  return entry >= 0 && entry < kEffectTableSize ? g_table[entry] : nullptr;
}
int GetEffectSet(const EffectParticle& e) { return GetEffectSetOfEntry(e.setRef); }
const int16_t* GetEffectRegistrationOrder() { return kTable.registration; }

// The offset is not checked and must be one of kFrameOffsets: an animation pointing anywhere else
// would be saved with an offset that loading refuses.
const uint8_t* EffectFrameList(int offset) { return &kFrameBlob[offset]; }

// An index outside the set is clamped to its ends: set 20 starts at 126, so 9 gives entry 129.
TextureRecord* GetFxTexture20(int i) { return GetEffectTableEntry(kTable.first[20] + std::clamp(i, 0, 3)); }
TextureRecord* GetFxTexture29(int i) { return GetEffectTableEntry(kTable.first[29] + std::clamp(i, 0, 8)); }

namespace {
// When the texture table frees its records the effect table lets go of them and
// holds its blank pictures again until the loader registers them.
void ForgetEffectTextures() {
  bool forgot = false;
  // The call stands before the "or" on purpose. The other way round, the first hit would
  // short-circuit the rest and leave freed records in the table.
  for (TextureRecord*& t : g_table) forgot = ForgetTextureRecord(t) || forgot;
  if (forgot) g_tableLoaded = false;
}
// The constant exists for its initialiser, which registers the callback at program start.
const bool kEffectTexturesHeld = RegisterTextureHolder(&ForgetEffectTextures);
}  // namespace

void LoadEffectTextures() {
  // The 249 registrations and the empty entry below cover the whole table, so the flag can be set
  // without EnsureTable having run.
  for (int k = 0; k < 249; ++k) g_table[kTable.registration[k]] = RegisterTextureHighlighted("fx", 0, 0);
  g_table[kTable.first[33] - 1] = nullptr;
  g_tableLoaded = true;
}

int CountLiveEffects() {
  int n = 0;
  for (const EffectParticle& e : Effects.items) n += e.IsLive() ? 1 : 0;
  return n;
}

void ClearEffects() {
  for (EffectParticle& e : Effects.items) e = EffectParticle{};
}

// ---- Draw passes ----

void DrawEffectsGlow(float dx, float dy) {
  for (EffectParticle& e : Effects.items) {
    if (!e.IsLive()) continue;
    const int set = GetEffectSet(e);
    if (set == 19 || set == 27) DrawOne(e, dx, dy);
  }
}

void DrawEffectsAttached(float dx, float dy) {
  for (EffectParticle& e : Effects.items) {
    if (!e.IsLive() || !e.withCars) continue;
    const int set = GetEffectSet(e);
    // A fixed texture has set -1 and so is drawn here or in the loose pass, depending on withCars.
    if (set != 19 && set != 27 && set != 30) DrawOne(e, dx, dy);
  }
}

void DrawEffectsLoose(float dx, float dy) {
  for (EffectParticle& e : Effects.items) {
    if (!e.IsLive() || e.withCars) continue;
    const int set = GetEffectSet(e);
    if (set != 19 && set != 27 && set != 30) DrawOne(e, dx, dy);
  }
}

void DrawEffectsTop() {
  for (EffectParticle& e : Effects.items)
    if (e.IsLive() && GetEffectSet(e) == 30) DrawOne(e, 0.0f, 0.0f);
}

void DrawEffectsOverlay(float dx, float dy) {
  EnsureTable();
  for (EffectParticle& e : Effects.items) {
    if (!e.IsLive() || e.setRef < 0) continue;
    const int set = GetEffectSet(e);
    const int n = GetEffectSetLightHalf(set);
    // Also stops set -1, which the empty entry gives, before it is used as an index below.
    if (n == 0) continue;
    // Set 13 starts at 84 with a light half of 3, so frame 1 takes its light picture from 88.
    // Frame 3 would reach 90, the start of set 14, and is skipped.
    const int entry = kTable.first[set] + e.animation.Frame() + n;
    if (entry >= kTable.first[set] + kSetSize[set]) continue;
    // A copy, so that the pool's own sprite keeps its plain texture.
    Sprite light = e.sprite;
    light.texture = g_table[entry];
    DrawSprites(&light, 1, dx, dy);
  }
}

// ---- Section FX ----

void SerializeEffects() {
  EnsureTable();
  SerializeRecords(static_cast<int32_t>(std::size(Effects.items)), [](int32_t i) {
    EffectParticle& e = Effects.items[i];
    SaveSprite(&e.sprite);
    SaveSpriteAnimation(&e.animation, kEffectLists);
    SerializeBytes(&e.offsetX, 4);
    SerializeBytes(&e.offsetY, 4);
    SerializeBytes(&e.ownerOnScreen, 1);
    SerializeBytes(&e.bouncing, 1);
    SerializeBytes(&e.spin, 4);
    SerializeBytes(&e.playerSide, 1);
    SerializeBytes(&e.withCars, 1);
    // Despite its name this is a table index, not a set number.
    int32_t set = e.setRef;
    SerializeBytes(&set, 4);
    int32_t owner = e.owner ? e.owner->tableIndex : -1;
    SerializeBytes(&owner, 4);
    if (!IsLoadingSave() || HasSaveStreamFailed()) return;
    // Not part of the record, so a loaded effect must not keep the pointer the slot held before.
    e.ignoredCar = nullptr;
    bool ok = std::isfinite(e.offsetX) && std::isfinite(e.offsetY) && std::isfinite(e.spin);
    // A set index must name a table entry, and every frame the animation can
    // show must stay inside the table.
    if (set < -1 || set >= kEffectTableSize) ok = false;
    if (ok && set >= 0 && e.animation.frames != nullptr) {
      // The count was already checked against its list when the animation was read, so this loop
      // stays inside it. Index 246 with frames up to 3 ends at 249 and passes; 247 would reach 250
      // and fails.
      const int n = static_cast<int>(e.animation.count);
      for (int i = 0; i < n; ++i)
        if (set + e.animation.frames[i] >= kEffectTableSize) ok = false;
    }
    AI* object = nullptr;
    // An owner is stored as its index in the AI table, with -1 for none. Any other index must be
    // in range and give an object.
    if (owner != -1) {
      if (owner < 0 || owner >= AiTable::GetCount()) ok = false;
      else object = AiTable::Lookup(owner);
      if (object == nullptr) ok = false;
    }
    if (!ok) {
      e.setRef = -1;
      e.owner = nullptr;
      FailSaveStream();
      return;
    }
    e.setRef = set;
    e.owner = object;
  });
}

void ResetEffectTextures() {
  // Without clearing the flag, EnsureTable would return at once and keep the old pictures.
  g_tableLoaded = false;
  EnsureTable();
}
void SetEffectTextures(TextureRecord* all) {
  for (int i = 0; i < kEffectTableSize; ++i) g_table[i] = kTable.setOf[i] < 0 ? nullptr : all;
  g_tableLoaded = true;
}
