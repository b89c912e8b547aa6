// The texture table, the registration variants, the embedded images with their
// deferred queue, the per-frame creation step and the read-backs.
#include "engine/assets/texture_table.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/app/screen_state.h"
#include "engine/assets/asset_pack.h"
#include "engine/core/frame_timer.h"
#include "engine/edition.h"
#include "engine/render/renderer.h"
#include "engine/store/save_file.h"
#include "platform/gfx.h"
#include "platform/image_decode.h"
#include "engine/assets/assets_test_seams.h"

namespace {

struct DeferredTexture {
  TextureRecord* record;
  int phase;
  const void* data;
  uint32_t byteSize;
};

struct ReadBackRequest {
  TextureRecord* source;
  ReadBackTarget* destination;
  int x, y, width, height;
};

TextureRecord* g_table[kTextureTableCapacity];
int g_tableCount = 0;

TextureRecord* g_pending[kPendingTextureCapacity];
int g_pendingCount = 0;
int g_createdCount = 0;   // entries the creation step has removed
int g_firstPending = 0;   // every entry before this one is null

DeferredTexture g_deferred[kDeferredTextureCapacity];
int g_deferredCount = 0;

ReadBackRequest g_readBacks[kReadBackCapacity];
int g_readBackCount = 0;

TextureRecord* g_backdrops[kBackdropTextureCapacity];
int g_backdropCount = 0;

// Lines about pack items that never arrive are capped, so a cut-off pack does not
// flood standard error.
int g_missingItemLines = 0;
constexpr int kMaxMissingItemLines = 16;

int GameScreenState() { return GetScreenState(); }
bool GameRendererUsable() { return IsRendererUsable(); }

int (*g_screenState)() = GameScreenState;
bool (*g_rendererUsable)() = GameRendererUsable;

constexpr float kCreationBudgetSeconds = 1.0f / 32.0f;
// On the fixed-step clock the budget is counted in pictures instead, so which
// pictures a frame makes does not depend on how fast the machine makes them.
constexpr int kFixedStepPicturesPerFrame = 32;

enum class Variant { Plain, Highlighted, Hidden, Backdrop };

// Every record this module allocated. Records live for the whole run; keeping
// them listed keeps them owned (a leak checker sees them as reachable) and lets a
// test reset free them. Past the capacity a record is simply not listed.
constexpr int kAllocatedRecordCapacity = 16384;
TextureRecord* g_allocatedRecords[kAllocatedRecordCapacity];
int g_allocatedRecordCount = 0;

// The allocated records in address order, rebuilt when asked after a change.
std::vector<const TextureRecord*> g_sortedRecords;
bool g_sortedRecordsValid = false;

TextureRecord* NewRecord() {
  TextureRecord* record = new TextureRecord;
  if (g_allocatedRecordCount < kAllocatedRecordCapacity) g_allocatedRecords[g_allocatedRecordCount++] = record;
  g_sortedRecordsValid = false;
  return record;
}

bool IsAllocatedRecord(const TextureRecord* record) {
  if (!g_sortedRecordsValid) {
    g_sortedRecords.assign(g_allocatedRecords, g_allocatedRecords + g_allocatedRecordCount);
    std::sort(g_sortedRecords.begin(), g_sortedRecords.end());
    g_sortedRecordsValid = true;
  }
  return std::binary_search(g_sortedRecords.begin(), g_sortedRecords.end(), record);
}

TextureRecord* Register(const char* name, Variant variant) {
  TextureRecord* record = NewRecord();
  if (!name || name[0] == '\0' || !g_rendererUsable()) return record;

  if (kIsExtendedEdition) {
    if (variant == Variant::Highlighted) record->flags |= kTextureFlagHighlighted;
    if (variant == Variant::Hidden) record->flags |= kTextureFlagHidden;
  }
  record->index = g_tableCount;
  if (g_tableCount < kTextureTableCapacity) g_table[g_tableCount++] = record;
  if (kIsExtendedEdition && variant == Variant::Backdrop && g_backdropCount < kBackdropTextureCapacity)
    g_backdrops[g_backdropCount++] = record;

  const int row = GetNextAssetRow();
  if (row < 0 || row >= GetAssetPictureRowCount()) {
    // More registrations than picture rows: the record stays without a picture
    // rather than taking a sound row or reading past the directory.
    std::fprintf(stderr, "textures: registration %d has no picture row (the directory has %d); it stays empty\n",
                 record->index, GetAssetPictureRowCount());
    AdvanceAssetRow();
    return record;
  }
  record->width = static_cast<int32_t>(GetAssetWidth(row));
  record->height = static_cast<int32_t>(GetAssetHeight(row));
  record->offset = GetAssetOffset(row);
  record->length = GetAssetLength(row);
  if (g_pendingCount < kPendingTextureCapacity) g_pending[g_pendingCount++] = record;
  AdvanceAssetRow();
  record->UpdateScaledSize();
  return record;
}

// Decodes an image held in memory into a new device texture; null on failure.
plat::Texture* DecodeTexture(const void* data, size_t size) {
  plat::Texture* texture = new plat::Texture;
  if (!plat::DecodeImageFile(data, size, *texture)) {
    delete texture;
    return nullptr;
  }
  return texture;
}

// The same for a pack item: the pack's buffer lives for the whole run and never
// changes once read, so a picture already in the device's form (block-compressed,
// or 32-bit rows) keeps its level 0 where it lies instead of a copy of its own,
// and a PNG picture, once decoded to check it, keeps only its file there. Only a
// read-back (decoded pixels) or a lock for writing (a copy) gives it pixels.
plat::Texture* DecodePackTexture(const void* data, size_t size) {
  plat::Texture* texture = new plat::Texture;
  if (!plat::DecodeImageFileInPlace(data, size, *texture)) {
    delete texture;
    return nullptr;
  }
  return texture;
}

void CreateEmbeddedNow(TextureRecord* record, const void* data, uint32_t byteSize) {
  plat::Texture* texture = DecodeTexture(data, byteSize);
  if (!texture) {
    std::fprintf(stderr, "textures: a built-in picture (%u bytes) could not be decoded; it will not be shown\n",
                 byteSize);
    return;
  }
  record->width = texture->width;
  record->height = texture->height;
  record->UpdateScaledSize();
  record->texture = texture;
}

void Refuse(TextureRecord* record, const char* why) {
  record->refused = true;
  std::fprintf(stderr, "textures: pack picture %d (bytes %u..%llu, %dx%d) %s; it will not be shown\n", record->index,
               record->offset, static_cast<unsigned long long>(record->offset) + record->length, record->width,
               record->height, why);
}

// An item whose bytes can no longer arrive (the loader has ended short of it) is
// refused, so the creation step stops waiting for it.
void RefuseIfNeverArrives(TextureRecord* record) {
  if (record->texture || record->refused || record->length == 0) return;
  if (!HasAssetPackLoaderEnded()) return;
  if (IsAssetPackRangeLoaded(record->offset, record->length)) return;
  if (!GetAssetPackData()) {
    record->refused = true;  // no pack at all: the player has been told once in a box
    return;
  }
  if (g_missingItemLines < kMaxMissingItemLines) {
    Refuse(record, "lies beyond the end of the pack that was read");
    if (++g_missingItemLines == kMaxMissingItemLines)
      std::fprintf(stderr, "textures: further pictures missing from the pack are not listed\n");
  } else {
    record->refused = true;
  }
}

bool CreateNextDeferredTexture() {
  const int state = g_screenState();
  for (int i = 0; i < g_deferredCount; ++i) {
    DeferredTexture& entry = g_deferred[i];
    if (!entry.record || entry.phase > state) continue;
    CreateEmbeddedNow(entry.record, entry.data, entry.byteSize);
    entry.record = nullptr;
    return true;
  }
  return false;
}

bool IsReadable32Bit(const plat::Texture* texture) {
  if (!texture || texture->locked) return false;
  if (texture->format != plat::PixelFormat::A8R8G8B8 && texture->format != plat::PixelFormat::X8R8G8B8) return false;
  return texture->width > 0 && texture->height > 0 &&
         texture->DataSize() >= static_cast<size_t>(texture->width) * texture->height * 4;
}

enum class CopyResult { Copied, NotReady, Failed };

// Steps 3 to 6 of a read-back, once the source has a texture. x, y, w and h are
// clamped in place (so a queued retry keeps the clamped request).
CopyResult CopyRect(TextureRecord* source, ReadBackTarget* destination, int& x, int& y, int& w, int& h) {
  const TextureRecord* destRecord = destination->ReadBackRecord();
  uint32_t* destPixels = destination->ReadBackPixels();
  if (!destRecord || !destPixels || destRecord->width <= 0 || destRecord->height <= 0) return CopyResult::Failed;
  plat::Texture* texture = source->texture;
  // Block-compressed pictures have no 32-bit rows to read back.
  if (texture && plat::IsBlockCompressed(texture->format)) {
    std::fprintf(stderr, "textures: picture %d is block-compressed and cannot be read back\n", source->index);
    return CopyResult::Failed;
  }
  // The record's size stands; the texture's own size bounds the reads as well.
  const int sourceWidth = texture && texture->width < source->width ? texture->width : source->width;
  const int sourceHeight = texture && texture->height < source->height ? texture->height : source->height;
  if (x < 0) x = 0;
  if (y < 0) y = 0;
  // 64-bit sums, so a huge width or height cannot wrap past the checks.
  if (int64_t{x} + w > sourceWidth) w = sourceWidth - x;
  if (int64_t{x} + w > destRecord->width) w = destRecord->width - x;
  if (int64_t{y} + h > sourceHeight) h = sourceHeight - y;
  if (int64_t{y} + h > destRecord->height) h = destRecord->height - y;
  // A picture kept as its image file gets its decoded pixels now, and keeps them:
  // it is a read-back source.
  if (texture && !texture->locked && !plat::EnsureLevel0(*texture)) return CopyResult::Failed;
  if (!IsReadable32Bit(texture)) return CopyResult::NotReady;  // the lock failed
  if (w <= 0 || h <= 0) return CopyResult::Copied;              // nothing left to copy
  texture->locked = true;
  const uint8_t* rows = texture->Data();  // only read: the source may lie in the pack
  const size_t pitch = static_cast<size_t>(texture->Pitch());
  for (int i = 0; i < h; ++i) {
    const uint8_t* from = rows + static_cast<size_t>(y + i) * pitch + static_cast<size_t>(x) * 4;
    uint32_t* to = destPixels + static_cast<size_t>(y + i) * destRecord->width + x;
    for (int k = 0; k < w; ++k) {
      const uint8_t* p = from + static_cast<size_t>(k) * 4;
      to[k] = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
              (static_cast<uint32_t>(p[3]) << 24);
    }
  }
  destination->MarkReadBackDirty();
  texture->locked = false;
  return CopyResult::Copied;
}

void QueueReadBack(TextureRecord* source, ReadBackTarget* destination, int x, int y, int w, int h) {
  if (g_readBackCount < kReadBackCapacity) g_readBacks[g_readBackCount++] = {source, destination, x, y, w, h};
}

// The functions that empty the units' own tables of records. Built on first use:
// units register during their own static initialisation, whose order against
// this file's is not fixed.
std::vector<void (*)()>& Holders() {
  static std::vector<void (*)()> holders;
  return holders;
}

bool IsInTable(const TextureRecord* record) {
  return record->index >= 0 && record->index < g_tableCount && g_table[record->index] == record;
}

}  // namespace

