// The saved trip: the memory image, the section stream and the file.
#include "engine/store/save_file.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>

#include "engine/game_interface.h"
#include "engine/app/screen_state.h"
#include "engine/edition.h"
#include "engine/store/refused_load_state.h"
#include "engine/store/store_files.h"
#include "platform/platform.h"
#include "engine/store/store_test_seams.h"

static_assert(std::endian::native == std::endian::little, "the image is stored in memory order");
static_assert(kSaveImageSize % 4 == 0);

StateRecord<RefusedLoadState> RefusedLoad;

namespace {

// The engine's own section, the screen state (LEVL), stands after the game's
// first ten sections; the game's table gives the rest, in the file's order.
constexpr int kScreenStateSection = 10;
static_assert(kGameSaveSectionCount + 1 == kSaveSectionCount);

struct SectionTable {
  SaveSection rows[kSaveSectionCount];
  SectionTable() {
    const GameSaveSection* game = GetGameSaveSections();
    for (int i = 0, g = 0; i < kSaveSectionCount; ++i) {
      if (i == kScreenStateSection) {
        rows[i] = {MakeSaveTag("LEVL"), "LEVL", SaveScreenState};
      } else {
        rows[i] = {MakeSaveTag(game[g].tag), game[g].tag, game[g].serialise};
        ++g;
      }
    }
  }
};

// The seventeen sections in stream order, built on first use.
const SaveSection* Sections() {
  static const SectionTable table;
  return table.rows;
}

// The image read from and written to the file; zeroed when allocated.
std::unique_ptr<uint8_t[]> g_image;
// The buffer the stream copies to or from: the image, or the scratch snapshot a
// load takes of the fresh trip so that a failed load can put it back.
uint8_t* g_stream = nullptr;
bool g_loading = false;
bool g_failed = false;
// Why the last stream failed, for the line a failed save prints: a copy that
// would have run past the image, and the section being streamed (-1: the header).
bool g_overran = false;
int g_failedSection = -1;
bool g_valid = false;
int64_t g_offset = 0;
std::mutex g_saveLock;
// Scratch room for the fresh-trip snapshot a load takes (kept between the
// memory-only loads of the fuzzer and tests, freed after a real load).
std::unique_ptr<uint8_t[]> g_snapshot;
void (*g_override[kSaveSectionCount])() = {};
// How many bytes from the image's start may be other than zero: all of them
// once anything but LoadSaveStreamForTest wrote to it, which clears only these.
size_t g_imageDirty = kSaveImageSize;
// True while a refused load puts the snapshot of the state before it back.
bool g_restoringSnapshot = false;
// Memory-only loads that start from the same fresh trip every time (the section
// fuzzers) may keep the snapshot the first one took instead of taking it again:
// g_snapshotBytes is the length of the kept one (0: none kept). Every
// g_checkKeptEvery-th load still takes it afresh and compares; a difference
// drops the kept one and is remembered (see DidKeptLoadSnapshotDiffer).
bool g_keepSnapshot = false;
size_t g_snapshotBytes = 0;
// The kept snapshot may keep only its first g_keptSections sections (bytes
// 0..g_keptPrefix): the sections after them are streamed afresh on every load.
int g_keptSections = kSaveSectionCount;
size_t g_keptPrefix = 0;
// Where each section's tag stands in the last stream.
int64_t g_sectionTagAt[kSaveSectionCount] = {};
// A save stream may start at a section other than the first, at a given offset,
// after a header and sections that the buffer already holds.
int g_streamFromSection = 0;
int64_t g_streamFromOffset = 0;
int g_checkKeptEvery = 1;
int g_loadsSinceCheck = 0;
bool g_keptSnapshotDiffered = false;
std::unique_ptr<uint8_t[]> g_checkSnapshot;
// The length of the snapshot the last load took or reused.
size_t g_snapshotLength = 0;
// Memory-only loads may have every g_checkRestoreEvery-th refused load (0: none)
// save the state it put back and compare it with the snapshot it put back.
int g_checkRestoreEvery = 0;
int g_restoresSinceCheck = 0;
bool g_restoreDiffered = false;
// The section being streamed (-1: the header) and where its fields start.
int g_streamingSection = -1;
int64_t g_sectionFieldsAt = 0;
// Where the last refused load stopped: its section (as RefusedLoad.section) and
// the offset in that section's fields (-1: not known). A refused load puts back
// the sections up to that one only: the load streamed none after it.
int g_refusedSection = kSaveSectionCount;
int64_t g_refusedAt = -1;

uint32_t ReadWord(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}
void WriteWord(uint8_t* p, uint32_t v) { std::memcpy(p, &v, 4); }

template <size_t N>
inline void CopyFixed(uint8_t* to, const uint8_t* from) {
  uint8_t v[N];
  std::memcpy(v, from, N);
  std::memcpy(to, v, N);
}

void ZeroImage() {
  if (g_image) std::memset(g_image.get(), 0, kSaveImageSize);
}

// Streams the sections in the given direction against the given buffer.
bool StreamWith(uint8_t* buffer, bool loading) {
  uint8_t* previous = g_stream;
  g_stream = buffer;
  g_loading = loading;
  StreamSaveSections();
  g_stream = previous;
  return !g_failed;
}

// Puts the image and the valid flag back to what the file holds (after a save
// that failed half-way through the image).
void RestoreImageFromFile() {
  ZeroImage();
  g_valid = false;
  ReadSaveFile();
}

// Saves the sections from `section` on into a buffer that holds the header and
// the sections before it up to `offset`.
bool StreamSectionsFrom(uint8_t* buffer, int section, size_t offset) {
  g_streamFromSection = section;
  g_streamFromOffset = static_cast<int64_t>(offset);
  const bool saved = StreamWith(buffer, false);
  g_streamFromSection = 0;
  g_streamFromOffset = 0;
  return saved;
}

// Takes the snapshot of the state before a load into g_snapshot, or, when one is
// kept (memory-only loads, KeepLoadSnapshot), reuses it (streaming afresh the
// sections after the kept ones) and on every g_checkKeptEvery-th load checks
// that a fresh one holds the same bytes in the kept sections.
bool TakeOrReuseSnapshot() {
  if (!g_snapshot) return false;
  if (g_snapshotBytes == 0) {
    const bool taken = StreamWith(g_snapshot.get(), false);
    g_snapshotLength = static_cast<size_t>(g_offset);
    if (taken && g_keepSnapshot) {
      g_snapshotBytes = static_cast<size_t>(g_offset);
      g_keptPrefix = g_keptSections < kSaveSectionCount ? static_cast<size_t>(g_sectionTagAt[g_keptSections])
                                                        : g_snapshotBytes;
    }
    g_loadsSinceCheck = 0;
    return taken;
  }
  g_snapshotLength = g_snapshotBytes;
  const auto reuse = [] {
    if (g_keptPrefix == g_snapshotBytes) return true;
    const bool taken = StreamSectionsFrom(g_snapshot.get(), g_keptSections, g_keptPrefix);
    g_snapshotLength = static_cast<size_t>(g_offset);
    return taken;
  };
  if (++g_loadsSinceCheck < g_checkKeptEvery) return reuse();
  g_loadsSinceCheck = 0;
  if (!g_checkSnapshot) g_checkSnapshot.reset(new (std::nothrow) uint8_t[kSaveImageSize]);
  if (!g_checkSnapshot) return reuse();
  const bool taken = StreamWith(g_checkSnapshot.get(), false);
  // With only the first sections kept, the header's stream length belongs to
  // the sections after them: the kept sections' bytes are compared.
  const bool allKept = g_keptPrefix == g_snapshotBytes;
  const size_t from = allKept ? 0 : 16;
  const size_t keptEnd = allKept ? static_cast<size_t>(g_offset) : static_cast<size_t>(g_sectionTagAt[g_keptSections]);
  if (taken && keptEnd == g_keptPrefix &&
      std::memcmp(g_checkSnapshot.get() + from, g_snapshot.get() + from, g_keptPrefix - from) == 0) {
    if (!allKept) {
      std::memcpy(g_snapshot.get(), g_checkSnapshot.get(), static_cast<size_t>(g_offset));
      g_snapshotLength = static_cast<size_t>(g_offset);
    }
    return true;
  }
  // The state before this load is not the kept one: this load uses the fresh
  // snapshot, and every later one takes its own.
  g_keptSnapshotDiffered = true;
  g_keepSnapshot = false;
  g_snapshotBytes = 0;
  g_snapshotLength = static_cast<size_t>(g_offset);
  if (taken) std::memcpy(g_snapshot.get(), g_checkSnapshot.get(), static_cast<size_t>(g_offset));
  return taken;
}

// Every g_checkRestoreEvery-th refused load that put its snapshot back: the state
// saved now must be the snapshot's bytes, or g_restoreDiffered turns true.
void CheckRestoredState() {
  if (g_checkRestoreEvery <= 0 || ++g_restoresSinceCheck < g_checkRestoreEvery) return;
  g_restoresSinceCheck = 0;
  if (!g_checkSnapshot) g_checkSnapshot.reset(new (std::nothrow) uint8_t[kSaveImageSize]);
  if (!g_checkSnapshot) return;
  const bool saved = StreamWith(g_checkSnapshot.get(), false);
  if (!saved || static_cast<size_t>(g_offset) != g_snapshotLength ||
      std::memcmp(g_checkSnapshot.get(), g_snapshot.get(), g_snapshotLength) != 0)
    g_restoreDiffered = true;
  g_loading = true;
  g_failed = true;
}

// Loads the trip from the image. On any failure every owner gets back the
// fresh-trip state it had before the load, so nothing of a bad file stays.
// `headerChecked`: the caller has already found the image's header valid.
bool LoadFromImage(bool headerChecked = false) {
  RefusedLoad.restoredFromSnapshot = false;
  // A new trip first: its trip records go back to their start values, so
  // nothing of the trip that ran before survives in a field the save does not
  // carry, while the program's own records (options, progress) stay.
  PrepareFreshTripForLoad();
  // The direction is "loading" from here on, whether or not the image holds a
  // loadable trip; it keeps that value until the next stream.
  g_loading = true;
  if (!headerChecked && !IsSaveImageValid(g_image.get())) return false;
  if (!g_snapshot) g_snapshot.reset(new (std::nothrow) uint8_t[kSaveImageSize]);
  bool haveSnapshot = TakeOrReuseSnapshot();
  bool ok = StreamWith(g_image.get(), true);
  // A load that works leaves its own trip behind: the state before the next
  // one is not the kept snapshot's.
  if (ok) g_snapshotBytes = 0;
  RefusedLoad.section = ok ? -1 : (g_failedSection >= 0 ? g_failedSection : (g_offset > 16 ? kSaveSectionCount : -1));
  if (!ok) {
    // The sections after the one the load stopped in kept their state: only
    // the ones up to it are put back (all of them when it stopped in the header
    // or on the stream's length, or when a section threw).
    g_refusedSection = RefusedLoad.section >= 0 ? RefusedLoad.section : kSaveSectionCount;
    g_refusedAt = g_failedSection >= 0 && g_offset >= g_sectionFieldsAt ? g_offset - g_sectionFieldsAt : -1;
    if (g_failedSection >= 0 && g_offset == 0) g_refusedSection = kSaveSectionCount;
    g_restoringSnapshot = true;
    bool restored = haveSnapshot && StreamWith(g_snapshot.get(), true);
    g_restoringSnapshot = false;
    g_refusedSection = kSaveSectionCount;
    g_refusedAt = -1;
    RefusedLoad.restoredFromSnapshot = restored;
    if (restored) CheckRestoredState();
    if (!restored) {
      g_snapshotBytes = 0;
      PrepareFreshTripForLoad();
    }
    g_failed = true;
  }
  g_loading = true;
  return ok;
}

}  // namespace

