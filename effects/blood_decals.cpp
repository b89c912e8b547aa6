// Blood on the road and in the air: 256 still splats and 256 animated sprays and
// drops, their textures, draws, spawners and the save section BLOD. Their
// per-frame update, which stains the cars the sprays fly over, is the cars' own
// (cars/effects_on_cars.cpp).
#include <algorithm>
#include <iterator>
#include <cmath>

#include "effects/spawner_notes.h"
#include "effects/effects.h"
#include "effects/effects_internal.h"
#include "effects/texture_loaders.h"
#include "engine/assets/texture_table.h"
#include "engine/core/math_helpers.h"
#include "tuning/tuning.h"
#include "engine/store/save_file.h"
#include "trip/trip_state.h"
#include "engine/render/sprite.h"

// Keeps two fixed pools of blood sprites, in which a slot is free while its sprite has no texture
// and live once it has one. A spawner takes the first free slot, fills it and sets its texture;
// the draws and counts then walk the whole pool, and clearing the textures frees the slots again.
// Textures come through one lookup that hands out blank records until the loader has run, so
// spawning works before loading. Both pools go to the save by slot index.
DecalPool BloodSplats;
AnimatedBloodSprite AnimatedBlood[kBloodPoolSize];

namespace {

// The three spray lists, one after the other (saved as offsets 0, 4 and 8).
constexpr uint8_t kBloodFrames[12] = {0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12};
// Each offset is the start of a four-picture list in kBloodFrames: list 1 starts at 4 and shows
// pictures 5, 6, 7 and 8. Picture 4 is in no list because the still splat uses it.
constexpr int32_t kBloodOffsets[3] = {0, 4, 8};
constexpr int32_t kBloodLengths[3] = {4, 4, 4};
const FrameListSet kBloodLists{kBloodFrames, kBloodOffsets, kBloodLengths, 3};

TextureRecord* g_textures[13];
bool g_loaded = false;

// Blank records until the loader runs (never drawn), so spawns stay live.
TextureRecord* Texture(int i) {
  // The blanks are built once, on the first call that needs them. A null in their place would
  // leave the spawned slot marked free, and the spawn would be lost.
  if (!g_loaded) {
    static TextureRecord blanks[13];
    static bool ready = false;
    if (!ready) {
      for (TextureRecord& r : blanks) {
        r.width = r.height = 16;
        r.scaledWidth = 16.0f / 1280.0f;
        r.scaledHeight = 16.0f / 800.0f;
        r.refused = true;
      }
      ready = true;
    }
    return &blanks[i];
  }
  return g_textures[i];
}

void RestAnimation(SpriteAnimation& a) {
  a = SpriteAnimation{};
  a.loop = 0;
  a.count = 4.0f;
  a.frames = kBloodFrames;
  a.rate = 8.0f;
}

// Starts one animated sprite in the first free slot; list 0, 1 or 2 chooses its four pictures.
// When no slot is free the loop runs out and the blood is dropped.
void Spray(int list, float rate, float x, float y, float vx, float vy) {
  for (AnimatedBloodSprite& b : AnimatedBlood) {
    if (b.sprite.texture != nullptr) continue;
    const uint8_t* frames = kBloodFrames + kBloodOffsets[list];
    b.sprite = Sprite{};
    b.sprite.texture = Texture(frames[0]);
    b.sprite.x = x;
    b.sprite.y = y;
    b.sprite.rotation = Random01() * 6.2831855f;
    b.animation.clock = 0.0f;
    b.animation.previousClock = 0.0f;
    b.animation.finished = 0;
    b.animation.loop = 0;
    b.animation.count = 4.0f;
    b.animation.rate = rate;
    b.animation.frames = frames;
    b.velocityX = vx;
    b.velocityY = vy;
    return;
  }
}

}  // namespace

DecalPool::DecalPool() {
  for (Sprite& s : sprites) s.texture = nullptr;
}

AnimatedBloodSprite::AnimatedBloodSprite() {
  sprite.texture = nullptr;
  RestAnimation(animation);
}

TextureRecord* GetBloodTexture(int i) { return Texture(std::clamp(i, 0, 12)); }

