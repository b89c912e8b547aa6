#include "engine/render/paint_surface.h"

#include <algorithm>
#include <cstring>

#include "engine/core/frame_timer.h"
#include "engine/core/game_random.h"
#include "engine/game_interface.h"
#include "platform/image_decode.h"
#include "engine/render/render_test_seams.h"

namespace {

struct PaintSurfaceRegistryRecord {
  PaintSurface* surfaces[kPaintSurfaceCapacity] = {};
  int count = 0;
};
PaintSurfaceRegistryRecord PaintSurfaceRegistry;

struct SpeckleListRecord {
  PaintSurface* surfaces[kSpeckleListCapacity] = {};
  int count = 0;
  float timer = 0.0f;
  int index = 0;
};
SpeckleListRecord SpeckleList;

bool IsPaintable(const PaintSurface* s) { return s && s->texture && s->pixels; }

size_t PixelCount(const PaintSurface* s) {
  return static_cast<size_t>(std::max(0, s->pixelWidth)) * static_cast<size_t>(std::max(0, s->pixelHeight));
}

inline uint32_t AddCapped(uint32_t channel) { return std::min<uint32_t>(channel + 32u, 255u); }

}  // namespace

PaintSurface::PaintSurface() {
  if (PaintSurfaceRegistry.count < kPaintSurfaceCapacity) {
    index = PaintSurfaceRegistry.count;
    PaintSurfaceRegistry.surfaces[PaintSurfaceRegistry.count++] = this;
  } else {
    index = 0;
  }
}

PaintSurface::~PaintSurface() {
  delete[] pixels;
  pixels = nullptr;
  // Leave the registry entry only if it is still ours (tests reset the registry).
  if (index >= 0 && index < PaintSurfaceRegistry.count && PaintSurfaceRegistry.surfaces[index] == this)
    PaintSurfaceRegistry.surfaces[index] = nullptr;
}

void PaintSurface::Attach(TextureRecord* front, TextureRecord* back) {
  texture = front;
  backTexture = back;
  delete[] pixels;
  pixels = nullptr;
  pixelWidth = front ? std::max(0, front->width) : 0;
  pixelHeight = front ? std::max(0, front->height) : 0;
  const size_t n = PixelCount(this);
  if (n > 0) pixels = new uint32_t[n]();
  dirty = 0;
}

void PaintSurface::Detach() {
  texture = nullptr;
  backTexture = nullptr;
  delete[] pixels;
  pixels = nullptr;
  pixelWidth = pixelHeight = 0;
  dirty = 0;
}

void PaintSurface::FillWhite(PaintSurface* s) {
  if (!IsPaintable(s)) return;
  std::fill_n(s->pixels, PixelCount(s), 0xFFFFFFFFu);
  s->dirty = 1;
}

void PaintSurface::Clear(PaintSurface* s) {
  if (!IsPaintable(s)) return;
  std::fill_n(s->pixels, PixelCount(s), 0u);
  s->dirty = 1;
}

void PaintSurface::Brighten(PaintSurface* s) {
  if (!IsPaintable(s)) return;
  const size_t n = PixelCount(s);
  for (size_t i = 0; i < n; ++i) {
    const uint32_t p = s->pixels[i];
    const uint32_t a = ((p >> 24) + 255u) / 2u;
    const uint32_t r = AddCapped((p >> 16) & 0xFF);
    const uint32_t g = AddCapped((p >> 8) & 0xFF);
    const uint32_t b = AddCapped(p & 0xFF);
    s->pixels[i] = (a << 24) | (r << 16) | (g << 8) | b;
  }
  s->dirty = 1;
}

void PaintSurface::SpeckleWhite(PaintSurface* s) {
  if (!IsPaintable(s)) return;
  const int w = s->pixelWidth, h = s->pixelHeight;
  if (w <= 0 || h <= 0) return;
  s->dirty = 1;
  for (int i = 0; i < w * 8; ++i) {
    const int x = GameRand() % w;
    const int y = GameRand() % h;
    s->pixels[static_cast<size_t>(y) * w + x] = 0xFFFFFFFFu;
  }
}

void PaintSurface::SpeckleLighten(PaintSurface* s) {
  if (!IsPaintable(s)) return;
  const int w = s->pixelWidth, h = s->pixelHeight;
  if (w <= 0 || h <= 0) return;
  s->dirty = 1;
  for (int i = 0; i < w * 16; ++i) {
    const int x = GameRand() % w;
    const int y = GameRand() % h;
    uint32_t& p = s->pixels[static_cast<size_t>(y) * w + x];
    // Each byte b becomes b / 2 + 127: halve all four bytes at once, then add 127 to each.
    p = ((p >> 1) & 0x7F7F7F7Fu) + 0x7F7F7F7Fu;
  }
}

int GetPaintSurfaceCount() { return PaintSurfaceRegistry.count; }

PaintSurface* GetPaintSurface(int index) {
  if (index < 0 || index >= PaintSurfaceRegistry.count) return nullptr;
  return PaintSurfaceRegistry.surfaces[index];
}

void AddToSpeckleList(PaintSurface* surface) {
  if (SpeckleList.count >= kSpeckleListCapacity) return;
  SpeckleList.surfaces[SpeckleList.count++] = surface;
}