// The checksum loop and the per-field copy give a fuzzer no useful coverage (the
// copy's only branches are the bounds check, met by every field of every
// section) and dominate its time; the sections' own checks keep theirs.
#if defined(__clang__)
#define GV_NO_COVERAGE __attribute__((no_sanitize("coverage"), noinline))
#else
#define GV_NO_COVERAGE
#endif

const SaveSection* GetSaveSections() { return Sections(); }

GV_NO_COVERAGE void SerializeBytes(void* variable, int32_t n) {
  if (g_failed) return;
  if (g_stream == nullptr || n < 0 || g_offset + n > static_cast<int64_t>(kSaveImageSize)) {
    g_overran = g_stream != nullptr && n >= 0;
    g_failed = true;
    return;
  }
  if (n > 0) {
    uint8_t* at = g_stream + g_offset;
    uint8_t* to = g_loading ? static_cast<uint8_t*>(variable) : at;
    const uint8_t* from = g_loading ? at : static_cast<const uint8_t*>(variable);
    // Most fields are one word: copied as a word, which the compiler makes a
    // plain load and store, cheaper than a call (and, under the address
    // sanitizer, checked over the same bytes).
    if (n == 4) {
      CopyFixed<4>(to, from);
    } else if (n == 8) {
      CopyFixed<8>(to, from);
    } else {
      std::memcpy(to, from, static_cast<size_t>(n));
    }
  }
  g_offset += n;
}

