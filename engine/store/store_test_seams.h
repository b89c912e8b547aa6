// Test-only seams of the store: saves loaded from memory, stand-in section
// serialisers, a write fault, fresh settings and save data. Only the store's
// own definitions, the test programs and the fuzzers include this; the game
// never calls these.
#pragma once

#include <cstddef>
#include <cstdint>

// Loads a save image from memory as LoadSavedGame would after start-up read it
// from the file. Returns true when the load worked. Writes no file.
bool LoadSaveImageForTest(const uint8_t* bytes, size_t count);
// Loads a section stream from memory (the image from offset 12 on: the
// stream-length word, then the sections) behind this edition's magic and
// version, as LoadSaveImageForTest loads a whole image with a matching
// checksum, without copying or summing the whole image (bytes past the image's
// end are left out). Returns true when the load worked. Writes no file.
bool LoadSaveStreamForTest(const uint8_t* stream, size_t count);
// Replaces the serialiser of one section (index 0..16; null restores the
// owner's).
void SetSaveSectionOverrideForTest(int index, void (*serialise)());
// Drops the save image and the flags.
void ResetSaveDataForTest();
// The next failure to make, or to write in, the data folder is reported again
// (and the next folder asked for is tried for writing again).
void ResetDataFolderNoticeForTest();
// While set, every replacement write stops after writing `bytes` bytes and
// fails, as a full disk would. Pass -1 to go back to normal writes.
void SetWriteFaultForTest(long long bytes);
// The settings record back to its defaults and the loaded flag cleared.
void ResetSettingsForTest();
