// The post-processing pass and the glow list's silhouette replay.
#include "engine/render/post_process.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/app/display_modes.h"
#include "engine/app/screen_state.h"
#include "engine/assets/texture_table.h"
#include "engine/core/frame_timer.h"
#include "engine/core/math_helpers.h"
#include "engine/core/state_records.h"
#include "engine/render/renderer.h"
#include "engine/render/scan_lines_state.h"
#include "engine/render/shaders.h"
#include "engine/render/sprite.h"
#include "platform/gfx.h"
#include "platform/image_decode.h"
#include "engine/game_interface.h"
#include "tuning/tuning.h"

namespace gfx = plat::gfx;

StateRecord<ScanLineState> ScanLines;

namespace {

float g_postBrightness = 1.0f;
float g_lastOffset[2] = {0, 0};
float g_lastModulate[3] = {1, 1, 1};
float g_lastScanLineOffset = 1.0f;

void ComputeChromaOffset(int state, float& x, float& y) {
  const float tw = GetTexelWidth(), th = GetTexelHeight();
  const int requested = GetRequestedScreenState();
  // Switching between the two road states has no transition.
  const bool drivingSwitch = IsRoadScreen(state) && IsRoadScreen(requested) && state != requested;
  if (IsScreenChangePending() && !drivingSwitch) {
    y = Random01() * 10.0f * th;
    x = Random01() * 40.0f * tw;
    return;
  }
  x = kChromaOffsetX() * tw;
  y = kChromaOffsetY() * th;
  ShakeRoadChromaOffset(state, tw, th, x, y);
}

void BindPicture(int stage, TextureRecord* record) {
  if (record) record->EnsureCreated();
  SetTextureStage(stage, record);
}

// What the composite needs to know of a light picture: whether every texel
// holds one colour (0xAARRGGBB, alpha 0xFF for a picture without alpha) and the
// smallest alpha of its texels. Pictures whose bytes are borrowed never change
// (a picture kept as its image file is decoded into a copy, as the upload
// does); the answer is kept per picture, its bytes and generation, for a few
// pictures.
struct PictureFacts {
  const plat::Texture* texture = nullptr;
  const uint8_t* bytes = nullptr;
  size_t size = 0;
  uint32_t generation = 0;
  int width = 0, height = 0;
  bool readable = false;
  bool flat = false;
  uint32_t colour = 0;
  uint32_t minAlpha = 0;
  // Every row holds one colour (as the device reads it): then `column` holds
  // the first column's texels, top row first, in the picture's own format.
  bool rowsFlat = false;
  std::vector<uint8_t> column;
};
struct PictureFactsCache {
  PictureFacts entries[4];
  int next = 0;
};
StateRecord<PictureFactsCache> g_pictureFacts;

void ReadFacts(const uint8_t* bytes, int width, int height, bool opaque, PictureFacts& f) {
  const uint32_t alpha = opaque ? 0xFF000000u : 0u;
  auto texel = [&](size_t i) {
    uint32_t p = 0;
    std::memcpy(&p, bytes + i * 4, 4);
    return p | alpha;
  };
  const uint32_t first = texel(0);
  f.flat = true;
  f.rowsFlat = true;
  f.minAlpha = first >> 24;
  const size_t w = static_cast<size_t>(width);
  for (size_t y = 0; y < static_cast<size_t>(height); ++y) {
    const uint32_t rowFirst = texel(y * w);
    for (size_t x = 0; x < w; ++x) {
      const uint32_t p = texel(y * w + x);
      if (p != first) f.flat = false;
      if (p != rowFirst) f.rowsFlat = false;
      if ((p >> 24) < f.minAlpha) f.minAlpha = p >> 24;
    }
  }
  f.colour = first;
  if (f.rowsFlat) {
    f.column.resize(static_cast<size_t>(height) * 4);
    for (size_t y = 0; y < static_cast<size_t>(height); ++y) std::memcpy(&f.column[y * 4], bytes + y * w * 4, 4);
  }
  f.readable = true;
}

const PictureFacts* Facts(const TextureRecord* record) {
  if (!record || !record->texture) return nullptr;
  const plat::Texture& t = *record->texture;
  if (t.width <= 0 || t.height <= 0 || plat::IsBlockCompressed(t.format)) return nullptr;
  const uint8_t* bytes = t.IsBorrowed() ? t.borrowed : t.pixels.data();
  const size_t size = t.IsBorrowed() ? t.borrowedSize : t.pixels.size();
  for (const PictureFacts& f : g_pictureFacts.entries) {
    if (f.texture == &t && f.bytes == bytes && f.size == size && f.generation == t.generation &&
        f.width == t.width && f.height == t.height)
      return f.readable ? &f : nullptr;
  }
  PictureFacts& f = g_pictureFacts.entries[g_pictureFacts.next];
  g_pictureFacts.next = (g_pictureFacts.next + 1) % 4;
  f = PictureFacts{};
  f.texture = &t;
  f.bytes = bytes;
  f.size = size;
  f.generation = t.generation;
  f.width = t.width;
  f.height = t.height;
  const size_t count = static_cast<size_t>(t.width) * static_cast<size_t>(t.height);
  const bool opaque = t.format == plat::PixelFormat::X8R8G8B8;
  if (!t.borrowedFile) {
    if (t.DataSize() >= count * 4) ReadFacts(t.Data(), t.width, t.height, opaque, f);
  } else {
    plat::Texture copy;
    copy.width = t.width;
    copy.height = t.height;
    copy.format = t.format;
    copy.borrowed = t.borrowed;
    copy.borrowedSize = t.borrowedSize;
    copy.borrowedFile = true;
    if (plat::EnsureLevel0(copy) && copy.DataSize() >= count * 4) ReadFacts(copy.Data(), t.width, t.height, opaque, f);
  }
  return f.readable ? &f : nullptr;
}

// True when the light the composite multiplies by is exactly 1 in red, green and
// blue and at least 1 in alpha wherever it is sampled: both light pictures are
// flat, each colour channel is full in one and empty in the other, and one of
// them has full alpha. (Filtering a flat picture gives its colour exactly, and
// 1.0 + 0.0 is exactly 1.)
bool LightIsOne(const PictureFacts* overlay, const PictureFacts* scanLines) {
  if (!overlay || !scanLines || !overlay->flat || !scanLines->flat) return false;
  const uint32_t a = overlay->colour, b = scanLines->colour;
  for (int shift = 0; shift < 24; shift += 8) {
    const uint32_t ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
    if (!((ca == 0xFF && cb == 0) || (ca == 0 && cb == 0xFF))) return false;
  }
  return (a >> 24) == 0xFF || (b >> 24) == 0xFF;
}

// True when the composite's alpha is at least 1 wherever it is drawn, so it is
// stored as 1 and blending it over the cleared back buffer gives the colour
// itself: the alpha is (glow strength x 1 + 1) x the light's alpha, at least
// twice the light's alpha, and the light's alpha (the two pictures' alphas
// added, each filtered between its own texels) is at least 128/255 > 1/2 when
// their smallest alphas add up to 128.
bool CompositeIsOpaque(const PictureFacts* overlay, const PictureFacts* scanLines) {
  return overlay && scanLines && overlay->minAlpha + scanLines->minAlpha >= 128;
}

// The scan lines picture's first column as a picture one texel wide, for
// pictures whose rows are each one colour. Read at the column's centre with
// the same height and wrap, a point-sampled read takes the same row as the
// whole picture's read; a filtered one weighs the texels beside the column by
// zero, and the whole picture's texels beside a texel are that texel's own
// colour, so both blend the same two rows with the same weight. Rebuilt when
// the picture (its bytes or generation) changes.
struct ScanColumn {
  const plat::Texture* source = nullptr;
  const uint8_t* bytes = nullptr;
  size_t size = 0;
  uint32_t generation = 0;
  plat::Texture picture;
};
ScanColumn g_scanColumn;

plat::Texture* ScanColumnFor(const TextureRecord* scanLines, const PictureFacts* facts) {
  if (!scanLines || !scanLines->texture || !facts || !facts->rowsFlat) return nullptr;
  const plat::Texture& t = *scanLines->texture;
  if (facts->column.size() != static_cast<size_t>(t.height) * 4) return nullptr;
  ScanColumn& c = g_scanColumn;
  if (c.source != &t || c.bytes != facts->bytes || c.size != facts->size || c.generation != t.generation ||
      c.picture.height != t.height || c.picture.format != t.format) {
    c.source = &t;
    c.bytes = facts->bytes;
    c.size = facts->size;
    c.generation = t.generation;
    c.picture.width = 1;
    c.picture.height = t.height;
    c.picture.format = t.format;
    c.picture.pixels = facts->column;
    ++c.picture.generation;
  }
  return &c.picture;
}

}  // namespace