void SerializeBytesBounded(void* variable, int32_t n, size_t capacity) {
  if (n < 0 || static_cast<size_t>(n) > capacity) {
    g_failed = true;
    return;
  }
  SerializeBytes(variable, n);
}

void SerializeCount(int32_t& count, int32_t capacity) {
  SerializeBytes(&count, 4);
  if (g_loading && !g_failed && (count < 0 || count > capacity)) {
    count = 0;
    g_failed = true;
  }
}

void SerializeIndex(int32_t& index, int32_t size, bool allowNone) {
  SerializeBytes(&index, 4);
  if (g_loading && !g_failed && !((index >= 0 && index < size) || (allowNone && index == -1))) {
    index = -1;
    g_failed = true;
  }
}

void FailSaveStream() { g_failed = true; }
bool HasSaveStreamFailed() { return g_failed; }
bool IsLoadingSave() { return g_loading; }
bool IsRestoringStateBeforeLoad() { return g_loading && g_restoringSnapshot; }

int64_t SaveSectionOffset() { return g_offset - g_sectionFieldsAt; }

GV_NO_COVERAGE void SkipSaveBytes(int64_t n) {
  if (g_failed) return;
  if (g_stream == nullptr || n < 0 || g_offset + n > static_cast<int64_t>(kSaveImageSize)) {
    g_overran = g_stream != nullptr && n >= 0;
    g_failed = true;
    return;
  }
  g_offset += n;
}

