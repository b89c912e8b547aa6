// The audio module: sound effects on 32 shared sources, the music, playlist and
// voice-clip streams on their own threads, and the module's start-up and
// shut-down.
//
// Every operation here is called on the main thread and returns at once. While
// audio is off (start-up failed, or before StartAudio) the play and stop
// operations do nothing; requests to the streams are still stored.
#pragma once

#include <cstdint>

#include "engine/audio/sound_ids.h"

struct AI;

// Sound effects 0..270; 271 marks a free slot. Their names: sound_ids.h.
inline constexpr SoundId kSoundCount = 271;
inline constexpr SoundId kNoSound = 271;
// Music tracks 0..53 (0 is built in); 54 means none.
using MusicTrack = int32_t;
inline constexpr MusicTrack kNoMusicTrack = 54;
// Voice clips 0..127; 128 means none.
using ClipId = int32_t;
inline constexpr ClipId kNoClip = 128;

// ---- Life cycle ----
// Opens the device, creates the sources and buffers, decodes sounds 0..4 and starts
// the four audio threads (sound decoder, music, playlist, clip). On failure it
// shows the error box and the game runs silent.
void StartAudio();
// Stops every source, joins the four threads and releases everything.
void ShutDownAudio();
// The per-frame step: listener position, pitch and focus gain, and the end of
// looping sounds that nobody asks for any more.
void UpdateAudio();
bool IsAudioReady();

// ---- Effects ----
void PlaySound(SoundId id, AI* owner);
void PlayOwnedSound(SoundId id, AI* owner, bool loop, float pitch, float gain);
void StopOwnedSound(SoundId id, AI* owner);
bool IsOwnedSoundDone(SoundId id, AI* owner);
bool IsOwnedSoundPlaying(SoundId id, AI* owner);
void PlayUiSound(SoundId id);
void StopAllSounds();
void ClearSoundLoops();

// ---- Music ----
void PlayMusic(MusicTrack track, bool loop);
void StopMusic();
MusicTrack GetMusicTrack();
bool IsMusicPlaying();
void SetMusicVolume(float level);

// ---- Playlist ----
void SetPlaylistVolume(float level);
void ShufflePlaylist();
void PausePlaylist();
void ResumePlaylist();
void StopMusicResumePlaylist();
void PausePlaylistAndSkip();
MusicTrack GetPlaylistTrack();

// ---- Voice clips ----
void PlayClip(ClipId clip);
void StopClip();
bool IsClipPlaying();
void SetClipVolume(float level);

// ---- For tests ----
// True once the buffer of `id` has been filled (sounds 0..4 before the first frame,
// the others by the sound decoder thread).
bool IsSoundBufferReady(SoundId id);
// True once the sound decoder thread has walked the whole table.
bool IsSoundDecodingDone();
// Seconds the decoding of sounds 0..4 took in the last StartAudio, and of sounds
// 5..270 on the decoder thread.
double GetFirstSoundsDecodeSeconds();
double GetRemainingSoundsDecodeSeconds();
// Seeds the playlist's own generator.
void SeedPlaylistShuffle(uint32_t seed);
// True while the four audio threads run.
bool AreAudioThreadsRunning();