// ---- TextureRecord ----

void TextureRecord::UpdateScaledSize() {
  scaledWidth = static_cast<float>(width) / static_cast<float>(kDesignWidth);
  scaledHeight = static_cast<float>(height) / static_cast<float>(kDesignHeight);
}

void TextureRecord::EnsureCreated() {
  if (!g_rendererUsable() || texture || length == 0 || refused) return;
  if (!IsAssetPackRangeLoaded(offset, length)) return;
  plat::Texture* decoded = DecodePackTexture(GetAssetPackData() + offset, length);
  if (!decoded) {
    Refuse(this, "could not be decoded");
    return;
  }
  if (decoded->width != width || decoded->height != height) {
    char why[96];
    std::snprintf(why, sizeof why, "decodes to %dx%d instead of its directory size", decoded->width,
                  decoded->height);
    delete decoded;
    Refuse(this, why);
    return;
  }
  texture = decoded;
}

// ---- Registration ----

TextureRecord* RegisterTexture(const char* name, int, int) { return Register(name, Variant::Plain); }
TextureRecord* RegisterTextureHighlighted(const char* name, int, int) { return Register(name, Variant::Highlighted); }
TextureRecord* RegisterTextureHidden(const char* name, int, int) { return Register(name, Variant::Hidden); }
TextureRecord* RegisterBackdropTexture(const char* name, int, int) { return Register(name, Variant::Backdrop); }

