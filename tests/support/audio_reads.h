// Reads of the audio module's shared state for tests: an effect slot as it
// stands (with whether its source plays), a stream's source, and the playlist's
// position.
#pragma once

#include <cstdint>
#include <mutex>

#include "engine/audio/audio_device_list.h"
#include "engine/audio/audio_state.h"

struct SoundSlotView {
  uint32_t source;  // the OpenAL source name
  SoundId sound;
  const AI* owner;
  float startTime;
  float pitchFactor;
  float gain;
  bool looping;
  bool sourcePlaying;
};

inline SoundSlotView ReadSoundSlot(int slot) {
  using namespace audio_internal;
  const SoundSlot& s = SoundSlots[slot & (kSoundSlotCount - 1)];
  bool playing = false;
  if (SoundSourcesMade) {
    ALint state = AL_STOPPED;
    AL().alGetSourcei(s.source, AL_SOURCE_STATE, &state);
    playing = state == AL_PLAYING;
  }
  return {s.source, s.sound, s.owner, s.startTime, s.pitchFactor, s.gain, s.looping, playing};
}

// The OpenAL source of a stream (0 music, 1 playlist, 2 clip); 0 while it has none.
inline uint32_t ReadStreamSource(int stream) {
  using namespace audio_internal;
  switch (stream) {
    case 0: return MusicSourceMade.load() ? MusicSource.load() : 0;
    case 1: return PlaylistSourceMade.load() ? PlaylistSource.load() : 0;
    case 2: return ClipSourceMade.load() ? ClipSource.load() : 0;
    default: return 0;
  }
}

inline int32_t ReadPlaylistPosition() {
  std::lock_guard<std::mutex> lock(audio_internal::PlaylistLock);
  return audio_internal::PlaylistPosition;
}
