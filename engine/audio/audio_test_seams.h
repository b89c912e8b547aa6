// Test-only seams of the audio code: stand-in library names and sound data, a
// clip ended at once. Only the audio code's own definitions and the test
// programs include this; the game never calls these.
#pragma once

#include <cstdint>

// The audio loader asks for these files instead (a missing one, or a
// stand-in); null restores the default.
void SetAudioLibraryNamesForTest(const char* openalName, const char* decoderName);
// Replaces the built-in effect table or music track 0 (null data restores them).
void SetEmbeddedSoundsForTest(const uint8_t* data, uint32_t size);
void SetBuiltInMusicForTest(const uint8_t* data, uint32_t size);
// Ends the clip at once, as its stream does when it has played to its end.
void EndClipForTest();