TextureRecord* CreateEmbeddedTexture(const void* data, uint32_t byteSize, int phase) {
  TextureRecord* record = NewRecord();
  if (!g_rendererUsable()) return record;
  if (phase != 0) {
    if (g_deferredCount < kDeferredTextureCapacity) g_deferred[g_deferredCount++] = {record, phase, data, byteSize};
    return record;
  }
  CreateEmbeddedNow(record, data, byteSize);
  return record;
}

// ---- Lookup and counts ----

TextureRecord* GetTexture(int index) {
  if (index < 0 || index >= g_tableCount) return g_table[0];
  return g_table[index];
}
int GetTextureCount() { return g_tableCount; }

bool IsTextureTableRecord(const TextureRecord* record) { return record && IsAllocatedRecord(record); }

TextureRecord* GetBackdropTexture(int index) {
  if (index < 0 || index >= g_backdropCount) return g_backdrops[0];
  return g_backdrops[index];
}
int GetBackdropTextureCount() { return g_backdropCount; }

int GetPendingTextureCount() { return g_pendingCount - g_createdCount; }

// ---- Creation and device life ----

void CreatePendingTextures() {
  ReportAssetPackProblem();
  // At most one embedded image per frame, and then no pack picture in that frame.
  if (CreateNextDeferredTexture()) return;
  const bool logoScreen = g_screenState() == ScreenState::Logo;
  const bool counted = UsesFixedFrameSteps();
  int made = 0;
  for (int i = g_firstPending; i < g_pendingCount; ++i) {
    TextureRecord* record = g_pending[i];
    if (!record) {
      if (i == g_firstPending) ++g_firstPending;
      continue;
    }
    record->EnsureCreated();
    RefuseIfNeverArrives(record);
    if (!record->texture && !record->refused) continue;  // bytes not here yet
    ++g_createdCount;
    g_pending[i] = nullptr;
    if (i == g_firstPending) ++g_firstPending;
    ++made;
    if (logoScreen) break;
    if (counted ? made >= kFixedStepPicturesPerFrame : GetSecondsSinceTick() > kCreationBudgetSeconds) break;
  }
}

