// The renderer: the graphics device in the game's window, the two 1280x800 render
// targets (scene and glow), the four unit-quad buffers, the five shader programs
// and the fixed states. It brackets every frame, detects a lost device and resets
// it, and collects its failures into one error text shown once at start-up.
//
// One flag, RendererUsable, switches all drawing off after the first failure:
// every drawing, registration and state function tests it first.
#pragma once

#include "engine/core/support_contact.h"

#include <cstdint>
#include <vector>

struct TextureRecord;
namespace plat::gfx {
struct RenderTarget;
struct QuadBuffer;
}  // namespace plat::gfx

// The support address shown under every start-up error.
inline constexpr const char* kSupportAddress = kSupportContactAddress;

// The render targets' size, the same in both editions.
inline constexpr int kRenderTargetWidth = 1280;
inline constexpr int kRenderTargetHeight = 800;

// True from the start of InitRenderer until the first failure; never true again.
extern bool RendererUsable;
inline bool IsRendererUsable() { return RendererUsable; }

// ---- The application shell ----
void InitRenderer();
// Shows the collected error text and returns true when the renderer is not usable.
bool ShowRendererError();
// Once per loop turn: true when a frame may be drawn now.
bool CheckDevice();
void BeginFrame();
void EndFrame();
void ReleaseRenderer();
// Benchmarks: EndFrame calls the probe as each of its passes starts, named
// "post" (the composite into the back buffer), "uploads" (the paint surfaces)
// and "present"; the probe may wait for the GPU there to time the pass before.
// Null (the default) calls nothing.
using FramePassProbe = void (*)(const char* pass);
void SetFramePassProbe(FramePassProbe probe);
// Whether a frame that fills the window may be composited straight into it
// (the default); off, every frame goes through the back buffer's own target and
// the present's copy, as scaled pictures do (benchmarks and tests compare the two).
void AllowBackBufferInWindow(bool allowed);

// ---- Screens and entities ----
void ClearTargetBlack();
void RequestWhiteFlash();
void SelectGlowTarget();
// Stage -1 means stages 0, 1 and 2. Unfiltered (point) is the default.
void SetLinearFiltering(int stage);
void SetPointFiltering(int stage);

// Quad batching: while on (the default), sprites and tiles that follow one another
// with the same program, textures and states reach the device as one draw; the
// frame is the same pixel for pixel either way. Off draws one quad per call.
void SetQuadBatching(bool on);
bool IsQuadBatchingOn();
// Opaque sprites: while on (the default), a sprite whose every pixel comes out
// with alpha exactly 1 is drawn with blending off, which writes the same pixels
// without reading the target. Off blends every sprite (benchmarks compare the two).
void SetOpaqueSpritesUnblended(bool on);
bool AreOpaqueSpritesUnblended();

// ---- Internal helpers of the drawing code ----
// The wrapper around every checked device call (negative results fail).
void CheckRendererCall(int32_t result);
void SetAlphaBlending();
// Blending off: for a draw whose every pixel has alpha 1, which writes the same
// pixels either way.
void SetNoBlending();
// Stages 0 and 1 clamp, stage 2 wraps (the scrolling scan lines).
void SetAddressModes();
void CreateRenderTargets(bool recreating);
void CreateQuadBuffers();
void ReleaseQuadBuffers();
// Makes one of the four quad buffers stream 0.
void SelectQuad(int kind);
// Puts a picture's texture on a sampler stage (null unbinds it).
void SetTextureStage(int stage, TextureRecord* record);

// ---- State read by the post pass, the sprites and the tests ----
const char* GetRenderErrorText();
int GetCheckedCallCount();
float GetTexelWidth();
float GetTexelHeight();
bool IsSceneBegun();
plat::gfx::RenderTarget* GetSceneTarget();
plat::gfx::RenderTarget* GetGlowTarget();
// True while nothing was drawn into the glow target since its last clear (the
// frame's start clears it only when something was).
bool IsGlowTargetClear();
plat::gfx::RenderTarget* GetBackBufferSurface();
plat::gfx::QuadBuffer* GetQuadBuffer(int kind);
// The four post-processing pictures: overlay, scan lines, plain white, plain black.
TextureRecord* GetPostOverlayTexture();
TextureRecord* GetPostScanLinesTexture();
TextureRecord* GetPostWhiteTexture();
TextureRecord* GetPostBlackTexture();
// Whether the last device reset failed and is waiting to be tried again.
bool IsDeviceResetPending();

// ---- Tests ----
// Releases every device object and the device whether or not the renderer is
// usable (ReleaseRenderer does nothing once drawing is off), so a test can start
// the renderer again.
void DestroyRendererObjects();
// Reads the scene target, the glow target or the back buffer as 0xAARRGGBB words,
// top row first.
bool ReadSceneTarget(std::vector<uint32_t>& pixels, int& width, int& height);
bool ReadGlowTarget(std::vector<uint32_t>& pixels, int& width, int& height);
bool ReadBackBuffer(std::vector<uint32_t>& pixels, int& width, int& height);
