// Sprites and boxed sprites: the draw loops, the glow list and the tile draws.
#include "engine/render/sprite.h"

#include <cmath>

#include "engine/assets/texture_table.h"
#include "engine/render/renderer.h"
#include "engine/render/shaders.h"
#include "engine/store/save_file.h"
#include "platform/gfx.h"
#include "platform/image_decode.h"

namespace gfx = plat::gfx;

namespace {

GlowEntry g_glowList[kGlowListCapacity];
int g_glowCount = 0;
bool g_glowCapture = false;
bool g_silhouetteMode = false;

// The texture of a sprite when it may be drawn now, else null.
TextureRecord* DrawableTexture(const Sprite& s) {
  TextureRecord* t = s.texture;
  if (!t || !(s.flags & kSpriteDrawn)) return nullptr;
  t->EnsureCreated();
  return t->texture ? t : nullptr;
}

void AppendGlow(const Sprite& s, float dy) {
  if (g_glowCount >= kGlowListCapacity) return;
  g_glowList[g_glowCount].sprite = s;
  g_glowList[g_glowCount].dy = dy;
  ++g_glowCount;
}

// Whether sprite i is worth queueing: its picture is one of the queued quads'
// pictures, or another sprite of this call follows, which can share the batch (a
// batch shows several pictures). The last sprite of a call with a picture of its
// own is drawn on its own: a batch of one costs more.
bool WorthQueueing(const Sprite* sprites, int i, int count, const TextureRecord* t) {
  if (!IsQuadBatchingOn()) return false;
  if (gfx::IsPictureQueued(t->texture)) return true;
  for (int j = i + 1; j < count; ++j) {
    const Sprite& next = sprites[j];
    if (next.texture && (next.flags & kSpriteDrawn)) return true;
  }
  return false;
}

// A sprite whose every pixel comes out with alpha exactly 1 (an opaque picture,
// colour alpha 1, nothing added to alpha) replaces what lies under it under
// source-alpha blending: source times 1 plus destination times 0. Drawn without
// blending it writes the same pixels, and the rasteriser need not read the target.
bool CoversExactly(const Sprite& s, TextureRecord* t) {
  return AreOpaqueSpritesUnblended() && s.colour[3] == 1.0f && s.addColour[3] == 0.0f &&
         plat::IsLevel0Opaque(*t->texture);
}

// Steps 3 to 5 of a sprite draw with one of the sprite-like programs: queued with
// the program's batch twin when worth it, else drawn on its own. Both draw the
// same pixels. A sprite that covers what lies under it exactly is drawn without
// blending. Every draw sets the blend state it needs (a change draws the queued
// quads first, under the state they were queued with), so a run of opaque
// sprites, across calls too, shares one batch.
template <typename Program>
void DrawOne(Program& program, SpriteBatchProgram& batch, bool queue, const Sprite& s, TextureRecord* t, float w,
             float h, float x, float y) {
  if (CoversExactly(s, t))
    SetNoBlending();
  else
    SetAlphaBlending();
  if (queue && batch.Select()) {
    batch.Queue(t->texture, (s.flags & kSpriteCentred) != 0, (s.flags & kSpriteMirrored) != 0, s.rotation, s.pivotX, s.pivotY, w,
                h, s.chromaU, s.chromaV, x, y, s.colour, s.addColour);
    return;
  }
  if (gfx::BindTexture(0, t->texture) < 0) return;
  program.Select((s.flags & kSpriteCentred) != 0, (s.flags & kSpriteMirrored) != 0);
  program.SetRotation(s.rotation, s.pivotX, s.pivotY);
  program.SetSize(w, h);
  program.SetUV(s.chromaU, s.chromaV);
  program.SetOffset(x, y);
  program.SetColor(s.colour[0], s.colour[1], s.colour[2], s.colour[3]);
  program.SetAddColor(s.addColour[0], s.addColour[1], s.addColour[2], s.addColour[3]);
  gfx::DrawQuad();
}

template <typename Program>
void DrawWithMask(Program& program, SpriteBatchProgram& batch, Sprite* sprites, int count, TextureRecord* mask, float dx, float dy) {
  if (!RendererUsable || !sprites || !mask) return;
  mask->EnsureCreated();
  if (!mask->texture) return;
  if (gfx::BindTexture(1, mask->texture) < 0) return;
  SetLinearFiltering(1);
  for (int i = 0; i < count; ++i) {
    Sprite& s = sprites[i];
    TextureRecord* t = DrawableTexture(s);
    if (!t) continue;
    // The mask stays on stage 1; the sprite's own picture may have used it for its upload.
    gfx::BindTexture(1, mask->texture);
    DrawOne(program, batch, WorthQueueing(sprites, i, count, t), s, t, t->scaledWidth, t->scaledHeight, s.x + dx, s.y + dy);
  }
  SetPointFiltering(1);
}

}  // namespace

// ---------------------------------------------------------------------------
Sprite::Sprite()
    : texture(nullptr),
      x(0),
      y(0),
      flags(kSpriteCentred | kSpriteDrawn),
      colour{1, 1, 1, 1},
      addColour{0, 0, 0, 0},
      pivotX(0),
      pivotY(0),
      rotation(0),
      chromaU(0),
      chromaV(0) {}

