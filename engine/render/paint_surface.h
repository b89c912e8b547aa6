// Paint surfaces: CPU-side 32-bit copies of pictures into which damage, holes,
// burns and wounds are painted while the game runs. Each surface owns two
// textures and alternates between them: the end-of-frame upload writes the
// changed pixels into the one not drawn this frame and then swaps them.
#pragma once

#include <cstdint>

#include "engine/assets/texture_table.h"

struct PaintSurface : ReadBackTarget {
  TextureRecord* texture = nullptr;      // drawn this frame
  TextureRecord* backTexture = nullptr;  // written by the next upload
  uint32_t* pixels = nullptr;            // 0xAARRGGBB words, row by row
  int32_t index = 0;                     // place in the registry
  uint8_t dirty = 0;                     // set by every pixel operation, cleared by the upload
  // The size the pixels were allocated with (the first texture record's size).
  // Every pixel loop and the upload stay inside it, even if the two records of a
  // surface were ever of different sizes.
  int32_t pixelWidth = 0;
  int32_t pixelHeight = 0;

  // Registers the surface (up to 256; a surface past that gets index 0 and is
  // never uploaded).
  PaintSurface();
  ~PaintSurface() override;
  PaintSurface(const PaintSurface&) = delete;
  PaintSurface& operator=(const PaintSurface&) = delete;

  // Set-up by the owner at start-up: the two textures (two consecutive pack rows)
  // and pixels allocated at the first record's size, cleared to 0.
  void Attach(TextureRecord* front, TextureRecord* back);
  // Drops both records and the pixels: the surface is then not paintable until
  // its owner attaches records again (the owner's table of records was emptied).
  void Detach();

  // Pixel operations: nothing when the surface or its texture is null; each sets dirty.
  static void FillWhite(PaintSurface* surface);
  static void Clear(PaintSurface* surface);
  static void Brighten(PaintSurface* surface);
  static void SpeckleWhite(PaintSurface* surface);
  static void SpeckleLighten(PaintSurface* surface);

  // Read-back destination (CopyTextureRect fills the pixels).
  uint32_t* ReadBackPixels() override { return pixels; }
  const TextureRecord* ReadBackRecord() const override { return texture; }
  void MarkReadBackDirty() override { dirty = 1; }
};

inline constexpr int kPaintSurfaceCapacity = 256;
inline constexpr int kSpeckleListCapacity = 256;

int GetPaintSurfaceCount();
PaintSurface* GetPaintSurface(int index);  // null outside 0..count-1

// Appends a surface to the list that is slowly speckled (silently full at 256).
void AddToSpeckleList(PaintSurface* surface);
// For an owner whose records the texture table is about to free: the surface
// leaves the speckle list and, when it holds one of the table's records, drops
// both records and its pixels (Detach). A surface holding only pictures made
// apart from the table keeps them and its pixels.
void ReleaseTableRecords(PaintSurface* surface);
// Takes every entry of the surface out of the list, the others keeping their order.
void RemoveFromSpeckleList(PaintSurface* surface);
int GetSpeckleListCount();

// Level 0 of a 32-bit texture for reading and writing (creating the texture first
// when needed); null when there is no texture, it is block-compressed or it is
// already locked. The pitch comes back in pixels.
uint32_t* LockTexture(TextureRecord* record, int* pitchInPixels);
void UnlockTexture(TextureRecord* record);
// The same after writing only rows [top, bottom) (none when top >= bottom): the
// device then uploads only those rows, or nothing.
void UnlockTextureRows(TextureRecord* record, int top, int bottom);

// End of frame: uploads every changed surface into its back texture and swaps
// the two, then runs the speckle step. Called by EndFrame before present.
void UploadPaintSurfaces();
// The upload alone (no speckle step). True when a surface was uploaded.
bool UploadChangedPaintSurfaces();
// At once, every changed surface's pixels into both of its textures, which
// stay in their order: for a caller that has just replaced the pixels (a load)
// and draws before the frame ends, whichever texture a picture refers to.
void UploadPaintSurfacesToBothTextures();
