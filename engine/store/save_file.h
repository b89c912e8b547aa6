// The saved trip: one fixed-size memory image (16 MiB in the extended edition,
// 4 MiB in the base edition) written to disk whole, "SGX.gvx" / "SG.gvx" in the
// "Gorevane" user data folder. A saved trip is used once: loading it empties the
// file, whether the load worked or not.
//
// Image layout (32-bit little-endian words): the magic "2XVG", the edition's
// version, the checksum (XOR of every word from offset 16 to the end), the number
// of bytes the sections use, then seventeen tagged sections back to back, each a
// 4-byte tag followed by its owner's fields.
//
// The stream. Every module that owns trip state has one serialiser: a function
// with no arguments that calls SerializeBytes for its fields in one fixed order,
// the same in both directions. IsLoadingSave tells it whether the copies go from
// the image into its variables (load) or the other way (save); it tests it where
// a load must rebuild something that is not stored (a pointer from an index, a
// flag to re-upload a surface). Objects are never stored as addresses: an AI
// object as its AiTable index, a texture as its TextureTable index, a paint
// surface as its registry index, -1 for none.
//
// RULE FOR EVERY OWNER: the save file is outside input. A file can be edited or
// damaged and the checksum is no protection, so on load every count, index,
// state, enum value and size read from the image must be checked before it is
// used: counts clamped to their array's capacity (or the load failed with
// FailSaveStream), indexes range-checked against their table, states and kinds
// compared with the values the code knows, floats checked for NaN where they
// drive loops or divisions. Stream variable-length data with a count first and
// never copy more than the destination holds: use SerializeValue for single
// values and SerializeArray for arrays so the destination's size is checked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>


inline constexpr int kSaveSectionCount = 17;

// Packs two to four letters into a section tag: the last letter in the lowest
// byte, so the letters stand reversed in the file.
constexpr uint32_t MakeSaveTag(const char* letters) {
  uint32_t v = 0;
  for (int i = 0; letters[i] != 0; ++i) v = (v << 8) | static_cast<uint8_t>(letters[i]);
  return v;
}
inline constexpr uint32_t kSaveMagic = MakeSaveTag("GVX2");  // the bytes "2XVG" in the file

struct SaveSection {
  uint32_t tag;
  const char* name;      // the tag's letters
  void (*serialise)();   // the owner's serialiser
};
// The seventeen sections in stream order.
const SaveSection* GetSaveSections();

// ---- The stream ----
// Copies n bytes between the variable and the image at the running offset, in
// the current direction, and advances the offset. Copies nothing once the stream
// has failed. A copy that would run past the end of the image, or a negative n,
// fails the stream instead of copying.
void SerializeBytes(void* variable, int32_t n);
// A copy whose length is checked against the variable's size: more than
// `capacity` bytes fails the stream and copies nothing.
void SerializeBytesBounded(void* variable, int32_t n, size_t capacity);
template <typename T>
void SerializeValue(T& value) {
  static_assert(std::is_trivially_copyable_v<T>, "only plain values go into the image");
  SerializeBytes(&value, static_cast<int32_t>(sizeof(T)));
}
// `count` elements of an array of N; a count above N fails the stream.
template <typename T, size_t N>
void SerializeArray(T (&array)[N], int32_t count) {
  static_assert(std::is_trivially_copyable_v<T>, "only plain values go into the image");
  if (count < 0 || static_cast<size_t>(count) > N) {
    SerializeBytesBounded(array, -1, 0);
    return;
  }
  SerializeBytes(array, static_cast<int32_t>(sizeof(T) * static_cast<size_t>(count)));
}
// Where the stream stands in the fields of the section being streamed (the
// bytes after its tag).
int64_t SaveSectionOffset();
// Moves the stream over n bytes without copying them; the bounds are
// SerializeBytes's (a negative n, or one that runs past the image, fails it).
void SkipSaveBytes(int64_t n);
// While the state from before a refused load is put back: how many of `count`
// records, the first at `firstAt` in the section's fields and each `bytes`
// long, the refused load reached in the section it was refused in (the record
// it stopped in and every one before it), and at least one, the first, which
// SerializeRecords has streamed before it asks. `count` at any other time, in
// every other section, and when where the load stopped is not known.
int32_t RecordsTheRefusedLoadReached(int32_t count, int64_t firstAt, int64_t bytes);
// `count` records that each stream the same number of bytes, behind fields of
// fixed size only (so that record i stands at the same place in every stream of
// the section), each streamed by record(i). The records stop at the first one
// after which the stream has failed: a load refused there changed none of the
// records after it, so putting back the state from before that load streams
// only the records it reached and steps over the bytes of the rest.
template <typename Record>
void SerializeRecords(int32_t count, Record&& record);
// A count streamed before a list: on load, a value outside 0..capacity fails the
// stream (and the count is left at 0).
void SerializeCount(int32_t& count, int32_t capacity);
// A table index: on load, a value outside 0..size-1 (or -1 when `allowNone`)
// fails the stream (and the index is left at -1).
void SerializeIndex(int32_t& index, int32_t size, bool allowNone);
// An owner that finds an impossible value while loading fails the whole load.
void FailSaveStream();
bool HasSaveStreamFailed();
// True while loading (copies go from the image into the variables).
bool IsLoadingSave();
// True while a refused load streams back the state every owner had before it
// (taken by the game itself, not read from a file: an owner whose rule is about
// what a saved trip can hold, rather than what its code can run, skips it then).
bool IsRestoringStateBeforeLoad();
// A loadable saved trip is in the image: the main menu offers to continue.
bool IsSavedGameValid();

