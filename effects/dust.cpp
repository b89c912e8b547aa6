// Dust clouds on the road: 512 animated particles in three looks (A, the
// variant look B, and look C of road layouts 10 and 11), drawn in two layers
// around the cars. Saved in section DUST. Their per-frame update, in which a
// particle's later frames scuff the paint of the cars it passes over, is the
// cars' own (cars/effects_on_cars.cpp).
#include <algorithm>
#include <iterator>
#include <cmath>

#include "effects/spawner_notes.h"
#include "effects/effects.h"
#include "effects/effects_internal.h"
#include "effects/texture_loaders.h"
#include "engine/assets/texture_table.h"
#include "engine/core/math_helpers.h"
#include "engine/core/state_records.h"
#include "tuning/tuning.h"
#include "engine/store/save_file.h"
#include "trip/trip_state.h"
#include "trip/game_events.h"
#include "engine/render/sprite.h"

// Runs one pool of dust particles, each slot free while its sprite has no texture. Spawning
// settles a particle's look from the request, the tutorial and the road layout and stores it in
// the particle, so later picture lookups need no road state. Drawing divides the pool by animation
// frame: early frames belong to the back layer and the others to the front, so the two draws
// together cover each live particle once.
DustParticle DustPool[kDustPoolSize];

namespace {

constexpr uint8_t kDustFrames[8] = {0, 1, 2, 3, 4, 5, 6, 7};
constexpr int32_t kDustOffsets[1] = {0};
constexpr int32_t kDustLengths[1] = {8};
const FrameListSet kDustLists{kDustFrames, kDustOffsets, kDustLengths, 1};

TextureRecord* g_textures[3][8];
bool g_loaded = false;
// A layer split a test asked for; the game's state reset drops it.
struct DustSplit {
  // -1 means no override; 0 is a real one and puts all dust in the front layer.
  int splitOverride = -1;
};
StateRecord<DustSplit> g_split;

TextureRecord* Texture(int look, int frame) {
  // Clamping comes first, so an index out of range gives the nearest picture, blank or loaded:
  // look 5 is read as look 2.
  look = std::clamp(look, 0, 2);
  frame = std::clamp(frame, 0, 7);
  if (!g_loaded) {
    static TextureRecord blanks[3][8];
    static bool ready = false;
    if (!ready) {
      for (auto& row : blanks)
        for (TextureRecord& r : row) {
          r.width = r.height = 32;
          r.scaledWidth = 32.0f / 1280.0f;
          r.scaledHeight = 32.0f / 800.0f;
          r.refused = true;
        }
      ready = true;
    }
    return &blanks[look][frame];
  }
  return g_textures[look][frame];
}

// The layout look wins over the variant: with both flags set the result is 2, not 1.
int LookOf(const DustParticle& d) { return d.layoutLook ? 2 : (d.variant ? 1 : 0); }
int Split() { return g_split.splitOverride >= 0 ? g_split.splitOverride : kDustLayerSplit(); }

void Rest(SpriteAnimation& a) {
  a = SpriteAnimation{};
  a.loop = 0;
  a.count = 8.0f;
  a.frames = kDustFrames;
  a.rate = 8.0f;
}

}  // namespace

DustParticle::DustParticle() {
  sprite.texture = nullptr;
  Rest(animation);
}

TextureRecord* GetDustTexture(int look, int frame) { return Texture(look, frame); }
int GetDustLook(const DustParticle& d) { return LookOf(d); }
void SetDustLayerSplit(int split) { g_split.splitOverride = split; }

namespace {
// When the texture table frees its records the dust lets go of its pictures and
// falls back to its blank ones until the loader registers them again.
void ForgetDustTextures() {
  bool forgot = false;
  for (auto& row : g_textures)
    for (TextureRecord*& t : row) forgot = ForgetTextureRecord(t) || forgot;
  if (forgot) g_loaded = false;
}
const bool kDustTexturesHeld = RegisterTextureHolder(&ForgetDustTextures);
}  // namespace

