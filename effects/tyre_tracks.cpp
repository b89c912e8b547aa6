// Two small sprite stores of the driving screen: the tyre tracks (256 decals on
// the road, scrolled away with it, saved in section VREL) and the sprite batch
// (up to 256 ground sprites such as shadows, rebuilt every frame and drawn in
// one call under everything else on the road).
#include <algorithm>
#include <iterator>

#include "effects/spawner_notes.h"
#include "effects/effects.h"
#include "effects/effects_internal.h"
#include "effects/texture_loaders.h"
#include "engine/assets/texture_table.h"
#include "engine/core/state_records.h"
#include "tuning/tuning.h"
#include "engine/store/save_file.h"
#include "engine/render/sprite.h"

DecalPool TyreTracks;
DecalPool SpriteBatch;

namespace {
TextureRecord* g_textures[2];
bool g_loaded = false;

TextureRecord* Texture(int i) {
  if (!g_loaded) {
    static TextureRecord blanks[2];
    static bool ready = false;
    if (!ready) {
      for (TextureRecord& r : blanks) {
        r.width = 8;
        r.height = 16;
        r.scaledWidth = 8.0f / 1280.0f;
        r.scaledHeight = 16.0f / 800.0f;
        r.refused = true;
      }
      ready = true;
    }
    return &blanks[i];
  }
  return g_textures[i];
}
}  // namespace

TextureRecord* GetTyreTrackTexture(int i) { return Texture(std::clamp(i, 0, 1)); }

namespace {
// When the texture table frees its records the tyre tracks let go of theirs and
// fall back to their blank pictures until the loader registers them again.
void ForgetTyreTrackTextures() {
  bool forgot = false;
  for (TextureRecord*& t : g_textures) forgot = ForgetTextureRecord(t) || forgot;
  if (forgot) g_loaded = false;
}
const bool kTyreTrackTexturesHeld = RegisterTextureHolder(&ForgetTyreTrackTextures);
}  // namespace

void LoadTyreTrackTextures() {
  g_textures[0] = RegisterTextureHighlighted("track", 0, 0);
  g_textures[1] = RegisterTextureHighlighted("track", 0, 0);
  g_loaded = true;
  TyreTracks.count = 0;
}

void SpawnTyreTrack(float x, float y, int second) {
  NoteEffectRequest("TyreTrack", x, y, 0.0f, 0.0f, 0.0f, second);
  for (Sprite& s : TyreTracks.sprites) {
    if (s.texture != nullptr) continue;
    // Only texture and position change: the rest of the slot stays as it was.
    s.texture = Texture(second ? 1 : 0);
    s.x = x;
    s.y = y;
    return;
  }
}

void UpdateTyreTracks(float, float roadScroll) {
  for (Sprite& s : TyreTracks.sprites) {
    if (s.texture == nullptr) continue;
    const float y = s.y + roadScroll;
    if (y < -0.1f || y > 1.1f) s.texture = nullptr;
  }
}

void DrawTyreTracks(float dx, float dy) {
  for (Sprite& s : TyreTracks.sprites)
    if (s.texture != nullptr) DrawSprites(&s, 1, dx, dy);
}

int CountLiveTyreTracks() {
  int n = 0;
  for (const Sprite& s : TyreTracks.sprites) n += s.texture != nullptr;
  return n;
}
void ClearTyreTracks() {
  for (Sprite& s : TyreTracks.sprites) s = Sprite{}, s.texture = nullptr;
  TyreTracks.count = 0;
}

void SerializeTyreTracks() {
  SerializeRecords(static_cast<int32_t>(std::size(TyreTracks.sprites)),
                   [](int32_t i) { SaveSprite(&TyreTracks.sprites[i]); });
}

// ---- The sprite batch ----

void ClearSpriteBatch() { SpriteBatch.count = 0; }

int PushSpriteBatch(TextureRecord* texture, float x, float y, float angle) {
  NoteEffectRequest("SpriteBatch", x, y, 0.0f, 0.0f, angle, 0, nullptr, nullptr, 0.0f, texture);
  if (SpriteBatch.count >= 256 || SpriteBatch.count < 0) return 256;
  const int i = SpriteBatch.count;
  Sprite& s = SpriteBatch.sprites[i];
  s = Sprite{};
  s.texture = texture;
  s.x = x;
  s.y = y;
  s.flags = static_cast<uint8_t>(kSpriteCentred | kSpriteDrawn);
  s.rotation = angle;
  SpriteBatch.count = i + 1;
  return i;
}

void DrawSpriteBatch(float dx, float dy) {
  if (SpriteBatch.count > 0) DrawSprites(SpriteBatch.sprites, std::min(SpriteBatch.count, 256), dx, dy);
}

// ---- The game-state reset ----

void ResetEffectPools() {
  ClearEffects();
  ClearBlood();
  ClearDust();
  ClearTyreTracks();
  ClearSpriteBatch();
}

void ResetTyreTrackTextures() { g_loaded = false; }
void SetTyreTrackTextures(TextureRecord* all) {
  g_textures[0] = g_textures[1] = all;
  g_loaded = true;
}

// The game's state reset runs this unit's reset with every other registered one.
namespace {
const bool kResetEffectPoolsRegistered = RegisterStateReset(&ResetEffectPools);
}  // namespace