namespace {
// When the texture table frees its records the blood decals let go of theirs and
// fall back to their blank pictures until the loader registers them again.
void ForgetBloodTextures() {
  bool forgot = false;
  // The forget call stands left of the || so that it runs for each entry; the other way round, the
  // first hit would skip the rest.
  for (TextureRecord*& t : g_textures) forgot = ForgetTextureRecord(t) || forgot;
  if (forgot) g_loaded = false;
}
// The constant exists for its initialiser, which registers the callback during program start.
const bool kBloodTexturesHeld = RegisterTextureHolder(&ForgetBloodTextures);
}  // namespace

void LoadBloodTextures() {
  for (TextureRecord*& t : g_textures) t = RegisterTextureHighlighted("blood", 0, 0);
  g_loaded = true;
  BloodSplats.count = 0;
  for (AnimatedBloodSprite& b : AnimatedBlood) RestAnimation(b.animation);
}

// ---- Spawners ----

void SpawnBloodSplat(float x, float y) {
  NoteEffectRequest("BloodSplat", x, y);
  for (Sprite& s : BloodSplats.sprites) {
    if (s.texture != nullptr) continue;
    s = Sprite{};
    s.texture = Texture(4);
    s.x = x;
    s.y = y;
    s.rotation = Random01() * 6.2831855f;
    return;
  }
}
void SpawnBloodDrop(float x, float y, float vx, float vy) {
  NoteEffectRequest("BloodDrop", x, y, vx, vy);
  // List 0 at rate 4 shows the same pictures as burst A at half its rate.
  Spray(0, 4.0f, x, y, vx, vy);
}
void SpawnBloodBurstA(float x, float y, float vx, float vy) {
  NoteEffectRequest("BloodBurstA", x, y, vx, vy);
  Spray(0, 8.0f, x, y, vx, vy);
}
void SpawnBloodBurstB(float x, float y, float vx, float vy) {
  NoteEffectRequest("BloodBurstB", x, y, vx, vy);
  Spray(1, 8.0f, x, y, vx, vy);
}
void SpawnBloodBurstC(float x, float y, float vx, float vy) { Spray(2, 8.0f, x, y, vx, vy); }

// ---- Draws ----

void DrawBloodSplats(float dx, float dy) {
  for (Sprite& s : BloodSplats.sprites)
    if (s.texture != nullptr) DrawSprites(&s, 1, dx, dy);
}

void DrawAnimatedBlood(float dx, float dy) {
  for (AnimatedBloodSprite& b : AnimatedBlood)
    if (b.sprite.texture != nullptr) DrawSprites(&b.sprite, 1, dx, dy);
}

int CountLiveBloodSplats() {
  int n = 0;
  for (const Sprite& s : BloodSplats.sprites) n += s.texture != nullptr;
  return n;
}
int CountLiveAnimatedBlood() {
  int n = 0;
  for (const AnimatedBloodSprite& b : AnimatedBlood) n += b.sprite.texture != nullptr;
  return n;
}
void ClearBlood() {
  for (Sprite& s : BloodSplats.sprites) s.texture = nullptr;
  for (AnimatedBloodSprite& b : AnimatedBlood) {
    b = AnimatedBloodSprite{};
  }
}

// ---- Section BLOD ----

void SerializeBloodDecals() {
  SerializeRecords(static_cast<int32_t>(std::size(BloodSplats.sprites)),
                   [](int32_t i) { SaveSprite(&BloodSplats.sprites[i]); });
  SerializeRecords(static_cast<int32_t>(std::size(AnimatedBlood)), [](int32_t i) {
    AnimatedBloodSprite& b = AnimatedBlood[i];
    SaveSprite(&b.sprite);
    // The frame pointer has to be the start of one of the lists in kBloodLists, since the save
    // holds an offset in its place.
    SaveSpriteAnimation(&b.animation, kBloodLists);
    SerializeBytes(&b.velocityX, 4);
    SerializeBytes(&b.velocityY, 4);
    // Velocities read from a save must be finite, because a NaN or an infinity would spread into
    // any position computed from them. Such a value fails the whole load.
    if (IsLoadingSave() && !HasSaveStreamFailed() && !(std::isfinite(b.velocityX) && std::isfinite(b.velocityY)))
      FailSaveStream();
  });
}

void ResetBloodTextures() { g_loaded = false; }
void SetBloodTextures(TextureRecord* all) {
  for (TextureRecord*& t : g_textures) t = all;
  g_loaded = true;
}