void ReleaseAllTextures() {
  for (int i = 0; i < g_tableCount; ++i) {
    TextureRecord* record = g_table[i];
    if (!record || !record->texture) continue;
    plat::gfx::ReleaseTexture(record->texture);
    delete record->texture;
    record->texture = nullptr;
  }
}

// ---- Read-backs ----

bool CopyTextureRect(TextureRecord* source, ReadBackTarget* destination, int x, int y, int width, int height) {
  if (!g_rendererUsable() || !destination || !source) return false;
  source->EnsureCreated();
  if (!source->texture) {
    if (!source->refused) QueueReadBack(source, destination, x, y, width, height);
    return false;
  }
  const CopyResult result = CopyRect(source, destination, x, y, width, height);
  if (result == CopyResult::NotReady) QueueReadBack(source, destination, x, y, width, height);
  return result == CopyResult::Copied;
}

bool CopyTextureRectNow(TextureRecord* source, ReadBackTarget* destination, int x, int y, int width, int height) {
  if (!g_rendererUsable() || !destination || !source) return false;
  source->EnsureCreated();
  if (!source->texture) return false;
  return CopyRect(source, destination, x, y, width, height) == CopyResult::Copied;
}

void RetryTextureReadBacks() {
  const int state = g_screenState();
  if (state != ScreenState::Driving && state != ScreenState::DrivingResume) return;
  // Copies that succeed leave the queue at once, so a later retry never copies
  // over what was painted since; the ones that failed stay, in order.
  int kept = 0;
  for (int i = 0; i < g_readBackCount; ++i) {
    ReadBackRequest r = g_readBacks[i];
    if (!CopyTextureRectNow(r.source, r.destination, r.x, r.y, r.width, r.height)) g_readBacks[kept++] = r;
  }
  g_readBackCount = kept;
}

