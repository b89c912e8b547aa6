// State shared by the effect side and the stream threads of the audio module.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>

#include "engine/audio/audio.h"
#include "engine/audio/audio_library.h"

namespace audio_internal {

// Set by a successful start-up and cleared first thing in the shut-down; every
// operation and every stream thread tests it.
extern std::atomic<bool> AudioReady;
// Set first thing in the shut-down: the audio threads leave their loops on it.
extern std::atomic<bool> AudioStopping;
// The decoder library and all seven of its entry points are present.
extern bool DecoderLoaded;
extern DecoderEntryPoints Decoder;

// Held by each stream thread while it creates its source and buffers.
extern std::mutex AudioSetupLock;

// An Ogg stream held in memory, read through the decoder's callback interface.
struct MemoryReader {
  const uint8_t* position = nullptr;
  const uint8_t* start = nullptr;
  size_t length = 0;

  static size_t Read(void* destination, size_t size, size_t count, void* reader);
  static int Seek(void* reader, ogg_int64_t offset, int origin);
  static int Close(void* reader);
  static long Tell(void* reader);
};
ov_callbacks MemoryReaderCallbacks();

// The built-in music track (replaceable by tests).
const uint8_t* BuiltInMusicData();
uint32_t BuiltInMusicSize();

// What the playlist thread reads of the game (the track the game forces and the
// music level), copied by the main thread once per UpdateAudio so the thread
// never reads game objects that the main thread writes.
struct PlaylistInputs {
  // The track the game plays in place of the playlist's next entry, -1 for none.
  std::atomic<int> forcedTrack{-1};
  std::atomic<float> musicVolume{1.0f};
};
extern PlaylistInputs PlaylistSnapshot;
void TakePlaylistSnapshot();

// Reads up to `size` bytes of 16-bit samples into the block (less at the end of
// the stream, none once AudioStopping is set); six-channel frames are reordered
// from the Vorbis order to OpenAL's 5.1 order. Returns the bytes read.
int ReadStreamBlock(OggVorbis_File* vf, char* block, int size, int channels);

// Stream threads (entered by StartAudio, joined by ShutDownAudio).
void RunMusicStream();
void RunPlaylistStream();
void RunClipStream();
// Puts the stream request words back to their start values (a second start-up in
// one process, which only tests do).
void ResetStreamWords();

}  // namespace audio_internal