void Sprite::ResetTint() {
  flags = static_cast<uint8_t>(flags & ~kSpriteEntityTag);
  colour[0] = colour[1] = colour[2] = colour[3] = 1.0f;
  addColour[0] = addColour[1] = addColour[2] = addColour[3] = 0.0f;
  rotation = 0.0f;
}

BoxedSprite::BoxedSprite() : Sprite(), box{0, 0, 0, 0} {}

void BoxedSprite::FitBoxToTexture() { FitBoxToTextureScaled(1.0f, 1.0f); }

void BoxedSprite::FitBoxToTextureScaled(float sx, float sy) {
  if (!texture) {
    box = Rect{0, 0, 0, 0};
    return;
  }
  const float hw = texture->scaledWidth * sx / 2.0f;
  const float hh = texture->scaledHeight * sy / 2.0f;
  box = Rect{x - hw, y - hh, x + hw, y + hh};
}

bool BoxedSprite::IsOnScreen(float dy) const { return !(box.bottom + dy < -0.1f || box.top + dy > 1.1f); }

namespace {
bool IsZero(const Rect& r) { return r.left == 0.0f && r.top == 0.0f && r.right == 0.0f && r.bottom == 0.0f; }
bool OverlapX(const Rect& a, const Rect& b) { return !(a.left > b.right || b.left > a.right); }
bool OverlapY(const Rect& a, const Rect& b) { return !(a.top > b.bottom || b.top > a.bottom); }
}  // namespace

bool BoxedSprite::Overlaps(const BoxedSprite& other) const { return OverlapsRect(other.box); }

bool BoxedSprite::OverlapsRect(const Rect& rect) const {
  if (IsZero(box) || IsZero(rect)) return false;
  return OverlapX(box, rect) && OverlapY(box, rect);
}

bool BoxedSprite::OverlapsRectX(const Rect& rect) const { return OverlapX(box, rect); }
bool BoxedSprite::OverlapsRectY(const Rect& rect) const { return OverlapY(box, rect); }

bool BoxedSprite::ContainsPoint(float px, float py, float dx, float dy) const {
  const float x0 = px - dx, y0 = py - dy;
  return box.left <= x0 && x0 <= box.right && box.top <= y0 && y0 <= box.bottom;
}

void SaveSprite(Sprite* sprite) {
  SerializeTextureRef(&sprite->texture);
  SerializeBytes(&sprite->x, 4);
  SerializeBytes(&sprite->y, 4);
  uint32_t low = sprite->flags & 0x3Fu;
  SerializeBytes(&low, 4);
  if (IsLoadingSave()) {
    sprite->flags = static_cast<uint8_t>((sprite->flags & 0xC0u) | (low & 0x3Fu));
  }
  SerializeBytes(sprite->colour, 16);
  SerializeBytes(sprite->addColour, 16);
  SerializeBytes(&sprite->pivotX, 4);
  SerializeBytes(&sprite->pivotY, 4);
  SerializeBytes(&sprite->rotation, 4);
  sprite->chromaU = 0.0f;
  sprite->chromaV = 0.0f;
  if (IsLoadingSave()) {
    bool ok = std::isfinite(sprite->x) && std::isfinite(sprite->y) && std::isfinite(sprite->pivotX) &&
              std::isfinite(sprite->pivotY) && std::isfinite(sprite->rotation);
    for (int i = 0; i < 4; ++i) ok = ok && std::isfinite(sprite->colour[i]) && std::isfinite(sprite->addColour[i]);
    if (!HasSaveStreamFailed() && !ok) FailSaveStream();
  }
}

void BoxedSprite::Serialize() {
  SaveSprite(this);
  SerializeBytes(&box, 16);
}

// ---------------------------------------------------------------------------
void DrawSprites(Sprite* sprites, int count, float dx, float dy) {
  if (!RendererUsable || !sprites) return;
  for (int i = 0; i < count; ++i) {
    Sprite& s = sprites[i];
    TextureRecord* t = DrawableTexture(s);
    if (!t) continue;
    float h = t->scaledHeight;
    if (g_glowCapture) {
      AppendGlow(s, dy);
    } else if (g_silhouetteMode) {
      s.colour[0] = s.colour[1] = s.colour[2] = 0.0f;
      if (s.flags & kSpriteHalfHeightGlow) {
        s.y += h * 0.25f;
        h = h * 0.5f;
      }
    }
    DrawOne(SpriteShader, SpriteBatchShader, WorthQueueing(sprites, i, count, t), s, t, t->scaledWidth, h, s.x + dx, s.y + dy);
  }
}

void DrawSpritesScaled(Sprite* sprites, int count, float factor) {
  if (!RendererUsable || !sprites) return;
  for (int i = 0; i < count; ++i) {
    Sprite& s = sprites[i];
    TextureRecord* t = DrawableTexture(s);
    if (!t) continue;
    DrawOne(SpriteShader, SpriteBatchShader, WorthQueueing(sprites, i, count, t), s, t, t->scaledWidth * factor, t->scaledHeight * factor, s.x, s.y);
  }
}