int GetReadBackQueueCount() { return g_readBackCount; }

void ClearTextureReadBacks() { g_readBackCount = 0; }

// ---- Save stream ----

void SerializeTextureRef(TextureRecord** ref) {
  if (!ref) return;
  if (!IsLoadingSave()) {
    // Only records in the table can be found again by index; anything else (an
    // embedded picture, a record past the table) is saved as none.
    int32_t value = (*ref && IsInTable(*ref)) ? (*ref)->index : -1;
    SerializeBytes(&value, 4);
    return;
  }
  int32_t value = -1;
  SerializeBytes(&value, 4);
  const uint32_t index = static_cast<uint32_t>(value);
  *ref = index < static_cast<uint32_t>(kTextureTableCapacity) && index < static_cast<uint32_t>(g_tableCount)
             ? g_table[index]
             : nullptr;
}

// ---- Units that keep records ----

bool RegisterTextureHolder(void (*forget)()) {
  if (forget) Holders().push_back(forget);
  return true;
}

bool ForgetTextureRecord(TextureRecord*& ref) {
  if (!IsTextureTableRecord(ref)) return false;
  ref = nullptr;
  return true;
}

// ---- Tests ----

void ResetTexturesForTest(int (*screenState)(), bool (*rendererUsable)()) {
  // The units drop their records before they are freed.
  for (void (*forget)() : Holders()) forget();
  g_screenState = screenState ? screenState : GameScreenState;
  g_rendererUsable = rendererUsable ? rendererUsable : GameRendererUsable;
  for (int i = 0; i < g_allocatedRecordCount; ++i) {
    TextureRecord* record = g_allocatedRecords[i];
    if (record->texture) {
      plat::gfx::ReleaseTexture(record->texture);
      delete record->texture;
    }
    delete record;
    g_allocatedRecords[i] = nullptr;
  }
  g_allocatedRecordCount = 0;
  g_sortedRecords.clear();
  g_sortedRecordsValid = false;
  for (auto& e : g_table) e = nullptr;
  for (auto& e : g_pending) e = nullptr;
  for (auto& e : g_backdrops) e = nullptr;
  g_tableCount = g_pendingCount = g_createdCount = g_firstPending = 0;
  g_deferredCount = g_readBackCount = g_backdropCount = 0;
  g_missingItemLines = 0;
}

int GetDesignWidth() { return kDesignWidth; }