void LoadDustTextures() {
  for (int i = 0; i < 8; ++i)
    for (int look = 0; look < 3; ++look) g_textures[look][i] = RegisterTextureHighlighted("dust", 0, 0);
  g_loaded = true;
  for (DustParticle& d : DustPool) Rest(d.animation);
}

void SpawnDust(float x, float y, float vx, float vy, int variant) {
  NoteEffectRequest("Dust", x, y, vx, vy, 0.0f, variant);
  // The tutorial trip overrides the caller's variant, but only after the request was noted with
  // the value asked for.
  if (Events().isTutorialTrip()) variant = 1;
  const int code = GetRoadLayoutCode();
  const bool layoutLook = code == 10 || code == 11;
  for (DustParticle& d : DustPool) {
    if (d.sprite.texture != nullptr) continue;
    d.sprite = Sprite{};
    d.animation.rate = kDustFrameRate();
    d.animation.count = 8.0f;
    d.animation.frames = kDustFrames;
    d.animation.loop = 0;
    d.animation.clock = 0.0f;
    d.animation.previousClock = 0.0f;
    d.animation.finished = 0;
    d.sprite.x = x;
    d.sprite.y = y;
    d.velocityX = vx;
    d.velocityY = vy;
    d.variant = variant == 1 ? 1 : 0;
    d.layoutLook = layoutLook ? 1 : 0;
    d.sprite.rotation = Random01() * 6.2831855f;
    // The look is read from the two flags written above, so this line has to follow them. Setting
    // the texture is also what makes the slot live.
    d.sprite.texture = Texture(LookOf(d), 0);
    return;
  }
}

void ScrollDust(float d) {
  for (DustParticle& p : DustPool)
    if (p.sprite.texture != nullptr) p.sprite.y += d;
}

// With a split of 3, frames 0 to 2 are in the back layer and 3 to 7 in the front, so a particle
// changes layer as its animation passes the split. A split of 0 keeps all dust in front, and one
// of 8 or more keeps it all in the back.
bool IsDustInBackLayer(const DustParticle& d) {
  const int split = Split();
  return split >= 1 && d.animation.Frame() < split;
}

void DrawDustBack(float dx, float dy) {
  // Below 1 no particle can be in the back layer, so the walk is skipped.
  if (Split() < 1) return;
  for (DustParticle& d : DustPool)
    if (d.sprite.texture != nullptr && IsDustInBackLayer(d)) DrawSprites(&d.sprite, 1, dx, dy);
}

void DrawDustFront(float dx, float dy) {
  for (DustParticle& d : DustPool)
    if (d.sprite.texture != nullptr && !IsDustInBackLayer(d)) DrawSprites(&d.sprite, 1, dx, dy);
}

int CountLiveDust() {
  int n = 0;
  for (const DustParticle& d : DustPool) n += d.sprite.texture != nullptr;
  return n;
}
void ClearDust() {
  for (DustParticle& d : DustPool) d = DustParticle{};
  // Clearing also drops the split override, so a test has to set its split after this call.
  g_split.splitOverride = -1;
}

void SerializeDust() {
  SerializeRecords(static_cast<int32_t>(std::size(DustPool)), [](int32_t i) {
    DustParticle& d = DustPool[i];
    // Saving and loading share this one sequence, so adding, dropping or moving a field changes
    // the layout that existing saves were written in.
    SaveSprite(&d.sprite);
    SaveSpriteAnimation(&d.animation, kDustLists);
    SerializeBytes(&d.velocityX, 4);
    SerializeBytes(&d.velocityY, 4);
    SerializeBytes(&d.variant, 1);
    SerializeBytes(&d.layoutLook, 1);
    if (IsLoadingSave() && !HasSaveStreamFailed() && !(std::isfinite(d.velocityX) && std::isfinite(d.velocityY)))
      FailSaveStream();
  });
}

// The stored pointers stay as they are, but lookups give blanks until the flag is set again.
void ResetDustTextures() { g_loaded = false; }
void SetDustTextures(TextureRecord* all) {
  for (auto& row : g_textures)
    for (TextureRecord*& t : row) t = all;
  g_loaded = true;
}