void DrawSpritesSized(Sprite* sprites, int count, float dx, float dy, float w, float h) {
  if (!RendererUsable || !sprites) return;
  for (int i = 0; i < count; ++i) {
    Sprite& s = sprites[i];
    TextureRecord* t = DrawableTexture(s);
    if (!t) continue;
    if (g_glowCapture) AppendGlow(s, dy);
    DrawOne(SpriteShader, SpriteBatchShader, WorthQueueing(sprites, i, count, t), s, t, w, h, s.x + dx, s.y + dy);
  }
}

void DrawSpritesDust(Sprite* sprites, int count, TextureRecord* mask, float dx, float dy) {
  DrawWithMask(DustShader, DustBatchShader, sprites, count, mask, dx, dy);
}

void DrawSpritesMasked(Sprite* sprites, int count, TextureRecord* mask, float dx, float dy) {
  DrawWithMask(MaskedSpriteShader, MaskedBatchShader, sprites, count, mask, dx, dy);
}

// ---------------------------------------------------------------------------
void BeginGlowCapture() { g_glowCapture = true; }

void PushGlowSprite(const Sprite& sprite, bool halfHeight) {
  if (g_glowCount >= kGlowListCapacity) return;
  Sprite copy = sprite;
  copy.flags = static_cast<uint8_t>(halfHeight ? (copy.flags | kSpriteHalfHeightGlow)
                                               : (copy.flags & ~kSpriteHalfHeightGlow));
  AppendGlow(copy, 0.0f);
}

int GetGlowCount() { return g_glowCount; }
const GlowEntry& GetGlowEntry(int index) { return g_glowList[index < 0 ? 0 : index % kGlowListCapacity]; }
bool IsGlowCaptureOn() { return g_glowCapture; }
bool IsSilhouetteModeOn() { return g_silhouetteMode; }

void ResetGlowList() {
  g_glowCount = 0;
  g_glowCapture = false;
  g_silhouetteMode = false;
}

void SetSilhouetteMode(bool on) { g_silhouetteMode = on; }
void SetGlowCapture(bool on) { g_glowCapture = on; }

// ---------------------------------------------------------------------------
namespace {
bool g_tileRunReady = false;
// The run's picture and colour, for tiles queued with the tiling batch program.
// The record, not its texture: a release frees the texture and clears the field.
bool g_tileRunBatched = false;
TextureRecord* g_tileRunRecord = nullptr;
float g_tileRunColour[4] = {1, 1, 1, 1};

void DrawTileQuad(float x, float y, float w, float h, float u, float v, float du, float dv) {
  // A run begun batched stays batched; its tiles keep the run's program current.
  if (g_tileRunBatched) {
    plat::Texture* texture = g_tileRunRecord ? g_tileRunRecord->texture : nullptr;
    if (texture && TilingBatchShader.Select()) TilingBatchShader.Queue(texture, x, y, w, h, u, v, du, dv, g_tileRunColour);
    return;
  }
  TilingShader.SetOffset(x, y);
  TilingShader.SetSize(w, h);
  TilingShader.SetTextureOffset(u, v);
  TilingShader.SetTextureScale(du, dv);
  gfx::DrawQuad();
}
}

void BeginTileRun(TextureRecord* texture, float r, float g, float b, float a) {
  g_tileRunReady = false;
  if (!RendererUsable || !texture) return;
  texture->EnsureCreated();
  if (!texture->texture) return;
  SetAlphaBlending();
  if (gfx::BindTexture(0, texture->texture) < 0) return;
  g_tileRunBatched = IsQuadBatchingOn() && TilingBatchShader.Select();
  if (g_tileRunBatched) {
    // Each tile binds the picture again as it queues: a no-op while it stays on
    // stage 0, and the picture back if something else took the stage meanwhile.
    g_tileRunRecord = texture;
    g_tileRunColour[0] = r;
    g_tileRunColour[1] = g;
    g_tileRunColour[2] = b;
    g_tileRunColour[3] = a;
    g_tileRunReady = TilingShader.IsReady();
    return;
  }
  TilingShader.Select();
  TilingShader.SetColor(r, g, b, a);
  TilingShader.SetAddColor(0, 0, 0, 0);
  g_tileRunReady = TilingShader.IsReady();
}

void DrawTileSized(float kx, float ky, float x, float y, float u, float v, float du, float dv) {
  if (!RendererUsable || !g_tileRunReady) return;
  DrawTileQuad(x, y, kx * du, ky * dv, u, v, du, dv);
}

void DrawTile(float k, float x, float y, float u, float v, float du, float dv) {
  DrawTileSized(k, k, x, y, u, v, du, dv);
}

void DrawTileScaled(float k, float x, float y, float u, float v, float du, float dv, float sw, float sh) {
  if (!RendererUsable || !g_tileRunReady) return;
  DrawTileQuad(x, y, k * sw, k * sh, u, v, du, dv);
}