void SetPostBrightness(float value) { g_postBrightness = value; }
float GetPostBrightness() { return g_postBrightness; }
float GetScanLinePhase() { return ScanLines.phase; }

void GetLastPostConstants(float offset[2], float modulate[3], float* scanLineOffset, float* glowModulate) {
  if (offset) {
    offset[0] = g_lastOffset[0];
    offset[1] = g_lastOffset[1];
  }
  if (modulate) {
    for (int c = 0; c < 3; ++c) modulate[c] = g_lastModulate[c];
  }
  if (scanLineOffset) *scanLineOffset = g_lastScanLineOffset;
  if (glowModulate) *glowModulate = PostProcessShader.glowModulate;
}

void PostProcessPass() {
  if (!RendererUsable) return;
  gfx::BeginScene();
  SetAlphaBlending();
  SetLinearFiltering(0);
  SetLinearFiltering(1);

  gfx::BindTargetTexture(0, GetSceneTarget());
  TextureRecord* overlay = GetNoChromaShiftOption() ? GetPostWhiteTexture() : GetPostOverlayTexture();
  TextureRecord* scanLines = GetNoChromaShiftOption() ? GetPostBlackTexture() : GetPostScanLinesTexture();
  BindPicture(1, overlay);
  BindPicture(2, scanLines);
  gfx::BindTargetTexture(3, GetGlowTarget());

  int skips = IsGlowTargetClear() ? PostProcessShaderProgram::kGlowTargetClear : 0;
  // The bound pictures are what the frame reads (a picture that failed to
  // upload reads black, so only pictures on their stages count).
  const bool bound = gfx::IsTextureOnStage(1, overlay ? overlay->texture : nullptr) &&
                     gfx::IsTextureOnStage(2, scanLines ? scanLines->texture : nullptr);
  const PictureFacts* overlayFacts = bound ? Facts(overlay) : nullptr;
  const PictureFacts* scanFacts = bound ? Facts(scanLines) : nullptr;
  if (LightIsOne(overlayFacts, scanFacts)) skips |= PostProcessShaderProgram::kConstantLight;
  // The column too (the constant light, where its twin exists, leaves it unread).
  if (plat::Texture* column = ScanColumnFor(scanLines, scanFacts)) {
    // Only a column that reached its stage is read (one that failed to upload
    // would read black).
    gfx::BindTexture(2, column);
    if (gfx::IsTextureOnStage(2, column))
      skips |= PostProcessShaderProgram::kScanColumn;
    else
      BindPicture(2, scanLines);
  }
  const int state = GetScreenState();
  float x = 0.0f, y = 0.0f;
  ComputeChromaOffset(state, x, y);
  if (GetNoChromaShiftOption()) x = y = 0.0f;
  // Texel for pixel: the quad covers a back buffer of the scene's size, the
  // overlay is the scene's size too, and the red shift is a whole number of
  // texels (the shift is built as a number of texels times the texel's width).
  const float tw = GetTexelWidth();
  const bool wholeShift = static_cast<float>(std::lround(x / tw)) * tw == x;
  const plat::Texture* overlayTexture = overlay ? overlay->texture : nullptr;
  if (wholeShift && bound && overlayTexture && overlayTexture->width == kRenderTargetWidth &&
      overlayTexture->height == kRenderTargetHeight && GetViewportScaleX() == 1.0f && GetViewportScaleY() == 1.0f &&
      gfx::TargetWidth(GetBackBufferSurface()) == kRenderTargetWidth &&
      gfx::TargetHeight(GetBackBufferSurface()) == kRenderTargetHeight)
    skips |= PostProcessShaderProgram::kTexelAligned;
  // An opaque composite is written as it is: blending it over black would
  // change nothing, and an unblended draw costs less (and lets the software
  // rasteriser drop the back buffer's clear under it).
  if (CompositeIsOpaque(overlayFacts, scanFacts)) gfx::SetAlphaBlend(false);
  PostProcessShader.Select(skips);
  // A program that reads the whole scan lines picture gets it back on its stage.
  if ((skips & PostProcessShaderProgram::kScanColumn) &&
      !(PostProcessShader.SelectedVariant() & PostProcessShaderProgram::kScanColumn))
    BindPicture(2, scanLines);

  const float b = g_postBrightness;
  float modulate[3] = {b, b, b};
  float grade[3];
  if (GetScreenColourGrade(state, grade)) {
    for (int c = 0; c < 3; ++c) modulate[c] = b * grade[c];
  }
  PostProcessShader.SetModulate(modulate[0], modulate[1], modulate[2]);
  for (int c = 0; c < 3; ++c) g_lastModulate[c] = modulate[c];

  ScanLines.phase += GetFrameTime() * 0.125f;
  if (ScanLines.phase > 2.0f) ScanLines.phase -= 2.0f;
  if (ScanLines.phase < 0.0f) ScanLines.phase += 2.0f;
  g_lastScanLineOffset = 1.0f - ScanLines.phase;
  PostProcessShader.SetScanLine(g_lastScanLineOffset);

  PostProcessShader.SetChromaOffset(x, y);
  g_lastOffset[0] = PostProcessShader.chromaX;
  g_lastOffset[1] = PostProcessShader.chromaY;

  gfx::DrawQuad();
  SetAlphaBlending();

  gfx::BindTexture(1, nullptr);
  SetPointFiltering(-1);
  gfx::BindTexture(0, nullptr);
  SetPointFiltering(-1);
  gfx::EndScene();
}

void ReplayGlowList() {
  if (!RendererUsable) return;
  SetSilhouetteMode(true);
  SetGlowCapture(false);
  const int count = GetGlowCount();
  for (int i = 0; i < count; ++i) {
    GlowEntry& entry = const_cast<GlowEntry&>(GetGlowEntry(i));
    DrawSprites(&entry.sprite, 1, 0.0f, entry.dy);
  }
}