template <typename Record>
void SerializeRecords(int32_t count, Record&& record) {
  if (count <= 0 || HasSaveStreamFailed()) return;
  const int64_t firstAt = SaveSectionOffset();
  record(0);
  if (HasSaveStreamFailed()) return;
  const int64_t bytes = SaveSectionOffset() - firstAt;
  const int32_t streamed = RecordsTheRefusedLoadReached(count, firstAt, bytes);
  for (int32_t i = 1; i < streamed; ++i) {
    record(i);
    if (HasSaveStreamFailed()) return;
  }
  if (streamed < count) SkipSaveBytes(bytes * (count - streamed));
}

// ---- Entry points ----
// Start-up: clears the flags, allocates the image, removes the temporary files
// that writes cut short left beside the file (RemoveStaleReplacementFiles) and
// reads the file.
void InitSaveData();
// Saves the trip into the image and writes the file. A save interrupted by an
// exception (or one that does not fit the image) writes nothing, and the image
// and the flag go back to what the file holds. Either failure, and a file that
// cannot be written, prints one line on standard error saying so.
void SaveGameNow();
// Loads the trip from the image, empties the file, then resumes the trip paused,
// or returns to the main menu with a fresh trip when the image is not a valid
// save or any section fails; then one line on standard error names the file and
// why it was refused (the section, the stream's length or the header).
void LoadSavedGame();
// Erases the saved trip (image and file).
void ClearSavedGame();
// Shut-down: saves the trip when the game is on the road or at a stop
// (SaveTripOnQuit), then frees the image.
void SaveAtExit();
// The shut-down's save: on the road the trip as it is; at a stop that saves
// (the stop states 29, 14, 20, 21, 28 and 31) the stop hands over to the road
// first and the save resumes the road; anywhere else nothing.
void SaveTripOnQuit();

// ---- Pieces (the entry points above use them; tests call them directly) ----
// The header words and the seventeen sections in the current direction.
void StreamSaveSections();
std::string GetSaveFilePath();
void ReadSaveFile();
bool WriteSaveFile();
// The image (null before InitSaveData and after SaveAtExit) and its size.
uint8_t* GetSaveImage();
// Its size, kSaveImageSize, differs by edition: it is in engine/edition.h.
// XOR of the image's words from offset 16 to its end.
uint32_t ComputeSaveChecksum(const uint8_t* image);
// True when the image holds the magic, this edition's version and a matching
// checksum.
bool IsSaveImageValid(const uint8_t* image);
// What a refused load left behind is in engine/store/refused_load_state.h.
// Memory-only loads that always start from the same fresh trip (a section
// fuzzer: every load first starts a new trip from the same random numbers) may
// keep the snapshot of the state before the first one and put that back after
// each refused load, instead of taking it again on every load. With `keep`, the
// next load takes the snapshot and keeps it; every `checkEvery`-th load after
// it still takes a fresh one and compares the bytes: on a difference that load
// uses the fresh one, keeping stops, and DidKeptLoadSnapshotDiffer turns true.
// Without `keep` (the default) every load takes its own. A load that works, a
// real load, a changed section override or a reset drops the kept one (a
// refused load puts back the very state the kept one was taken from).
// `sections` below kSaveSectionCount keeps only the first `sections` sections
// of the snapshot: every load streams the ones after them afresh (the whole
// stream, whose later sections start no two trips alike), and the check
// compares the kept sections' bytes.
void KeepLoadSnapshot(bool keep, int checkEvery, int sections = kSaveSectionCount);
bool DidKeptLoadSnapshotDiffer();
// Memory-only loads (the save fuzzers, tests): every `every`-th refused load
// that put back its snapshot then saves the state it left and compares it with
// that snapshot's bytes; a difference turns DidRestoredLoadStateDiffer true.
// 0 (the default) checks none.
void CheckRestoredLoadState(int every);
bool DidRestoredLoadStateDiffer();
