// The renderer and the frame: device, targets, quad buffers, programs and states,
// the frame brackets, the lost-device handling and the start-up error text.
#include "engine/render/renderer.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "data/builtin_data.h"
#include "engine/app/display_modes.h"
#include "engine/app/screen_state.h"
#include "engine/app/shell.h"
#include "engine/assets/texture_table.h"
#include "engine/edition.h"
#include "engine/render/paint_surface.h"
#include "engine/render/post_process.h"
#include "engine/render/shaders.h"
#include "engine/render/sprite.h"
#include "engine/store/save_file.h"
#include "platform/gfx.h"
#include "platform/platform.h"
#include "engine/game_interface.h"
#include "engine/render/pictures_internal.h"

namespace gfx = plat::gfx;

bool RendererUsable = false;

// The start-up error lines and the device call each one reports:
//   D901  plat::InitPlatform (the video system; stands for the graphics system object)
//   D902  gfx::CreateDevice (the GL context on the window), with its result
//   D903  gfx::GetBackBuffer failed, with its result; D904 it gave no target
//   D905  gfx::CreateRenderTarget of the scene target; D906 gfx::ValidateTarget of it
//   D907  gfx::CreateRenderTarget of the glow target; D908 gfx::ValidateTarget of it
// Every other device call whose failure switches drawing off goes through
// CheckRendererCall and is reported by its number, "Error Code: [n]".