void RemoveFromSpeckleList(PaintSurface* surface) {
  int kept = 0;
  for (int i = 0; i < SpeckleList.count; ++i)
    if (SpeckleList.surfaces[i] != surface) SpeckleList.surfaces[kept++] = SpeckleList.surfaces[i];
  for (int i = kept; i < SpeckleList.count; ++i) SpeckleList.surfaces[i] = nullptr;
  SpeckleList.count = kept;
  if (SpeckleList.index >= kept) SpeckleList.index = 0;
}

int GetSpeckleListCount() { return SpeckleList.count; }

void ReleaseTableRecords(PaintSurface* surface) {
  if (!surface) return;
  RemoveFromSpeckleList(surface);
  if (IsTextureTableRecord(surface->texture) || IsTextureTableRecord(surface->backTexture)) surface->Detach();
}

uint32_t* LockTexture(TextureRecord* record, int* pitchInPixels) {
  if (pitchInPixels) *pitchInPixels = 0;
  if (!record) return nullptr;
  record->EnsureCreated();
  plat::Texture* t = record->texture;
  if (!t || t->locked || plat::IsBlockCompressed(t->format) || t->width <= 0 || t->height <= 0) return nullptr;
  // A picture kept as its image file is decoded into pixels of its own first.
  if (!plat::EnsureLevel0(*t)) return nullptr;
  if (t->DataSize() < static_cast<size_t>(t->width) * t->height * 4) return nullptr;
  // A picture that still lies in the pack gets its own copy before anything writes it.
  uint8_t* rows = t->MutableData();
  t->locked = true;
  if (pitchInPixels) *pitchInPixels = t->width;
  return reinterpret_cast<uint32_t*>(rows);
}

void UnlockTexture(TextureRecord* record) {
  if (!record || !record->texture || !record->texture->locked) return;
  record->texture->locked = false;
  ++record->texture->generation;  // the device uploads the new pixels before the next draw
}

void UnlockTextureRows(TextureRecord* record, int top, int bottom) {
  if (!record || !record->texture || !record->texture->locked) return;
  record->texture->locked = false;
  if (top < bottom) record->texture->NoteRowsChanged(top, bottom);
}

bool UploadChangedPaintSurfaces() {
  bool uploaded = false;
  for (int i = 0; i < PaintSurfaceRegistry.count; ++i) {
    PaintSurface* s = PaintSurfaceRegistry.surfaces[i];
    if (!s || !s->dirty || !s->pixels) continue;
    int pitch = 0;
    uint32_t* dst = LockTexture(s->backTexture, &pitch);
    if (!dst) continue;  // stays dirty: tried again next frame
    const plat::Texture* t = s->backTexture->texture;
    const int width = std::min({s->backTexture->width, t->width, s->pixelWidth});
    const int height = std::min({s->backTexture->height, t->height, s->pixelHeight});
    if (width > 0 && height > 0 && pitch > 0) {
      // Only the rows that differ from what the back texture holds are written,
      // and only they go to the device: a surface painted in a few rows uploads
      // those rows, one whose pixels match its back texture uploads nothing.
      int top = height, bottom = 0;
      for (int r = 0; r < height; ++r) {
        uint32_t* to = dst + static_cast<size_t>(r) * pitch;
        const uint32_t* from = s->pixels + static_cast<size_t>(r) * s->pixelWidth;
        if (std::memcmp(to, from, static_cast<size_t>(width) * 4) == 0) continue;
        std::memcpy(to, from, static_cast<size_t>(width) * 4);
        top = std::min(top, r);
        bottom = r + 1;
      }
      uploaded = true;
      s->dirty = 0;
      std::swap(s->texture, s->backTexture);
      UnlockTextureRows(s->texture, top, bottom);  // the record just written, now in front
    } else {
      UnlockTexture(s->backTexture);
    }
  }
  return uploaded;
}

void UploadPaintSurfacesToBothTextures() {
  // The first upload writes each changed surface's back texture and swaps the
  // two; the second writes the other and swaps them back.
  bool changed[kPaintSurfaceCapacity] = {};
  for (int i = 0; i < PaintSurfaceRegistry.count; ++i) {
    const PaintSurface* s = PaintSurfaceRegistry.surfaces[i];
    changed[i] = s && s->dirty && s->pixels;
  }
  UploadChangedPaintSurfaces();
  for (int i = 0; i < PaintSurfaceRegistry.count; ++i)
    if (changed[i]) PaintSurfaceRegistry.surfaces[i]->dirty = 1;
  UploadChangedPaintSurfaces();
}

void UploadPaintSurfaces() {
  const bool uploaded = UploadChangedPaintSurfaces();

  // Speckle step: slowly lightens the listed surfaces, one every quarter second
  // (five times as fast on the fast-speckle road layouts), never in a frame that
  // already uploaded something.
  const float dt = GetFrameTime();
  SpeckleList.timer += dt;
  const int layout = GetRoadLayoutCode();
  if (layout == 10 || layout == 11) SpeckleList.timer += 4.0f * dt;
  if (!uploaded && SpeckleList.timer > 0.25f && SpeckleList.count > 0) {
    SpeckleList.index = (SpeckleList.index + 1) % SpeckleList.count;
    SpeckleList.timer = 0.0f;
    if (PaintSurface* s = SpeckleList.surfaces[SpeckleList.index]) PaintSurface::SpeckleLighten(s);
  }
}

void ResetPaintSurfacesForTest() {
  PaintSurfaceRegistry = {};
  SpeckleList = {};
}