int32_t RecordsTheRefusedLoadReached(int32_t count, int64_t firstAt, int64_t bytes) {
  if (!IsRestoringStateBeforeLoad() || g_streamingSection != g_refusedSection || g_refusedAt < 0 || bytes <= 0)
    return count;
  // The first record is streamed already, whether the load reached it or not.
  if (g_refusedAt < firstAt) return 1;
  return static_cast<int32_t>(std::min<int64_t>(count, (g_refusedAt - firstAt) / bytes + 1));
}
bool IsSavedGameValid() { return g_valid; }
uint8_t* GetSaveImage() { return g_image.get(); }

void StreamSaveSections() {
  if (!g_loading && g_stream != nullptr && g_stream == g_image.get()) g_imageDirty = kSaveImageSize;
  g_failed = false;
  g_overran = false;
  g_failedSection = -1;
  g_offset = 0;
  g_streamingSection = -1;
  g_sectionFieldsAt = 0;
  int section = -1;
  try {
    // Magic, version, the checksum's place and the number of bytes the stream
    // uses (filled in at the end of a save, checked at the end of a load).
    uint32_t header[4] = {kSaveMagic, kSaveVersion, 0, 0};
    const int first = g_loading ? 0 : g_streamFromSection;
    if (first == 0) {
      for (uint32_t& word : header) SerializeBytes(&word, 4);
    } else {
      g_offset = g_streamFromOffset;
    }
    if (g_failed) return;
    for (int i = first; i < kSaveSectionCount; ++i) {
      section = i;
      // Putting back the state from before a refused load ends with the
      // section the load stopped in.
      if (g_restoringSnapshot && i > g_refusedSection) return;
      g_sectionTagAt[i] = g_offset;
      uint32_t tag = Sections()[i].tag;
      SerializeBytes(&tag, 4);
      g_streamingSection = i;
      g_sectionFieldsAt = g_offset;
      if (g_failed || tag != Sections()[i].tag) {
        g_failed = true;
        g_failedSection = i;
        return;
      }
      void (*serialise)() = g_override[i] ? g_override[i] : Sections()[i].serialise;
      serialise();
      if (g_failed) {
        g_failedSection = i;
        return;
      }
    }
    if (g_loading) {
      if (header[3] != static_cast<uint32_t>(g_offset)) g_failed = true;
    } else {
      WriteWord(g_stream + 12, static_cast<uint32_t>(g_offset));
    }
  } catch (...) {
    g_failed = true;
    g_failedSection = section;
    g_overran = false;
    g_offset = 0;
  }
}