namespace {

constexpr size_t kErrorTextCapacity = 4096;
std::string g_errorText;
int g_checkedCallCount = 0;

bool g_deviceCreated = false;
gfx::RenderTarget* g_sceneTarget = nullptr;
gfx::RenderTarget* g_glowTarget = nullptr;
gfx::RenderTarget* g_backBuffer = nullptr;
float g_texelWidth = 1.0f / kRenderTargetWidth;
float g_texelHeight = 1.0f / kRenderTargetHeight;
bool g_sceneBegun = false;
// True while the glow target holds only its clear to opaque black: nothing was
// drawn into it since. Only the road draws glow; every other screen then keeps
// the cleared target without clearing it again each frame, and the post pass
// knows its value without reading it.
bool g_glowTargetClear = false;
bool g_whiteFlashRequested = false;
bool g_resetPending = false;
FramePassProbe g_passProbe = nullptr;

bool g_backBufferInWindowAllowed = true;

// True when the post pass's quad covers the back buffer exactly, texel for
// pixel: the back buffer is the scene's size and the display mode's scales are 1.
bool CompositeFillsWindow() {
  return gfx::TargetWidth(g_backBuffer) == kRenderTargetWidth && gfx::TargetHeight(g_backBuffer) == kRenderTargetHeight &&
         GetViewportScaleX() == 1.0f && GetViewportScaleY() == 1.0f;
}

// Benchmarks time the end of the frame pass by pass.
void NotePass(const char* pass) {
  if (g_passProbe) g_passProbe(pass);
}

gfx::QuadBuffer* g_quads[4] = {};

TextureRecord* g_postOverlay = nullptr;
TextureRecord* g_postScanLines = nullptr;
TextureRecord* g_postWhite = nullptr;
TextureRecord* g_postBlack = nullptr;

// When the texture table frees its records the renderer forgets its
// post-processing pictures until its next start makes them again.
void ForgetPostPictures() {
  for (TextureRecord** p : {&g_postOverlay, &g_postScanLines, &g_postWhite, &g_postBlack}) ForgetTextureRecord(*p);
}
const bool kPostPicturesHeld = RegisterTextureHolder(&ForgetPostPictures);

// The quads in triangle-strip order top-left, top-right, bottom-left,
// bottom-right: {x, y, z, u, v}.
const float kQuadVertices[4][20] = {
    // centred
    {-1, 1, 0, 0, 0, 1, 1, 0, 1, 0, -1, -1, 0, 0, 1, 1, -1, 0, 1, 1},
    // corner
    {0, 0, 0, 0, 0, 2, 0, 0, 1, 0, 0, -2, 0, 0, 1, 2, -2, 0, 1, 1},
    // centred mirrored
    {-1, 1, 0, 1, 0, 1, 1, 0, 0, 0, -1, -1, 0, 1, 1, 1, -1, 0, 0, 1},
    // corner mirrored
    {0, 0, 0, 1, 0, 2, 0, 0, 0, 0, 0, -2, 0, 1, 1, 2, -2, 0, 0, 1},
};

void AppendError(const char* format, ...) {
  char line[256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  if (g_errorText.size() + std::strlen(line) < kErrorTextCapacity) g_errorText += line;
}

// Fails the renderer with one line of the error text.
void Fail(const char* format, ...) {
  RendererUsable = false;
  char line[256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  if (g_errorText.size() + std::strlen(line) < kErrorTextCapacity) g_errorText += line;
}

unsigned Hex(gfx::Result r) { return static_cast<unsigned>(r); }

void ReleaseTargets() {
  // Scene surface and texture, the back buffer, glow surface and texture.
  gfx::ReleaseRenderTarget(g_sceneTarget);
  g_sceneTarget = nullptr;
  g_backBuffer = nullptr;
  gfx::ReleaseRenderTarget(g_glowTarget);
  g_glowTarget = nullptr;
}

// The four fixed render states of start-up.
void SetFixedStates(bool checked) {
  gfx::Result r[4] = {gfx::SetCullNone(), gfx::SetLighting(false), gfx::SetDepthTest(false),
                      gfx::SetDepthWrite(false)};
  if (checked) {
    for (gfx::Result x : r) CheckRendererCall(x);
  }
}

}  // namespace

// ---------------------------------------------------------------------------
void CheckRendererCall(int32_t result) {
  ++g_checkedCallCount;
  if (RendererUsable && result < 0) {
    RendererUsable = false;
    AppendError("Error Code: [%d]\n", g_checkedCallCount);
  }
}

void InitRenderer() {
  g_errorText.clear();
  RendererUsable = true;
  // The platform's video layer stands for the graphics system object.
  if (!plat::InitPlatform()) {
    Fail("Error Code: D901");
    return;
  }
  gfx::Result r = gfx::CreateDevice(MainWindow, NoVsync == 0);
  if (r < 0) {
    Fail("Error Code: D902::%x", Hex(r));
    return;
  }
  g_deviceCreated = true;
  g_resetPending = false;
  SetFixedStates(true);
  CreateQuadBuffers();
  CompileShaders();
  CheckRendererCall(gfx::SetLighting(false));
  CheckRendererCall(gfx::SetCullNone());
  SetPointFiltering(-1);
  SetAddressModes();
  CreateRenderTargets(false);
}

bool ShowRendererError() {
  if (RendererUsable) return false;
  AppendError("\n\nContact support: %s", kSupportAddress);
  plat::ShowErrorBox("Gorevane - Error", g_errorText.c_str());
  return true;
}

void CreateRenderTargets(bool recreating) {
  if (!RendererUsable) return;
  gfx::Result r = gfx::kOk;
  g_backBuffer = gfx::GetBackBuffer(&r);
  if (r < 0) {
    Fail("Error Code: D903::%x\n", Hex(r));
    return;
  }
  if (!g_backBuffer) {
    Fail("Error Code: D904\n");
    return;
  }
  int w = 0, h = 0;
  CheckRendererCall(gfx::DescribeTarget(g_backBuffer, &w, &h));
  g_texelWidth = 1.0f / kRenderTargetWidth;
  g_texelHeight = 1.0f / kRenderTargetHeight;

  r = gfx::CreateRenderTarget(kRenderTargetWidth, kRenderTargetHeight, &g_sceneTarget);
  if (r < 0) {
    Fail("Error Code: D905::%x\n", Hex(r));
    return;
  }
  r = gfx::ValidateTarget(g_sceneTarget);
  if (r < 0) {
    Fail("Error Code: D906::%x\n", Hex(r));
    return;
  }
  r = gfx::CreateRenderTarget(kRenderTargetWidth, kRenderTargetHeight, &g_glowTarget);
  if (r < 0) {
    Fail("Error Code: D907::%x\n", Hex(r));
    return;
  }
  r = gfx::ValidateTarget(g_glowTarget);
  if (r < 0) {
    Fail("Error Code: D908::%x\n", Hex(r));
    return;
  }
  // A new target's pixels are undefined until the first frame clears them.
  g_glowTargetClear = false;
  if (!recreating) {
    g_postOverlay = CreateEmbeddedTexture(kPostOverlayImage.data, kPostOverlayImage.size, 1);
    g_postScanLines = CreateEmbeddedTexture(kPostScanLinesImage.data, kPostScanLinesImage.size, 1);
    g_postWhite = CreateEmbeddedTexture(kPostWhiteImage.data, kPostWhiteImage.size, 1);
    g_postBlack = CreateEmbeddedTexture(kPostBlackImage.data, kPostBlackImage.size, 1);
  }
}

void CreateQuadBuffers() {
  for (int i = 0; i < 4; ++i) {
    CheckRendererCall(gfx::CreateQuadBuffer(&g_quads[i]));
    float* v = nullptr;
    gfx::Result r = gfx::LockQuadBuffer(g_quads[i], &v);
    CheckRendererCall(r);
    if (r >= 0 && v) std::memcpy(v, kQuadVertices[i], sizeof kQuadVertices[i]);
    CheckRendererCall(gfx::UnlockQuadBuffer(g_quads[i]));
  }
  CheckRendererCall(gfx::CreateVertexLayout());
  CheckRendererCall(gfx::SetVertexLayout());
  CheckRendererCall(gfx::SetVertexFormat());
  CheckRendererCall(gfx::SelectQuadBuffer(g_quads[kQuadCentred]));
}

void ReleaseQuadBuffers() {
  for (gfx::QuadBuffer*& q : g_quads) {
    gfx::ReleaseQuadBuffer(q);
    q = nullptr;
  }
}

void SelectQuad(int kind) {
  if (kind >= 0 && kind < 4 && g_quads[kind]) gfx::SelectQuadBuffer(g_quads[kind]);
}

void SetTextureStage(int stage, TextureRecord* record) {
  gfx::BindTexture(stage, record ? record->texture : nullptr);
}

// ---------------------------------------------------------------------------
bool CheckDevice() {
  if (!g_deviceCreated || !gfx::HasDevice()) return false;
  gfx::DeviceState state = gfx::QueryDeviceState();
  // A reset that failed is tried again on every turn until it succeeds.
  if (g_resetPending) state = gfx::DeviceState::NeedsReset;
  switch (state) {
    case gfx::DeviceState::Lost:
      if (IsRoadScreen(GetScreenState())) SetWindowFocus(false);
      plat::SleepMs(32);
      return false;
    case gfx::DeviceState::DriverError:
      plat::SleepMs(32);
      return false;
    case gfx::DeviceState::NeedsReset: {
      if (!g_resetPending) {
        ReleaseTargets();
        ReleaseAllTextures();
        ReleaseQuadBuffers();
        ReleaseShaders();
      }
      gfx::Result r = gfx::ResetDevice();
      if (r < 0) {
        // The device cannot be reset yet: say so once, keep everything released
        // and try again on the next turn instead of drawing into nothing.
        if (!g_resetPending) std::fprintf(stderr, "Gorevane: device reset failed (%08x); retrying\n", Hex(r));
        g_resetPending = true;
        plat::SleepMs(32);
        return false;
      }
      g_resetPending = false;
      CreateRenderTargets(true);
      CreateQuadBuffers();
      CompileShaders();
      SetFixedStates(false);
      SetPointFiltering(-1);
      SetAddressModes();
      if (IsRoadScreen(GetScreenState())) {
        SaveGameNow();
        RequestScreen(ScreenState::MainMenu);
      }
      return false;
    }
    case gfx::DeviceState::Usable:
      break;
  }
  return true;
}

void BeginFrame() {
  if (!RendererUsable) return;
  ResetGlowList();
  if (gfx::BeginScene() < 0) {
    g_sceneBegun = false;
    return;
  }
  RetryTextureReadBacks();
  g_sceneBegun = true;
  gfx::SetRenderTarget(g_backBuffer);
  // When the composite fills the window at the scene's own size (unscaled, at
  // the window's corner), it is drawn straight into the window: the same pixels
  // without the present's copy of a whole frame. Scaled and letterboxed
  // pictures keep a back buffer of their own.
  gfx::SetBackBufferInWindow(g_backBufferInWindowAllowed && CompositeFillsWindow());
  gfx::Clear(0xFF000000u);
  if (!g_glowTargetClear) {
    gfx::SetRenderTarget(g_glowTarget);
    gfx::Clear(0xFF000000u);
    g_glowTargetClear = true;
  }
  gfx::SetRenderTarget(g_sceneTarget);
  gfx::Clear(0xFF000000u);
}

void EndFrame() {
  if (!RendererUsable) return;
  if (g_sceneBegun) {
    if (g_whiteFlashRequested) {
      gfx::Clear(0xFFFFFFFFu);
      g_whiteFlashRequested = false;
    }
    gfx::SetRenderTarget(g_backBuffer);
    gfx::EndScene();
    NotePass("post");
    PostProcessPass();
  }
  NotePass("uploads");
  UploadPaintSurfaces();
  NotePass("present");
  gfx::Present();
}

void SetFramePassProbe(FramePassProbe probe) { g_passProbe = probe; }
void AllowBackBufferInWindow(bool allowed) { g_backBufferInWindowAllowed = allowed; }

void ReleaseRenderer() {
  if (!RendererUsable) return;
  DestroyRendererObjects();
}

void DestroyRendererObjects() {
  if (!g_deviceCreated) return;
  ReleaseAllTextures();
  ReleaseTargets();
  ReleaseQuadBuffers();
  ReleaseShaders();
  gfx::DestroyDevice();
  g_deviceCreated = false;
}

// ---------------------------------------------------------------------------
void ClearTargetBlack() {
  if (!RendererUsable) return;
  gfx::Clear(0xFF000000u);
}

void RequestWhiteFlash() { g_whiteFlashRequested = true; }

void SelectGlowTarget() {
  if (!RendererUsable) return;
  g_glowTargetClear = false;
  gfx::SetRenderTarget(g_glowTarget);
}

void SetLinearFiltering(int stage) {
  if (!RendererUsable) return;
  if (stage == -1) {
    for (int s = 0; s < 3; ++s) gfx::SetSamplerFilter(s, gfx::Filter::Linear);
  } else {
    gfx::SetSamplerFilter(stage, gfx::Filter::Linear);
  }
}

void SetPointFiltering(int stage) {
  if (!RendererUsable) return;
  if (stage == -1) {
    for (int s = 0; s < 3; ++s) gfx::SetSamplerFilter(s, gfx::Filter::Point);
  } else {
    gfx::SetSamplerFilter(stage, gfx::Filter::Point);
  }
}

namespace {
bool g_quadBatching = true;
bool g_opaqueUnblended = true;
}  // namespace

void SetQuadBatching(bool on) {
  if (gfx::HasDevice()) gfx::FlushQuads();
  g_quadBatching = on;
}

bool IsQuadBatchingOn() { return g_quadBatching; }

void SetOpaqueSpritesUnblended(bool on) { g_opaqueUnblended = on; }
bool AreOpaqueSpritesUnblended() { return g_opaqueUnblended; }

void SetAlphaBlending() {
  if (!RendererUsable) return;
  gfx::SetAlphaBlend(true);
}

void SetNoBlending() {
  if (!RendererUsable) return;
  gfx::SetAlphaBlend(false);
}

void SetAddressModes() {
  if (!RendererUsable) return;
  gfx::SetSamplerAddress(0, gfx::Address::Clamp);
  gfx::SetSamplerAddress(1, gfx::Address::Clamp);
  gfx::SetSamplerAddress(2, gfx::Address::Wrap);
}

// ---------------------------------------------------------------------------
const char* GetRenderErrorText() { return g_errorText.c_str(); }
int GetCheckedCallCount() { return g_checkedCallCount; }
float GetTexelWidth() { return g_texelWidth; }
float GetTexelHeight() { return g_texelHeight; }
bool IsSceneBegun() { return g_sceneBegun; }
gfx::RenderTarget* GetSceneTarget() { return g_sceneTarget; }
gfx::RenderTarget* GetGlowTarget() { return g_glowTarget; }
bool IsGlowTargetClear() { return g_glowTargetClear; }
gfx::RenderTarget* GetBackBufferSurface() { return g_backBuffer; }
gfx::QuadBuffer* GetQuadBuffer(int kind) { return kind >= 0 && kind < 4 ? g_quads[kind] : nullptr; }
TextureRecord* GetPostOverlayTexture() { return g_postOverlay; }
TextureRecord* GetPostScanLinesTexture() { return g_postScanLines; }
TextureRecord* GetPostWhiteTexture() { return g_postWhite; }
TextureRecord* GetPostBlackTexture() { return g_postBlack; }
bool IsDeviceResetPending() { return g_resetPending; }

void SetPostPictures(TextureRecord* overlay, TextureRecord* scanLines, TextureRecord* white,
                            TextureRecord* black) {
  g_postOverlay = overlay;
  g_postScanLines = scanLines;
  g_postWhite = white;
  g_postBlack = black;
}

bool ReadSceneTarget(std::vector<uint32_t>& pixels, int& width, int& height) {
  return gfx::ReadTarget(g_sceneTarget, pixels, width, height);
}
bool ReadGlowTarget(std::vector<uint32_t>& pixels, int& width, int& height) {
  return gfx::ReadTarget(g_glowTarget, pixels, width, height);
}
bool ReadBackBuffer(std::vector<uint32_t>& pixels, int& width, int& height) {
  return gfx::ReadTarget(g_backBuffer, pixels, width, height);
}
