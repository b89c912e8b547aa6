// The post-processing pass and the glow list's silhouette replay.
#include "engine/render/post_process.h"

#include "engine/app/screen_state.h"
#include "engine/assets/texture_table.h"
#include "engine/core/frame_timer.h"
#include "engine/core/math_helpers.h"
#include "engine/render/renderer.h"
#include "engine/render/shaders.h"
#include "engine/render/sprite.h"
#include "platform/gfx.h"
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
  if (GetNoChromaShiftOption()) {
    BindPicture(1, GetPostWhiteTexture());
    BindPicture(2, GetPostBlackTexture());
  } else {
    BindPicture(1, GetPostOverlayTexture());
    BindPicture(2, GetPostScanLinesTexture());
  }
  gfx::BindTargetTexture(3, GetGlowTarget());

  PostProcessShader.Select(IsGlowTargetClear() ? PostProcessShaderProgram::kGlowTargetClear : 0);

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
