// The audio module's shared state: the effect slots, the playlist's order and
// position, and the sources of the three streams (each made by its thread).
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

#include "engine/audio/audio.h"
#include "engine/audio/audio_library.h"

struct AI;

namespace audio_internal {

// The effect slots: each owns one OpenAL source, the sound it plays, the AI
// object the sound belongs to, and the pitch and gain it was started with.
inline constexpr int kSoundSlotCount = 32;
struct SoundSlot {
  ALuint source = 0;
  SoundId sound = kNoSound;
  AI* owner = nullptr;
  float startTime = 0;
  float pitchFactor = 1;
  float gain = 0;
  bool looping = false;
};
extern SoundSlot SoundSlots[kSoundSlotCount];
// The slots' sources exist (start-up made them; shut-down clears this first).
extern bool SoundSourcesMade;

// Playlist: the list and its position are shared by ShufflePlaylist (main thread
// or playlist thread) and the thread's taking of the next entry, under
// PlaylistLock.
inline constexpr int kPlaylistLength = 46;
extern std::mutex PlaylistLock;
extern int32_t Playlist[kPlaylistLength];
extern int32_t PlaylistPosition;

// The sources of the three streams (music, playlist, clip); each is only valid
// once its Made flag is set.
extern std::atomic<ALuint> MusicSource;
extern std::atomic<ALuint> PlaylistSource;
extern std::atomic<ALuint> ClipSource;
extern std::atomic<bool> MusicSourceMade;
extern std::atomic<bool> PlaylistSourceMade;
extern std::atomic<bool> ClipSourceMade;

}  // namespace audio_internal
