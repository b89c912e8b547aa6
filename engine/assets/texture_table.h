// Textures and the texture table.
//
// Every picture the game draws is a TextureRecord. Pack pictures are registered at
// start-up by each module's texture loader; the registration order decides which
// asset-directory row a record takes, so the order is part of the data format.
// Their device textures are created lazily, once the loader thread has read their
// bytes: by the per-frame creation step (with a time budget) or at once when
// something draws them. Pictures built into the program are created from memory,
// at once or when the screen state reaches a given phase.
//
// A pack picture already in the device's form (block-compressed, or 32-bit rows)
// keeps its level 0 in the pack's buffer rather than a copy: the device uploads
// from there, read-backs read there, and a device reset creates it again from
// there. Only a lock for writing (a paint surface's upload) gives it pixels of
// its own. A PNG picture (the base edition) is decoded once to check it and then
// keeps only its file in the pack: each upload decodes it again, and a read-back
// or a lock decodes it into pixels of its own, which it then keeps.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/texture.h"

// Flag bits of TextureRecord::flags (read only by the texture browser).
inline constexpr uint8_t kTextureFlagHighlighted = 1u << 1;  // made by RegisterTextureHighlighted
inline constexpr uint8_t kTextureFlagHidden = 1u << 2;       // made by RegisterTextureHidden

struct TextureRecord {
  int32_t width = 0;  // pixel size: the directory row's (pack) or the decoded image's (embedded)
  int32_t height = 0;
  float scaledWidth = 1.0f;  // size in screen units (width / design width)
  float scaledHeight = 1.0f;
  plat::Texture* texture = nullptr;  // the device texture, null until created and after a release
  uint8_t flags = 0;
  uint32_t offset = 0;  // the item's place in the asset pack (0 for an embedded image)
  uint32_t length = 0;
  int32_t index = 0;  // position in the texture table (0 for an embedded image)
  // Set when the pack item can never become a texture (it failed to decode, its
  // size differs from its directory row, or its bytes are not in the pack): the
  // creation step then stops waiting for it and draws skip it.
  bool refused = false;

  // Creates the device texture of a pack picture once its bytes have arrived.
  void EnsureCreated();
  // Recomputes the scaled size from the pixel size.
  void UpdateScaledSize();
};

// Table sizes.
inline constexpr int kTextureTableCapacity = 8192;
inline constexpr int kPendingTextureCapacity = 8192;
inline constexpr int kDeferredTextureCapacity = 64;
inline constexpr int kReadBackCapacity = 64;
inline constexpr int kBackdropTextureCapacity = 128;

// ---- Registration (start-up, main thread) ----
// The name is only tested for being non-null and non-empty; a and b are ignored.
TextureRecord* RegisterTexture(const char* name, int a, int b);
TextureRecord* RegisterTextureHighlighted(const char* name, int a, int b);
TextureRecord* RegisterTextureHidden(const char* name, int a, int b);
TextureRecord* RegisterBackdropTexture(const char* name, int a, int b);

// ---- Pictures built into the program ----
// phase 0 creates the texture at once; any other phase queues the image until the
// screen state is at least that phase. The data must stay valid until then.
TextureRecord* CreateEmbeddedTexture(const void* data, uint32_t byteSize, int phase);

// ---- Lookup and counts ----
TextureRecord* GetTexture(int index);  // entry 0 for an index outside 0..count-1
int GetTextureCount();
// Whether the record is one this module made and not yet freed: registered
// (with or without a table entry) or embedded. Only compares the address.
bool IsTextureTableRecord(const TextureRecord* record);
// The edition's design width in pixels (1280 extended, 640 base).
int GetDesignWidth();
TextureRecord* GetBackdropTexture(int index);  // entry 0 for an index at or past the count
int GetBackdropTextureCount();
// Registered pack pictures not yet created (or refused) by the creation step.
int GetPendingTextureCount();

// ---- Creation and device life ----
// The per-frame creation step (called by UpdateScreens after the screen's update).
void CreatePendingTextures();
// Releases the device texture of every record in the table (device reset, exit).
void ReleaseAllTextures();

// ---- Read-backs into CPU images ----
// The destination of a read-back: a CPU image of 32-bit words (0xAARRGGBB) laid out
// with the width and height of its texture record. Paint surfaces implement it.
struct ReadBackTarget {
  virtual ~ReadBackTarget() = default;
  virtual uint32_t* ReadBackPixels() = 0;
  // The record whose width and height give the layout of the pixels.
  virtual const TextureRecord* ReadBackRecord() const = 0;
  // Marks the image as changed so the next frame uploads it.
  virtual void MarkReadBackDirty() = 0;
};

// Copies a rectangle of level 0 of source into destination at the same x and y.
// Queued for a retry when the source cannot be read yet.
bool CopyTextureRect(TextureRecord* source, ReadBackTarget* destination, int x, int y, int width, int height);
// The same without queueing.
bool CopyTextureRectNow(TextureRecord* source, ReadBackTarget* destination, int x, int y, int width,
                        int height);
// Retries the queued read-backs (called by BeginFrame on the driving screens).
void RetryTextureReadBacks();
int GetReadBackQueueCount();
// Drops every queued read-back (the main menu does, so that copies asked for by
// an abandoned trip never land).
void ClearTextureReadBacks();

// ---- Units that keep records ----
// A unit that keeps records of this table in a table of its own (a sprite table,
// a paint surface's two pictures) registers the function that empties it. When
// the table frees its records every registered function runs first, so no unit
// is left holding a freed record, and the unit's next load fills its table again
// as at start-up. Returns true, so a unit can register from a namespace-scope
// initialiser.
bool RegisterTextureHolder(void (*forget)());
// For a holder's function: nulls the reference when it is one of the records
// this module made (registered or embedded), which the table frees; a picture
// made elsewhere and handed in stays. True when it nulled the reference.
bool ForgetTextureRecord(TextureRecord*& ref);

// ---- Test seams ----
// ---- Save stream ----
// 4 bytes in both directions: the record's table index, or -1 for none.
void SerializeTextureRef(TextureRecord** ref);
