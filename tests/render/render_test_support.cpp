/*
 * Gives renderer tests a renderer they can start, break and stop many times in one process, with
 * pictures to draw and frames to compare. One test window, held in g_window, outlives every start,
 * while g_started tells whether there are renderer objects to destroy before the next start.
 * Pictures sit in two parallel lists, so the raw pointers handed to tests stay good after the
 * renderer stops. The usual order is start, make pictures, draw in a begun frame, read the target
 * into a Frame, then stop.
 */
#include "tests/render/render_test_support.h"

#include <cstdio>
#include <cstdlib>

#include "engine/app/shell.h"
#include "engine/app/screen_state.h"
#include "engine/render/renderer.h"
#include "engine/render/shaders.h"
#include "engine/render/sprite.h"
#include "platform/gfx.h"
#include "platform/gfx_test_window.h"
#include "platform/platform.h"
#include "tests/support/screen_states.h"
#include "tuning/tuning.h"
#include "engine/render/pictures_internal.h"
#include "engine/assets/assets_test_seams.h"

namespace rt {
namespace {
plat::WindowHandle g_window = nullptr;
// Set even when start-up failed, so a half-built renderer is torn down as well.
bool g_started = false;

// Pictures made by the tests live until the program ends.
std::vector<std::unique_ptr<TextureRecord>> g_records;
// Entry i backs record i, which points at it; unique_ptr keeps both addresses fixed while the
// lists grow.
std::vector<std::unique_ptr<plat::Texture>> g_textures;

}  // namespace

// The size counts only on the call that makes the window; a later call with another size just
// points MainWindow back at it.
void EnsureWindow(int width, int height) {
  if (!g_window) {
    ApplyBakedTuningValues();
    g_window = plat::gfx::CreateTestWindow(width, height);
    ASSERT_NE(g_window, nullptr) << "no OpenGL window";
  }
  MainWindow = g_window;
}

void ResizeWindow(int width, int height) { plat::gfx::ResizeTestWindow(g_window, width, height); }

void StartRenderer() {
  // Tear the last renderer down but keep the device hooks the test has set.
  if (g_started) DestroyRendererObjects();
  g_started = false;
  // The first start makes the window; later ones use MainWindow as the test left
  // it (a test may clear it on purpose).
  if (!g_window) EnsureWindow();
  // The texture table frees the records it made (the built-in post pictures).
  ResetTexturesForTest(nullptr, nullptr);
  // These pointers may name records the table has just freed, so they are cleared before the
  // renderer starts again.
  SetPostPictures(nullptr, nullptr, nullptr, nullptr);
  InitRenderer();
  g_started = true;
}

// Clears every device hook, so a test must set its hooks after this call and before StartRenderer.
void StopRenderer() {
  if (g_started) DestroyRendererObjects();
  if (g_started) {
    ResetTexturesForTest(nullptr, nullptr);
    SetPostPictures(nullptr, nullptr, nullptr, nullptr);
  }
  plat::gfx::SetDeviceStateHook(nullptr);
  plat::gfx::SetResetResultHook(nullptr);
  plat::gfx::SetFailureHook(nullptr);
  plat::gfx::SetRasterising(true);
  // With its objects gone the renderer is no longer usable: a later test that
  // loads pictures without one finds them waiting for it, as at start-up.
  if (g_started) RendererUsable = false;
  g_started = false;
}

TextureRecord* MakePicture(int w, int h, uint32_t argb) {
  g_records.push_back(std::make_unique<TextureRecord>());
  g_textures.push_back(std::make_unique<plat::Texture>());
  TextureRecord* record = g_records.back().get();
  plat::Texture* t = g_textures.back().get();
  t->width = w;
  t->height = h;
  t->format = plat::PixelFormat::A8R8G8B8;
  // The cast comes first so that the product is worked out in size_t and cannot overflow int.
  t->pixels.resize(static_cast<size_t>(w) * h * 4);
  for (size_t i = 0; i < static_cast<size_t>(w) * h; ++i) {
    // Bytes are stored blue first: 0xFF2040C0 becomes C0, 40, 20, FF.
    t->pixels[i * 4 + 0] = argb & 0xFF;
    t->pixels[i * 4 + 1] = (argb >> 8) & 0xFF;
    t->pixels[i * 4 + 2] = (argb >> 16) & 0xFF;
    t->pixels[i * 4 + 3] = (argb >> 24) & 0xFF;
  }
  record->width = w;
  record->height = h;
  record->scaledWidth = static_cast<float>(w) / 1280.0f;
  record->scaledHeight = static_cast<float>(h) / 800.0f;
  record->texture = t;
  return record;
}

TextureRecord* MakePicture(int w, int h, uint32_t (*pixel)(int x, int y)) {
  // The u suffix picks the colour overload; a plain 0 would be ambiguous with the function pointer
  // one.
  TextureRecord* record = MakePicture(w, h, 0u);
  auto& px = record->texture->pixels;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint32_t c = pixel(x, y);
      size_t i = (static_cast<size_t>(y) * w + x) * 4;
      px[i + 0] = c & 0xFF;
      px[i + 1] = (c >> 8) & 0xFF;
      px[i + 2] = (c >> 16) & 0xFF;
      px[i + 3] = (c >> 24) & 0xFF;
    }
  }
  return record;
}