GV_NO_COVERAGE uint32_t ComputeSaveChecksum(const uint8_t* image) {
  // The XOR of the 32-bit words, taken eight bytes at a time and folded.
  static_assert((kSaveImageSize - 16) % 8 == 0);
  uint64_t wide = 0;
  for (uint32_t at = 16; at < kSaveImageSize; at += 8) {
    uint64_t v;
    std::memcpy(&v, image + at, 8);
    wide ^= v;
  }
  return static_cast<uint32_t>(wide) ^ static_cast<uint32_t>(wide >> 32);
}

bool IsSaveImageValid(const uint8_t* image) {
  if (image == nullptr) return false;
  return ReadWord(image) == kSaveMagic && ReadWord(image + 4) == kSaveVersion &&
         ReadWord(image + 8) == ComputeSaveChecksum(image);
}

std::string GetSaveFilePath() {
  const std::string folder = GameDataFolder();
  if (folder.empty()) return {};
  return folder + "/" + kSaveFileName;
}

void ReadSaveFile() {
  if (!g_image) return;
  std::string path = GetSaveFilePath();
  if (path.empty()) return;
  g_imageDirty = kSaveImageSize;
  size_t got = 0;
  uint64_t fileSize = 0;
  if (!ReadRegularFilePrefix(path, g_image.get(), kSaveImageSize, got, &fileSize)) return;
  // Only a file of exactly the image's size can hold a saved trip.
  if (got != kSaveImageSize || fileSize != kSaveImageSize) {
    ZeroImage();
    g_valid = false;
    return;
  }
  g_valid = IsSaveImageValid(g_image.get());
}

bool WriteSaveFile() {
  if (!g_image) return false;
  WriteWord(g_image.get() + 8, ComputeSaveChecksum(g_image.get()));
  std::string path = GetSaveFilePath();
  if (path.empty()) return false;
  return WriteFileReplacing(path, g_image.get(), kSaveImageSize);
}

void InitSaveData() {
  g_loading = false;
  g_failed = false;
  g_valid = false;
  g_offset = 0;
  // A second start-up (tests, the fuzzer) reuses the image it already has.
  if (!g_image) g_image.reset(new uint8_t[kSaveImageSize]);
  ZeroImage();
  g_stream = g_image.get();
  // What a write cut short by a kill left beside the file goes first.
  RemoveStaleReplacementFiles(GetSaveFilePath());
  ReadSaveFile();
}

void SaveGameNow() {
  if (!g_image) return;
  std::lock_guard<std::mutex> lock(g_saveLock);
  if (!StreamWith(g_image.get(), false)) {
    // Nothing is written: the file keeps the previous save, and the image goes
    // back to it. The player learns why the trip was not kept.
    const char* section = g_failedSection >= 0 ? Sections()[g_failedSection].name : "header";
    if (g_overran) {
      std::fprintf(stderr,
                   "Gorevane: the trip was not saved: it does not fit the %u-byte save image (section %s); the save "
                   "file is left as it was\n",
                   kSaveImageSize, section);
    } else {
      std::fprintf(stderr, "Gorevane: the trip was not saved: section %s could not be written; the save file is "
                           "left as it was\n", section);
    }
    RestoreImageFromFile();
    return;
  }
  g_valid = true;
  if (!WriteSaveFile()) {
    const std::string path = GetSaveFilePath();
    std::fprintf(stderr, "Gorevane: the trip could not be written to %s; it is kept only until the game ends\n",
                 path.empty() ? "the data folder (there is none)" : path.c_str());
  }
}

