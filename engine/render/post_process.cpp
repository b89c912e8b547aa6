// The post-processing pass and the glow list's silhouette replay.
#include "engine/render/post_process.h"

#include <cstring>

#include "engine/app/screen_state.h"
#include "engine/assets/texture_table.h"
#include "engine/core/frame_timer.h"
#include "engine/core/math_helpers.h"
#include "engine/core/state_records.h"
#include "engine/render/renderer.h"
#include "engine/render/shaders.h"
#include "engine/render/sprite.h"
#include "platform/gfx.h"
#include "platform/image_decode.h"
#include "engine/imports/screens.h"
#include "engine/imports/screen_table.h"
#include "tuning/tuning.h"
#include "engine/imports/driving.h"

namespace gfx = plat::gfx;

namespace {

float g_postBrightness = 1.0f;
float g_scanLinePhase = 0.0f;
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

// The one colour every texel of a 32-bit picture holds (0xAARRGGBB, alpha 0xFF
// for a picture without alpha); false when the texels differ or cannot be read.
// A picture kept as its image file is decoded into a copy, as the upload does,
// and the answer is kept per file: the bytes of such a picture never change.
struct FlatFile {
  const uint8_t* data = nullptr;
  size_t size = 0;
  bool flat = false;
  uint32_t colour = 0;
};
struct FlatFileCache {
  FlatFile files[4];
  int next = 0;
};
StateRecord<FlatFileCache> g_flatFiles;

bool FlatTexels(const uint8_t* bytes, size_t count, bool opaque, uint32_t& colour) {
  if (count == 0) return false;
  const uint32_t alpha = opaque ? 0xFF000000u : 0u;
  uint32_t first = 0;
  std::memcpy(&first, bytes, 4);
  first |= alpha;
  for (size_t i = 1; i < count; ++i) {
    uint32_t p = 0;
    std::memcpy(&p, bytes + i * 4, 4);
    if ((p | alpha) != first) return false;
  }
  colour = first;
  return true;
}

bool FlatColour(const TextureRecord* record, uint32_t& colour) {
  if (!record || !record->texture) return false;
  const plat::Texture& t = *record->texture;
  if (t.width <= 0 || t.height <= 0 || plat::IsBlockCompressed(t.format)) return false;
  const bool opaque = t.format == plat::PixelFormat::X8R8G8B8;
  const size_t count = static_cast<size_t>(t.width) * static_cast<size_t>(t.height);
  if (!t.borrowedFile) return t.DataSize() >= count * 4 && FlatTexels(t.Data(), count, opaque, colour);
  for (const FlatFile& f : g_flatFiles.files) {
    if (f.data == t.borrowed && f.size == t.borrowedSize) {
      colour = f.colour;
      return f.flat;
    }
  }
  plat::Texture copy;
  copy.width = t.width;
  copy.height = t.height;
  copy.format = t.format;
  copy.borrowed = t.borrowed;
  copy.borrowedSize = t.borrowedSize;
  copy.borrowedFile = true;
  FlatFile& f = g_flatFiles.files[g_flatFiles.next];
  g_flatFiles.next = (g_flatFiles.next + 1) % 4;
  f = FlatFile{t.borrowed, t.borrowedSize, false, 0};
  if (plat::EnsureLevel0(copy) && copy.DataSize() >= count * 4)
    f.flat = FlatTexels(copy.Data(), count, opaque, f.colour);
  colour = f.colour;
  return f.flat;
}

// True when the light the composite multiplies by is exactly 1 in red, green and
// blue and at least 1 in alpha wherever it is sampled: both light pictures are
// flat, each colour channel is full in one and empty in the other, and one of
// them has full alpha. (Filtering a flat picture gives its colour exactly, and
// 1.0 + 0.0 is exactly 1.)
bool LightIsOne(const TextureRecord* overlay, const TextureRecord* scanLines) {
  uint32_t a = 0, b = 0;
  if (!FlatColour(overlay, a) || !FlatColour(scanLines, b)) return false;
  for (int shift = 0; shift < 24; shift += 8) {
    const uint32_t ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
    if (!((ca == 0xFF && cb == 0) || (ca == 0 && cb == 0xFF))) return false;
  }
  return (a >> 24) == 0xFF || (b >> 24) == 0xFF;
}

}  // namespace

void SetPostBrightness(float value) { g_postBrightness = value; }
float GetPostBrightness() { return g_postBrightness; }
float GetScanLinePhase() { return g_scanLinePhase; }
void SetScanLinePhaseForTest(float phase) { g_scanLinePhase = phase; }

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
  // The bound pictures are what the frame would read (a picture that failed to
  // upload reads black, so only pictures on their stages count).
  if (gfx::IsTextureOnStage(1, overlay ? overlay->texture : nullptr) &&
      gfx::IsTextureOnStage(2, scanLines ? scanLines->texture : nullptr) && LightIsOne(overlay, scanLines))
    skips |= PostProcessShaderProgram::kConstantLight;
  PostProcessShader.Select(skips);

  const int state = GetScreenState();
  const float b = g_postBrightness;
  float modulate[3] = {b, b, b};
  float grade[3];
  if (GetScreenColourGrade(state, grade)) {
    for (int c = 0; c < 3; ++c) modulate[c] = b * grade[c];
  }
  PostProcessShader.SetModulate(modulate[0], modulate[1], modulate[2]);
  for (int c = 0; c < 3; ++c) g_lastModulate[c] = modulate[c];

  g_scanLinePhase += GetFrameTime() * 0.125f;
  if (g_scanLinePhase > 2.0f) g_scanLinePhase -= 2.0f;
  if (g_scanLinePhase < 0.0f) g_scanLinePhase += 2.0f;
  g_lastScanLineOffset = 1.0f - g_scanLinePhase;
  PostProcessShader.SetScanLine(g_lastScanLineOffset);

  float x = 0.0f, y = 0.0f;
  ComputeChromaOffset(state, x, y);
  PostProcessShader.SetChromaOffset(x, y);
  g_lastOffset[0] = PostProcessShader.chromaX;
  g_lastOffset[1] = PostProcessShader.chromaY;

  gfx::DrawQuad();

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