void FillSeeded(TextureRecord* record, uint32_t seed, int alphaKinds) {
  Lcg rng{seed};
  auto& px = record->texture->pixels;
  for (size_t i = 0; i < px.size(); i += 4) {
    px[i + 0] = static_cast<uint8_t>(rng.Next());
    px[i + 1] = static_cast<uint8_t>(rng.Next());
    px[i + 2] = static_cast<uint8_t>(rng.Next());
    const int a = rng.Below(alphaKinds);
    // Only kinds 2 and up draw another number, so changing alphaKinds changes the colours that
    // follow as well.
    px[i + 3] = static_cast<uint8_t>(a == 0 ? 0 : a == 1 ? 255 : rng.Next());
  }
  ++record->texture->generation;
}

TextureRecord* SeededPicture(int w, int h, uint32_t seed, int alphaKinds) {
  TextureRecord* r = MakePicture(w, h, 0u);
  FillSeeded(r, seed, alphaKinds);
  return r;
}

// The corners are inclusive: a lone pixel at (10, 20) gives 10, 20, 10, 20. With no differing
// pixel the result is false and the box stays inside out, x0 = width and x1 = -1.
bool Frame::Bounds(uint32_t background, int& x0, int& y0, int& x1, int& y1) const {
  x0 = width;
  y0 = height;
  x1 = -1;
  y1 = -1;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (At(x, y) != background) {
        if (x < x0) x0 = x;
        if (y < y0) y0 = y;
        if (x > x1) x1 = x;
        if (y > y1) y1 = y;
      }
    }
  }
  return x1 >= 0;
}

int Frame::Count(uint32_t argb) const {
  int n = 0;
  for (uint32_t p : pixels) n += p == argb;
  return n;
}

Frame ReadScene() {
  Frame f;
  ReadSceneTarget(f.pixels, f.width, f.height);
  return f;
}
void BeginFrameOn(TextureRecord* picture) {
  BeginFrame();
  Sprite s;
  s.texture = picture;
  s.x = 0.5f;
  s.y = 0.5f;
  DrawSprites(&s, 1, 0, 0);
}
Frame DrawAtCentre(TextureRecord* picture) {
  BeginFrameOn(picture);
  return ReadScene();
}
Frame ReadGlow() {
  Frame f;
  ReadGlowTarget(f.pixels, f.width, f.height);
  return f;
}
Frame ReadBack() {
  Frame f;
  ReadBackBuffer(f.pixels, f.width, f.height);
  return f;
}

int CountDifferences(const Frame& a, const Frame& b, std::string* first) {
  if (a.width != b.width || a.height != b.height) return -1;
  int n = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i) {
    // The count goes up before `first` is tested, so a null `first` still gets the full count. At
    // width 1280, index 1285 is reported as (5, 1).
    if (a.pixels[i] != b.pixels[i] && n++ == 0 && first) {
      *first = "(" + std::to_string(i % a.width) + ", " + std::to_string(i / a.width) + ") " + Hex(a.pixels[i]) +
               " / " + Hex(b.pixels[i]);
    }
  }
  return n;
}

void BatchRendererTest::SetUp() {
  StartRenderer();
  ASSERT_TRUE(RendererUsable) << GetRenderErrorText();
  PutScreenState(ScreenState::MainMenu, ScreenState::MainMenu, 1.0f);
  ASSERT_TRUE(SpriteBatchShader.IsReady());
  ASSERT_TRUE(TilingBatchShader.IsReady());
  ASSERT_TRUE(DustBatchShader.IsReady());
  ASSERT_TRUE(MaskedBatchShader.IsReady());
}

void BatchRendererTest::TearDown() {
  SetQuadBatching(true);
  StopRenderer();
}

bool Near(uint32_t a, uint32_t b, int tolerance) {
  return std::abs(R(a) - R(b)) <= tolerance && std::abs(G(a) - G(b)) <= tolerance &&
         std::abs(B(a) - B(b)) <= tolerance && std::abs(A(a) - A(b)) <= tolerance;
}

std::string Hex(uint32_t c) {
  char s[16];
  std::snprintf(s, sizeof s, "%08X", c);
  return s;
}

}  // namespace rt