void LoadSavedGame() {
  if (!g_image) return;
  std::lock_guard<std::mutex> lock(g_saveLock);
  const bool headerValid = IsSaveImageValid(g_image.get());
  // An empty image (no trip saved, or one used already) is nothing to tell of.
  const bool heldSomething = headerValid || ReadWord(g_image.get()) != 0;
  bool ok = LoadFromImage();
  g_snapshot.reset();
  g_snapshotBytes = 0;
  // The saved trip is used once, whether the load worked or not.
  g_valid = false;
  ZeroImage();
  WriteSaveFile();
  AfterSavedTripLoad(ok);
  if (!ok && heldSomething) {
    // The trip is gone: the player learns which file and why.
    const std::string path = GetSaveFilePath();
    const int section = headerValid ? RefusedLoad.section : -1;
    std::string reason;
    if (section >= 0 && section < kSaveSectionCount)
      reason = std::string("bad section ") + Sections()[section].name;
    else if (section == kSaveSectionCount)
      reason = "its sections do not fill the length it states";
    else
      reason = "not a saved trip of this edition";
    std::fprintf(stderr, "Gorevane: the saved trip %s could not be loaded (%s); it has been cleared\n",
                 path.empty() ? "(kept in memory)" : path.c_str(), reason.c_str());
  }
  if (!ok) RequestScreen(ScreenState::MainMenu);
}

void ClearSavedGame() {
  g_valid = false;
  ZeroImage();
  WriteSaveFile();
}

void SaveTripOnQuit() {
  if (!g_image) return;
  // The game brings the trip to the screen it is saved from; only a trip on the
  // road is saved.
  const int32_t state = PrepareTripForSaveOnQuit(GetScreenState());
  if (state == ScreenState::Driving || state == ScreenState::DrivingResume) SaveGameNow();
}

void SaveAtExit() {
  if (!g_image) return;
  SaveTripOnQuit();
  g_image.reset();
  g_snapshot.reset();
  g_snapshotBytes = 0;
  g_stream = nullptr;
}

bool LoadSaveImageForTest(const uint8_t* bytes, size_t count) {
  if (!g_image) {
    g_image.reset(new uint8_t[kSaveImageSize]());
    g_stream = g_image.get();
  }
  if (count != kSaveImageSize) return false;
  std::lock_guard<std::mutex> lock(g_saveLock);
  std::memcpy(g_image.get(), bytes, count);
  g_imageDirty = kSaveImageSize;
  g_valid = IsSaveImageValid(g_image.get());
  return LoadFromImage();
}

bool LoadSaveStreamForTest(const uint8_t* stream, size_t count) {
  if (!g_image) {
    g_image.reset(new uint8_t[kSaveImageSize]());
    g_stream = g_image.get();
    g_imageDirty = 0;
  }
  std::lock_guard<std::mutex> lock(g_saveLock);
  const size_t n = std::min(count, static_cast<size_t>(kSaveImageSize - 12));
  std::memset(g_image.get(), 0, std::min(g_imageDirty, static_cast<size_t>(kSaveImageSize)));
  WriteWord(g_image.get(), kSaveMagic);
  WriteWord(g_image.get() + 4, kSaveVersion);
  if (n) std::memcpy(g_image.get() + 12, stream, n);
  g_imageDirty = 12 + n;
  return LoadFromImage(true);
}


void SetSaveSectionOverrideForTest(int index, void (*serialise)()) {
  if (index >= 0 && index < kSaveSectionCount) g_override[index] = serialise;
  // Other owners stream: a kept snapshot no longer holds what they would.
  g_snapshotBytes = 0;
}

void KeepLoadSnapshot(bool keep, int checkEvery, int sections) {
  g_keepSnapshot = keep;
  g_keptSections = sections >= 1 && sections < kSaveSectionCount ? sections : kSaveSectionCount;
  g_checkKeptEvery = checkEvery > 0 ? checkEvery : 1;
  g_loadsSinceCheck = 0;
  g_snapshotBytes = 0;
  g_keptSnapshotDiffered = false;
}

bool DidKeptLoadSnapshotDiffer() { return g_keptSnapshotDiffered; }

void CheckRestoredLoadState(int every) {
  g_checkRestoreEvery = every > 0 ? every : 0;
  g_restoresSinceCheck = 0;
  g_restoreDiffered = false;
}

bool DidRestoredLoadStateDiffer() { return g_restoreDiffered; }

void ResetSaveDataForTest() {
  std::lock_guard<std::mutex> lock(g_saveLock);
  g_image.reset();
  g_snapshot.reset();
  g_checkSnapshot.reset();
  g_snapshotBytes = 0;
  g_keepSnapshot = false;
  g_keptSnapshotDiffered = false;
  g_checkRestoreEvery = 0;
  g_restoresSinceCheck = 0;
  g_restoreDiffered = false;
  g_stream = nullptr;
  g_loading = g_failed = g_valid = false;
  g_offset = 0;
  for (auto& o : g_override) o = nullptr;
}
